/*
 * Turns a tree of components into a tagged binary stream and back. Reading checks the signature
 * and the root's class, then works depth first: a component's properties, then its children,
 * created as they are met. References to other components are only noted on the way and set once
 * the whole tree exists, after which Loaded runs for each component. Writing walks the tree in the
 * same order, so both sides must change together. Both find properties in the class's published
 * list and offer the rest to DefineProperties, and both rely on the current stream position and on
 * a dotted property path.
 */
#include "vcl/Filer.h"

#include <cmath>
#include <cstring>

#include "vcl/Consts.h"
#include "vcl/Graphics.h"
#include "vcl/TypInfo.h"
#include "win32/Resources.h"

W9X_IMPLEMENT_CLASS(TFiler)
W9X_IMPLEMENT_CLASS(TReader)
W9X_IMPLEMENT_CLASS(TWriter)

using w9x::vcl::PropInfo;
using w9x::vcl::PropKind;

namespace {
// The prefix byte a component may carry (inherited, child position, inline).
constexpr std::uint8_t kFilerFlagsMask = 0xF0;
// Low bit of the prefix byte: 0xF2 is a prefix followed by an integer, 0xF0 a prefix alone.
constexpr std::uint8_t kChildPos = 0x02;
// Components inside components, the root the first of them, as the form compiler counts
// them. Real descriptions stay a few levels deep; the limit keeps a malformed stream from
// exhausting the stack.
constexpr int kMaxNesting = 64;

// Returns the position of the first match, which callers use as an enumeration's ordinal or a
// set's bit number, or -1 when there is none.
int IdentIndex(const std::vector<std::string>& idents, const std::string& ident) {
  for (std::size_t i = 0; i < idents.size(); ++i)
    if (w9x::vcl::SameText(idents[i], ident)) return static_cast<int>(i);
  return -1;
}

// 80-bit extended to double: sign and 15-bit exponent, 64-bit mantissa with explicit 1.
double ExtendedToDouble(const std::uint8_t b[10]) {
  // The bytes are little-endian, so the mantissa is gathered from byte 7 down to byte 0.
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | b[i];
  int exponent = ((b[9] & 0x7F) << 8) | b[8];
  bool negative = (b[9] & 0x80) != 0;
  if (exponent == 0 && mantissa == 0) return negative ? -0.0 : 0.0;
  // 16383 is the exponent's bias, and 63 more comes off because the mantissa is taken as a whole
  // number. For 1.0 the mantissa is 2^63 and the exponent 16383, giving 2^63 * 2^-63 = 1. The
  // conversion to double rounds 64 mantissa bits to 53.
  double v = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
  return negative ? -v : v;
}
}  // namespace

// ---- TReader ---------------------------------------------------------------------------
TReader::~TReader() = default;

void TReader::ReadData(void* buffer, std::int64_t count) { stream_.ReadBuffer(buffer, count); }

// Takes one byte and casts it unchecked, so the result may be no named kind at all. Callers that
// switch on it must deal with unknown values.
TValueType TReader::ReadValue() {
  std::uint8_t b;
  ReadData(&b, 1);
  return static_cast<TValueType>(b);
}

// Peeks by reading a byte and stepping back, so the stream must be able to seek. The position is
// unchanged afterwards.
TValueType TReader::NextValue() {
  TValueType v = ReadValue();
  stream_.Seek(-1, soFromCurrent);
  return v;
}

// Only peeks: the zero byte stays in the stream and ReadListEnd must take it. The same test ends
// property and child lists, since an empty short string is also a single zero byte.
bool TReader::EndOfList() { return NextValue() == vaNull; }

void TReader::ReadListBegin() {
  if (ReadValue() != vaList) throw EReadError(w9x::vcl::SInvalidPropertyValue);
}

void TReader::ReadListEnd() {
  if (ReadValue() != vaNull) throw EReadError(w9x::vcl::SInvalidPropertyValue);
}

std::int32_t TReader::ReadInteger() {
  switch (ReadValue()) {
    case vaInt8: {
      std::int8_t v;
      ReadData(&v, 1);
      return v;
    }
    case vaInt16: {
      std::uint8_t b[2];
      ReadData(b, 2);
      // The cast to 16 bits restores the sign: D4 FE is 0xFED4, which becomes -300.
      return static_cast<std::int16_t>(b[0] | (b[1] << 8));
    }
    case vaInt32: {
      std::uint8_t b[4];
      ReadData(b, 4);
      // Each byte is widened to unsigned first, so that shifting the top one by 24 cannot overflow
      // a signed int.
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                       (static_cast<std::uint32_t>(b[2]) << 16) |
                                       (static_cast<std::uint32_t>(b[3]) << 24));
    }
    default:
      throw EReadError(w9x::vcl::SInvalidPropertyValue);
  }
}

// Carries no kind byte, unlike ReadString. A zero length gives an empty string, which ends sets
// and lists.
std::string TReader::ReadStr() {
  std::uint8_t len;
  ReadData(&len, 1);
  std::string s(len, '\0');
  ReadData(s.data(), len);
  return s;
}

std::string TReader::ReadString() {
  TValueType kind = ReadValue();
  std::uint32_t len;
  if (kind == vaString) {
    std::uint8_t l;
    ReadData(&l, 1);
    len = l;
  } else if (kind == vaLString) {
    std::uint8_t b[4];
    ReadData(b, 4);
    len = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    // Checked before the string is allocated, so a false length of up to 4 GB raises an error
    // instead of claiming the memory. The short form needs no such test, as it holds at most 255
    // characters.
    if (len > stream_.Size() - stream_.Position()) throw EReadError(w9x::vcl::SReadError);
  } else {
    throw EReadError(w9x::vcl::SInvalidPropertyValue);
  }
  std::string s(len, '\0');
  ReadData(s.data(), len);
  return s;
}

bool TReader::ReadBoolean() { return ReadValue() == vaTrue; }

// False, True and nil have kinds of their own and no text in the stream. They come back as words
// so that callers can compare them like any other identifier; WriteIdent does the reverse.
std::string TReader::ReadIdent() {
  switch (ReadValue()) {
    case vaIdent:
      return ReadStr();
    case vaFalse:
      return "False";
    case vaTrue:
      return "True";
    case vaNil:
      return "nil";
    default:
      throw EReadError(w9x::vcl::SInvalidPropertyValue);
  }
}

std::vector<std::uint8_t> TReader::ReadBinary() {
  if (ReadValue() != vaBinary) throw EReadError(w9x::vcl::SInvalidPropertyValue);
  std::uint8_t b[4];
  ReadData(b, 4);
  std::uint32_t len = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  // As in ReadString, the length must fit in what is left of the stream before memory is set aside
  // for it.
  if (len > stream_.Size() - stream_.Position()) throw EReadError(w9x::vcl::SReadError);
  std::vector<std::uint8_t> data(len);
  ReadData(data.data(), len);
  return data;
}

// A set of a and b is stored as 0B 01 61 01 62 00; the final empty string is taken but not
// returned.
std::vector<std::string> TReader::ReadSetIdents() {
  if (ReadValue() != vaSet) throw EReadError(w9x::vcl::SInvalidPropertyValue);
  std::vector<std::string> out;
  for (;;) {
    std::string s = ReadStr();
    if (s.empty()) break;
    out.push_back(s);
  }
  return out;
}

double TReader::ReadFloat() {
  // Peeks because ReadInteger must still find the kind byte: a float property may also be stored
  // as a whole number.
  TValueType kind = NextValue();
  if (kind == vaExtended) {
    ReadValue();
    std::uint8_t b[10];
    ReadData(b, 10);
    return ExtendedToDouble(b);
  }
  return ReadInteger();
}

void TReader::ReadSignature() {
  char sig[4];
  ReadData(sig, 4);
  // The signature is four characters without a terminating zero, hence a comparison of exactly
  // four bytes.
  if (std::memcmp(sig, w9x::vcl::kFilerSignature, 4) != 0) throw EReadError(w9x::vcl::SInvalidImage);
}

// Moves past one value of whatever kind, without storing it. Lists and collections call this again
// for the values inside them, so the stream ends up just after the outermost value.
void TReader::SkipValue() {
  switch (ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
      return;
    case vaList:
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      return;
    case vaInt8:
      stream_.Seek(1, soFromCurrent);
      return;
    case vaInt16:
      stream_.Seek(2, soFromCurrent);
      return;
    case vaInt32:
      stream_.Seek(4, soFromCurrent);
      return;
    case vaExtended:
      stream_.Seek(10, soFromCurrent);
      return;
    case vaString:
    case vaIdent:
      ReadStr();
      return;
    case vaLString:
    case vaBinary: {
      // The kind byte is already taken, but ReadString and ReadBinary expect to read it
      // themselves, so the stream steps back onto it.
      stream_.Seek(-1, soFromCurrent);
      if (NextValue() == vaLString)
        ReadString();
      else
        ReadBinary();
      return;
    }
    case vaSet:
      while (!ReadStr().empty()) {
      }
      return;
    // Each item is an optional integer, then a list of name and value pairs closed by a zero byte.
    // One more zero byte closes the collection.
    case vaCollection:
      while (!EndOfList()) {
        // The three calls all peek at the same byte.
        if (NextValue() == vaInt8 || NextValue() == vaInt16 || NextValue() == vaInt32) ReadInteger();
        ReadListBegin();
        while (!EndOfList()) {
          ReadStr();
          SkipValue();
        }
        ReadListEnd();
      }
      ReadListEnd();
      return;
  }
  // Reached only for a byte that is none of the kinds in TValueType.
  throw EReadError(w9x::vcl::SInvalidPropertyValue);
}

// The target's DefineProperties calls this for each name it knows, and only the first one that
// matches the name ReadProperty is waiting for gets to read. The writer procedure and the data
// flag play no part in reading.
void TReader::DefineProperty(const std::string& name, const TReaderProc& read, const TWriterProc&, bool) {
  if (!defineHandled_ && read && w9x::vcl::SameText(name, pendingDefine_)) {
    defineHandled_ = true;
    read(*this);
  }
}

// Names the component being read, even when the unknown property belongs to an object inside it;
// the full path in the message tells which.
void TReader::PropertyError(const std::string& name) {
  std::string owner = owner_ ? owner_->Name() + " (" + owner_->ClassName() + ")" : std::string("?");
  throw EReadError(std::string(Format(w9x::vcl::SUnknownProperty, {name})) + ": " + owner);
}

void TReader::ReadProperties(TPersistent* instance) {
  while (!EndOfList()) ReadProperty(instance);
  ReadListEnd();
}

// Reads one name and its value. Published properties are tried first, then those the object
// defines itself; a name neither knows raises an error, as its value is not skipped.
void TReader::ReadProperty(TPersistent* instance) {
  propPath_ = ReadStr();
  TPersistent* target = instance;
  std::string_view rest = propPath_;
  // Each part before a dot must name an object property. For "Font.Name", the target becomes the
  // object behind Font and "Name" is left to look up.
  for (std::size_t dot; (dot = rest.find('.')) != std::string_view::npos;) {
    const PropInfo* sub = target->ClassType().FindProperty(rest.substr(0, dot));
    if (!sub || sub->kind != PropKind::Object) PropertyError(propPath_);
    target = sub->getObj(target);
    if (!target) PropertyError(propPath_);
    rest = rest.substr(dot + 1);
  }
  // An object property as the last part has no value of its own, so it goes on to DefineProperties
  // instead.
  if (const PropInfo* prop = target->ClassType().FindProperty(rest); prop && prop->kind != PropKind::Object) {
    ReadPropValue(target, *prop);
    return;
  }
  pendingDefine_ = std::string(rest);
  defineHandled_ = false;
  target->DefineProperties(*this);
  // Kept before the state is reset, so that the name is no longer pending when the error is
  // raised.
  bool handled = defineHandled_;
  pendingDefine_.clear();
  defineHandled_ = false;
  if (!handled) PropertyError(propPath_);
}

void TReader::ReadPropValue(TPersistent* instance, const PropInfo& prop) {
  using w9x::vcl::SInvalidPropertyValue;
  // Throws on every call although its type is void. The code after it depends on that, for
  // instance to avoid shifting by a negative index.
  auto bad = [&]() -> void {
    throw EReadError(std::string(SInvalidPropertyValue) + ": " + propPath_);
  };
  switch (prop.kind) {
    case PropKind::Integer: {
      // An integer may be stored as a name from the property's table; a name missing from the
      // table is an error, not zero.
      if (NextValue() == vaIdent) {
        std::string ident = ReadIdent();
        for (const auto& iv : prop.identValues)
          if (w9x::vcl::SameText(iv.name, ident)) {
            prop.setOrd(instance, iv.value);
            return;
          }
        bad();
      }
      prop.setOrd(instance, ReadInteger());
      return;
    }
    case PropKind::Bool: {
      // Stricter than ReadBoolean, which would take any other kind for false.
      TValueType v = ReadValue();
      if (v != vaTrue && v != vaFalse) bad();
      prop.setOrd(instance, v == vaTrue);
      return;
    }
    case PropKind::String:
      prop.setStr(instance, ReadString());
      return;
    case PropKind::Enum: {
      int index = IdentIndex(prop.idents, ReadIdent());
      if (index < 0) bad();
      prop.setOrd(instance, index);
      return;
    }
    case PropKind::Set: {
      std::int64_t bits = 0;
      for (const std::string& ident : ReadSetIdents()) {
        int index = IdentIndex(prop.idents, ident);
        if (index < 0) bad();
        // The bit number is the name's position in the table: the first and third names give 1 | 4
        // = 5. The property is set only once all names are known, so a bad name leaves it as it
        // was.
        bits |= std::int64_t{1} << index;
      }
      prop.setOrd(instance, bits);
      return;
    }
    case PropKind::Component: {
      std::string name = ReadIdent();
      if (name == "nil") {
        prop.setComp(instance, nullptr);
        return;
      }
      auto* component = dynamic_cast<TComponent*>(instance);
      if (!component) bad();
      // The component named here may come later in the stream, so the reference waits for
      // ResolveFixups. The entry keeps a pointer to the property's description, which must live
      // until then.
      fixups_.push_back(Fixup{component, &prop, name});
      return;
    }
    case PropKind::Event: {
      std::string name = ReadIdent();
      auto* component = dynamic_cast<TComponent*>(instance);
      if (name == "nil") {
        prop.clearEvent(instance);
        // The recorded name is what TWriter later stores for the event, so it must change together
        // with the handler.
        if (component) component->SetBoundHandler(prop.name, "");
        return;
      }
      // Handlers are methods of the root's class and are bound to the root, whichever component
      // the event belongs to. Without a root no handler can be found.
      const w9x::vcl::MethodInfo* method = root_ ? root_->ClassType().FindMethod(name) : nullptr;
      if (!method)
        throw EReadError(std::string(Format(w9x::vcl::SMethodNotFound, {name})) + " (" +
                         (root_ ? root_->ClassName() : std::string("?")) + ")");
      // Checked before binding, since a method of another event type would be called with the
      // wrong arguments.
      if (method->type != prop.eventType) throw EReadError(w9x::vcl::SWrongHandler, {name, prop.name});
      prop.setEvent(instance, method->bind(root_));
      if (component) component->SetBoundHandler(prop.name, method->name);
      return;
    }
    case PropKind::Object:
      bad();
  }
}

void TReader::ReadChildren(TComponent* parent) {
  while (!EndOfList()) ReadComponent(parent);
  ReadListEnd();
}

TComponent* TReader::ReadComponent(TComponent* parent) {
  // The root counts as the first level, so 63 nested components below it are accepted and a 64th
  // is refused before any of it is read.
  if (nesting_ + 1 >= kMaxNesting) throw EReadError(w9x::vcl::SInvalidImage);
  // Lowers the count on every way out, exceptions included.
  struct Level {
    int& nesting;
    explicit Level(int& n) : nesting(++n) {}
    ~Level() { --nesting; }
  } level(nesting_);
  // The prefix stands where the class name's length byte would be. Lengths from 240 up therefore
  // read as a prefix, and class names must stay shorter than that.
  if ((NextValue() & kFilerFlagsMask) == kFilerFlagsMask) {
    std::uint8_t flags = static_cast<std::uint8_t>(ReadValue());
    if (flags & kChildPos) ReadInteger();
  }
  std::string className = ReadStr();
  std::string name = ReadStr();
  w9x::vcl::TClass cls = w9x::vcl::FindClass(className);
  // The class name comes from the stream, so it must be a known class, descend from TComponent and
  // allow creation before anything is made.
  if (!cls || !cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate())
    throw EClassNotFound(w9x::vcl::SClassNotFound, {className});
  // The root owns each component, however deep it sits; the component above it becomes its parent
  // only.
  TComponent* component = cls->Create(root_);
  component->SetComponentStateItem(csLoading, true);
  component->SetComponentStateItem(csReading, true);
  component->SetName(name);
  if (root_ && !name.empty()) {
    // If the root's class has a field of this name, it is pointed at the new component. A field of
    // another class refuses it, which ends the reading.
    if (const w9x::vcl::FieldInfo* field = root_->ClassType().FindField(name))
      if (!field->set(root_, component))
        throw EReadError("%s: %s ist keine %s", {name, className, field->fieldClass->ClassName()});
  }
  if (component->HasParent() && parent) component->SetParentComponent(parent);
  // Added before its children are read, so parents come before their children when Loaded is
  // called.
  loaded_.push_back(component);
  TComponent* savedOwner = owner_;
  TComponent* savedParent = parent_;
  owner_ = component;
  parent_ = component;
  ReadProperties(component);
  ReadChildren(component);
  owner_ = savedOwner;
  parent_ = savedParent;
  // Only csReading ends here. csLoading stays, because references to other components are still
  // open.
  component->SetComponentStateItem(csReading, false);
  return component;
}

// Needs the complete tree, so it runs after the last child is read. The root's own name is
// compared separately, ahead of the search among its components, and a property without a required
// class accepts any component.
void TReader::ResolveFixups() {
  for (const Fixup& f : fixups_) {
    TComponent* target = w9x::vcl::SameText(f.name, root_->Name()) ? root_ : root_->FindComponent(f.name);
    if (!target || (f.prop->refClass && !target->InheritsFrom(*f.prop->refClass)))
      throw EReadError(w9x::vcl::SInvalidReference, {f.name});
    f.prop->setComp(f.instance, target);
  }
  fixups_.clear();
}

// Fills a root that already exists; the class name in the stream is checked but creates nothing. A
// stream written for an ancestor class also fits.
void TReader::ReadRootComponent(TComponent* root) {
  ReadSignature();
  if ((NextValue() & kFilerFlagsMask) == kFilerFlagsMask) {
    std::uint8_t flags = static_cast<std::uint8_t>(ReadValue());
    if (flags & kChildPos) ReadInteger();
  }
  std::string className = ReadStr();
  std::string name = ReadStr();
  // The stream is for the root's class or one of its ancestors.
  const w9x::vcl::TMetaClass* cls = &root->ClassType();
  while (cls && !w9x::vcl::SameText(cls->ClassName(), className)) cls = cls->ClassParent();
  if (!cls) throw EReadError(w9x::vcl::SClassNotFound, {className});
  root_ = root;
  owner_ = root;
  parent_ = root;
  root->SetComponentStateItem(csLoading, true);
  root->SetComponentStateItem(csReading, true);
  // A name given beforehand wins over the stored one. This must come before ResolveFixups, which
  // matches references against the root's name.
  if (root->Name().empty()) root->SetName(name);
  loaded_.clear();
  loaded_.push_back(root);
  try {
    ReadProperties(root);
    ReadChildren(root);
    ResolveFixups();
  } catch (...) {
    // Takes every component read so far out of the loading state, then passes the error on. The
    // components already created are not freed here and remain owned by the root.
    for (TComponent* c : loaded_) {
      c->SetComponentStateItem(csReading, false);
      c->SetComponentStateItem(csLoading, false);
    }
    throw;
  }
  root->SetComponentStateItem(csReading, false);
  // Runs only after all references are set, so Loaded can use them. The root comes first.
  for (TComponent* c : loaded_) c->Loaded();
  loaded_.clear();
}

// ---- TWriter ---------------------------------------------------------------------------

void TWriter::WriteData(const void* buffer, std::int64_t count) { stream_.WriteBuffer(buffer, count); }

void TWriter::WriteValue(TValueType value) {
  std::uint8_t b = value;
  WriteData(&b, 1);
}

void TWriter::WriteListBegin() { WriteValue(vaList); }
void TWriter::WriteListEnd() { WriteValue(vaNull); }

void TWriter::WriteInteger(std::int32_t value) {
  if (value >= -128 && value <= 127) {
    WriteValue(vaInt8);
    std::int8_t v = static_cast<std::int8_t>(value);
    WriteData(&v, 1);
  } else if (value >= -32768 && value <= 32767) {
    WriteValue(vaInt16);
    // Goes through unsigned so that the shifts give the two's complement bytes, low one first:
    // -300 is written as 03 D4 FE.
    std::uint16_t v = static_cast<std::uint16_t>(value);
    std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    WriteData(b, 2);
  } else {
    WriteValue(vaInt32);
    std::uint32_t v = static_cast<std::uint32_t>(value);
    std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    WriteData(b, 4);
  }
}

void TWriter::WriteStr(const std::string& value) {
  // The length has to fit in one byte. Nothing of the string is written when it does not.
  if (value.size() > 255) throw EWriteError(w9x::vcl::SWriteError);
  std::uint8_t len = static_cast<std::uint8_t>(value.size());
  WriteData(&len, 1);
  WriteData(value.data(), len);
}

// 255 characters still take the short form; 256 are written as 0C 00 01 00 00 and then the text.
void TWriter::WriteString(const std::string& value) {
  if (value.size() <= 255) {
    WriteValue(vaString);
    WriteStr(value);
    return;
  }
  WriteValue(vaLString);
  std::uint32_t len = static_cast<std::uint32_t>(value.size());
  std::uint8_t b[4] = {static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                       static_cast<std::uint8_t>(len >> 16), static_cast<std::uint8_t>(len >> 24)};
  WriteData(b, 4);
  WriteData(value.data(), static_cast<std::int64_t>(value.size()));
}

void TWriter::WriteBoolean(bool value) { WriteValue(value ? vaTrue : vaFalse); }

void TWriter::WriteIdent(const std::string& ident) {
  if (w9x::vcl::SameText(ident, "False")) return WriteValue(vaFalse);
  if (w9x::vcl::SameText(ident, "True")) return WriteValue(vaTrue);
  if (w9x::vcl::SameText(ident, "nil")) return WriteValue(vaNil);
  WriteValue(vaIdent);
  WriteStr(ident);
}

void TWriter::WriteBinary(const std::vector<std::uint8_t>& data) {
  WriteValue(vaBinary);
  std::uint32_t len = static_cast<std::uint32_t>(data.size());
  std::uint8_t b[4] = {static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                       static_cast<std::uint8_t>(len >> 16), static_cast<std::uint8_t>(len >> 24)};
  WriteData(b, 4);
  WriteData(data.data(), static_cast<std::int64_t>(data.size()));
}

void TWriter::WriteSignature() { WriteData(w9x::vcl::kFilerSignature, 4); }

// The path gives the properties of inner objects their dotted names, such as "Font.Name". The 255
// character limit of WriteStr applies to path and name together.
void TWriter::WritePropName(const std::string& name) { WriteStr(propPath_ + name); }

void TWriter::DefineProperty(const std::string& name, const TReaderProc&, const TWriterProc& write, bool hasData) {
  // Writes neither name nor value without data, since a name alone would make the reader take the
  // next name for its value.
  if (!hasData || !write) return;
  WritePropName(name);
  write(*this);
}

// Writes a name only once a value is certain to follow, so the cases that return early leave the
// property out as a whole.
void TWriter::WriteProperty(TPersistent* instance, const PropInfo& prop) {
  switch (prop.kind) {
    case PropKind::Integer: {
      std::int64_t v = prop.getOrd(instance);
      WritePropName(prop.name);
      // The first table name with this value is preferred to the number.
      for (const auto& iv : prop.identValues)
        if (iv.value == v) return WriteIdent(iv.name);
      return WriteInteger(static_cast<std::int32_t>(v));
    }
    case PropKind::Bool:
      WritePropName(prop.name);
      return WriteBoolean(prop.getOrd(instance) != 0);
    case PropKind::String:
      WritePropName(prop.name);
      return WriteString(prop.getStr(instance));
    case PropKind::Enum: {
      std::int64_t v = prop.getOrd(instance);
      if (v < 0 || v >= static_cast<std::int64_t>(prop.idents.size())) return;
      WritePropName(prop.name);
      return WriteIdent(prop.idents[static_cast<std::size_t>(v)]);
    }
    case PropKind::Set: {
      std::int64_t bits = prop.getOrd(instance);
      WritePropName(prop.name);
      WriteValue(vaSet);
      for (std::size_t i = 0; i < prop.idents.size(); ++i)
        if (bits & (std::int64_t{1} << i)) WriteStr(prop.idents[i]);
      // The empty name ends the set, and is needed even when no bit is set.
      return WriteStr("");
    }
    case PropKind::Object: {
      TPersistent* sub = prop.getObj(instance);
      if (!sub) return;
      // An object writes no entry of its own. Its properties join the component's list under a
      // longer path, which is put back afterwards for the next property.
      std::string saved = propPath_;
      propPath_ += prop.name + ".";
      WriteProperties(sub);
      propPath_ = saved;
      return;
    }
    case PropKind::Component: {
      TComponent* ref = prop.getComp(instance);
      // A reference is stored by name, so one to an unnamed component cannot be written and is
      // left out.
      if (!ref || ref->Name().empty()) return;
      WritePropName(prop.name);
      return WriteIdent(ref->Name());
    }
    case PropKind::Event: {
      auto* component = dynamic_cast<TComponent*>(instance);
      if (!component || !prop.eventAssigned(instance)) return;
      auto it = component->BoundHandlers().find(prop.name);
      // An event that is assigned but has no recorded handler name is left out, as the name cannot
      // be worked out from the handler.
      if (it == component->BoundHandlers().end()) return;
      WritePropName(prop.name);
      return WriteIdent(it->second);
    }
  }
}

// Does not end the list, because properties of inner objects are written through here too and
// share the list of their component. WriteComponent ends it.
void TWriter::WriteProperties(TPersistent* instance) {
  for (const PropInfo* prop : instance->ClassType().Properties())
    if (prop->IsStored(instance)) WriteProperty(instance, *prop);
  instance->DefineProperties(*this);
}

void TWriter::WriteComponent(TComponent* component) {
  component->SetComponentStateItem(csWriting, true);
  WriteStr(component->ClassName());
  WriteStr(component->Name());
  std::string saved = propPath_;
  propPath_.clear();
  WriteProperties(component);
  propPath_ = saved;
  // This zero byte is the empty property name that ends the properties; the one after GetChildren
  // ends the children. Both are written even when there are none.
  WriteListEnd();
  component->GetChildren([this](TComponent* child) { WriteComponent(child); }, root_);
  WriteListEnd();
  component->SetComponentStateItem(csWriting, false);
}

void TWriter::WriteRootComponent(TComponent* root) {
  // Set before the components are written, as WriteComponent hands it to GetChildren.
  root_ = root;
  WriteSignature();
  WriteComponent(root);
}

namespace w9x::vcl {

void ReadComponentImage(const std::vector<std::uint8_t>& image, TComponent* root) {
  TMemoryStream stream(image);
  TReader reader(stream);
  reader.ReadRootComponent(root);
}

std::vector<std::uint8_t> WriteComponentImage(TComponent* root) {
  TMemoryStream stream;
  // The writer keeps only a reference to the stream, so the stream has to be declared first and
  // outlive it.
  TWriter writer(stream);
  writer.WriteRootComponent(root);
  return stream.Bytes();
}

bool InitInheritedComponent(TComponent* root) {
  const std::string& name = root->ClassName();
  // A class without a form description is a normal case and gives false; a description that is
  // present but malformed raises an error instead.
  if (!TResourceStream::Exists(MainInstance(), name, RT_RCDATA)) return false;
  TResourceStream stream(MainInstance(), name, RT_RCDATA);
  TReader reader(stream);
  reader.ReadRootComponent(root);
  return true;
}

}  // namespace w9x::vcl
