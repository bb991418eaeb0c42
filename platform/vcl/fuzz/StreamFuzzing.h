#pragma once
// What the fuzz targets of component streams share: a headless run in a prefix of its own,
// and the check that a stream reads into a component or one of the library's exceptions,
// and that what was read writes out as a stream that reads back and then stays the same.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FormText.h"
#include "base/Prefix.h"
#include "testing/FuzzTempFolder.h"
#include "vcl/Vcl.h"

namespace w9x::vcl::fuzzing {

// For LLVMFuzzerInitialize: no display, and a prefix in a temporary folder that goes at exit.
inline void StartHeadless() {
  static w9x::testing::FuzzTempFolder folder("w9x-stream-fuzz");
  ::setenv("W9X_DISPLAY", "headless", 1);
  ::setenv("W9X_PREFIX", (folder.Path() / "prefix").c_str(), 1);
  w9x::rtl::ResetPrefixCache();
}

[[noreturn]] inline void Fault(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

struct Outcome {
  bool read = false;
  std::string error;                  // the library's message when it refused the stream
  std::vector<std::uint8_t> written;  // the stream the writer makes of what was read
};

// `makeRoot` gives a fresh root for each reading; it is freed afterwards.
using RootMaker = std::function<TComponent*()>;

inline Outcome ReadWrite(const std::vector<std::uint8_t>& image, const RootMaker& makeRoot) {
  Outcome out;
  TComponent* root = makeRoot();
  try {
    ReadComponentImage(image, root);
    out.read = true;
    out.written = WriteComponentImage(root);
  } catch (const Exception& e) {
    if (out.read) Fault("the writer refused what the reader took", e.Message());
    out.error = e.Message();
  }
  root->Free();
  return out;
}

// The first stream written may differ from the input's reading where the input holds what
// no writer makes (a control inside a label stays without a parent and is written beside
// the form's own); from then on writing and reading must agree.
inline void CheckStream(const std::vector<std::uint8_t>& image, const RootMaker& makeRoot) {
  auto again = [&](const std::vector<std::uint8_t>& written) {
    Outcome next = ReadWrite(written, makeRoot);
    if (!next.read) Fault("the reader refused what the writer made", next.error + "\n" + formc::BinaryToText(written));
    return next.written;
  };
  const Outcome first = ReadWrite(image, makeRoot);
  if (!first.read) return;
  const std::vector<std::uint8_t> second = again(first.written);
  if (second == first.written) return;
  const std::vector<std::uint8_t> third = again(second);
  if (third != second)
    Fault("writing what was read changes it",
          formc::BinaryToText(second) + "--- then ---\n" + formc::BinaryToText(third));
}

}  // namespace w9x::vcl::fuzzing
