// Every control of the forms library and the extension library on one form.

#include "SampleFormUnit.h"

TSampleControlsForm* SampleControlsForm = nullptr;

int main() {
  Application->Initialize();
  Application->SetTitle("Sample form");
  Application->CreateForm(SampleControlsForm);
  Application->Run();
  return 0;
}
