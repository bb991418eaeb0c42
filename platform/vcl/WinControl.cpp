// TWinControl: the window of a control, its creation and destruction, the window
// procedure that routes messages to the control, reflection, focus, tab order, alignment
// and painting of graphic children.
#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>

#include "vcl/Consts.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "win32/Controls.h"
#include "win32/Resources.h"
#include "win32/controls/ControlNames.h"

// Binds window handles to control objects and turns what the system sends to a window into calls
// on its control. A message enters at ControlWindowProc, passes WndProc and Dispatch, and ends in
// a handler or in DefaultHandler, which calls the window class's former procedure. Notifications
// that children send to their parent window go back to the child as CN_ messages through
// DoControlMsg. Two lists hold the children: controls_ in stacking order and tabList_ with the
// windowed ones in tab order. CreateWnd sets gCreating before it creates a window, because the
// first message arrives before CreateWindowExA has returned a handle.
W9X_IMPLEMENT_CLASS(TWinControl)

using namespace w9x::vcl;

// ---- The window procedure --------------------------------------------------------------
struct WindowBinding {
  // Null once the control's destructor has let go of the window; messages then go straight to
  // defProc.
  TWinControl* control;
  WNDPROC defProc;
};

namespace {
// The map is a local static, so it is built at first use and does not depend on the order in which
// source files initialise their globals.
std::unordered_map<HWND, WindowBinding>& Windows() {
  static std::unordered_map<HWND, WindowBinding> windows;
  return windows;
}
// The control whose window is just being created. ControlWindowProc takes it with the first
// message of an unknown window and clears it, so that a further window created meanwhile is not
// bound to the same control.
TWinControl* gCreating = nullptr;
// Source of child window ids, counted up for each child window. WM_MEASUREITEM names its sender by
// id alone, so two children of one parent must not share one.
int gNextId = 1000;
// While above zero, a SendMsg caller waits: an exception of a window procedure is held for
// it instead of being shown.
int gPropagate = 0;
// The first exception caught while a SendMsg caller waits; later ones are dropped until SendMsg
// has taken it out.
std::exception_ptr gPending;

// Runs its body once per process. The resolver answers with an empty string for a window that has
// no control bound to it.
void EnsureNameResolver() {
  static bool done = false;
  if (done) return;
  done = true;
  w9x::win32::SetControlNameResolver([](HWND hwnd) -> std::string {
    TWinControl* c = FindControl(hwnd);
    return c ? c->Name() : std::string();
  });
}
}  // namespace

// The procedure of the window classes that CreateWnd registers. It finds the control by handle,
// hands it the message as a TMessage and returns the Result left there. No C++ exception may leave
// it, since the caller is the system.
LRESULT ControlWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& windows = Windows();
  auto it = windows.find(hwnd);
  if (it == windows.end()) {
    // An unknown window with no creation under way gets the system's default handling.
    if (!gCreating) return DefWindowProcA(hwnd, msg, wParam, lParam);
    TWinControl* c = gCreating;
    gCreating = nullptr;
    c->handle_ = hwnd;
    // The former procedure is stored beside the control, because it is still needed when the
    // control is gone and its window lives on for a moment.
    it = windows.emplace(hwnd, WindowBinding{c, c->defWndProc_ ? c->defWndProc_ : DefWindowProcA}).first;
  }
  // Both values are copied out of the map entry here: the handler may create or destroy windows,
  // which can make the iterator invalid.
  TWinControl* control = it->second.control;
  WNDPROC defProc = it->second.defProc;
  if (!control) {
    if (msg == WM_NCDESTROY) windows.erase(hwnd);
    return CallWindowProcA(defProc, hwnd, msg, wParam, lParam);
  }
  TMessage m{msg, wParam, lParam, 0};
  // A handler may free the control itself. The token outlives it and says afterwards whether the
  // pointer may still be used.
  auto alive = control->AliveToken();
  try {
    control->WndProc(m);
  } catch (...) {
    if (gPropagate > 0) {
      if (!gPending) gPending = std::current_exception();
    } else if (Application) {
      Application->HandleException(*alive ? control : nullptr);
    }
  }
  // WM_NCDESTROY is the last message of a window, so the binding ends here. The entry is erased by
  // handle, not through the iterator, which may be stale by now. The control's handle_ is cleared
  // only if it still names this window.
  if (msg == WM_NCDESTROY) {
    windows.erase(hwnd);
    if (*alive && control->handle_ == hwnd) control->handle_ = nullptr;
  }
  return m.Result;
}

namespace w9x::vcl {

TWinControl* FindControl(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& windows = Windows();
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : it->second.control;
}

// SendMessageA for callers that want to see what the handler raises. An exception already pending
// for an outer call is put aside first and put back afterwards, so with nested calls each SendMsg
// rethrows what arose during its own message.
LRESULT SendMsg(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::exception_ptr outer = std::exchange(gPending, nullptr);
  ++gPropagate;
  LRESULT r = SendMessageA(hwnd, msg, wParam, lParam);
  --gPropagate;
  std::exception_ptr mine = std::exchange(gPending, outer);
  if (mine) std::rethrow_exception(mine);
  return r;
}

// The message loop hands messages out with the propagation switched off, so that what a
// dispatched message raises is shown, not held for a sender further up the stack.
int SuspendPropagation() { return std::exchange(gPropagate, 0); }
// Expects the value that the matching SuspendPropagation returned, so nested message loops must
// restore in reverse order.
void ResumePropagation(int saved) { gPropagate = saved; }

}  // namespace w9x::vcl

// ---- Construction ----------------------------------------------------------------------
void TWinControl::Publish(Published<TWinControl>&) {}

TWinControl::TWinControl(TComponent* owner) : TControl(owner), brush_(std::make_unique<TBrush>()) {
  brush_->SetColor(Color());
}

// Frees the children and the window while the object is still whole, so that messages sent during
// the destruction still reach the overrides of derived classes. Each child leaves the list before
// it is freed, which is what ends the loop.
void TWinControl::BeforeDestruction() {
  TControl::BeforeDestruction();
  while (!controls_.empty()) {
    TControl* c = controls_.back();
    RemoveControl(c);
    c->Free();
  }
  if (handle_) DestroyWindowHandle();
}

// Clears up whatever is left when BeforeDestruction has not done it. After BeforeDestruction both
// the list and the handle are empty and this does nothing.
TWinControl::~TWinControl() {
  while (!controls_.empty()) {
    TControl* c = controls_.back();
    RemoveControl(c);
    delete c;
  }
  if (handle_) {
    // What arrives while the window goes goes to the class's own procedure.
    auto it = Windows().find(handle_);
    // The derived parts of the object are already destroyed at this point, so the window must be
    // unbound before DestroyWindow sends its closing messages.
    if (it != Windows().end()) it->second.control = nullptr;
    HWND h = handle_;
    handle_ = nullptr;
    DestroyWindow(h);
  }
}

// ---- The window ------------------------------------------------------------------------
HWND TWinControl::Handle() {
  HandleNeeded();
  return handle_;
}

// Creates the window on demand. The parent comes first, because a child window needs its parent's
// handle; creating the parent may already create this one as a visible child, and CreateHandle
// then skips CreateWnd.
void TWinControl::HandleNeeded() {
  if (handle_) return;
  if (Parent()) Parent()->HandleNeeded();
  CreateHandle();
}

void TWinControl::CreateHandle() {
  if (!handle_) CreateWnd();
  // Hidden children get no window here. UpdateShowing creates it when they become visible.
  for (TWinControl* child : tabList_)
    if (child->Visible() && !child->HandleAllocated()) child->CreateHandle();
}

// Starts from an empty record, so an override has to call this first and change the result
// afterwards.
void TWinControl::CreateParams(TCreateParams& params) {
  params = TCreateParams{};
  params.Caption = text_;
  params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (ControlStyle().Contains(csAcceptsControls)) {
    params.Style |= WS_CLIPCHILDREN;
    params.ExStyle |= WS_EX_CONTROLPARENT;
  }
  if (!Enabled()) params.Style |= WS_DISABLED;
  if (tabStop_) params.Style |= WS_TABSTOP;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  // Handle() creates the parent's window if it does not exist yet.
  params.WndParent = Parent() ? Parent()->Handle() : nullptr;
  params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  params.WindowClass.lpfnWndProc = DefWindowProcA;
  params.WindowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  params.WindowClass.hInstance = MainInstance();
  // The window class carries the name of the control's class, so each control class registers a
  // window class of its own.
  params.WinClassName = ClassName();
}

// Takes over the data of an existing window class, looked up first in the program and then in the
// system. Its procedure stays in params and becomes defWndProc_ in CreateWnd, which is how a
// control keeps the behaviour of a system control. When the class is not found, params stays as it
// was.
void TWinControl::CreateSubClass(TCreateParams& params, const char* className) {
  WNDCLASSA wc{};
  if (!GetClassInfoA(MainInstance(), className, &wc) && !GetClassInfoA(nullptr, className, &wc)) return;
  HINSTANCE instance = params.WindowClass.hInstance;
  params.WindowClass = wc;
  params.WindowClass.hInstance = instance;
  // The copy belongs to this program's instance and must not be registered as a global class.
  params.WindowClass.style &= ~CS_GLOBALCLASS;
}

// Creates the window in steps that depend on each other: the parameters, the former procedure, the
// window class, the window, its place in the stack and last the font. On return handle_ is set;
// otherwise an exception has been raised.
void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if (!params.WndParent && (params.Style & WS_CHILD)) throw EInvalidOperation(SParentRequired, {Name()});
  // Has to be stored before the window is created, because ControlWindowProc copies it into the
  // binding with the first message.
  defWndProc_ = params.WindowClass.lpfnWndProc ? params.WindowClass.lpfnWndProc : DefWindowProcA;
  WNDCLASSA existing{};
  bool registered = GetClassInfoA(params.WindowClass.hInstance, params.WinClassName.c_str(), &existing);
  // A class of this name with another procedure would not route messages to the control, so it is
  // replaced.
  if (!registered || existing.lpfnWndProc != ControlWindowProc) {
    if (registered) UnregisterClassA(params.WinClassName.c_str(), params.WindowClass.hInstance);
    WNDCLASSA wc = params.WindowClass;
    wc.lpfnWndProc = ControlWindowProc;
    wc.lpszClassName = params.WinClassName.c_str();
    if (!RegisterClassA(&wc)) throw EOutOfResources(SWindowCreate);
  }
  EnsureNameResolver();
  // Creation can nest when a handler creates another control's window, so the former value is kept
  // and restored on both ways out.
  TWinControl* saved = gCreating;
  gCreating = this;
  try {
    CreateWindowHandle(params);
  } catch (...) {
    gCreating = saved;
    throw;
  }
  gCreating = saved;
  if (!handle_) throw EOutOfResources(SWindowCreate);
  // Windows stack as their controls lie in the parent's list, a later control over an
  // earlier one; the system alone would put the first window created on top.
  if (TWinControl* parent = Parent())
    SetWindowPos(handle_, parent->PrecedingWindow(this), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 1);
}

// Gives the window behind which this control's window belongs: the nearest later sibling that has
// one. With A, B, C in the list and B lacking a window, the call for A returns C, and A is placed
// directly beneath C. With no such sibling the window goes to the top.
HWND TWinControl::PrecedingWindow(const TWinControl* control) const {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it != controls_.end()) {
    for (++it; it != controls_.end(); ++it) {
      auto* sibling = dynamic_cast<TWinControl*>(*it);
      if (sibling && sibling->HandleAllocated()) return sibling->Handle();
    }
  }
  return HWND_TOP;
}

void TWinControl::CreateWindowHandle(const TCreateParams& params) {
  DWORD style = params.Style;
  HMENU id = nullptr;
  if (style & WS_CHILD) {
    id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(gNextId++));
    // A child is created visible at once. A top-level window is not; UpdateShowing or
    // CMRecreateWnd shows it afterwards.
    if (Visible()) style |= WS_VISIBLE;
  }
  HWND h = CreateWindowExA(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(), style, params.X,
                           params.Y, params.Width, params.Height, params.WndParent, id, params.WindowClass.hInstance,
                           params.Param);
  if (h) handle_ = h;
}

void TWinControl::DestroyWnd() {
  // The window holds the current text, for instance what a user typed. It is saved so that
  // CreateParams can give it to the next window as its caption.
  text_ = GetText();
  DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
  if (!handle_) return;
  HWND h = handle_;
  // handle_ stays set during the call, so that the closing messages can still pass through
  // DefaultHandler to the window class.
  DestroyWindow(h);
  Windows().erase(h);
  handle_ = nullptr;
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  // Children go first and one by one. DestroyWindow on the parent would take their windows along
  // without DestroyWnd having saved their texts.
  for (TWinControl* child : tabList_) child->DestroyHandle();
  DestroyWnd();
}

void TWinControl::RecreateWnd() {
  if (handle_) Perform(CM_RECREATEWND, 0, 0);
}

// Replaces the window, for instance after a change of a style that is fixed at creation. With a
// parent that has no window yet nothing is created; the parent's CreateHandle does it later.
void TWinControl::CMRecreateWnd(TMessage&) {
  // The focus comes back to where it was, this control or one of its children.
  TWinControl* focused = FindControl(GetFocus());
  if (focused && !ContainsControl(focused)) focused = nullptr;
  // The handlers that run during the change may free the focused control.
  auto focusAlive = focused ? focused->AliveToken() : nullptr;
  DestroyHandle();
  if (!Parent() || Parent()->HandleAllocated()) {
    if (Visible() || !Parent()) {
      CreateHandle();
      if (!Parent() && Visible()) ShowWindow(handle_, SW_SHOWNA);
    }
  }
  if (focused && *focusAlive && focused->HandleAllocated()) ::SetFocus(focused->Handle());
}

std::string TWinControl::GetText() {
  if (!handle_) return text_;
  int len = GetWindowTextLengthA(handle_);
  // One character more than the length, for the closing null. A text of 4 characters takes a
  // buffer of 5, GetWindowTextA returns 4, and the string is cut to 4.
  std::string s(static_cast<std::size_t>(std::max(len, 0)) + 1, '\0');
  int n = GetWindowTextA(handle_, s.data(), len + 1);
  s.resize(static_cast<std::size_t>(std::max(n, 0)));
  return s;
}

void TWinControl::SetTextValue(const std::string& value) {
  text_ = value;
  if (handle_) SetWindowTextA(handle_, value.c_str());
}

// ---- Children ---------------------------------------------------------------------------
void TWinControl::InsertControl(TControl* control) {
  // The parent is set before the notifications below, because their handlers read the parent's
  // values, as CMParentCtl3DChanged does.
  control->parent_ = this;
  controls_.push_back(control);
  auto* win = dynamic_cast<TWinControl*>(control);
  if (win) tabList_.push_back(win);
  control->Perform(CM_PARENTCOLORCHANGED, 0, 0);
  control->Perform(CM_PARENTFONTCHANGED, 0, 0);
  control->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  if (win) {
    win->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
    if (handle_ && win->Visible()) win->CreateHandle();
  } else {
    control->Invalidate();
  }
  if (control->Align() != alNone) ReAlign();
}

// Takes the control out of both lists without freeing it; the caller keeps it. A control that
// belongs to another parent is left alone.
void TWinControl::RemoveControl(TControl* control) {
  if (control->parent_ != this) return;
  if (auto* win = dynamic_cast<TWinControl*>(control)) {
    // A control under destruction disposes of its own window, so it is not destroyed from here.
    if (!control->ComponentState().Contains(csDestroying)) win->DestroyHandle();
    tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), win), tabList_.end());
  } else {
    control->Invalidate();
  }
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  control->parent_ = nullptr;
  if (control->Align() != alNone && !ComponentState().Contains(csDestroying)) ReAlign();
}

bool TWinControl::ContainsControl(TControl* control) const {
  for (TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == Parent()) return;
  TControl::SetParent(parent);
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled) {
  // Searches backwards, since later controls lie on top. The right and bottom edges do not belong
  // to the control: with Left 10 and Width 20 it is hit from x = 10 to 29.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || (!c->Enabled() && !allowDisabled)) continue;
    TRect r = c->BoundsRect();
    if (pos.x >= r.left && pos.x < r.right && pos.y >= r.top && pos.y < r.bottom) return c;
  }
  return nullptr;
}

void TWinControl::Broadcast(TMessage& message) {
  // Stops at the first child that sets a Result. The size is read again in each round because a
  // handler may change the list.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    controls_[i]->WndProc(message);
    if (message.Result != 0) return;
  }
}

void TWinControl::NotifyControls(UINT msg) {
  TMessage m{msg, 0, 0, 0};
  // Goes over a copy, so that a handler that inserts or removes a control does not upset the loop.
  // Unlike Broadcast it ignores the Result.
  std::vector<TControl*> children = controls_;
  for (TControl* c : children) c->WndProc(m);
}

// Passes on the child controls that root owns. Children with another owner are left out, as they
// belong to that owner's description.
void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  if (root == this) TComponent::GetChildren(proc, root);
  for (TControl* c : controls_)
    if (c->Owner() == root) proc(c);
}

bool TWinControl::Showing() const {
  if (!Visible()) return false;
  // The answer comes from the topmost control; only there is the system asked whether the window
  // is visible.
  if (Parent()) return Parent()->Showing();
  return handle_ && IsWindowVisible(handle_);
}

// ---- Focus and tab order ----------------------------------------------------------------
bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

// One hidden or disabled control anywhere on the way up to the form, the form included, rules the
// focus out.
bool TWinControl::CanFocus() {
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  for (TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation(SCannotFocus);
  TCustomForm* form = GetParentForm(this);
  if (form) form->SetActiveControl(this);
  ::SetFocus(Handle());
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Moves the control within its parent's tab list. It is removed first, so value counts positions
// without it: in A, B, C, moving A to 1 gives B, A, C. A negative or too large value puts it at
// the end. While loading, the value is only noted for SortTabList.
void TWinControl::SetTabOrder(int value) {
  requestedTabOrder_ = value;
  if (!Parent() || ComponentState().Contains(csLoading)) return;
  auto& list = Parent()->tabList_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  int pos = value < 0 || value > static_cast<int>(list.size()) ? static_cast<int>(list.size()) : value;
  list.insert(list.begin() + pos, this);
}

void TWinControl::SortTabList() {
  // Tab orders read from a description are applied together once everything is read, so
  // that the order of the controls in the description does not matter.
  std::stable_sort(tabList_.begin(), tabList_.end(), [](TWinControl* a, TWinControl* b) {
    // As unsigned numbers negative orders become the largest, so -1 sorts behind all set
    // positions. Equal values keep the order of insertion, as the sort is stable.
    unsigned x = static_cast<unsigned>(a->requestedTabOrder_);
    unsigned y = static_cast<unsigned>(b->requestedTabOrder_);
    return x < y;
  });
}

void TWinControl::SetTabStop(bool value) {
  if (value == tabStop_) return;
  tabStop_ = value;
  if (handle_) {
    LONG_PTR style = GetWindowLongA(handle_, GWL_STYLE);
    SetWindowLongA(handle_, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP)));
  }
}

// Depth first: each control is followed directly by its own children, then by its next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
  for (TWinControl* c : tabList_) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

// Walks the flattened tab list in a ring from current and returns the first control that fits, or
// null. With three entries and current at 2, forward tries 0, then 1, and stops on reaching 2
// again. checkParent limits the search to direct children.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  int n = static_cast<int>(list.size());
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (list[static_cast<std::size_t>(i)] == current) start = i;
  // A current that is not in the list starts one step outside, so the first one tried is entry 0
  // going forward and the last entry going back.
  if (start < 0) start = goForward ? n - 1 : 0;
  int i = start;
  for (int step = 0; step < n; ++step) {
    i = goForward ? (i + 1) % n : (i + n - 1) % n;
    TWinControl* c = list[static_cast<std::size_t>(i)];
    if (c == current) break;
    if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this)) return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  // Without the tab stop test the search stays among the direct children; with it, nested controls
  // are included.
  TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop);
  if (next) next->SetFocus();
}

// ReAlign does nothing while csLoading is set, so the base class runs first and the alignment put
// off during reading is made up at the end.
void TWinControl::Loaded() {
  TControl::Loaded();
  SortTabList();
  ReAlign();
}

// ---- Bounds and alignment ---------------------------------------------------------------
void TWinControl::SetBounds(int left, int top, int width, int height) {
  if (left == Left() && top == Top() && width == Width() && height == Height()) return;
  bool resized = width != Width() || height != Height();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (handle_ && !inSetBounds_) {
    // SetWindowPos sends WM_WINDOWPOSCHANGED before it returns. The flag keeps WMWindowPosChanged
    // from reading the bounds back, since the fields already hold the new values.
    inSetBounds_ = true;
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    inSetBounds_ = false;
  }
  RequestAlign();
  if (resized) ReAlign();
}

// The opposite way to SetBounds: takes over bounds that the system or the user changed.
void TWinControl::UpdateBounds() {
  if (!handle_) return;
  RECT r{};
  GetWindowRect(handle_, &r);
  // A RECT is two points, hence the 2. A window at screen (110, 220) in a parent whose client area
  // begins at (100, 200) gets Left 10 and Top 20. A top-level window keeps screen coordinates.
  if (Parent() && Parent()->HandleAllocated()) MapWindowPoints(nullptr, Parent()->Handle(), reinterpret_cast<POINT*>(&r), 2);
  bool resized = r.right - r.left != Width() || r.bottom - r.top != Height();
  left_ = r.left;
  top_ = r.top;
  width_ = r.right - r.left;
  height_ = r.bottom - r.top;
  if (resized) ReAlign();
}

TRect TWinControl::ClientRect() {
  if (handle_) {
    RECT r{};
    GetClientRect(handle_, &r);
    return r;
  }
  return TControl::ClientRect();
}

TPoint TWinControl::ClientOrigin() {
  if (handle_) {
    POINT p{0, 0};
    ::ClientToScreen(handle_, &p);
    return p;
  }
  return TControl::ClientOrigin();
}

void TWinControl::ReAlign() {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  TRect r = ClientRect();
  AlignControls(nullptr, r);
}

void TWinControl::AlignControls(TControl*, TRect& rect) {
  // Moving a child can ask for a new alignment while this one runs; the inner request is dropped.
  if (alignLevel_ > 0) return;
  ++alignLevel_;
  // Top, then bottom, left, right, and the client last, each taking its strip of what is
  // left, in the order the controls stand.
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
    // Works on a copy of the list, because SetBounds runs code of the child. In a 200 x 100 area
    // an alTop child of height 20 and an alLeft child of width 50 leave the alClient child (50,
    // 20) with size 150 x 80.
    for (TControl* c : std::vector<TControl*>(controls_)) {
      if (c->Align() != a || !c->Visible()) continue;
      int w = rect.right - rect.left;
      int h = rect.bottom - rect.top;
      switch (a) {
        case alTop:
          c->SetBounds(rect.left, rect.top, w, c->Height());
          // Height is read again after SetBounds, since the control may have settled on another
          // one.
          rect.top += c->Height();
          break;
        case alBottom:
          c->SetBounds(rect.left, rect.bottom - c->Height(), w, c->Height());
          rect.bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(rect.left, rect.top, c->Width(), h);
          rect.left += c->Width();
          break;
        case alRight:
          c->SetBounds(rect.right - c->Width(), rect.top, c->Width(), h);
          rect.right -= c->Width();
          break;
        case alClient:
          // The strips may have used up more than there was, so the size is held at zero or above.
          // rect is not reduced, so several client controls cover the same area.
          c->SetBounds(rect.left, rect.top, std::max(w, 0), std::max(h, 0));
          break;
        case alNone:
          break;
      }
    }
  }
  --alignLevel_;
}

// ---- Painting ---------------------------------------------------------------------------
void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::SetEnabled(bool value) { TControl::SetEnabled(value); }

// Lets the window class draw into the given device context, passed in WParam.
void TWinControl::PaintWindow(HDC dc) {
  TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
  DefaultHandler(m);
}

// Draws the children that have no window, in list order, so later ones cover earlier ones.
// Windowed children are skipped, as they get their own WM_PAINT.
void TWinControl::PaintControls(HDC dc, TControl* first) {
  auto it = controls_.begin();
  if (first) it = std::find(controls_.begin(), controls_.end(), first);
  for (; it != controls_.end(); ++it) {
    TControl* c = *it;
    if (dynamic_cast<TWinControl*>(c) || !c->Visible()) continue;
    int saved = SaveDC(dc);
    POINT org{};
    GetViewportOrgEx(dc, &org);
    // Each child paints with its own top left corner as (0, 0). With the origin at (0, 0), a child
    // at Left 10, Top 20 moves it to (10, 20); RestoreDC undoes this and the clipping before the
    // next child.
    SetViewportOrgEx(dc, org.x + c->Left(), org.y + c->Top(), nullptr);
    IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    RestoreDC(dc, saved);
  }
}

void TWinControl::PaintHandler(TMessage& m) {
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  PAINTSTRUCT ps{};
  // A device context in WParam belongs to the sender. BeginPaint and EndPaint are called as a pair
  // just when there is none, also when painting raises.
  if (!dc) dc = BeginPaint(handle_, &ps);
  try {
    PaintWindow(dc);
    PaintControls(dc, nullptr);
  } catch (...) {
    if (!m.WParam) EndPaint(handle_, &ps);
    throw;
  }
  if (!m.WParam) EndPaint(handle_, &ps);
}

void TWinControl::WMPaint(TMessage& m) {
  bool graphicChildren = std::any_of(controls_.begin(), controls_.end(),
                                     [](TControl* c) { return dynamic_cast<TWinControl*>(c) == nullptr; });
  // Without graphic children or custom painting the window class handles WM_PAINT alone, including
  // its own BeginPaint.
  if (m.WParam || graphicChildren || ControlState().Contains(csCustomPaint))
    PaintHandler(m);
  else
    DefaultHandler(m);
}

void TWinControl::WMEraseBkgnd(TMessage& m) {
  RECT r = ClientRect();
  ::FillRect(reinterpret_cast<HDC>(m.WParam), &r, brush_->Handle());
  // Tells the system that the background is done.
  m.Result = 1;
}

// Hands a mouse message to the graphic child that holds the capture or lies under the pointer.
// Returns false when the message is for this control itself.
bool TWinControl::IsControlMouseMsg(TMessage& m) {
  TControl* target = CaptureControl();
  if (target && target->Parent() != this) target = nullptr;
  if (!target) {
    POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    TControl* c = ControlAtPos(p, false);
    if (c && !dynamic_cast<TWinControl*>(c)) target = c;
  }
  if (!target || dynamic_cast<TWinControl*>(target)) return false;
  int x = GET_X_LPARAM(m.LParam) - target->Left();
  int y = GET_Y_LPARAM(m.LParam) - target->Top();
  // Coordinates become relative to the child: (50, 30) over a child at (40, 25) arrives as (10,
  // 5). Under capture they can be negative; the cast to WORD keeps the low 16 bits, from which
  // GET_X_LPARAM restores the sign.
  m.Result = target->Perform(m.Msg, m.WParam, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  return true;
}

// ---- Messages ---------------------------------------------------------------------------
void TWinControl::DefaultHandler(TMessage& m) {
  // The library's own messages mean nothing to the window class.
  if (!handle_ || (m.Msg >= CM_BASE && m.Msg < CN_BASE + 0x400)) {
    m.Result = 0;
    return;
  }
  m.Result = CallWindowProcA(defWndProc_ ? defWndProc_ : DefWindowProcA, handle_, m.Msg, m.WParam, m.LParam);
}

void TWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_SETFOCUS:
      if (TCustomForm* form = GetParentForm(this); form && form != this) form->SetFocusedControl(this);
      break;
    default:
      // The wheel message is left out because its coordinates refer to the screen, not to the
      // client area.
      if (m.Msg >= WM_MOUSEFIRST && m.Msg <= WM_MOUSELAST && m.Msg != WM_MOUSEWHEEL) {
        if (!Dragging() && IsControlMouseMsg(m)) return;
      }
  }
  TControl::WndProc(m);
}

// Sends a notification back to the control it came from, moved up by CN_BASE. True means that the
// child was found, not that it did something with the message; the parent's default handling is
// skipped either way.
bool TWinControl::DoControlMsg(HWND child, TMessage& m) {
  TWinControl* c = FindControl(child);
  if (!c || c == this) return false;
  m.Result = c->Perform(CN_BASE + m.Msg, m.WParam, m.LParam);
  return true;
}

void TWinControl::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      return WMPaint(m);
    case WM_ERASEBKGND:
      return WMEraseBkgnd(m);
    case WM_COMMAND:
      // LParam is zero for menu and accelerator commands, which have no control to return to.
      if (m.LParam && DoControlMsg(reinterpret_cast<HWND>(m.LParam), m)) return;
      return DefaultHandler(m);
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
      if (dis && DoControlMsg(dis->hwndItem, m)) return;
      return DefaultHandler(m);
    }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
      if (mis && handle_) {
        // This message carries no window handle, just the id that CreateWindowHandle assigned.
        HWND child = GetDlgItem(handle_, static_cast<int>(mis->CtlID));
        if (child && DoControlMsg(child, m)) return;
      }
      return DefaultHandler(m);
    }
    case WM_DELETEITEM: {
      auto* dis = reinterpret_cast<DELETEITEMSTRUCT*>(m.LParam);
      if (dis && DoControlMsg(dis->hwndItem, m)) return;
      return DefaultHandler(m);
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (m.LParam && DoControlMsg(reinterpret_cast<HWND>(m.LParam), m)) return;
      return DefaultHandler(m);
    case CN_CTLCOLORMSGBOX:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG:
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLORSTATIC:
      return CNCtlColor(m);
    case WM_WINDOWPOSCHANGED:
      return WMWindowPosChanged(m);
    case WM_SETFOCUS:
      return WMSetFocus(m);
    case WM_KILLFOCUS:
      return WMKillFocus(m);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return WMKeyDown(m, false);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return WMKeyDown(m, true);
    case WM_CHAR:
      return WMChar(m);
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
      return CNKeyDown(m);
    case CN_CHAR:
    case CN_SYSCHAR:
      return CNChar(m);
    case CM_FONTCHANGED:
      return CMFontChanged(m);
    case CM_COLORCHANGED:
      return CMColorChanged(m);
    case CM_CTL3DCHANGED:
      return CMCtl3DChanged(m);
    case CM_PARENTCTL3DCHANGED:
      return CMParentCtl3DChanged(m);
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      return Broadcast(m);
    case CM_RECREATEWND:
      return CMRecreateWnd(m);
    case CM_ENTER:
      return DoEnter();
    case CM_EXIT:
      return DoExit();
    case CM_ENABLEDCHANGED:
      if (handle_) EnableWindow(handle_, Enabled());
      return Invalidate();
    case CM_VISIBLECHANGED:
      return UpdateShowing();
    default:
      return TControl::Dispatch(m);
  }
}

void TWinControl::UpdateShowing() {
  if (Visible()) {
    // Without a parent window there is nothing to show yet; the parent's CreateHandle creates its
    // visible children later.
    if (Parent() && !Parent()->HandleAllocated()) return;
    HandleNeeded();
    ShowWindow(handle_, Parent() ? SW_SHOWNA : SW_SHOW);
  } else if (handle_) {
    ShowWindow(handle_, SW_HIDE);
  }
}

void TWinControl::WMWindowPosChanged(TMessage& m) {
  if (!inSetBounds_) UpdateBounds();
  DefaultHandler(m);
}

void TWinControl::WMSetFocus(TMessage& m) { DefaultHandler(m); }

void TWinControl::WMKillFocus(TMessage& m) { DefaultHandler(m); }

// Offers the key first to the form, if it wants a preview, then to the control, and last to the
// window class. A handler takes the key as a reference: setting it to 0 swallows it, and another
// value is what the next stage receives.
void TWinControl::WMKeyDown(TMessage& m, bool up) {
  if (!ControlStyle().Contains(csNoStdEvents)) {
    WORD key = static_cast<WORD>(m.WParam);
    TShiftState shift = KeyDataToShiftState(m.LParam);
    TCustomForm* form = GetParentForm(this);
    auto alive = AliveToken();
    if (form && form != this && form->KeyPreview()) {
      TWinControl* preview = form;
      if (up)
        preview->KeyUp(key, shift);
      else
        preview->KeyDown(key, shift);
    }
    // The form's handler may have freed this control, so no member may be touched before this
    // test.
    if (!*alive) return;
    if (key != 0) {
      if (up)
        KeyUp(key, shift);
      else
        KeyDown(key, shift);
    }
    if (!*alive || key == 0) return;
    m.WParam = key;
  }
  DefaultHandler(m);
}

void TWinControl::WMChar(TMessage& m) {
  if (!ControlStyle().Contains(csNoStdEvents)) {
    char key = static_cast<char>(m.WParam);
    auto alive = AliveToken();
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) static_cast<TWinControl*>(form)->KeyPress(key);
    if (!*alive) return;
    if (key != 0) KeyPress(key);
    if (!*alive || key == 0) return;
    // Where char is signed, a character such as 0xE4 would otherwise be widened to a value far
    // above 255.
    m.WParam = static_cast<unsigned char>(key);
  }
  DefaultHandler(m);
}

void TWinControl::CNKeyDown(TMessage& m) {
  // Result 1 means the key is used up. It stands for the early return below; the other paths set
  // it back to 0.
  m.Result = 1;
  WORD key = static_cast<WORD>(m.WParam);
  DWORD_PTR mask = 0;
  switch (key) {
    case VK_TAB:
      mask = DLGC_WANTTAB;
      break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      mask = DLGC_WANTARROWS;
      break;
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_CANCEL:
      mask = DLGC_WANTALLKEYS;
      break;
    default:
      break;
  }
  // The form gets the key if the control claims it neither by CM_WANTSPECIALKEY nor by its dialog
  // code. A control that answers DLGC_WANTARROWS keeps the arrow keys but gives up Tab. Other keys
  // have mask 0 and go on as usual.
  if (mask && Perform(CM_WANTSPECIALKEY, key, 0) == 0 &&
      (static_cast<DWORD_PTR>(Perform(WM_GETDLGCODE, 0, 0)) & mask) == 0) {
    TCustomForm* form = GetParentForm(this);
    if (form && form->Perform(CM_DIALOGKEY, key, m.LParam) != 0) return;
  }
  m.Result = 0;
}

void TWinControl::CNChar(TMessage& m) {
  // A letter that the focused control does not take as text may be an accelerator of the
  // form (with Alt always).
  m.Result = 0;
  if (m.Msg == CN_CHAR && (static_cast<DWORD_PTR>(Perform(WM_GETDLGCODE, 0, 0)) & DLGC_WANTCHARS)) return;
  TCustomForm* form = GetParentForm(this);
  if (form && form->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0) m.Result = 1;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  Fire(OnKeyDown, this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
  Fire(OnKeyUp, this, key, shift);
}

void TWinControl::KeyPress(char& key) {
  Fire(OnKeyPress, this, key);
}

void TWinControl::DoEnter() {
  Fire(OnEnter, this);
}

void TWinControl::DoExit() {
  Fire(OnExit, this);
}

void TWinControl::CMFontChanged(TMessage& m) {
  TControl::Dispatch(m);
  if (handle_) Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& m) {
  // The brush comes first, because erasing the background and CNCtlColor both paint with it.
  brush_->SetColor(Color());
  TControl::Dispatch(m);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

// Setting a value explicitly cuts the tie to the parent, even if the value stays the same; the
// children are told only of a real change.
void TWinControl::SetCtl3D(bool value) {
  if (value == ctl3D_ && !parentCtl3D_) return;
  bool changed = value != ctl3D_;
  ctl3D_ = value;
  parentCtl3D_ = false;
  if (changed) Perform(CM_CTL3DCHANGED, 0, 0);
}

void TWinControl::SetParentCtl3D(bool value) {
  if (value == parentCtl3D_) return;
  parentCtl3D_ = value;
  if (value && Parent()) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TWinControl::CMCtl3DChanged(TMessage&) { NotifyControls(CM_PARENTCTL3DCHANGED); }

void TWinControl::CMParentCtl3DChanged(TMessage&) {
  if (!parentCtl3D_ || !Parent()) return;
  // An equal value ends the chain here. Otherwise CM_CTL3DCHANGED carries the change on to this
  // control's children, level by level.
  if (Parent()->Ctl3D() == ctl3D_) return;
  ctl3D_ = Parent()->Ctl3D();
  Perform(CM_CTL3DCHANGED, 0, 0);
}

// Answers the reflected colour query: text and background colours go into the device context and
// the brush handle into Result, from where the parent returns it to the system. brush_ keeps
// owning the handle.
void TWinControl::CNCtlColor(TMessage& m) {
  HDC dc = reinterpret_cast<HDC>(m.WParam);
  SetTextColor(dc, ColorToRGB(Font()->Color()));
  SetBkColor(dc, ColorToRGB(brush_->Color()));
  m.Result = reinterpret_cast<LRESULT>(brush_->Handle());
}
