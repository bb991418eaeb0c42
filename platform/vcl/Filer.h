#pragma once
// The binary component stream: "TPF0", then for each component its class name and name as
// short strings, its properties (a short-string name, then a value) up to an empty name,
// its children up to an empty name. Values start with their kind.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Streams.h"

enum TValueType : std::uint8_t {
  vaNull = 0x00,
  vaList = 0x01,
  vaInt8 = 0x02,
  vaInt16 = 0x03,
  vaInt32 = 0x04,
  vaExtended = 0x05,
  vaString = 0x06,
  vaIdent = 0x07,
  vaFalse = 0x08,
  vaTrue = 0x09,
  vaBinary = 0x0A,
  vaSet = 0x0B,
  vaLString = 0x0C,
  vaNil = 0x0D,
  vaCollection = 0x0E,
};

namespace w9x::vcl {
inline constexpr char kFilerSignature[4] = {'T', 'P', 'F', '0'};
struct PropInfo;
}  // namespace w9x::vcl

using TReaderProc = std::function<void(TReader& reader)>;
using TWriterProc = std::function<void(TWriter& writer)>;

class TFiler : public TObject {
  W9X_CLASS(TFiler, TObject)
  explicit TFiler(TStream& stream) : stream_(stream) {}
  // Called by DefineProperties: the reader calls `read` when the stream holds a property of
  // that name; the writer writes the name and calls `write` when `hasData`.
  virtual void DefineProperty(const std::string& name, const TReaderProc& read, const TWriterProc& write,
                              bool hasData) = 0;
  TComponent* Root() const { return root_; }
  TStream& Stream() { return stream_; }

 protected:
  TStream& stream_;
  TComponent* root_ = nullptr;
};

class TReader : public TFiler {
  W9X_CLASS(TReader, TFiler)
  using TFiler::TFiler;
  ~TReader() override;

  void DefineProperty(const std::string& name, const TReaderProc& read, const TWriterProc& write,
                      bool hasData) override;

  TValueType ReadValue();
  TValueType NextValue();
  bool EndOfList();
  void ReadListBegin();
  void ReadListEnd();
  // vaInt8, vaInt16 or vaInt32 (signed, little-endian); EReadError for any other kind.
  std::int32_t ReadInteger();
  // vaString or vaLString.
  std::string ReadString();
  // True when the value kind is vaTrue, false for any other kind (one byte is taken).
  bool ReadBoolean();
  // vaIdent, or the words vaFalse, vaTrue and vaNil stand for.
  std::string ReadIdent();
  std::vector<std::uint8_t> ReadBinary();
  // vaSet: identifiers up to an empty one.
  std::vector<std::string> ReadSetIdents();
  double ReadFloat();
  std::string ReadStr();  // a short string: a length byte, then the characters
  void ReadSignature();
  void SkipValue();

  // Reads the stream into `root` (created already): its properties, its children created
  // by class name and owned by it, then the references between them and Loaded for each.
  void ReadRootComponent(TComponent* root);
  // One component below `parent` (for tests and nested reading).
  TComponent* ReadComponent(TComponent* parent);

  // The component whose properties are being read; the parent of controls read next.
  TComponent* Owner() const { return owner_; }
  TComponent* Parent() const { return parent_; }

 private:
  struct Fixup {
    TComponent* instance;
    const w9x::vcl::PropInfo* prop;
    std::string name;
  };
  void ReadProperties(TPersistent* instance);
  void ReadProperty(TPersistent* instance);
  void ReadPropValue(TPersistent* instance, const w9x::vcl::PropInfo& prop);
  void ReadChildren(TComponent* parent);
  void ResolveFixups();
  [[noreturn]] void PropertyError(const std::string& name);
  void ReadData(void* buffer, std::int64_t count);

  TComponent* owner_ = nullptr;
  TComponent* parent_ = nullptr;
  std::string propPath_;       // the full name of the property being read
  std::string pendingDefine_;  // the name DefineProperty calls are matched against
  bool defineHandled_ = false;
  int nesting_ = 0;  // the components being read below the root
  std::vector<Fixup> fixups_;
  std::vector<TComponent*> loaded_;
};

class TWriter : public TFiler {
  W9X_CLASS(TWriter, TFiler)
  using TFiler::TFiler;

  void DefineProperty(const std::string& name, const TReaderProc& read, const TWriterProc& write,
                      bool hasData) override;

  void WriteValue(TValueType value);
  void WriteListBegin();
  void WriteListEnd();
  // The smallest of vaInt8, vaInt16 and vaInt32 that holds the value (202 is 03 CA 00).
  void WriteInteger(std::int32_t value);
  // vaString up to 255 characters, vaLString beyond.
  void WriteString(const std::string& value);
  void WriteBoolean(bool value);
  void WriteIdent(const std::string& ident);
  void WriteBinary(const std::vector<std::uint8_t>& data);
  void WriteStr(const std::string& value);
  void WriteSignature();

  void WriteRootComponent(TComponent* root);
  void WriteComponent(TComponent* component);
  void WriteProperties(TPersistent* instance);
  void WritePropName(const std::string& name);

 private:
  void WriteProperty(TPersistent* instance, const w9x::vcl::PropInfo& prop);
  void WriteData(const void* buffer, std::int64_t count);
  std::string propPath_;
};

namespace w9x::vcl {
// Reads a root component from a whole stream image (as embedded in the program).
void ReadComponentImage(const std::vector<std::uint8_t>& image, TComponent* root);
std::vector<std::uint8_t> WriteComponentImage(TComponent* root);
// Reads the form description resource named after the class of `root` into it; false when
// the program holds none.
bool InitInheritedComponent(TComponent* root);
}  // namespace w9x::vcl
