#pragma once
// Writing an extracted file: into folders reached without following links, through an
// unnamed (or, where the file system has none, a temporarily named) file that takes the
// target's place only once it is complete.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace w9x::unrar {

// Opens the folder reached from rootFd through `folders`, creating what is missing. No step
// follows a symbolic link or leaves the tree. Returns a descriptor, or -1.
int OpenFolderBelow(int rootFd, const std::vector<std::string>& folders);

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // removes the temporary file unless committed

  // Takes ownership of dirFd and creates the file, still without its name, in it. False on
  // failure.
  bool Open(int dirFd, std::string name);
  bool Write(const char* data, std::size_t n);
  // Sets mode and modification time and puts the file in place of `name`. 0 or an ERAR code.
  int Commit(mode_t mode, std::int64_t mtime);

 private:
  int dirFd_ = -1;
  int fd_ = -1;
  std::string name_;
  std::string tempName_;
};

}  // namespace w9x::unrar
