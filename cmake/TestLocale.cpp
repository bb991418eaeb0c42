// Linked into every test program. The system's own texts (message-box buttons, the caption of
// a box given none) follow the locale of the environment; the tests expect the English ones
// whatever the developer's locale is, and a test that wants another language sets it itself.
#include <cstdlib>

namespace {
[[maybe_unused]] const bool kEnglishLocale = [] {
  setenv("LC_ALL", "C.UTF-8", 1);
  return true;
}();
}  // namespace
