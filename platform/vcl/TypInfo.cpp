/*
 * Answers questions about classes at run time: what they publish, what they inherit from, and how
 * to create one by name. Each TMetaClass links to its parent, and member lookups walk that chain
 * from the class up to the root. Member tables are filled on first use, and filling one can
 * register further classes, which FindClass relies on when a name is not yet known.
 */
#include "vcl/TypInfo.h"

#include <map>

#include "vcl/Consts.h"

namespace w9x::vcl {

// A stored predicate can only veto: even if it returns true, a value equal to the default is not
// stored. Without predicate or default the property counts as stored.
bool PropInfo::IsStored(TObject* instance) const {
  if (stored && !stored(instance)) return false;
  if (hasDefault && getOrd && getOrd(instance) == defaultValue) return false;
  return true;
}

TMetaClass::TMetaClass(const char* name, const TMetaClass* parent, Factory factory, PublishFn publish)
    : name_(name), parent_(parent), factory_(factory), publish_(publish) {}

bool TMetaClass::InheritsFrom(const TMetaClass& other) const {
  for (const TMetaClass* c = this; c; c = c->parent_)
    if (c == &other) return true;
  return false;
}

TComponent* TMetaClass::Create(TComponent* owner) const {
  // The factory is null for abstract classes and for those that are not components, so these raise
  // the same error as an unknown name.
  if (!factory_) throw EClassNotFound(SClassNotFound, {name_});
  TComponent* c = factory_(owner);
  c->AfterConstruction();
  return c;
}

const PublishedTable& TMetaClass::Table() const {
  if (!table_) {
    // The table is set before publish_ runs, so a nested call for this class gets the partly
    // filled table instead of publishing again.
    table_ = std::make_unique<PublishedTable>();
    if (publish_) publish_(*table_);
  }
  return *table_;
}

// The nearest class wins, so a property published again by a descendant hides its ancestor's
// entry.
const PropInfo* TMetaClass::FindProperty(std::string_view name) const {
  for (const TMetaClass* c = this; c; c = c->parent_)
    for (const auto& p : c->Table().props)
      if (SameText(p->name, name)) return p.get();
  return nullptr;
}

const MethodInfo* TMetaClass::FindMethod(std::string_view name) const {
  for (const TMetaClass* c = this; c; c = c->parent_)
    for (const auto& m : c->Table().methods)
      if (SameText(m.name, name)) return &m;
  return nullptr;
}

const FieldInfo* TMetaClass::FindField(std::string_view name) const {
  for (const TMetaClass* c = this; c; c = c->parent_)
    for (const auto& f : c->Table().fields)
      if (SameText(f.name, name)) return &f;
  return nullptr;
}

// The chain is collected upwards and read backwards to put ancestors first. If a base publishes
// Left and Top and a descendant publishes Left again plus Caption, the result is the descendant's
// Left, then Top, then Caption.
std::vector<const PropInfo*> TMetaClass::Properties() const {
  std::vector<const TMetaClass*> chain;
  for (const TMetaClass* c = this; c; c = c->parent_) chain.push_back(c);
  std::vector<const PropInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& p : (*it)->Table().props) {
      // A descendant may publish a member again with its own default: it replaces the
      // ancestor's entry in place.
      auto same = std::find_if(out.begin(), out.end(), [&](const PropInfo* q) { return SameText(q->name, p->name); });
      if (same != out.end())
        *same = p.get();
      else
        out.push_back(p.get());
    }
  return out;
}

namespace {
// Makes registry keys that differ only in letter case equal, so lookups ignore case.
struct UpperLess {
  bool operator()(const std::string& a, const std::string& b) const {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
      int x = std::toupper(static_cast<unsigned char>(a[i]));
      int y = std::toupper(static_cast<unsigned char>(b[i]));
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
};
// The map is a local static, built on first call, so classes can register during static
// initialisation of other source files.
std::map<std::string, const TMetaClass*, UpperLess>& Registry() {
  static std::map<std::string, const TMetaClass*, UpperLess> registry;
  return registry;
}
}  // namespace

// emplace keeps the first entry for a name and ignores later ones. Only the address is stored, so
// the class information must outlive the registry's use.
void RegisterClass(const TMetaClass& cls) { Registry().emplace(cls.ClassName(), &cls); }

TClass FindClass(std::string_view name) {
  auto& reg = Registry();
  auto it = reg.find(std::string(name));
  if (it != reg.end()) return it->second;
  // Classes reach the registry through the published fields of the classes known so far;
  // make every known class publish until nothing new turns up.
  std::size_t before = 0;
  // If 3 classes are known and one publishes a field of a new class, the size becomes 4 and a
  // second round runs; when that adds nothing, the loop ends.
  while (before != reg.size()) {
    before = reg.size();
    // The pointers are copied first because Table() can insert into the registry while it is being
    // walked.
    std::vector<const TMetaClass*> known;
    for (auto& [n, c] : reg) known.push_back(c);
    for (const TMetaClass* c : known) c->Table();
  }
  it = reg.find(std::string(name));
  return it == reg.end() ? nullptr : it->second;
}

TClass GetClass(std::string_view name) {
  TClass c = FindClass(name);
  if (!c) throw EClassNotFound(SClassNotFound, {std::string(name)});
  return c;
}

[[noreturn]] void UnknownStandardMember(std::string_view name) {
  throw EComponentError("PublishStandard: unknown member %s", {std::string(name)});
}

}  // namespace w9x::vcl
