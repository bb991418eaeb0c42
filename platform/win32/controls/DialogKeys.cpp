// The dialog keys of a top-level window: IsDialogMessageA and the functions it is made of.
// Controls are taken in z-order, which is their tab order; a child with WS_EX_CONTROLPARENT
// lends its own children to that order, as a panel of a form does.

#include <vector>

#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/Window.h"
#include "win32/controls/ControlCommon.h"

using namespace w9x::win32::controls;

namespace {

// The key and its message travel along, so a control can answer for this very key; the defaults of
// 0 and null ask for its general answer.
LRESULT DialogCode(HWND hwnd, WPARAM vk = 0, const MSG* msg = nullptr) {
  return SendMessageA(hwnd, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(msg));
}

// IsWindowVisible also looks at the parents, so a control on a hidden panel counts as unusable
// too.
bool Usable(HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

// Goes depth first, so a panel's children stand where the panel stood and the panel itself is left
// out: A, panel (B, C), D gives A, B, C, D. Hidden and disabled controls stay in; callers filter
// them.
void CollectControls(HWND parent, std::vector<HWND>& out) {
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
      CollectControls(w, out);
    } else {
      out.push_back(w);
    }
  }
}

std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> all;
  CollectControls(dialog, all);
  return all;
}

// A direct child wins over a control with the same id nested in a panel.
HWND FindById(HWND dialog, int id) {
  if (HWND direct = GetDlgItem(dialog, id)) return direct;
  for (HWND w : Controls(dialog)) {
    if (GetDlgCtrlID(w) == id) return w;
  }
  return nullptr;
}

// Null also when the dialog itself has the focus, as IsChild is true only for its descendants.
HWND FocusInside(HWND dialog) {
  HWND focus = GetFocus();
  return focus && IsChild(dialog, focus) ? focus : nullptr;
}

// Moves the focus as the Tab key does: an edit field gets its whole text selected.
void TabTo(HWND control) {
  SetFocus(control);
  // The focus handlers may have destroyed the control, so it is checked again before it is asked
  // anything.
  if (IsWindow(control) && (DialogCode(control) & DLGC_HASSETSEL)) {
    SendMessageA(control, EM_SETSEL, 0, -1);
  }
}

// A focused push button comes first, then the id the dialog names, then the first control that
// calls itself a default button.
HWND DefaultButton(HWND dialog) {
  if (HWND focus = FocusInside(dialog)) {
    if (DialogCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) return focus;
  }
  const LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  if (HIWORD(static_cast<DWORD_PTR>(def)) == DC_HASDEFID) {
    // Returned even when null: once the dialog has named an id, the scan below is not tried.
    return FindById(dialog, LOWORD(static_cast<DWORD_PTR>(def)));
  }
  for (HWND w : Controls(dialog)) {
    if (DialogCode(w) & DLGC_DEFPUSHBUTTON) return w;
  }
  return nullptr;
}

// A real button is clicked and reports for itself; for anything else the WM_COMMAND a click would
// cause is sent in its place.
void Press(HWND dialog, HWND button, int id) {
  if (DialogCode(button) & DLGC_BUTTON) {
    SendMessageA(button, BM_CLICK, 0, 0);
  } else {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  }
}

bool Activate(HWND dialog, HWND control) {
  const LRESULT code = DialogCode(control);
  if (code & DLGC_STATIC) {
    // A label hands its accelerator to the control that follows it.
    HWND next = GetNextDlgTabItem(dialog, control, FALSE);
    // With no other tab stop the focus stays, yet the key still counts as used.
    if (next && next != control) TabTo(next);
    return true;
  }
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    SendMessageA(control, BM_CLICK, 0, 0);
    return true;
  }
  // Check boxes and radio buttons take the focus before the click, and its handlers may destroy
  // them; the push buttons above are clicked without a focus change here.
  if (code & DLGC_BUTTON) {
    SetFocus(control);
    if (IsWindow(control)) SendMessageA(control, BM_CLICK, 0, 0);
    return true;
  }
  TabTo(control);
  return true;
}

// Searches from the control after the focus and wraps round, so controls that share a letter take
// turns. With four controls and the focus on index 2, the order is 3, 0, 1, 2.
bool Mnemonic(HWND dialog, unsigned char typed) {
  const unsigned char wanted = UpperCp1252(typed);
  if (wanted == 0) return false;
  const std::vector<HWND> all = Controls(dialog);
  if (all.empty()) return false;
  std::size_t start = 0;
  if (HWND focus = FocusInside(dialog)) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      // IsChild catches a focus that sits inside a compound control. When the last entry matches,
      // start equals the size and the modulo below brings it back to 0.
      if (all[i] == focus || IsChild(all[i], focus)) start = i + 1;
    }
  }
  for (std::size_t n = 0; n < all.size(); ++n) {
    HWND w = all[(start + n) % all.size()];
    if (!IsWindowVisible(w)) continue;
    const LRESULT code = DialogCode(w);
    if (code & DLGC_WANTCHARS) continue;  // an edit's text is no label
    // With SS_NOPREFIX an ampersand is plain text. The bit means this for statics only, hence the
    // test of the code first.
    if ((code & DLGC_STATIC) && (Style(w) & SS_NOPREFIX) && !(code & DLGC_BUTTON)) continue;
    // A disabled label still works, since it only passes the focus on.
    if (!(code & DLGC_STATIC) && !IsWindowEnabled(w)) continue;
    if (AcceleratorOf(WindowText(w)) == wanted) return Activate(dialog, w);
  }
  return false;
}

// TRUE means the key is used up, FALSE leaves the message to the caller's own dispatch. The
// focused control is asked first, with the message itself, and may keep the key.
BOOL KeyDown(HWND dialog, const MSG* msg) {
  const int vk = static_cast<int>(msg->wParam);
  const LRESULT code = DialogCode(msg->hwnd, msg->wParam, msg);
  if (code & DLGC_WANTALLKEYS) return FALSE;
  switch (vk) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return FALSE;
      // A negative key state means Shift is down, which walks backwards.
      HWND next = GetNextDlgTabItem(dialog, FocusInside(dialog), GetKeyState(VK_SHIFT) < 0);
      if (next) TabTo(next);
      return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return FALSE;
      HWND focus = FocusInside(dialog);
      if (!focus) return FALSE;
      HWND next = GetNextDlgGroupItem(dialog, focus, vk == VK_LEFT || vk == VK_UP);
      // A radio button chooses itself as the keyboard gives it the focus.
      if (next && next != focus) SetFocus(next);
      return TRUE;
    }
    case VK_RETURN: {
      HWND button = DefaultButton(dialog);
      if (!button) return FALSE;
      // A hidden or disabled default button is not pressed, but Enter is still used up.
      if (Usable(button)) Press(dialog, button, GetDlgCtrlID(button));
      return TRUE;
    }
    case VK_ESCAPE: {
      HWND cancel = FindById(dialog, IDCANCEL);
      // A dialog without a cancel button still hears of Escape, as an IDCANCEL command with no
      // control handle; an unusable cancel button blocks it.
      if (!cancel) {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      } else if (Usable(cancel)) {
        Press(dialog, cancel, IDCANCEL);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (!dialog || !msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  switch (msg->message) {
    case WM_KEYDOWN:
      return KeyDown(dialog, msg);
    case WM_SYSKEYDOWN: {
      const auto vk = static_cast<int>(msg->wParam);
      // Letters and digits have virtual key codes equal to their ASCII codes, so these can pass as
      // characters. Others cannot: VK_F4 is 0x73, which would read as 's'.
      const bool letter = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
      return letter && Mnemonic(dialog, static_cast<unsigned char>(vk)) ? TRUE : FALSE;
    }
    case WM_SYSCHAR:
      return Mnemonic(dialog, static_cast<unsigned char>(msg->wParam)) ? TRUE : FALSE;
    case WM_CHAR: {
      const LRESULT code = DialogCode(msg->hwnd, msg->wParam, msg);
      // An accelerator typed without Alt works only where the focused control does not want
      // characters itself.
      if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) return FALSE;
      const auto c = static_cast<unsigned char>(msg->wParam);
      if (c == '\t' || c == '\r' || c == 0x1B) return TRUE;  // their keys did the work
      return Mnemonic(dialog, c) ? TRUE : FALSE;
    }
    default:
      return FALSE;
  }
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!dialog) return nullptr;
  const std::vector<HWND> all = Controls(dialog);
  const auto n = static_cast<long>(all.size());
  if (n == 0) return nullptr;
  long at = -1;
  for (long i = 0; i < n; ++i) {
    if (control && (all[static_cast<std::size_t>(i)] == control || IsChild(all[static_cast<std::size_t>(i)], control))) at = i;
  }
  const auto candidate = [](HWND w) { return (Style(w) & WS_TABSTOP) && Usable(w); };
  for (long step = 1; step <= n; ++step) {
    long i = 0;
    // With no current control, forward begins at index 0 and backward at n - 1.
    if (at < 0) i = previous ? n - step : step - 1;
    else i = ((previous ? at - step : at + step) % n + n) % n;
    HWND w = all[static_cast<std::size_t>(i)];
    if (w != control && candidate(w)) return w;
  }
  // With no other candidate, a control that is itself a usable tab stop is its own successor.
  return control && candidate(control) ? control : nullptr;
}

// A group runs from the nearest WS_GROUP sibling at or before the control up to the next one. Only
// siblings are walked, so a group does not reach into or out of a panel.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  if (!dialog || !control) return nullptr;
  HWND first = control;
  while (!(Style(first) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  std::vector<HWND> group;
  for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w != first && (Style(w) & WS_GROUP)) break;
    group.push_back(w);
  }
  const auto n = static_cast<long>(group.size());
  long at = 0;
  for (long i = 0; i < n; ++i) {
    if (group[static_cast<std::size_t>(i)] == control) at = i;
  }
  // Stops one short of a full round, so the control itself comes back only through the last
  // return.
  for (long step = 1; step < n; ++step) {
    const long i = ((previous ? at - step : at + step) % n + n) % n;
    HWND w = group[static_cast<std::size_t>(i)];
    if (Usable(w)) return w;
  }
  return control;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageA(item, msg, wParam, lParam) : 0;
}

// Both ends are included: 10, 12, 11 clears 10 and 12 and checks 11. A missing id makes the result
// FALSE but the rest are still set, and a check outside the range clears them all.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  BOOL all = TRUE;
  for (int id = first; id <= last; ++id) {
    HWND item = GetDlgItem(dialog, id);
    if (!item) {
      all = FALSE;
      continue;
    }
    SendMessageA(item, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return all;
}
