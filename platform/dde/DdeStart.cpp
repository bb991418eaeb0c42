#include "dde/DdeClient.h"

#include "rtl/ProgramStart.h"

namespace w9x::dde {

bool StartServerProgram(const std::string& commandLine) {
  // A server comes up minimised and takes no focus from the caller; WinExec's results below
  // 32 are errors.
  return WinExec(commandLine.c_str(), SW_SHOWMINNOACTIVE) > 31;
}

}  // namespace w9x::dde
