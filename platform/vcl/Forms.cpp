// TCustomForm, TForm and TScreen.
#include "vcl/Forms.h"

#include <algorithm>
#include <utility>

#include "vcl/Consts.h"
#include "vcl/Filer.h"
#include "win32/Resources.h"

// Takes a form through its whole life: built empty, filled from its description, given a window
// styled by its border settings, shown plainly or modally, closed and destroyed. Messages enter
// through Dispatch, which routes activation, closing, sizing, dialog keys and changes of
// visibility to their handlers. The screen object holds the list of forms and the active one, and
// tells forms about a change with CM_DEACTIVATE and CM_ACTIVATE. Event handlers may destroy the
// form, so showing, closing and the modal loop hold an AliveToken across them and test it before
// touching members again.
W9X_IMPLEMENT_CLASS(TCustomForm)
W9X_IMPLEMENT_CLASS(TForm)
W9X_IMPLEMENT_CLASS(TScreen)

using namespace w9x::vcl;

namespace w9x::vcl {

namespace {
// Also makes BeforeDestruction skip OnDestroy, so a checked form runs none of its life events.
bool gCheckMode = false;
}
void SetFormCheckMode(bool on) { gCheckMode = on; }
bool FormCheckMode() { return gCheckMode; }

// Climbs to the topmost parent, so a form without a parent yields itself. Null for a null control,
// or when the topmost parent is not a form.
TCustomForm* GetParentForm(TControl* control) {
  while (control && control->Parent()) control = control->Parent();
  return dynamic_cast<TCustomForm*>(control);
}

const std::vector<IdentValue>& ModalResultIdents() {
  static const std::vector<IdentValue> idents = {{"mrNone", mrNone},   {"mrOk", mrOk},       {"mrCancel", mrCancel},
                                                 {"mrAbort", mrAbort}, {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore},
                                                 {"mrYes", mrYes},     {"mrNo", mrNo},       {"mrAll", mrAll}};
  return idents;
}

}  // namespace w9x::vcl

// ---- Published members -----------------------------------------------------------------
void TCustomForm::Publish(Published<TCustomForm>&) {}

// The defaults given here equal the values a new form starts with, from the field initialisers and
// the constructor; a change to one needs the other.
void TForm::Publish(Published<TForm>& p) {
  using namespace w9x::vcl::standard;
  p.Reference("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
  p.Set("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
      .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Bits());
  p.Enum("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle).Default(bsSizeable);
  PublishStandard(p, "Caption");
  // The setters of the client size come from TCustomForm because they hold the value back while
  // the description is being read.
  p.Int("ClientHeight", &TControl::ClientHeight, &TCustomForm::SetClientHeight);
  p.Int("ClientWidth", &TControl::ClientWidth, &TCustomForm::SetClientWidth);
  PublishStandard(p, "Color").Default(clBtnFace);
  PublishStandard(p, {"Ctl3D", "Font", "Cursor", "Hint", "ShowHint", "PopupMenu", "Enabled"});
  p.Enum("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle).Default(fsNormal);
  p.String("Icon", &TCustomForm::Icon, &TCustomForm::SetIcon);
  p.Bool("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false);
  // Accepted from a description but without effect: the setter drops the value and the getter
  // answers 96.
  p.Int("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch);
  p.Enum("Position", &TCustomForm::Position, &TCustomForm::SetPosition).Default(poDesigned);
  p.Int("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight);
  PublishStandard(p, "Visible").Default(false);
  p.Enum("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState).Default(wsNormal);
  PublishStandard(p, {kClickEvents, kMouseEvents, kKeyEvents, "OnDragDrop", "OnDragOver"});
  p.Event("OnActivate", &TCustomForm::OnActivate);
  p.Event("OnClose", &TCustomForm::OnClose);
  p.Event("OnCloseQuery", &TCustomForm::OnCloseQuery);
  p.Event("OnCreate", &TCustomForm::OnCreate);
  p.Event("OnDeactivate", &TCustomForm::OnDeactivate);
  p.Event("OnDestroy", &TCustomForm::OnDestroy);
  p.Event("OnHide", &TCustomForm::OnHide);
  p.Event("OnPaint", &TCustomForm::OnPaint);
  p.Event("OnResize", &TCustomForm::OnResize);
  p.Event("OnShow", &TCustomForm::OnShow);
}

// ---- Life --------------------------------------------------------------------------------
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner), canvas_(std::make_unique<TControlCanvas>()) {
  canvas_->SetControl(this);
  // The fields are set directly, not through setters, so nothing reacts to a half-built form.
  visible_ = false;
  color_ = clBtnFace;
  parentColor_ = false;
  parentFont_ = false;
  parentShowHint_ = false;
  Brush()->SetColor(clBtnFace);
  controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  width_ = 320;
  height_ = 240;
  if (Screen) Screen->AddForm(this);
}

TCustomForm::~TCustomForm() {
  // The canvas goes first, while the control it was tied to still exists. RemoveForm has usually
  // run in BeforeDestruction; a second call finds nothing to erase.
  canvas_.reset();
  if (Screen) Screen->RemoveForm(this);
}

void TCustomForm::AfterConstruction() {
  TWinControl::AfterConstruction();
  // Plain TForm and TCustomForm objects stay empty. A class derived from them must have a
  // description, or creation fails with EResNotFound.
  if (&ClassType() != &TForm::StaticClass() && &ClassType() != &TCustomForm::StaticClass()) {
    if (!InitInheritedComponent(this)) throw EResNotFound(SResNotFound, {ClassName()});
  }
  if (FormCheckMode()) return;
  DoCreate();
  // The description may have set visible_ while CM_VISIBLECHANGED was being ignored. Clearing it
  // first lets Show make a real change from hidden to visible, after OnCreate has run.
  if (visible_) {
    visible_ = false;
    Show();
  }
}

void TCustomForm::BeforeDestruction() {
  if (!FormCheckMode() && OnDestroy && !ComponentState().Contains(csDestroying)) OnDestroy(this);
  // Comes after OnDestroy, so that handler still finds the form on the screen's list.
  if (Screen) Screen->RemoveForm(this);
  TWinControl::BeforeDestruction();
}

void TCustomForm::DoCreate() {
  Fire(OnCreate, this);
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  ApplyPendingClientSize();
}

void TCustomForm::ApplyPendingClientSize() {
  // -1 means the description gave no size. The exchange empties the fields, so a size is applied
  // once only.
  int w = std::exchange(pendingClientWidth_, -1);
  int h = std::exchange(pendingClientHeight_, -1);
  if (w >= 0) SetClientWidth(w);
  if (h >= 0) SetClientHeight(h);
}

// ---- Window -------------------------------------------------------------------------------
void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  // Undoes what the base class sets for a child control; with no parent window the form becomes a
  // top-level window.
  params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP);
  params.ExStyle &= ~WS_EX_CONTROLPARENT;
  params.WndParent = nullptr;
  AddFrameStyle(params);
}

void TCustomForm::AddFrameStyle(TCreateParams& params) const {
  TBorderIcons icons = borderIcons_;
  switch (borderStyle_) {
    case bsNone:
      params.Style |= WS_POPUP;
      icons = {};
      break;
    case bsSingle:
    case bsToolWindow:
      params.Style |= WS_CAPTION | WS_BORDER;
      break;
    case bsSizeable:
    case bsSizeToolWin:
      params.Style |= WS_CAPTION | WS_THICKFRAME;
      break;
    case bsDialog:
      params.Style |= WS_POPUP | WS_CAPTION;
      params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      // Keeps only the icons a dialog may have: the default system menu, minimize and maximize
      // shrink to the system menu alone, so the window gets WS_SYSMENU but neither box.
      icons = icons * TBorderIcons{biSystemMenu, biHelp};
      break;
  }
  if (borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin) params.ExStyle |= WS_EX_TOOLWINDOW;
  if (formStyle_ == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
  // The minimize and maximize boxes depend on the system menu; without biSystemMenu the other
  // icons have no effect.
  if (icons.Contains(biSystemMenu)) {
    params.Style |= WS_SYSMENU;
    if (icons.Contains(biMinimize)) params.Style |= WS_MINIMIZEBOX;
    if (icons.Contains(biMaximize)) params.Style |= WS_MAXIMIZEBOX;
  }
  if (windowState_ == wsMinimized) params.Style |= WS_MINIMIZE;
  if (windowState_ == wsMaximized) params.Style |= WS_MAXIMIZE;
}

void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  // A name that does not load is passed over silently and the window keeps the icon it has.
  if (!icon_.empty()) {
    if (HICON icon = LoadIconA(MainInstance(), icon_.c_str()))
      SendMessageA(Handle(), WM_SETICON, 1, reinterpret_cast<LPARAM>(icon));
  }
}

TRect TCustomForm::ClientRect() {
  if (HandleAllocated()) return TWinControl::ClientRect();
  // The frame of a form without a window yet, from the style its window will have. Only
  // the frame's part: the rest would ask for the parent's window and so create it.
  TCreateParams params;
  AddFrameStyle(params);
  // An empty client area grows to the bare frame, with left and top negative. A result of -4, -23,
  // 4, 4 means a frame of 8 by 27, so a form of 320 by 240 has a client area of 312 by 213.
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, params.Style, FALSE, params.ExStyle);
  return Rect(0, 0, std::max(0, Width() - (r.right - r.left)), std::max(0, Height() - (r.bottom - r.top)));
}

void TCustomForm::SetClientWidth(int value) {
  // The border style may still change while reading, and with it the frame, so the value waits for
  // Loaded.
  if (ComponentState().Contains(csReading)) {
    pendingClientWidth_ = value;
    return;
  }
  // Keeps the frame's share: with a width of 320 and a client width of 312, asking for 400 gives a
  // width of 408.
  SetWidth(Width() - ClientWidth() + value);
}

void TCustomForm::SetClientHeight(int value) {
  if (ComponentState().Contains(csReading)) {
    pendingClientHeight_ = value;
    return;
  }
  SetHeight(Height() - ClientHeight() + value);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
  if (value == borderStyle_) return;
  // Measured before the style changes, since without a window ClientRect derives the size from
  // borderStyle_.
  int cw = ClientWidth();
  int ch = ClientHeight();
  // While reading, SetClientWidth would store the measured size as pending and could replace the
  // one from the description.
  bool keepClient = !ComponentState().Contains(csReading);
  borderStyle_ = value;
  RecreateWnd();
  if (keepClient && !HandleAllocated()) {
    SetClientWidth(cw);
    SetClientHeight(ch);
  }
}

void TCustomForm::SetBorderIcons(TBorderIcons value) {
  if (value == borderIcons_) return;
  borderIcons_ = value;
  RecreateWnd();
}

void TCustomForm::SetPosition(TPosition value) { position_ = value; }

void TCustomForm::SetWindowState(TWindowState value) {
  windowState_ = value;
  // For a hidden form the state is only recorded, because ShowWindow would make it appear.
  if (HandleAllocated() && Visible())
    ShowWindow(Handle(), value == wsMinimized ? SW_MINIMIZE : value == wsMaximized ? SW_MAXIMIZE : SW_RESTORE);
}

void TCustomForm::SetIcon(const std::string& name) {
  icon_ = name;
  if (HandleAllocated() && !name.empty()) {
    if (HICON icon = LoadIconA(MainInstance(), name.c_str()))
      SendMessageA(Handle(), WM_SETICON, 1, reinterpret_cast<LPARAM>(icon));
  }
}

void TCustomForm::PlaceWindow() {
  // Only the first showing places the form; later ones leave it where it was moved to.
  if (placed_) return;
  placed_ = true;
  if (position_ == poScreenCenter) {
    int sw = GetSystemMetrics(SM_CXSCREEN);
    int sh = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 800 wide a form of 320 starts at 240. The lower limit of 0 keeps the top left
    // corner of an oversized form on the screen.
    SetBounds(std::max(0, (sw - Width()) / 2), std::max(0, (sh - Height()) / 2), Width(), Height());
  }
}

void TCustomForm::PaintWindow(HDC dc) {
  canvas_->FreeHandle();
  canvas_->SetHandle(dc);
  // Set anew for each paint, so what an earlier OnPaint did to the font or brush color does not
  // carry over.
  canvas_->Font()->Assign(Font());
  canvas_->Brush()->SetColor(Color());
  try {
    Fire(OnPaint, this);
  } catch (...) {
    // The device context belongs to the caller, so the canvas must let go of it on failure too.
    canvas_->SetHandle(nullptr);
    throw;
  }
  canvas_->SetHandle(nullptr);
}

// ---- Showing -----------------------------------------------------------------------------
void TCustomForm::Show() {
  SetVisible(true);
  if (HandleAllocated()) BringWindowToTop(Handle());
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::SetVisibleState(bool visible) {
  if (visible) {
    // The window exists and is placed before OnShow, but appears only after it.
    HandleNeeded();
    PlaceWindow();
    auto alive = AliveToken();
    Fire(OnShow, this);
    // OnShow may have destroyed the form or hidden it again.
    if (!*alive || !Visible()) return;
    ShowWindow(Handle(), windowState_ == wsMinimized ? SW_SHOWMINIMIZED : SW_SHOW);
    SetActiveWindow(Handle());
  } else {
    auto alive = AliveToken();
    Fire(OnHide, this);
    if (!*alive) return;
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  }
}

namespace {
// The top-level windows of the program that are visible and enabled, disabled for the time
// a modal display or a message box is up, and enabled again afterwards.
std::vector<HWND> DisableTaskWindows(HWND except) {
  std::vector<HWND> list;
  auto proc = [](HWND hwnd, LPARAM data) -> BOOL {
    auto* out = reinterpret_cast<std::pair<std::vector<HWND>*, HWND>*>(data);
    // Windows that are already disabled stay off the list, which keeps nested displays right. If A
    // shows B modally and B shows C, the lists are {A} and {B}; the end of C enables B but not A.
    if (hwnd != out->second && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
      out->first->push_back(hwnd);
    }
    return TRUE;
  };
  std::pair<std::vector<HWND>*, HWND> data{&list, except};
  EnumThreadWindows(GetCurrentThreadId(), proc, reinterpret_cast<LPARAM>(&data));
  for (HWND h : list) EnableWindow(h, FALSE);
  return list;
}

void EnableTaskWindows(const std::vector<HWND>& list) {
  // A window on the list may have been destroyed during the display.
  for (HWND h : list)
    if (IsWindow(h)) EnableWindow(h, TRUE);
}
}  // namespace

namespace w9x::vcl {
std::vector<HWND> DisableProgramWindows(HWND except) { return DisableTaskWindows(except); }
void EnableProgramWindows(const std::vector<HWND>& list) { EnableTaskWindows(list); }
}  // namespace w9x::vcl

TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || modal_) throw EInvalidOperation(SCannotShowModal);
  // Ends a drag or menu in progress, whose window is about to be disabled and would otherwise keep
  // the mouse.
  if (HWND capture = GetCapture()) SendMessageA(capture, WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  modal_ = true;
  HWND activeWindow = GetActiveWindow();
  TCustomForm* activeForm = Screen ? Screen->ActiveForm() : nullptr;
  // The form itself needs no exception: it is not visible yet, so it is not collected.
  std::vector<HWND> windows = DisableTaskWindows(nullptr);
  auto alive = AliveToken();
  TModalResult result = mrNone;
  try {
    Show();
    // Cleared after Show, so a result set in OnShow does not end the display.
    modalResult_ = mrNone;
    if (Screen) Screen->SetActiveForm(this);
    do {
      Application->HandleMessage();
      if (!*alive) break;
      // The end of the program closes the display without asking CloseQuery. Otherwise CloseModal
      // may put the result back to mrNone, and the loop goes on.
      if (Application->Terminated())
        modalResult_ = mrCancel;
      else if (modalResult_ != mrNone)
        CloseModal();
    } while (modalResult_ == mrNone);
    result = *alive ? modalResult_ : mrCancel;
    if (*alive && Screen && Screen->ActiveForm() == this) Screen->SetActiveForm(nullptr);
    if (*alive) Hide();
  } catch (...) {
    if (*alive) {
      modal_ = false;
      if (Visible()) Hide();
    }
    EnableTaskWindows(windows);
    throw;
  }
  EnableTaskWindows(windows);
  if (activeWindow && IsWindow(activeWindow)) SetActiveWindow(activeWindow);
  // activeForm may have been destroyed meanwhile, so it is looked up by address in the screen's
  // list before it is used.
  if (Screen && activeForm && Screen->FormCount() && !Screen->ActiveForm()) {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i) == activeForm && activeForm->Visible()) Screen->SetActiveForm(activeForm);
  }
  if (*alive) modal_ = false;
  return result;
}

// Decides whether a result that was set really ends ShowModal. A refusal by CloseQuery or caNone
// from OnClose resets it, as does an exception, which is reported here and leaves the form open.
// caHide needs no step, since ShowModal hides the form itself.
void TCustomForm::CloseModal() {
  try {
    TCloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      DoClose(action);
    }
    if (action == caNone) modalResult_ = mrNone;
    if (action == caFree) Release();
  } catch (...) {
    modalResult_ = mrNone;
    Application->HandleException(this);
  }
}

bool TCustomForm::CloseQuery() {
  bool canClose = true;
  Fire(OnCloseQuery, this, canClose);
  return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
  Fire(OnClose, this, action);
}

void TCustomForm::Close() {
  // Only sets the result; the modal loop then runs CloseQuery and OnClose through CloseModal, so
  // they are not asked twice.
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  auto alive = AliveToken();
  DoClose(action);
  if (!*alive || action == caNone) return;
  // For the main form every action but caNone ends the program.
  if (Application && Application->MainForm() == this)
    Application->Terminate();
  else if (action == caHide)
    Hide();
  else if (action == caMinimize)
    SetWindowState(wsMinimized);
  else
    Release();
}

void TCustomForm::Release() {
  if (HandleAllocated())
    PostMessageA(Handle(), CM_RELEASE, 0, 0);
  else
    Free();
}

// ---- Focus and activation -------------------------------------------------------------
void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == activeControl_) return;
  activeControl_ = control;
  // In an inactive form the control is only remembered; WMActivate gives it the focus later.
  if (control && active_ && HandleAllocated() && control->CanFocus()) ::SetFocus(control->Handle());
}

void TCustomForm::SetFocusedControl(TWinControl* control) {
  if (control == focusedControl_) return;
  TWinControl* old = focusedControl_;
  focusedControl_ = control;
  activeControl_ = control;
  if (old) old->Perform(CM_EXIT, 0, 0);
  // The CM_EXIT handler may have moved the focus elsewhere; then this control is not told that it
  // was entered.
  if (focusedControl_ == control && control) control->Perform(CM_ENTER, 0, 0);
}

void TCustomForm::ControlRemoved(TControl* control) {
  if (activeControl_ == control) activeControl_ = nullptr;
  if (focusedControl_ == control) focusedControl_ = nullptr;
}

void TCustomForm::Activate() {
  Fire(OnActivate, this);
}

void TCustomForm::Deactivate() {
  Fire(OnDeactivate, this);
}

void TCustomForm::WMActivate(TMessage& m) {
  // Must come first: the default handling puts the focus on the form's own window, which the code
  // below then passes to a control.
  DefaultHandler(m);
  // Losing the activation leaves the screen's active form as it is, so OnDeactivate does not fire
  // here.
  if (LOWORD(m.WParam) == WA_INACTIVE) return;
  if (Screen) Screen->SetActiveForm(this);
  TWinControl* target = activeControl_;
  if (!target || !target->CanFocus()) target = FindNextControl(nullptr, true, true, false);
  if (target && target->CanFocus()) {
    activeControl_ = target;
    ::SetFocus(target->Handle());
  }
}

void TCustomForm::WMClose(TMessage&) { Close(); }

void TCustomForm::CMDialogKey(TMessage& m) {
  WORD key = static_cast<WORD>(m.WParam);
  // GetKeyState is negative while a key is down, so this means Alt is up. Keys with Alt, and
  // Ctrl+Tab, go on to the base class.
  if (GetKeyState(VK_MENU) >= 0) {
    switch (key) {
      case VK_TAB:
        if (GetKeyState(VK_CONTROL) >= 0) {
          SelectNext(activeControl_, GetKeyState(VK_SHIFT) >= 0, true);
          m.Result = 1;
          return;
        }
        break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        if (activeControl_ && activeControl_->Parent()) {
          activeControl_->Parent()->SelectNext(activeControl_, key == VK_RIGHT || key == VK_DOWN, false);
          m.Result = 1;
          return;
        }
        break;
      default:
        break;
    }
  }
  TWinControl::Dispatch(m);
}

void TCustomForm::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_ACTIVATE:
      return WMActivate(m);
    case WM_CLOSE:
      return WMClose(m);
    case WM_SIZE:
      // The order matters: children are aligned to the new size before OnResize sees them.
      DefaultHandler(m);
      ReAlign();
      Fire(OnResize, this);
      return;
    case CM_DIALOGKEY:
      return CMDialogKey(m);
    case CM_ACTIVATE:
      active_ = true;
      return Activate();
    case CM_DEACTIVATE:
      active_ = false;
      return Deactivate();
    case CM_RELEASE:
      Free();
      return;
    case CM_VISIBLECHANGED:
      // While loading, the flag is only stored; AfterConstruction shows the form later.
      if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) return;
      return SetVisibleState(Visible());
    default:
      return TWinControl::Dispatch(m);
  }
}

// ---- TScreen -------------------------------------------------------------------------------
int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

void TScreen::SetCursor(TCursor value) {
  cursor_ = value;
  LPCSTR id = IDC_ARROW;
  // Every other cursor value is stored but displayed as the arrow.
  if (value == crHourGlass || value == crSQLWait) id = IDC_WAIT;
  ::SetCursor(LoadCursorA(nullptr, id));
}

void TScreen::SetActiveForm(TCustomForm* form) {
  if (form == activeForm_) return;
  TCustomForm* old = activeForm_;
  // Set before the messages go out, so handlers see the new form. If OnDeactivate switches again,
  // the check below drops the outdated CM_ACTIVATE.
  activeForm_ = form;
  if (old) old->Perform(CM_DEACTIVATE, 0, 0);
  if (form && activeForm_ == form) form->Perform(CM_ACTIVATE, 0, 0);
}

void TScreen::AddForm(TCustomForm* form) {
  if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) forms_.push_back(form);
}

void TScreen::RemoveForm(TCustomForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
  // Cleared without CM_DEACTIVATE, so a later SetActiveForm cannot send to a form that is gone.
  if (activeForm_ == form) activeForm_ = nullptr;
}
