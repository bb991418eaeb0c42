// The system menu of a window's frame: what Alt+Space and the caption's icon open, which of
// its commands a window's styles allow, how it looks, and moving a window from it.

#include <map>

#include "win32/Resources.h"
#include "win32/wm/tests/Recorder.h"

namespace w9x::win32::test {
namespace {

using display::EventType;

class SysMenuTest : public WmTest {
 protected:
  // The commands that reach the window; all but moving are kept from doing anything.
  static std::vector<WPARAM>& Commands() {
    static std::vector<WPARAM> commands;
    return commands;
  }
  void SetUp() override {
    WmTest::SetUp();
    Commands().clear();
    Hook() = [](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT&) {
      if (msg != WM_SYSCOMMAND) return false;
      const WPARAM command = wParam & 0xFFF0;
      if (command == SC_KEYMENU || command == SC_MOUSEMENU) return false;
      Commands().push_back(command);
      return command != SC_MOVE;
    };
  }
  // A press and release that the test queues without handling it yet: the menu's own loop
  // takes it.
  static void QueueClick(POINT p) {
    Inject(EventType::ButtonDown, p.x, p.y);
    Inject(EventType::ButtonUp, p.x, p.y);
  }
  static void Press(int vk, const std::string& text = {}) {
    Key(EventType::KeyDown, vk, text);
    Key(EventType::KeyUp, vk);
  }
  static void AltSpace() {
    Key(EventType::KeyDown, VK_MENU);
    Press(VK_SPACE, " ");
    Key(EventType::KeyUp, VK_MENU);
  }
  static HWND Menu() { return FindWindowA("#32768", nullptr); }
};

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kNavy = 0x000080;

struct MenuCase {
  const char* what;
  DWORD style;
  DWORD exStyle;
  std::vector<WPARAM> chosen;  // Return on each item in turn; 0 where the item is greyed
};

// Restore, Move, Size, Minimize, Maximize, Close; a dialog frame has Move and Close only.
TEST_F(SysMenuTest, EachItemIsGreyedOrChosenAsTheWindowsStylesSay) {
  const std::vector<MenuCase> cases = {
      {"single border, minimise box (the scanner's main window)", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0,
       {0, SC_MOVE, 0, SC_MINIMIZE, 0, SC_CLOSE}},
      {"sizeable, both boxes", WS_OVERLAPPEDWINDOW, 0, {0, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}},
      {"maximised", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, 0, {SC_RESTORE, 0, 0, SC_MINIMIZE, 0, SC_CLOSE}},
      {"dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, {SC_MOVE, SC_CLOSE}},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.what);
    HWND w = CreateWindowExA(c.exStyle, "Recorder", "Menu", c.style, 100, 100, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
    created_.push_back(w);
    ShowWindow(w, (c.style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    Drain();
    std::vector<WPARAM> chosen;
    for (std::size_t i = 0; i < c.chosen.size(); ++i) {
      Commands().clear();
      AltSpace();  // opens with the first item highlighted
      for (std::size_t k = 0; k < i; ++k) Press(VK_DOWN);  // over the separator
      Press(VK_RETURN);
      Press(VK_ESCAPE);  // closes the menu that a greyed item left open, or ends Move
      Drain();
      chosen.push_back(Commands().empty() ? 0 : Commands().front());
      EXPECT_EQ(Menu(), nullptr);
    }
    EXPECT_EQ(chosen, c.chosen);
  }
}

TEST_F(SysMenuTest, WithoutASystemMenuAltSpaceOpensNothingAndAltF4ClosesNothing) {
  Hook() = nullptr;
  HWND w = Top("Plain", WS_POPUP | WS_CAPTION | WS_VISIBLE);
  Drain();
  static bool opened = false;
  opened = false;
  UINT_PTR watch = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { opened = opened || Menu(); });
  AltSpace();
  Key(EventType::KeyDown, VK_MENU);
  Press(VK_F4);
  Key(EventType::KeyUp, VK_MENU);
  Drain();
  KillTimer(nullptr, watch);
  EXPECT_FALSE(opened);
  EXPECT_EQ(Count(w, WM_CLOSE), 0);
}

TEST_F(SysMenuTest, AltF4SendsCloseThroughTheDefaultProcedureFromTheFocusedChild) {
  Hook() = nullptr;
  HWND w = Top("Close", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = Child(w, 1, 10, 10, 50, 20);
  SetFocus(child);
  Drain();
  Key(EventType::KeyDown, VK_MENU);
  Press(VK_F4);
  Key(EventType::KeyUp, VK_MENU);
  Drain();
  EXPECT_EQ(Messages(w, {WM_SYSCOMMAND, WM_CLOSE}), (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE}));
  EXPECT_FALSE(IsWindow(w));
}

// Greyed items are engraved grey text with a white shadow; the others black; the first
// item, highlighted as the keyboard opened the menu, lies on the highlight's navy.
TEST_F(SysMenuTest, TheMenuOpensBelowTheIconAndShowsWhichItemsAreGreyed) {
  HWND w = Top("Menu", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 100, 100, 300, 200);
  SendMessageA(w, WM_SETICON, 0, reinterpret_cast<LPARAM>(LoadIconA(nullptr, IDI_APPLICATION)));
  Drain();
  static display::Surface picture;
  static RECT where;
  picture = {};
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
    if (HWND menu = Menu()) {
      picture = CaptureWindow(menu);
      GetWindowRect(menu, &where);
      KillTimer(nullptr, id);
      Press(VK_ESCAPE);
    }
  });
  AltSpace();
  Drain();
  ASSERT_GT(picture.width, 0) << "no menu opened";
  RECT frame;
  GetWindowRect(w, &frame);
  EXPECT_EQ(where.left, frame.left + 3);  // the caption's left edge, inside the 3-pixel frame
  EXPECT_EQ(where.top, frame.top + 3 + GetSystemMetrics(SM_CYCAPTION));
  // Six items of 17 pixels and a separator of 8 below the 3-pixel edge.
  EXPECT_EQ(picture.height, 3 + 5 * 17 + 8 + 17 + 3);
  auto row = [&](int item) {
    std::map<std::uint32_t, int> colours;
    const int top = 3 + item * 17 + (item == 5 ? 8 : 0);
    for (int y = top; y < top + 17; ++y)
      for (int x = 3; x < picture.width - 3; ++x) ++colours[picture.At(x, y)];
    return colours;
  };
  EXPECT_GT(row(0)[kNavy], 100);
  EXPECT_GT(row(0)[kGrey], 10);
  for (int item : {1, 3, 5}) {
    EXPECT_GT(row(item)[kBlack], 10) << "item " << item;
    EXPECT_EQ(row(item)[kGrey], 0) << "item " << item;
  }
  for (int item : {2, 4}) {
    EXPECT_EQ(row(item)[kBlack], 0) << "item " << item;
    EXPECT_GT(row(item)[kGrey], 10) << "item " << item;
    EXPECT_GT(row(item)[kWhite], 10) << "item " << item;
  }
}

TEST_F(SysMenuTest, APressOnTheIconOpensTheMenuAClickChoosesAndADoubleClickCloses) {
  HWND w = Top("Icon", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 100, 100, 300, 200);
  SendMessageA(w, WM_SETICON, 0, reinterpret_cast<LPARAM>(LoadIconA(nullptr, IDI_APPLICATION)));
  Drain();
  const POINT icon{100 + 3 + 8, 100 + 3 + 9};
  // The menu's items begin 3 pixels into it, below the caption; Close is the sixth, past
  // the separator.
  const int menuTop = 100 + 3 + GetSystemMetrics(SM_CYCAPTION);
  const POINT close{100 + 30, menuTop + 3 + 5 * 17 + 8 + 8};
  QueueClick(icon);  // stays open over its release
  QueueClick(close);
  Drain();
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{SC_CLOSE}));
  EXPECT_EQ(Menu(), nullptr);

  Commands().clear();
  QueueClick(icon);
  QueueClick({100 + 150, 100 + 100});  // outside the menu: it closes, nothing chosen
  Drain();
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(Menu(), nullptr);

  QueueClick(icon);
  QueueClick(icon);
  Drain();
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{SC_CLOSE}));
}

TEST_F(SysMenuTest, MoveByTheKeyboardMovesEightPixelsAStepAndEscPutsItBack) {
  HWND w = Top("Move", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 100, 100, 300, 200);
  Drain();
  AltSpace();
  Press('M');  // the item's mnemonic
  Press(VK_RIGHT);
  Press(VK_RIGHT);
  Press(VK_DOWN);
  Press(VK_RETURN);
  Drain();
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 116);
  EXPECT_EQ(r.top, 108);

  AltSpace();
  Press('M');
  Press(VK_LEFT);
  Press(VK_ESCAPE);
  Drain();
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 116);
  EXPECT_EQ(r.top, 108);
  EXPECT_EQ(Count(w, WM_ENTERSIZEMOVE), 2);
  EXPECT_EQ(Count(w, WM_EXITSIZEMOVE), 2);
}

}  // namespace
}  // namespace w9x::win32::test
