#pragma once
// The server side of DDE conversations: a service registered under a name, conversations
// accepted from programs of our own user, their execute transactions received. Nothing
// blocks: a message loop polls Fds() and calls Step(), or Step() polls by itself.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace w9x::dde {

using ConversationId = std::uint64_t;

struct ServerEvent {
  enum class Kind { Connected, Execute, Disconnected };
  Kind kind;
  ConversationId conversation;
  std::string topic;    // Connected: the topic the client named (Windows-1252)
  std::string command;  // Execute: the command text, without its terminating zero
};

enum class RegisterError { None, Taken, Failed };

class DdeServer {
 public:
  // Registers `service` (Windows-1252; compared case-insensitively). A client's topic must be
  // one of `topics`, compared likewise; a client naming the empty topic takes any of them.
  // A socket left by a server that died is replaced; a running server means Taken.
  static std::unique_ptr<DdeServer> Register(const std::string& service,
                                             std::vector<std::string> topics,
                                             RegisterError* error = nullptr);
  ~DdeServer();
  DdeServer(const DdeServer&) = delete;
  DdeServer& operator=(const DdeServer&) = delete;

  // Descriptors to wait on for reading; after any becomes readable, Step(0).
  std::vector<int> Fds() const;

  // Waits up to timeoutMs (0: not at all, -1: until something happens) and handles what
  // arrived: new conversations, executes, conversations the client ended.
  std::vector<ServerEvent> Step(int timeoutMs);

  // Ends a conversation from the server's side; the client notices.
  void Disconnect(ConversationId conversation);

  // Open conversations (answered hellos).
  std::size_t ConversationCount() const;

 private:
  struct Peer {
    int fd = -1;
    bool open = false;  // hello answered
    bool droppedOversized = false;  // reported once, so that a client cannot flood the log
  };

  DdeServer() = default;
  void AcceptAll();
  void Read(ConversationId id, Peer& peer, std::vector<ServerEvent>& events);
  bool TopicAccepted(const std::string& topic, std::string* chosen) const;

  std::string service_;
  std::vector<std::string> topics_;
  std::string socketPath_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  ConversationId nextId_ = 1;
  std::map<ConversationId, Peer> peers_;
};

}  // namespace w9x::dde
