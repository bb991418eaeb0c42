#pragma once
// Writing an extracted file: into folders reached without following links, through an
// unnamed (or, where the file system has none, a temporarily named) file that takes the
// target's place only once it is complete.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace w9x::unrar {

// The folders an extraction made on its way, so that a failed one can take them back.
class MadeFolders {
 public:
  MadeFolders() = default;
  MadeFolders(const MadeFolders&) = delete;
  MadeFolders& operator=(const MadeFolders&) = delete;
  ~MadeFolders();  // closes, and removes nothing

  void Note(int parentFd, std::string name);  // takes a duplicate of parentFd
  // Removes each folder that is still empty, the deepest first.
  void Remove();

 private:
  std::vector<std::pair<int, std::string>> made_;
};

// Opens the folder reached from rootFd through `folders`, creating what is missing (noted
// in `made` when given). No step follows a symbolic link or leaves the tree. Returns a
// descriptor, or -1.
int OpenFolderBelow(int rootFd, const std::vector<std::string>& folders, MadeFolders* made = nullptr);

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
