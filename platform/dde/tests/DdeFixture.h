#pragma once
// A prefix of its own for every test, and a DDE server stepping in a thread of its own so
// that a client in the test's thread can wait for its answers.

#include "base/tests/TempPrefix.h"
#include "dde/DdeServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace w9x::dde::testing {

using DdeTest = rtl::testing::PrefixTest;

class ServerThread {
 public:
  ServerThread(const std::string& service, std::vector<std::string> topics);
  ~ServerThread();

  bool Registered() const { return server_ != nullptr; }
  // Waits (pumping nothing itself) until the events seen so far satisfy `done`; false after
  // the time-out.
  bool WaitFor(const std::function<bool(const std::vector<ServerEvent>&)>& done);
  std::vector<ServerEvent> Events();
  // Stops reading once the next conversation is open, as a stuck server would.
  void FreezeAfterConnect() { freezeAfterConnect_ = true; }
  void DisconnectAll();

 private:
  void Run();

  std::unique_ptr<DdeServer> server_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<ServerEvent> events_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> freezeAfterConnect_{false};
  std::atomic<bool> disconnectAll_{false};
  std::thread thread_;
};

std::vector<std::string> Commands(const std::vector<ServerEvent>& events);

}  // namespace w9x::dde::testing
