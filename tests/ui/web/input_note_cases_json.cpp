// Prints what the input box's note and この行を置き換え show, as the shared behaviour gives them
// (FitIncomingText and the catalogue), as JSON for the page's tests.
#include "json_text.h"

#include "quillan/ui/incoming_text.h"
#include "quillan/ui/texts.h"
#include "quillan/utf8.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace quillan;
using quillan::web::JsonString;

// The cases' texts are well formed: each surrogate has its pair.
std::string Utf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        AppendUtf8(out, c);
    }
    return out;
}

struct Pasted {
    std::string_view name;
    std::u16string_view text;
};

// Characters with one variant each in JIS X 0208 (压 → 壓, 过 → 過) and one with none (关), and
// a text with nothing to offer.
constexpr Pasted kPasted[] = {{"variants", u"压力过高关"}, {"none", u"\U0001F600"}};

} // namespace

int main() {
    std::string out = "{\"replaceInInput\": " + JsonString(ui::text::kReplaceInInput) +
                      ",\n\"replaceRow\": " + JsonString(ui::text::kReplaceRow) +
                      ",\n\"chooseRowToReplace\": " + JsonString(ui::text::kChooseRowToReplace) +
                      ",\n\"pasted\": [";
    const char* comma = "";
    for (const auto& [name, text] : kPasted) {
        const ui::IncomingText fitted = ui::FitIncomingText(text, text.size());
        out += std::string(comma) + "\n  {\"name\": " + JsonString(name) +
               ", \"text\": " + JsonString(Utf8(text)) +
               ", \"fitted\": " + JsonString(Utf8(fitted.text)) +
               ", \"note\": " + JsonString(fitted.note) +
               ", \"offered\": " + (fitted.withVariants.empty() ? "false" : "true") +
               ", \"replaced\": " + JsonString(Utf8(fitted.withVariants)) + ", \"replacedNote\": " +
               JsonString(std::string(ui::text::kVariantsReplaced) + fitted.variantsPut) + "}";
        comma = ",";
    }
    out += "]\n}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
