/*
 * Lets the install loop work through the one progress dialog, either taking a waiting message for
 * it or sending a command over its conversation; both helpers reach it by StatusForm, so the form
 * must exist before either is called.
 */
#include "installer/StatusUnit.h"

#include "base/Cp1252.h"
#include "installer/ProgmanCommands.h"
#include "vcl/ComCtrls.h"
#include "vcl/DdeMan.h"
#include "vcl/StdCtrls.h"
#include "win32/Win32.h"

#include <cerrno>
#include <cstdio>

TStatusForm* StatusForm = nullptr;

W9X_IMPLEMENT_CLASS(TStatusForm)

void TStatusForm::Publish(w9x::vcl::Published<TStatusForm>& p) {
  p.Field("Label1", &TStatusForm::Label1);
  p.Field("Label4", &TStatusForm::Label4);
  p.Field("Label3", &TStatusForm::Label3);
  p.Field("ProgressBar2", &TStatusForm::ProgressBar2);
  p.Field("DDEClient", &TStatusForm::DDEClient);
}

namespace w9x::installer {

void DispatchStatusMessage() {
  MSG msg;
  if (PeekMessageA(&msg, StatusForm->Handle(), 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

void SendProgmanCommand(const std::string& command) {
  // Static, so the text stays in place after the return, as the send does not wait; the next Load
  // overwrites it.
  static CommandBuffer buffer;
  if (buffer.Load(command))
    StatusForm->DDEClient->ExecuteMacro(buffer.Text(), false);
  else
    std::fprintf(stderr, "%s: not sent to the Program Manager: longer than %zu characters: %s\n",
                 program_invocation_short_name, CommandBuffer::kLength, rtl::Cp1252ToUtf8(command).c_str());
}

}  // namespace w9x::installer
