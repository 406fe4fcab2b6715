// The INI text: what is read is written back unchanged, edits change their key alone, and whole
// numbers read as a reference reads them. The input is the file; the edits are drawn from a
// generator seeded with it, among the names the file holds and a few new ones.

#include "fuzz_check.h"
#include "unicode_reference.h"

#include "quillan/ini_text.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using quillan::IniText;

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

int DigitValue(char c, int base) {
    int value = 36;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Blanks, tabs and CRs around; one optional sign; "0x", "0X" or "$" for hex; then digits alone,
// at least one; the value within 32 bits.
std::optional<std::int32_t> ReferenceInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16, text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16, text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return std::nullopt;
        magnitude = std::min<std::int64_t>(magnitude * base + digit, std::int64_t{1} << 32);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void CheckInteger(std::string_view text) {
    FUZZ_CHECK(quillan::ParseIniInteger(text) == ReferenceInteger(text));
}

// A name that the file can hold as it is written: one line, none of the characters that mark
// sections, keys and comments, no blanks around it, and UTF-8 so that any encoding holds it.
bool IsWritableName(std::string_view name) {
    if (name != Trim(name) || name.find_first_of("\n\r[]=;") != std::string_view::npos)
        return false;
    for (std::size_t i = 0; i < name.size();) {
        const fuzz::ReferenceChar c = fuzz::ReferenceUtf8Char(name, i);
        if (!c.wellFormed) return false;
        i += c.length;
    }
    return true;
}

bool SameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

using Place = std::pair<std::string, std::string>; // section, key

// Sections and keys as a plain reading of the text finds them; for UTF-16 files, of the text as
// UTF-8. They need not be exact: they are only names to ask for.
std::vector<Place> PlacesIn(std::string_view bytes) {
    std::string text(bytes);
    const bool littleEndian = bytes.starts_with("\xFF\xFE");
    if (littleEndian || bytes.starts_with("\xFE\xFF")) {
        std::u16string units;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            units += static_cast<char16_t>(littleEndian ? b << 8 | a : a << 8 | b);
        }
        text = fuzz::Utf16ToUtf8(units);
    }
    std::vector<Place> places;
    std::string section;
    std::string_view rest = text;
    while (!rest.empty() && places.size() < 64) {
        const std::size_t lf = rest.find('\n');
        const std::string_view line = Trim(rest.substr(0, lf));
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
        if (line.starts_with('[') && line.find(']') != std::string_view::npos) {
            section = Trim(line.substr(1, line.find(']') - 1));
        } else if (line.find('=') != std::string_view::npos && !line.starts_with(';')) {
            places.emplace_back(section, Trim(line.substr(0, line.find('='))));
        }
    }
    return places;
}

using Values = std::vector<std::optional<std::string>>;

Values ValuesAt(const IniText& ini, const std::vector<Place>& places) {
    Values values;
    for (const auto& [section, key] : places) {
        values.push_back(ini.Value(section, key));
        const std::int32_t fallback = static_cast<std::int32_t>(values.size()) - 7;
        const std::int32_t read = ini.ReadInteger(section, key, fallback);
        const std::optional<std::int32_t> parsed =
            values.back() ? ReferenceInteger(*values.back()) : std::nullopt;
        FUZZ_CHECK(read == parsed.value_or(fallback));
        if (values.back()) CheckInteger(*values.back());
    }
    return values;
}

class Editor {
public:
    Editor(std::string_view input, std::vector<Place>& places)
        : random_(static_cast<std::uint32_t>(std::hash<std::string_view>{}(input))),
          places_(places) {
        for (const auto& [section, key] : places) {
            if (IsWritableName(section)) sections_.push_back(section);
            if (IsWritableName(key)) keys_.push_back(key);
        }
        for (const char* name : {"", "Window", "window", "新しい"}) {
            sections_.push_back(name);
            keys_.push_back(name);
        }
    }

    // One edit, checked: its key reads the new value and every other key reads as before.
    void EditOnce(IniText& ini) {
        const Place place{Pick(sections_), Pick(keys_)};
        const Values before = ValuesAt(ini, places_);
        std::string expected;
        if (random_() % 4 == 0) {
            constexpr std::string_view kValues[] = {"", "  padded\t", "a=b", "値",
                                                    "; not a comment"};
            const std::string_view value = kValues[random_() % std::size(kValues)];
            ini.SetValue(place.first, place.second, value);
            expected = Trim(value);
        } else {
            constexpr std::int32_t kNumbers[] = {0, 1, -1, INT32_MIN, INT32_MAX};
            const std::int32_t number = random_() % 2 ? kNumbers[random_() % std::size(kNumbers)]
                                                      : static_cast<std::int32_t>(random_());
            ini.SetInteger(place.first, place.second, number);
            FUZZ_CHECK(ini.ReadInteger(place.first, place.second, number ^ 1) == number);
            expected = std::to_string(number);
        }
        FUZZ_CHECK(ini.Value(place.first, place.second) == expected);
        const Values after = ValuesAt(ini, places_);
        for (std::size_t k = 0; k < places_.size(); ++k) {
            const bool edited = SameName(places_[k].first, place.first) &&
                                SameName(places_[k].second, place.second);
            FUZZ_CHECK(edited || after[k] == before[k]);
        }
        places_.push_back(place);
    }

private:
    const std::string& Pick(const std::vector<std::string>& names) {
        return names[random_() % names.size()];
    }

    std::minstd_rand random_;
    std::vector<Place>& places_;
    std::vector<std::string> sections_, keys_;
};

// Written out and read again, the text gives the same values.
void CheckFormatKeeps(const IniText& ini, const std::vector<Place>& places) {
    const std::string formatted = ini.Format();
    const IniText again = IniText::Parse(formatted);
    FUZZ_CHECK(ValuesAt(again, places) == ValuesAt(ini, places));
    FUZZ_CHECK(again.Format() == formatted);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CheckInteger(input);
    for (std::string_view rest = input; !rest.empty();) {
        const std::size_t lf = rest.find('\n');
        CheckInteger(rest.substr(0, lf));
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
    }

    IniText ini = IniText::Parse(input, "\r\n");
    if (ini.CanFormat()) FUZZ_CHECK(ini.Format() == input);
    std::vector<Place> places = PlacesIn(input);
    CheckFormatKeeps(ini, places);

    Editor editor(input, places);
    for (int edit = 0; edit < 3; ++edit) {
        editor.EditOnce(ini);
        CheckFormatKeeps(ini, places);
    }
    return 0;
}
