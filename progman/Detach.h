#pragma once
// A server that a program starts must not hold that program's terminal, pipes or other
// descriptors: `Install | cat` would not end before the server does. It leaves the
// starter's session, reads nothing, writes its messages to a log file in the prefix, and
// closes every descriptor it was given but the readiness pipe that WinExec waits on.

#include <cstddef>
#include <filesystem>

namespace w9x::progman {

class ServerLog {
 public:
  static constexpr std::size_t kDefaultLimit = 256 * 1024;

  // The log file, and the size past which it is begun anew (the old one kept as .old).
  explicit ServerLog(std::filesystem::path file, std::size_t limit = kDefaultLimit);

  // Standard input and output to /dev/null, standard error to the log, a session of its own.
  void Detach();
  // Called after each message that may have been written: a log past its limit becomes the
  // .old file, and messages go on into a new one.
  void KeepBounded();

 private:
  void OpenLog();

  std::filesystem::path file_;
  std::size_t limit_;
};

}  // namespace w9x::progman
