#pragma once
// Starting another program, as WinExec does, and the started program's side of it.
//
// The command line's first word names the program: a DOS path, or a bare name looked for
// beside the calling program and then in the folders of PATH, letter case ignored (a name
// ending in ".exe" also finds the host program without it). The further words are its
// arguments, one argument a word ("double quotes" group blanks into a word); no shell is
// ever involved. The program starts detached (a session of its own, standard input from
// /dev/null) in the caller's current folder. WinExec returns once the program signals that
// it is ready, once it ends or gives up its readiness pipe, or after 5 seconds.

#include "base/Win32Types.h"

// Greater than 31 when the program was started; 0 when the system had no resources left,
// 2 when the program was not found, 3 when a folder of its DOS path was not found, 5 when
// it may not be run, 11 when it is no program. `cmdShow` has no effect here.
UINT WinExec(LPCSTR cmdLine, UINT cmdShow);

namespace w9x::rtl {

// The name of the environment variable that carries the readiness pipe's descriptor.
inline constexpr const char* kReadyFdVariable = "W9X_READY_FD";

// Tells the program that started this one through WinExec that it is ready (a DDE server:
// its service accepts connections). Does nothing when this program was not started so, and
// nothing the second time.
void SignalReady();

// The readiness pipe's descriptor that the starter passed, as long as SignalReady has not
// used it; -1 when there is none. A program that closes what it inherited keeps this one.
int ReadyFd();

}  // namespace w9x::rtl
