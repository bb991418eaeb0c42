/*
 * Gives each installer test two mapped drives, a log and an archive to install from, and turns
 * what the progress dialog paints into numbers. BarRecorder hooks the bar's window procedure; its
 * callback is the moment at which a test can call SeeProgressDialog, which hands the presented
 * picture to ReadProgress. The measuring functions go through the global StatusForm, so the forms
 * must exist before they are called.
 */
#include "ProgramFixture.h"

#include "installer/StatusUnit.h"
#include "rtl/CurrentDir.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "win32/Platform.h"
#include "vcl/Forms.h"

namespace fs = std::filesystem;

namespace w9x::installer::testing {

// The count line comes from the entries, so the two agree. One entry gives ten lines: six of
// header, three for the entry and the closing empty one.
std::string InstallLogText(const std::string& program, const std::string& targetDir, const std::string& group,
                           const std::vector<LogLine>& entries) {
  std::string text =
      "Orbelin (De)Install 2.0 - Install.log\r\nNicht ver\xE4" "ndern, nicht l\xF6" "schen!\r\n" + program + "\r\n" +
      targetDir + "\r\n" + group + "\r\n" + std::to_string(entries.size()) + "\r\n";
  for (const LogLine& e : entries) text += e.fileName + "\r\n" + e.itemName + "\r\n" + e.language + "\r\n";
  return text + "\r\n";
}

unrar::testing::RarItem StoredFile(std::string name, std::string data) {
  unrar::testing::RarItem item;
  item.name = std::move(name);
  item.data = std::move(data);
  return item;
}

namespace {
// Proc is static and gets no object, so it finds its recorder here.
BarRecorder* recording = nullptr;
}

BarRecorder::BarRecorder(HWND bar) : bar_(bar) {
  // Set before the hook goes in, since Proc uses the pointer unchecked.
  recording = this;
  old_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(bar, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
}

BarRecorder::~BarRecorder() {
  // The old procedure goes back before the pointer is cleared, for the same reason.
  SetWindowLongPtrA(bar_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(old_));
  recording = nullptr;
}

LRESULT BarRecorder::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == PBM_SETPOS) {
    // Runs before the new position is stored, so during the first call `positions` is still empty.
    if (recording->beforeEachPosition) recording->beforeEachPosition();
    recording->positions.push_back(static_cast<int>(wParam));
  }
  return CallWindowProcA(recording->old_, hwnd, msg, wParam, lParam);
}

namespace {

// A point of the dialog's client area in its window's picture.
POINT InPicture(POINT client) {
  // The picture starts at the window's frame, client coordinates inside it; screen coordinates
  // join the two. A client origin at (104, 123) on the screen with the frame at (100, 100) gives
  // (4, 23).
  RECT frame{};
  GetWindowRect(StatusForm->Handle(), &frame);
  ClientToScreen(StatusForm->Handle(), &client);
  return {client.x - frame.left, client.y - frame.top};
}

}  // namespace

ProgressPicture ReadProgress(const display::Surface& picture) {
  ProgressPicture seen;
  const TLabel* name = StatusForm->Label4;
  const POINT label = InPicture({name->Left(), name->Top()});
  // Searched up to the dialog's right edge, so ink beyond the label's own width counts too.
  const int labelRight = InPicture({StatusForm->ClientWidth(), 0}).x;
  for (int y = label.y; y < label.y + name->Height(); ++y)
    for (int x = label.x; x < labelRight; ++x)
      if (picture.Contains(x, y) && (picture.At(x, y) & 0xFFFFFF) < 0x404040) seen.nameInk = std::max(seen.nameInk, x - label.x + 1);
  RECT bar{};
  GetClientRect(StatusForm->ProgressBar2->Handle(), &bar);
  POINT corner{0, 0};
  MapWindowPoints(StatusForm->ProgressBar2->Handle(), StatusForm->Handle(), &corner, 1);
  const POINT origin = InPicture(corner);
  // The blocks lie inside the sunken edge and a margin of one pixel.
  const int first = 2;
  // `right` is exclusive: a bar 200 wide is read from column 2 to 197, which makes 196 columns.
  const int last = bar.right - 3;
  const std::uint32_t block = display::PixelFromColorref(GetSysColor(COLOR_HIGHLIGHT));
  int reach = 0;
  // One row at half height is enough. The last matching column is kept rather than a count, so
  // gaps between blocks do not lower the result; 98 of 196 columns gives 50.
  for (int x = first; x <= last; ++x) {
    const POINT p{origin.x + x, origin.y + bar.bottom / 2};
    if (picture.Contains(p.x, p.y) && picture.At(p.x, p.y) == block) reach = x - first + 1;
  }
  seen.barPercent = reach * 100 / (last - first + 1);
  return seen;
}

int NameWidth(const std::string& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, StatusForm->Label4->Font()->Handle());
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  // The label's font must be out of the device context before that is released.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

ProgressSeen SeeProgressDialog() {
  ProgressSeen seen;
  const display::Surface presented = win32::PresentedPicture(StatusForm->Handle());
  // Compares all pixels, so a single one painted but not yet presented makes this false.
  seen.presentedAll = presented.pixels == win32::CaptureWindow(StatusForm->Handle()).pixels;
  seen.progress = ReadProgress(presented);
  return seen;
}

void ProgramTest::SetUp() {
  // Comes first because Package() and Dest() are built on its directory.
  prefix = std::make_unique<rtl::testing::TempPrefix>();
  fs::create_directories(Package());
  fs::create_directories(Dest());
  prefix->MapDrive('S', Package());
  prefix->MapDrive('D', Dest());
  ASSERT_EQ(rtl::ChangeCurrentDir("S:\\"), 0);
  progman = std::make_unique<dde::testing::ServerThread>("ProgMan", std::vector<std::string>{""});
  ASSERT_TRUE(progman->Registered());
  vcl::ResetApplication();
  user = std::make_unique<w9x::testing::VirtualUser>();
}

// Also runs when SetUp stopped at a failed assertion; resetting a pointer that was never filled
// does nothing. The prefix goes last, after everything that ran on its drives.
void ProgramTest::TearDown() {
  vcl::ResetApplication();
  user.reset();
  progman.reset();
  prefix.reset();
}

// A failed ASSERT leaves only this function: the failure is recorded, but the calling test goes
// on.
void ProgramTest::WriteLog(const std::string& bytes) const {
  ASSERT_TRUE(unrar::testing::WriteBytes(Package() / "Install.log", bytes));
}

void ProgramTest::WriteArchive(const std::vector<unrar::testing::RarItem>& items) const {
  ASSERT_TRUE(unrar::testing::WriteBytes(Package() / "data1.rar",
                                         unrar::testing::WriteRar(unrar::testing::RarFormat::Rar4, items)));
}

// A wait that fails is reported without stopping the test, and the list may then be shorter than
// `count`. It can also be longer, as the events are read again after the wait.
std::vector<std::string> ProgramTest::Commands(std::size_t count) {
  EXPECT_TRUE(progman->WaitFor([&](const auto& events) { return dde::testing::Commands(events).size() >= count; }))
      << "the Program Manager did not get " << count << " commands";
  return dde::testing::Commands(progman->Events());
}

std::vector<std::string> ProgramTest::CommandsOnceClosed() {
  // The first Disconnected event ends the wait, whichever conversation it belongs to.
  EXPECT_TRUE(progman->WaitFor([](const auto& events) {
    for (const auto& e : events)
      if (e.kind == dde::ServerEvent::Kind::Disconnected) return true;
    return false;
  })) << "the conversation with the Program Manager did not end";
  return dde::testing::Commands(progman->Events());
}

void ProgramTest::CloseBox(HWND window) {
  // Posted rather than sent, so the request waits in the queue until Pump dispatches it.
  PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  user->Pump();
}

}  // namespace w9x::installer::testing
