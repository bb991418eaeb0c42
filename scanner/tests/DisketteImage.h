#pragma once
// A diskette image in a prefix of its own, with drive A: pointing at it, made and read back
// by the tools users have (mformat, mcopy, mdir, fsck.fat), and the device opened and the
// volume locked as the status window does before a check.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/tests/TempPrefix.h"

namespace scanner_test {

bool HaveTool(const std::string& name);
int Run(const std::string& command);  // exit status of a shell command
std::string Capture(const std::string& command);

class DisketteImage {
 public:
  // An image formatted by mformat for a standard size in KB (160 ... 2880), in drive A: or
  // B: (`drive` 'a' or 'b').
  explicit DisketteImage(int kilobytes, char drive = 'a');
  ~DisketteImage();
  DisketteImage(const DisketteImage&) = delete;
  DisketteImage& operator=(const DisketteImage&) = delete;

  const std::filesystem::path& Path() const { return image_; }
  std::string Quoted() const { return "'" + image_.string() + "'"; }
  void SetFaults(const std::string& rules);  // the NAME.faults file beside the image
  void AddFile(const std::string& dosName, const std::string& content);
  std::vector<std::uint8_t> Bytes() const;
  void PatchBootSector(int offset, std::vector<std::uint8_t> bytes);
  std::uint16_t FatEntry(int copy, int cluster) const;

  // Opens the device into VWin32Handle and takes the lock of drive DriveIndex + 1.
  bool OpenAndLock();
  void UnlockAndClose();

 private:
  w9x::rtl::testing::TempPrefix prefix_;
  std::filesystem::path image_;
  bool locked_ = false;
};

}  // namespace scanner_test
