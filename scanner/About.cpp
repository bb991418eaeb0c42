/*
 * Registers the about box's class, publishes its component fields by name and defines the global
 * AboutBox, which starts null.
 */
#include "scanner/About.h"

W9X_IMPLEMENT_CLASS(TAboutBox)

TAboutBox* AboutBox = nullptr;

void TAboutBox::Publish(w9x::vcl::Published<TAboutBox>& p) {
  p.Field("Panel1", &TAboutBox::Panel1);
  p.Field("AnimatedImage1", &TAboutBox::AnimatedImage1);
  p.Field("ExLabel1", &TAboutBox::ExLabel1);
  p.Field("Version", &TAboutBox::Version);
  p.Field("OkButton", &TAboutBox::OkButton);
}
