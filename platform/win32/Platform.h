#pragma once
// What this platform offers beyond the Win32 names: the bridge to the display driver, for
// tests (the virtual user) and for the programs' start-up.

#include <functional>
#include <string>
#include <string_view>

#include "base/Win32Types.h"
#include "display/Event.h"
#include "display/Surface.h"
#include "win32/Gdi.h"

namespace w9x::win32 {

// "headless" (off-screen windows; chosen by W9X_DISPLAY=headless or when no display is
// there) or "sdl" (real windows).
const char* DisplayDriverName();

// Feeds one raw input event into the window manager as if the display driver had delivered
// it; coordinates are screen coordinates. The event is queued like real input.
void InjectInput(const display::Event& event);

// What the user sees of a top-level window, frame included, as pixels and as a PNG file.
display::Surface CaptureWindow(HWND hwnd);
bool CaptureWindowPng(HWND hwnd, const std::string& path);

// What the host shows of a top-level window: the picture presented last, which lags behind
// the window's own (CaptureWindow) until the window manager presents it.
display::Surface PresentedPicture(HWND hwnd);

// The host clipboard's text, in Windows-1252.
std::string ClipboardText();
void SetClipboardText(const std::string& text);

// The application's name (Windows-1252) as the host's task bars and docks show it for every
// window of the program.
void SetApplicationName(const std::string& name);

// The size of a bitmap resource as its file's header gives it, without decoding it; false
// when there is none or its header tells nothing (LoadBitmapA then says whether it decodes).
bool BitmapResourceSize(HINSTANCE instance, LPCSTR name, SIZE& size);

// Starts the host display on a thread of its own while the program goes on (reading its
// forms); the first window shown waits for it. For program start-up, before anything
// changes the environment.
void StartDisplay();

// What the platform draws as text, for tests: each run of characters (one line of a
// DrawTextA, a TextOutA's string, prefixes taken out) with the font it is drawn in, as it
// reaches the pixels. Null removes the observer; returns the previous one.
using TextObserver = std::function<void(const LOGFONTA& font, std::string_view text)>;
TextObserver SetTextObserver(TextObserver observer);

}  // namespace w9x::win32
