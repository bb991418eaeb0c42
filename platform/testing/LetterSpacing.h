#pragma once
// Whether small text keeps its letters apart as the screen fonts of the original system did.
// Two neighbouring letters drawn with no blank column between their inks read as one ("lo"
// in "logisch" as "b"), unless the face's own design sets them less than a pixel apart at
// that size, as it does for "al" or an underscore beside a letter.
//
//   w9x::testing::DrawnTexts drawn;      // records what is drawn from here on
//   ... show the program's windows and messages ...
//   drawn.ExpectLettersApart(-11);       // every text drawn at 8 points
//
// Each character is drawn alone where GetTextExtentPoint32A of the text before it puts it,
// and the whole run drawn at once must give the same picture: measuring and drawing agree
// on every advance.

#include <string>
#include <string_view>
#include <vector>

#include "win32/Platform.h"
#include "win32/Win32.h"

namespace w9x::testing {

// The pairs of neighbouring characters of `text` (one line, prefixes taken out) that `font`
// draws cramped. Adds a failure to the running test when drawing the run at once differs
// from drawing its characters one by one.
std::vector<std::string> CrampedPairs(const LOGFONTA& font, std::string_view text);

// Every text the platform draws while this lives, once for each font it is drawn in.
class DrawnTexts {
 public:
  struct Run {
    LOGFONTA font;
    std::string text;
  };

  DrawnTexts();
  ~DrawnTexts();
  DrawnTexts(const DrawnTexts&) = delete;
  DrawnTexts& operator=(const DrawnTexts&) = delete;

  const std::vector<Run>& Runs() const { return runs_; }
  // Fails the running test, naming each cramped pair with its text and font, for the runs
  // drawn in a font of this height (-11: 8 points at 96 dots per inch); also when none was.
  // Runs that show the test's own data (a folder, a file name: part of one of `data`, or
  // holding one) are the user's, not the program's, and are left out. The few pairs that
  // the face's own hinted glyphs draw touching are listed on the output and let pass.
  void ExpectLettersApart(int height, const std::vector<std::string>& data = {}) const;

 private:
  std::vector<Run> runs_;
  win32::TextObserver previous_;
};

}  // namespace w9x::testing
