#pragma once
// Message filter hooks: a modal loop that is not the application's own (a message box's, a
// test's) hands each message to the thread's WH_MSGFILTER hooks before it handles it, so
// that the application can give its windows their keys there too, as its own loop does.

#include "win32/Messages.h"

struct HHOOK__;
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

inline constexpr int WH_MSGFILTER = -1;
// The loop a message filter hook is called from (its code); negative codes are only passed on.
inline constexpr int MSGF_DIALOGBOX = 0;
inline constexpr int MSGF_MESSAGEBOX = 1;
inline constexpr int MSGF_USER = 4096;

// Only WH_MSGFILTER hooks of the calling thread (threadId 0 or its own) are kept; the one
// set last is called first. Null for any other kind.
HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
// The hook after `hook` in the chain, or 0 when there is none.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// Hands `msg` to the chain (lParam the MSG); TRUE when a hook took it, and the caller's loop
// must then leave it alone.
BOOL CallMsgFilterA(LPMSG msg, int code);
