// Runs one program and prints its wall time in microseconds and its peak resident memory in
// KiB ("US KIB"), measured from the fork to the reaping of the process, with nothing else
// started around it: the benchmarks used to take the time with two date processes and the
// memory through /usr/bin/time, which added about 3 ms of other processes to every run.
//
//   run_measured PROGRAM [ARGUMENT...]     (the program's output goes to /dev/null)

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

long long NowMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: run_measured PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const long long start = NowMicroseconds();
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 1;
  const long long end = NowMicroseconds();
  std::printf("%lld %ld\n", end - start, usage.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
