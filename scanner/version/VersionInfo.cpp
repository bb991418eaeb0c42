// versioninfo OUT FILE-VERSION PRODUCT-VERSION LANGUAGE CODEPAGE [KEY=VALUE ...]
//
// Writes a program's version resource: the fixed file information with the two versions
// (a.b.c.d), one string table for LANGUAGE and CODEPAGE (hexadecimal and decimal, as in
// "0407 1252") holding the KEY=VALUE strings, and the translation entry that names it.
// Keys and values are printable ASCII, which stand for themselves in UTF-16.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as Windows reads it: 04E4h becomes E4 04.
void PutWord(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutDword(Bytes& out, std::uint32_t v) {
  PutWord(out, static_cast<std::uint16_t>(v & 0xFFFF));
  PutWord(out, static_cast<std::uint16_t>(v >> 16));
}
// The cast to an unsigned byte comes first so that no character is sign-extended. The terminating
// zero is written even for an empty text.
void PutText(Bytes& out, const std::string& text) {
  for (char c : text) PutWord(out, static_cast<std::uint8_t>(c));
  PutWord(out, 0);
}
// Pads relative to the start of this buffer. That also holds once the block is nested, because
// Block puts each child at a multiple of four.
void Align(Bytes& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

// One block: length, value length, type (0 binary, 1 text), key, value, children.
Bytes Block(const std::string& key, std::uint16_t valueLength, std::uint16_t type, const Bytes& value,
            const std::vector<Bytes>& children) {
  Bytes out;
  // A placeholder: the length is known only when the children are in, and is filled in at the end.
  PutWord(out, 0);
  PutWord(out, valueLength);
  PutWord(out, type);
  PutText(out, key);
  Align(out);
  out.insert(out.end(), value.begin(), value.end());
  for (const Bytes& child : children) {
    // Padding goes before a child and not after the last one, so it never counts towards the
    // length at the block's end. "Translation" takes 6 + 24 = 30 bytes, is padded to 32, and with
    // its value has length 36.
    Align(out);
    out.insert(out.end(), child.begin(), child.end());
  }
  out[0] = static_cast<std::uint8_t>(out.size() & 0xFF);
  out[1] = static_cast<std::uint8_t>(out.size() >> 8);
  return out;
}

bool Printable(const std::string& s) {
  for (unsigned char c : s) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

bool ParseVersion(const std::string& text, std::uint32_t& ms, std::uint32_t& ls) {
  unsigned a, b, c, d;
  char tail;
  if (std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) != 4) return false;
  if (a > 0xFFFF || b > 0xFFFF || c > 0xFFFF || d > 0xFFFF) return false;
  ms = a << 16 | b;
  ls = c << 16 | d;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr << "usage: versioninfo OUT FILE-VERSION PRODUCT-VERSION LANGUAGE CODEPAGE [KEY=VALUE ...]\n";
    return 2;
  }
  std::uint32_t fileMs, fileLs, productMs, productLs;
  if (!ParseVersion(argv[2], fileMs, fileLs) || !ParseVersion(argv[3], productMs, productLs)) {
    std::cerr << "versioninfo: a version is four numbers a.b.c.d\n";
    return 1;
  }
  const std::uint32_t language = std::stoul(argv[4], nullptr, 16);
  const std::uint32_t codepage = std::stoul(argv[5], nullptr, 10);
  // Eight hexadecimal digits and the terminator; the masks keep each half at four digits.
  char tableKey[9];
  std::snprintf(tableKey, sizeof tableKey, "%04X%04X", language & 0xFFFF, codepage & 0xFFFF);

  std::vector<Bytes> strings;
  for (int i = 6; i < argc; ++i) {
    const std::string pair = argv[i];
    const auto eq = pair.find('=');
    // The first '=' separates key and value, so a value may be empty or contain further '=' signs,
    // but a key may not be empty.
    if (eq == std::string::npos || eq == 0 || !Printable(pair)) {
      std::cerr << "versioninfo: strings are printable KEY=VALUE pairs: " << pair << "\n";
      return 1;
    }
    const std::string value = pair.substr(eq + 1);
    Bytes text;
    PutText(text, value);
    strings.push_back(Block(pair.substr(0, eq), static_cast<std::uint16_t>(value.size() + 1), 1, text, {}));
  }

  Bytes fixed;
  for (std::uint32_t v : {0xFEEF04BDu, 0x00010000u, fileMs, fileLs, productMs, productLs, 0x3Fu, 0u,
                          0x4u /* 32-bit Windows */, 0x1u /* application */, 0u, 0u, 0u}) {
    PutDword(fixed, v);
  }
  Bytes translation;
  PutWord(translation, static_cast<std::uint16_t>(language));
  PutWord(translation, static_cast<std::uint16_t>(codepage));

  // Built from the inside out, because a parent copies the finished bytes of its children.
  const Bytes table = Block(tableKey, 0, 1, {}, strings);
  const Bytes stringInfo = Block("StringFileInfo", 0, 1, {}, {table});
  const Bytes var = Block("Translation", 4, 0, translation, {});
  const Bytes varInfo = Block("VarFileInfo", 0, 1, {}, {var});
  const Bytes root = Block("VS_VERSION_INFO", static_cast<std::uint16_t>(fixed.size()), 0, fixed,
                           {stringInfo, varInfo});

  // Opened only after all arguments have been checked, so a bad one leaves an existing file
  // untouched.
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(root.data()), static_cast<std::streamsize>(root.size()));
  // A failed open or write leaves the stream in an error state, so this one test covers them too.
  if (!out.flush()) {
    std::cerr << "versioninfo: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
