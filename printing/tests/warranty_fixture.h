#pragma once
// A seeded warranty claim for the warranty print tests: the registries and rows of
// printtest::seedOrder, order 1's header and items copied into the claim tables (transfer
// database) under the claim's own number.
#include "quote_fixture.h"
#include "printing/warranty/warranty_print_kind.h"

namespace printtest {

constexpr int kWarranty = 123;

// Order 1's rows copied as claim `number`'s, column for column.
inline void copyOrderAsWarranty(TestDb& db, int number) { copyOrderAs(db, SalesDocumentKind::warranty(), number); }

// Claim kWarranty of customer 15 at company 7 with `items` items, PEDSEQREP 55, DESMUL "5+3",
// no IPI.
inline void seedWarranty(TestDb& db, int items = 3, const QVariant& tipEnd = 0)
{
    seedAs(db, SalesDocumentKind::warranty(), kWarranty, items, tipEnd);
}

// Takes out what seedWarranty and the rows of a table put in (company 7's classes too).
inline void unseedWarranty(TestDb& db)
{
    unseedAs(db, SalesDocumentKind::warranty(), kWarranty);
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
    return printAs(db, SalesDocumentKind::warranty(), mode, layout, number);
}

// The pages of one preview request of claim `number`, or nothing when it did not print.
inline std::optional<report::PreparedReport> previewWarranty(TestDb& db, int layout, PrintResult* result = nullptr,
                                                              int number = kWarranty)
{
    return previewAs(db, SalesDocumentKind::warranty(), layout, number, result);
}

} // namespace printtest
