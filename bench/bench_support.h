#pragma once
// What the benchmarks keep for the whole run (databases, their folders) is let go here, before
// the application object and the database driver go away; left to the end of the process,
// their destructors would run after the driver and crash.
#include <functional>

namespace kqbench {
// Runs `release` when the benchmarks have run, last registered first.
void atEnd(std::function<void()> release);
void runAtEnd();
}
