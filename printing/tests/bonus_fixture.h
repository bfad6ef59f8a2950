#pragma once
// A seeded bonus for the bonus print tests: the registries and rows of printtest::seedOrder,
// the header and items copied into the bonus tables under their own number.
#include "print_fixture.h"
#include "platform/report/report_preview.h"
#include "orders/model/sales_document_kind.h"
#include "printing/document_printer.h"

#include <optional>

namespace printtest {

constexpr int kBonus = 123;

// Bonus kBonus of customer 15 at company 7 with `items` items ("CAMISA POLO 1" with the
// complement "AZUL", then ".."), PEDSEQREP 55, DESMUL "5+3", no IPI, a note with "–" and
// quotes in Windows-1252.
inline void seedBonus(TestDb& db, int items = 3, const QVariant& tipEnd = 0)
{
    seedOrder(db, items, tipEnd);
    const auto copy = [&db](const char* to, const char* from, const char* columns) {
        const QString cols = QString::fromLatin1(columns);
        db.exec(DbId::Main, QStringLiteral("insert into %1 (PEDIDO, %3) select cast(:Bonus as integer), %3 from %2 where PEDIDO = 1")
                                .arg(QLatin1String(to), QLatin1String(from), cols),
                {{"Bonus", kBonus}});
    };
    copy("BONIFCAP", "CAPPED", "CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOTRANSPORTADORA, CODIGOVENDEDOR, DATAPEDIDO, VALORPEDIDO, TOTIPI, "
                               "TOTDES, DESMUL, CONDICAOPAGAMENTO, OBSERVACAO, PEDSEQREP, REDESPACHE");
    copy("BONIFCOR", "IMPPED", "FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, COMPLEMENTO, UNIDADE, QTDTOTAL, "
                               "VALORDIGITADO, PRECOUNITARIO, PRECOTOTAL, PERCDES, IPIPER");
}

// Takes out what seedBonus and the rows of a step table put in (company 7's options, grids and
// customer numbers, customer 15's e-invoice row), so that one database serves a table's rows:
// after it the database holds what a fresh copy does.
inline void unseedBonus(TestDb& db)
{
    unseedOrder(db);
    db.exec(DbId::Main, QStringLiteral("delete from BONIFCOR where PEDIDO = :Bonus"), {{"Bonus", kBonus}});
    db.exec(DbId::Main, QStringLiteral("delete from BONIFCAP where PEDIDO = :Bonus"), {{"Bonus", kBonus}});
}

// The bonus seeded afresh on a table's shared database.
inline TestDb& freshBonus(RowDb& rows, int tipEnd = 0)
{
    TestDb& db = rows.next(unseedBonus);
    seedBonus(db, 3, tipEnd);
    return db;
}

// One request of the seeded bonus through its windows' print.
inline PrintResult printBonus(TestDb& db, int mode, int layout, int number = kBonus)
{
    return DocumentPrinter(&db.dm()).printDocument(SalesDocumentKind::bonus(), mode, {number, 7, layout});
}

// The pages of one preview request of the seeded bonus (mode 0), or nothing when it did not
// print; `result` gets the request's outcome.
inline std::optional<report::PreparedReport> previewBonus(TestDb& db, int layout, PrintResult* result = nullptr,
                                                          int number = kBonus)
{
    std::optional<report::PreparedReport> pages;
    const auto old = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p; });
    const PrintResult r = printBonus(db, 0, layout, number);
    report::setPreviewSink(old);
    if (result)
        *result = r;
    return pages;
}

} // namespace printtest
