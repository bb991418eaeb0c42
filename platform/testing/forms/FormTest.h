#pragma once
// Fixtures of the tests in the forms library's world (the library itself, its extension
// components, the check list control): a prefix of its own and a fresh application object
// for every test, form descriptions compiled from text at run time and embedded as the build
// embeds a program's, and a form made from its description and shown.
//
//   class TBrowseTest : public w9x::testing::SingleFormTest<TBrowseForm> {
//     void SetUp() override {
//       SingleFormTest::SetUp();
//       w9x::testing::RegisterDescription(kBrowseForm);
//       ShowForm();
//     }
//   };

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/tests/TempPrefix.h"
#include "testing/VirtualUser.h"
#include "vcl/Vcl.h"

namespace w9x::testing {

// Compiles `text` and registers it as the description of its root class; a text registered
// before is not registered again, so a fixture may register its forms in every SetUp.
void RegisterDescription(const std::string& text);

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A form of class F made from its registered description, owned by the application.
  template <class F>
  static F* MakeForm() {
    F* form = new F(Application);
    form->AfterConstruction();
    return form;
  }

  std::unique_ptr<rtl::testing::TempPrefix> prefix;
};

// A test of one form of class F, which the test makes (from its description, once registered)
// and shows, then handles what the showing sent.
template <class F>
class SingleFormTest : public FormTest {
 protected:
  // Makes the form when the test has not made it yet.
  void ShowForm() {
    if (!form) form = MakeForm<F>();
    form->Show();
    user.Pump();
  }

  F* form = nullptr;
  VirtualUser user;
};

}  // namespace w9x::testing
