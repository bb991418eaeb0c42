#pragma once
// Bitmap buttons: push buttons that show a glyph beside their caption.

#include <memory>
#include <string>

#include "vcl/StdCtrls.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
W9X_ENUM_IDENTS(TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom");
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
W9X_ENUM_IDENTS(TBitBtnKind, "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort",
                "bkRetry", "bkIgnore", "bkAll");
using TNumGlyphs = int;

// Drawn by itself on the system button's owner drawing: the face, the default frame, the
// glyph cell for its state (up, disabled, down; the bottom-left pixel transparent), the
// caption and the focus rectangle.
class TBitBtn : public TButton {
  W9X_CLASS(TBitBtn, TButton)
  explicit TBitBtn(TComponent* owner);
  ~TBitBtn() override;

  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(TBitmap* value);
  // The glyph as a bitmap resource of the program, as descriptions name it.
  const std::string& GlyphName() const { return glyphName_; }
  void SetGlyphName(const std::string& name);
  // Cells in the glyph (1 to 4); a glyph whose width is a multiple of its height sets it.
  TNumGlyphs NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(TNumGlyphs value);
  // A kind other than bkCustom sets the modal result, Default and Cancel it stands for.
  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind value);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout value);
  int Margin() const { return margin_; }
  void SetMargin(int value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);

  void Dispatch(TMessage& message) override;
  static void Publish(w9x::vcl::Published<TBitBtn>& p);

 protected:
  void CreateParams(TCreateParams& params) override;
  void ActiveChanged() override;

 private:
  void DrawItem(const DRAWITEMSTRUCT& dis);
  std::unique_ptr<TBitmap> glyph_;
  std::string glyphName_;
  TNumGlyphs numGlyphs_ = 1;
  TBitBtnKind kind_ = bkCustom;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
};
