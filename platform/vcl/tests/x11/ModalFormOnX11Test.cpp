// A form shown modally over the program's main form on a real X display, bare and under a
// window manager: it comes up over the main form, stays over it when the user clicks the
// main form (which a window manager answers by raising the window clicked), and takes the
// keyboard. What the screen shows is read back from the X server.

#include <gtest/gtest.h>

#include <string>

#include "testing/host/HostDisplay.h"
#include "testing/host/HostScript.h"
#include "vcl/Vcl.h"
#include "win32/Platform.h"

namespace {

using w9x::testing::HostDisplay;
using w9x::testing::HostProgram;
using w9x::testing::HostScript;
using w9x::testing::ShowsOnScreen;

// A point of the window below, beside the window over it.
POINT Beside(HWND below, HWND over) {
  RECT b{}, o{};
  GetWindowRect(below, &b);
  GetWindowRect(over, &o);
  return {(b.left + o.left) / 2, (o.top + o.bottom) / 2};
}

TEST(ModalFormOnX11, ComesUpOverTheMainFormStaysThereAndTakesTheKeyboard) {
  std::string why;
  if (!HostDisplay::Start(why)) GTEST_SKIP() << why;
  w9x::vcl::ResetApplication();
  TForm* main = new TForm(Application);
  main->SetBounds(100, 100, 500, 360);
  main->SetCaption("Main");
  main->Show();
  TForm* dialog = new TForm(Application);
  dialog->SetBorderStyle(bsDialog);
  dialog->SetBounds(250, 150, 260, 160);
  dialog->SetCaption("Dialog");
  dialog->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
    if (key == 'X') dialog->SetModalResult(mrOk);
  };
  ASSERT_TRUE(w9x::testing::PumpUntil([&] { return ShowsOnScreen(main->Handle()); }));
  // A click on the main form, which a window manager answers by raising the window clicked.
  const POINT beside = Beside(main->Handle(), dialog->Handle());
  HostScript script({{"the modal form shows over the main form", [&] { return ShowsOnScreen(dialog->Handle()); }},
                     HostProgram("clicked on the main form", {"xdotool", "mousemove", std::to_string(beside.x),
                                                               std::to_string(beside.y), "click", "1"}),
                     {"the modal form shows after the click", [&] { return ShowsOnScreen(dialog->Handle()); }},
                     HostProgram("X pressed, to reach the modal form", {"xdotool", "key", "x"},
                                 [&] { return dialog->ModalResult() == mrOk; })},
                    [&] { dialog->SetModalResult(mrAbort); });
  const TModalResult result = dialog->ShowModal();
  // The key's step sees its effect on the script's next tick, after the modal loop.
  w9x::testing::PumpUntil([&] { return script.Done() || script.Failed(); });
  EXPECT_TRUE(script.Done()) << "timed out waiting for: " << script.Waiting();
  EXPECT_EQ(result, mrOk);
  w9x::vcl::ResetApplication();
}

}  // namespace
