#pragma once
// What the window manager draws with comes from GDI.

#include "win32/Gdi.h"
#include "win32/Resources.h"
#include "win32/internal/SurfaceDC.h"
