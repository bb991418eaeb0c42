// The bridge to the display driver for tests and program start-up (win32/Platform.h).

#include "win32/Platform.h"

#include "base/Cp1252.h"
#include "display/Png.h"
#include "win32/wm/Wm.h"


namespace w9x::win32 {

using namespace wm;

const char* DisplayDriverName() { return Driver().Name(); }

void InjectInput(const display::Event& event) { Driver().Post(event); }

display::Surface CaptureWindow(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  if (!w) return {};
  Window* top = TopOf(w.get());
  if (!top || !top->surface) return {};
  // The blinking caret would make two captures of one picture differ; it stays out.
  CaretBeforeDraw(*top);
  display::Surface copy;
  if (top == w.get()) {
    copy = *top->surface;
  } else {
    RECT r = VisibleInTop(*w, true);
    copy.Resize(Width(r), Height(r));
    for (int y = 0; y < copy.height; ++y)
      for (int x = 0; x < copy.width; ++x) copy.Set(x, y, top->surface->At(r.left + x, r.top + y));
  }
  CaretAfterDraw();
  return copy;
}

display::Surface PresentedPicture(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  Window* top = w ? TopOf(w.get()) : nullptr;
  if (!top || !top->driverId) return {};
  return Driver().Presented(top->driverId);
}

bool CaptureWindowPng(HWND hwnd, const std::string& path) {
  display::Surface s = CaptureWindow(hwnd);
  if (s.width == 0 || s.height == 0) return false;
  return display::WritePng(s, path);
}

std::string ClipboardText() { return rtl::Utf8ToCp1252Lossy(Driver().ClipboardText()); }

void SetClipboardText(const std::string& text) { Driver().SetClipboardText(rtl::Cp1252ToUtf8(text)); }

void StartDisplay() { display::StartDriver(); }

void SetApplicationName(const std::string& name) {
  // Not a reason to start the display: the name waits for the driver that takes it.
  std::string utf8 = rtl::Cp1252ToUtf8(name);
  if (HasDriver()) Driver().SetApplicationName(utf8);
  else S().applicationName = utf8;
}

}  // namespace w9x::win32
