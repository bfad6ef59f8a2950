#pragma once
// A seeded document of any kind for the print tests: the registries and rows of
// printtest::seedOrder, order 1's header and items copied into the kind's tables (in the kind's
// database) under the document's own number, and one print or preview request of it.
#include "print_fixture.h"
#include "orders/model/sales_document_kind.h"
#include "platform/report/report_preview.h"
#include "printing/document_printer.h"

#include <optional>

namespace printtest {

// The header and item columns a twin's copy of order 1 carries.
inline const QStringList& copiedHeaderColumns()
{
    static const QStringList cols{"CODIGOCLIENTE", "CODIGOFORNECEDOR", "CODIGOTRANSPORTADORA", "CODIGOVENDEDOR", "DATAPEDIDO",
                                  "VALORPEDIDO", "TOTIPI", "TOTDES", "DESMUL", "CONDICAOPAGAMENTO", "OBSERVACAO", "PEDSEQREP",
                                  "REDESPACHE"};
    return cols;
}
inline const QStringList& copiedItemColumns()
{
    static const QStringList cols{"FORNECEDOR", "CLASSE", "SEQUSUARIO", "COR", "SEQ", "ITEM", "PRODUTO", "DESCRICAO", "COMPLEMENTO",
                                  "UNIDADE", "QTDTOTAL", "VALORDIGITADO", "PRECOUNITARIO", "PRECOTOTAL", "PERCDES", "IPIPER"};
    return cols;
}

// Order 1's rows copied as document `number` of `kind`, column for column: in one statement
// where the kind's tables are the order's file, row by row where they are another.
inline void copyOrderAs(TestDb& db, const SalesDocumentKind& kind, int number)
{
    const auto copy = [&](const QString& to, const QString& from, const QStringList& cols) {
        if (kind.headerDatabase == DbId::Main) {
            db.exec(DbId::Main, QStringLiteral("insert into %1 (PEDIDO, %3) select cast(:P as integer), %3 from %2 where PEDIDO = 1")
                                    .arg(to, from, cols.join(u", ")),
                    {{"P", number}});
            return;
        }
        QSqlQuery q = Sql::exec(db.dm().db(DbId::Main), QStringLiteral("select %1 from %2 where PEDIDO = 1").arg(cols.join(u','), from));
        while (q.next()) {
            QVariantMap values{{QStringLiteral("PEDIDO"), number}};
            QStringList params{QStringLiteral(":PEDIDO")};
            for (int i = 0; i < cols.size(); ++i) {
                values.insert(cols[i], q.value(i));
                params << u':' + cols[i];
            }
            db.exec(kind.headerDatabase,
                    QStringLiteral("insert into %1 (PEDIDO, %2) values (%3)").arg(to, cols.join(u','), params.join(u',')), values);
        }
    };
    copy(kind.headerTable, QStringLiteral("CAPPED"), copiedHeaderColumns());
    copy(kind.itemTable, QStringLiteral("IMPPED"), copiedItemColumns());
}

// Document `number` of `kind` for customer 15 at company 7 with `items` items, from seedOrder.
inline void seedAs(TestDb& db, const SalesDocumentKind& kind, int number, int items = 3, const QVariant& tipEnd = 0)
{
    seedOrder(db, items, tipEnd);
    copyOrderAs(db, kind, number);
}

// Takes out what seedAs put in, so that a database serves the next row of a table as a fresh
// copy holds it.
inline void unseedAs(TestDb& db, const SalesDocumentKind& kind, int number)
{
    unseedOrder(db);
    for (const QString& table : {kind.itemTable, kind.headerTable})
        db.exec(kind.headerDatabase, QStringLiteral("delete from %1 where PEDIDO = :P").arg(table), {{"P", number}});
}

// One request of document `number` of `kind` through the document printer, as its windows ask.
inline PrintResult printAs(TestDb& db, const SalesDocumentKind& kind, int mode, int layout, int number)
{
    return DocumentPrinter(&db.dm()).printDocument(kind, mode, {number, 7, layout});
}

// The pages of one preview request (mode 0) of document `number` of `kind`, or nothing when it
// did not print; `result` gets the request's outcome.
inline std::optional<report::PreparedReport> previewAs(TestDb& db, const SalesDocumentKind& kind, int layout, int number,
                                                       PrintResult* result = nullptr)
{
    std::optional<report::PreparedReport> pages;
    const auto old = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p; });
    const PrintResult r = printAs(db, kind, 0, layout, number);
    report::setPreviewSink(old);
    if (result)
        *result = r;
    return pages;
}

} // namespace printtest
