// QLineEdit against LongLineEdit on a 1 MiB paste, on the offscreen platform, in one run: set the
// text and paint the box (a paste as the user sees it), the three code rows that Convert fills,
// and a repaint with nothing changed (an expose or a caret blink). The boxes have the window's
// sizes and font.
#include "sample_text.h"

#include "fonts.h"
#include "long_line_edit.h"

#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"

#include <QLineEdit>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <array>
#include <climits>
#include <fstream>
#include <unistd.h>

namespace quillan::bench {
namespace {

constexpr std::size_t kPasteSize = 1 << 20;

QString BigPaste() {
    const UnicodeText<char16_t> text = Cp932ToUtf16(MixedCp932Text(kPasteSize));
    return QString::fromUtf16(text.text.data(), static_cast<qsizetype>(text.text.size()));
}

// The process's resident memory, in MiB.
double ResidentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

template <class Box> void Prepare(Box& box) {
    box.setFont(ProportionalJapaneseFont(12));
    box.resize(200, 20);
    box.show();
}

template <class Box> void BM_SetTextAndPaint(benchmark::State& state) {
    const QString paste = BigPaste();
    const double before = ResidentMiB();
    Box box;
    Prepare(box);
    for (auto _ : state) {
        box.setText(QString());
        box.setText(paste);
        benchmark::DoNotOptimize(box.grab());
    }
    state.counters["rss_growth_MiB"] = ResidentMiB() - before;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPasteSize));
}

template <class Box> void BM_RepaintUnchanged(benchmark::State& state) {
    Box box;
    Prepare(box);
    box.setText(BigPaste());
    box.grab();
    for (auto _ : state)
        benchmark::DoNotOptimize(box.grab());
}

// The three code rows after Convert on the 1 MiB paste: each box gets its row and is painted.
template <class Box> void BM_SetRowsAndPaint(benchmark::State& state) {
    const TCodeTexts codes = ConvertToCodes(MixedCp932Text(kPasteSize));
    std::array<Box, 3> rows;
    for (Box& row : rows) {
        Prepare(row);
        row.resize(300, 20);
    }
    const std::array<const std::string*, 3> texts = {&codes.ShiftJis, &codes.Jis, &codes.Fanuc};
    for (auto _ : state) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].setText(
                QString::fromLatin1(texts[i]->data(), static_cast<qsizetype>(texts[i]->size())));
            benchmark::DoNotOptimize(rows[i].grab());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPasteSize));
}

BENCHMARK_TEMPLATE(BM_SetTextAndPaint, QLineEdit)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SetTextAndPaint, LongLineEdit)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SetRowsAndPaint, QLineEdit)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SetRowsAndPaint, LongLineEdit)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RepaintUnchanged, QLineEdit)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RepaintUnchanged, LongLineEdit)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace quillan::bench
