#include "dde/DdeClient.h"

#include "rtl/ProgramStart.h"

namespace w9x::dde {

bool StartServerProgram(const std::string& commandLine) {
  // SW_SHOWMINNOACTIVE: a server comes up minimised and takes no focus from the caller.
  // (Spelt out: win32/Messages.h and rtl/ProgramStart.h both declare the SW_ values.)
  constexpr UINT kShowMinimizedNoActivate = 7;
  // WinExec's results below 32 are errors.
  return WinExec(commandLine.c_str(), kShowMinimizedNoActivate) > 31;
}

}  // namespace w9x::dde
