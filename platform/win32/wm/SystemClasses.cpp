#include "win32/wm/SystemClasses.h"

#include "win32/internal/SystemClasses.h"

// An area that has not been built yet leaves its function undefined; the weak references
// let the window manager link without it. A weak reference does not pull a member out of a
// static library, so an area that exists is referenced strongly.
namespace w9x::win32 {
void RegisterControlClasses();
[[gnu::weak]] void RegisterListClasses();
}  // namespace w9x::win32

namespace w9x::win32::wm {

void EnsureSystemClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterControlClasses();
  if (&RegisterListClasses) RegisterListClasses();
}

}  // namespace w9x::win32::wm
