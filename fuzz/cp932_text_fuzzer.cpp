// Unicode text to code page 932 and back: the input is read as UTF-8, as the UTF-16 of its
// well-formed characters, as UTF-16 code units and as code page 932 bytes.

#include "fuzz_check.h"
#include "unicode_reference.h"

#include "quillan/cp932_text.h"
#include "quillan/kana_marks.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quillan::TextProblem;
using quillan::TextProblemKind;

constexpr char32_t kReplacement = 0xFFFD;

// Characters that code page 932 holds only as another character's code, so that they come back
// as that character: ¢ £ ¥ ¬ — ‖ ‾ − 〜.
bool IsOneWay(char32_t c) {
    constexpr char32_t kOneWay[] = {0xA2, 0xA3, 0xA5, 0xAC, 0x2014, 0x2016, 0x203E, 0x2212, 0x301C};
    return std::find(std::begin(kOneWay), std::end(kOneWay), c) != std::end(kOneWay);
}

// Problems lie within the input, in order, and do not overlap.
void CheckProblemPlaces(const std::vector<TextProblem>& problems, std::size_t inputSize) {
    std::size_t end = 0;
    for (const TextProblem& problem : problems) {
        FUZZ_CHECK(problem.length >= 1);
        FUZZ_CHECK(problem.offset >= end);
        FUZZ_CHECK(problem.offset + problem.length <= inputSize);
        end = problem.offset + problem.length;
        if (problem.kind == TextProblemKind::Malformed) FUZZ_CHECK(problem.codePoint == 0);
    }
}

// The UTF-8 path: every malformed piece the reference finds is reported, with its extent; every
// other problem is a whole well-formed character; the bytes decode back to the text, each
// problem as "?", and re-encode to the same bytes.
void CheckUtf8(std::string_view input) {
    const quillan::Cp932Bytes encoded = quillan::Utf8ToCp932(input);
    CheckProblemPlaces(encoded.problems, input.size());
    std::string expected; // the text as it should come back
    bool oneWay = false;
    std::size_t next = 0;
    for (std::size_t i = 0; i < input.size();) {
        const fuzz::ReferenceChar c = fuzz::ReferenceUtf8Char(input, i);
        const bool reported = next < encoded.problems.size() && encoded.problems[next].offset == i;
        // A kana and a combining sound mark after it come back as the one character they make.
        if (!reported && c.wellFormed && i + c.length < input.size()) {
            const fuzz::ReferenceChar mark = fuzz::ReferenceUtf8Char(input, i + c.length);
            const char16_t composed = mark.wellFormed && quillan::IsKanaMark(mark.codePoint)
                                          ? quillan::ComposeKanaMark(c.codePoint, mark.codePoint)
                                          : 0;
            if (composed) {
                fuzz::AppendUtf8(expected, composed);
                i += c.length + mark.length;
                continue;
            }
        }
        if (reported) {
            const TextProblem& problem = encoded.problems[next++];
            FUZZ_CHECK(problem.length == c.length);
            FUZZ_CHECK(problem.kind ==
                       (c.wellFormed ? TextProblemKind::Unmappable : TextProblemKind::Malformed));
            if (c.wellFormed) FUZZ_CHECK(problem.codePoint == c.codePoint);
            expected += '?';
        } else {
            FUZZ_CHECK(c.wellFormed);
            expected.append(input.substr(i, c.length));
            oneWay = oneWay || IsOneWay(c.codePoint);
        }
        i += c.length;
    }
    FUZZ_CHECK(next == encoded.problems.size());

    const quillan::UnicodeText<char> decoded = quillan::Cp932ToUtf8(encoded.bytes);
    FUZZ_CHECK(decoded.ok());
    if (!oneWay) FUZZ_CHECK(decoded.text == expected);
    const quillan::Cp932Bytes again = quillan::Utf8ToCp932(decoded.text);
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(again.bytes == encoded.bytes);
}

// The same characters as UTF-8 and as UTF-16 give the same bytes and the same problems, at the
// same characters.
void CheckUtf8AgreesWithUtf16(std::string_view input) {
    std::string utf8;
    std::u16string utf16;
    std::vector<std::size_t> utf16Offset; // of the character at each UTF-8 offset
    for (std::size_t i = 0; i < input.size();) {
        const fuzz::ReferenceChar c = fuzz::ReferenceUtf8Char(input, i);
        i += c.length;
        if (!c.wellFormed) continue;
        utf16Offset.resize(utf8.size(), SIZE_MAX);
        utf16Offset.push_back(utf16.size());
        fuzz::AppendUtf8(utf8, c.codePoint);
        fuzz::AppendUtf16(utf16, c.codePoint);
    }
    const quillan::Cp932Bytes from8 = quillan::Utf8ToCp932(utf8);
    const quillan::Cp932Bytes from16 = quillan::Utf16ToCp932(utf16);
    FUZZ_CHECK(from8.bytes == from16.bytes);
    FUZZ_CHECK(from8.problems.size() == from16.problems.size());
    CheckProblemPlaces(from16.problems, utf16.size());
    for (std::size_t k = 0; k < from8.problems.size(); ++k) {
        const TextProblem& a = from8.problems[k];
        const TextProblem& b = from16.problems[k];
        FUZZ_CHECK(a.kind == TextProblemKind::Unmappable && b.kind == a.kind);
        FUZZ_CHECK(a.codePoint == b.codePoint);
        FUZZ_CHECK(a.offset < utf16Offset.size() && utf16Offset[a.offset] == b.offset);
        FUZZ_CHECK(b.length == (a.codePoint >= 0x10000 ? 2u : 1u));
    }
}

// UTF-16 code units of any value: lone surrogates are malformed, one unit each, and pairs are
// read as one character.
void CheckUtf16Units(std::string_view input) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < input.size(); i += 2) {
        units += static_cast<char16_t>(static_cast<unsigned char>(input[i]) |
                                       static_cast<unsigned char>(input[i + 1]) << 8);
    }
    const quillan::Cp932Bytes encoded = quillan::Utf16ToCp932(units);
    CheckProblemPlaces(encoded.problems, units.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < units.size();) {
        const char16_t unit = units[i];
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() &&
                          units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        const bool lone = !pair && unit >= 0xD800 && unit <= 0xDFFF;
        const std::size_t length = pair ? 2 : 1;
        const bool reported = next < encoded.problems.size() && encoded.problems[next].offset == i;
        FUZZ_CHECK(reported || (!pair && !lone)); // nothing outside the BMP is in code page 932
        if (reported) {
            const TextProblem& problem = encoded.problems[next++];
            FUZZ_CHECK(problem.length == length);
            FUZZ_CHECK(problem.kind ==
                       (lone ? TextProblemKind::Malformed : TextProblemKind::Unmappable));
        }
        i += length;
    }
    FUZZ_CHECK(next == encoded.problems.size());
}

bool IsTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Code page 932 bytes of any value: both decoders agree; every byte is either part of a
// character or of a reported piece; each decoded character encodes again to a code of the same
// length that decodes to it (a single byte to itself), and U+FFFD stands only for problems.
void CheckDecoding(std::string_view input) {
    const quillan::UnicodeText<char> utf8 = quillan::Cp932ToUtf8(input);
    const quillan::UnicodeText<char16_t> utf16 = quillan::Cp932ToUtf16(input);
    FUZZ_CHECK(utf8.problems == utf16.problems);
    FUZZ_CHECK(utf8.text == fuzz::Utf16ToUtf8(utf16.text));
    CheckProblemPlaces(utf16.problems, input.size());

    std::size_t next = 0, k = 0;
    for (std::size_t i = 0; i < input.size(); ++k) {
        FUZZ_CHECK(k < utf16.text.size());
        const char16_t c = utf16.text[k];
        const auto b = static_cast<unsigned char>(input[i]);
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (next < utf16.problems.size() && utf16.problems[next].offset == i) {
            const TextProblem& problem = utf16.problems[next++];
            FUZZ_CHECK(problem.kind == TextProblemKind::Malformed);
            FUZZ_CHECK(c == kReplacement);
            // Two bytes where they could have been a pair; else the byte alone.
            const bool couldPair = lead && i + 1 < input.size() &&
                                   IsTrailByte(static_cast<unsigned char>(input[i + 1]));
            FUZZ_CHECK(problem.length == (couldPair ? 2u : 1u));
            i += problem.length;
            continue;
        }
        FUZZ_CHECK(c != kReplacement);
        const std::size_t length = lead ? 2 : 1;
        FUZZ_CHECK(i + length <= input.size());
        const quillan::Cp932Bytes code = quillan::Utf16ToCp932(std::u16string(1, c));
        FUZZ_CHECK(code.ok());
        FUZZ_CHECK(code.bytes.size() == length);
        if (length == 1) FUZZ_CHECK(code.bytes == input.substr(i, 1));
        const quillan::UnicodeText<char16_t> back = quillan::Cp932ToUtf16(code.bytes);
        FUZZ_CHECK(back.ok() && back.text == std::u16string(1, c));
        i += length;
    }
    FUZZ_CHECK(next == utf16.problems.size());
    FUZZ_CHECK(k == utf16.text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckUtf8(input);
    CheckUtf8AgreesWithUtf16(input);
    CheckUtf16Units(input);
    CheckDecoding(input);
    return 0;
}
