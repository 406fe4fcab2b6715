// The tables behind quillan/variants.h: pairs of a character and one variant of it, sorted by
// character and then variant, one entry per pair.
#pragma once

#include "quillan/variants.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

// The generated table as it is stored, in a quarter of the bytes of its pairs and half their
// gzip size, which keeps the page small: per pair, the step from the previous pair's character (0
// for the same one) and the kinds, (step << 3 | kinds) in 7-bit groups, low group first, the high
// bit set on all but the last; and the variants (all in the BMP, as code page 932's characters
// are) as two planes of bytes, high and low, which gzip packs better than 16-bit values.
struct PackedVariantPairs {
    std::span<const std::uint8_t> steps;
    std::span<const std::uint8_t> variantHigh;
    std::span<const std::uint8_t> variantLow;
};

// Reads the pairs of a packed table in order.
class PackedPairReader {
public:
    constexpr explicit PackedPairReader(const PackedVariantPairs& packed) : packed_(packed) {}

    // The next pair into `pair`; false after the last one, or where the steps end too soon.
    constexpr bool Next(VariantPair& pair) {
        if (at_ >= packed_.variantHigh.size() || at_ >= packed_.variantLow.size()) return false;
        std::uint32_t value = 0;
        for (int shift = 0;; shift += 7) {
            if (step_ == packed_.steps.size() || shift > 28) return false;
            const std::uint8_t byte = packed_.steps[step_++];
            value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) break;
        }
        source_ += value >> 3;
        pair = {source_,
                static_cast<char32_t>(packed_.variantHigh[at_] << 8 | packed_.variantLow[at_]),
                static_cast<std::uint8_t>(value & 7)};
        ++at_;
        return true;
    }
    // Whether every byte of the steps was read.
    constexpr bool AllStepsRead() const { return step_ == packed_.steps.size(); }

private:
    PackedVariantPairs packed_;
    std::size_t step_ = 0;
    std::size_t at_ = 0;
    char32_t source_ = 0;
};

// Each step read as a whole pair, as many pairs as variants, each with a kind, strictly
// ascending: what the generator writes, checked as the table is compiled.
constexpr bool IsWellFormed(const PackedVariantPairs& packed) {
    if (packed.variantHigh.size() != packed.variantLow.size()) return false;
    PackedPairReader reader(packed);
    VariantPair previous{0, 0, 0};
    std::size_t count = 0;
    for (VariantPair pair{}; reader.Next(pair); ++count) {
        if (pair.kinds == 0) return false;
        if (count > 0 && (previous.source > pair.source ||
                          (previous.source == pair.source && previous.target >= pair.target)))
            return false;
        previous = pair;
    }
    return count == packed.variantHigh.size() && reader.AllStepsRead();
}

// The pairs of a packed table.
inline std::vector<VariantPair> Unpack(const PackedVariantPairs& packed) {
    std::vector<VariantPair> pairs;
    pairs.reserve(packed.variantHigh.size());
    PackedPairReader reader(packed);
    for (VariantPair pair{}; reader.Next(pair);)
        pairs.push_back(pair);
    return pairs;
}

// Generated from Unihan's traditional, semantic and Z variants (variant_tables.cpp,
// scripts/generate-variant-tables): only variants that code page 932 holds. Unpacked on first
// use.
std::span<const VariantPair> UnihanVariantPairs();

// Made by hand (japanese_forms.cpp): the common Japanese form of a simplified character where
// Unihan links the character only to the traditional one (关 → 関 beside 關).
std::span<const VariantPair> JapaneseFormPairs();

} // namespace quillan::variants
