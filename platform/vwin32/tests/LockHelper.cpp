// A second process for the volume lock tests. "try" locks drive A: through the device and
// says "locked" or "refused"; "hold" locks it, says so, and keeps it until its standard input
// ends, then leaves without unlocking or closing, so that the end of the process must
// release it.

#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "vwin32/Vwin32.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const bool hold = std::strcmp(argv[1], "hold") == 0;
  HANDLE h = CreateFileA("\\\\.\\VWIN32", 0, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 3;
  DIOC_REGISTERS r{};
  r.reg_EAX = 0x440D;
  r.reg_EBX = 1;
  r.reg_ECX = 0x084A;
  r.reg_Flags = 1;
  DWORD returned = 0;
  const bool locked = DeviceIoControl(h, VWIN32_DIOC_DOS_IOCTL, &r, sizeof r, &r, sizeof r, &returned, nullptr) &&
                      (r.reg_Flags & CARRY_FLAG) == 0;
  std::printf("%s\n", locked ? "locked" : "refused");
  std::fflush(stdout);
  if (hold && locked) {
    while (std::getchar() != EOF) {
    }
    // The handle stays open on purpose; _exit skips the leak check that would report it.
    _exit(0);
  }
  CloseHandle(h);
  return locked ? 0 : 1;
}
