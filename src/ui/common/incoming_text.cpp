#include "quillan/ui/incoming_text.h"

#include "quillan/cp932_fit.h"
#include "quillan/ui/replaced_note.h"
#include "quillan/ui/text_lines.h"
#include "quillan/ui/texts.h"
#include "quillan/utf8.h"
#include "quillan/variant_text.h"
#include "quillan/variants.h"

#include <algorithm>
#include <utility>

namespace quillan::ui {

namespace {

// Each "?" of `fitted` whose character has one variant in JIS X 0208 (which code page 932 holds,
// in the box's one unit) as that variant.
void OfferVariants(const Cp932FittedText& fitted, IncomingText& incoming) {
    std::u16string with = fitted.text;
    std::vector<char32_t> put;
    for (std::size_t i = 0; i < fitted.replaced.size(); ++i) {
        const char32_t c = CodePointOfPiece(fitted.replaced[i]);
        if (c >= 0xD800 && c < 0xE000) continue; // a lone surrogate: no character at all
        const std::vector<char32_t> variants = SuggestFor(c, {});
        if (variants.size() != 1 || variants[0] > 0xFFFF) continue;
        with[fitted.at[i]] = static_cast<char16_t>(variants[0]);
        if (std::find(put.begin(), put.end(), c) != put.end()) continue;
        if (!put.empty()) incoming.variantsPut += text::kListSeparator;
        incoming.variantsPut += DescribeSuggestions(c, variants);
        put.push_back(c);
    }
    if (!put.empty()) incoming.withVariants = std::move(with);
}

} // namespace

IncomingText FitIncomingText(std::u16string_view text, std::size_t caret) {
    const std::u16string_view line = FirstLine(text);
    Cp932FittedText fitted = FitUtf16ToCp932(line, std::min(caret, line.size()));
    IncomingText incoming{fitted.text,
                          fitted.caret,
                          fitted.changed || line.size() != text.size(),
                          ReplacedNote(fitted.replaced),
                          {},
                          {}};
    if (!fitted.replaced.empty()) OfferVariants(fitted, incoming);
    return incoming;
}

std::optional<std::u16string> PutVariantsIn(std::u16string_view before, std::u16string_view after,
                                            const IncomingText& fitted) {
    const std::u16string_view piece = fitted.text;
    if (fitted.withVariants.size() != piece.size() || after.size() < piece.size()) return {};
    // after = before[0, start) + piece + before[end, ...): the piece starts within the prefix
    // the two share and ends within the suffix they share.
    const std::size_t most = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < most && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < most && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::size_t kept = after.size() - piece.size(); // what the piece did not bring
    if (kept > before.size()) return {};
    std::optional<std::u16string> result;
    for (std::size_t start = kept > suffix ? kept - suffix : 0; start <= std::min(prefix, kept);
         ++start) {
        if (after.substr(start, piece.size()) != piece) continue;
        std::u16string candidate(after);
        candidate.replace(start, piece.size(), fitted.withVariants);
        if (result && *result != candidate) return {}; // which "?" came in cannot be told
        result = std::move(candidate);
    }
    return result;
}

} // namespace quillan::ui
