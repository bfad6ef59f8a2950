// The benchmark program: the paths users wait on, each beside a bare baseline doing the same
// work, with the peak memory of the process printed at the end.
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace kqbench {
namespace {
std::vector<std::function<void()>>& releases()
{
    static std::vector<std::function<void()>> r;
    return r;
}
}
void atEnd(std::function<void()> release) { releases().push_back(std::move(release)); }
void runAtEnd()
{
    auto& r = releases();
    while (!r.empty()) {
        auto f = std::move(r.back());
        r.pop_back();
        f();
    }
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kqbench::runAtEnd();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("peak memory: %ld KiB\n", ru.ru_maxrss);
    return 0;
}
