#pragma once
// The timed loops and figures that cases of many kinds share.
#include <benchmark/benchmark.h>

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <chrono>

namespace kqbench {

// Runs `rowsOf` once per iteration and reports the rows of the last run.
template <class RowsOf>
void timeRows(benchmark::State& state, RowsOf rowsOf)
{
    qsizetype rows = 0;
    for (auto _ : state)
        rows = qsizetype(rowsOf());
    state.counters["rows"] = double(rows);
}

// Each iteration searches every beginning of `typed` through `search` (the rows it lists), as
// typed one key at a time; reports the rows of the last list.
template <class Search>
void timeSearchAsTyped(benchmark::State& state, const QString& typed, Search search)
{
    qsizetype n = 0;
    for (auto _ : state)
        for (int k = 1; k <= typed.size(); ++k)
            n = qsizetype(search(typed.left(k)));
    state.counters["last list"] = double(n);
}

// Runs `body` once per iteration; the wall time of one, in nanoseconds, for a case to set
// beside its baseline's.
template <class F>
double timedNs(benchmark::State& state, F&& body)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count()
           / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// The figures of a case timed by hand beside its bare inserts: the milliseconds of a run, of
// its bare inserts and their ratio, from the sums over the iterations.
inline void insertRatioCounters(benchmark::State& state, double totalMs, double bareMs)
{
    const double n = double(state.iterations());
    state.counters["ms"] = totalMs / n;
    state.counters["bare_insert_ms"] = bareMs / n;
    state.counters["ratio"] = bareMs > 0 ? totalMs / bareMs : 0;
}

} // namespace kqbench
