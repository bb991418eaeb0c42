/*
 * Implements the root classes: objects with class information, persistents that assign to each
 * other, and components that own one another. An owner holds its children in components_, each
 * child points back through owner_, and Insert and Remove keep both sides in step. freeNotifies_
 * links components outside that tree, so that each hears through Notification when the other is
 * destroyed. On Free, BeforeDestruction sets the marks, then the destructor tells the partners,
 * frees the children and leaves the owner.
 */
#include "vcl/Classes.h"

#include <algorithm>
#include <cctype>

#include "vcl/Consts.h"
#include "vcl/TypInfo.h"

// TObject is the root: its class information has no parent and no factory.
const w9x::vcl::TMetaClass& TObject::StaticClass() {
  static const w9x::vcl::TMetaClass meta("TObject", nullptr, nullptr, nullptr);
  return meta;
}

const std::string& TObject::ClassName() const { return ClassType().ClassName(); }

bool TObject::InheritsFrom(const w9x::vcl::TMetaClass& cls) const { return ClassType().InheritsFrom(cls); }

void TObject::Free() {
  // Called while the object is still whole; inside the base destructor, virtual calls no longer
  // reach derived classes. The object must have been made with new.
  BeforeDestruction();
  delete this;
}

// ---- TPersistent -----------------------------------------------------------------------
W9X_IMPLEMENT_CLASS(TPersistent)

void TPersistent::Assign(TPersistent* source) {
  // The source does the copying through its AssignTo. A null source makes the target call AssignTo
  // on itself, which the base class reports as nil.
  if (source) {
    source->AssignTo(this);
    return;
  }
  AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) {
  std::string from = dest == this ? std::string("nil") : ClassName();
  throw EConvertError("%s kann nicht zu %s zugewiesen werden", {from, dest->ClassName()});
}

void TPersistent::DefineProperties(TFiler&) {}

// ---- TComponent ------------------------------------------------------------------------
W9X_IMPLEMENT_CLASS(TComponent)

void TComponent::Publish(w9x::vcl::Published<TComponent>& p) {
  p.String("Name", &TComponent::Name, &TComponent::SetName).Stored(false);
  p.Int("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

TComponent::TComponent(TComponent* owner) {
  // name_ is still empty here, so the insertion cannot fail on a duplicate name. The owner's
  // Notification sees an object whose derived parts are not built yet.
  if (owner) owner->InsertComponent(this);
}

void TComponent::BeforeDestruction() {
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  for (TComponent* c : components_) c->state_.Include(csDestroying);
}

TComponent::~TComponent() {
  state_.Include(csDestroying);
  // Those who asked hear of the end first, while this object is still in their lists.
  std::vector<TComponent*> notifies;
  // Swapped out, because Notification may change freeNotifies_ during the loop.
  notifies.swap(freeNotifies_);
  for (TComponent* c : notifies) {
    auto& back = c->freeNotifies_;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
    c->Notification(this, opRemove);
  }
  while (!components_.empty()) {
    TComponent* c = components_.back();
    // Detached before it is freed, so the child's destructor finds no owner and does not call back
    // into this list.
    Remove(c);
    c->Free();
  }
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  if (!name.empty() && !w9x::vcl::IsValidIdent(name))
    throw EComponentError(w9x::vcl::SInvalidName, {name});
  if (owner_ && !name.empty()) {
    TComponent* other = owner_->FindComponent(name);
    // The component may find itself: renaming Edit1 to EDIT1 matches without regard to case and is
    // allowed.
    if (other && other != this) throw EComponentError(w9x::vcl::SDuplicateName, {name});
  }
  name_ = name;
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto& v = owner_->components_;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  // Several children may be nameless, so an empty name matches none.
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (w9x::vcl::SameText(c->name_, name)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  // Tested before the old owner is left, so a failure changes nothing.
  if (!component->name_.empty() && FindComponent(component->name_))
    throw EComponentError(w9x::vcl::SDuplicateName, {component->name_});
  if (component->owner_) component->owner_->RemoveComponent(component);
  Insert(component);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  Notification(component, opRemove);
  Remove(component);
}

void TComponent::Insert(TComponent* component) {
  components_.push_back(component);
  component->owner_ = this;
}

void TComponent::Remove(TComponent* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
  if (component->owner_ == this) component->owner_ = nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end()) {
    // Stored before the call in the other direction, which ends the recursion: A lists B, B lists
    // A, and the third call finds B already there.
    freeNotifies_.push_back(component);
    component->FreeNotification(this);
  }
}

void TComponent::SetComponentStateItem(TComponentStateItem item, bool on) {
  if (on)
    state_.Include(item);
  else
    state_.Exclude(item);
}

void TComponent::Loaded() { state_.Exclude(csLoading); }

// A removal travels down the tree below this component; an insertion stops here. The loop walks
// components_ directly, so an override must not add or remove children of the component that is
// passing it on.
void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component) {
    auto& v = freeNotifies_;
    v.erase(std::remove(v.begin(), v.end(), component), v.end());
  }
  // Owned components hear of every insertion and removal below their owner, as the
  // references between them (a control's popup menu) must be cleared.
  if (operation == opRemove)
    for (TComponent* c : components_)
      if (c != component) c->Notification(component, operation);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
  // The root writes the components it owns that no parent writes.
  if (root != this) return;
  for (TComponent* c : components_)
    if (!c->HasParent() || !c->GetParentComponent()) proc(c);
}

void TComponent::SetBoundHandler(const std::string& event, const std::string& method) {
  if (method.empty())
    handlers_.erase(event);
  else
    handlers_[event] = method;
}

namespace w9x::vcl {

bool IsValidIdent(std::string_view name) {
  if (name.empty()) return false;
  // Button_1 passes, 1Button does not. The cast is needed because isalpha must not be given a
  // negative char.
  auto alpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  if (!alpha(name[0])) return false;
  return std::all_of(name.begin() + 1, name.end(),
                     [&](char c) { return alpha(c) || std::isdigit(static_cast<unsigned char>(c)); });
}

bool SameText(std::string_view a, std::string_view b) {
  // Lengths are compared first, so the loop can index both texts with one counter.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace w9x::vcl
