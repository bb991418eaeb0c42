// Bitmaps and icons embedded from PNG files: what the program decodes from the converted
// file is what it would have decoded from the PNG, pixel for pixel and opacity for opacity.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "PictureFiles.h"
#include "win32/gdi/ImageDecode.h"

namespace {

using w9x::rescomp::Bytes;
using w9x::rescomp::ConvertedPicture;
using w9x::win32::gdi::DecodePicture;

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A PNG of the given RGBA pixels (four bytes each, rows from the top).
Bytes Png(int width, int height, const Bytes& rgba) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
  Bytes out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
  out.resize(size);
  return out;
}

// RGBA pixels whose colour is picked by `colour(x, y)` (0xRRGGBB) and opacity by `alpha`.
template <class Colour, class Alpha>
Bytes Pixels(int width, int height, Colour colour, Alpha alpha) {
  Bytes rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = colour(x, y);
      for (int shift : {16, 8, 0}) rgba.push_back(static_cast<std::uint8_t>(c >> shift));
      rgba.push_back(static_cast<std::uint8_t>(alpha(x, y)));
    }
  return rgba;
}

// The converted file decodes to what the PNG decodes to.
void ExpectSamePicture(const Bytes& png, const Bytes& converted, const std::string& what) {
  auto a = DecodePicture(png.data(), png.size());
  auto b = DecodePicture(converted.data(), converted.size());
  ASSERT_TRUE(a) << what;
  ASSERT_TRUE(b) << what;
  EXPECT_EQ(b->pixels.width, a->pixels.width) << what;
  EXPECT_EQ(b->pixels.height, a->pixels.height) << what;
  EXPECT_TRUE(b->pixels.pixels == a->pixels.pixels) << what;
  EXPECT_TRUE(b->alpha == a->alpha) << what;
}

std::string Kind(const Bytes& b) {
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return "bmp";
  if (b.size() >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == 0) return "ico";
  return "?";
}

unsigned BitsPerPixel(const Bytes& bmp) { return bmp[28] | (bmp[29] << 8); }

}  // namespace

// Every picture the programs embed, as a bitmap and as an icon.
TEST(PictureFiles, TheProgramsPicturesDecodeAlike) {
  int bitmaps = 0;
  for (const char* folder : {"scanner/res", "installer/res", "uninstaller/res", "checklist/res"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(W9X_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".png") continue;
      const Bytes png = ReadFile(entry.path());
      const std::string name = entry.path().string();
      if (auto bmp = ConvertedPicture("BITMAP", png)) {
        EXPECT_EQ(Kind(*bmp), "bmp") << name;
        ExpectSamePicture(png, *bmp, name);
        ++bitmaps;
      }
      auto ico = ConvertedPicture("ICON", png);
      ASSERT_TRUE(ico) << name;
      EXPECT_EQ(Kind(*ico), "ico") << name;
      ExpectSamePicture(png, *ico, name + " as an icon");
    }
  }
  EXPECT_GT(bitmaps, 10);
}

TEST(PictureFiles, EdgeCases) {
  auto opaque = [](int, int) { return 255; };
  // Odd widths pad every row; a few colours go into a palette of eight bits a pixel.
  for (int width : {1, 3, 5, 33}) {
    const Bytes png = Png(width, 2, Pixels(width, 2, [](int x, int y) { return (x * 0x10 + y) * 0x010101; }, opaque));
    auto bmp = ConvertedPicture("bitmap", png);  // the type's letter case does not matter
    ASSERT_TRUE(bmp) << width;
    EXPECT_EQ(BitsPerPixel(*bmp), 8u);
    ExpectSamePicture(png, *bmp, "width " + std::to_string(width));
  }
  // More than 256 colours: 24 bits a pixel.
  const Bytes many = Png(30, 10, Pixels(30, 10, [](int x, int y) { return x * 0x0A0000 + y * 0x000A03; }, opaque));
  auto bmp = ConvertedPicture("BITMAP", many);
  ASSERT_TRUE(bmp);
  EXPECT_EQ(BitsPerPixel(*bmp), 24u);
  ExpectSamePicture(many, *bmp, "300 colours");

  // See-through pixels: a bitmap stays the PNG (the program lays them on the button face);
  // an icon keeps every opacity.
  const Bytes partly = Png(4, 4, Pixels(4, 4, [](int x, int) { return 0x102030 * x; }, [](int x, int y) { return (x + y) * 40; }));
  EXPECT_FALSE(ConvertedPicture("BITMAP", partly));
  auto ico = ConvertedPicture("ICON", partly);
  ASSERT_TRUE(ico);
  ExpectSamePicture(partly, *ico, "partly see-through icon");
  // An icon file without any opacity would be shown opaque: that icon stays the PNG.
  EXPECT_FALSE(ConvertedPicture("ICON", Png(2, 2, Pixels(2, 2, [](int, int) { return 0xFF0000; }, [](int, int) { return 0; }))));

  // Anything else is embedded as it is.
  EXPECT_FALSE(ConvertedPicture("RCDATA", many));
  EXPECT_FALSE(ConvertedPicture("BITMAP", Bytes{'B', 'M', 0, 0}));
  Bytes cut(many.begin(), many.begin() + static_cast<std::ptrdiff_t>(many.size() / 2));
  EXPECT_FALSE(ConvertedPicture("BITMAP", cut));
}
