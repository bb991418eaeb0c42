#pragma once
// The DDE service "ProgMan": conversations on its topic carry Program Manager commands.
// The program ends by itself once no conversation has been open for the idle time.

#include "progman/ProgramManager.h"

#include <chrono>
#include <functional>

namespace w9x::progman {

inline constexpr char kServiceName[] = "ProgMan";

struct ServiceOptions {
  std::chrono::milliseconds idle{std::chrono::minutes(2)};
  std::function<void()> afterEvent;  // after each event that may have written a message
};

// Registers the service, reads the record (ProgramManager::Load), tells a starting WinExec
// that it is ready, serves until idle.
// 0 after an idle end; 1 when the service could not be registered (taken by another
// Program Manager, or no usable prefix).
int RunService(ProgramManager& manager, const ServiceOptions& options);

}  // namespace w9x::progman
