#pragma once
// The rows a calculation benchmark starts from and the bare updates it is measured against, over
// any sales-document kind's tables.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"

#include <QSqlError>
#include <QSqlQuery>

namespace kqbench {

// Document `number` of `kind` for customer 5 at company 2 (dated today where `dated`), two
// document discounts of 2,5 % and `items` items "REFn" in blue, each under a chain of two 3 % rows.
inline void seedCalculationDocument(TDMTab& dm, const SalesDocumentKind& kind, int number, int items, bool dated)
{
    TxGuard tx(dm.db(kind.headerDatabase));
    Sql::exec(tx.db(),
              QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, VALORPEDIDO%2) values "
                             "(:P, 5, 2, 0, 0%3)")
                  .arg(kind.headerTable, dated ? QStringLiteral(", DATAPEDIDO") : QString(),
                       dated ? QStringLiteral(", current_date") : QString()),
              {{QStringLiteral(":P"), number}});
    for (int s = 1; s <= 2; ++s)
        Sql::exec(tx.db(), QStringLiteral("insert into %1 (PEDIDO, SEQ, PERCENTUAL) values (:P, :S, 2.5)").arg(kind.finalDiscountTable),
                  {{QStringLiteral(":P"), number}, {QStringLiteral(":S"), s}});
    QSqlQuery q(tx.db());
    q.prepare(QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, T1, "
                             "VALORDIGITADO, PERCDES, IPIPER, SUBTRI) values (:P, 2, 1, 1, 'AZUL', :S, :S, :R, 3, 3, 12.34, 5, 10, 4)")
                  .arg(kind.itemTable));
    QSqlQuery pm(tx.db());
    pm.prepare(QStringLiteral("insert into %1 (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) values (:P, :I, :R, 'AZUL', :S, 3)")
                   .arg(kind.discountTable));
    for (int i = 1; i <= items; ++i) {
        const QString ref = QStringLiteral("REF%1").arg(i);
        q.bindValue(QStringLiteral(":P"), number);
        q.bindValue(QStringLiteral(":S"), i);
        q.bindValue(QStringLiteral(":R"), ref);
        if (!q.exec())
            qFatal("seed: %s", qPrintable(q.lastError().text()));
        for (int s = 1; s <= 2; ++s) {
            pm.bindValue(QStringLiteral(":P"), number);
            pm.bindValue(QStringLiteral(":I"), i);
            pm.bindValue(QStringLiteral(":R"), ref);
            pm.bindValue(QStringLiteral(":S"), s);
            if (!pm.exec())
                qFatal("seed: %s", qPrintable(pm.lastError().text()));
        }
    }
    tx.commit();
}

// Every item row of the seeded document rewritten by its key as the calculation stores it (with
// its discount where `percDes`), and the header, in one transaction: no reads, no arithmetic, no copy.
inline void bareCalculationUpdates(TDMTab& dm, const SalesDocumentKind& kind, int number, int items, bool percDes)
{
    TxGuard tx(dm.db(kind.headerDatabase));
    QSqlQuery q(tx.db());
    q.prepare(QStringLiteral("update %1 set QTDTOTAL = :QtdTotal, PRECOUNITARIO = :PrecoUnitario, PRECOTOTAL = :PrecoTotal, "
                             "DES = :Des%2 where PEDIDO = :Pedido and FORNECEDOR = 2 and CLASSE = 1 and SEQUSUARIO = 1 "
                             "and COR = 'AZUL' and SEQ = :Seq")
                  .arg(kind.itemTable, percDes ? QStringLiteral(", PERCDES = :PercDes") : QString()));
    for (int i = 1; i <= items; ++i) {
        q.bindValue(QStringLiteral(":QtdTotal"), 3.0);
        q.bindValue(QStringLiteral(":PrecoUnitario"), 12.34);
        q.bindValue(QStringLiteral(":PrecoTotal"), 37.02);
        q.bindValue(QStringLiteral(":Des"), QStringLiteral("3% 3% "));
        if (percDes)
            q.bindValue(QStringLiteral(":PercDes"), 5.0);
        q.bindValue(QStringLiteral(":Pedido"), number);
        q.bindValue(QStringLiteral(":Seq"), i);
        if (!q.exec())
            qFatal("update: %s", qPrintable(q.lastError().text()));
    }
    Sql::exec(tx.db(),
              QStringLiteral("update %1 set VALORPEDIDO = 1, TOTIPI = 1, TOTSUBTRI = 1, TOTDES = 1, DESMUL = '2,5% 2,5% ', "
                             "QTDTOTAL = 1 where PEDIDO = :P")
                  .arg(kind.headerTable),
              {{QStringLiteral(":P"), number}});
    tx.commit();
}

} // namespace kqbench
