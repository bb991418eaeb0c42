/*
 * Converts form descriptions from text to the binary TPF0 stream and back. Parser goes through the
 * text once by recursive descent and hands each value to its Writer as soon as it is read, so the
 * stream grows in the order of the text; Dumper walks a stream by the same grammar and appends
 * text. Quoted text is UTF-8 outside and Windows-1252 in the stream, converted on the way. Both
 * directions count their nesting with Nested and stop at the first error by throwing; the two
 * functions at the end turn that into an error text and an empty result.
 */
#include "FormText.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "base/Cp1252.h"

namespace w9x::formc {

namespace {

// The kind byte in front of a value. These numbers are the stream format, so they cannot be
// renumbered. Two have a second use: vaNull ends property lists, child lists, lists and
// collections, and vaList opens an item of a collection.
enum : std::uint8_t {
  vaNull = 0x00, vaList = 0x01, vaInt8 = 0x02, vaInt16 = 0x03, vaInt32 = 0x04, vaExtended = 0x05,
  vaString = 0x06, vaIdent = 0x07, vaFalse = 0x08, vaTrue = 0x09, vaBinary = 0x0A, vaSet = 0x0B,
  vaLString = 0x0C, vaNil = 0x0D, vaCollection = 0x0E,
};

// A type of its own, so that Parser::Run catches complaints about the input and lets other
// exceptions, such as a failed allocation, pass.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Objects inside objects and values inside lists, counted together. Real descriptions stay
// a few levels deep; the limit keeps a malformed one from exhausting the stack.
constexpr int kMaxNesting = 64;

// One level deeper for its lifetime.
class Nested {
 public:
  explicit Nested(int& level) : level_(level) {
    // Thrown before the count goes up: a constructor that throws gets no destructor call, so the
    // level would otherwise stay one too high. Level 64 is still reached; the 65th is refused.
    if (level_ >= kMaxNesting) throw ParseError("nested deeper than 64 levels");
    ++level_;
  }
  ~Nested() { --level_; }
  // A copy would count down a second time for one step up.
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;

 private:
  // The counter belongs to the Parser or Dumper, which outlives the guards on its call stack.
  int& level_;
};

// Knows how single values are encoded but not how they nest; the terminators of lists, sets and
// objects are written by Parser.
class Writer {
 public:
  std::vector<std::uint8_t> out;
  void Byte(std::uint8_t b) { out.push_back(b); }
  void Bytes(const void* p, std::size_t n) {
    auto* b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  // Lowest byte first: 300 in two bytes gives 2C 01. Negative numbers arrive converted to
  // unsigned, so their low bytes are the two's complement form.
  void Le(std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // The length is a single byte, hence the limit. An empty string is therefore one zero byte, the
  // same as vaNull, which is what lets a reader find the end of a property list or a set.
  void Str(const std::string& s) {
    if (s.size() > 255) throw ParseError("name longer than 255 characters: " + s.substr(0, 40));
    Byte(static_cast<std::uint8_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  // Takes the narrowest kind that holds the value: 127 becomes 02 7F, while 200 needs two bytes
  // and becomes 03 C8 00.
  void Integer(std::int64_t v) {
    if (v >= -128 && v <= 127) {
      Byte(vaInt8);
      Le(static_cast<std::uint32_t>(v), 1);
    } else if (v >= -32768 && v <= 32767) {
      Byte(vaInt16);
      Le(static_cast<std::uint32_t>(v), 2);
    } else {
      Byte(vaInt32);
      Le(static_cast<std::uint32_t>(v), 4);
    }
  }
  // The long form has a four-byte length and starts at 256 characters; 255 still fit the short
  // one.
  void String(const std::string& s) {
    if (s.size() <= 255) {
      Byte(vaString);
      Str(s);
    } else {
      Byte(vaLString);
      Le(static_cast<std::uint32_t>(s.size()), 4);
      Bytes(s.data(), s.size());
    }
  }
  // Builds the 80-bit extended format by hand: eight bytes of mantissa, then 15 bits of exponent
  // with the sign on top. 1.0 comes from frexp as 0.5 and exponent 1, so the mantissa is 2^63 and
  // the exponent 16383, giving seven zero bytes, then 80 FF 3F. Zero stays at ten zero bytes.
  void Extended(double v) {
    std::uint8_t b[10] = {};
    if (v != 0) {
      bool neg = v < 0;
      int exp;
      double m = std::frexp(std::fabs(v), &exp);  // m in [0.5, 1)
      // As m is at least 0.5 and below 1, the product lies from 2^63 up to below 2^64: it fits,
      // and the top bit is set as the format's explicit leading one.
      std::uint64_t mant = static_cast<std::uint64_t>(std::ldexp(m, 64));
      // One less than frexp's exponent, because the format counts the mantissa from 1 up to 2 and
      // not from 0.5 up to 1.
      int e = exp - 1 + 16383;
      for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(mant >> (8 * i));
      b[8] = static_cast<std::uint8_t>(e);
      b[9] = static_cast<std::uint8_t>(((e >> 8) & 0x7F) | (neg ? 0x80 : 0));
    }
    Byte(vaExtended);
    Bytes(b, 10);
  }
};

class Parser {
 public:
  explicit Parser(const std::string& text) : s_(text) {}

  // On an error the stream is emptied, so half a form is not handed out. The position comes from
  // where pos_ stood at the throw. rootClass may be filled even then, when the error is text after
  // a complete root object.
  Result Run() {
    Result r;
    try {
      w_.Bytes("TPF0", 4);
      SkipSpace();
      r.rootClass = Object();
      SkipSpace();
      if (pos_ < s_.size()) Fail("text after the last 'end'");
      r.stream = std::move(w_.out);
    } catch (const ParseError& e) {
      r.error = Where() + ": " + e.what();
      r.stream.clear();
    }
    return r;
  }

 private:
  // Counted from the start of the text when an error needs it, so parsing keeps no line count.
  // Both numbers start at 1, and columns count bytes: a character of two UTF-8 bytes advances the
  // column by two.
  std::string Where() const {
    int line = 1;
    int col = 1;
    for (std::size_t i = 0; i < pos_ && i < s_.size(); ++i) {
      if (s_[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    return std::to_string(line) + ":" + std::to_string(col);
  }
  [[noreturn]] void Fail(const std::string& what) { throw ParseError(what); }

  // Loops because a comment can be followed by more space or another comment. A single '/' is left
  // for the caller to reject.
  void SkipSpace() {
    for (;;) {
      while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      if (pos_ + 1 < s_.size() && s_[pos_] == '/' && s_[pos_ + 1] == '/') {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
        continue;
      }
      return;
    }
  }
  bool IdentChar(char c, bool first) const {
    // The casts matter: the character functions are undefined for negative values, which bytes of
    // a UTF-8 text can have where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (!first && std::isdigit(static_cast<unsigned char>(c)));
  }
  std::string Ident(bool dotted = false) {
    SkipSpace();
    std::size_t start = pos_;
    if (pos_ >= s_.size() || !IdentChar(s_[pos_], true)) Fail("a name was expected");
    while (pos_ < s_.size() && (IdentChar(s_[pos_], false) || (dotted && s_[pos_] == '.'))) ++pos_;
    return s_.substr(start, pos_ - start);
  }
  // The word must be given in lower case, as only the text is folded. It is consumed on a match
  // alone, though the space before it is skipped either way.
  bool Keyword(const char* word) {
    SkipSpace();
    std::size_t n = std::strlen(word);
    if (s_.size() - pos_ < n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(s_[pos_ + i])) != word[i]) return false;
    // Whole words only: without this a property called EndDate would be taken for 'end'.
    if (pos_ + n < s_.size() && IdentChar(s_[pos_ + n], false)) return false;
    pos_ += n;
    return true;
  }
  void Expect(char c) {
    SkipSpace();
    if (pos_ >= s_.size() || s_[pos_] != c) Fail(std::string("'") + c + "' was expected");
    ++pos_;
  }
  // Gives a zero byte at the end of the text, which the loops for lists and binary data test so
  // that they stop there.
  char Peek() {
    SkipSpace();
    return pos_ < s_.size() ? s_[pos_] : '\0';
  }

  // The text has the name first, the stream the class: "object Button1: TButton" writes TButton,
  // then Button1. Without a colon the one word is the class and the name is empty. The returned
  // class is used for the root alone.
  std::string Object() {
    Nested nested(nesting_);
    if (!Keyword("object") && !Keyword("inherited") && !Keyword("inline")) Fail("'object' was expected");
    std::string name = Ident();
    std::string cls;
    if (Peek() == ':') {
      ++pos_;
      cls = Ident();
    } else {
      cls = name;
      name.clear();
    }
    w_.Str(cls);
    w_.Str(name);
    for (;;) {
      SkipSpace();
      if (Keyword("end")) {
        w_.Byte(vaNull);  // end of the properties
        w_.Byte(vaNull);  // no children
        return cls;
      }
      // A look ahead: the word that opens a child ends the properties, but Object() wants to read
      // it itself, so the position goes back.
      std::size_t save = pos_;
      if (Keyword("object") || Keyword("inherited") || Keyword("inline")) {
        pos_ = save;
        break;
      }
      Property();
    }
    w_.Byte(vaNull);  // end of the properties
    // From here on only children are accepted; a property after the first child fails because
    // 'object' was expected.
    for (;;) {
      SkipSpace();
      if (Keyword("end")) break;
      Object();
    }
    w_.Byte(vaNull);  // end of the children
    return cls;
  }

  // Dots are allowed in the name, as in Font.Name, and go into the stream as part of it.
  void Property() {
    std::string name = Ident(true);
    w_.Str(name);
    Expect('=');
    Value();
  }

  // The first character decides the kind. Each branch writes its own kind byte and terminator, so
  // a caller adds nothing around it. Only the branches that recurse take a nesting level.
  void Value() {
    char c = Peek();
    if (c == '\'' || c == '#') {
      w_.String(StringValue());
    } else if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
      Number();
    } else if (c == '[') {
      ++pos_;
      w_.Byte(vaSet);
      while (Peek() != ']') {
        w_.Str(Ident());
        if (Peek() == ',') ++pos_;
        else if (Peek() != ']') Fail("',' or ']' was expected");
      }
      ++pos_;
      // The empty name that ends the set: [a, b] becomes 0B, 01 'a', 01 'b', 00.
      w_.Byte(0);
    } else if (c == '(') {
      Nested nested(nesting_);
      ++pos_;
      w_.Byte(vaList);
      while (Peek() != ')') {
        // Names the missing bracket; Value would stop here too, but with a complaint about a
        // missing name.
        if (Peek() == '\0') Fail("')' was expected");
        Value();
      }
      ++pos_;
      w_.Byte(vaNull);
    } else if (c == '{') {
      ++pos_;
      // Collected first, because the length stands in front of the bytes. Digits may be spread
      // over lines, since Peek skips space between them, even inside a pair.
      std::vector<std::uint8_t> data;
      std::string digits;
      while (Peek() != '}') {
        if (Peek() == '\0') Fail("'}' was expected");
        char d = s_[pos_++];
        if (!std::isxdigit(static_cast<unsigned char>(d))) Fail("a hexadecimal digit was expected");
        digits += d;
        if (digits.size() == 2) {
          data.push_back(static_cast<std::uint8_t>(std::stoi(digits, nullptr, 16)));
          digits.clear();
        }
      }
      ++pos_;
      if (!digits.empty()) Fail("an odd number of hexadecimal digits");
      w_.Byte(vaBinary);
      w_.Le(static_cast<std::uint32_t>(data.size()), 4);
      w_.Bytes(data.data(), data.size());
    } else if (c == '<') {
      Nested nested(nesting_);
      ++pos_;
      w_.Byte(vaCollection);
      // Two kinds of end follow each other here: a vaNull closes the properties of an item, and
      // one more after the last item closes the collection. An empty collection is thus 0E 00.
      while (Peek() != '>') {
        if (!Keyword("item")) Fail("'item' was expected");
        w_.Byte(vaList);
        while (!Keyword("end")) Property();
        w_.Byte(vaNull);
      }
      ++pos_;
      w_.Byte(vaNull);
    } else {
      std::string ident = Ident(true);
      std::string lower;
      // Folded for the comparison with true, false and nil; any other identifier is written with
      // the spelling of the text.
      for (char ch : ident) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (lower == "true") {
        w_.Byte(vaTrue);
      } else if (lower == "false") {
        w_.Byte(vaFalse);
      } else if (lower == "nil") {
        w_.Byte(vaNil);
      } else {
        w_.Byte(vaIdent);
        w_.Str(ident);
      }
    }
  }

  // Quoted characters gather in utf8 until they can be converted together, while '#' codes go to
  // out as they are, being Windows-1252 bytes already. 'It''s'#13 gives It's and a byte 0Dh.
  std::string StringValue() {
    std::string utf8;
    std::string out;
    auto flush = [&]() {
      if (utf8.empty()) return;
      auto converted = w9x::rtl::Utf8ToCp1252(utf8);
      if (!converted) Fail("a text that Windows-1252 cannot hold");
      out += *converted;
      utf8.clear();
    };
    SkipSpace();
    // Parts that touch ('a'#13'b') or stand on both sides of a '+' make one text.
    for (;;) {
      if (pos_ < s_.size() && s_[pos_] == '\'') {
        ++pos_;
        for (;;) {
          if (pos_ >= s_.size() || s_[pos_] == '\n') Fail("unterminated string");
          if (s_[pos_] == '\'') {
            // Two quotes in a row stand for one quote inside the text; a single one ends the part.
            if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
              utf8 += '\'';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          utf8 += s_[pos_++];
        }
      } else if (pos_ < s_.size() && s_[pos_] == '#') {
        ++pos_;
        std::size_t start = pos_;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        // At most three digits, which also keeps stoi within its range.
        if (start == pos_ || pos_ - start > 3) Fail("a character code was expected after '#'");
        int code = std::stoi(s_.substr(start, pos_ - start));
        if (code > 255) Fail("a character code above 255");
        // The quoted characters before the code must reach out first, or the order would change.
        flush();
        out += static_cast<char>(code);
      } else {
        Fail("a string was expected");
      }
      if (pos_ < s_.size() && (s_[pos_] == '\'' || s_[pos_] == '#')) continue;
      // A '+' may follow after space or on the next line. If there is none, the position goes
      // back, so the text ends right after its last part; 'a' 'b' in a list are therefore two
      // values.
      std::size_t save = pos_;
      SkipSpace();
      if (pos_ < s_.size() && s_[pos_] == '+') {
        ++pos_;
        SkipSpace();
        continue;
      }
      pos_ = save;
      break;
    }
    flush();
    return out;
  }

  void Number() {
    SkipSpace();
    std::size_t start = pos_;
    bool neg = false;
    // The sign is remembered for the hexadecimal branch; the decimal conversions read it again
    // from the text, which is cut from start.
    if (s_[pos_] == '-' || s_[pos_] == '+') neg = s_[pos_++] == '-';
    if (pos_ < s_.size() && s_[pos_] == '$') {
      ++pos_;
      std::size_t h = pos_;
      while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      if (h == pos_ || pos_ - h > 8) Fail("a hexadecimal number of 1 to 8 digits was expected");
      // The eight digits are a 32-bit pattern, so $FFFFFFFF is -1 while $FF is 255.
      std::int64_t v = static_cast<std::int32_t>(std::stoul(s_.substr(h, pos_ - h), nullptr, 16));
      w_.Integer(neg ? -v : v);
      return;
    }
    std::size_t d = pos_;
    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    if (d == pos_) Fail("a number was expected");
    // A point or an exponent makes the value a float whatever its size: 2 is written as vaInt8,
    // 2.0 as vaExtended. A reader of the stream sees the difference.
    bool isFloat = false;
    if (pos_ < s_.size() && s_[pos_] == '.') {
      isFloat = true;
      ++pos_;
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      isFloat = true;
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '-' || s_[pos_] == '+')) ++pos_;
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    std::string text = s_.substr(start, pos_ - start);
    // The conversions raise their own exception for what a double or a long long cannot hold.
    try {
      if (isFloat) {
        w_.Extended(std::stod(text));
        return;
      }
      long long v = std::stoll(text);
      // This throw passes the handler below, as ParseError is no std::out_of_range. That handler
      // is for numbers that already fail in stoll or stod.
      if (v < INT32_MIN || v > INT32_MAX) Fail("an integer outside the 32-bit range");
      w_.Integer(v);
    } catch (const std::out_of_range&) {
      Fail(isFloat ? "a number outside the range of a double" : "an integer outside the 32-bit range");
    }
  }

  // A reference, so the text must outlive the parser.
  const std::string& s_;
  std::size_t pos_ = 0;
  int nesting_ = 0;
  Writer w_;
};

// ---- Binary to text ------------------------------------------------------------------------
class Dumper {
 public:
  explicit Dumper(const std::vector<std::uint8_t>& b) : b_(b) {}
  // The root has to fill the stream exactly; bytes left over are an error, just as text after the
  // last 'end' is for Parser.
  std::string Run() {
    if (b_.size() < 4 || std::memcmp(b_.data(), "TPF0", 4) != 0) throw ParseError("no TPF0 signature");
    pos_ = 4;
    Object(0);
    if (pos_ != b_.size()) throw ParseError("bytes after the root object");
    return out_;
  }

 private:
  std::uint8_t Byte() {
    if (pos_ >= b_.size()) throw ParseError("the stream ends early");
    return b_[pos_++];
  }
  std::uint32_t Le(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return v;
  }
  std::string Raw(std::size_t n) {
    // Compares with what is left instead of adding to pos_, so a huge length read from the stream
    // cannot wrap around, and it is refused before anything is allocated.
    if (b_.size() - pos_ < n) throw ParseError("the stream ends early");
    std::string s(reinterpret_cast<const char*>(b_.data() + pos_), n);
    pos_ += n;
    return s;
  }
  std::string Str() { return Raw(Byte()); }
  void Indent(int depth) { out_.append(static_cast<std::size_t>(depth) * 2, ' '); }
  // Control characters leave the quotes and become codes: a, carriage return, b gives 'a'#13'b',
  // whose touching parts Parser joins again. Quotes are doubled, and the other bytes are converted
  // to UTF-8 one at a time, which works as Windows-1252 has one byte per character.
  static std::string Quote(const std::string& cp1252) {
    std::string out;
    bool inQuote = false;
    for (unsigned char c : cp1252) {
      if (c < 32) {
        if (inQuote) out += '\'';
        inQuote = false;
        out += "#" + std::to_string(c);
        continue;
      }
      if (!inQuote) out += '\'';
      inQuote = true;
      if (c == '\'') out += '\'';
      out += w9x::rtl::Cp1252ToUtf8(std::string(1, static_cast<char>(c)));
    }
    if (inQuote) out += '\'';
    // An empty text still needs its quotes, or the property would have no value when read back.
    if (out.empty()) out = "''";
    return out;
  }
  void Object(int depth) {
    Nested nested(nesting_);
    // A first byte from F0h up holds flags in front of the class name; a lower one is already the
    // length of that name. at() throws at the end of the stream, and BinaryToText reports that
    // like the other errors.
    if ((b_.at(pos_) & 0xF0) == 0xF0) {
      std::uint8_t flags = Byte();
      if (flags & 2) Value(depth);
    }
    std::string cls = Str();
    std::string name = Str();
    Indent(depth);
    out_ += "object " + (name.empty() ? cls : name + ": " + cls) + "\n";
    // A property name is not empty, so a zero where its length should be marks the end of the
    // properties. The same test ends the children below.
    while (b_.at(pos_) != vaNull) {
      Indent(depth + 1);
      out_ += Str() + " = ";
      Value(depth + 1);
      out_ += "\n";
    }
    ++pos_;
    while (b_.at(pos_) != vaNull) Object(depth + 1);
    ++pos_;
    Indent(depth);
    out_ += "end\n";
  }
  // Appends the value without a line break at its end; that is left to the caller. The depth
  // matters for lists and collections, whose entries go on lines of their own.
  void Value(int depth) {
    std::uint8_t kind = Byte();
    switch (kind) {
      case vaList: {
        Nested nested(nesting_);
        out_ += "(";
        while (b_.at(pos_) != vaNull) {
          out_ += "\n";
          Indent(depth + 1);
          Value(depth + 1);
        }
        ++pos_;
        out_ += ")";
        return;
      }
      case vaInt8:
        // The cast to the signed type of the same width restores negative numbers: FFh prints as
        // -1, not 255.
        out_ += std::to_string(static_cast<std::int8_t>(Le(1)));
        return;
      case vaInt16:
        out_ += std::to_string(static_cast<std::int16_t>(Le(2)));
        return;
      case vaInt32:
        out_ += std::to_string(static_cast<std::int32_t>(Le(4)));
        return;
      case vaExtended: {
        std::string raw = Raw(10);
        auto* u = reinterpret_cast<const std::uint8_t*>(raw.data());
        std::uint64_t mant = 0;
        for (int i = 7; i >= 0; --i) mant = (mant << 8) | u[i];
        int e = ((u[9] & 0x7F) << 8) | u[8];
        // The inverse of Writer::Extended: the mantissa is taken as an integer, so 63 more is
        // subtracted for its leading bit. For 1.0 that is 2^63 times 2^-63.
        double v = mant == 0 ? 0.0 : std::ldexp(static_cast<double>(mant), e - 16383 - 63);
        if (u[9] & 0x80) v = -v;
        char buf[64];
        // 17 significant digits are enough to get the same double back.
        std::snprintf(buf, sizeof buf, "%.17g", v);
        out_ += buf;
        // A whole number prints without a point, and Parser would read 2 as an integer, so it
        // becomes 2.0. The search starts at the number just appended, not at earlier output.
        if (out_.find_first_of(".e", out_.size() - std::strlen(buf)) == std::string::npos) out_ += ".0";
        return;
      }
      case vaString:
        out_ += Quote(Str());
        return;
      case vaLString:
        out_ += Quote(Raw(Le(4)));
        return;
      case vaIdent:
        out_ += Str();
        return;
      case vaFalse:
        out_ += "False";
        return;
      case vaTrue:
        out_ += "True";
        return;
      case vaNil:
        out_ += "nil";
        return;
      case vaBinary: {
        std::string raw = Raw(Le(4));
        static const char* hex = "0123456789ABCDEF";
        out_ += "{";
        for (unsigned char c : raw) {
          out_ += hex[c >> 4];
          out_ += hex[c & 15];
        }
        out_ += "}";
        return;
      }
      case vaSet: {
        out_ += "[";
        bool first = true;
        // Reads names until the empty one that ends the set, so an empty set prints as [].
        for (std::string s; !(s = Str()).empty();) {
          if (!first) out_ += ", ";
          first = false;
          out_ += s;
        }
        out_ += "]";
        return;
      }
      case vaCollection: {
        Nested nested(nesting_);
        out_ += "<";
        while (b_.at(pos_) != vaNull) {
          // Consumes the byte that opens an item; its properties follow in the same form as those
          // of an object, two levels deeper than the collection.
          if (Byte() != vaList) throw ParseError("a collection item was expected");
          out_ += "\n";
          Indent(depth + 1);
          out_ += "item\n";
          while (b_.at(pos_) != vaNull) {
            Indent(depth + 2);
            out_ += Str() + " = ";
            Value(depth + 2);
            out_ += "\n";
          }
          ++pos_;
          Indent(depth + 1);
          out_ += "end";
        }
        ++pos_;
        out_ += ">";
        return;
      }
      default:
        // Also reached for a vaNull where a value has to stand.
        throw ParseError("unknown value kind " + std::to_string(kind));
    }
  }
  const std::vector<std::uint8_t>& b_;
  std::size_t pos_ = 0;
  int nesting_ = 0;
  std::string out_;
};

}  // namespace

// Errors in the text come back in the result's error as "line:column: message", not as an
// exception.
Result TextToBinary(const std::string& text) { return Parser(text).Run(); }

// Catches std::exception and not just ParseError, because at() throws its own type when the stream
// breaks off. An empty return means failure, as a dump holds at least an object line and its end.
// The error pointer may be null, and on success what it points to is left as it was.
std::string BinaryToText(const std::vector<std::uint8_t>& stream, std::string* error) {
  try {
    return Dumper(stream).Run();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return {};
  }
}

}  // namespace w9x::formc
