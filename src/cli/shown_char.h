// How characters of the input are printed inside messages on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace quillan::cli {

// False for characters that act on the display or show nothing: control characters, format
// characters (bidirectional overrides, zero-width marks), line and paragraph separators, other
// invisible characters, private use, noncharacters and the planes with nothing assigned. A
// message gives those by their U+XXXX number alone, so that it reads the same as it was written.
bool ShowsAsItself(char32_t codePoint);

// Appends a piece of input between double quotes, each character that does not show as itself
// as <U+XXXX> and each byte that is not UTF-8 as <XX>: "82<U+200B>A0".
void AppendQuoted(std::string& message, std::string_view utf8);

} // namespace quillan::cli
