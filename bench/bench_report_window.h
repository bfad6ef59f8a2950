#pragma once
// A report window run as a user runs it: its fields filled, its button pressed, the gathering
// on its worker, the pages or the chart or the workbook made; the longest stretch its event
// loop went without a turn, and the case's own peak memory.
#include "bench/bench_support.h"
#include "platform/report/report_preview.h"
#include "reports/frame/report_window.h"
#include "ui/message_recorder.h"
#include "ui/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <string>
#include <vector>

namespace kqbench {

// A case's peak resident memory above what the process held when it began.
class CasePeak {
public:
    CasePeak()
    {
        // what earlier cases freed goes back first, so the start is what the process holds
        malloc_trim(0);
        resetPeakRss();
        start_ = residentKb();
    }
    long aboveStartKb() const { return std::max(0L, peakSinceResetKb() - start_); }
    void report(benchmark::State& state) const
    {
        state.counters["peak_rss_kb"] = double(peakRssKb());
        state.counters["above_start_kb"] = double(aboveStartKb());
    }

private:
    long start_ = 0;
};

// The panel of `w` filled from `q` as a user would leave it: the period, each filter as its
// look-up leaves it, each option in its box, field, choice or list.
inline void fillPanel(reports::ReportWindow& w, const reports::ReportRequest& q)
{
    if (auto* f = w.template findChild<QLineEdit*>(QStringLiteral("DatPedIni")); f && !q.fromText.isEmpty())
        f->setText(q.fromText);
    if (auto* f = w.template findChild<QLineEdit*>(QStringLiteral("DatPedFin")); f && !q.toText.isEmpty())
        f->setText(q.toText);
    for (auto it = q.filters.cbegin(); it != q.filters.cend(); ++it)
        w.setFilter(it.key(), it->code, it->label, it->text);
    for (auto it = q.options.cbegin(); it != q.options.cend(); ++it) {
        if (QCheckBox* c = w.check(it.key()))
            c->setChecked(it->toBool());
        else if (QLineEdit* f = w.textField(it.key()))
            f->setText(it->toString());
        else if (RadioGroup* g = w.choice(it.key()))
            g->setItemIndex(it->toInt());
        else if (QComboBox* l = w.list(it.key()))
            l->setCurrentIndex(it->toInt());
    }
}

// The window, run by its button each iteration and timed from the press: the longest gap between
// turns of its event loop while the gathering runs on its worker (gather_gap_ms), and over the
// whole run until the preview is handed its pages or the button's work returns (whole_gap_ms);
// the longest opening of the window with its panel filled, untimed (opening_ms).
// `press` presses the button; none: the print button, or "PARA O EXCEL" where it is the only one.
template <class Window, class Fill>
void runWindow(benchmark::State& state, Fill fill, std::function<void(Window&)> press = {})
{
    MessageRecorder quiet;
    const CasePeak peak;
    qint64 gathering = 0, whole = 0, opening = 0;
    size_t rows = 0;
    int pages = 0;
    for (auto _ : state) {
        // the window opened and its panel filled (with any press the user makes before the
        // run's) are not the run: timed apart
        state.PauseTiming();
        QElapsedTimer opened;
        opened.start();
        Window w;
        w.show();
        fill(w);
        opening = std::max(opening, opened.elapsed());
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, lastGathering = -1;
        bool handed = false;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, &w, [&] {
            const qint64 now = clock.elapsed();
            whole = std::max(whole, now - last);
            last = now;
            if (w.gathering() && lastGathering >= 0)
                gathering = std::max(gathering, now - lastGathering);
            lastGathering = w.gathering() ? now : -1;
        });
        tick.start();
        // measured until the preview is handed its pages: from there it is the preview's loop
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport& p) {
            pages = p.pageCount();
            whole = std::max(whole, clock.elapsed() - last);
            handed = true;
            tick.stop();
        });
        if (press)
            press(w);
        else if (w.template findChild<QPushButton*>(QStringLiteral("Executa2"))->isHidden() && w.definition().sheet)
            w.SpeedButton2Click(); // the workbook is the window's only output
        else
            w.Executa2Click();
        if (!handed)
            whole = std::max(whole, clock.elapsed() - last);
        report::setPreviewSink(old);
        rows = w.lastResult() ? w.lastResult()->rows.rows.size() : 0;
    }
    state.counters["rows"] = double(rows);
    state.counters["pages"] = pages;
    state.counters["gather_gap_ms"] = double(gathering);
    state.counters["whole_gap_ms"] = double(whole);
    state.counters["opening_ms"] = double(opening);
    peak.report(state);
}

// A window case filled from a request.
template <class Window>
void runWindowOn(benchmark::State& state, const reports::ReportRequest& q, std::function<void(Window&)> press = {})
{
    runWindow<Window>(state, [&](Window& w) { fillPanel(w, q); }, press);
}

// One row of a table of window cases: its name under the table's, its body, and the name of
// the baseline case it is compared with.
struct WindowCase {
    std::string name;
    std::function<void(benchmark::State&)> body;
    std::string baseline;
};

// Registers each row as "<table>/<name>", guarded, and compared with its baseline at the end;
// a case runs as often as the benchmark's least time asks (a long window once, a short one
// often enough that its figure is not one run's noise). Returns true, for registering at
// namespace scope.
inline bool windowTable(const std::string& table, const std::vector<WindowCase>& cases)
{
    for (const WindowCase& c : cases) {
        const std::string name = table + '/' + c.name;
        auto body = c.body;
        // by wall time: the window's own thread spends little of it
        benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& s) { runGuarded(s, body); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        compareOne(name, c.baseline);
    }
    return true;
}

} // namespace kqbench
