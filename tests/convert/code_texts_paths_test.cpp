// The engine's plain and vector paths against one readable reference, so they agree byte for
// byte. The inputs aim at the vector path's edges: characters across 16- and 64-byte blocks,
// runs of lead bytes that pair up two by two, and inputs that end inside a pair.
#include "code_texts_paths.h"

#include "quillan/code_texts.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace quillan {
namespace {

// --- The reference: the code rows straight from IsLeadByte and SjisToJis ---

void AppendHex2(std::string& text, unsigned value) {
    constexpr char digits[] = "0123456789ABCDEF";
    text += digits[(value >> 4) & 15];
    text += digits[value & 15];
}

struct ReferenceRows {
    TCodeTexts texts;
    std::size_t consumed = 0;
};

ReferenceRows Reference(std::string_view input) {
    ReferenceRows rows;
    TCodeTexts& t = rows.texts;
    std::size_t i = 0;
    while (i < input.size()) {
        const auto b = static_cast<std::uint8_t>(input[i]);
        if (!IsLeadByte(b)) {
            for (std::string* row : {&t.ShiftJis, &t.Jis, &t.Fanuc}) {
                AppendHex2(*row, b);
                *row += ' ';
            }
            ++i;
            continue;
        }
        if (i + 1 == input.size()) break; // a lead byte still waiting for its trail
        const auto trail = static_cast<std::uint8_t>(input[i + 1]);
        const JisPair pair = SjisToJis(b, trail);
        AppendHex2(t.ShiftJis, b);
        AppendHex2(t.ShiftJis, trail);
        AppendHex2(t.Jis, pair.j1);
        AppendHex2(t.Jis, pair.j2);
        const unsigned fanucFirst = pair.j1 + 0x40u;
        if (fanucFirst > 0xFF) t.Fanuc += '1';
        AppendHex2(t.Fanuc, fanucFirst);
        AppendHex2(t.Fanuc, pair.j2);
        for (std::string* row : {&t.ShiftJis, &t.Jis, &t.Fanuc})
            *row += ' ';
        i += 2;
    }
    rows.consumed = i;
    return rows;
}

// --- The paths under test ---

enum class Path { Plain, Simd };

const char* NameOf(Path path) {
    return path == Path::Plain ? "Plain" : "Simd";
}

void PrintTo(Path path, std::ostream* out) {
    *out << NameOf(path);
}

struct PathFunctions {
    CodeRowPiece (*writeRow)(CodeRow, std::string_view, char*);
    void (*convert)(std::string_view, TCodeTexts&);
};

PathFunctions FunctionsOf(Path path) {
    if (path == Path::Plain) return {detail::WriteCodeRowPlain, detail::ConvertToCodesPlain};
    return {detail::WriteCodeRowSimd, detail::ConvertToCodesSimd};
}

constexpr std::size_t kGuardSize = 32;
constexpr char kGuard = '\x5A';

class CodeRowPaths : public testing::TestWithParam<Path> {
protected:
    void SetUp() override {
        if (GetParam() == Path::Simd && !detail::SimdAvailable())
            GTEST_SKIP() << "this processor lacks SSSE3 or SSE4.1: only the plain path runs";
    }

    // Every row through WriteCodeRow, and all three through ConvertToCodes, against the
    // reference; WriteCodeRow must also stay inside CodeRowCapacity.
    testing::AssertionResult Matches(std::string_view input) const {
        const PathFunctions path = FunctionsOf(GetParam());
        const ReferenceRows expected = Reference(input);
        const std::pair<CodeRow, const std::string*> rows[] = {
            {CodeRow::ShiftJis, &expected.texts.ShiftJis},
            {CodeRow::Jis, &expected.texts.Jis},
            {CodeRow::Fanuc, &expected.texts.Fanuc}};
        const std::size_t capacity = CodeRowCapacity(input.size());
        for (const auto& [row, text] : rows) {
            std::vector<char> out(capacity + kGuardSize, kGuard);
            const CodeRowPiece piece = path.writeRow(row, input, out.data());
            const std::string_view written(out.data(), std::min(piece.written, capacity));
            if (piece.written != text->size() || written != *text)
                return Failure(input, row)
                       << "\n  wrote    " << written << "\n  expected " << *text;
            if (piece.consumed != expected.consumed)
                return Failure(input, row)
                       << ": consumed " << piece.consumed << ", expected " << expected.consumed;
            for (std::size_t k = capacity; k < out.size(); ++k) {
                if (out[k] != kGuard) return Failure(input, row) << ": wrote past the capacity";
            }
        }
        TCodeTexts all;
        path.convert(input, all);
        if (all != expected.texts)
            return testing::AssertionFailure() << "ConvertToCodes differs on " << Describe(input);
        return testing::AssertionSuccess();
    }

private:
    static testing::AssertionResult Failure(std::string_view input, CodeRow row) {
        return testing::AssertionFailure()
               << "row " << static_cast<int>(row) << " differs on " << Describe(input);
    }

    static std::string Describe(std::string_view input) {
        std::string hex;
        for (const char c : input.substr(0, 96)) {
            AppendHex2(hex, static_cast<std::uint8_t>(c));
            hex += ' ';
        }
        return std::to_string(input.size()) + " bytes: " + hex + (input.size() > 96 ? "..." : "");
    }
};

// --- Inputs ---

std::vector<std::uint8_t> LeadBytes() {
    std::vector<std::uint8_t> leads;
    for (unsigned b = 0; b < 256; ++b) {
        if (IsLeadByte(static_cast<std::uint8_t>(b))) leads.push_back(static_cast<std::uint8_t>(b));
    }
    return leads;
}

std::vector<std::uint8_t> SingleBytes() {
    std::vector<std::uint8_t> singles;
    for (unsigned b = 0; b < 256; ++b) {
        if (!IsLeadByte(static_cast<std::uint8_t>(b)))
            singles.push_back(static_cast<std::uint8_t>(b));
    }
    return singles;
}

// Code page 932 text as CNC comments hold it: 70 % kanji and kana, 30 % ASCII and half-width
// katakana, in random order.
std::string RealisticText(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    const auto pick = [&](unsigned low, unsigned high) {
        return static_cast<char>(low + random() % (high - low + 1));
    };
    std::string text;
    while (text.size() < size) {
        const unsigned kind = random() % 100;
        if (kind < 40) { // kanji, JIS level 1 and 2
            text += random() % 4 ? pick(0x89, 0x9F) : pick(0xE0, 0xEA);
            char trail = pick(0x40, 0xFC);
            if (trail == '\x7F') trail = '\x80';
            text += trail;
        } else if (kind < 60) { // hiragana
            text += '\x82';
            text += pick(0x9F, 0xF1);
        } else if (kind < 70) { // katakana
            text += '\x83';
            text += pick(0x40, 0x7E);
        } else if (kind < 92) {
            text += pick(0x20, 0x7E);
        } else {
            text += pick(0xA1, 0xDF);
        }
    }
    text.resize(size); // may cut a pair: a final lead byte is part of what is tested
    return text;
}

TEST_P(CodeRowPaths, EveryPairAtEveryOffset) {
    std::string pairs;
    for (const std::uint8_t lead : LeadBytes()) {
        for (unsigned trail = 0; trail < 256; ++trail) {
            pairs += static_cast<char>(lead);
            pairs += static_cast<char>(trail);
        }
    }
    // A pair's place modulo 64 is its offset in `pairs` plus the prefix: every place comes up.
    for (std::size_t prefix = 0; prefix < 64; ++prefix)
        ASSERT_TRUE(Matches(std::string(prefix, 'A') + pairs)) << "prefix " << prefix;
}

TEST_P(CodeRowPaths, EveryPairBetweenSingleBytes) {
    const std::vector<std::uint8_t> singles = SingleBytes();
    std::string text;
    std::size_t next = 0;
    for (const std::uint8_t lead : LeadBytes()) {
        for (unsigned trail = 0; trail < 256; ++trail) {
            text += static_cast<char>(singles[next++ % singles.size()]);
            text += static_cast<char>(lead);
            text += static_cast<char>(trail);
        }
    }
    for (std::size_t prefix = 0; prefix < 64; ++prefix)
        ASSERT_TRUE(Matches(std::string(prefix, 'A') + text)) << "prefix " << prefix;
}

// Runs of lead bytes pair up from their first byte; an odd run takes the byte after it as trail
// and an odd run at the end leaves a lead byte unconsumed. The leads cycle through both ranges
// and through those whose FANUC first value has three digits.
TEST_P(CodeRowPaths, RunsOfLeadBytesAtEveryOffset) {
    const std::string leads = "\x81\xF0\x9F\xE0\xFC\x88\xEF\xFA\x82";
    const std::string ends[] = {"", "A", "\x40", "\xB1\x82"};
    for (std::size_t length = 0; length <= 140; ++length) {
        std::string run;
        for (std::size_t k = 0; k < length; ++k)
            run += leads[k % leads.size()];
        for (std::size_t prefix = 0; prefix < 64; ++prefix) {
            for (const std::string& end : ends) {
                ASSERT_TRUE(Matches(std::string(prefix, ' ') + run + end))
                    << "run " << length << ", prefix " << prefix;
            }
        }
    }
}

// Random bytes of many lengths from alphabets that stress different parts: any byte; mostly
// lead bytes, so pairs often hold a lead byte as trail; and the lead bytes whose FANUC first
// value has three digits among single bytes.
TEST_P(CodeRowPaths, RandomBytes) {
    struct Alphabet {
        const char* name;
        std::string bytes;
    };
    std::string anyByte;
    for (unsigned b = 0; b < 256; ++b)
        anyByte += static_cast<char>(b);
    std::string mostlyLeads;
    for (const std::uint8_t lead : LeadBytes())
        mostlyLeads.append(4, static_cast<char>(lead));
    mostlyLeads += "A\x40\x7F\xA0\xFD";
    const Alphabet alphabets[] = {{"any byte", anyByte},
                                  {"mostly lead bytes", mostlyLeads},
                                  {"wide FANUC leads", "\xF0\xF5\xFC\xFA\x41\x9F\x30\xA5 \x80"}};
    std::mt19937 random(20240611);
    for (const Alphabet& alphabet : alphabets) {
        for (int count = 0; count < 400; ++count) {
            const std::size_t size = count < 200 ? count : random() % 3000;
            std::string input(size, '\0');
            for (char& c : input)
                c = alphabet.bytes[random() % alphabet.bytes.size()];
            ASSERT_TRUE(Matches(input)) << alphabet.name;
        }
    }
}

TEST_P(CodeRowPaths, RealisticTextOfManyLengths) {
    const std::string text = RealisticText(70'000, 7);
    for (std::size_t size = 0; size <= 300; ++size)
        ASSERT_TRUE(Matches(std::string_view(text).substr(0, size)));
    for (const std::size_t size : {1023u, 4096u, 65535u, 65536u, 65537u, 70'000u})
        ASSERT_TRUE(Matches(std::string_view(text).substr(0, size)));
    for (std::uint32_t seed = 0; seed < 50; ++seed)
        ASSERT_TRUE(Matches(RealisticText(1000 + seed * 37, seed)));
}

// Two pages, the second unreadable: a text that ends near the first page's end shows whether
// the vector path ever reads past the page its text ends in.
class PageBeforeAGap {
public:
    PageBeforeAGap() {
#ifdef _WIN32
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        page_ = info.dwPageSize;
        base_ = static_cast<char*>(
            VirtualAlloc(nullptr, 2 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        if (base_) VirtualProtect(base_ + page_, page_, PAGE_NOACCESS, &old);
#else
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        void* pages =
            mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base_ = pages == MAP_FAILED ? nullptr : static_cast<char*>(pages);
        if (base_) mprotect(base_ + page_, page_, PROT_NONE);
#endif
    }
    ~PageBeforeAGap() {
#ifdef _WIN32
        if (base_) VirtualFree(base_, 0, MEM_RELEASE);
#else
        if (base_) munmap(base_, 2 * page_);
#endif
    }
    PageBeforeAGap(const PageBeforeAGap&) = delete;
    PageBeforeAGap& operator=(const PageBeforeAGap&) = delete;

    bool Made() const {
        return base_ != nullptr;
    }
    // `text` copied so that it ends `slack` bytes before the gap.
    std::string_view Place(std::string_view text, std::size_t slack) {
        char* at = base_ + page_ - slack - text.size();
        std::copy(text.begin(), text.end(), at);
        return {at, text.size()};
    }

private:
    std::size_t page_ = 0;
    char* base_ = nullptr;
};

TEST_P(CodeRowPaths, TextsThatEndBeforeAnUnreadablePage) {
    PageBeforeAGap pages;
    ASSERT_TRUE(pages.Made());
    const std::string text = RealisticText(400, 3);
    const std::string leads(200, '\x88'); // ends on a lead byte, then on its trail
    for (std::size_t size = 1; size <= 140; ++size) {
        for (const std::size_t slack : {0u, 1u, 15u, 16u, 47u, 63u, 64u, 65u}) {
            ASSERT_TRUE(Matches(pages.Place(std::string_view(text).substr(0, size), slack)));
            ASSERT_TRUE(Matches(pages.Place(std::string_view(leads).substr(0, size), slack)));
        }
    }
}

// A long input streamed in pieces, each carrying a final lead byte over to the next, gives the
// reference's rows: the way quillan-codes writes a long line.
TEST_P(CodeRowPaths, PiecesCarryALeadByteOver) {
    const PathFunctions path = FunctionsOf(GetParam());
    const std::string text = RealisticText(200'000, 11);
    const TCodeTexts expected = Reference(text).texts;
    const std::pair<CodeRow, const std::string*> rows[] = {{CodeRow::ShiftJis, &expected.ShiftJis},
                                                           {CodeRow::Jis, &expected.Jis},
                                                           {CodeRow::Fanuc, &expected.Fanuc}};
    for (const std::size_t pieceSize : {17u, 64u, 65u, 1000u, 65536u}) {
        for (const auto& [row, whole] : rows) {
            std::string joined;
            std::string_view rest = text;
            while (!rest.empty()) {
                const std::string_view piece = rest.substr(0, pieceSize);
                std::string out(CodeRowCapacity(piece.size()), '\0');
                const CodeRowPiece done = path.writeRow(row, piece, out.data());
                joined.append(out, 0, done.written);
                if (done.consumed == 0) break;
                rest.remove_prefix(done.consumed);
            }
            ASSERT_EQ(joined, *whole) << "pieces of " << pieceSize;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Each, CodeRowPaths, testing::Values(Path::Plain, Path::Simd),
                         [](const testing::TestParamInfo<Path>& info) {
                             return NameOf(info.param);
                         });

} // namespace
} // namespace quillan
