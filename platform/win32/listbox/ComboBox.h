#pragma once
// The "COMBOBOX" class in its drop-down list form (CBS_DROPDOWNLIST): a selection field with
// a drop button, and its items in a pop-up list box (a WS_POPUP window of the "ComboLBox"
// class) that shows below the field while dropped and closes when it loses the mouse
// capture or the combo box loses the focus.

#include "win32/Window.h"

namespace w9x::win32::listbox {

LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The pop-up list's report that the drop-down is over: with `accept` the item under the
// mouse becomes the selection, otherwise the selection goes back to what it was.
void ComboListEnded(HWND combo, bool accept);

}  // namespace w9x::win32::listbox
