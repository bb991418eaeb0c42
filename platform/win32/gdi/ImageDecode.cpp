/*
 * Turns BMP, ICO and PNG bytes into a Picture of 0x00RRGGBB pixels with one opacity byte each.
 * DecodePicture chooses the format by the leading bytes; DecodeBmp and DecodeIco strip their file
 * headers and share DecodeDib for the bitmap inside, while PNG data goes to display::ReadPng.
 * MeasurePicture reads just the header fields and applies the same side limit as DecodeDib.
 * Nothing is kept between calls, and data too short for the sizes it states gives nullopt.
 */
#include "win32/gdi/ImageDecode.h"

#include <cstring>

namespace w9x::win32::gdi {
namespace {

std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Keeps later int products in range: 16384 * 16384 is 268435456 pixels, or 1 GiB at 4 bytes each.
constexpr int kMaxSide = 16384;

// A device-independent bitmap: its header, palette and rows. `pixels` points at the first row
// in the data (for an icon, right after the palette); `iconMask` reads the AND mask that
// follows the colour rows and halves the height, as icon images store it.
std::optional<Picture> DecodeDib(const std::uint8_t* data, std::size_t size, std::size_t pixelOffset, bool icon) {
  if (size < 12) return std::nullopt;
  std::uint32_t headerSize = U32(data);
  // 64-bit, so that negating a height of -2147483648 cannot overflow; the limit check then rejects
  // it.
  long long width = 0, height = 0;
  unsigned bpp = 0, compression = 0, colours = 0;
  std::size_t paletteEntry = 4;
  if (headerSize == 12) {  // the old OS/2 core header
    width = U16(data + 4);
    height = static_cast<std::int16_t>(U16(data + 6));
    bpp = U16(data + 10);
    paletteEntry = 3;
  } else if (headerSize >= 40 && headerSize <= size) {
    width = static_cast<std::int32_t>(U32(data + 4));
    height = static_cast<std::int32_t>(U32(data + 8));
    bpp = U16(data + 14);
    compression = U32(data + 16);
    colours = U32(data + 32);
  } else {
    return std::nullopt;
  }
  bool topDown = height < 0;
  if (topDown) height = -height;
  // An icon's header counts colour rows and mask rows together: 64 stands for a picture of 32
  // rows.
  if (icon) height /= 2;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  bool bitfields = compression == 3 && bpp == 32;
  if ((compression != 0 && !bitfields) || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)) return std::nullopt;
  // After a 40-byte header come three 4-byte colour masks, so what follows starts at 52; longer
  // headers hold the masks inside themselves.
  std::size_t paletteStart = headerSize + (bitfields && headerSize == 40 ? 12 : 0);
  // Indices past the colours the file gives are black.
  std::uint32_t palette[256] = {};
  if (bpp <= 8) {
    // A count of 0 means the full table for the depth, 16 entries at 4 bpp.
    std::size_t n = colours ? colours : (1u << bpp);
    if (n > 256 || paletteStart + n * paletteEntry > size) return std::nullopt;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint8_t* e = data + paletteStart + i * paletteEntry;
      palette[i] = (static_cast<std::uint32_t>(e[2]) << 16) | (static_cast<std::uint32_t>(e[1]) << 8) | e[0];
    }
    // An offset of 0 means that the rows follow the palette directly.
    if (pixelOffset == 0) pixelOffset = paletteStart + n * paletteEntry;
  } else if (pixelOffset == 0) {
    pixelOffset = paletteStart;
  }
  // Rows are padded to 4 bytes: 5 pixels at 24 bpp are 120 bits, which round up to 16 bytes.
  std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
  std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  std::size_t need = pixelOffset + stride * static_cast<std::size_t>(height);
  if (need > size) return std::nullopt;
  // An icon cut off before the end of its mask still decodes, without the mask.
  bool haveMask = icon && need + maskStride * static_cast<std::size_t>(height) <= size;

  Picture out;
  int w = static_cast<int>(width), h = static_cast<int>(height);
  out.pixels.Resize(w, h);
  out.alpha.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 255);
  bool anyAlpha = false;
  for (int y = 0; y < h; ++y) {
    // Bottom-up data holds the last row first, so with 32 rows y = 0 reads stored row 31.
    int stored = topDown ? y : h - 1 - y;
    const std::uint8_t* row = data + pixelOffset + stride * static_cast<std::size_t>(stored);
    std::uint32_t* dst = out.pixels.Row(y);
    std::uint8_t* alpha = out.alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    // One loop for each depth: pictures are read at start-up, so a row is read without
    // asking its depth again for every pixel.
    switch (bpp) {
      case 8:
        for (int x = 0; x < w; ++x) dst[x] = palette[row[x]];
        break;
      case 1:
      case 4:
        for (int x = 0; x < w; ++x) {
          std::size_t bit = static_cast<std::size_t>(x) * bpp;
          // The leftmost pixel sits in the highest bits: at 4 bpp x = 0 shifts by 4 and x = 1 by
          // 0.
          dst[x] = palette[(row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1)];
        }
        break;
      case 24:
        for (int x = 0; x < w; ++x) {
          const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
          dst[x] = (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
        }
        break;
      case 32:
        for (int x = 0; x < w; ++x) {
          const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
          dst[x] = (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
          if (icon) {
            alpha[x] = p[3];
            anyAlpha = anyAlpha || p[3] != 0;
          }
        }
        break;
    }
  }
  // Opacity bytes that are all zero are taken as absent; the picture becomes opaque here and the
  // mask below decides.
  if (icon && bpp == 32 && !anyAlpha) std::fill(out.alpha.begin(), out.alpha.end(), 255);
  // A set mask bit makes its pixel see-through. Where the image has opacity bytes in use, they win
  // and the mask is not read.
  if (icon && !(bpp == 32 && anyAlpha) && haveMask) {
    for (int y = 0; y < h; ++y) {
      int stored = topDown ? y : h - 1 - y;
      const std::uint8_t* row = data + need + maskStride * static_cast<std::size_t>(stored);
      for (int x = 0; x < w; ++x) {
        if (row[x / 8] & (0x80 >> (x % 8))) out.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = 0;
      }
    }
  }
  out.hasAlpha = icon;
  return out;
}

bool IsPng(const std::uint8_t* data, std::size_t size) {
  static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return size >= 8 && std::memcmp(data, sig, 8) == 0;
}

}  // namespace

std::optional<Picture> DecodeBmp(const std::uint8_t* data, std::size_t size) {
  if (!data || size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
  std::size_t offset = U32(data + 10);
  if (offset < 14 || offset >= size) return std::nullopt;
  // The file counts the offset from its own start, DecodeDib from the end of the 14-byte file
  // header: 1078 becomes 1064.
  return DecodeDib(data + 14, size - 14, offset - 14, false);
}

std::optional<Picture> DecodeIco(const std::uint8_t* data, std::size_t size) {
  if (!data || size < 6 || U16(data) != 0 || U16(data + 2) != 1) return std::nullopt;
  unsigned count = U16(data + 4);
  if (count == 0 || 6 + 16ull * count > size) return std::nullopt;
  std::optional<Picture> best;
  for (unsigned i = 0; i < count; ++i) {
    const std::uint8_t* e = data + 6 + 16 * i;
    std::size_t length = U32(e + 8), offset = U32(e + 12);
    // Compared by subtraction, which cannot wrap once offset < size is known. A bad entry is
    // skipped and the others still count.
    if (offset >= size || length > size - offset) continue;
    const std::uint8_t* image = data + offset;
    std::optional<Picture> p = IsPng(image, length) ? display::ReadPng(image, length) : DecodeDib(image, length, 0, true);
    // The strict comparison keeps the earlier of two images with equal area.
    if (p && (!best || p->pixels.width * p->pixels.height > best->pixels.width * best->pixels.height)) best = std::move(p);
  }
  return best;
}

std::optional<PictureSize> MeasurePicture(const std::uint8_t* data, std::size_t size) {
  if (!data) return std::nullopt;
  long long width = 0, height = 0;
  if (IsPng(data, size)) {
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
    auto be = [&](std::size_t at) {
      return (static_cast<long long>(data[at]) << 24) | (data[at + 1] << 16) | (data[at + 2] << 8) | data[at + 3];
    };
    width = be(16);
    height = be(20);
  } else if (size >= 14 + 12 && data[0] == 'B' && data[1] == 'M') {
    const std::uint32_t headerSize = U32(data + 14);
    if (headerSize == 12) {
      width = U16(data + 18);
      height = static_cast<std::int16_t>(U16(data + 20));
    } else if (headerSize >= 40 && size >= 14 + 12 + 4) {
      width = static_cast<std::int32_t>(U32(data + 18));
      height = static_cast<std::int32_t>(U32(data + 22));
    }
    if (height < 0) height = -height;
  }
  // A BMP header of unknown size leaves both sides 0 and ends here without a result.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<Picture> DecodePicture(const std::uint8_t* data, std::size_t size) {
  if (!data) return std::nullopt;
  if (IsPng(data, size)) return display::ReadPng(data, size);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size);
  // ICO has no distinctive signature, so it comes last and DecodeIco checks the header itself.
  return DecodeIco(data, size);
}

}  // namespace w9x::win32::gdi
