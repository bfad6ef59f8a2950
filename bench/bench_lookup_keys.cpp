// A keystroke in the windows whose list narrows as the search is typed, each over 100 000 rows:
// the customer look-up 031, the product look-up 033, the main window's customer list and the
// city look-up 019 (the shared look-up window, searched in the database). The key event is sent
// to the window as the user types it and timed until the grid has painted its first screen,
// beside the bare filter loop (QString::contains over a vector of the same texts) or, for 019,
// the bare statement, for the same search text.
#include "app/main_window_001.h"
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "registries/city_lookup_019.h"
#include "registries/customers/customer_lookup_031.h"
#include "registries/products/product_lookup_033.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {
constexpr int kKeyRows = 100000;

// Customer steps: M, MA, MAR, MARI, MARIA, then Backspace back to MARI.
const QStringList& customerKeyTexts()
{
    static const QStringList s = {QStringLiteral("M"), QStringLiteral("MA"), QStringLiteral("MAR"),
                                  QStringLiteral("MARI"), QStringLiteral("MARIA"), QStringLiteral("MARI")};
    return s;
}

// Product steps: "CAMISA AZ" key by key, then Backspace back to "CAMISA A".
const QStringList& productKeyTexts()
{
    static const QStringList s = [] {
        QStringList t;
        const QString typed = QStringLiteral("CAMISA AZ");
        for (int i = 1; i <= typed.size(); ++i)
            t << typed.left(i);
        t << typed.left(typed.size() - 1);
        return t;
    }();
    return s;
}

// Sets a flag when the watched viewport paints.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* viewport) { viewport->installEventFilter(this); }
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Types one key into `target` as the window gets it and handles events until `watch` saw the
// grid paint; false when no paint came.
bool typeAndWaitForPaint(QWidget* target, PaintWatch& watch, int key, const QString& text)
{
    watch.painted = false;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
    QElapsedTimer guard;
    guard.start();
    while (!watch.painted && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return watch.painted;
}

bool typeText(QWidget* target, PaintWatch& watch, const QString& text)
{
    for (QChar c : text)
        if (!typeAndWaitForPaint(target, watch, c.unicode(), QString(c)))
            return false;
    return true;
}

// The step's key, timed from its event to the finished paint, the window at the text before
// the step; false when no paint came.
bool timeStepKey(benchmark::State& state, const QStringList& steps, int step, QWidget* target, PaintWatch& watch,
                 double& worst)
{
    const bool backspace = step > 0 && steps.at(step).size() < steps.at(step - 1).size();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = backspace ? typeAndWaitForPaint(target, watch, Qt::Key_Backspace, QString(QChar(8)))
                              : typeAndWaitForPaint(target, watch, steps.at(step).back().unicode(),
                                                    QString(steps.at(step).back()));
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ok) {
        state.SkipWithError("the grid did not paint");
        return false;
    }
    state.SetIterationTime(s);
    worst = std::max(worst, s);
    return true;
}

// One step: the window brought to the text before the step (untimed), then the step's key timed.
template <class Reset>
void timeKeySteps(benchmark::State& state, const QStringList& steps, QWidget* target, PaintWatch& watch, Reset reset)
{
    const int step = int(state.range(0));
    double worst = 0;
    for (auto _ : state) {
        reset();
        if (step > 0 && !typeText(target, watch, steps.at(step - 1))) {
            state.SkipWithError("the grid did not paint");
            return;
        }
        if (!timeStepKey(state, steps, step, target, watch, worst))
            return;
    }
    state.counters["worst_ms"] = worst * 1e3;
}

// The bare filter: the rows whose text contains the search text.
void bareFilterSteps(benchmark::State& state, const std::vector<QString>& texts, const QStringList& steps)
{
    const QString text = steps.at(int(state.range(0)));
    std::vector<int> hits;
    for (auto _ : state) {
        hits.clear();
        for (int i = 0; i < int(texts.size()); ++i)
            if (texts[size_t(i)].contains(text))
                hits.push_back(i);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["rows"] = double(hits.size());
}

// A look-up window over the rows of `dm`, shown as its opener shows it and painted once.
template <class Window>
struct KeyWindow {
    KeyWindow(TDMTab& dm, QSize size, QAbstractItemView* (*grid)(Window&))
        : program(dm), w(std::make_unique<Window>())
    {
        w->resize(size);
        watch = std::make_unique<PaintWatch>(grid(*w)->viewport());
        w->show();
        QElapsedTimer t;
        t.start();
        while (!watch->painted && t.elapsed() < 20000)
            QCoreApplication::processEvents();
    }
    kqbench::ProgramModule program;
    MessageRecorder quiet;
    std::unique_ptr<Window> w;
    std::unique_ptr<PaintWatch> watch;
};

template <class Window>
KeyWindow<Window>& keyWindow(TDMTab& (*rows)(), QSize size, QAbstractItemView* (*grid)(Window&))
{
    static KeyWindow<Window>* kw = nullptr;
    if (!kw) {
        kw = new KeyWindow<Window>(rows(), size, grid);
        kqbench::atEnd([] {
            delete kw;
            kw = nullptr;
        });
    }
    return *kw;
}

// The texts of one column of the rows, for the bare filter.
std::vector<QString> columnTexts(TDMTab& dm, DbId db, const QString& sql)
{
    std::vector<QString> v;
    QSqlQuery q(dm.db(db));
    q.setForwardOnly(true);
    q.exec(sql);
    while (q.next())
        v.push_back(q.value(0).toString());
    return v;
}

// --- customers ---

TDMTab& keyCustomers()
{
    return kqbench::seededDataModule(false, [](TDMTab& dm) {
        kqbench::insertCustomers(dm.db(DbId::Main), kKeyRows);
    });
}

KeyWindow<TRepForDet031>& customerKeyWindow()
{
    return keyWindow<TRepForDet031>(keyCustomers, QSize(1000, 600), [](TRepForDet031& w) -> QAbstractItemView* { return w.DBGridCli; });
}

void BM_CustomerLookupWindow_Key(benchmark::State& state)
{
    auto& cw = customerKeyWindow();
    if (cw.w->list().totalRows() != kKeyRows) {
        state.SkipWithError("the look-up did not list the customers");
        return;
    }
    timeKeySteps(state, customerKeyTexts(), cw.w->DBGridCli, *cw.watch, [&] {
        // as opened: no text, every customer with a name listed
        while (!cw.w->searchText().isEmpty())
            typeAndWaitForPaint(cw.w->DBGridCli, *cw.watch, Qt::Key_Backspace, QString(QChar(8)));
        cw.w->list().applyFilter(1, QStringLiteral("%%"));
        cw.w->model()->reset();
        QCoreApplication::processEvents();
    });
    state.counters["rows"] = cw.w->list().count();
}
KQ_BENCHMARK(BM_CustomerLookupWindow_Key)->DenseRange(0, 5)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_CustomerLookupWindow_BareFilter(benchmark::State& state)
{
    static const std::vector<QString> names = columnTexts(keyCustomers(), DbId::Main, QStringLiteral("select NOME from CLIENTE"));
    bareFilterSteps(state, names, customerKeyTexts());
}
KQ_BENCHMARK(BM_CustomerLookupWindow_BareFilter)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// --- products ---

TDMTab& keyProducts()
{
    return kqbench::seededDataModule(true, [](TDMTab& dm) {
        kqbench::insertLookupProducts(dm.db(DbId::Trans), kKeyRows);
    });
}

QAbstractItemView* productGrid(TRepForDet033& w) { return w.DBGridPro; }
const QSize kProductWindowSize(1200, 700);

KeyWindow<TRepForDet033>& productKeyWindow()
{
    return keyWindow<TRepForDet033>(keyProducts, kProductWindowSize, productGrid);
}

void BM_ProductLookupWindow_Key(benchmark::State& state)
{
    auto& pw = productKeyWindow();
    if (pw.w->lookup().count() == 0) {
        state.SkipWithError("the look-up did not list the products");
        return;
    }
    timeKeySteps(state, productKeyTexts(), pw.w->CamPes, *pw.watch, [&] {
        // an emptied search lists every product again
        while (!pw.w->CamPes->text().isEmpty())
            typeAndWaitForPaint(pw.w->CamPes, *pw.watch, Qt::Key_Backspace, QString(QChar(8)));
    });
    state.counters["rows"] = pw.w->lookup().count();
}
KQ_BENCHMARK(BM_ProductLookupWindow_Key)->DenseRange(0, 9)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ProductLookupWindow_BareFilter(benchmark::State& state)
{
    static const std::vector<QString> descriptions =
        columnTexts(keyProducts(), DbId::Trans, QStringLiteral("select DESCRICAO from PRODUTO"));
    bareFilterSteps(state, descriptions, productKeyTexts());
}
KQ_BENCHMARK(BM_ProductLookupWindow_BareFilter)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// The Backspace that empties the search: every product listed again, in factory-code order.
const QStringList& productEmptyingTexts()
{
    static const QStringList s = {QStringLiteral("C"), QString()};
    return s;
}

void BM_ProductLookupWindow_EmptyingKey(benchmark::State& state)
{
    auto& pw = productKeyWindow();
    timeKeySteps(state, productEmptyingTexts(), pw.w->CamPes, *pw.watch, [&] {
        while (!pw.w->CamPes->text().isEmpty())
            typeAndWaitForPaint(pw.w->CamPes, *pw.watch, Qt::Key_Backspace, QString(QChar(8)));
    });
    state.counters["rows"] = pw.w->lookup().count();
}
KQ_BENCHMARK(BM_ProductLookupWindow_EmptyingKey)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The first emptying after the window opened (the case above sees it at most once, and not at
// all after the other cases' emptyings): each iteration a window of its own, opened and painted
// (untimed), "C" typed, then the Backspace timed.
void BM_ProductLookupWindow_FirstEmptyingKey(benchmark::State& state)
{
    TDMTab& dm = keyProducts();
    double worst = 0;
    int rows = 0;
    for (auto _ : state) {
        KeyWindow<TRepForDet033> opened(dm, kProductWindowSize, productGrid);
        if (opened.w->lookup().count() == 0 || !opened.watch->painted) {
            state.SkipWithError("the look-up did not list the products");
            return;
        }
        if (!typeText(opened.w->CamPes, *opened.watch, productEmptyingTexts().at(0))) {
            state.SkipWithError("the grid did not paint");
            return;
        }
        if (!timeStepKey(state, productEmptyingTexts(), int(state.range(0)), opened.w->CamPes, *opened.watch, worst))
            return;
        rows = opened.w->lookup().count();
    }
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["rows"] = rows;
}
KQ_BENCHMARK(BM_ProductLookupWindow_FirstEmptyingKey)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ProductLookupWindow_EmptyingBare(benchmark::State& state)
{
    static const std::vector<QString> descriptions =
        columnTexts(keyProducts(), DbId::Trans, QStringLiteral("select DESCRICAO from PRODUTO"));
    bareFilterSteps(state, descriptions, productEmptyingTexts());
}
KQ_BENCHMARK(BM_ProductLookupWindow_EmptyingBare)->Arg(1)->Unit(benchmark::kMillisecond);

// --- the main window's customer list ---

// The main window over the 100 000 customers after the login, its list read whole (as it is
// once the program has been idle) and ordered by name, painted once.
struct CustomerListWindow {
    CustomerListWindow() : program(keyCustomers())
    {
        session().JaFez = 1; // started: an activation is a return to the window
        w.resize(1200, 700);
        watch = std::make_unique<PaintWatch>(w.DBGridCli->viewport());
        w.show();
        w.TelUsuSen->hide(); // logged in
        w.customerList().LoadCustomerList();
        w.customerList().model()->readAll();
        emit w.DBGridCli->horizontalHeader()->sectionClicked(1);
        w.DBGridCli->setFocus(Qt::OtherFocusReason);
        QElapsedTimer t;
        t.start();
        while (!watch->painted && t.elapsed() < 20000)
            QCoreApplication::processEvents();
    }
    kqbench::ProgramModule program;
    MessageRecorder quiet;
    TRepFor001 w;
    std::unique_ptr<PaintWatch> watch;
};

void BM_CustomerListWindow_Key(benchmark::State& state)
{
    static CustomerListWindow* lw = nullptr;
    if (!lw) {
        lw = new CustomerListWindow;
        kqbench::atEnd([] {
            delete lw;
            lw = nullptr;
        });
    }
    if (lw->w.DBGridCli->model()->rowCount() == 0) {
        state.SkipWithError("the list did not show the customers");
        return;
    }
    timeKeySteps(state, customerKeyTexts(), lw->w.DBGridCli, *lw->watch, [&] {
        // as opened, the list read again whole while the program was idle
        while (!lw->w.customerList().searchText().isEmpty())
            typeAndWaitForPaint(lw->w.DBGridCli, *lw->watch, Qt::Key_Backspace, QString(QChar(8)));
        lw->w.customerList().model()->readAll();
        QCoreApplication::processEvents();
    });
    state.counters["rows"] = lw->w.DBGridCli->model()->rowCount();
}
KQ_BENCHMARK(BM_CustomerListWindow_Key)->DenseRange(0, 5)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// --- a look-up over LookupWindow: the cities 019, searched in the database at each key ---

// "SAO J" key by key, then Backspace back to "SAO ".
const QStringList& cityKeyTexts()
{
    static const QStringList s = [] {
        QStringList t;
        const QString typed = QStringLiteral("SAO J");
        for (int i = 1; i <= typed.size(); ++i)
            t << typed.left(i);
        t << typed.left(typed.size() - 1);
        return t;
    }();
    return s;
}

TDMTab& keyCities()
{
    return kqbench::seededDataModule(false, [](TDMTab& dm) {
        static const char* const first[] = {"SAO", "SANTA", "BOM", "NOVA", "PORTO", "CAMPO", "RIO", "VILA"};
        static const char* const second[] = {"JOSE", "MARIA", "JESUS", "ALEGRE", "VERDE", "GRANDE", "BONITO",
                                             "JOAO", "PEDRO", "LUZIA", "FELIZ"};
        TxGuard tx(dm.db(DbId::Trans));
        QSqlQuery q(tx.db());
        q.prepare(QStringLiteral("insert into CIDADE (CODIGO, NOME, ESTADO, CODREG) values (:C, :N, :E, :R)"));
        for (int i = 1; i <= kKeyRows; ++i) {
            q.bindValue(QStringLiteral(":C"), i);
            q.bindValue(QStringLiteral(":N"), QStringLiteral("%1 %2 %3").arg(QLatin1String(first[i % 8]),
                                                                             QLatin1String(second[(i / 8) % 11]),
                                                                             QString::number(i)));
            q.bindValue(QStringLiteral(":E"), i % 2 ? QStringLiteral("SP") : QStringLiteral("MG"));
            q.bindValue(QStringLiteral(":R"), i % 9);
            if (!q.exec())
                qFatal("bench: cannot insert cities");
        }
        tx.commit();
    });
}

KeyWindow<TRepForDet019>& cityKeyWindow()
{
    return keyWindow<TRepForDet019>(keyCities, QSize(900, 600), [](TRepForDet019& w) -> QAbstractItemView* { return w.findChild<QTableView*>(w.descriptor().listName); });
}

void BM_CityLookupWindow_Key(benchmark::State& state)
{
    auto& cw = cityKeyWindow();
    if (cw.w->listModel()->rowCount() == 0) {
        state.SkipWithError("the look-up did not list the cities");
        return;
    }
    // the text is typed in the list
    timeKeySteps(state, cityKeyTexts(), cw.w->findChild<QTableView*>(cw.w->descriptor().listName), *cw.watch, [&] {
        while (!cw.w->searchText().isEmpty())
            typeAndWaitForPaint(cw.w->findChild<QTableView*>(cw.w->descriptor().listName), *cw.watch, Qt::Key_Backspace, QString(QChar(8)));
    });
    state.counters["rows_read"] = cw.w->listModel()->rowCount();
}
KQ_BENCHMARK(BM_CityLookupWindow_Key)->DenseRange(0, 5)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The statement of a key run bare: prepared once, executed, the first screen of rows fetched.
void BM_CityLookupWindow_BareQuery(benchmark::State& state)
{
    TDMTab& dm = keyCities();
    const QString text = cityKeyTexts().at(int(state.range(0)));
    QSqlQuery q(dm.db(DbId::Trans));
    q.prepare(QStringLiteral("select * from CIDADE where NOME like cast(:P as varchar(252))"));
    int rows = 0;
    for (auto _ : state) {
        q.bindValue(QStringLiteral(":P"), QString(u'%' + text + u'%'));
        if (!q.exec()) {
            state.SkipWithError("the statement failed");
            return;
        }
        rows = 0;
        while (rows < 40 && q.next())
            ++rows;
        q.finish();
    }
    state.counters["rows"] = rows;
}
KQ_BENCHMARK(BM_CityLookupWindow_BareQuery)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool lookupKeysCompared = [] {
    for (int i = 0; i < 6; ++i)
        kqbench::compare("BM_CustomerLookupWindow_Key/" + std::to_string(i),
                         {"BM_CustomerLookupWindow_BareFilter/" + std::to_string(i)});
    for (int i = 0; i < 10; ++i)
        kqbench::compare("BM_ProductLookupWindow_Key/" + std::to_string(i),
                         {"BM_ProductLookupWindow_BareFilter/" + std::to_string(i)});
    for (int i = 0; i < 6; ++i)
        kqbench::compare("BM_CustomerListWindow_Key/" + std::to_string(i),
                         {"BM_CustomerLookupWindow_BareFilter/" + std::to_string(i)});
    for (int i = 0; i < 6; ++i)
        kqbench::compare("BM_CityLookupWindow_Key/" + std::to_string(i),
                         {"BM_CityLookupWindow_BareQuery/" + std::to_string(i)});
    kqbench::compare("BM_ProductLookupWindow_EmptyingKey/1", {"BM_ProductLookupWindow_EmptyingBare/1"});
    kqbench::compare("BM_ProductLookupWindow_FirstEmptyingKey/1", {"BM_ProductLookupWindow_EmptyingBare/1"});
    return true;
}();
} // namespace
