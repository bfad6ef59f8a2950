#pragma once
// What the item import and best-seller cases of both document kinds share: their catalogue and
// six months of documents, the items workbook (code and quantity, a title line and then one
// line per item, every 37th product of the catalogue), the lines its import writes, the timed
// import and its bare baseline, and the best sellers' bare grouped query.
#include "bench/bench_timing.h"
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

// Product codes "P000001" on.
inline QString itemCode(int s) { return QStringLiteral("P%1").arg(s, 6, 10, QLatin1Char('0')); }

// Products 1..count of company 2 and class 1 in one transaction: coded itemCode(s), described
// "PRODUTO s", priced 10 with 5% IPI, sold in pieces, active; `extraColumns` (", SUBTRI") and
// `extraValues` (", 2") add columns of one value for all.
inline void insertItemProducts(const QSqlDatabase& trans, int count, const QString& extraColumns = {},
                               const QString& extraValues = {})
{
    TxGuard tx(trans);
    QSqlQuery p(tx.db());
    p.prepare(QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, "
                             "PRECO_VENDA, PERCIPI%1, ATIVADO, UNIDADE) values (2, 1, :S, :C, :D, 10, 5%2, 0, 'PC')")
                  .arg(extraColumns, extraValues));
    for (int s = 1; s <= count; ++s) {
        p.bindValue(QStringLiteral(":S"), s);
        p.bindValue(QStringLiteral(":C"), itemCode(s));
        p.bindValue(QStringLiteral(":D"), QStringLiteral("PRODUTO %1").arg(s));
        p.exec();
    }
    tx.commit();
}

// Line `line` of document `doc`: product `s` of `qty`, through an item insert that binds :P
// (document), :S (product), :L (line), :C (code), :Q (quantity) and :D (description).
inline void insertItemLine(QSqlQuery& insert, int doc, int line, int s, int qty)
{
    insert.bindValue(QStringLiteral(":P"), doc);
    insert.bindValue(QStringLiteral(":S"), s);
    insert.bindValue(QStringLiteral(":L"), line);
    insert.bindValue(QStringLiteral(":C"), itemCode(s));
    insert.bindValue(QStringLiteral(":Q"), qty);
    insert.bindValue(QStringLiteral(":D"), QStringLiteral("PRODUTO %1").arg(s));
    insert.exec();
}

// Six months of `documents` documents of company 2 in `kind`'s tables, numbered from 1000, a
// day apart back from today over 180 days, every third for customer 5 and the rest for 6,
// each with `lines` lines spread over the first 3000 products, through `itemInsert` (the
// binds of insertItemLine); one transaction.
inline void insertHistory(const QSqlDatabase& main, const SalesDocumentKind& kind, const QString& itemInsert,
                          int documents, int lines)
{
    TxGuard tx(main);
    QSqlQuery h(tx.db()), i(tx.db());
    h.prepare(QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PERNFPF, DATAPEDIDO) "
                             "values (:P, :C, 2, 0, :D)").arg(kind.headerTable));
    i.prepare(itemInsert);
    const QDate today = QDate::currentDate();
    for (int o = 0; o < documents; ++o) {
        const int pedido = 1000 + o;
        h.bindValue(QStringLiteral(":P"), pedido);
        h.bindValue(QStringLiteral(":C"), o % 3 == 0 ? 5 : 6);
        h.bindValue(QStringLiteral(":D"), today.addDays(-(o % 180)));
        h.exec();
        for (int l = 1; l <= lines; ++l)
            insertItemLine(i, pedido, l, 1 + (o * 7 + l * 131) % 3000, 1 + l);
    }
    tx.commit();
}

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

// The panel's context on document `doc` of `kind` for `company` and `customer`.
inline ItemPanelContext importContext(TDMTab& dm, const SalesDocumentKind& kind, int doc, int company, int customer)
{
    ItemPanelContext ctx;
    ctx.dm = &dm;
    ctx.kind = &kind;
    ctx.order = doc;
    ctx.company = company;
    ctx.customer = customer;
    return ctx;
}

// The lines and their discounts taken out of the context's document again.
inline void clearImportedLines(const ItemPanelContext& ctx)
{
    const SalesDocumentKind& kind = *ctx.kind;
    for (const QString& table : {kind.discountTable, kind.itemTable})
        Sql::exec(ctx.dm->db(kind.headerDatabase), QStringLiteral("delete from %1 where PEDIDO = :P").arg(table),
                  {{QStringLiteral("P"), ctx.order}});
}

// The columns as the user sets them before "Processa": code in A, quantity in B.
inline void mapCodeAndQuantity(ExcelItemImport& imp)
{
    imp.ensureMap();
    imp.map().setColumn(ExcelItemImport::Codigo, 1);
    imp.map().setColumn(ExcelItemImport::Quantidade, 2);
}

// The import of the workbook at `path` into the context's document, as the panel holds it:
// the map is made when the panel opens and set by the user before "Processa"; each run reads
// the workbook and imports it, into the document emptied untimed. The lines the last run stored.
inline int timeItemImport(benchmark::State& state, const ItemPanelContext& ctx, const QString& path)
{
    MessageRecorder quiet;
    ExcelErrorBook errors;
    ExcelItemImport imp(ctx, errors);
    mapCodeAndQuantity(imp);
    int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearImportedLines(ctx);
        state.ResumeTiming();
        stored = imp.run(sheet::readWorkbook(path), {QStringLiteral("2"), false}).stored;
    }
    return stored;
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
    clearImportedLines(ctx);
    ctx.calculate = [] { return true; };
    ctx.itemsAdded = nullptr;
    MessageRecorder quiet;
    ExcelErrorBook errors;
    ExcelItemImport imp(ctx, errors);
    mapCodeAndQuantity(imp);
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
    clearImportedLines(ctx);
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

// readSheetAndInsertBare into the context's document once per iteration, the document emptied
// untimed before each.
inline void timeReadAndInsertBare(benchmark::State& state, const ItemPanelContext& ctx, const QString& path,
                                  const ImportedLines& lines, Binding binding)
{
    for (auto _ : state) {
        state.PauseTiming();
        clearImportedLines(ctx);
        state.ResumeTiming();
        readSheetAndInsertBare(*ctx.dm, path, *ctx.kind, ctx.order, lines, binding);
    }
    state.counters["items"] = double(lines.rows.size());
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
