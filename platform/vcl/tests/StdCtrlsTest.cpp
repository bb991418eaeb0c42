// The standard controls as a form description sets them up, and driven by the keyboard.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testing/forms/FormTest.h"
#include "win32/Platform.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

using w9x::testing::RegisterDescription;
using w9x::testing::SingleFormTest;

class TControlsTestForm : public TForm {
  W9X_CLASS(TControlsTestForm, TForm)
  explicit TControlsTestForm(TComponent* owner) : TForm(owner) {}
  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TButton* OkButton = nullptr;
  TButton* CancelBtn = nullptr;
  TRadioButton* EngCheck = nullptr;
  TRadioButton* DeuCheck = nullptr;
  TRadioGroup* RadioGroup1 = nullptr;
  TBevel* Bevel1 = nullptr;
  TPanel* Panel1 = nullptr;
  TProgressBar* ProgressBar1 = nullptr;
  int okClicks = 0;
  int cancelClicks = 0;
  // Counts the OnChange events of Edit1. It must still be zero after the description, which sets
  // the text, has been read.
  int changes = 0;
  void OkButtonClick(TObject*) { ++okClicks; }
  void CancelBtnClick(TObject*) { ++cancelClicks; }
  void Edit1Change(TObject*) { ++changes; }
  static void Publish(w9x::vcl::Published<TControlsTestForm>& p) {
    p.Field("Label1", &TControlsTestForm::Label1);
    p.Field("Edit1", &TControlsTestForm::Edit1);
    p.Field("Edit2", &TControlsTestForm::Edit2);
    p.Field("OkButton", &TControlsTestForm::OkButton);
    p.Field("CancelBtn", &TControlsTestForm::CancelBtn);
    p.Field("EngCheck", &TControlsTestForm::EngCheck);
    p.Field("DeuCheck", &TControlsTestForm::DeuCheck);
    p.Field("RadioGroup1", &TControlsTestForm::RadioGroup1);
    p.Field("Bevel1", &TControlsTestForm::Bevel1);
    p.Field("Panel1", &TControlsTestForm::Panel1);
    p.Field("ProgressBar1", &TControlsTestForm::ProgressBar1);
    p.Method("OkButtonClick", &TControlsTestForm::OkButtonClick);
    p.Method("CancelBtnClick", &TControlsTestForm::CancelBtnClick);
    p.Method("Edit1Change", &TControlsTestForm::Edit1Change);
  }
};
W9X_IMPLEMENT_CLASS(TControlsTestForm)

class StdCtrlsTest : public SingleFormTest<TControlsTestForm> {
 protected:
  void SetUp() override {
    SingleFormTest::SetUp();
    // The tab orders differ from the order of the objects: OkButton 0, CancelBtn 1, Edit1 2, Edit2
    // 3, RadioGroup1 4, EngCheck 5. Both radio buttons are children of the form and only lie over
    // RadioGroup1, which has no items of its own. ModalResult 1 is mrOk.
    RegisterDescription(R"(object ControlsTestForm: TControlsTestForm
  Caption = 'Controls'
  ClientWidth = 427
  ClientHeight = 221
  BorderStyle = bsDialog
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  object Label1: TLabel
    Left = 0
    Top = 8
    Width = 425
    Height = 26
    Alignment = taCenter
    AutoSize = False
    Caption = '&Source:'
    FocusControl = Edit2
    Font.Name = 'Times New Roman'
    Font.Height = -19
    Font.Style = [fsBold]
    Font.Color = clMaroon
    ParentFont = False
  end
  object Bevel1: TBevel
    Left = 0
    Top = 168
    Width = 427
    Height = 19
    Shape = bsBottomLine
  end
  object Edit1: TEdit
    Left = 120
    Top = 80
    Width = 297
    Height = 21
    OEMConvert = True
    MaxLength = 40
    TabOrder = 2
    Text = 'C:\PACK'
    OnChange = Edit1Change
  end
  object Edit2: TEdit
    Left = 120
    Top = 104
    Width = 297
    Height = 21
    ReadOnly = True
    TabOrder = 3
  end
  object OkButton: TButton
    Left = 216
    Top = 192
    Width = 89
    Height = 25
    Caption = '&Weiter >>>'
    Default = True
    ModalResult = 1
    TabOrder = 0
    OnClick = OkButtonClick
  end
  object CancelBtn: TButton
    Left = 320
    Top = 192
    Width = 97
    Height = 25
    Caption = 'A&bbrechen'
    Cancel = True
    TabOrder = 1
    OnClick = CancelBtnClick
  end
  object RadioGroup1: TRadioGroup
    Left = 8
    Top = 8
    Width = 100
    Height = 60
    Caption = 'Language/Sprache'
    TabOrder = 4
  end
  object EngCheck: TRadioButton
    Left = 16
    Top = 28
    Width = 80
    Height = 17
    Caption = 'English'
    Checked = True
    TabOrder = 5
    TabStop = True
  end
  object DeuCheck: TRadioButton
    Left = 16
    Top = 46
    Width = 80
    Height = 17
    Caption = 'Deutsch'
    TabOrder = 6
  end
  object Panel1: TPanel
    Left = 8
    Top = 130
    Width = 100
    Height = 30
    BevelOuter = bvLowered
    BorderStyle = bsSingle
    Caption = 'Panel'
    TabOrder = 7
  end
  object ProgressBar1: TProgressBar
    Left = 128
    Top = 140
    Width = 241
    Height = 16
    Min = 0
    Max = 50
    Position = 10
    TabOrder = 8
  end
end
)");
    // Made but not shown yet, so a test can replace handlers or add forms before it calls
    // ShowForm.
    form = MakeForm<TControlsTestForm>();
  }
  // A key press and release, with Alt held around it when asked.
  static void InjectKey(int vk, bool alt) {
    auto key = [](int code, bool down) {
      w9x::display::Event e;
      e.type = down ? w9x::display::EventType::KeyDown : w9x::display::EventType::KeyUp;
      e.vk = code;
      w9x::win32::InjectInput(e);
    };
    // Alt goes down before the key and up after it, so both key events carry it. Alt+S is four
    // events: Alt down, S down, S up, Alt up.
    if (alt) key(VK_MENU, true);
    key(vk, true);
    key(vk, false);
    if (alt) key(VK_MENU, false);
  }
  // A key as the program's own message loop takes it, dialog keys and accelerators included.
  void AppKey(int vk, bool alt = false) {
    // The whole press is in the input queue before the first message is handled. A handler run by
    // the key-down therefore still has the key-up behind it.
    InjectKey(vk, alt);
    Application->ProcessMessages();
  }
  // The same key, handed to the window by a bare loop of the program's own (PeekMessage and
  // DispatchMessage, as a long job lets messages through), which bypasses the application.
  void BareKey(int vk, bool alt = false) {
    InjectKey(vk, alt);
    // TranslateMessage is left out as well, so no character message follows a key-down.
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
};

TEST_F(StdCtrlsTest, PropertiesFromTheDescriptionTakeEffect) {
  ShowForm();
  // Each check carries a name, printed when it fails. They are expectations and not assertions, so
  // one failure does not hide the rest.
  struct Case {
    const char* what;
    std::function<bool()> holds;
  };
  const Case cases[] = {
      {"label keeps its fixed size", [&] { return form->Label1->Width() == 425 && form->Label1->Height() == 26; }},
      {"label centred", [&] { return form->Label1->Alignment() == taCenter; }},
      {"label font", [&] {
         // The label has ParentFont off and keeps these values, while the form's own font is MS
         // Sans Serif with height -11.
         return form->Label1->Font()->Name() == "Times New Roman" && form->Label1->Font()->Height() == -19 &&
                form->Label1->Font()->Style().Contains(fsBold) && form->Label1->Font()->Color() == clMaroon;
       }},
      {"label focus control", [&] { return form->Label1->FocusControl() == form->Edit2; }},
      {"edit text", [&] { return form->Edit1->Text() == "C:\\PACK"; }},
      {"edit OEM conversion in the window style",
       [&] { return (GetWindowLongA(form->Edit1->Handle(), GWL_STYLE) & ES_OEMCONVERT) != 0; }},
      {"edit limit", [&] { return SendMessageA(form->Edit1->Handle(), EM_GETLIMITTEXT, 0, 0) == 40; }},
      {"edit read-only", [&] { return (GetWindowLongA(form->Edit2->Handle(), GWL_STYLE) & ES_READONLY) != 0; }},
      {"button default and result", [&] { return form->OkButton->Default() && form->OkButton->ModalResult() == mrOk; }},
      {"cancel button", [&] { return form->CancelBtn->Cancel(); }},
      {"radio checked", [&] {
         // Both the property and the window's own check state are tested, as the two could drift
         // apart.
         return form->EngCheck->Checked() && !form->DeuCheck->Checked() &&
                SendMessageA(form->EngCheck->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
       }},
      {"radio group is a frame", [&] { return form->RadioGroup1->Items()->Count() == 0; }},
      {"bevel shape", [&] { return form->Bevel1->Shape() == bsBottomLine && form->Bevel1->Style() == bsLowered; }},
      {"panel border", [&] {
         // The single border of the panel appears as an extended window style, separate from the
         // bevel.
         return (GetWindowLongA(form->Panel1->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0 &&
                form->Panel1->BevelOuter() == bvLowered;
       }},
      {"progress range and position", [&] {
         // The position is also asked of the native control, to show that the range and the value
         // reached it.
         return form->ProgressBar1->Max() == 50 && form->ProgressBar1->Position() == 10 &&
                SendMessageA(form->ProgressBar1->Handle(), PBM_GETPOS, 0, 0) == 10;
       }},
      {"tab order", [&] { return form->OkButton->TabOrder() == 0 && form->Edit2->TabOrder() == 3; }},
      {"no change event while reading", [&] { return form->changes == 0; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds()) << c.what;
}

TEST_F(StdCtrlsTest, EnterClicksTheDefaultButtonAndEscTheCancelButton) {
  ShowForm();
  // The focus goes to an edit field, because a focused button would take Enter for itself.
  form->Edit1->SetFocus();
  user.Pump();
  AppKey(VK_RETURN);
  EXPECT_EQ(form->okClicks, 1);
  // The click stores the button's result in the form, even though the form is not shown modally.
  EXPECT_EQ(form->ModalResult(), mrOk);
  AppKey(VK_ESCAPE);
  EXPECT_EQ(form->cancelClicks, 1);
  // Esc has not clicked the default button as well: its count is still the one from Enter.
  EXPECT_EQ(form->okClicks, 1);
}

// One Return press (its key-down, the character it types and its key-up) acts once, even when
// it hides its form and shows another whose default button then has the focus.
TEST_F(StdCtrlsTest, EnterThatShowsTheNextFormDoesNotPressThatFormsDefaultButtonToo) {
  auto* next = new TForm(Application);
  next->SetBounds(40, 40, 200, 100);
  auto* goOn = new TButton(next);
  goOn->SetParent(next);
  goOn->SetDefault(true);
  int goOnClicks = 0;
  goOn->OnClick = [&](TObject*) { ++goOnClicks; };
  // This replaces the counting handler, so okClicks plays no part in this test.
  form->OkButton->OnClick = [&](TObject*) {
    form->Hide();
    next->Show();
  };
  ShowForm();
  form->Edit1->SetFocus();
  user.Pump();
  // The key-up is already queued when the handler swaps the forms, so it is handled with goOn in
  // focus. That is the moment when a second click could happen.
  AppKey(VK_RETURN);
  ASSERT_TRUE(next->Visible());
  // Checked first, because without the focus on goOn the count of zero below would prove nothing.
  EXPECT_EQ(w9x::vcl::FindControl(GetFocus()), goOn);
  EXPECT_EQ(goOnClicks, 0);
  // The next press is the next form's.
  AppKey(VK_RETURN);
  EXPECT_EQ(goOnClicks, 1);
}

TEST_F(StdCtrlsTest, DefaultFrameFollowsTheFocusedButton) {
  ShowForm();
  form->Edit1->SetFocus();
  user.Pump();
  // While the focus is on something other than a button, the default button is the active one and
  // has the heavy frame.
  EXPECT_TRUE(form->OkButton->Active());
  // The button type is a number in the low bits of the style and not a single flag, so it is
  // masked out and compared as a whole.
  EXPECT_EQ(GetWindowLongA(form->OkButton->Handle(), GWL_STYLE) & BS_TYPEMASK, static_cast<LONG_PTR>(BS_DEFPUSHBUTTON));
  form->CancelBtn->SetFocus();
  user.Pump();
  EXPECT_FALSE(form->OkButton->Active());
  EXPECT_TRUE(form->CancelBtn->Active());
  // Enter now presses the focused button, not the default one.
  AppKey(VK_RETURN);
  EXPECT_EQ(form->cancelClicks, 1);
  EXPECT_EQ(form->okClicks, 0);
  form->Edit2->SetFocus();
  user.Pump();
  // Once the focus leaves the buttons, the frame returns to the button described as default, not
  // to the one last focused.
  EXPECT_TRUE(form->OkButton->Active());
  EXPECT_FALSE(form->CancelBtn->Active());
}

TEST_F(StdCtrlsTest, TabFollowsTheTabOrder) {
  ShowForm();
  form->OkButton->SetFocus();
  user.Pump();
  // Starting from OkButton the orders run 1, 2, 3 and then 5. RadioGroup1 holds order 4 but takes
  // no focus, so Tab passes over it to EngCheck.
  const TWinControl* expected[] = {form->CancelBtn, form->Edit1, form->Edit2, form->EngCheck};
  for (const TWinControl* next : expected) {
    AppKey(VK_TAB);
    EXPECT_EQ(w9x::vcl::FindControl(GetFocus()), next) << next->Name();
  }
}

TEST_F(StdCtrlsTest, AcceleratorsClickButtonsAndFocusTheLabelsControl) {
  ShowForm();
  form->Edit1->SetFocus();
  user.Pump();
  // The S is marked in the label's caption. A label cannot take the focus, so it goes to the
  // label's FocusControl, Edit2.
  AppKey('S', true);
  EXPECT_EQ(w9x::vcl::FindControl(GetFocus()), form->Edit2);
  // The B is the marked letter of A&bbrechen. The button is clicked although the focus is in
  // Edit2.
  AppKey('B', true);
  EXPECT_EQ(form->cancelClicks, 1);
}

// Dialog keys belong to the application's loops: a window procedure reached by a bare
// DispatchMessageA presses no button and moves no focus.
TEST_F(StdCtrlsTest, ABareDispatchGivesNoDialogKeys) {
  ShowForm();
  form->Edit1->SetFocus();
  user.Pump();
  // These are the keys that act in the tests above: Enter and Esc click buttons, and Tab moves the
  // focus.
  for (int vk : {VK_RETURN, VK_ESCAPE, VK_TAB}) BareKey(vk);
  BareKey('B', true);
  EXPECT_EQ(form->okClicks, 0);
  EXPECT_EQ(form->cancelClicks, 0);
  EXPECT_EQ(form->ModalResult(), mrNone);
  EXPECT_EQ(w9x::vcl::FindControl(GetFocus()), form->Edit1);
  // The counter-check: the same key in the same state does click the button when it goes through
  // the application. Without it, the zeros above could also come from input that never arrived.
  AppKey(VK_RETURN);
  EXPECT_EQ(form->okClicks, 1) << "the application's loop still has them";
}

TEST_F(StdCtrlsTest, CheckingARadioButtonUnchecksItsSiblings) {
  ShowForm();
  // Clicked with the mouse, so the change starts at the native window and has to reach the
  // properties of both buttons.
  user.Click(form->DeuCheck->Handle());
  EXPECT_TRUE(form->DeuCheck->Checked());
  EXPECT_FALSE(form->EngCheck->Checked());
  // The sibling's window has to be cleared too, not only its property, or both buttons would look
  // checked.
  EXPECT_EQ(SendMessageA(form->EngCheck->Handle(), BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
}

TEST_F(StdCtrlsTest, TypingRaisesOnChange) {
  ShowForm();
  form->Edit1->SetFocus();
  user.Pump();
  // Focus from the keyboard selects the text, so typing replaces it.
  user.TypeText("A:");
  EXPECT_EQ(form->Edit1->Text(), "A:");
  // Only a lower bound: replacing the selection and typing two characters may raise more than one
  // event.
  EXPECT_GE(form->changes, 1);
}

}  // namespace

namespace {

// The pop-up list of a dropped combo box: the window just below its field.
HWND DroppedList(TCustomComboBox* combo) {
  // GetWindowRect gives screen coordinates, which WindowFromPoint expects. The point lies 5 pixels
  // in from the left edge and 5 below the field, so it finds the list only when the list opens
  // downwards.
  RECT field{};
  GetWindowRect(combo->Handle(), &field);
  return WindowFromPoint(POINT{field.left + 5, field.bottom + 5});
}

TEST_F(StdCtrlsTest, ADroppedListIsAsTallAsItsItemsUpToEightRows) {
  struct Case {
    int items;
    int rows;
    bool scrollBar;
  };
  ShowForm();
  // Eight items are the most that fit without a bar. Twelve still show eight rows, and the rest is
  // reached by scrolling.
  for (const Case& c : {Case{1, 1, false}, Case{2, 2, false}, Case{8, 8, false}, Case{12, 8, true}}) {
    auto* combo = new TComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(120, 8, 145, 19);  // a description's height: the field alone
    // Gives a:, b: and so on, up to l: for twelve items.
    for (int i = 0; i < c.items; ++i) combo->Items()->Add(std::string(1, static_cast<char>('a' + i)) + ":");
    user.Pump();
    user.Click(combo->Handle());
    // Assertions here and below, because with no list open the point would hit some other window,
    // and the sizes measured would mean nothing.
    ASSERT_TRUE(combo->DroppedDown()) << c.items;
    HWND list = DroppedList(combo);
    ASSERT_NE(list, combo->Handle());
    RECT window{};
    RECT client{};
    GetWindowRect(list, &window);
    GetClientRect(list, &client);
    const auto itemHeight = static_cast<int>(SendMessageA(combo->Handle(), CB_GETITEMHEIGHT, 0, 0));
    // A client rectangle starts at 0, so its bottom is its height. Two items need twice the item
    // height, twelve need eight times.
    EXPECT_EQ(client.bottom, c.rows * itemHeight) << c.items << " items";
    // The 2 stands for a border of one pixel on each side. A window 145 wide has a client width of
    // 143 without a bar, and 143 < 143 is false. A scroll bar takes its width from the client area
    // and makes the comparison true.
    EXPECT_EQ(client.right < window.right - window.left - 2, c.scrollBar) << c.items << " items";
    // The list is closed and the combo box freed before the next case, which puts its own at the
    // same place.
    combo->SetDroppedDown(false);
    combo->Free();
  }
}

}  // namespace
