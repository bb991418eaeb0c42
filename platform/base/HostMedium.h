#pragma once
// A diskette medium on the host: an image file or a block device, read and written with
// pread/pwrite at sector offsets. Host errors come back as BIOS status bytes.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "base/MediaGeometry.h"

namespace w9x::media {

class HostMedium {
 public:
  enum class Kind { kImage, kBlockDevice };

  // Opens the medium and finds its geometry. Null when it cannot be opened or has no
  // diskette geometry (the reason is reported on standard error, except for a block
  // device without a diskette, which is the ordinary empty drive).
  static std::unique_ptr<HostMedium> Open(const std::filesystem::path& path, Kind kind);
  ~HostMedium();
  HostMedium(const HostMedium&) = delete;
  HostMedium& operator=(const HostMedium&) = delete;

  const Geometry& geometry() const { return geometry_; }
  bool writable() const { return writable_; }

  // Whole-range transfers of logical sectors; the caller keeps them within the medium.
  std::uint8_t Read(std::uint32_t lba, std::uint32_t count, std::uint8_t* out) const;
  std::uint8_t Write(std::uint32_t lba, std::uint32_t count, const std::uint8_t* in) const;

  // The exclusive claim: for an image a flock and an fcntl record lock of the whole file
  // (refused while another open file description holds either kind, in this process or
  // another), an O_EXCL open for a block device (refused while mounted or claimed
  // elsewhere).
  bool Lock();
  void Unlock();

 private:
  HostMedium(std::filesystem::path path, Kind kind, int fd, bool writable, Geometry g);

  std::filesystem::path path_;
  Kind kind_;
  int fd_;
  int exclusiveFd_ = -1;
  bool writable_;
  bool locked_ = false;
  Geometry geometry_;
};

// BIOS status for a failed host read or write.
std::uint8_t StatusForHostError(int error, bool writing);

}  // namespace w9x::media
