#include "installer/InstallPaths.h"

#include <cctype>

#include "rtl/Folders.h"
#include "rtl/IoResult.h"
#include "rtl/ProgramFile.h"

namespace w9x::installer {
namespace {

void MakeFolderQuietly(const std::string& dir) {
  MkDir(dir);
  IOResult();
}

}  // namespace

std::string FolderOfProgram(const std::string& programFile) {
  const std::size_t slash = programFile.rfind('\\');
  return slash == std::string::npos ? std::string() : programFile.substr(0, slash);
}

std::string OwnFolder() { return FolderOfProgram(ParamStr(0)); }

std::string WithoutTrailingBackslash(const std::string& text) {
  if (!text.empty() && text.back() == '\\') return text.substr(0, text.size() - 1);
  return text;
}

std::string FolderPath(const std::string& field) {
  const bool bareDrive = field.size() == 2 && field[1] == ':' && std::isalpha(static_cast<unsigned char>(field[0]));
  return bareDrive ? field + "\\" : field;
}

void CreateFolderChain(const std::string& dir) {
  IOResult();  // a stale result would keep MkDir from trying
  MkDir(dir);
  if (IOResult() == 0) return;
  // Positions count from 1, so the character at index i is at position i + 1.
  for (std::size_t i = 0; i < dir.size(); ++i) {
    if (dir[i] == '\\' && i + 1 > 3) MakeFolderQuietly(dir.substr(0, i));
  }
  MakeFolderQuietly(dir);
}

}  // namespace w9x::installer
