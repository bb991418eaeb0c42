/*
 * Serves sector requests for two diskette drives, each kept as one object holding a mutex, the
 * open medium, its fault rules and a count of device reads. The free functions at the end turn a
 * BIOS drive number into its object and pass the request on. Reads and writes by cylinder, head
 * and sector need Lock first and work on the medium as Refresh last left it; locking, setting the
 * media type and reading for the file system call Refresh themselves.
 */
#include "base/Media.h"

#include <sys/stat.h>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/HostMedium.h"
#include "base/MediaFaults.h"
#include "base/Prefix.h"
#include "base/WholeFile.h"

namespace fs = std::filesystem;

namespace w9x::media {
namespace {

constexpr std::uintmax_t kMaxFaultFileBytes = 1 << 20;

// What the drive map names, as far as it decides which medium to open. A change of any of
// it (another link, another file, another size, an edited fault file) is another diskette.
struct Identity {
  std::string target;
  dev_t dev = 0, rdev = 0;
  ino_t ino = 0;
  // The image's modification time is not part of the comparison, so writing sectors to it does not
  // make it another diskette.
  off_t size = 0;
  mode_t type = 0;
  bool hasFaults = false;
  ino_t faultsIno = 0;
  off_t faultsSize = 0;
  long faultsMtimeSec = 0, faultsMtimeNsec = 0;
  bool operator==(const Identity&) const = default;
};

Identity Probe(char letter) {
  Identity id;
  const auto target = rtl::DriveTarget(letter);
  if (!target) return id;
  id.target = target->string();
  struct stat st {};
  // On failure type stays 0, which is neither a file nor a block device, so Refresh opens nothing.
  if (stat(id.target.c_str(), &st) != 0) return id;
  id.dev = st.st_dev;
  id.rdev = st.st_rdev;
  id.ino = st.st_ino;
  id.size = st.st_size;
  id.type = st.st_mode & S_IFMT;
  if (id.type == S_IFREG && stat((id.target + ".faults").c_str(), &st) == 0) {
    id.hasFaults = true;
    id.faultsIno = st.st_ino;
    id.faultsSize = st.st_size;
    id.faultsMtimeSec = st.st_mtim.tv_sec;
    id.faultsMtimeNsec = st.st_mtim.tv_nsec;
  }
  return id;
}

FaultRules LoadFaults(const std::string& path) {
  std::error_code ec;
  // On failure file_size returns the largest uintmax_t value, which passes the size test, so ec
  // has to be looked at as well.
  if (fs::file_size(path, ec) > kMaxFaultFileBytes && !ec) {
    std::fprintf(stderr, "%s: larger than %ju bytes, ignored\n", path.c_str(), kMaxFaultFileBytes);
    return {};
  }
  return ParseFaultRules(w9x::rtl::ReadWholeFile(path).value_or(""), path);
}

class Drive {
 public:
  explicit Drive(char letter) : letter_(letter) {}

  std::uint8_t Read(unsigned c, unsigned h, unsigned s, unsigned count, std::uint8_t* out) {
    std::lock_guard guard(mutex_);
    if (!locked_) return kStatusNotLocked;
    if (count == 0 || !out) return kStatusBadCommand;
    if (!medium_ || Removed()) return kStatusNotReady;
    // Counted before the address is checked, so a request outside the track counts too. With
    // removed-after-reads 2, two reads get past the Removed test and the third, finding
    // deviceReads_ at 2, answers 80h.
    ++deviceReads_;
    const auto lba = Address(c, h, s, count);
    if (!lba) return kStatusSectorNotFound;
    return ReadChecked(*lba, count, out);
  }

  std::uint8_t Write(unsigned c, unsigned h, unsigned s, unsigned count, const std::uint8_t* in) {
    std::lock_guard guard(mutex_);
    if (!locked_) return kStatusNotLocked;
    if (count == 0 || !in) return kStatusBadCommand;
    if (!medium_ || Removed()) return kStatusNotReady;
    const auto lba = Address(c, h, s, count);
    if (!lba) return kStatusSectorNotFound;
    // Track and sector rules are not consulted for writes. The address comes first, so a bad one
    // answers 04h even on a read-only medium.
    if (faults_.readOnly) return kStatusWriteProtected;
    return medium_->Write(*lba, count, in);
  }

  std::uint8_t SetMediaType(unsigned cylinders, unsigned sectorsPerTrack) {
    std::lock_guard guard(mutex_);
    Refresh();
    if (!medium_ || Removed()) return kStatusNotReady;
    const Geometry& g = medium_->geometry();
    return g.cylinders == cylinders && g.sectorsPerTrack == sectorsPerTrack ? kStatusOk : kStatusMediaTypeUnknown;
  }

  std::uint8_t ReadForFileSystem(std::uint32_t lba, std::uint32_t count, std::uint8_t* out) {
    std::lock_guard guard(mutex_);
    Refresh();
    if (count == 0) return kStatusOk;
    if (!out) return kStatusBadCommand;
    if (!medium_ || Removed()) return kStatusNotReady;
    const std::uint32_t total = medium_->geometry().TotalSectors();
    // Subtracting instead of adding lba and count keeps a huge count from wrapping. Of 2880
    // sectors, lba 2879 allows a count of 1 and refuses 2.
    if (lba >= total || count > total - lba) return kStatusSectorNotFound;
    return ReadChecked(lba, count, out);
  }

  bool Lock() {
    std::lock_guard guard(mutex_);
    if (locked_) return false;
    // Must run before locked_ is set, since Refresh does nothing afterwards. An empty drive has no
    // medium to claim and only sets locked_; when a medium refuses the claim, locked_ stays false.
    Refresh();
    if (medium_ && !medium_->Lock()) return false;
    locked_ = true;
    return true;
  }

  bool Unlock() {
    std::lock_guard guard(mutex_);
    if (!locked_) return false;
    if (medium_) medium_->Unlock();
    locked_ = false;
    return true;
  }

  bool Locked() {
    std::lock_guard guard(mutex_);
    return locked_;
  }

 private:
  // Stays true until Refresh loads the drive anew and zeroes the count; unlocking and locking
  // again with an unchanged identity does not bring the diskette back.
  bool Removed() const { return faults_.removedAfterReads && deviceReads_ >= *faults_.removedAfterReads; }

  // The logical sector of a BIOS request that stays within one track of the medium.
  std::optional<std::uint32_t> Address(unsigned c, unsigned h, unsigned s, unsigned count) const {
    const Geometry& g = medium_->geometry();
    // s is checked before the subtraction, which therefore cannot wrap. With 18 sectors per track,
    // s = 17 allows a count of 2 (18 - 17 + 1) and refuses 3.
    if (c >= g.cylinders || h >= g.heads || s < 1 || s > g.sectorsPerTrack || count > g.sectorsPerTrack - s + 1)
      return std::nullopt;
    return g.Lba(c, h, s);
  }

  // A read that touches an unreadable sector transfers nothing.
  std::uint8_t ReadChecked(std::uint32_t lba, std::uint32_t count, std::uint8_t* out) {
    if (faults_.Unreadable(medium_->geometry(), lba, count)) return kStatusReadError;
    return medium_->Read(lba, count, out);
  }

  // While the lock is held the medium stays as it was locked; otherwise the drive map is
  // looked at again, so that a changed link or a new diskette is seen between checks.
  void Refresh() {
    if (locked_) return;
    Identity id = Probe(letter_);
    // An empty block device is opened again on each unlocked check, because its identity can stay
    // the same when a diskette is put in.
    const bool retryEmptyDevice = !medium_ && id.type == S_IFBLK;
    if (loaded_ && id == identity_ && !retryEmptyDevice) return;
    medium_.reset();
    faults_ = {};
    deviceReads_ = 0;
    identity_ = id;
    loaded_ = true;
    if (id.type == S_IFREG) {
      medium_ = HostMedium::Open(id.target, HostMedium::Kind::kImage);
      if (medium_ && id.hasFaults) faults_ = LoadFaults(id.target + ".faults");
    } else if (id.type == S_IFBLK) {
      medium_ = HostMedium::Open(id.target, HostMedium::Kind::kBlockDevice);
    }
  }

  const char letter_;
  std::mutex mutex_;
  bool loaded_ = false;
  bool locked_ = false;
  Identity identity_;
  std::unique_ptr<HostMedium> medium_;
  FaultRules faults_;
  std::uint64_t deviceReads_ = 0;
};

Drive* DriveAt(int biosDrive) {
  // Built on the first call and kept for the process. Drive holds a mutex and cannot be moved; the
  // braces build each one in place.
  static std::array<Drive, 2> drives{Drive('a'), Drive('b')};
  if (biosDrive < 0 || biosDrive >= static_cast<int>(drives.size())) return nullptr;
  return &drives[static_cast<std::size_t>(biosDrive)];
}

}  // namespace

std::uint8_t Reset(int biosDrive) { return DriveAt(biosDrive) ? kStatusOk : kStatusBadCommand; }

std::uint8_t ReadSectors(int biosDrive, unsigned cylinder, unsigned head, unsigned sector, unsigned count,
                         std::uint8_t* out) {
  Drive* d = DriveAt(biosDrive);
  return d ? d->Read(cylinder, head, sector, count, out) : kStatusBadCommand;
}

std::uint8_t WriteSectors(int biosDrive, unsigned cylinder, unsigned head, unsigned sector, unsigned count,
                          const std::uint8_t* in) {
  Drive* d = DriveAt(biosDrive);
  return d ? d->Write(cylinder, head, sector, count, in) : kStatusBadCommand;
}

std::uint8_t SetMediaType(int biosDrive, unsigned cylinders, unsigned sectorsPerTrack) {
  Drive* d = DriveAt(biosDrive);
  return d ? d->SetMediaType(cylinders, sectorsPerTrack) : kStatusBadCommand;
}

bool LockVolume(int biosDrive) {
  Drive* d = DriveAt(biosDrive);
  return d && d->Lock();
}

bool UnlockVolume(int biosDrive) {
  Drive* d = DriveAt(biosDrive);
  return d && d->Unlock();
}

bool VolumeLocked(int biosDrive) {
  Drive* d = DriveAt(biosDrive);
  return d && d->Locked();
}

std::uint8_t ReadForFileSystem(int biosDrive, std::uint32_t lba, std::uint32_t count, std::uint8_t* out) {
  Drive* d = DriveAt(biosDrive);
  return d ? d->ReadForFileSystem(lba, count, out) : kStatusBadCommand;
}

}  // namespace w9x::media
