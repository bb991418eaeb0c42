#pragma once
// The check list box: a list box whose items each carry a check box (unchecked, checked or
// grayed) and an enabled flag. A click on an item's check box and the space bar toggle the
// current item through the overridable MouseDown and KeyPress; a subclass that overrides
// them with empty bodies keeps the user from toggling, while the list box itself still
// moves the highlight.

#include <vector>

#include "vcl/StdCtrls.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
W9X_ENUM_IDENTS(TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed");

class TCheckListBox : public TCustomListBox {
  W9X_CLASS(TCheckListBox, TCustomListBox)
  explicit TCheckListBox(TComponent* owner);

  // Setting a state repaints the item's check box at once.
  bool Checked(int index) const;
  void SetChecked(int index, bool value);
  TCheckBoxState State(int index) const;
  void SetState(int index, TCheckBoxState value);
  // A disabled item shows grey and cannot be toggled.
  bool ItemEnabled(int index) const;
  void SetItemEnabled(int index, bool value);
  // Flat check boxes (a grey frame) instead of sunken ones.
  bool Flat() const { return flat_; }
  void SetFlat(bool value);
  // The user's toggling passes through the grayed state too.
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool value) { allowGrayed_ = value; }
  // The check area at the left of every item.
  static constexpr int kCheckWidth = 15;

  TNotifyEvent OnClickCheck;

  void Dispatch(TMessage& message) override;
  static void Publish(w9x::vcl::Published<TCheckListBox>& p);

 protected:
  void CreateParams(TCreateParams& params) override;
  void ApplyItemHeight() override;
  void DrawItem(int index, TRect rect, TOwnerDrawState state) override;
  void KeyPress(char& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  // The user toggled item `index`: the next state, then OnClickCheck.
  void ToggleClickCheck(int index);
  virtual void ClickCheck();

  void ItemInserted(int index, const std::string& text) override;
  void ItemDeleted(int index) override;
  void ItemsCleared() override;
  void ItemsReordered(const std::vector<int>& from) override;

 private:
  struct ItemState {
    TCheckBoxState state = cbUnchecked;
    bool enabled = true;
  };
  const ItemState& At(int index) const;
  ItemState& At(int index);
  int StandardItemHeight();
  void InvalidateCheck(int index);
  std::vector<ItemState> states_;
  bool flat_ = true;
  bool allowGrayed_ = false;
};
