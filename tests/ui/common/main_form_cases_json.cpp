// Prints the main window's shared cases as JSON, for the page's tests: the browser front end
// runs the same table as the others. Every string is written as UTF-16 escapes, so a lone
// surrogate comes through as it is.
#include "main_form_cases.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace quillan::ui;

std::string Json(std::u16string_view text) {
    std::string out = "\"";
    for (const char16_t unit : text) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
        out += escaped;
    }
    return out + "\"";
}

std::string Json(std::string_view ascii) {
    return Json(std::u16string(ascii.begin(), ascii.end()));
}

template <typename Optional> std::string Index(const Optional& value) {
    return value ? std::to_string(static_cast<int>(*value)) : "null";
}

} // namespace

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
    out += "],\n\"convertInput\": " + Json(cases::kConvertInput) + ",\n\"convertRows\": [" +
           Json(cases::kConvertShiftJis) + ", " + Json(cases::kConvertJis) + ", " +
           Json(cases::kConvertFanuc) + "],\n\"convertCopies\": [";
    comma = "";
    for (const auto& [flg, copied] : cases::kConvertCopies) {
        out += std::string(comma) + "{\"flg\": " + std::to_string(flg) +
               ", \"copied\": " + Index(copied) + "}";
        comma = ", ";
    }
    out += "],\n\"incoming\": [";
    comma = "";
    for (const cases::Incoming& c : cases::kIncoming) {
        out += std::string(comma) + "\n  {\"name\": " + Json(std::string_view(c.name)) +
               ", \"text\": " + Json(c.text) + ", \"kept\": " + Json(c.kept) + "}";
        comma = ",";
    }
    out += "]\n}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
