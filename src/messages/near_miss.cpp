/*
 * Recognises lines that were meant as message lines but break the layout, and says what is wrong
 * with them. The line is first narrowed to ASCII where full-width characters could stand in a
 * field, then cut at its first three commas, and the trimmed fields are tested. The address and
 * the number decide whether the line is a message line at all; the rest picks the problem.
 */
#include "near_miss.h"

#include <string>
#include <vector>

namespace quillan::messages {

namespace {

// The line with full-width digits, letters, commas, percent signs and blanks made ASCII, and
// whether there were any.
struct Narrowed {
    std::string text;
    bool fullWidth = false;
};

// The copy is never longer than the line, because a replaced character shrinks from three bytes to
// one; the reserve is therefore enough.
Narrowed Narrow(std::string_view line) {
    Narrowed out;
    out.text.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b == 0xEF && i + 2 < line.size()) {
            // U+FF01-FF5E: EF BC 81 - EF BD 9E; ASCII 21-7E.
            const auto b1 = static_cast<unsigned char>(line[i + 1]);
            const auto b2 = static_cast<unsigned char>(line[i + 2]);
            // Joins the low six bits of the two trailing bytes. The full-width comma EF BC 8C
            // gives 3C and 0C, so 0xF0C, then U+FF0C, and 0xFF0C - 0xFF01 + 0x21 is 0x2C, the
            // ASCII comma.
            const unsigned code = (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
            const unsigned point = 0xF000u | code;
            if ((b1 == 0xBC || b1 == 0xBD) && point >= 0xFF01 && point <= 0xFF5E) {
                const char ascii = static_cast<char>(point - 0xFF01 + 0x21);
                // Only characters that can belong to a field or divide fields are narrowed.
                // Others, such as full-width brackets, are copied and do not count as full-width.
                if ((ascii >= '0' && ascii <= '9') || (ascii >= 'A' && ascii <= 'Z') ||
                    (ascii >= 'a' && ascii <= 'z') || ascii == ',' || ascii == '%' ||
                    ascii == '.') {
                    out.text.push_back(ascii);
                    out.fullWidth = true;
                    i += 3;
                    continue;
                }
            }
        }
        // substr stops at the end of the line, so a cut-off character is compared safely and
        // simply does not match.
        if (b == 0xE3 && line.substr(i, 3) == "\xE3\x80\x80") { // ideographic space
            out.text.push_back(' ');
            out.fullWidth = true;
            i += 3;
            continue;
        }
        if (b == 0xE3 && line.substr(i, 3) == "\xE3\x80\x81") { // ideographic comma
            out.text.push_back(',');
            out.fullWidth = true;
            i += 3;
            continue;
        }
        // Copying byte by byte cannot start a false match inside a character: trailing UTF-8 bytes
        // are 80 to BF, never E3 or EF.
        out.text.push_back(static_cast<char>(b));
        ++i;
    }
    return out;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view field) {
    while (!field.empty() && IsBlank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && IsBlank(field.back()))
        field.remove_suffix(1);
    return field;
}

bool IsDecimal(std::string_view field) {
    // Nine digits at most, so a longer run of digits is not taken for a message or path number.
    if (field.empty() || field.size() > 9) return false;
    for (const char c : field)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "%MA7", "A0.0", "R100": an optional percent sign, a letter, then letters, digits and dots.
bool LooksLikeAddress(std::string_view field) {
    if (!field.empty() && field.front() == '%') field.remove_prefix(1);
    // The length is measured after the percent sign is gone; a lone "%" is no address.
    if (field.empty() || field.size() > 24 || !IsLetter(field.front())) return false;
    for (const char c : field)
        if (!IsLetter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '#' && c != '_')
            return false;
    return true;
}

} // namespace

// Expects a line that ConversionToolField has already turned down; a correct line would come out
// as FieldBlanks.
std::optional<MessageProblemKind> NearMissOf(std::string_view utf8Line) {
    const Narrowed narrowed = Narrow(utf8Line);
    const std::string_view line = narrowed.text;
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // Stops after three commas, so commas in the message text stay in the text.
    while (fields.size() < 3) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) break;
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(line.substr(start)); // the text: all that is left
    if (fields.size() < 3) return std::nullopt;
    const std::string_view address = Trimmed(fields[0]);
    if (!LooksLikeAddress(address) || !IsDecimal(Trimmed(fields[1]))) return std::nullopt;
    // "A0.0,2006,DOOR" has only three fields, and "A0.0,2006,DOOR,OPEN" has a third one that is no
    // number; both lack the path.
    if (fields.size() < 4 || !IsDecimal(Trimmed(fields[2])))
        return MessageProblemKind::MissingField;
    if (narrowed.fullWidth) return MessageProblemKind::FullWidthField;
    // What is left: the fields are right once trimmed, so blanks such as those in "A0.0,
    // 2006,1,DOOR" kept the line from matching.
    return MessageProblemKind::FieldBlanks;
}

} // namespace quillan::messages
