/*
 * Keeps one conversation together with the names needed to make it again. OpenLink, ExecuteMacro
 * and Step first go through IsOpen, which drops a conversation the server has ended, so that
 * OpenLink can connect afresh.
 */
#include "dde/DdeClient.h"

namespace w9x::dde {

DdeClient::DdeClient(ServerStarter starter) : starter_(std::move(starter)) {}

bool DdeClient::IsOpen() {
  if (conversation_ && !conversation_->IsConnected()) conversation_.reset();
  return conversation_ != nullptr;
}

bool DdeClient::OpenLink() {
  if (IsOpen()) return true;
  if (service_.empty()) return false;
  conversation_ = DdeConversation::Connect(service_, topic_);
  // The starter runs only after a failed connect, and the second connect only after a successful
  // start.
  if (!conversation_ && starter_ && starter_(service_ + " " + topic_))
    conversation_ = DdeConversation::Connect(service_, topic_);
  return conversation_ != nullptr;
}

bool DdeClient::ConnectAutomatic() {
  if (OpenLink()) return true;
  service_.clear();
  topic_.clear();
  return false;
}

bool DdeClient::ExecuteMacro(const std::string& command) {
  return IsOpen() && conversation_->Execute(command);
}

void DdeClient::CloseLink() {
  conversation_.reset();
  service_.clear();
  topic_.clear();
}

void DdeClient::Step() {
  if (IsOpen()) conversation_->Step();
}

}  // namespace w9x::dde
