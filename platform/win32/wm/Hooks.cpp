/*
 * Keeps one chain of message-filter procedures and runs it on demand. CallMsgFilterA enters at the
 * newest hook, and an older one runs only when the procedure before it calls CallNextHookEx with
 * its own handle, which resumes the chain one place further on.
 */
#include "win32/Hooks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "win32/Window.h"

namespace {

struct Hook {
  HHOOK handle;
  HOOKPROC proc;
};

// Newest first.
std::vector<Hook>& Chain() {
  static std::vector<Hook> chain;
  return chain;
}

LRESULT CallFrom(std::size_t at, int code, WPARAM wParam, LPARAM lParam) {
  const std::vector<Hook>& chain = Chain();
  // Running off the end answers 0, so the oldest hook may pass a message on without knowing that
  // it is the last.
  return at < chain.size() ? chain[at].proc(code, wParam, lParam) : 0;
}

}  // namespace

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if (idHook != WH_MSGFILTER || !proc || (threadId != 0 && threadId != GetCurrentThreadId())) return nullptr;
  static std::uintptr_t last = 0;
  // Handles count up from 1, so a valid one is not null.
  const auto handle = reinterpret_cast<HHOOK>(++last);
  Chain().insert(Chain().begin(), Hook{handle, proc});
  return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto& chain = Chain();
  const auto it = std::find_if(chain.begin(), chain.end(), [hook](const Hook& h) { return h.handle == hook; });
  if (it == chain.end()) return FALSE;
  chain.erase(it);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  const auto& chain = Chain();
  const auto it = std::find_if(chain.begin(), chain.end(), [hook](const Hook& h) { return h.handle == hook; });
  if (it == chain.end()) return 0;
  return CallFrom(static_cast<std::size_t>(it - chain.begin()) + 1, code, wParam, lParam);
}

BOOL CallMsgFilterA(LPMSG msg, int code) {
  if (!msg) return FALSE;
  return CallFrom(0, code, 0, reinterpret_cast<LPARAM>(msg)) != 0 ? TRUE : FALSE;
}
