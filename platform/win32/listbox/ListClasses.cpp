// The classes of this folder, registered once by the window manager before it first looks
// up a class by name.

#include "win32/Controls.h"
#include "win32/Window.h"
#include "win32/internal/SystemClasses.h"
#include "win32/listbox/ComboBox.h"
#include "win32/listbox/ListBox.h"

namespace w9x::win32 {
namespace {

void Register(const char* name, WNDPROC proc, UINT style) {
  WNDCLASSA wc{};
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

}  // namespace

void RegisterListClasses() {
  Register(WC_LISTBOXA, listbox::ListBoxProc, CS_DBLCLKS);
  Register(listbox::kComboListClass, listbox::ComboListProc, CS_DBLCLKS | CS_SAVEBITS);
  Register(WC_COMBOBOXA, listbox::ComboBoxProc, CS_DBLCLKS);
}

}  // namespace w9x::win32
