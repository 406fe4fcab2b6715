// Prints the windows' shared cases as JSON, for the page's tests: the browser front end runs the
// same tables as the others. Every string is written as UTF-16 escapes, so a lone surrogate
// comes through as it is.
#include "char_table_cases.h"
#include "code_row_tip_cases.h"
#include "decode_cases.h"
#include "fanuc_mark_cases.h"
#include "main_form_cases.h"
#include "settings_cases.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace quillan::ui;

std::string Json(std::u16string_view text) {
    std::string out = "\"";
    for (const char16_t unit : text) {
        // The longest result is six characters and the terminator, since a unit is at most FFFF.
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
        out += escaped;
    }
    return out + "\"";
}

// The cases' UTF-8 texts as UTF-16; they are all well formed.
std::u16string Utf16(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone gives the length, and the loop below reads that many bytes
        // unchecked, so a sequence must be complete. For 日 (E6 97 A5) the length is 3, the mask
        // 0x0F leaves 6, and two six-bit steps give 0x197, then 0x65E5.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // Above the BMP a code point takes two units: 😀 is 0x1F600, less 0x10000 is 0xF600, which
        // splits into D83D and DE00.
        if (code >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return out;
}

std::string Json(std::string_view utf8) {
    return Json(Utf16(utf8));
}
// A null pointer becomes a bare JSON null, distinct from the empty string "". Without this
// overload a const char* would fit both string_view and std::string, and the call would be
// ambiguous.
std::string Json(const char* utf8) {
    return utf8 ? Json(std::string_view(utf8)) : "null";
}
std::string Json(const std::string& utf8) {
    // The explicit string_view picks the other overload; passing utf8 itself would call this
    // function again without end.
    return Json(std::string_view(utf8));
}

// An enum value goes out as its number, so renumbering the enumerators changes the JSON its
// readers compare with.
template <typename Optional> std::string Index(const Optional& value) {
    return value ? std::to_string(static_cast<int>(*value)) : "null";
}

// `"key": [item, ...]` over a table, one item a line.
template <typename Table, typename Item>
std::string List(const char* key, const Table& table, const Item& item) {
    // The text starts with a comma, so a member must already stand before it in the object. `item`
    // returns only the members, without braces; an empty table gives [].
    std::string out = std::string(",\n\"") + key + "\": [";
    const char* comma = "";
    for (const auto& c : table) {
        out += std::string(comma) + "\n  {" + item(c) + "}";
        comma = ",";
    }
    return out + "]";
}

} // namespace

// Builds one object in `out` by hand. The key names and the order inside the arrays are what a
// reader relies on, so a change here needs the same change there.
int main() {
    std::string out = "{\n\"shownChoices\": [";
    const char* comma = "";
    for (const auto& [flg, ticked] : cases::kShownChoices) {
        out += std::string(comma) + "{\"flg\": " + std::to_string(flg) +
               ", \"ticked\": " + Index(ticked) + "}";
        comma = ", ";
    }
    out += "],\n\"clickedChoices\": [";
    comma = "";
    for (const auto& [clicked, flg] : cases::kClickedChoices) {
        out += std::string(comma) + "{\"clicked\": " + std::to_string(static_cast<int>(clicked)) +
               ", \"flg\": " + std::to_string(flg) + "}";
        comma = ", ";
    }
    // The rows carry no names: their places mean Shift_JIS, JIS, FANUC, in that order.
    out += "],\n\"convertInput\": " + Json(cases::kConvertInput) + ",\n\"convertRows\": [" +
           Json(cases::kConvertShiftJis) + ", " + Json(cases::kConvertJis) + ", " +
           Json(cases::kConvertFanuc) + "],\n\"convertCopies\": [";
    comma = "";
    for (const auto& [flg, copied] : cases::kConvertCopies) {
        out += std::string(comma) + "{\"flg\": " + std::to_string(flg) +
               ", \"copied\": " + Index(copied) + "}";
        comma = ", ";
    }
    out += "]";
    out += List("incoming", cases::kIncoming, [](const cases::Incoming& c) {
        return "\"name\": " + Json(c.name) + ", \"text\": " + Json(c.text) +
               ", \"kept\": " + Json(c.kept);
    });
    out += List("storedSettings", cases::kStoredSettings, [](const cases::StoredSettings& c) {
        // A null `file` stands for no settings file at all, which is not the same as an empty one.
        return "\"name\": " + Json(c.name) + ", \"file\": " + Json(c.file) +
               ", \"flg\": " + std::to_string(c.flg) + ", \"ticked\": " + Index(c.ticked);
    });
    out += List("fanucMarks", cases::kFanucMarks, [](const cases::FanucMark& c) {
        return "\"name\": " + Json(c.name) + ", \"input\": " + Json(c.input) +
               ", \"mark\": " + Json(cases::FanucMarkText(c.listed));
    });
    out += ",\n\"fanucClean\": {\"input\": " + Json(cases::kFanucClean) +
           ", \"row\": " + Json(cases::kFanucCleanRow) + "}";
    // `listed` counts the marked characters only; the heading before them and the `more` line
    // after them come on top.
    out += ",\n\"fanucMarkCap\": {\"input\": " + Json(cases::FanucMarkCapInput()) +
           ", \"listed\": " + std::to_string(cases::kFanucMarkCapListed) +
           ", \"lastListed\": " + Json(cases::kFanucMarkCapLastListed) +
           ", \"more\": " + Json(text::kMore) + "}";
    out += List("convertedTips", cases::kConvertedTips, [](const cases::ConvertedTip& c) {
        // Exactly groups 0 to 2 are written, so a fourth group would not reach the JSON until it
        // is added here.
        return "\"name\": " + Json(c.name) + ", \"input\": " + Json(cases::ConvertedTipInput(c)) +
               ", \"tips\": [" + Json(cases::ConvertedTipText(c, c.groups[0])) + ", " +
               Json(cases::ConvertedTipText(c, c.groups[1])) + ", " +
               Json(cases::ConvertedTipText(c, c.groups[2])) + "]";
    });
    out +=
        List("charTableListings", cases::kCharTableListings, [](const cases::CharTableListing& c) {
            std::string red;
            // The separator depends on what is already there: rows 1 and 2 give "1, 2", and no red
            // rows leave [].
            for (const std::size_t row : c.redRows)
                red += (red.empty() ? "" : ", ") + std::to_string(row);
            return "\"name\": " + Json(c.name) + ", \"input\": " + Json(c.input) +
                   ", \"copy\": " + Json(cases::CharTableCopy(c, "\n")) + ", \"redRows\": [" + red +
                   "]";
        });
    out += List("charTableFollows", cases::kCharTableFollows, [](const cases::CharTableFollow& c) {
        std::string typed;
        // Each entry is the whole input after a change, not the text added by it.
        for (const std::u16string_view text : c.typed)
            typed += (typed.empty() ? "" : ", ") + Json(text);
        return "\"name\": " + Json(c.name) + ", \"opened\": " + Json(c.opened) + ", \"typed\": [" +
               typed + "], \"rows\": " + std::to_string(c.rows) +
               ", \"lastCharacter\": " + Json(c.lastCharacter) +
               ", \"summary\": " + Json(c.summary);
    });
    out += List("decoded", cases::kDecoded, [](const cases::Decoded& c) {
        // The problems go out as one string with a line feed between them, not as an array.
        return "\"name\": " + Json(c.name) +
               ", \"kind\": " + std::to_string(static_cast<int>(c.kind)) +
               ", \"row\": " + Json(c.row) + ", \"text\": " + Json(c.text) +
               ", \"problems\": " + Json(cases::ProblemsJoined(c.problems, "\n"));
    });
    out += "\n}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
