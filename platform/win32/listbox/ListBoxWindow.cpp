/*
 * Runs the list box window class and the pop-up list of a combo box with one class, ListBoxWindow.
 * Both window procedures go through Dispatch, which makes the state object at WM_NCCREATE and
 * passes later messages to Handle; Handle unpacks the parameters and calls a typed handler. The
 * handlers share the private style copy style_, the font metrics and row height, and the redraw_
 * flag. Creation, font and size changes all end in AfterLayoutChange, so new metrics must be
 * stored before it runs. Events leave through Notify, to the combo box if there is one and
 * otherwise to the parent.
 */
#include "win32/listbox/ListBoxWindow.h"

#include <algorithm>
#include <memory>

#include "win32/controls/ControlCommon.h"
#include "win32/listbox/ComboBox.h"
#include "win32/listbox/ListBox.h"
#include "win32/internal/WindowStates.h"

namespace w9x::win32::listbox {
namespace {

// One table per thread is enough because a window's messages are handled on the thread that
// created it. A lookup from another thread finds nothing.
thread_local WindowStates<ListBoxWindow> gLists;

// The lambda runs only for WM_NCCREATE, so its captures by reference need to live no longer than
// this call.
LRESULT Dispatch(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool comboList) {
  return gLists.Dispatch(hwnd, msg, wParam, lParam, [&](const CREATESTRUCTA& cs) {
    // A combo box's pop-up list is told its combo box through the creation parameter.
    HWND combo = comboList && cs.lpCreateParams ? *static_cast<const HWND*>(cs.lpCreateParams) : nullptr;
    return std::make_shared<ListBoxWindow>(hwnd, cs, combo);
  });
}

// The coordinates are read as signed words: while the mouse is captured it can be left of or above
// the client area, and a low word of 0xFFFB must read as -5, not 65531.
POINT PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

// Passing false leaves lpCreateParams unread, so a program may hand its own creation value to a
// plain list box without it being taken for a pointer to a window handle.
LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Dispatch(hwnd, msg, wParam, lParam, false);
}

// The creator must pass the address of an HWND as the creation parameter. It is read during
// WM_NCCREATE only, so a local variable of the creator will do.
LRESULT ComboListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Dispatch(hwnd, msg, wParam, lParam, true);
}

// A handle without list state on this thread is ignored. The shared pointer held here keeps the
// state alive until the call returns.
void BeginDropDownTracking(HWND list) {
  if (auto l = gLists.Find(list)) l->BeginDropTracking();
}

void EndDropDownTracking(HWND list) {
  if (auto l = gLists.Find(list)) l->EndDropTracking();
}

ListBoxWindow::ListBoxWindow(HWND hwnd, const CREATESTRUCTA& cs, HWND combo)
    : hwnd_(hwnd), combo_(combo), style_(static_cast<DWORD>(cs.style)) {
  // A list without texts exists only owner-drawn; every other list keeps its texts.
  if (!OwnerDraw()) style_ |= LBS_HASSTRINGS;
  // Variable heights make no sense across columns.
  if (style_ & LBS_MULTICOLUMN) style_ &= ~LBS_OWNERDRAWVARIABLE;
  // With LBS_NOREDRAW the list starts with drawing off, and the first WM_SETREDRAW that turns it
  // on counts as a change and repaints.
  redraw_ = !(style_ & LBS_NOREDRAW);
}

LRESULT ListBoxWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Going through the signed type keeps -1 as -1. Several messages use this value as a count, a
  // width or an extent instead of an index.
  const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (msg) {
    case WM_CREATE: return OnCreate();
    case WM_SETFONT: return OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(static_cast<DWORD_PTR>(lParam)) != 0);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SIZE: return OnSize();
    case WM_SETREDRAW: return OnSetRedraw(wParam, lParam);
    case WM_SETFOCUS: return OnFocus(true);
    case WM_KILLFOCUS: return OnFocus(false);
    case WM_ENABLE: InvalidateAll(); return 0;
    case WM_STYLECHANGED: return static_cast<int>(wParam) == GWL_STYLE ? OnStyleChanged() : 0;
    case WM_ERASEBKGND: return 1;  // painting covers the whole client area
    case WM_PAINT: return OnPaint(reinterpret_cast<HDC>(wParam));
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL: return OnScroll(true, wParam);
    case WM_HSCROLL: return OnScroll(false, wParam);
    // The wheel delta is signed: a high word of 0xFF88 becomes -120.
    case WM_MOUSEWHEEL: return OnWheel(static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(wParam))));
    case WM_LBUTTONDOWN: return OnButtonDown(wParam, PointOf(lParam), false);
    case WM_LBUTTONDBLCLK: return OnButtonDown(wParam, PointOf(lParam), true);
    case WM_MOUSEMOVE: return OnMouseMove(PointOf(lParam));
    case WM_LBUTTONUP: return OnButtonUp(PointOf(lParam));
    case WM_CAPTURECHANGED: return OnCaptureChanged(reinterpret_cast<HWND>(lParam));
    case WM_CANCELMODE: StopTracking(); return 0;
    case WM_KEYDOWN: return OnKeyDown(wParam);
    case WM_CHAR: return OnChar(wParam);

    case LB_ADDSTRING: return AddString(lParam);
    case LB_INSERTSTRING: return InsertString(index, lParam);
    case LB_DELETESTRING: return DeleteString(index);
    case LB_RESETCONTENT: return ResetContent();
    case LB_GETCOUNT: return items_.Count();
    case LB_GETTEXT: return GetText(index, reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN: return GetTextLength(index);
    case LB_GETITEMDATA: return items_.Valid(index) ? static_cast<LRESULT>(items_[index].data) : LB_ERR;
    case LB_SETITEMDATA: return SetItemData(index, lParam);
    case LB_FINDSTRING: return Find(index, lParam, false);
    case LB_FINDSTRINGEXACT: return Find(index, lParam, true);
    case LB_SELECTSTRING: return SelectString(index, lParam);
    // The answer is the number of items there is room for: 10 items held and 50 more asked for
    // give 60.
    case LB_INITSTORAGE: items_.Reserve(index); return items_.Count() + index;

    case LB_GETCURSEL: return GetCurSel();
    case LB_SETCURSEL: return SetCurSel(index);
    case LB_GETSEL: return GetSel(index);
    // Here wParam is the on/off flag and lParam the index, the reverse of most index messages.
    case LB_SETSEL: return SetSel(wParam != 0, static_cast<int>(lParam));
    case LB_GETSELCOUNT: return GetSelCount();
    case LB_GETSELITEMS: return GetSelItems(index, reinterpret_cast<int*>(lParam));
    case LB_SELITEMRANGE:
      // Both ends travel in one lParam as 16-bit values, so indexes above 65535 need
      // LB_SELITEMRANGEEX.
      return SelItemRange(wParam != 0, LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
    case LB_SELITEMRANGEEX: {
      const int last = static_cast<int>(lParam);
      // A first index above the last one deselects the range.
      return index <= last ? SelItemRange(true, index, last) : SelItemRange(false, last, index);
    }
    case LB_GETCARETINDEX: return caret_;
    case LB_SETCARETINDEX: return SetCaretIndex(index, lParam != 0);
    case LB_GETANCHORINDEX: return anchor_;
    case LB_SETANCHORINDEX: return SetAnchorIndex(index);

    case LB_GETTOPINDEX: return top_;
    case LB_SETTOPINDEX: return SetTopIndex(index);
    case LB_GETITEMRECT: return GetItemRect(index, reinterpret_cast<RECT*>(lParam));
    case LB_ITEMFROMPOINT: return ItemFromPoint(PointOf(lParam));
    case LB_GETITEMHEIGHT: return GetItemHeight(index);
    case LB_SETITEMHEIGHT: return SetItemHeight(index, static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))));
    case LB_GETHORIZONTALEXTENT: return extent_;
    case LB_SETHORIZONTALEXTENT: return SetHorizontalExtent(index);
    case LB_SETCOLUMNWIDTH: return SetColumnWidth(index);
    case LB_SETTABSTOPS: return SetTabStops(index, reinterpret_cast<const INT*>(lParam));

    case LB_DIR:
    case LB_ADDFILE:
    case LB_SETCOUNT:
      return LB_ERR;  // file listings and data-less lists are not offered
    default:
      return DefWindowProcA(hwnd_, msg, wParam, lParam);
  }
}

LRESULT ListBoxWindow::OnCreate() {
  // The font comes first, giving itemHeight_ a value while measured_ is still false. The measured
  // height then replaces it, and measured_ stops later fonts from overwriting it.
  OnSetFont(nullptr, false);
  if (OwnerDraw() && !Variable()) {
    itemHeight_ = MeasureItem(0, 0);
    measured_ = true;
  }
  AfterLayoutChange();
  return 0;
}

// A null font is stored as null, so WM_GETFONT returns null, while the metrics come from the font
// that EffectiveFont picks. If the metrics cannot be read, the earlier values stay.
LRESULT ListBoxWindow::OnSetFont(HFONT font, bool redraw) {
  font_ = font;
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, controls::EffectiveFont(font_));
  TEXTMETRICA tm{};
  if (GetTextMetricsA(dc, &tm)) {
    fontHeight_ = std::max<int>(1, tm.tmHeight);
    aveCharWidth_ = std::max<int>(1, tm.tmAveCharWidth);
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  // An owner-drawn list keeps the height its parent measured.
  if (!measured_) itemHeight_ = fontHeight_;
  AfterLayoutChange();
  if (redraw) InvalidateAll();
  return 0;
}

LRESULT ListBoxWindow::OnSize() {
  // AfterLayoutChange may itself resize the window, which sends WM_SIZE again; adjusting_ keeps
  // that from starting a nested layout.
  if (!adjusting_) AfterLayoutChange();
  return 0;
}

LRESULT ListBoxWindow::OnSetRedraw(WPARAM wParam, LPARAM lParam) {
  const bool on = wParam != 0;
  // Passed on before the early return, because the window keeps a redraw flag of its own that can
  // differ from redraw_, as it may after LBS_NOREDRAW.
  DefWindowProcA(hwnd_, WM_SETREDRAW, wParam, lParam);
  if (on == redraw_) return 0;
  redraw_ = on;
  if (on) {
    // What changed while drawing was off shows now: bars and the whole client area.
    UpdateScrollBars();
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
  }
  return 0;
}

LRESULT ListBoxWindow::OnFocus(bool gained) {
  if (!gained) StopTracking();
  focused_ = gained;
  InvalidateItem(items_.Count() == 0 ? 0 : caret_);
  // Sent last, since the receiver may do anything, even destroy this window.
  Notify(gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
  return 0;
}

LRESULT ListBoxWindow::OnStyleChanged() {
  // Only the notification and drawing flags follow a change; the selection mode, the
  // owner-draw kind and the columns are fixed at creation, as in Win32. WS_VSCROLL and
  // WS_HSCROLL stay as created: the window manager clears them while a bar is hidden.
  const DWORD now = static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE));
  constexpr DWORD kLive = LBS_NOTIFY | LBS_DISABLENOSCROLL | LBS_USETABSTOPS;
  // Only the kLive bits are taken from the window. If a program clears LBS_NOTIFY and sets
  // LBS_EXTENDEDSEL in one change, the first takes effect here and the second does not; an
  // LBS_HASSTRINGS added by the constructor also survives.
  style_ = (style_ & ~kLive) | (now & kLive);
  UpdateScrollBars();
  InvalidateAll();
  return 0;
}

// A pop-up list's owner is the combo box's parent, so owner-draw messages skip the combo box,
// whereas Notify stops at it.
HWND ListBoxWindow::Owner() const { return GetParent(combo_ ? combo_ : hwnd_); }

UINT ListBoxWindow::CtlId() const { return static_cast<UINT>(GetDlgCtrlID(combo_ ? combo_ : hwnd_)); }

// Extended selection wins when both multiple-selection styles are set.
SelectionMode ListBoxWindow::Mode() const {
  if (style_ & LBS_EXTENDEDSEL) return SelectionMode::Extended;
  if (style_ & LBS_MULTIPLESEL) return SelectionMode::Multiple;
  return SelectionMode::Single;
}

// The WM_COMMAND carries the list's own control id, not the combo box's id that CtlId gives.
void ListBoxWindow::Notify(WORD code) {
  // A combo box hears everything its list does; other parents only with LBS_NOTIFY, except
  // for running out of room, which is always reported.
  const bool always = combo_ || code == static_cast<WORD>(LBN_ERRSPACE);
  if (!always && !(style_ & LBS_NOTIFY)) return;
  HWND target = combo_ ? combo_ : GetParent(hwnd_);
  if (!target) return;
  const WORD id = static_cast<WORD>(GetDlgCtrlID(hwnd_));
  SendMessageA(target, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd_));
}

}  // namespace w9x::win32::listbox
