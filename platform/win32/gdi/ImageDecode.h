#pragma once
// Pictures as programs store them: BMP files (1, 4, 8, 24 and 32 bits per pixel,
// uncompressed), icon files (ICO, with BMP or PNG images inside) and PNG files. Every
// decoder checks each size against the data it has and fails rather than read past it.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "display/Png.h"

namespace w9x::win32::gdi {

// Pixels and per-pixel opacity (255 for opaque pictures); the same record PNG reading gives.
using Picture = display::PngImage;

std::optional<Picture> DecodeBmp(const std::uint8_t* data, std::size_t size);
// The largest image of an icon file.
std::optional<Picture> DecodeIco(const std::uint8_t* data, std::size_t size);
// Whichever of PNG, BMP or ICO the data holds.
std::optional<Picture> DecodePicture(const std::uint8_t* data, std::size_t size);

// The size a PNG or BMP file's header gives, read without decoding it; none for other data
// and for sizes no decoder takes (decoding may still fail on what follows the header).
struct PictureSize {
  int width = 0;
  int height = 0;
};
std::optional<PictureSize> MeasurePicture(const std::uint8_t* data, std::size_t size);

}  // namespace w9x::win32::gdi
