#pragma once
// The runs of standard members that the control classes publish alike. A class's Publish
// names the sets it has, in order, with its own names between them:
//   PublishStandard(p, {kPosition, "Text", kWindowed, kWindowedEvents});
// The order is the order in which a form's description lists the members, so a set keeps
// its names in the order the classes have always published them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace w9x::vcl {

template <std::size_t N>
using MemberSet = std::array<std::string_view, N>;

// One set after the other.
template <std::size_t... N>
constexpr auto JoinMembers(const MemberSet<N>&... sets) {
  MemberSet<(N + ...)> out{};
  auto at = out.begin();
  ((at = std::copy(sets.begin(), sets.end(), at)), ...);
  return out;
}

// One entry of a PublishStandard list: a single name or a whole set.
class StandardMembers {
 public:
  // Not explicit: a list mixes names and sets.
  constexpr StandardMembers(const char* name) : name_(name) {}
  template <std::size_t N>
  constexpr StandardMembers(const MemberSet<N>& set) : set_(set) {}
  std::span<const std::string_view> Names() const { return set_.empty() ? std::span(&name_, 1) : set_; }

 private:
  std::string_view name_;
  std::span<const std::string_view> set_;
};

namespace standard {

inline constexpr MemberSet<4> kPosition{"Left", "Top", "Width", "Height"};
inline constexpr MemberSet<2> kColor{"Color", "ParentColor"};
inline constexpr MemberSet<2> kCtl3D{"Ctl3D", "ParentCtl3D"};
inline constexpr MemberSet<2> kFont{"Font", "ParentFont"};
inline constexpr MemberSet<2> kState{"Enabled", "Visible"};
inline constexpr MemberSet<3> kHints{"Hint", "ShowHint", "ParentShowHint"};
inline constexpr MemberSet<2> kTabs{"TabOrder", "TabStop"};
inline constexpr MemberSet<2> kDrag{"DragCursor", "DragMode"};
// What the mouse meets over a control: its cursor, its dragging and its popup menu.
inline constexpr auto kMouse = JoinMembers(MemberSet<1>{"Cursor"}, kDrag, MemberSet<1>{"PopupMenu"});
// A windowed control's usual members, after its position (and its Align, Caption or Text).
inline constexpr auto kWindowed = JoinMembers(kColor, kCtl3D, kFont, kState, kHints, kTabs, kMouse);

inline constexpr MemberSet<2> kClickEvents{"OnClick", "OnDblClick"};
inline constexpr MemberSet<2> kFocusEvents{"OnEnter", "OnExit"};
inline constexpr MemberSet<3> kKeyEvents{"OnKeyDown", "OnKeyPress", "OnKeyUp"};
inline constexpr MemberSet<3> kMouseEvents{"OnMouseDown", "OnMouseMove", "OnMouseUp"};
inline constexpr MemberSet<4> kDragEvents{"OnDragOver", "OnDragDrop", "OnEndDrag", "OnStartDrag"};
// The usual events of a control without a window of its own, and of a windowed control.
inline constexpr auto kControlEvents = JoinMembers(kClickEvents, kMouseEvents, kDragEvents);
inline constexpr auto kWindowedEvents = JoinMembers(kClickEvents, kFocusEvents, kKeyEvents, kMouseEvents, kDragEvents);

}  // namespace standard
}  // namespace w9x::vcl
