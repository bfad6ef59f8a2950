// The side grids of the product maintenance: moving from product to product over 5 000
// products in the window, the three side grids refilled from the tables read once and painted,
// beside three bare grids over the same rows and beside the three keyed selects a row change
// would run against the database.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/products/product_detail_rows.h"
#include "registries/products/product_maintenance_118.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

namespace {
constexpr int kDetailProducts = 5000;

TDMTab& detailProducts()
{
    return kqbench::seededDataModule(true, [](TDMTab& dm) { // the upgraded tables, as the window reads them
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME) values (1, 'FABRICA')"));
        QSqlDatabase db = dm.db(DbId::Trans);
        TxGuard tx(db);
        QSqlQuery product(tx.db()), size(tx.db()), price(tx.db()), colour(tx.db());
        product.prepare(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                                       "PRECO_VENDA, ATIVADO) values (1, 1, :S, :C, :D, 10, 0)"));
        size.prepare(QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO) "
                                    "values (1, 1, :S, :N, :T)"));
        price.prepare(QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (1, 1, :S, :R, 10)"));
        colour.prepare(QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                                      "values (1, 1, :S, :N, :D)"));
        for (int s = 1; s <= kDetailProducts; ++s) {
            product.bindValue(QStringLiteral(":S"), s);
            product.bindValue(QStringLiteral(":C"), QStringLiteral("P%1").arg(s, 5, 10, QLatin1Char('0')));
            product.bindValue(QStringLiteral(":D"), QStringLiteral("PRODUTO %1").arg(s));
            if (!product.exec())
                qFatal("bench: cannot insert products");
            for (int n = 1; n <= 3; ++n) {
                size.bindValue(QStringLiteral(":S"), s);
                size.bindValue(QStringLiteral(":N"), n);
                size.bindValue(QStringLiteral(":T"), QStringLiteral("T%1").arg(n));
                if (!size.exec())
                    qFatal("bench: cannot insert sizes");
            }
            for (int n = 1; n <= 2; ++n) {
                price.bindValue(QStringLiteral(":S"), s);
                price.bindValue(QStringLiteral(":R"), QStringLiteral("TAB%1").arg(n));
                colour.bindValue(QStringLiteral(":S"), s);
                colour.bindValue(QStringLiteral(":N"), n);
                colour.bindValue(QStringLiteral(":D"), QStringLiteral("COR %1").arg(n));
                if (!price.exec() || !colour.exec())
                    qFatal("bench: cannot insert prices or colours");
            }
        }
        tx.commit();
    });
}
}

static void BM_ProductDetails_LoadAll(benchmark::State& state)
{
    TDMTab& dm = detailProducts();
    ProductDetailRows rows(dm.db(DbId::Trans));
    for (auto _ : state)
        rows.loadAll();
    state.counters["peak_rss_kb"] = double(kqbench::peakRssKb());
}
KQ_BENCHMARK(BM_ProductDetails_LoadAll)->Unit(benchmark::kMillisecond);

// One row change in the window: the product grid moved to another product, the three side
// grids refilled from memory, laid out and painted (the events the change posts handled).
static void BM_ProductDetails_RowChangeInMemory(benchmark::State& state)
{
    TDMTab& dm = detailProducts();
    kqbench::ProgramModule program(dm);
    MessageRecorder quiet;
    TRepForDet118 w;
    w.show(); // reads the three tables
    w.activateWindow();
    QCoreApplication::processEvents();
    // the company's products listed, as after its code and an empty class were typed
    w.CodigoRep->setText(QStringLiteral("1"));
    w.CodCla->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    w.CodCla->setText(QStringLiteral("0"));
    w.DBGridPro->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (w.rowCount() != kDetailProducts || w.detailRows().loads() != 1) {
        state.SkipWithError(QStringLiteral("the window listed %1 products, %2 reads").arg(w.rowCount()).arg(w.detailRows().loads()).toUtf8().constData());
        return;
    }
    int r = 0;
    for (auto _ : state) {
        w.setCurrentRow(r++ % kDetailProducts);
        QCoreApplication::processEvents();
    }
    if (w.detailModel(ProductDetailRows::Kind::Sizes)->rowCount() != 3)
        state.SkipWithError("the side grid was not refilled");
}
KQ_BENCHMARK(BM_ProductDetails_RowChangeInMemory)->Unit(benchmark::kMicrosecond);

namespace {
// A bare grid's model: the rows handed over, shown as they are.
class BareDetailModel : public QAbstractTableModel {
public:
    explicit BareDetailModel(int columns) : columns_(columns) {}
    void show(const std::vector<ProductDetailRows::Row>* rows)
    {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return rows_ ? int(rows_->size()) : 0; }
    int columnCount(const QModelIndex& = {}) const override { return columns_; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole || !rows_)
            return {};
        const ProductDetailRows::Row& row = rows_->at(size_t(i.row()));
        return size_t(i.column()) < row.size() ? row.at(size_t(i.column())) : QVariant();
    }

private:
    int columns_;
    const std::vector<ProductDetailRows::Row>* rows_ = nullptr;
};
}

namespace {
// Three plain table views side by side over the rows read once, in `layout`.
struct BareSideGrids {
    explicit BareSideGrids(QWidget* window, QBoxLayout* layout) : rows(detailProducts().db(DbId::Trans))
    {
        rows.loadAll();
        for (int k = 0; k < 3; ++k) {
            models.push_back(std::make_unique<BareDetailModel>(k == 2 ? 1 : 2));
            views.push_back(new QTableView(window));
            views.back()->setModel(models.back().get());
            layout->addWidget(views.back());
        }
    }
    // The grids refilled with one product's rows, the first row of each current.
    void show(int seq)
    {
        using Kind = ProductDetailRows::Kind;
        const Kind kinds[] = {Kind::Sizes, Kind::Prices, Kind::Colours};
        const ProductKey key{1, 1, seq};
        for (int k = 0; k < 3; ++k) {
            models[size_t(k)]->show(&rows.rows(kinds[k], key));
            views[size_t(k)]->setCurrentIndex(models[size_t(k)]->index(0, 0));
        }
    }
    ProductDetailRows rows;
    std::vector<std::unique_ptr<BareDetailModel>> models;
    std::vector<QTableView*> views;
};

// A bare list of the products: ten texts a row, as the window's product grid shows them.
class BareProductListModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& = {}) const override { return kDetailProducts; }
    int columnCount(const QModelIndex& = {}) const override { return 10; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        switch (i.column()) {
        case 0: return 1;
        case 1: return QStringLiteral("P%1").arg(i.row() + 1, 5, 10, QLatin1Char('0'));
        case 2: return QStringLiteral("PRODUTO %1").arg(i.row() + 1);
        case 3: case 4: case 5: return QStringLiteral("10,00");
        case 6: return QStringLiteral("..");
        case 7: return QStringLiteral(".");
        case 8: return i.row() + 1;
        default: return 1;
        }
    }
};
}

// Baseline: three plain table views side by side over the same rows, reset and painted.
static void BM_ProductDetails_RowChangeBareGrids(benchmark::State& state)
{
    QWidget window;
    BareSideGrids grids(&window, new QHBoxLayout(&window));
    window.resize(1100, 680);
    window.show();
    QCoreApplication::processEvents();
    int seq = 0;
    for (auto _ : state) {
        grids.show(seq++ % kDetailProducts + 1);
        QCoreApplication::processEvents();
    }
}
KQ_BENCHMARK(BM_ProductDetails_RowChangeBareGrids)->Unit(benchmark::kMicrosecond);

// Baseline: the same three plain grids beside a plain list of the 5 000 products whose current
// row moves, as the user moves in the window's product grid: the list's two rows repainted
// (and the list scrolled at the edge of its screen) with the three grids refilled.
static void BM_ProductDetails_RowChangeBareGridsAndList(benchmark::State& state)
{
    QWidget window;
    auto* outer = new QVBoxLayout(&window);
    BareProductListModel listModel;
    auto* list = new QTableView(&window);
    list->setModel(&listModel);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    outer->addWidget(list, 1);
    auto* side = new QHBoxLayout;
    outer->addLayout(side);
    BareSideGrids grids(&window, side);
    window.resize(1100, 680);
    window.show();
    QCoreApplication::processEvents();
    int seq = 0;
    for (auto _ : state) {
        const int r = seq++ % kDetailProducts;
        list->setCurrentIndex(listModel.index(r, 0));
        grids.show(r + 1);
        QCoreApplication::processEvents();
    }
}
KQ_BENCHMARK(BM_ProductDetails_RowChangeBareGridsAndList)->Unit(benchmark::kMicrosecond);

// The same row change as three keyed selects read to the end.
static void BM_ProductDetails_RowChangeBareSelects(benchmark::State& state)
{
    TDMTab& dm = detailProducts();
    QSqlDatabase db = dm.db(DbId::Trans);
    const QString sql[] = {
        QStringLiteral("select * from TAMPRO where CODIGOFORNECEDOR = 1 and CODIGOCLASSE = 1 and SEQUENCIA = :S"),
        QStringLiteral("select * from PREPRO where LINHA = 1 and CLASSE = 1 and SEQ = :S"),
        QStringLiteral("select * from CORPRO where CODIGOFORNECEDOR = 1 and CODIGOCLASSE = 1 and SEQUENCIA = :S")};
    int seq = 0;
    std::size_t n = 0;
    for (auto _ : state) {
        const int s = seq++ % kDetailProducts + 1;
        for (const QString& q : sql) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.prepare(q);
            query.bindValue(QStringLiteral(":S"), s);
            query.exec();
            while (query.next())
                ++n;
        }
    }
    benchmark::DoNotOptimize(n);
}
KQ_BENCHMARK(BM_ProductDetails_RowChangeBareSelects)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] static const bool detailsCompared =
    kqbench::compare("BM_ProductDetails_RowChangeInMemory", {"BM_ProductDetails_RowChangeBareGrids"})
    && kqbench::compare("BM_ProductDetails_RowChangeInMemory", {"BM_ProductDetails_RowChangeBareGridsAndList"})
    && kqbench::compare("BM_ProductDetails_RowChangeInMemory", {"BM_ProductDetails_RowChangeBareSelects"});
