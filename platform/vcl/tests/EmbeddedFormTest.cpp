// A form whose description the build compiled and embedded (w9x_add_forms).
#include <gtest/gtest.h>

#include "SampleForms.h"
#include "testing/VirtualUser.h"
#include "testing/forms/FormTest.h"
#include "vcl/FormResources.h"

namespace {

class EmbeddedFormTest : public w9x::testing::FormTest {};

TEST_F(EmbeddedFormTest, TheDescriptionIsReadWhenTheFormIsCreated) {
  w9x::testing::VirtualUser user;
  TSampleForm* form = nullptr;
  // CreateForm fills the pointer passed to it. No description is registered here, so the fields
  // can only come from the embedded one.
  Application->CreateForm(form);
  ASSERT_NE(form->OkButton, nullptr);
  ASSERT_NE(form->Label1, nullptr);
  EXPECT_EQ(form->ControlCount(), 20);
  // The hex escape ends at the h, which is no hex digit, so it gives the single byte E4, the
  // a-umlaut in the Windows Western code page.
  EXPECT_EQ(form->Caption(), "Zielverzeichnis w\xE4hlen");
  EXPECT_EQ(form->Label1->Font()->Name(), "Times New Roman");
  EXPECT_EQ(form->Label1->Font()->Color(), clMaroon);
  EXPECT_EQ(form->OkButton->Font()->Name(), "MS Sans Serif");
  // Tab orders apply together once everything is read: the last button comes first.
  EXPECT_EQ(form->OkButton->TabOrder(), 9);
  EXPECT_EQ(form->ClientWidth(), 400);

  form->Show();
  EXPECT_EQ(user.FindControlByName(form->Handle(), "OkButton"), form->OkButton->Handle());
  user.Click(form->OkButton->Handle());
  EXPECT_EQ(form->clicks, 1);
}

TEST_F(EmbeddedFormTest, TheBuildListsTheDescribedForms) {
  const auto& forms = w9x::vcl::DescribedForms();
  // This count covers the whole test program: another form added to its build changes it.
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].className, "TSampleForm");
  EXPECT_EQ(w9x::vcl::CheckForms(0, nullptr), 0);
}

}  // namespace
