#pragma once
// PNG files for captures and for pictures the programs embed as resources.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/Surface.h"

namespace w9x::display {

// Writes the surface as an 8-bit RGB PNG. False when the file cannot be written.
bool WritePng(const Surface& surface, const std::string& path);

// A PNG picture read from memory: its pixels and, per pixel, its opacity (255 where the
// picture has no alpha channel).
struct PngImage {
  Surface pixels;
  std::vector<std::uint8_t> alpha;
  bool hasAlpha = false;
};
// Empty for anything that is not a complete PNG picture of a sensible size.
std::optional<PngImage> ReadPng(const void* data, std::size_t size);

}  // namespace w9x::display
