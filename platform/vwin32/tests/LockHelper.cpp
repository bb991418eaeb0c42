// A second process for the volume lock tests.
//   try              locks drive A: through the device and says "locked" or "refused"
//   hold             locks it, says so, and keeps it until its standard input ends, then
//                    leaves without unlocking, so that the end of the process must release it
//   try KIND PATH    takes a lock of KIND on the file PATH itself, as another disk tool does,
//                    and says "locked" or "refused"
//   hold KIND PATH   the same, kept until its standard input ends
// KIND is flock, posix (a classic fcntl record lock) or ofd (an open-file-description one).

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "vwin32/Vwin32.h"

namespace {

// The device's handle, closed before a "try" ends.
HANDLE gDevice = INVALID_HANDLE_VALUE;

bool LockThroughTheDevice() {
  gDevice = CreateFileA("\\\\.\\VWIN32", 0, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  HANDLE h = gDevice;
  if (h == INVALID_HANDLE_VALUE) return false;
  DIOC_REGISTERS r{};
  r.reg_EAX = 0x440D;
  r.reg_EBX = 1;
  r.reg_ECX = 0x084A;
  r.reg_Flags = 1;
  DWORD returned = 0;
  return DeviceIoControl(h, VWIN32_DIOC_DOS_IOCTL, &r, sizeof r, &r, sizeof r, &returned, nullptr) &&
         (r.reg_Flags & CARRY_FLAG) == 0;
}

bool LockTheFile(const char* kind, const char* path) {
  const int fd = open(path, O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  if (std::strcmp(kind, "flock") == 0) return flock(fd, LOCK_EX | LOCK_NB) == 0;
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  if (std::strcmp(kind, "posix") == 0) return fcntl(fd, F_SETLK, &range) == 0;
  if (std::strcmp(kind, "ofd") == 0) return fcntl(fd, F_OFD_SETLK, &range) == 0;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) return 2;
  const bool hold = std::strcmp(argv[1], "hold") == 0;
  const bool locked = argc == 2 ? LockThroughTheDevice() : LockTheFile(argv[2], argv[3]);
  std::printf("%s\n", locked ? "locked" : "refused");
  std::fflush(stdout);
  if (hold && locked) {
    while (std::getchar() != EOF) {
    }
    // The handle stays open on purpose; _exit skips the leak check that would report it.
    _exit(0);
  }
  if (gDevice != INVALID_HANDLE_VALUE) CloseHandle(gDevice);
  return locked ? 0 : 1;
}
