#include "win32/wm/SystemClasses.h"

#include "win32/internal/SystemClasses.h"
#include "win32/wm/Wm.h"

// Every area that provides system classes is referenced strongly: a weak reference would not
// pull its member out of the static library.
namespace w9x::win32 {
void RegisterControlClasses();
void RegisterListClasses();
}  // namespace w9x::win32

namespace w9x::win32::wm {

void EnsureSystemClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterControlClasses();
  RegisterListClasses();
  RegisterMenuClass();
}

}  // namespace w9x::win32::wm
