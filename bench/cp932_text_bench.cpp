// Throughput of the code page 932 text layer in input bytes per second, each direction beside a
// plain memcpy of the same input bytes.
#include "sample_text.h"

#include "quillan/cp932_text.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillan::bench {
namespace {

// Asks the generators for 65536 bytes; filtering and insertion change the final length, so
// throughput is reported from each input's own size.
constexpr std::size_t kInputSize = 1 << 16;

// The values double as benchmark arguments: DenseRange runs from the first to the last, and Kind
// casts the number back. A new kind must keep the run unbroken.
enum SampleKind { kMixed, kDoubleByte, kMixedWithProblems };

const char* KindName(SampleKind kind) {
    switch (kind) {
    case kMixed:
        return "mixed";
    case kDoubleByte:
        return "double-byte";
    case kMixedWithProblems:
        return "mixed, a problem after each blank";
    }
    return "";
}

// The double-byte sample without its unassigned pairs, so that both directions see valid text.
std::string AssignedPairsOnly(const std::string& pairs) {
    std::string kept;
    // Steps two bytes at a time, so the text must hold nothing but two-byte characters; a single
    // byte left at the end is dropped.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const std::string_view pair = std::string_view(pairs).substr(i, 2);
        if (Cp932ToUtf8(pair).ok()) kept += pair;
    }
    return kept;
}

std::string ToUtf8(const std::string& cp932) {
    UnicodeText<char> text = Cp932ToUtf8(cp932);
    // Stops the run rather than let a sample meant to be valid measure the handling of problems.
    if (!text.ok()) throw std::logic_error("sample text does not decode");
    return std::move(text.text);
}

// Works byte by byte, yet splits no character: 0x20 is never part of a multi-byte character in
// code page 932 or UTF-8. "a b" with "\x80" becomes "a \x80b".
std::string InsertAfterBlanks(const std::string& text, std::string_view insert) {
    std::string result;
    for (const char c : text) {
        result += c;
        if (c == ' ') result += insert;
    }
    return result;
}

// Valid samples, and one with a problem after each blank: a byte that is no character for
// decoding, a character outside code page 932 for encoding.
const std::string& Cp932Sample(SampleKind kind) {
    // Built once, on the first call, which each benchmark makes before its timed loop. `mixed`
    // must come before `withProblems`, which is made from it.
    static const std::string mixed = MixedCp932Text(kInputSize);
    static const std::string doubleByte = AssignedPairsOnly(DoubleByteCp932Text(kInputSize));
    static const std::string withProblems = InsertAfterBlanks(mixed, "\x80");
    return kind == kMixed ? mixed : kind == kDoubleByte ? doubleByte : withProblems;
}

const std::string& Utf8Sample(SampleKind kind) {
    static const std::string mixed = ToUtf8(Cp932Sample(kMixed));
    static const std::string doubleByte = ToUtf8(Cp932Sample(kDoubleByte));
    // Starts from the valid UTF-8 text, since ToUtf8 throws on a sample that does not decode.
    static const std::string withProblems = InsertAfterBlanks(mixed, "\U0001F600");
    return kind == kMixed ? mixed : kind == kDoubleByte ? doubleByte : withProblems;
}

SampleKind Kind(const benchmark::State& state) {
    return static_cast<SampleKind>(state.range(0));
}

void SetLabels(benchmark::State& state, std::size_t inputBytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inputBytes));
    state.SetLabel(KindName(Kind(state)));
}

void BM_Utf8ToCp932(benchmark::State& state) {
    const std::string& input = Utf8Sample(Kind(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(Utf8ToCp932(input));
    SetLabels(state, input.size());
}

void BM_Cp932ToUtf8(benchmark::State& state) {
    const std::string& input = Cp932Sample(Kind(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(Cp932ToUtf8(input));
    SetLabels(state, input.size());
}

// The input box's path: the text as UTF-16, counted in bytes of UTF-16.
void BM_Utf16ToCp932(benchmark::State& state) {
    const std::string& cp932 = Cp932Sample(Kind(state));
    // Decoded ahead of the loop, so only the encoding is timed. ok() is not asked, as one kind
    // carries bytes that do not decode.
    const std::u16string input = Cp932ToUtf16(cp932).text;
    for (auto _ : state)
        benchmark::DoNotOptimize(Utf16ToCp932(input));
    // size() counts 16-bit units: 1000 units are reported as 2000 bytes.
    SetLabels(state, input.size() * sizeof(char16_t));
}

void CopyBytes(benchmark::State& state, const std::string& input) {
    std::vector<char> target(input.size());
    for (auto _ : state) {
        std::memcpy(target.data(), input.data(), input.size());
        // Together with ClobberMemory this makes the copied bytes count as used; otherwise the
        // compiler could drop the memcpy.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    SetLabels(state, input.size());
}

void BM_MemcpyOfUtf8Input(benchmark::State& state) {
    CopyBytes(state, Utf8Sample(Kind(state)));
}

void BM_MemcpyOfCp932Input(benchmark::State& state) {
    CopyBytes(state, Cp932Sample(Kind(state)));
}

// DenseRange includes both ends, so this registers runs for 0, 1 and 2.
BENCHMARK(BM_Utf8ToCp932)->DenseRange(kMixed, kMixedWithProblems);
BENCHMARK(BM_MemcpyOfUtf8Input)->DenseRange(kMixed, kMixedWithProblems);
BENCHMARK(BM_Cp932ToUtf8)->DenseRange(kMixed, kMixedWithProblems);
BENCHMARK(BM_MemcpyOfCp932Input)->DenseRange(kMixed, kMixedWithProblems);
BENCHMARK(BM_Utf16ToCp932)->DenseRange(kMixed, kMixedWithProblems);

} // namespace
} // namespace quillan::bench

BENCHMARK_MAIN();
