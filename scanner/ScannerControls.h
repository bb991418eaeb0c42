#pragma once
// The forms library's and ExLib's components that the scanner's windows hold.

#include "exlib/AnimatedImage.h"
#include "exlib/ExLabel.h"
#include "exlib/SpeedBar.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
