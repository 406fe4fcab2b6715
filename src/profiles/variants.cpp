/*
 * Looks up a character's variants in the generated and the handmade table, merges them, and ranks
 * those a caller accepts. SuggestFor supplies the profile as the acceptance test, SuggestVariants
 * filters and ranks, and VariantsOf gathers the candidates by binary search.
 */
#include "quillan/variants.h"

#include "quillan/char_info.h"
#include "quillan/cp932_text.h"
#include "quillan/utf8.h"
#include "variant_tables.h"

#include <algorithm>
#include <bit>
#include <tuple>
#include <utility>

namespace quillan {

namespace {

using variants::VariantPair;

// The table's entries for `c`, found by binary search.
std::span<const VariantPair> PairsOf(std::span<const VariantPair> pairs, char32_t c) {
    // Only the source is compared, so the zeros in the probe do not matter and the range spans
    // every pair of the character. The table must be sorted by source; a character without pairs
    // gives an empty range.
    const auto [first, last] = std::equal_range(
        pairs.begin(), pairs.end(), VariantPair{c, 0, 0},
        [](const VariantPair& a, const VariantPair& b) { return a.source < b.source; });
    return {first, last};
}

void Add(std::vector<Variant>& out, std::span<const VariantPair> pairs) {
    for (const VariantPair& pair : pairs) {
        const auto same = std::find_if(
            out.begin(), out.end(), [&](const Variant& v) { return v.codePoint == pair.target; });
        if (same != out.end()) {
            // A variant found in both tables stays one entry with the bits of both: traditional 1
            // and Japanese form 8 make 9.
            same->kinds |= pair.kinds;
        } else {
            out.push_back({pair.target, pair.kinds});
        }
    }
}

// 0 for JIS X 0208 level 1, 1 for level 2, 2 for anything else.
int LevelRank(char32_t c) {
    // The level can be read only from code page 932 bytes, so the character goes through UTF-8 to
    // reach them.
    std::string utf8;
    AppendUtf8(utf8, c);
    const Cp932Bytes bytes = Utf8ToCp932(utf8);
    if (!bytes.ok()) return 2;
    switch (ClassifyCharacter(bytes.bytes)) {
    case CharSet::JisX0208Level1:
        return 0;
    case CharSet::JisX0208Level2:
        return 1;
    default:
        return 2;
    }
}

// A character has a few variants: a plain insertion sort is all they need, and far less code than
// std::sort's for the browser page to carry.
template <typename T, typename Less> void SortFew(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        // Each item moves down past the greater ones before it; equal items keep their order.
        for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j)
            std::swap(items[j], items[j - 1]);
    }
}

} // namespace

std::vector<Variant> VariantsOf(char32_t c) {
    std::vector<Variant> variants;
    Add(variants, PairsOf(variants::UnihanVariantPairs(), c));
    Add(variants, PairsOf(variants::JapaneseFormPairs(), c));
    // The second table's variants were appended after the first's, so the order is restored here.
    SortFew(variants, [](const Variant& a, const Variant& b) { return a.codePoint < b.codePoint; });
    return variants;
}

std::vector<char32_t> SuggestVariants(char32_t c, const std::function<bool(char32_t)>& holds) {
    struct Ranked {
        int kind; // the best kind's bit: traditional 0, semantic 1, Z 2, Japanese form 3
        int level;
        char32_t codePoint;
    };
    std::vector<Ranked> ranked;
    for (const Variant& variant : VariantsOf(c)) {
        if (!holds(variant.codePoint)) continue;
        // The lowest set bit is the best kind: 9 (traditional and Japanese form) ranks 0, and 6
        // (semantic and Z) ranks 1. This needs at least one bit set.
        ranked.push_back(
            {std::countr_zero(variant.kinds), LevelRank(variant.codePoint), variant.codePoint});
    }
    // Kind outweighs level, and level outweighs code point. For 关, 關 (kind 0) comes before 関 (kind
    // 3), whatever their levels.
    SortFew(ranked, [](const Ranked& a, const Ranked& b) {
        return std::tie(a.kind, a.level, a.codePoint) < std::tie(b.kind, b.level, b.codePoint);
    });
    std::vector<char32_t> suggestions;
    for (const Ranked& r : ranked)
        suggestions.push_back(r.codePoint);
    return suggestions;
}

std::vector<char32_t> SuggestFor(char32_t c, const Profile& profile) {
    // Without this, a character that the profile already holds could be offered replacements, and
    // ReplaceVariants would then change it.
    if (profile.Holds(c)) return {};
    return SuggestVariants(c, [&](char32_t variant) { return profile.Holds(variant); });
}

} // namespace quillan
