#pragma once
// Everything of the extension library.

#include "exlib/AnimatedImage.h"
#include "exlib/ExBitmaps.h"
#include "exlib/ExLabel.h"
#include "exlib/SpeedBar.h"

// Registers the extension library's component classes, for descriptions that name a class
// no form field names.
void RegisterExLibControls();
