/*
 * Copies a piece of input into a message between quotes, taking one scanned character at a time
 * off the front of the view until nothing is left.
 */
#include "shown_char.h"

#include "quillan/utf8.h"

#include <cstdio>

namespace quillan::cli {

void AppendQuoted(std::string& message, std::string_view utf8) {
    message.push_back('"');
    while (!utf8.empty()) {
        const ScannedChar c = ScanUtf8(utf8, 0);
        // Even eight hex digits fit: `<U+FFFFFFFF>` is 12 characters and a terminator.
        char escaped[16];
        if (!c.wellFormed) {
            std::snprintf(escaped, sizeof escaped, "<%02X>", static_cast<unsigned char>(utf8[0]));
            message.append(escaped);
            // One byte is dropped, so a character that starts right after a broken byte is still
            // read.
            utf8.remove_prefix(1);
            continue;
        }
        if (ShowsAsItself(c.codePoint)) {
            message.append(utf8.substr(0, c.length));
        } else {
            std::snprintf(escaped, sizeof escaped, "<U+%04X>", static_cast<unsigned>(c.codePoint));
            message.append(escaped);
        }
        utf8.remove_prefix(c.length);
    }
    message.push_back('"');
}

} // namespace quillan::cli
