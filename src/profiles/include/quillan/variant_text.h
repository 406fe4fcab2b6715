// Variants of characters that a profile does not hold, suggested and, on request, put in their
// place: simplified Chinese text brought onto what a Japanese control shows (压 → 壓).
#pragma once

#include "quillan/profile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillan {

// Finds the characters that `profile` holds among the variants of `c`, best first; empty when
// the profile holds `c` itself. The program's finder is SuggestFor (quillan/variants.h), over
// tables that a build may leave out: the page does, to stay small.
using VariantFinder = std::vector<char32_t> (*)(char32_t c, const Profile& profile);

// "压 → 壓", "关 → 關, 関"; empty when there is no suggestion.
std::string DescribeSuggestions(char32_t c, const std::vector<char32_t>& suggestions);

struct VariantChoice {
    std::size_t offset; // bytes into the text as it came
    std::size_t length;
    char32_t from;
    std::vector<char32_t> to; // best first
};

struct VariantText {
    std::string text;                     // UTF-8
    std::vector<VariantChoice> replaced;  // each by its one suggestion
    std::vector<VariantChoice> ambiguous; // left as they are: more than one suggestion
};

// UTF-8 text with each character outside `profile` that has exactly one suggestion replaced by
// it. Malformed bytes pass unchanged.
VariantText ReplaceVariants(std::string_view utf8, const Profile& profile, VariantFinder find);

} // namespace quillan
