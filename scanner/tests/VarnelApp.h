#pragma once
// The program as its main block starts it, inside the test: a fresh application, the three
// windows created in their order, the main window shown; and the clicks on the main window's
// speed buttons, at the places its description gives them. The same support serves both
// builds: each test program links the build it tests.

#include <functional>

#include "scanner/About.h"
#include "scanner/StatusUnit.h"
#include "scanner/varnelunit.h"
#include "testing/VirtualUser.h"

namespace scanner_test {

void StartVarnel();
// StartVarnel, then the status window shown for itself, without a check run; its step list.
TmyCheckListBox* ShowStatusWindowWithoutCheck();

// Whether step `item` of the status window's list is ticked, whichever list class the build
// has: the forms library's check list box answers Checked, the check list control a state.
template <class List>
bool Ticked(List* list, int item) {
  if constexpr (requires { list->Checked(item); }) {
    return list->Checked(item);
  } else {
    return list->GetState(item) == cbChecked;
  }
}
inline bool StepTicked(int item) { return Ticked(StatusForm->ExCheckListBox1, item); }

// The button's centre in the top bar: the buttons are 50 x 50 from x = 8 + 50 * index, y = 8.
void ClickSpeedButton(w9x::testing::VirtualUser& user, int index);

// Runs `action` from inside the next modal loop, as a user acts on a window shown modally:
// from a one-shot thread timer that the loop dispatches (10 ms, before the status window's
// own 100 ms tick).
void WhenModal(std::function<void()> action);

inline constexpr int kDiskAButton = 0;
inline constexpr int kDiskBButton = 1;
inline constexpr int kInfoButton = 2;
inline constexpr int kExitButton = 3;

}  // namespace scanner_test
