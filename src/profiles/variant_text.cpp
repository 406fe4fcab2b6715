/*
 * Rewrites UTF-8 text one scanned character at a time, asking the given finder for variants, and
 * words such suggestions for display. One suggestion is put in place and recorded; several leave
 * the character as it is, recorded as ambiguous.
 */
#include "quillan/variant_text.h"

#include "quillan/utf8.h"

namespace quillan {

std::string DescribeSuggestions(char32_t c, const std::vector<char32_t>& suggestions) {
    if (suggestions.empty()) return {};
    std::string text;
    AppendUtf8(text, c);
    text += " \u2192 ";
    for (std::size_t i = 0; i < suggestions.size(); ++i) {
        if (i > 0) text += ", ";
        AppendUtf8(text, suggestions[i]);
    }
    return text;
}

VariantText ReplaceVariants(std::string_view utf8, const Profile& profile, VariantFinder find) {
    VariantText result;
    result.text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const ScannedChar c = ScanUtf8(utf8, i);
        // ASCII is never outside a profile in a way a variant mends.
        std::vector<char32_t> suggestions;
        if (c.wellFormed && c.codePoint >= 0x80) suggestions = find(c.codePoint, profile);
        if (suggestions.size() == 1) {
            AppendUtf8(result.text, suggestions.front());
            // The offset and length refer to the input, since earlier replacements may have
            // changed the output's length. The list is moved only after its first entry was
            // appended.
            result.replaced.push_back({i, c.length, c.codePoint, std::move(suggestions)});
        } else {
            // Malformed bytes arrive here with no suggestions and are copied as they came.
            result.text.append(utf8.substr(i, c.length));
            if (suggestions.size() > 1)
                result.ambiguous.push_back({i, c.length, c.codePoint, std::move(suggestions)});
        }
        i += c.length;
    }
    return result;
}

} // namespace quillan
