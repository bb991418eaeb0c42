#pragma once
// The four calls of the RAR extraction library, with its records and its published values.
//
// Paths: ArcName, DestPath and DestName are host paths (UTF-8 file names of this system).
// The caller maps DOS paths to host paths before calling; this library never sees a drive
// letter of the caller's.
//
// Stored names are reported in FileName with '\' between folders, in Windows-1252; a
// character that Windows-1252 lacks is reported as '?'. Extraction writes under the full
// stored name, not under the reported one.
//
// RAR 1.5 to 4.x archives are decoded with unarr, RAR5 with libarchive, chosen by the
// signature. Decoding runs in a helper process, so that a decoder that crashes or hangs on
// hostile data costs the call an error code and never the program. Extraction never writes
// outside DestPath, replaces an existing file, and leaves no half-written file behind.

#include "base/Win32Types.h"

inline constexpr int ERAR_END_ARCHIVE = 10;
inline constexpr int ERAR_NO_MEMORY = 11;
inline constexpr int ERAR_BAD_DATA = 12;
inline constexpr int ERAR_BAD_ARCHIVE = 13;
inline constexpr int ERAR_UNKNOWN_FORMAT = 14;
inline constexpr int ERAR_EOPEN = 15;
inline constexpr int ERAR_ECREATE = 16;
inline constexpr int ERAR_ECLOSE = 17;
inline constexpr int ERAR_EREAD = 18;
inline constexpr int ERAR_EWRITE = 19;
inline constexpr int ERAR_SMALL_BUF = 20;
inline constexpr int ERAR_UNKNOWN = 21;

inline constexpr int RAR_OM_LIST = 0;
inline constexpr int RAR_OM_EXTRACT = 1;

inline constexpr int RAR_SKIP = 0;
inline constexpr int RAR_TEST = 1;
inline constexpr int RAR_EXTRACT = 2;

struct RAROpenArchiveData {
  char* ArcName;
  UINT OpenMode;
  UINT OpenResult;
  char* CmtBuf;
  UINT CmtBufSize;
  UINT CmtSize;
  UINT CmtState;
};

struct RARHeaderData {
  char ArcName[260];
  char FileName[260];
  UINT Flags;
  UINT PackSize;
  UINT UnpSize;
  UINT HostOS;
  UINT FileCRC;
  UINT FileTime;
  UINT UnpVer;
  UINT Method;
  UINT FileAttr;
  char* CmtBuf;
  UINT CmtBufSize;
  UINT CmtSize;
  UINT CmtState;
};

// Opens ArcName. Sets OpenResult: 0 when open, otherwise ERAR_EOPEN (cannot be opened),
// ERAR_BAD_ARCHIVE (not a RAR archive), ERAR_UNKNOWN_FORMAT (a RAR variant not read here,
// such as encrypted headers), ERAR_BAD_DATA (damaged archive header) or ERAR_NO_MEMORY.
// Returns a handle for the other calls, or null when the archive is not open. The comment
// buffer is left empty (CmtSize 0, CmtState 0).
HANDLE RAROpenArchive(RAROpenArchiveData* data);

// Reads the next header: 0 and the record filled, ERAR_END_ARCHIVE after the last one, or
// ERAR_BAD_DATA when the next header is damaged. Folder entries are reported too. Sizes
// above 4 GiB are reported modulo 2^32. No file comments are given (CmtState 0).
int RARReadHeader(HANDLE handle, RARHeaderData* header);

// Processes the file of the last header read and moves on to the next one.
//   RAR_SKIP: passes over it.
//   RAR_TEST: decodes it and checks size and CRC; writes nothing.
//   RAR_EXTRACT: writes it to DestName when given (a full host path), else below DestPath
//     (the current folder when null) under its stored name, creating its folders. A folder
//     entry creates its folder.
// Returns 0 on success. A name that would land outside DestPath (absolute, drive letter,
// '..', through a link), a link or device entry are refused with ERAR_ECREATE and nothing is
// written. Damaged data, a size or CRC that does not match, an encrypted file (no password
// is asked for) or a crashed decoder give ERAR_BAD_DATA; a file continued in another volume
// gives ERAR_EOPEN (no volumes are opened); a write failure gives ERAR_EWRITE. A file whose
// decoding fails is not left behind; an existing file is replaced.
int RARProcessFile(HANDLE handle, int operation, char* DestPath, char* DestName);

// Releases the handle. Returns 0.
int RARCloseArchive(HANDLE handle);
