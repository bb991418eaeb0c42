// The check list box keeps its items in a stored format of its own ("InternalVersion",
// then "Strings"), which its readers take from whatever stream holds the control. Any
// value bytes must give a control or one of the library's exceptions, and what was read
// must write out as it reads back (vcl/fuzz/StreamFuzzing.h).
//
// The input: a mode byte (bit 0: "InternalVersion" is stored, bit 1: after "Strings"), the
// length of the version's value bytes, those bytes, and the rest as the value of "Strings".

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "checklist/myctrl.h"
#include "vcl/fuzz/StreamFuzzing.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutStr(Bytes& b, const std::string& s) {
  b.push_back(static_cast<std::uint8_t>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}

// A form holding one check list box "Steps" whose stream properties are `props`.
Bytes FormImage(const Bytes& props) {
  Bytes image{'T', 'P', 'F', '0'};
  PutStr(image, "TForm");
  PutStr(image, "Stored");
  image.push_back(vaNull);
  PutStr(image, "TmyCheckListBox");
  PutStr(image, "Steps");
  image.insert(image.end(), props.begin(), props.end());
  image.insert(image.end(), {vaNull, vaNull, vaNull});
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  w9x::vcl::fuzzing::StartHeadless();
  TmyCheckListBox::StaticClass();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t mode = data[0];
  const std::size_t versionSize = std::min<std::size_t>(data[1], size - 2);
  const Bytes version(data + 2, data + 2 + versionSize);
  const Bytes strings(data + 2 + versionSize, data + size);

  Bytes props;
  auto putVersion = [&] {
    if (!(mode & 1)) return;
    PutStr(props, "InternalVersion");
    props.insert(props.end(), version.begin(), version.end());
  };
  if (!(mode & 2)) putVersion();
  PutStr(props, "Strings");
  props.insert(props.end(), strings.begin(), strings.end());
  if (mode & 2) putVersion();

  w9x::vcl::fuzzing::CheckStream(FormImage(props), [] { return Create<TForm>(nullptr); });
  return 0;
}
