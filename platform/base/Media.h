#pragma once
// The diskettes in BIOS drives 0 (A:) and 1 (B:), as the drive map names them: an image
// file, a host block device, or nothing. One medium object per drive lives for the whole
// process and serves both the VWIN32 device and the run-time library's file search.
//
// Every operation answers a BIOS status byte and never throws.

#include <cstdint>

namespace w9x::media {

// BIOS disk status values.
inline constexpr std::uint8_t kStatusOk = 0x00;
inline constexpr std::uint8_t kStatusBadCommand = 0x01;     // bad function, drive, count or buffer
inline constexpr std::uint8_t kStatusWriteProtected = 0x03;
inline constexpr std::uint8_t kStatusSectorNotFound = 0x04;  // outside the track or the medium
inline constexpr std::uint8_t kStatusMediaTypeUnknown = 0x0C;
inline constexpr std::uint8_t kStatusReadError = 0x10;       // unreadable sector (CRC error)
inline constexpr std::uint8_t kStatusControllerFailure = 0x20;  // a host error with no better name
inline constexpr std::uint8_t kStatusNotReady = 0x80;        // no diskette, or it was removed
// Reads and writes through the device while this process does not hold the volume lock.
inline constexpr std::uint8_t kStatusNotLocked = 0xAA;

inline constexpr std::uint32_t kSectorSize = 512;

// Requests of the device, addressed as the BIOS addresses them: cylinders and heads from 0,
// sectors from 1; a request must stay within one track. Reads and writes need the volume
// lock; each read that reaches the medium counts towards its `removed-after-reads` rule.
// Sectors are read straight into `out` by the kernel, so an `out` this process may not
// write fails the read with 01h instead of the process (sectors before the bad part of such
// a range may have arrived).
std::uint8_t Reset(int biosDrive);
std::uint8_t ReadSectors(int biosDrive, unsigned cylinder, unsigned head, unsigned sector, unsigned count,
                         std::uint8_t* out /* count * 512 */);
std::uint8_t WriteSectors(int biosDrive, unsigned cylinder, unsigned head, unsigned sector, unsigned count,
                          const std::uint8_t* in /* count * 512 */);
// Set the media type for formatting: 0 when the diskette has this many cylinders and
// sectors per track, 0Ch when it has another geometry.
std::uint8_t SetMediaType(int biosDrive, unsigned cylinders, unsigned sectorsPerTrack);

// The volume lock: exclusive across processes (a flock and an fcntl record lock on an image
// file, refused while another holds either kind; an exclusive open of a block device, which
// the kernel refuses while it is mounted). A drive without a
// diskette can be locked; its requests then answer 80h. Closing the process releases it.
bool LockVolume(int biosDrive);
bool UnlockVolume(int biosDrive);  // false when this process did not hold the lock
bool VolumeLocked(int biosDrive);  // held by this process

// The file system's view: logical sectors from 0, any range within the medium. Needs no
// lock (it works beside this process's own lock), applies the medium's read faults, does
// not count as a device read, answers 80h once the diskette is gone.
std::uint8_t ReadForFileSystem(int biosDrive, std::uint32_t lba, std::uint32_t count,
                               std::uint8_t* out /* count * 512 */);

}  // namespace w9x::media
