// The items grid of the order window's items page over an order of 5 000 lines: the lines read
// and shown (the page painted), beside the same rows read bare into a vector; the grid's
// resident growth beside the raw size of the rows' values.
#include "bench/bench_support.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/service/order_calculate.h"
#include "orders/windows/order_entry_037_items.h"
#include "ui/message_recorder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSqlRecord>
#include <unistd.h>

namespace {
// The host's view, the inserted lines and the bare read all use this number; if one differed, the
// grid and its baseline would no longer read the same rows.
constexpr int kGridOrder = 77;
constexpr int kGridLines = 5000;

// The least the items page needs from its order window: a fixed order, a fixed customer and a
// fixed parameter string. Calculation is answered with false and parameter writes are dropped, so
// the refresh is timed without the window's own work.
struct GridHost : OrderItemsHost {
    ItemsOrderView itemsOrder() const override
    {
        ItemsOrderView v;
        v.number = kGridOrder;
        v.company = 2;
        v.customer = 5;
        // A hundred '0' characters, the same string reloadParameters returns, so a reload does not
        // change what the page sees.
        v.par = QString(100, u'0');
        return v;
    }
    bool calculateOrder(CalcMode) override { return false; }
    bool choiceListOpen() const override { return false; }
    void closeChoiceList() override {}
    QString reloadParameters() override { return QString(100, u'0'); }
    void writeParameters(const std::function<void(ParString&)>&) override {}
};

// Writes the order's 5 000 lines in one transaction. The texts, prices and quantities are filled
// in, so both reads carry real values.
struct GridDb : kqbench::InstalledSetUp {
    GridDb()
    {
        TxGuard tx(dm->db(DbId::Main));
        QSqlQuery q(tx.db());
        q.prepare(QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, "
                                 "COMPLEMENTO, UNIDADE, QTDTOTAL, VALORDIGITADO, PRECOUNITARIO, PRECOTOTAL, PERCDES, IPIPER, "
                                 "SUBTRI, T1, T2, T3) values (:P, 2, 1, :S, 'AZUL', :S, :S, :R, :D, '.', 'PC', 6, 12.5, 11.25, "
                                 "67.5, 10, 5, 0, 1, 2, 3)"));
        for (int i = 1; i <= kGridLines; ++i) {
            q.bindValue(QStringLiteral(":P"), kGridOrder);
            // One bound value serves SEQUSUARIO, SEQ and ITEM, so ITEM runs from 1 to 5000 without
            // gaps and the read's order by ITEM is the order of insertion.
            q.bindValue(QStringLiteral(":S"), i);
            q.bindValue(QStringLiteral(":R"), QStringLiteral("REF%1").arg(i, 5, 10, QLatin1Char('0')));
            q.bindValue(QStringLiteral(":D"), QStringLiteral("CAMISA MANGA CURTA NUMERO %1").arg(i));
            // Stopping here keeps a shorter order from being timed as if it had 5 000 lines.
            if (!q.exec())
                qFatal("bench: cannot insert the order's lines");
        }
        tx.commit();
    }
};
GridDb& gridDb() { return kqbench::soleSetUp<GridDb>(); }

// The rows as the grid's read fetches them, bare: every value kept in one vector.
std::vector<QVariant> bareRows(TDMTab& dm, qint64* rawBytes)
{
    std::vector<QVariant> out;
    QSqlQuery q = Sql::exec(dm.db(DbId::Main), QStringLiteral("select * from IMPPED where PEDIDO = :P order by ITEM"),
                            {{QStringLiteral("P"), kGridOrder}});
    qint64 bytes = 0;
    while (q.next()) {
        const int n = q.record().count();
        for (int c = 0; c < n; ++c) {
            QVariant v = q.value(c);
            // Text counts two bytes per UTF-16 unit, anything else a flat eight: 'AZUL' is 8
            // bytes, "REF00001" 16. The size of QVariant itself is left out, so this is the bare
            // weight of the values. It is taken before the value is moved into the vector.
            bytes += v.typeId() == QMetaType::QString ? v.toString().size() * 2 : qint64(sizeof(double));
            out.push_back(std::move(v));
        }
    }
    // The timed baseline passes null, as it needs the rows and not their size.
    if (rawBytes)
        *rawBytes = bytes;
    return out;
}
}

static void BM_ItemsGridOpen5000(benchmark::State& state)
{
    GridDb& db = gridDb();
    MessageRecorder quiet;
    // Declared before the page, so it is destroyed after it; the page is handed a pointer to it.
    GridHost host;
    OrderItemsPage page(*db.dm);
    page.setHost(&host);
    page.resize(1200, 700);
    page.show();
    // The window's first showing is handled here, so that the first timed refresh does not pay for
    // it.
    QApplication::processEvents();
    long grownKb = -1;
    for (auto _ : state) {
        const long before = kqbench::residentKb();
        page.RefreshItemGrid();
        QApplication::processEvents(); // the first screen painted
        // The growth is taken from the first refresh, when the grid goes from empty to 5 000
        // lines. Later refreshes replace rows already held and would show little growth. The -1
        // marks it as not yet measured.
        if (grownKb < 0)
            grownKb = kqbench::residentKb() - before;
    }
    qint64 raw = 0;
    // Read after the loop, so that its time and memory stay out of the figures above.
    bareRows(*db.dm, &raw);
    state.counters["grown KiB"] = double(grownKb);
    state.counters["raw KiB"] = double(raw) / 1024;
    // The growth is in KiB and the raw size in bytes, hence the 1024: 10 000 KiB grown over 2 048
    // 000 raw bytes gives a ratio of 5. Without raw bytes the ratio is 0, which avoids dividing by
    // zero.
    state.counters["memory ratio"] = raw > 0 ? double(grownKb) * 1024 / double(raw) : 0;
}
KQ_BENCHMARK(BM_ItemsGridOpen5000)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_ItemsGridRowsReadBare5000(benchmark::State& state)
{
    GridDb& db = gridDb();
    // The vector is built and freed in each pass; handing its size to DoNotOptimize keeps the
    // result in use.
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRows(*db.dm, nullptr).size());
}
KQ_BENCHMARK(BM_ItemsGridRowsReadBare5000)->Unit(benchmark::kMillisecond)->Iterations(5);

[[maybe_unused]] static const bool itemsGridCompared =
    kqbench::compare("BM_ItemsGridOpen5000", {"BM_ItemsGridRowsReadBare5000"});
