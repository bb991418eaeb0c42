#pragma once
// The status window's step list: the forms library's check list box with the boxes out of
// the user's reach. Only the program ticks a step; a click or a key may still move the
// highlight, which the next step takes back to its own item.

#include "vcl/CheckLst.h"

class TmyCheckListBox : public TCheckListBox {
  W9X_CLASS(TmyCheckListBox, TCheckListBox)
  using TCheckListBox::TCheckListBox;

  // Highlights item Index; False only when the list box answers LB_ERR, or when Index names
  // no item (nothing is searched then).
  bool SelectItem(int Index, bool Value);

 protected:
  // The base class toggles the current box on Space and raises OnKeyPress; the list box
  // itself still gets the key, so its keyboard selection goes on working.
  void KeyPress(char& Key) override;
  // The base class toggles a box that was clicked and raises OnMouseDown; the list box has
  // moved the highlight already.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};
