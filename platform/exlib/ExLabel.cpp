/*
 * Implements the label class and registers the library's four component classes.
 */
#include "exlib/ExLabel.h"

#include "exlib/ExLib.h"

W9X_IMPLEMENT_CLASS(TExLabel)

void RegisterExLibControls() { w9x::vcl::RegisterClasses<TExLabel, TAnimatedImage, TSpeedBar, TSpeedItem>(); }
