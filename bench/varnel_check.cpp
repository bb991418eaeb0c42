// Varnel's check of a 1.44 MB image as a user runs it, headless and driven by the virtual
// user: from the start of the process to the closing message, then the same check's disk
// work alone (every request it sent to the device, sent again on the image as it was).
//
//   varnel_check IMAGE      drive A: of $W9X_PREFIX must point at IMAGE; prints
//                           "<start to closing message, us> <disk work, us> <requests>"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "scanner/tests/VarnelApp.h"
#include "vwin32/Vwin32.h"

namespace {

using Clock = std::chrono::steady_clock;

long long Micros(Clock::duration d) { return std::chrono::duration_cast<std::chrono::microseconds>(d).count(); }

std::vector<char> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  if (argc < 2) {
    std::fprintf(stderr, "usage: varnel_check IMAGE\n");
    return 2;
  }
  scanner_test::StartVarnel();
  w9x::testing::VirtualUser user;

  const std::vector<char> before = ReadFile(argv[1]);
  Clock::time_point closing{};
  int boxes = 0;
  user.OnNextMessageBox([&](HWND box, const w9x::testing::MessageBoxRecord&) {
    closing = Clock::now();
    ++boxes;
    user.Click(GetDlgItem(box, IDOK));
  });
  w9x::vwin32::ClearTrace();
  scanner_test::ClickSpeedButton(user, scanner_test::kDiskAButton);
  const std::vector<w9x::vwin32::TraceEntry> requests = w9x::vwin32::Trace();
  if (boxes != 1) {
    std::fprintf(stderr, "varnel_check: the check showed %d message boxes, not only its closing message\n", boxes);
    return 1;
  }

  std::ofstream(argv[1], std::ios::binary | std::ios::trunc).write(before.data(), static_cast<std::streamsize>(before.size()));
  HANDLE device = CreateFileA("\\\\.\\VWIN32", 0, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  DWORD bytes = 0;
  const Clock::time_point diskStart = Clock::now();
  for (const auto& request : requests) {
    DIOC_REGISTERS r = request.in;
    DeviceIoControl(device, request.controlCode, &r, sizeof r, &r, sizeof r, &bytes, nullptr);
  }
  const Clock::duration disk = Clock::now() - diskStart;
  CloseHandle(device);
  std::printf("%lld %lld %zu\n", Micros(closing - start), Micros(disk), requests.size());
  return 0;
}
