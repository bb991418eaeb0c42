// The mouse and the keyboard. The list selects on the press itself, so that a subclass that
// handles WM_LBUTTONDOWN after this procedure finds the selection already moved.
//
//   event                         | single        | multiple          | extended
//   ------------------------------+---------------+-------------------+------------------------
//   press on an item              | selects it    | toggles it        | selects only it (anchor)
//   press with Shift              | selects it    | toggles it        | anchor..item only
//   press with Ctrl               | selects it    | toggles it        | toggles it (anchor)
//   drag with the button held     | follows       | moves the caret   | anchor..item
//   arrows, Home, End, pages      | select        | move the caret    | select (Shift: range,
//                                 |               |                   | Ctrl: caret only)
//   Space                         | -             | toggles the caret | selects the caret item
//                                 |               |                   | (Ctrl: toggles it)
//   a letter                      | the next item whose text begins with it, as an arrow would
//
// LBN_SELCHANGE follows only when the selection really changed.

#include <algorithm>

#include "win32/listbox/ComboBox.h"
#include "win32/listbox/ListBoxWindow.h"

namespace w9x::win32::listbox {
namespace {

bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

bool ListBoxWindow::MouseSelect(int index, bool shift, bool ctrl, bool fromDrag) {
  bool changed = false;
  switch (Mode()) {
    case SelectionMode::Single:
      changed = SelectSingle(index);
      break;
    case SelectionMode::Multiple:
      if (!fromDrag) {
        changed = SetSelected(index, !items_[index].selected);
        anchor_ = index;
      }
      break;
    case SelectionMode::Extended: {
      const int anchor = items_.Valid(anchor_) ? anchor_ : index;
      const int first = std::min(anchor, index), last = std::max(anchor, index);
      if (fromDrag) {
        // A drag begun with Ctrl gives the whole range the anchor's new state and keeps the
        // rest; a plain drag selects just the range.
        changed = dragCtrl_ ? SetRange(first, last, items_[anchor].selected) : SelectOnlyRange(first, last);
      } else if (shift) {
        changed = ctrl ? SetRange(first, last, true) : SelectOnlyRange(first, last);
        anchor_ = anchor;
      } else if (ctrl) {
        changed = SetSelected(index, !items_[index].selected);
        anchor_ = index;
      } else {
        changed = SelectOnlyRange(index, index);
        anchor_ = index;
      }
      break;
    }
  }
  SetCaret(index);
  return changed;
}

LRESULT ListBoxWindow::OnButtonDown(WPARAM keys, POINT p, bool doubleClick) {
  bool outside = false;
  if (dropTracking_) {
    const RECT c = Client();
    if (p.x < c.left || p.y < c.top || p.x >= c.right || p.y >= c.bottom) {
      POINT screen = p;
      ClientToScreen(hwnd_, &screen);
      RECT window{};
      GetWindowRect(hwnd_, &window);
      const LPARAM at = MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y));
      if (screen.x >= window.left && screen.x < window.right && screen.y >= window.top && screen.y < window.bottom) {
        // The pop-up's own scroll bar: the window manager tracks it, the drop-down stays.
        DefWindowProcA(hwnd_, WM_NCLBUTTONDOWN, static_cast<WPARAM>(DefWindowProcA(hwnd_, WM_NCHITTEST, 0, at)), at);
      } else {
        ComboListEnded(combo_, false);
      }
      return 0;
    }
    if (items_.Count() > 0) {
      const int index = ItemAt(p, &outside);
      if (SelectSingle(index)) Notify(LBN_SELCHANGE);
      SetCaret(index);
    }
    return 0;
  }
  if (!combo_ && GetFocus() != hwnd_) {
    SetFocus(hwnd_);
    if (!IsWindow(hwnd_)) return 0;
  }
  if (items_.Count() == 0) return 0;
  const int index = ItemAt(p, &outside);
  dragCtrl_ = (keys & MK_CONTROL) != 0;
  tracking_ = true;
  SetCapture(hwnd_);
  const bool changed = MouseSelect(index, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0, false);
  EnsureVisible(index, false);
  if (changed) Notify(LBN_SELCHANGE);
  if (doubleClick && IsWindow(hwnd_)) Notify(LBN_DBLCLK);
  return 0;
}

LRESULT ListBoxWindow::OnMouseMove(POINT p) {
  if ((!tracking_ && !dropTracking_) || items_.Count() == 0) return 0;
  const RECT c = Client();
  const bool above = p.y < c.top, below = p.y >= c.bottom;
  if (dropTracking_ && (above || below || p.x < c.left || p.x >= c.right)) return 0;
  bool outside = false;
  // Beyond the top or the bottom edge the item there is one row past the visible ones, so the
  // list scrolls a row per move while the mouse stays out there.
  const int index = ItemAt(p, &outside);
  bool changed = false;
  if (dropTracking_) {
    changed = SelectSingle(index);
    SetCaret(index);
  } else if (index != caret_ || Mode() == SelectionMode::Single) {
    changed = MouseSelect(index, false, false, true);
  }
  EnsureVisible(index, false);
  if (changed) Notify(LBN_SELCHANGE);
  return 0;
}

LRESULT ListBoxWindow::OnButtonUp(POINT p) {
  if (dropTracking_) {
    const RECT c = Client();
    // The release of the press that opened the drop-down falls outside; only a release on a
    // row chooses.
    if (p.x >= c.left && p.y >= c.top && p.x < c.right && p.y < c.bottom && items_.Count() > 0)
      ComboListEnded(combo_, true);
    return 0;
  }
  StopTracking();
  return 0;
}

void ListBoxWindow::StopTracking() {
  if (!tracking_) return;
  tracking_ = false;
  releasing_ = true;
  if (GetCapture() == hwnd_) ReleaseCapture();
  releasing_ = false;
}

LRESULT ListBoxWindow::OnCaptureChanged(HWND newCapture) {
  if (newCapture == hwnd_ || releasing_) return 0;
  if (dropTracking_) {
    ComboListEnded(combo_, false);
    return 0;
  }
  if (tracking_) {
    // Someone took the mouse away in the middle of a selection: what was selected stays.
    tracking_ = false;
    Notify(LBN_SELCANCEL);
  }
  return 0;
}

void ListBoxWindow::BeginDropTracking() {
  dropTracking_ = true;
  EnsureVisible(sel_ >= 0 ? sel_ : 0, false);
  if (sel_ >= 0) SetCaret(sel_);
  InvalidateAll();
  releasing_ = true;
  SetCapture(hwnd_);
  releasing_ = false;
}

void ListBoxWindow::EndDropTracking() {
  if (!dropTracking_) return;
  dropTracking_ = false;
  releasing_ = true;
  if (GetCapture() == hwnd_) ReleaseCapture();
  releasing_ = false;
}

bool ListBoxWindow::KeySelect(int target, bool shift, bool ctrl) {
  target = std::clamp(target, 0, items_.Count() - 1);
  bool changed = false;
  switch (Mode()) {
    case SelectionMode::Single:
      changed = SelectSingle(target);
      break;
    case SelectionMode::Multiple:
      break;  // the caret moves; Space selects
    case SelectionMode::Extended:
      if (shift) {
        const int anchor = items_.Valid(anchor_) ? anchor_ : caret_;
        changed = ctrl ? SetRange(std::min(anchor, target), std::max(anchor, target), true)
                       : SelectOnlyRange(std::min(anchor, target), std::max(anchor, target));
        anchor_ = anchor;
      } else if (!ctrl) {
        changed = SelectOnlyRange(target, target);
        anchor_ = target;
      }
      break;
  }
  SetCaret(target);
  EnsureVisible(target, false);
  return changed;
}

LRESULT ListBoxWindow::OnKeyDown(WPARAM vk) {
  const int count = items_.Count();
  if (count == 0) return 0;
  const bool shift = KeyHeld(VK_SHIFT), ctrl = KeyHeld(VK_CONTROL);
  const int caret = std::clamp(caret_, 0, count - 1);
  const int page = std::max(1, PageRows() - (Multicolumn() ? 0 : 1));
  const int across = Multicolumn() ? RowsPerColumn() : 1;
  int target = -1;
  switch (static_cast<int>(vk)) {
    case VK_UP: target = caret - 1; break;
    case VK_DOWN: target = caret + 1; break;
    case VK_LEFT: target = caret - across; break;
    case VK_RIGHT: target = caret + across; break;
    case VK_PRIOR: target = caret - page; break;
    case VK_NEXT: target = caret + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_SPACE: {
      bool changed = false;
      if (Mode() == SelectionMode::Multiple || (Mode() == SelectionMode::Extended && ctrl)) {
        changed = SetSelected(caret, !items_[caret].selected);
        anchor_ = caret;
      } else if (Mode() == SelectionMode::Extended) {
        changed = KeySelect(caret, shift, false);
      }
      if (changed) Notify(LBN_SELCHANGE);
      return 0;
    }
    default:
      return DefWindowProcA(hwnd_, WM_KEYDOWN, vk, 0);
  }
  if (KeySelect(target, shift, ctrl)) Notify(LBN_SELCHANGE);
  return 0;
}

LRESULT ListBoxWindow::OnChar(WPARAM ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c < ' ' || !HasStrings() || items_.Count() == 0) return 0;
  if (c == ' ' && Mode() != SelectionMode::Single) return 0;  // Space selects there
  const char letter[2] = {static_cast<char>(c), '\0'};
  const int found = items_.FindText(caret_, letter, false);
  if (found >= 0 && KeySelect(found, false, false)) Notify(LBN_SELCHANGE);
  return 0;
}

LRESULT ListBoxWindow::OnWheel(int delta) {
  const int lines = delta / 120 * 3;
  if (Multicolumn()) SetTop(top_ - (delta / 120) * RowsPerColumn());
  else SetTop(top_ - lines);
  return 0;
}

}  // namespace w9x::win32::listbox
