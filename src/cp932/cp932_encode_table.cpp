#include "cp932_tables.h"

#include <vector>

namespace quillan::cp932 {

// Made once and kept for the program's life: a conversion may run on any thread, and the
// function-local static in EncodeTable makes the first one wait for it.
const std::uint16_t* MakeEncodeTable() {
    static std::vector<std::uint16_t> table(0x10000, kNoCode);
    for (unsigned b = 0; b < 256; ++b) {
        const char16_t c = kDecodeSingle[b];
        if (c != kNoChar && table[c] == kNoCode) table[c] = static_cast<std::uint16_t>(b);
    }
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (!IsLeadByte(static_cast<unsigned char>(lead))) continue;
        for (unsigned column = 0; column < kTrailCount; ++column) {
            const char16_t c = kDecodeRows[kDecodeRowOfLead[lead]][column];
            if (c != kNoChar && table[c] == kNoCode)
                table[c] = static_cast<std::uint16_t>(lead << 8 | (kTrailFirst + column));
        }
    }
    for (std::size_t i = 0; i < kEncodeExceptionCount; ++i)
        table[kEncodeExceptions[i].codePoint] = kEncodeExceptions[i].code;
    return table.data();
}

} // namespace quillan::cp932
