/*
 * Takes code page 932 bytes apart into characters and gives each its Unicode text, its code in
 * every row form, its row and cell, and its set. DescribeCharacters walks the bytes and lets the
 * lead byte decide between one and two per character; ClassifyCharacter finds the same set for a
 * single character without building the texts. Both decode the bytes first, because a pair that
 * does not decode is Unassigned whatever its row.
 */
#include "quillan/char_info.h"

#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"

#include <cstdio>

namespace quillan {

namespace {

// Bytes outside both ranges, such as 80 or A0, end as OtherSingleByte.
CharSet SingleByteSet(std::uint8_t b) {
    if (b < 0x80) return CharSet::Ascii;
    if (b >= 0xA1 && b <= 0xDF) return CharSet::JisX0201Katakana;
    return CharSet::OtherSingleByte;
}

// The lead byte is tested before the row, because the extension and user-defined areas lie outside
// the rows named below and would otherwise end as Unassigned. 87 40 is row 13, cell 1, so it
// passes the lead tests and becomes NecRow13.
CharSet DoubleByteSet(std::uint8_t lead, int row, bool assigned) {
    if (!assigned) return CharSet::Unassigned;
    if (lead >= 0xF0 && lead <= 0xF9) return CharSet::UserDefined;
    if (lead >= 0xFA) return CharSet::IbmExtension;
    if (lead == 0xED || lead == 0xEE) return CharSet::NecIbmExtension;
    if (row == 13) return CharSet::NecRow13;
    if (row >= 1 && row <= 8) return CharSet::JisX0208NonKanji;
    if (row >= 16 && row <= 47) return CharSet::JisX0208Level1;
    if (row >= 48 && row <= 84) return CharSet::JisX0208Level2;
    return CharSet::Unassigned;
}

// The one group of a row for one character, without its blank.
std::string Group(CodeRow row, std::string_view bytes) {
    char out[CodeRowCapacity(2)];
    const CodeRowPiece piece = WriteCodeRow(row, bytes, out);
    // The count written includes the blank after the group, so one is taken off; when nothing was
    // written, the test keeps the subtraction from wrapping round.
    return std::string(out, piece.written > 0 ? piece.written - 1 : 0);
}

// The first character of UTF-8 text.
char32_t FirstCodePoint(std::string_view utf8) {
    if (utf8.empty()) return 0;
    const auto b = static_cast<unsigned char>(utf8[0]);
    const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // The shifted mask strips the length bits of the first byte. For E2 91 A0 the length is 3 and
    // the mask 0F: the value goes from 2 to 91 and then to 2460. The text has to be well-formed,
    // which holds for what the decoder returns on success.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (std::size_t k = 1; k < length && k < utf8.size(); ++k)
        c = c << 6 | (static_cast<unsigned char>(utf8[k]) & 0x3F);
    return c;
}

std::optional<Kuten> KutenOf(std::uint8_t lead, std::uint8_t trail) {
    const JisPair jis = SjisToJis(lead, trail);
    // JIS bytes count from 21, so taking off 20 numbers rows and cells from 1: 2D 21 is row 13,
    // cell 1. A pair outside the 94 by 94 square has no such numbers.
    const int row = jis.j1 - 0x20, cell = jis.j2 - 0x20;
    if (row >= 1 && row <= 94 && cell >= 1 && cell <= 94) return Kuten{row, cell};
    return std::nullopt;
}

} // namespace

// Expects the bytes of exactly one character: the whole view is decoded, but only its first two
// bytes choose the set.
CharSet ClassifyCharacter(std::string_view bytes) {
    if (bytes.empty()) return CharSet::Unassigned;
    const auto first = static_cast<std::uint8_t>(bytes[0]);
    const bool assigned = Cp932ToUtf16(bytes).ok();
    if (bytes.size() == 1) return assigned ? SingleByteSet(first) : CharSet::OtherSingleByte;
    const std::optional<Kuten> kuten = KutenOf(first, static_cast<std::uint8_t>(bytes[1]));
    // Row 0 matches none of the row tests, so a pair without row and cell can be placed by its
    // lead byte alone.
    return DoubleByteSet(first, kuten ? kuten->row : 0, assigned);
}

std::string_view CharSetName(CharSet set) {
    switch (set) {
    case CharSet::Ascii:
        return "ascii";
    case CharSet::JisX0201Katakana:
        return "jis-x0201-katakana";
    case CharSet::OtherSingleByte:
        return "single-byte";
    case CharSet::JisX0208NonKanji:
        return "jis-x0208-non-kanji";
    case CharSet::JisX0208Level1:
        return "jis-x0208-level1";
    case CharSet::JisX0208Level2:
        return "jis-x0208-level2";
    case CharSet::NecRow13:
        return "nec-row13";
    case CharSet::NecIbmExtension:
        return "nec-ibm-extension";
    case CharSet::IbmExtension:
        return "ibm-extension";
    case CharSet::UserDefined:
        return "user-defined";
    case CharSet::Unassigned:
        return "unassigned";
    }
    return "unassigned";
}

// Lists the sets that can be shown, so a set added to the enumeration counts as not shown until it
// is entered here.
bool FanucCanShow(CharSet set) {
    switch (set) {
    case CharSet::Ascii:
    case CharSet::JisX0201Katakana:
    case CharSet::OtherSingleByte:
    case CharSet::JisX0208NonKanji:
    case CharSet::JisX0208Level1:
    case CharSet::JisX0208Level2:
        return true;
    default:
        return false;
    }
}

std::vector<CharInfo> DescribeCharacters(std::string_view cp932) {
    std::vector<CharInfo> chars;
    for (std::size_t i = 0; i < cp932.size();) {
        const auto first = static_cast<std::uint8_t>(cp932[i]);
        const std::size_t length = IsLeadByte(first) ? 2 : 1;
        if (i + length > cp932.size()) break; // a lead byte at the very end
        CharInfo info;
        info.offset = i;
        info.bytes = std::string(cp932.substr(i, length));
        const UnicodeText<char> decoded = Cp932ToUtf8(info.bytes);
        info.text = decoded.text;
        // An undecoded character gets 0, which is also the code point of byte 00, so 0 alone does
        // not tell the two apart.
        info.codePoint = decoded.ok() ? FirstCodePoint(decoded.text) : 0;
        info.sjis = Group(CodeRow::ShiftJis, info.bytes);
        info.jis = Group(CodeRow::Jis, info.bytes);
        info.fanuc = Group(CodeRow::Fanuc, info.bytes);
        if (length == 1) {
            info.set = SingleByteSet(first);
            // Overrides the range test for a byte that does not decode, to agree with
            // ClassifyCharacter.
            if (!decoded.ok()) info.set = CharSet::OtherSingleByte;
        } else {
            info.kuten = KutenOf(first, static_cast<std::uint8_t>(cp932[i + 1]));
            info.set = DoubleByteSet(first, info.kuten ? info.kuten->row : 0, decoded.ok());
        }
        chars.push_back(std::move(info));
        i += length;
    }
    return chars;
}

std::string FormatKuten(const Kuten& kuten) {
    // Rows and cells from KutenOf end at 94, so the longest text, `94-94`, fits with its
    // terminator.
    char text[8];
    std::snprintf(text, sizeof text, "%02d-%02d", kuten.row, kuten.cell);
    return text;
}

std::string FormatCodePoint(char32_t codePoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

} // namespace quillan
