// Resources embedded by the resource tool (TestSetup.cmake) and the picture decoders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GdiTestCanvas.h"
#include "win32/Platform.h"
#include "win32/Resources.h"
#include "win32/gdi/ImageDecode.h"

using w9x::win32::gdi::testing::TestCanvas;

namespace {

// Selects the bitmap into a DC of its own for one read, so the bitmap must not be selected
// elsewhere at the time. The old bitmap goes back before the DC is deleted, which leaves the
// caller free to delete this one. The result is 0xRRGGBB, while a COLORREF keeps red in the low
// byte: RGB(0x0A, 0x14, 0x1E) is 0x1E140A and comes back as 0x0A141E.
std::uint32_t PixelOf(HBITMAP bm, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return w9x::display::PixelFromColorref(c);
}

}  // namespace

TEST(Resources, BitmapsFromBmpAndPng) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  ASSERT_NE(self, nullptr);
  HBITMAP grid = LoadBitmapA(self, "grid8");  // letter case does not matter
  ASSERT_NE(grid, nullptr);
  BITMAP info{};
  GetObjectA(grid, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 4);
  EXPECT_EQ(info.bmHeight, 3);
  // Each row starts one colour further on, so flipped or shifted rows show up: (0, 0) is red, (0,
  // 2) is blue, and (3, 2) gives 5 % 4 = 1, green.
  const std::uint32_t palette[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelOf(grid, x, y), palette[(x + y) % 4]) << x << "," << y;
  DeleteObject(grid);

  // A null module must find the program's own resources just as its handle does.
  HBITMAP rgb = LoadBitmapA(nullptr, "RGB24");
  ASSERT_NE(rgb, nullptr);
  EXPECT_EQ(PixelOf(rgb, 0, 0), 0x0A141Eu);  // a top-down file: its first row is the top
  EXPECT_EQ(PixelOf(rgb, 1, 1), 0x646E78u);
  DeleteObject(rgb);

  HBITMAP png = LoadBitmapA(self, "ALPHA_PNG");
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(PixelOf(png, 0, 0), 0xFF0000u);
  EXPECT_EQ(PixelOf(png, 1, 0), 0xC0C0C0u);  // transparent: the button face
  EXPECT_EQ(PixelOf(png, 0, 1), 0xFFFFFFu);
  DeleteObject(png);

  EXPECT_EQ(LoadBitmapA(self, "NO_SUCH_BITMAP"), nullptr);
  // The name exists as RT_RCDATA, so a null here shows that the type takes part in the lookup.
  EXPECT_EQ(LoadBitmapA(self, "TFORM1"), nullptr);  // a name of another type
}

TEST(Resources, DataResourcesByTypeAndName) {
  HMODULE self = GetModuleHandleA(nullptr);
  HANDLE res = FindResourceA(self, "tForm1", RT_RCDATA);
  ASSERT_NE(res, nullptr);
  const char expected[] = "object Form1: TForm1\nend\n";
  // The array counts its terminating zero and the resource does not: 26 - 1 = 25 bytes.
  ASSERT_EQ(SizeofResource(self, res), sizeof expected - 1);
  auto* data = static_cast<const char*>(LockResource(LoadResource(self, res)));
  EXPECT_EQ(std::string(data, sizeof expected - 1), expected);
  EXPECT_NE(FindResourceA(self, MAKEINTRESOURCEA(1), RT_VERSION), nullptr);
  EXPECT_EQ(FindResourceA(self, "TFORM2", RT_RCDATA), nullptr);
  EXPECT_EQ(FindResourceA(self, "TFORM1", RT_BITMAP), nullptr);
}

TEST(Resources, IconsFromFilesAndTheSystem) {
  HICON green = LoadIconA(GetModuleHandleA(nullptr), "GREEN");
  ASSERT_NE(green, nullptr);
  TestCanvas c(8, 8, RGB(255, 255, 255));
  // Drawn at (2, 2), so canvas (3, 2) is the icon's (1, 0) and canvas (5, 5) its (3, 3).
  ASSERT_TRUE(DrawIcon(c.dc(), 2, 2, green));
  EXPECT_EQ(c.At(2, 2), 0xFFFFFFu);  // masked out
  EXPECT_EQ(c.At(3, 2), 0x008000u);
  EXPECT_EQ(c.At(5, 5), 0x008000u);
  EXPECT_EQ(c.At(6, 6), 0xFFFFFFu);
  for (LPCSTR id : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK, IDI_APPLICATION}) {
    HICON icon = LoadIconA(nullptr, id);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconA(nullptr, id), icon);
    TestCanvas big(32, 32, RGB(0, 0, 0));
    // On black, the count below takes in only pixels that are not black, so black parts of the
    // picture do not add to it. The limit is 300 of 1024.
    DrawIcon(big.dc(), 0, 0, icon);
    int drawn = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) drawn += big.At(x, y) != 0;
    EXPECT_GT(drawn, 300);  // a picture, not a few stray pixels
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_TRUE(DrawIcon(big.dc(), 0, 0, icon));  // system icons are shared and stay
  }
  EXPECT_EQ(LoadIconA(nullptr, "NOPE"), nullptr);
}

TEST(Resources, DecodersRejectDamagedPictures) {
  // A valid 2 x 2 24-bit file, then every shorter prefix of it and a few corrupted headers:
  // none may be accepted as a picture with missing rows, and none may read past the data.
  HANDLE res = FindResourceA(nullptr, "RGB24", RT_BITMAP);
  ASSERT_NE(res, nullptr);
  const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, res)));
  std::size_t size = SizeofResource(nullptr, res);
  // The undamaged file has to decode first, or the rejections below would prove nothing.
  ASSERT_TRUE(w9x::win32::gdi::DecodePicture(data, size).has_value());
  for (std::size_t n = 0; n < size; ++n) {
    // The copy is exactly n bytes long, so a read past the prefix leaves the allocation, where a
    // memory checker can see it, instead of landing in the rest of the resource.
    std::vector<std::uint8_t> cut(data, data + n);
    EXPECT_FALSE(w9x::win32::gdi::DecodeBmp(cut.data(), cut.size()).has_value()) << n;
  }
  struct Patch {
    std::size_t at;
    std::uint8_t value;
  };
  // Offsets count from the start of the BMP file: 28 is the bit count, 18 and 21 the lowest and
  // highest bytes of the width, 10 the low byte of the pixel data's offset, 14 that of the info
  // header's size. With 0x7F at 21 the width of 2 becomes 0x7F000002, whose row size in bytes no
  // longer fits 32 bits.
  for (Patch p : {Patch{28, 7}, Patch{18, 0}, Patch{21, 0x7F}, Patch{10, 0xFF}, Patch{14, 0xFF}}) {
    // A fresh copy for each patch, so one damaged byte is tried at a time.
    std::vector<std::uint8_t> bad(data, data + size);
    bad[p.at] = p.value;
    EXPECT_FALSE(w9x::win32::gdi::DecodeBmp(bad.data(), bad.size()).has_value()) << p.at;
  }
  // An icon header that announces 200 images and ends before the first directory entry.
  const std::uint8_t notIco[] = {0, 0, 1, 0, 200, 0};
  EXPECT_FALSE(w9x::win32::gdi::DecodeIco(notIco, sizeof notIco).has_value());
}

TEST(Resources, PictureSizesFromTheHeaderAlone) {
  SIZE size{};
  struct Case {
    const char* name;
    bool known;
    SIZE size;
  };
  for (Case c : {Case{"GRID8", true, {4, 3}}, Case{"RGB24", true, {2, 2}}, Case{"ALPHA_PNG", true, {3, 2}},
                 Case{"NO_SUCH_BITMAP", false, {}}, Case{"TFORM1", false, {}}}) {
    EXPECT_EQ(w9x::win32::BitmapResourceSize(nullptr, c.name, size), c.known) << c.name;
    if (c.known) {
      EXPECT_TRUE(size.cx == c.size.cx && size.cy == c.size.cy) << c.name << " " << size.cx << "x" << size.cy;
    }
  }
  // Headers cut short or claiming no size or one no decoder takes tell nothing.
  HANDLE res = FindResourceA(nullptr, "RGB24", RT_BITMAP);
  const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, res)));
  std::vector<std::uint8_t> bmp(data, data + SizeofResource(nullptr, res));
  // Width and height are four bytes each from offset 18, so a prefix under 18 + 8 = 26 bytes
  // cannot hold both.
  for (std::size_t n = 0; n < 26; ++n) EXPECT_FALSE(w9x::win32::gdi::MeasurePicture(bmp.data(), n)) << n;
  // No width, one more than 16384, and a value that is negative when read as a signed 32-bit
  // number.
  for (std::uint32_t width : {0u, 16385u, 0x80000000u}) {
    std::vector<std::uint8_t> bad = bmp;
    // Offset 18 is not a multiple of four, so the value is copied bytewise rather than stored
    // through an integer pointer.
    std::memcpy(bad.data() + 18, &width, 4);
    EXPECT_FALSE(w9x::win32::gdi::MeasurePicture(bad.data(), bad.size())) << width;
  }
}
