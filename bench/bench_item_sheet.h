#pragma once
// What the item import and best-seller cases of both document kinds share: the items workbook
// (code and quantity, a title line and then one line per item, every 37th product of the
// catalogue), the lines its import writes, its bare baseline, and the best sellers' bare
// grouped query.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/order_items_excel_import.h"
#include "orders/store/order_items_store.h"
#include "ui/message_recorder.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QSqlQuery>
#include <QString>

namespace kqbench {

// Runs `rowsOf` once per iteration and reports the rows of the last run.
template <class RowsOf>
void timeRows(benchmark::State& state, RowsOf rowsOf)
{
    qsizetype rows = 0;
    for (auto _ : state)
        rows = qsizetype(rowsOf());
    state.counters["rows"] = double(rows);
}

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

// The item lines an import writes, as it stores them: every column of the line store, read
// back from `doc` after one import run without the calculation (taken once, untimed), and the
// document emptied again.
struct ImportedLines {
    QStringList columns;
    QList<QVariantList> rows; // by ITEM
};
inline ImportedLines importedLines(TDMTab& dm, ItemPanelContext ctx, const QString& path)
{
    const SalesDocumentKind& kind = *ctx.kind;
    const auto clear = [&] {
        Sql::exec(dm.db(kind.headerDatabase), QStringLiteral("delete from %1 where PEDIDO = :P").arg(kind.discountTable),
                  {{QStringLiteral("P"), ctx.order}});
        Sql::exec(dm.db(kind.headerDatabase), QStringLiteral("delete from %1 where PEDIDO = :P").arg(kind.itemTable),
                  {{QStringLiteral("P"), ctx.order}});
    };
    clear();
    ctx.calculate = [] { return true; };
    ctx.itemsAdded = nullptr;
    MessageRecorder quiet;
    ExcelErrorBook errors;
    ExcelItemImport imp(ctx, errors);
    imp.ensureMap();
    imp.map().setColumn(ExcelItemImport::Codigo, 1);
    imp.map().setColumn(ExcelItemImport::Quantidade, 2);
    imp.run(sheet::readWorkbook(path), {QStringLiteral("2"), false});
    ImportedLines out;
    out.columns = OrderLineStore::columns();
    QSqlQuery q = Sql::exec(dm.db(kind.headerDatabase),
        QStringLiteral("select %1 from %2 where PEDIDO = :P order by ITEM").arg(out.columns.join(QStringLiteral(", ")), kind.itemTable),
        {{QStringLiteral("P"), ctx.order}});
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < out.columns.size(); ++c)
            row << q.value(c);
        out.rows << row;
    }
    q.finish();
    const qsizetype discountRows = Sql::scalar(dm.db(kind.headerDatabase),
        QStringLiteral("select count(*) from %1 where PEDIDO = :P").arg(kind.discountTable), {{QStringLiteral("P"), ctx.order}}).toLongLong();
    if (out.rows.isEmpty() || discountRows != 0)
        qFatal("bench: the import wrote no lines, or discount rows the baseline does not write");
    clear();
    return out;
}

// The baseline: the workbook read, then a bare prepared insert of each of its lines into
// `doc` with every column and value the import writes (its code and quantity from the sheet,
// the rest as the import stored it), one statement, and the header's totals reset as the
// import leaves them, in one transaction. The values are bound by position through Qt
// (`ByPosition`, which names each position anew every time), or, as the import binds them,
// in place of the values bound before (`InPlace`).
enum class Binding { ByPosition, InPlace };
inline void readSheetAndInsertBare(TDMTab& dm, const QString& path, const SalesDocumentKind& kind, int doc,
                                   const ImportedLines& lines, Binding binding)
{
    const sheet::SheetGrid g = sheet::readWorkbook(path);
    const qsizetype produto = lines.columns.indexOf(QStringLiteral("PRODUTO"));
    const qsizetype qtd = lines.columns.indexOf(QStringLiteral("QTDTOTAL"));
    if (g.rowCount() - 1 != lines.rows.size())
        qFatal("bench: the sheet and the imported lines differ");
    TxGuard tx(dm.db(kind.headerDatabase));
    const QString insert = Sql::insertSql(kind.itemTable, lines.columns);
    if (binding == Binding::ByPosition) {
        QSqlQuery i(tx.db());
        i.prepare(insert);
        for (int r = 1; r < g.rowCount(); ++r) {
            const QVariantList& row = lines.rows.at(r - 1);
            for (int c = 0; c < row.size(); ++c)
                i.bindValue(c, c == produto ? QVariant(g.cell(r, 0)) : c == qtd ? QVariant(g.cell(r, 1).toDouble()) : row.at(c));
            if (!i.exec())
                qFatal("bench: cannot insert the item lines");
        }
    } else {
        Sql::Prepared i(tx.db(), insert);
        for (int r = 1; r < g.rowCount(); ++r) {
            QVariantList row = lines.rows.at(r - 1);
            row[produto] = g.cell(r, 0);
            row[qtd] = g.cell(r, 1).toDouble();
            i.run(row);
        }
    }
    QSqlQuery h(tx.db());
    h.prepare(QStringLiteral("update %1 set VALORPEDIDO = 0, QTDTOTAL = 0 where %2 = :P").arg(kind.headerTable, kind.numberColumn));
    h.bindValue(QStringLiteral(":P"), doc);
    h.exec();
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
