#include "win32/controls/MessageBox.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/Gdi.h"
#include "win32/Hooks.h"
#include "win32/Resources.h"
#include "win32/controls/ControlCommon.h"
#include "win32/controls/MessageBoxHook.h"
#include "win32/controls/MessageBoxIcons.h"
#include "win32/controls/SystemTexts.h"

namespace w9x::win32 {
namespace {
// The function-local static is built on first use, so the observer can be set from other static
// initialisers whatever their order.
MessageBoxObserver& Observer() {
  static MessageBoxObserver observer;
  return observer;
}
}  // namespace

MessageBoxObserver SetMessageBoxObserver(MessageBoxObserver observer) {
  return std::exchange(Observer(), std::move(observer));
}

// A copy, so that an observer may replace itself (or open a box of its own) while it runs.
static MessageBoxObserver CurrentObserver() { return Observer(); }

}  // namespace w9x::win32

namespace w9x::win32::controls {
namespace {

// The text points at a string literal from ButtonsFor, so copying a spec is cheap and nothing has
// to be freed.
struct ButtonSpec {
  int id;
  const char* text;
};

// One box while it is open; lives on MessageBoxA's stack.
struct Run {
  UINT flags = 0;
  std::vector<ButtonSpec> buttons;
  int defaultId = IDOK;
  int escapeAnswer = 0;  // what Esc and the close box answer; 0: they do nothing
  // Stays 0 if the box is destroyed before Finish has run, and MessageBoxA then returns that 0.
  int answer = 0;
  bool done = false;
};

// Sizes in pixels for the dialog font, as the Windows 95 boxes lay themselves out.
constexpr int kMargin = 12;
constexpr int kIconGap = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kTextToButtons = 14;
constexpr int kMaxTextWidth = 420;

std::vector<ButtonSpec> ButtonsFor(UINT flags) {
  const ButtonSpec ok{IDOK, SystemTextOf(SystemText::kOk)};
  const ButtonSpec cancel{IDCANCEL, SystemTextOf(SystemText::kCancel)};
  const ButtonSpec abort{IDABORT, SystemTextOf(SystemText::kAbort)};
  const ButtonSpec retry{IDRETRY, SystemTextOf(SystemText::kRetry)};
  const ButtonSpec ignore{IDIGNORE, SystemTextOf(SystemText::kIgnore)};
  const ButtonSpec yes{IDYES, SystemTextOf(SystemText::kYes)};
  const ButtonSpec no{IDNO, SystemTextOf(SystemText::kNo)};
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    default: return {ok};
  }
}

// Cancel wins where it exists, and a lone OK answers for itself. Yes/No and Abort/Retry/Ignore
// give 0, which Finish ignores, so such a box stays open on Esc.
int EscapeAnswerFor(const std::vector<ButtonSpec>& buttons) {
  for (const ButtonSpec& b : buttons) {
    if (b.id == IDCANCEL) return IDCANCEL;
  }
  return buttons.size() == 1 && buttons[0].id == IDOK ? IDOK : 0;
}

// Null until WM_NCCREATE has stored the pointer and again after WM_NCDESTROY.
Run* RunOf(HWND hwnd) { return reinterpret_cast<Run*>(GetWindowLongA(hwnd, GWL_USERDATA)); }

// The first answer stands: later clicks that arrive before the loop ends change nothing. An answer
// of 0 means that there is none, and the box stays open.
void Finish(Run& run, int answer) {
  if (run.done || answer == 0) return;
  run.answer = answer;
  run.done = true;
}

// Climbs from a child control to the window that holds it, because disabling just the child would
// leave the rest of its window usable.
HWND TopLevelOf(HWND hwnd) {
  while (hwnd && (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
  return hwnd;
}

struct Layout {
  SIZE client;
  RECT text;
  POINT icon;
  int buttonsTop;
  int buttonsLeft;
};

// Works out all positions from the measured text. For a text of 200 by 13 pixels with an icon and
// one button: the body is 32 high, the text starts at x 56 and y 12 + 19 / 2 = 21, the client is
// 268 wide, the button sits at 96, 58 and the client is 58 + 23 + 12 = 93 high.
Layout ComputeLayout(const std::string& text, UINT flags, std::size_t buttonCount, HFONT font) {
  Layout l{};
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  // Five eighths of the screen, at most 420 and at least 100: a 640 pixel screen gives 400, an 800
  // pixel one would give 500 and is cut to 420.
  const int maxWidth = std::max(100, std::min(kMaxTextWidth, screenWidth * 5 / 8));
  RECT measured{0, 0, maxWidth, 0};
  DrawParagraphs(dc, text, &measured, DT_LEFT | DT_NOPREFIX | DT_CALCRECT);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  DeleteDC(dc);

  const bool hasIcon = (flags & MB_ICONMASK) != 0;
  const int textWidth = std::max(static_cast<int>(measured.right - measured.left), 1);
  // An empty text still takes up one line, so the box keeps its usual height.
  const int textHeight = std::max(static_cast<int>(measured.bottom - measured.top), static_cast<int>(tm.tmHeight));
  const int iconSpace = hasIcon ? kMessageBoxIconSize + kIconGap : 0;
  const int bodyHeight = std::max(textHeight, hasIcon ? kMessageBoxIconSize : 0);
  const int textTop = kMargin + (bodyHeight - textHeight) / 2;
  l.icon = POINT{kMargin, kMargin};
  l.text = RECT{kMargin + iconSpace, textTop, kMargin + iconSpace + textWidth, textTop + textHeight};
  const int buttonsWidth = static_cast<int>(buttonCount) * kButtonWidth +
                           static_cast<int>(buttonCount - 1) * kButtonGap;
  // The wider of text and button row decides, so three buttons under a short text still fit.
  const int width = std::max(kMargin + iconSpace + textWidth + kMargin, buttonsWidth + 2 * kMargin);
  l.buttonsTop = kMargin + bodyHeight + kTextToButtons;
  l.buttonsLeft = (width - buttonsWidth) / 2;
  l.client = SIZE{width, l.buttonsTop + kButtonHeight + kMargin};
  return l;
}

// Returns just the windows it disabled itself, so that one which was already disabled stays so
// when the box closes. It has to run before the box is created, or the MB_TASKMODAL enumeration
// would find and disable the box too.
std::vector<HWND> DisableForBox(HWND owner, UINT flags) {
  std::vector<HWND> windows;
  if (flags & MB_TASKMODAL) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM list) -> BOOL {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
  } else if (owner) {
    windows.push_back(owner);
  }
  std::vector<HWND> disabled;
  for (HWND w : windows) {
    if (IsWindowEnabled(w)) {
      EnableWindow(w, FALSE);
      disabled.push_back(w);
    }
  }
  return disabled;
}

// Centres the box on its owner, or on the screen when the owner is missing, hidden or minimised.
// The result is then kept on the screen; for a box larger than the screen the outer max wins, so
// its top left corner with the caption stays visible.
POINT Placement(HWND owner, SIZE size) {
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT around = area;
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
  POINT p{around.left + (around.right - around.left - size.cx) / 2,
          around.top + (around.bottom - around.top - size.cy) / 2};
  p.x = std::max(static_cast<LONG>(area.left), std::min(p.x, static_cast<LONG>(area.right - size.cx)));
  p.y = std::max(static_cast<LONG>(area.top), std::min(p.y, static_cast<LONG>(area.bottom - size.cy)));
  return p;
}

HWND CreateBox(Run& run, HWND owner, const std::string& text, const std::string& caption) {
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const Layout l = ComputeLayout(text, run.flags, run.buttons.size(), font);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  if (run.flags & (MB_TOPMOST | MB_SYSTEMMODAL)) exStyle |= WS_EX_TOPMOST;
  RECT frame{0, 0, l.client.cx, l.client.cy};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
  const POINT at = Placement(owner, size);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND box = CreateWindowExA(exStyle, kMessageBoxClass, caption.c_str(), style, at.x, at.y, size.cx,
                             size.cy, owner, nullptr, instance, &run);
  if (!box) return nullptr;

  HWND label = CreateWindowExA(0, WC_STATICA, text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                               l.text.left, l.text.top, l.text.right - l.text.left,
                               l.text.bottom - l.text.top, box,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMessageBoxTextId)),
                               instance, nullptr);
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  int x = l.buttonsLeft;
  for (std::size_t i = 0; i < run.buttons.size(); ++i) {
    const ButtonSpec& b = run.buttons[i];
    // BS_NOTIFY: the box learns where the focus goes, for the default frame.
    DWORD bs = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY |
               (b.id == run.defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (i == 0) bs |= WS_GROUP;
    HWND button = CreateWindowExA(0, WC_BUTTONA, b.text, bs, x, l.buttonsTop, kButtonWidth, kButtonHeight,
                                  box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)), instance, nullptr);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    x += kButtonWidth + kButtonGap;
  }
  return box;
}

// The thick frame shows which button Enter presses: the focused one.
void FrameButton(HWND box, const Run& run, int focusedId) {
  for (const ButtonSpec& b : run.buttons) {
    if (HWND button = GetDlgItem(box, b.id)) {
      const bool framed = b.id == focusedId;
      const bool was = (GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
      if (framed != was) SendMessageA(button, BM_SETSTYLE, framed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
  }
}

void Paint(HWND hwnd, HDC dc, const Run& run) {
  RECT client{};
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  DrawMessageBoxIcon(dc, kMargin, kMargin, run.flags & MB_ICONMASK);
}

}  // namespace

LRESULT MessageBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongA(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  Run* run = RunOf(hwnd);
  if (!run) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_COMMAND: {
      const int id = LOWORD(static_cast<DWORD_PTR>(wParam));
      if (HIWORD(static_cast<DWORD_PTR>(wParam)) == BN_SETFOCUS) FrameButton(hwnd, *run, id);
      if (HIWORD(static_cast<DWORD_PTR>(wParam)) != BN_CLICKED) return 0;
      for (const ButtonSpec& b : run->buttons) {
        if (b.id == id) {
          Finish(*run, id);
          return 0;
        }
      }
      if (id == IDCANCEL) Finish(*run, run->escapeAnswer);
      return 0;
    }
    case WM_CLOSE:
      Finish(*run, run->escapeAnswer);
      return 0;
    case DM_GETDEFID:
      return MAKELONG(static_cast<WORD>(run->defaultId), DC_HASDEFID);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORDLG: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_PAINT:
      return PaintMessage(hwnd, wParam, [&](HDC dc) { Paint(hwnd, dc, *run); });
    case WM_NCDESTROY:
      SetWindowLongA(hwnd, GWL_USERDATA, 0);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace w9x::win32::controls

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  using namespace w9x::win32::controls;
  Run run;
  run.flags = type;
  run.buttons = ButtonsFor(type);
  const std::size_t defIndex = (type & MB_DEFMASK) >> 8;
  run.defaultId = run.buttons[defIndex < run.buttons.size() ? defIndex : 0].id;
  run.escapeAnswer = EscapeAnswerFor(run.buttons);

  const std::string shownText = text ? text : "";
  const std::string shownCaption = caption ? caption : SystemTextOf(SystemText::kErrorCaption);
  HWND ownerTop = TopLevelOf(owner);
  if (ownerTop && !IsWindow(ownerTop)) ownerTop = nullptr;
  HWND previouslyActive = GetActiveWindow();

  const std::vector<HWND> disabled = DisableForBox(ownerTop, type);
  const auto enableAgain = [&disabled] {
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it) {
      if (IsWindow(*it)) EnableWindow(*it, TRUE);
    }
  };
  HWND box = CreateBox(run, ownerTop, shownText, shownCaption);
  if (!box) {
    enableAgain();
    return 0;
  }
  ShowWindow(box, SW_SHOW);
  SetActiveWindow(box);
  if (HWND def = GetDlgItem(box, run.defaultId)) SetFocus(def);
  UpdateWindow(box);

  if (const w9x::win32::MessageBoxObserver observer = w9x::win32::CurrentObserver()) {
    w9x::win32::MessageBoxEvent event;
    event.box = box;
    event.text = shownText;
    event.caption = shownCaption;
    event.hasCaption = caption != nullptr;
    event.flags = type;
    event.owner = owner;
    observer(event);
  }

  bool quit = false;
  WPARAM quitCode = 0;
  MSG msg{};
  while (!run.done && IsWindow(box)) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) {
      quit = true;
      quitCode = msg.wParam;
      break;
    }
    if (CallMsgFilterA(&msg, MSGF_MESSAGEBOX)) continue;
    if (!IsDialogMessageA(box, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  enableAgain();
  if (IsWindow(box)) DestroyWindow(box);
  if (previouslyActive && IsWindow(previouslyActive) && IsWindowVisible(previouslyActive)) {
    SetActiveWindow(previouslyActive);
  }
  if (quit) {
    // The loop that asked for the end must see it too.
    PostQuitMessage(static_cast<int>(quitCode));
    return run.escapeAnswer;
  }
  return run.answer;
}
