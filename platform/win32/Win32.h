#pragma once
// Everything the programs and the forms library use of the Win32 platform.

#include "base/Win32Types.h"
#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/Gdi.h"
#include "win32/Hooks.h"
#include "win32/Messages.h"
#include "win32/Resources.h"
#include "win32/Window.h"
