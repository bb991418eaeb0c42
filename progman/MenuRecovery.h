#pragma once
// A group that the record lacks (its line was damaged, or the record was lost) while its
// menu files are still there, read back from those files: named again, it is found, and
// deleting it takes its files with it.

#include "progman/DesktopMenu.h"
#include "progman/Groups.h"

#include <optional>
#include <string_view>

namespace w9x::progman {

// The group of that name (letter case ignored) as its files describe it; nullopt when it
// has no files.
std::optional<Group> RecoverGroupMenu(const MenuFolders& folders, std::string_view name);

}  // namespace w9x::progman
