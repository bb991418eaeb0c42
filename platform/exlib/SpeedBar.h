#pragma once
// A bar of speed buttons, aligned to the top or bottom of its form, with a wallpaper
// picture, and the speed items it holds: glyph over caption, placed where the form says,
// flat until the mouse is over them (sbFlatBtns), their glyph grey until then
// (sbGrayedBtns), the wallpaper showing through their face (sbTransparentBtns).

#include <memory>
#include <string>

#include "vcl/ExtCtrls.h"

enum TSpeedbarOption { sbAllowDrag, sbAllowResize, sbFlatBtns, sbGrayedBtns, sbTransparentBtns, sbStretchBitmap };
using TSpeedbarOptions = TSet<TSpeedbarOption>;
W9X_ENUM_IDENTS(TSpeedbarOption, "sbAllowDrag", "sbAllowResize", "sbFlatBtns", "sbGrayedBtns", "sbTransparentBtns",
                "sbStretchBitmap");

class TSpeedItem;

class TSpeedBar : public TCustomPanel {
  W9X_CLASS(TSpeedBar, TCustomPanel)
  explicit TSpeedBar(TComponent* owner);
  ~TSpeedBar() override;

  TSpeedbarOptions Options() const { return options_; }
  void SetOptions(TSpeedbarOptions value);
  // The size of every item.
  int BtnWidth() const { return btnWidth_; }
  void SetBtnWidth(int value);
  int BtnHeight() const { return btnHeight_; }
  void SetBtnHeight(int value);
  // Where the first item of a row or column stands from the bar's edges.
  int BtnOffsetHorz() const { return btnOffsetHorz_; }
  void SetBtnOffsetHorz(int value) { btnOffsetHorz_ = value; }
  int BtnOffsetVert() const { return btnOffsetVert_; }
  void SetBtnOffsetVert(int value) { btnOffsetVert_ = value; }
  // The user cannot rearrange the items (they never can at run time here).
  bool Locked() const { return locked_; }
  void SetLocked(bool value) { locked_ = value; }
  // Tiled behind the items (stretched with sbStretchBitmap).
  TPicture* Wallpaper() const { return wallpaper_.get(); }
  const std::string& WallpaperName() const { return wallpaperName_; }
  void SetWallpaperName(const std::string& name);

  // The item under the mouse, drawn raised; null when none.
  TSpeedItem* HotItem() const { return hot_; }
  void SetHotItem(TSpeedItem* item);

  void Dispatch(TMessage& message) override;
  static void Publish(w9x::vcl::Published<TSpeedBar>& p);

 protected:
  void Paint() override;
  void MouseMove(TShiftState shift, int x, int y) override;

 private:
  friend class TSpeedItem;
  void ItemsChanged();
  void WatchHot();
  TSpeedbarOptions options_;
  int btnWidth_ = 24;
  int btnHeight_ = 24;
  int btnOffsetHorz_ = 3;
  int btnOffsetVert_ = 3;
  bool locked_ = false;
  std::unique_ptr<TPicture> wallpaper_;
  std::string wallpaperName_;
  TSpeedItem* hot_ = nullptr;
  HWND hotWatch_ = nullptr;
};

class TSpeedItem : public TGraphicControl {
  W9X_CLASS(TSpeedItem, TGraphicControl)
  explicit TSpeedItem(TComponent* owner);
  ~TSpeedItem() override;

  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(TBitmap* value);
  const std::string& GlyphName() const { return glyphName_; }
  void SetGlyphName(const std::string& name);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  // Drawn pressed: the mouse button is held on it.
  bool Down() const { return down_; }

  void SetParent(TWinControl* parent) override;
  void SetBounds(int left, int top, int width, int height) override;
  static void Publish(w9x::vcl::Published<TSpeedItem>& p);

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Click() override;
  void Dispatch(TMessage& message) override;

 private:
  TSpeedBar* Bar() const;
  std::unique_ptr<TBitmap> glyph_;
  std::string glyphName_;
  int numGlyphs_ = 1;
  int spacing_ = 1;
  bool down_ = false;
  bool pressing_ = false;
};
