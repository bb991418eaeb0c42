/*
 * Keeps the text of a single-line edit with its caret and anchor, as byte positions, and one saved
 * state for undo. The editing methods do not save that state themselves, so a caller must call
 * SaveUndo before a change it wants undoable. Each change leaves caret and anchor inside the text.
 */
#include "win32/controls/EditBuffer.h"

#include <algorithm>
#include <utility>

namespace w9x::win32::controls {
namespace {

// Punctuation belongs to the word, so "a,b c" has two words.
bool IsWordChar(char c) { return c != ' ' && c != '\t'; }

}  // namespace

void EditBuffer::SetText(std::string_view text) {
  text_.assign(text);
  caret_ = anchor_ = 0;
}

// A negative caret means the end of the text, so 0, -1 selects everything. A negative anchor drops
// the selection and leaves the caret alone.
void EditBuffer::Select(long anchor, long caret) {
  const auto clamp = [this](long v) {
    return v < 0 ? text_.size() : std::min(static_cast<std::size_t>(v), text_.size());
  };
  if (anchor < 0) {
    anchor_ = caret_;
    return;
  }
  anchor_ = clamp(anchor);
  caret_ = clamp(caret);
}

void EditBuffer::MoveCaret(std::size_t to, bool extend) {
  caret_ = std::min(to, text_.size());
  if (!extend) anchor_ = caret_;
}

void EditBuffer::ReplaceSelection(std::string_view text) {
  const std::size_t start = SelStart();
  text_.replace(start, SelEnd() - start, text);
  caret_ = anchor_ = start + text.size();
}

bool EditBuffer::DeleteBackward() {
  if (HasSelection()) {
    ReplaceSelection({});
    return true;
  }
  if (caret_ == 0) return false;
  text_.erase(caret_ - 1, 1);
  caret_ = anchor_ = caret_ - 1;
  return true;
}

bool EditBuffer::DeleteForward() {
  if (HasSelection()) {
    ReplaceSelection({});
    return true;
  }
  if (caret_ >= text_.size()) return false;
  text_.erase(caret_, 1);
  return true;
}

// Skips blanks, then the word before them: in "ab cd", 5 gives 3 and 3 gives 0.
std::size_t EditBuffer::PreviousWordStart(std::size_t from) const {
  std::size_t i = std::min(from, text_.size());
  while (i > 0 && !IsWordChar(text_[i - 1])) --i;
  while (i > 0 && IsWordChar(text_[i - 1])) --i;
  return i;
}

// In "ab cd", 0 gives 3, past the blank.
std::size_t EditBuffer::NextWordStart(std::size_t from) const {
  std::size_t i = std::min(from, text_.size());
  while (i < text_.size() && IsWordChar(text_[i])) ++i;
  while (i < text_.size() && !IsWordChar(text_[i])) ++i;
  return i;
}

std::size_t EditBuffer::WordEnd(std::size_t from) const {
  std::size_t i = std::min(from, text_.size());
  while (i < text_.size() && IsWordChar(text_[i])) ++i;
  return i;
}

// Overwrites the one level there is.
void EditBuffer::SaveUndo() {
  undoText_ = text_;
  undoCaret_ = caret_;
  undoAnchor_ = anchor_;
  canUndo_ = true;
}

void EditBuffer::Undo() {
  if (!canUndo_) return;
  // Undoing twice redoes, as the single undo level swaps the two states.
  std::swap(text_, undoText_);
  std::swap(caret_, undoCaret_);
  std::swap(anchor_, undoAnchor_);
  caret_ = std::min(caret_, text_.size());
  anchor_ = std::min(anchor_, text_.size());
}

}  // namespace w9x::win32::controls
