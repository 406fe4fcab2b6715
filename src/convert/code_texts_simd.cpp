// The vector path: sixteen input bytes at a time with SSSE3 and SSE4.1, picked at run time.
//
// Each input byte, once its place in a character is known, gives two hex digits and one more
// character: a blank after a single byte or a trail byte, nothing after a lead byte, and for the
// FANUC row a "1" before a lead byte whose first value has three digits. So a block needs
//  - the bytes that open a pair, found for 64 bytes at once from the lead-byte mask;
//  - the bytes to print: the input itself for Shift-JIS, and for JIS and FANUC each pair's
//    values computed in all lanes by SjisToJis's steps and blended in where pairs are;
//  - their hex digits (a table lookup with pshufb), spread over the output four bytes at a time
//    by a shuffle chosen from a table by those four bytes' kinds.
// Only the functions marked QUILLAN_SIMD use the instructions, so nothing else in the program
// comes to depend on them.
#include "code_rows_entry.h"
#include "code_texts_paths.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#define QUILLAN_SIMD_PATH 1
#include <immintrin.h>
#else
#define QUILLAN_SIMD_PATH 0
#endif

namespace quillan::detail {

#if QUILLAN_SIMD_PATH

namespace {

#define QUILLAN_SIMD __attribute__((target("ssse3,sse4.1")))
// Loads that may run past a text's end, never past its page: AddressSanitizer would report them.
#define QUILLAN_READS_PAST_END __attribute__((no_sanitize("address")))

// A group's source vector: the hex digits of its four bytes at 0-7, then these two characters.
constexpr std::uint8_t kBlankAt = 8;
constexpr std::uint8_t kOneAt = 9;

// For four bytes, indexed by pairs | wide << 4 (bit k: byte k opens a pair; its FANUC first
// value has three digits), the shuffle that lays out their text and its length.
struct GroupLayouts {
    alignas(16) std::array<std::array<std::uint8_t, 16>, 256> shuffle;
    std::array<std::uint8_t, 256> length;
};

constexpr GroupLayouts kGroups = [] {
    GroupLayouts table{};
    for (unsigned index = 0; index < 256; ++index) {
        std::array<std::uint8_t, 16>& shuffle = table.shuffle[index];
        shuffle.fill(0x80); // past the text: zero, overwritten by the next group
        unsigned at = 0;
        for (unsigned k = 0; k < 4; ++k) {
            const bool pair = (index >> k) & 1;
            const bool wide = pair && ((index >> (k + 4)) & 1);
            if (wide) shuffle[at++] = kOneAt;
            shuffle[at++] = static_cast<std::uint8_t>(2 * k);
            shuffle[at++] = static_cast<std::uint8_t>(2 * k + 1);
            if (!pair) shuffle[at++] = kBlankAt;
        }
        table.length[index] = static_cast<std::uint8_t>(at);
    }
    return table;
}();

// Which bytes open a pair and which close one, bit k for byte k. A run of lead bytes pairs up
// two by two from its first byte, which always opens a character: the byte before it is not a
// lead byte, so it is a single byte or closes a pair. Adding the run's first bit to the mask
// clears exactly the runs that start at an even position, which gives each run's parity.
struct Pairing {
    std::uint64_t pairs;
    std::uint64_t trails;
};

constexpr Pairing PairUp(std::uint64_t leads, std::uint64_t carry) {
    constexpr std::uint64_t even = 0x5555555555555555;
    leads &= ~carry; // a first byte that closes the previous block's pair opens nothing
    const std::uint64_t runStarts = leads & ~(leads << 1);
    const std::uint64_t evenRuns = leads & ~(leads + (runStarts & even));
    const std::uint64_t pairs = (evenRuns & even) | (leads & ~evenRuns & ~even);
    return {pairs, pairs << 1 | carry};
}

QUILLAN_SIMD inline unsigned LeadBits(__m128i bytes) {
    // Unsigned ranges as signed compares: 81-9F and E0-FC moved to start at -128.
    const __m128i first = _mm_cmplt_epi8(_mm_sub_epi8(bytes, _mm_set1_epi8(0x01)),
                                         _mm_set1_epi8(static_cast<char>(-128 + 0x1F)));
    const __m128i second = _mm_cmplt_epi8(_mm_sub_epi8(bytes, _mm_set1_epi8(0x60)),
                                          _mm_set1_epi8(static_cast<char>(-128 + 0x1D)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(first, second)));
}

// 0xFF in lane k where bit k is set.
QUILLAN_SIMD inline __m128i BitsToLanes(unsigned bits) {
    const __m128i spread =
        _mm_shuffle_epi8(_mm_cvtsi32_si128(static_cast<int>(bits)),
                         _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1));
    const __m128i bit = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    return _mm_cmpeq_epi8(_mm_and_si128(spread, bit), bit);
}

QUILLAN_SIMD inline __m128i Set1(unsigned value) {
    return _mm_set1_epi8(static_cast<char>(value));
}

// SjisToJis in every lane. For a trail byte t: t' = t less one from 0x80 on; it borrows from
// j1 below 0x9E, and j2 = t' - 0x1F, or t' - 0x7D without the borrow.
QUILLAN_SIMD inline __m128i TrailAdjusted(__m128i trail) {
    return _mm_add_epi8(trail, _mm_cmplt_epi8(trail, _mm_setzero_si128()));
}

QUILLAN_SIMD inline __m128i Borrows(__m128i adjusted) {
    return _mm_cmpeq_epi8(_mm_min_epu8(adjusted, Set1(0x9D)), adjusted);
}

struct JisLanes {
    __m128i j1; // lane k: byte k as lead, byte k + 1 as its trail
    __m128i j2; // lane k: byte k as trail
};

QUILLAN_SIMD inline JisLanes ToJis(__m128i bytes, __m128i next) {
    const __m128i adjusted = TrailAdjusted(bytes);
    const __m128i j2 = _mm_add_epi8(_mm_sub_epi8(adjusted, Set1(0x7D)),
                                    _mm_and_si128(Borrows(adjusted), Set1(0x5E)));
    // Lead bytes 81-9F lose 0x70, E0-EF lose 0xB0, F0-FC keep their value.
    const __m128i leadOffsets =
        _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0x70, 0x70, 0, 0, 0, 0, static_cast<char>(0xB0), 0);
    const __m128i highNibbles = _mm_and_si128(_mm_srli_epi16(bytes, 4), Set1(0x0F));
    const __m128i lead = _mm_sub_epi8(bytes, _mm_shuffle_epi8(leadOffsets, highNibbles));
    const __m128i j1 = _mm_add_epi8(_mm_add_epi8(lead, lead), Borrows(TrailAdjusted(next)));
    return {j1, j2};
}

QUILLAN_SIMD inline char* WriteGroup(__m128i source, unsigned layout, char* out) {
    const __m128i shuffle =
        _mm_load_si128(reinterpret_cast<const __m128i*>(kGroups.shuffle[layout].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(source, shuffle));
    return out + kGroups.length[layout];
}

inline unsigned Layout(unsigned pairs, unsigned wide, unsigned group) {
    return ((pairs >> (4 * group)) & 15) | ((wide >> (4 * group)) & 15) << 4;
}

// The text of sixteen values; `pairs` and `wide` as in kGroups, bit k for lane k. The last
// store runs up to 8 characters past the text.
QUILLAN_SIMD inline char* WriteText(__m128i values, unsigned pairs, unsigned wide, char* out) {
    const __m128i digits = _mm_setr_epi8('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B',
                                         'C', 'D', 'E', 'F');
    const __m128i high =
        _mm_shuffle_epi8(digits, _mm_and_si128(_mm_srli_epi16(values, 4), Set1(15)));
    const __m128i low = _mm_shuffle_epi8(digits, _mm_and_si128(values, Set1(15)));
    const __m128i first = _mm_unpacklo_epi8(high, low);
    const __m128i second = _mm_unpackhi_epi8(high, low);
    const __m128i extra = _mm_setr_epi8(' ', '1', 0, 0, 0, 0, 0, 0, ' ', '1', 0, 0, 0, 0, 0, 0);
    static_assert(kBlankAt == 8 && kOneAt == 9);
    out = WriteGroup(_mm_unpacklo_epi64(first, extra), Layout(pairs, wide, 0), out);
    out = WriteGroup(_mm_unpackhi_epi64(first, extra), Layout(pairs, wide, 1), out);
    out = WriteGroup(_mm_unpacklo_epi64(second, extra), Layout(pairs, wide, 2), out);
    return WriteGroup(_mm_unpackhi_epi64(second, extra), Layout(pairs, wide, 3), out);
}

// State carried from one run of blocks to the next.
struct BlockCarry {
    std::uint64_t trail = 0; // 1: the next block's first byte closes a pair
};

// One block's text in each row. `next` holds the bytes one place on, the trails that the lead
// bytes' JIS values depend on; `pairs` and `trails` mark the lanes that open and close pairs.
template <bool kShiftJis, bool kJis, bool kFanuc>
QUILLAN_SIMD inline void WriteBlock(__m128i bytes, __m128i next, unsigned pairs, unsigned trails,
                                    RowOutputs& out) {
    if constexpr (kShiftJis) out.shiftJis = WriteText(bytes, pairs, 0, out.shiftJis);
    if constexpr (kJis || kFanuc) {
        const JisLanes jis = ToJis(bytes, next);
        const __m128i pairLanes = BitsToLanes(pairs);
        const __m128i others = _mm_blendv_epi8(bytes, jis.j2, BitsToLanes(trails));
        if constexpr (kJis) {
            out.jis = WriteText(_mm_blendv_epi8(others, jis.j1, pairLanes), pairs, 0, out.jis);
        }
        if constexpr (kFanuc) {
            // j1 + 0x40 has three digits from j1 0xC0 on.
            const __m128i wideLanes =
                _mm_and_si128(pairLanes, _mm_cmpeq_epi8(_mm_max_epu8(jis.j1, Set1(0xC0)), jis.j1));
            const auto wide = static_cast<unsigned>(_mm_movemask_epi8(wideLanes));
            const __m128i fanuc = _mm_add_epi8(jis.j1, Set1(0x40));
            out.fanuc =
                WriteText(_mm_blendv_epi8(others, fanuc, pairLanes), pairs, wide, out.fanuc);
        }
    }
}

// The text of kBlocks blocks, paired up; `next` holds each block's bytes one place on.
template <bool kShiftJis, bool kJis, bool kFanuc, int kBlocks>
QUILLAN_SIMD inline void WritePairedBlocks(const __m128i* bytes, const __m128i* next,
                                           const Pairing& pairing, RowOutputs& out) {
#pragma GCC unroll 4
    for (int b = 0; b < kBlocks; ++b) {
        WriteBlock<kShiftJis, kJis, kFanuc>(
            bytes[b], next[b], static_cast<unsigned>((pairing.pairs >> (16 * b)) & 0xFFFF),
            static_cast<unsigned>((pairing.trails >> (16 * b)) & 0xFFFF), out);
    }
}

// kBlocks blocks of 16 bytes at `in`; reads one byte past them, the trail of a last lead byte.
template <bool kShiftJis, bool kJis, bool kFanuc, int kBlocks>
QUILLAN_SIMD inline void WriteBlocks(const unsigned char* in, BlockCarry& carry, RowOutputs& out) {
    __m128i bytes[kBlocks];
    std::uint64_t leads = 0;
#pragma GCC unroll 4
    for (int b = 0; b < kBlocks; ++b) {
        bytes[b] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * b));
        leads |= std::uint64_t{LeadBits(bytes[b])} << (16 * b);
    }
    const Pairing pairing = PairUp(leads, carry.trail);
    __m128i next[kBlocks]; // the trails of the blocks' lead bytes
#pragma GCC unroll 4
    for (int b = 0; b < kBlocks; ++b)
        next[b] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * b + 1));
    WritePairedBlocks<kShiftJis, kJis, kFanuc, kBlocks>(bytes, next, pairing, out);
    carry.trail = (pairing.pairs >> (16 * kBlocks - 1)) & 1;
}

// 0xFF in the first n lanes, for n from 0 to 16.
QUILLAN_SIMD inline __m128i FirstLanes(std::size_t n) {
    alignas(16) static constexpr std::uint8_t kMasks[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                            0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                            0xFF, 0xFF, 0xFF, 0xFF};
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(kMasks + 16 - n));
}

// The last kBlocks blocks, `size` bytes of them real (16 * kBlocks - 15 to 16 * kBlocks), the
// lanes past those zero; `in` has room for 16 * kBlocks + 1 bytes to be read. Each zero lane
// writes three characters, which are taken back, and a lead byte in the last real lane, which
// has no trail yet, becomes a zero lane too and is left for the caller. Returns the bytes
// consumed.
template <bool kShiftJis, bool kJis, bool kFanuc, int kBlocks>
QUILLAN_READS_PAST_END QUILLAN_SIMD inline std::size_t
WriteMaskedBlocks(const unsigned char* in, std::size_t size, BlockCarry carry, RowOutputs& out) {
    __m128i bytes[kBlocks];
    std::uint64_t leads = 0;
#pragma GCC unroll 4
    for (int b = 0; b < kBlocks; ++b) {
        const std::size_t real = std::min<std::size_t>(16, size > 16u * b ? size - 16u * b : 0);
        bytes[b] = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * b)),
                                 FirstLanes(real));
        leads |= std::uint64_t{LeadBits(bytes[b])} << (16 * b);
    }
    Pairing pairing = PairUp(leads, carry.trail);
    std::size_t lanes = size;
    if ((pairing.pairs >> (size - 1)) & 1) {
        --lanes;
        const std::size_t b = lanes / 16;
        bytes[b] = _mm_and_si128(bytes[b], FirstLanes(lanes % 16));
        pairing.pairs &= ~(std::uint64_t{1} << lanes);
        pairing.trails = pairing.pairs << 1 | carry.trail;
    }
    __m128i next[kBlocks]; // the trails of the blocks' lead bytes
#pragma GCC unroll 4
    for (int b = 0; b < kBlocks; ++b)
        next[b] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * b + 1));
    WritePairedBlocks<kShiftJis, kJis, kFanuc, kBlocks>(bytes, next, pairing, out);
    const std::size_t padding = 3 * (16 * kBlocks - lanes);
    if constexpr (kShiftJis) out.shiftJis -= padding;
    if constexpr (kJis) out.jis -= padding;
    if constexpr (kFanuc) out.fanuc -= padding;
    return lanes;
}

// The last 1 to 64 bytes, in as few blocks as hold them. The loads read up to 65 bytes from
// `in`: where that stays inside the page, the bytes past the text cannot fault and are masked
// off; near a page's end the text is copied first. The blocks write up to 200 characters past
// `out`, which CodeRowCapacity leaves room for. Returns the bytes consumed.
template <bool kShiftJis, bool kJis, bool kFanuc>
__attribute__((noinline)) QUILLAN_READS_PAST_END QUILLAN_SIMD std::size_t
WriteLastBlocks(const unsigned char* in, std::size_t size, BlockCarry carry, RowOutputs& out) {
    constexpr std::uintptr_t kPage = 4096;
    alignas(16) unsigned char copy[80];
    if ((reinterpret_cast<std::uintptr_t>(in) & (kPage - 1)) > kPage - 65) {
        std::memcpy(copy, in, size);
        in = copy;
    }
    switch ((size + 15) / 16) {
    case 1:
        return WriteMaskedBlocks<kShiftJis, kJis, kFanuc, 1>(in, size, carry, out);
    case 2:
        return WriteMaskedBlocks<kShiftJis, kJis, kFanuc, 2>(in, size, carry, out);
    case 3:
        return WriteMaskedBlocks<kShiftJis, kJis, kFanuc, 3>(in, size, carry, out);
    default:
        return WriteMaskedBlocks<kShiftJis, kJis, kFanuc, 4>(in, size, carry, out);
    }
}

struct SimdRows {
    template <bool kShiftJis, bool kJis, bool kFanuc>
    QUILLAN_SIMD static std::size_t Write(std::string_view bytes, RowOutputs& outputs) {
        const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
        const std::size_t size = bytes.size();
        std::size_t i = 0;
        BlockCarry carry;
        // A copy the stores cannot alias, so the pointers stay in registers.
        RowOutputs out = outputs;
        // Each byte gives at most 3 characters, so a block's last store, 16 bytes from at most
        // 3 * 12 characters into it, ends within 3 * 16 + 4 characters; with the one byte of
        // look-ahead after the blocks, that stays inside CodeRowCapacity.
        for (; i + 65 <= size; i += 64)
            WriteBlocks<kShiftJis, kJis, kFanuc, 4>(in + i, carry, out);
        // The blocks stop with 1 to 64 bytes left, or at once on an empty text.
        if (i < size) i += WriteLastBlocks<kShiftJis, kJis, kFanuc>(in + i, size - i, carry, out);
        outputs = out;
        return i;
    }
};

} // namespace

bool SimdAvailable() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1");
}

void ConvertToCodesSimd(std::string_view bytes, TCodeTexts& into) {
    ConvertAllRows<SimdRows>(bytes, into);
}

namespace {

// The vector path's row writers carry its instructions themselves, so that SimdRows::Write is
// inlined into them and a text costs one call.
struct SimdRowWriters {
    template <bool kShiftJis, bool kJis, bool kFanuc>
    QUILLAN_SIMD static CodeRowPiece Row(std::string_view bytes, char* out) {
        RowOutputs outputs{out, out, out};
        const std::size_t consumed = SimdRows::Write<kShiftJis, kJis, kFanuc>(bytes, outputs);
        return RowPiece<kShiftJis, kJis>(outputs, out, consumed);
    }
};

} // namespace

CodeRowPiece WriteCodeRowSimd(CodeRow row, std::string_view bytes, char* out) {
    return CodeRowWriterSimd(row)(bytes, out);
}

CodeRowWriter CodeRowWriterSimd(CodeRow row) {
    return PickRowWriter<SimdRowWriters>(row);
}

#else // no vector path on this processor family

bool SimdAvailable() {
    return false;
}

void ConvertToCodesSimd(std::string_view bytes, TCodeTexts& into) {
    ConvertAllRows<PlainRows>(bytes, into);
}

CodeRowPiece WriteCodeRowSimd(CodeRow row, std::string_view bytes, char* out) {
    return CodeRowWriterPlain(row)(bytes, out);
}

CodeRowWriter CodeRowWriterSimd(CodeRow row) {
    return CodeRowWriterPlain(row);
}

#endif

} // namespace quillan::detail
