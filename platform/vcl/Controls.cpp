// TControl, TGraphicControl, TCustomControl and TControlCanvas.
#include "vcl/Controls.h"

#include <algorithm>
#include <cctype>

#include "vcl/Consts.h"
#include "vcl/Forms.h"

W9X_IMPLEMENT_CLASS(TControl)
W9X_IMPLEMENT_CLASS(TGraphicControl)
W9X_IMPLEMENT_CLASS(TCustomControl)
W9X_IMPLEMENT_CLASS(TControlCanvas)
W9X_IMPLEMENT_CLASS(TDragObject)
W9X_IMPLEMENT_CLASS(TPopupMenu)

namespace w9x::vcl {

TShiftState KeysToShiftState(WPARAM keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(ssShift);
  if (keys & MK_CONTROL) s.Include(ssCtrl);
  if (keys & MK_LBUTTON) s.Include(ssLeft);
  if (keys & MK_RBUTTON) s.Include(ssRight);
  if (keys & MK_MBUTTON) s.Include(ssMiddle);
  // The mouse message's key flags have no bit for Alt, so the keyboard state is asked; a negative
  // value means the key is down.
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
  TShiftState s;
  if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
  // Bit 29 of a key message's lParam is the context code, set while Alt is held.
  if (keyData & 0x20000000) s.Include(ssAlt);
  return s;
}

// Looks for the first single '&' and compares the character after it without regard to case; later
// marks don't count. A doubled '&&' is a literal ampersand and is skipped: in "R&&D &Go" the key
// is G. The loop stops one short of the end, so an empty caption or a trailing '&' gives false.
bool IsAccel(WORD key, const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return std::toupper(static_cast<unsigned char>(caption[i + 1])) == std::toupper(key & 0xFF);
  }
  return false;
}

namespace {
// The windowless control for which its parent's window holds the mouse capture; null when a
// windowed control has it or none does.
TControl* gCaptureControl = nullptr;
}

void SetCaptureControl(TControl* control) {
  // Cleared first, so the windowed and releasing paths leave no windowless control behind. A
  // windowless control without a parent gets no capture.
  gCaptureControl = nullptr;
  if (!control) {
    ReleaseCapture();
    return;
  }
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    SetCapture(w->Handle());
    return;
  }
  if (control->Parent()) {
    gCaptureControl = control;
    SetCapture(control->Parent()->Handle());
  }
}

TControl* CaptureControl() {
  // Another window may have taken the capture since it was set, so the remembered control counts
  // only while its parent's window still has it. Otherwise it is forgotten and the capturing
  // window is looked up.
  if (gCaptureControl && gCaptureControl->Parent() && gCaptureControl->Parent()->HandleAllocated() &&
      GetCapture() == gCaptureControl->Parent()->Handle())
    return gCaptureControl;
  gCaptureControl = nullptr;
  if (TWinControl* w = FindControl(GetCapture())) return w;
  return nullptr;
}

void ForgetDrag(TControl* control);
void ForgetHint(TControl* control);

// Drops the global references to a control that is going away. It runs from both BeforeDestruction
// and the destructor, so a second call for the same control must do no harm.
void ControlDestroyed(TControl* control) {
  if (gCaptureControl == control) gCaptureControl = nullptr;
  ForgetDrag(control);
  ForgetHint(control);
}

}  // namespace w9x::vcl

using namespace w9x::vcl;

// ---- TControl --------------------------------------------------------------------------
void TControl::Publish(Published<TControl>& p) { PublishStandard(p, {standard::kPosition}); }

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  // A change to the font, also one made directly through the font object, reaches FontChanged and
  // so ends the tie to the parent's font.
  font_->OnChange = [this](TObject* sender) { FontChanged(sender); };
}

// Message handlers copy alive_ before they run other code and test it afterwards. It turns false
// here to tell them that the control's members may no longer be touched.
TControl::~TControl() {
  *alive_ = false;
  ControlDestroyed(this);
  if (parent_) parent_->RemoveControl(this);
}

void TControl::BeforeDestruction() {
  TComponent::BeforeDestruction();
  ControlDestroyed(this);
  // Done here and not in the destructor, because the form is found while the object is still whole
  // and attached to its parent.
  if (auto* form = GetParentForm(this)) form->ControlRemoved(this);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(TComponent* parent) {
  // A parent that is null or has no window fails the cast, and the present parent stays.
  if (auto* w = dynamic_cast<TWinControl*>(parent)) SetParent(w);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("Ein Steuerelement kann nicht sein eigenes Elternelement sein");
  // The old parent lets go before the new one takes the control. A null parent just detaches it.
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

TCustomForm* TControl::ParentForm() { return GetParentForm(this); }

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // Invalidate uses the current bounds, so it is called once for the old place and again below for
  // the new one. Without the first call the old image would stay on the parent.
  Invalidate();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Invalidate();
  RequestAlign();
}

TRect TControl::ClientRect() { return Rect(0, 0, width_, height_); }

// Adds the frame to the wanted client size: a width of 100 with a client width of 96 and a value
// of 200 sets 204.
void TControl::SetClientWidth(int value) { SetWidth(width_ - ClientWidth() + value); }
void TControl::SetClientHeight(int value) { SetHeight(height_ - ClientHeight() + value); }

// Adds up the offsets along the parents: a control at 10, 5 in a parent whose client origin is
// 300, 200 gives 310, 205.
TPoint TControl::ClientOrigin() {
  if (!parent_) return Point(left_, top_);
  TPoint p = parent_->ClientOrigin();
  return Point(p.x + left_, p.y + top_);
}

TPoint TControl::ClientToScreen(TPoint p) {
  TPoint o = ClientOrigin();
  return Point(p.x + o.x, p.y + o.y);
}

TPoint TControl::ScreenToClient(TPoint p) {
  TPoint o = ClientOrigin();
  return Point(p.x - o.x, p.y - o.y);
}

void TControl::RequestAlign() {
  // A parent that is still loading is not aligned for each property read; Loaded asks again for
  // this control.
  if (parent_ && !parent_->ComponentState().Contains(csLoading)) parent_->ReAlign();
}

void TControl::SetAlign(TAlign value) {
  if (value == align_) return;
  align_ = value;
  RequestAlign();
}

void TControl::SetVisible(bool value) {
  if (value == visible_) return;
  // Runs while visible_ still has its old value.
  VisibleChanging();
  visible_ = value;
  Perform(CM_VISIBLECHANGED, value, 0);
  RequestAlign();
}

void TControl::Show() {
  if (parent_) parent_->Show();
  SetVisible(true);
}

void TControl::Hide() { SetVisible(false); }

void TControl::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

std::string TControl::GetText() { return text_; }
void TControl::SetTextValue(const std::string& value) { text_ = value; }

void TControl::SetText(const std::string& value) {
  if (GetText() == value) return;
  SetTextValue(value);
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetColor(TColor value) {
  // Setting the colour the control already has still goes on when it came from the parent, so that
  // the explicit choice ends parentColor_.
  if (value == color_ && !parentColor_) return;
  color_ = value;
  parentColor_ = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool value) {
  if (value == parentColor_) return;
  parentColor_ = value;
  // The flag is stored before the message goes out, because CMParentColorChanged does nothing
  // while it is false.
  if (value && parent_) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::FontChanged(TObject*) {
  parentFont_ = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool value) {
  if (value == parentFont_) return;
  parentFont_ = value;
  if (value && parent_) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetShowHint(bool value) {
  if (value == showHint_ && !parentShowHint_) return;
  showHint_ = value;
  parentShowHint_ = false;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool value) {
  if (value == parentShowHint_) return;
  parentShowHint_ = value;
  if (value && parent_) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor value) {
  if (value == cursor_) return;
  cursor_ = value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* value) {
  popupMenu_ = value;
  // The control doesn't own the menu, so it asks to be told when the menu is destroyed.
  if (value) value->FreeNotification(this);
}

void TControl::Loaded() {
  TComponent::Loaded();
  RequestAlign();
}

void TControl::CMParentFontChanged(TMessage&) {
  if (!parentFont_ || !parent_) return;
  font_->Assign(parent_->Font());
  // Assign can run FontChanged, which clears parentFont_, so the flag is set again. The colour and
  // hint handlers below restore their flags for the same reason.
  parentFont_ = true;
}

void TControl::CMParentColorChanged(TMessage&) {
  if (!parentColor_ || !parent_) return;
  SetColor(parent_->Color());
  parentColor_ = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!parentShowHint_ || !parent_) return;
  SetShowHint(parent_->ShowHint());
  parentShowHint_ = true;
}

void TControl::Invalidate() {
  if (!parent_ || !parent_->HandleAllocated() || !visible_) return;
  TRect r = BoundsRect();
  // A windowless control is a part of its parent's window, hence the parent's handle and
  // coordinates. An opaque control covers its whole area, so the background needn't be erased
  // first.
  InvalidateRect(parent_->Handle(), &r, !controlStyle_.Contains(csOpaque));
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::BringToFront() {
  if (!parent_) return;
  auto& v = parent_->controls_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  // The end of controls_ is the front and its beginning the back. A windowed control's native
  // window is moved as well, so that both orders agree.
  v.push_back(this);
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
    SetWindowPos(w->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Invalidate();
}

void TControl::SendToBack() {
  if (!parent_) return;
  auto& v = parent_->controls_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  v.insert(v.begin(), this);
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
    SetWindowPos(w->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Invalidate();
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Calls WndProc directly and not through the message queue, so it returns the result at once and
  // works for controls without a window.
  TMessage m{msg, wParam, lParam, 0};
  WndProc(m);
  return m.Result;
}

void TControl::WndProc(TMessage& m) {
  // Dragging sees the message first; what it takes reaches neither the hints nor Dispatch.
  if (DragMessage(m)) return;
  if (Application) {
    if (m.Msg == WM_MOUSEMOVE)
      Application->HintMouseMove(this);
    else if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_RBUTTONDOWN || m.Msg == WM_MBUTTONDOWN)
      Application->CancelHint();
  }
  if (!ComponentState().Contains(csDesigning)) {
    if (m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) {
      if (dragMode_ == dmAutomatic && !Dragging()) {
        BeginDrag(false);
        // The press that starts an automatic drag is not dispatched, so it causes no MouseDown and
        // no later Click.
        return;
      }
      controlState_.Include(csLButtonDown);
    } else if (m.Msg == WM_LBUTTONUP) {
      controlState_.Exclude(csLButtonDown);
    }
  }
  Dispatch(m);
}

void TControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
      return WMLButtonDown(m);
    case WM_LBUTTONDBLCLK: {
      auto alive = alive_;
      DefaultHandler(m);
      if (!*alive) return;
      if (controlStyle_.Contains(csCaptureMouse)) SetCaptureControl(this);
      // csClicked is not set here, so the release after a double click brings no further Click.
      // The handler may free the control, which is why alive is tested again before MouseDown.
      if (controlStyle_.Contains(csClickEvents)) DblClick();
      if (*alive) DoMouseDown(m, mbLeft, {ssDouble});
      return;
    }
    case WM_LBUTTONUP:
      return WMLButtonUp(m);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
      auto alive = alive_;
      DefaultHandler(m);
      if (!*alive) return;
      if (m.Msg == WM_RBUTTONDOWN) return DoMouseDown(m, mbRight, {});
      return DoMouseUp(m, mbRight);
    }
    case WM_MOUSEMOVE:
      return WMMouseMove(m);
    case CM_PARENTFONTCHANGED:
      return CMParentFontChanged(m);
    case CM_PARENTCOLORCHANGED:
      return CMParentColorChanged(m);
    case CM_PARENTSHOWHINTCHANGED:
      return CMParentShowHintChanged(m);
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
      Invalidate();
      return;
    case CM_VISIBLECHANGED:
      // Doesn't use Invalidate, which returns early for a hidden control and would leave its image
      // on the parent.
      if (parent_ && parent_->HandleAllocated()) {
        TRect r = BoundsRect();
        InvalidateRect(parent_->Handle(), &r, TRUE);
      }
      return;
    case CM_HITTEST:
      m.Result = HTCLIENT;
      return;
    default:
      return TComponent::Dispatch(m);
  }
}

void TControl::DoMouseDown(TMessage& m, TMouseButton button, TShiftState shift) {
  if (controlStyle_.Contains(csNoStdEvents)) return;
  // The coordinates are signed: with the mouse captured, a point 5 pixels left of the control
  // arrives as -5 and not as 65531.
  MouseDown(button, KeysToShiftState(m.WParam) + shift, GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::DoMouseUp(TMessage& m, TMouseButton button) {
  if (controlStyle_.Contains(csNoStdEvents)) return;
  MouseUp(button, KeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::WMLButtonDown(TMessage& m) {
  auto alive = alive_;
  DefaultHandler(m);
  if (!*alive) return;
  if (controlStyle_.Contains(csCaptureMouse)) SetCaptureControl(this);
  // Remembers that the press began here; WMLButtonUp makes a Click only when it finds this mark.
  if (controlStyle_.Contains(csClickEvents)) controlState_.Include(csClicked);
  DoMouseDown(m, mbLeft, {});
}

void TControl::WMLButtonUp(TMessage& m) {
  auto alive = alive_;
  DefaultHandler(m);
  if (!*alive) return;
  // Released before Click, so that the handler runs without the capture, and only when this
  // control still holds it.
  if (controlStyle_.Contains(csCaptureMouse) && CaptureControl() == this) SetCaptureControl(nullptr);
  if (controlState_.Contains(csClicked)) {
    controlState_.Exclude(csClicked);
    TRect r = ClientRect();
    POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    // The right and bottom edges are outside: in a control 75 wide, x = 74 clicks and 75 doesn't.
    // Releasing outside cancels the click, but MouseUp still follows.
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) Click();
  }
  if (*alive) DoMouseUp(m, mbLeft);
}

void TControl::WMMouseMove(TMessage& m) {
  auto alive = alive_;
  DefaultHandler(m);
  if (!*alive) return;
  if (controlStyle_.Contains(csNoStdEvents)) return;
  MouseMove(KeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
}

void TControl::Click() {
  Fire(OnClick, this);
}

void TControl::DblClick() {
  Fire(OnDblClick, this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  Fire(OnMouseDown, this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  Fire(OnMouseMove, this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  Fire(OnMouseUp, this, button, shift, x, y);
}

void TControl::DragCanceled() {}

void TControl::DoStartDrag(TDragObject*& dragObject) {
  Fire(OnStartDrag, this, dragObject);
}

void TControl::DoEndDrag(TObject* target, int x, int y) {
  Fire(OnEndDrag, this, target, x, y);
}

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept) {
  accept = false;
  if (OnDragOver) {
    // A handler starts from acceptance and has to refuse; with no handler the drop is refused.
    accept = true;
    OnDragOver(this, source, x, y, state, accept);
  }
}

void TControl::DragDrop(TObject* source, int x, int y) {
  Fire(OnDragDrop, this, source, x, y);
}

// ---- TControlCanvas --------------------------------------------------------------------
TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* control) {
  if (control == control_) return;
  // Freed before control_ changes, since the old context belongs to the old control's window.
  FreeHandle();
  control_ = control;
}

void TControlCanvas::FreeHandle() {
  if (ownDC_) {
    HDC dc = ownDC_;
    HWND wnd = ownWnd_;
    // A context from CreateHandle is owned and goes back to its window if that still exists. A
    // handle lent by SetHandle for painting takes the other branch and is just detached, because
    // its lender releases it.
    ownDC_ = nullptr;
    ownWnd_ = nullptr;
    SetHandle(nullptr);
    if (IsWindow(wnd)) ReleaseDC(wnd, dc);
  } else {
    SetHandle(nullptr);
  }
}

void TControlCanvas::CreateHandle() {
  if (!control_) return;
  HWND wnd;
  int dx = 0;
  int dy = 0;
  if (auto* w = dynamic_cast<TWinControl*>(control_)) {
    wnd = w->Handle();
  } else {
    if (!control_->Parent()) return;
    wnd = control_->Parent()->Handle();
    dx = control_->Left();
    dy = control_->Top();
  }
  HDC dc = GetDC(wnd);
  if (!dc) return;
  if (dx || dy) {
    // Moves the origin so that a control at 30, 20 draws its corner at 0, 0. The clip rectangle is
    // given in the moved coordinates, so the origin must be set first.
    SetViewportOrgEx(dc, dx, dy, nullptr);
    IntersectClipRect(dc, 0, 0, control_->Width(), control_->Height());
  }
  ownDC_ = dc;
  ownWnd_ = wnd;
  SetHandle(dc);
}

// ---- TGraphicControl, TCustomControl ---------------------------------------------------
TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), canvas_(std::make_unique<TControlCanvas>()) {
  canvas_->SetControl(this);
}

// Destroys the canvas, and with it any context it owns, before the base destructor runs, as the
// canvas points back to this control.
TGraphicControl::~TGraphicControl() { canvas_.reset(); }

void TGraphicControl::Dispatch(TMessage& m) {
  if (m.Msg == WM_PAINT && m.WParam) {
    // The parent hands its device context over, moved and clipped to this control.
    canvas_->FreeHandle();
    canvas_->SetHandle(reinterpret_cast<HDC>(m.WParam));
    // Each painting starts from the control's font, whatever the last Paint left on the canvas.
    canvas_->Font()->Assign(Font());
    try {
      Paint();
    } catch (...) {
      // The context belongs to the parent, so the canvas must let go of it on an exception too;
      // otherwise it would keep a handle that is no longer valid after the painting.
      canvas_->SetHandle(nullptr);
      throw;
    }
    canvas_->SetHandle(nullptr);
    return;
  }
  TControl::Dispatch(m);
}

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), canvas_(std::make_unique<TControlCanvas>()) {
  canvas_->SetControl(this);
  // It paints itself, so it must get its painting even when every child has a window.
  SetControlState(ControlState() + TControlState{csCustomPaint});
}

TCustomControl::~TCustomControl() { canvas_.reset(); }

// Lends the given context to the canvas for one Paint, with the control's font and colour set, and
// takes it back on both ways out. FreeHandle first returns a context the canvas got for itself.
void TCustomControl::PaintWindow(HDC dc) {
  canvas_->FreeHandle();
  canvas_->SetHandle(dc);
  canvas_->Font()->Assign(Font());
  canvas_->Brush()->SetColor(Color());
  try {
    Paint();
  } catch (...) {
    canvas_->SetHandle(nullptr);
    throw;
  }
  canvas_->SetHandle(nullptr);
}
