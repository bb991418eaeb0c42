/*
 * Gives host tests a real X display, and drives it from outside with child processes. One Session
 * per process is begun by the first Start and keeps its outcome, good or bad, for later calls.
 * Begin checks the tools, obtains a display (a private Xvfb or a named one under a lock), connects
 * to it and, on request, starts openbox; each step relies on the one before. Spawned input tools
 * run beside the test, which must go on pumping to receive what they send.
 */
#include "testing/host/HostDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "win32/Win32.h"

namespace w9x::testing {
namespace {

// The name goes into a shell command as it is, so it must be a plain program name.
bool Installed(const std::string& program) {
  std::string check = "command -v " + program + " >/dev/null 2>&1";
  return std::system(check.c_str()) == 0;
}

// Reads one line from `fd` within `seconds`; empty when none came.
std::string ReadLine(int fd, int seconds) {
  std::string line;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    // Short polls let the deadline be checked about ten times a second, even when nothing arrives.
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    // Reading one byte at a time takes nothing beyond the newline. If the writer closes before one
    // came, the partial line is dropped and the answer is empty.
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return line;
    line += c;
  }
  return {};
}

// The file whose lock a test holds while it uses a display that it shares with other tests
// (host tests and smoke scripts alike name it so).
std::string DisplayLockPath(const std::string& display) {
  std::string name = display;
  // Characters unfit for a file name become underscores: ":5" gives "/tmp/w9x-test-display_5.lock"
  // when TMPDIR is unset or empty.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/w9x-test-display" + name + ".lock";
}

// What the process holds for its display. The initial values mean "not held", so Stop can run
// after a start that failed at any step.
struct Session {
  bool started = false;
  bool ok = false;
  std::string why;
  bool manager = false;
  pid_t xvfb = -1;
  pid_t wm = -1;
  int lock = -1;
  std::filesystem::path home;
  Display* display = nullptr;

  void Stop() {
    if (display) XCloseDisplay(display);
    display = nullptr;
    // The window manager ends before the server it is connected to, and each child is waited for
    // so that none is left behind. The lock is let go only afterwards, when the next test may have
    // the display.
    for (pid_t pid : {wm, xvfb}) {
      if (pid <= 0) continue;
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    wm = xvfb = -1;
    if (lock >= 0) close(lock);
    lock = -1;
    std::error_code ec;
    if (!home.empty()) std::filesystem::remove_all(home, ec);
  }

  bool StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    xvfb = fork();
    if (xvfb == 0) {
      close(fds[0]);
      freopen("/dev/null", "w", stderr);
      std::string fd = std::to_string(fds[1]);
      // With -displayfd the server picks a free display number itself and writes it to the pipe
      // once it is ready, so tests running side by side do not collide.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      // _exit skips the exit handlers copied from the parent, among them the one that stops the
      // session.
      _exit(127);
    }
    // Only the child may keep the writing end; then a server that dies closes the pipe and
    // ReadLine returns at once instead of after 20 seconds.
    close(fds[1]);
    std::string number = ReadLine(fds[0], 20);
    close(fds[0]);
    if (number.empty()) return false;
    UseDisplay(":" + number);
    return true;
  }

  // A running X server that the user named: tests on it see each other's windows and input,
  // so they take it one at a time. False, with the reason, when the wait for it times out.
  bool TakeDisplay(const std::string& display) {
    // A smoke script that holds the display already (and runs this program) shares its turn.
    const char* held = std::getenv("W9X_TEST_DISPLAY_HELD");
    if (held && display == held) {
      UseDisplay(display);
      return true;
    }
    // The lock lasts as long as this open file, that is until Stop. O_CLOEXEC keeps programs
    // started later from inheriting it and holding the display after this test.
    lock = open(DisplayLockPath(display).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0) {
      why = "the lock of W9X_TEST_DISPLAY=" + display + " cannot be opened";
      return false;
    }
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(100);
    // The lock is tried without blocking, with a sleep of 50 ms in between, because a blocking
    // flock could not keep to the deadline.
    while (flock(lock, LOCK_EX | LOCK_NB) != 0) {
      if (std::chrono::steady_clock::now() >= until) {
        why = "W9X_TEST_DISPLAY=" + display + " stayed in use by other tests";
        return false;
      }
      poll(nullptr, 0, 50);
    }
    UseDisplay(display);
    return true;
  }

  // Must run before XOpenDisplay(nullptr), which reads DISPLAY; children started later inherit the
  // same settings.
  static void UseDisplay(const std::string& display) {
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("W9X_DISPLAY", "sdl", 1);
  }

  // openbox with its stock configuration, ready once it runs its start-up command.
  bool StartOpenbox() {
    char dir[] = "/tmp/w9x-wm-XXXXXX";
    if (!mkdtemp(dir)) return false;
    // Noted at once, so that Stop removes the directory even if a later step fails.
    home = dir;
    const std::string ready = (home / "ready").string();
    if (mkfifo(ready.c_str(), 0600) != 0) return false;
    // Opened both ways, the pipe neither waits for a writer nor ends when one closes.
    int fd = open(ready.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    wm = fork();
    if (wm == 0) {
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      // These point into the new, empty directory, so the user's own openbox settings are not
      // picked up.
      setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
      setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
      const std::string startup = "sh -c 'echo up >" + ready + "'";
      execlp("openbox", "openbox", "--sm-disable", "--startup", startup.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    bool up = ReadLine(fd, 20) == "up";
    close(fd);
    return up;
  }

  void Begin() {
    // Set before anything can fail: a failed start is not tried again, and later calls report the
    // same reason.
    started = true;
    const char* wanted = std::getenv("W9X_TEST_WM");
    manager = wanted && std::string(wanted) == "openbox";
    const char* given = std::getenv("W9X_TEST_DISPLAY");
    const std::string named = given ? given : "";
    std::vector<std::string> tools;
    if (named.empty()) tools.push_back("Xvfb");
    tools.push_back("xdotool");
    if (manager) tools.push_back("openbox");
    for (const std::string& tool : tools) {
      if (!Installed(tool)) {
        why = tool + " is not installed";
        return;
      }
    }
    if (!named.empty()) {
      if (!TakeDisplay(named)) return;
    } else if (!StartXvfb()) {
      why = "Xvfb did not start";
      return;
    }
    display = XOpenDisplay(nullptr);
    if (!display) {
      why = named.empty() ? "the display does not open" : "W9X_TEST_DISPLAY=" + named + " does not open";
      return;
    }
    if (manager && !StartOpenbox()) {
      why = named.empty() ? "openbox did not start"
                          : "openbox did not start on W9X_TEST_DISPLAY=" + named + " (has it a window manager?)";
      return;
    }
    ok = true;
  }
};

Session& TheSession() {
  // The session is never deleted, so it is still valid when the exit handler calls Stop.
  static Session* session = [] {
    auto* s = new Session;
    std::atexit([] { TheSession().Stop(); });
    return s;
  }();
  return *session;
}

}  // namespace

bool HostDisplay::Start(std::string& why) {
  Session& s = TheSession();
  if (!s.started) s.Begin();
  why = s.why;
  return s.ok;
}

bool HostDisplay::UnderWindowManager() { return TheSession().manager; }

// Reads the root window, so the picture holds whatever shows there, other programs' windows
// included. `area` must lie within the screen, or the server answers with an error. Right and
// bottom are exclusive: 10 to 14 is 4 pixels.
display::Surface HostDisplay::Screen(const RECT& area) {
  Display* d = TheSession().display;
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (!d || width <= 0 || height <= 0) return {};
  XImage* image = XGetImage(d, DefaultRootWindow(d), area.left, area.top, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return {};
  display::Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.Set(x, y, static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
  XDestroyImage(image);
  return s;
}

// Returns without waiting. `args` needs at least the program's name; a program that cannot be run
// ends with code 127, and a failed fork gives -1.
pid_t HostDisplay::Spawn(const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// waitpid answers 0 only while the child runs. Its id (just ended) and -1 (collected by an earlier
// call) both count as finished, so asking again is harmless, as is a pid from a failed fork.
bool HostDisplay::Finished(pid_t pid) { return pid <= 0 || waitpid(pid, nullptr, WNOHANG) != 0; }

pid_t HostDisplay::PressKey(const std::string& key) { return Spawn({"xdotool", "key", key}); }

pid_t HostDisplay::ClickAt(POINT screen) {
  return Spawn({"xdotool", "mousemove", std::to_string(screen.x), std::to_string(screen.y), "click", "1"});
}

// Handles all waiting messages before each test of `done`, which is asked at least once even with
// zero seconds. A time-out only returns false; failing the test is left to the caller.
bool PumpUntil(const std::function<bool()>& done, int seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // A thread timer wakes the wait now and then, so that a condition no message announces
  // (a host program that ended) is seen in time.
  UINT_PTR tick = SetTimer(nullptr, 0, 20, nullptr);
  bool held = false;
  MSG msg{};
  for (;;) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if ((held = done()) || std::chrono::steady_clock::now() >= until) break;
    WaitMessage();
  }
  KillTimer(nullptr, tick);
  return held;
}

}  // namespace w9x::testing
