// The library's anchor: the virtual user's sources sit beside it.
namespace w9x::testing {
extern const char kLibraryName[] = "w9x_testing";
}
