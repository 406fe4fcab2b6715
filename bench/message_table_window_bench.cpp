// The Qt message table window on a table whose one message is 20 MB (a file pasted into a
// message by mistake): opened, shown and painted, beside the same window on an ordinary
// one-message table, in the same run; then the window left open on each. The cell of a huge
// message is shown cut, so the ratio stays small and the open window idle; laying out the whole
// cell on every paint made it minutes, and half a core while idle.
#include "message_table_dialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <sys/resource.h>

namespace quillan::bench {
namespace {

constexpr std::size_t kHugeMessage = 20u << 20;

// "%MA1,1001,1,<message>" in UTF-8: kana and kanji, `bytes` long at least.
QString TableFile(const QTemporaryDir& dir, std::size_t bytes) {
    std::string message;
    const std::string piece = "主軸停止 アラーム 1 ";
    while (message.size() < bytes)
        message += piece;
    const QString path = dir.filePath(QString("table-%1.txt").arg(bytes));
    std::ofstream(path.toStdString(), std::ios::binary) << "%@4\n%MA1,1001,1," << message << "\n";
    return path;
}

// Argument: the message's bytes.
void BM_OpenShowAndPaint(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = TableFile(dir, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        MessageTableDialog window(nullptr);
        window.show();
        window.OpenFile(path);
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_OpenShowAndPaint)->Arg(20)->Arg(kHugeMessage)->Unit(benchmark::kMillisecond);

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The window left open on the huge message for a second, its events served: the CPU it takes
// (idle_cpu_s) should be next to nothing, as for the small table.
void BM_IdleSecond(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = TableFile(dir, static_cast<std::size_t>(state.range(0)));
    MessageTableDialog window(nullptr);
    window.show();
    window.OpenFile(path);
    QApplication::processEvents();
    double idle = 0;
    for (auto _ : state) {
        const double before = CpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        idle += CpuSeconds() - before;
    }
    state.counters["idle_cpu_s"] = idle / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleSecond)->Arg(20)->Arg(kHugeMessage)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quillan::bench
