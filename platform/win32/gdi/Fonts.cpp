#include "win32/gdi/Fonts.h"

#include "base/Cp1252.h"
#include "base/Prefix.h"
#include "win32/gdi/FontAnswers.h"
#include "win32/gdi/FontFiles.h"
#include "win32/gdi/FontconfigLibrary.h"
#include "win32/gdi/FreeTypeLibrary.h"


#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <strings.h>
#include <tuple>

namespace w9x::win32::gdi {
namespace {

// The faces the programs name, and what draws them here. Liberation is metric-compatible
// with the first three; DejaVu is there when Liberation is not installed.
struct Substitute {
  const char* face;  // lower case
  std::vector<const char*> families;
  bool bold;  // the face is bold whatever the weight asks (the system font)
};
const std::vector<const char*> kSans = {"Liberation Sans", "DejaVu Sans"};
const std::vector<const char*> kSerif = {"Liberation Serif", "DejaVu Serif"};
const std::vector<const char*> kMono = {"Liberation Mono", "DejaVu Sans Mono"};
const std::vector<Substitute>& SubstitutionTable() {
  static const std::vector<Substitute> table = {
      {"ms sans serif", kSans, false},   {"arial", kSans, false},
      {"helvetica", kSans, false},       {"ms shell dlg", kSans, false},
      {"small fonts", kSans, false},     {"times new roman", kSerif, false},
      {"times", kSerif, false},          {"ms serif", kSerif, false},
      {"courier new", kMono, false},     {"courier", kMono, false},
      {"fixedsys", kMono, false},        {"terminal", kMono, false},
      // A humanist sans narrower than Arial: the forms that name it lay out two lines of it
      // where Arial's width takes three, so a narrow cut stands in for it.
      {"gill sans mt", {"Liberation Sans Narrow", "DejaVu Sans Condensed", "Liberation Sans"}, false},
      {"gill sans", {"Liberation Sans Narrow", "DejaVu Sans Condensed", "Liberation Sans"}, false},
      {"system", kSans, true},
  };
  return table;
}

// Never freed, so a FontInstance destroyed during process exit can still lock it.
std::mutex& FontMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    const FreeTypeLibrary* ft = FreeType();
    if (!ft || ft->Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// FreeType's calls, for code that holds a face: there is one only if it loaded.
const FreeTypeLibrary& Ft() { return *FreeType(); }

// Liberation comes in two designs of one family name, both with the advances of the faces
// they stand in for. At the small sizes the 1.x files' hints keep a blank column between
// letters that the design sets a pixel apart, as the original screen fonts do; the 2.x
// files' hints widen stems and round letters into it, so that "lo" reads as "b" at 8
// points. fontconfig prefers the higher version unless asked, so it is asked for 1.x, and
// gives 2.x where 1.x is not installed.
int PreferredVersion(const std::string& family) {
  constexpr int kFirstDesign = 0x10000;  // fontconfig's 16.16 version number: 1.0
  return strncasecmp(family.c_str(), "Liberation ", 11) == 0 ? kFirstDesign : 0;
}

bool HasFamily(const FontconfigLibrary* fc, FcPattern* p, const std::string& family) {
  FcChar8* value = nullptr;
  for (int i = 0; fc->PatternGetString(p, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(value), family.c_str()) == 0) return true;
  }
  return false;
}

// Asks fontconfig for a family, unless its answer is stored; with `exact`, only that family
// will do.
FontMatch Query(const std::string& family, int weight, bool italic, bool exact) {
  const FontQuery query{family, weight, italic, exact};
  if (std::optional<FontMatch> stored = StoredFontAnswer(query)) return *stored;
  FontMatch out;
  // fontconfig keeps caches that only FcFini gives back; hand them back at exit so that
  // leak checkers see a clean process.
  static const FontconfigLibrary* fc = [] {
    const FontconfigLibrary* loaded = Fontconfig();
    return loaded && loaded->Init() == FcTrue && std::atexit([] { Fontconfig()->Fini(); }) == 0 ? loaded : nullptr;
  }();
  if (!fc) return out;
  FcPattern* p = fc->PatternCreate();
  fc->PatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  fc->PatternAddInteger(p, FC_WEIGHT, fc->WeightFromOpenType(weight));
  fc->PatternAddInteger(p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  fc->PatternAddBool(p, FC_SCALABLE, FcTrue);
  if (int version = PreferredVersion(family)) fc->PatternAddInteger(p, FC_FONTVERSION, version);
  fc->ConfigSubstitute(nullptr, p, FcMatchPattern);
  fc->DefaultSubstitute(p);
  FcResult result = FcResultNoMatch;
  FcPattern* m = fc->FontMatch(nullptr, p, &result);
  fc->PatternDestroy(p);
  if (!m) return out;
  FcChar8* file = nullptr;
  FcChar8* fam = nullptr;
  int index = 0, w = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  if (fc->PatternGetString(m, FC_FILE, 0, &file) == FcResultMatch && (!exact || HasFamily(fc, m, family))) {
    out.file = reinterpret_cast<const char*>(file);
    if (fc->PatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch) out.family = reinterpret_cast<const char*>(fam);
    fc->PatternGetInteger(m, FC_INDEX, 0, &index);
    fc->PatternGetInteger(m, FC_WEIGHT, 0, &w);
    fc->PatternGetInteger(m, FC_SLANT, 0, &slant);
    out.index = index;
    out.weight = fc->WeightToOpenType(w);
    out.italic = slant != FC_SLANT_ROMAN;
    out.found = true;
  }
  fc->PatternDestroy(m);
  StoreFontAnswer(query, out);
  return out;
}

// Tries the substitution table, then the face's own name, then a generic class. A face in the
// table is never looked up under its own name, even when it is installed.
FontMatch MatchUncached(const std::string& face, int weight, bool italic, BYTE pitchAndFamily) {
  std::string lower = face;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::vector<const char*>* families = nullptr;
  for (const Substitute& s : SubstitutionTable()) {
    if (lower == s.face) {
      families = &s.families;
      if (s.bold) weight = std::max(weight, FW_BOLD);
      break;
    }
  }
  if (!families && !face.empty()) {
    FontMatch m = Query(face, weight, italic, true);
    if (m.found) return m;
  }
  if (!families) {
    // The high four bits hold the family and the low two the pitch. Roman gives serif; modern or
    // fixed pitch gives mono; anything else gives sans.
    BYTE family = pitchAndFamily & 0xF0;
    if (family == FF_ROMAN) families = &kSerif;
    else if (family == FF_MODERN || (pitchAndFamily & 0x03) == FIXED_PITCH) families = &kMono;
    else families = &kSans;
  }
  for (const char* f : *families) {
    FontMatch m = Query(f, weight, italic, true);
    if (m.found) return m;
  }
  // No listed family is installed, so whatever fontconfig finds nearest to the first one is
  // accepted.
  return Query((*families)[0], weight, italic, false);
}

int CeilPixels(double v) { return static_cast<int>(std::ceil(v - 1e-6)); }

}  // namespace

FontMatch MatchFont(const std::string& face, int weight, bool italic, BYTE pitchAndFamily) {
  if (weight == FW_DONTCARE) weight = FW_NORMAL;
  using Key = std::tuple<std::string, int, bool, BYTE>;
  static std::map<Key, FontMatch>* cache = new std::map<Key, FontMatch>;
  static unsigned generation = rtl::PrefixGeneration();
  std::lock_guard<std::mutex> lock(FontMutex());
  // Another prefix may hold other stored answers.
  if (generation != rtl::PrefixGeneration()) {
    generation = rtl::PrefixGeneration();
    cache->clear();
  }
  Key key{face, weight, italic, pitchAndFamily};
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;
  FontMatch m = MatchUncached(face, weight, italic, pitchAndFamily);
  cache->emplace(key, m);
  return m;
}


std::shared_ptr<FontInstance> FontInstance::For(const LOGFONTA& lf) {
  int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(lf.lfWeight);
  FontMatch m = MatchFont(lf.lfFaceName, weight, lf.lfItalic != 0, lf.lfPitchAndFamily);
  if (strcasecmp(lf.lfFaceName, "System") == 0) weight = std::max(weight, FW_BOLD);
  bool boldSynth = weight >= FW_SEMIBOLD && m.weight < FW_SEMIBOLD;
  bool italicSynth = lf.lfItalic && !m.italic;

  int em = 0;
  if (lf.lfHeight < 0) {
    em = -lf.lfHeight;
  } else {
    // A positive height is the cell: ascent plus descent.
    int cell = lf.lfHeight == 0 ? 16 : lf.lfHeight;
    em = cell;
    FT_Face probe = nullptr;
    std::lock_guard<std::mutex> lock(FontMutex());
    if (Library() && OpenFontFace(Library(), m.file, m.index, &probe) == 0) {
      auto* os2 = static_cast<TT_OS2*>(Ft().Get_Sfnt_Table(probe, FT_SFNT_OS2));
      double units = os2 && os2->usWinAscent ? os2->usWinAscent + os2->usWinDescent
                                             : probe->ascender - probe->descender;
      if (units > 0) em = static_cast<int>(std::lround(cell * probe->units_per_EM / units));
      Ft().Done_Face(probe);
    }
  }
  em = std::clamp(em, 1, 1000);
  bool mono = lf.lfQuality == NONANTIALIASED_QUALITY || (lf.lfQuality != ANTIALIASED_QUALITY && em <= 18);

  using Key = std::tuple<std::string, int, int, bool, bool, bool>;
  static std::map<Key, std::shared_ptr<FontInstance>>* cache = new std::map<Key, std::shared_ptr<FontInstance>>;
  Key key{m.file, m.index, em, mono, boldSynth, italicSynth};
  {
    std::lock_guard<std::mutex> lock(FontMutex());
    auto it = cache->find(key);
    if (it != cache->end()) return it->second;
  }
  auto inst = std::make_shared<FontInstance>(m, em, mono, boldSynth, italicSynth);
  std::lock_guard<std::mutex> lock(FontMutex());
  return cache->emplace(key, inst).first->second;
}

FontInstance::FontInstance(const FontMatch& match, int emPixels, bool mono, bool boldSynth, bool italicSynth)
    : match_(match), em_(emPixels), mono_(mono), boldSynth_(boldSynth), italicSynth_(italicSynth) {
  advances_.fill(0);
  {
    std::lock_guard<std::mutex> lock(FontMutex());
    if (!Library() || match.file.empty() || OpenFontFace(Library(), match.file, match.index, &face_) != 0) {
      face_ = nullptr;
    }
  }
  if (!face_) {
    // No face at all: keep sensible metrics so that layout still works.
    ascent_ = (em_ * 9 + 9) / 10;
    descent_ = em_ - ascent_ + 2;
    aveCharWidth_ = maxCharWidth_ = std::max(1, em_ / 2);
    return;
  }
  Ft().Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(em_));
  double scale = static_cast<double>(em_) / face_->units_per_EM;
  auto* os2 = static_cast<TT_OS2*>(Ft().Get_Sfnt_Table(face_, FT_SFNT_OS2));
  double asc = os2 && os2->usWinAscent ? os2->usWinAscent : face_->ascender;
  double desc = os2 && os2->usWinAscent ? os2->usWinDescent : -face_->descender;
  ascent_ = CeilPixels(asc * scale);
  descent_ = CeilPixels(desc * scale);
  if (os2) {
    double gap = os2->sTypoLineGap - ((asc + desc) - (os2->sTypoAscender - os2->sTypoDescender));
    externalLeading_ = std::max(0, static_cast<int>(std::lround(gap * scale)));
    aveCharWidth_ = static_cast<int>(std::lround(os2->xAvgCharWidth * scale));
    if (os2->yStrikeoutPosition > 0) strikeoutPos_ = static_cast<int>(std::lround(os2->yStrikeoutPosition * scale));
    else strikeoutPos_ = ascent_ / 3;
  } else {
    strikeoutPos_ = ascent_ / 3;
  }
  if (aveCharWidth_ <= 0) aveCharWidth_ = std::max(1, Advance('x'));
  maxCharWidth_ = std::max(1, static_cast<int>(std::lround(face_->max_advance_width * scale)));
  underlinePos_ = std::max(1, static_cast<int>(std::lround(-face_->underline_position * scale)));
  underlineThickness_ = std::max(1, static_cast<int>(std::lround(face_->underline_thickness * scale)));
  if (boldSynth_) underlineThickness_ = std::max(underlineThickness_, em_ / 12);
  fixedPitch_ = FT_IS_FIXED_WIDTH(face_);
}

FontInstance::~FontInstance() {
  if (face_) {
    std::lock_guard<std::mutex> lock(FontMutex());
    Ft().Done_Face(face_);
  }
}

void FontInstance::Load(unsigned char c) {
  loaded_[c] = true;
  char32_t u = rtl::Cp1252ToCodePoint(c);
  if (!face_ || u < 0x20 || (u >= 0x7F && u < 0xA0)) {
    if (!face_ && u >= 0x20) advances_[c] = aveCharWidth_;
    return;
  }
  FT_UInt index = Ft().Get_Char_Index(face_, u);
  FT_Int32 flags = mono_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT;
  if (Ft().Load_Glyph(face_, index, flags) != 0) return;
  FT_GlyphSlot slot = face_->glyph;
  if (boldSynth_) Ft().GlyphSlot_Embolden(slot);
  if (italicSynth_) Ft().GlyphSlot_Oblique(slot);
  advances_[c] = static_cast<int>((slot->advance.x + 32) >> 6);
  if (Ft().Render_Glyph(slot, mono_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_LIGHT) != 0) return;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.width == 0 || bm.rows == 0) return;
  auto g = std::make_unique<Glyph>();
  g->left = slot->bitmap_left;
  g->top = slot->bitmap_top;
  g->width = static_cast<int>(bm.width);
  g->height = static_cast<int>(bm.rows);
  g->coverage.resize(static_cast<std::size_t>(g->width) * static_cast<std::size_t>(g->height));
  for (int y = 0; y < g->height; ++y) {
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    std::uint8_t* out = g->coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g->width);
    for (int x = 0; x < g->width; ++x) {
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else out[x] = row[x];
    }
  }
  glyphs_[c] = std::move(g);
}

int FontInstance::Advance(unsigned char c) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!loaded_[c]) Load(c);
  return advances_[c];
}

// Takes the lock once for the whole run and adds whole-pixel advances, without kerning.
int FontInstance::Measure(const char* text, int length) {
  std::lock_guard<std::mutex> lock(mutex_);
  int width = 0;
  for (int i = 0; i < length; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (!loaded_[c]) Load(c);
    width += advances_[c];
  }
  return width;
}

FontInstance::Bearings FontInstance::DesignBearings(unsigned char c) {
  std::lock_guard<std::mutex> lock(mutex_);
  Bearings b;
  if (!face_) return b;
  // The slot is loaded again for each glyph that Load caches, so borrowing it is safe.
  const FT_UInt index = Ft().Get_Char_Index(face_, rtl::Cp1252ToCodePoint(c));
  if (Ft().Load_Glyph(face_, index, FT_LOAD_NO_HINTING) != 0) return b;
  const FT_Glyph_Metrics& m = face_->glyph->metrics;
  b.left = static_cast<double>(m.horiBearingX) / 64.0;
  b.right = static_cast<double>(m.horiAdvance - m.horiBearingX - m.width) / 64.0;
  return b;
}

// Null means there is nothing to draw, as for a space or a failed load. The glyph belongs to the
// instance.
const Glyph* FontInstance::GlyphOf(unsigned char c) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!loaded_[c]) Load(c);
  return glyphs_[c].get();
}

}  // namespace w9x::win32::gdi
