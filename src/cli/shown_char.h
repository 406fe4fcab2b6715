// Whether a character may be printed as itself inside a message on a terminal.
#pragma once

namespace quillan::cli {

// False for characters that act on the display or show nothing: control characters, format
// characters (bidirectional overrides, zero-width marks), line and paragraph separators, other
// invisible characters, private use, noncharacters and the planes with nothing assigned. A
// message gives those by their U+XXXX number alone, so that it reads the same as it was written.
bool ShowsAsItself(char32_t codePoint);

} // namespace quillan::cli
