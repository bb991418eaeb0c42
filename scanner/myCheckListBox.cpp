#include "scanner/myCheckListBox.h"

#include "win32/Controls.h"

W9X_IMPLEMENT_CLASS(TmyCheckListBox)

namespace {
// An item's text, its terminating zero included, fits this buffer.
constexpr int kTextBufferSize = 260;
}  // namespace

void TmyCheckListBox::KeyPress(char&) {}

void TmyCheckListBox::MouseDown(TMouseButton, TShiftState, int, int) {}

bool TmyCheckListBox::SelectItem(int Index, bool Value) {
  HWND list = Handle();
  if (MultiSelect()) {
    return SendMessageA(list, LB_SETSEL, Value ? 1 : 0, Index) != LB_ERR;
  }
  // An index outside the list leaves the buffer unfilled, and a longer text would not fit
  // it: either way there is nothing sound to search with.
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(Index), 0);
  if (length == LB_ERR || length >= kTextBufferSize) return false;
  char buffer[kTextBufferSize];
  if (SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(buffer)) == LB_ERR) {
    return false;
  }
  // The search starts at the item after wParam, so it finds item Index itself first even
  // where an earlier item's text begins the same way.
  return SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(Index - 1), reinterpret_cast<LPARAM>(buffer)) !=
         LB_ERR;
}
