#pragma once
// What the installer's and the uninstaller's program tests share: a prefix of their own
// with the package on S: and the destination drive D:, a fake Program Manager that records
// every command, the install log written byte for byte, and the virtual user.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DdeFixture.h"
#include "RarWriter.h"
#include "base/tests/TempPrefix.h"
#include "testing/VirtualUser.h"

namespace w9x::installer::testing {

struct LogLine {
  std::string fileName;
  std::string itemName;
  std::string language;
};

// A sound install log with these entries (and the empty line that must follow them).
std::string InstallLogText(const std::string& program, const std::string& targetDir, const std::string& group,
                           const std::vector<LogLine>& entries);

unrar::testing::RarItem StoredFile(std::string name, std::string data);

// Every position a progress bar window is set to while the recorder lives (one at a time).
class BarRecorder {
 public:
  explicit BarRecorder(HWND bar);
  ~BarRecorder();
  BarRecorder(const BarRecorder&) = delete;
  BarRecorder& operator=(const BarRecorder&) = delete;
  std::vector<int> positions;
  // Called as each position comes, before the bar takes it: the program is between two
  // files, the name of the next one given to the dialog, the one message after the last
  // file dispatched.
  std::function<void()> beforeEachPosition;

 private:
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  HWND bar_;
  WNDPROC old_;
};

// What a picture of the progress dialog (the dialog's whole window) shows of its file name
// and its bar.
struct ProgressPicture {
  int nameInk = 0;     // columns from the name label's left edge to its last dark pixel
  int barPercent = 0;  // how far the bar's blocks reach, in percent of its inside
};
ProgressPicture ReadProgress(const display::Surface& picture);
// The width the name label's font gives a text (its ink reaches about that far).
int NameWidth(const std::string& text);

// What the dialog shows on the host between two files, read by the recorder's callback:
// the picture presented last and whether it is the dialog's own picture (all painted shown).
struct ProgressSeen {
  bool presentedAll = false;
  ProgressPicture progress;
};
ProgressSeen SeeProgressDialog();

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path Package() const { return prefix->Dir() / "pkg"; }
  std::filesystem::path Dest() const { return prefix->Dir() / "dest"; }
  void WriteLog(const std::string& bytes) const;
  void WriteArchive(const std::vector<unrar::testing::RarItem>& items) const;
  // Every command the Program Manager received so far, once `count` have come.
  std::vector<std::string> Commands(std::size_t count);
  // Every command of the conversations that have ended: nothing more can come on them.
  std::vector<std::string> CommandsOnceClosed();
  // What the close box does: the window is asked to close.
  void CloseBox(HWND window);

  std::unique_ptr<rtl::testing::TempPrefix> prefix;
  std::unique_ptr<dde::testing::ServerThread> progman;
  std::unique_ptr<w9x::testing::VirtualUser> user;
};

}  // namespace w9x::installer::testing
