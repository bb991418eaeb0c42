#pragma once
// The texts the system itself shows: the buttons of a message box and the caption of a box
// that was given none. They speak the user's language as they spoke the language of the
// installed system: German under a German locale, English under any other.

namespace w9x::win32::controls {

enum class SystemText { kOk, kCancel, kAbort, kRetry, kIgnore, kYes, kNo, kErrorCaption };

// In Windows-1252, read from the locale of the environment each time: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty, as the C library chooses message texts.
const char* SystemTextOf(SystemText text);

}  // namespace w9x::win32::controls
