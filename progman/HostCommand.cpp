/*
 * Translates commands between three forms: a Windows-1252 command line, a HostCommand in UTF-8 and
 * the Exec value of a desktop entry. MapCommandLine separates the program from the rest, maps it
 * with HostPathOf and splits the rest with SplitArguments; DesktopExec then quotes the result.
 * CommandLineOfExec goes the other way, through ExecWords and WindowsQuoted, so a change to a
 * quoting function needs the matching change in its splitter. No state is kept between calls, but
 * the outcome depends on the drive map and on which files exist at that moment.
 */
#include "progman/HostCommand.h"

#include "base/Cp1252.h"
#include "rtl/DosPath.h"

#include <cctype>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace w9x::progman {
namespace {

bool IsAbsoluteDos(std::string_view path) {
  return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) &&
         path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

bool EndsWithProgramExtension(std::string_view path) {
  if (path.size() < 4) return false;
  const std::string_view ext = path.substr(path.size() - 4);
  for (const char* e : {".EXE", ".COM", ".BAT", ".PIF"})
    if (rtl::SameTextCp1252(ext, e)) return true;
  return false;
}

bool IsFile(std::string_view dosPath) {
  const auto host = HostPathOf(dosPath);
  std::error_code ec;
  return host && fs::is_regular_file(*host, ec);
}

// Windows' own splitting: blanks separate, quotation marks group, 2n backslashes before a
// quotation mark are n backslashes, 2n+1 are n and a literal quotation mark.
std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> args;
  std::string current;
  bool inArg = false, quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      std::size_t n = 0;
      while (i < text.size() && text[i] == '\\') ++n, ++i;
      if (i < text.size() && text[i] == '"') {
        // Three backslashes and a quotation mark give one backslash (3 / 2) and, as 3 is odd, a
        // literal mark; after two backslashes the mark opens or closes quoting instead. In both
        // cases i stays on the mark and the loop steps past it.
        current.append(n / 2, '\\');
        if (n % 2) current += '"';
        else quoted = !quoted;
      } else {
        current.append(n, '\\');
        // The run ended one character too far for the loop's own ++i, which would otherwise skip
        // the character after the backslashes.
        --i;
      }
      inArg = true;
    } else if (c == '"') {
      quoted = !quoted;
      inArg = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      // inArg, not the length of current, tells whether there is an argument: a bare pair of
      // quotation marks yields an empty one, a run of blanks none.
      if (inArg) args.push_back(rtl::Cp1252ToUtf8(current));
      current.clear();
      inArg = false;
    } else {
      current += c;
      inArg = true;
    }
  }
  if (inArg) args.push_back(rtl::Cp1252ToUtf8(current));
  return args;
}

std::string QuoteArgument(std::string_view arg) {
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  std::string out;
  const bool quote = arg.empty() || arg.find_first_of(kReserved) != std::string_view::npos;
  if (quote) out += '"';
  for (char c : arg) {
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    out += c;
    // The percent sign is not in kReserved, so it is doubled with or without quotation marks: 50%
    // becomes 50%%.
    if (c == '%') out += '%';
  }
  if (quote) out += '"';
  return out;
}

// The words of an Exec value (its key-file escapes already undone): quoted words with their
// four escapes, and "%%" for a percent sign.
std::vector<std::string> ExecWords(std::string_view exec) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    // A backslash escapes only inside quotation marks. The character after it is taken as it is,
    // so an escaped mark does not end the quoting.
    if (quoted && c == '\\' && i + 1 < exec.size()) {
      word += exec[++i];
    } else if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
      if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') ++i;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// One argument as a Windows command line carries it, so that SplitArguments gives it back.
std::string WindowsQuoted(std::string_view arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string_view::npos) return std::string(arg);
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are held back until the next character is known: before a quotation mark n of
    // them become 2n + 1, before anything else they stay n.
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  return out + '"';
}

std::string Cp1252Or(std::string_view utf8) { return rtl::Utf8ToCp1252(utf8).value_or(std::string(utf8)); }

}  // namespace

std::optional<std::string> HostPathOf(std::string_view dosPath) {
  if (!IsAbsoluteDos(dosPath)) return std::nullopt;
  const auto resolved = rtl::ResolveDosPath(dosPath);
  if (resolved.error != 0 || resolved.drive.kind != rtl::DriveKind::kFolder) return std::nullopt;
  return resolved.host.string();
}

HostCommand MapCommandLine(std::string_view line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  std::string_view program, rest;
  if (!line.empty() && line.front() == '"') {
    const auto end = line.find('"', 1);
    program = line.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
    rest = end == std::string_view::npos ? std::string_view{} : line.substr(end + 1);
  } else {
    std::vector<std::size_t> cuts;
    // The end of the line counts as a cut, so cuts is never empty and front() is valid even for an
    // empty line. For C:\My Prog\X.EXE /q the cuts are 5, 16 and 19; tried from the longest down,
    // 19 names no file and 16 does if the program exists.
    for (std::size_t i = 0; i <= line.size(); ++i)
      if (i == line.size() || line[i] == ' ') cuts.push_back(i);
    std::size_t cut = cuts.front();
    bool found = false;
    for (auto it = cuts.rbegin(); it != cuts.rend() && !found; ++it)
      if (IsFile(line.substr(0, *it))) cut = *it, found = true;
    for (auto it = cuts.rbegin(); it != cuts.rend() && !found; ++it)
      if (EndsWithProgramExtension(line.substr(0, *it))) cut = *it, found = true;
    program = line.substr(0, cut);
    rest = line.substr(cut);
  }

  HostCommand command;
  command.args = SplitArguments(rest);
  if (const auto host = HostPathOf(program)) {
    command.program = *host;
    command.folder = fs::path(*host).parent_path().string();
    // Only a file the host can run is run; anything else (a read-me, a program for another
    // system) goes to the desktop's opener, which knows what handles it.
    struct stat st {};
    if (::stat(host->c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & 0111)) {
      command.viaOpener = true;
      // The opener gets the document alone. CommandLineOfExec relies on this: it drops xdg-open
      // only from an Exec value of exactly two words.
      command.args.clear();
    }
  } else {
    command.program = rtl::Cp1252ToUtf8(program);
  }
  return command;
}

std::string CommandLineOfExec(std::string_view exec) {
  std::vector<std::string> words = ExecWords(exec);
  // A document went to the opener, alone.
  if (words.size() == 2 && words[0] == "xdg-open") words.erase(words.begin());
  if (words.empty()) return {};
  std::string program = Cp1252Or(words[0]);
  if (!words[0].empty() && words[0].front() == '/')
    if (const auto dos = rtl::HostToDos(words[0])) program = *dos;
  // The quotation marks make MapCommandLine take the program whole, without searching the blanks
  // in its path for a cut.
  std::string line = "\"" + program + "\"";
  for (std::size_t i = 1; i < words.size(); ++i) line += " " + WindowsQuoted(Cp1252Or(words[i]));
  return line;
}

std::string DesktopExec(const HostCommand& command) {
  std::string exec = command.viaOpener ? "xdg-open " : "";
  exec += QuoteArgument(command.program);
  for (const auto& arg : command.args) exec += ' ' + QuoteArgument(arg);
  return exec;
}

}  // namespace w9x::progman
