#pragma once
// The list box control of the check list: a windowed control over a system "LISTBOX"
// window that holds the items itself. The control keeps no copy of them; it reaches them
// through Items, keeps the horizontal extent at its widest item while AutoScroll is on,
// draws owner-drawn rows, and carries the items across a re-creation of its window.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "checklist/myctrl_ListBoxStrings.h"
#include "vcl/Controls.h"
#include "vcl/StdCtrls.h"

// TListBoxStyle, TOwnerDrawState, TDrawItemEvent and TMeasureItemEvent are the forms
// library's own.
using TGetItemWidthEvent = std::function<void(TWinControl* Control, int Index, int& Width)>;

class TmyCustomListBox : public TWinControl {
  W9X_CLASS(TmyCustomListBox, TWinControl)
  explicit TmyCustomListBox(TComponent* owner);
  ~TmyCustomListBox() override;

  // ---- Properties ----------------------------------------------------------------------
  bool AutoScroll() const { return autoScroll_ && columns_ == 0; }
  void SetAutoScroll(bool value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  int Columns() const { return columns_; }
  void SetColumns(int value);
  bool ExtendedSelect() const { return extendedSelect_; }
  void SetExtendedSelect(bool value);
  bool IntegralHeight() const { return integralHeight_; }
  void SetIntegralHeight(bool value);
  // The row height the window uses (standard style with a window), else the stored value.
  int ItemHeight();
  void SetItemHeight(int value);
  TStrings* Items() const { return items_.get(); }
  virtual void SetItems(TStrings* value);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool value);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle value);
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int value);
  const TDrawItemEvent& OnDrawItem() const { return onDrawItem_; }
  void SetOnDrawItem(const TDrawItemEvent& value);
  const TGetItemWidthEvent& OnGetItemWidth() const { return onGetItemWidth_; }
  void SetOnGetItemWidth(const TGetItemWidthEvent& value);
  TMeasureItemEvent OnMeasureItem;

  TControlCanvas* Canvas() const { return canvas_.get(); }
  void Clear();
  int ItemIndex();
  void SetItemIndex(int value);
  int TopIndex();
  void SetTopIndex(int value);
  bool Selected(int index);
  // Highlights item `index`: LB_SETSEL on a multi-select list, otherwise the item is
  // selected by a text search that starts at the item itself.
  void SelectItem(int index, bool value);
  int ItemAtPos(TPoint pos, bool existing);
  TRect ItemRect(int index);

  void WndProc(TMessage& message) override;
  void Dispatch(TMessage& message) override;
  void DragCanceled() override;

  static void Publish(w9x::vcl::Published<TmyCustomListBox>& p);

 protected:
  friend class TExListBoxStrings;

  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  virtual TExListBoxStrings* CreateItemStrings();
  // Puts a strings object of the descendant's kind in place of the one the base
  // constructor made (a constructor cannot reach the descendant's CreateItemStrings).
  void ReplaceItemStrings();
  virtual int GetItemWidth(int index);
  virtual void DrawItem(int index, TRect rect, TOwnerDrawState state);
  virtual void MeasureItem(int index, int& height);
  // The drawing without a handler: the row filled, its text 2 pixels in, centred on the
  // height of "Wy" and never above the row.
  void DrawItemText(int index, TRect rect);

  // The item store's ways to item data and removal.
  virtual LRESULT GetItemData(int index);
  virtual void SetItemData(int index, LRESULT data);
  virtual void ResetContent();
  virtual void DeleteString(int index);

  // A message to the list box window (created on demand); exceptions raised while the
  // window handles it reach the caller.
  LRESULT Send(UINT msg, WPARAM wParam, LPARAM lParam);
  // The distance between tab stops in pixels, for TabWidth dialog units on Canvas.
  int TabDistance();
  void SetAutoScrollField(bool value) { autoScroll_ = value; }
  void CNDrawItem(TMessage& message);

  // Puts the saved items back one by one, each text with its data word, and tells
  // SavedItemRestored where each landed: a sorted window chooses the places itself.
  void RestoreItems(TStringList& saved);
  virtual void SavedItemRestored(int savedIndex, int index);

  std::unique_ptr<TStringList> SavedItems;
  int SavedTopIndex = 0;
  int SavedItemIndex = 0;
  int MaxItemWidth = 0;

 private:
  void ApplyColumnWidth();
  void SendHorizontalExtent();
  void RecalcHorizontalExtent();
  void ScrollToLeftEdge();
  // Back to the left edge, then the extent measured anew (or 0 while AutoScroll is off).
  void RestartExtent();
  void ExtentUpkeep(TMessage& message);
  void PaintRows(HDC dc);
  void WMLButtonDown(TMessage& message);
  void CNCommand(TMessage& message);
  void CNMeasureItem(TMessage& message);
  // Stores `value` in `field` and re-creates the window when it changed.
  template <class T>
  void SetCreationParam(T& field, T value);

  std::unique_ptr<TExListBoxStrings> items_;
  std::unique_ptr<TControlCanvas> canvas_;
  TBorderStyle borderStyle_ = bsSingle;
  int columns_ = 0;
  int itemHeight_ = 16;
  TListBoxStyle style_ = lbStandard;
  bool integralHeight_ = false;
  bool multiSelect_ = false;
  bool sorted_ = false;
  bool extendedSelect_ = true;
  int tabWidth_ = 0;
  bool autoScroll_ = false;
  TDrawItemEvent onDrawItem_;
  TGetItemWidthEvent onGetItemWidth_;
};
