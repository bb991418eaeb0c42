#include "win32/controls/Edit.h"

#include <algorithm>
#include <cstring>

#include "win32/Controls.h"
#include "win32/Platform.h"
#include "win32/controls/ControlCommon.h"
#include "win32/controls/ControlState.h"
#include "win32/controls/EditBuffer.h"
#include "win32/controls/OemConvert.h"

namespace w9x::win32::controls {
namespace {

constexpr std::size_t kDefaultLimit = 32767;
constexpr std::size_t kNoLimit = 0x7FFFFFFE;

struct EditState {
  EditBuffer buffer;
  HFONT font = nullptr;
  std::size_t limit = kDefaultLimit;
  int scroll = 0;  // pixels of text scrolled out at the left
  bool focused = false;
  bool selecting = false;
  bool modified = false;
  bool typingRun = false;  // consecutive typed characters undo together
  char passwordChar = '*';
  int leftMargin = 1;
  int rightMargin = 1;
  bool hasFormatRect = false;
  RECT formatRect{};
};

thread_local ControlStateTable<EditState> gEdits;

bool ReadOnly(HWND hwnd) { return (Style(hwnd) & ES_READONLY) != 0; }

std::string Shown(HWND hwnd, const EditState& s) {
  if (Style(hwnd) & ES_PASSWORD) return std::string(s.buffer.Text().size(), s.passwordChar);
  return s.buffer.Text();
}

// A DC of the edit with its font selected, released on scope exit.
class FontDC {
 public:
  FontDC(HWND hwnd, const EditState& s) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
    old_ = SelectObject(dc_, EffectiveFont(s.font));
  }
  ~FontDC() {
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  FontDC(const FontDC&) = delete;
  FontDC& operator=(const FontDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
};

int Width(HDC dc, const std::string& text, std::size_t count) {
  if (count == 0) return 0;
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(count), &size);
  return size.cx;
}

int LineHeight(HDC dc) {
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

RECT FormatRect(HWND hwnd, const EditState& s) {
  if (s.hasFormatRect) return s.formatRect;
  RECT r{};
  GetClientRect(hwnd, &r);
  r.left += s.leftMargin;
  r.right -= s.rightMargin;
  if (r.right < r.left) r.right = r.left;
  return r;
}

struct Layout {
  RECT rect;
  int origin;  // x of the text's first character, scrolling and alignment applied
  int top;
  int lineHeight;
};

Layout ComputeLayout(HWND hwnd, const EditState& s, HDC dc) {
  Layout l{};
  l.rect = FormatRect(hwnd, s);
  l.lineHeight = LineHeight(dc);
  l.top = l.rect.top + std::max(0, static_cast<int>(l.rect.bottom - l.rect.top - l.lineHeight) / 2);
  const std::string shown = Shown(hwnd, s);
  const int textWidth = Width(dc, shown, shown.size());
  const int room = l.rect.right - l.rect.left;
  int offset = -s.scroll;
  if (textWidth < room) {
    const DWORD align = Style(hwnd) & (ES_CENTER | ES_RIGHT);
    if (align == ES_RIGHT) offset = room - textWidth;
    else if (align == ES_CENTER) offset = (room - textWidth) / 2;
  }
  l.origin = l.rect.left + offset;
  return l;
}

std::size_t HitTest(HWND hwnd, const EditState& s, int x) {
  FontDC dc(hwnd, s);
  const Layout l = ComputeLayout(hwnd, s, dc.get());
  const std::string shown = Shown(hwnd, s);
  const int target = x - l.origin;
  std::size_t best = 0;
  int bestDistance = std::abs(target);
  for (std::size_t i = 1; i <= shown.size(); ++i) {
    const int d = std::abs(Width(dc.get(), shown, i) - target);
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

// Scrolls so that the caret stays inside the formatting rectangle, by a quarter of its width
// at a time, as far as the text reaches.
void EnsureCaretVisible(HWND hwnd, EditState& s) {
  FontDC dc(hwnd, s);
  const std::string shown = Shown(hwnd, s);
  const RECT r = FormatRect(hwnd, s);
  const int room = std::max(1, static_cast<int>(r.right - r.left));
  const int textWidth = Width(dc.get(), shown, shown.size());
  const int caretX = Width(dc.get(), shown, s.buffer.Caret());
  int scroll = s.scroll;
  if (textWidth < room) scroll = 0;
  else if (caretX < scroll) scroll = std::max(0, caretX - room / 4);
  else if (caretX >= scroll + room) scroll = std::min(textWidth - room + 1, caretX - room + room / 4);
  scroll = std::max(0, scroll);
  if (scroll != s.scroll) {
    s.scroll = scroll;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

void PlaceCaret(HWND hwnd, const EditState& s) {
  if (!s.focused) return;
  FontDC dc(hwnd, s);
  const Layout l = ComputeLayout(hwnd, s, dc.get());
  const int x = l.origin + Width(dc.get(), Shown(hwnd, s), s.buffer.Caret());
  SetCaretPos(std::max(static_cast<int>(l.rect.left), std::min(x, static_cast<int>(l.rect.right) - 1)), l.top);
}

void SelectionMoved(HWND hwnd, EditState& s) {
  EnsureCaretVisible(hwnd, s);
  InvalidateRect(hwnd, nullptr, FALSE);
  PlaceCaret(hwnd, s);
}

// After a change of the text: redraw, then EN_UPDATE and EN_CHANGE. The parent may destroy the
// edit in either handler, so nothing of the state is touched after the first notification.
void TextChanged(HWND hwnd, EditState& s, bool byUser) {
  if (byUser) s.modified = true;
  SelectionMoved(hwnd, s);
  DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.buffer.Text().c_str()));
  NotifyParent(hwnd, EN_UPDATE);
  if (IsWindow(hwnd)) NotifyParent(hwnd, EN_CHANGE);
}

// What typing or pasting may put into this edit: its style's conversions, then the limit.
std::string Admit(HWND hwnd, const EditState& s, std::string_view input, bool* truncated) {
  const DWORD style = Style(hwnd);
  std::string text;
  for (char c : input) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) continue;
    if ((style & ES_NUMBER) && !(u >= '0' && u <= '9')) continue;
    if (style & ES_UPPERCASE) u = UpperCp1252(u);
    if (style & ES_LOWERCASE) u = LowerCp1252(u);
    char ch = static_cast<char>(u);
    if (style & ES_OEMCONVERT) ch = OemRoundTrip(ch);
    text.push_back(ch);
  }
  const std::size_t kept = s.buffer.Text().size() - (s.buffer.SelEnd() - s.buffer.SelStart());
  const std::size_t room = s.limit > kept ? s.limit - kept : 0;
  *truncated = text.size() > room;
  if (*truncated) text.resize(room);
  return text;
}

// Replaces the selection by what the user typed or pasted; false when nothing could go in.
bool Insert(HWND hwnd, EditState& s, std::string_view input, bool groupWithTyping) {
  bool truncated = false;
  const std::string text = Admit(hwnd, s, input, &truncated);
  if (text.empty() && !s.buffer.HasSelection()) {
    if (truncated) NotifyParent(hwnd, EN_MAXTEXT);
    return false;
  }
  if (text.empty() && truncated) {
    NotifyParent(hwnd, EN_MAXTEXT);
    return false;
  }
  if (!(groupWithTyping && s.typingRun)) s.buffer.SaveUndo();
  s.typingRun = groupWithTyping;
  s.buffer.ReplaceSelection(text);
  TextChanged(hwnd, s, true);
  if (truncated && IsWindow(hwnd)) NotifyParent(hwnd, EN_MAXTEXT);
  return true;
}

void Copy(HWND hwnd, const EditState& s) {
  if (Style(hwnd) & ES_PASSWORD) return;  // a password never leaves the field
  if (s.buffer.HasSelection()) SetClipboardText(s.buffer.SelectedText());
}

void DeleteSelection(HWND hwnd, EditState& s) {
  if (!s.buffer.HasSelection() || ReadOnly(hwnd)) return;
  s.buffer.SaveUndo();
  s.typingRun = false;
  s.buffer.ReplaceSelection({});
  TextChanged(hwnd, s, true);
}

void Paste(HWND hwnd, EditState& s) {
  if (ReadOnly(hwnd)) return;
  std::string text = ClipboardText();
  // One line only: what follows the first line break is not taken.
  const std::size_t cut = text.find_first_of("\r\n");
  if (cut != std::string::npos) text.resize(cut);
  Insert(hwnd, s, text, false);
}

// What the program puts in is taken as it is: the OEM conversion is for what the user
// types, and a folder name the program read must keep naming that folder.
void SetTextFromCaller(HWND hwnd, EditState& s, LPCSTR text) {
  const std::string value = text ? text : "";
  const bool changed = value != s.buffer.Text();
  s.buffer.SetText(value);
  s.buffer.EmptyUndo();
  s.typingRun = false;
  s.modified = false;
  s.scroll = 0;
  if (changed) {
    TextChanged(hwnd, s, false);
  } else {
    SelectionMoved(hwnd, s);
  }
}

bool KeyDown(HWND hwnd, EditState& s, int vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  EditBuffer& b = s.buffer;
  const auto move = [&](std::size_t to) {
    s.typingRun = false;
    b.MoveCaret(to, shift);
    SelectionMoved(hwnd, s);
  };
  switch (vk) {
    case VK_LEFT:
      if (ctrl) move(b.PreviousWordStart(b.Caret()));
      else if (b.HasSelection() && !shift) move(b.SelStart());
      else move(b.Caret() > 0 ? b.Caret() - 1 : 0);
      return true;
    case VK_RIGHT:
      if (ctrl) move(b.NextWordStart(b.Caret()));
      else if (b.HasSelection() && !shift) move(b.SelEnd());
      else move(b.Caret() + 1);
      return true;
    case VK_HOME: move(0); return true;
    case VK_END: move(b.Text().size()); return true;
    case VK_BACK:
      if (ReadOnly(hwnd)) return true;
      if (!s.typingRun || b.HasSelection()) b.SaveUndo();
      s.typingRun = false;
      if (b.DeleteBackward()) TextChanged(hwnd, s, true);
      return true;
    case VK_DELETE:
      if (shift) {  // Shift+Delete cuts
        Copy(hwnd, s);
        DeleteSelection(hwnd, s);
        return true;
      }
      if (ReadOnly(hwnd)) return true;
      b.SaveUndo();
      s.typingRun = false;
      if (b.DeleteForward()) TextChanged(hwnd, s, true);
      return true;
    case VK_INSERT:
      if (ctrl) Copy(hwnd, s);
      else if (shift) Paste(hwnd, s);
      return true;
    default:
      break;
  }
  if (ctrl && !shift) {
    switch (vk) {
      case 'C': Copy(hwnd, s); return true;
      case 'X': Copy(hwnd, s); DeleteSelection(hwnd, s); return true;
      case 'V': Paste(hwnd, s); return true;
      case 'Z':
        if (!ReadOnly(hwnd) && b.CanUndo()) {
          b.Undo();
          s.typingRun = false;
          TextChanged(hwnd, s, true);
        }
        return true;
      default: break;
    }
  }
  return false;
}

void Paint(HWND hwnd, HDC dc, EditState& s) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const bool disabled = !IsWindowEnabled(hwnd);
  HBRUSH bg = (disabled || ReadOnly(hwnd))
                  ? ControlColors(hwnd, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE, COLOR_WINDOWTEXT)
                  : ControlColors(hwnd, dc, WM_CTLCOLOREDIT, COLOR_WINDOW, COLOR_WINDOWTEXT);
  FillRect(dc, &client, bg);
  if (disabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ oldFont = SelectObject(dc, EffectiveFont(s.font));
  const Layout l = ComputeLayout(hwnd, s, dc);
  const std::string shown = Shown(hwnd, s);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, l.rect.left, l.rect.top, l.rect.right, l.rect.bottom);
  SetBkMode(dc, TRANSPARENT);
  const bool showSelection = s.buffer.HasSelection() && (s.focused || (Style(hwnd) & ES_NOHIDESEL));
  const std::size_t a = showSelection ? s.buffer.SelStart() : shown.size();
  const std::size_t e = showSelection ? s.buffer.SelEnd() : shown.size();
  const int xa = l.origin + Width(dc, shown, a);
  const int xe = l.origin + Width(dc, shown, e);
  if (a > 0) TextOutA(dc, l.origin, l.top, shown.data(), static_cast<int>(a));
  if (e > a) {
    const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    const COLORREF oldBk = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    RECT sel{xa, l.top, xe, l.top + l.lineHeight};
    ExtTextOutA(dc, xa, l.top, ETO_OPAQUE | ETO_CLIPPED, &sel, shown.data() + a,
                static_cast<UINT>(e - a), nullptr);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
  }
  if (shown.size() > e) TextOutA(dc, xe, l.top, shown.data() + e, static_cast<int>(shown.size() - e));
  RestoreDC(dc, saved);
  SelectObject(dc, oldFont);
}

LRESULT Message(HWND hwnd, EditState& s, UINT msg, WPARAM wParam, LPARAM lParam) {
  EditBuffer& b = s.buffer;
  switch (msg) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      b.SetText(cs && cs->lpszName ? cs->lpszName : "");
      DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(b.Text().c_str()));
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFONT:
      s.font = reinterpret_cast<HFONT>(wParam);
      SelectionMoved(hwnd, s);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s.font);
    case WM_SETTEXT:
      SetTextFromCaller(hwnd, s, reinterpret_cast<LPCSTR>(lParam));
      return TRUE;
    case WM_GETTEXT: {
      if (wParam == 0 || !lParam) return 0;
      const std::size_t n = std::min(static_cast<std::size_t>(wParam) - 1, b.Text().size());
      std::memcpy(reinterpret_cast<char*>(lParam), b.Text().data(), n);
      reinterpret_cast<char*>(lParam)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(b.Text().size());
    case WM_SETFOCUS: {
      s.focused = true;
      FontDC dc(hwnd, s);
      CreateCaret(hwnd, nullptr, 1, LineHeight(dc.get()));
      PlaceCaret(hwnd, s);
      ShowCaret(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      NotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS:
      s.focused = false;
      s.selecting = false;
      DestroyCaret();
      InvalidateRect(hwnd, nullptr, FALSE);
      NotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
    case WM_SIZE:
      SelectionMoved(hwnd, s);
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      EditState* again = gEdits.Find(hwnd);  // the focus change may have run anything
      if (!again) return 0;
      const bool shift = (wParam & MK_SHIFT) != 0;
      again->typingRun = false;
      again->buffer.MoveCaret(HitTest(hwnd, *again, GET_X_LPARAM(lParam)), shift);
      again->selecting = true;
      SetCapture(hwnd);
      SelectionMoved(hwnd, *again);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s.selecting) {
        b.MoveCaret(HitTest(hwnd, s, GET_X_LPARAM(lParam)), true);
        SelectionMoved(hwnd, s);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s.selecting) {
        s.selecting = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      s.selecting = false;
      return 0;
    case WM_LBUTTONDBLCLK: {
      const std::size_t at = HitTest(hwnd, s, GET_X_LPARAM(lParam));
      const std::size_t start = at < b.Text().size() ? b.PreviousWordStart(at + 1) : b.PreviousWordStart(at);
      b.Select(static_cast<long>(start), static_cast<long>(b.WordEnd(start)));
      SelectionMoved(hwnd, s);
      return 0;
    }
    case WM_KEYDOWN:
      if (KeyDown(hwnd, s, static_cast<int>(wParam))) return 0;
      return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_CHAR: {
      const auto c = static_cast<unsigned char>(wParam);
      // Control characters (Backspace, Ctrl+letters) were handled as keys.
      if (c < 0x20 || c == 0x7F) return 0;
      if (ReadOnly(hwnd)) {
        MessageBeep(0);
        return 0;
      }
      const char ch = static_cast<char>(c);
      if (!Insert(hwnd, s, std::string_view(&ch, 1), true)) MessageBeep(0);
      return 0;
    }
    case WM_COPY: Copy(hwnd, s); return 0;
    case WM_CUT: Copy(hwnd, s); DeleteSelection(hwnd, s); return 0;
    case WM_CLEAR: DeleteSelection(hwnd, s); return 0;
    case WM_PASTE: Paste(hwnd, s); return 0;
    case WM_UNDO:
    case EM_UNDO:
      if (!b.CanUndo()) return FALSE;
      b.Undo();
      s.typingRun = false;
      TextChanged(hwnd, s, true);
      return TRUE;
    case EM_CANUNDO: return b.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: b.EmptyUndo(); return 0;
    case EM_GETSEL: {
      const auto start = static_cast<DWORD>(b.SelStart());
      const auto end = static_cast<DWORD>(b.SelEnd());
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      if (start > 0xFFFF || end > 0xFFFF) return -1;
      return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_SETSEL:
      s.typingRun = false;
      b.Select(static_cast<int>(wParam), static_cast<int>(lParam));
      SelectionMoved(hwnd, s);
      return 0;
    case EM_REPLACESEL: {
      if (!wParam) s.typingRun = false;
      const char* text = reinterpret_cast<LPCSTR>(lParam);
      std::string value = text ? text : "";
      bool truncated = false;
      value = Admit(hwnd, s, value, &truncated);
      if (wParam) b.SaveUndo();
      b.ReplaceSelection(value);
      TextChanged(hwnd, s, true);
      return 0;
    }
    case EM_SCROLLCARET:
      SelectionMoved(hwnd, s);
      return TRUE;
    case EM_GETMODIFY: return s.modified ? TRUE : FALSE;
    case EM_SETMODIFY: s.modified = wParam != 0; return 0;
    case EM_GETLINECOUNT: return 1;
    case EM_LIMITTEXT:
      s.limit = wParam == 0 ? kNoLimit : std::min(static_cast<std::size_t>(wParam), kNoLimit);
      return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(s.limit);
    case EM_SETREADONLY: {
      const DWORD style = Style(hwnd);
      SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR: {
      const DWORD style = Style(hwnd);
      if (wParam) s.passwordChar = static_cast<char>(wParam);
      SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(wParam ? style | ES_PASSWORD : style & ~ES_PASSWORD));
      SelectionMoved(hwnd, s);
      return 0;
    }
    case EM_GETRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = FormatRect(hwnd, s);
      return 0;
    case EM_SETRECT:
      s.hasFormatRect = lParam != 0;
      if (lParam) s.formatRect = *reinterpret_cast<const RECT*>(lParam);
      SelectionMoved(hwnd, s);
      return 0;
    case EM_SETMARGINS: {
      const int fromFont = 2;
      if (wParam & EC_LEFTMARGIN) s.leftMargin = wParam == EC_USEFONTINFO ? fromFont : LOWORD(static_cast<DWORD_PTR>(lParam));
      if (wParam & EC_RIGHTMARGIN) s.rightMargin = wParam == EC_USEFONTINFO ? fromFont : HIWORD(static_cast<DWORD_PTR>(lParam));
      SelectionMoved(hwnd, s);
      return 0;
    }
    case EM_GETMARGINS:
      return MAKELONG(static_cast<WORD>(s.leftMargin), static_cast<WORD>(s.rightMargin));
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      return PaintMessage(hwnd, wParam, [&](HDC dc) { Paint(hwnd, dc, s); });
    default:
      return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  EditState* s = gEdits.ForMessage(hwnd, msg);
  if (!s || msg == WM_NCCREATE) return DefWindowProcA(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    gEdits.Destroy(hwnd);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }
  return Message(hwnd, *s, msg, wParam, lParam);
}

}  // namespace w9x::win32::controls
