// The tools' long runs: the postal-code import of 150 000 rows (.xlsx) and of 65 535 (.xls, the
// format's most), each beside the workbook read alone and beside the read with bare inserts;
// the group-rule order import of 20 000 rows (a transaction and a recalculation of its order
// per row) beside the read with bare inserts of the same headers and items; a load order of
// 500 orders of 40 items beside the bare reads and inserts of the same rows.
#include "bench/bench_support.h"
#include "bench/bench_workbook.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/sheet/workbook_reader.h"
#include "tools/group_order_import.h"
#include "tools/load_orders.h"
#include "tools/postal_code_import.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QSqlQuery>

namespace {
// qEnvironmentVariableIntValue gives 0 for an unset or non-numeric variable, so those cases, like
// zero and negative values, end in the fallback. A row count taken from here is at least 1 as long
// as the fallback is.
int scaled(const char* env, int fallback)
{
    const int n = qEnvironmentVariableIntValue(env);
    return n > 0 ? n : fallback;
}
// Read while the program's statics are initialised, so the variable has to be in the environment
// before the process starts.
const int kCepXlsx = scaled("KQ_BENCH_CEP_XLSX_ROWS", 150000);
const int kCepXls = 65535; // under the title row, the .xls format's last row
// At 20 000 rows the sheet holds 200 runs of 100, one for each seeded customer. A larger count
// wraps round to customer 1 but still gets new REF numbers.
const int kGroupRows = scaled("KQ_BENCH_GROUP_ROWS", 20000);
const int kLoadOrders = 500, kLoadItems = 40;

QString cepOf(int r) { return QStringLiteral("%1-%2").arg(10000 + r / 1000, 5, 10, QLatin1Char('0')).arg(r % 1000, 3, 10, QLatin1Char('0')); }

const QString& cepXlsx()
{
    // The function static writes the workbook at the first call, and the import, read and
    // bare-insert cases then share that file. The callers ask for the path before their timing
    // starts, so the writing is not measured.
    static const QString path = kqbench::writeTitledWorkbook(
        QStringLiteral("ceps.xlsx"), {"CEP", "TIPO", "LOGRADOURO", "BAIRRO", "CIDADE", "UF"}, kCepXlsx,
        [](sheet::XlsxWriter& w, int r) {
            w.setText(r, 0, cepOf(r));
            w.setText(r, 1, QStringLiteral("Rua"));
            w.setText(r, 2, QStringLiteral("das Flores %1").arg(r % 900));
            w.setText(r, 3, QStringLiteral("Bairro %1").arg(r % 300));
            w.setText(r, 4, QStringLiteral("São Paulo"));
            w.setText(r, 5, QStringLiteral("SP"));
        });
    return path;
}

// The .xls is written by a Python script with xlwt, run once for the process. The outcome is kept
// in the static, an empty path included, so a failed run is not tried again by the next case.
const QString& cepXls()
{
    static const QString path = [] {
        const QString file = kqbench::workbookDir().filePath(QStringLiteral("ceps.xls"));
        // A single arg call replaces the lowest-numbered marker, %1, with the row count. The
        // script's own %05d and %03d also look like markers to QString, so a second arg call could
        // eat one of them. Because range excludes its end, the + 1 is what brings in row 65535.
        const QString script = QStringLiteral(R"(
import sys, xlwt
wb = xlwt.Workbook(encoding="utf-8")
ws = wb.add_sheet("Plan1")
for c, t in enumerate(["CEP", "TIPO", "LOGRADOURO", "BAIRRO", "CIDADE", "UF"]):
    ws.write(0, c, t)
for r in range(1, %1 + 1):
    ws.write(r, 0, "%05d-%03d" % (10000 + r // 1000, r % 1000))
    ws.write(r, 1, "Rua")
    ws.write(r, 2, "das Flores %d" % (r % 900))
    ws.write(r, 3, "Bairro %d" % (r % 300))
    ws.write(r, 4, "São Paulo")
    ws.write(r, 5, "SP")
wb.save(sys.argv[1])
)").arg(kCepXls);
        QProcess py;
        // The "-" makes Python take its program from standard input, which leaves the output file
        // as sys.argv[1].
        py.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-"), file});
        py.write(script.toUtf8());
        // Python runs the piped script once it sees the end of its input. Without closing the
        // channel it would go on waiting until the five-minute limit below.
        py.closeWriteChannel();
        py.waitForFinished(300000);
        // A non-zero exit, as when xlwt cannot be imported, becomes an empty path, which cepImport
        // turns into a skipped case.
        return py.exitCode() == 0 ? file : QString();
    }();
    return path;
}

TDMTab& database()
{
    // One data module serves the .xlsx and .xls cases alike, so rows left by one case would be met
    // by the next. That is why they all pass clearCeps to the timing helper.
    static TDMTab& dm = kqbench::newDataModule(true, kqbench::workbookDir().filePath(QStringLiteral("ferramentas")));
    return dm;
}

void clearCeps() { Sql::exec(database().db(DbId::Trans), QStringLiteral("delete from CEPQUIB")); }

void cepImport(benchmark::State& state, const QString& path)
{
    // The path is tested before the importer is built and before any timing, so a missing workbook
    // shows as a skipped case and not as a very fast import.
    if (path.isEmpty()) {
        state.SkipWithError("no workbook (python3-xlwt)");
        return;
    }
    PostalCodeImport imp(database());
    imp.EnsureImportMap();
    // Fields 1 to 6 go to columns 1 to 6 because the workbook's titles stand in the same order,
    // CEP to UF. The map counts from 1 while the sheet writer counts its columns from 0.
    for (int f = 1; f <= 6; ++f)
        imp.map().setColumn(f, f);
    // Reset after the workbook and the data module exist, so that making them does not count
    // towards the peak.
    kqbench::resetPeakRss();
    // The second lambda tells the helper which results count as a success: an outcome other than
    // Imported does not pass as a valid run.
    kqbench::timeWorkbookImport(
        state, path, [&](const sheet::SheetGrid& g) { return imp.Process(QStringLiteral("2"), &g); },
        [](const PostalCodeImport::Result& r) { return r.outcome == PostalCodeImport::Outcome::Imported; }, clearCeps);
}

void cepReadAndBareInserts(benchmark::State& state, const QString& path)
{
    kqbench::resetPeakRss();
    kqbench::timeRunsCleared(
        state,
        [&] {
            // The workbook is read again in each run, inside the measured work, as the import's
            // time also takes in its read.
            const sheet::SheetGrid g = sheet::readWorkbook(path);
            // One transaction and one prepared statement cover the whole sheet, which keeps
            // commits and SQL parsing out of the cost per row.
            TxGuard tx(database().db(DbId::Trans));
            QSqlQuery q(tx.db());
            q.prepare(QStringLiteral("insert into CEPQUIB (CEP, TIPOLOGRADOURO, LOGRADOURO, BAIRRO, CIDADE, UF) "
                                     "values (?, ?, ?, ?, ?, ?)"));
            // Row 0 holds the titles and rowCount takes it in, so the data runs from 1 to rowCount
            // - 1.
            for (int r = 1; r < g.rowCount(); ++r) {
                QString cep = g.cell(r, 0);
                // The code is stored without its hyphen: 10000-001 goes in as 10000001.
                cep.remove(u'-');
                q.bindValue(0, cep);
                // The placeholders follow the sheet's column order, so c serves both as cell
                // column and as bind position. The text is upper-cased on the way, "Rua" becoming
                // "RUA".
                for (int c = 1; c < 6; ++c)
                    q.bindValue(c, g.cell(r, c).toUpper());
                // qFatal ends the program, so a baseline that lost rows cannot be reported as a
                // time.
                if (!q.exec())
                    qFatal("bench: cannot insert postal codes");
            }
            tx.commit();
        },
        clearCeps);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}

void cepRead(benchmark::State& state, const QString& path)
{
    kqbench::resetPeakRss();
    state.counters["rows"] = kqbench::timeSheetRead(state, path);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}

void BM_CepImportXlsx(benchmark::State& s) { cepImport(s, cepXlsx()); }
void BM_CepReadXlsx(benchmark::State& s) { cepRead(s, cepXlsx()); }
void BM_CepReadAndBareInsertsXlsx(benchmark::State& s) { cepReadAndBareInserts(s, cepXlsx()); }
void BM_CepImportXls(benchmark::State& s) { cepImport(s, cepXls()); }
void BM_CepReadXls(benchmark::State& s) { cepRead(s, cepXls()); }
void BM_CepReadAndBareInsertsXls(benchmark::State& s) { cepReadAndBareInserts(s, cepXls()); }
KQ_BENCHMARK(BM_CepImportXlsx)->Unit(benchmark::kMillisecond)->Iterations(2);
KQ_BENCHMARK(BM_CepReadXlsx)->Unit(benchmark::kMillisecond)->Iterations(2);
KQ_BENCHMARK(BM_CepReadAndBareInsertsXlsx)->Unit(benchmark::kMillisecond)->Iterations(2);
KQ_BENCHMARK(BM_CepImportXls)->Unit(benchmark::kMillisecond)->Iterations(2);
KQ_BENCHMARK(BM_CepReadXls)->Unit(benchmark::kMillisecond)->Iterations(2);
KQ_BENCHMARK(BM_CepReadAndBareInsertsXls)->Unit(benchmark::kMillisecond)->Iterations(2);

// --- group-rule import: 200 customers, runs of 100 rows over 50 products ---
constexpr int kCustomers = 200, kProducts = 50;

// For the 200 customers the middle group alone keeps the numbers apart: customers 1 and 91 both
// begin with 11, but go on with 101 and 191. Customer 1 is 11.101.333/0001-01. The last pair is c
// % 100, not a calculated check digit.
QString cnpjOf(int c) { return QStringLiteral("%1.%2.333/0001-%3").arg(10 + c % 90).arg(100 + c % 900).arg(c % 100, 2, 10, QLatin1Char('0')); }

TDMTab& groupDatabase()
{
    // Seeds the registers once, and both group cases share them. The customers must carry cnpjOf's
    // numbers and the products the codes P-1 to P-50, since those are the texts the workbook
    // refers to.
    static TDMTab& dm = [] () -> TDMTab& {
        TDMTab& d = kqbench::newDataModule(true);
        Sql::exec(d.db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME) values (2, 'MOINHO')"));
        Sql::exec(d.db(DbId::Main), QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO, VALMINPED) values (1, 'REDE', 999999999)"));
        TxGuard tx(d.db(DbId::Main));
        for (int c = 1; c <= kCustomers; ++c)
            Sql::exec(tx.db(), QStringLiteral("insert into CLIENTE (CODIGO, NOME, CGC, CODVEN, CODGRU) values (:C, :N, :G, 1, 1)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("CLIENTE %1").arg(c)},
                       {QStringLiteral("G"), cnpjOf(c)}});
        tx.commit();
        // Products live in the other database from the customers, so they need a transaction of
        // their own.
        TxGuard tp(d.db(DbId::Trans));
        for (int p = 1; p <= kProducts; ++p)
            Sql::exec(tp.db(), QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                              "DESCRICAO, UNIDADE, PRECO_VENDA) values (2, 1, :S, :F, 'PRODUTO', 'UN', 10)"),
                      {{QStringLiteral("S"), p}, {QStringLiteral("F"), QStringLiteral("P-%1").arg(p)}});
        tp.commit();
        return d;
    }();
    return dm;
}

const QString& groupXlsx()
{
    static const QString path = kqbench::writeTitledWorkbook(
        QStringLiteral("grupo.xlsx"), {"CNPJ", "PRODUTO", "QTD", "PEDIDO"}, kGroupRows, [](sheet::XlsxWriter& w, int r) {
            // Rows 1 to 100 are run 0 and rows 101 to 200 run 1. Customer and REF both come from
            // the run, so they change together, at the same row.
            const int run = (r - 1) / 100;
            w.setText(r, 0, cnpjOf(run % kCustomers + 1));
            // With 50 products in a run of 100 rows, each product comes twice in a run: rows 1 and
            // 51 both ask for P-1.
            w.setText(r, 1, QStringLiteral("P-%1").arg((r - 1) % kProducts + 1));
            w.setNumber(r, 2, 1 + r % 5);
            w.setText(r, 3, QStringLiteral("REF-%1").arg(run));
        });
    return path;
}

// Empties what an import leaves in both databases while keeping the seeded customers, group and
// products, so the next run starts from the same state without seeding again.
void clearOrders(TDMTab& d)
{
    for (const char* t : {"delete from IMPPED", "delete from CAPPED"})
        Sql::exec(d.db(DbId::Main), QString::fromLatin1(t));
    for (const char* t : {"delete from SITPED", "delete from CONTPED"})
        Sql::exec(d.db(DbId::Trans), QString::fromLatin1(t));
}

void BM_GroupImport(benchmark::State& state)
{
    TDMTab& d = groupDatabase();
    GroupOrderImport imp(d);
    imp.EnsureImportMap();
    for (int f = 1; f <= 4; ++f)
        imp.map().setColumn(f, f);
    const QString& path = groupXlsx();
    kqbench::resetPeakRss();
    int imported = 0;
    for (auto _ : state) {
        const sheet::SheetGrid g = sheet::readWorkbook(path);
        GroupOrderImport::Request r;
        r.company = 2;
        r.inicio = QStringLiteral("2");
        // The request holds a pointer to this iteration's grid, so g has to outlive the Process
        // call.
        r.grid = &g;
        // A fixed date keeps the run independent of the day it is made on.
        r.today = QDate(2025, 4, 1);
        imported = imp.Process(r).imported;
        // The deletes are kept off the clock, but still happen within the iteration so that a
        // later one would not find the earlier orders.
        state.PauseTiming();
        clearOrders(d);
        state.ResumeTiming();
    }
    state.counters["rows"] = imported;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_GroupImport)->Unit(benchmark::kMillisecond)->Iterations(1);

// Baseline: the workbook read, one header per run and one item per row inserted bare.
void BM_GroupReadAndBareInserts(benchmark::State& state)
{
    TDMTab& d = groupDatabase();
    const QString& path = groupXlsx();
    kqbench::resetPeakRss();
    kqbench::timeRunsCleared(
        state,
        [&] {
            const sheet::SheetGrid g = sheet::readWorkbook(path);
            TxGuard tx(d.db(DbId::Main));
            QSqlQuery h(tx.db()), i(tx.db());
            h.prepare(QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, BORDERO) values (?, 2, 1)"));
            i.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                     "QTDTOTAL) values (?, 2, 1, ?, '.', ?, ?, ?, ?)"));
            for (int r = 1; r < g.rowCount(); ++r) {
                // Numbers the orders and their items from 1: row 100 is item 100 of order 1, and
                // row 101 is item 1 of order 2.
                const int order = (r - 1) / 100 + 1, seq = (r - 1) % 100 + 1;
                // The first row of a run writes its header, so the header goes in ahead of its
                // items.
                if (seq == 1) {
                    h.bindValue(0, order);
                    h.exec();
                }
                // addBindValue fills the placeholders from left to right, so this list must keep
                // the statement's order. The sequence number goes in three times, for SEQUSUARIO,
                // SEQ and ITEM.
                for (const QVariant& v : {QVariant(order), QVariant(seq), QVariant(seq), QVariant(seq), QVariant(g.cell(r, 1)),
                                          QVariant(g.cell(r, 2).toDouble())})
                    i.addBindValue(v);
                if (!i.exec())
                    qFatal("bench: cannot insert items");
            }
            tx.commit();
        },
        [&] { clearOrders(d); });
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_GroupReadAndBareInserts)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- a load order of 500 orders of 40 items ---
TDMTab& loadDatabase()
{
    static TDMTab& dm = [] () -> TDMTab& {
        TDMTab& d = kqbench::newDataModule(true);
        // Makes the load-order tables before anything else, as the clearing step and the bare
        // inserts use them directly.
        LoadOrders(d).ensureTables();
        Sql::exec(d.db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (5, 'CLIENTE CINCO')"));
        TxGuard tp(d.db(DbId::Trans));
        for (int p = 1; p <= kLoadItems; ++p)
            Sql::exec(tp.db(), QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                              "EMBALAGEM1, PESO) values (2, 1, :S, :F, 'CAIXA', 1.5)"),
                      {{QStringLiteral("S"), p}, {QStringLiteral("F"), QStringLiteral("P-%1").arg(p)}});
        tp.commit();
        TxGuard tx(d.db(DbId::Main));
        Sql::Prepared h(tx.db(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, ORDCOM) values (?, 5, 2, 'OC')"));
        Sql::Prepared i(tx.db(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                                "PRODUTO, DESCRICAO, QTDTOTAL, PRECOUNITARIO, PRECOTOTAL) values "
                                                "(?, 2, 1, ?, '.', ?, ?, ?, 'ITEM', 12, 10, 120)"));
        // Writes 500 headers and 20 000 items. Item k points at product k by SEQUSUARIO and by the
        // code P-k, so it has a product with packaging and weight. The amounts agree with each
        // other: 12 at 10 make 120.
        for (int o = 1; o <= kLoadOrders; ++o) {
            h.run({o});
            for (int k = 1; k <= kLoadItems; ++k)
                i.run({o, k, k, k, QStringLiteral("P-%1").arg(k)});
        }
        tx.commit();
        return d;
    }();
    return dm;
}

// Removes the built load order but leaves the orders and items, which are the input of the next
// run.
void clearLoadOrders()
{
    Sql::exec(loadDatabase().db(DbId::Main), QStringLiteral("delete from OrdCar"));
    Sql::exec(loadDatabase().db(DbId::Main), QStringLiteral("delete from CONTORDCAR"));
}

void BM_LoadOrderBuild(benchmark::State& state)
{
    TDMTab& d = loadDatabase();
    LoadOrders lo(d);
    LoadOrders::BuildRequest req;
    // Asks for all the seeded orders, and the list is filled before the timing so that only the
    // build is measured.
    for (int o = 1; o <= kLoadOrders; ++o)
        req.orders << o;
    req.today = QDate(2025, 4, 1);
    kqbench::resetPeakRss();
    int rows = 0;
    kqbench::timeRunsCleared(state, [&] { rows = lo.build(req).rows; }, clearLoadOrders);
    state.counters["rows"] = rows;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_LoadOrderBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline: the items read in one joined select and inserted bare in one transaction.
void BM_LoadOrderBareReadAndInserts(benchmark::State& state)
{
    TDMTab& d = loadDatabase();
    kqbench::resetPeakRss();
    kqbench::timeRunsCleared(
        state,
        [&] {
            TxGuard tx(d.db(DbId::Main));
            QSqlQuery sel(tx.db());
            // Forward only spares Qt from caching the 20 000 rows it has already passed.
            sel.setForwardOnly(true);
            sel.exec(QStringLiteral("select i.PEDIDO, i.ITEM, c.ORDCOM, i.PRODUTO, i.DESCRICAO, i.QTDTOTAL, i.PRECOUNITARIO, "
                                    "i.PRECOTOTAL from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO"));
            QSqlQuery ins(tx.db());
            ins.prepare(QStringLiteral("insert into OrdCar (ORDCAR, PEDNOMCLI, ITEM, ORDCOM, CODPRO, DESPRO, QTD, VALUNI, "
                                       "VALTOT, PESUNI, PESTOT, DATFAT) values (1, ?, ?, ?, ?, ?, ?, ?, ?, 1.5, ?, '2025-04-01')"));
            while (sel.next()) {
                // The customer's code and name are written out because all the seeded orders
                // belong to customer 5. Order 1 gives "1 - 5 - CLIENTE CINCO".
                ins.addBindValue(sel.value(0).toString() + QStringLiteral(" - 5 - CLIENTE CINCO"));
                // Selected columns 1 to 7 match ITEM to VALTOT in the insert, one for one, so the
                // two column lists must change together.
                for (int c = 1; c <= 7; ++c)
                    ins.addBindValue(sel.value(c));
                // Total weight is quantity times the 1.5 given to the seeded products: 12 pieces
                // weigh 18. The unit weight stands as a literal in the insert, so a new seed
                // weight has to be changed in both places.
                ins.addBindValue(sel.value(5).toDouble() * 1.5);
                if (!ins.exec())
                    qFatal("bench: cannot insert load-order rows");
            }
            tx.commit();
        },
        clearLoadOrders);
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_LoadOrderBareReadAndInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

// The && chain stops at the first compare that returns false, and the pairs after it are then not
// registered. The cases are named by strings, so renaming a benchmark means changing its name here
// as well.
[[maybe_unused]] const bool toolsCompared =
    kqbench::compare("BM_CepImportXlsx", {"BM_CepReadAndBareInsertsXlsx"})
    && kqbench::compare("BM_CepImportXls", {"BM_CepReadAndBareInsertsXls"})
    && kqbench::compare("BM_GroupImport", {"BM_GroupReadAndBareInserts"})
    && kqbench::compare("BM_LoadOrderBuild", {"BM_LoadOrderBareReadAndInserts"});
} // namespace
