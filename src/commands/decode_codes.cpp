/*
 * Reads a row of typed hex codes back into code page 932 bytes, for Shift-JIS, JIS or FANUC rows.
 * DecodeCodeRow cuts the text at separators and hands each token with its offset to a RowDecoder,
 * which checks the digits, finds the Shift-JIS pair and appends its bytes to the result. JIS and
 * FANUC codes go through a reverse table. A group that fails adds a problem and no bytes, and
 * later tokens are still decoded, so a result can hold both.
 */
#include "quillan/decode_codes.h"

#include "quillan/cp932_text.h"

#include <array>
#include <optional>

namespace quillan {

namespace {

// The Shift-JIS pair of every JIS pair the engine can give for a real trail byte (40-7E,
// 80-FC): the engine's arithmetic run backwards, found by running it forwards once.
class JisToSjisTable {
public:
    JisToSjisTable() {
        for (int lead = 0; lead < 256; ++lead) {
            if (!IsLeadByte(static_cast<std::uint8_t>(lead))) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F) continue;
                const JisPair jis =
                    SjisToJis(static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail));
                // The two JIS bytes side by side are the index: 88 9F gives 30 21, so entry 3021
                // holds 889F.
                sjis_[jis.j1 << 8 | jis.j2] = static_cast<std::uint16_t>(lead << 8 | trail);
            }
        }
    }
    // Neither value may exceed FF, or the index could leave the table. Four digits ensure this for
    // JIS, the range check on the first value for FANUC.
    std::optional<std::uint16_t> Find(unsigned j1, unsigned j2) const {
        const std::uint16_t sjis = sjis_[j1 << 8 | j2];
        // A lead byte is never 00, so 0 can mark an entry that no pair filled.
        if (sjis == 0) return std::nullopt;
        return sjis;
    }

private:
    std::array<std::uint16_t, 65536> sjis_{};
};

const JisToSjisTable& JisToSjis() {
    // Built on the first call and kept, so the loops over lead and trail bytes run once; static
    // storage also keeps its 128 KB off the stack.
    static const JisToSjisTable table;
    return table;
}

constexpr bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class RowDecoder {
public:
    RowDecoder(CodeRow row, DecodedRow& out) : row_(row), out_(out) {}

    // One token: the text between separators, at `offset` in the row.
    void Token(std::string_view token, std::size_t offset) {
        std::size_t prefix = token.starts_with("0x") || token.starts_with("0X") ? 2 : 0;
        const std::string_view digits = token.substr(prefix);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // One wrong digit refuses the whole token, so Value later meets hex digits only.
            if (HexValue(digits[i]) < 0) return Bad(offset, token.size(), GroupError::NotHex);
        }
        // Only Shift-JIS can be cut without separators, because its lead bytes tell how long each
        // group is. A token with `0x` is taken as one group.
        if (row_ == CodeRow::ShiftJis && prefix == 0 && digits.size() > 4) {
            return RunTogether(digits, offset);
        }
        // The token's full length is passed, so a problem covers the `0x` too. A bare `0x` arrives
        // without digits and ends as WrongLength.
        Group(digits, offset, token.size());
    }

private:
    // Digits beyond the width of `unsigned` are shifted out. Group accepts a value only with the
    // right number of digits, so a cut one is never used as a code.
    unsigned Value(std::string_view digits) const {
        unsigned value = 0;
        for (const char c : digits)
            value = value << 4 | static_cast<unsigned>(HexValue(c));
        return value;
    }

    // Shift-JIS groups without separators: each lead byte takes the byte after it.
    void RunTogether(std::string_view digits, std::size_t offset) {
        std::size_t i = 0;
        while (i < digits.size()) {
            if (digits.size() - i < 2)
                return Bad(offset + i, digits.size() - i, GroupError::WrongLength);
            // In `82A041`, 82 is a lead byte and takes A0, then 41 stands alone. In `4182`, 41 is
            // decoded and the 82 left over is reported; bytes decoded before the problem stay.
            const bool lead = IsLeadByte(static_cast<std::uint8_t>(Value(digits.substr(i, 2))));
            const std::size_t length = lead ? 4 : 2;
            if (digits.size() - i < length) {
                return Bad(offset + i, digits.size() - i, GroupError::LeadByteAlone);
            }
            Group(digits.substr(i, length), offset + i, length);
            i += length;
        }
    }

    void Group(std::string_view digits, std::size_t offset, std::size_t length) {
        const unsigned value = Value(digits);
        // Two digits mean a single byte in every kind of row, so this comes before the rules of
        // each row.
        if (digits.size() == 2) {
            if (IsLeadByte(static_cast<std::uint8_t>(value)))
                return Bad(offset, length, GroupError::LeadByteAlone);
            return Emit({static_cast<char>(value)}, offset, length);
        }
        // Stays empty when the number of digits does not suit the row, which the test after the
        // switch reports as WrongLength.
        std::optional<std::uint16_t> sjis;
        switch (row_) {
        case CodeRow::ShiftJis:
            if (digits.size() != 4) break;
            if (!IsLeadByte(static_cast<std::uint8_t>(value >> 8)) || (value & 0xFF) < 0x40 ||
                (value & 0xFF) > 0xFC || (value & 0xFF) == 0x7F) {
                return Bad(offset, length, GroupError::NotACode);
            }
            sjis = static_cast<std::uint16_t>(value);
            break;
        case CodeRow::Jis:
            if (digits.size() != 4) break;
            sjis = JisToSjis().Find(value >> 8, value & 0xFF);
            if (!sjis) return Bad(offset, length, GroupError::NotACode);
            break;
        case CodeRow::Fanuc: {
            if (digits.size() != 4 && digits.size() != 5) break;
            // The first value is j1 + 0x40, four digits for j1 below C0, five above; no j1
            // lies past FF, and the table has nothing past it either.
            const unsigned first = value >> 8;
            const bool fiveDigits = digits.size() == 5;
            // `7021` has the first value 70, which less 40 is JIS 30 21. A j1 of C0 gives 100 and
            // needs five digits, as in `10021`; `07021` is refused because its first value is
            // below 100.
            if (first < 0x40 || first > 0xFF + 0x40 || (first >= 0x100) != fiveDigits) {
                return Bad(offset, length, GroupError::NotACode);
            }
            sjis = JisToSjis().Find(first - 0x40, value & 0xFF);
            if (!sjis) return Bad(offset, length, GroupError::NotACode);
            break;
        }
        }
        if (!sjis) return Bad(offset, length, GroupError::WrongLength);
        const std::string bytes = {static_cast<char>(*sjis >> 8), static_cast<char>(*sjis & 0xFF)};
        Emit(bytes, offset, length);
    }

    void Emit(const std::string& bytes, std::size_t offset, std::size_t length) {
        // A pair in the valid ranges may still have no character, so it is decoded before its
        // bytes are added.
        if (!Cp932ToUtf8(bytes).ok()) return Bad(offset, length, GroupError::NotInCodePage932);
        out_.bytes += bytes;
    }

    void Bad(std::size_t offset, std::size_t length, GroupError error) {
        // The last value is the number of bytes decoded so far, which marks where in the output
        // the refused group would have stood.
        out_.problems.push_back({offset, length, error, out_.bytes.size()});
    }

    CodeRow row_;
    DecodedRow& out_;
};

} // namespace

DecodedRow DecodeCodeRow(CodeRow row, std::string_view text) {
    DecodedRow result;
    RowDecoder decoder(row, result);
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsSeparator(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        // Separators are skipped before a token starts, so a run of them makes no empty token, and
        // text without tokens gives neither bytes nor problems.
        decoder.Token(text.substr(i, end - i), i);
        i = end;
    }
    return result;
}

std::string_view DescribeGroupError(GroupError error) {
    switch (error) {
    case GroupError::NotHex:
        return "not a hex number";
    case GroupError::WrongLength:
        return "a group has 2, 4 or 5 hex digits";
    case GroupError::LeadByteAlone:
        return "a lead byte without its second byte";
    case GroupError::NotACode:
        return "no character has this code";
    case GroupError::NotInCodePage932:
        return "not in code page 932";
    }
    return "bad group";
}

} // namespace quillan
