#include "progman/ProgmanService.h"

#include "dde/DdeServer.h"
#include "rtl/ProgramStart.h"

#include <cstdio>
#include <map>

namespace w9x::progman {

int RunService(ProgramManager& manager, const ServiceOptions& options) {
  dde::RegisterError error = dde::RegisterError::None;
  // The empty topic is what clients name; "ProgMan" is the topic's own name.
  auto server = dde::DdeServer::Register(kServiceName, {kServiceName}, &error);
  if (!server) {
    std::fprintf(stderr, "progman: %s\n",
                 error == dde::RegisterError::Taken ? "another Program Manager is running"
                                                    : "cannot offer the DDE service");
    return 1;
  }
  // Only the one Program Manager that holds the service reads the record: it may set
  // damaged lines aside and write the record again.
  manager.Load();
  rtl::SignalReady();

  using Clock = std::chrono::steady_clock;
  std::map<dde::ConversationId, std::optional<std::string>> selections;
  auto lastActivity = Clock::now();
  for (;;) {
    int timeout = -1;
    if (server->ConversationCount() == 0) {
      const auto left = options.idle - std::chrono::duration_cast<std::chrono::milliseconds>(
                                           Clock::now() - lastActivity);
      if (left.count() <= 0) return 0;
      timeout = static_cast<int>(left.count());
    }
    for (const auto& event : server->Step(timeout)) {
      lastActivity = Clock::now();
      switch (event.kind) {
        case dde::ServerEvent::Kind::Connected:
          selections[event.conversation].reset();
          break;
        case dde::ServerEvent::Kind::Execute:
          manager.Execute(event.command, &selections[event.conversation]);
          break;
        case dde::ServerEvent::Kind::Disconnected:
          selections.erase(event.conversation);
          break;
      }
      if (options.afterEvent) options.afterEvent();
    }
  }
}

}  // namespace w9x::progman
