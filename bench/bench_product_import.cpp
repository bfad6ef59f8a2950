// A 20 000-row product workbook imported through the company's column map (prices, sizes and
// colours of each row, one transaction), beside reading the workbook alone and beside the read
// with bare inserts of the same rows.
#include "bench/bench_support.h"
#include "bench/bench_workbook.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "registries/excel_import.h"
#include "registries/products/product_import.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>

namespace {
// Both the timed import and the bare inserts handle this many rows. With one product, two prices,
// two sizes and two colours a row, the bare run executes 20 000 x 7 = 140 000 inserts.
constexpr int kImportProducts = 20000;

// Row 1: titles (the price references in E and F); from row 2: code, description, extra,
// price, two prices, two sizes, two colours.
const QString& products20k()
{
    // The static is initialised on the first call, so the workbook is written once and later
    // callers get the same path; the import and both baselines read identical content.
    static const QString path = kqbench::writeTitledWorkbook(
        QStringLiteral("produtos20k.xlsx"),
        {"CODIGO", "DESCRICAO", "ADICIONAL", "PRECO", "TAB A", "TAB B", "T1", "T2", "COR1", "COR2"}, kImportProducts,
        [](sheet::XlsxWriter& w, int r) {
            w.setText(r, 0, QStringLiteral("REF-%1").arg(r, 6, 10, QLatin1Char('0')));
            w.setText(r, 1, QStringLiteral("CAMISA MODELO %1").arg(r));
            w.setText(r, 2, QStringLiteral("ALGODAO"));
            // Written as text with a dot for thousands and a comma for decimals: row 7 holds
            // 1.234,07, which the bare inserts have to turn into 1234.07. The cents repeat every
            // hundred rows.
            w.setText(r, 3, QStringLiteral("1.234,%1").arg(r % 100, 2, 10, QLatin1Char('0')));
            w.setText(r, 4, QStringLiteral("99,90"));
            w.setText(r, 5, QStringLiteral("89,90"));
            w.setText(r, 6, QStringLiteral("P;2"));
            w.setText(r, 7, QStringLiteral("M;3"));
            w.setText(r, 8, QStringLiteral("AZUL"));
            w.setText(r, 9, QStringLiteral("PRETO"));
        });
    return path;
}

TDMTab& productImportDatabase()
{
    // One data module serves both the import and the bare inserts, so each must empty the tables
    // it filled before another run starts.
    static TDMTab& dm = kqbench::newDataModule(true, kqbench::workbookDir().filePath(QStringLiteral("pro")));
    return dm;
}

void clearImportedProducts(TDMTab& dm)
{
    // The same four tables the bare inserts fill. Rows left behind would be joined on the next run
    // by a second set with the same sequence numbers.
    for (const char* t : {"PRODUTO", "PREPRO", "TAMPRO", "CORPRO"})
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("delete from ") + QLatin1String(t));
}

void BM_ProductImport20k(benchmark::State& state)
{
    TDMTab& dm = productImportDatabase();
    const QString& path = products20k();
    ExcelColumnMap map(dm, ProductImport::mapDefinition(7));
    map.EnsureImportMap();
    // Code, description, extra, price; title row 1 over prices E..F; sizes G..H; colours I..J.
    const int columns[][2] = {{1, 1}, {3, 2}, {4, 3}, {8, 4}, {12, 1}, {13, 5}, {14, 6}, {16, 7}, {17, 8}, {20, 9}, {21, 10}};
    // The first number of a pair is the map field, the second its column counted from 1, except
    // for field 12, whose 1 is the title row. Fields 13 and 14 point at columns 5 and 6, which the
    // bare inserts read as cells 4 and 5 because the grid counts from 0.
    for (const auto& c : columns)
        map.setColumn(c[0], c[1]);
    kqbench::timeWorkbookImport(
        state, path,
        [&](const sheet::SheetGrid& grid) {
            ProductImport imp(dm.db(DbId::Trans), map, grid);
            ProductImportOptions o;
            o.company = 7;
            o.classField = QStringLiteral("1");
            // Counted from 1, so the title row is passed over; the bare loop does the same by
            // starting at r = 1 of a grid counted from 0.
            o.firstRow = 2;
            return imp.run(o);
        },
        [](const ProductImportOutcome& out) { return out.end == ProductImportOutcome::End::Finished; },
        [&] { clearImportedProducts(dm); });
}
KQ_BENCHMARK(BM_ProductImport20k)->Unit(benchmark::kMillisecond)->Iterations(2);

// Baseline: the workbook read alone.
void BM_ProductSheetReadBaseline(benchmark::State& state)
{
    state.counters["rows"] = kqbench::timeSheetRead(state, products20k());
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_ProductSheetReadBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);

// Baseline: the workbook read and the same rows inserted bare (the product, its two prices,
// two sizes and two colours), each statement prepared once, one transaction, no checks.
void BM_ProductReadAndBareInserts(benchmark::State& state)
{
    TDMTab& dm = productImportDatabase();
    const QString& path = products20k();
    kqbench::timeRunsCleared(
        state,
        [&] {
            const sheet::SheetGrid grid = sheet::readWorkbook(path);
            TxGuard tx(dm.db(DbId::Trans));
            QSqlQuery product(tx.db()), price(tx.db()), size(tx.db()), colour(tx.db());
            // The values are bound by position in order of appearance: 0 sequence, 1 and 2 the
            // code for its two columns, 3 price, 4 description. Adding or moving a placeholder
            // shifts the bindValue indexes below.
            product.prepare(QStringLiteral(
                "insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DO_FORNECEDOR, COD_DA_FABRICA, COD_BARRA, UNIDADE, "
                "PRECO_VENDA, DESCRICAO, LINHA, PERCIPI, EMBALAGEM1, ATIVADO, PERCOM, LANPORREF, SUBTRI, ALTURA, LARGURA, "
                "PROFUNDIDADE, PESO, SEQTAM) values (7, 1, :S, :C, :C2, '', '', :P, :D, '..', 0, '', 0, 0, 0, 0, 0, 0, 0, 0, 0)"));
            price.prepare(QStringLiteral("insert into PREPRO (Linha, Classe, Seq, Referencia, PRECO) values (7, 1, :S, :T, :P)"));
            size.prepare(QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CodigoClasse, Sequencia, SequenciaTam, Tamanho, QTDVEN) "
                                        "values (7, 1, :S, :N, :T, :Q)"));
            colour.prepare(QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CodigoClasse, Sequencia, SequenciaCor, Descricao) "
                                          "values (7, 1, :S, :N, :T)"));
            // The dots go before the comma becomes a dot; the other way round the decimal point
            // would be removed too and 1.234,07 would read as 123407. The parameter is a copy
            // since both calls edit it in place.
            auto amount = [](QString t) { return t.remove(u'.').replace(u',', u'.').toDouble(); };
            for (int r = 1; r < grid.rowCount(); ++r) {
                product.bindValue(0, r);
                product.bindValue(1, grid.cell(r, 0));
                product.bindValue(2, grid.cell(r, 0));
                product.bindValue(3, amount(grid.cell(r, 3)));
                product.bindValue(4, grid.cell(r, 1) + u' ' + grid.cell(r, 2));
                bool ok = product.exec();
                for (int c = 4; c <= 5; ++c) {
                    price.bindValue(0, r);
                    // The title row supplies the price reference, so cell (0, 4) gives TAB A for
                    // every product.
                    price.bindValue(1, grid.cell(0, c));
                    price.bindValue(2, amount(grid.cell(r, c)));
                    // Once a statement fails, ok stays false and the row's remaining statements
                    // are skipped; the check after the colours then ends the program.
                    ok = ok && price.exec();
                }
                for (int c = 6; c <= 7; ++c) {
                    const QStringList st = grid.cell(r, c).split(u';');
                    size.bindValue(0, r);
                    size.bindValue(1, c - 5);
                    size.bindValue(2, st.value(0));
                    size.bindValue(3, st.value(1).toDouble());
                    ok = ok && size.exec();
                }
                for (int c = 8; c <= 9; ++c) {
                    colour.bindValue(0, r);
                    colour.bindValue(1, c - 7);
                    colour.bindValue(2, grid.cell(r, c));
                    ok = ok && colour.exec();
                }
                if (!ok)
                    qFatal("bench: cannot insert products");
            }
            tx.commit();
        },
        [&] { clearImportedProducts(dm); });
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_ProductReadAndBareInserts)->Unit(benchmark::kMillisecond)->Iterations(2);

// Evaluated during static initialisation for the sake of the compare call; nothing reads the bool,
// hence maybe_unused.
[[maybe_unused]] const bool productImportCompared =
    kqbench::compare("BM_ProductImport20k", {"BM_ProductReadAndBareInserts"});
} // namespace
