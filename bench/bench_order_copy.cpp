// The copy of a 500-item order with its discount rows (one transaction), beside bare inserts
// of the same rows in one transaction; and the deletion of that order with everything that
// hangs on it, beside one bare DELETE per table.
#include "bench/bench_support.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_copier.h"
#include "orders/store/order_deletion.h"
#include "orders/store/order_header_store.h"
#include "orders/store/order_cascade.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
constexpr int kItems = 500;
constexpr int kSourceOrder = 10;

struct CopyDb {
    TDMTab& dm;
    DocumentNumbers numbers;
    OrderHeaderStore headers;
    OrderCopier copier;
    CopyDb() : dm(kqbench::newDataModule(true)), numbers(dm, SalesDocumentKind::order()), headers(dm), copier(dm, numbers, headers)
    {
        Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CONTATO) values (5, 'LOJA', 0, 'ANA')"));
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (1, 'FABRICA', 1)"));
        Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into CONTPED (PEDIDO) values (10)"));
        TxGuard tx(dm.db(DbId::Main));
        Sql::exec(tx.db(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO) values (10, 5, 1, 100)"));
        for (int s = 1; s <= 2; ++s)
            Sql::exec(tx.db(), QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (10, :S, 2)"), {{"S", s}});
        for (int i = 1; i <= kItems; ++i) {
            const QVariantMap p{{"I", i}, {"P", QStringLiteral("P%1").arg(i)}};
            Sql::exec(tx.db(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                              "QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, DESCRICAO, TIPO, T1, T2, T3, DES, COMPLEMENTO, "
                                              "UNIDADE) values (10, 1, 1, :I, 'AZUL', :I, :I, :P, 3, 4.5, 13.5, 'CAMISA', 'A', 1, 1, "
                                              "1, '.', '..', 'PC')"),
                      p);
            Sql::exec(tx.db(), QStringLiteral("insert into PERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                              "values (10, :I, :P, 'AZUL', 1, 5)"),
                      p);
        }
        tx.commit();
    }
    int rows(const QString& table, int order)
    {
        return Sql::scalar(dm.db(DbId::Main), QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(table), {{"P", order}}).toInt();
    }
    OrderCopier::Result copy()
    {
        OrderCopier::Request r;
        r.source = kSourceOrder;
        r.company = 1;
        r.customer = 5;
        return copier.copy(r);
    }
};

CopyDb& copyDb()
{
    // its data module is let go by runAtEnd; the rest holds nothing to release
    try {
        static CopyDb* db = new CopyDb;
        return *db;
    } catch (const DbError& e) {
        qFatal("%s", qPrintable(e.display()));
    }
}


// The source's rows as they are, for the bare inserts.
struct SourceRows {
    QSqlRecord header;
    QList<QSqlRecord> items, discounts, finals;
};

SourceRows readSource(TDMTab& dm)
{
    SourceRows s;
    const auto all = [&](const QString& sql) {
        QList<QSqlRecord> out;
        QSqlQuery q = Sql::exec(dm.db(DbId::Main), sql, {{"P", kSourceOrder}});
        while (q.next())
            out << q.record();
        return out;
    };
    s.header = all(QStringLiteral("select * from CAPPED where PEDIDO = :P")).value(0);
    s.items = all(QStringLiteral("select * from IMPPED where PEDIDO = :P"));
    s.discounts = all(QStringLiteral("select * from PERMUL where PEDIDO = :P"));
    s.finals = all(QStringLiteral("select * from PERMULFIN where PEDIDO = :P"));
    return s;
}

void bareInsert(QSqlDatabase& db, const QString& table, const QList<QSqlRecord>& rows, int number)
{
    if (rows.isEmpty())
        return;
    QStringList cols;
    for (int i = 0; i < rows.first().count(); ++i)
        cols << rows.first().fieldName(i).toUpper();
    QSqlQuery q(db);
    q.prepare(Sql::insertSql(table, cols));
    for (const QSqlRecord& r : rows) {
        for (int i = 0; i < r.count(); ++i)
            q.bindValue(QLatin1Char(':') + cols[i], cols[i] == u"PEDIDO" ? QVariant(number) : r.value(i));
        q.exec();
    }
}
}

static void BM_CopyOrder500Items(benchmark::State& state)
{
    CopyDb& db = copyDb();
    int number = 0;
    for (auto _ : state)
        number = db.copy().number;
    if (db.rows(QStringLiteral("IMPPED"), number) != kItems || db.rows(QStringLiteral("PERMUL"), number) != kItems)
        state.SkipWithError("incomplete copy");
    state.counters["rows"] = 1 + 2 + 2 * kItems;
}
BENCHMARK(BM_CopyOrder500Items)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_BareInsertsOf500Items(benchmark::State& state)
{
    CopyDb& db = copyDb();
    const SourceRows s = readSource(db.dm);
    int number = 900000;
    for (auto _ : state) {
        ++number;
        TxGuard tx(db.dm.db(DbId::Main));
        bareInsert(tx.db(), QStringLiteral("CAPPED"), {s.header}, number);
        bareInsert(tx.db(), QStringLiteral("PERMULFIN"), s.finals, number);
        bareInsert(tx.db(), QStringLiteral("IMPPED"), s.items, number);
        bareInsert(tx.db(), QStringLiteral("PERMUL"), s.discounts, number);
        tx.commit();
    }
    if (db.rows(QStringLiteral("IMPPED"), number) != kItems)
        state.SkipWithError("incomplete bare copy");
}
BENCHMARK(BM_BareInsertsOf500Items)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_DeleteOrder500Items(benchmark::State& state)
{
    CopyDb& db = copyDb();
    OrderDeletion deletion(db.dm);
    int number = 0;
    for (auto _ : state) {
        state.PauseTiming();
        number = db.copy().number;
        state.ResumeTiming();
        deletion.deleteRows(number);
    }
    if (db.rows(QStringLiteral("IMPPED"), number) != 0 || db.rows(QStringLiteral("CAPPED"), number) != 0)
        state.SkipWithError("order left behind");
}
BENCHMARK(BM_DeleteOrder500Items)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_BareDeletePerTable(benchmark::State& state)
{
    CopyDb& db = copyDb();
    int number = 0;
    for (auto _ : state) {
        state.PauseTiming();
        number = db.copy().number;
        state.ResumeTiming();
        TxGuard main(db.dm.db(DbId::Main));
        TxGuard trans(db.dm.db(DbId::Trans));
        for (const CascadeStep& s : OrderCascade::orderSteps()) {
            if (!s.withOrder)
                continue;
            QSqlQuery q((s.db == DbId::Main ? main : trans).db());
            q.prepare(QStringLiteral("delete from %1 where %2 = :P").arg(s.table, s.column));
            q.bindValue(QStringLiteral(":P"), number);
            q.exec();
        }
        main.commit();
        trans.commit();
    }
    if (db.rows(QStringLiteral("IMPPED"), number) != 0)
        state.SkipWithError("order left behind");
}
BENCHMARK(BM_BareDeletePerTable)->Unit(benchmark::kMillisecond)->Iterations(10);

[[maybe_unused]] static const bool comparedWithBaselines =
    kqbench::compare("BM_CopyOrder500Items", {"BM_BareInsertsOf500Items"})
    && kqbench::compare("BM_DeleteOrder500Items", {"BM_BareDeletePerTable"});
