// TmyCustomListBox: the window procedure, the message handlers, the owner-draw answers, the
// default row drawing, painting into a given device context, and the drag start.
#include "checklist/myctrl_CustomListBox.h"
#include "exlib/ExBitmaps.h"
#include "win32/Controls.h"

using namespace w9x::vcl;

// Routes the window's messages, answers the owner-draw requests and decides when a press becomes a
// drag. WndProc comes first: with AutoScroll() on, font and item changes go to ExtentUpkeep, and
// in automatic drag mode left presses skip the inherited WndProc and go straight to Dispatch.
// Dispatch picks the handler; a WM_PAINT that carries a device context goes to PaintRows, which
// issues the measure and draw messages itself. The canvas borrows the context of a draw message
// only while CNDrawItem runs.
void TmyCustomListBox::WndProc(TMessage& m) {
  if (AutoScroll()) {
    switch (m.Msg) {
      case WM_SETFONT:
      case LB_ADDSTRING:
      case LB_INSERTSTRING:
      case LB_DELETESTRING:
      case LB_RESETCONTENT:
        return ExtentUpkeep(m);
      default:
        break;
    }
  }
  if (!ComponentState().Contains(csDesigning) && (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) &&
      !Dragging() && DragMode() == dmAutomatic) {
    // Our own press handling decides when a drag starts, so the platform's automatic start
    // is bypassed.
    if (IsControlMouseMsg(m)) return;
    // The inherited WndProc is skipped on this path, so the button-down flag is set here by hand.
    SetControlState(ControlState() + TControlState{csLButtonDown});
    Dispatch(m);
    return;
  }
  inherited::WndProc(m);
}

void TmyCustomListBox::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_SIZE:
      inherited::Dispatch(m);
      ApplyColumnWidth();
      return;
    case WM_PAINT:
      if (m.WParam) return PaintRows(reinterpret_cast<HDC>(m.WParam));
      break;
    case WM_NCHITTEST:
      if (ComponentState().Contains(csDesigning)) return DefaultHandler(m);
      break;
    case WM_LBUTTONDOWN:
      return WMLButtonDown(m);
    case CN_COMMAND:
      return CNCommand(m);
    case CN_DRAWITEM:
      return CNDrawItem(m);
    case CN_MEASUREITEM:
      return CNMeasureItem(m);
    case CM_CTL3DCHANGED:
      // The border is a creation style: a new window follows Ctl3D.
      if (NewStyleControls && borderStyle_ == bsSingle) RecreateWnd();
      break;
    default:
      break;
  }
  inherited::Dispatch(m);
}

void TmyCustomListBox::CNCommand(TMessage& m) {
  switch (m.WParamHi()) {
    case LBN_SELCHANGE:
      Click();
      break;
    case LBN_DBLCLK:
      DblClick();
      break;
    default:
      break;
  }
}

void TmyCustomListBox::CNMeasureItem(TMessage& m) {
  auto& mis = *reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
  // The stored height seeds the answer, so it stands for fixed rows and when no OnMeasureItem
  // handler is set.
  int height = itemHeight_;
  if (style_ == lbOwnerDrawVariable) MeasureItem(static_cast<int>(mis.itemID), height);
  mis.itemHeight = static_cast<UINT>(height);
}

void TmyCustomListBox::MeasureItem(int index, int& height) {
  if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TmyCustomListBox::CNDrawItem(TMessage& m) {
  auto& dis = *reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
  TOwnerDrawState state = TOwnerDrawState::FromBits(dis.itemState & 0xFF);
  // An itemID of all one bits, sent for an empty list, turns into -1 here; such a row is only
  // filled.
  int index = static_cast<int>(dis.itemID);
  canvas_->FreeHandle();
  canvas_->SetHandle(dis.hDC);
  try {
    // Font and brush are copied anew for each row, since the row before may have left its
    // highlight colours in them.
    canvas_->Font()->Assign(Font());
    canvas_->Brush()->Assign(Brush());
    if (index >= 0 && state.Contains(odSelected)) {
      canvas_->Brush()->SetColor(clHighlight);
      canvas_->Font()->SetColor(clHighlightText);
    }
    if (index >= 0)
      DrawItem(index, dis.rcItem, state);
    else
      canvas_->FillRect(dis.rcItem);
    if (state.Contains(odFocused)) ::DrawFocusRect(dis.hDC, &dis.rcItem);
  } catch (...) {
    canvas_->SetHandle(nullptr);
    throw;
  }
  canvas_->SetHandle(nullptr);
}

void TmyCustomListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
  if (onDrawItem_) return onDrawItem_(this, index, rect, state);
  DrawItemText(index, rect);
}

void TmyCustomListBox::DrawItemText(int index, TRect rect) {
  canvas_->FillRect(rect);
  if (index >= items_->Count()) return;
  std::string text = items_->Get(index);
  int h = canvas_->TextHeight("Wy");
  // For a row from 32 to 48 and a text height of 13 this gives (80 - 13) / 2 = 33; a height of 20
  // would give 30, so the row's top, 32, is taken.
  int y = Max(rect.top, (rect.top + rect.bottom - h) / 2);
  int x = rect.left + 2;
  if (tabWidth_ == 0) return canvas_->TextOut(x, y, text);
  INT tab = TabDistance();
  HDC dc = canvas_->Handle();
  // TabbedTextOutA draws on the bare device context, so the canvas colours have to be set on it
  // first.
  SetBkMode(dc, canvas_->Brush()->Style() == bsClear ? TRANSPARENT : OPAQUE);
  SetBkColor(dc, ColorToRGB(canvas_->Brush()->Color()));
  SetTextColor(dc, ColorToRGB(canvas_->Font()->Color()));
  TabbedTextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()), 1, &tab, x);
}

void TmyCustomListBox::PaintRows(HDC dc) {
  HWND hwnd = Handle();
  UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(hwnd));
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_LISTBOX;
  dis.CtlID = id;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = 0;
  dis.hwndItem = hwnd;
  dis.hDC = dc;
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_LISTBOX;
  mis.CtlID = id;
  TMessage draw{CN_DRAWITEM, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&dis), 0};
  TMessage measure{CN_MEASUREITEM, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&mis), 0};
  if (Height() <= 0) return;
  int count = items_->Count();
  int y = 0;
  // The end is tested after drawing, so one pass runs even for an empty list. With a Height() of
  // 40 and rows of 16, rows start at 0, 16 and 32, and y = 48 ends the loop.
  for (int i = TopIndex();; ++i) {
    mis.itemID = static_cast<UINT>(i);
    mis.itemData = i < count ? static_cast<ULONG_PTR>(GetItemData(i)) : 0;
    mis.itemWidth = static_cast<UINT>(Width());
    mis.itemHeight = static_cast<UINT>(itemHeight_);
    dis.itemID = mis.itemID;
    dis.itemData = mis.itemData;
    Dispatch(measure);
    int rowHeight = static_cast<int>(mis.itemHeight);
    // The rectangle is built afresh for each row because a descendant's Dispatch may change it:
    // TmyCheckListBox moves the left edge past its check area.
    dis.rcItem = Rect(0, y, static_cast<int>(mis.itemWidth), y + rowHeight);
    Dispatch(draw);
    y += rowHeight;
    if (i + 1 >= count || y >= Height()) break;
  }
}

void TmyCustomListBox::WMLButtonDown(TMessage& m) {
  bool shift = (m.WParam & MK_SHIFT) != 0;
  bool ctrl = (m.WParam & MK_CONTROL) != 0;
  bool automatic = DragMode() == dmAutomatic;
  if (automatic && multiSelect_ && (!shift || ctrl)) {
    int index = ItemAtPos(Point(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)), true);
    if (index >= 0 && Selected(index)) {
      // Dragging a selection: the list box must not see the press, or it would select anew.
      BeginDrag(false);
      return;
    }
  }
  // Handlers run by the inherited call may free this control, so the token is taken beforehand and
  // tested before a member is read again.
  auto alive = AliveToken();
  inherited::Dispatch(m);
  if (!*alive || !automatic) return;
  if (multiSelect_ && (ctrl || shift)) return;
  BeginDrag(false);
}

void TmyCustomListBox::DragCanceled() {
  POINT p{};
  GetCursorPos(&p);
  p = ScreenToClient(p);
  // The list box may never have seen the press that began the drag, so a plain click is replayed
  // at the cursor. DefaultHandler takes it directly, since going through WMLButtonDown could start
  // another drag.
  TMessage m{WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)), 0};
  DefaultHandler(m);
  m.Msg = WM_LBUTTONUP;
  m.Result = 0;
  DefaultHandler(m);
}
