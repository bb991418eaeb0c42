#pragma once
// Format recognition from the boot sector, and the logical format: the parameter block
// rewritten to the fixed layout, both FATs empty, the root directory cleared.

// True when the boot sector's geometry is accepted; fills the geometry fields. Writes nothing.
bool RecognizeFormat();
// True when the boot sector was read, forced to the fixed layout and written back.
bool RewriteBootSector();
bool QuickFormat();
// True when the drive's root directory lists at least one entry, or may: when the search
// could not read all of it.
bool DiskHasFiles();
