// How the host stacks the top-level windows: which window each belongs to there, and
// putting back above a window what lies above it here when the host raised it alone.

#include <algorithm>

#include "win32/wm/Wm.h"

namespace w9x::win32::wm {

HWND HostOwnerOf(const Window& w) {
  if (IsNoActivatePopup(w)) return nullptr;
  WindowPtr owner = Find(w.owner);
  // A window shown over the active window while that one is disabled is its modal display
  // (a message box, a modal form), owned or not: the host keeps it above that window.
  if (!owner || !IsShown(*owner)) {
    WindowPtr active = Find(S().active);
    if (!active || active.get() == &w || !IsShown(*active) || !(active->style & WS_DISABLED)) return nullptr;
    owner = active;
  }
  for (const Window* o = owner.get(); o; o = Find(o->owner).get())
    if (o == &w) return nullptr;  // never below a window of its own
  return owner->handle;
}

void SetHostOwner(Window& w) {
  w.hostOwner = HostOwnerOf(w);
  WindowPtr owner = Find(w.hostOwner);
  Driver().SetOwner(w.driverId, owner ? owner->driverId : 0);
}

void RestackHostAbove(const Window& w) {
  const auto& order = S().topLevels;
  auto at = std::find(order.begin(), order.end(), w.handle);
  if (at == order.end()) return;
  std::vector<HWND> above(order.begin(), at);
  for (auto it = above.rbegin(); it != above.rend(); ++it)
    if (WindowPtr other = Find(*it); other && other->driverId && IsShown(*other))
      Driver().RaiseWithoutFocus(other->driverId);
}

}  // namespace w9x::win32::wm
