#include "win32/listbox/ComboBox.h"

#include <algorithm>
#include <memory>
#include <string>

#include "win32/Controls.h"
#include "win32/Gdi.h"
#include "win32/controls/ControlCommon.h"
#include "win32/listbox/ListBox.h"
#include "win32/internal/WindowStates.h"

// The field and the pop-up list:
//
//   event                          | closed                         | dropped
//   -------------------------------+--------------------------------+-----------------------------
//   press on the field             | drops down                     | (the list has the capture)
//   mouse over the list            | -                              | highlights the item
//   release or click on an item    | -                              | chooses it, closes
//   press outside the list         | -                              | closes, selection restored
//   F4, Alt+Down, Alt+Up           | drops down                     | closes, keeps the highlight
//   Enter / Esc                    | (dialog keys)                  | chooses / restores, closes
//   arrows, Home, End, pages       | select, CBN_SELCHANGE          | move the highlight
//   a letter                       | selects the next item with it  | moves the highlight
//   focus or capture lost          | -                              | closes, selection restored
//
// CBN_SELCHANGE goes out when the chosen item really changed: at once while closed, when the
// drop-down closes with a choice while dropped.

namespace w9x::win32::listbox {
namespace {

// A 13-pixel item gives a 21-pixel field. Paint takes 2 pixels on each side for the edge and 1 for
// the gap, which leaves 15 rows for the item.
constexpr int kFieldPadding = 8;  // sunken edge and the space around the selection

class ComboBoxWindow {
 public:
  ComboBoxWindow(HWND hwnd, const CREATESTRUCTA& cs) : hwnd_(hwnd), style_(static_cast<DWORD>(cs.style)) {}

  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
  void Close(bool accept);

 private:
  LRESULT OnCreate(const CREATESTRUCTA& cs);
  LRESULT OnDestroy();
  LRESULT OnFocus(bool gained);
  LRESULT OnButtonDown();
  LRESULT OnCommand(HWND from, WORD code);
  LRESULT GetTextLength() const;
  LRESULT ShowDropDown(bool show);
  LRESULT OnSetFont(HFONT font, bool redraw);
  LRESULT OnWindowPosChanging(WINDOWPOS* wp);
  LRESULT OnPaint(HDC given);
  LRESULT OnKeyDown(WPARAM vk, bool alt);
  LRESULT OnListCommand(WORD code);
  LRESULT OnDialogCode(const MSG* msg) const;
  LRESULT GetText(int size, char* buffer) const;
  LRESULT SetItemHeight(int index, int height);
  LRESULT GetDroppedRect(RECT* out) const;
  void Paint(HDC dc);
  void Drop();
  void Resize();
  void Notify(WORD code);
  LRESULT List(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return SendMessageA(list_, msg, wParam, lParam); }
  LRESULT ListChanging(UINT msg, WPARAM wParam, LPARAM lParam);
  bool OwnerDraw() const { return (style_ & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
  bool HasStrings() const { return !OwnerDraw() || (style_ & CBS_HASSTRINGS); }
  std::string ItemText(int index) const;

  HWND hwnd_;
  HWND list_ = nullptr;
  DWORD style_;
  // Kept as it was given, since WM_GETFONT returns it; null stands for the default, which
  // EffectiveFont supplies when drawing and measuring.
  HFONT font_ = nullptr;
  int fieldItemHeight_ = 13;
  // Height of the window itself: fieldItemHeight_ + kFieldPadding.
  int fieldHeight_ = 21;
  // Field and list together, as asked for by whoever sizes the window. The list's share is
  // droppedHeight_ - fieldHeight_.
  int droppedHeight_ = 100;
  // The list's selection when it dropped, -1 for none. It has a meaning only while dropped.
  int selAtDrop_ = -1;
  bool dropped_ = false;
  bool focused_ = false;
  // Set while Resize applies the field height, so that OnWindowPosChanging doesn't take it for a
  // new dropped height.
  bool sizing_ = false;
};

// One table per thread, as a window's messages are handled on the thread that created it.
thread_local WindowStates<ComboBoxWindow> gCombos;

int FontHeight(HWND hwnd, HFONT font) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, controls::EffectiveFont(font));
  TEXTMETRICA tm{};
  const int height = GetTextMetricsA(dc, &tm) ? static_cast<int>(tm.tmHeight) : 13;
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return std::max(height, 1);
}

LRESULT ComboBoxWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (msg) {
    case WM_CREATE: return OnCreate(*reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_DESTROY: return OnDestroy();
    case WM_SETFONT: return OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)) != 0);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return OnPaint(reinterpret_cast<HDC>(wParam));
    case WM_ENABLE: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    case WM_SETFOCUS: return OnFocus(true);
    case WM_KILLFOCUS: return OnFocus(false);
    case WM_CANCELMODE: Close(false); return 0;
    case WM_GETDLGCODE: return OnDialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown();
    case WM_KEYDOWN: return OnKeyDown(wParam, false);
    case WM_SYSKEYDOWN: return OnKeyDown(wParam, true);
    case WM_CHAR: return List(WM_CHAR, wParam, lParam);
    case WM_COMMAND: return OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(static_cast<DWORD_PTR>(wParam)));
    case WM_GETTEXT: return GetText(index, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH: return GetTextLength();

    case CB_ADDSTRING: return List(LB_ADDSTRING, 0, lParam);
    case CB_INSERTSTRING: return List(LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: return ListChanging(LB_DELETESTRING, wParam, lParam);
    case CB_RESETCONTENT: return ListChanging(LB_RESETCONTENT, 0, 0);
    case CB_GETCOUNT: return List(LB_GETCOUNT);
    case CB_GETLBTEXT: return List(LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return List(LB_GETTEXTLEN, wParam);
    case CB_GETITEMDATA: return List(LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA: return ListChanging(LB_SETITEMDATA, wParam, lParam);
    case CB_GETCURSEL: return List(LB_GETCURSEL);
    case CB_SETCURSEL: return ListChanging(LB_SETCURSEL, wParam, 0);
    case CB_FINDSTRING: return List(LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return List(LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: return ListChanging(LB_SELECTSTRING, wParam, lParam);
    case CB_SHOWDROPDOWN: return ShowDropDown(wParam != 0);
    case CB_GETDROPPEDSTATE: return dropped_ ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: return GetDroppedRect(reinterpret_cast<RECT*>(lParam));
    case CB_GETITEMHEIGHT: return index == -1 ? fieldItemHeight_ : List(LB_GETITEMHEIGHT, wParam);
    case CB_SETITEMHEIGHT: return SetItemHeight(index, static_cast<int>(lParam));
    default: return DefWindowProcA(hwnd_, msg, wParam, lParam);
  }
}

LRESULT ComboBoxWindow::OnCreate(const CREATESTRUCTA& cs) {
  // LBS_NOINTEGRALHEIGHT keeps the list from rounding its own height; Drop already computes whole
  // rows.
  DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
  if (style_ & CBS_OWNERDRAWFIXED) listStyle |= LBS_OWNERDRAWFIXED;
  if (style_ & CBS_OWNERDRAWVARIABLE) listStyle |= LBS_OWNERDRAWVARIABLE;
  if (style_ & CBS_HASSTRINGS) listStyle |= LBS_HASSTRINGS;
  if (style_ & CBS_SORT) listStyle |= LBS_SORT;
  if (style_ & CBS_DISABLENOSCROLL) listStyle |= LBS_DISABLENOSCROLL;
  // The creation height covers field and list. A combo created 100 high keeps 100 here, and
  // OnSetFont below shrinks the window to the field, 21 with a 13-pixel font.
  droppedHeight_ = cs.cy;
  HWND self = hwnd_;  // read by the list while it is created
  list_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kComboListClass, "", listStyle, 0, 0, std::max(cs.cx, 1),
                          std::max(cs.cy, 1), hwnd_, nullptr, cs.hInstance, &self);
  // -1 makes the creation of the combo itself fail, so a combo never runs without its list.
  if (!list_) return -1;
  OnSetFont(nullptr, false);
  return 0;
}

LRESULT ComboBoxWindow::OnDestroy() {
  if (list_) DestroyWindow(list_);
  list_ = nullptr;
  return 0;
}

LRESULT ComboBoxWindow::OnFocus(bool gained) {
  if (!gained) Close(false);
  focused_ = gained;
  InvalidateRect(hwnd_, nullptr, FALSE);
  Notify(gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
  return 0;
}

LRESULT ComboBoxWindow::OnButtonDown() {
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  if (IsWindow(hwnd_) && GetFocus() == hwnd_) Drop();
  return 0;
}

LRESULT ComboBoxWindow::OnCommand(HWND from, WORD code) {
  if (from == list_ && list_) return OnListCommand(code);
  return 0;
}

LRESULT ComboBoxWindow::GetTextLength() const {
  const LRESULT sel = List(LB_GETCURSEL);
  return sel < 0 || !HasStrings() ? 0 : List(LB_GETTEXTLEN, static_cast<WPARAM>(sel));
}

LRESULT ComboBoxWindow::ShowDropDown(bool show) {
  if (show) Drop();
  else Close(true);
  return TRUE;
}

LRESULT ComboBoxWindow::OnSetFont(HFONT font, bool redraw) {
  font_ = font;
  if (list_) List(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  if (OwnerDraw()) {
    // An owner-drawn field gets its height from the parent. The font height is filled in
    // beforehand and stands if the parent doesn't answer.
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    mis.itemID = static_cast<UINT>(-1);  // the selection field
    RECT r{};
    GetClientRect(hwnd_, &r);
    mis.itemWidth = static_cast<UINT>(std::max<LONG>(r.right, 0));
    mis.itemHeight = static_cast<UINT>(FontHeight(hwnd_, font_));
    if (HWND parent = GetParent(hwnd_))
      SendMessageA(parent, WM_MEASUREITEM, static_cast<WPARAM>(mis.CtlID), reinterpret_cast<LPARAM>(&mis));
    // The parent may write any value; the clamp keeps the field at least one pixel high and no
    // higher than SetItemHeight allows.
    fieldItemHeight_ = std::clamp(static_cast<int>(mis.itemHeight), 1, 255);
  } else {
    fieldItemHeight_ = FontHeight(hwnd_, font_);
  }
  Resize();
  if (redraw) InvalidateRect(hwnd_, nullptr, FALSE);
  return 0;
}

void ComboBoxWindow::Resize() {
  fieldHeight_ = fieldItemHeight_ + kFieldPadding;
  RECT w{};
  GetWindowRect(hwnd_, &w);
  if (w.bottom - w.top == fieldHeight_) return;
  sizing_ = true;
  SetWindowPos(hwnd_, nullptr, 0, 0, w.right - w.left, fieldHeight_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  sizing_ = false;
}

// With a 21-pixel field, a request for 120 stores 120 as the dropped height and leaves the window
// at 21. A request for exactly 21 changes nothing, so passing the current window size back doesn't
// lose the height of the list.
LRESULT ComboBoxWindow::OnWindowPosChanging(WINDOWPOS* wp) {
  // The window is the field; a height asked of it is the height of field and list together.
  if (!sizing_ && !(wp->flags & SWP_NOSIZE) && wp->cy != fieldHeight_) {
    droppedHeight_ = wp->cy;
    wp->cy = fieldHeight_;
  }
  return DefWindowProcA(hwnd_, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(wp));
}

// Claims arrows and characters, which a dialog would otherwise use to move between controls. The
// message pointer may be null when only the general code is asked for.
LRESULT ComboBoxWindow::OnDialogCode(const MSG* msg) const {
  LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  // While dropped, Enter and Esc close the list rather than the dialog.
  if (dropped_ && msg && msg->message == WM_KEYDOWN &&
      (msg->wParam == static_cast<WPARAM>(VK_RETURN) || msg->wParam == static_cast<WPARAM>(VK_ESCAPE)))
    code |= DLGC_WANTMESSAGE;
  return code;
}

LRESULT ComboBoxWindow::ListChanging(UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT answer = List(msg, wParam, lParam);
  InvalidateRect(hwnd_, nullptr, FALSE);
  return answer;
}

LRESULT ComboBoxWindow::OnListCommand(WORD code) {
  if (code != LBN_SELCHANGE) return 0;
  InvalidateRect(hwnd_, nullptr, FALSE);
  if (!dropped_) Notify(CBN_SELCHANGE);  // a letter typed while closed
  return 0;
}

// Toggle keys are handled first and work in both states. Other Alt combinations go to the default
// handling, so menu keys keep working. After that, a dropped list gets the keys, while a closed
// one has its selection moved here.
LRESULT ComboBoxWindow::OnKeyDown(WPARAM vk, bool alt) {
  const int key = static_cast<int>(vk);
  const bool toggle = key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP));
  if (alt && !toggle) return DefWindowProcA(hwnd_, WM_SYSKEYDOWN, vk, 0);
  if (toggle) {
    if (dropped_) Close(true);
    else Drop();
    return 0;
  }
  if (dropped_) {
    if (key == VK_RETURN) Close(true);
    else if (key == VK_ESCAPE) Close(false);
    else List(WM_KEYDOWN, vk, 0);
    return 0;
  }
  const int count = static_cast<int>(List(LB_GETCOUNT));
  if (count == 0) return 0;
  const int sel = static_cast<int>(List(LB_GETCURSEL));
  // One row less than the list shows, so a row stays in common between pages. With heights 100, 21
  // and 13: 79 / 13 = 6, less 1 is 5. The outer max keeps a short list moving by at least one.
  const int page = std::max(1, (droppedHeight_ - fieldHeight_) / std::max(1, static_cast<int>(List(LB_GETITEMHEIGHT))) - 1);
  int target = sel;
  switch (key) {
    case VK_UP:
    case VK_LEFT: target = sel - 1; break;
    case VK_DOWN:
    case VK_RIGHT: target = sel + 1; break;
    case VK_PRIOR: target = sel - page; break;
    case VK_NEXT: target = sel + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: return DefWindowProcA(hwnd_, WM_KEYDOWN, vk, 0);
  }
  // Needs count >= 1, which the early return ensures. With nothing selected (-1), both Up and Down
  // land on item 0.
  target = std::clamp(target, 0, count - 1);
  // At either end of the list nothing moves, so the parent gets no CBN_SELCHANGE.
  if (target == sel) return 0;
  List(LB_SETCURSEL, static_cast<WPARAM>(target));
  InvalidateRect(hwnd_, nullptr, FALSE);
  Notify(CBN_SELCHANGE);
  return 0;
}

void ComboBoxWindow::Drop() {
  if (dropped_ || !list_) return;
  Notify(CBN_DROPDOWN);  // the parent may still fill the list
  // The parent's handler may have destroyed the window or dropped the list itself.
  if (!IsWindow(hwnd_) || dropped_) return;
  // Read after CBN_DROPDOWN, so a selection the parent makes while filling the list counts as the
  // starting point.
  selAtDrop_ = static_cast<int>(List(LB_GETCURSEL));
  RECT field{};
  GetWindowRect(hwnd_, &field);
  const int count = static_cast<int>(List(LB_GETCOUNT));
  const int itemHeight = std::max(1, static_cast<int>(List(LB_GETITEMHEIGHT)));
  // Room for one item at least, even if the window was never given a height for the list.
  const int room = std::max(itemHeight, droppedHeight_ - fieldHeight_);
  // Only as many rows as there are items. With 79 pixels of room and 13-pixel items, 20 items show
  // 6 rows, 3 items show 3, and an empty list still shows 1.
  const int rows = std::clamp(count, 1, std::max(1, room / itemHeight));
  const int height = rows * itemHeight + 2 * GetSystemMetrics(SM_CYBORDER);
  int y = field.bottom;
  // Opens upwards only if the list would pass the bottom of the screen and fits above the field;
  // otherwise it stays below.
  if (y + height > GetSystemMetrics(SM_CYSCREEN) && field.top - height >= 0) y = field.top - height;
  // Without activation the focus stays on the combo, which would close the list on losing it.
  SetWindowPos(list_, HWND_TOPMOST, field.left, y, field.right - field.left, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Set before tracking begins: a Close that arrives during tracking would return at once if this
  // were still false.
  dropped_ = true;
  InvalidateRect(hwnd_, nullptr, FALSE);
  BeginDropDownTracking(list_);
}

void ComboBoxWindow::Close(bool accept) {
  if (!dropped_) return;
  // Cleared before anything else, so a nested Close, such as one caused by losing the capture,
  // returns at once and sends nothing twice.
  dropped_ = false;
  EndDropDownTracking(list_);
  ShowWindow(list_, SW_HIDE);
  // Restored before any notification, so the parent reads the final selection. A remembered -1
  // clears it.
  if (!accept) List(LB_SETCURSEL, static_cast<WPARAM>(selAtDrop_));
  InvalidateRect(hwnd_, nullptr, FALSE);
  // Compares with the selection at the drop, not with each step: going from item 2 to 4 and back
  // to 2 reports no change.
  const bool changed = accept && List(LB_GETCURSEL) != selAtDrop_;
  if (changed) Notify(CBN_SELCHANGE);
  Notify(accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  Notify(CBN_CLOSEUP);
}

void ComboBoxWindow::Notify(WORD code) {
  HWND parent = GetParent(hwnd_);
  // Close sends up to three notifications in a row, and any of them may destroy the window; the
  // later ones are then dropped.
  if (!parent || !IsWindow(hwnd_)) return;
  const WORD id = static_cast<WORD>(GetDlgCtrlID(hwnd_));
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd_));
}

std::string ComboBoxWindow::ItemText(int index) const {
  const LRESULT length = List(LB_GETTEXTLEN, static_cast<WPARAM>(index));
  if (length <= 0 || !HasStrings()) return {};
  // One byte more for the terminator the list writes. The text is then cut to the length actually
  // returned, and an error leaves it empty.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT got = List(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
  return text;
}

LRESULT ComboBoxWindow::GetText(int size, char* buffer) const {
  if (!buffer || size <= 0) return 0;
  const LRESULT sel = List(LB_GETCURSEL);
  const std::string text = sel >= 0 ? ItemText(static_cast<int>(sel)) : std::string();
  // Leaves room for the terminator: "Hello" into a buffer of 4 stores "Hel" and returns 3.
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  text.copy(buffer, n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT ComboBoxWindow::SetItemHeight(int index, int height) {
  if (height <= 0 || height > 255) return CB_ERR;
  // Any index other than -1 concerns the items, whose height the list keeps; only the field's
  // height is held here.
  if (index != -1) return List(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), height);
  fieldItemHeight_ = height;
  Resize();
  InvalidateRect(hwnd_, nullptr, FALSE);
  return CB_OKAY;
}

LRESULT ComboBoxWindow::GetDroppedRect(RECT* out) const {
  if (!out) return CB_ERR;
  GetWindowRect(hwnd_, out);
  // Uses the full height asked for, not the shorter one Drop may choose for a few items.
  out->bottom = out->top + std::max(droppedHeight_, fieldHeight_);
  return TRUE;
}

LRESULT ComboBoxWindow::OnPaint(HDC given) {
  // A DC passed in wParam belongs to the sender, so it is drawn on without BeginPaint, and the
  // update region stays as it is.
  if (given) {
    Paint(given);
    return 0;
  }
  PAINTSTRUCT ps{};
  if (HDC dc = BeginPaint(hwnd_, &ps)) Paint(dc);
  EndPaint(hwnd_, &ps);
  return 0;
}

void ComboBoxWindow::Paint(HDC dc) {
  const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
  RECT r{};
  GetClientRect(hwnd_, &r);
  DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  // DrawEdge has shrunk r to the inside of the edge. In a window narrower than the button, the max
  // keeps the button from reaching past the left edge.
  RECT button{std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL)), r.top, r.right, r.bottom};
  DrawFrameControl(dc, &button, DFC_SCROLL,
                   DFCS_SCROLLCOMBOBOX | (dropped_ ? DFCS_PUSHED | DFCS_FLAT : 0) | (enabled ? 0 : DFCS_INACTIVE));
  RECT field{r.left, r.top, button.left, r.bottom};
  HGDIOBJ oldFont = SelectObject(dc, controls::EffectiveFont(font_));
  // Comes before the highlight and grey text colours are set below, so that those win.
  HBRUSH background = controls::ControlColors(hwnd_, dc, enabled ? WM_CTLCOLORLISTBOX : WM_CTLCOLORSTATIC,
                                              enabled ? COLOR_WINDOW : COLOR_BTNFACE, COLOR_WINDOWTEXT);
  FillRect(dc, &field, background);
  RECT inner{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1};
  // While dropped, the highlight belongs to the list, and the field is drawn plain.
  const bool highlighted = focused_ && !dropped_;
  const int sel = static_cast<int>(List(LB_GETCURSEL));
  if (OwnerDraw()) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd_));
    // Becomes -1 when nothing is selected. The parent is still asked to draw, with item data 0.
    dis.itemID = static_cast<UINT>(sel);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_COMBOBOXEDIT | (highlighted ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
    dis.hwndItem = hwnd_;
    dis.hDC = dc;
    dis.rcItem = inner;
    dis.itemData = sel >= 0 ? static_cast<ULONG_PTR>(List(LB_GETITEMDATA, static_cast<WPARAM>(sel))) : 0;
    if (HWND parent = GetParent(hwnd_))
      SendMessageA(parent, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
  } else {
    if (highlighted) {
      FillRect(dc, &inner, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!enabled) {
      SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    if (sel >= 0) {
      const std::string text = ItemText(sel);
      const int oldMode = SetBkMode(dc, TRANSPARENT);
      RECT textRect{inner.left + 2, inner.top, inner.right, inner.bottom};
      // DT_NOPREFIX shows an ampersand in an item as it is.
      DrawTextA(dc, text.data(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      SetBkMode(dc, oldMode);
    }
    if (highlighted) DrawFocusRect(dc, &inner);
  }
  // The DC may be the sender's, so its font is put back.
  SelectObject(dc, oldFont);
}

}  // namespace

LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return gCombos.Dispatch(hwnd, msg, wParam, lParam,
                          [&](const CREATESTRUCTA& cs) { return std::make_shared<ComboBoxWindow>(hwnd, cs); });
}

// Lets the list end the drop-down from its side. It does nothing for a window without combo state
// or one that is already closed.
void ComboListEnded(HWND combo, bool accept) {
  if (auto c = gCombos.Find(combo)) c->Close(accept);
}

}  // namespace w9x::win32::listbox
