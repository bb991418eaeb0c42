/*
 * Turns surfaces into PNG files and PNG data in memory back into surfaces, calling libpng through
 * a table of function pointers filled on first use. Writing goes row by row through libpng's
 * classic interface, whose errors jump back into the function. Reading uses the simplified
 * png_image interface, which reports errors by return value, and splits each decoded word into
 * colour and opacity. Both directions fail quietly, with false or an empty result, when the
 * library cannot be loaded.
 */
#include "display/Png.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/OnDemandLibrary.h"

namespace w9x::display {
namespace {

// libpng is loaded when a picture is first read or written: most pictures a program holds
// are embedded in forms it does not need to inflate, and the display starts meanwhile.
struct PngLibrary {
  // decltype takes each signature from png.h without calling or linking the function. A member
  // added here must also be taken in Load, or its pointer stays unset.
  decltype(&png_sig_cmp) sig_cmp;
  decltype(&png_image_begin_read_from_memory) image_begin_read_from_memory;
  decltype(&png_image_finish_read) image_finish_read;
  decltype(&png_image_free) image_free;
  decltype(&png_create_write_struct) create_write_struct;
  decltype(&png_create_info_struct) create_info_struct;
  decltype(&png_destroy_write_struct) destroy_write_struct;
  decltype(&png_set_longjmp_fn) set_longjmp_fn;
  decltype(&png_init_io) init_io;
  decltype(&png_set_IHDR) set_IHDR;
  decltype(&png_write_info) write_info;
  decltype(&png_write_row) write_row;
  decltype(&png_write_end) write_end;
};

// Succeeds only if every function is found; the chain stops at the first one missing. The library
// object is static because the pointers taken from it are used long after this returns.
bool Load(PngLibrary& png) {
  static rtl::OnDemandLibrary library(W9X_LIBPNG_SONAME, "pictures");
  return library.Take("png_sig_cmp", png.sig_cmp) &&
         library.Take("png_image_begin_read_from_memory", png.image_begin_read_from_memory) &&
         library.Take("png_image_finish_read", png.image_finish_read) && library.Take("png_image_free", png.image_free) &&
         library.Take("png_create_write_struct", png.create_write_struct) &&
         library.Take("png_create_info_struct", png.create_info_struct) &&
         library.Take("png_destroy_write_struct", png.destroy_write_struct) &&
         library.Take("png_set_longjmp_fn", png.set_longjmp_fn) && library.Take("png_init_io", png.init_io) &&
         library.Take("png_set_IHDR", png.set_IHDR) && library.Take("png_write_info", png.write_info) &&
         library.Take("png_write_row", png.write_row) && library.Take("png_write_end", png.write_end);
}

const PngLibrary* Png() { return rtl::LoadedOnce<PngLibrary, Load>(); }

}  // namespace

bool WritePng(const Surface& surface, const std::string& path) {
  const PngLibrary* lib = Png();
  // Checked before the file is opened, since opening for writing would already empty an existing
  // file.
  if (!lib || surface.width <= 0 || surface.height <= 0) return false;
  std::FILE* f = std::fopen(path.c_str(), "wbe");
  if (!f) return false;
  png_structp png = lib->create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? lib->create_info_struct(png) : nullptr;
  if (!info) {
    // Also reached when png itself is null, which libpng's destroy function accepts.
    lib->destroy_write_struct(&png, nullptr);
    std::fclose(f);
    return false;
  }
  // Made before setjmp, so a jump back from libpng does not skip its destructor. A width of 100
  // needs 300 bytes.
  std::vector<png_byte> row(static_cast<std::size_t>(surface.width) * 3);
  bool ok = false;
  // A libpng error inside the block lands here again with a nonzero value and goes on to the
  // cleanup below.
  if (setjmp(*lib->set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf))) == 0) {
    lib->init_io(png, f);
    lib->set_IHDR(png, info, static_cast<png_uint_32>(surface.width), static_cast<png_uint_32>(surface.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    lib->write_info(png, info);
    for (int y = 0; y < surface.height; ++y) {
      const std::uint32_t* src = surface.Row(y);
      for (int x = 0; x < surface.width; ++x) {
        // The casts keep the low eight bits: 0x00336699 is written as 0x33, 0x66, 0x99. The top
        // byte is dropped.
        row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(src[x] >> 16);
        row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
        row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(src[x]);
      }
      lib->write_row(png, row.data());
    }
    lib->write_end(png, nullptr);
    // Set after the last call in the block that can jump, so after an error ok still holds its
    // false from before setjmp.
    ok = true;
  }
  lib->destroy_write_struct(&png, &info);
  // Closing comes first in the condition so that it happens even after an error. It also flushes
  // buffered data, so a full disk may show up only here.
  return std::fclose(f) == 0 && ok;
}

std::optional<PngImage> ReadPng(const void* data, std::size_t size) {
  const PngLibrary* lib = Png();
  // The size is tested first because the signature check reads eight bytes.
  if (!lib || !data || size < 8 || lib->sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0) return std::nullopt;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!lib->image_begin_read_from_memory(&image, data, size)) return std::nullopt;
  // Only the header has been read so far, so an oversized picture is refused before its pixels
  // take memory. At the limit, 16384 x 16384 words of four bytes are 1 GiB.
  if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
    lib->image_free(&image);
    return std::nullopt;
  }
  // Must be read before the format is overwritten with the requested one, which has an alpha
  // channel for every picture.
  bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // Decoded straight into the surface as 0xAARRGGBB words (the byte order that makes them
  // on this machine), then the opacity is taken out: no second picture of the same size.
  image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  PngImage out;
  int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  out.pixels.Resize(w, h);
  // A row stride of 0 tells libpng that the rows follow each other without padding.
  if (!lib->image_finish_read(&image, nullptr, out.pixels.pixels.data(), 0, nullptr)) {
    lib->image_free(&image);
    return std::nullopt;
  }
  out.alpha.resize(out.pixels.pixels.size());
  out.hasAlpha = hasAlpha;
  for (std::size_t i = 0; i < out.alpha.size(); ++i) {
    const std::uint32_t v = out.pixels.pixels[i];
    // For example, 0x80FF0000 gives opacity 128 and leaves the pixel 0x00FF0000.
    out.alpha[i] = static_cast<std::uint8_t>(v >> 24);
    out.pixels.pixels[i] = v & 0xFFFFFF;
  }
  return out;
}

}  // namespace w9x::display
