/*
 * Swaps the three locale variables of the process environment for given values and puts the old
 * ones back on destruction.
 */
#include "testing/ScopedLocale.h"

#include <cstdlib>

namespace w9x::testing {
namespace {

constexpr std::array<const char*, 3> kNames = {"LC_ALL", "LC_MESSAGES", "LANG"};

void Set(const char* name, const char* value) {
  if (value) setenv(name, value, 1);
  else unsetenv(name);
}

}  // namespace

ScopedLocale::ScopedLocale(const char* all, const char* messages, const char* lang) {
  // The old values are copied into strings before the first change, because a pointer from getenv
  // need not survive a later setenv.
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (const char* value = std::getenv(kNames[i])) saved_[i] = value;
  }
  Set("LC_ALL", all);
  Set("LC_MESSAGES", messages);
  Set("LANG", lang);
}

ScopedLocale::~ScopedLocale() {
  for (std::size_t i = 0; i < kNames.size(); ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
}

}  // namespace w9x::testing
