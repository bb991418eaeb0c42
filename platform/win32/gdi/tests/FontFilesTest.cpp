// Font files as FreeType reads them through our reader: every byte as the file holds it,
// however the reads fall on the reader's blocks, and every glyph as FreeType's own reader
// gives it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "base/Cp1252.h"
#include "win32/gdi/FontFiles.h"
#include "win32/gdi/Fonts.h"

#include FT_TRUETYPE_TABLES_H

namespace {

// Ties the FreeType library to a scope. FT_Done_FreeType also closes faces still open in it, so an
// ASSERT that returns early from a test leaves none behind.
struct Library {
  FT_Library lib = nullptr;
  Library() { FT_Init_FreeType(&lib); }
  ~Library() { FT_Done_FreeType(lib); }
};

// An empty path means no match, and both tests then skip instead of failing.
std::string SansFile() {
  return w9x::win32::gdi::MatchFont("MS Sans Serif", FW_NORMAL, false, DEFAULT_PITCH | FF_SWISS).file;
}

}  // namespace

TEST(FontFiles, EveryByteAsTheFileHoldsIt) {
  const std::string file = SansFile();
  if (file.empty()) GTEST_SKIP() << "no sans-serif font installed";
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The floor keeps the slice arithmetic valid: size - 5000 cannot wrap below zero, {100, 9000}
  // ends at 9100 inside the file, and size - length stays positive for the longest random slice.
  ASSERT_GT(bytes.size(), 20000u);
  Library l;
  FT_Face face = nullptr;
  ASSERT_EQ(w9x::win32::gdi::OpenFontFace(l.lib, file, 0, &face), 0);
  // Table 0 is the whole file: slices at any offset, within a block, across blocks, larger
  // than a block and up to the end.
  std::mt19937 random(13);
  // Pairs of offset and length. {4095, 2} straddles a multiple of 4096, {4096, 4096} starts and
  // ends on one, {100, 9000} crosses two, and the last two end on the file's final byte.
  std::vector<std::pair<unsigned long, unsigned long>> slices = {
      {0, 1}, {4095, 2}, {4096, 4096}, {100, 9000}, {bytes.size() - 3, 3}, {bytes.size() - 5000, 5000}};
  // Every third slice may reach 9000 bytes, the rest stay within 64. The fixed seed makes a
  // failure repeatable.
  for (int i = 0; i < 300; ++i) {
    unsigned long length = 1 + random() % (i % 3 == 0 ? 9000 : 64);
    slices.emplace_back(random() % (bytes.size() - length), length);
  }
  for (auto [offset, length] : slices) {
    std::vector<unsigned char> got(length);
    FT_ULong n = length;
    // A length of zero would make FreeType report the table's size instead of reading, so slices
    // start at one byte.
    ASSERT_EQ(FT_Load_Sfnt_Table(face, 0, static_cast<FT_Long>(offset), got.data(), &n), 0) << offset;
    EXPECT_TRUE(std::equal(got.begin(), got.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset)))
        << offset << " +" << length;
  }
  // Past the end: an error, not bytes.
  unsigned char spare[8];
  FT_ULong n = sizeof spare;
  // The start is valid but only 4 of the 8 bytes exist.
  EXPECT_NE(FT_Load_Sfnt_Table(face, 0, static_cast<FT_Long>(bytes.size() - 4), spare, &n), 0);
  FT_Done_Face(face);
}

TEST(FontFiles, GlyphsAsFreeTypesOwnReaderGivesThem) {
  const std::string file = SansFile();
  if (file.empty()) GTEST_SKIP() << "no sans-serif font installed";
  Library l;
  FT_Face ours = nullptr, theirs = nullptr;
  ASSERT_EQ(w9x::win32::gdi::OpenFontFace(l.lib, file, 0, &ours), 0);
  ASSERT_EQ(FT_New_Face(l.lib, file.c_str(), 0, &theirs), 0);
  for (FT_UInt pixels : {11u, 16u, 24u}) {
    FT_Set_Pixel_Sizes(ours, 0, pixels);
    FT_Set_Pixel_Sizes(theirs, 0, pixels);
    for (FT_Int32 target : {FT_LOAD_TARGET_MONO, FT_LOAD_TARGET_LIGHT}) {
      for (int c = 0x20; c <= 0xFF; ++c) {
        const char32_t u = w9x::rtl::Cp1252ToCodePoint(static_cast<unsigned char>(c));
        FT_UInt index = FT_Get_Char_Index(theirs, u);
        ASSERT_EQ(FT_Get_Char_Index(ours, u), index);
        // Error codes are compared, not required to be zero: a glyph that fails must fail alike in
        // both faces.
        ASSERT_EQ(FT_Load_Glyph(ours, index, target), FT_Load_Glyph(theirs, index, target));
        const FT_Render_Mode mode = target == FT_LOAD_TARGET_MONO ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_LIGHT;
        ASSERT_EQ(FT_Render_Glyph(ours->glyph, mode), FT_Render_Glyph(theirs->glyph, mode));
        const FT_Bitmap& a = ours->glyph->bitmap;
        const FT_Bitmap& b = theirs->glyph->bitmap;
        EXPECT_EQ(ours->glyph->advance.x, theirs->glyph->advance.x) << c;
        ASSERT_EQ(a.rows, b.rows) << c;
        ASSERT_EQ(a.pitch, b.pitch) << c;
        // A blank glyph such as the space has no rows and may have no buffer. The length is in
        // bytes, rows times pitch, because monochrome rows pack eight pixels to a byte.
        EXPECT_TRUE(a.rows == 0 || std::equal(a.buffer, a.buffer + a.rows * static_cast<unsigned>(a.pitch), b.buffer))
            << "glyph " << c << " at " << pixels << " px";
      }
    }
  }
  FT_Done_Face(ours);
  FT_Done_Face(theirs);
}
