#include "quillan/cp932_text.h"

#include "cp932_tables.h"
#include "quillan/kana_marks.h"
#include "unicode_scan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quillan {

namespace {

constexpr char16_t kUnicodeReplacement = 0xFFFD;

bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}
bool IsAscii(char16_t c) {
    return c < 0x80;
}

// ASCII is the same in code page 932 and in Unicode (the table generator checks it), so runs of
// it are copied, eight bytes or four UTF-16 units at a time. Each copies the ASCII run at the
// start of `in`, while `out` has room before `limit`, and returns how many units it took.
std::size_t CopyAscii(const char* in, std::size_t size, char*& out, const char* limit) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::size_t i = 0;
    while (size - i >= 8 && limit - out >= 8) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        if (word & kHighBits) break;
        std::memcpy(out, in + i, 8);
        out += 8, i += 8;
    }
    while (i < size && out < limit && IsAscii(in[i]))
        *out++ = in[i++];
    return i;
}

std::size_t CopyAscii(const char* in, std::size_t size, char16_t*& out) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::size_t i = 0;
    while (size - i >= 8) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        if (word & kHighBits) break;
        for (int k = 0; k < 8; ++k)
            out[k] = static_cast<unsigned char>(in[i + k]);
        out += 8, i += 8;
    }
    while (i < size && IsAscii(in[i]))
        *out++ = static_cast<unsigned char>(in[i++]);
    return i;
}

std::size_t CopyAscii(const char16_t* in, std::size_t size, char*& out, const char* limit) {
    constexpr std::uint64_t kHighBits = 0xFF80FF80FF80FF80;
    std::size_t i = 0;
    while (size - i >= 4 && limit - out >= 4) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        if (word & kHighBits) break;
        for (int k = 0; k < 4; ++k)
            out[k] = static_cast<char>(in[i + k]);
        out += 4, i += 4;
    }
    while (i < size && out < limit && IsAscii(in[i]))
        *out++ = static_cast<char>(in[i++]);
    return i;
}

std::uint16_t CodeOf(const detail::ScannedChar& c) {
    if (!c.wellFormed || c.codePoint >= 0x10000) return cp932::kNoCode;
    return cp932::Encode(static_cast<char16_t>(c.codePoint));
}

void PutCode(std::uint16_t code, char*& out) {
    if (code > 0xFF) *out++ = static_cast<char>(code >> 8);
    *out++ = static_cast<char>(code & 0xFF);
}

template <typename Unit, typename Scan>
Cp932Bytes ToCp932(std::basic_string_view<Unit> input, std::size_t maxBytesPerUnit, Scan scan) {
    Cp932Bytes result;
    result.bytes.resize(input.size() * maxBytesPerUnit);
    char* const begin = result.bytes.data();
    char* out = begin;
    const char* const limit = begin + result.bytes.size(); // never reached: sized for the worst
    const std::size_t size = input.size();
    std::size_t i = 0;
    while (i < size) {
        if (IsAscii(input[i])) {
            i += CopyAscii(input.data() + i, size - i, out, limit);
            continue;
        }
        const detail::ScannedChar c = scan(input, i);
        const std::uint16_t code = CodeOf(c);
        if (code != cp932::kNoCode) [[likely]] {
            // A kana and a combining sound mark after it become the one character they make.
            if (c.codePoint >= 0x3046 && c.codePoint <= 0x30FD && i + c.length < size) {
                const detail::ScannedChar mark = scan(input, i + c.length);
                const char16_t composed = mark.wellFormed && IsKanaMark(mark.codePoint)
                                              ? ComposeKanaMark(c.codePoint, mark.codePoint)
                                              : 0;
                if (composed) {
                    PutCode(cp932::Encode(composed), out);
                    i += c.length + mark.length;
                    continue;
                }
            }
            PutCode(code, out);
        } else {
            result.problems.push_back(
                c.wellFormed ? TextProblem{TextProblemKind::Unmappable, i, c.length, c.codePoint}
                             : TextProblem{TextProblemKind::Malformed, i, c.length, 0});
            *out++ = kCp932Replacement;
        }
        i += c.length;
    }
    result.bytes.resize(static_cast<std::size_t>(out - begin));
    return result;
}

struct Cp932Char {
    char16_t c;
    std::size_t length; // 0 where no character starts at the offset
};

// The character at `offset`. A lead byte decodes to nothing alone, and a byte that is no lead
// byte to nothing as a pair, so the single-byte table is asked first and the pair table second.
Cp932Char ReadCp932(std::string_view bytes, std::size_t offset) {
    const auto first = static_cast<unsigned char>(bytes[offset]);
    const char16_t single = cp932::DecodeSingle(first);
    if (single != cp932::kNoChar) return {single, 1};
    if (offset + 1 < bytes.size()) {
        const char16_t c = cp932::DecodePair(first, static_cast<unsigned char>(bytes[offset + 1]));
        if (c != cp932::kNoChar) return {c, 2};
    }
    return {cp932::kNoChar, 0};
}

// Where no character could be read: the malformed piece there, as a problem and U+FFFD.
Cp932Char TakeMalformedPiece(std::string_view bytes, std::size_t offset,
                             std::vector<TextProblem>& problems) {
    const std::size_t length = detail::MalformedCp932Length(bytes, offset);
    problems.push_back({TextProblemKind::Malformed, offset, length, 0});
    return {kUnicodeReplacement, length};
}

void PutUtf8(char16_t c, char*& out) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | c >> 6);
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | c >> 12);
        *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

// ASCII stays one byte and any longer UTF-8 sequence gives at most two, so the output is never
// longer than the input.
Cp932Bytes Utf8ToCp932(std::string_view utf8) {
    return ToCp932(utf8, 1, [](std::string_view text, std::size_t offset) {
        return detail::ScanUtf8(text, offset);
    });
}

std::optional<std::uint16_t> Cp932CodeOf(char32_t c) {
    if (c >= 0x10000 || (c >= 0xD800 && c < 0xE000)) return std::nullopt;
    const std::uint16_t code = cp932::Encode(static_cast<char16_t>(c));
    if (code == cp932::kNoCode) return std::nullopt;
    return code;
}

// Every character gives two bytes at most.
Cp932Bytes Utf16ToCp932(std::u16string_view utf16) {
    return ToCp932(utf16, 2, [](std::u16string_view text, std::size_t offset) {
        return detail::ScanUtf16(text, offset);
    });
}

// A pair gives three bytes of UTF-8 at most, so one and a half times the input holds most text;
// a single byte can give three (half-width katakana, U+FFFD), so the output grows when it must.
UnicodeText<char> Cp932ToUtf8(std::string_view cp932) {
    UnicodeText<char> result;
    std::string& text = result.text;
    const std::size_t size = cp932.size();
    text.resize(size + size / 2 + 16);
    char* out = text.data();
    char* limit = out + text.size();
    std::size_t i = 0;
    while (i < size) {
        if (limit - out < 3) [[unlikely]] {
            // Doubling keeps the total work linear; the rest of the input needs at most three
            // bytes a byte.
            const std::size_t used = static_cast<std::size_t>(out - text.data());
            text.resize(std::min(text.size() * 2, used + 3 * (size - i)));
            out = text.data() + used;
            limit = text.data() + text.size();
        }
        if (IsAscii(cp932[i])) {
            i += CopyAscii(cp932.data() + i, size - i, out, limit);
            continue;
        }
        Cp932Char read = ReadCp932(cp932, i);
        if (read.length == 0) [[unlikely]]
            read = TakeMalformedPiece(cp932, i, result.problems);
        PutUtf8(read.c, out);
        i += read.length;
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
    return result;
}

UnicodeText<char16_t> Cp932ToUtf16(std::string_view cp932) {
    UnicodeText<char16_t> result;
    result.text.resize(cp932.size()); // one unit a character, and every character takes a byte
    char16_t* const begin = result.text.data();
    char16_t* out = begin;
    const std::size_t size = cp932.size();
    std::size_t i = 0;
    while (i < size) {
        if (IsAscii(cp932[i])) {
            i += CopyAscii(cp932.data() + i, size - i, out);
            continue;
        }
        Cp932Char read = ReadCp932(cp932, i);
        if (read.length == 0) [[unlikely]]
            read = TakeMalformedPiece(cp932, i, result.problems);
        *out++ = read.c;
        i += read.length;
    }
    result.text.resize(static_cast<std::size_t>(out - begin));
    return result;
}

std::size_t Utf8CharCount(std::string_view utf8, std::size_t offset) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < offset && i < utf8.size(); ++count) {
        i += detail::ScanUtf8(utf8, i).length;
    }
    return count;
}

bool IsUtf8Text(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        if (IsAscii(bytes[i])) {
            ++i;
            continue;
        }
        const detail::ScannedChar c = detail::ScanUtf8(bytes, i);
        if (!c.wellFormed) return false;
        i += c.length;
    }
    return true;
}

bool IsCp932Text(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        if (IsAscii(bytes[i])) {
            ++i;
            continue;
        }
        const Cp932Char read = ReadCp932(bytes, i);
        if (read.length == 0) return false;
        i += read.length;
    }
    return true;
}

} // namespace quillan
