// Started by the WinExec tests: writes what it was given (its arguments, one a line, and
// whether its standard input is /dev/null and it leads its own session) to the file named by
// its first argument, then says it is ready.

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "rtl/ProgramStart.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  {
    std::ofstream out(argv[1]);
    for (int i = 2; i < argc; ++i) out << argv[i] << '\n';
    struct stat in {}, null {};
    const bool nullInput = ::fstat(0, &in) == 0 && ::stat("/dev/null", &null) == 0 && in.st_rdev == null.st_rdev;
    out << "stdin-null=" << nullInput << '\n' << "session-leader=" << (::getsid(0) == ::getpid()) << '\n';
  }
  w9x::rtl::SignalReady();
  return 0;
}
