#include "DdeFixture.h"

#include <chrono>

namespace w9x::dde::testing {

ServerThread::ServerThread(const std::string& service, std::vector<std::string> topics)
    : server_(DdeServer::Register(service, std::move(topics))) {
  if (server_) thread_ = std::thread([this] { Run(); });
}

ServerThread::~ServerThread() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void ServerThread::Run() {
  // Only this thread touches the server; the test asks for things through flags, so that
  // it never waits for a lock the stepping thread keeps taking.
  bool frozen = false;
  std::vector<ConversationId> open;
  while (!stop_) {
    if (disconnectAll_) {
      for (auto id : open) server_->Disconnect(id);
      open.clear();
      disconnectAll_ = false;  // only now: the caller goes on once the conversations are ended
    }
    if (frozen) {
      std::unique_lock lock(mutex_);
      changed_.wait_for(lock, std::chrono::milliseconds(20));
      continue;
    }
    auto events = server_->Step(20);
    if (events.empty()) continue;
    std::lock_guard lock(mutex_);
    for (auto& e : events) {
      if (e.kind == ServerEvent::Kind::Connected) {
        open.push_back(e.conversation);
        frozen = freezeAfterConnect_;
      }
      events_.push_back(std::move(e));
    }
    changed_.notify_all();
  }
}

bool ServerThread::WaitFor(const std::function<bool(const std::vector<ServerEvent>&)>& done) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return done(events_); });
}

std::vector<ServerEvent> ServerThread::Events() {
  std::lock_guard lock(mutex_);
  return events_;
}

void ServerThread::DisconnectAll() {
  disconnectAll_ = true;
  // Wait until the thread has ended the conversations, so the test sees their end.
  while (disconnectAll_) std::this_thread::yield();
}

std::vector<std::string> Commands(const std::vector<ServerEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (e.kind == ServerEvent::Kind::Execute) out.push_back(e.command);
  return out;
}

}  // namespace w9x::dde::testing
