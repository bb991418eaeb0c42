#pragma once
// The Program Manager commands of the installer and the uninstaller, and the fixed command
// buffer they pass through before they are sent.

#include <array>
#include <cstddef>
#include <string>

namespace w9x::installer {

// [CreateGroup("group")]
std::string CreateGroupCommand(const std::string& group);
// [AddItem("destDir\fileName",caption)]: the command line quoted, the caption as it is.
std::string AddItemCommand(const std::string& destDir, const std::string& fileName, const std::string& caption);
// [DeleteGroup("group")]
std::string DeleteGroupCommand(const std::string& group);

// Group names and captions are data: a quotation mark, a bracket or a parenthesis in one
// could end its command and start another (a name `A")][DeleteGroup("B` deletes group B).
// False, with a line on standard error saying what was not sent, for such a value.
bool SendableName(const char* what, const std::string& value);
// The item's command line stands in quotation marks: it may hold anything but one.
bool SendableCommandLine(const std::string& commandLine);

// 255 characters and the terminating zero. A command that does not fit is not loaded at
// all: cut short, it could name another group or another program, and the Program Manager
// would act on that one.
class CommandBuffer {
 public:
  static constexpr std::size_t kLength = 255;

  // Copies the command with its zero; false, and the buffer left empty, when it is longer
  // than kLength.
  bool Load(const std::string& command);
  const char* Text() const { return bytes_.data(); }

 private:
  std::array<char, kLength + 1> bytes_{};
};

}  // namespace w9x::installer
