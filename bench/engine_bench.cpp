// Throughput of the conversion engine in input bytes per second, each beside a plain memcpy of
// the same number of output bytes (also counted per input byte, so the figures compare).
#include "sample_text.h"

#include "quillan/code_texts.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace quillan::bench {
namespace {

constexpr std::size_t kInputSize = 1 << 16;

const std::string& Sample(int kind) {
    static const std::string mixed = MixedCp932Text(kInputSize);
    static const std::string doubleByte = DoubleByteCp932Text(kInputSize);
    return kind == 0 ? mixed : doubleByte;
}

void SetLabels(benchmark::State& state, const std::string& input, std::size_t outputBytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
    state.counters["out_per_in"] =
        static_cast<double>(outputBytes) / static_cast<double>(input.size());
    state.SetLabel(state.range(0) == 0 ? "mixed" : "double-byte");
}

// Fresh result strings each time: for a large input this includes the first touch of new pages.
void BM_ConvertToCodes(benchmark::State& state) {
    const std::string& input = Sample(static_cast<int>(state.range(0)));
    std::size_t outputBytes = 0;
    for (auto _ : state) {
        TCodeTexts codes = ConvertToCodes(input);
        outputBytes = codes.ShiftJis.size() + codes.Jis.size() + codes.Fanuc.size();
        benchmark::DoNotOptimize(codes);
    }
    SetLabels(state, input, outputBytes);
}

// The engine alone: the strings keep their storage from one run to the next, as they would for
// a caller converting many texts, so the figure leaves out the system's cost of fresh pages.
void BM_ConvertToCodesReusingStrings(benchmark::State& state) {
    const std::string& input = Sample(static_cast<int>(state.range(0)));
    TCodeTexts codes;
    for (auto _ : state) {
        ConvertToCodes(input, codes);
        benchmark::DoNotOptimize(codes);
    }
    SetLabels(state, input, codes.ShiftJis.size() + codes.Jis.size() + codes.Fanuc.size());
}

void BM_MemcpyOfSameOutput(benchmark::State& state) {
    const std::string& input = Sample(static_cast<int>(state.range(0)));
    const TCodeTexts codes = ConvertToCodes(input);
    const std::size_t outputBytes = codes.ShiftJis.size() + codes.Jis.size() + codes.Fanuc.size();
    const std::string source = codes.ShiftJis + codes.Jis + codes.Fanuc;
    std::vector<char> target(outputBytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), outputBytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    SetLabels(state, input, outputBytes);
}

// One row into a buffer the caller keeps, as quillan-codes -r does.
void BM_WriteFanucRow(benchmark::State& state) {
    const std::string& input = Sample(static_cast<int>(state.range(0)));
    std::vector<char> out(CodeRowCapacity(input.size()));
    std::size_t written = 0;
    for (auto _ : state) {
        written = WriteCodeRow(CodeRow::Fanuc, input, out.data()).written;
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    SetLabels(state, input, written);
}

BENCHMARK(BM_ConvertToCodes)->Arg(0)->Arg(1);
BENCHMARK(BM_ConvertToCodesReusingStrings)->Arg(0)->Arg(1);
BENCHMARK(BM_MemcpyOfSameOutput)->Arg(0)->Arg(1);
BENCHMARK(BM_WriteFanucRow)->Arg(0)->Arg(1);

} // namespace
} // namespace quillan::bench

BENCHMARK_MAIN();
