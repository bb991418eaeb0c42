#include "installer/InstallLog.h"

#include "rtl/IntParse.h"
#include "rtl/IoResult.h"
#include "rtl/TextFile.h"

std::string LogProgramName;
std::string LogTargetDir;
std::string LogGroupName;
int LogEntryCount = 0;
TLogEntry LogEntries[MaxLogEntries];

namespace {

const char kLogName[] = "Install.log";
const char kFirstLine[] = "Orbelin (De)Install 2.0 - Install.log";
const char kSecondLine[] = "Nicht ver\xE4" "ndern, nicht l\xF6" "schen!";

bool ReadLine(TextFile& f, std::string& line) {
  ReadLn(f, line);
  return IOResult() == 0;
}

// An entry line is only sound when something but the end-of-file mark follows it.
bool ReadEntryLine(TextFile& f, std::string& field) {
  std::string line;
  ReadLn(f, line);
  const bool ioOk = IOResult() == 0;
  if (!ioOk || Eof(f)) return false;
  field = line.substr(0, kLogFieldLength);
  return true;
}

bool Wanted(TLanguageRule rule, const std::string& language, const std::string& marker) {
  return rule == TLanguageRule::lrOnly ? language == marker : language != marker;
}

bool ReadOpenLog(TextFile& f, TLanguageRule rule, const std::string& marker) {
  std::string line;
  if (!ReadLine(f, line) || line != kFirstLine) return false;
  if (!ReadLine(f, line) || line != kSecondLine) return false;
  if (!ReadLine(f, LogProgramName)) return false;
  if (!ReadLine(f, LogTargetDir)) return false;
  if (!ReadLine(f, LogGroupName)) return false;
  if (!ReadLine(f, line)) return false;
  int code = 0;
  std::int32_t count = 0;
  Val(line, count, code);
  if (code != 0) return false;

  bool sound = true;
  int kept = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    TLogEntry entry;
    const bool fileName = ReadEntryLine(f, entry.FileName);
    const bool itemName = ReadEntryLine(f, entry.ItemName);
    const bool language = ReadEntryLine(f, entry.Language);
    // A missing entry makes the log defective: reading on changes nothing, and a count far
    // beyond the file's entries would keep the reader going for minutes.
    if (!fileName || !itemName || !language) {
      sound = false;
      break;
    }
    if (!Wanted(rule, entry.Language, marker)) continue;
    if (kept == MaxLogEntries) {
      sound = false;
      continue;
    }
    LogEntries[kept++] = std::move(entry);
  }
  LogEntryCount = kept;
  return sound;
}

}  // namespace

bool ReadInstallLog(TLanguageRule rule, const std::string& marker) {
  IOResult();  // a stale result must not fail the open
  TextFile f;
  AssignFile(f, kLogName);
  Reset(f);
  if (IOResult() != 0) return false;
  const bool sound = ReadOpenLog(f, rule, marker);
  CloseFile(f);
  IOResult();
  return sound;
}
