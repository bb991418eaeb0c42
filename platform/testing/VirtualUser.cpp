/*
 * Turns test actions into display events for InjectInput and then lets AfterInput decide whether
 * the thread's queue is pumped at once or the input stays waiting. Two counters, insideBox_ and
 * batched_, carry that decision. Message boxes come the other way: an observer set by the
 * constructor records each box in boxes_ and takes the oldest entry of pending_ to answer it, so
 * answers are used in the order in which they were scheduled. The finders keep no state and walk
 * the window tree afresh on each call.
 */
#include "testing/VirtualUser.h"

#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <utility>

#include "base/Cp1252.h"
#include "win32/Platform.h"
#include "win32/controls/ControlNames.h"

namespace w9x::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The buffer has one char more than the reported length for the terminating null. The text is then
// cut to the count really copied, so neither the null nor unused room stays in it.
std::string TextOf(HWND hwnd) {
  const int length = GetWindowTextLengthA(hwnd);
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  const int got = GetWindowTextA(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return text;
}

std::string ClassOf(HWND hwnd) {
  char name[256] = {};
  GetClassNameA(hwnd, name, sizeof(name));
  return name;
}

// "&Cancel" reads "Cancel"; "&&" is one ampersand.
std::string WithoutMarks(std::string_view text) {
  // A mark is skipped and the character after it is taken unseen, which is how the second '&' of a
  // pair survives. A lone '&' at the very end has nothing to mark and is kept.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out.push_back(text[i]);
  }
  return out;
}

// Both sides lose their marks, so "Cancel" and "&Cancel" each find "&Cancel". An ampersand that is
// part of the text must be doubled in `wanted` too: "R&&D" finds a control with the text "R&&D",
// but "R&D" reads "RD" and does not.
bool SameText(std::string_view shown, std::string_view wanted) {
  return shown == wanted || WithoutMarks(shown) == WithoutMarks(wanted);
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> all;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  // The partition is stable, so visible windows keep their enumeration order among themselves, as
  // do the hidden ones behind them. A finder thus prefers a visible window to a hidden one with
  // the same caption or class.
  std::stable_partition(all.begin(), all.end(), [](HWND w) { return IsWindowVisible(w) != 0; });
  return all;
}

// Depth first: a window comes before its own children, and these come before its next sibling.
// "First match" and the index of FindControlByClass rest on this order.
void Descendants(HWND parent, std::vector<HWND>& out) {
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    out.push_back(w);
    Descendants(w, out);
  }
}

template <class Match>
HWND FindDescendant(HWND parent, Match match) {
  std::vector<HWND> all;
  Descendants(parent, all);
  for (HWND w : all) {
    if (match(w)) return w;
  }
  return nullptr;
}

// The climb tests WS_CHILD and not just for a parent, because GetParent of an owned popup answers
// its owner; a dialog must count as its own top-level window.
HWND TopLevelOf(HWND hwnd) {
  while (hwnd && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
  return hwnd;
}

// Letters share the key code of their capital: 'a' is 97 - 97 + 65 = 65, the same as 'A'. Whether
// a capital was typed shows only in the text that the key event carries, as TypeText presses no
// Shift.
int VkOfCharacter(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  if (c == ' ') return VK_SPACE;
  return 0;  // typed text that no key of its own brings
}

}  // namespace

// The observer holds `this`, so the object must stay where it is while it is installed. Virtual
// users that overlap must end in reverse order of their making, since each puts back the observer
// it found.
VirtualUser::VirtualUser(std::chrono::milliseconds timeout) : timeout_(timeout) {
  previousObserver_ = win32::SetMessageBoxObserver(
      [this](const win32::MessageBoxEvent& event) { OnMessageBox(event); });
}

VirtualUser::~VirtualUser() {
  win32::SetMessageBoxObserver(std::move(previousObserver_));
  // An answer left over means that the expected box never came, which would otherwise pass
  // unnoticed.
  if (!pending_.empty()) {
    ADD_FAILURE() << pending_.size() << " message box answer(s) were scheduled but no box opened";
  }
}

// ---- Finding ---------------------------------------------------------------------------------

HWND VirtualUser::FindWindowByCaption(std::string_view caption) {
  for (HWND w : TopLevelWindows()) {
    if (TextOf(w) == caption) return w;
  }
  return nullptr;
}

HWND VirtualUser::FindWindowByClass(std::string_view className) {
  const std::string wanted(className);
  for (HWND w : TopLevelWindows()) {
    if (strcasecmp(ClassOf(w).c_str(), wanted.c_str()) == 0) return w;
  }
  return nullptr;
}

HWND VirtualUser::FindControl(HWND parent, int id) {
  return FindDescendant(parent, [id](HWND w) { return GetDlgCtrlID(w) == id; });
}

HWND VirtualUser::FindControlByClass(HWND parent, std::string_view className, int index) {
  const std::string wanted(className);
  int seen = 0;
  // The count goes up only for windows of the right class, because && stops before seen++ for the
  // others. With index 1 the first match compares 0 and the second compares 1, which is the one
  // returned.
  return FindDescendant(parent, [&](HWND w) {
    return strcasecmp(ClassOf(w).c_str(), wanted.c_str()) == 0 && seen++ == index;
  });
}

HWND VirtualUser::FindControlByText(HWND parent, std::string_view text) {
  return FindDescendant(parent, [text](HWND w) { return SameText(TextOf(w), text); });
}

HWND VirtualUser::FindControlByName(HWND parent, std::string_view name) {
  return FindDescendant(parent, [name](HWND w) { return win32::ControlName(w) == name; });
}

// ---- Input -----------------------------------------------------------------------------------

POINT VirtualUser::ScreenPoint(HWND hwnd, std::optional<POINT> client) {
  if (client) {
    POINT p = *client;
    ClientToScreen(hwnd, &p);
    return p;
  }
  // Without a point the centre of the whole window rectangle is used, frame included: edges 100
  // and 180 give 140.
  RECT r{};
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void VirtualUser::Mouse(POINT screen, bool down, display::MouseButton button) {
  display::Event e;
  e.type = down ? display::EventType::ButtonDown : display::EventType::ButtonUp;
  e.x = screen.x;
  e.y = screen.y;
  e.button = button;
  win32::InjectInput(e);
}

void VirtualUser::MoveTo(POINT screen) {
  display::Event e;
  e.type = display::EventType::MouseMove;
  e.x = screen.x;
  e.y = screen.y;
  win32::InjectInput(e);
}

void VirtualUser::Key(int vk, bool down, const std::string& textUtf8) {
  display::Event e;
  e.type = down ? display::EventType::KeyDown : display::EventType::KeyUp;
  e.vk = vk;
  // The text belongs to the press alone; the release carries none, so a character is not brought
  // twice.
  if (down) e.text = textUtf8;
  win32::InjectInput(e);
}

// Inside a box handler the box's own loop must take the input, and within a batch the input must
// pile up. Either counter above zero therefore holds the pump back.
void VirtualUser::AfterInput() {
  if (insideBox_ == 0 && batched_ == 0) Pump();
}

// A counter rather than a flag lets batches nest: an inner one ends with batched_ at 1 and does
// not pump, and the outermost brings it to 0 and does.
void VirtualUser::Batch(const std::function<void()>& actions) {
  ++batched_;
  actions();
  --batched_;
  AfterInput();
}

void VirtualUser::MouseMove(HWND hwnd, POINT client) {
  ASSERT_TRUE(IsWindow(hwnd)) << "no window to move the mouse over";
  MoveTo(ScreenPoint(hwnd, client));
  AfterInput();
}

void VirtualUser::MouseDown(HWND hwnd, POINT client) {
  ASSERT_TRUE(IsWindow(hwnd)) << "no window to press the mouse button on";
  const POINT p = ScreenPoint(hwnd, client);
  // The pointer is moved first, so that the window sees it arrive before the button goes down, as
  // with a real mouse.
  MoveTo(p);
  Mouse(p, true, display::MouseButton::Left);
  AfterInput();
}

void VirtualUser::MouseUp(HWND hwnd, POINT client) {
  ASSERT_TRUE(IsWindow(hwnd)) << "no window to release the mouse button on";
  Mouse(ScreenPoint(hwnd, client), false, display::MouseButton::Left);
  AfterInput();
}

void VirtualUser::Click(HWND hwnd, std::optional<POINT> client) {
  ASSERT_TRUE(IsWindow(hwnd)) << "no window to click";
  const POINT p = ScreenPoint(hwnd, client);
  MoveTo(p);
  Mouse(p, true, display::MouseButton::Left);
  Mouse(p, false, display::MouseButton::Left);
  AfterInput();
}

void VirtualUser::DoubleClick(HWND hwnd, std::optional<POINT> client) {
  ASSERT_TRUE(IsWindow(hwnd)) << "no window to double-click";
  const POINT p = ScreenPoint(hwnd, client);
  MoveTo(p);
  for (int i = 0; i < 2; ++i) {
    Mouse(p, true, display::MouseButton::Left);
    Mouse(p, false, display::MouseButton::Left);
  }
  AfterInput();
}

void VirtualUser::RightClick(HWND hwnd, std::optional<POINT> client) {
  ASSERT_TRUE(IsWindow(hwnd)) << "no window to right-click";
  const POINT p = ScreenPoint(hwnd, client);
  MoveTo(p);
  Mouse(p, true, display::MouseButton::Right);
  Mouse(p, false, display::MouseButton::Right);
  AfterInput();
}

// Modifiers go down before the key and come up after it in reverse order, so they are held for
// both its press and its release.
void VirtualUser::PressKey(int vk, unsigned modifiers) {
  if (modifiers & kCtrl) Key(VK_CONTROL, true);
  if (modifiers & kShift) Key(VK_SHIFT, true);
  if (modifiers & kAlt) Key(VK_MENU, true);
  Key(vk, true);
  Key(vk, false);
  if (modifiers & kAlt) Key(VK_MENU, false);
  if (modifiers & kShift) Key(VK_SHIFT, false);
  if (modifiers & kCtrl) Key(VK_CONTROL, false);
  AfterInput();
}

void VirtualUser::TypeText(std::string_view cp1252) {
  for (char c : cp1252) {
    const auto byte = static_cast<unsigned char>(c);
    const int vk = VkOfCharacter(byte);
    Key(vk, true, rtl::Cp1252ToUtf8(std::string(1, c)));
    Key(vk, false);
  }
  AfterInput();
}

// ---- The queue -------------------------------------------------------------------------------

void VirtualUser::Pump() {
  // A bound, so that a timer due again at once cannot keep the pump from returning.
  constexpr int kMaxMessages = 100000;
  MSG msg{};
  for (int n = 0; n < kMaxMessages && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
    if (msg.message == WM_QUIT) {
      // The quit is only noted and the pump goes on, so messages behind it are still handled and
      // the test can go on using its windows.
      quitPosted_ = true;
      quitCode_ = static_cast<int>(msg.wParam);
      continue;
    }
    // The pump stands in for the program's own loop: the program's handling of keys
    // before dispatch (its dialog keys) runs through its message filter.
    if (CallMsgFilterA(&msg, MSGF_USER)) continue;
    // Messages posted to the thread have no window, hence no dialog to ask, and go straight to
    // dispatch.
    if (dialogKeys_ && msg.hwnd) {
      if (HWND top = TopLevelOf(msg.hwnd); top && IsDialogMessageA(top, &msg)) continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The condition is tested after each pump and before the deadline, so it is tested at least once
// even with a time-out of zero, and one that comes true in the last round still counts.
bool VirtualUser::WaitUntil(const std::function<bool()>& condition, std::string_view what,
                            std::optional<std::chrono::milliseconds> timeout) {
  const auto deadline = Clock::now() + timeout.value_or(timeout_);
  // A thread timer wakes WaitMessage now and then, so that a condition that no message
  // announces is still seen in time.
  const UINT_PTR tick = SetTimer(nullptr, 0, 10, nullptr);
  bool held = false;
  for (;;) {
    Pump();
    if (condition()) {
      held = true;
      break;
    }
    if (Clock::now() >= deadline) break;
    // If no timer could be made, nothing would be sure to end the wait, so the loop then polls
    // without sleeping.
    if (tick) WaitMessage();
  }
  if (tick) KillTimer(nullptr, tick);
  if (!held) ADD_FAILURE() << "timed out waiting for " << what;
  return held;
}

// ---- Message boxes ---------------------------------------------------------------------------

void VirtualUser::AnswerNextMessageBox(int buttonId) {
  // The handler is given a const record, but the answer has to be noted in it. OnMessageBox has
  // just appended that record, so boxes_.back() is the same one.
  pending_.push_back([this, buttonId](HWND box, const MessageBoxRecord&) {
    ClickButtonOf(box, buttonId, boxes_.back());
  });
}

void VirtualUser::OnNextMessageBox(MessageBoxHandler handler) { pending_.push_back(std::move(handler)); }

void VirtualUser::ClickButtonOf(HWND box, int id, MessageBoxRecord& record) {
  HWND button = GetDlgItem(box, id);
  if (!button) {
    ADD_FAILURE() << "the message box \"" << record.text << "\" has no button with id " << id;
    AnswerCautiously(box, record);
    return;
  }
  record.clicked = id;
  Click(button);
}

// A box left unanswered would keep its loop, and the test, waiting for ever.
void VirtualUser::AnswerCautiously(HWND box, MessageBoxRecord& record) {
  // The order prefers the answer that changes least: a Yes/No box gets No, and Abort/Retry/Ignore
  // gets Abort. Each id is checked first, so ClickButtonOf finds its button and does not come back
  // here.
  for (int id : {IDCANCEL, IDNO, IDABORT, IDOK}) {
    if (GetDlgItem(box, id)) {
      ClickButtonOf(box, id, record);
      return;
    }
  }
}

void VirtualUser::OnMessageBox(const win32::MessageBoxEvent& event) {
  MessageBoxRecord record;
  record.text = event.text;
  record.caption = event.caption;
  record.hasCaption = event.hasCaption;
  record.flags = event.flags;
  boxes_.push_back(record);
  ++insideBox_;
  if (!pending_.empty()) {
    // The handler leaves the queue before it runs, so it may itself schedule the answer for a
    // following box.
    MessageBoxHandler handler = std::move(pending_.front());
    pending_.pop_front();
    handler(event.box, boxes_.back());
  } else {
    boxes_.back().expected = false;
    ADD_FAILURE() << "a message box opened that the test did not expect: caption \"" << event.caption
                  << "\", text \"" << event.text << "\"";
    AnswerCautiously(event.box, boxes_.back());
  }
  --insideBox_;
}

// ---- Pictures --------------------------------------------------------------------------------

display::Surface VirtualUser::Capture(HWND hwnd) {
  HWND top = TopLevelOf(hwnd);
  if (!top) return {};
  UpdateWindow(top);
  if (insideBox_ == 0) Pump();
  display::Surface whole = win32::CaptureWindow(top);
  if (hwnd == top) return whole;
  RECT outer{};
  RECT inner{};
  GetWindowRect(top, &outer);
  GetWindowRect(hwnd, &inner);
  display::Surface part(inner.right - inner.left, inner.bottom - inner.top);
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) {
      const int sx = inner.left - outer.left + x;
      const int sy = inner.top - outer.top + y;
      if (whole.Contains(sx, sy)) part.Set(x, y, whole.At(sx, sy));
    }
  }
  return part;
}

// Writes the whole top-level window, also when `hwnd` is one of its controls.
bool VirtualUser::CapturePng(HWND hwnd, const std::string& path) {
  HWND top = TopLevelOf(hwnd);
  if (!top) return false;
  UpdateWindow(top);
  if (insideBox_ == 0) Pump();
  return win32::CaptureWindowPng(top, path);
}

}  // namespace w9x::testing
