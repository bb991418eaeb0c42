// progman: the Program Manager, a DDE server that keeps program groups as desktop menus.
//   progman [--idle=SECONDS] [topic...]
// It detaches from whoever started it and writes its messages to
// $W9X_PREFIX/progman/progman.log.
// The idle time may also come from W9X_PROGMAN_IDLE. Words that are not options (a start
// through WinExec passes the DDE topic) are ignored.

#include "base/Prefix.h"
#include "progman/Detach.h"
#include "progman/ProgmanService.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool ParseSeconds(const char* text, std::chrono::milliseconds* out) {
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(seconds >= 0) || seconds > 86400 * 365) return false;
  *out = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace w9x::progman;
  ServiceOptions options;
  if (const char* env = std::getenv("W9X_PROGMAN_IDLE"); env && *env &&
      !ParseSeconds(env, &options.idle)) {
    std::fprintf(stderr, "progman: W9X_PROGMAN_IDLE is not a number of seconds: %s\n", env);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.rfind("--idle=", 0) == 0) {
      if (!ParseSeconds(argv[i] + 7, &options.idle)) {
        std::fprintf(stderr, "progman: --idle wants a number of seconds\n");
        return 2;
      }
    } else if (arg == "--help") {
      std::printf("usage: progman [--idle=SECONDS]\n");
      return 0;
    } else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "progman: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  // From here on messages go to the log: whoever started the server may be long gone.
  ServerLog log(w9x::rtl::PrefixDir() / "progman" / "progman.log");
  log.Detach();
  options.afterEvent = [&log] { log.KeepBounded(); };
  ProgramManager manager(DefaultStateFile(), MenuFolders::FromEnvironment());
  return RunService(manager, options);
}
