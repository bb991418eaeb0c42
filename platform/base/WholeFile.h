#pragma once
// A host file read whole, through a descriptor that a program started meanwhile does not
// inherit.

#include <filesystem>
#include <optional>
#include <string>

namespace w9x::rtl {

// The file's bytes; nullopt, with *error set to the errno when one is given, when it
// cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, int* error = nullptr);

}  // namespace w9x::rtl
