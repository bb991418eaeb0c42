#pragma once
// The component model: the root class with class names and class checks, persistent
// objects, components with owners, names and states, and the message record. Published
// properties and the class registry are in TypInfo.h.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Win32Types.h"
#include "vcl/SysUtils.h"

namespace w9x::vcl {
class TMetaClass;
template <class T>
class Published;
}  // namespace w9x::vcl
class TFiler;
class TReader;
class TWriter;

using TRect = RECT;
using TPoint = POINT;
inline TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }
inline TPoint Point(int x, int y) { return TPoint{x, y}; }

// A set of a small enumeration (up to 32 members), as the forms library's set types are.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) bits_ |= Bit(e);
  }
  static constexpr TSet FromBits(std::uint32_t bits) {
    TSet s;
    s.bits_ = bits;
    return s;
  }
  constexpr std::uint32_t Bits() const { return bits_; }
  constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr TSet& Include(E e) {
    bits_ |= Bit(e);
    return *this;
  }
  constexpr TSet& Exclude(E e) {
    bits_ &= ~Bit(e);
    return *this;
  }
  constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
  constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
  constexpr bool operator==(const TSet&) const = default;

 private:
  static constexpr std::uint32_t Bit(E e) { return std::uint32_t{1} << static_cast<unsigned>(e); }
  std::uint32_t bits_ = 0;
};

// A window message as the forms library passes it to its handlers.
struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
  WORD WParamLo() const { return LOWORD(WParam); }
  WORD WParamHi() const { return HIWORD(WParam); }
  WORD LParamLo() const { return LOWORD(static_cast<DWORD_PTR>(LParam)); }
  WORD LParamHi() const { return HIWORD(static_cast<DWORD_PTR>(LParam)); }
};

// Declares the class's place in the class tree; put it first in the class body. It leaves
// the following members public. `inherited` names the base, as in `inherited::Loaded()`.
#define W9X_CLASS(T, Base)                                              \
 public:                                                                \
  using inherited = Base;                                               \
  static const ::w9x::vcl::TMetaClass& StaticClass();                   \
  const ::w9x::vcl::TMetaClass& ClassType() const override { return StaticClass(); }

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const w9x::vcl::TMetaClass& StaticClass();
  virtual const w9x::vcl::TMetaClass& ClassType() const { return StaticClass(); }
  const std::string& ClassName() const;
  bool InheritsFrom(const w9x::vcl::TMetaClass& cls) const;

  // Run by the class registry's factory right after the constructor, while the object is
  // whole (a form reads its description here), and by Free before the destructor.
  virtual void AfterConstruction() {}
  virtual void BeforeDestruction() {}
  // The way to destroy an object of this library: BeforeDestruction, then delete.
  void Free();

  // A message by number to the class's handler: each class overrides Dispatch with one
  // switch and hands what it does not handle to inherited::Dispatch; TObject ends in
  // DefaultHandler.
  virtual void Dispatch(TMessage& message) { DefaultHandler(message); }
  virtual void DefaultHandler(TMessage& message) { message.Result = 0; }

  // The published members of the class; each class may hide this with its own.
  static void Publish(w9x::vcl::Published<TObject>&) {}
};

template <class T>
void FreeAndNil(T*& object) {
  T* o = object;
  object = nullptr;
  if (o) o->Free();
}

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TPersistent : public TObject {
  W9X_CLASS(TPersistent, TObject)
  // Copies what it can of `source`; raises EConvertError when neither side knows how.
  virtual void Assign(TPersistent* source);
  // The extra, non-published values of the stream ("Strings", "InternalVersion").
  virtual void DefineProperties(TFiler& filer);
  // The object through which this one is named in a stream path ("Font" of a control).
  virtual TPersistent* GetOwner() const { return nullptr; }

 protected:
  virtual void AssignTo(TPersistent* dest);
};

enum TComponentStateItem { csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating, csFixups };
using TComponentState = TSet<TComponentStateItem>;
enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
  W9X_CLASS(TComponent, TPersistent)
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  void BeforeDestruction() override;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  // Raises EComponentError for a name that is no identifier or that a sibling holds.
  virtual void SetName(const std::string& name);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
  int ComponentIndex() const;
  TComponent* FindComponent(std::string_view name) const;
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  // `component` hears (Notification opRemove) when this one is destroyed.
  void FreeNotification(TComponent* component);

  TComponentState ComponentState() const { return state_; }
  void SetComponentStateItem(TComponentStateItem item, bool on);

  virtual void Loaded();
  virtual void Notification(TComponent* component, TOperation operation);
  // The component that holds this one in a stream (a control's parent); null: the owner.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent*) {}
  // The components written as this one's children, in order.
  virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root);

  // The handler names an event was bound to from a stream, so that writing it again gives
  // the same names. Keyed by the event's property name.
  const std::map<std::string, std::string>& BoundHandlers() const { return handlers_; }
  void SetBoundHandler(const std::string& event, const std::string& method);

  static void Publish(w9x::vcl::Published<TComponent>& p);

 private:
  void Remove(TComponent* component);
  void Insert(TComponent* component);

  TComponent* owner_ = nullptr;
  std::string name_;
  int tag_ = 0;
  TComponentState state_;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  std::map<std::string, std::string> handlers_;
};

namespace w9x::vcl {
// Calls an event through a copy of it: a handler that destroys the object holding the
// event destroys only the original.
template <class F, class... A>
void Fire(const F& event, A&&... args) {
  if (!event) return;
  F copy = event;
  copy(std::forward<A>(args)...);
}
bool IsValidIdent(std::string_view name);
// Letter case as identifiers and component names are compared.
bool SameText(std::string_view a, std::string_view b);
}  // namespace w9x::vcl
