#pragma once
// The display-only check list box: every item has a check state and an enabled flag, shown
// as a check cell left of its text. Only the program changes them; a click or a key moves
// the highlight and nothing else. The per-item values live in item objects that the control
// owns and keeps as the items' list box data, made only when an item first needs one.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "checklist/myctrl_CustomListBox.h"

// A check state: 0 unchecked, 1 checked, 2 grayed; any other value is stored as it is and
// drawn as grayed.
using TCheckState = std::uint8_t;
inline constexpr TCheckState cbUnchecked = 0;
inline constexpr TCheckState cbChecked = 1;
inline constexpr TCheckState cbGrayed = 2;

class TCheckListBoxItem : public TObject {
  W9X_CLASS(TCheckListBoxItem, TObject)
  TCheckListBoxItem() = default;
  // What the list's object of this item reads and writes (pointer-sized: it may hold one).
  LONG_PTR Data = 0;
  TCheckState State = cbUnchecked;
  bool Enabled = true;
};

// Exchange and Move keep each item's state and enabled flag with its text.
class TCheckListBoxStrings : public TExListBoxStrings {
  W9X_CLASS(TCheckListBoxStrings, TExListBoxStrings)
  TCheckListBoxStrings() = default;
  void Exchange(int index1, int index2) override;
  void Move(int curIndex, int newIndex) override;
};

using TChangeStateEvent = std::function<void(TObject* Sender, int Index)>;

class TmyCheckListBox : public TmyCustomListBox {
  W9X_CLASS(TmyCheckListBox, TmyCustomListBox)
  // Loads the check images "MYCHECK_IMAGES"; EResNotFound when the program has none.
  explicit TmyCheckListBox(TComponent* owner);
  ~TmyCheckListBox() override;

  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool value) { allowGrayed_ = value; }

  TCheckState GetState(int index);
  // Stores the state, repaints the item's check area before it returns and raises
  // OnStateChange (not while the control is read from a stream); nothing when unchanged.
  void SetState(int index, TCheckState value);
  TCheckState State(int index) { return GetState(index); }
  void SetChecked(int index, bool value) { SetState(index, value ? cbChecked : cbUnchecked); }
  bool GetItemEnabled(int index);
  // Stores the flag and invalidates the whole control; no event.
  void SetItemEnabled(int index, bool value);
  bool ItemEnabled(int index) { return GetItemEnabled(index); }

  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  int CheckAreaWidth() const { return cellWidth_ + 2; }
  int StreamVersion() const { return streamVersion_; }
  void UpdateItemHeight();

  // From another check list box the states and enabled flags come along with their items.
  void SetItems(TStrings* value) override;
  void DefineProperties(TFiler& filer) override;
  void Dispatch(TMessage& message) override;

  TNotifyEvent OnClickCheck;
  TChangeStateEvent OnStateChange;

  static void Publish(w9x::vcl::Published<TmyCheckListBox>& p);

 protected:
  friend class TCheckListBoxStrings;

  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void SavedItemRestored(int savedIndex, int index) override;
  TExListBoxStrings* CreateItemStrings() override;
  int GetItemWidth(int index) override;
  void DrawItem(int index, TRect rect, TOwnerDrawState state) override;
  void DrawCheckCell(TRect rect, TCheckState state, bool enabled);
  void InvalidateCheckArea(int index);

  LRESULT GetItemData(int index) override;
  void SetItemData(int index, LRESULT data) override;
  void ResetContent() override;
  void DeleteString(int index) override;

  virtual void ClickCheck();
  virtual void StateChange(int index);

  // The item's object, or null while it has none; the list-index error for an index
  // outside the list.
  TCheckListBoxItem* FindItemObject(int index);
  bool HasItemObject(int index) { return FindItemObject(index) != nullptr; }
  TCheckListBoxItem* CreateItemObject(int index);
  TCheckListBoxItem* GetItemObject(int index);

  // Packed per item while the window is re-created: state in the high 16 bits, the
  // enabled flag in the low 16 bits.
  std::unique_ptr<std::vector<std::uint32_t>> SavedStates;

 private:
  struct ItemLook {
    TCheckState state = cbUnchecked;
    bool enabled = true;
  };
  ItemLook LookAt(int index);
  void ApplyLook(int index, ItemLook look);
  void ApplyPlacedLooks();
  void FreeItemObject(TCheckListBoxItem* item);
  void FreeAllItemObjects();
  void ReadInternalVersion(TReader& reader);
  void WriteInternalVersion(TWriter& writer);
  void ReadStrings(TReader& reader);
  void WriteStrings(TWriter& writer);

  bool allowGrayed_ = false;
  std::unique_ptr<TBitmap> checkImages_;
  std::unique_ptr<TBitmap> cellBitmap_;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int streamVersion_ = 0;
  // Every item object the control made and has not freed: only these are ever taken for
  // item objects when read back from the window, and the destructor frees what is left.
  std::unordered_set<TCheckListBoxItem*> itemObjects_;
  // While items are put back: the look each one's object is to be given.
  std::unordered_map<TCheckListBoxItem*, ItemLook> placedLooks_;
};
