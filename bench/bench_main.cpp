// The benchmark program: the paths users wait on, each beside a bare baseline doing the same
// work, with the peak memory of the process printed at the end.
#include "bench/bench_support.h"
#include "app/install_init.h"
#include "platform/core/app_paths.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "orders/lookups/order_list.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace kqbench {
namespace {
// Runs the registered benchmark cases and supplies what they share: test databases, sample rows,
// bare baseline work and clean-up. Cases name their baselines through compare() while static
// objects are initialised; the reporter collects times as cases finish, and main prints the ratios
// once all have run. Data modules and other long-lived objects are handed to atEnd() and released
// by runAtEnd(), which main calls while the QApplication still exists. Both registries are
// function-local statics, so they can be used from another source file's initialiser whatever the
// initialisation order.
std::vector<std::function<void()>>& releases()
{
    static std::vector<std::function<void()>> r;
    return r;
}
}
void atEnd(std::function<void()> release) { releases().push_back(std::move(release)); }

namespace {
// A case and the baselines whose times are added up to stand against it, so work made of several
// steps can be compared with several bare cases.
struct Comparison {
    std::string subject;
    std::vector<std::string> baselines;
};
std::vector<Comparison>& comparisons()
{
    static std::vector<Comparison> c;
    return c;
}

// The name as compare() callers write it, function and arguments only. The library's full name
// also carries settings such as "/iterations:10/manual_time", which would never match a registered
// name.
std::string runName(const benchmark::BenchmarkReporter::Run& run)
{
    return run.run_name.args.empty() ? run.run_name.function_name
                                     : run.run_name.function_name + '/' + run.run_name.args;
}

// Adjusted times come in the unit the case asked for, so they are brought to one unit before being
// divided: 2500 in microseconds becomes 2.5.
double toMs(double t, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond: return t / 1e6;
    case benchmark::kMicrosecond: return t / 1e3;
    case benchmark::kMillisecond: return t;
    case benchmark::kSecond: return t * 1e3;
    }
    return t;
}

// The console's report, with the wall and CPU time of each case kept for the comparisons.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    // Colour codes are written only to a terminal, which keeps redirected output plain text.
    ComparingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Aggregates such as mean and median are passed over, and so are failed runs, which
        // therefore have no time to compare. With repetitions the last one replaces those before
        // it.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times_[runName(r)] = {toMs(r.GetAdjustedRealTime(), r.time_unit), toMs(r.GetAdjustedCPUTime(), r.time_unit),
                                      counter(r, "whole_gap_ms"), counter(r, "above_start_kb")};
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints one row for each comparison whose subject and baselines all have times, so a filtered
    // run shows just the complete ones. A subject of 30 ms against baselines of 10 and 5 ms gives
    // a ratio of 2.00.
    void printComparisons() const
    {
        bool header = false;
        for (const Comparison& c : comparisons()) {
            const auto subject = times_.find(c.subject);
            if (subject == times_.end())
                continue;
            double wall = 0, cpu = 0;
            bool all = true;
            for (const std::string& b : c.baselines) {
                const auto t = times_.find(b);
                all = all && t != times_.end();
                if (t != times_.end()) {
                    wall += t->second.wall;
                    cpu += t->second.cpu;
                }
            }
            // A partial sum would make the ratio too high, and a zero sum cannot be divided by.
            if (!all || wall <= 0)
                continue;
            if (!header) {
                std::printf("\n%-48s %12s %12s %8s %8s %8s %8s  baseline\n", "case", "wall ms", "base ms", "ratio", "cpu",
                            "gap ms", "peak MB");
                header = true;
            }
            std::string names;
            for (const std::string& b : c.baselines)
                names += (names.empty() ? "" : " + ") + b;
            // the window cases' longest stretch without an event turn and their own peak ("-": not measured)
            const Times& t = subject->second;
            const std::string gap = t.gap < 0 ? "-" : std::to_string(qRound64(t.gap));
            const std::string peak = t.peak < 0 ? "-" : std::to_string(qRound64(t.peak / 1024));
            std::printf("%-48s %12.3f %12.3f %8.2f %8.2f %8s %8s  %s\n", c.subject.c_str(), t.wall, wall, t.wall / wall,
                        cpu > 0 ? t.cpu / cpu : 0.0, gap.c_str(), peak.c_str(), names.c_str());
        }
    }

private:
    // For gap and peak, -1 means the case did not report the counter, since 0 is a possible
    // measurement; the table prints it as "-".
    struct Times {
        double wall = 0, cpu = 0, gap = -1, peak = -1;
    };
    static double counter(const Run& r, const char* name)
    {
        const auto it = r.counters.find(name);
        return it == r.counters.end() ? -1 : double(it->second);
    }
    std::map<std::string, Times> times_;
};
}

// Turns an exception from a case into a skipped case with its message, so that one failure does
// not end the whole run. The handlers are tried in order, and DbError comes first to be reported
// with its own display text.
void runGuarded(benchmark::State& state, const std::function<void(benchmark::State&)>& body)
{
    std::string error;
    try {
        body(state);
        return;
    } catch (const DbError& e) {
        error = e.display().toStdString();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    state.SkipWithError(error.c_str());
}

void runGuarded(benchmark::State& state, void (*body)(benchmark::State&))
{
    // The explicit std::function selects the other overload; passing the bare pointer would call
    // this one again without end.
    runGuarded(state, std::function<void(benchmark::State&)>(body));
}

void compareOne(const std::string& subject, const std::string& baseline) { comparisons().push_back({subject, {baseline}}); }

// One line for each comparison, the subject, a tab, then the baselines joined by " + ". Scripts
// read this, so the layout is part of the contract.
void printComparisonList()
{
    for (const Comparison& c : comparisons()) {
        std::string names;
        for (const std::string& b : c.baselines)
            names += (names.empty() ? "" : " + ") + b;
        std::printf("%s\t%s\n", c.subject.c_str(), names.c_str());
    }
}

// Returns true only so that a namespace-scope constant can be initialised with it, which is how
// cases register before main.
bool compare(const std::string& subject, std::initializer_list<std::string> baselines)
{
    comparisons().push_back({subject, baselines});
    return true;
}

// Points the global DMTab at dm for the lifetime of this object and then puts the former pointer
// back. Nested objects must end in reverse order, or an outdated pointer is restored; dm must
// outlive the object.
ProgramModule::ProgramModule(TDMTab& dm) : before_(DMTab) { DMTab = &dm; }
ProgramModule::~ProgramModule() { DMTab = before_; }
// Creates and connects a set of databases in the object's own folder, with the schema upgrade if
// asked. The root variable is set first and applies to the whole process.
ProgramSetUp::ProgramSetUp(bool upgrade)
{
    qputenv("KALUMETQUIB_ROOT", dir.path().toUtf8());
    createDatabases(dm, dir.path());
    if (upgrade)
        SchemaUpgrade(dm).run();
}

namespace {
// Holds one set-up of whatever type; shared_ptr<void> remembers the right deleter.
std::shared_ptr<void>& soleHeld()
{
    static std::shared_ptr<void> held;
    return held;
}
}

void holdSole(std::shared_ptr<void> setUp)
{
    // One registration is enough, because the release clears whichever set-up is held when it
    // runs.
    static bool registered = false;
    if (!registered) {
        registered = true;
        atEnd([] { soleHeld().reset(); });
    }
    soleHeld().reset(); // the previous set-up's connections close before the next one opens
    soleHeld() = std::move(setUp);
}

// Compares addresses, so a case can tell whether its own set-up is still the one held or has been
// replaced by another's.
bool holdsSole(const void* setUp) { return soleHeld().get() == setUp; }

// Adds customers 1 to count in one transaction, with values derived from the number alone so that
// every run has the same data. First names change on each row and surnames every 14 rows: 1 is
// "JOSE SILVA 1 LTDA", 14 is "MARIA SOUZA 14 LTDA". The number keeps names distinct after the 182
// combinations are used up.
void insertCustomers(const QSqlDatabase& main, int count)
{
    static const char* const first[] = {"MARIA", "JOSE", "ANA", "PEDRO", "PAULO", "CARLA", "LUCIA", "JOAO",
                                        "MARCOS", "RITA", "ANTONIO", "FERNANDA", "RAFAEL", "BEATRIZ"};
    static const char* const last[] = {"SILVA", "SOUZA", "OLIVEIRA", "SANTOS", "LIMA", "PEREIRA", "COSTA",
                                       "RODRIGUES", "ALMEIDA", "NASCIMENTO", "MARIANO", "CARVALHO", "ROCHA"};
    TxGuard tx(main);
    QSqlQuery q(tx.db());
    q.prepare(QStringLiteral("insert into CLIENTE (CODIGO, NOME, NOMEFAN, CODVEN, CIDADE, UF, TELEFONE, FAX, CGC, "
                             "EMAIL, SITUACAO, CONTATO, CODIGOTRANSPORTADORA, CODGRU) "
                             "values (:C, :N, :F, :V, :Ci, 'SP', :T, :T, :G, :E, :S, 'CONTATO', 1, 0)"));
    for (int i = 1; i <= count; ++i) {
        const QString n = QStringLiteral("%1 %2 %3 LTDA").arg(QLatin1String(first[i % 14]),
                                                               QLatin1String(last[(i / 14) % 13]), QString::number(i));
        q.bindValue(QStringLiteral(":C"), i);
        q.bindValue(QStringLiteral(":N"), n);
        q.bindValue(QStringLiteral(":F"), n.left(20));
        q.bindValue(QStringLiteral(":V"), i % 40);
        q.bindValue(QStringLiteral(":Ci"), QStringLiteral("CIDADE %1").arg(i % 500));
        // Padded to seven digits, so customer 42 gets "(19) 30000042". The statement names :T
        // twice, and this one value fills both TELEFONE and FAX.
        q.bindValue(QStringLiteral(":T"), QStringLiteral("(19) 3%1").arg(i, 7, 10, QLatin1Char('0')));
        q.bindValue(QStringLiteral(":G"), QStringLiteral("%1").arg(i, 14, 10, QLatin1Char('0')));
        q.bindValue(QStringLiteral(":E"), QStringLiteral("cliente%1@exemplo.com.br").arg(i));
        q.bindValue(QStringLiteral(":S"), i % 10 == 0 ? 1 : 0);
        if (!q.exec())
            qFatal("bench: cannot insert customers");
    }
    tx.commit();
}

// Adds products in one transaction, again derived from the number. Product 7 is "CAMISA PRETA TAM
// 7". Descriptions repeat every 350 rows, so a search finds many rows with equal text, while
// SEQ_USUARIO, the factory code and the bar code stay unique.
void insertLookupProducts(const QSqlDatabase& trans, int count)
{
    static const char* const kind[] = {"CAMISA", "CALCA", "BOLSA", "SAPATO", "MEIA", "BLUSA", "SAIA"};
    static const char* const colour[] = {"AZUL", "PRETA", "BRANCA", "VERDE", "AMARELA"};
    TxGuard tx(trans);
    QSqlQuery q(tx.db());
    q.prepare(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                             "PRECO_VENDA, PERCIPI, SUBTRI, LINHA, COD_BARRA, ATIVADO) "
                             "values (:R, :C, :S, :F, :D, :P, 5, 0, :L, :B, 0)"));
    for (int i = 1; i <= count; ++i) {
        q.bindValue(QStringLiteral(":R"), i % 20 + 1);
        q.bindValue(QStringLiteral(":C"), i % 30 + 1);
        q.bindValue(QStringLiteral(":S"), i);
        q.bindValue(QStringLiteral(":F"), QStringLiteral("REF-%1").arg(i, 6, 10, QLatin1Char('0')));
        q.bindValue(QStringLiteral(":D"), QStringLiteral("%1 %2 TAM %3").arg(QLatin1String(kind[i % 7]),
                                                                            QLatin1String(colour[(i / 7) % 5]),
                                                                            QString::number(i % 50)));
        q.bindValue(QStringLiteral(":P"), 10.0 + i % 500);
        q.bindValue(QStringLiteral(":L"), QStringLiteral("COLECAO %1").arg(i % 12));
        q.bindValue(QStringLiteral(":B"), QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0')));
        if (!q.exec())
            qFatal("bench: cannot insert products");
    }
    tx.commit();
}

void writeProductPhoto(const QString& path, int i)
{
    // One image is reused for all pictures to spare an allocation each time; the gradient covers
    // it entirely, so nothing of the previous picture remains.
    static QImage photo(2000, 1500, QImage::Format_RGB32);
    QPainter paint(&photo);
    QLinearGradient g(0, 0, 2000, 1500);
    g.setColorAt(0, QColor::fromHsv(i * 37 % 360, 200, 230));
    g.setColorAt(1, QColor::fromHsv(i * 91 % 360, 255, 90));
    paint.fillRect(photo.rect(), g);
    paint.setPen(Qt::white);
    paint.drawEllipse(QPointF(i * 5 % 2000, i * 3 % 1500), 300, 200);
    // The painter is finished before the image is encoded.
    paint.end();
    if (!photo.save(path, "JPG", 85))
        qFatal("bench: cannot write a picture");
}

// Reads the page count from the output of pdfinfo: "Pages:   12" gives 12. The result is 0 when
// that line is absent, as when the tool is not installed.
int pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The order list's bare counterpart: reads every column of every row into memory and returns the
// row count. Both dates are included, and the left join keeps orders whose customer is not found.
// The table name is put into the text because a name cannot be bound as a parameter.
size_t bareListSelect(const QSqlDatabase& main, const QString& headerTable, const QDate& from, const QDate& to)
{
    std::vector<QVariantList> out;
    QSqlQuery o(main);
    o.setForwardOnly(true);
    o.prepare(QStringLiteral("select c.PEDIDO, c.PEDIDOVENDEDOR, c.DATAPEDIDO, c.VALORPEDIDO, c.QTDTOTAL, c.CODIGOFORNECEDOR, "
                             "c.CODIGOCLIENTE, c.CODIGOVENDEDOR, c.CONDICAOPAGAMENTO, c.DATAENTREGA, c.DATAPROGRAMACAO, "
                             "c.DESMUL, c.BORDERO, c.CANCELADO, l.NOME from %1 c left join CLIENTE l "
                             "on l.CODIGO = c.CODIGOCLIENTE where c.DATAPEDIDO between :Ini and :Fin")
                  .arg(headerTable));
    o.bindValue(QStringLiteral(":Ini"), from);
    o.bindValue(QStringLiteral(":Fin"), to);
    o.exec();
    while (o.next()) {
        QVariantList v;
        // Must equal the number of columns in the select above, 14 from the order and the
        // customer's name.
        for (int i = 0; i < 15; ++i)
            v << o.value(i);
        out.push_back(std::move(v));
    }
    return out.size();
}

// Times a search together with building and destroying the list model, since the model lives
// inside the loop. The memory figure is the peak of the whole process, so earlier cases count in
// it too.
void runListSearch(benchmark::State& state, TDMTab& dm, const OrderListDescriptor& d, const OrderListQuery& q)
{
    int rows = 0;
    for (auto _ : state) {
        OrderListModel m(d);
        m.setRows(OrderListSource::search(dm, d, q));
        rows = m.shownCount();
        benchmark::DoNotOptimize(m.shownRow(0));
    }
    state.counters["rows"] = rows;
    state.counters["peak_rss_kb"] = double(peakRssKb());
}

void createDatabases(TDMTab& dm, const QString& folder)
{
    const struct {
        DbId db;
        const char* file;
    } files[] = {{DbId::Main, TDMTab::kMainFile}, {DbId::Trans, TDMTab::kTransFile}, {DbId::Local, TDMTab::kLocalFile}};
    for (const auto& f : files) {
        const QString path = folder + u'/' + QLatin1String(f.file);
        DatabaseSetup::createDelivered(path, f.db);
        dm.setDatabase(f.db, path);
    }
    // Connects only after all three paths are set. The folder must already exist.
    dm.connectAll();
}

// Takes the program's own installation route instead of createDatabases(), then connects to the
// files it put in place. The root variable has to be set before the installation runs. The caller
// owns the result, which is not registered with atEnd().
std::unique_ptr<TDMTab> installAndConnect(const QString& root)
{
    qputenv("KALUMETQUIB_ROOT", root.toUtf8());
    const QString err = runInstallInit(root + QStringLiteral("/Programa"));
    if (!err.isEmpty())
        qFatal("%s", qPrintable(err));
    const QString fb = AppPaths::firebirdDir() + u'/';
    auto dm = std::make_unique<TDMTab>();
    dm->setDatabase(DbId::Main, fb + QLatin1String(TDMTab::kMainFile));
    dm->setDatabase(DbId::Trans, fb + QLatin1String(TDMTab::kTransFile));
    dm->setDatabase(DbId::Local, fb + QLatin1String(TDMTab::kLocalFile));
    dm->connectAll();
    return dm;
}

// Returns a module that lives until runAtEnd(), so callers must not delete it. An empty folder
// means a temporary one, deleted after the connections close; a named folder is created if needed
// and its files are left there.
TDMTab& newDataModule(bool upgrade, const QString& folder)
{
    std::shared_ptr<QTemporaryDir> dir;
    QString at = folder;
    if (at.isEmpty()) {
        dir = std::make_shared<QTemporaryDir>();
        at = dir->path();
    }
    QDir().mkpath(at);
    auto dm = std::make_shared<TDMTab>();
    createDatabases(*dm, at);
    if (upgrade)
        SchemaUpgrade(*dm).run();
    // the connections close before their files go
    atEnd([dm, dir]() mutable {
        dm.reset();
        dir.reset();
    });
    return *dm;
}

TDMTab& newDataModule(bool upgrade) { return newDataModule(upgrade, QString()); }

// Releases run newest first, because something built later may still use what was built before it.
// Each is taken off the list before it is called, so a release may itself register another one.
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

namespace {
// A workbook a case leaves open in the spreadsheet program is not handed to the desktop: it has
// been written, which is the case's work; it goes, so a run leaves no files behind.
class ShownWorkbooks : public QObject {
    Q_OBJECT
public slots:
    // Called by its name, given as "open" in setUrlHandler(), so the slot cannot be renamed alone.
    void open(const QUrl& url) { QFile::remove(url.toLocalFile()); }
};
}

int main(int argc, char** argv)
{
    // A separate mode that only opens connections and quits, decided before the window system or
    // the benchmarks are set up.
    if (qEnvironmentVariableIsSet("KQ_BENCH_OPEN_CONNECTIONS")) {
        QCoreApplication app(argc, argv);
        return kqbench::openConnectionsAndQuit(qEnvironmentVariable("KQ_BENCH_OPEN_CONNECTIONS"));
    }
    // Must come before the QApplication, which loads its platform plugin on construction. A
    // platform already chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ShownWorkbooks shown;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &shown, "open");
    // Takes the library's own options out of argv; whatever remains is reported as unknown and
    // ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // For bench/compare: which baselines each case is compared with, without running anything.
    if (qEnvironmentVariableIsSet("KQ_BENCH_LIST_COMPARISONS")) {
        kqbench::printComparisonList();
        return 0;
    }
    kqbench::ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printComparisons();
    benchmark::Shutdown();
    // Windows still held by the cases are destroyed here, while the QApplication they need exists.
    kqbench::runAtEnd();
    rusage ru{};
    // The value is a high-water mark, reported in KiB on Linux, so reading it after the clean-up
    // still gives the peak of the run.
    getrusage(RUSAGE_SELF, &ru);
    std::printf("peak memory: %ld KiB\n", ru.ru_maxrss);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    return 0;
}

#include "bench_main.moc"
