#pragma once
// ES_OEMCONVERT: a character goes from Windows-1252 to code page 850 and back, so that what the
// user types is what a DOS program would store. Characters that 850 lacks come back changed:
// to their nearest letter without accent, plain quotes and dashes, or '?'.

#include <string>
#include <string_view>

namespace w9x::win32::controls {

char OemRoundTrip(char ansi);
std::string OemRoundTrip(std::string_view ansi);

}  // namespace w9x::win32::controls
