#pragma once
// Files that readers (menu implementations, a later run of ours) must never see half
// written: the content goes to a temporary file beside the target, which then replaces it;
// and lines that must survive a crash once written, appended and flushed.

#include <filesystem>
#include <string_view>

namespace w9x::progman {

// Appends the text and flushes it to the disk; creates the file (mode 0600) when missing.
bool AppendToFile(const std::filesystem::path& path, std::string_view text);

// Creates missing parent folders. False (and the target unchanged) on any failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

}  // namespace w9x::progman
