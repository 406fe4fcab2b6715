#include "shown_char.h"

#include <cstdio>

namespace quillan::cli {

namespace {

struct Utf8Char {
    char32_t codePoint;
    std::size_t length; // 0: the byte at hand starts no well-formed character
};

// The character at the start of `text`, with overlong forms and surrogates refused.
Utf8Char FirstChar(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) return {0, 0};
    char32_t c = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        c = c << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, length};
}

} // namespace

void AppendQuoted(std::string& message, std::string_view utf8) {
    message.push_back('"');
    while (!utf8.empty()) {
        const Utf8Char c = FirstChar(utf8);
        char escaped[16];
        if (c.length == 0) {
            std::snprintf(escaped, sizeof escaped, "<%02X>", static_cast<unsigned char>(utf8[0]));
            message.append(escaped);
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
