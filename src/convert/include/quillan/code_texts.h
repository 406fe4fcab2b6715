// Conversion of code page 932 (Shift-JIS) bytes into their Shift-JIS, JIS and FANUC code texts.
//
// A code text is one group of upper-case hex digits per character, each followed by a blank.
// The engine never validates: it splits the bytes by lead-byte ranges alone and runs fixed
// 8-bit arithmetic on every double-byte pair, so every byte string has a result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillan {

struct TCodeTexts {
    std::string ShiftJis;
    std::string Jis;
    std::string Fanuc;

    friend bool operator==(const TCodeTexts&, const TCodeTexts&) = default;
};

struct JisPair {
    std::uint8_t j1;
    std::uint8_t j2;

    friend bool operator==(const JisPair&, const JisPair&) = default;
};

// Lead bytes open a double-byte character: 0x81-0x9F and 0xE0-0xFC.
constexpr bool IsLeadByte(std::uint8_t b) {
    return static_cast<std::uint8_t>(b - 0x81) <= 0x9F - 0x81 ||
           static_cast<std::uint8_t>(b - 0xE0) <= 0xFC - 0xE0;
}

// The JIS pair of a Shift-JIS pair, with every step taken modulo 256. For a JIS X 0208 pair
// (lead 81-9F or E0-EF, trail 40-7E or 80-FC) it is the row and cell of the character plus 0x20;
// any other pair goes through the same steps.
constexpr JisPair SjisToJis(std::uint8_t lead, std::uint8_t trail) {
    std::uint8_t j1 = lead;
    std::uint8_t j2 = trail;
    if (j1 < 0xA0) {
        j1 = static_cast<std::uint8_t>(j1 - 0x70);
    } else if (j1 < 0xF0) {
        j1 = static_cast<std::uint8_t>(j1 - 0xB0);
    } // lead bytes F0 and above keep their value
    if (j2 >= 0x80) --j2;
    j1 = static_cast<std::uint8_t>(j1 * 2);
    if (j2 >= 0x9E) {
        j2 = static_cast<std::uint8_t>(j2 - 0x5E);
    } else {
        --j1;
    }
    j2 = static_cast<std::uint8_t>(j2 - 0x1F);
    return {j1, j2};
}

// The three code texts of `bytes`. A lead byte at the very end, without its trail byte, is dropped.
TCodeTexts ConvertToCodes(std::string_view bytes);

// The same into `into`, whose strings keep their storage: for callers that convert many texts.
void ConvertToCodes(std::string_view bytes, TCodeTexts& into);

// One row at a time, for callers that stream large inputs in pieces.
enum class CodeRow { ShiftJis, Jis, Fanuc };

// The text of one row among the three.
inline const std::string& RowText(const TCodeTexts& texts, CodeRow row) {
    switch (row) {
    case CodeRow::ShiftJis:
        return texts.ShiftJis;
    case CodeRow::Jis:
        return texts.Jis;
    case CodeRow::Fanuc:
        break;
    }
    return texts.Fanuc;
}

// Room that WriteCodeRow needs at `out`: three characters per input byte, plus the bytes that
// it may scribble past the end of the text (they are not part of the result): the vector path
// writes its last blocks of up to 64 bytes whole.
constexpr std::size_t CodeRowCapacity(std::size_t inputBytes) {
    return 3 * inputBytes + 256;
}

struct CodeRowPiece {
    std::size_t written;  // characters of code text at `out`
    std::size_t consumed; // input bytes used: all, or all but a final lead byte still waiting
};

// Writes the code text of the whole characters in `bytes` to `out`, which holds at least
// CodeRowCapacity(bytes.size()) characters. A final lead byte is not consumed, so a caller that
// splits a long input carries it over to the next piece; at the very end it is dropped.
CodeRowPiece WriteCodeRow(CodeRow row, std::string_view bytes, char* out);

// WriteCodeRow for one row, with the path for this processor already chosen: one call a text,
// for callers that write a row for each of many short texts.
using CodeRowWriter = CodeRowPiece (*)(std::string_view bytes, char* out);
CodeRowWriter CodeRowWriterFor(CodeRow row);

} // namespace quillan
