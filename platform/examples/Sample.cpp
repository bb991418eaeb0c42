// A small window to try the platform with: a button that opens a message box, an edit field
// and a progress bar that fills by a timer. Answering the box with OK ends the program.
//
//   w9x_sample                        runs until the window is closed or the box says OK
//   w9x_sample --exit-after-paint     ends once the window is first on screen (start-up timing)

#include <cstring>

#include "win32/Win32.h"

namespace {

constexpr int kButtonId = 100;
constexpr int kEditId = 101;
constexpr int kProgressId = 102;
constexpr UINT_PTR kTimerId = 1;
constexpr int kClientWidth = 320;
constexpr int kClientHeight = 140;

bool gPainted = false;

void CreateChildren(HWND hwnd) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const auto make = [&](DWORD exStyle, LPCSTR cls, LPCSTR text, DWORD style, int x, int y, int w,
                        int h, int id) {
    HWND child = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, hwnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
  };
  // The button spans the window's width, so that it is easy to hit from outside.
  make(0, WC_BUTTONA, "&Show a message", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 12, 12, 296, 30,
       kButtonId);
  make(WS_EX_CLIENTEDGE, WC_EDITA, "Type here", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, 12, 56, 296, 21,
       kEditId);
  HWND bar = make(0, PROGRESS_CLASSA, "", 0, 12, 92, 296, 18, kProgressId);
  SendMessageA(bar, PBM_SETSTEP, 5, 0);
  SetTimer(hwnd, kTimerId, 200, nullptr);
}

LRESULT SampleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      CreateChildren(hwnd);
      return 0;
    case WM_TIMER:
      if (wParam == kTimerId) SendDlgItemMessageA(hwnd, kProgressId, PBM_STEPIT, 0, 0);
      return 0;
    case WM_COMMAND:
      if (LOWORD(static_cast<DWORD_PTR>(wParam)) == kButtonId &&
          HIWORD(static_cast<DWORD_PTR>(wParam)) == BN_CLICKED) {
        const int answer = MessageBoxA(hwnd, "You pressed the button.\rEnd the sample now?",
                                       "Sample message", MB_OKCANCEL | MB_ICONQUESTION);
        if (answer == IDOK) DestroyWindow(hwnd);
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      gPainted = true;
      return 0;
    }
    case WM_DESTROY:
      KillTimer(hwnd, kTimerId);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

HWND CreateMainWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = SampleProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = "W9xSample";
  if (!RegisterClassA(&wc)) return nullptr;
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  const int w = frame.right - frame.left;
  const int h = frame.bottom - frame.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  return CreateWindowExA(0, wc.lpszClassName, "Sample", style, x, y, w, h, nullptr, nullptr,
                         wc.hInstance, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const bool exitAfterPaint = argc > 1 && std::strcmp(argv[1], "--exit-after-paint") == 0;
  HWND hwnd = CreateMainWindow();
  if (!hwnd) return 1;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  UpdateWindow(hwnd);
  MSG msg{};
  if (exitAfterPaint) {
    // The picture reaches the screen when the queue runs dry after the first paint.
    while (!gPainted || PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!GetMessageA(&msg, nullptr, 0, 0)) return 0;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    DestroyWindow(hwnd);
    return 0;
  }
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (IsWindow(hwnd) && IsDialogMessageA(hwnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return static_cast<int>(msg.wParam);
}
