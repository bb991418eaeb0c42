/*
 * Implements a panel that holds speed items, paints a wallpaper behind them and tracks the one
 * item that is hot. Changes to the button size are passed on to the items through ItemsChanged,
 * and changes to the options, font or enabled state repaint the controls on the bar. SetHotItem is
 * the one way the hot item changes while the bar lives; it starts a timer that checks the cursor
 * and clears the item once the cursor has left it.
 */
#include "exlib/SpeedBar.h"

#include "vcl/Forms.h"
#include "win32/Window.h"

W9X_IMPLEMENT_CLASS(TSpeedBar)

namespace {
constexpr UINT_PTR kHotTimer = 1;
constexpr UINT kHotIntervalMs = 100;
}  // namespace

TSpeedBar::TSpeedBar(TComponent* owner) : TCustomPanel(owner), wallpaper_(std::make_unique<TPicture>()) {
  SetBounds(0, 0, 185, 30);
  SetAlign(alTop);
}

// The timer's handler captures `this` and reads hot_, so both the timer and its window end with
// the bar.
TSpeedBar::~TSpeedBar() {
  hot_ = nullptr;
  if (hotWatch_) {
    KillTimer(hotWatch_, kHotTimer);
    w9x::vcl::DeallocateHWnd(hotWatch_);
  }
}

void TSpeedBar::SetOptions(TSpeedbarOptions value) {
  if (options_ == value) return;
  options_ = value;
  Invalidate();
  // The controls are invalidated one by one, so that they are redrawn along with the bar.
  for (int i = 0; i < ControlCount(); ++i) Controls(i)->Invalidate();
}

void TSpeedBar::SetBtnWidth(int value) {
  // Zero and negative widths are ignored and the old width stays.
  if (value <= 0 || btnWidth_ == value) return;
  btnWidth_ = value;
  ItemsChanged();
}

void TSpeedBar::SetBtnHeight(int value) {
  if (value <= 0 || btnHeight_ == value) return;
  btnHeight_ = value;
  ItemsChanged();
}

void TSpeedBar::ItemsChanged() {
  for (int i = 0; i < ControlCount(); ++i) {
    // Each item keeps its position and is given a size of 0 by 0, not the new button size.
    // Controls that are not speed items are left alone.
    if (auto* item = dynamic_cast<TSpeedItem*>(Controls(i))) item->SetBounds(item->Left(), item->Top(), 0, 0);
  }
}

void TSpeedBar::SetWallpaperName(const std::string& name) {
  // An empty name takes the wallpaper away, and Paint then stops after the panel itself.
  if (name.empty()) wallpaper_->SetGraphic(nullptr);
  else wallpaper_->LoadFromResourceName(w9x::vcl::MainInstance(), name);
  wallpaperName_ = name;
  Invalidate();
}

void TSpeedBar::Paint() {
  inherited::Paint();
  TGraphic* paper = wallpaper_->Graphic();
  // Leaving here for an empty picture also keeps the tiling loops below from stepping by 0, which
  // would never end.
  if (!paper || paper->Empty()) return;
  TCanvas* canvas = Canvas();
  const TRect inner = InnerRect();
  if (options_.Contains(sbStretchBitmap)) {
    canvas->StretchDraw(inner, paper);
    return;
  }
  HDC dc = canvas->Handle();
  // The clipping is only for the tiles; restoring the saved state keeps it from cutting off what
  // is drawn on this canvas later.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
  // Tiles start at the inner corner and the last ones are clipped: over a width of 100, a picture
  // 40 wide is drawn at 0, 40 and 80, and the third shows 20 of its columns.
  for (int y = inner.top; y < inner.bottom; y += paper->Height())
    for (int x = inner.left; x < inner.right; x += paper->Width()) canvas->Draw(x, y, paper);
  RestoreDC(dc, saved);
}

void TSpeedBar::SetHotItem(TSpeedItem* item) {
  if (hot_ == item) return;
  TSpeedItem* old = hot_;
  // Both the old and the new item are repainted, and hot_ changes first so that neither can see
  // the old state. Clearing the item leaves the timer on; its next tick stops it.
  hot_ = item;
  if (old) old->Invalidate();
  if (item) {
    item->Invalidate();
    WatchHot();
  }
}

// No message tells when the mouse leaves an item for another window, so a short timer
// looks while an item is hot.
void TSpeedBar::WatchHot() {
  if (!hotWatch_) {
    hotWatch_ = w9x::vcl::AllocateHWnd([this](TMessage& m) {
      if (m.Msg != WM_TIMER) return;
      POINT cursor{};
      GetCursorPos(&cursor);
      if (hot_) {
        const TPoint local = hot_->ScreenToClient(cursor);
        const TRect r = hot_->ClientRect();
        // PtInRect leaves out the right and bottom edges, so in a rectangle from 0 to 24 the
        // cursor is inside from 0 to 23.
        if (!PtInRect(&r, local)) SetHotItem(nullptr);
      }
      // Tested after the check above, so the tick that clears the item also ends the timer.
      if (!hot_) KillTimer(hotWatch_, kHotTimer);
    });
  }
  // The window is reused, and setting the same id restarts the one timer instead of adding
  // another.
  SetTimer(hotWatch_, kHotTimer, kHotIntervalMs, nullptr);
}

void TSpeedBar::MouseMove(TShiftState shift, int x, int y) {
  // A move that reaches the bar itself clears the hot item at once, without waiting for the timer.
  SetHotItem(nullptr);
  inherited::MouseMove(shift, x, y);
}

void TSpeedBar::Dispatch(TMessage& message) {
  if (message.Msg == CM_FONTCHANGED || message.Msg == CM_ENABLEDCHANGED) {
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->Invalidate();
  }
  // The message still goes on to the panel, which has its own handling.
  inherited::Dispatch(message);
}

void TSpeedBar::Publish(w9x::vcl::Published<TSpeedBar>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, "Align", kColor, kCtl3D, kFont, kState, kHints, kClickEvents, kMouseEvents});
  p.Enum("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter).Default(bvRaised);
  p.Enum("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner).Default(bvNone);
  p.Int("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).Default(1);
  p.Int("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth).Default(0);
  p.Enum("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle).Default(bsNone);
  p.Set("Options", &TSpeedBar::Options, &TSpeedBar::SetOptions).Default(0);
  p.Int("BtnWidth", &TSpeedBar::BtnWidth, &TSpeedBar::SetBtnWidth).Default(24);
  p.Int("BtnHeight", &TSpeedBar::BtnHeight, &TSpeedBar::SetBtnHeight).Default(24);
  p.Int("BtnOffsetHorz", &TSpeedBar::BtnOffsetHorz, &TSpeedBar::SetBtnOffsetHorz).Default(3);
  p.Int("BtnOffsetVert", &TSpeedBar::BtnOffsetVert, &TSpeedBar::SetBtnOffsetVert).Default(3);
  p.Bool("Locked", &TSpeedBar::Locked, &TSpeedBar::SetLocked).Default(false);
  // The wallpaper is published by its resource name, and setting the name loads the picture.
  p.String("Wallpaper", &TSpeedBar::WallpaperName, &TSpeedBar::SetWallpaperName);
}
