// Images: a picture drawn at its size from the top left (or centred, or stretched).

#include "vcl/ExtCtrls.h"

W9X_IMPLEMENT_CLASS(TImage)

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
  // A change that the picture reports, whoever made it, repaints the control and, with AutoSize,
  // resizes it.
  picture_->OnChange = [this](TObject*) { PictureChanged(); };
  SetBounds(0, 0, 105, 105);
}

// The handler holds `this`, so it is taken off before the members go and the picture can no longer
// call into the control.
TImage::~TImage() { picture_->OnChange = nullptr; }

void TImage::SetPictureName(const std::string& name) {
  if (name.empty()) picture_->SetGraphic(nullptr);
  else picture_->LoadFromResourceName(w9x::vcl::MainInstance(), name);
  // Stored after the load, so that a load that throws leaves the former name.
  pictureName_ = name;
  PictureChanged();
}

// Transparent is kept here and handed to whatever graphic is current. The size test keeps AutoSize
// from shrinking the control to nothing when there is no picture.
void TImage::PictureChanged() {
  if (TGraphic* g = picture_->Graphic()) g->SetTransparent(transparent_);
  if (autoSize_ && picture_->Width() > 0 && picture_->Height() > 0)
    SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
  Invalidate();
}

void TImage::SetStretch(bool value) {
  if (stretch_ == value) return;
  stretch_ = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  if (center_ == value) return;
  center_ = value;
  Invalidate();
}

void TImage::SetTransparent(bool value) {
  if (transparent_ == value) return;
  transparent_ = value;
  PictureChanged();
}

void TImage::SetAutoSize(bool value) {
  autoSize_ = value;
  PictureChanged();
}

void TImage::Paint() {
  TGraphic* graphic = picture_->Graphic();
  if (!graphic || graphic->Empty()) return;
  const TRect client = ClientRect();
  TRect r{0, 0, graphic->Width(), graphic->Height()};
  // Stretch wins over Center when both are set.
  if (stretch_) {
    r = client;
  } else if (center_) {
    // Half of the spare room goes before the picture: 25 pixels in a client width of 105 start at
    // 40. A picture 205 wide starts at -50.
    OffsetRect(&r, (client.right - r.right) / 2, (client.bottom - r.bottom) / 2);
  }
  Canvas()->StretchDraw(r, graphic);
}

void TImage::Publish(w9x::vcl::Published<TImage>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, "Align", kState, kHints, kMouse, kControlEvents});
  p.String("Picture", &TImage::PictureName, &TImage::SetPictureName);
  p.Bool("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
  p.Bool("Center", &TImage::Center, &TImage::SetCenter).Default(false);
  p.Bool("Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
  p.Bool("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
}
