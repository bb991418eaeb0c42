// The install log lies on the user's disk beside the program, where anything may have
// changed it: reading it must hold for any bytes, under either language rule.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "base/Prefix.h"
#include "installer/InstallLog.h"
#include "testing/FuzzTempFolder.h"

namespace {

// The log is read from the current folder through the drive map: a folder and a prefix of
// the run's own. The fuzzer's own folder is current between inputs, so that its corpus and
// crash paths on the command line keep their meaning.
w9x::testing::FuzzTempFolder folder("installer-log-fuzz");
int fuzzerFolder = -1;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzerFolder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fuzzerFolder < 0) std::abort();
  ::setenv("W9X_PREFIX", (folder.Path() / "prefix").c_str(), 1);
  w9x::rtl::ResetPrefixCache();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (::chdir(folder.Path().c_str()) != 0) std::abort();
  std::FILE* log = std::fopen("Install.log", "wb");
  if (!log) std::abort();
  if (size && std::fwrite(data, 1, size, log) != size) std::abort();
  std::fclose(log);

  // The rules and markers the installer and the uninstallers read the log with.
  const std::pair<TLanguageRule, const char*> readers[] = {
      {TLanguageRule::lrOnly, "e"}, {TLanguageRule::lrAllBut, "e"}, {TLanguageRule::lrOnly, "d"}};
  for (const auto& [rule, marker] : readers) {
    LogEntryCount = 0;
    if (ReadInstallLog(rule, marker) && (LogEntryCount < 0 || LogEntryCount > MaxLogEntries)) std::abort();
    for (int i = 0; i < LogEntryCount; ++i)
      if (LogEntries[i].FileName.size() > kLogFieldLength || LogEntries[i].ItemName.size() > kLogFieldLength)
        std::abort();
  }
  if (::fchdir(fuzzerFolder) != 0) std::abort();
  return 0;
}
