#pragma once
// What the benchmarks keep for the whole run (databases, their folders) is let go here, before
// the application object and the database driver go away; left to the end of the process,
// their destructors would run after the driver and crash.
#include <functional>
#include <sys/resource.h>

namespace kqbench {
// Runs `release` when the benchmarks have run, last registered first.
void atEnd(std::function<void()> release);
void runAtEnd();

// The process's peak resident memory so far, in KiB.
inline long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}
}
