#pragma once
// The program's own file and its command line, in DOS form.

#include <string>

#include "base/Win32Types.h"

namespace w9x::rtl {

// The running program's file as a DOS path ("Z:\HOME\USER\PKG\Install" for
// /home/user/pkg/Install), through the drive map; empty when no drive covers it.
std::string ModuleFileName();

// Whether a DOS path leads to the folder that holds the running program's file: a DOS form
// may read back as another folder (a name that ends in a dot loses it), or as none.
bool IsModuleFolder(const std::string& dosFolder);

}  // namespace w9x::rtl

// 0: the program's file (as ModuleFileName); 1 to ParamCount(): the arguments as given,
// Windows-1252; anything else: empty.
std::string ParamStr(int index);
int ParamCount();

// Only the running program (module null) has a file here. Copies at most size - 1
// characters and a terminating zero; returns the characters copied, 0 on failure.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
