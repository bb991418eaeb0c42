#pragma once
// The locale of the environment for one test case, as a user's session sets it: LC_ALL,
// LC_MESSAGES and LANG take the given values (null: unset) and get their old ones back when
// the case ends. The system's own texts follow them (message-box buttons, default captions).
//
//   w9x::testing::ScopedLocale german(nullptr, nullptr, "de_DE.UTF-8");

#include <array>
#include <optional>
#include <string>

namespace w9x::testing {

class ScopedLocale {
 public:
  ScopedLocale(const char* all, const char* messages, const char* lang);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  std::array<std::optional<std::string>, 3> saved_;
};

}  // namespace w9x::testing
