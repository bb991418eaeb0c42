/*
 * A one-line text edit control. EditProc hands messages to the window's EditWindow, whose Handle
 * sends them to small handlers; these change the text, caret and selection in an EditBuffer. User
 * input passes through Admit, which filters and cuts it, while changed text ends in TextChanged
 * and a moved caret or selection in SelectionMoved, which scrolls, repaints and places the caret.
 * Positions are measured afresh from the font, the style bits and the scroll offset, so hit
 * testing, caret and painting agree. An undo snapshot has to be taken before the buffer is
 * changed.
 */
#include "win32/controls/Edit.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "win32/Controls.h"
#include "win32/Platform.h"
#include "win32/controls/ControlCommon.h"
#include "win32/controls/EditBuffer.h"
#include "win32/controls/OemConvert.h"
#include "win32/internal/WindowStates.h"

namespace w9x::win32::controls {
namespace {

// The limits bound what Admit lets in; WM_SETTEXT and the creation text do not go through it.
constexpr std::size_t kDefaultLimit = 32767;
constexpr std::size_t kNoLimit = 0x7FFFFFFE;

// A DC of the edit with its font selected, released on scope exit.
class FontDC {
 public:
  FontDC(HWND hwnd, HFONT font) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
    // The previous font is kept because the control's font must be selected out again before the
    // DC is released.
    old_ = SelectObject(dc_, EffectiveFont(font));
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

// Width in pixels of the first `count` characters. Measuring prefixes this way turns a character
// index into an x offset.
int Width(HDC dc, const std::string& text, std::size_t count) {
  if (count == 0) return 0;
  SIZE size{};
  GetTextExtentPoint32A(dc, text.data(), static_cast<int>(count), &size);
  return size.cx;
}

int LineHeight(HDC dc) {
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // A fallback height keeps the caret and the centring usable when the metrics give none.
  return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

// Computed when needed and not stored, so it cannot go stale after a change of font, size, style
// or text.
struct Layout {
  RECT rect;
  int origin;  // x of the text's first character, scrolling and alignment applied
  int top;
  int lineHeight;
};

// State and behaviour of one edit window. Read-only, password and alignment settings are not
// fields here: they live in the window's style bits and are read at each use, so a style changed
// from outside takes effect too.
class EditWindow {
 public:
  explicit EditWindow(HWND hwnd) : hwnd_(hwnd) {}
  LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  // ---- Handlers ----
  LRESULT OnCreate(const CREATESTRUCTA* cs);
  LRESULT OnSetFont(HFONT font);
  LRESULT OnGetText(std::size_t size, char* buffer) const;
  LRESULT OnSetFocus();
  LRESULT OnKillFocus();
  LRESULT OnLayoutChange(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonDown(bool shift, int x);
  LRESULT OnMouseMove(int x);
  LRESULT OnButtonUp();
  LRESULT OnCaptureChanged();
  LRESULT OnDoubleClick(int x);
  LRESULT OnKeyDown(WPARAM vk, LPARAM flags);
  LRESULT OnChar(unsigned char c);
  LRESULT OnCut();
  LRESULT OnUndo();
  LRESULT GetSel(DWORD* start, DWORD* end) const;
  LRESULT SetSel(int start, int end);
  LRESULT ReplaceSel(bool canUndo, LPCSTR text);
  LRESULT SetLimit(std::size_t limit);
  LRESULT SetReadOnly(bool on);
  LRESULT SetPasswordChar(WPARAM ch);
  LRESULT GetRect(RECT* out) const;
  LRESULT SetRect(const RECT* rect);
  LRESULT SetMargins(WPARAM which, LPARAM margins);

  // ---- Text and selection ----
  bool ReadOnly() const { return (Style(hwnd_) & ES_READONLY) != 0; }
  std::string Shown() const;
  std::string Admit(std::string_view input, bool* truncated) const;
  bool Insert(std::string_view input, bool groupWithTyping);
  void Copy() const;
  void DeleteSelection();
  void Paste();
  void SetTextFromCaller(LPCSTR text);
  bool KeyDown(int vk);
  void TextChanged(bool byUser);

  // ---- Layout and painting ----
  RECT FormatRect() const;
  Layout ComputeLayout(HDC dc) const;
  std::size_t HitTest(int x) const;
  void EnsureCaretVisible();
  void PlaceCaret() const;
  void SelectionMoved();
  void Paint(HDC dc);

  HWND hwnd_;
  EditBuffer buffer_;
  HFONT font_ = nullptr;
  std::size_t limit_ = kDefaultLimit;
  int scroll_ = 0;  // pixels of text scrolled out at the left
  bool focused_ = false;
  bool selecting_ = false;
  bool modified_ = false;
  bool typingRun_ = false;  // consecutive typed characters undo together
  char passwordChar_ = '*';
  int leftMargin_ = 1;
  int rightMargin_ = 1;
  // While set, formatRect_ replaces the area derived from the client size and the margins.
  bool hasFormatRect_ = false;
  RECT formatRect_{};
};

// One table for each thread, matching the rule that a window's messages are handled on the thread
// that created it.
thread_local WindowStates<EditWindow> gEdits;

// The mask has one character for each character of the text, so caret and selection indexes fit
// both strings. Measuring and painting must use this string, not the buffer's, or positions would
// drift in a password field.
std::string EditWindow::Shown() const {
  if (Style(hwnd_) & ES_PASSWORD) return std::string(buffer_.Text().size(), passwordChar_);
  return buffer_.Text();
}

RECT EditWindow::FormatRect() const {
  if (hasFormatRect_) return formatRect_;
  RECT r{};
  GetClientRect(hwnd_, &r);
  r.left += leftMargin_;
  r.right -= rightMargin_;
  // In a window narrower than its margins the area shrinks to zero width instead of turning inside
  // out.
  if (r.right < r.left) r.right = r.left;
  return r;
}

Layout EditWindow::ComputeLayout(HDC dc) const {
  Layout l{};
  l.rect = FormatRect();
  l.lineHeight = LineHeight(dc);
  // Centres the line vertically: 20 pixels of height and a 13-pixel line give (20 - 13) / 2 = 3. A
  // line taller than the area starts at its top.
  l.top = l.rect.top + std::max(0, static_cast<int>(l.rect.bottom - l.rect.top - l.lineHeight) / 2);
  const std::string shown = Shown();
  const int textWidth = Width(dc, shown, shown.size());
  const int room = l.rect.right - l.rect.left;
  int offset = -scroll_;
  // Alignment counts just while the text is narrower than the area. With 100 pixels of room and 40
  // of text, right alignment starts at 60 and centring at 30; wider text starts at -scroll_
  // whatever the style.
  if (textWidth < room) {
    const DWORD align = Style(hwnd_) & (ES_CENTER | ES_RIGHT);
    if (align == ES_RIGHT) offset = room - textWidth;
    else if (align == ES_CENTER) offset = (room - textWidth) / 2;
  }
  l.origin = l.rect.left + offset;
  return l;
}

// Finds the character boundary nearest to a client x by measuring each prefix. With boundaries at
// 0, 8 and 16 and a target of 11 the distances are 11, 3 and 5, so the answer is 1. The strict
// comparison gives a tie to the earlier boundary, and an x beyond either end gives the first or
// last position.
std::size_t EditWindow::HitTest(int x) const {
  FontDC dc(hwnd_, font_);
  const Layout l = ComputeLayout(dc.get());
  const std::string shown = Shown();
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
void EditWindow::EnsureCaretVisible() {
  FontDC dc(hwnd_, font_);
  const std::string shown = Shown();
  const RECT r = FormatRect();
  const int room = std::max(1, static_cast<int>(r.right - r.left));
  const int textWidth = Width(dc.get(), shown, shown.size());
  const int caretX = Width(dc.get(), shown, buffer_.Caret());
  int scroll = scroll_;
  // With room 100, text 300 and scroll 0, a caret at 150 gives min(201, 75) = 75. At the end of
  // the text, 300, the result is 201, which puts the caret at 99: the extra pixel is its own
  // width. Moving left to 60 from scroll 75 gives 60 - 25 = 35.
  if (textWidth < room) scroll = 0;
  else if (caretX < scroll) scroll = std::max(0, caretX - room / 4);
  else if (caretX >= scroll + room) scroll = std::min(textWidth - room + 1, caretX - room + room / 4);
  scroll = std::max(0, scroll);
  if (scroll != scroll_) {
    scroll_ = scroll;
    InvalidateRect(hwnd_, nullptr, FALSE);
  }
}

void EditWindow::PlaceCaret() const {
  // A thread has one caret, owned by the focused window; without focus, moving it would disturb
  // another control.
  if (!focused_) return;
  FontDC dc(hwnd_, font_);
  const Layout l = ComputeLayout(dc.get());
  const int x = l.origin + Width(dc.get(), Shown(), buffer_.Caret());
  // Keeps the caret inside the area even where rounding or a wide text would put it on or past the
  // right edge.
  SetCaretPos(std::max(static_cast<int>(l.rect.left), std::min(x, static_cast<int>(l.rect.right) - 1)), l.top);
}

// The scroll offset is settled first, because both the repaint and the caret position are computed
// from it.
void EditWindow::SelectionMoved() {
  EnsureCaretVisible();
  InvalidateRect(hwnd_, nullptr, FALSE);
  PlaceCaret();
}

// After a change of the text: redraw, then EN_UPDATE and EN_CHANGE. The parent may destroy the
// edit in either handler, so nothing of the state is touched after the first notification.
void EditWindow::TextChanged(bool byUser) {
  if (byUser) modified_ = true;
  SelectionMoved();
  // Gives the default window procedure the same text, so the window's own stored text follows the
  // buffer. It happens before the notifications, whose handlers may ask for it.
  DefWindowProcA(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(buffer_.Text().c_str()));
  NotifyParent(hwnd_, EN_UPDATE);
  if (IsWindow(hwnd_)) NotifyParent(hwnd_, EN_CHANGE);
}

// What typing or pasting may put into this edit: its style's conversions, then the limit.
std::string EditWindow::Admit(std::string_view input, bool* truncated) const {
  const DWORD style = Style(hwnd_);
  std::string text;
  for (char c : input) {
    // Taken as unsigned, since letters above 0x7F would be negative in a signed char and be
    // dropped as control characters.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) continue;
    if ((style & ES_NUMBER) && !(u >= '0' && u <= '9')) continue;
    if (style & ES_UPPERCASE) u = UpperCp1252(u);
    if (style & ES_LOWERCASE) u = LowerCp1252(u);
    char ch = static_cast<char>(u);
    if (style & ES_OEMCONVERT) ch = OemRoundTrip(ch);
    text.push_back(ch);
  }
  // The selection is about to be replaced, so its length does not count. With a limit of 10, 8
  // characters of text and 3 selected, 5 are kept and 5 more fit; an input of 7 is cut to 5 and
  // reported as truncated.
  const std::size_t kept = buffer_.Text().size() - (buffer_.SelEnd() - buffer_.SelStart());
  // The text can already be longer than the limit, for instance after WM_SETTEXT; an unchecked
  // subtraction would wrap round to a huge room.
  const std::size_t room = limit_ > kept ? limit_ - kept : 0;
  *truncated = text.size() > room;
  if (*truncated) text.resize(room);
  return text;
}

// Replaces the selection by what the user typed or pasted; false when nothing could go in.
bool EditWindow::Insert(std::string_view input, bool groupWithTyping) {
  bool truncated = false;
  const std::string text = Admit(input, &truncated);
  if (text.empty() && !buffer_.HasSelection()) {
    if (truncated) NotifyParent(hwnd_, EN_MAXTEXT);
    return false;
  }
  // No room at all: the selection stays as it was instead of being replaced by nothing.
  if (text.empty() && truncated) {
    NotifyParent(hwnd_, EN_MAXTEXT);
    return false;
  }
  // The first typed character takes the snapshot and later ones of the run reuse it, so after
  // typing "abc" one undo removes all three. Other edits and caret moves clear typingRun_, and the
  // next character then starts a new step.
  if (!(groupWithTyping && typingRun_)) buffer_.SaveUndo();
  typingRun_ = groupWithTyping;
  buffer_.ReplaceSelection(text);
  TextChanged(true);
  if (truncated && IsWindow(hwnd_)) NotifyParent(hwnd_, EN_MAXTEXT);
  return true;
}

void EditWindow::Copy() const {
  if (Style(hwnd_) & ES_PASSWORD) return;  // a password never leaves the field
  if (buffer_.HasSelection()) SetClipboardText(buffer_.SelectedText());
}

void EditWindow::DeleteSelection() {
  // Read-only is checked here, so cut, clear and the keyboard shortcuts need no check of their
  // own.
  if (!buffer_.HasSelection() || ReadOnly()) return;
  buffer_.SaveUndo();
  typingRun_ = false;
  buffer_.ReplaceSelection({});
  TextChanged(true);
}

void EditWindow::Paste() {
  if (ReadOnly()) return;
  std::string text = ClipboardText();
  // One line only: what follows the first line break is not taken.
  const std::size_t cut = text.find_first_of("\r\n");
  if (cut != std::string::npos) text.resize(cut);
  // Passing false gives the paste an undo step of its own, even in the middle of typing.
  Insert(text, false);
}

// What the program puts in is taken as it is: the OEM conversion is for what the user
// types, and a folder name the program read must keep naming that folder.
void EditWindow::SetTextFromCaller(LPCSTR text) {
  const std::string value = text ? text : "";
  // Compared before the buffer is overwritten. Setting the same text again sends no EN_UPDATE or
  // EN_CHANGE, but still resets undo, the modified flag and the scroll offset.
  const bool changed = value != buffer_.Text();
  buffer_.SetText(value);
  buffer_.EmptyUndo();
  typingRun_ = false;
  modified_ = false;
  scroll_ = 0;
  if (changed) {
    TextChanged(false);
  } else {
    SelectionMoved();
  }
}

// True means the key was used up; false lets OnKeyDown pass it to the default procedure.
bool EditWindow::KeyDown(int vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  EditBuffer& b = buffer_;
  // Shared by the caret keys: Shift extends the selection, and any such move ends the typing run.
  const auto move = [&](std::size_t to) {
    typingRun_ = false;
    b.MoveCaret(to, shift);
    SelectionMoved();
  };
  switch (vk) {
    // Without Shift or Ctrl, a selection collapses to its left edge instead of the caret moving
    // one character; VK_RIGHT mirrors this with the right edge.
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
      if (ReadOnly()) return true;
      // A Backspace straight after typing takes no new snapshot, so undo still goes back to before
      // the run. The run ends here, so a second Backspace takes its own.
      if (!typingRun_ || b.HasSelection()) b.SaveUndo();
      typingRun_ = false;
      if (b.DeleteBackward()) TextChanged(true);
      return true;
    case VK_DELETE:
      if (shift) {  // Shift+Delete cuts
        Copy();
        DeleteSelection();
        return true;
      }
      if (ReadOnly()) return true;
      b.SaveUndo();
      typingRun_ = false;
      if (b.DeleteForward()) TextChanged(true);
      return true;
    case VK_INSERT:
      if (ctrl) Copy();
      else if (shift) Paste();
      return true;
    default:
      break;
  }
  // Ctrl with Shift is left out, so those combinations go on to the default procedure.
  if (ctrl && !shift) {
    switch (vk) {
      case 'C': Copy(); return true;
      case 'X': Copy(); DeleteSelection(); return true;
      case 'V': Paste(); return true;
      case 'Z':
        if (!ReadOnly() && b.CanUndo()) {
          b.Undo();
          typingRun_ = false;
          TextChanged(true);
        }
        return true;
      default: break;
    }
  }
  return false;
}

void EditWindow::Paint(HDC dc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  const bool disabled = !IsWindowEnabled(hwnd_);
  // A disabled or read-only edit asks its parent as a static control does, and so gets the button
  // face background by default.
  HBRUSH bg = (disabled || ReadOnly())
                  ? ControlColors(hwnd_, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE, COLOR_WINDOWTEXT)
                  : ControlColors(hwnd_, dc, WM_CTLCOLOREDIT, COLOR_WINDOW, COLOR_WINDOWTEXT);
  FillRect(dc, &client, bg);
  // Must follow ControlColors, which sets the text colour and lets the parent change it; disabled
  // text is grey either way.
  if (disabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  HGDIOBJ oldFont = SelectObject(dc, EffectiveFont(font_));
  const Layout l = ComputeLayout(dc);
  const std::string shown = Shown();
  // Saved after the font and colours are set, so RestoreDC undoes the clipping and background mode
  // alone. The font is put back by hand below.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, l.rect.left, l.rect.top, l.rect.right, l.rect.bottom);
  SetBkMode(dc, TRANSPARENT);
  const bool showSelection = buffer_.HasSelection() && (focused_ || (Style(hwnd_) & ES_NOHIDESEL));
  // The text is drawn in three pieces: before, inside and after the selection. For "hello" with 1
  // to 3 selected these are "h", "el" and "lo". When no selection is shown both ends equal the
  // length, so the first piece is the whole text.
  const std::size_t a = showSelection ? buffer_.SelStart() : shown.size();
  const std::size_t e = showSelection ? buffer_.SelEnd() : shown.size();
  const int xa = l.origin + Width(dc, shown, a);
  const int xe = l.origin + Width(dc, shown, e);
  if (a > 0) TextOutA(dc, l.origin, l.top, shown.data(), static_cast<int>(a));
  if (e > a) {
    const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    const COLORREF oldBk = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    RECT sel{xa, l.top, xe, l.top + l.lineHeight};
    // ETO_OPAQUE fills the rectangle with the highlight colour although the background mode is
    // transparent.
    ExtTextOutA(dc, xa, l.top, ETO_OPAQUE | ETO_CLIPPED, &sel, shown.data() + a,
                static_cast<UINT>(e - a), nullptr);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBk);
  }
  if (shown.size() > e) TextOutA(dc, xe, l.top, shown.data() + e, static_cast<int>(shown.size() - e));
  RestoreDC(dc, saved);
  SelectObject(dc, oldFont);
}

LRESULT EditWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: return OnCreate(reinterpret_cast<const CREATESTRUCTA*>(lParam));
    // Tells the dialog manager to leave characters and arrow keys to the edit, and that it
    // understands EM_SETSEL.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFONT: return OnSetFont(reinterpret_cast<HFONT>(wParam));
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: SetTextFromCaller(reinterpret_cast<LPCSTR>(lParam)); return TRUE;
    case WM_GETTEXT: return OnGetText(static_cast<std::size_t>(wParam), reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(buffer_.Text().size());
    case WM_SETFOCUS: return OnSetFocus();
    case WM_KILLFOCUS: return OnKillFocus();
    case WM_ENABLE:
    case WM_SIZE: return OnLayoutChange(msg, wParam, lParam);
    case WM_LBUTTONDOWN: return OnButtonDown((wParam & MK_SHIFT) != 0, GET_X_LPARAM(lParam));
    case WM_MOUSEMOVE: return OnMouseMove(GET_X_LPARAM(lParam));
    case WM_LBUTTONUP: return OnButtonUp();
    case WM_CAPTURECHANGED: return OnCaptureChanged();
    case WM_LBUTTONDBLCLK: return OnDoubleClick(GET_X_LPARAM(lParam));
    case WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case WM_CHAR: return OnChar(static_cast<unsigned char>(wParam));
    case WM_COPY: Copy(); return 0;
    case WM_CUT: return OnCut();
    case WM_CLEAR: DeleteSelection(); return 0;
    case WM_PASTE: Paste(); return 0;
    case WM_UNDO:
    case EM_UNDO: return OnUndo();
    case EM_CANUNDO: return buffer_.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: buffer_.EmptyUndo(); return 0;
    case EM_GETSEL: return GetSel(reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
    case EM_SETSEL: return SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
    case EM_REPLACESEL: return ReplaceSel(wParam != 0, reinterpret_cast<LPCSTR>(lParam));
    case EM_SCROLLCARET: SelectionMoved(); return TRUE;
    case EM_GETMODIFY: return modified_ ? TRUE : FALSE;
    case EM_SETMODIFY: modified_ = wParam != 0; return 0;
    case EM_GETLINECOUNT: return 1;
    case EM_LIMITTEXT: return SetLimit(static_cast<std::size_t>(wParam));
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(limit_);
    case EM_SETREADONLY: return SetReadOnly(wParam != 0);
    case EM_SETPASSWORDCHAR: return SetPasswordChar(wParam);
    case EM_GETRECT: return GetRect(reinterpret_cast<RECT*>(lParam));
    case EM_SETRECT: return SetRect(reinterpret_cast<const RECT*>(lParam));
    case EM_SETMARGINS: return SetMargins(wParam, lParam);
    case EM_GETMARGINS: return MAKELONG(static_cast<WORD>(leftMargin_), static_cast<WORD>(rightMargin_));
    // Claims the background as erased: Paint fills the whole client area itself, and erasing first
    // would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return PaintMessage(hwnd_, wParam, [&](HDC dc) { Paint(dc); });
    default: return DefWindowProcA(hwnd_, msg, wParam, lParam);
  }
}

LRESULT EditWindow::OnCreate(const CREATESTRUCTA* cs) {
  // Fills the buffer directly instead of through SetTextFromCaller, so the parent gets no change
  // notifications while the window is being created.
  buffer_.SetText(cs && cs->lpszName ? cs->lpszName : "");
  DefWindowProcA(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(buffer_.Text().c_str()));
  return 0;
}

LRESULT EditWindow::OnSetFont(HFONT font) {
  font_ = font;
  // The new font changes all widths, so scroll offset and caret position have to be worked out
  // again.
  SelectionMoved();
  return 0;
}

LRESULT EditWindow::OnGetText(std::size_t size, char* buffer) const {
  if (size == 0 || !buffer) return 0;
  // The size includes the terminating zero: for "hello" and a size of 5, "hell" is copied and 4
  // returned.
  const std::size_t n = std::min(size - 1, buffer_.Text().size());
  std::memcpy(buffer, buffer_.Text().data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT EditWindow::OnSetFocus() {
  // Set before PlaceCaret, which does nothing without focus. The caret must also exist before it
  // is placed and shown.
  focused_ = true;
  FontDC dc(hwnd_, font_);
  CreateCaret(hwnd_, nullptr, 1, LineHeight(dc.get()));
  PlaceCaret();
  ShowCaret(hwnd_);
  InvalidateRect(hwnd_, nullptr, FALSE);
  NotifyParent(hwnd_, EN_SETFOCUS);
  return 0;
}

LRESULT EditWindow::OnKillFocus() {
  focused_ = false;
  // Losing the focus in mid-drag ends the drag, or later mouse moves would go on selecting.
  selecting_ = false;
  DestroyCaret();
  InvalidateRect(hwnd_, nullptr, FALSE);
  NotifyParent(hwnd_, EN_KILLFOCUS);
  return 0;
}

LRESULT EditWindow::OnLayoutChange(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Resizing changes the visible room and the vertical centring; enabling or disabling changes the
  // colours.
  SelectionMoved();
  return DefWindowProcA(hwnd_, msg, wParam, lParam);
}

LRESULT EditWindow::OnButtonDown(bool shift, int x) {
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  if (gEdits.Find(hwnd_).get() != this) return 0;  // the focus change may have run anything
  typingRun_ = false;
  buffer_.MoveCaret(HitTest(x), shift);
  selecting_ = true;
  // With the mouse captured, a drag goes on selecting when the pointer leaves the window.
  SetCapture(hwnd_);
  SelectionMoved();
  return 0;
}

LRESULT EditWindow::OnMouseMove(int x) {
  if (selecting_) {
    // Passing true extends the selection from where the button went down.
    buffer_.MoveCaret(HitTest(x), true);
    SelectionMoved();
  }
  return 0;
}

LRESULT EditWindow::OnButtonUp() {
  if (selecting_) {
    // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED back into this object.
    selecting_ = false;
    if (GetCapture() == hwnd_) ReleaseCapture();
  }
  return 0;
}

LRESULT EditWindow::OnCaptureChanged() {
  selecting_ = false;
  return 0;
}

LRESULT EditWindow::OnDoubleClick(int x) {
  EditBuffer& b = buffer_;
  const std::size_t at = HitTest(x);
  // Searching back from one past the hit keeps a hit on a word's first letter in that word: in
  // "one two" a hit at 4 searches from 5. At the end of the text there is no next character, so
  // the search starts at the hit itself.
  const std::size_t start = at < b.Text().size() ? b.PreviousWordStart(at + 1) : b.PreviousWordStart(at);
  b.Select(static_cast<long>(start), static_cast<long>(b.WordEnd(start)));
  SelectionMoved();
  return 0;
}

LRESULT EditWindow::OnKeyDown(WPARAM vk, LPARAM flags) {
  if (KeyDown(static_cast<int>(vk))) return 0;
  return DefWindowProcA(hwnd_, WM_KEYDOWN, vk, flags);
}

LRESULT EditWindow::OnChar(unsigned char c) {
  // Control characters (Backspace, Ctrl+letters) were handled as keys.
  if (c < 0x20 || c == 0x7F) return 0;
  if (ReadOnly()) {
    MessageBeep(0);
    return 0;
  }
  const char ch = static_cast<char>(c);
  // The beep covers a character the style refuses as well as a full field.
  if (!Insert(std::string_view(&ch, 1), true)) MessageBeep(0);
  return 0;
}

LRESULT EditWindow::OnCut() {
  Copy();
  DeleteSelection();
  return 0;
}

LRESULT EditWindow::OnUndo() {
  if (!buffer_.CanUndo()) return FALSE;
  buffer_.Undo();
  typingRun_ = false;
  TextChanged(true);
  return TRUE;
}

LRESULT EditWindow::GetSel(DWORD* start, DWORD* end) const {
  const auto from = static_cast<DWORD>(buffer_.SelStart());
  const auto to = static_cast<DWORD>(buffer_.SelEnd());
  if (start) *start = from;
  if (end) *end = to;
  // The packed result has 16 bits for each end. A position such as 70000 does not fit and gives
  // -1, while the two pointers still receive the full values.
  if (from > 0xFFFF || to > 0xFFFF) return -1;
  return MAKELONG(static_cast<WORD>(from), static_cast<WORD>(to));
}

LRESULT EditWindow::SetSel(int start, int end) {
  typingRun_ = false;
  buffer_.Select(start, end);
  SelectionMoved();
  return 0;
}

LRESULT EditWindow::ReplaceSel(bool canUndo, LPCSTR text) {
  if (!canUndo) typingRun_ = false;
  std::string value = text ? text : "";
  bool truncated = false;
  // Goes through the same filters and limit as typing, but a cut is not reported with EN_MAXTEXT.
  // Unlike typing, it also works on a read-only edit.
  value = Admit(value, &truncated);
  if (canUndo) buffer_.SaveUndo();
  buffer_.ReplaceSelection(value);
  TextChanged(true);
  return 0;
}

LRESULT EditWindow::SetLimit(std::size_t limit) {
  // Zero asks for the largest limit. A lower limit does not shorten text already present; it only
  // restricts later input.
  limit_ = limit == 0 ? kNoLimit : std::min(limit, kNoLimit);
  return 0;
}

LRESULT EditWindow::SetReadOnly(bool on) {
  const DWORD style = Style(hwnd_);
  // Writing the style bit is the whole change, since ReadOnly() reads it back from there.
  SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(on ? style | ES_READONLY : style & ~ES_READONLY));
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

LRESULT EditWindow::SetPasswordChar(WPARAM ch) {
  const DWORD style = Style(hwnd_);
  // Zero turns masking off through the style bit and leaves the last mask character stored.
  if (ch) passwordChar_ = static_cast<char>(ch);
  SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(ch ? style | ES_PASSWORD : style & ~ES_PASSWORD));
  // Mask and real text differ in width, so the layout has to be settled again.
  SelectionMoved();
  return 0;
}

LRESULT EditWindow::GetRect(RECT* out) const {
  if (out) *out = FormatRect();
  return 0;
}

LRESULT EditWindow::SetRect(const RECT* rect) {
  // A null rectangle returns the edit to the area derived from its client size and margins.
  hasFormatRect_ = rect != nullptr;
  if (rect) formatRect_ = *rect;
  SelectionMoved();
  return 0;
}

LRESULT EditWindow::SetMargins(WPARAM which, LPARAM margins) {
  const int fromFont = 2;
  // EC_USEFONTINFO has both margin bits set, so both lines run and each side gets 2 pixels.
  // Otherwise the low word is the left margin and the high word the right; a side whose bit is
  // missing keeps its value.
  if (which & EC_LEFTMARGIN) leftMargin_ = which == EC_USEFONTINFO ? fromFont : LOWORD(static_cast<DWORD_PTR>(margins));
  if (which & EC_RIGHTMARGIN) rightMargin_ = which == EC_USEFONTINFO ? fromFont : HIWORD(static_cast<DWORD_PTR>(margins));
  SelectionMoved();
  return 0;
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The creation data is ignored here, because OnCreate reads the initial text from WM_CREATE.
  return gEdits.Dispatch(hwnd, msg, wParam, lParam, [&](const CREATESTRUCTA&) { return std::make_shared<EditWindow>(hwnd); });
}

}  // namespace w9x::win32::controls
