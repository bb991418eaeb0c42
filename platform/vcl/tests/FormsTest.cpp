// Forms and the application: modal display, activation, ending the program, close query.
#include <gtest/gtest.h>

#include "testing/VirtualUser.h"
#include "testing/forms/FormTest.h"

namespace {

using w9x::testing::FormTest;
using w9x::testing::RegisterDescription;

class TMainTestForm : public TForm {
  W9X_CLASS(TMainTestForm, TForm)
  explicit TMainTestForm(TComponent* owner) : TForm(owner) {}
  TTimer* Timer1 = nullptr;
  int closeQueries = 0;
  bool visibleWhenAskedAgain = false;
  bool created = false;
  // Records whether the reader had already set the component fields when OnCreate ran.
  void FormCreate(TObject*) { created = Timer1 != nullptr; }
  void Timer1Timer(TObject*) { Timer1->SetEnabled(false); }
  // Refuses the first close and asks for another. The message is posted, not sent, so the refused
  // close is finished before the second query starts. The second time canClose keeps the value it
  // came with.
  void FormCloseQuery(TObject*, bool& canClose) {
    ++closeQueries;
    if (closeQueries == 1) {
      canClose = false;
      PostMessageA(Handle(), WM_CLOSE, 0, 0);
    } else {
      visibleWhenAskedAgain = Visible();
    }
  }
  static void Publish(w9x::vcl::Published<TMainTestForm>& p) {
    p.Field("Timer1", &TMainTestForm::Timer1);
    p.Method("FormCreate", &TMainTestForm::FormCreate);
    p.Method("Timer1Timer", &TMainTestForm::Timer1Timer);
    p.Method("FormCloseQuery", &TMainTestForm::FormCloseQuery);
  }
};
W9X_IMPLEMENT_CLASS(TMainTestForm)

class TStatusTestForm : public TForm {
  W9X_CLASS(TStatusTestForm, TForm)
  explicit TStatusTestForm(TComponent* owner) : TForm(owner) {}
  TTimer* Timer1 = nullptr;
  int activations = 0;
  int deactivations = 0;
  // Starting the timer here makes its tick arrive inside the loop of ShowModal, on every showing.
  void FormActivate(TObject*) {
    ++activations;
    Timer1->SetEnabled(true);
  }
  void FormDeactivate(TObject*) { ++deactivations; }
  void Timer1Timer(TObject*) {
    // The timer stops before the box opens. The box runs a message loop of its own, and a further
    // tick there would enter this handler again and open another box.
    Timer1->SetEnabled(false);
    Application->MessageBox("Error: Drive was not released for direct access!", nullptr, MB_OK | MB_ICONERROR);
    SetModalResult(mrCancel);
    // Setting the result does not hide the form at once: it is still visible here, and the modal
    // loop ends after the handler has returned.
    stillShownAfterResult = Visible();
  }
  bool stillShownAfterResult = false;
  static void Publish(w9x::vcl::Published<TStatusTestForm>& p) {
    p.Field("Timer1", &TStatusTestForm::Timer1);
    p.Method("FormActivate", &TStatusTestForm::FormActivate);
    p.Method("FormDeactivate", &TStatusTestForm::FormDeactivate);
    p.Method("Timer1Timer", &TStatusTestForm::Timer1Timer);
  }
};
W9X_IMPLEMENT_CLASS(TStatusTestForm)

class FormsTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    RegisterDescription(R"(object MainTestForm: TMainTestForm
  Caption = 'Main'
  ClientWidth = 200
  ClientHeight = 100
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu, biMinimize]
  OnCreate = FormCreate
  OnCloseQuery = FormCloseQuery
  object Timer1: TTimer
    Enabled = False
    Interval = 1
    OnTimer = Timer1Timer
  end
end
)");
    RegisterDescription(R"(object StatusTestForm: TStatusTestForm
  Caption = 'Checking disk...'
  BorderStyle = bsDialog
  BorderIcons = []
  Position = poScreenCenter
  ClientWidth = 427
  ClientHeight = 320
  OnActivate = FormActivate
  OnDeactivate = FormDeactivate
  object Timer1: TTimer
    Enabled = False
    Interval = 1
    OnTimer = Timer1Timer
  end
end
)");
  }
};

TEST_F(FormsTest, CreatedFromItsDescription) {
  TMainTestForm* main = nullptr;
  // The first form created this way becomes the application's main form. It is not shown by that,
  // as the check on Visible below confirms.
  Application->CreateForm(main);
  EXPECT_EQ(Application->MainForm(), main);
  EXPECT_TRUE(main->created);  // OnCreate after the components were read
  EXPECT_EQ(main->Name(), "MainTestForm");
  EXPECT_EQ(main->Caption(), "Main");
  EXPECT_FALSE(main->Visible());
  EXPECT_EQ(main->ClientWidth(), 200);
  EXPECT_EQ(main->ClientHeight(), 100);
  LONG_PTR style = GetWindowLongA(main->Handle(), GWL_STYLE);
  // The border icons name the system menu and minimize but not maximize, and bsSingle gives a
  // frame that cannot be resized, hence no WS_THICKFRAME.
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  RECT r{};
  GetClientRect(main->Handle(), &r);
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.bottom, 100);
  // The frame grows around the client size: a 3-pixel border and the 19-pixel caption.
  EXPECT_EQ(main->Width(), 200 + 2 * 3);
  EXPECT_EQ(main->Height(), 100 + 2 * 3 + 19);
}

// A form without a window yet works its client size out of its frame: the same size its
// window then gets, and no window made for it or for the form it lies in.
TEST_F(FormsTest, ClientSizeWithoutAWindowMakesNoneAndMatchesTheWindow) {
  // Each border style has its own frame, so the calculation is compared with a real window for
  // each of them.
  for (TFormBorderStyle style : {bsSizeable, bsDialog, bsSingle, bsNone, bsToolWindow}) {
    auto* outer = new TForm(nullptr);
    auto* inner = new TForm(outer);
    inner->SetParent(outer);
    inner->SetBorderStyle(style);
    inner->SetBounds(10, 20, 300, 200);
    // Both sizes are read before the first call of Handle, which makes the window. Read after it,
    // they would no longer test the calculation.
    const int width = inner->ClientWidth();
    const int height = inner->ClientHeight();
    EXPECT_FALSE(outer->HandleAllocated()) << style;
    EXPECT_FALSE(inner->HandleAllocated()) << style;
    RECT r{};
    GetClientRect(inner->Handle(), &r);
    EXPECT_EQ(r.right, width) << style;
    EXPECT_EQ(r.bottom, height) << style;
    // The inner form is owned by the outer one and goes with it.
    outer->Free();
  }
}

TEST_F(FormsTest, ShowModalActivatesOnceAndReturnsTheResultSetByAHandler) {
  w9x::testing::VirtualUser user;
  TMainTestForm* main = nullptr;
  TStatusTestForm* status = nullptr;
  Application->CreateForm(main);
  Application->CreateForm(status);
  main->Show();
  // The second round shows that the form can be shown again: a result left over from the first
  // would end it too early, and each counter has to grow by exactly one per showing.
  for (int showing = 1; showing <= 2; ++showing) {
    // Queued beforehand, since ShowModal returns only after the box has been answered and the form
    // closed.
    user.AnswerNextMessageBox(IDOK);
    EXPECT_EQ(status->ShowModal(), mrCancel);
    // The message box in the middle neither deactivated nor re-activated the form.
    EXPECT_EQ(status->activations, showing);
    EXPECT_EQ(status->deactivations, showing);
    EXPECT_TRUE(status->stillShownAfterResult);
    EXPECT_FALSE(status->Visible());
    // The main form takes input again once the modal form has gone.
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
  }
  ASSERT_EQ(user.MessageBoxes().size(), 2u);
  // The handler passed no caption, and the box then uses this one.
  EXPECT_EQ(user.MessageBoxes()[0].caption, "Error");
  EXPECT_EQ(user.MessageBoxes()[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
}

TEST_F(FormsTest, TerminateLetsTheHandlerRunOnAndEndsTheLoop) {
  TMainTestForm* main = nullptr;
  Application->CreateForm(main);
  bool ranOn = false;
  // This replaces the handler named in the description. It captures locals by reference, which is
  // sound because Run returns before they go out of scope.
  main->Timer1->SetOnTimer([&](TObject*) {
    main->Timer1->SetEnabled(false);
    Application->Terminate();
    ranOn = !Application->Terminated();  // the request is posted, not carried out here
  });
  main->Timer1->SetEnabled(true);
  Application->Run();
  EXPECT_TRUE(ranOn);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Application->ComponentCount(), 0);  // the program's windows went with its end
}

TEST_F(FormsTest, ARefusedCloseKeepsTheMainFormAndAnAllowedOneEndsTheProgram) {
  TMainTestForm* main = nullptr;
  Application->CreateForm(main);
  int queries = 0;
  bool visible = false;
  main->OnClose = [&](TObject*, TCloseAction& action) {
    // The values are copied out while the form still exists. After Run the application's forms are
    // gone, so main must not be used below.
    queries = main->closeQueries;
    visible = main->visibleWhenAskedAgain;
    EXPECT_EQ(action, caHide);
  };
  // This waits in the queue until Run starts. The first query refuses and posts another WM_CLOSE,
  // the second allows it, then OnClose runs and the program ends.
  PostMessageA(main->Handle(), WM_CLOSE, 0, 0);
  Application->Run();
  EXPECT_EQ(queries, 2);
  EXPECT_TRUE(visible);
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormsTest, ExceptionsInHandlersGoToTheStandardErrorBox) {
  w9x::testing::VirtualUser user;
  TMainTestForm* main = nullptr;
  Application->CreateForm(main);
  Application->SetTitle("Varscope 98");
  main->Timer1->SetOnTimer([&](TObject*) {
    // Both calls come before the throw because nothing after it runs: the timer must not raise the
    // error again, and the posted end lets Run return once the box is answered.
    main->Timer1->SetEnabled(false);
    Application->Terminate();
    throw EInOutError(21);
  });
  main->Timer1->SetEnabled(true);
  user.AnswerNextMessageBox(IDOK);
  Application->Run();
  ASSERT_EQ(user.MessageBoxes().size(), 1u);
  // The text comes from the exception's own message for code 21, and the caption from the title
  // set above.
  EXPECT_EQ(user.MessageBoxes()[0].text, "Laufwerk nicht bereit");
  EXPECT_EQ(user.MessageBoxes()[0].caption, "Varscope 98");
  EXPECT_EQ(user.MessageBoxes()[0].flags, static_cast<UINT>(MB_OK | MB_ICONSTOP));
}

TEST_F(FormsTest, TheTitleDefaultsToTheProgramFileName) {
  std::string title = Application->Title();
  // No title is set in this test, so the expected text is the name of the test executable.
  // Renaming that target breaks the test.
  EXPECT_EQ(title, "vcl_tests");
}

}  // namespace
