#pragma once
// Forms, the application object and the screen.
//
// A form class:
//   class TLangForm : public TForm {
//     W9X_CLASS(TLangForm, TForm)
//     explicit TLangForm(TComponent* owner) : TForm(owner) {}
//     TRadioButton* EngCheck = nullptr;               // filled from the description
//     void BitBtn1Click(TObject* Sender);             // bound by name
//     static void Publish(w9x::vcl::Published<TLangForm>& p) {
//       p.Field("EngCheck", &TLangForm::EngCheck);
//       p.Method("BitBtn1Click", &TLangForm::BitBtn1Click);
//     }
//   };
//   W9X_IMPLEMENT_CLASS(TLangForm)  // in the source file
// Its description (LangFUnit.dfm, "object LangForm: TLangForm ... end") is compiled into
// the program by w9x_add_forms() and read when the form is created.

#include <functional>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "win32/Dialogs.h"
#include "win32/Hooks.h"
#include "win32/Platform.h"

enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
W9X_ENUM_IDENTS(TBorderIcon, "biSystemMenu", "biMinimize", "biMaximize", "biHelp");
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
W9X_ENUM_IDENTS(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter");
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
W9X_ENUM_IDENTS(TFormStyle, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop");
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
W9X_ENUM_IDENTS(TWindowState, "wsNormal", "wsMinimized", "wsMaximized");

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = IDOK;
inline constexpr TModalResult mrCancel = IDCANCEL;
inline constexpr TModalResult mrAbort = IDABORT;
inline constexpr TModalResult mrRetry = IDRETRY;
inline constexpr TModalResult mrIgnore = IDIGNORE;
inline constexpr TModalResult mrYes = IDYES;
inline constexpr TModalResult mrNo = IDNO;
inline constexpr TModalResult mrAll = IDNO + 1;

namespace w9x::vcl {
// The names of the modal results, for ModalResult properties ("mrOk").
const std::vector<IdentValue>& ModalResultIdents();
}  // namespace w9x::vcl

class TCustomForm : public TWinControl {
  W9X_CLASS(TCustomForm, TWinControl)
  // An empty form; TForm's descendants read their description in AfterConstruction.
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;
  // Reads the description, then OnCreate, then shows the form when it says Visible.
  void AfterConstruction() override;
  void BeforeDestruction() override;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons value);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition value);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle value) { formStyle_ = value; }
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState value);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  int PixelsPerInch() const { return 96; }
  void SetPixelsPerInch(int) {}
  int TextHeight() const { return textHeight_; }
  void SetTextHeight(int value) { textHeight_ = value; }
  // A bitmap resource name for the window's icon.
  const std::string& Icon() const { return icon_; }
  void SetIcon(const std::string& name);
  TCanvas* Canvas() const { return canvas_.get(); }

  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  bool Active() const { return active_; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  bool Modal() const { return modal_; }

  void Show();
  void Hide();
  // Disables the program's other windows, shows the form and runs the message loop until
  // ModalResult is set; OnActivate when the display begins and OnDeactivate when it ends,
  // once each; then hides the form and gives the activation back.
  TModalResult ShowModal();
  // OnCloseQuery, then OnClose with caHide; closing the main form ends the program.
  void Close();
  virtual bool CloseQuery();
  // Destroys the form once the messages being handled are done.
  void Release();
  // Called when the focus moves to `control` inside this form.
  void SetFocusedControl(TWinControl* control);
  // Forgets a control of this form that is going away.
  void ControlRemoved(TControl* control);
  void SetClientWidth(int value) override;
  void SetClientHeight(int value) override;
  TRect ClientRect() override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnPaint;
  TNotifyEvent OnResize;

  void Dispatch(TMessage& message) override;
  static void Publish(w9x::vcl::Published<TCustomForm>& p);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void PaintWindow(HDC dc) override;
  void Loaded() override;
  virtual void DoCreate();
  virtual void DoClose(TCloseAction& action);
  virtual void Activate();
  virtual void Deactivate();
  void SetVisibleState(bool visible);

 private:
  friend class TScreen;
  void CloseModal();
  void PlaceWindow();
  void WMActivate(TMessage& m);
  void WMClose(TMessage& m);
  void WMCommand(TMessage& m);
  void CMDialogKey(TMessage& m);
  void CMDialogChar(TMessage& m);
  void ApplyPendingClientSize();
  // The styles of the border, the border icons, the form style and the window state.
  void AddFrameStyle(TCreateParams& params) const;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_ = {biSystemMenu, biMinimize, biMaximize};
  TPosition position_ = poDesigned;
  TFormStyle formStyle_ = fsNormal;
  TWindowState windowState_ = wsNormal;
  bool keyPreview_ = false;
  int textHeight_ = 13;
  std::string icon_;
  std::unique_ptr<TControlCanvas> canvas_;
  TWinControl* activeControl_ = nullptr;
  TWinControl* focusedControl_ = nullptr;
  bool active_ = false;
  bool modal_ = false;
  bool placed_ = false;
  TModalResult modalResult_ = mrNone;
  int pendingClientWidth_ = -1;
  int pendingClientHeight_ = -1;
};

// A form with every member published for descriptions.
class TForm : public TCustomForm {
  W9X_CLASS(TForm, TCustomForm)
  using TCustomForm::TCustomForm;
  static void Publish(w9x::vcl::Published<TForm>& p);
};

class TScreen : public TComponent {
  W9X_CLASS(TScreen, TComponent)
  explicit TScreen(TComponent* owner) : TComponent(owner) {}
  int Width() const;
  int Height() const;
  TCustomForm* ActiveForm() const { return activeForm_; }
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TCustomForm* Forms(int index) const { return forms_.at(static_cast<std::size_t>(index)); }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);
  // Makes `form` the program's active form: OnDeactivate of the one before, then OnActivate
  // of this one, and only when it really changes.
  void SetActiveForm(TCustomForm* form);
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);

 private:
  std::vector<TCustomForm*> forms_;
  TCustomForm* activeForm_ = nullptr;
  TCursor cursor_ = crDefault;
};

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

class THintWindow;

class TApplication : public TComponent {
  W9X_CLASS(TApplication, TComponent)
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  // The host display starts meanwhile the program creates its forms.
  void Initialize() { w9x::win32::StartDisplay(); }
  // Creates a form (its reference is set before its OnCreate runs); the first one created
  // is the main form.
  template <class T>
  void CreateForm(T*& reference) {
    T* form = new T(this);
    reference = form;
    FormCreated(form);
  }
  // Shows the main form and handles messages until the program is ended.
  void Run();
  // Posts the quit request: the caller runs on; the loop ends when it takes the request.
  void Terminate();
  bool Terminated() const { return terminated_; }
  void ProcessMessages();
  // Waits for one message and handles it (idle work when the queue is empty).
  void HandleMessage();

  // MessageBoxA with the program's windows disabled meanwhile and the active window
  // active again afterwards. A null caption shows the system's default title.
  int MessageBox(const char* text, const char* caption, UINT flags);
  // The standard error box for an exception that reached the message loop (or OnException
  // when assigned); EAbort passes silently. Call it from a catch handler.
  void HandleException(TObject* sender);
  void ShowException(const std::exception& e);

  std::string Title() const;
  // The title is the name the host's task bar shows for the program.
  void SetTitle(const std::string& value);
  std::string ExeName() const;
  TCustomForm* MainForm() const { return mainForm_; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value) { showHint_ = value; }
  int HintPause() const { return hintPause_; }
  void SetHintPause(int ms) { hintPause_ = ms; }
  int HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(int ms) { hintHidePause_ = ms; }
  TColor HintColor() const { return hintColor_; }
  void SetHintColor(TColor value) { hintColor_ = value; }
  void CancelHint();
  // The hint shown now (empty when none), for tests.
  std::string ActiveHint() const;

  TExceptionEvent OnException;
  TIdleEvent OnIdle;
  TNotifyEvent OnHint;

  // The mouse moved over `control`: the hint window follows once the mouse rests.
  void HintMouseMove(TControl* control);
  void ForgetHintControl(TControl* control);

 private:
  void FormCreated(TCustomForm* form);
  bool ProcessMessage(MSG& msg);
  bool IsKeyMsg(MSG& msg);
  static LRESULT MessageFilter(int code, WPARAM wParam, LPARAM lParam);
  HHOOK messageFilter_ = nullptr;
  void Idle();
  void HintTimerExpired();
  TCustomForm* mainForm_ = nullptr;
  std::string title_;
  bool terminated_ = false;
  bool showHint_ = true;
  int hintPause_ = 500;
  int hintHidePause_ = 2500;
  TColor hintColor_ = clInfoBk;
  TControl* hintControl_ = nullptr;
  THintWindow* hintWindow_ = nullptr;
  HWND hintTimerWnd_ = nullptr;
  bool hintShowing_ = false;
};

extern TApplication* Application;
extern TScreen* Screen;

namespace w9x::vcl {
// The form a control lies on; null when none.
TCustomForm* GetParentForm(TControl* control);
// While set, a form read from its description skips OnCreate and is never shown: the
// build's check of the descriptions.
void SetFormCheckMode(bool on);
bool FormCheckMode();
// Creates each named form class from its description, headless, and reports every
// unknown class, property or handler on stderr; 0 when all loaded.
int CheckForms(int argc, char** argv);
// A fresh application and screen object (tests).
void ResetApplication();
// A hidden window whose messages go to `proc` (timers, the drag machinery).
HWND AllocateHWnd(std::function<void(TMessage&)> proc);
void DeallocateHWnd(HWND hwnd);
}  // namespace w9x::vcl
