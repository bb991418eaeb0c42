// Pixels painted into memory bitmaps and read back.
#include <gtest/gtest.h>

#include <vector>

#include "GdiTestCanvas.h"
#include "win32/gdi/StylePainter.h"

using w9x::win32::gdi::testing::TestCanvas;

namespace {
constexpr std::uint32_t kFace = 0xC0C0C0, kWhite = 0xFFFFFF, kBlack = 0x000000, kShadow = 0x808080;
}

TEST(Pixels, FillRectCoversLeftTopButNotRightBottom) {
  TestCanvas c(10, 10, RGB(255, 255, 255));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT r{2, 3, 6, 7};
  FillRect(c.dc(), &r, red);
  EXPECT_EQ(c.At(2, 3), 0xFF0000u);
  EXPECT_EQ(c.At(5, 6), 0xFF0000u);
  EXPECT_EQ(c.At(6, 6), kWhite);
  EXPECT_EQ(c.At(5, 7), kWhite);
  EXPECT_EQ(c.At(1, 3), kWhite);
  // A window-class style colour index plus one is a brush too.
  RECT all{0, 0, 1, 1};
  FillRect(c.dc(), &all, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_HIGHLIGHT + 1)));
  EXPECT_EQ(c.At(0, 0), 0x000080u);
  DeleteObject(red);
}

TEST(Pixels, DrawEdgeColoursOnEachSide) {
  struct Case {
    UINT edge;
    std::uint32_t outerTL, outerBR, innerTL, innerBR;
  };
  const Case cases[] = {
      {EDGE_RAISED, kFace, kBlack, kWhite, kShadow},
      {EDGE_SUNKEN, kShadow, kWhite, kBlack, kFace},
      {EDGE_ETCHED, kShadow, kWhite, kWhite, kShadow},
  };
  for (const Case& k : cases) {
    TestCanvas c(20, 20, RGB(255, 0, 255));
    RECT r{2, 2, 18, 18};
    DrawEdge(c.dc(), &r, k.edge, BF_RECT | BF_ADJUST | BF_MIDDLE);
    SCOPED_TRACE(k.edge);
    EXPECT_EQ(c.At(8, 2), k.outerTL);    // top
    EXPECT_EQ(c.At(2, 8), k.outerTL);    // left
    EXPECT_EQ(c.At(8, 17), k.outerBR);   // bottom
    EXPECT_EQ(c.At(17, 8), k.outerBR);   // right
    EXPECT_EQ(c.At(17, 2), k.outerBR);   // the far corners take the bottom-right colour
    EXPECT_EQ(c.At(2, 17), k.outerBR);
    EXPECT_EQ(c.At(8, 3), k.innerTL);
    EXPECT_EQ(c.At(3, 8), k.innerTL);
    EXPECT_EQ(c.At(8, 16), k.innerBR);
    EXPECT_EQ(c.At(16, 8), k.innerBR);
    EXPECT_EQ(c.At(8, 8), kFace);  // BF_MIDDLE
    EXPECT_EQ(r.left, 4);
    EXPECT_EQ(r.top, 4);
    EXPECT_EQ(r.right, 16);
    EXPECT_EQ(r.bottom, 16);
  }
}

TEST(Pixels, DrawEdgeOnlyTheSidesAsked) {
  TestCanvas c(10, 10, RGB(255, 0, 255));
  RECT r{0, 0, 10, 10};
  DrawEdge(c.dc(), &r, BDR_SUNKENOUTER, BF_BOTTOM | BF_FLAT);
  EXPECT_EQ(c.At(5, 9), kShadow);
  EXPECT_EQ(c.At(5, 0), 0xFF00FFu);
  EXPECT_EQ(c.At(0, 5), 0xFF00FFu);
}

TEST(Pixels, FocusRectIsDottedAndTwiceIsGone) {
  TestCanvas c(12, 12, RGB(255, 255, 255));
  RECT r{1, 1, 11, 11};
  DrawFocusRect(c.dc(), &r);
  // Alternate pixels along the border are inverted; the inside is untouched.
  int dots = 0;
  for (int x = 1; x < 11; ++x) dots += c.At(x, 1) == kBlack;
  EXPECT_EQ(dots, 5);
  EXPECT_NE(c.At(2, 1), c.At(3, 1));
  EXPECT_EQ(c.At(5, 5), kWhite);
  EXPECT_EQ(c.At(0, 0), kWhite);
  DrawFocusRect(c.dc(), &r);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(c.At(x, y), kWhite) << x << "," << y;
}

TEST(Pixels, BitBltRasterOperations) {
  struct Case {
    DWORD rop;
    std::uint32_t expect;
  };
  const std::uint32_t src = 0x0F0F0F, dst = 0x3C3C3C;
  const Case cases[] = {
      {SRCCOPY, src},         {SRCAND, src & dst},          {SRCINVERT, src ^ dst},
      {SRCPAINT, src | dst},  {NOTSRCCOPY, ~src & 0xFFFFFF}, {DSTINVERT, ~dst & 0xFFFFFF},
      {BLACKNESS, 0},         {WHITENESS, 0xFFFFFF},          {MERGEPAINT, (~src | dst) & 0xFFFFFF},
  };
  TestCanvas s(4, 4, RGB(0x0F, 0x0F, 0x0F));
  for (const Case& k : cases) {
    TestCanvas d(4, 4, RGB(0x3C, 0x3C, 0x3C));
    ASSERT_TRUE(BitBlt(d.dc(), 1, 1, 2, 2, s.dc(), 0, 0, k.rop));
    EXPECT_EQ(d.At(1, 1), k.expect) << std::hex << k.rop;
    EXPECT_EQ(d.At(3, 3), dst) << std::hex << k.rop;
  }
}

TEST(Pixels, MonochromeMaskDrawsTransparently) {
  // The classic transparent blit: a mask (1 = background) ANDed, the picture (black where
  // the background is) ORed... here with SRCAND then SRCINVERT of a masked picture.
  HDC maskDc = CreateCompatibleDC(nullptr);
  const unsigned char bits[] = {0x90, 0x00, 0x60, 0x00};  // rows padded to 16 bits: 1001, 0110
  HBITMAP mask = CreateBitmap(4, 2, 1, 1, bits);
  HGDIOBJ old = SelectObject(maskDc, mask);
  TestCanvas d(4, 2, RGB(0, 0, 255));
  SetTextColor(d.dc(), RGB(0, 0, 0));
  SetBkColor(d.dc(), RGB(255, 255, 255));
  // Monochrome source: 1 bits become the destination's background colour, 0 bits its text colour.
  BitBlt(d.dc(), 0, 0, 4, 2, maskDc, 0, 0, SRCAND);
  EXPECT_EQ(d.At(0, 0), 0x0000FFu);  // mask 1: kept
  EXPECT_EQ(d.At(1, 0), kBlack);     // mask 0: cleared for the picture
  EXPECT_EQ(d.At(1, 1), 0x0000FFu);
  TestCanvas pic(4, 2, RGB(255, 0, 0));
  BitBlt(d.dc(), 0, 0, 4, 2, pic.dc(), 0, 0, SRCINVERT);
  EXPECT_EQ(d.At(1, 0), 0xFF0000u);

  // A colour source onto a monochrome bitmap: its background colour becomes 1, all else 0.
  TestCanvas colour(4, 1, RGB(255, 255, 0));
  SetPixel(colour.dc(), 2, 0, RGB(1, 2, 3));
  SetBkColor(colour.dc(), RGB(255, 255, 0));
  BitBlt(maskDc, 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(maskDc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(maskDc, 2, 0), RGB(0, 0, 0));
  SelectObject(maskDc, old);
  DeleteObject(mask);
  DeleteDC(maskDc);
}

TEST(Pixels, StretchAndOverlappingBlit) {
  TestCanvas c(8, 2, RGB(255, 255, 255));
  SetPixel(c.dc(), 0, 0, RGB(255, 0, 0));
  SetPixel(c.dc(), 1, 0, RGB(0, 255, 0));
  StretchBlt(c.dc(), 2, 0, 4, 2, c.dc(), 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(c.At(2, 0), 0xFF0000u);
  EXPECT_EQ(c.At(3, 1), 0xFF0000u);
  EXPECT_EQ(c.At(4, 0), 0x00FF00u);
  EXPECT_EQ(c.At(5, 1), 0x00FF00u);
  // Moving a block onto itself by one pixel copies what was there, not what was just written.
  BitBlt(c.dc(), 1, 0, 5, 1, c.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(c.At(1, 0), 0xFF0000u);
  EXPECT_EQ(c.At(2, 0), 0x00FF00u);
}

TEST(Pixels, ClippingOriginsAndSavedStates) {
  TestCanvas c(10, 10, RGB(255, 255, 255));
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  int saved = SaveDC(c.dc());
  IntersectClipRect(c.dc(), 2, 2, 8, 8);
  ExcludeClipRect(c.dc(), 4, 4, 6, 6);
  SetViewportOrgEx(c.dc(), 1, 0, nullptr);
  RECT all{-1, 0, 9, 10};  // device 0..10
  FillRect(c.dc(), &all, black);
  EXPECT_EQ(c.At(1, 5), kWhite);
  EXPECT_EQ(c.At(2, 2), kBlack);
  EXPECT_EQ(c.At(4, 4), kWhite);  // excluded
  EXPECT_EQ(c.At(8, 5), kWhite);
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 1);  // logical: device 2 minus the viewport origin
  RestoreDC(c.dc(), saved);
  FillRect(c.dc(), &all, black);
  EXPECT_EQ(c.At(9, 0), kWhite);  // back to no viewport offset: logical 9 is the end
  EXPECT_EQ(c.At(4, 4), kBlack);
}

TEST(Pixels, SurfaceDCDrawsAtItsOriginInsideItsClip) {
  w9x::display::Surface s(20, 20, 0xFFFFFF);
  HDC dc = w9x::win32::gdi::CreateSurfaceDC(&s, POINT{5, 5}, RECT{5, 5, 15, 15});
  w9x::win32::gdi::SetSurfaceDCClip(dc, RECT{0, 0, 12, 20});
  RECT r{0, 0, 100, 100};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.At(5, 5), 0u);
  EXPECT_EQ(s.At(11, 14), 0u);
  EXPECT_EQ(s.At(12, 10), 0xFFFFFFu);
  EXPECT_EQ(s.At(4, 5), 0xFFFFFFu);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(w9x::win32::gdi::SurfaceOfDC(dc), &s);
  w9x::win32::gdi::DeleteSurfaceDC(dc);
}

TEST(Pixels, PensRop2AndPatternBrush) {
  TestCanvas c(10, 10, RGB(255, 255, 255));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(c.dc(), pen);
  MoveToEx(c.dc(), 0, 0, nullptr);
  LineTo(c.dc(), 5, 0);
  EXPECT_EQ(c.At(4, 0), kBlack);
  EXPECT_EQ(c.At(5, 0), kWhite);  // LineTo leaves the end point
  SetROP2(c.dc(), R2_XORPEN);
  SelectObject(c.dc(), GetStockObject(WHITE_PEN));
  MoveToEx(c.dc(), 0, 2, nullptr);
  LineTo(c.dc(), 0, 6);
  EXPECT_EQ(c.At(0, 3), kBlack);
  MoveToEx(c.dc(), 0, 2, nullptr);
  LineTo(c.dc(), 0, 6);
  EXPECT_EQ(c.At(0, 3), kWhite);
  SetROP2(c.dc(), R2_COPYPEN);

  // A 2 x 2 checker pattern tiles from the DC's origin, whatever rectangle it fills.
  const unsigned char bits[] = {0x80, 0, 0x40, 0};  // 10 / 01
  HBITMAP checker = CreateBitmap(2, 2, 1, 1, bits);
  HBRUSH brush = CreatePatternBrush(checker);
  DeleteObject(checker);  // the brush keeps its own copy
  SetTextColor(c.dc(), RGB(0, 0, 0));
  SetBkColor(c.dc(), RGB(255, 255, 255));
  RECT r{3, 3, 7, 7};
  FillRect(c.dc(), &r, brush);
  EXPECT_EQ(c.At(4, 4), kWhite);  // (even, even): bit 1 -> background colour
  EXPECT_EQ(c.At(3, 4), kBlack);
  EXPECT_EQ(c.At(4, 5), kBlack);
  EXPECT_EQ(c.At(5, 5), kWhite);
  SelectObject(c.dc(), oldPen);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(Pixels, DibSectionBitsAreThePixels) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 3;
  bi.bmiHeader.biHeight = 2;  // bottom-up: the first row in memory is the bottom one
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bm, nullptr);
  ASSERT_NE(bits, nullptr);
  auto* px = static_cast<unsigned char*>(bits);
  px[0] = 0x30;  // B
  px[1] = 0x20;  // G
  px[2] = 0x10;  // R of (0, bottom row)
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x10, 0x20, 0x30));
  SetPixel(dc, 2, 0, RGB(0xAA, 0xBB, 0xCC));
  EXPECT_EQ(px[(3 + 2) * 4 + 2], 0xAA);  // top row is the second in memory
  BITMAP info{};
  ASSERT_EQ(GetObjectA(bm, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmBitsPixel, 32);
  EXPECT_EQ(info.bmBits, bits);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bm);
}

TEST(Pixels, StockObjectsSurviveDeleteObject) {
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_TRUE(DeleteObject(face));
  TestCanvas c(2, 2, RGB(0, 0, 0));
  RECT r{0, 0, 2, 2};
  EXPECT_TRUE(FillRect(c.dc(), &r, face));
  EXPECT_EQ(c.At(1, 1), kFace);
  LOGBRUSH lb{};
  EXPECT_EQ(GetObjectA(white, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));
  // A deleted brush's handle is dead.
  HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_TRUE(DeleteObject(b));
  EXPECT_FALSE(FillRect(c.dc(), &r, b));
}

TEST(Pixels, SysColoursAreTheWindows95Scheme) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0, 0, 0x80));
  EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(0xFF, 0xFF, 0xE1));
  EXPECT_EQ(GetSysColor(COLOR_BACKGROUND), RGB(0, 0x80, 0x80));
}

TEST(Pixels, CheckCellAndRadio) {
  TestCanvas c(30, 15, RGB(255, 0, 255));
  RECT cell{0, 0, 13, 13};
  DrawFrameControl(c.dc(), &cell, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  EXPECT_EQ(c.At(0, 0), kShadow);
  EXPECT_EQ(c.At(1, 1), kBlack);
  EXPECT_EQ(c.At(12, 12), kWhite);
  EXPECT_EQ(c.At(2, 2), kWhite);  // the cell's inside
  int ink = 0;
  for (int y = 3; y < 10; ++y)
    for (int x = 3; x < 10; ++x) ink += c.At(x, y) == kBlack;
  EXPECT_GT(ink, 10);  // the tick
  RECT off{15, 0, 28, 13};
  DrawFrameControl(c.dc(), &off, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE);
  EXPECT_EQ(c.At(21, 6), kFace);  // an inactive cell has the face colour inside and no tick
}

TEST(Rects, IntersectAndUnionAtTheEdges) {
  RECT a{0, 0, 10, 10}, b{10, 0, 20, 10}, out{1, 1, 1, 1};
  EXPECT_FALSE(IntersectRect(&out, &a, &b));  // touching is not overlapping
  EXPECT_TRUE(IsRectEmpty(&out));
  RECT c{5, 5, 15, 15};
  EXPECT_TRUE(IntersectRect(&out, &a, &c));
  const RECT overlap{5, 5, 10, 10};
  EXPECT_TRUE(EqualRect(&out, &overlap));
  RECT empty{3, 3, 3, 9};
  EXPECT_TRUE(UnionRect(&out, &empty, &c));  // an empty rectangle adds nothing
  EXPECT_TRUE(EqualRect(&out, &c));
  EXPECT_TRUE(PtInRect(&a, POINT{9, 9}));
  EXPECT_FALSE(PtInRect(&a, POINT{10, 9}));
}
