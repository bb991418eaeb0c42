// Pictures reach the programs from their resources and form descriptions: BMP, ICO (with
// BMP or PNG images inside) and PNG must decode or fail for any bytes, and a picture that
// decodes has every pixel it says it has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "display/Png.h"
#include "win32/gdi/ImageDecode.h"

namespace {

void Check(const std::optional<w9x::display::PngImage>& picture) {
  if (!picture) return;
  const auto& p = picture->pixels;
  const std::size_t count = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
  if (p.width <= 0 || p.height <= 0 || p.pixels.size() != count || picture->alpha.size() != count) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace w9x::win32::gdi;
  Check(DecodePicture(data, size));
  // Each decoder on its own, whatever the data's first bytes say.
  Check(DecodeBmp(data, size));
  Check(DecodeIco(data, size));
  Check(w9x::display::ReadPng(data, size));
  return 0;
}
