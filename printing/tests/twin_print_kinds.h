#pragma once
// The twins as their print tests seed them, for tables with a row per kind: the document, its
// number, its print kind, its PDF's name and the words its pages share with no other kind.
#include "bonus_fixture.h"
#include "quote_fixture.h"
#include "warranty_fixture.h"
#include "printing/bonus/bonus_print_kind.h"
#include "printing/quotes/quote_print_kind.h"

namespace printtest::twins {

// A twin as its print tests seed it: the document, its number, its print kind, the prefix of
// its PDF's name, the words that belong to other kinds' pages, whether its PDF is archival and
// how a failed request is said.
struct PrintedKind {
    const SalesDocumentKind& (*kind)();
    int number;
    const DocKind& (*print)();
    const char* pdfPrefix;
    QStringList never;
    bool archival;
    QString failure;
};

enum Kind { Bonus, Quote, Warranty };

inline const PrintedKind& printed(int k)
{
    static const PrintedKind kinds[] = {
        {&SalesDocumentKind::bonus, kBonus, &printkind::bonus, "B", {"Ped.:", "EU SOU O BOM", "Orçamento:", "Garantia:"}, false,
         "NÃO FOI POSSÍVEL IMPRIMIR A BONIFICAÇÃO 123 - "},
        // report 18 keeps the caption "Ped.:" over the quote's numbers
        {&SalesDocumentKind::quote, kQuote, &printkind::quote, "ORC",
         {"Ped.:", "Dt.Ped.", "EU SOU O BOM", "GG/GG", "Total de pares:"}, true,
         "NÃO FOI POSSÍVEL IMPRIMIR O ORÇAMENTO 4321 - "},
        {&SalesDocumentKind::warranty, kWarranty, &printkind::warranty, "G", {"Ped.:", "Dt.Ped.", "EU SOU O BOM", "Orçamento:"}, false,
         "NÃO FOI POSSÍVEL IMPRIMIR A GARANTIA 123 - "},
    };
    return kinds[k];
}

inline const char* kindName(int k)
{
    static const char* names[] = {"bonus", "quote", "warranty"};
    return names[k];
}

// What any row of the table seeded, taken out: one database serves the rows of every kind.
inline void unseedKinds(TestDb& db)
{
    unseedBonus(db);
    for (const int k : {Quote, Warranty})
        unseedAs(db, printed(k).kind(), printed(k).number);
}

inline TestDb& freshDocument(RowDb& rows, int k, int tipEnd)
{
    TestDb& db = rows.next(unseedKinds);
    seedAs(db, printed(k).kind(), printed(k).number, 3, tipEnd);
    return db;
}

// `set` (and what follows it: a where clause) on the kind's item rows, or its document's header.
inline void updateItems(TestDb& db, int k, const QString& set, const QVariantMap& values = {})
{
    const SalesDocumentKind& kind = printed(k).kind();
    db.exec(kind.headerDatabase, QStringLiteral("update %1 set ").arg(kind.itemTable) + set, values);
}
inline void updateHeader(TestDb& db, int k, const QString& set, const QVariantMap& values = {})
{
    const SalesDocumentKind& kind = printed(k).kind();
    QVariantMap v = values;
    v.insert(QStringLiteral("Number"), printed(k).number);
    db.exec(kind.headerDatabase, QStringLiteral("update %1 set ").arg(kind.headerTable) + set + QStringLiteral(" where PEDIDO = :Number"), v);
}

inline std::optional<report::PreparedReport> preview(TestDb& db, int k, int layout, PrintResult* res = nullptr)
{
    return previewAs(db, printed(k).kind(), layout, printed(k).number, res);
}

inline PrintResult print(TestDb& db, int k, int mode, int layout)
{
    return printAs(db, printed(k).kind(), mode, layout, printed(k).number);
}

// The previews a request shows.
inline int previewsOf(const std::function<void()>& request)
{
    int previews = 0;
    const auto sink = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
    request();
    report::setPreviewSink(sink);
    return previews;
}

inline QStringList pdfsIn(const QString& dir) { return QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

} // namespace printtest::twins
