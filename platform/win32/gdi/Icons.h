#pragma once
// Icons: a picture with per-pixel opacity behind an HICON.

#include <memory>

#include "base/Win32Types.h"
#include "display/Surface.h"
#include "win32/gdi/ImageDecode.h"

namespace w9x::win32::gdi {

struct Icon {
  Picture picture;
  bool shared = false;  // a system icon: DestroyIcon leaves it
};

HICON RegisterIcon(std::unique_ptr<Icon> icon);
Icon* LookupIcon(HICON h);
bool DestroyIconHandle(HICON h);
// The system's icons for IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION and
// IDI_ASTERISK, drawn by us at 32 x 32; null for any other id.
HICON SystemIcon(unsigned id);

}  // namespace w9x::win32::gdi
