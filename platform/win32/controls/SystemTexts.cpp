/*
 * Picks the wording of system-supplied button labels and the error caption. A caller passes a
 * SystemText value, the environment's locale selects one of two constant tables, and the matching
 * field is returned. Nothing is cached, so a changed environment shows in the next call.
 */
#include "win32/controls/SystemTexts.h"

#include <cstdlib>
#include <string_view>

namespace w9x::win32::controls {
namespace {

// Both tables below fill these fields by position, so a reordered or added field must be matched
// in each.
struct Texts {
  const char* ok;
  const char* cancel;
  const char* abort;
  const char* retry;
  const char* ignore;
  const char* yes;
  const char* no;
  const char* errorCaption;
};

constexpr Texts kEnglish{"OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No", "Error"};
constexpr Texts kGerman{"OK", "Abbrechen", "&Abbrechen", "&Wiederholen", "&Ignorieren", "&Ja", "&Nein", "Fehler"};

// "de_DE.UTF-8", "de_AT@euro" and "de" name German; "C", "POSIX" and the rest do not.
bool GermanLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    const std::string_view locale(value);
    // Without a separator the whole value is taken, so "de" stays "de", while "dea_XX" gives "dea"
    // and does not match.
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    // The first non-empty variable decides alone: LC_ALL "C" gives English even if LANG is
    // "de_DE.UTF-8".
    return language == "de";
  }
  return false;
}

}  // namespace

const char* SystemTextOf(SystemText text) {
  const Texts& t = GermanLocale() ? kGerman : kEnglish;
  switch (text) {
    case SystemText::kOk: return t.ok;
    case SystemText::kCancel: return t.cancel;
    case SystemText::kAbort: return t.abort;
    case SystemText::kRetry: return t.retry;
    case SystemText::kIgnore: return t.ignore;
    case SystemText::kYes: return t.yes;
    case SystemText::kNo: return t.no;
    case SystemText::kErrorCaption: return t.errorCaption;
  }
  return "";
}

}  // namespace w9x::win32::controls
