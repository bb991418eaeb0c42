#pragma once
// The Program Manager's command language, as it arrives in a DDE execute:
//   [CreateGroup("name")][AddItem("command line",caption)][DeleteGroup("name")]
// Several commands may follow each other; blanks and line breaks may stand between them.
// An argument is either in quotation marks (taken exactly) or bare (up to the next comma or
// closing parenthesis, blanks around it dropped; it holds no quotation mark, bracket or
// parenthesis). Group names and captions are data and hold none of these either, quoted or
// not, so that a value a client pasted in unchecked cannot pass for commands. Texts are
// Windows-1252.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w9x::progman {

struct Command {
  enum class Verb { CreateGroup, AddItem, DeleteGroup };
  Verb verb;
  std::vector<std::string> args;  // as many as were given, each at least one for its verb
};

// The whole execute, or nothing with *error saying why: a command that cannot be read, an
// unknown verb, the wrong number of arguments, an empty name, a name with the command
// language's characters or a control character.
std::optional<std::vector<Command>> ParseExecute(std::string_view text, std::string* error);

}  // namespace w9x::progman
