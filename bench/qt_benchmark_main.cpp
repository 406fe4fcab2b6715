// main() of the benchmarks of the Qt window: Google Benchmark inside a QApplication, on Qt's
// offscreen platform unless QT_QPA_PLATFORM names another (xcb, for a real X server).
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
