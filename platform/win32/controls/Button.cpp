/*
 * Runs the push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons of the
 * Win32 platform. ButtonProc finds the state kept for the window and passes the message to its
 * Handle, which sends it on to a handler. Mouse and keyboard handlers track a press in a few
 * flags, and a completed press ends in Click, which changes the check mark of the auto kinds
 * before it notifies the parent. Handlers do not draw: they change state and invalidate the
 * window, and a later WM_PAINT draws from that state and the window's current style.
 */
#include "win32/controls/Button.h"

#include <algorithm>
#include <memory>

#include "win32/Controls.h"
#include "win32/controls/ControlCommon.h"
#include "win32/gdi/StylePainter.h"
#include "win32/internal/WindowStates.h"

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

// The kind is a number held in the style's type bits, not a set of flags, so it must be compared
// with == and never tested with &.
DWORD Kind(DWORD style) { return style & BS_TYPEMASK; }

bool IsCheckKind(DWORD kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
         kind == BS_AUTO3STATE;
}
bool IsRadioKind(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// An auto radio unchecks every auto radio of its group, hidden and disabled ones included, so
// this walks the siblings rather than GetNextDlgGroupItem (which skips those).
void UncheckAllGroupRadios(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  // A button without a parent has no group to search.
  if (!parent) return;
  // Find the group's first window: walk back to the nearest WS_GROUP (or the first child).
  HWND first = hwnd;
  // The walk also ends at a window that has no WS_GROUP but is the first sibling, so a group need
  // not be marked at its start.
  while (!(Style(first) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
    // The first window may carry WS_GROUP itself; on a later one the flag starts the next group
    // and ends this one.
    if (w != first && (Style(w) & WS_GROUP)) break;
    // In another window class the same style bits mean something else, so the window is also asked
    // whether it is a radio button before it gets a BM_SETCHECK.
    if (w != hwnd && Kind(Style(w)) == BS_AUTORADIOBUTTON &&
        (SendMessageA(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) {
      SendMessageA(w, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
}

// While the mouse is captured the point can lie outside the window, even at negative coordinates,
// which the signed GET_X_LPARAM and GET_Y_LPARAM keep. Right and bottom are exclusive: in a client
// area 75 wide, x = 74 is inside, 75 and -1 are outside.
bool PointInClient(HWND hwnd, LPARAM lParam) {
  RECT r{};
  GetClientRect(hwnd, &r);
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The answer to WM_GETDLGCODE, by which dialog code tells the kinds of button apart.
// UncheckAllGroupRadios relies on the DLGC_RADIOBUTTON bit too. Check boxes take the default.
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

// The state of one button window. The kind is not stored here but read from the window style each
// time, so a change by BM_SETSTYLE takes effect at once.
class ButtonWindow {
 public:
  explicit ButtonWindow(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  // ---- Handlers ----
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  LRESULT OnEnable(bool enabled);
  LRESULT OnSetFocus();
  LRESULT OnKillFocus();
  LRESULT OnButtonDown();
  LRESULT OnMouseMove(LPARAM point);
  LRESULT OnButtonUp(LPARAM point);
  LRESULT OnCaptureChanged(HWND newCapture);
  LRESULT OnKeyDown(WPARAM vk, LPARAM flags);
  LRESULT OnKeyUp(WPARAM vk, LPARAM flags);
  LRESULT OnChar(WPARAM ch, LPARAM flags);
  LRESULT GetCheck() const;
  LRESULT SetCheck(WPARAM value);
  LRESULT GetState() const;
  LRESULT SetStyle(DWORD kind, bool redraw);
  LRESULT OnClick();
  LRESULT OnHitTest(WPARAM wParam, LPARAM lParam);

  // ---- Behaviour ----
  DWORD KindNow() const { return Kind(Style(hwnd_)); }
  void SetPushed(bool pushed);
  void Click();

  // ---- Painting ----
  void Paint(HDC dc);
  void PaintPush(HDC dc, DWORD style, RECT r);
  void PaintCheckOrRadio(HDC dc, DWORD style, RECT r);
  void PaintGroupBox(HDC dc, RECT r);
  void PaintOwnerDraw(HDC dc, RECT r);

  HWND hwnd_;
  HFONT font_ = nullptr;
  // Stays BST_UNCHECKED until BM_SETCHECK changes it, which SetCheck allows for check and radio
  // kinds only.
  WPARAM check_ = BST_UNCHECKED;
  bool pushed_ = false;       // drawn pressed
  bool mouseDown_ = false;    // the press began with the mouse and holds the capture
  // Space went down while this button had the focus and has not come up yet; without it a key up
  // does not click.
  bool spaceDown_ = false;
  bool focused_ = false;
  HGDIOBJ image_ = nullptr;   // BM_SETIMAGE
};

// A window's messages are handled on the thread that created it, so a table per thread needs no
// lock.
thread_local WindowStates<ButtonWindow> gButtons;

LRESULT ButtonWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETFONT: return SetControlFont(hwnd_, font_, wParam, lParam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_GETDLGCODE: return DialogCode(Style(hwnd_));
    case WM_SETTEXT: return OnSetText(wParam, lParam);
    case WM_ENABLE: return OnEnable(wParam != 0);
    case WM_ERASEBKGND: return 1;  // painting covers the whole client area
    case WM_PAINT: return PaintMessage(hwnd_, wParam, [&](HDC dc) { Paint(dc); });
    case WM_SETFOCUS: return OnSetFocus();
    case WM_KILLFOCUS: return OnKillFocus();
    // The second press of a quick pair can arrive as a double click; taken as a plain press, it
    // clicks the button again on release.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown();
    case WM_MOUSEMOVE: return OnMouseMove(lParam);
    case WM_LBUTTONUP: return OnButtonUp(lParam);
    case WM_CAPTURECHANGED: return OnCaptureChanged(reinterpret_cast<HWND>(lParam));
    case WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case WM_KEYUP: return OnKeyUp(wParam, lParam);
    case WM_CHAR: return OnChar(wParam, lParam);
    case WM_NCHITTEST: return OnHitTest(wParam, lParam);
    case BM_GETCHECK: return GetCheck();
    case BM_SETCHECK: return SetCheck(wParam);
    case BM_GETSTATE: return GetState();
    // Changes the pressed look alone: no click follows and no capture is taken.
    case BM_SETSTATE: SetPushed(wParam != 0); return 0;
    case BM_SETSTYLE: return SetStyle(static_cast<DWORD>(wParam) & BS_TYPEMASK, lParam != 0);
    case BM_CLICK: return OnClick();
    case BM_SETIMAGE: return SwapHandle(hwnd_, image_, reinterpret_cast<HGDIOBJ>(lParam));
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(image_);
    default: return DefWindowProcA(hwnd_, msg, wParam, lParam);
  }
}

LRESULT ButtonWindow::OnSetText(WPARAM wParam, LPARAM lParam) {
  // The default procedure stores the text first, so that the repaint finds the new caption.
  const LRESULT r = DefWindowProcA(hwnd_, WM_SETTEXT, wParam, lParam);
  InvalidateRect(hwnd_, nullptr, TRUE);
  return r;
}

LRESULT ButtonWindow::OnEnable(bool enabled) {
  if (!enabled) {
    // Set directly rather than through SetPushed, as the whole window is invalidated below anyway.
    // Clearing spaceDown_ means that a space released after this no longer clicks.
    pushed_ = false;
    spaceDown_ = false;
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
  return 0;
}

LRESULT ButtonWindow::OnSetFocus() {
  focused_ = true;
  InvalidateRect(hwnd_, nullptr, FALSE);
  if (Style(hwnd_) & BS_NOTIFY) NotifyParent(hwnd_, BN_SETFOCUS);
  // A radio button that the keyboard moves to (the arrows within its group) is chosen as it
  // gets the focus; a press of the mouse chooses it on its release instead.
  if (IsRadioKind(KindNow()) && check_ != BST_CHECKED && !(GetKeyState(VK_LBUTTON) & 0x8000)) Click();
  return 0;
}

LRESULT ButtonWindow::OnKillFocus() {
  focused_ = false;
  spaceDown_ = false;
  if (mouseDown_) {
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED back to this
    // window, and OnCaptureChanged then finds no press left to cancel.
    mouseDown_ = false;
    if (GetCapture() == hwnd_) ReleaseCapture();
  }
  SetPushed(false);
  InvalidateRect(hwnd_, nullptr, FALSE);
  if (Style(hwnd_) & BS_NOTIFY) NotifyParent(hwnd_, BN_KILLFOCUS);
  return 0;
}

LRESULT ButtonWindow::OnButtonDown() {
  if (KindNow() == BS_GROUPBOX) return 0;
  // The left button is down at this point, so OnSetFocus does not choose a radio button here;
  // OnButtonUp does that.
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  SetCapture(hwnd_);
  mouseDown_ = true;
  SetPushed(true);
  return 0;
}

LRESULT ButtonWindow::OnMouseMove(LPARAM point) {
  // Moves without a press are ignored. During a press the capture brings in moves from outside the
  // window as well, which lets the button rise and sink again.
  if (mouseDown_) SetPushed(PointInClient(hwnd_, point));
  return 0;
}

LRESULT ButtonWindow::OnButtonUp(LPARAM point) {
  if (!mouseDown_) return 0;
  const bool inside = PointInClient(hwnd_, point);
  // The press is fully undone before Click, because the parent's handler can run any code, a modal
  // loop included, and must not find the button still pressed.
  mouseDown_ = false;
  SetPushed(false);
  // Another window may hold the capture by now, and it must keep it.
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (inside) Click();  // may destroy the window
  return 0;
}

LRESULT ButtonWindow::OnCaptureChanged(HWND newCapture) {
  // Taking the capture again for this same window does not cancel the press.
  if (mouseDown_ && newCapture != hwnd_) {
    mouseDown_ = false;
    SetPushed(false);
  }
  return 0;
}

LRESULT ButtonWindow::OnKeyDown(WPARAM vk, LPARAM flags) {
  if (vk != static_cast<WPARAM>(VK_SPACE) || KindNow() == BS_GROUPBOX) return DefWindowProcA(hwnd_, WM_KEYDOWN, vk, flags);
  // Bit 30 says that the key was already down. Repeats are swallowed, so a space held since before
  // the focus came here does not start a press.
  if (!(flags & (1 << 30))) {  // not a repeat
    spaceDown_ = true;
    SetPushed(true);
  }
  return 0;
}

LRESULT ButtonWindow::OnKeyUp(WPARAM vk, LPARAM flags) {
  // A space that went down in another control and comes up here is left to the default procedure
  // and clicks nothing.
  if (vk != static_cast<WPARAM>(VK_SPACE) || !spaceDown_) return DefWindowProcA(hwnd_, WM_KEYUP, vk, flags);
  spaceDown_ = false;
  SetPushed(false);
  Click();
  return 0;
}

LRESULT ButtonWindow::OnChar(WPARAM ch, LPARAM flags) {
  // The space bar has already been dealt with as a key; its character is swallowed so that the
  // default procedure does not see it.
  if (ch == ' ') return 0;
  return DefWindowProcA(hwnd_, WM_CHAR, ch, flags);
}

LRESULT ButtonWindow::GetCheck() const {
  const DWORD kind = KindNow();
  return (IsCheckKind(kind) || IsRadioKind(kind)) ? static_cast<LRESULT>(check_) : 0;
}

// Sets the mark without notifying the parent or touching the rest of the group; Click does both.
LRESULT ButtonWindow::SetCheck(WPARAM value) {
  const DWORD kind = KindNow();
  if (!IsCheckKind(kind) && !IsRadioKind(kind)) return 0;
  WPARAM v = value;
  // A two-state kind cannot show the third state: BST_INDETERMINATE (2) sent to a BS_AUTOCHECKBOX
  // is stored as BST_CHECKED (1). The next line turns values above 2, such as 7, into BST_CHECKED
  // too.
  if (v == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE) v = BST_CHECKED;
  if (v > BST_INDETERMINATE) v = BST_CHECKED;
  if (check_ != v) {
    check_ = v;
    InvalidateRect(hwnd_, nullptr, FALSE);
  }
  return 0;
}

LRESULT ButtonWindow::GetState() const {
  // The check state fills the low two bits and the flags lie above it: checked (1), pushed (4) and
  // focused (8) together give 13.
  return static_cast<LRESULT>(check_) | (pushed_ ? BST_PUSHED : 0) | (focused_ ? BST_FOCUS : 0);
}

LRESULT ButtonWindow::SetStyle(DWORD kind, bool redraw) {
  const DWORD style = Style(hwnd_);
  // Replaces the kind alone, so a push button made the default one keeps its alignment, WS_TABSTOP
  // and other flags.
  const DWORD updated = (style & ~BS_TYPEMASK) | kind;
  if (updated != style) SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(updated));
  if (redraw) InvalidateRect(hwnd_, nullptr, TRUE);
  return 0;
}

LRESULT ButtonWindow::OnClick() {
  // BM_CLICK comes from code, not from input, so the disabled state has to be tested here.
  if (IsWindowEnabled(hwnd_) && KindNow() != BS_GROUPBOX) Click();
  return 0;
}

LRESULT ButtonWindow::OnHitTest(WPARAM wParam, LPARAM lParam) {
  // Lets the mouse through to the sibling controls that lie within the frame.
  if (KindNow() == BS_GROUPBOX) return HTTRANSPARENT;
  return DefWindowProcA(hwnd_, WM_NCHITTEST, wParam, lParam);
}

void ButtonWindow::SetPushed(bool pushed) {
  // OnMouseMove calls this for every move of a press; returning early avoids a repaint for each.
  if (pushed_ == pushed) return;
  pushed_ = pushed;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void ButtonWindow::Click() {
  switch (KindNow()) {
    case BS_AUTOCHECKBOX:
      // Sent as a message rather than by calling SetCheck, so that a procedure that subclasses the
      // window sees the change. An indeterminate mark becomes checked.
      SendMessageA(hwnd_, BM_SETCHECK, check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    case BS_AUTO3STATE:
      // Steps from unchecked (0) to checked (1) to indeterminate (2) and back to 0.
      SendMessageA(hwnd_, BM_SETCHECK, (check_ + 1) % 3, 0);
      break;
    case BS_AUTORADIOBUTTON:
      SendMessageA(hwnd_, BM_SETCHECK, BST_CHECKED, 0);
      UncheckAllGroupRadios(hwnd_);
      break;
    default:
      break;
  }
  // Comes last: the parent can read the new state of the button and its group, and nothing here
  // uses the object after a handler that may destroy the window.
  NotifyParent(hwnd_, BN_CLICKED);
}

// ---- Painting ----------------------------------------------------------------------------

void ButtonWindow::PaintPush(HDC dc, DWORD style, RECT r) {
  const bool disabled = !IsWindowEnabled(hwnd_);
  // The parent may choose the text colour; the face is always the button face.
  ControlColors(hwnd_, dc, WM_CTLCOLORBTN, COLOR_BTNFACE);
  RECT face = r;
  style::PushButton(dc, face, pushed_, Kind(style) == BS_DEFPUSHBUTTON);
  // In a 75 by 23 button the text gets 4 to 71 across and 3 to 20 down; pressed, it moves one
  // pixel right and down, to 5 to 72 and 4 to 21.
  RECT text{r.left + 4, r.top + 3, r.right - 4, r.bottom - 3};
  if (pushed_) {
    text.left += 1;
    text.top += 1;
    text.right += 1;
    text.bottom += 1;
  }
  UINT format = DT_SINGLELINE | DT_VCENTER;
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so the masked value is compared whole; neither bit
  // or both mean centred.
  if ((style & BS_CENTER) == BS_LEFT) format |= DT_LEFT;
  else if ((style & BS_CENTER) == BS_RIGHT) format |= DT_RIGHT;
  else format |= DT_CENTER;
  // DT_VCENTER works only with DT_SINGLELINE, so both go and wrapped text starts at the top.
  if (style & BS_MULTILINE) format = (format & ~(DT_SINGLELINE | DT_VCENTER)) | DT_WORDBREAK;
  SetBkMode(dc, TRANSPARENT);
  if ((style & BS_BITMAP) && image_) {
    // BS_BITMAP with no image set falls through to the caption. A picture 16 wide in the text area
    // from 4 to 71 starts at 4 + (67 - 16) / 2 = 29.
    const SIZE size = BitmapSize(image_);
    DrawBitmap(dc, image_, text.left + (text.right - text.left - size.cx) / 2,
               text.top + (text.bottom - text.top - size.cy) / 2);
  } else {
    DrawLabel(dc, WindowText(hwnd_), text, format, disabled);
  }
  if (focused_) {
    RECT focus{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
    DrawFocusRect(dc, &focus);
  }
}

void ButtonWindow::PaintCheckOrRadio(HDC dc, DWORD style, RECT r) {
  const bool disabled = !IsWindowEnabled(hwnd_);
  HBRUSH bg = ControlColors(hwnd_, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &r, bg);
  constexpr int kCell = 13;
  const bool leftText = (style & BS_LEFTTEXT) != 0;
  // The box is 13 pixels square and centred in height: in a client area 17 high it runs from 2 to
  // 15. The caption begins 4 pixels beside it, at 17, or ends at 83 when BS_LEFTTEXT puts the box
  // at the right of a width of 100.
  const int cellTop = r.top + (r.bottom - r.top - kCell) / 2;
  RECT cell{leftText ? r.right - kCell : r.left, cellTop, 0, cellTop + kCell};
  cell.right = cell.left + kCell;
  UINT state = IsRadioKind(Kind(style)) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
  if (check_ == BST_CHECKED) state |= DFCS_CHECKED;
  if (check_ == BST_INDETERMINATE) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
  if (pushed_) state |= DFCS_PUSHED;
  if (disabled) state |= DFCS_INACTIVE;
  DrawFrameControl(dc, &cell, DFC_BUTTON, state);

  RECT text = r;
  if (leftText) text.right = cell.left - 4;
  else text.left = cell.right + 4;
  UINT format = DT_SINGLELINE | DT_VCENTER | (leftText ? DT_RIGHT : DT_LEFT);
  if (style & BS_MULTILINE) format = (format & ~(DT_SINGLELINE | DT_VCENTER)) | DT_WORDBREAK;
  SetBkMode(dc, TRANSPARENT);
  const std::string caption = WindowText(hwnd_);
  DrawLabel(dc, caption, text, format, disabled);
  if (focused_ && !caption.empty()) {
    RECT size = text;
    // DT_CALCRECT draws nothing and shrinks the rectangle to the caption's size, so the focus
    // frame fits the words and not the whole text area.
    DrawTextA(dc, caption.data(), static_cast<int>(caption.size()), &size, DT_CALCRECT | (format & ~DT_VCENTER));
    const int h = size.bottom - size.top;
    const int w = size.right - size.left;
    RECT focus{};
    focus.left = leftText ? text.right - w - 1 : text.left - 1;
    focus.right = focus.left + w + 2;
    // Redoes the centring of DT_VCENTER with a pixel of margin: text 13 high in an area 17 high
    // gives a frame from 1 to 16. Wrapped text is not centred, so its frame starts at the top.
    focus.top = (format & DT_SINGLELINE) ? text.top + (text.bottom - text.top - h) / 2 - 1 : text.top;
    focus.bottom = focus.top + h + 2;
    DrawFocusRect(dc, &focus);
  }
}

void ButtonWindow::PaintGroupBox(HDC dc, RECT r) {
  HBRUSH bg = ControlColors(hwnd_, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE);
  FillRect(dc, &r, bg);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  const std::string caption = WindowText(hwnd_);
  // The top line runs through the middle of the caption: with a text height of 13 it lies 6 pixels
  // down. This holds without a caption too.
  RECT frame{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (caption.empty()) return;
  RECT text{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
  RECT size = text;
  DrawTextA(dc, caption.data(), static_cast<int>(caption.size()), &size, DT_CALCRECT | DT_SINGLELINE);
  // Covers the caption's measured width and a pixel on either side, but not past the text area
  // when the caption is too long. It must be filled after the edge is drawn and before the text.
  RECT behind{text.left - 1, text.top, std::min(text.right, size.right + 1), text.bottom};
  FillRect(dc, &behind, bg);  // the caption interrupts the etched line
  SetBkMode(dc, TRANSPARENT);
  DrawLabel(dc, caption, text, DT_SINGLELINE | DT_LEFT | DT_TOP, !IsWindowEnabled(hwnd_));
}

void ButtonWindow::PaintOwnerDraw(HDC dc, RECT r) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
  dis.itemID = 0;
  dis.itemAction = ODA_DRAWENTIRE;
  if (pushed_) dis.itemState |= ODS_SELECTED;
  if (focused_) dis.itemState |= ODS_FOCUS;
  if (!IsWindowEnabled(hwnd_)) dis.itemState |= ODS_DISABLED;
  dis.hwndItem = hwnd_;
  dis.hDC = dc;
  dis.rcItem = r;
  if (HWND parent = GetParent(hwnd_)) {
    // The structure lives on this stack frame, so its address is good only while SendMessageA
    // runs. With no parent nothing is drawn.
    SendMessageA(parent, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
  }
}

void ButtonWindow::Paint(HDC dc) {
  const DWORD style = Style(hwnd_);
  RECT r{};
  GetClientRect(hwnd_, &r);
  // Selected before the kinds are told apart, as they measure text with the font of this DC; the
  // old font goes back at the end.
  HGDIOBJ oldFont = SelectObject(dc, EffectiveFont(font_));
  switch (Kind(style)) {
    case BS_GROUPBOX: PaintGroupBox(dc, r); break;
    case BS_OWNERDRAW: PaintOwnerDraw(dc, r); break;
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_USERBUTTON: PaintPush(dc, style, r); break;
    default:
      // The check and radio kinds arrive here; BS_PUSHLIKE gives them the face of a push button
      // while clicks still follow their kind.
      if (style & BS_PUSHLIKE) PaintPush(dc, style, r);
      else PaintCheckOrRadio(dc, style, r);
      break;
  }
  SelectObject(dc, oldFont);
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The lambda makes the state object for a new window; its creation data is not needed.
  return gButtons.Dispatch(hwnd, msg, wParam, lParam, [&](const CREATESTRUCTA&) { return std::make_shared<ButtonWindow>(hwnd); });
}

}  // namespace w9x::win32::controls
