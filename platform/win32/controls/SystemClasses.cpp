// The system classes of this folder, registered once by the window manager before it first
// looks up a class by name.

#include "win32/internal/SystemClasses.h"

#include "win32/Controls.h"
#include "win32/Gdi.h"
#include "win32/Window.h"
#include "win32/controls/Button.h"
#include "win32/controls/Edit.h"
#include "win32/controls/MessageBox.h"
#include "win32/controls/Progress.h"
#include "win32/controls/Static.h"

namespace w9x::win32 {
namespace {

using namespace controls;

void Register(const char* name, WNDPROC proc, UINT style, LPCSTR cursor, HBRUSH background) {
  WNDCLASSA wc{};
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorA(nullptr, cursor);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

}  // namespace

void RegisterControlClasses() {
  Register(WC_BUTTONA, ButtonProc, CS_DBLCLKS, IDC_ARROW, nullptr);
  Register(WC_STATICA, StaticProc, 0, IDC_ARROW, nullptr);
  Register(WC_EDITA, EditProc, CS_DBLCLKS, IDC_IBEAM, nullptr);
  Register(PROGRESS_CLASSA, ProgressProc, CS_HREDRAW | CS_VREDRAW, IDC_ARROW, nullptr);
  Register(kMessageBoxClass, MessageBoxProc, CS_SAVEBITS | CS_DBLCLKS, IDC_ARROW,
           GetSysColorBrush(COLOR_BTNFACE));
}

}  // namespace w9x::win32
