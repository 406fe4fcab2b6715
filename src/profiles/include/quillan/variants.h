// Other forms of a CJK character that code page 932 holds: for a simplified Chinese character a
// FANUC control cannot show (压, 过), the traditional or Japanese form it can (壓, 過).
#pragma once

#include "quillan/profile.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace quillan {

// How a variant is linked to its character; a variant linked in several ways has several bits.
enum VariantKind : std::uint8_t { kTraditional = 1, kSemantic = 2, kZ = 4, kJapaneseForm = 8 };

struct Variant {
    char32_t codePoint;
    std::uint8_t kinds; // VariantKind bits

    friend bool operator==(const Variant&, const Variant&) = default;
};

// Every variant of `c` that code page 932 holds, from both tables, one entry per character, in
// code point order.
std::vector<Variant> VariantsOf(char32_t c);

// The variants of `c` that `holds` accepts, best first: traditional forms first, then
// semantic, Z, Japanese forms (a character with several kinds ranks by its best kind); within
// a rank, JIS X 0208 level 1 before level 2 before anything else; then by code point.
std::vector<char32_t> SuggestVariants(char32_t c, const std::function<bool(char32_t)>& holds);

// The variants of `c` that `profile` holds, best first; empty when the profile holds `c`
// itself. A VariantFinder (quillan/variant_text.h).
std::vector<char32_t> SuggestFor(char32_t c, const Profile& profile);

} // namespace quillan
