#pragma once
// One list box window's state and behaviour. The message switch (ListBoxWindow.cpp) decodes
// each message and calls one typed handler; items and selection, geometry and scrolling,
// painting and input each have a file of their own.

#include <memory>

#include "win32/Controls.h"
#include "win32/Gdi.h"
#include "win32/Window.h"
#include "win32/listbox/ListItems.h"

namespace w9x::win32::listbox {

enum class SelectionMode { Single, Multiple, Extended };

class ListBoxWindow {
 public:
  ListBoxWindow(HWND hwnd, const CREATESTRUCTA& cs, HWND combo);
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

  void BeginDropTracking();
  void EndDropTracking();

 private:
  // ---- Handlers (ListBoxWindow.cpp) ----
  LRESULT OnCreate();
  LRESULT OnSetFont(HFONT font, bool redraw);
  LRESULT OnSize();
  LRESULT OnSetRedraw(WPARAM wParam, LPARAM lParam);
  LRESULT OnFocus(bool gained);
  LRESULT OnStyleChanged();

  // ---- Items (ListBoxItems.cpp) ----
  LRESULT AddString(LPARAM lParam);
  LRESULT InsertString(int index, LPARAM lParam);
  LRESULT InsertAt(int index, LPARAM lParam);
  LRESULT DeleteString(int index);
  LRESULT ResetContent();
  LRESULT GetText(int index, char* buffer) const;
  LRESULT GetTextLength(int index) const;
  LRESULT Find(int start, LPARAM lParam, bool exact) const;
  LRESULT SelectString(int start, LPARAM lParam);
  LRESULT SetItemData(int index, LPARAM data);
  bool HasStrings() const;
  int MeasureItem(int index, ULONG_PTR data);

  // ---- Selection (ListBoxSelection.cpp) ----
  LRESULT SetCurSel(int index);
  LRESULT GetCurSel() const;
  LRESULT GetSel(int index) const;
  LRESULT SetSel(bool on, int index);
  LRESULT GetSelCount() const;
  LRESULT GetSelItems(int max, int* out) const;
  LRESULT SelItemRange(bool on, int first, int last);
  LRESULT SetCaretIndex(int index, bool partialOk);
  LRESULT SetAnchorIndex(int index);
  bool IsSelected(int index) const;
  bool SelectSingle(int index);              // single mode; true when it changed
  bool SetSelected(int index, bool on);      // multiple modes
  bool SetRange(int first, int last, bool on);
  bool SelectOnlyRange(int first, int last);  // selects first..last, deselects the rest
  void SetCaret(int index);
  void ShiftIndexesForInsert(int index);
  void ShiftIndexesForErase(int index, bool wasSelected);

  // ---- Geometry and scrolling (ListBoxLayout.cpp) ----
  RECT Client() const;
  bool Variable() const;
  bool Multicolumn() const;
  int RowHeight(int index) const;
  int RowsPerColumn() const;
  int ColumnWidth() const;
  int VisibleColumns() const;
  int PageRows() const;  // rows that show whole from the top index
  int MaxTop() const;
  RECT ItemRect(int index) const;
  bool VisibleRowRect(int index, RECT* out) const;  // clipped to the client area; false when hidden
  LRESULT GetItemRect(int index, RECT* out) const;
  LRESULT ItemFromPoint(POINT p) const;
  int ItemAt(POINT p, bool* outside) const;
  LRESULT SetTopIndex(int index);
  void SetTop(int top);
  void EnsureVisible(int index, bool partialOk);
  void SetHorizontalPos(int pos);
  LRESULT SetHorizontalExtent(int extent);
  LRESULT SetColumnWidth(int width);
  LRESULT GetItemHeight(int index) const;
  LRESULT SetItemHeight(int index, int height);
  LRESULT OnScroll(bool vertical, WPARAM wParam);
  void AfterLayoutChange();  // integral height, top index clamp, scroll bars, repaint
  void ApplyIntegralHeight();
  void UpdateScrollBars();
  void SendScrollInfo(int bar, const SCROLLINFO& si);  // only what changed

  // ---- Invalidation (ListBoxLayout.cpp) ----
  bool CanDraw() const { return redraw_; }
  void InvalidateItem(int index);
  void InvalidateFrom(int index);  // the row of `index` and every row after it
  void InvalidateAll();

  // ---- Painting (ListBoxPaint.cpp) ----
  LRESULT OnPaint(HDC given);
  void Paint(HDC dc, const RECT& area);
  void DrawRow(HDC dc, int index, const RECT& row, HBRUSH background, COLORREF text);
  void OwnerDrawRow(HDC dc, int index, const RECT& row, UINT action);
  HBRUSH Colors(HDC dc);
  std::vector<INT> TabStopPixels() const;
  LRESULT SetTabStops(int count, const INT* stops);

  // ---- Input (ListBoxInput.cpp) ----
  LRESULT OnButtonDown(WPARAM keys, POINT p, bool doubleClick);
  LRESULT OnMouseMove(POINT p);
  LRESULT OnButtonUp(POINT p);
  LRESULT OnCaptureChanged(HWND newCapture);
  LRESULT OnKeyDown(WPARAM vk);
  LRESULT OnChar(WPARAM ch);
  LRESULT OnWheel(int delta);
  bool MouseSelect(int index, bool shift, bool ctrl, bool fromDrag);
  bool KeySelect(int target, bool shift, bool ctrl);
  void StopTracking();

  // ---- Owner and notifications ----
  HWND Owner() const;  // receives WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLORLISTBOX
  UINT CtlType() const { return combo_ ? ODT_COMBOBOX : ODT_LISTBOX; }
  UINT CtlId() const;
  HWND ItemWindow() const { return combo_ ? combo_ : hwnd_; }
  void Notify(WORD code);
  SelectionMode Mode() const;
  bool ShowsFocus() const { return focused_ || dropTracking_; }
  bool OwnerDraw() const { return (style_ & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }

  HWND hwnd_;
  HWND combo_;  // set for a combo box's pop-up list
  DWORD style_;
  ItemList items_;
  HFONT font_ = nullptr;
  int fontHeight_ = 13;
  int aveCharWidth_ = 6;
  int itemHeight_ = 13;
  bool measured_ = false;  // an owner-drawn list's fixed height came from WM_MEASUREITEM

  int top_ = 0;
  int hpos_ = 0;  // single column: pixels scrolled to the left
  int extent_ = 0;
  int columnWidth_ = 0;
  std::vector<int> tabStops_;  // dialog units; empty: one stop every 32

  int sel_ = -1;  // single mode
  int caret_ = 0;
  int anchor_ = -1;
  int selCount_ = 0;                   // multiple modes
  int selLow_ = 0, selHigh_ = -1;      // every selected item lies in [selLow_, selHigh_]

  bool redraw_ = true;
  bool focused_ = false;
  bool tracking_ = false;     // mouse captured for drag selection
  bool dropTracking_ = false; // combo pop-up: follows the mouse until it ends
  bool releasing_ = false;    // our own ReleaseCapture is under way
  bool dragCtrl_ = false;     // the drag began with Ctrl (extended mode)
  bool adjusting_ = false;    // integral height or scroll bars are changing the size
  SCROLLINFO sentVertical_{};
  SCROLLINFO sentHorizontal_{};
};

}  // namespace w9x::win32::listbox
