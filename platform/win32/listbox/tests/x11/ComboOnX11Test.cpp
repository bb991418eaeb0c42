// A drop-down list on a real X display, clicked with real (XTest) clicks: its pop-up list
// is a window of its own there, which the host must not focus away from the dialog. Runs on
// an Xvfb display of its own; skipped where Xvfb or xdotool is not installed.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "win32/Platform.h"
#include "win32/Win32.h"

namespace {

bool Installed(const char* program) {
  std::string check = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(check.c_str()) == 0;
}

pid_t Spawn(std::vector<std::string> args, int keepFd = -1) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (keepFd < 0) {
      // xdotool's own output is of no interest here.
      freopen("/dev/null", "w", stdout);
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

class Xvfb {
 public:
  // Starts a server on a free display; false when it does not come up.
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      freopen("/dev/null", "w", stderr);
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("W9X_DISPLAY", "sdl", 1);
    return true;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  pid_t pid_ = -1;
};

// Dispatches messages until `done` holds, for at most five seconds.
bool PumpUntil(const std::function<bool()>& done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  MSG msg{};
  while (std::chrono::steady_clock::now() < until) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    WaitMessage();  // the timer below wakes it
  }
  return false;
}

// A real click at a screen point; returns once the host has taken it and the window
// manager has dispatched what followed from it.
bool ClickAt(POINT p, const std::function<bool()>& done) {
  pid_t pid = Spawn({"xdotool", "mousemove", std::to_string(p.x), std::to_string(p.y), "click", "1"});
  bool exited = false;
  return PumpUntil([&] {
    if (!exited) exited = waitpid(pid, nullptr, WNOHANG) == pid;
    return exited && done();
  });
}

TEST(ComboOnX11, TheDroppedListStaysOpenAndTakesAClick) {
  if (!Installed("Xvfb") || !Installed("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  Xvfb server;
  if (!server.Start()) GTEST_SKIP() << "Xvfb did not start";
  ASSERT_STREQ(w9x::win32::DisplayDriverName(), "sdl");

  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = "ComboX11Parent";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND parent = CreateWindowExA(0, "ComboX11Parent", "Setup", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100, 100,
                                360, 240, nullptr, nullptr, wc.hInstance, nullptr);
  HWND combo = CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 20, 20,
                               200, 150, parent, reinterpret_cast<HMENU>(5), wc.hInstance, nullptr);
  ASSERT_NE(combo, nullptr);
  for (const char* item : {"a:", "c: [system]", "d: [data]", "e:"})
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SetTimer(parent, 1, 20, nullptr);
  ShowWindow(parent, SW_SHOWNORMAL);
  SetActiveWindow(parent);
  SetFocus(combo);
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == combo; }));

  RECT field{};
  GetWindowRect(combo, &field);
  POINT arrow{field.right - 6, (field.top + field.bottom) / 2};
  ASSERT_TRUE(ClickAt(arrow, [&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }))
      << "the list did not drop";
  // The host focuses the list's window as it maps it; had that cost the dialog its
  // activation, the list would be closed before the next click.
  const LRESULT itemHeight = SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0);
  POINT third{field.left + 20, field.bottom + static_cast<int>(itemHeight) * 2 + static_cast<int>(itemHeight) / 2};
  EXPECT_TRUE(ClickAt(third, [&] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(GetActiveWindow(), parent);
  EXPECT_EQ(GetFocus(), combo);
  DestroyWindow(parent);
}

}  // namespace
