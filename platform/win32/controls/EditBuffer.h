#pragma once
// The text of a single-line edit control with its selection: the anchor where a selection
// began and the caret, its moving end. Knows nothing of windows or drawing.

#include <cstddef>
#include <string>
#include <string_view>

namespace w9x::win32::controls {

class EditBuffer {
 public:
  const std::string& Text() const { return text_; }
  std::size_t Caret() const { return caret_; }
  std::size_t Anchor() const { return anchor_; }
  std::size_t SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
  std::size_t SelEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
  bool HasSelection() const { return caret_ != anchor_; }
  std::string SelectedText() const { return text_.substr(SelStart(), SelEnd() - SelStart()); }

  // Replaces the whole text; the caret goes to the start.
  void SetText(std::string_view text);
  // Selects from anchor to caret, each clamped to the text; a negative anchor removes the
  // selection and leaves the caret where it is.
  void Select(long anchor, long caret);
  // Moves the caret; with `extend` the anchor stays, so the selection grows or shrinks.
  void MoveCaret(std::size_t to, bool extend);
  // Puts `text` in place of the selection (or at the caret) and the caret after it.
  void ReplaceSelection(std::string_view text);
  // Backspace and Delete: the selection when there is one, else one character.
  bool DeleteBackward();
  bool DeleteForward();

  // Word boundaries for Ctrl+arrows and double clicks.
  std::size_t PreviousWordStart(std::size_t from) const;
  std::size_t NextWordStart(std::size_t from) const;
  std::size_t WordEnd(std::size_t from) const;

  // One level of undo, as the edit control of this platform offers: the state before the
  // last change made by typing, deleting or replacing.
  void SaveUndo();
  bool CanUndo() const { return canUndo_; }
  void Undo();
  void EmptyUndo() { canUndo_ = false; }

 private:
  std::string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  std::string undoText_;
  std::size_t undoCaret_ = 0;
  std::size_t undoAnchor_ = 0;
  bool canUndo_ = false;
};

}  // namespace w9x::win32::controls
