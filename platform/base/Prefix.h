#pragma once
// The prefix: the one folder where the platform keeps everything per user.

#include <filesystem>
#include <optional>

namespace w9x::rtl {

// $W9X_PREFIX, or ~/.w9x. Created on first use with dosdevices/ holding c: (the prefix's
// drive_c folder) and z: (/). Never throws; an unusable prefix still yields its path.
std::filesystem::path PrefixDir();

// The host path that dosdevices/<letter>: names: a folder for a file-system drive, or an
// image file or block device for a raw diskette. Letter case is ignored. Empty when the
// drive is not mapped (or the link is dangling).
std::optional<std::filesystem::path> DriveTarget(char letter);

// Forget the cached prefix path, so that a changed $W9X_PREFIX takes effect (tests).
// Everything the run-time library keeps per prefix (the current folder of each drive)
// starts afresh after it.
void ResetPrefixCache();

// Grows by one with every ResetPrefixCache(), so that state derived from the prefix can
// tell that it is stale without the prefix knowing about it.
unsigned PrefixGeneration();

}  // namespace w9x::rtl
