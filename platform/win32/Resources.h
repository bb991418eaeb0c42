#pragma once
// Resources of the program: bitmaps, icons and data embedded at build time and found by
// type and name, as a module's resources are.

#include <cstddef>

#include "base/Win32Types.h"

inline LPCSTR const RT_BITMAP = MAKEINTRESOURCEA(2);
inline LPCSTR const RT_ICON = MAKEINTRESOURCEA(3);
inline LPCSTR const RT_RCDATA = MAKEINTRESOURCEA(10);
inline LPCSTR const RT_GROUP_ICON = MAKEINTRESOURCEA(14);
inline LPCSTR const RT_VERSION = MAKEINTRESOURCEA(16);
inline LPCSTR const IDI_APPLICATION = MAKEINTRESOURCEA(32512);
inline LPCSTR const IDI_HAND = MAKEINTRESOURCEA(32513);
inline LPCSTR const IDI_QUESTION = MAKEINTRESOURCEA(32514);
inline LPCSTR const IDI_EXCLAMATION = MAKEINTRESOURCEA(32515);
inline LPCSTR const IDI_ASTERISK = MAKEINTRESOURCEA(32516);

HMODULE GetModuleHandleA(LPCSTR name);  // null: the program; the same handle for every call
// Null for a name the program does not hold. Bitmaps are stored as PNG or BMP files.
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
BOOL DestroyIcon(HICON icon);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;
// The icon scaled to cx by cy (0: its own size); a caption's small icon is a 32 x 32 icon
// drawn at 16 x 16. `step`, `brush` and the flags other than DI_NORMAL are not used.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH brush, UINT flags);
HANDLE FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
DWORD SizeofResource(HMODULE module, HANDLE resource);
HANDLE LoadResource(HMODULE module, HANDLE resource);
LPVOID LockResource(HANDLE loaded);

namespace w9x::win32 {
// One embedded resource. Names are compared without regard to letter case, as Win32 does;
// an integer name is written "#123".
struct ResourceEntry {
  const char* type;  // "BITMAP", "ICON", "RCDATA", "VERSION" or "#n"
  const char* name;
  const unsigned char* data;
  std::size_t size;
};
// Called by the code that the resource tool generates, before main runs.
void RegisterResources(const ResourceEntry* entries, std::size_t count);
}  // namespace w9x::win32
