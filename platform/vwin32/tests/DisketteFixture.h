#pragma once
// A prefix of its own for every test, diskette images with a recognisable pattern (every
// sector starts with its own logical sector number), and BIOS requests through the device.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/tests/TempPrefix.h"
#include "vwin32/Vwin32.h"

namespace w9x::vwin32::testing {

inline constexpr DWORD kImage144 = 1474560;

class DisketteTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An image of `bytes` bytes in the test's folder whose sector n begins with n (32 bits,
  // little-endian) and is filled with n's low byte.
  std::filesystem::path MakeImage(const std::string& name, std::uint64_t bytes = kImage144);
  void WriteFaults(const std::filesystem::path& image, const std::string& rules);
  // dosdevices/<letter>: names `target`; an empty path removes the mapping.
  void MapDrive(char letter, const std::filesystem::path& target);

  HANDLE Open();
  // Closes every handle Open gave and releases the volume locks.
  void ReleaseDevice();
  // Volume lock or unlock (minor 4Ah or 6Ah) of DOS drive `dosDrive` through `h`.
  DIOC_REGISTERS Volume(HANDLE h, BYTE minor, BYTE dosDrive);
  // A BIOS request with its registers as the engine fills them.
  DIOC_REGISTERS Bios(HANDLE h, BYTE function, BYTE drive, BYTE cylinder, BYTE head, BYTE sector, BYTE count,
                      DWORD buffer);

  std::unique_ptr<rtl::testing::TempPrefix> prefix_;
  std::filesystem::path dir_;  // the prefix's folder, for the test's images
  std::vector<HANDLE> handles_;
};

// The address of a static buffer as the 32-bit EBX value (the tests are linked without PIE).
DWORD Address(const void* p);
// The BIOS status of a returned record: AH when the carry is set, 0 otherwise.
BYTE Status(const DIOC_REGISTERS& r);
bool Carry(const DIOC_REGISTERS& r);

// Runs a program with arguments, no shell; its exit status, or -1. Its standard output is
// returned in `out` when given.
int RunProgram(const std::vector<std::string>& argv, std::string* out = nullptr);

}  // namespace w9x::vwin32::testing
