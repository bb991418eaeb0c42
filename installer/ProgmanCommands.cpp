/*
 * Builds the bracketed command texts, screens the values that go into them and holds a finished
 * command in a fixed buffer. The builders insert values unchanged, so callers must run the
 * Sendable checks first.
 */
#include "installer/ProgmanCommands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/Cp1252.h"

namespace w9x::installer {

std::string CreateGroupCommand(const std::string& group) { return "[CreateGroup(\"" + group + "\")]"; }

std::string AddItemCommand(const std::string& destDir, const std::string& fileName, const std::string& caption) {
  return "[AddItem(\"" + destDir + "\\" + fileName + "\"," + caption + ")]";
}

std::string DeleteGroupCommand(const std::string& group) { return "[DeleteGroup(\"" + group + "\")]"; }

namespace {

// Always returns false, so the checks below can put it after || and it reports only when the
// search found a forbidden character.
bool Refuse(const char* what, const std::string& value) {
  std::fprintf(stderr, "%s: not sent to the Program Manager: the %s holds a character of its commands: %s\n",
               program_invocation_short_name, what, rtl::Cp1252ToUtf8(value).c_str());
  return false;
}

}  // namespace

bool SendableName(const char* what, const std::string& value) {
  return value.find_first_of("\"[]()") == std::string::npos || Refuse(what, value);
}

bool SendableCommandLine(const std::string& commandLine) {
  return commandLine.find('"') == std::string::npos || Refuse("command line", commandLine);
}

// A command of 255 characters still fits, with its zero filling the last byte; one of 256 is
// refused.
bool CommandBuffer::Load(const std::string& command) {
  if (command.size() > kLength) {
    bytes_[0] = '\0';
    return false;
  }
  std::memcpy(bytes_.data(), command.c_str(), command.size() + 1);
  return true;
}

}  // namespace w9x::installer
