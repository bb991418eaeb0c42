// Windowed controls: creation on demand, re-creation, reflected notifications, drawing
// through a control canvas, and a control destroyed inside its own handler.
#include <gtest/gtest.h>

#include "testing/VirtualUser.h"
#include "testing/forms/FormTest.h"

namespace {

using w9x::testing::FormTest;

// Points to a vector that lives in a test; while it is null the controls record nothing.
std::vector<std::string>* gLog = nullptr;

// A control over the system BUTTON class, owner-drawn, that records what reaches it.
class TRecordingButton : public TWinControl {
  W9X_CLASS(TRecordingButton, TWinControl)
  explicit TRecordingButton(TComponent* owner) : TWinControl(owner) {
    // The system button reports its clicks itself (BN_CLICKED).
    SetControlStyle({csSetCaption, csDoubleClicks});
    SetBounds(10, 10, 80, 24);
    SetTabStop(true);
  }
  std::vector<UINT> notifications;
  TColor drawnPixel = clNone;

 protected:
  void CreateParams(TCreateParams& params) override {
    inherited::CreateParams(params);
    // Builds on the inherited parameters, which must be filled in first. The window behaves like
    // the system button but is registered under the control's own class name, as GetClassNameA
    // shows below.
    CreateSubClass(params, "BUTTON");
    // An owner-drawn button asks its parent to draw it; that request comes back to the control as
    // CN_DRAWITEM.
    params.Style |= BS_OWNERDRAW;
  }
  void CreateWnd() override {
    inherited::CreateWnd();
    if (gLog) gLog->push_back("create " + Name());
  }
  void DestroyWnd() override {
    // Recorded before the inherited call. A child's entry ahead of its parent's thus means that
    // the child went before the parent's own DestroyWnd had begun.
    if (gLog) gLog->push_back("destroy " + Name());
    inherited::DestroyWnd();
  }
  void Dispatch(TMessage& m) override {
    switch (m.Msg) {
      case CN_DRAWITEM: {
        notifications.push_back(m.Msg);
        // The message carries a pointer to the sender's structure, which is good only while the
        // message is being handled.
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
        TControlCanvas canvas;
        canvas.SetHandle(dis->hDC);  // attached to the given device context only
        canvas.Brush()->SetColor(clRed);
        canvas.FillRect(dis->rcItem);
        // Read back from the same device context, so that the test can tell that the fill reached
        // it; clNone would mean that no drawing took place.
        drawnPixel = canvas.Pixels(1, 1);
        // The device context belongs to the sender of the message, so the canvas lets go of it
        // before it is destroyed at the end of this block.
        canvas.SetHandle(nullptr);
        m.Result = 1;
        return;
      }
      case CN_COMMAND:
        notifications.push_back(m.Msg);
        // The high word of WParam is the notification code. Other codes are recorded too but do
        // not count as a click.
        if (HIWORD(m.WParam) == BN_CLICKED) Click();
        return;
      default:
        inherited::Dispatch(m);
    }
  }
};
W9X_IMPLEMENT_CLASS(TRecordingButton)

class TPanelLike : public TRecordingButton {
  W9X_CLASS(TPanelLike, TRecordingButton)
  using TRecordingButton::TRecordingButton;

 protected:
  void CreateParams(TCreateParams& params) override {
    // Names TWinControl on purpose instead of inherited: that skips the BUTTON class and the
    // owner-draw style and leaves a plain window that can hold children.
    TWinControl::CreateParams(params);
    params.Style |= WS_CLIPCHILDREN;
  }
};
W9X_IMPLEMENT_CLASS(TPanelLike)

class WinControlTest : public FormTest {
 protected:
  TForm* NewForm() {
    // Owned by the application object, so the tests do not free it themselves.
    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 300, 200);
    return form;
  }
};

TEST_F(WinControlTest, AWindowIsMadeOnFirstUseWithTheParentsFirst) {
  TForm* form = NewForm();
  auto* button = new TRecordingButton(form);
  button->SetParent(form);
  EXPECT_FALSE(form->HandleAllocated());
  EXPECT_FALSE(button->HandleAllocated());
  // Asking for the handle creates the window. A child window needs its parent's handle, so the
  // form's window has to be made first.
  HWND h = button->Handle();
  EXPECT_TRUE(form->HandleAllocated());
  EXPECT_EQ(GetParent(h), form->Handle());
  EXPECT_EQ(w9x::vcl::FindControl(h), button);
  char cls[64] = {};
  GetClassNameA(h, cls, sizeof cls);
  EXPECT_STREQ(cls, "TRecordingButton");
  EXPECT_TRUE(GetWindowLongA(h, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(WinControlTest, ALaterControlLiesOverAnEarlierOne) {
  TForm* form = NewForm();
  auto* below = new TPanelLike(form);
  below->SetBounds(0, 0, 100, 100);
  below->SetParent(form);
  auto* above = new TPanelLike(form);
  above->SetBounds(50, 50, 100, 100);
  above->SetParent(form);
  form->HandleNeeded();
  // The panels overlap from 50 to 100 in both directions. The point (75, 75) lies in both and must
  // hit the later one; (25, 25) lies only in the first.
  EXPECT_EQ(ChildWindowFromPoint(form->Handle(), POINT{75, 75}), above->Handle());
  EXPECT_EQ(ChildWindowFromPoint(form->Handle(), POINT{25, 25}), below->Handle());
  // A window made again later keeps its place in the stack.
  below->RecreateWnd();
  // The lower panel now has the newer window, yet the point in the overlap must still hit the
  // other one.
  EXPECT_EQ(ChildWindowFromPoint(form->Handle(), POINT{75, 75}), above->Handle());
}

TEST_F(WinControlTest, RecreatingAParentDestroysTheChildrenFirstAndGivesTheFocusBack) {
  std::vector<std::string> log;
  gLog = &log;
  TForm* form = NewForm();
  auto* panel = new TPanelLike(form);
  panel->SetName("Panel");
  panel->SetBounds(0, 0, 200, 100);
  panel->SetParent(form);
  auto* a = new TRecordingButton(form);
  a->SetName("A");
  a->SetParent(panel);
  auto* b = new TRecordingButton(form);
  b->SetName("B");
  b->SetParent(panel);
  form->Show();
  b->SetFocus();
  ASSERT_TRUE(b->Focused());
  HWND oldPanel = panel->Handle();
  // Drops the entries from the first creation, so that index 0 is the first step of the
  // re-creation.
  log.clear();
  panel->RecreateWnd();
  // Recording ends before the checks, since an ASSERT may leave the test and the vector with it,
  // while windows can still be destroyed later.
  gLog = nullptr;
  // Must stop the test when entries are missing, because the lines below index the log directly.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "destroy A");
  EXPECT_EQ(log[1], "destroy B");
  EXPECT_EQ(log[2], "destroy Panel");
  EXPECT_FALSE(IsWindow(oldPanel));
  EXPECT_TRUE(panel->HandleAllocated());
  EXPECT_TRUE(a->HandleAllocated());
  // The focus was on a child of the re-created panel, whose window was destroyed as well, so it
  // has to be given to the child's new window.
  EXPECT_TRUE(b->Focused());
  // Without a window there is nothing to re-create.
  auto* lone = new TRecordingButton(form);
  lone->RecreateWnd();
  EXPECT_FALSE(lone->HandleAllocated());
}

TEST_F(WinControlTest, OwnerDrawAndCommandNotificationsArriveAsCnMessages) {
  w9x::testing::VirtualUser user;
  TForm* form = NewForm();
  auto* button = new TRecordingButton(form);
  button->SetParent(form);
  int clicks = 0;
  button->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, button);
    ++clicks;
  };
  form->Show();
  button->Repaint();
  user.Pump();
  ASSERT_FALSE(button->notifications.empty());
  EXPECT_EQ(button->notifications[0], CN_DRAWITEM);
  EXPECT_EQ(button->drawnPixel, static_cast<TColor>(RGB(255, 0, 0)));
  // Leaves only what the click brings, so that the CN_COMMAND found below cannot come from the
  // drawing.
  button->notifications.clear();
  user.Click(button->Handle());
  // Exactly one: a click counted from the mouse messages as well as from BN_CLICKED would give
  // two.
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(std::find(button->notifications.begin(), button->notifications.end(), CN_COMMAND),
            button->notifications.end());
}

TEST_F(WinControlTest, AControlFreedInItsOwnHandlerDoesNotTakeTheCallerDown) {
  w9x::testing::VirtualUser user;
  TForm* form = NewForm();
  auto* button = new TRecordingButton(form);
  button->SetParent(form);
  bool freed = false;
  button->OnClick = [&](TObject* sender) {
    // Runs while Dispatch and Click of this same button are still on the call stack, which have to
    // return without harm.
    static_cast<TControl*>(sender)->Free();
    freed = true;
  };
  form->Show();
  user.Click(button->Handle());
  EXPECT_TRUE(freed);
  // By the time the click has been handled, the button has also left its parent's list.
  EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(WinControlTest, FontAndColourFollowTheParentUntilSetOwn) {
  TForm* form = NewForm();
  auto* button = new TRecordingButton(form);
  button->SetParent(form);
  form->Font()->SetName("Times New Roman");
  EXPECT_EQ(button->Font()->Name(), "Times New Roman");
  EXPECT_TRUE(button->ParentFont());
  // A change to the button's own font ends the link to the parent, so the form's later height of
  // -11 must not replace -21.
  button->Font()->SetHeight(-21);
  EXPECT_FALSE(button->ParentFont());
  form->Font()->SetHeight(-11);
  EXPECT_EQ(button->Font()->Height(), -21);
  EXPECT_EQ(button->Color(), clBtnFace);
}

TEST_F(WinControlTest, AlignmentSharesTheClientArea) {
  TForm* form = NewForm();
  // Sets the client area, not the outer bounds, so that the sums below do not depend on the frame
  // and caption.
  form->SetClientWidth(300);
  form->SetClientHeight(200);
  auto* top = new TRecordingButton(form);
  top->SetHeight(30);
  top->SetAlign(alTop);
  top->SetParent(form);
  auto* bottom = new TRecordingButton(form);
  bottom->SetHeight(40);
  bottom->SetAlign(alBottom);
  bottom->SetParent(form);
  auto* client = new TRecordingButton(form);
  client->SetAlign(alClient);
  client->SetParent(form);
  EXPECT_EQ(top->BoundsRect().bottom, 30);
  EXPECT_EQ(top->Width(), 300);
  // 200 high less the 40 of the bottom control is 160. The client control takes what is left
  // between 30 and 160, which is 130.
  EXPECT_EQ(bottom->Top(), 160);
  EXPECT_EQ(client->Top(), 30);
  EXPECT_EQ(client->Height(), 130);
}

}  // namespace

namespace {

TEST_F(WinControlTest, AHintShowsWhenTheMouseRestsAndGoesWithAClick) {
  w9x::testing::VirtualUser user;
  TForm* form = NewForm();
  auto* button = new TRecordingButton(form);
  button->SetParent(form);
  button->SetHint("Checking disk in drive A:|The whole check");
  button->SetShowHint(true);
  // A short pause, so that the test need not wait long for the mouse to count as resting.
  Application->SetHintPause(1);
  form->Show();
  user.MouseMove(button->Handle(), POINT{5, 5});
  EXPECT_TRUE(user.WaitUntil([] { return !Application->ActiveHint().empty(); }, "the hint"));
  // The part of the hint before the bar is shown in the hint window; the longer text after it is
  // not.
  EXPECT_EQ(Application->ActiveHint(), "Checking disk in drive A:");
  user.Click(button->Handle());
  EXPECT_EQ(Application->ActiveHint(), "");
}

}  // namespace
