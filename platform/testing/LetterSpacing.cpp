/*
 * Finds neighbouring letters that are drawn touching although the font's design keeps them apart.
 * DrawnTexts hooks the platform's text observer and collects each text with its font;
 * ExpectLettersApart later sends the runs of one height through CrampedPairs. That function
 * redraws a run on a Sheet, an off-screen bitmap, and compares the ink columns of its characters.
 * The observer is switched off meanwhile, so that the redrawing is not collected too.
 */
#include "testing/LetterSpacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>

#include "win32/gdi/Fonts.h"
#include "win32/internal/SurfaceDC.h"

namespace w9x::testing {
namespace {

// Any pixel that is not exactly white counts as ink, so a grey edge pixel would too.
constexpr std::uint32_t kPaper = 0xFFFFFF;

// The ink columns of one drawing: [first, last], or none.
struct Span {
  int first = 0;
  int last = -1;
  // A blank drawing has last before first, both in the default {0, -1} and in the {width_, -1}
  // that Columns starts from.
  bool Inked() const { return last >= first; }
};

// A memory DC with the font selected, wide enough for the text, black on white.
class Sheet {
 public:
  Sheet(const LOGFONTA& lf, int width) {
    font_ = CreateFontIndirectA(&lf);
    dc_ = CreateCompatibleDC(nullptr);
    // The font has to be selected before the metrics are read, since the margin and the bitmap's
    // height come from them.
    oldFont_ = SelectObject(dc_, font_);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc_, &tm);
    // The margin on both sides keeps ink that overhangs a character's advance on the sheet. With a
    // widest character of 12 it is 14, and a text of 100 gets a sheet of 128.
    margin_ = static_cast<int>(tm.tmMaxCharWidth) + 2;
    width_ = width + 2 * margin_;
    height_ = static_cast<int>(tm.tmHeight) + 4;
    bitmap_ = CreateCompatibleBitmap(nullptr, width_, height_);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, RGB(0, 0, 0));
  }
  ~Sheet() {
    // GDI objects must not be deleted while selected, so the old ones go back in first.
    SelectObject(dc_, oldBitmap_);
    SelectObject(dc_, oldFont_);
    DeleteObject(bitmap_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  int Extent(std::string_view text) const {
    SIZE size{};
    GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
  }
  // Draws `text` with its pen at `x` on a clean sheet; the ink, one flag a pixel.
  std::vector<bool> Draw(std::string_view text, int x) const {
    // Wiping the whole sheet keeps the ink of an earlier call out of the flags returned.
    RECT all{0, 0, width_, height_};
    HBRUSH paper = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc_, &all, paper);
    DeleteObject(paper);
    TextOutA(dc_, margin_ + x, 2, text.data(), static_cast<int>(text.size()));
    const display::Surface* s = win32::gdi::SurfaceOfDC(dc_);
    std::vector<bool> ink(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y)
      for (int px = 0; px < width_; ++px)
        ink[static_cast<std::size_t>(y * width_ + px)] = s && s->At(px, y) != kPaper;
    return ink;
  }
  Span Columns(const std::vector<bool>& ink) const {
    Span span{width_, -1};
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (!ink[static_cast<std::size_t>(y * width_ + x)]) continue;
        span.first = std::min(span.first, x);
        span.last = std::max(span.last, x);
      }
    }
    return span;
  }

 private:
  HFONT font_ = nullptr;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  int margin_ = 0;
  int width_ = 0;
  int height_ = 0;
};

// What the stand-in face's own hinted glyphs draw touching at 8 points although its design
// sets them apart: the bold quotation mark fills its whole advance.
struct FacesOwnPair {
  bool bold;
  const char* pair;
};
constexpr FacesOwnPair kFacesOwnPairs[] = {{true, "\"Q"}, {true, "\"-"}};

bool FacesOwn(const LOGFONTA& lf, const std::string& pair) {
  return std::any_of(std::begin(kFacesOwnPairs), std::end(kFacesOwnPairs), [&](const FacesOwnPair& own) {
    // The weight has to agree as well, so a bold entry does not excuse the same pair in a regular
    // font.
    return own.bold == (lf.lfWeight >= FW_BOLD) && pair == own.pair;
  });
}

bool ShowsData(const std::string& text, const std::vector<std::string>& data) {
  return std::any_of(data.begin(), data.end(), [&](const std::string& d) {
    // Both directions count: a run may hold a whole file name or show just a part of it. An empty
    // entry is skipped because it would be found in every text and leave out every run.
    return !d.empty() && (d.find(text) != std::string::npos || text.find(d) != std::string::npos);
  });
}

std::string Describe(const LOGFONTA& lf) {
  std::ostringstream out;
  out << lf.lfFaceName << ' ' << lf.lfHeight << (lf.lfWeight >= FW_BOLD ? " bold" : "")
      << (lf.lfItalic ? " italic" : "");
  return out.str();
}

// Runs that differ only in another LOGFONTA field count as drawn in the same font.
bool SameFont(const LOGFONTA& a, const LOGFONTA& b) {
  return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

// The sheets' own drawing is no text of the program's.
class NotObserved {
 public:
  // SetTextObserver hands back the observer it replaces, which the destructor puts in again.
  NotObserved() : saved_(win32::SetTextObserver(nullptr)) {}
  ~NotObserved() { win32::SetTextObserver(std::move(saved_)); }
  NotObserved(const NotObserved&) = delete;
  NotObserved& operator=(const NotObserved&) = delete;

 private:
  win32::TextObserver saved_;
};

}  // namespace

std::vector<std::string> CrampedPairs(const LOGFONTA& font, std::string_view text) {
  std::vector<std::string> cramped;
  if (text.empty()) return cramped;
  // This has to stand before the first sheet: an active DrawnTexts would add the sheets' text to
  // runs_ while ExpectLettersApart is walking it.
  NotObserved quiet;
  // A first sheet of width 0 serves only to measure the text, because the real one needs that
  // width when it is built.
  const int width = Sheet(font, 0).Extent(text);
  Sheet wide(font, width);
  std::shared_ptr<win32::gdi::FontInstance> face = win32::gdi::FontInstance::For(font);

  std::vector<bool> placed;
  std::vector<Span> spans;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The pen position is the extent of everything before the character: in "lo" the "o" goes
    // where the extent of "l" ends.
    const std::vector<bool> ink = wide.Draw(text.substr(i, 1), wide.Extent(text.substr(0, i)));
    spans.push_back(wide.Columns(ink));
    if (placed.empty()) placed.assign(ink.size(), false);
    // placed gathers the ink of all single drawings, to be held against the run drawn at once.
    for (std::size_t p = 0; p < ink.size(); ++p) placed[p] = placed[p] || ink[p];
  }
  EXPECT_TRUE(wide.Draw(text, 0) == placed)
      << "\"" << text << "\" drawn at once differs from its characters drawn where GetTextExtentPoint32A puts them ("
      << Describe(font) << ")";

  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const Span& a = spans[i];
    const Span& b = spans[i + 1];
    // With a.last at 5, a b.first of 7 leaves column 6 blank and passes, while 6 touches and
    // anything less overlaps. Blanks have no ink and cannot touch.
    if (!a.Inked() || !b.Inked() || b.first > a.last + 1) continue;  // a blank column between
    // A plain char may be signed, and a letter above 7Fh would then turn negative.
    const auto left = static_cast<unsigned char>(text[i]);
    const auto right = static_cast<unsigned char>(text[i + 1]);
    // Where the design itself leaves less than a pixel, touching is the face's own spacing.
    if (face && face->DesignBearings(left).right + face->DesignBearings(right).left < 1.0) continue;
    // Bearings of 0.4 and 0.5 add up to 0.9 and were let pass above; 0.6 and 0.5 give 1.1, so that
    // pair is reported. Without a face nothing is excused.
    cramped.emplace_back(text.substr(i, 2));
  }
  return cramped;
}

DrawnTexts::DrawnTexts() {
  // The observer holds this object's address, so it must be gone before the object is. It passes
  // each text on to the one it replaced, so nested recorders all see it, provided they end in
  // reverse order.
  previous_ = win32::SetTextObserver([this](const LOGFONTA& font, std::string_view text) {
    if (previous_) previous_(font, text);
    const bool known = std::any_of(runs_.begin(), runs_.end(), [&](const Run& r) {
      return r.text == text && SameFont(r.font, font);
    });
    if (!known) runs_.push_back(Run{font, std::string(text)});
  });
}

DrawnTexts::~DrawnTexts() { win32::SetTextObserver(std::move(previous_)); }

void DrawnTexts::ExpectLettersApart(int height, const std::vector<std::string>& data) const {
  int checked = 0;
  std::ostringstream found;
  std::ostringstream own;
  for (const Run& run : runs_) {
    // Runs skipped here are not counted, so a height at which only the test's data was drawn fails
    // as if nothing had been.
    if (run.font.lfHeight != height || ShowsData(run.text, data)) continue;
    ++checked;
    for (const std::string& pair : CrampedPairs(run.font, run.text)) {
      std::ostringstream& into = FacesOwn(run.font, pair) ? own : found;
      into << "\n  \"" << pair << "\" in \"" << run.text << "\" (" << Describe(run.font) << ")";
    }
  }
  if (!own.str().empty()) std::printf("touching as the face draws them:%s\n", own.str().c_str());
  // Without this the check would pass when no run had been examined.
  EXPECT_GT(checked, 0) << "no text was drawn at height " << height;
  EXPECT_TRUE(found.str().empty()) << "letters drawn touching though the face sets them apart:" << found.str();
}

}  // namespace w9x::testing
