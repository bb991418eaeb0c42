#pragma once
// Form descriptions as text and as the binary component stream.
//
// The text (UTF-8):
//   object LangForm: TLangForm
//     Caption = 'Orbelin Install 2.1'          strings: 'quoted', #nnn codes, joined by +
//     ClientWidth = 221                        integers (decimal, $hex), floats
//     BorderIcons = [biSystemMenu]             sets
//     Font.Style = [fsBold]                    properties of sub-objects
//     OnClose = FormClose                      identifiers: names, True, False, nil
//     Items.Strings = ( 'one' 'two' )          lists
//     Data = { 0A0B }                          binary
//     object BitBtn1: TBitBtn ... end          children
//   end
// Texts are converted to Windows-1252; a character the code page lacks is an error.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace w9x::formc {

struct Result {
  std::vector<std::uint8_t> stream;  // the binary form, "TPF0" first
  std::string rootClass;             // the class of the outermost object
  std::string error;                 // "line:column: what" when it failed
};

Result TextToBinary(const std::string& text);
// The text form of a binary stream (for round trips and for reading a stream); empty with
// `error` set when the stream is malformed.
std::string BinaryToText(const std::vector<std::uint8_t>& stream, std::string* error = nullptr);

}  // namespace w9x::formc
