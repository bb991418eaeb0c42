#pragma once
// What fontconfig answered for the families we ask for, kept in the prefix between runs
// (cache/fonts), so that a program starting on a real display needs neither fontconfig's
// configuration nor its caches: reading them costs some 10 ms and 1.3 MB before the first
// text can be measured. The answers hold only while nothing fontconfig read has changed:
// every configuration file and folder, every font folder, the user's own font and
// configuration places (also while they do not exist) and the answered font files are
// stamped with their modification times, and so is fontconfig's own library file; the
// variables that steer it are part of the store's first line. Anything else found there is ignored.
//
// Headless runs (tests, scripts) neither read nor write the store: they run on prefixes of
// their own, or on none, and must not leave files in the user's folder.

#include <optional>
#include <string>

#include "win32/gdi/Fonts.h"

namespace w9x::win32::gdi {

struct FontQuery {
  std::string family;
  int weight = FW_NORMAL;  // OpenType weight
  bool italic = false;
  bool exact = false;  // only that family will do
};

// The stored answer to `query`, when the store is in use and still good.
std::optional<FontMatch> StoredFontAnswer(const FontQuery& query);

// Keeps fontconfig's answer to `query`; fontconfig must have been initialised. The store is
// written at once (whole, by rename), so that an answer learnt is kept however the run ends.
void StoreFontAnswer(const FontQuery& query, const FontMatch& answer);

}  // namespace w9x::win32::gdi
