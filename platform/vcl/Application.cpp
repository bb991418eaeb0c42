// TApplication: the message loop, the application's message box, the standard error box,
// the hint window, and the hidden utility windows.
#include <filesystem>
#include <unordered_map>

#include "rtl/ProgramFile.h"
#include "vcl/Consts.h"
#include "vcl/Forms.h"
#include "win32/Dialogs.h"
#include "win32/Platform.h"

// Creates the global Screen and Application at program start and runs the message loop: each
// message is fetched, keys are first offered to their control, the rest is dispatched, and an
// empty queue leads to Idle. Exceptions leaving a handler go to OnException or an error box, and
// the loop goes on. Hints are driven by two timers on a hidden utility window: moving onto a
// control starts the first, its expiry shows the hint window, and the second hides it again.
// Utility windows share one window class and find their callbacks through a map keyed by handle.
W9X_IMPLEMENT_CLASS(TApplication)

using namespace w9x::vcl;

// Both pointers are null until gGlobals is constructed, so code that runs during static
// initialisation must check them.
TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace w9x::vcl {
int SuspendPropagation();
void ResumePropagation(int saved);
std::vector<HWND> DisableProgramWindows(HWND except);
void EnableProgramWindows(const std::vector<HWND>& list);
}  // namespace w9x::vcl

namespace {
struct GlobalObjects {
  GlobalObjects() {
    // Screen comes first, here and in ResetApplication, so it already exists when Application is
    // constructed.
    Screen = new TScreen(nullptr);
    Application = new TApplication(nullptr);
  }
} gGlobals;

// ---- Utility windows -------------------------------------------------------------------
std::unordered_map<HWND, std::function<void(TMessage&)>>& UtilProcs() {
  // Local to the function so that it is built on first use, whatever the order of static
  // initialisation.
  static std::unordered_map<HWND, std::function<void(TMessage&)>> procs;
  return procs;
}

LRESULT UtilWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = UtilProcs().find(hwnd);
  // Messages sent while CreateWindowExA is still running arrive before the callback is entered in
  // the map, and those sent during destruction arrive after it is erased; both get default
  // handling.
  if (it == UtilProcs().end()) return DefWindowProcA(hwnd, msg, wParam, lParam);
  TMessage m{msg, wParam, lParam, 0};
  // Called through a copy, because the callback may deallocate its own window and so erase the map
  // entry while it runs.
  auto proc = it->second;
  proc(m);
  // A result of 0 counts as not handled, so default processing follows; a timer message ends with
  // the callback.
  if (msg != WM_TIMER && m.Result == 0) return DefWindowProcA(hwnd, msg, wParam, lParam);
  return m.Result;
}
}  // namespace

namespace w9x::vcl {

HWND AllocateHWnd(std::function<void(TMessage&)> proc) {
  static const char* kClass = "TPUtilWindow";
  WNDCLASSA wc{};
  if (!GetClassInfoA(MainInstance(), kClass, &wc)) {
    wc.lpfnWndProc = UtilWindowProc;
    wc.hInstance = MainInstance();
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
  }
  HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, kClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, MainInstance(),
                              nullptr);
  if (hwnd) UtilProcs()[hwnd] = std::move(proc);
  return hwnd;
}

void DeallocateHWnd(HWND hwnd) {
  // Erased before the window is destroyed, so the messages of its destruction no longer reach a
  // callback whose owner may be going away.
  UtilProcs().erase(hwnd);
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

void ResetApplication() {
  // Application goes first, so the components its destructor frees can still use Screen.
  delete Application;
  delete Screen;
  Screen = new TScreen(nullptr);
  Application = new TApplication(nullptr);
}

void ForgetHint(TControl* control) {
  if (Application) Application->ForgetHintControl(control);
}

}  // namespace w9x::vcl

// ---- The hint window -------------------------------------------------------------------
class THintWindow : public TCustomControl {
  W9X_CLASS(THintWindow, TCustomControl)
  explicit THintWindow(TComponent* owner) : TCustomControl(owner) {
    SetVisible(false);
    SetColor(clInfoBk);
  }
  void ActivateHint(POINT screen, const std::string& text) {
    SetCaption(text);
    HDC dc = GetDC(nullptr);
    // The text is measured with the hint's own font on a screen DC; the old font must be selected
    // back before the DC is released.
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // Adds a margin around the text: 60 by 13 becomes 68 by 17. Paint starts the text at 3, 1
    // inside it.
    SetBounds(screen.x, screen.y, size.cx + 8, size.cy + 4);
    // Shown without activation, so the focus stays in the window the user is working in.
    SetWindowPos(Handle(), HWND_TOPMOST, Left(), Top(), Width(), Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
  }
  void ReleaseHint() {
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  }

 protected:
  void CreateParams(TCreateParams& params) override {
    TCustomControl::CreateParams(params);
    // The inherited style is replaced, not extended. As a popup without a parent the window takes
    // screen coordinates and is not clipped by a form.
    params.Style = WS_POPUP | WS_BORDER;
    params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    params.WndParent = nullptr;
  }
  void Paint() override {
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(clInfoBk);
    Canvas()->FillRect(r);
    Canvas()->Font()->SetColor(clInfoText);
    // Cleared only after the fill, so the text is drawn without a background of its own.
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->TextOut(3, 1, Caption());
  }
};
W9X_IMPLEMENT_CLASS(THintWindow)

// ---- TApplication ----------------------------------------------------------------------
TApplication::TApplication(TComponent* owner) : TComponent(owner) {
  // Hooks this thread's modal loops that are not run here, such as those of message boxes and
  // menus, so that MessageFilter sees their keys.
  messageFilter_ = SetWindowsHookExA(WH_MSGFILTER, MessageFilter, nullptr, GetCurrentThreadId());
}

TApplication::~TApplication() {
  if (messageFilter_) UnhookWindowsHookEx(messageFilter_);
  // Needs the hint window and the timer window, so it must run before both are released.
  CancelHint();
  if (hintWindow_) {
    hintWindow_->Free();
    hintWindow_ = nullptr;
  }
  if (hintTimerWnd_) DeallocateHWnd(hintTimerWnd_);
  while (ComponentCount() > 0) Components(ComponentCount() - 1)->Free();
}

void TApplication::FormCreated(TCustomForm* form) {
  try {
    form->AfterConstruction();
  } catch (...) {
    // A form whose AfterConstruction throws is freed before it can become the main form. Otherwise
    // the first form created gets that role and later ones do not change it.
    form->Free();
    throw;
  }
  if (!mainForm_) mainForm_ = form;
}

void TApplication::Run() {
  // A program that sets no title goes by its file's name, on the host too.
  w9x::win32::SetApplicationName(Title());
  // WM_QUIT may already have been taken from the queue during start-up; then the form stays hidden
  // and the loop is not entered.
  if (mainForm_ && !terminated_) mainForm_->Show();
  while (!terminated_) {
    // The try block is inside the loop, so an exception ends the handling of one message, not the
    // program.
    try {
      HandleMessage();
    } catch (...) {
      HandleException(this);
    }
  }
  // The program ends: its windows go, and with them what they hold open.
  CancelHint();
  // Cleared before the components are freed, so it does not point to a destroyed form meanwhile.
  mainForm_ = nullptr;
  while (ComponentCount() > 0) Components(ComponentCount() - 1)->Free();
}

// Only requests the end: terminated_ is set when ProcessMessage takes WM_QUIT from the queue.
void TApplication::Terminate() { PostQuitMessage(0); }

bool TApplication::ProcessMessage(MSG& msg) {
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    // Counts as a processed message, so HandleMessage does not go on to Idle and wait for input
    // that may not come.
    return true;
  }
  // A swallowed key is not translated either, so a handled WM_KEYDOWN produces no WM_CHAR.
  if (!IsKeyMsg(msg)) {
    TranslateMessage(&msg);
    int saved = SuspendPropagation();
    DispatchMessageA(&msg);
    ResumePropagation(saved);
  }
  return true;
}

// Dialog keys and accelerators belong to the application's loops (this one, the modal
// forms' and, through the message filter, foreign modal loops), never to a window procedure
// that a bare DispatchMessageA reaches: before a key is dispatched, the control it goes to
// is offered it as a CN_ notification, in which the form's dialog keys (Tab, Return, Esc,
// the arrows) and accelerators are handled. A non-zero answer swallows the key.
bool TApplication::IsKeyMsg(MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      CancelHint();
      break;
    case WM_CHAR:
    case WM_SYSCHAR:
      break;
    default:
      return false;
  }
  TWinControl* control = FindControl(msg.hwnd);
  // Keys for windows without a control, for controls being designed and during a drag take the
  // normal dispatch.
  if (!control || control->ComponentState().Contains(csDesigning) || control->Dragging()) return false;
  return control->Perform(CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

LRESULT TApplication::MessageFilter(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  // Returning 1 tells the foreign loop that the key is used up. Negative codes must be passed on
  // unexamined, as the hook rules demand.
  if (code >= 0 && msg && Application && Application->messageFilter_ && Application->IsKeyMsg(*msg)) return 1;
  return Application ? CallNextHookEx(Application->messageFilter_, code, wParam, lParam) : 0;
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::HandleMessage() {
  MSG msg;
  if (!ProcessMessage(msg)) Idle();
}

void TApplication::Idle() {
  bool done = true;
  // A handler that sets done to false is called again as long as the queue is empty; otherwise the
  // thread sleeps until the next message.
  if (OnIdle) OnIdle(this, done);
  if (done) WaitMessage();
}

int TApplication::MessageBox(const char* text, const char* caption, UINT flags) {
  CancelHint();
  // Remembered because disabling the windows can move the activation. They must be enabled again
  // before it is restored, and the window may have been destroyed while the box was open.
  HWND active = GetActiveWindow();
  std::vector<HWND> windows = DisableProgramWindows(nullptr);
  int result = MessageBoxA(nullptr, text, caption, flags);
  EnableProgramWindows(windows);
  if (active && IsWindow(active)) SetActiveWindow(active);
  return result;
}

void TApplication::HandleException(TObject* sender) {
  try {
    // Rethrows the exception being handled to sort it by type, so this method may only be called
    // from within a catch block; elsewhere the program would terminate. EAbort ends silently.
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    if (OnException)
      OnException(sender, e);
    else
      ShowException(e);
  } catch (const std::exception& e) {
    // Wrapped so that OnException receives one type for library exceptions too.
    Exception wrapped(e.what());
    if (OnException)
      OnException(sender, wrapped);
    else
      ShowException(wrapped);
  } catch (...) {
    ShowException(Exception("Unbekannte Ausnahme"));
  }
}

void TApplication::ShowException(const std::exception& e) {
  std::string title = Title();
  MessageBox(e.what(), title.c_str(), MB_OK | MB_ICONSTOP);
}

std::string TApplication::ExeName() const { return ParamStr(0); }

void TApplication::SetTitle(const std::string& value) {
  title_ = value;
  // Passes Title() and not value, so an empty title falls back to the program's name.
  w9x::win32::SetApplicationName(Title());
}

std::string TApplication::Title() const {
  if (!title_.empty()) return title_;
  std::string path = ExeName();
  std::string name;
  if (!path.empty()) {
    // "C:\Apps\Tool.exe" gives "Tool.exe" and, after the extension is cut, "Tool".
    std::size_t slash = path.find_last_of("\\/:");
    name = slash == std::string::npos ? path : path.substr(slash + 1);
  } else {
    std::error_code ec;
    // With the error code a failed lookup gives an empty name instead of an exception.
    name = std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
  }
  std::size_t dot = name.find_last_of('.');
  // A leading dot does not start an extension, so ".tool" keeps its name.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// ---- Hints -------------------------------------------------------------------------------
namespace {
constexpr UINT_PTR kHintShowTimer = 1;
constexpr UINT_PTR kHintHideTimer = 2;

// "Save|Writes the file" gives "Save". Without a bar the whole hint is returned; "|Writes the
// file" gives an empty text, for which no hint is shown.
std::string ShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }
}  // namespace

void TApplication::HintMouseMove(TControl* control) {
  // Moves within one control neither restart the timer nor bring back a hint that has timed out.
  if (control == hintControl_) return;
  CancelHint();
  hintControl_ = control;
  if (!control || !showHint_ || !control->ShowHint() || ShortHint(control->Hint()).empty()) return;
  if (!hintTimerWnd_) {
    hintTimerWnd_ = AllocateHWnd([this](TMessage& m) {
      if (m.Msg != WM_TIMER) return;
      // Windows timers repeat, so each is stopped on its first message.
      KillTimer(hintTimerWnd_, m.WParam);
      if (m.WParam == kHintShowTimer)
        HintTimerExpired();
      else
        CancelHint();
    });
  }
  SetTimer(hintTimerWnd_, kHintShowTimer, static_cast<UINT>(hintPause_), nullptr);
}

void TApplication::HintTimerExpired() {
  // A timer message already in the queue can still arrive after the control was forgotten.
  if (!hintControl_) return;
  std::string text = ShortHint(hintControl_->Hint());
  if (OnHint) OnHint(this);
  if (!hintWindow_) hintWindow_ = new THintWindow(nullptr);
  hintWindow_->SetColor(hintColor_);
  POINT p{};
  GetCursorPos(&p);
  // Placed 20 pixels below the pointer so that it is not covered: a pointer at 100, 200 puts the
  // hint at 100, 220.
  hintWindow_->ActivateHint(POINT{p.x, p.y + 20}, text);
  hintShowing_ = true;
  SetTimer(hintTimerWnd_, kHintHideTimer, static_cast<UINT>(hintHidePause_), nullptr);
}

// Stops a pending hint as well as a visible one. hintControl_ is kept, so the hint does not return
// until the pointer has been on another control.
void TApplication::CancelHint() {
  if (hintTimerWnd_) {
    KillTimer(hintTimerWnd_, kHintShowTimer);
    KillTimer(hintTimerWnd_, kHintHideTimer);
  }
  if (hintShowing_ && hintWindow_) hintWindow_->ReleaseHint();
  hintShowing_ = false;
}

void TApplication::ForgetHintControl(TControl* control) {
  // Other controls leave the current hint alone. For the hinted one the pointer must be cleared,
  // or the timer would later read a destroyed control.
  if (control != hintControl_) return;
  CancelHint();
  hintControl_ = nullptr;
}

std::string TApplication::ActiveHint() const {
  // The window keeps its caption while hidden, so the flag decides whether the text still counts.
  return hintShowing_ && hintWindow_ ? hintWindow_->Caption() : std::string();
}
