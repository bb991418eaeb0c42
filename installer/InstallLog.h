#pragma once
// The install log "Install.log" and its one reader, shared by the installer and both
// uninstaller builds. The table it fills lives for the whole run of the program.

#include <string>

inline constexpr int MaxLogEntries = 100;
inline constexpr std::size_t kLogFieldLength = 255;

struct TLogEntry {
  std::string FileName;  // the stored name in the archive, and the path below the program folder
  std::string ItemName;  // the Program Manager item's caption, or "NEIN!" for none
  std::string Language;  // "e" English, "d" German
};

enum class TLanguageRule {
  lrOnly,    // keep the entries whose marker equals the given one
  lrAllBut,  // keep the entries whose marker differs from it
};

extern std::string LogProgramName;
extern std::string LogTargetDir;
extern std::string LogGroupName;
extern int LogEntryCount;
extern TLogEntry LogEntries[MaxLogEntries];

// Reads "Install.log" from the current folder. True when the log is sound; shows nothing
// and lets no exception out. A log with more wanted entries than the table holds is
// defective, so that no listed file is silently left out.
bool ReadInstallLog(TLanguageRule rule, const std::string& marker);
