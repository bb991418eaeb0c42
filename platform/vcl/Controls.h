#pragma once
// Controls: TControl (bounds, alignment, visibility, text, colour, font, hints, mouse and
// drag), TGraphicControl (drawn on its parent), TWinControl (a window of its own, created on
// first use, with the creation hooks CreateParams, CreateWnd, DestroyWnd and RecreateWnd)
// and TCustomControl (a window that paints itself on a canvas).
//
// Message handling: WndProc sees every message first (and is where a control intercepts);
// it hands the message to Dispatch, where each class has one switch over the messages it
// handles and passes the rest to inherited::Dispatch. What no class handles reaches
// DefaultHandler, which for a windowed control is the window class's own procedure
// (DefWindowProcA, or the system class's procedure after CreateSubClass).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/Messages.h"
#include "vcl/StandardMembers.h"
#include "vcl/TypInfo.h"
#include "win32/Window.h"

class TWinControl;
class TControl;
class TCustomForm;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
W9X_ENUM_IDENTS(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient");

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
W9X_ENUM_IDENTS(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin");

using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSize = -5;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;
enum TDragMode { dmManual, dmAutomatic };
W9X_ENUM_IDENTS(TDragMode, "dmManual", "dmAutomatic");
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

enum TControlStateItem { csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing,
                         csCreating, csPaintCopy, csCustomPaint };
using TControlState = TSet<TControlStateItem>;
enum TControlStyleItem { csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed,
                         csSetCaption, csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible,
                         csReplicatable, csNoStdEvents, csDisplayDragImage, csReflector };
using TControlStyle = TSet<TControlStyleItem>;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;
class TDragObject;
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;

// The object a drag carries; a control starting a drag without one drags itself.
class TDragObject : public TObject {
  W9X_CLASS(TDragObject, TObject)
  TControl* Control = nullptr;
};

// A popup menu component (the programs bind none; kept so that descriptions may name one).
class TPopupMenu : public TComponent {
  W9X_CLASS(TPopupMenu, TComponent)
  using TComponent::TComponent;
};

namespace w9x::vcl {
// The new-style (version 4.0) look: client edges instead of framing borders.
inline constexpr bool NewStyleControls = true;
// How far the mouse must move before a drag started with Immediate false begins.
inline constexpr int kDragThreshold = 5;
TShiftState KeysToShiftState(WPARAM keys);
TShiftState KeyDataToShiftState(LPARAM keyData);
// The control a window belongs to; null for windows of no control.
TWinControl* FindControl(HWND hwnd);
// Capture of the mouse for a control (a graphic control captures through its parent).
void SetCaptureControl(TControl* control);
TControl* CaptureControl();
// Forgets a control that is being destroyed (drag, capture, hint, focus).
void ControlDestroyed(TControl* control);
// SendMessageA that lets an exception raised in a control's window procedure reach the
// sender, as a direct call would; the message loop shows those of messages it dispatches.
LRESULT SendMsg(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Whether `key` is the accelerator (&-marked letter) of `caption`.
bool IsAccel(WORD key, const std::string& caption);
}  // namespace w9x::vcl

class TControl : public TComponent {
  W9X_CLASS(TControl, TComponent)
  explicit TControl(TComponent* owner);
  ~TControl() override;
  void BeforeDestruction() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Rect(left_, top_, left_ + width_, top_ + height_); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top); }
  virtual TRect ClientRect();
  int ClientWidth() { return ClientRect().right; }
  int ClientHeight() { return ClientRect().bottom; }
  virtual void SetClientWidth(int value);
  virtual void SetClientHeight(int value);
  // The client area's top-left corner on the screen.
  virtual TPoint ClientOrigin();
  TPoint ClientToScreen(TPoint p);
  TPoint ScreenToClient(TPoint p);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign value);
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  void Show();
  void Hide();
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool value);
  std::string Caption() { return GetText(); }
  void SetCaption(const std::string& value) { SetText(value); }
  std::string Text() { return GetText(); }
  void SetText(const std::string& value);
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* value) { font_->Assign(value); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& value) { hint_ = value; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool value);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor value);
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* value);
  TDragMode DragMode() const { return dragMode_; }
  virtual void SetDragMode(TDragMode value) { dragMode_ = value; }
  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor value) { dragCursor_ = value; }

  // Set while the control exists; a copy tells whether it was destroyed meanwhile (a
  // control freed inside one of its own handlers).
  std::shared_ptr<bool> AliveToken() const { return alive_; }

  TControlState ControlState() const { return controlState_; }
  void SetControlState(TControlState value) { controlState_ = value; }
  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle value) { controlStyle_ = value; }

  // Starts a drag of this control: at once, or once the mouse has moved kDragThreshold
  // pixels with the button held.
  void BeginDrag(bool immediate);
  bool Dragging() const;
  void EndDrag(bool drop);

  virtual void Invalidate();
  void Refresh() { Repaint(); }
  virtual void Repaint();
  virtual void Update();
  void BringToFront();
  void SendToBack();

  // The message straight to WndProc (no window, no queue); returns its result.
  LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual void WndProc(TMessage& message);
  void Dispatch(TMessage& message) override;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;

  static void Publish(w9x::vcl::Published<TControl>& p);

  // Called by the drag machinery.
  virtual void DragCanceled();
  virtual void DoStartDrag(TDragObject*& dragObject);
  virtual void DoEndDrag(TObject* target, int x, int y);
  virtual void DragOver(TObject* source, int x, int y, TDragState state, bool& accept);
  virtual void DragDrop(TObject* source, int x, int y);

 protected:
  virtual std::string GetText();
  virtual void SetTextValue(const std::string& value);
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Loaded() override;
  virtual void VisibleChanging() {}
  virtual void Changed() {}
  // Tells the parent that this control's place in the alignment changed.
  void RequestAlign();
  void FontChanged(TObject* sender);
  TCustomForm* ParentForm();

  // The stored text, as a control without a window keeps it.
  std::string text_;

 private:
  friend class TWinControl;
  friend class TCustomForm;
  void DoMouseDown(TMessage& m, TMouseButton button, TShiftState shift);
  void DoMouseUp(TMessage& m, TMouseButton button);
  void WMLButtonDown(TMessage& m);
  void WMLButtonUp(TMessage& m);
  void WMMouseMove(TMessage& m);
  bool DragMessage(TMessage& m);
  void CMParentFontChanged(TMessage& m);
  void CMParentColorChanged(TMessage& m);
  void CMParentShowHintChanged(TMessage& m);

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TAlign align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = true;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TCursor cursor_ = crDefault;
  TPopupMenu* popupMenu_ = nullptr;
  TDragMode dragMode_ = dmManual;
  TCursor dragCursor_ = crDrag;
  TControlState controlState_;
  TControlStyle controlStyle_ = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A canvas bound to a control: its device context is the control's (a graphic control's
// parent's, moved and clipped to the control), got on first use; or a device context
// handed to it with SetHandle, which it then only borrows.
class TControlCanvas : public TCanvas {
  W9X_CLASS(TControlCanvas, TCanvas)
  TControlCanvas() = default;
  ~TControlCanvas() override;
  TControl* Control() const { return control_; }
  void SetControl(TControl* control);
  // Gives the device context back (when it was the canvas's own) and forgets it.
  void FreeHandle();

 protected:
  void CreateHandle() override;

 private:
  TControl* control_ = nullptr;
  HDC ownDC_ = nullptr;
  HWND ownWnd_ = nullptr;
};

class TGraphicControl : public TControl {
  W9X_CLASS(TGraphicControl, TControl)
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  TCanvas* Canvas() const { return canvas_.get(); }
  void Dispatch(TMessage& message) override;

 protected:
  virtual void Paint() {}

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};

// The window-creation parameters CreateParams fills and CreateWnd uses.
struct TCreateParams {
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
  WNDCLASSA WindowClass{};
  std::string WinClassName;
};

class TWinControl : public TControl {
  W9X_CLASS(TWinControl, TControl)
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;
  void BeforeDestruction() override;

  // The window, created (with the parent's) on first use.
  HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded();
  // Destroys the window (children's first) and creates it anew with the current creation
  // parameters; the focus comes back when it had it. Nothing while there is no window.
  void RecreateWnd();

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  bool ContainsControl(TControl* control) const;
  TControl* ControlAtPos(TPoint pos, bool allowDisabled);
  // Every child control gets the message.
  void Broadcast(TMessage& message);
  void NotifyControls(UINT msg);
  // Visible with every parent up to a top-level window that is visible.
  bool Showing() const;

  bool Focused() const;
  virtual bool CanFocus();
  virtual void SetFocus();
  int TabOrder() const;
  void SetTabOrder(int value);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool value);
  bool ParentCtl3D() const { return parentCtl3D_; }
  void SetParentCtl3D(bool value);
  TBrush* Brush() const { return brush_.get(); }
  // The windowed children in tab order, descending into containers.
  void GetTabOrderList(std::vector<TWinControl*>& list);
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent);
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

  void SetBounds(int left, int top, int width, int height) override;
  TRect ClientRect() override;
  TPoint ClientOrigin() override;
  void Invalidate() override;
  void Repaint() override;
  void Update() override;
  void SetEnabled(bool value) override;
  void SetParent(TWinControl* parent) override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;

  void WndProc(TMessage& message) override;
  void Dispatch(TMessage& message) override;
  // The window class's own procedure.
  void DefaultHandler(TMessage& message) override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

  static void Publish(w9x::vcl::Published<TWinControl>& p);

  // The procedure DefaultHandler calls.
  WNDPROC DefWndProc() const { return defWndProc_; }

 protected:
  virtual void CreateParams(TCreateParams& params);
  // Makes the window a subclass of the system class `className`: its definition is taken
  // and its procedure does the default processing.
  void CreateSubClass(TCreateParams& params, const char* className);
  // The window that `control`'s window goes behind: that of the next control in the list
  // that has one, or HWND_TOP.
  HWND PrecedingWindow(const TWinControl* control) const;
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& params);
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  // CreateWnd, then the windows of the visible children.
  virtual void CreateHandle();
  // The children's windows, then DestroyWnd.
  virtual void DestroyHandle();
  std::string GetText() override;
  void SetTextValue(const std::string& value) override;
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyUp(WORD& key, TShiftState shift);
  virtual void KeyPress(char& key);
  virtual void DoEnter();
  virtual void DoExit();
  virtual void AlignControls(TControl* control, TRect& rect);
  // Paints the window (the class's default painting with the device context), then the
  // graphic children.
  virtual void PaintWindow(HDC dc);
  void PaintControls(HDC dc, TControl* first);
  void PaintHandler(TMessage& message);
  // Hands a mouse message on to a graphic child under the mouse; true when it did.
  bool IsControlMouseMsg(TMessage& message);
  void UpdateBounds();
  void Loaded() override;
  void ReAlign();

 private:
  friend class TControl;
  friend LRESULT ControlWindowProc(HWND, UINT, WPARAM, LPARAM);
  friend struct WindowBinding;
  bool DoControlMsg(HWND control, TMessage& m);
  void WMPaint(TMessage& m);
  void WMEraseBkgnd(TMessage& m);
  void WMCommand(TMessage& m);
  void WMNotifyChild(TMessage& m, HWND child);
  void WMWindowPosChanged(TMessage& m);
  void WMSetFocus(TMessage& m);
  void WMKillFocus(TMessage& m);
  void WMKeyDown(TMessage& m, bool up);
  void WMChar(TMessage& m);
  void CNKeyDown(TMessage& m);
  void CNChar(TMessage& m);
  void CMFontChanged(TMessage& m);
  void CMColorChanged(TMessage& m);
  void CMCtl3DChanged(TMessage& m);
  void CMParentCtl3DChanged(TMessage& m);
  void CMDialogKey(TMessage& m);
  void CMRecreateWnd(TMessage& m);
  void CNCtlColor(TMessage& m);
  void UpdateShowing();

  HWND handle_ = nullptr;
  WNDPROC defWndProc_ = nullptr;
  std::vector<TControl*> controls_;     // every child, in z-order
  std::vector<TWinControl*> tabList_;   // windowed children, in tab order
  std::unique_ptr<TBrush> brush_;
  bool tabStop_ = false;
  bool ctl3D_ = true;
  bool parentCtl3D_ = true;
  bool inSetBounds_ = false;
  int alignLevel_ = 0;
  int requestedTabOrder_ = -1;
  void SortTabList();
};

// A windowed control that paints itself on its canvas.
class TCustomControl : public TWinControl {
  W9X_CLASS(TCustomControl, TWinControl)
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas* Canvas() const { return canvas_.get(); }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};

namespace w9x::vcl {
// Publishes the standard members of the control classes by name, one line per property:
//   PublishStandard(p, "Align").Default(alClient);
// or a list of names and of the standard sets (vcl/StandardMembers.h), in order:
//   PublishStandard(p, {kPosition, "Caption", kWindowed, kWindowedEvents});
// Known: Align Caption Color Ctl3D Cursor DragCursor DragMode Enabled Font Height Hint
// Left ParentColor ParentCtl3D ParentFont ParentShowHint PopupMenu ShowHint TabOrder
// TabStop Text Top Visible Width, and the events OnClick OnDblClick OnDragDrop OnDragOver
// OnEndDrag OnEnter OnExit OnKeyDown OnKeyPress OnKeyUp OnMouseDown OnMouseMove OnMouseUp
// OnStartDrag.
template <class T>
PropInfo& PublishStandard(Published<T>& p, std::string_view name);
template <class T>
void PublishStandard(Published<T>& p, std::initializer_list<StandardMembers> members) {
  for (const StandardMembers& m : members)
    for (std::string_view n : m.Names()) PublishStandard(p, n);
}
}  // namespace w9x::vcl

#include "vcl/ControlsPublish.h"
