// fontconfig's answers kept in the prefix: used again by the next run, dropped when anything
// fontconfig read has changed or the store is not ours, and never written by headless runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/Prefix.h"
#include "base/tests/TempPrefix.h"
#include "win32/gdi/Fonts.h"

namespace fs = std::filesystem;
using w9x::win32::gdi::MatchFont;

namespace {

// The user's places are stamped too; the test keeps them in a folder of its own.
class FontAnswers : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    home_ = fs::temp_directory_path() / ("w9x-font-home-" + std::to_string(::getpid()));
    fs::create_directories(home_);
    ::setenv("HOME", home_.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
  }
  static void TearDownTestSuite() { fs::remove_all(home_); }
  void SetUp() override { ::setenv("W9X_DISPLAY", "sdl", 1); }
  void TearDown() override { ::setenv("W9X_DISPLAY", "headless", 1); }

  fs::path Store() const { return prefix.Prefix() / "cache" / "fonts"; }
  std::string StoreText() const {
    std::ifstream in(Store(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void WriteStore(const std::string& text) const { std::ofstream(Store(), std::ios::binary) << text; }
  // The store as the first run left it, with every answer for `file` pointing at `instead`:
  // only a store that is read gives `instead`.
  void RedirectAnswers(const std::string& file, const std::string& instead) const {
    std::string text = StoreText(), out;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
      end = text.find('\n', start);
      std::string line = text.substr(start, end - start);
      const std::string tail = "\t" + file;
      if (line.rfind("answer\t", 0) == 0 && line.size() > tail.size() &&
          line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
        line.replace(line.size() - file.size(), file.size(), instead);
      out += line + "\n";
    }
    WriteStore(out);
  }
  // A new run on the same prefix: every in-process memory of it is gone.
  static void NextRun() { w9x::rtl::ResetPrefixCache(); }

  static fs::path home_;
  w9x::rtl::testing::TempPrefix prefix;
};
fs::path FontAnswers::home_;

const std::string kElsewhere = "/nonexistent/elsewhere.ttf";

TEST_F(FontAnswers, TheNextRunTakesThemFromThePrefix) {
  const auto first = MatchFont("Times New Roman", FW_NORMAL, false);
  ASSERT_TRUE(first.found);
  EXPECT_NE(StoreText().find("\t" + first.file + "\n"), std::string::npos) << StoreText();

  RedirectAnswers(first.file, kElsewhere);
  NextRun();
  EXPECT_EQ(MatchFont("Times New Roman", FW_NORMAL, false).file, kElsewhere);
  // A face asked for the first time comes from fontconfig and joins the kept ones.
  const auto bold = MatchFont("Arial", FW_BOLD, false);
  EXPECT_TRUE(bold.found);
  NextRun();
  EXPECT_EQ(MatchFont("Times New Roman", FW_NORMAL, false).file, kElsewhere);
  EXPECT_EQ(MatchFont("Arial", FW_BOLD, false).file, bold.file);
}

TEST_F(FontAnswers, AreDroppedWhenWhatTheyRestOnChanges) {
  struct Case {
    const char* what;
    void (*change)(const FontAnswers&);
  };
  const Case cases[] = {
      {"a font folder of the user's appears", [](const FontAnswers&) { fs::create_directories(home_ / ".fonts"); }},
      {"the user's configuration appears",
       [](const FontAnswers&) { fs::create_directories(home_ / ".config" / "fontconfig"); }},
      {"the store is damaged", [](const FontAnswers& t) { t.WriteStore(t.StoreText() + "answer\tbroken\n"); }},
      {"the store is another version's",
       [](const FontAnswers& t) { t.WriteStore("w9x font answers 0" + t.StoreText().substr(18)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home_ / ".fonts");
    fs::remove_all(home_ / ".config");
    fs::remove(Store());
    NextRun();
    const auto real = MatchFont("Courier New", FW_NORMAL, false);
    ASSERT_TRUE(real.found);
    RedirectAnswers(real.file, kElsewhere);
    c.change(*this);
    NextRun();
    EXPECT_EQ(MatchFont("Courier New", FW_NORMAL, false).file, real.file);
  }
}

TEST_F(FontAnswers, HeadlessRunsLeaveNoStore) {
  ::setenv("W9X_DISPLAY", "headless", 1);
  NextRun();
  EXPECT_TRUE(MatchFont("MS Sans Serif", FW_NORMAL, false).found);
  EXPECT_FALSE(fs::exists(Store()));
}

}  // namespace
