// Throughput of the conversion engine in input bytes per second, each beside a plain memcpy of
// the same number of output bytes (also counted per input byte, so the figures compare).
// Each row is also measured on the plain and the vector path, and the run ends with their
// ratios.
#include "sample_text.h"

#include "code_texts_paths.h"
#include "quillan/code_texts.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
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

// --- Each row, and all three, on each path in 64 KiB pieces as quillan-codes streams a long
// line ---

constexpr std::size_t kPieceSize = 1 << 16;
constexpr std::size_t kStreamSize = 1 << 20;

const std::string& RealisticText() {
    static const std::string text = RealisticCp932Text(kStreamSize);
    return text;
}

struct RowName {
    CodeRow row;
    const char* name;
};
constexpr std::array<RowName, 3> kRows{{
    {CodeRow::ShiftJis, "ShiftJis"},
    {CodeRow::Jis, "Jis"},
    {CodeRow::Fanuc, "Fanuc"},
}};

using RowWriter = CodeRowPiece (*)(CodeRow, std::string_view, char*);

// The text through `write` piece by piece into one buffer, carrying a final lead byte over.
// Returns the characters written for each piece.
std::vector<std::size_t> StreamRow(RowWriter write, CodeRow row, std::string_view text,
                                   char* buffer) {
    std::vector<std::size_t> written;
    while (!text.empty()) {
        const CodeRowPiece done = write(row, text.substr(0, kPieceSize), buffer);
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
        written.push_back(done.written);
        if (done.consumed == 0) break;
        text.remove_prefix(done.consumed);
    }
    return written;
}

void RowInPieces(benchmark::State& state, CodeRow row, RowWriter write) {
    const std::string& text = RealisticText();
    std::vector<char> buffer(CodeRowCapacity(kPieceSize));
    std::size_t outputBytes = 0;
    for (auto _ : state) {
        outputBytes = 0;
        for (const std::size_t written : StreamRow(write, row, text, buffer.data()))
            outputBytes += written;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["out_per_in"] =
        static_cast<double>(outputBytes) / static_cast<double>(text.size());
}

// memcpy of output pieces of the given sizes, from one buffer to another: the yardstick beside
// the rows.
void MemcpyOfPieces(benchmark::State& state, const std::vector<std::size_t>& sizes,
                    std::size_t inputBytes) {
    std::vector<char> buffer(CodeRowCapacity(kPieceSize));
    const std::vector<char> source(buffer.size(), 'A');
    std::size_t outputBytes = 0;
    for (const std::size_t size : sizes)
        outputBytes += size;
    for (auto _ : state) {
        for (const std::size_t size : sizes) {
            std::memcpy(buffer.data(), source.data(), size);
            benchmark::DoNotOptimize(buffer.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inputBytes));
    state.counters["out_per_in"] =
        static_cast<double>(outputBytes) / static_cast<double>(inputBytes);
}

// memcpy of each piece's output, the same sizes the row writes.
void MemcpyOfRowInPieces(benchmark::State& state, CodeRow row) {
    const std::string& text = RealisticText();
    std::vector<char> buffer(CodeRowCapacity(kPieceSize));
    MemcpyOfPieces(state, StreamRow(detail::WriteCodeRowPlain, row, text, buffer.data()),
                   text.size());
}

using AllRowsWriter = void (*)(std::string_view, TCodeTexts&);

// All three rows with ConvertToCodes, each 64 KiB piece into strings that keep their storage
// (a lead byte that ends a piece is dropped: the figure is about speed).
void AllRowsInPieces(benchmark::State& state, AllRowsWriter convert) {
    const std::string_view text = RealisticText();
    TCodeTexts codes;
    std::size_t outputBytes = 0;
    for (auto _ : state) {
        outputBytes = 0;
        for (std::size_t at = 0; at < text.size(); at += kPieceSize) {
            convert(text.substr(at, kPieceSize), codes);
            benchmark::DoNotOptimize(codes);
            outputBytes += codes.ShiftJis.size() + codes.Jis.size() + codes.Fanuc.size();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["out_per_in"] =
        static_cast<double>(outputBytes) / static_cast<double>(text.size());
}

// memcpy of the three rows of each piece, one after the other.
void MemcpyOfAllRowsInPieces(benchmark::State& state) {
    const std::string& text = RealisticText();
    std::vector<char> buffer(CodeRowCapacity(kPieceSize));
    std::vector<std::size_t> sizes;
    for (const RowName& row : kRows) {
        const std::vector<std::size_t> rowSizes =
            StreamRow(detail::WriteCodeRowPlain, row.row, text, buffer.data());
        sizes.insert(sizes.end(), rowSizes.begin(), rowSizes.end());
    }
    MemcpyOfPieces(state, sizes, text.size());
}

constexpr const char* kAllRows = "AllRows";

std::string PathBenchmarkName(const char* rows, const char* path) {
    return std::string("InPieces/") + rows + "/" + path;
}

void RegisterPathBenchmarks() {
    const bool simd = detail::SimdAvailable();
    for (const RowName& row : kRows) {
        benchmark::RegisterBenchmark(PathBenchmarkName(row.name, "plain").c_str(), RowInPieces,
                                     row.row, detail::WriteCodeRowPlain);
        if (simd) {
            benchmark::RegisterBenchmark(PathBenchmarkName(row.name, "simd").c_str(), RowInPieces,
                                         row.row, detail::WriteCodeRowSimd);
        }
        benchmark::RegisterBenchmark(PathBenchmarkName(row.name, "memcpy").c_str(),
                                     MemcpyOfRowInPieces, row.row);
    }
    benchmark::RegisterBenchmark(PathBenchmarkName(kAllRows, "plain").c_str(), AllRowsInPieces,
                                 detail::ConvertToCodesPlain);
    if (simd) {
        benchmark::RegisterBenchmark(PathBenchmarkName(kAllRows, "simd").c_str(), AllRowsInPieces,
                                     detail::ConvertToCodesSimd);
    }
    benchmark::RegisterBenchmark(PathBenchmarkName(kAllRows, "memcpy").c_str(),
                                 MemcpyOfAllRowsInPieces);
}

// The console output, and each run's input bytes per second kept for the ratios.
class RateKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            if (run.run_type == Run::RT_Iteration && rate != run.counters.end())
                rates[run.benchmark_name()] = rate->second.value;
        }
    }

    std::map<std::string, double> rates;
};

void PrintRatios(const std::map<std::string, double>& rates) {
    std::printf("\n64 KiB pieces of realistic text: input MB/s and the ratios of this run\n");
    std::printf("%-9s %10s %10s %10s %12s %12s\n", "rows", "plain", "simd", "memcpy", "simd/plain",
                "memcpy/simd");
    const char* const names[] = {kRows[0].name, kRows[1].name, kRows[2].name, kAllRows};
    for (const char* name : names) {
        const auto rate = [&](const char* path) {
            const auto found = rates.find(PathBenchmarkName(name, path));
            return found == rates.end() ? 0.0 : found->second;
        };
        const double plain = rate("plain"), simd = rate("simd"), copy = rate("memcpy");
        if (plain == 0 || simd == 0 || copy == 0) continue; // filtered out, or no vector path
        std::printf("%-9s %10.0f %10.0f %10.0f %12.2f %12.2f\n", name, plain / 1e6, simd / 1e6,
                    copy / 1e6, simd / plain, copy / simd);
    }
}

} // namespace
} // namespace quillan::bench

int main(int argc, char** argv) {
    quillan::bench::RegisterPathBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    quillan::bench::RateKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    quillan::bench::PrintRatios(reporter.rates);
    benchmark::Shutdown();
    return 0;
}
