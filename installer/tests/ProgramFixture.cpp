#include "ProgramFixture.h"

#include "rtl/CurrentDir.h"
#include "vcl/Forms.h"

namespace fs = std::filesystem;

namespace w9x::installer::testing {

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
BarRecorder* recording = nullptr;
}

BarRecorder::BarRecorder(HWND bar) : bar_(bar) {
  recording = this;
  old_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(bar, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
}

BarRecorder::~BarRecorder() {
  SetWindowLongPtrA(bar_, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(old_));
  recording = nullptr;
}

LRESULT BarRecorder::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == PBM_SETPOS) recording->positions.push_back(static_cast<int>(wParam));
  return CallWindowProcA(recording->old_, hwnd, msg, wParam, lParam);
}

void ProgramTest::SetUp() {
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

void ProgramTest::TearDown() {
  vcl::ResetApplication();
  user.reset();
  progman.reset();
  prefix.reset();
}

void ProgramTest::WriteLog(const std::string& bytes) const {
  ASSERT_TRUE(unrar::testing::WriteBytes(Package() / "Install.log", bytes));
}

void ProgramTest::WriteArchive(const std::vector<unrar::testing::RarItem>& items) const {
  ASSERT_TRUE(unrar::testing::WriteBytes(Package() / "data1.rar",
                                         unrar::testing::WriteRar(unrar::testing::RarFormat::Rar4, items)));
}

std::vector<std::string> ProgramTest::Commands(std::size_t count) {
  EXPECT_TRUE(progman->WaitFor([&](const auto& events) { return dde::testing::Commands(events).size() >= count; }))
      << "the Program Manager did not get " << count << " commands";
  return dde::testing::Commands(progman->Events());
}

std::vector<std::string> ProgramTest::CommandsOnceClosed() {
  EXPECT_TRUE(progman->WaitFor([](const auto& events) {
    for (const auto& e : events)
      if (e.kind == dde::ServerEvent::Kind::Disconnected) return true;
    return false;
  })) << "the conversation with the Program Manager did not end";
  return dde::testing::Commands(progman->Events());
}

void ProgramTest::CloseBox(HWND window) {
  PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  user->Pump();
}

}  // namespace w9x::installer::testing
