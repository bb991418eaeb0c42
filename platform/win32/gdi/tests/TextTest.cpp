// Text measurement, tab stops, DrawTextA layout and the font substitution table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GdiTestCanvas.h"
#include "testing/LetterSpacing.h"
#include "win32/gdi/Fonts.h"

using w9x::win32::gdi::testing::TestCanvas;

namespace {

// A negative height asks for the character height, a positive one for the whole cell. The caller
// owns the font and must select another into the DC before deleting it.
HFONT Font(const char* face, int height, int weight = FW_NORMAL) {
  return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
}

// The length is passed explicitly and counts bytes, one for each character in the ANSI code page.
// The other measuring and drawing calls are held against this width.
int ExtentWidth(HDC dc, const std::string& s) {
  SIZE size{};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, s.data(), static_cast<int>(s.size()), &size));
  return size.cx;
}

}  // namespace

TEST(TextMetrics, OneStringOneWidthThroughEveryCall) {
  struct Face {
    const char* name;
    int height;
    int weight;
  };
  const Face faces[] = {{"MS Sans Serif", -11, FW_NORMAL}, {"Times New Roman", -21, FW_BOLD},
                        {"Gill Sans MT", -12, FW_NORMAL}, {"Times New Roman", -37, FW_NORMAL}};
  const std::string texts[] = {"Wy", "Step 1: read the boot sector", "Bitte w\xE4" "hlen Sie die Sprache:", "x"};
  TestCanvas c(400, 60);
  for (const Face& f : faces) {
    HFONT font = Font(f.name, f.height, f.weight);
    HGDIOBJ old = SelectObject(c.dc(), font);
    for (const std::string& t : texts) {
      SCOPED_TRACE(std::string(f.name) + ": " + t);
      // The reference for this string: each call below has to arrive at the same number.
      int w = ExtentWidth(c.dc(), t);
      EXPECT_GT(w, 0);
      SIZE old16{};
      GetTextExtentPointA(c.dc(), t.data(), static_cast<int>(t.size()), &old16);
      EXPECT_EQ(old16.cx, w);
      // The rectangle starts with no width and away from zero, so the measured width has to be
      // right - left and not right alone.
      RECT r{10, 5, 10, 5};
      int h = DrawTextA(c.dc(), t.data(), static_cast<int>(t.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
      EXPECT_EQ(r.right - r.left, w);
      TEXTMETRICA tm{};
      ASSERT_TRUE(GetTextMetricsA(c.dc(), &tm));
      EXPECT_EQ(h, tm.tmHeight);
      // The result packs the width in the low word and the height in the high word. The width
      // counts from the starting x, so drawing at 3 adds nothing to it.
      LONG packed = TabbedTextOutA(c.dc(), 3, 3, t.data(), static_cast<int>(t.size()), 0, nullptr, 3);
      EXPECT_EQ(LOWORD(static_cast<DWORD>(packed)), w);
      EXPECT_EQ(HIWORD(static_cast<DWORD>(packed)), tm.tmHeight);
      EXPECT_EQ(LOWORD(GetTabbedTextExtentA(c.dc(), t.data(), static_cast<int>(t.size()), 0, nullptr)), w);
    }
    // The font must be out of the DC before it is deleted, and the DC serves the next face too.
    SelectObject(c.dc(), old);
    DeleteObject(font);
  }
}

TEST(TextMetrics, DefaultGuiFontIsElevenPixelsWithThirteenPixelRows) {
  TestCanvas c(10, 10);
  SelectObject(c.dc(), GetStockObject(DEFAULT_GUI_FONT));
  SIZE s{};
  GetTextExtentPoint32A(c.dc(), "Wy", 2, &s);
  EXPECT_EQ(s.cy, 13);
  TEXTMETRICA tm{};
  GetTextMetricsA(c.dc(), &tm);
  // Internal leading is the part of the cell above the characters. A 13-pixel cell with 11-pixel
  // characters leaves 2.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);  // the character height
  // A positive height asks for the cell instead.
  HFONT cell = Font("MS Sans Serif", 13);
  SelectObject(c.dc(), cell);
  GetTextMetricsA(c.dc(), &tm);
  EXPECT_NEAR(tm.tmHeight, 13, 1);
  // Puts a stock font in the DC so that the created one is no longer in use when it is deleted.
  SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(cell);
}

TEST(TextMetrics, TabStopsAtMultiplesOfT) {
  TestCanvas c(300, 20);
  HFONT font = Font("MS Sans Serif", -11);
  SelectObject(c.dc(), font);
  // The expectations rely on one "a" being narrower than the 40-pixel stop, so that the tab after
  // it still lands on 40.
  int a = ExtentWidth(c.dc(), "a");
  const INT t = 40;
  struct Case {
    const char* text;
    int expect;
  };
  // An expectation of 0 marks the case whose width depends on the font and is worked out in the
  // loop.
  const Case cases[] = {
      {"\t", 40},
      {"a\t", 40},
      {"a\ta", 40 + a},
      {"\t\t", 80},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\t", 0},  // next multiple past the text
  };
  for (const Case& k : cases) {
    int len = static_cast<int>(std::strlen(k.text));
    // Measures the text without its final tab and goes to the next multiple beyond it. A run of
    // 414 pixels gives 414 / 40 = 10, then 11 * 40 = 440. A run of exactly 400 also gives 440,
    // since a tab always moves on.
    int expect = k.expect ? k.expect : ((ExtentWidth(c.dc(), std::string(k.text, static_cast<std::size_t>(len - 1))) / t) + 1) * t;
    // A single tab position repeats: 40 stands for 40, 80, 120 and so on.
    EXPECT_EQ(LOWORD(GetTabbedTextExtentA(c.dc(), k.text, len, 1, &t)), expect) << k.text;
  }
  // Drawing starts at x with the stops counted from the tab origin.
  LONG r = TabbedTextOutA(c.dc(), 10, 0, "a\ta", 3, 1, &t, 10);
  // With the tab origin at the starting x the stop lies at 10 + 40 = 50, which is 40 from the
  // start, and the second "a" follows it.
  EXPECT_EQ(LOWORD(static_cast<DWORD>(r)), 40 + a);
  r = TabbedTextOutA(c.dc(), 10, 0, "a\ta", 3, 1, &t, 0);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(r)), 30 + a);  // first stop at 40, 30 from the start
  // No positions: a stop every eight average character widths.
  TEXTMETRICA tm{};
  GetTextMetricsA(c.dc(), &tm);
  EXPECT_EQ(LOWORD(GetTabbedTextExtentA(c.dc(), "\t", 1, 0, nullptr)), 8 * tm.tmAveCharWidth);
  SelectObject(c.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

TEST(DrawText, WordBreakPrefixesAndCentring) {
  TestCanvas c(120, 60, RGB(255, 255, 255));
  SelectObject(c.dc(), GetStockObject(DEFAULT_GUI_FONT));
  const char* text = "one two three four five six";
  int lineW = ExtentWidth(c.dc(), "one two");
  // Room for "one two" and two pixels more, which forces the six words onto several lines.
  RECT r{0, 0, lineW + 2, 0};
  int h = DrawTextA(c.dc(), text, -1, &r, DT_CALCRECT | DT_WORDBREAK);
  // Together with the next check this means at least three whole rows: the first multiple of 13
  // above 26 is 39.
  EXPECT_GT(h, 13 * 2);
  EXPECT_EQ(h % 13, 0);
  EXPECT_LE(r.right, lineW + 2);
  // "&&" is one ampersand and "&O" measures as "O".
  RECT p{0, 0, 0, 0};
  // The length -1 has the call find the end of the string itself.
  DrawTextA(c.dc(), "&Ok && go", -1, &p, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(p.right, ExtentWidth(c.dc(), "Ok & go"));
  RECT q{0, 0, 0, 0};
  DrawTextA(c.dc(), "&Ok", -1, &q, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(q.right, ExtentWidth(c.dc(), "&Ok"));

  // The accelerator is underlined: ink on the row below the baseline, under the O only.
  SetBkMode(c.dc(), TRANSPARENT);
  RECT box{0, 0, 120, 20};
  DrawTextA(c.dc(), "&Ok", -1, &box, DT_SINGLELINE);
  TEXTMETRICA tm{};
  GetTextMetricsA(c.dc(), &tm);
  int underlineRow = -1;
  // Starts at the first row under the baseline. Neither "O" nor "k" reaches down there, so a run
  // of ink has to be the underline. The search stops at the first row with five or more black
  // pixels among the left eight, and -1 means none was found.
  for (int y = tm.tmAscent; y < tm.tmHeight && underlineRow < 0; ++y) {
    int run = 0;
    for (int x = 0; x < 8; ++x) run += c.At(x, y) == 0;
    if (run >= 5) underlineRow = y;
  }
  EXPECT_GT(underlineRow, 0);

  // Vertical centring of a single line; the result is the bottom of the text from the top.
  RECT centre{0, 30, 120, 60};
  int bottom = DrawTextA(c.dc(), "x", 1, &centre, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  // The 13-pixel row in a 30-pixel box starts at 17 / 2 = 8 and ends at 21. The result counts from
  // the box's top, not from the canvas's.
  EXPECT_EQ(bottom, (30 - 13) / 2 + 13);
}

TEST(Fonts, SubstitutedFacesResolveToInstalledOnes) {
  using w9x::win32::gdi::MatchFont;
  struct Case {
    const char* face;
    int weight;
    const char* family;
    const char* fallback;
  };
  // Either family will do, depending on which fonts the machine has. The lower-case "arial" also
  // shows that letter case does not matter.
  const Case cases[] = {
      {"MS Sans Serif", FW_NORMAL, "Liberation Sans", "DejaVu Sans"},
      {"arial", FW_NORMAL, "Liberation Sans", "DejaVu Sans"},
      {"Times New Roman", FW_BOLD, "Liberation Serif", "DejaVu Serif"},
      {"Courier New", FW_NORMAL, "Liberation Mono", "DejaVu Sans Mono"},
      {"Gill Sans MT", FW_NORMAL, "Liberation Sans Narrow", "DejaVu Sans Condensed"},
      {"System", FW_NORMAL, "Liberation Sans", "DejaVu Sans"},
  };
  for (const Case& k : cases) {
    auto m = MatchFont(k.face, k.weight, false);
    ASSERT_TRUE(m.found) << k.face;
    EXPECT_TRUE(m.family == k.family || m.family == k.fallback) << k.face << " -> " << m.family;
  }
  // "System" comes out bold even when a normal weight is asked for.
  EXPECT_GE(MatchFont("System", FW_NORMAL, false).weight, FW_BOLD);
  EXPECT_GE(MatchFont("Times New Roman", FW_BOLD, false).weight, FW_BOLD);
  EXPECT_TRUE(MatchFont("Times New Roman", FW_NORMAL, true).italic);
  // An unknown face still yields some font rather than none.
  EXPECT_TRUE(MatchFont("No Such Face At All", FW_NORMAL, false).found);
}

TEST(Fonts, SmallTextIsCrisp) {
  // Eleven-pixel text is drawn without grey edges: every pixel is the text colour or the
  // background.
  TestCanvas c(100, 16, RGB(255, 255, 255));
  SelectObject(c.dc(), GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(c.dc(), TRANSPARENT);
  TextOutA(c.dc(), 2, 1, "Crisp text", 10);
  int ink = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 100; ++x) {
      std::uint32_t p = c.At(x, y);
      ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y << " " << std::hex << p;
      ink += p == 0;
    }
  }
  // Without this an empty canvas would pass, as plain background satisfies the loop above.
  EXPECT_GT(ink, 40);
}

TEST(Fonts, OpaqueBackgroundFillsTheCell) {
  TestCanvas c(60, 20, RGB(255, 255, 255));
  SelectObject(c.dc(), GetStockObject(DEFAULT_GUI_FONT));
  SetBkColor(c.dc(), RGB(0, 0, 128));
  SetTextColor(c.dc(), RGB(255, 255, 255));
  // Spaces leave no ink, so whatever colour appears comes from the background fill.
  TextOutA(c.dc(), 0, 0, "  ", 2);
  int w = ExtentWidth(c.dc(), "  ");
  EXPECT_EQ(c.At(0, 0), 0x000080u);
  // The cell covers columns 0 to w - 1 and rows 0 to 12. The two checks after this one take the
  // first column and the first row outside it.
  EXPECT_EQ(c.At(w - 1, 12), 0x000080u);
  EXPECT_EQ(c.At(w, 0), 0xFFFFFFu);
  EXPECT_EQ(c.At(0, 13), 0xFFFFFFu);
  RECT r{40, 0, 50, 5};
  // With no characters to draw, ETO_OPAQUE still fills the rectangle with the background colour.
  ExtTextOutA(c.dc(), 40, 0, ETO_OPAQUE, &r, "", 0, nullptr);
  EXPECT_EQ(c.At(45, 3), 0x000080u);
}

TEST(Fonts, EightPointLettersKeepABlankColumnBetweenThem) {
  // The UI face at 8 points, plain and bold (the caption bar's), on texts of the dialogs and
  // of the system; "lo" once read as "b" and "Format logically" ran together.
  const char* texts[] = {"Formatiere logisch", "Format logically", "Initiiere Zugriff \xFC" "ber VWIN32.VxD",
                         "Schreibe korrigierte FAT", "Kilobyte defekt...", "Abbrechen", "Wiederholen",
                         "Ignorieren", "Fehler", "Cancel", "Error", "Bitte w\xE4" "hlen Sie die Sprache:",
                         "Checking disk in drive A:", "Varscope 98", "Zielverzeichnis w\xE4" "hlen"};
  for (int weight : {FW_NORMAL, FW_BOLD}) {
    LOGFONTA lf{};
    // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.67, rounded to 11. The minus sign makes it
    // the character height.
    lf.lfHeight = -11;
    lf.lfWeight = weight;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    for (const char* text : texts) {
      // Comparing with an empty list instead of asking whether the result is empty makes a failure
      // print the pairs that touch.
      EXPECT_EQ(w9x::testing::CrampedPairs(lf, text), std::vector<std::string>{}) << text << " weight " << weight;
    }
  }
}
