/*
 * Joins the command texts as strings of any length; CommandBuffer then takes one into fixed
 * storage, whole or not at all.
 */
#include "installer/ProgmanCommands.h"

#include <cstring>

namespace w9x::installer {

std::string CreateGroupCommand(const std::string& group) { return "[CreateGroup(\"" + group + "\")]"; }

std::string AddItemCommand(const std::string& destDir, const std::string& fileName, const std::string& caption) {
  return "[AddItem(\"" + destDir + "\\" + fileName + "\"," + caption + ")]";
}

std::string DeleteGroupCommand(const std::string& group) { return "[DeleteGroup(\"" + group + "\")]"; }

bool CommandBuffer::Load(const std::string& command) {
  if (command.size() > kLength) {
    bytes_[0] = '\0';
    return false;
  }
  // The extra byte is the terminating zero; 255 characters make 256 bytes, exactly the array.
  std::memcpy(bytes_.data(), command.c_str(), command.size() + 1);
  return true;
}

}  // namespace w9x::installer
