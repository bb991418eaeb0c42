/*
 * Declares a timer component and the controls that frame, hold or group things on a form. A
 * control's setter stores a field and then starts what follows from it: a repaint, a new alignment
 * of the children, a new window or a new layout of the buttons. Bevels and images are graphic
 * controls that only paint, while panels are windowed and can take other controls. An image and a
 * radio group each own an object, a picture or a string list, and learn of its changes through its
 * OnChange. The Publish methods list the properties that a form description can hold.
 */
#pragma once
// The timer component; bevels, panels, images and radio groups.

#include <memory>
#include <string>
#include <vector>

#include "base/Win32Types.h"
#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/StdCtrls.h"
#include "vcl/TypInfo.h"

class TTimer : public TComponent {
  W9X_CLASS(TTimer, TComponent)
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  TNotifyEvent OnTimer;
  const TNotifyEvent& GetOnTimer() const { return OnTimer; }
  // OnTimer is also a public field; storing into it directly bypasses this setter and whatever it
  // does besides.
  void SetOnTimer(TNotifyEvent handler);
  static void Publish(w9x::vcl::Published<TTimer>& p);

 private:
  void Update();
  void Loaded() override;
  bool enabled_ = true;
  // In milliseconds. With enabled_ true from the start, a new timer stands at one second.
  int interval_ = 1000;
  HWND window_ = nullptr;
};

// ---- Bevels, panels, images, radio groups ------------------------------------------------

enum TBevelStyle { bsLowered, bsRaised };
W9X_ENUM_IDENTS(TBevelStyle, "bsLowered", "bsRaised");
// The line shapes are two pixels thick and lie along one side of the control; bsSpacer paints
// nothing and only holds its room.
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
W9X_ENUM_IDENTS(TBevelShape, "bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine",
                "bsSpacer");
// bvNone takes no room inside a panel, while bvSpace takes BevelWidth pixels like a drawn bevel
// and leaves them blank.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
W9X_ENUM_IDENTS(TBevelCut, "bvNone", "bvLowered", "bvRaised", "bvSpace");
using TBevelWidth = int;
using TBorderWidth = int;

namespace w9x::vcl {
// One ring of `width` pixels of a panel's bevel, through the style painter; `r` shrinks.
void DrawBevelRing(HDC dc, TRect& r, TBevelCut cut, int width);
}  // namespace w9x::vcl

class TBevel : public TGraphicControl {
  W9X_CLASS(TBevel, TGraphicControl)
  explicit TBevel(TComponent* owner);
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape value);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle value);
  static void Publish(w9x::vcl::Published<TBevel>& p);

 protected:
  void Paint() override;

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

class TCustomPanel : public TCustomControl {
  W9X_CLASS(TCustomPanel, TCustomControl)
  explicit TCustomPanel(TComponent* owner);

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut value);
  TBevelWidth BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(TBevelWidth value);
  TBorderWidth BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(TBorderWidth value);
  // bsSingle: a sunken client edge around the panel.
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  // The client area less the bevels and the border width.
  TRect InnerRect();

  void Dispatch(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void AlignControls(TControl* control, TRect& rect) override;
  void Paint() override;

 private:
  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  // The thickness of the outer and the inner bevel alike, kept at 1 or more by SetBevelWidth.
  TBevelWidth bevelWidth_ = 1;
  // The gap between the outer and the inner bevel, kept at 0 or more by SetBorderWidth.
  TBorderWidth borderWidth_ = 0;
  TBorderStyle borderStyle_ = bsNone;
  TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
  W9X_CLASS(TPanel, TCustomPanel)
  using TCustomPanel::TCustomPanel;
  static void Publish(w9x::vcl::Published<TPanel>& p);
};

class TImage : public TGraphicControl {
  W9X_CLASS(TImage, TGraphicControl)
  explicit TImage(TComponent* owner);
  ~TImage() override;

  TPicture* Picture() const { return picture_.get(); }
  // Assigns into the TPicture that the control made for itself, so Picture() returns the same
  // pointer for the control's whole life.
  void SetPicture(TPicture* value) { picture_->Assign(value); }
  // The picture as a bitmap resource of the program, as descriptions name it.
  const std::string& PictureName() const { return pictureName_; }
  void SetPictureName(const std::string& name);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  static void Publish(w9x::vcl::Published<TImage>& p);

 protected:
  void Paint() override;

 private:
  void PictureChanged();
  std::unique_ptr<TPicture> picture_;
  // Changes only in SetPictureName.
  std::string pictureName_;
  bool stretch_ = false;
  bool center_ = false;
  bool transparent_ = false;
  bool autoSize_ = false;
};

// A group box whose items, when it has any, are radio buttons of its own.
class TCustomRadioGroup : public TCustomGroupBox {
  W9X_CLASS(TCustomRadioGroup, TCustomGroupBox)
  explicit TCustomRadioGroup(TComponent* owner);
  ~TCustomRadioGroup() override;

  TStrings* Items() const { return items_.get(); }
  // The list object stays and takes the new contents; the buttons follow through the OnChange
  // handler set in the constructor.
  void SetItems(TStrings* value) { items_->Assign(value); }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int value);
  int Columns() const { return columns_; }
  void SetColumns(int value);
  // The radio button of item `index`.
  TRadioButton* Buttons(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

  void SetBounds(int left, int top, int width, int height) override;

 protected:
  void Loaded() override;

 private:
  void UpdateButtons();
  void ArrangeButtons();
  void ButtonClicked(TRadioButton* button);
  std::unique_ptr<TStringList> items_;
  // Button i belongs to item i once UpdateButtons has run. The group owns the buttons as their
  // component owner, so these pointers do not free them. Buttons() throws std::out_of_range for an
  // index outside the list, a negative one too.
  std::vector<TRadioButton*> buttons_;
  // -1 when no item is chosen. While the form loads it may lie past the last item, until Loaded
  // settles it.
  int itemIndex_ = -1;
  // Kept from 1 to 16 by SetColumns.
  int columns_ = 1;
  // True while the group itself sets the buttons, so that ButtonClicked does not take that for a
  // choice by the user.
  bool updating_ = false;
};

class TRadioGroup : public TCustomRadioGroup {
  W9X_CLASS(TRadioGroup, TCustomRadioGroup)
  using TCustomRadioGroup::TCustomRadioGroup;
  static void Publish(w9x::vcl::Published<TRadioGroup>& p);
};
