// Form descriptions as text go through the compiler at every build, and streams go back to
// text for reading them. Any text must compile or give an error; what compiles must turn
// into text that compiles to the same stream.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FormText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const w9x::formc::Result compiled = w9x::formc::TextToBinary(text);
  if (!compiled.error.empty()) return 0;
  std::string error;
  const std::string back = w9x::formc::BinaryToText(compiled.stream, &error);
  if (!error.empty()) {
    std::fprintf(stderr, "the compiler's stream does not go back to text: %s\n", error.c_str());
    std::abort();
  }
  const w9x::formc::Result again = w9x::formc::TextToBinary(back);
  if (again.stream != compiled.stream) {
    std::fprintf(stderr, "text from the stream compiles otherwise (%s):\n%s\n", again.error.c_str(), back.c_str());
    std::abort();
  }
  return 0;
}
