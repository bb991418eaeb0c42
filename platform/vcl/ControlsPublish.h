/*
 * Maps a member's name to the call that publishes it, binding the getter and setter or the event
 * field together with its default or stored rule. PublishStandard compares the name down a chain
 * and returns at the first match, so a caller can refine the returned PropInfo, for instance with
 * another default. Names that match nothing end in UnknownStandardMember.
 */
#pragma once
// The standard members of the control classes, published by name (see PublishStandard).
// Included at the end of Controls.h.

#include <string_view>
#include <type_traits>

namespace w9x::vcl {

// Being noreturn lets PublishStandard end on this call without a PropInfo to return.
[[noreturn]] void UnknownStandardMember(std::string_view name);

template <class T>
PropInfo& PublishStandard(Published<T>& p, std::string_view n) {
  // The bindings below name TControl members and the predicates cast through T to TControl, so any
  // other T is stopped here at compile time.
  static_assert(std::is_base_of_v<TControl, T>);
  if (n == "Left") return p.Int("Left", &TControl::Left, &TControl::SetLeft);
  if (n == "Top") return p.Int("Top", &TControl::Top, &TControl::SetTop);
  if (n == "Width") return p.Int("Width", &TControl::Width, &TControl::SetWidth);
  if (n == "Height") return p.Int("Height", &TControl::Height, &TControl::SetHeight);
  // The defaults in this chain repeat the initial values of the control fields, here align_ =
  // alNone; change the two together.
  if (n == "Align") return p.Enum("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
  // Caption and Text are two names for one value: both read through GetText and write through
  // SetText.
  if (n == "Caption") return p.String("Caption", &TControl::Caption, &TControl::SetCaption);
  if (n == "Text") return p.String("Text", &TControl::Text, &TControl::SetText);
  // The stored predicate is false while ParentColor is true, since the colour then follows the
  // parent. The cast goes through T because the object arrives as a plain TObject; it is
  // unchecked, so the object must really be a T.
  if (n == "Color")
    return p.Int("Color", &TControl::Color, &TControl::SetColor)
        .Idents(ColorIdents())
        .Default(clWindow)
        .Stored([](TObject* o) { return !static_cast<TControl*>(static_cast<T*>(o))->ParentColor(); });
  if (n == "ParentColor") return p.Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
  // Only a getter is bound: the control owns its TFont, and changes are made in that object
  // instead of replacing it.
  if (n == "Font")
    return p.Object("Font", &TControl::Font).Stored([](TObject* o) {
      return !static_cast<TControl*>(static_cast<T*>(o))->ParentFont();
    });
  if (n == "ParentFont") return p.Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
  if (n == "Enabled") return p.Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
  if (n == "Visible") return p.Bool("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
  if (n == "Hint") return p.String("Hint", &TControl::Hint, &TControl::SetHint);
  if (n == "ShowHint")
    return p.Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).Stored([](TObject* o) {
      return !static_cast<TControl*>(static_cast<T*>(o))->ParentShowHint();
    });
  if (n == "ParentShowHint")
    return p.Bool("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
  if (n == "Cursor") return p.Int("Cursor", &TControl::Cursor, &TControl::SetCursor).Default(crDefault);
  if (n == "DragCursor") return p.Int("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).Default(crDrag);
  if (n == "DragMode") return p.Enum("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
  if (n == "PopupMenu") return p.Reference("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
  if (n == "OnClick") return p.Event("OnClick", &TControl::OnClick);
  if (n == "OnDblClick") return p.Event("OnDblClick", &TControl::OnDblClick);
  if (n == "OnMouseDown") return p.Event("OnMouseDown", &TControl::OnMouseDown);
  if (n == "OnMouseMove") return p.Event("OnMouseMove", &TControl::OnMouseMove);
  if (n == "OnMouseUp") return p.Event("OnMouseUp", &TControl::OnMouseUp);
  if (n == "OnDragOver") return p.Event("OnDragOver", &TControl::OnDragOver);
  if (n == "OnDragDrop") return p.Event("OnDragDrop", &TControl::OnDragDrop);
  if (n == "OnStartDrag") return p.Event("OnStartDrag", &TControl::OnStartDrag);
  if (n == "OnEndDrag") return p.Event("OnEndDrag", &TControl::OnEndDrag);
  // For a T without a window this block is discarded at compile time, which it must be, as the
  // cast from T to TWinControl would not compile. Asking for TabStop on a graphic control
  // therefore falls through to the unknown-name call.
  if constexpr (std::is_base_of_v<TWinControl, T>) {
    if (n == "TabOrder") return p.Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
    if (n == "TabStop") return p.Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
    if (n == "Ctl3D")
      return p.Bool("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Stored([](TObject* o) {
        return !static_cast<TWinControl*>(static_cast<T*>(o))->ParentCtl3D();
      });
    if (n == "ParentCtl3D") return p.Bool("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).Default(true);
    if (n == "OnEnter") return p.Event("OnEnter", &TWinControl::OnEnter);
    if (n == "OnExit") return p.Event("OnExit", &TWinControl::OnExit);
    if (n == "OnKeyDown") return p.Event("OnKeyDown", &TWinControl::OnKeyDown);
    if (n == "OnKeyPress") return p.Event("OnKeyPress", &TWinControl::OnKeyPress);
    if (n == "OnKeyUp") return p.Event("OnKeyUp", &TWinControl::OnKeyUp);
  }
  UnknownStandardMember(n);
}

}  // namespace w9x::vcl
