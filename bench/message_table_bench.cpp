// A 100,000-line PMC message table in code page 932 turned into message forms, beside glibc's
// iconv turning the same file into UTF-8. BM_ConvertMessageTable's `per_iconv` counter is its time
// over iconv's, both measured in the same run (iconv best of five).
#include "quillan/cp932_text.h"
#include "quillan/message_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iconv.h>
#include <stdexcept>
#include <string>

namespace quillan::bench {
namespace {

constexpr int kLines = 100000;

// Alarm and operator messages as a PMC program holds them: Japanese, ASCII and half-width kana.
const std::string& Table() {
    static const std::string table = [] {
        const char* const texts[] = {
            "油圧ユニット異常 圧力低下 点検してください",
            "THIS IS THE FIRST MESSAGE DATA FOR A0.0",
            "ｸｰﾗﾝﾄ液面低下 補充要",
            "主軸オーバーヒート 停止",
            "ATC ARM POSITION ERROR ツール番号を確認",
            "段取り替え完了 次工程へ",
            "非常停止中",
            "ワーク数カウント 上限到達",
        };
        std::string utf8 = "%@4\n";
        for (int n = 0; n < kLines; ++n) {
            utf8 += "%MA" + std::to_string(n / 8) + "." + std::to_string(n % 8) + "," +
                    std::to_string(1000 + n) + ",1," + texts[n % 8] + "\r\n";
        }
        utf8 += "%\n";
        const Cp932Bytes cp932 = Utf8ToCp932(utf8);
        if (!cp932.ok()) throw std::logic_error("the sample has a character outside code page 932");
        return cp932.bytes;
    }();
    return table;
}

// glibc's CP932 to UTF-8 over the whole file, as `iconv -f CP932 -t UTF-8` does it.
std::size_t IconvToUtf8(const std::string& input, std::string& out) {
    const iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 in iconv");
    out.resize(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1)) throw std::runtime_error("iconv failed");
    return out.size() - outLeft;
}

double BestIconvSeconds() {
    std::string out;
    double best = 1e9;
    for (int k = 0; k < 5; ++k) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(IconvToUtf8(Table(), out));
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void BM_ConvertMessageTable(benchmark::State& state) {
    const std::string& table = Table();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ConvertedTable converted = ConvertMessageTable(table, {});
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (converted.failed != 0) state.SkipWithError("a line failed");
        benchmark::DoNotOptimize(converted.bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table.size()));
    state.counters["per_iconv"] =
        seconds / static_cast<double>(state.iterations()) / BestIconvSeconds();
}
BENCHMARK(BM_ConvertMessageTable)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IconvSameFile(benchmark::State& state) {
    const std::string& table = Table();
    std::string out;
    for (auto _ : state)
        benchmark::DoNotOptimize(IconvToUtf8(table, out));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table.size()));
}
BENCHMARK(BM_IconvSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace quillan::bench

BENCHMARK_MAIN();
