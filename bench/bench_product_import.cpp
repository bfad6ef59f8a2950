// A 20 000-row product workbook imported through the company's column map (prices, sizes and
// colours of each row, one transaction), beside reading the workbook alone.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "registries/excel_import.h"
#include "registries/products/product_import.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {
constexpr int kImportProducts = 20000;

QTemporaryDir& productImportDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Row 1: titles (the price references in E and F); from row 2: code, description, extra,
// price, two prices, two sizes, two colours.
const QString& products20k()
{
    static const QString path = [] {
        sheet::XlsxWriter w;
        const char* titles[] = {"CODIGO", "DESCRICAO", "ADICIONAL", "PRECO", "TAB A", "TAB B", "T1", "T2", "COR1", "COR2"};
        for (int c = 0; c < 10; ++c)
            w.setText(0, c, QString::fromLatin1(titles[c]));
        for (int r = 1; r <= kImportProducts; ++r) {
            w.setText(r, 0, QStringLiteral("REF-%1").arg(r, 6, 10, QLatin1Char('0')));
            w.setText(r, 1, QStringLiteral("CAMISA MODELO %1").arg(r));
            w.setText(r, 2, QStringLiteral("ALGODAO"));
            w.setText(r, 3, QStringLiteral("1.234,%1").arg(r % 100, 2, 10, QLatin1Char('0')));
            w.setText(r, 4, QStringLiteral("99,90"));
            w.setText(r, 5, QStringLiteral("89,90"));
            w.setText(r, 6, QStringLiteral("P;2"));
            w.setText(r, 7, QStringLiteral("M;3"));
            w.setText(r, 8, QStringLiteral("AZUL"));
            w.setText(r, 9, QStringLiteral("PRETO"));
        }
        const QString file = productImportDir().filePath(QStringLiteral("produtos20k.xlsx"));
        w.save(file);
        return file;
    }();
    return path;
}

TDMTab& productImportDatabase()
{
    static std::unique_ptr<TDMTab> dm;
    if (dm)
        return *dm;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "kq_bench";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    dm = std::make_unique<TDMTab>();
    kqbench::atEnd([] { dm.reset(); });
    const struct {
        DbId db;
        const char* file;
    } files[] = {{DbId::Main, TDMTab::kMainFile}, {DbId::Trans, TDMTab::kTransFile}, {DbId::Local, TDMTab::kLocalFile}};
    QDir().mkpath(productImportDir().filePath(QStringLiteral("pro")));
    for (const auto& f : files) {
        const QString path = productImportDir().filePath(QStringLiteral("pro/") + QLatin1String(f.file));
        DatabaseSetup::createDelivered(path, f.db);
        dm->setDatabase(f.db, path);
    }
    dm->connectAll();
    SchemaUpgrade(*dm).run();
    return *dm;
}

void clearImportedProducts(TDMTab& dm)
{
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
    for (const auto& c : columns)
        map.setColumn(c[0], c[1]);
    int stored = 0;
    for (auto _ : state) {
        const sheet::SheetGrid grid = sheet::readWorkbook(path);
        ProductImport imp(dm.db(DbId::Trans), map, grid);
        ProductImportOptions o;
        o.company = 7;
        o.classField = QStringLiteral("1");
        o.firstRow = 2;
        const ProductImportOutcome out = imp.run(o);
        if (out.end != ProductImportOutcome::End::Finished) {
            state.SkipWithError(out.message.toStdString().c_str());
            break;
        }
        stored = out.stored;
        state.PauseTiming();
        clearImportedProducts(dm);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * stored);
    state.counters["rows"] = stored;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
BENCHMARK(BM_ProductImport20k)->Unit(benchmark::kMillisecond)->Iterations(2);

// Baseline: the workbook read alone.
void BM_ProductSheetReadBaseline(benchmark::State& state)
{
    const QString& path = products20k();
    int rows = 0;
    for (auto _ : state) {
        const sheet::SheetGrid grid = sheet::readWorkbook(path);
        rows = grid.rowCount();
        benchmark::DoNotOptimize(&grid);
    }
    state.counters["rows"] = rows;
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
BENCHMARK(BM_ProductSheetReadBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace
