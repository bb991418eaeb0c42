/*
 * Creates all four windows before the message loop starts, because the language dialog's button
 * handler writes into the other three through their global pointers.
 */
#include "installer/InstallMain.h"

#include "installer/InstUnit1.h"
#include "installer/LangFUnit.h"
#include "installer/StatusUnit.h"
#include "installer/ZielUnit.h"

void InstallCreateForms() {
  Application->CreateForm(LangForm);
  Application->CreateForm(InstForm);
  Application->CreateForm(ZielForm);
  Application->CreateForm(StatusForm);
}

int InstallMain() {
  Application->Initialize();
  InstallCreateForms();
  Application->Run();
  return 0;
}
