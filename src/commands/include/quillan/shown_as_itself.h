// Which characters show as themselves where text is shown: in a table cell, in a message.
#pragma once

namespace quillan {

// False for characters that act on the display or show nothing: control characters, format
// characters (bidirectional overrides, zero-width marks), line and paragraph separators, other
// invisible characters, private use (the user-defined characters among them), noncharacters
// and the planes with nothing assigned. Where they stand, their U+XXXX number names them.
bool ShowsAsItself(char32_t codePoint);

} // namespace quillan
