#pragma once
// A seeded warranty claim for the warranty print tests: the registries and rows of
// printtest::seedOrder, order 1's header and items copied into the claim tables (transfer
// database) under the claim's own number.
#include "quote_fixture.h"
#include "printing/warranty/warranty_print_kind.h"

#include <QSqlRecord>

namespace printtest {

constexpr int kWarranty = 123;

// Order 1's rows copied as claim `number`'s, column for column.
inline void copyOrderAsWarranty(TestDb& db, int number)
{
    const auto copy = [&](const char* to, const char* from, const QStringList& cols) {
        QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                                QStringLiteral("select %1 from %2 where PEDIDO = 1").arg(cols.join(u','), QLatin1String(from)));
        while (q.next()) {
            QVariantMap values{{QStringLiteral("PEDIDO"), number}};
            QStringList params{QStringLiteral(":PEDIDO")};
            for (int i = 0; i < cols.size(); ++i) {
                values.insert(cols[i], q.value(i));
                params << u':' + cols[i];
            }
            db.exec(DbId::Trans, QStringLiteral("insert into %1 (PEDIDO, %2) values (%3)").arg(QLatin1String(to), cols.join(u','), params.join(u',')),
                    values);
        }
    };
    copy("GARCAP", "CAPPED",
         {"CODIGOCLIENTE", "CODIGOFORNECEDOR", "CODIGOTRANSPORTADORA", "CODIGOVENDEDOR", "DATAPEDIDO", "VALORPEDIDO", "TOTIPI",
          "TOTDES", "DESMUL", "CONDICAOPAGAMENTO", "OBSERVACAO", "PEDSEQREP", "REDESPACHE"});
    copy("GARCOR", "IMPPED",
         {"FORNECEDOR", "CLASSE", "SEQUSUARIO", "COR", "SEQ", "ITEM", "PRODUTO", "DESCRICAO", "COMPLEMENTO", "UNIDADE", "QTDTOTAL",
          "VALORDIGITADO", "PRECOUNITARIO", "PRECOTOTAL", "PERCDES", "IPIPER"});
}

// Claim kWarranty of customer 15 at company 7 with `items` items, PEDSEQREP 55, DESMUL "5+3",
// no IPI.
inline void seedWarranty(TestDb& db, int items = 3, const QVariant& tipEnd = 0)
{
    seedOrder(db, items, tipEnd);
    copyOrderAsWarranty(db, kWarranty);
}

// Takes out what seedWarranty and the rows of a table put in (company 7's classes too).
inline void unseedWarranty(TestDb& db)
{
    unseedOrder(db);
    db.exec(DbId::Trans, QStringLiteral("delete from GARCOR where PEDIDO = :P"), {{"P", kWarranty}});
    db.exec(DbId::Trans, QStringLiteral("delete from GARCAP where PEDIDO = :P"), {{"P", kWarranty}});
    db.exec(DbId::Trans, QStringLiteral("delete from CLASSE where REPRESENTADA = 7"));
}

// The claim seeded afresh on a table's shared database.
inline TestDb& freshWarranty(RowDb& rows, int items = 3, const QVariant& tipEnd = 0)
{
    TestDb& db = rows.next(unseedWarranty);
    seedWarranty(db, items, tipEnd);
    return db;
}

inline void positionWarranty(TestDb& db, int number)
{
    db.dm().Q(QStringLiteral("QGarCap")).open(QStringLiteral("select * from GARCAP where PEDIDO = :P"), {{"P", number}});
}

// One request of claim `number` through the document printer, as the claim's windows ask.
inline PrintResult printWarranty(TestDb& db, int mode, int layout, int number = kWarranty)
{
    return DocumentPrinter(&db.dm()).printDocument(SalesDocumentKind::warranty(), mode, {number, 7, layout});
}

// The pages of one preview request of claim `number`, or nothing when it did not print.
inline std::optional<report::PreparedReport> previewWarranty(TestDb& db, int layout, PrintResult* result = nullptr,
                                                              int number = kWarranty)
{
    std::optional<report::PreparedReport> pages;
    const auto old = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p; });
    const PrintResult r = printWarranty(db, 0, layout, number);
    report::setPreviewSink(old);
    if (result)
        *result = r;
    return pages;
}

} // namespace printtest
