#pragma once
// The DDE client conversation component: a service and topic kept in the form description,
// connected when its form is created (ConnectMode ddeAutomatic), executes that never wait.
// Commands the server has not taken yet go out from a timer of the component's own, so
// that they leave while the program's message loop runs.

#include <string>

#include "dde/DdeClient.h"
#include "vcl/Classes.h"
#include "vcl/TypInfo.h"

enum TDataMode { ddeAutomatic, ddeManual };
W9X_ENUM_IDENTS(TDataMode, "ddeAutomatic", "ddeManual");

class TDdeClientConv : public TComponent {
  W9X_CLASS(TDdeClientConv, TComponent)
  explicit TDdeClientConv(TComponent* owner);
  // A conversation still open is closed with the component.
  ~TDdeClientConv() override;

  std::string DdeService() const { return client_.Service(); }
  void SetDdeService(const std::string& value) { client_.SetService(value); }
  std::string DdeTopic() const { return client_.Topic(); }
  void SetDdeTopic(const std::string& value) { client_.SetTopic(value); }
  TDataMode ConnectMode() const { return connectMode_; }
  void SetConnectMode(TDataMode value) { connectMode_ = value; }

  // Nothing while open; connects again a conversation the server ended; starts the
  // server program when none answers. False when no conversation could be had.
  bool OpenLink();
  // Hands the command (up to its first zero) to the server and returns at once; false
  // while the conversation is not open. `wait` is accepted for the callers' sake: an
  // execute is never waited for.
  bool ExecuteMacro(const std::string& command, bool wait);
  // Ends the conversation and forgets service and topic.
  void CloseLink();
  bool Connected() { return client_.IsOpen(); }

  static void Publish(w9x::vcl::Published<TDdeClientConv>& p);

  // The conversation itself (tests, and a program that waits on its descriptor).
  w9x::dde::DdeClient& Client() { return client_; }

 protected:
  void Loaded() override;

 private:
  void ScheduleFlush();
  w9x::dde::DdeClient client_;
  TDataMode connectMode_ = ddeAutomatic;
  HWND flushWindow_ = nullptr;
  bool flushing_ = false;
};
