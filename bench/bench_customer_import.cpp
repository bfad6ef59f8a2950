// A 20 000-row workbook of new customers imported through the column map in one transaction,
// beside reading the workbook and the same 20 000 rows inserted bare in one transaction.
#include "bench/bench_support.h"
#include "bench/bench_workbook.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "registries/customers/customer_import.h"
#include "registries/customers/customer_store.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <sys/resource.h>

namespace {
// Three timed cases share one generated workbook and one database, each built on first use and
// kept for later calls. The import case sends the sheet grid through the column map, while the two
// baselines separate its cost into reading the sheet and inserting rows. Both writing cases fill
// CLIENTE in the same database, so each supplies a delete that empties it. The last declaration
// pairs the import with its baselines by name.
constexpr int kRows = 20000;

// Builds a 14-digit number: eight digits from n, the fixed 0001, then two check digits. For n = 1
// the base is 100000010001; the first weighted sum is 13, remainder 2, digit 9; the second is 34,
// remainder 1, digit 0, giving 10000001000190.
QString benchCnpj(int n)
{
    QString t = QStringLiteral("%1").arg(10000000 + n, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
    // The order of the lists matters: the second has 13 weights because it also covers the digit
    // the first pass appended.
    for (const QList<int>& w : {QList<int>{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, QList<int>{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}) {
        int s = 0;
        for (int i = 0; i < w.size(); ++i)
            s += t.at(i).digitValue() * w.at(i);
        s %= 11;
        // Remainders 0 and 1 become 0, since 11 - s would otherwise append two characters.
        t += QString::number(s < 2 ? 0 : 11 - s);
    }
    return t;
}

// Titles on row 1; name, trade name, document, street, district, city, state, postal code.
const QString& customers20k()
{
    static const QString path = kqbench::writeTitledWorkbook(
        QStringLiteral("clientes20k.xlsx"), {"NOME", "FANTASIA", "CNPJ", "RUA", "BAIRRO", "CIDADE", "UF", "CEP"}, kRows,
        [](sheet::XlsxWriter& w, int r) {
            w.setText(r, 0, QStringLiteral("CLIENTE %1 COMERCIO LTDA").arg(r));
            w.setText(r, 1, QStringLiteral("LOJA %1").arg(r));
            w.setText(r, 2, benchCnpj(r));
            w.setText(r, 3, QStringLiteral("RUA DAS FLORES %1").arg(r));
            w.setText(r, 4, QStringLiteral("CENTRO"));
            w.setText(r, 5, QStringLiteral("JOINVILLE"));
            w.setText(r, 6, QStringLiteral("SC"));
            // The suffix repeats every 1000 rows: row 7 gives 89201-007 and row 20000 gives
            // 89201-000.
            w.setText(r, 7, QStringLiteral("89201-%1").arg(r % 1000, 3, 10, QLatin1Char('0')));
        });
    return path;
}

TDMTab& customerDatabase()
{
    static TDMTab& dm = kqbench::newDataModule(true, kqbench::workbookDir().filePath(QStringLiteral("cli")));
    return dm;
}

void BM_CustomerImport20k(benchmark::State& state)
{
    TDMTab& dm = customerDatabase();
    const QString& path = customers20k();
    CustomerImport imp(dm);
    imp.EnsureImportMap();
    // The second number of each pair counts workbook columns from 1, whereas setText counts from
    // 0: the CNPJ written at 2 is mapped here as 3.
    const int columns[][2] = {{1, 1}, {2, 2}, {4, 3}, {6, 4}, {9, 5}, {10, 6}, {11, 7}, {12, 8}};
    for (const auto& c : columns)
        imp.map().setColumn(c[0], c[1]);
    kqbench::timeWorkbookImport(
        state, path, [&](const sheet::SheetGrid& grid) { return imp.Process(QStringLiteral("2"), &grid); },
        [](const CustomerImport::Result& res) { return res.outcome == CustomerImport::Outcome::Imported; },
        [&] { Sql::exec(dm.db(DbId::Main), QStringLiteral("delete from CLIENTE")); });
}
KQ_BENCHMARK(BM_CustomerImport20k)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline: the workbook read alone.
void BM_CustomerSheetReadBaseline(benchmark::State& state)
{
    state.counters["rows"] = kqbench::timeSheetRead(state, customers20k());
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_CustomerSheetReadBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline: the same 20 000 rows inserted bare: one prepared insert of the columns the import
// writes, the workbook's texts bound as they stand, one transaction, no checks.
void BM_CustomerInsertBaseline(benchmark::State& state)
{
    TDMTab& dm = customerDatabase();
    // Read before the runs start, so the insert figure holds no sheet reading.
    const sheet::SheetGrid grid = sheet::readWorkbook(customers20k());
    CustomerStore::Fields f;
    f.insert(QStringLiteral("DataCadastro"), QStringLiteral("01/02/2024"));
    CustomerStore::fillEmpty(f);
    const QVariantMap base = CustomerStore::rowValues(f, 1);
    const QStringList columns = CustomerStore::columnNames();
    // Finds a column's position ignoring case, because the values below are bound by position; an
    // unknown name aborts the program.
    auto at = [&](const char* name) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        qFatal("bench: no customer column %s", name);
    };
    const int code = at("Codigo");
    // the mapped columns of the workbook, in its order
    const int fromSheet[] = {at("Nome"), at("NomeFan"), at("CGC"), at("Rua"), at("Bairro"), at("Cidade"), at("Uf"), at("Cep")};
    const QString sql = Sql::insertSql(QStringLiteral("CLIENTE"), columns);
    kqbench::timeRunsCleared(
        state,
        [&] {
            TxGuard tx(dm.db(DbId::Main));
            QSqlQuery q(tx.db());
            q.prepare(sql);
            // Bound values survive exec(), so the columns that stay constant are bound once and
            // the row loop rebinds only the code and the eight sheet columns.
            for (int i = 0; i < columns.size(); ++i)
                q.bindValue(i, base.value(columns.at(i)));
            // Starts at 1 because grid row 0 holds the titles; r also serves as the customer code,
            // so each run inserts codes 1 to 20000 again.
            for (int r = 1; r <= kRows; ++r) {
                q.bindValue(code, r);
                for (int c = 0; c < 8; ++c)
                    q.bindValue(fromSheet[c], grid.cell(r, c));
                if (!q.exec())
                    qFatal("bench: cannot insert customers");
            }
            tx.commit();
        },
        [&] { Sql::exec(dm.db(DbId::Main), QStringLiteral("delete from CLIENTE")); });
    state.counters["rows"] = kRows;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_CustomerInsertBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// The variable exists only so that its initializer makes the call at program start; the strings
// must match the benchmark function names.
[[maybe_unused]] const bool customerImportCompared = kqbench::compare("BM_CustomerImport20k",
                                                     {"BM_CustomerSheetReadBaseline",
                                                      "BM_CustomerInsertBaseline"});
} // namespace
