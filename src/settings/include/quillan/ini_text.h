// The text of an INI file, read and edited in memory. Section and key names match regardless
// of letter case; every line that is not edited keeps its bytes, its line ending included.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillan {

// A whole number as the settings file may hold it: decimal with an optional sign, or hex with
// "0x", "0X" or "$" after the sign; within the signed 32-bit range.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);

class IniText {
public:
    // Any bytes make a text: UTF-8 or code page 932 (with or without a UTF-8 byte order mark),
    // or UTF-16 with its byte order mark. New lines end as the text's first line does, or with
    // `newLine` in a text that has none.
    static IniText Parse(std::string_view bytes, std::string_view newLine = "\n");

    // The value of the first such key in the first section of that name, blanks trimmed.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // The value as a number, or `fallback` where it is missing or no whole number in range.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;

    // Replaces the key's line, or adds the key at the end of its section, or adds the section
    // at the end of the text.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    void SetInteger(std::string_view section, std::string_view key, std::int32_t value) {
        SetValue(section, key, std::to_string(value));
    }

    // False for a UTF-16 text that would not come back as it was (a broken surrogate pair).
    bool CanFormat() const { return lossless_; }
    // The bytes of the text, in the encoding it was read in.
    std::string Format() const;

private:
    enum class Encoding { Plain, Utf8Bom, Utf16Le, Utf16Be };
    struct Line {
        std::string text;
        std::string ending; // "\n", "\r\n" or "" for a last line without one
    };
    struct KeyPlace;
    KeyPlace Find(std::string_view section, std::string_view key) const;

    Encoding encoding_ = Encoding::Plain;
    bool lossless_ = true;
    std::string newLine_;
    std::vector<Line> lines_;
};

} // namespace quillan
