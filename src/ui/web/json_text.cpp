/*
 * Quotes and escapes text byte by byte as a JSON string, appending to what the caller's buffer
 * already holds.
 */
#include "json_text.h"

namespace quillan::web {

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // In a signed char, UTF-8 bytes from 0x80 up would be negative and pass the
        // control-character test below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string JsonString(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

} // namespace quillan::web
