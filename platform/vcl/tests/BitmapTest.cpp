// Bitmaps loaded from resources: their size is known at once, their pixels come when needed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "vcl/Graphics.h"
#include "win32/Resources.h"

namespace {

// A 2 x 1 24-bit bottom-up file: red, then blue.
std::vector<unsigned char> TwoPixels() {
  std::vector<unsigned char> f(14 + 40 + 8, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(f.data() + at, &v, 4); };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<std::uint32_t>(f.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  put32(22, 1);
  f[26] = 1;
  f[28] = 24;
  const unsigned char rows[] = {0, 0, 0xFF, 0xFF, 0, 0};  // blue, green, red per pixel
  std::memcpy(f.data() + 54, rows, sizeof rows);
  return f;
}

const std::vector<unsigned char>& Whole() {
  static const std::vector<unsigned char> f = TwoPixels();
  return f;
}
// The same header, its rows missing.
const std::vector<unsigned char>& Cut() {
  static const std::vector<unsigned char> f(Whole().begin(), Whole().begin() + 54);
  return f;
}

struct Registered {
  Registered() {
    static const w9x::win32::ResourceEntry entries[] = {
        {"BITMAP", "TWO_PIXELS", Whole().data(), Whole().size()},
        {"BITMAP", "HEADER_ONLY", Cut().data(), Cut().size()},
    };
    w9x::win32::RegisterResources(entries, 2);
  }
};

TEST(Bitmap, AResourceHasItsSizeAtOnceAndItsPixelsWhenDrawn) {
  static Registered registered;
  TBitmap loaded;
  loaded.LoadFromResourceName(nullptr, "TWO_PIXELS");
  EXPECT_EQ(loaded.Width(), 2);
  EXPECT_EQ(loaded.Height(), 1);
  EXPECT_FALSE(loaded.Empty());
  EXPECT_EQ(loaded.ResourceName(), "TWO_PIXELS");

  TBitmap copy;  // as the glyph properties copy what they load
  copy.Assign(&loaded);
  ASSERT_NE(copy.Handle(), nullptr);
  EXPECT_EQ(GetPixel(copy.Canvas()->Handle(), 0, 0), RGB(0xFF, 0, 0));
  EXPECT_EQ(GetPixel(copy.Canvas()->Handle(), 1, 0), RGB(0, 0, 0xFF));
}

TEST(Bitmap, AResourceThatDoesNotDecodeEndsEmpty) {
  static Registered registered;
  TBitmap b;
  b.LoadFromResourceName(nullptr, "HEADER_ONLY");
  EXPECT_EQ(b.Width(), 2);  // what its header says
  EXPECT_EQ(b.Handle(), nullptr);
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.Width(), 0);
  EXPECT_EQ(b.ResourceName(), "");

  TBitmap none;
  none.LoadFromResourceName(nullptr, "NO_SUCH_BITMAP");
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none.Width(), 0);
}

}  // namespace
