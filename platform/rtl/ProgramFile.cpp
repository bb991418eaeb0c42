/*
 * Answers questions about the running process from /proc/self: the target of the exe link, turned
 * into a DOS path, and the words of cmdline. Nothing is cached here, so each call reads the link
 * or the command line afresh. ParamStr(0) and GetModuleFileNameA both go through ModuleFileName
 * and so give the same path, the latter cut to its buffer.
 */
#include "rtl/ProgramFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/Cp1252.h"
#include "base/WholeFile.h"
#include "rtl/DosPath.h"

namespace {

std::vector<std::string> CommandLine() {
  const std::string all = w9x::rtl::ReadWholeFile("/proc/self/cmdline").value_or("");
  std::vector<std::string> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Each argument ends in a zero byte, so "a\0\0b\0" gives "a", "" and "b"; an empty argument
    // keeps its place.
    if (all[i] == '\0') {
      words.push_back(all.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

}  // namespace

std::string w9x::rtl::ModuleFileName() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return HostToDos(exe).value_or(std::string());
}

bool w9x::rtl::IsModuleFolder(const std::string& dosFolder) {
  if (dosFolder.empty()) return false;
  // "A:" is the folder of a program at a drive's root.
  const ResolvedPath r = ResolveDosPath(dosFolder + "\\");
  if (r.error || r.drive.kind != DriveKind::kFolder) return false;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  struct stat own {}, named {};
  // Device and inode are compared, not path text, so another spelling or a link to the same folder
  // counts too.
  return !ec && ::stat(exe.parent_path().c_str(), &own) == 0 && ::stat(r.host.c_str(), &named) == 0 &&
         own.st_dev == named.st_dev && own.st_ino == named.st_ino;
}

std::string ParamStr(int index) {
  if (index == 0) return w9x::rtl::ModuleFileName();
  const auto words = CommandLine();
  if (index < 0 || static_cast<std::size_t>(index) >= words.size()) return {};
  const std::string& word = words[static_cast<std::size_t>(index)];
  // An argument that is not UTF-8 (or has no Windows-1252 form) is passed on as its bytes.
  return w9x::rtl::Utf8ToCp1252(word).value_or(word);
}

int ParamCount() {
  const auto n = CommandLine().size();
  // The first word is the program itself; when nothing could be read the result is 0, not -1.
  return n > 0 ? static_cast<int>(n) - 1 : 0;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  if (module != nullptr || !fileName || size == 0) return 0;
  const std::string name = w9x::rtl::ModuleFileName();
  if (name.empty()) return 0;
  const std::size_t n = std::min<std::size_t>(name.size(), size - 1);
  std::memcpy(fileName, name.data(), n);
  fileName[n] = '\0';
  return static_cast<DWORD>(n);
}
