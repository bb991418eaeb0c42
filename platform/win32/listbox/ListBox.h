#pragma once
// The "LISTBOX" class, and "ComboLBox", the pop-up list of a drop-down combo box: the same
// list box, whose owner-draw records, colours and notifications go through its combo box.

#include "win32/Window.h"

namespace w9x::win32::listbox {

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
inline constexpr const char* kComboListClass = "ComboLBox";

// For the combo box: the pop-up list follows the mouse while it is shown (capture held),
// and reports the end of the drop-down to its combo box with ComboListEnded.
void BeginDropDownTracking(HWND list);
void EndDropDownTracking(HWND list);

}  // namespace w9x::win32::listbox
