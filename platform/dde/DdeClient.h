#pragma once
// The client conversation as a form's DDE component keeps it: a service and topic, the
// connection made when the form is created (starting the server program when none answers),
// executes that never wait, a conversation the server ended connected again on request.

#include "dde/DdeConversation.h"

#include <functional>
#include <memory>
#include <string>

namespace w9x::dde {

// Starts the program named by a command line, minimised and not activated, and tells
// whether the start succeeded. The default goes through WinExec, which returns once the
// started program is ready for connections or after its time-out.
using ServerStarter = std::function<bool(const std::string& commandLine)>;
bool StartServerProgram(const std::string& commandLine);

class DdeClient {
 public:
  explicit DdeClient(ServerStarter starter = StartServerProgram);

  const std::string& Service() const { return service_; }
  void SetService(std::string service) { service_ = std::move(service); }
  const std::string& Topic() const { return topic_; }
  void SetTopic(std::string topic) { topic_ = std::move(topic); }

  // The connection made when the owning form is created: OpenLink, and when that fails the
  // service and topic are forgotten, so that every later OpenLink does nothing.
  bool ConnectAutomatic();

  // Nothing when open. Otherwise (also when the server ended the conversation) connects;
  // when no server answers, starts the program "service topic" and connects once more.
  // A failure here forgets nothing. False without a service.
  bool OpenLink();

  // Hands the text up to its first zero, with the zero, to the server, never waiting for
  // it. Nothing is sent, and the answer is false, while the conversation is not open.
  bool ExecuteMacro(const std::string& command);

  // Ends the conversation and forgets service and topic.
  void CloseLink();

  // Open, and not ended by the server.
  bool IsOpen();

  // For a message loop (-1 while not open): see DdeConversation.
  int Fd() const { return conversation_ ? conversation_->Fd() : -1; }
  bool WantsWrite() const { return conversation_ && conversation_->WantsWrite(); }
  void Step();

 private:
  ServerStarter starter_;
  std::string service_;
  std::string topic_;
  std::unique_ptr<DdeConversation> conversation_;
};

}  // namespace w9x::dde
