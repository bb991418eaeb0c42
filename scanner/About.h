#pragma once
// The about box: the product name and the build's version.

#include "scanner/ScannerControls.h"

class TAboutBox : public TForm {
  W9X_CLASS(TAboutBox, TForm)
  explicit TAboutBox(TComponent* owner) : TForm(owner) {}

  TPanel* Panel1 = nullptr;
  TAnimatedImage* AnimatedImage1 = nullptr;
  TExLabel* ExLabel1 = nullptr;
  TLabel* Version = nullptr;
  TBitBtn* OkButton = nullptr;

  static void Publish(w9x::vcl::Published<TAboutBox>& p);
};

extern TAboutBox* AboutBox;
