#pragma once
// Unpacking one listed file from the package's archive "data1.rar" into the destination
// folder, with the progress dialog moved on by one file.

#include <string>

// Files handled by the run so far: every call that could open the archive counts, whether
// its file was unpacked or not.
extern int FilesDone;

// What the unpacking shows while it works; the program's is the progress dialog with the
// application's message boxes.
class TExtractView {
 public:
  virtual ~TExtractView() = default;
  virtual void ShowFileName(const std::string& fileName) = 0;
  virtual void ShowPosition(int percent) = 0;
  // An archive error: OK only, task modal, the platform's default title.
  virtual void ShowError(const char* text) = 0;
};

// `SourceDir` ends in a backslash; the archive is SourceDir + "data1.rar". `DestDir` is the
// destination folder without a trailing backslash. Every file stored as `FileName`
// (byte for byte) is unpacked below `DestDir` under its stored name; each failure is
// reported and the call returns normally. True when a file of that name was unpacked.
bool ExtractFromArchive(const std::string& SourceDir, const std::string& DestDir, const std::string& FileName);
bool ExtractFromArchive(TExtractView& view, const std::string& SourceDir, const std::string& DestDir,
                        const std::string& FileName);
