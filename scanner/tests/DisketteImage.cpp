/*
 * Makes a diskette image with command-line tools, maps it to a drive and lets tests change and
 * read its bytes directly. The engine reaches the same image through the device, which OpenAndLock
 * opens into the global VWin32Handle, so one image at a time can be open.
 */
#include "scanner/tests/DisketteImage.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "scanner/StatusUnit_Engine.h"
#include "vwin32/Vwin32.h"

namespace fs = std::filesystem;

namespace scanner_test {

bool HaveTool(const std::string& name) { return Run("command -v " + name + " >/dev/null 2>&1") == 0; }

int Run(const std::string& command) {
  const int status = std::system(command.c_str());
  // A command that did not exit normally gives -1, which no real exit status equals.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    pclose(pipe);
  }
  return out;
}

DisketteImage::DisketteImage(int kilobytes, char drive) {
  image_ = prefix_.Work() / "floppy.img";
  Run("dd if=/dev/zero of=" + Quoted() + " bs=1024 count=" + std::to_string(kilobytes) +
      " 2>/dev/null && mformat -i " + Quoted() + " -f " + std::to_string(kilobytes) + " ::");
  prefix_.MapDrive(drive, image_);
  // The engine starts on A: even when the image was mapped to B:, so a test on B: sets DriveIndex
  // to 1 before it calls OpenAndLock.
  DriveIndex = 0;
}

DisketteImage::~DisketteImage() { UnlockAndClose(); }

void DisketteImage::SetFaults(const std::string& rules) {
  std::ofstream(image_.string() + ".faults") << rules;
}

void DisketteImage::AddFile(const std::string& dosName, const std::string& content) {
  const fs::path source = prefix_.Work() / "content.tmp";
  std::ofstream(source, std::ios::binary) << content;
  Run("mcopy -o -i " + Quoted() + " '" + source.string() + "' ::" + dosName);
  fs::remove(source);
}

std::vector<std::uint8_t> DisketteImage::Bytes() const {
  std::ifstream in(image_, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DisketteImage::PatchBootSector(int offset, std::vector<std::uint8_t> bytes) {
  // Opening for both input and output keeps the existing contents, so just the patched bytes
  // change.
  std::fstream f(image_, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies count from 0. With 9 sectors per FAT, cluster 2 of copy 1 starts at 512 + 4608 + 3 =
// 5123. The FAT size comes from the image itself, not from the engine's fields.
std::uint16_t DisketteImage::FatEntry(int copy, int cluster) const {
  std::ifstream in(image_, std::ios::binary);
  auto byteAt = [&in](std::size_t offset) {
    in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<unsigned>(in.get() & 0xFF);
  };
  const unsigned spf = byteAt(22) | byteAt(23) << 8;
  const std::size_t base = 512 + static_cast<std::size_t>(copy) * spf * 512 + cluster * 3 / 2;
  const unsigned v = byteAt(base) | byteAt(base + 1) << 8;
  return static_cast<std::uint16_t>(cluster % 2 == 0 ? v & 0x0FFF : v >> 4);
}

bool DisketteImage::OpenAndLock() {
  VWin32Handle = CreateFileA("\\\\.\\VWIN32", 0, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE,
                             nullptr);
  if (VWin32Handle == INVALID_HANDLE_VALUE) return false;
  DiocRegs = {};
  locked_ = VolumeRequest(kLockLogicalVolume);
  return locked_;
}

void DisketteImage::UnlockAndClose() {
  // The null handle makes a second call harmless, such as the destructor's after an explicit
  // close.
  if (VWin32Handle == nullptr || VWin32Handle == INVALID_HANDLE_VALUE) return;
  if (locked_) {
    // The unlock travels through the open handle, so it comes before CloseHandle, and DriveIndex
    // must still name the drive that was locked.
    VolumeRequest(kUnlockLogicalVolume);
    locked_ = false;
  }
  CloseHandle(VWin32Handle);
  VWin32Handle = nullptr;
}

}  // namespace scanner_test
