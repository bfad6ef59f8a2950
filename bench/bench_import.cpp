// A 20 000-row contact workbook read and imported through the column map in one transaction,
// beside reading the same workbook alone and beside the read with bare inserts of the same rows.
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "registries/contacts_import.h"

#include "bench/bench_support.h"
#include "bench/bench_workbook.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <sys/resource.h>

namespace {
constexpr int kRows = 20000;

// Titles on row 1, one contact a row: kind, code, name, role, phone, e-mail, birthday.
const QString& contacts20k()
{
    static const QString path = kqbench::writeTitledWorkbook(
        QStringLiteral("contatos20k.xlsx"), {"ASSOCIA", "CODIGO", "NOME", "CARGO", "FONE", "EMAIL", "ANIVERSARIO"}, kRows,
        [](sheet::XlsxWriter& w, int r) {
            w.setNumber(r, 0, r % 2 + 1);
            w.setNumber(r, 1, 1000 + r % 700);
            w.setText(r, 2, QStringLiteral("CONTATO %1 DA SILVA").arg(r));
            w.setText(r, 3, r % 3 ? QStringLiteral("COMPRADOR") : QStringLiteral("GERENTE"));
            w.setNumber(r, 4, 1933330000.0 + r);
            w.setText(r, 5, QStringLiteral("contato%1@loja.com.br").arg(r));
            w.setText(r, 6, QStringLiteral("%1/%2").arg(r % 28 + 1, 2, 10, QLatin1Char('0')).arg(r % 12 + 1, 2, 10, QLatin1Char('0')));
        });
    return path;
}

// A data module on fresh databases with the upgrade's tables (CONTATOS, IMPCON).
TDMTab& database()
{
    static TDMTab& dm = kqbench::newDataModule(true, kqbench::workbookDir().filePath(QStringLiteral("contatos")));
    return dm;
}

void BM_ContactImport20k(benchmark::State& state)
{
    TDMTab& dm = database();
    const QString& path = contacts20k();
    ContactImport imp(dm);
    imp.EnsureImportMap();
    const int columns[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {8, 6}, {9, 7}};
    for (const auto& c : columns)
        imp.map().setColumn(c[0], c[1]);
    kqbench::timeWorkbookImport(
        state, path, [&](const sheet::SheetGrid& grid) { return imp.Process(QStringLiteral("2"), &grid); },
        [](const ContactImport::Result& res) { return res.outcome == ContactImport::Outcome::Imported; },
        [&] { Sql::exec(dm.db(DbId::Main), QStringLiteral("delete from CONTATOS")); });
}
KQ_BENCHMARK(BM_ContactImport20k)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline: the same workbook read into the sheet grid, nothing stored.
void BM_ContactSheetReadBaseline(benchmark::State& state)
{
    const int rows = kqbench::timeSheetRead(state, contacts20k());
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["rows"] = rows;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_ContactSheetReadBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// Baseline: the workbook read and the same rows inserted bare, one prepared insert, one
// transaction, no checks.
void BM_ContactReadAndBareInserts(benchmark::State& state)
{
    TDMTab& dm = database();
    const QString& path = contacts20k();
    kqbench::timeRunsCleared(
        state,
        [&] {
            const sheet::SheetGrid grid = sheet::readWorkbook(path);
            TxGuard tx(dm.db(DbId::Main));
            QSqlQuery q(tx.db());
            q.prepare(QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, "
                                     "EMAIL, DIAMESANI, OBSERVACAO) values (:C, :A, :S, :N, :R, :T, '', '', :E, :D, '')"));
            for (int r = 1; r < grid.rowCount(); ++r) {
                q.bindValue(0, r);
                q.bindValue(1, grid.cell(r, 0).toInt());
                q.bindValue(2, grid.cell(r, 1).toInt());
                for (int c = 2; c <= 6; ++c)
                    q.bindValue(c + 1, grid.cell(r, c));
                if (!q.exec())
                    qFatal("bench: cannot insert contacts");
            }
            tx.commit();
        },
        [&] { Sql::exec(dm.db(DbId::Main), QStringLiteral("delete from CONTATOS")); });
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_ContactReadAndBareInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

[[maybe_unused]] const bool contactImportCompared =
    kqbench::compare("BM_ContactImport20k", {"BM_ContactReadAndBareInserts"});
} // namespace
