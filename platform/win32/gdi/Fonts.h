#pragma once
// Fonts: a face name found among the installed faces (our substitution table first, then
// fontconfig), opened with FreeType at a pixel size, with advances and rendered glyphs
// cached per character so that measuring many strings costs table look-ups.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "win32/Gdi.h"

struct FT_FaceRec_;

namespace w9x::win32::gdi {

struct FontMatch {
  std::string family;  // the installed family, e.g. "Liberation Sans"
  std::string file;
  int index = 0;
  int weight = FW_NORMAL;  // of the face found
  bool italic = false;
  bool found = false;
};
// The installed face that draws `face` (a Win32 face name; empty: by pitch and family).
FontMatch MatchFont(const std::string& face, int weight, bool italic, BYTE pitchAndFamily = 0);

struct Glyph {
  int left = 0;  // from the pen position to the bitmap's left edge
  int top = 0;   // from the baseline up to the bitmap's top row
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // 0..255, width * height
};

class FontInstance {
 public:
  // Instances are shared between fonts that resolve to the same face and size.
  static std::shared_ptr<FontInstance> For(const LOGFONTA& lf);
  FontInstance(const FontMatch& match, int emPixels, bool mono, bool boldSynth, bool italicSynth);
  ~FontInstance();
  FontInstance(const FontInstance&) = delete;
  FontInstance& operator=(const FontInstance&) = delete;

  const FontMatch& Match() const { return match_; }
  bool Valid() const { return face_ != nullptr; }
  int EmPixels() const { return em_; }
  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }
  int Height() const { return ascent_ + descent_; }
  int ExternalLeading() const { return externalLeading_; }
  int AveCharWidth() const { return aveCharWidth_; }
  int MaxCharWidth() const { return maxCharWidth_; }
  int UnderlinePosition() const { return underlinePos_; }  // pixels below the baseline
  int UnderlineThickness() const { return underlineThickness_; }
  int StrikeoutPosition() const { return strikeoutPos_; }  // pixels above the baseline
  bool Mono() const { return mono_; }
  bool FixedPitch() const { return fixedPitch_; }

  int Advance(unsigned char c);
  int Measure(const char* text, int length);
  // Null for a character without ink (space, control characters).
  const Glyph* GlyphOf(unsigned char c);

  // How far the face's own design, unhinted at this size, keeps c's ink from its pen
  // position (left) and from its advance (right), in pixels; negative where it reaches over.
  struct Bearings {
    double left = 0;
    double right = 0;
  };
  Bearings DesignBearings(unsigned char c);

 private:
  void Load(unsigned char c);  // fills advances_ and glyphs_ for c; mutex_ held

  FontMatch match_;
  FT_FaceRec_* face_ = nullptr;
  int em_ = 0;
  bool mono_ = true;
  bool boldSynth_ = false;
  bool italicSynth_ = false;
  bool fixedPitch_ = false;
  int ascent_ = 0, descent_ = 0, externalLeading_ = 0, aveCharWidth_ = 0, maxCharWidth_ = 0;
  int underlinePos_ = 1, underlineThickness_ = 1, strikeoutPos_ = 3;
  std::mutex mutex_;
  std::array<int, 256> advances_;
  std::array<std::unique_ptr<Glyph>, 256> glyphs_;
  std::array<bool, 256> loaded_{};
};

}  // namespace w9x::win32::gdi
