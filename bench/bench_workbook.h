#pragma once
// What the workbook import cases share: their folder, their workbooks written once under a
// title row, the workbook read alone (their baseline) and the import's timed loop with what it
// wrote cleared untimed.
#include "bench/bench_support.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <initializer_list>

namespace kqbench {

// The folder of the workbooks and of the databases they are imported into, for the whole run.
inline QTemporaryDir& workbookDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A workbook `name` in workbookDir(): `titles` on row 1, then rows 1..rows as `row(writer, r)`
// writes them; its path.
template <class Row>
QString writeTitledWorkbook(const QString& name, std::initializer_list<const char*> titles, int rows, Row row)
{
    sheet::XlsxWriter w;
    int c = 0;
    for (const char* title : titles)
        w.setText(0, c++, QString::fromLatin1(title));
    for (int r = 1; r <= rows; ++r)
        row(w, r);
    const QString file = workbookDir().filePath(name);
    w.save(file);
    return file;
}

// The workbook read into the sheet grid once per iteration; the rows of the grid.
inline int timeSheetRead(benchmark::State& state, const QString& path)
{
    int rows = 0;
    for (auto _ : state) {
        const sheet::SheetGrid grid = sheet::readWorkbook(path);
        rows = grid.rowCount();
        benchmark::DoNotOptimize(&grid);
    }
    return rows;
}

// `run` once per iteration, then `clear` (taking out what it wrote) untimed.
template <class Run, class Clear>
void timeRunsCleared(benchmark::State& state, Run run, Clear clear)
{
    for (auto _ : state) {
        run();
        state.PauseTiming();
        clear();
        state.ResumeTiming();
    }
}

// Each iteration reads the workbook and imports its grid through `import` (its outcome has
// `stored` and `message`), then `clear`s what it wrote untimed; an outcome not `ok` ends the
// case with its message. Reports the rows stored a run and the process's peak memory.
template <class Import, class Ok, class Clear>
void timeWorkbookImport(benchmark::State& state, const QString& path, Import import, Ok ok, Clear clear)
{
    int stored = 0;
    for (auto _ : state) {
        const sheet::SheetGrid grid = sheet::readWorkbook(path);
        const auto res = import(grid);
        if (!ok(res)) {
            state.SkipWithError(res.message.toStdString().c_str());
            break;
        }
        stored = res.stored;
        state.PauseTiming();
        clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * stored);
    state.counters["rows"] = stored;
    state.counters["peak_rss_kb"] = double(peakRssKb());
}

} // namespace kqbench
