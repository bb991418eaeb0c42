#pragma once
// One client conversation with a DDE server of our own user. An execute is handed to the
// socket without waiting for the server: when the server does not read, the command waits in
// a bounded queue of ours and goes out on a later Execute, Step or at the end.

#include <chrono>
#include <deque>
#include <memory>
#include <string>

namespace w9x::dde {

class DdeConversation {
 public:
  // How long Connect waits for the server to answer the hello.
  static constexpr std::chrono::milliseconds kConnectTimeout{2000};
  // Commands kept for a server that is not reading; beyond this a command is dropped.
  static constexpr std::size_t kQueueLimit = 256 * 1024;

  // Null when no server of our user serves `service` with `topic` (an empty topic takes any
  // topic the server offers). Names are Windows-1252 and compared case-insensitively.
  static std::unique_ptr<DdeConversation> Connect(
      const std::string& service, const std::string& topic,
      std::chrono::milliseconds timeout = kConnectTimeout);

  // Ends the conversation. Commands still queued get a short chance to go out while the
  // server reads them, never more than a bounded while.
  ~DdeConversation();
  DdeConversation(const DdeConversation&) = delete;
  DdeConversation& operator=(const DdeConversation&) = delete;

  // Sends the text up to its first zero, and the zero, as an execute transaction. False when
  // the conversation has ended or the queue is full; never waits.
  bool Execute(const std::string& command);

  // False once the server has ended the conversation.
  bool IsConnected();

  // For a message loop: readable or hung up when the server ends the conversation, writable
  // while queued commands wait (Wants Write()).
  int Fd() const { return fd_; }
  bool WantsWrite() const { return !queue_.empty(); }
  // Sends what is queued as far as the socket takes it, and notices an ended conversation.
  void Step();

 private:
  explicit DdeConversation(int fd) : fd_(fd) {}
  bool Flush();  // false when the conversation is gone
  void Hangup();

  int fd_ = -1;
  std::deque<std::string> queue_;
  std::size_t queued_ = 0;
};

}  // namespace w9x::dde
