#pragma once
// What the item import and best-seller cases of both document kinds share: the items workbook
// (code and quantity, a title line and then one line per item, every 37th product of the
// catalogue), its bare baseline, and the best sellers' bare grouped query.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>

namespace kqbench {

// Product codes "P000001" on.
inline QString itemCode(int s) { return QStringLiteral("P%1").arg(s, 6, 10, QLatin1Char('0')); }

inline void writeItemSheet(const QString& path, int rows, int products)
{
    sheet::XlsxWriter w;
    w.setText(0, 0, QStringLiteral("Codigo"));
    w.setText(0, 1, QStringLiteral("Qtd"));
    for (int r = 1; r <= rows; ++r) {
        w.setText(r, 0, itemCode(r * 37 % products + 1));
        w.setNumber(r, 1, 1 + r % 9);
    }
    w.save(path);
}

// The baseline: the workbook read, then a bare prepared insert of each of its lines into
// document 1 of `itemTable`, one transaction.
inline void readSheetAndInsertBare(TDMTab& dm, const QString& path, const QString& itemTable)
{
    const sheet::SheetGrid g = sheet::readWorkbook(path);
    TxGuard tx(dm.db(DbId::Main));
    QSqlQuery i(tx.db());
    i.prepare(QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
                             "VALORDIGITADO) values (1, 2, 1, :S, '.', :S, :S, :C, :Q, 10)")
                  .arg(itemTable));
    for (int r = 1; r < g.rowCount(); ++r) {
        i.bindValue(QStringLiteral(":S"), r);
        i.bindValue(QStringLiteral(":C"), g.cell(r, 0));
        i.bindValue(QStringLiteral(":Q"), g.cell(r, 1).toInt());
        i.exec();
    }
    tx.commit();
}

// The period's items of company 2 grouped by product with `columns`, the document on screen
// (1) left out, the rows read; returns their number.
inline qsizetype bareGroupedRows(TDMTab& dm, const SalesDocumentKind& kind, const QString& columns)
{
    QSqlQuery q = Sql::exec(dm.db(DbId::Main),
        QStringLiteral("select i.PRODUTO, %3 from %1 c join %2 i on i.PEDIDO = c.PEDIDO where "
                       "c.DATAPEDIDO >= :I and c.DATAPEDIDO <= :F and c.PEDIDO <> 1 and c.CODIGOFORNECEDOR = 2 "
                       "group by i.PRODUTO")
            .arg(kind.headerTable, kind.itemTable, columns),
        {{QStringLiteral("I"), QDate::currentDate().addMonths(-6)}, {QStringLiteral("F"), QDate::currentDate()}});
    qsizetype rows = 0;
    while (q.next())
        ++rows;
    return rows;
}

// The baseline of the best sellers: the sums by product.
inline qsizetype bareGroupedQuery(TDMTab& dm, const SalesDocumentKind& kind)
{
    return bareGroupedRows(dm, kind, QStringLiteral("sum(i.QTDTOTAL)"));
}

// The same with every column the list takes from the period: the sum, a description (the
// lowest) and customer 5's latest document holding the product.
inline qsizetype bareGroupedListQuery(TDMTab& dm, const SalesDocumentKind& kind)
{
    return bareGroupedRows(dm, kind,
                           QStringLiteral("sum(i.QTDTOTAL), min(i.DESCRICAO), max(case when c.CODIGOCLIENTE = 5 and "
                                          "i.FORNECEDOR = c.CODIGOFORNECEDOR then c.DATAPEDIDO end)"));
}

} // namespace kqbench
