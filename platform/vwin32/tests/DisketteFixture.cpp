/*
 * Prepares what a device test needs: image files in a temporary folder, drive letters mapped to
 * them, open handles, and register records for the two kinds of request. Open remembers each
 * handle it gives out, and TearDown closes them and frees both drives before it drops the prefix
 * behind the folder. Volume and Bios send one request and return the registers for Status and
 * Carry to judge.
 */
#include "DisketteFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "base/Media.h"

extern char** environ;

namespace fs = std::filesystem;

namespace w9x::vwin32::testing {

void DisketteTest::SetUp() {
  prefix_ = std::make_unique<rtl::testing::TempPrefix>();
  dir_ = prefix_->Dir();
  ClearTrace();
}

void DisketteTest::TearDown() {
  ReleaseDevice();
  prefix_.reset();
}

void DisketteTest::ReleaseDevice() {
  // A handle the test has already closed is merely refused here. Clearing the list lets a derived
  // TearDown call this before the base one does.
  for (HANDLE h : handles_) CloseHandle(h);
  handles_.clear();
  media::UnlockVolume(0);
  media::UnlockVolume(1);
}

fs::path DisketteTest::MakeImage(const std::string& name, std::uint64_t bytes) {
  const fs::path path = dir_ / name;
  std::ofstream out(path, std::ios::binary);
  std::vector<char> sector(512);
  // Sector 300 begins 2C 01 00 00 and goes on with 2C. The last sector is cut to fit: 1000 bytes
  // give 512 and then 488.
  for (std::uint64_t lba = 0; lba * 512 < bytes; ++lba) {
    std::fill(sector.begin(), sector.end(), static_cast<char>(lba & 0xFF));
    for (int i = 0; i < 4; ++i) sector[static_cast<std::size_t>(i)] = static_cast<char>((lba >> (8 * i)) & 0xFF);
    out.write(sector.data(), static_cast<std::streamsize>(std::min<std::uint64_t>(512, bytes - lba * 512)));
  }
  return path;
}

void DisketteTest::WriteFaults(const fs::path& image, const std::string& rules) {
  std::ofstream(image.string() + ".faults") << rules;
}

void DisketteTest::MapDrive(char letter, const fs::path& target) { prefix_->MapDrive(letter, target); }

HANDLE DisketteTest::Open() {
  HANDLE h = CreateFileA("\\\\.\\VWIN32", 0, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h != INVALID_HANDLE_VALUE) handles_.push_back(h);
  return h;
}

DIOC_REGISTERS DisketteTest::Volume(HANDLE h, BYTE minor, BYTE dosDrive) {
  DIOC_REGISTERS r{};
  r.reg_EAX = 0x440D;
  r.reg_EBX = dosDrive;
  r.reg_ECX = 0x0800u | minor;
  // The carry goes in set, so a success shows only if the device clears it.
  r.reg_Flags = 1;
  DWORD returned = 0;
  EXPECT_TRUE(DeviceIoControl(h, VWIN32_DIOC_DOS_IOCTL, &r, sizeof r, &r, sizeof r, &returned, nullptr));
  EXPECT_EQ(returned, 28u);
  return r;
}

DIOC_REGISTERS DisketteTest::Bios(HANDLE h, BYTE function, BYTE drive, BYTE cylinder, BYTE head, BYTE sector,
                                  BYTE count, DWORD buffer) {
  DIOC_REGISTERS r{};
  r.reg_EAX = DWORD{function} << 8 | count;
  r.reg_EBX = buffer;
  // The cylinder fills CH alone, which reaches 255; a sector above 63 would spill into the
  // cylinder's high bits in CL.
  r.reg_ECX = DWORD{cylinder} << 8 | sector;
  r.reg_EDX = DWORD{head} << 8 | drive;
  r.reg_Flags = 1;
  DWORD returned = 0;
  EXPECT_TRUE(DeviceIoControl(h, VWIN32_DIOC_DOS_INT13, &r, sizeof r, &r, sizeof r, &returned, nullptr));
  EXPECT_EQ(returned, 28u);
  return r;
}

DWORD Address(const void* p) {
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  EXPECT_LT(a, std::uintptr_t{1} << 32) << "static buffers must lie below 4 GiB (link without PIE)";
  return static_cast<DWORD>(a);
}

BYTE Status(const DIOC_REGISTERS& r) { return Carry(r) ? HIBYTE(r.reg_EAX) : 0; }
bool Carry(const DIOC_REGISTERS& r) { return (r.reg_Flags & CARRY_FLAG) != 0; }

// Returns the exit code, or -1 when the program could not be started or did not exit normally.
int RunProgram(const std::vector<std::string>& argv, std::string* out) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int pipeFd[2];
  if (pipe2(pipeFd, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go first, or the read loop would never see the end of the output.
  close(pipeFd[1]);
  std::string text;
  char buf[256];
  // Drained before waitpid, since a child that fills the pipe would otherwise block and never
  // exit.
  for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(pipeFd[0]);
  if (out) *out = text;
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace w9x::vwin32::testing
