// How one line of a table reads: the encoding of a table is decided line by line, since a file
// edited in two programs holds lines of both.
#pragma once

#include "quillan/cp932_text.h"

#include <cstdint>
#include <string_view>

namespace quillan::messages {

enum class LineReads {
    Ascii,
    Either, // both ways, and as UTF-8 only two-byte characters (°, é, н): either is as likely
    LikelyUtf8, // valid UTF-8 with characters of three or four bytes: Japanese in UTF-8 often
                // reads as code page 932 too, the other way round hardly ever
    OnlyUtf8,
    OnlyCp932,
    Neither,
};

namespace detail {
inline std::size_t AsciiPrefix(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && static_cast<unsigned char>(line[i]) < 0x80)
        ++i;
    return i;
}
inline bool HasLongUtf8(std::string_view utf8) {
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0xE0) return true;
    return false;
}
} // namespace detail

// How a line reads; code page 932 is checked only where UTF-8 leaves it open.
inline LineReads HowLineReads(std::string_view line) {
    const std::size_t ascii = detail::AsciiPrefix(line);
    if (ascii == line.size()) return LineReads::Ascii;
    const std::string_view rest = line.substr(ascii);
    if (IsUtf8Text(rest)) {
        if (detail::HasLongUtf8(rest)) return LineReads::LikelyUtf8;
        return IsCp932Text(rest) ? LineReads::Either : LineReads::OnlyUtf8;
    }
    return IsCp932Text(rest) ? LineReads::OnlyCp932 : LineReads::Neither;
}

// Whether a line is not in the file's encoding. Where the caller stated the encoding, only a
// line that cannot be read in it is; otherwise a line that is likely UTF-8 in a code page 932
// file is too, since read as code page 932 it would give wrong codes.
inline bool InOtherEncoding(std::string_view line, bool fileIsUtf8, bool stated) {
    const std::size_t ascii = detail::AsciiPrefix(line);
    if (ascii == line.size()) return false;
    const std::string_view rest = line.substr(ascii);
    if (fileIsUtf8) return !IsUtf8Text(rest) && IsCp932Text(rest);
    if (!IsUtf8Text(rest)) return false;
    if (!stated && detail::HasLongUtf8(rest)) return true;
    return !IsCp932Text(rest);
}

// A key (message number or address, with the path) as a 64-bit FNV-1a hash: repeated keys are
// found among hashes, and only those are compared as text.
inline std::uint64_t KeyHash(char kind, std::string_view key, std::string_view path) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](unsigned char b) { hash = (hash ^ b) * 1099511628211ull; };
    add(static_cast<unsigned char>(kind));
    for (const char c : key)
        add(static_cast<unsigned char>(c));
    add(',');
    for (const char c : path)
        add(static_cast<unsigned char>(c));
    return hash;
}

// Where a key lies among the others: its letters and path hashed, plus the number its digits
// make, so "%MA7" and "%MA8" are neighbours. A key of many digits is hashed whole.
inline std::uint64_t KeySlot(char kind, std::string_view key, std::string_view path) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](unsigned char b) { hash = (hash ^ b) * 1099511628211ull; };
    add(static_cast<unsigned char>(kind));
    std::uint64_t number = 0;
    int digits = 0;
    for (const char c : key) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + static_cast<unsigned>(c - '0');
            ++digits;
        } else {
            add(static_cast<unsigned char>(c));
        }
    }
    add(',');
    for (const char c : path)
        add(static_cast<unsigned char>(c));
    if (digits > 15) return KeyHash(kind, key, path);
    return (hash >> 20) + number;
}

} // namespace quillan::messages
