#pragma once
// A seeded quote for the quote print tests: the registries and rows of printtest::seedOrder,
// the header and items copied into the quote tables under their own number.
#include "kind_print_fixture.h"
#include "registries/option_string.h"

namespace printtest {

constexpr int kQuote = 4321;

// Quote kQuote of customer 15 at company 7 with `items` items ("CAMISA POLO 1" with the
// complement "AZUL", then ".."), PEDSEQREP 55, DESMUL "5+3", no IPI.
inline void seedQuote(TestDb& db, int items = 3, const QVariant& tipEnd = 0)
{
    seedAs(db, SalesDocumentKind::quote(), kQuote, items, tipEnd);
}

// The caption over the quote's numbers in each report of the quote set.
inline QString quoteCaption(const QString& report)
{
    static const QHash<QString, QString> captions{{"frxReport18", "Ped.:"}, {"frxReport23", "Orc.:"}, {"frxReport24", "Orçam.:"},
                                                  {"frxReport25", "Orc.:"}, {"frxReport26", "Orc.:"}, {"frxReport29", "Orc.:"},
                                                  {"frxReport30", "Orc:"}};
    return captions.value(report, QStringLiteral("Orçamento:"));
}

// A company option of company 7 set to c.
inline void setQuoteOption(TDMTab& dm, int position, QChar c)
{
    setCompanyOption(dm, position, c);
}

// One request of the seeded quote through the quote's own windows' print.
inline PrintResult printQuote(TestDb& db, int mode, int layout)
{
    return printAs(db, SalesDocumentKind::quote(), mode, layout, kQuote);
}

// The pages of one preview request of the seeded quote (mode 0), or nothing when it did not
// print; `result` gets the request's outcome.
inline std::optional<report::PreparedReport> previewQuote(TestDb& db, int layout, PrintResult* result = nullptr)
{
    return previewAs(db, SalesDocumentKind::quote(), layout, kQuote, result);
}

// The customer line of the seeded customer 15 as the pages print it; empty: none.
inline QString customerLine(const report::PreparedReport& pages)
{
    for (const QString& t : pageTexts(pages))
        if (t.endsWith(QStringLiteral(" - LOJA CENTRAL LTDA")))
            return t;
    return {};
}

} // namespace printtest
