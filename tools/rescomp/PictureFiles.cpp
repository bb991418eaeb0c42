#include "PictureFiles.h"

#include <png.h>

#include <strings.h>

#include <cstring>
#include <map>

namespace w9x::rescomp {
namespace {

constexpr std::uint32_t kMaxSide = 16384;  // what the Win32 layer decodes

// Blue, green, red and opacity of every pixel, row by row from the top, read as the Win32
// layer reads a PNG (libpng's simplified reader, 8-bit sRGB).
struct Rgba {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  Bytes bgra;
  bool Opaque() const {
    for (std::size_t i = 3; i < bgra.size(); i += 4)
      if (bgra[i] != 255) return false;
    return true;
  }
  bool AnyOpacity() const {
    for (std::size_t i = 3; i < bgra.size(); i += 4)
      if (bgra[i] != 0) return true;
    return false;
  }
};

std::optional<Rgba> ReadPng(const Bytes& file) {
  if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0) return std::nullopt;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_BGRA;
  Rgba out;
  out.width = image.width;
  out.height = image.height;
  out.bgra.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  if (!png_image_finish_read(&image, nullptr, out.bgra.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// BITMAPINFOHEADER, uncompressed.
void PutInfoHeader(Bytes& b, std::uint32_t width, std::uint32_t height, unsigned bpp, std::uint32_t imageSize,
                   std::uint32_t colours) {
  Put32(b, 40);
  Put32(b, width);
  Put32(b, height);
  Put16(b, 1);
  Put16(b, bpp);
  Put32(b, 0);  // BI_RGB
  Put32(b, imageSize);
  Put32(b, 2835);  // 72 dots per inch
  Put32(b, 2835);
  Put32(b, colours);
  Put32(b, 0);
}

std::size_t Stride(std::uint32_t width, unsigned bpp) { return ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4; }

// An opaque picture as a BMP file: eight bits a pixel with its own palette where it has no
// more than 256 colours, 24 bits otherwise; rows from the bottom, as BMP files keep them.
Bytes BmpFile(const Rgba& p) {
  std::map<std::uint32_t, std::uint8_t> index;
  Bytes palette;
  bool paletted = true;
  for (std::size_t i = 0; i < p.bgra.size() && paletted; i += 4) {
    const std::uint32_t c = p.bgra[i] | (p.bgra[i + 1] << 8) | (p.bgra[i + 2] << 16);
    if (index.count(c)) continue;
    if (index.size() == 256) {
      paletted = false;
      break;
    }
    index[c] = static_cast<std::uint8_t>(index.size());
    for (int k = 0; k < 3; ++k) palette.push_back(p.bgra[i + k]);
    palette.push_back(0);
  }
  if (!paletted) palette.clear();
  const unsigned bpp = paletted ? 8 : 24;
  const std::size_t stride = Stride(p.width, bpp);
  const std::size_t imageSize = stride * p.height;
  const std::uint32_t offset = static_cast<std::uint32_t>(14 + 40 + palette.size());
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, static_cast<std::uint32_t>(offset + imageSize));
  Put32(b, 0);
  Put32(b, offset);
  PutInfoHeader(b, p.width, p.height, bpp, static_cast<std::uint32_t>(imageSize),
                static_cast<std::uint32_t>(palette.size() / 4));
  b.insert(b.end(), palette.begin(), palette.end());
  for (std::uint32_t y = p.height; y-- > 0;) {
    const std::uint8_t* row = p.bgra.data() + static_cast<std::size_t>(y) * p.width * 4;
    const std::size_t start = b.size();
    for (std::uint32_t x = 0; x < p.width; ++x) {
      const std::uint8_t* px = row + static_cast<std::size_t>(x) * 4;
      if (paletted) b.push_back(index[px[0] | (px[1] << 8) | (px[2] << 16)]);
      else
        for (int k = 0; k < 3; ++k) b.push_back(px[k]);
    }
    b.resize(start + stride, 0);
  }
  return b;
}

// A picture as an icon file of one image: 32 bits a pixel with its opacity, and the mask
// that marks the fully see-through pixels for readers that ignore the opacity.
Bytes IcoFile(const Rgba& p) {
  const std::size_t stride = Stride(p.width, 32);
  const std::size_t maskStride = Stride(p.width, 1);
  const std::size_t imageSize = (stride + maskStride) * p.height;
  Bytes b;
  Put16(b, 0);
  Put16(b, 1);  // an icon
  Put16(b, 1);  // one image
  b.push_back(static_cast<std::uint8_t>(p.width < 256 ? p.width : 0));
  b.push_back(static_cast<std::uint8_t>(p.height < 256 ? p.height : 0));
  b.push_back(0);  // no palette
  b.push_back(0);
  Put16(b, 1);
  Put16(b, 32);
  Put32(b, static_cast<std::uint32_t>(40 + imageSize));
  Put32(b, 6 + 16);
  PutInfoHeader(b, p.width, p.height * 2, 32, static_cast<std::uint32_t>(imageSize), 0);
  for (std::uint32_t y = p.height; y-- > 0;) {
    const std::uint8_t* row = p.bgra.data() + static_cast<std::size_t>(y) * p.width * 4;
    b.insert(b.end(), row, row + static_cast<std::size_t>(p.width) * 4);
  }
  for (std::uint32_t y = p.height; y-- > 0;) {
    Bytes mask(maskStride, 0);
    for (std::uint32_t x = 0; x < p.width; ++x)
      if (p.bgra[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3] == 0) mask[x / 8] |= 0x80 >> (x % 8);
    b.insert(b.end(), mask.begin(), mask.end());
  }
  return b;
}

}  // namespace

std::optional<Bytes> ConvertedPicture(const std::string& type, const Bytes& file) {
  const bool bitmap = strcasecmp(type.c_str(), "BITMAP") == 0;
  if (!bitmap && strcasecmp(type.c_str(), "ICON") != 0) return std::nullopt;
  std::optional<Rgba> p = ReadPng(file);
  if (!p) return std::nullopt;
  if (bitmap) {
    if (!p->Opaque()) return std::nullopt;
    return BmpFile(*p);
  }
  if (!p->AnyOpacity()) return std::nullopt;
  return IcoFile(*p);
}

}  // namespace w9x::rescomp
