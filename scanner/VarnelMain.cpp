// The scanner program: its three windows, created once, and the message loop.

#include "scanner/About.h"
#include "scanner/StatusUnit.h"
#include "scanner/varnelunit.h"

int main() {
  Application->Initialize();
  Application->SetTitle("Varscope 98");
  Application->CreateForm(VarnelForm);
  Application->CreateForm(StatusForm);
  Application->CreateForm(AboutBox);
  Application->Run();
  return 0;
}
