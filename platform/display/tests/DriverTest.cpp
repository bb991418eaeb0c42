// The display drivers: the headless one's queue and waiting, the choice between drivers,
// and, where a display is there, one real SDL window.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "display/Driver.h"
#include "display/SdlKeys.h"

namespace w9x::display {
namespace {

TEST(HeadlessDriver, QueuesPostedEventsAndWakesAWaitFromAnotherThread) {
  auto d = CreateHeadlessDriver();
  EXPECT_STREQ(d->Name(), "headless");
  EXPECT_EQ(d->ScreenWidth(), 1024);
  EXPECT_EQ(d->ScreenHeight(), 768);
  std::uint32_t a = d->CreateWindow("a", 0, 0, 10, 10, false);
  std::uint32_t b = d->CreateWindow("b", 0, 0, 10, 10, true);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);

  Event e;
  EXPECT_FALSE(d->Poll(e));
  d->Wait(0);  // nothing there: returns at once
  std::thread poster([&] {
    Event k;
    k.type = EventType::KeyDown;
    k.vk = 'Q';
    d->Post(k);
  });
  d->Wait(-1);  // returns only because the event came
  poster.join();
  ASSERT_TRUE(d->Poll(e));
  EXPECT_EQ(e.type, EventType::KeyDown);
  EXPECT_EQ(e.vk, 'Q');
  EXPECT_FALSE(d->Poll(e));

  d->SetClipboardText("x\xC3\xA4");
  EXPECT_EQ(d->ClipboardText(), "x\xC3\xA4");
}

TEST(DriverChoice, HeadlessWhenAskedOrWithoutADisplay) {
  std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  setenv("W9X_DISPLAY", "headless", 1);
  EXPECT_STREQ(CreateDriver()->Name(), "headless");
  unsetenv("W9X_DISPLAY");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_STREQ(CreateDriver()->Name(), "headless");
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
  setenv("W9X_DISPLAY", "headless", 1);
}

TEST(SdlKeys, MapToVirtualKeys) {
  EXPECT_EQ(VirtualKeyFromSdl('a'), 'A');
  EXPECT_EQ(VirtualKeyFromSdl('7'), '7');
  EXPECT_EQ(VirtualKeyFromSdl('\r'), 0x0D);
  EXPECT_EQ(VirtualKeyFromSdl('\t'), 0x09);
  EXPECT_EQ(VirtualKeyFromSdl(0x1B), 0x1B);
  EXPECT_EQ(VirtualKeyFromSdl(';'), 0);
}

// Runs only where a display is (for instance under xvfb-run); the tests otherwise stay
// headless.
TEST(SdlDriver, ShowsAWindowAndReportsItsEvents) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  auto d = CreateSdlDriver();
  ASSERT_NE(d, nullptr);
  EXPECT_GT(d->ScreenWidth(), 0);
  std::uint32_t id = d->CreateWindow("W9X SDL check \xC3\xA4", 40, 50, 120, 80, false);
  ASSERT_NE(id, 0u);
  d->SetDragArea(id, {0, 0, 120, 18});
  d->Show(id, true);
  Surface s(120, 80, 0x00FF0000);
  d->Present(id, s);
  // Wait for the host to show it; a mapped window is exposed.
  bool exposed = false;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!exposed && std::chrono::steady_clock::now() < until) {
    Event e;
    while (d->Poll(e))
      if (e.window == id && (e.type == EventType::Expose || e.type == EventType::FocusGained)) exposed = true;
    if (!exposed) d->Wait(100);
  }
  EXPECT_TRUE(exposed);
  d->SetGeometry(id, 60, 70, 200, 100);
  Surface bigger(200, 100, 0x0000FF00);
  d->Present(id, bigger);
  Event posted;
  posted.type = EventType::KeyDown;
  posted.vk = 'Z';
  d->Post(posted);
  d->Wait(-1);
  Event got;
  ASSERT_TRUE(d->Poll(got));
  EXPECT_EQ(got.vk, 'Z');
  d->DestroyWindow(id);
}

}  // namespace
}  // namespace w9x::display
