// The engine against a reference written from its rules: lead bytes 81-9F and E0-FC take the
// next byte, whatever it is; a lead byte at the very end is dropped; the JIS pair is the
// Shift-JIS pair's row and cell plus 0x20, the same steps taken modulo 256 outside JIS X 0208;
// the FANUC pair is the JIS pair with 0x40 added to its first byte, not wrapped.

#include "fuzz_check.h"

#include "quillan/code_texts.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quillan::CodeRow;

bool IsLead(unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

struct Pair {
    unsigned j1;
    unsigned j2;
};

// The shift: leads 81-9F and E0-EF hold two rows each, the second half of the trail bytes
// (9F-FC) opening the second; 7F is no trail byte, so trails from 80 on count one less. Leads
// from F0 on have no rows and keep their value. Everything is taken modulo 256 at the end.
Pair ReferenceJis(unsigned lead, unsigned trail) {
    const int base = lead < 0xA0   ? static_cast<int>(lead) - 0x70
                     : lead < 0xF0 ? static_cast<int>(lead) - 0xB0
                                   : static_cast<int>(lead);
    const int cell = trail >= 0x80 ? static_cast<int>(trail) - 1 : static_cast<int>(trail);
    const bool secondRow = cell >= 0x9E;
    const int j1 = base * 2 - (secondRow ? 0 : 1);
    const int j2 = secondRow ? cell - 0x5E - 0x1F : cell - 0x1F;
    return {static_cast<unsigned>(j1) & 0xFF, static_cast<unsigned>(j2) & 0xFF};
}

// For a JIS X 0208 pair the same result from the row and cell numbers directly.
void CheckRowAndCell(unsigned lead, unsigned trail, Pair jis) {
    const bool x0208Lead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF);
    const bool x0208Trail = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
    if (!x0208Lead || !x0208Trail) return;
    const unsigned firstRow = (lead <= 0x9F ? lead - 0x81 : lead - 0xC1) * 2 + 1;
    unsigned row = firstRow, cell = 0;
    if (trail <= 0x7E) {
        cell = trail - 0x3F;
    } else if (trail <= 0x9E) {
        cell = trail - 0x40;
    } else {
        row = firstRow + 1;
        cell = trail - 0x9E;
    }
    FUZZ_CHECK(row >= 1 && row <= 94 && cell >= 1 && cell <= 94);
    FUZZ_CHECK(jis.j1 == row + 0x20 && jis.j2 == cell + 0x20);
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

quillan::TCodeTexts Reference(std::string_view bytes) {
    quillan::TCodeTexts texts;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (!IsLead(b)) {
            const std::string group = Hex(b, 2) + " ";
            texts.ShiftJis += group;
            texts.Jis += group;
            texts.Fanuc += group;
            ++i;
            continue;
        }
        if (i + 1 == bytes.size()) break; // a lead byte without its trail byte
        const auto t = static_cast<unsigned char>(bytes[i + 1]);
        const Pair jis = ReferenceJis(b, t);
        CheckRowAndCell(b, t, jis);
        const quillan::JisPair engine = quillan::SjisToJis(b, t);
        FUZZ_CHECK(engine.j1 == jis.j1 && engine.j2 == jis.j2);
        texts.ShiftJis += Hex(b, 2) + Hex(t, 2) + " ";
        texts.Jis += Hex(jis.j1, 2) + Hex(jis.j2, 2) + " ";
        texts.Fanuc += Hex(jis.j1 + 0x40, 2) + Hex(jis.j2, 2) + " ";
        i += 2;
    }
    return texts;
}

std::vector<std::string_view> Groups(std::string_view row) {
    std::vector<std::string_view> groups;
    while (!row.empty()) {
        const std::size_t blank = row.find(' ');
        FUZZ_CHECK(blank != std::string_view::npos && blank > 0); // every group ends in a blank
        groups.push_back(row.substr(0, blank));
        row.remove_prefix(blank + 1);
    }
    return groups;
}

unsigned HexValue(std::string_view digits) {
    return static_cast<unsigned>(std::stoul(std::string(digits), nullptr, 16));
}

void CheckGroups(const quillan::TCodeTexts& texts) {
    const auto sjis = Groups(texts.ShiftJis), jis = Groups(texts.Jis), fanuc = Groups(texts.Fanuc);
    FUZZ_CHECK(sjis.size() == jis.size() && jis.size() == fanuc.size());
    for (std::size_t k = 0; k < jis.size(); ++k) {
        FUZZ_CHECK(sjis[k].size() == jis[k].size());
        if (jis[k].size() == 2) {
            FUZZ_CHECK(sjis[k] == jis[k] && jis[k] == fanuc[k]);
            continue;
        }
        FUZZ_CHECK(jis[k].size() == 4);
        FUZZ_CHECK(fanuc[k].size() == 4 || fanuc[k].size() == 5);
        const std::size_t firstDigits = fanuc[k].size() - 2;
        FUZZ_CHECK(HexValue(fanuc[k].substr(0, firstDigits)) ==
                   HexValue(jis[k].substr(0, 2)) + 0x40);
        FUZZ_CHECK(fanuc[k].substr(firstDigits) == jis[k].substr(2));
    }
}

// One row written in pieces of random sizes, each piece's unconsumed lead byte carried over to
// the next, into buffers of exactly the room WriteCodeRow asks for.
std::string RowInPieces(CodeRow row, std::string_view bytes, std::minstd_rand& random) {
    std::string text, carried;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Sizes of every scale, empty pieces and single bytes included.
        const std::size_t largest = std::size_t{1} << (random() % 12);
        const std::size_t size = std::uniform_int_distribution<std::size_t>(
            0, std::min(largest, bytes.size() - at))(random);
        const std::string piece = carried + std::string(bytes.substr(at, size));
        at += size;
        const std::size_t capacity = quillan::CodeRowCapacity(piece.size());
        const auto out = std::make_unique<char[]>(capacity);
        const quillan::CodeRowPiece done = quillan::WriteCodeRow(row, piece, out.get());
        FUZZ_CHECK(done.written <= 3 * piece.size());
        FUZZ_CHECK(done.consumed == piece.size() ||
                   (done.consumed + 1 == piece.size() &&
                    IsLead(static_cast<unsigned char>(piece.back()))));
        text.append(out.get(), done.written);
        carried = piece.substr(done.consumed);
    }
    return text; // a lead byte still carried at the end has no character
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The last four bytes seed the piece sizes; the rest is the text.
    FuzzedDataProvider provider(data, size);
    const auto seed = provider.ConsumeIntegral<std::uint32_t>();
    const std::string bytes = provider.ConsumeRemainingBytesAsString();

    const quillan::TCodeTexts expected = Reference(bytes);
    const quillan::TCodeTexts texts = quillan::ConvertToCodes(bytes);
    FUZZ_CHECK(texts.ShiftJis == expected.ShiftJis);
    FUZZ_CHECK(texts.Jis == expected.Jis);
    FUZZ_CHECK(texts.Fanuc == expected.Fanuc);
    FUZZ_CHECK(texts.ShiftJis.size() == texts.Jis.size());
    FUZZ_CHECK(texts.Fanuc.size() >= texts.Jis.size());
    CheckGroups(texts);

    // Reused storage that held a longer text gives the same result.
    quillan::TCodeTexts reused = quillan::ConvertToCodes(bytes + bytes + "\x81");
    quillan::ConvertToCodes(bytes, reused);
    FUZZ_CHECK(reused == texts);

    std::minstd_rand random(seed);
    FUZZ_CHECK(RowInPieces(CodeRow::ShiftJis, bytes, random) == texts.ShiftJis);
    FUZZ_CHECK(RowInPieces(CodeRow::Jis, bytes, random) == texts.Jis);
    FUZZ_CHECK(RowInPieces(CodeRow::Fanuc, bytes, random) == texts.Fanuc);
    return 0;
}
