// The library's anchor: the surface type and the drivers add their sources beside it.
namespace w9x::display {
extern const char kLibraryName[] = "w9x_display";
}
