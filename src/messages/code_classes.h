// What the message form can do with each code page 932 character, looked up in a table built once.
#pragma once

#include <cstdint>

namespace quillan::messages {

enum class PairClass : std::uint8_t {
    NotAssigned, // code page 932 does not assign the pair
    JisX0208,    // rows 1-8 and 16-84
    NecRow13,    // has a JIS code, but a control may not show it
    NoJisCode,   // NEC-selected IBM, IBM extensions and user-defined characters
};

PairClass ClassOfPair(std::uint8_t lead, std::uint8_t trail);

// Single bytes that code page 932 assigns: 00-7F and A1-DF.
constexpr bool SingleByteAssigned(std::uint8_t b) {
    return b < 0x80 || (b >= 0xA1 && b <= 0xDF);
}

struct SjisPair {
    std::uint8_t lead;
    std::uint8_t trail;
};

// The Shift-JIS pair of a JIS code of rows and cells 1-94 (bytes 21-7E each).
constexpr SjisPair JisToSjis(std::uint8_t j1, std::uint8_t j2) {
    const int lead = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
    const int trail = j2 + ((j1 & 1) != 0 ? (j2 < 0x60 ? 0x1F : 0x20) : 0x7E);
    return {static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)};
}

constexpr bool IsJisByte(unsigned b) {
    return b >= 0x21 && b <= 0x7E;
}

} // namespace quillan::messages
