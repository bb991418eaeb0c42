#pragma once
// Pictures kept in the form Windows keeps them in a program: a bitmap as a BMP file and an
// icon as an icon file, each uncompressed, however the source tree stores them. A program
// then reads its pictures with a few loops over bytes at start-up instead of inflating and
// unfiltering PNG data.
//
// Only what comes out pixel for pixel as the program would decode the PNG is converted: the
// PNG is read exactly as the Win32 layer reads it, and a bitmap with see-through pixels (which
// a bitmap cannot hold) or an icon without any opacity (which an icon file would show opaque)
// stays the PNG it was.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace w9x::rescomp {

using Bytes = std::vector<std::uint8_t>;

// What the resource of `type` ("BITMAP", "ICON", ...) made from `file` holds: the converted
// picture, or nothing when the bytes are to be embedded as they are.
std::optional<Bytes> ConvertedPicture(const std::string& type, const Bytes& file);

}  // namespace w9x::rescomp
