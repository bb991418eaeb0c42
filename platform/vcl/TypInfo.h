#pragma once
// Run-time class information: the class registry (create a component by class name) and
// the published members of each class (properties, the handlers a form offers by name,
// and the component fields a form's description fills), which the stream reader and
// writer use.
//
// A class declares W9X_CLASS(T, Base) in its body, may hide TObject::Publish with
//   static void Publish(w9x::vcl::Published<T>& p) { p.Int("Left", &T::Left, &T::SetLeft); ... }
// and has W9X_IMPLEMENT_CLASS(T) in its source file.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "vcl/Classes.h"

namespace w9x::vcl {

enum class PropKind {
  Integer,    // vaInt8/16/32; may also have identifiers (colours, cursors)
  Bool,       // vaFalse, vaTrue
  String,     // vaString, vaLString
  Enum,       // vaIdent
  Set,        // vaSet
  Object,     // a persistent sub-object: its properties follow as "Name.Sub"
  Component,  // a reference to another component by name (vaIdent), resolved after reading
  Event,      // a handler of the form by method name (vaIdent)
};

struct IdentValue {
  const char* name;
  std::int32_t value;
};

struct PropInfo {
  std::string name;
  PropKind kind = PropKind::Integer;
  std::function<std::int64_t(TObject*)> getOrd;  // Integer, Bool, Enum, Set (bit mask)
  std::function<void(TObject*, std::int64_t)> setOrd;
  std::function<std::string(TObject*)> getStr;
  std::function<void(TObject*, const std::string&)> setStr;
  std::function<TPersistent*(TObject*)> getObj;  // Object
  std::function<TComponent*(TObject*)> getComp;  // Component
  std::function<void(TObject*, TComponent*)> setComp;
  const TMetaClass* refClass = nullptr;
  std::type_index eventType = typeid(void);  // Event: the std::function type it holds
  std::function<bool(TObject*)> eventAssigned;
  std::function<void(TObject*, const std::any&)> setEvent;
  std::function<void(TObject*)> clearEvent;
  std::vector<std::string> idents;          // Enum: names by ordinal; Set: element names by bit
  std::vector<IdentValue> identValues;      // Integer: values written as names
  bool hasDefault = false;
  std::int64_t defaultValue = 0;
  std::function<bool(TObject*)> stored;  // unset: stored unless it equals its default

  PropInfo& Default(std::int64_t value) {
    hasDefault = true;
    defaultValue = value;
    return *this;
  }
  template <class F>
    requires std::is_invocable_r_v<bool, F, TObject*>
  PropInfo& Stored(F fn) {
    stored = std::move(fn);
    return *this;
  }
  PropInfo& Stored(bool value) {
    stored = [value](TObject*) { return value; };
    return *this;
  }
  PropInfo& Idents(std::vector<IdentValue> values) {
    identValues = std::move(values);
    return *this;
  }
  bool IsStored(TObject* instance) const;
};

// A handler a form offers by name: binding it to an instance gives the std::function that
// an event of the same type holds.
struct MethodInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::any(TObject*)> bind;
};

// A component field of a form, filled when a component of that name is read.
struct FieldInfo {
  std::string name;
  const TMetaClass* fieldClass = nullptr;
  std::function<bool(TObject* root, TComponent* component)> set;  // false: wrong class
};

struct PublishedTable {
  std::vector<std::unique_ptr<PropInfo>> props;
  std::vector<MethodInfo> methods;
  std::vector<FieldInfo> fields;
};

class TMetaClass {
 public:
  using Factory = TComponent* (*)(TComponent* owner);
  using PublishFn = void (*)(PublishedTable& table);
  TMetaClass(const char* name, const TMetaClass* parent, Factory factory, PublishFn publish);

  const std::string& ClassName() const { return name_; }
  const TMetaClass* ClassParent() const { return parent_; }
  bool InheritsFrom(const TMetaClass& other) const;
  bool CanCreate() const { return factory_ != nullptr; }
  // A new component of this class (constructor, then AfterConstruction).
  TComponent* Create(TComponent* owner) const;

  // Own members first are searched, then the ancestors'. Names ignore letter case.
  const PropInfo* FindProperty(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;
  const FieldInfo* FindField(std::string_view name) const;
  // Every published property, the ancestors' first, in declaration order.
  std::vector<const PropInfo*> Properties() const;
  const PublishedTable& Table() const;

 private:
  std::string name_;
  const TMetaClass* parent_;
  Factory factory_;
  PublishFn publish_;
  mutable std::unique_ptr<PublishedTable> table_;
};

using TClass = const TMetaClass*;

// The class registry: classes are registered when their class information is first asked
// for (a form's component fields do so for their classes) or by RegisterClass.
void RegisterClass(const TMetaClass& cls);
template <class... T>
void RegisterClasses() {
  (RegisterClass(T::StaticClass()), ...);
}
TClass FindClass(std::string_view name);  // null when unknown
TClass GetClass(std::string_view name);   // raises EClassNotFound when unknown

// Identifier names of an enumeration, by ordinal; W9X_ENUM_IDENTS declares them.
template <class E>
struct EnumIdents;
#define W9X_ENUM_IDENTS(E, ...)                                         \
  template <>                                                           \
  struct w9x::vcl::EnumIdents<E> {                                      \
    static std::vector<std::string> Names() { return {__VA_ARGS__}; }   \
  }

template <class T>
struct IsTSet : std::false_type {};
template <class E>
struct IsTSet<TSet<E>> : std::true_type {
  using Element = E;
};

template <class F>
struct MemberFnTraits;
template <class C, class R, class... A>
struct MemberFnTraits<R (C::*)(A...)> {
  using Class = C;
  using Function = std::function<R(A...)>;
};

// The builder a class's Publish gets. Getters and setters may be members of T or of a base.
template <class T>
class Published {
 public:
  explicit Published(PublishedTable& table) : table_(table) {}

  template <class C, class D, class V>
  PropInfo& Int(const char* name, V (C::*get)() const, void (D::*set)(V)) {
    static_assert(std::is_integral_v<V>);
    PropInfo& p = Add(name, PropKind::Integer);
    p.getOrd = [get](TObject* o) { return static_cast<std::int64_t>((Self<C>(o)->*get)()); };
    p.setOrd = [set](TObject* o, std::int64_t v) { (Self<D>(o)->*set)(static_cast<V>(v)); };
    return p;
  }
  template <class C, class D, class V>
  PropInfo& Int(const char* name, V (C::*get)(), void (D::*set)(V)) {
    static_assert(std::is_integral_v<V>);
    PropInfo& p = Add(name, PropKind::Integer);
    p.getOrd = [get](TObject* o) { return static_cast<std::int64_t>((Self<C>(o)->*get)()); };
    p.setOrd = [set](TObject* o, std::int64_t v) { (Self<D>(o)->*set)(static_cast<V>(v)); };
    return p;
  }
  template <class C, class D>
  PropInfo& Bool(const char* name, bool (C::*get)() const, void (D::*set)(bool)) {
    PropInfo& p = Add(name, PropKind::Bool);
    p.getOrd = [get](TObject* o) { return static_cast<std::int64_t>((Self<C>(o)->*get)()); };
    p.setOrd = [set](TObject* o, std::int64_t v) { (Self<D>(o)->*set)(v != 0); };
    return p;
  }
  template <class C, class D, class R, class A>
  PropInfo& String(const char* name, R (C::*get)() const, void (D::*set)(A)) {
    PropInfo& p = Add(name, PropKind::String);
    p.getStr = [get](TObject* o) { return std::string((Self<C>(o)->*get)()); };
    p.setStr = [set](TObject* o, const std::string& v) { (Self<D>(o)->*set)(v); };
    p.stored = [get](TObject* o) { return !std::string((Self<C>(o)->*get)()).empty(); };
    return p;
  }
  template <class C, class D, class R, class A>
  PropInfo& String(const char* name, R (C::*get)(), void (D::*set)(A)) {
    PropInfo& p = Add(name, PropKind::String);
    p.getStr = [get](TObject* o) { return std::string((Self<C>(o)->*get)()); };
    p.setStr = [set](TObject* o, const std::string& v) { (Self<D>(o)->*set)(v); };
    p.stored = [get](TObject* o) { return !std::string((Self<C>(o)->*get)()).empty(); };
    return p;
  }
  template <class C, class D, class E>
  PropInfo& Enum(const char* name, E (C::*get)() const, void (D::*set)(E)) {
    PropInfo& p = Add(name, PropKind::Enum);
    p.idents = EnumIdents<E>::Names();
    p.getOrd = [get](TObject* o) { return static_cast<std::int64_t>((Self<C>(o)->*get)()); };
    p.setOrd = [set](TObject* o, std::int64_t v) { (Self<D>(o)->*set)(static_cast<E>(v)); };
    return p;
  }
  template <class C, class D, class S>
  PropInfo& Set(const char* name, S (C::*get)() const, void (D::*set)(S)) {
    using E = typename IsTSet<S>::Element;
    PropInfo& p = Add(name, PropKind::Set);
    p.idents = EnumIdents<E>::Names();
    p.getOrd = [get](TObject* o) { return static_cast<std::int64_t>((Self<C>(o)->*get)().Bits()); };
    p.setOrd = [set](TObject* o, std::int64_t v) { (Self<D>(o)->*set)(S::FromBits(static_cast<std::uint32_t>(v))); };
    return p;
  }
  // A sub-object that the instance owns (Font, Items, Picture); its own properties and
  // defined properties are read and written through it.
  template <class C, class O>
  PropInfo& Object(const char* name, O* (C::*get)() const) {
    PropInfo& p = Add(name, PropKind::Object);
    p.getObj = [get](TObject* o) -> TPersistent* { return (Self<C>(o)->*get)(); };
    return p;
  }
  template <class C, class D, class O>
  PropInfo& Reference(const char* name, O* (C::*get)() const, void (D::*set)(O*)) {
    PropInfo& p = Add(name, PropKind::Component);
    p.refClass = &O::StaticClass();
    p.getComp = [get](TObject* o) -> TComponent* { return (Self<C>(o)->*get)(); };
    p.setComp = [set](TObject* o, TComponent* c) { (Self<D>(o)->*set)(dynamic_cast<O*>(c)); };
    return p;
  }
  // An event held in a public member.
  template <class C, class F>
  PropInfo& Event(const char* name, F C::*member) {
    PropInfo& p = Add(name, PropKind::Event);
    p.eventType = typeid(F);
    p.eventAssigned = [member](TObject* o) { return static_cast<bool>(Self<C>(o)->*member); };
    p.setEvent = [member](TObject* o, const std::any& fn) { Self<C>(o)->*member = std::any_cast<F>(fn); };
    p.clearEvent = [member](TObject* o) { Self<C>(o)->*member = F(); };
    return p;
  }
  // An event with a setter of its own (its change has effects).
  template <class C, class D, class F, class A>
  PropInfo& Event(const char* name, const F& (C::*get)() const, void (D::*set)(A)) {
    PropInfo& p = Add(name, PropKind::Event);
    p.eventType = typeid(F);
    p.eventAssigned = [get](TObject* o) { return static_cast<bool>((Self<C>(o)->*get)()); };
    p.setEvent = [set](TObject* o, const std::any& fn) { (Self<D>(o)->*set)(std::any_cast<F>(fn)); };
    p.clearEvent = [set](TObject* o) { (Self<D>(o)->*set)(F()); };
    return p;
  }
  // A handler of a form, found by name when a description binds an event to it.
  template <class M>
  void Method(const char* name, M method) {
    using Traits = MemberFnTraits<M>;
    using C = typename Traits::Class;
    using F = typename Traits::Function;
    table_.methods.push_back(MethodInfo{name, typeid(F), [method](TObject* o) -> std::any {
                                          C* self = Self<C>(o);
                                          return F([self, method](auto&&... a) {
                                            return (self->*method)(std::forward<decltype(a)>(a)...);
                                          });
                                        }});
  }
  // A component field of a form; registers the field's class for reading by name.
  template <class C, class F>
  void Field(const char* name, F* C::*member) {
    RegisterClass(F::StaticClass());
    table_.fields.push_back(FieldInfo{name, &F::StaticClass(), [member](TObject* root, TComponent* c) {
                                        F* typed = dynamic_cast<F*>(c);
                                        if (!typed) return false;
                                        Self<C>(root)->*member = typed;
                                        return true;
                                      }});
  }

 private:
  template <class C>
  static C* Self(TObject* o) {
    static_assert(std::is_base_of_v<C, T>, "a published member of another class");
    return static_cast<C*>(static_cast<T*>(o));
  }
  PropInfo& Add(const char* name, PropKind kind) {
    auto p = std::make_unique<PropInfo>();
    p->name = name;
    p->kind = kind;
    PropInfo& ref = *p;
    table_.props.push_back(std::move(p));
    return ref;
  }
  PublishedTable& table_;
};

template <class T>
TMetaClass MakeMetaClass(const char* name) {
  using Base = typename T::inherited;
  TMetaClass::Factory factory = nullptr;
  if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T> &&
                std::is_base_of_v<TComponent, T>) {
    factory = [](TComponent* owner) -> TComponent* { return new T(owner); };
  }
  TMetaClass::PublishFn publish = nullptr;
  if constexpr (!std::is_same_v<decltype(&T::Publish), decltype(&Base::Publish)>) {
    publish = [](PublishedTable& table) {
      Published<T> p(table);
      T::Publish(p);
    };
  }
  return TMetaClass(name, &Base::StaticClass(), factory, publish);
}

}  // namespace w9x::vcl

// In the class's source file, at global scope or in the class's namespace. Also defines
// w9x_class_T(), through which generated code reaches a class by its name.
#define W9X_IMPLEMENT_CLASS(T)                                                      \
  const ::w9x::vcl::TMetaClass& T::StaticClass() {                                  \
    static const ::w9x::vcl::TMetaClass meta = ::w9x::vcl::MakeMetaClass<T>(#T);    \
    static const bool registered = (::w9x::vcl::RegisterClass(meta), true);        \
    (void)registered;                                                               \
    return meta;                                                                    \
  }                                                                                 \
  [[maybe_unused]] const ::w9x::vcl::TMetaClass& w9x_class_##T() { return T::StaticClass(); }

// Creates a component of class T the way the registry does: constructor, then
// AfterConstruction (a form reads its description there).
template <class T>
T* Create(TComponent* owner) {
  T* object = new T(owner);
  object->AfterConstruction();
  return object;
}
