// Program Manager commands come from any program of the user: reading them, and turning an
// item's command line into an Exec line, must hold for any bytes.

#include "progman/Commands.h"
#include "progman/HostCommand.h"
#include "testing/FuzzTempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// Command lines are mapped through a drive map: the run has a prefix of its own.
w9x::testing::FuzzTempFolder folder("progman-fuzz");
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("W9X_PREFIX", folder.Path().c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto commands = w9x::progman::ParseExecute(text, &error)) {
    for (const auto& command : *commands)
      if (command.verb == w9x::progman::Command::Verb::AddItem)
        (void)w9x::progman::DesktopExec(w9x::progman::MapCommandLine(command.args.front()));
  }
  (void)w9x::progman::DesktopExec(w9x::progman::MapCommandLine(text));
  return 0;
}
