// The Convert command on a big paste: 1 MiB of code page 932 text in the input box, on the
// offscreen platform. Reports the whole click, and its parts, so that a slow part shows, and
// the whole round as a user sees it: paste, click, and the window painted with its rows.
#include "sample_text.h"

#include "cp932_line_edit.h"
#include "long_line_edit.h"
#include "main_window.h"

#include "quillan/code_texts.h"
#include "quillan/cp932_text.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace quillan::bench {
namespace {

constexpr std::size_t kPasteSize = 1 << 20;

QString BigPaste() {
    const UnicodeText<char16_t> text = Cp932ToUtf16(MixedCp932Text(kPasteSize));
    return QString::fromUtf16(text.text.data(), static_cast<qsizetype>(text.text.size()));
}

void BM_ConvertClick(benchmark::State& state) {
    TForm1 form;
    form.Flg = 3;
    form.Edit1->setText(BigPaste());
    for (auto _ : state)
        form.Button1->click();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPasteSize));
}

void BM_PasteIntoInputBox(benchmark::State& state) {
    TForm1 form;
    const QString paste = BigPaste();
    for (auto _ : state) {
        form.Edit1->setText(QString());
        form.Edit1->setText(paste);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPasteSize));
}

// Paste into the shown window, Convert, and paint everything: grabbing the window paints each box
// as a screen would. Argument 1: the 1 MiB input and its three code rows (about 2.7 million
// characters each); argument 0: two characters, the yardstick the big paste is measured against.
void BM_PasteConvertAndPaint(benchmark::State& state) {
    TForm1 form;
    form.Flg = 0; // no clipboard copy: the round without it
    form.show();
    QApplication::clipboard()->setText(state.range(0) ? BigPaste() : QString::fromUtf8("あA"));
    for (auto _ : state) {
        form.Edit1->selectAll();
        form.Edit1->paste();
        form.Button1->click();
        benchmark::DoNotOptimize(form.grab());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPasteSize));
}

// The same round as a user sees it in a real window: the paste, Convert, and the window
// repainted and flushed to the screen. Run it on an X display (bench/window_under_x.sh does) for
// the real painting path. Argument: MiB of mixed text pasted, 0 for two characters. The peak
// resident memory of the process so far is reported beside the time.
void BM_PasteConvertAndShow(benchmark::State& state) {
    TForm1 form;
    form.Flg = 0;
    form.show();
    QApplication::processEvents();
    const auto mib = static_cast<std::size_t>(state.range(0));
    QString paste = QString::fromUtf8("あA");
    if (mib > 0) {
        const UnicodeText<char16_t> text = Cp932ToUtf16(MixedCp932Text(mib << 20));
        paste = QString::fromUtf16(text.text.data(), static_cast<qsizetype>(text.text.size()));
    }
    QApplication::clipboard()->setText(paste);
    for (auto _ : state) {
        form.Edit1->setFocus();
        form.Edit1->selectAll();
        form.Edit1->paste();
        form.Button1->click();
        form.repaint();
        QApplication::processEvents();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

// A repaint of the same window with nothing changed: what every expose or caret blink costs.
void BM_RepaintAfterConvert(benchmark::State& state) {
    TForm1 form;
    form.Flg = 0;
    form.show();
    form.Edit1->setText(BigPaste());
    form.Button1->click();
    form.grab();
    for (auto _ : state)
        benchmark::DoNotOptimize(form.grab());
}

// The parts of a click: the text into code page 932, the engine, the three boxes' new text.
void BM_ClickPartTextToCp932(benchmark::State& state) {
    const QString paste = BigPaste();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utf16ToCp932({reinterpret_cast<const char16_t*>(paste.utf16()),
                                               static_cast<std::size_t>(paste.size())}));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPasteSize));
}

void BM_ClickPartEngine(benchmark::State& state) {
    const std::string bytes = MixedCp932Text(kPasteSize);
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertToCodes(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPasteSize));
}

void BM_ClickPartSetCodeBoxes(benchmark::State& state) {
    const TCodeTexts codes = ConvertToCodes(MixedCp932Text(kPasteSize));
    LongLineEdit box; // as the window's code boxes
    for (auto _ : state) {
        box.setText(QString());
        for (const std::string* text : {&codes.ShiftJis, &codes.Jis, &codes.Fanuc}) {
            box.setText(QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPasteSize));
}

BENCHMARK(BM_ConvertClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteIntoInputBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteConvertAndPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteConvertAndShow)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintAfterConvert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickPartTextToCp932)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickPartEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickPartSetCodeBoxes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillan::bench
