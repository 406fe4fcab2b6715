// The tables behind quillan/variants.h: pairs of a character and one variant of it, sorted by
// character and then variant, one entry per pair.
#pragma once

#include "quillan/variants.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace quillan::variants {

struct VariantPair {
    char32_t source;
    char32_t target;
    std::uint8_t kinds; // VariantKind bits
};

// Strictly ascending by (source, target): what the lookups' binary search needs.
constexpr bool IsSortedAndUnique(std::span<const VariantPair> pairs) {
    for (std::size_t i = 1; i < pairs.size(); ++i) {
        const VariantPair& a = pairs[i - 1];
        const VariantPair& b = pairs[i];
        if (a.source > b.source || (a.source == b.source && a.target >= b.target)) return false;
    }
    return true;
}

// Generated from Unihan's traditional, semantic and Z variants (variant_tables.cpp,
// scripts/generate-variant-tables): only variants that code page 932 holds.
std::span<const VariantPair> UnihanVariantPairs();

// Made by hand (japanese_forms.cpp): the common Japanese form of a simplified character where
// Unihan links the character only to the traditional one (关 → 関 beside 關).
std::span<const VariantPair> JapaneseFormPairs();

} // namespace quillan::variants
