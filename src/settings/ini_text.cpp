/*
 * Reads, changes and writes back INI text as a list of lines, each kept with its own ending, so
 * that lines nobody sets keep their text. Parse picks the encoding from the byte order mark, turns
 * UTF-16 into UTF-8 and fills lines_; Format joins the lines and puts the mark and encoding back.
 * Between the two, Find is the one scan that both Value and SetValue rely on, and ReadInteger runs
 * what Value gives through ParseIniInteger.
 */
#include "quillan/ini_text.h"

#include "quillan/utf8.h"

#include <charconv>

namespace quillan {

namespace {

// A CR that has lost its LF counts as a blank, so that a last line "Flg=3\r" still reads.
constexpr std::string_view kBlanks = " \t\r";

// The result is a view into the same characters, so it lives no longer than they do; text of
// blanks alone gives an empty view.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char Lower(char c) {
    // Only ASCII letters are folded; the bytes of longer UTF-8 sequences pass unchanged, so names
    // outside ASCII must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// "[name]" gives name; any other line gives nothing.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    // The first ']' ends the name and the rest of the line is ignored: "[ Main ] x" gives "Main".
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// "key=value" gives key and value, blanks around both trimmed; a comment gives nothing.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || Trim(line).starts_with(';')) return std::nullopt;
    return std::make_pair(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// UTF-16 to UTF-8; false where a surrogate is broken (it becomes U+FFFD).
bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::string& out) {
    // An odd byte count means half a unit at the end; the loop below drops that byte, which is a
    // loss as well.
    bool lossless = bytes.size() % 2 == 0;
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? a << 8 | b : b << 8 | a);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        // A high surrogate counts as half a pair only if two more whole bytes follow; otherwise it
        // falls through to the replacement below.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char16_t next = unit(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                AppendUtf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (next - 0xDC00));
                // Skips the low surrogate, on top of the loop's own step over the high one.
                i += 2;
                continue;
            }
        }
        // A lone surrogate uses up just its own unit, so the unit after it is still decoded for
        // itself.
        if (u >= 0xD800 && u <= 0xDFFF) {
            lossless = false;
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return lossless;
}

void AppendUtf16(std::string& out, char16_t u, bool bigEndian) {
    const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// UTF-8 (as DecodeUtf16 made it, so well-formed) back to UTF-16.
std::string EncodeUtf16(std::string_view utf8, bool bigEndian) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone tells the length, which holds only for well-formed input.
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. E2 82 AC starts as 0x2, grows to 0x82 and ends as 0x20AC.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(length);
        if (c >= 0x10000) {
            // Beyond 0xFFFF a character needs a surrogate pair: 0x1F600 leaves 0xF600, which
            // splits into D83D and DE00.
            AppendUtf16(out, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), bigEndian);
            AppendUtf16(out, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), bigEndian);
        } else {
            AppendUtf16(out, static_cast<char16_t>(c), bigEndian);
        }
    }
    return out;
}

} // namespace

// Takes an optional sign, then decimal digits or hexadecimal ones after '$' or "0x": "-$10" gives
// -16. The prefix is cut off by hand because from_chars knows none.
std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    // Digits only from here: from_chars would take a second sign ("--0", "$-0", "0x-0").
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    // 64 bits hold the magnitude 2147483648, so "-2147483648" can be negated before the range
    // check; "$FFFFFFFF" is turned down rather than wrapped to -1.
    std::int64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The number must use up the whole text: "12x" gives nothing, and neither does a magnitude
    // beyond 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

IniText IniText::Parse(std::string_view bytes, std::string_view newLine) {
    IniText ini;
    std::string decoded;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool bigEndian = bytes.starts_with("\xFE\xFF");
        ini.encoding_ = bigEndian ? Encoding::Utf16Be : Encoding::Utf16Le;
        ini.lossless_ = DecodeUtf16(bytes.substr(2), bigEndian, decoded);
        // From here bytes looks into decoded, which must outlive the loop below; the lines take
        // copies.
        bytes = decoded;
    } else if (bytes.starts_with(kUtf8Bom)) {
        ini.encoding_ = Encoding::Utf8Bom;
        bytes.remove_prefix(kUtf8Bom.size());
    }
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view text = bytes.substr(0, lf);
        // Only a last line without LF has an empty ending, and SetValue relies on that. Text that
        // ends in LF gets no extra empty line.
        std::string ending = lf == std::string_view::npos ? "" : "\n";
        if (!ending.empty() && text.ends_with('\r')) {
            text.remove_suffix(1);
            ending = "\r\n";
        }
        ini.lines_.push_back({std::string(text), ending});
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    }
    // New lines follow the first line's ending; the caller's newLine counts only where the text is
    // empty or its single line has no ending.
    ini.newLine_ = !ini.lines_.empty() && !ini.lines_.front().ending.empty()
                       ? ini.lines_.front().ending
                       : std::string(newLine);
    return ini;
}

// Where a key stands: its own line, or where a new key of its section goes.
struct IniText::KeyPlace {
    std::optional<std::size_t> keyLine;
    // Set whenever the section exists, with or without the key; empty tells SetValue to add the
    // section too.
    std::optional<std::size_t> sectionLine;
    std::size_t sectionEnd = 0; // after the section's last non-blank line
};

// The first section of the name and the first matching key in it win; later duplicates are neither
// read nor changed.
IniText::KeyPlace IniText::Find(std::string_view section, std::string_view key) const {
    KeyPlace place;
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (const auto name = SectionName(lines_[i].text)) {
            if (place.sectionLine) break; // a later section of the same name is not read
            inSection = SameName(*name, section);
            if (inSection) {
                place.sectionLine = i;
                place.sectionEnd = i + 1;
            }
            continue;
        }
        if (!inSection) continue;
        // Comments count as content but blank lines do not. With "[A]", "x=1", "", "[B]" the end
        // is 2, so a new key lands right after "x=1" and the blank line still separates the
        // sections.
        if (!Trim(lines_[i].text).empty()) place.sectionEnd = i + 1;
        const auto entry = KeyValue(lines_[i].text);
        if (entry && SameName(entry->first, key)) {
            place.keyLine = i;
            return place;
        }
    }
    return place;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
    const KeyPlace place = Find(section, key);
    if (!place.keyLine) return std::nullopt;
    // Find matched this very line through KeyValue, so splitting it again cannot come back empty.
    return std::string(KeyValue(lines_[*place.keyLine].text)->second);
}

// The fallback serves both a missing key and a value that is no 32-bit integer.
std::int32_t IniText::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
    const std::optional<std::string> value = Value(section, key);
    return value ? ParseIniInteger(*value).value_or(fallback) : fallback;
}

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    // This runs before the insertions below, or a new line would be joined to the last one when
    // Format puts them together.
    if (!lines_.empty() && lines_.back().ending.empty()) {
        // The last line gets its ending before anything follows it; a lone CR there was meant
        // as one.
        if (lines_.back().text.ends_with('\r')) lines_.back().text.pop_back();
        lines_.back().ending = newLine_;
    }
    std::string entry = std::string(key) + "=" + std::string(value);
    const KeyPlace place = Find(section, key);
    if (place.keyLine) {
        // Only the text is replaced: the line keeps its place and ending, but takes the caller's
        // spelling of the key and loses blanks around '='.
        lines_[*place.keyLine].text = std::move(entry);
    } else if (place.sectionLine) {
        // sectionEnd may equal the number of lines, in which case this appends.
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(place.sectionEnd),
                      {std::move(entry), newLine_});
    } else {
        lines_.push_back({"[" + std::string(section) + "]", newLine_});
        lines_.push_back({std::move(entry), newLine_});
    }
}

std::string IniText::Format() const {
    std::string text;
    for (const Line& line : lines_)
        text.append(line.text).append(line.ending);
    switch (encoding_) {
    case Encoding::Plain:
        return text;
    case Encoding::Utf8Bom:
        return std::string(kUtf8Bom) + text;
    case Encoding::Utf16Le:
        // Parse cut the mark off before decoding, so it has to be put back here for the next Parse
        // to recognise the encoding.
        return "\xFF\xFE" + EncodeUtf16(text, false);
    case Encoding::Utf16Be:
        return "\xFE\xFF" + EncodeUtf16(text, true);
    }
    return text;
}

} // namespace quillan
