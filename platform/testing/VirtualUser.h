#pragma once
// The virtual user of the tests: finds windows and controls, clicks, presses keys and types
// through the same input road a real user's events take (InjectInput, then the window
// manager's queue), waits while pumping the queue, answers message boxes by clicking their
// buttons, and captures pictures.
//
//   w9x::testing::VirtualUser user;
//   user.AnswerNextMessageBox(IDOK);       // before the action that opens the box
//   user.Click(user.FindControlByText(form, "Delete"));
//   EXPECT_EQ(user.MessageBoxes().at(0).text, "You delete all program files!");
//
// Every action pumps the queue until it is empty before it returns, so its effect can be
// checked at once; inside a message box handler (OnNextMessageBox) actions only inject, and
// the box's own loop takes the input. A wait that runs out fails the current test.

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/Event.h"
#include "display/Surface.h"
#include "win32/Win32.h"
#include "win32/controls/MessageBoxHook.h"

namespace w9x::testing {

// A message box as it was shown, and how the virtual user answered it.
struct MessageBoxRecord {
  std::string text;
  std::string caption;  // as shown; the system's "Error" ("Fehler") when none was given
  bool hasCaption = false;
  UINT flags = 0;
  int clicked = 0;       // the id of the button the virtual user clicked; 0 if it pressed keys
  bool expected = true;  // false: no answer was scheduled (the test fails)
};

enum Modifier : unsigned {
  kNoModifier = 0,
  kShift = 1,
  kCtrl = 2,
  kAlt = 4,
};

class VirtualUser {
 public:
  using MessageBoxHandler = std::function<void(HWND box, const MessageBoxRecord& record)>;

  explicit VirtualUser(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  ~VirtualUser();
  VirtualUser(const VirtualUser&) = delete;
  VirtualUser& operator=(const VirtualUser&) = delete;

  // ---- Finding ----------------------------------------------------------------------------
  // Top-level windows of this thread; visible ones first. Null when there is none.
  static HWND FindWindowByCaption(std::string_view caption);
  static HWND FindWindowByClass(std::string_view className);
  // Descendants of `parent` at any depth, in z-order. Texts compare with '&' marks removed.
  static HWND FindControl(HWND parent, int id);
  static HWND FindControlByClass(HWND parent, std::string_view className, int index = 0);
  static HWND FindControlByText(HWND parent, std::string_view text);
  // The name the forms library registered (w9x::win32::RegisterControlName or its resolver).
  static HWND FindControlByName(HWND parent, std::string_view name);

  // ---- Mouse ------------------------------------------------------------------------------
  // At the window's centre, or at a point in its client coordinates.
  void Click(HWND hwnd, std::optional<POINT> client = std::nullopt);
  void DoubleClick(HWND hwnd, std::optional<POINT> client = std::nullopt);
  void RightClick(HWND hwnd, std::optional<POINT> client = std::nullopt);
  // The parts of a drag: press, move with the button held, release.
  void MouseDown(HWND hwnd, POINT client);
  void MouseMove(HWND hwnd, POINT client);
  void MouseUp(HWND hwnd, POINT client);

  // ---- Keyboard ---------------------------------------------------------------------------
  // Presses and releases a key (with modifiers held around it); the key types nothing.
  void PressKey(int vk, unsigned modifiers = kNoModifier);
  // Types Windows-1252 text: one key press carrying its character per byte.
  void TypeText(std::string_view cp1252);

  // Does what `actions` does with this virtual user without handling any of its input in
  // between, then pumps: for input that a loop opened by earlier input must take, as a menu's
  // loop takes the keys and clicks that follow the one that opened it.
  void Batch(const std::function<void()>& actions);

  // ---- The queue --------------------------------------------------------------------------
  // Handles every message that is waiting, then returns; never waits.
  void Pump();
  // Pumps until `condition` holds; when the time-out passes first, the test fails with
  // `what` and the answer is false.
  bool WaitUntil(const std::function<bool()>& condition, std::string_view what = "a condition",
                 std::optional<std::chrono::milliseconds> timeout = std::nullopt);
  // When on, the pump passes each message through IsDialogMessageA of its top-level window
  // first, as a dialog's own loop does.
  void SetDialogKeys(bool on) { dialogKeys_ = on; }
  // A WM_QUIT that the pump took (the program asked to end).
  bool QuitPosted() const { return quitPosted_; }
  int QuitCode() const { return quitCode_; }

  // ---- Message boxes ----------------------------------------------------------------------
  // The next box that opens is answered by clicking the button with this id (IDOK, ...).
  void AnswerNextMessageBox(int buttonId);
  // The next box that opens is handed to `handler`, from inside the box's own loop; what the
  // handler does with this virtual user is only injected, and the box's loop handles it.
  void OnNextMessageBox(MessageBoxHandler handler);
  // Every box shown since this virtual user was made, in order.
  const std::vector<MessageBoxRecord>& MessageBoxes() const { return boxes_; }
  std::size_t PendingMessageBoxAnswers() const { return pending_.size(); }

  // ---- Pictures ---------------------------------------------------------------------------
  // What the user sees of a window, painted up to date: a top-level window with its frame, a
  // control cut out of its top-level window.
  display::Surface Capture(HWND hwnd);
  bool CapturePng(HWND hwnd, const std::string& path);

  // The screen point of a window's centre or of one of its client points.
  static POINT ScreenPoint(HWND hwnd, std::optional<POINT> client);

 private:
  void OnMessageBox(const win32::MessageBoxEvent& event);
  void MoveTo(POINT screen);
  void Mouse(POINT screen, bool down, display::MouseButton button);
  void Key(int vk, bool down, const std::string& textUtf8 = {});
  void AfterInput();
  void ClickButtonOf(HWND box, int id, MessageBoxRecord& record);
  void AnswerCautiously(HWND box, MessageBoxRecord& record);

  std::chrono::milliseconds timeout_;
  std::deque<MessageBoxHandler> pending_;
  std::vector<MessageBoxRecord> boxes_;
  win32::MessageBoxObserver previousObserver_;
  int insideBox_ = 0;
  int batched_ = 0;
  bool dialogKeys_ = false;
  bool quitPosted_ = false;
  int quitCode_ = 0;
};

}  // namespace w9x::testing
