// The library's anchor: every area adds its own sources beside it.
namespace w9x::win32 {
extern const char kLibraryName[] = "w9x_win32";
}
