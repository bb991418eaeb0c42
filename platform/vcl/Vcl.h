#pragma once
// Everything of the forms library's core.

#include "vcl/Classes.h"
#include "vcl/Consts.h"
#include "vcl/Controls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Filer.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Messages.h"
#include "vcl/Streams.h"
#include "vcl/Strings.h"
#include "vcl/SysUtils.h"
#include "vcl/TypInfo.h"
