#pragma once
// The seam between the window manager and the areas that provide system window classes.
// Each area registers its classes (RegisterClassA with CS_GLOBALCLASS) in its function; the
// window manager calls them once, before it first looks up a class by name.

namespace w9x::win32 {

void RegisterControlClasses();  // controls/: BUTTON, STATIC, EDIT, msctls_progress32
void RegisterListClasses();     // listbox/: LISTBOX, COMBOBOX

}  // namespace w9x::win32
