#include "progman/Commands.h"

#include "base/Cp1252.h"

#include <cctype>

namespace w9x::progman {
namespace {

struct VerbInfo {
  const char* name;
  Command::Verb verb;
  // Counts the first argument too: CreateGroup("a",b) has two and is still accepted.
  std::size_t maxArgs;
};

// AddItem's further arguments: caption, icon path, icon index, x, y, working folder,
// hot key, minimised, separate memory space.
constexpr VerbInfo kVerbs[] = {
    {"CreateGroup", Command::Verb::CreateGroup, 2},
    {"AddItem", Command::Verb::AddItem, 10},
    {"DeleteGroup", Command::Verb::DeleteGroup, 2},
};

// Bytes that no caption, group name or command line may hold: the C0 controls, DEL, and
// the bytes that Windows-1252 leaves undefined.
bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The characters of the command language itself. A name or caption holding one is what a
// client sends when it pasted a value into a command unchecked, and the value may have
// written commands of its own: such an execute is refused whole.
bool HoldsCommandSyntax(std::string_view value) { return value.find_first_of("\"[]()") != std::string_view::npos; }

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<std::vector<Command>> All(std::string* error) {
    std::vector<Command> commands;
    // Blanks go before the size test, so a line break after the last ] does not count as the start
    // of another command.
    for (SkipBlanks(); pos_ < text_.size(); SkipBlanks()) {
      auto command = One();
      if (!command) {
        *error = error_ + " at offset " + std::to_string(pos_);
        return std::nullopt;
      }
      commands.push_back(std::move(*command));
    }
    return commands;
  }

 private:
  std::optional<Command> One() {
    if (!Take('[')) return Fail("expected [");
    SkipBlanks();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    const std::string_view name = text_.substr(start, pos_ - start);
    const VerbInfo* info = nullptr;
    for (const auto& v : kVerbs)
      if (rtl::SameTextCp1252(name, v.name)) info = &v;
    if (!info) return Fail("unknown command '" + std::string(name) + "'");
    SkipBlanks();
    Command command{info->verb, {}};
    if (!Take('(')) return Fail("expected (");
    do {
      auto arg = Argument();
      if (!arg) return std::nullopt;
      command.args.push_back(std::move(*arg));
    } while (Take(','));
    if (!Take(')')) return Fail("expected ) or ,");
    SkipBlanks();
    if (!Take(']')) return Fail("expected ]");
    if (command.args.size() > info->maxArgs) return Fail("too many arguments");
    if (command.args.front().empty()) return Fail("empty first argument");
    // The group name, or the item's caption; a command line and a path are quoted paths.
    const std::size_t nameArg = command.verb == Command::Verb::AddItem ? 1 : 0;
    if (nameArg < command.args.size() && HoldsCommandSyntax(command.args[nameArg]))
      return Fail("a quotation mark, bracket or parenthesis in a name");
    return command;
  }

  std::optional<std::string> Argument() {
    SkipBlanks();
    std::string value;
    if (Take('"')) {
      const auto end = text_.find('"', pos_);
      if (end == std::string_view::npos) return Fail("unterminated quotation");
      value = std::string(text_.substr(pos_, end - pos_));
      pos_ = end + 1;
      SkipBlanks();
    } else {
      for (; pos_ < text_.size(); ++pos_) {
        const char c = text_[pos_];
        if (c == ',' || c == ')') break;
        if (c == '"' || c == '(' || c == '[' || c == ']')
          return Fail("a quotation mark, bracket or parenthesis inside a bare argument");
        value += c;
      }
      while (!value.empty() && IsBlank(value.back())) value.pop_back();
    }
    for (char c : value)
      if (IsControl(static_cast<unsigned char>(c))) return Fail("control character in an argument");
    return value;
  }

  bool Take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
  }

  // Returning nullopt_t lets parsers of different result types end with "return Fail(...)".
  std::nullopt_t Fail(std::string why) {
    error_ = std::move(why);
    return std::nullopt;
  }

  // Only a view, so the caller's text must outlive the parser; the argument values are copied out
  // of it.
  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace

std::optional<std::vector<Command>> ParseExecute(std::string_view text, std::string* error) {
  return Parser(text).All(error);
}

}  // namespace w9x::progman
