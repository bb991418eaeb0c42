/*
 * Sets up a fresh program for a test and keeps one pending action, which a thread timer runs
 * inside a modal loop.
 */
#include "scanner/tests/VarnelApp.h"

namespace scanner_test {

namespace {
std::function<void()> gModalAction;
void ModalTimer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  // Moved out before the call, so an action may itself call WhenModal without replacing the
  // function being run.
  auto action = std::move(gModalAction);
  if (action) action();
}
}  // namespace

void WhenModal(std::function<void()> action) {
  gModalAction = std::move(action);
  SetTimer(nullptr, 0, 10, ModalTimer);
}

void StartVarnel() {
  w9x::vcl::ResetApplication();
  Application->Initialize();
  Application->SetTitle("Varscope 98");
  Application->CreateForm(VarnelForm);
  Application->CreateForm(StatusForm);
  Application->CreateForm(AboutBox);
  VarnelForm->Show();
}

TmyCheckListBox* ShowStatusWindowWithoutCheck() {
  StartVarnel();
  // Detached before Show, so no tick reaches the handler.
  StatusForm->Timer1->OnTimer = nullptr;
  StatusForm->Show();
  return StatusForm->ExCheckListBox1;
}

void ClickSpeedButton(w9x::testing::VirtualUser& user, int index) {
  // Index 2 gives x = 8 + 100 + 25 = 133, y = 33.
  user.Click(VarnelForm->SpeedBar1->Handle(), POINT{8 + 50 * index + 25, 8 + 25});
}

}  // namespace scanner_test
