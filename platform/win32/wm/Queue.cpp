// The thread's message queue and its timers. Retrieval order: posted messages, input,
// WM_QUIT, WM_PAINT for a window with an invalid region, WM_TIMER for a due timer.

#include <algorithm>

#include "win32/wm/Wm.h"

namespace w9x::win32::wm {
namespace {

// Shortest timer interval in milliseconds; SetTimer and AddInternalTimer raise smaller values, so
// a request for 1 becomes 10.
constexpr UINT kMinimumElapse = 10;
// Peek presents changed surfaces when more than this many milliseconds have passed since the last
// time.
constexpr int kPresentEveryMs = 40;

// Both bounds are inclusive, and 0 with 0 means no filter.
bool InRange(UINT msg, UINT min, UINT max) { return (min == 0 && max == 0) || (msg >= min && msg <= max); }

// A null filter accepts everything, and -1 accepts only messages without a window. Any other
// filter accepts that window and its descendants.
bool ForWindow(HWND filter, HWND hwnd) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) return hwnd == nullptr;
  return hwnd == filter || IsChild(filter, hwnd);
}

void Stamp(MSG& m) {
  m.time = GetTickCount();
  m.pt = S().cursorPos;
}

// Feeds GetMessageTime and GetMessagePos, which thus describe the message last retrieved, not the
// one last queued.
void Retrieved(const MSG& m) {
  S().messageTime = m.time;
  S().messagePos = m.pt;
}

// Runs the window manager's own due timers; they make no messages.
void RunInternalTimers(Clock::time_point now) {
  // Due ids are collected first and looked up again one by one, because an action may add or
  // remove timers and so invalidate iterators into the list.
  std::vector<UINT_PTR> due;
  for (auto& t : S().timers)
    if (t.internal && t.due <= now) due.push_back(t.id);
  for (UINT_PTR id : due) {
    auto& timers = S().timers;
    auto it = std::find_if(timers.begin(), timers.end(),
                           [id](const Timer& t) { return t.internal && t.id == id; });
    if (it == timers.end()) continue;
    // Rescheduled before the action runs, as the iterator may no longer be valid afterwards.
    it->due = now + std::chrono::milliseconds(it->elapse);
    auto action = it->internal;  // the action may remove its own timer
    action();
  }
}

// Picks the due timer that has waited longest, so a fast timer cannot starve a slow one. Timers
// without a window qualify only when there is no window filter. The window manager's own timers
// are run from here too, so they advance only when a peek gets this far.
bool TakeTimer(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  if (!InRange(WM_TIMER, min, max)) return false;
  auto now = Clock::now();
  RunInternalTimers(now);
  Timer* best = nullptr;
  for (auto& t : S().timers)
    if (!t.internal && t.due <= now && (t.hwnd ? ForWindow(filter, t.hwnd) : !filter) &&
        (!best || t.due < best->due))
      best = &t;
  if (!best) return false;
  *out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), 0, {}};
  Stamp(*out);
  // The next one is due a whole interval from now, so a timer that fell behind yields one
  // message, not the ones it missed.
  if (remove) best->due = now + std::chrono::milliseconds(best->elapse);
  return true;
}

bool Peek(MSG* out, HWND filter, UINT min, UINT max, UINT flags) {
  State& s = S();
  const bool remove = flags & PM_REMOVE;
  PumpDriver();
  // A loop that always finds something to do would never let the picture out otherwise.
  if (Clock::now() - s.lastPresent > std::chrono::milliseconds(kPresentEveryMs)) PresentDirty();
  auto takePosted = [&] {
    const auto it = std::find_if(s.posted.begin(), s.posted.end(),
                                 [&](const MSG& m) { return InRange(m.message, min, max) && ForWindow(filter, m.hwnd); });
    if (it == s.posted.end()) return false;
    *out = *it;
    if (remove) s.posted.erase(it);
    Retrieved(*out);
    return true;
  };
  if (takePosted()) return true;
  for (;;) {
    for (auto it = s.input.begin(); it != s.input.end(); ++it) {
      if (InRange(it->msg.message, min, max) && ForWindow(filter, it->msg.hwnd)) {
        *out = it->msg;
        if (out->message >= WM_KEYFIRST && out->message <= WM_KEYLAST) s.lastKey = *it;
        if (remove) s.input.erase(it);
        Retrieved(*out);
        return true;
      }
    }
    if (!ConvertNextRaw()) break;
    // Input the window manager handles itself (a caption button, the host's close) may post.
    if (takePosted()) return true;
  }
  if (s.quitPosted && InRange(WM_QUIT, min, max)) {
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, 0, {}};
    Stamp(*out);
    if (remove) s.quitPosted = false;
    Retrieved(*out);
    return true;
  }
  if (InRange(WM_PAINT, min, max)) {
    if (WindowPtr w = FindPaintTarget(filter)) {
      *out = MSG{w->handle, WM_PAINT, 0, 0, 0, {}};
      Stamp(*out);
      Retrieved(*out);
      return true;  // WM_PAINT stays until the window is validated
    }
  }
  PresentDirty();
  if (TakeTimer(out, filter, min, max, remove)) {
    Retrieved(*out);
    return true;
  }
  return false;
}

int MillisecondsToNextTimer() {
  auto& timers = S().timers;
  if (timers.empty()) return -1;
  auto next = std::min_element(timers.begin(), timers.end(),
                               [](const Timer& a, const Timer& b) { return a.due < b.due; })->due;
  // The cast drops fractions, so 1 is added to avoid waking too early: 4.6 ms gives 4 + 1 = 5. A
  // timer 3 ms overdue gives -3 + 1 = -2, which is returned as 0. With no timers at all the result
  // is -1.
  auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count() + 1;
  return wait < 0 ? 0 : static_cast<int>(std::min<long long>(wait, 0x7FFFFFFF));
}

}  // namespace

// Only moves events into the raw list. Turning them into messages is left to ConvertNextRaw,
// called from Peek.
void PumpDriver() {
  w9x::display::Event e;
  while (Driver().Poll(e)) S().raw.push_back(std::move(e));
}

// Takes ownership of the action and returns an id from a counter separate from the one for thread
// timers. The timer repeats until it is removed.
UINT_PTR AddInternalTimer(UINT elapseMs, std::function<void()> action) {
  Timer t;
  t.id = S().nextInternalTimerId++;
  t.elapse = std::max(elapseMs, kMinimumElapse);
  t.due = Clock::now() + std::chrono::milliseconds(t.elapse);
  t.internal = std::move(action);
  S().timers.push_back(std::move(t));
  return S().timers.back().id;
}

// Matches on window and id alone, so unlike KillTimer it can also remove the window manager's own
// timers.
void RemoveTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = S().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }),
               timers.end());
}

void KillWindowTimers(HWND hwnd) {
  auto& timers = S().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
               timers.end());
}

}  // namespace w9x::win32::wm

using namespace w9x::win32::wm;

// Calls the window procedure directly, past the queue, so the call returns only when the message
// has been handled. An unknown window gives 0.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowPtr w = Find(hwnd);
  return w ? Call(w, msg, wParam, lParam) : 0;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A null window is allowed and makes a thread message; a handle that no longer resolves is
  // refused.
  if (hwnd && !Find(hwnd)) return FALSE;
  MSG m{hwnd, msg, wParam, lParam, 0, {}};
  Stamp(m);
  S().posted.push_back(m);
  return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (threadId != GetCurrentThreadId()) return FALSE;
  return PostMessageA(nullptr, msg, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  S().quitPosted = true;
  S().quitCode = exitCode;
}

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  MSG m{};
  // Peek fills a local message, so the caller's structure is untouched on failure and msg may be
  // null.
  if (!Peek(&m, hwnd, filterMin, filterMax, removeFlags)) return FALSE;
  if (msg) *msg = m;
  return TRUE;
}

// Blocks until a message passes the filters. WM_QUIT ends the usual loop by returning FALSE, but
// the message is still copied out with the exit code in wParam.
BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  MSG m{};
  while (!Peek(&m, hwnd, filterMin, filterMax, PM_REMOVE)) WaitMessage();
  if (msg) *msg = m;
  return m.message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
  State& s = S();
  PumpDriver();
  // Looks at everything queued without regard to a filter, and returns at once if there is work.
  if (!s.posted.empty() || !s.input.empty() || !s.raw.empty() || s.quitPosted || AnyPaintPending())
    return TRUE;
  int timeout = MillisecondsToNextTimer();
  if (timeout == 0) return TRUE;
  // Changed surfaces must reach the screen before the thread sleeps, or they would stay unseen
  // until the next wake-up.
  PresentDirty();
  Driver().Wait(timeout);
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg || !msg->hwnd) {
    if (msg && msg->message == WM_TIMER && msg->lParam) {
      // A thread timer: only a procedure that a live timer was set with is called.
      for (auto& t : S().timers)
        if (!t.hwnd && t.id == msg->wParam && reinterpret_cast<LPARAM>(t.proc) == msg->lParam) {
          t.proc(nullptr, WM_TIMER, msg->wParam, GetTickCount());
          break;
        }
    }
    return 0;
  }
  WindowPtr w = Find(msg->hwnd);
  if (!w || w->destroyed) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    for (auto& t : S().timers)
      if (t.hwnd == msg->hwnd && t.id == msg->wParam && reinterpret_cast<LPARAM>(t.proc) == msg->lParam) {
        TIMERPROC proc = t.proc;
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
      }
    return 0;
  }
  if (msg->message == WM_PAINT) {
    w->beganPaint = false;
    LRESULT r = Call(w, WM_PAINT, msg->wParam, msg->lParam);
    // A procedure that never validates would be asked to paint forever.
    if (!w->beganPaint) {
      w->hasUpdate = false;
      w->eraseNeeded = false;
    }
    // The window painted over its children, which wait to be painted again, and a program
    // busy with its own work dispatches one message now and then: the children are painted
    // with their parent, and the picture is shown now, not once the program is idle.
    if (!w->destroyed) PaintChildrenNow(*w);
    PresentDirty();
    return r;
  }
  return Call(w, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime() { return S().messageTime; }

DWORD GetMessagePos() {
  POINT p = S().messagePos;
  // x goes in the low word and y in the high word: (300,200) gives 200 * 65536 + 300 = 13107500.
  // Negative coordinates keep their low 16 bits, so callers must read the words as signed.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  State& s = S();
  if (hwnd && !Find(hwnd)) return 0;
  if (!hwnd) {
    bool exists = std::any_of(s.timers.begin(), s.timers.end(),
                              [&](const Timer& t) { return !t.hwnd && !t.internal && t.id == id; });
    // Without a window, the given id counts only if it names a live thread timer, which is then
    // replaced. Otherwise a new id is assigned, so callers must use the returned one.
    if (!exists || id == 0) id = s.nextThreadTimerId++;
  }
  elapseMs = std::clamp<UINT>(elapseMs, kMinimumElapse, 0x7FFFFFFF);
  auto due = Clock::now() + std::chrono::milliseconds(elapseMs);
  for (auto& t : s.timers) {
    // Setting an existing timer again changes it in place and restarts its interval, so there are
    // never two with the same window and id.
    if (!t.internal && t.hwnd == hwnd && t.id == id) {
      t.elapse = elapseMs;
      t.proc = proc;
      t.due = due;
      return hwnd && id == 0 ? 1 : id;
    }
  }
  Timer t;
  t.hwnd = hwnd;
  t.id = id;
  t.elapse = elapseMs;
  t.proc = proc;
  t.due = due;
  s.timers.push_back(std::move(t));
  // A window timer may have id 0, but returning 0 would mean failure, so 1 is returned while the
  // timer keeps id 0.
  return hwnd && id == 0 ? 1 : id;
}

// The window manager's own timers are skipped, so a program cannot stop them by guessing an id.
// The result is FALSE when nothing matched. A WM_TIMER already retrieved is not withdrawn.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = S().timers;
  auto before = timers.size();
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [&](const Timer& t) { return !t.internal && t.hwnd == hwnd && t.id == id; }),
               timers.end());
  return timers.size() != before ? TRUE : FALSE;
}
