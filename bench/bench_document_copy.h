#pragma once
// The copy and deletion benchmarks' documents: a stored document of 500 items (one discount
// row per item, two final discounts) in a kind's tables, its rows read back, inserted bare
// into a kind's tables and deleted bare table by table, and the timed loops of the copies and
// deletions.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/order_cascade.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace kqbench {

constexpr int kDocumentItems = 500;

// Customer 5, company 1 and document `number` of `kind` with its items and discounts.
inline void seedDocument(TDMTab& dm, const SalesDocumentKind& kind, int number)
{
    Sql::exec(dm.db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO, CONTATO) values (5, 'LOJA', 0, 'ANA')"));
    Sql::exec(dm.db(DbId::Trans), QStringLiteral("insert into REPRES (CODIGO, NOME, PEDSEQ) values (1, 'FABRICA', 1)"));
    const QVariantMap doc{{"N", number}};
    TxGuard tx(dm.db(kind.headerDatabase));
    Sql::exec(tx.db(), QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO, BORDERO) "
                                      "values (:N, 5, 1, 100, 0)").arg(kind.headerTable), doc);
    for (int s = 1; s <= 2; ++s)
        Sql::exec(tx.db(), QStringLiteral("insert into %1 (PEDIDO, SEQ, PERCENTUAL) values (:N, :S, 2)").arg(kind.finalDiscountTable),
                  {{"N", number}, {"S", s}});
    for (int i = 1; i <= kDocumentItems; ++i) {
        const QVariantMap p{{"N", number}, {"I", i}, {"P", QStringLiteral("P%1").arg(i)}};
        Sql::exec(tx.db(), QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                          "QTDTOTAL, PRECOUNITARIO, PRECOTOTAL, DESCRICAO, TIPO, T1, T2, T3, DES, COMPLEMENTO, "
                                          "UNIDADE) values (:N, 1, 1, :I, 'AZUL', :I, :I, :P, 3, 4.5, 13.5, 'CAMISA', 'A', 1, 1, "
                                          "1, '.', '..', 'PC')").arg(kind.itemTable),
                  p);
        Sql::exec(tx.db(), QStringLiteral("insert into %1 (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                          "values (:N, :I, :P, 'AZUL', 1, 5)").arg(kind.discountTable),
                  p);
    }
    tx.commit();
}

inline int documentRows(TDMTab& dm, const QString& table, int number)
{
    return Sql::scalar(dm.db(DbId::Main), QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(table), {{"P", number}})
        .toInt();
}

// A document's rows as they are, read once for the bare inserts.
struct DocumentRows {
    QList<QSqlRecord> header, items, discounts, finals;
};

inline QList<QSqlRecord> rowsOf(TDMTab& dm, const QString& table, int number)
{
    QList<QSqlRecord> out;
    QSqlQuery q = Sql::exec(dm.db(DbId::Main), QStringLiteral("select * from %1 where PEDIDO = :P").arg(table), {{"P", number}});
    while (q.next())
        out << q.record();
    return out;
}

inline DocumentRows readDocument(TDMTab& dm, const SalesDocumentKind& kind, int number)
{
    return {rowsOf(dm, kind.headerTable, number), rowsOf(dm, kind.itemTable, number), rowsOf(dm, kind.discountTable, number),
            rowsOf(dm, kind.finalDiscountTable, number)};
}

inline void bareRows(QSqlDatabase& db, const QString& table, const QList<QSqlRecord>& rows, int number)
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

// The rows inserted bare into the kind's tables under `number`, in one transaction.
inline void bareCopy(TDMTab& dm, const DocumentRows& rows, const SalesDocumentKind& to, int number)
{
    TxGuard tx(dm.db(to.headerDatabase));
    bareRows(tx.db(), to.headerTable, rows.header, number);
    bareRows(tx.db(), to.finalDiscountTable, rows.finals, number);
    bareRows(tx.db(), to.itemTable, rows.items, number);
    bareRows(tx.db(), to.discountTable, rows.discounts, number);
    tx.commit();
}

// The rows of `source`, a document of `from`, read once; then inserted bare into `to`'s tables
// once per iteration under the numbers after `first`. A copy short of its items fails the case.
inline void timeBareCopies(benchmark::State& state, TDMTab& dm, const SalesDocumentKind& from, int source,
                           const SalesDocumentKind& to, int first)
{
    const DocumentRows rows = readDocument(dm, from, source);
    int number = first;
    for (auto _ : state)
        bareCopy(dm, rows, to, ++number);
    if (documentRows(dm, to.itemTable, number) != kDocumentItems)
        state.SkipWithError("incomplete bare copy");
}

// Each iteration a document made by `make` (its number) untimed, then deleted by `remove`; the
// number of the last one.
template <class Make, class Remove>
int timeDeletions(benchmark::State& state, Make make, Remove remove)
{
    int number = 0;
    for (auto _ : state) {
        state.PauseTiming();
        number = make();
        state.ResumeTiming();
        remove(number);
    }
    return number;
}

// One bare DELETE per table of the kind's deletion, in one transaction per database.
inline void bareDelete(TDMTab& dm, const SalesDocumentKind& kind, int number)
{
    TxGuard main(dm.db(DbId::Main));
    TxGuard trans(dm.db(DbId::Trans));
    for (const CascadeStep& s : OrderCascade::orderSteps(kind)) {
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

} // namespace kqbench
