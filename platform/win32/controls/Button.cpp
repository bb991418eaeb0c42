/*
 * Keeps a small record of press, check and focus state for a button window and turns window
 * messages into changes of that record, repaints and notifications to the parent. ButtonProc is
 * the entry point: it looks up the record, lets the font messages go first, and then switches on
 * the message. The style bits are read afresh for each message, so the kind of a button can change
 * during its life. Mouse, space bar, BM_CLICK and keyboard focus on a radio button all end in
 * Click, which changes the check mark through BM_SETCHECK before it tells the parent. Painting
 * only reads the record, and picks a routine by the kind.
 */
#include "win32/controls/Button.h"

#include <algorithm>

#include "win32/Controls.h"
#include "win32/controls/ControlCommon.h"
#include "win32/controls/ControlState.h"

// Press and release, by the mouse or the space bar:
//
//   event                         | pushed | captured | what follows
//   ------------------------------+--------+----------+---------------------------------------
//   left button down inside       | yes    | yes      | the button takes the focus
//   mouse moves out (button held) | no     | yes      | drawn raised again
//   mouse moves back in           | yes    | yes      |
//   left button up inside         | no     | released | clicked: BN_CLICKED to the parent
//   left button up outside        | no     | released | nothing
//   capture taken away            | no     | no       | nothing
//   space down (no repeat)        | yes    | -        |
//   space up while pushed         | no     | -        | clicked
//   focus lost while pushed       | no     | released | nothing
//
// A click toggles an auto check box, checks an auto radio button (unchecking the others of its
// group) and then notifies the parent.

namespace w9x::win32::controls {
namespace {

struct ButtonState {
  HFONT font = nullptr;
  // Written only by BM_SETCHECK, which keeps it within 0 to 2 (unchecked, checked, indeterminate);
  // Click's arithmetic and BM_GETSTATE's bits count on that range.
  WPARAM check = BST_UNCHECKED;
  bool pushed = false;       // drawn pressed
  bool mouseDown = false;    // the press began with the mouse and holds the capture
  // Set by the first key-down of the space bar and required by its key-up, so a release whose
  // press went to another window does not click.
  bool spaceDown = false;
  bool focused = false;
  HGDIOBJ image = nullptr;   // BM_SETIMAGE
};

// One table per thread is enough, because a window's messages are handled on the thread that
// created it.
thread_local ControlStateTable<ButtonState> gButtons;

// The kinds are numbers within the mask, not separate flags, so they must be compared whole:
// BS_AUTORADIOBUTTON is 9 and shares bit 0 with BS_DEFPUSHBUTTON, which is 1.
DWORD Kind(DWORD style) { return style & BS_TYPEMASK; }

bool IsCheckKind(DWORD kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
         kind == BS_AUTO3STATE;
}
bool IsRadioKind(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// The early return matters while the mouse is dragged: each WM_MOUSEMOVE calls this, and only
// crossing the button's edge causes a repaint.
void SetPushed(HWND hwnd, ButtonState& s, bool pushed) {
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// An auto radio unchecks every auto radio of its group, hidden and disabled ones included, so
// this walks the siblings rather than GetNextDlgGroupItem (which skips those).
void UncheckAllGroupRadios(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  // Find the group's first window: walk back to the nearest WS_GROUP (or the first child).
  HWND first = hwnd;
  // The window itself may carry WS_GROUP, in which case the walk ends at once and the group starts
  // here.
  while (!(Style(first) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
    // WS_GROUP on any later sibling starts the next group. The first window is exempt, since its
    // own WS_GROUP is what opened this one.
    if (w != first && (Style(w) & WS_GROUP)) break;
    // Siblings can be of any class, and another class may use the same low style bits for
    // something else. The dialog code confirms that the window really answers as a radio button
    // before it is sent BM_SETCHECK.
    if (w != hwnd && Kind(Style(w)) == BS_AUTORADIOBUTTON &&
        (SendMessageA(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) {
      SendMessageA(w, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
}

// The check mark changes before BN_CLICKED is sent, so a parent that asks for BM_GETCHECK in its
// handler gets the new value. Kinds without an automatic check only notify. The record must not be
// used after the notification, as the handler may have destroyed the window.
void Click(HWND hwnd, ButtonState& s) {
  const DWORD kind = Kind(Style(hwnd));
  switch (kind) {
    case BS_AUTOCHECKBOX:
      // Anything other than checked becomes checked.
      SendMessageA(hwnd, BM_SETCHECK, s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    case BS_AUTO3STATE:
      // Cycles unchecked, checked, indeterminate: 0 to 1, 1 to 2, and 2 to (2 + 1) % 3 = 0.
      SendMessageA(hwnd, BM_SETCHECK, (s.check + 1) % 3, 0);
      break;
    case BS_AUTORADIOBUTTON:
      SendMessageA(hwnd, BM_SETCHECK, BST_CHECKED, 0);
      UncheckAllGroupRadios(hwnd);
      break;
    default:
      break;
  }
  NotifyParent(hwnd, BN_CLICKED);
}

bool PointInClient(HWND hwnd, LPARAM lParam) {
  RECT r{};
  GetClientRect(hwnd, &r);
  // The coordinates are signed: with the mouse captured, a point left of or above the button
  // arrives as a negative number. The right and bottom edges are exclusive, so a button 75 wide
  // takes x from 0 to 74.
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// ---- Painting ----------------------------------------------------------------------------

void PaintPush(HWND hwnd, HDC dc, const ButtonState& s, DWORD style, RECT r) {
  const bool disabled = !IsWindowEnabled(hwnd);
  const RECT whole = r;
  // The parent may choose the text colour; the face is always the button face.
  ControlColors(hwnd, dc, WM_CTLCOLORBTN, COLOR_BTNFACE);
  if (Kind(style) == BS_DEFPUSHBUTTON) {
    // The default button's extra black frame, outside the bevel.
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    r.left += 1;
    r.top += 1;
    r.right -= 1;
    r.bottom -= 1;
  }
  if (s.pushed && Kind(style) == BS_DEFPUSHBUTTON) {
    // A pressed default button is flat: its shadow inside the black frame.
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    FillRect(dc, &inner, GetSysColorBrush(COLOR_BTNFACE));
  } else {
    RECT cell = r;
    DrawFrameControl(dc, &cell, DFC_BUTTON, DFCS_BUTTONPUSH | (s.pushed ? DFCS_PUSHED : 0));
  }
  // Measured from the whole client area, not from the rectangle that the black frame has shrunk,
  // so the caption stays put when a button gains or loses the default style. A button of 75 by 23
  // gets the text area (4, 3) to (71, 20), and (5, 4) to (72, 21) while pressed.
  RECT text{whole.left + 4, whole.top + 3, whole.right - 4, whole.bottom - 3};
  if (s.pushed) {
    text.left += 1;
    text.top += 1;
    text.right += 1;
    text.bottom += 1;
  }
  UINT format = DT_SINGLELINE | DT_VCENTER;
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so the two bits are compared as one field; neither
  // bit or both bits mean centred.
  if ((style & BS_CENTER) == BS_LEFT) format |= DT_LEFT;
  else if ((style & BS_CENTER) == BS_RIGHT) format |= DT_RIGHT;
  else format |= DT_CENTER;
  // DT_VCENTER works only with DT_SINGLELINE, so wrapping drops the two together and the text
  // starts at the top.
  if (style & BS_MULTILINE) format = (format & ~(DT_SINGLELINE | DT_VCENTER)) | DT_WORDBREAK;
  SetBkMode(dc, TRANSPARENT);
  // With BS_BITMAP set but no picture given yet, the caption is drawn instead. A picture 16 wide
  // in a text area from 4 to 71 starts at 4 + (67 - 16) / 2 = 29.
  if ((style & BS_BITMAP) && s.image) {
    const SIZE size = BitmapSize(s.image);
    DrawBitmap(dc, s.image, text.left + (text.right - text.left - size.cx) / 2,
               text.top + (text.bottom - text.top - size.cy) / 2);
  } else {
    DrawLabel(dc, WindowText(hwnd), text, format, disabled);
  }
  if (s.focused) {
    // Also taken from the whole area, so the focus rectangle does not move with the caption when
    // the button is pressed.
    RECT focus{whole.left + 4, whole.top + 4, whole.right - 4, whole.bottom - 4};
    DrawFocusRect(dc, &focus);
  }
}

void PaintCheckOrRadio(HWND hwnd, HDC dc, const ButtonState& s, DWORD style, RECT r) {
  const bool disabled = !IsWindowEnabled(hwnd);
  HBRUSH bg = ControlColors(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &r, bg);
  constexpr int kCell = 13;
  const bool leftText = (style & BS_LEFTTEXT) != 0;
  // Centres the 13-pixel mark vertically: in a client area 17 high it covers 2 to 15.
  const int cellTop = r.top + (r.bottom - r.top - kCell) / 2;
  RECT cell{leftText ? r.right - kCell : r.left, cellTop, 0, cellTop + kCell};
  cell.right = cell.left + kCell;
  UINT state = IsRadioKind(Kind(style)) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
  if (s.check == BST_CHECKED) state |= DFCS_CHECKED;
  // DFCS_BUTTONCHECK is zero, so adding the three-state flag turns the check box into a
  // three-state one without clearing anything first.
  if (s.check == BST_INDETERMINATE) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
  if (s.pushed) state |= DFCS_PUSHED;
  if (disabled) state |= DFCS_INACTIVE;
  DrawFrameControl(dc, &cell, DFC_BUTTON, state);

  RECT text = r;
  if (leftText) text.right = cell.left - 4;
  else text.left = cell.right + 4;
  UINT format = DT_SINGLELINE | DT_VCENTER | (leftText ? DT_RIGHT : DT_LEFT);
  if (style & BS_MULTILINE) format = (format & ~(DT_SINGLELINE | DT_VCENTER)) | DT_WORDBREAK;
  SetBkMode(dc, TRANSPARENT);
  const std::string caption = WindowText(hwnd);
  DrawLabel(dc, caption, text, format, disabled);
  if (s.focused && !caption.empty()) {
    RECT size = text;
    // Only the measured width and height are used; the position is worked out below from the
    // alignment, which is why DT_VCENTER is taken out here.
    DrawTextA(dc, caption.data(), static_cast<int>(caption.size()), &size, DT_CALCRECT | (format & ~DT_VCENTER));
    const int h = size.bottom - size.top;
    const int w = size.right - size.left;
    RECT focus{};
    // Leaves one pixel around the text. With the mark at the left, the text starts at 13 + 4 = 17;
    // a caption 60 wide gets a focus rectangle from 16 to 16 + 62 = 78.
    focus.left = leftText ? text.right - w - 1 : text.left - 1;
    focus.right = focus.left + w + 2;
    focus.top = (format & DT_SINGLELINE) ? text.top + (text.bottom - text.top - h) / 2 - 1 : text.top;
    focus.bottom = focus.top + h + 2;
    DrawFocusRect(dc, &focus);
  }
}

void PaintGroupBox(HWND hwnd, HDC dc, DWORD, RECT r) {
  HBRUSH bg = ControlColors(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &r, bg);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const std::string caption = WindowText(hwnd);
  // The etched line runs through the middle of the caption's height: with a font 13 high it starts
  // 6 pixels down.
  RECT frame{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (caption.empty()) return;
  RECT text{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
  RECT size = text;
  DrawTextA(dc, caption.data(), static_cast<int>(caption.size()), &size, DT_CALCRECT | DT_SINGLELINE);
  // Clears just the measured caption and a pixel on each side, but no further than the text area,
  // so a long caption leaves the frame's right corner alone.
  RECT behind{text.left - 1, text.top, std::min(text.right, size.right + 1), text.bottom};
  FillRect(dc, &behind, bg);  // the caption interrupts the etched line
  SetBkMode(dc, TRANSPARENT);
  DrawLabel(dc, caption, text, DT_SINGLELINE | DT_LEFT | DT_TOP, !IsWindowEnabled(hwnd));
}

// The parent does the drawing. The structure lives on this stack, which is enough because
// SendMessageA returns only after WM_DRAWITEM has been handled; the parent must not keep the
// pointer.
void PaintOwnerDraw(HWND hwnd, HDC dc, const ButtonState& s, RECT r) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  dis.itemID = 0;
  dis.itemAction = ODA_DRAWENTIRE;
  if (s.pushed) dis.itemState |= ODS_SELECTED;
  if (s.focused) dis.itemState |= ODS_FOCUS;
  if (!IsWindowEnabled(hwnd)) dis.itemState |= ODS_DISABLED;
  dis.hwndItem = hwnd;
  dis.hDC = dc;
  dis.rcItem = r;
  if (HWND parent = GetParent(hwnd)) {
    SendMessageA(parent, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
  }
}

void Paint(HWND hwnd, HDC dc, ButtonState& s) {
  const DWORD style = Style(hwnd);
  RECT r{};
  GetClientRect(hwnd, &r);
  // Selected before any routine runs, since they measure text with the DC's font, and put back at
  // the end because the DC may belong to whoever sent WM_PAINT with one in wParam.
  HGDIOBJ oldFont = SelectObject(dc, EffectiveFont(s.font));
  switch (Kind(style)) {
    case BS_GROUPBOX: PaintGroupBox(hwnd, dc, style, r); break;
    case BS_OWNERDRAW: PaintOwnerDraw(hwnd, dc, s, r); break;
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_USERBUTTON: PaintPush(hwnd, dc, s, style, r); break;
    default:
      if (style & BS_PUSHLIKE) PaintPush(hwnd, dc, s, style, r);
      else PaintCheckOrRadio(hwnd, dc, s, style, r);
      break;
  }
  SelectObject(dc, oldFont);
}

// Tells the dialog manager how to treat the button. UncheckAllGroupRadios relies on it too: a
// radio button that did not answer DLGC_RADIOBUTTON would keep its check when another of its group
// is chosen.
LRESULT DialogCode(DWORD style) {
  switch (Kind(style)) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_OWNERDRAW:
    case BS_USERBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ButtonState* s = gButtons.ForMessage(hwnd, msg);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  LRESULT result = 0;
  if (FontMessage(hwnd, msg, wParam, lParam, s->font, &result)) return result;
  const DWORD kind = Kind(Style(hwnd));
  switch (msg) {
    case WM_NCDESTROY:
      gButtons.Destroy(hwnd);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
      return DialogCode(Style(hwnd));
    case WM_SETTEXT: {
      // The default procedure stores the text that WindowText reads back while painting, so the
      // repaint is asked for afterwards.
      const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE:
      if (!wParam) {
        // Clearing spaceDown cancels a press of the space bar under way: its key-up then falls to
        // the default procedure and does not click.
        s->pushed = false;
        s->spaceDown = false;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting covers the whole client area
    case WM_PAINT:
      return PaintMessage(hwnd, wParam, [&](HDC dc) { Paint(hwnd, dc, *s); });
    case WM_SETFOCUS: {
      s->focused = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      if (Style(hwnd) & BS_NOTIFY) NotifyParent(hwnd, BN_SETFOCUS);
      // A radio button that the keyboard moves to (the arrows within its group) is chosen
      // as it gets the focus; a press of the mouse chooses it on its release instead.
      const DWORD kind = Kind(Style(hwnd));
      if ((kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) && s->check != BST_CHECKED &&
          !(GetKeyState(VK_LBUTTON) & 0x8000)) {
        Click(hwnd, *s);
      }
      return 0;
    }
    case WM_KILLFOCUS:
      s->focused = false;
      s->spaceDown = false;
      if (s->mouseDown) {
        // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
        // at once and that case should find no press left to cancel.
        s->mouseDown = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      SetPushed(hwnd, *s, false);
      // Needed even when the button was not pressed, as the focus rectangle has to go.
      InvalidateRect(hwnd, nullptr, FALSE);
      if (Style(hwnd) & BS_NOTIFY) NotifyParent(hwnd, BN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair can arrive as a double click; handling it as an ordinary
    // press makes two fast clicks give two BN_CLICKED.
    case WM_LBUTTONDBLCLK:
      if (kind == BS_GROUPBOX) return 0;
      // WM_SETFOCUS is handled inside this call. The left button is down by then, so a radio
      // button is not chosen until the release.
      if (GetFocus() != hwnd) SetFocus(hwnd);
      SetCapture(hwnd);
      s->mouseDown = true;
      SetPushed(hwnd, *s, true);
      return 0;
    case WM_MOUSEMOVE:
      if (s->mouseDown) SetPushed(hwnd, *s, PointInClient(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (!s->mouseDown) return 0;
      const bool inside = PointInClient(hwnd, lParam);
      s->mouseDown = false;
      SetPushed(hwnd, *s, false);
      if (GetCapture() == hwnd) ReleaseCapture();
      if (inside) Click(hwnd, *s);  // may destroy the window: nothing of `s` after this
      return 0;
    }
    case WM_CAPTURECHANGED:
      // lParam is the window that gains the capture. The press ends without a click when that is
      // another window or none.
      if (s->mouseDown && reinterpret_cast<HWND>(lParam) != hwnd) {
        s->mouseDown = false;
        SetPushed(hwnd, *s, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_SPACE) && kind != BS_GROUPBOX) {
        // Bit 30 tells that the key was already down. Repeats are swallowed without touching the
        // state.
        if (!(lParam & (1 << 30))) {  // not a repeat
          s->spaceDown = true;
          SetPushed(hwnd, *s, true);
        }
        return 0;
      }
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_KEYUP:
      if (wParam == static_cast<WPARAM>(VK_SPACE) && s->spaceDown) {
        s->spaceDown = false;
        SetPushed(hwnd, *s, false);
        Click(hwnd, *s);
        return 0;
      }
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_CHAR:
      if (wParam == ' ') return 0;
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case BM_GETCHECK:
      return (IsCheckKind(kind) || IsRadioKind(kind)) ? static_cast<LRESULT>(s->check) : 0;
    case BM_SETCHECK: {
      if (!IsCheckKind(kind) && !IsRadioKind(kind)) return 0;
      WPARAM v = wParam;
      // Two-state kinds have no third look, so 2 becomes checked for them; values above 2, such as
      // 7, become checked for every kind.
      if (v == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE) v = BST_CHECKED;
      if (v > BST_INDETERMINATE) v = BST_CHECKED;
      if (s->check != v) {
        s->check = v;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    }
    case BM_GETSTATE:
      // The check value fills the low two bits, with pushed as 4 and focus as 8: a checked,
      // pressed and focused box answers 1 + 4 + 8 = 13.
      return static_cast<LRESULT>(s->check) | (s->pushed ? BST_PUSHED : 0) |
             (s->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      // Changes the look only; neither the check mark nor the parent hears of it.
      SetPushed(hwnd, *s, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      const DWORD style = Style(hwnd);
      // Replaces the kind and keeps all other style bits, such as WS_GROUP or BS_NOTIFY. lParam
      // decides whether the new look is drawn at once.
      const DWORD updated = (style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      if (updated != style) SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(updated));
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      // Goes straight to Click, without a pressed look, focus or capture.
      if (IsWindowEnabled(hwnd) && kind != BS_GROUPBOX) Click(hwnd, *s);
      return 0;
    case BM_SETIMAGE:
      // The previous handle goes back to the sender; nothing here deletes either picture.
      return SwapHandle(hwnd, s->image, reinterpret_cast<HGDIOBJ>(lParam));
    case BM_GETIMAGE:
      return reinterpret_cast<LRESULT>(s->image);
    case WM_NCHITTEST:
      // Lets the mouse reach the windows that lie beneath the frame instead of the box itself.
      if (kind == BS_GROUPBOX) return HTTRANSPARENT;
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace w9x::win32::controls
