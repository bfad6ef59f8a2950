#pragma once
// What the tests of the order copies' previews share: the seeded company's layout, the pages a
// print hands to the preview, and how two prints' texts compare.
#include "quote_fixture.h"
#include "printing/document_printer.h"

#include <optional>

namespace printtest {

using Pages = std::optional<report::PreparedReport>;

inline void setCopyCompany(TestDb& db, const QVariant& layout, const QVariant& tipEnd = 0)
{
    db.exec(DbId::Trans, "update REPRES set TIPORELATORIO = :L, TIPEND = :T where CODIGO = 7", {{"L", layout}, {"T", tipEnd}});
}

// The pages `print` hands to the preview; none when it previews nothing.
template <typename F>
Pages capture(F&& print)
{
    Pages pages;
    const auto old = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p; });
    print();
    report::setPreviewSink(old);
    return pages;
}

// An order copy previewed by `entry` (DocumentPrinter::PrintOrder095, PrintOrder042).
inline Pages previewCopy(TestDb& db, OutputOutcome (DocumentPrinter::*entry)(int), int number = 1,
                         OutputOutcome* outcome = nullptr)
{
    DocumentPrinter printer(&db.dm());
    OutputOutcome o;
    Pages pages = capture([&] { o = (printer.*entry)(number); });
    if (outcome)
        *outcome = o;
    return pages;
}

// The entries one list has beyond the other, each counted as often as it stands.
inline QStringList beyond(QStringList a, const QStringList& b)
{
    for (const QString& t : b)
        a.removeOne(t);
    return a;
}

// The seeded order's item number 3 printed in the item band.
inline bool itemNumbersShown(const report::PreparedReport& pages)
{
    for (const report::TextItem* t : bandTexts(pages, report::BandType::MasterData))
        if (t->text.trimmed() == u"3")
            return true;
    return false;
}

} // namespace printtest
