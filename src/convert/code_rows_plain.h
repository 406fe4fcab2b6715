// The plain kernel: one byte or pair at a time, the reference for every faster path and the
// finish of their inputs. Internal to the engine library.
#pragma once

#include "quillan/code_texts.h"

#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace quillan::detail {

// The kernel builds each group in a 64-bit word, first character in the lowest byte, and
// stores it with one unaligned write; the next group overwrites the unused tail.
inline void Store(char* out, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    std::memcpy(out, &word, sizeof word);
}

inline constexpr std::uint64_t kBlank = 0x20;

// Two upper-case hex digits of every byte value.
inline constexpr auto kHex2 = [] {
    std::array<std::uint16_t, 256> table{};
    constexpr char digits[] = "0123456789ABCDEF";
    for (unsigned b = 0; b < 256; ++b) {
        table[b] = static_cast<std::uint16_t>(static_cast<unsigned char>(digits[b >> 4]) |
                                              static_cast<unsigned char>(digits[b & 15]) << 8);
    }
    return table;
}();

// SjisToJis splits into a part that depends on the lead byte alone (j1 before the trail byte's
// borrow) and one that depends on the trail byte alone (j2, and whether j1 loses one). The
// tables below are read off SjisToJis itself, so that the kernel needs three lookups a pair.

// Trail byte: j2's two hex digits and the blank in the low three bytes, the borrow in the top one.
inline constexpr auto kTrail = [] {
    std::array<std::uint32_t, 256> table{};
    const std::uint8_t unborrowed = SjisToJis(0, 0x9F).j1; // trail 0x9F borrows nothing
    for (unsigned trail = 0; trail < 256; ++trail) {
        const JisPair pair = SjisToJis(0, static_cast<std::uint8_t>(trail));
        const std::uint32_t borrow = static_cast<std::uint8_t>(unborrowed - pair.j1);
        table[trail] = kHex2[pair.j2] | 0x20u << 16 | borrow << 24;
    }
    return table;
}();

constexpr std::uint32_t TrailText(std::uint32_t trail) {
    return trail & 0xFFFFFF;
}
constexpr std::uint32_t TrailBorrow(std::uint32_t trail) {
    return trail >> 24;
}

// Lead byte and borrow, at [lead * 2 + borrow]: j1's hex digits for the JIS row, and for the
// FANUC row the digits of j1 + 0x40, which is not wrapped: two digits, or three ("1xx") from
// j1 0xC0 on; the top byte holds how many.
struct LeadTexts {
    std::array<std::uint16_t, 512> jis;
    std::array<std::uint32_t, 512> fanuc;
};

inline constexpr LeadTexts kLead = [] {
    LeadTexts table{};
    for (unsigned lead = 0; lead < 256; ++lead) {
        for (unsigned borrow = 0; borrow < 2; ++borrow) {
            const std::uint8_t trail = borrow ? 0x40 : 0x9F; // a trail byte of each kind
            const unsigned j1 = SjisToJis(static_cast<std::uint8_t>(lead), trail).j1;
            const unsigned fanuc = j1 + 0x40;
            table.jis[lead * 2 + borrow] = kHex2[j1];
            table.fanuc[lead * 2 + borrow] =
                fanuc <= 0xFF ? kHex2[fanuc] | 2u << 24
                              : '1' | std::uint32_t{kHex2[fanuc & 0xFF]} << 8 | 3u << 24;
        }
    }
    return table;
}();

struct RowOutputs {
    char* shiftJis;
    char* jis;
    char* fanuc;
};

// One pass over the input that writes the rows selected at compile time. Returns the number of
// bytes consumed; the output pointers are advanced past what was written.
template <bool kShiftJis, bool kJis, bool kFanuc>
std::size_t WritePlainRows(std::string_view bytes, RowOutputs& out) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    char* s = out.shiftJis;
    char* j = out.jis;
    char* f = out.fanuc;
    const auto putSingle = [&](unsigned char b) {
        const std::uint64_t group = kHex2[b] | kBlank << 16;
        if constexpr (kShiftJis) Store(s, group), s += 3;
        if constexpr (kJis) Store(j, group), j += 3;
        if constexpr (kFanuc) Store(f, group), f += 3;
    };
    const auto putPair = [&](unsigned char b, unsigned char t) {
        if constexpr (kShiftJis) {
            Store(s, kHex2[b] | std::uint64_t{kHex2[t]} << 16 | kBlank << 32);
            s += 5;
        }
        if constexpr (kJis || kFanuc) {
            const std::uint32_t trail = kTrail[t];
            const std::uint64_t tail = TrailText(trail);
            const std::size_t lead = b * 2u + TrailBorrow(trail);
            if constexpr (kJis) {
                Store(j, kLead.jis[lead] | tail << 16);
                j += 5;
            }
            if constexpr (kFanuc) {
                const std::uint32_t head = kLead.fanuc[lead];
                const std::uint32_t length = head >> 24;
                Store(f, (head & 0xFFFFFF) | tail << (8 * length));
                f += length + 3;
            }
        }
    };
    // While two bytes are left, a lead byte always has its trail byte.
    std::size_t i = 0;
    while (i + 1 < size) {
        const unsigned char b = in[i];
        if (IsLeadByte(b)) {
            putPair(b, in[i + 1]);
            i += 2;
        } else {
            putSingle(b);
            ++i;
        }
    }
    // A last lone byte is a character unless it is a lead byte still waiting for its trail.
    if (i < size && !IsLeadByte(in[i])) putSingle(in[i++]);
    out = {s, j, f};
    return i;
}

struct PlainRows {
    template <bool kShiftJis, bool kJis, bool kFanuc>
    static std::size_t Write(std::string_view bytes, RowOutputs& out) {
        return WritePlainRows<kShiftJis, kJis, kFanuc>(bytes, out);
    }
};

} // namespace quillan::detail
