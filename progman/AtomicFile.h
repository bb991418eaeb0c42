#pragma once
// Files that readers (menu implementations, a later run of ours) must never see half
// written: the content goes to a temporary file beside the target, which then replaces it.

#include <filesystem>
#include <string_view>

namespace w9x::progman {

// Creates missing parent folders. False (and the target unchanged) on any failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

}  // namespace w9x::progman
