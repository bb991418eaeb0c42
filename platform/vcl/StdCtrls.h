#pragma once
// The standard controls: labels, edit fields, push buttons, radio buttons, group boxes,
// list boxes and combo boxes. The windowed ones are subclasses of the system window
// classes (EDIT, BUTTON, LISTBOX, COMBOBOX); labels and group boxes draw themselves.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Strings.h"
#include "win32/Controls.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
W9X_ENUM_IDENTS(TAlignment, "taLeftJustify", "taRightJustify", "taCenter");
enum TTextLayout { tlTop, tlCenter, tlBottom };
W9X_ENUM_IDENTS(TTextLayout, "tlTop", "tlCenter", "tlBottom");

namespace w9x::vcl {
// Draws a control's caption in `rect` with DrawTextA's `format`: as it is, or engraved
// when the control is disabled.
void DrawCaption(HDC dc, const std::string& text, TRect rect, UINT format, bool enabled);
}  // namespace w9x::vcl

// ---- Labels ----------------------------------------------------------------------------
class TCustomLabel : public TGraphicControl {
  W9X_CLASS(TCustomLabel, TGraphicControl)
  explicit TCustomLabel(TComponent* owner);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  // On: the label takes the size of its text whenever the text or font changes.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);
  // On: only the text is drawn, the parent shows through around it.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout value);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool value);
  // The control that its accelerator (the '&'-marked letter) focuses.
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* value);

  void Dispatch(TMessage& message) override;
  void Notification(TComponent* component, TOperation operation) override;

  // The published members of a label, shared by the label classes of other libraries.
  template <class T>
  static void PublishLabel(w9x::vcl::Published<T>& p);

 protected:
  void Paint() override;
  void Loaded() override;
  void SetTextValue(const std::string& value) override;
  void AdjustBounds();
  UINT TextFormat() const;

 private:
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
  TTextLayout layout_ = tlTop;
  bool showAccelChar_ = true;
  TWinControl* focusControl_ = nullptr;
};

class TLabel : public TCustomLabel {
  W9X_CLASS(TLabel, TCustomLabel)
  using TCustomLabel::TCustomLabel;
  static void Publish(w9x::vcl::Published<TLabel>& p) { PublishLabel(p); }
};

template <class T>
void TCustomLabel::PublishLabel(w9x::vcl::Published<T>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, "Align", "Caption", kColor, kFont, kState, kHints, kMouse, kControlEvents});
  p.Enum("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment).Default(taLeftJustify);
  p.Bool("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize).Default(true);
  p.Bool("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).Default(false);
  p.Bool("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).Default(false);
  p.Enum("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout).Default(tlTop);
  p.Bool("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar).Default(true);
  p.Reference("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
}

// ---- Edit fields -----------------------------------------------------------------------
class TCustomEdit : public TWinControl {
  W9X_CLASS(TCustomEdit, TWinControl)
  explicit TCustomEdit(TComponent* owner);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  // Typed text goes through the OEM code page and back, as file names do.
  bool OEMConvert() const { return oemConvert_; }
  void SetOEMConvert(bool value);
  // 0: no limit beyond the system's.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int value);
  // The whole text is selected when the field takes the focus from the keyboard.
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool value) { autoSelect_ = value; }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  bool Modified();
  void SetModified(bool value);
  int SelStart();
  int SelLength();
  void SetSelStart(int value);
  void SetSelLength(int value);
  void SelectAll();

  TNotifyEvent OnChange;
  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DoEnter() override;
  virtual void Change();

 private:
  bool readOnly_ = false;
  bool oemConvert_ = false;
  int maxLength_ = 0;
  bool autoSelect_ = true;
  TBorderStyle borderStyle_ = bsSingle;
};

class TEdit : public TCustomEdit {
  W9X_CLASS(TEdit, TCustomEdit)
  using TCustomEdit::TCustomEdit;
  static void Publish(w9x::vcl::Published<TEdit>& p);
};

// ---- Buttons ---------------------------------------------------------------------------
class TButtonControl : public TWinControl {
  W9X_CLASS(TButtonControl, TWinControl)
  explicit TButtonControl(TComponent* owner);
};

class TButton : public TButtonControl {
  W9X_CLASS(TButton, TButtonControl)
  explicit TButton(TComponent* owner);

  // Enter clicks the default button wherever the focus is on its form, unless another
  // button has the focus; it is drawn with the default frame meanwhile.
  bool Default() const { return default_; }
  void SetDefault(bool value);
  // Esc clicks it.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  // A click sets its form's modal result to this (unless it is mrNone).
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult value) { modalResult_ = value; }
  // Drawn as the button that Enter presses: focused, or the default one while no other
  // button holds the focus.
  bool Active() const { return active_; }
  void SetActive(bool value);

  void Click() override;
  void Dispatch(TMessage& message) override;
  static void Publish(w9x::vcl::Published<TButton>& p);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  // Shows the change of Active: the system class's default style, or a repaint.
  virtual void ActiveChanged();

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = 0;
  bool active_ = false;
};

// Every button of the form holding `inside` learns which window now has the focus.
void UpdateButtonFrames(TControl* inside, HWND focused);

class TRadioButton : public TButtonControl {
  W9X_CLASS(TRadioButton, TButtonControl)
  explicit TRadioButton(TComponent* owner);

  // Checking one unchecks the radio buttons beside it (same parent).
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);

  void Dispatch(TMessage& message) override;
  static void Publish(w9x::vcl::Published<TRadioButton>& p);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;

 private:
  bool checked_ = false;
  TAlignment alignment_ = taRightJustify;
};

// ---- Group boxes -----------------------------------------------------------------------
class TCustomGroupBox : public TCustomControl {
  W9X_CLASS(TCustomGroupBox, TCustomControl)
  explicit TCustomGroupBox(TComponent* owner);
  void Dispatch(TMessage& message) override;

 protected:
  void Paint() override;
};

class TGroupBox : public TCustomGroupBox {
  W9X_CLASS(TGroupBox, TCustomGroupBox)
  using TCustomGroupBox::TCustomGroupBox;
  static void Publish(w9x::vcl::Published<TGroupBox>& p);
};

// ---- List boxes and combo boxes --------------------------------------------------------
enum TOwnerDrawStateItem { odSelected, odGrayed, odDisabled, odChecked, odFocused };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
W9X_ENUM_IDENTS(TListBoxStyle, "lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable");
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
W9X_ENUM_IDENTS(TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                "csOwnerDrawVariable");

class TListItemsOwner;

// The items of a list box or combo box. They are kept here and mirrored into the control's
// window while it has one, so that they survive the window's re-creation and can be read
// before any window exists.
class TListItems : public TStrings {
  W9X_CLASS(TListItems, TStrings)
  explicit TListItems(TListItemsOwner* owner) : owner_(owner) {}

  std::string Get(int index) const override;
  int GetCount() const override { return static_cast<int>(items_.size()); }
  TObject* GetObject(int index) const override;
  void PutObject(int index, TObject* object) override;
  void Put(int index, const std::string& s) override;
  void SetUpdateState(bool updating) override;
  int Add(const std::string& s) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;

  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);

 private:
  struct Item {
    std::string text;
    TObject* object = nullptr;
  };
  void Check(int index) const;
  int SortedIndex(const std::string& s) const;
  TListItemsOwner* owner_;
  std::vector<Item> items_;
  bool sorted_ = false;
};

// What the items tell the control they belong to.
class TListItemsOwner {
 public:
  virtual ~TListItemsOwner() = default;
  virtual void ItemInserted(int index, const std::string& text) = 0;
  virtual void ItemDeleted(int index) = 0;
  virtual void ItemsCleared() = 0;
  // The same items in a new order: item i was item from[i] before.
  virtual void ItemsReordered(const std::vector<int>& from) = 0;
  virtual void ItemsUpdating(bool updating) = 0;
};

// What list boxes and combo boxes share: the items, the current item, owner drawing on a
// canvas. The system classes differ only in their message numbers.
class TCustomListControl : public TWinControl, public TListItemsOwner {
  W9X_CLASS(TCustomListControl, TWinControl)
  struct ListMessages {
    UINT addString, insertString, deleteString, resetContent, getCurSel, setCurSel;
  };
  TCustomListControl(TComponent* owner, const ListMessages& messages);
  ~TCustomListControl() override;

  TStrings* Items() const { return items_.get(); }
  void SetItems(TStrings* value) { items_->Assign(value); }
  // -1: none.
  virtual int ItemIndex();
  virtual void SetItemIndex(int value);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  TCanvas* Canvas() const { return canvas_.get(); }
  void Clear() { items_->Clear(); }

  TDrawItemEvent OnDrawItem;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateWnd() override;
  void DestroyWnd() override;
  // Draws item `index` into `rect` on Canvas (font, brush and colours already set for its
  // state); the default draws its text, or calls OnDrawItem when that is assigned.
  virtual void DrawItem(int index, TRect rect, TOwnerDrawState state);
  // The item height a new window is given, in whatever way its class takes it.
  virtual void ApplyItemHeight() = 0;
  TListItems* ListItems() const { return items_.get(); }

  void ItemInserted(int index, const std::string& text) override;
  void ItemDeleted(int index) override;
  void ItemsCleared() override;
  void ItemsReordered(const std::vector<int>& from) override;
  void ItemsUpdating(bool updating) override;

 private:
  ListMessages messages_;
  std::unique_ptr<TListItems> items_;
  std::unique_ptr<TControlCanvas> canvas_;
  int itemIndex_ = -1;  // kept while there is no window
  int itemHeight_ = 16;
};

class TCustomListBox : public TCustomListControl {
  W9X_CLASS(TCustomListBox, TCustomListControl)
  explicit TCustomListBox(TComponent* owner);

  int ItemIndex() override;
  void SetItemIndex(int value) override;
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle value);
  bool Sorted() const;
  void SetSorted(bool value);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool value);
  bool ExtendedSelect() const { return extendedSelect_; }
  void SetExtendedSelect(bool value);
  bool IntegralHeight() const { return integralHeight_; }
  void SetIntegralHeight(bool value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  bool Selected(int index);
  void SetSelected(int index, bool value);
  int TopIndex();
  void SetTopIndex(int value);
  // The item at a client point; -1 (or the item count, when `existing` is false) elsewhere.
  int ItemAtPos(TPoint pos, bool existing);
  TRect ItemRect(int index);

  TMeasureItemEvent OnMeasureItem;

  void Dispatch(TMessage& message) override;

  // The published members of a list box, shared by the list box classes.
  template <class T>
  static void PublishListBox(w9x::vcl::Published<T>& p);

 protected:
  void CreateParams(TCreateParams& params) override;
  void ApplyItemHeight() override;
  virtual void MeasureItem(int index, int& height);

 private:
  TListBoxStyle style_ = lbStandard;
  bool multiSelect_ = false;
  bool extendedSelect_ = true;
  bool integralHeight_ = false;
  TBorderStyle borderStyle_ = bsSingle;
};

class TListBox : public TCustomListBox {
  W9X_CLASS(TListBox, TCustomListBox)
  using TCustomListBox::TCustomListBox;
  static void Publish(w9x::vcl::Published<TListBox>& p) { PublishListBox(p); }
};

template <class T>
void TCustomListBox::PublishListBox(w9x::vcl::Published<T>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, "Align", kWindowed, kWindowedEvents});
  p.Object("Items", &TCustomListControl::Items);
  p.Int("ItemHeight", &TCustomListControl::ItemHeight, &TCustomListControl::SetItemHeight).Default(16);
  p.Enum("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle).Default(lbStandard);
  p.Bool("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted).Default(false);
  p.Bool("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect).Default(false);
  p.Bool("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect).Default(true);
  p.Bool("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight).Default(false);
  p.Enum("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle).Default(bsSingle);
  p.Event("OnDrawItem", &TCustomListControl::OnDrawItem);
  p.Event("OnMeasureItem", &TCustomListBox::OnMeasureItem);
}

class TCustomComboBox : public TCustomListControl {
  W9X_CLASS(TCustomComboBox, TCustomListControl)
  explicit TCustomComboBox(TComponent* owner);

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle value);
  bool DroppedDown();
  void SetDroppedDown(bool value);
  // How many rows the dropped list shows at the most; fewer items, fewer rows.
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int value) { dropDownCount_ = value; }

  TNotifyEvent OnChange;

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void ApplyItemHeight() override;
  virtual void Change();

 private:
  void AdjustDropDown();
  TComboBoxStyle style_ = csDropDownList;
  int dropDownCount_ = 8;
};

class TComboBox : public TCustomComboBox {
  W9X_CLASS(TComboBox, TCustomComboBox)
  using TCustomComboBox::TCustomComboBox;
  static void Publish(w9x::vcl::Published<TComboBox>& p);
};

namespace w9x::vcl {
// The colours and font of an owner-drawn item on `canvas`, selected or not.
void PrepareItemCanvas(TCanvas* canvas, TControl* control, TOwnerDrawState state);
// TOwnerDrawState from a DRAWITEMSTRUCT's itemState.
TOwnerDrawState OwnerDrawState(UINT itemState);
}  // namespace w9x::vcl

namespace w9x::vcl {
// Registers every control class of the forms library beyond its core (standard, bitmap,
// check list, progress, panel, image, file and DDE classes), for descriptions that name a
// class no form field names.
void RegisterStandardControls();
}  // namespace w9x::vcl
