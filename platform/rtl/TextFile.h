#pragma once
// Text files read by the platform's rules, with I/O checking off (errors only through
// IOResult()):
// - a line ends at a carriage return (13); a line feed (10) right after it belongs to the
//   line end; a line feed anywhere else is an ordinary character of the line;
// - the end-of-file mark (26) ends the file; nothing behind it is read;
// - a line is read whole, however long; its bytes are kept as they are (Windows-1252);
// - reading beyond the end gives empty lines and no error;
// - Eof is true at the end of the file and in front of the end-of-file mark.
// While an I/O result is pending, the operations do nothing (CloseFile still lets go of the
// host file).

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

// A file variable: AssignFile names it, Reset opens it for reading.
class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  const std::string& Name() const { return name_; }
  bool IsOpen() const { return fd_ >= 0; }

 private:
  friend void AssignFile(TextFile&, const std::string&);
  friend void Reset(TextFile&);
  friend void ReadLn(TextFile&, std::string&);
  friend bool Eof(TextFile&);
  friend void CloseFile(TextFile&);
  friend void Erase(TextFile&);

  void Release();
  bool Fill();  // false at the host end of the file (or a read error, which it records)
  int Peek();   // the next byte, or -1 at the end

  std::string name_;
  bool assigned_ = false;
  int fd_ = -1;
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  bool ended_ = false;  // the end or the end-of-file mark was reached
};

void AssignFile(TextFile& f, const std::string& name);
// Opens for reading. 2 file not found, 3 path not found, 5 access denied (also a folder),
// 21 an empty diskette drive, 102 not assigned.
void Reset(TextFile& f);
// Reads one line into `s` (103 when the file is not open).
void ReadLn(TextFile& f, std::string& s);
// Skips one line.
void ReadLn(TextFile& f);
bool Eof(TextFile& f);
// 103 when the file is not open.
void CloseFile(TextFile& f);
// Deletes the assigned file, with the results of w9x::rtl::RemoveFile (102 not assigned).
void Erase(TextFile& f);
