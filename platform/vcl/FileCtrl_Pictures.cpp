// The pictures of the folder and drive lists, in the standard 16-colour palette.

#include "vcl/FileCtrl.h"

namespace w9x::vcl {
namespace {

// '.' transparent, 'k' black, 'y' yellow, 'o' olive, 'w' white, 's' silver, 'g' grey, 'G' green.
constexpr const char* kClosedFolder[kFilePictureHeight] = {
    "................", "..kkkkk.........", ".kyyyyyk........", "kyyyyyyykkkkkk..", "kwwwwwwwwwwwwok.",
    "kwyyyyyyyyyyyok.", "kwyyyyyyyyyyyok.", "kwyyyyyyyyyyyok.", "kwyyyyyyyyyyyok.", "kwyyyyyyyyyyyok.",
    "kooooooooooooook", ".kkkkkkkkkkkkkk.", "................"};
// The array bound refuses a fourteenth row but not a missing one: a row left out would be a null
// pointer, and DrawFilePicture reads through every row.
constexpr const char* kOpenFolder[kFilePictureHeight] = {
    "................", "..kkkkk.........", ".kwwwwwk........", "kwyyyyyykkkkkk..", "kwykkkkkkkkkkkkk",
    "kwkyyyyyyyyyyyok", "kwkyyyyyyyyyyok.", "kkyyyyyyyyyyyok.", "kkyyyyyyyyyyok..", "kyyyyyyyyyyyok..",
    "kkkkkkkkkkkkk...", "................", "................"};
constexpr const char* kFloppy[kFilePictureHeight] = {
    "................", ".kkkkkkkkkkkkk..", ".kgwwwwwwwwwgk..", ".kgwwwwwwwwwgk..", ".kgwwwwwwwwwgk..",
    ".kggggggggggggk.", ".kggsssssssggk..", ".kggskksssggk...", ".kggskksssggk...", ".kggsssssssggk..",
    ".kkkkkkkkkkkkk..", "................", "................"};
// The only picture that uses 'G', for one pixel in its eighth row.
constexpr const char* kHardDisk[kFilePictureHeight] = {
    "................", "................", "................", "..kkkkkkkkkkkk..", ".kwwwwwwwwwwwgk.",
    "kwsssssssssssgk.", "kggggggggggggk..", "kgsssssssssGsgk.", "kgsssssssssssgk.", "kggggggggggggk..",
    ".kkkkkkkkkkkkk..", "................", "................"};

// Any character outside the legend, '.' included, gives CLR_INVALID, which DrawFilePicture takes
// as "leave this pixel alone".
COLORREF Ink(char c) {
  switch (c) {
    case 'k': return RGB(0, 0, 0);
    case 'y': return RGB(255, 255, 0);
    case 'o': return RGB(128, 128, 0);
    case 'w': return RGB(255, 255, 255);
    case 's': return RGB(192, 192, 192);
    case 'g': return RGB(128, 128, 128);
    case 'G': return RGB(0, 255, 0);
    default: return CLR_INVALID;
  }
}

}  // namespace

// Paints pixel by pixel straight from the text rows, so the caller's background shows through the
// '.' places. In the closed folder, row 1 column 2 is 'k', so (x + 2, y + 1) turns black.
void DrawFilePicture(HDC dc, int x, int y, FilePicture picture) {
  // The closed folder is also what a value outside the enumeration gets.
  const char* const* rows = kClosedFolder;
  if (picture == FilePicture::kOpenFolder) rows = kOpenFolder;
  if (picture == FilePicture::kFloppy) rows = kFloppy;
  if (picture == FilePicture::kHardDisk) rows = kHardDisk;
  for (int py = 0; py < kFilePictureHeight; ++py) {
    // The test for the terminating zero ends a row that is shorter than 16 characters before the
    // loop reads past its literal.
    for (int px = 0; px < kFilePictureWidth && rows[py][px]; ++px) {
      const COLORREF c = Ink(rows[py][px]);
      if (c != CLR_INVALID) SetPixel(dc, x + px, y + py, c);
    }
  }
}

}  // namespace w9x::vcl
