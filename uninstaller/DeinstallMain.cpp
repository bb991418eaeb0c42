/*
 * Starts the uninstaller; InstForm is created first, which in the VCL makes it the main form.
 */
#include "uninstaller/DeinstallMain.h"

#include "installer/StatusUnit.h"
#include "uninstaller/InstUnit1.h"

void DeinstallCreateForms() {
  Application->CreateForm(InstForm);
  Application->CreateForm(StatusForm);
}

int DeinstallMain() {
  Application->Initialize();
  DeinstallCreateForms();
  Application->Run();
  return 0;
}
