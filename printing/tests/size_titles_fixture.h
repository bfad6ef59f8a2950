#pragma once
// Size grids of company 7 and the texts of prepared pages by band, for the tests of the layouts
// that print size titles (the company's grids in the page header, or each item's own).
#include "print_fixture.h"

namespace printtest {

// The texts of one kind of band, page after page (or on one page), in print order.
inline QStringList bandTextList(const report::PreparedReport& pages, report::BandType band, int page = -1)
{
    QStringList out;
    for (const report::TextItem* t : bandTexts(pages, band, page))
        out << t->text;
    return out;
}

// Grid k of company 7 with `titles` from T1 on.
inline void insertSizeGrid(TestDb& db, int k, const QStringList& titles)
{
    QVariantMap values{{"Seq", k}};
    QStringList columns, params;
    for (int j = 1; j <= titles.size(); ++j) {
        columns << QStringLiteral("T%1").arg(j);
        params << QStringLiteral(":T%1").arg(j);
        values.insert(QStringLiteral("T%1").arg(j), titles[j - 1]);
    }
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, %1) values (7, :Seq, %2)").arg(columns.join(u','), params.join(u',')),
            values);
}

// The first text of a band kind that reads `text`; null when none does.
inline const report::TextItem* bandTextItem(const report::PreparedReport& pages, report::BandType band, const QString& text)
{
    for (const report::TextItem* t : bandTexts(pages, band))
        if (t->text == text)
            return t;
    return nullptr;
}

// The text printed right above `below` in its band (the title over a quantity).
inline const report::TextItem* textRightAbove(const report::PreparedReport& pages, const report::TextItem& below)
{
    const report::TextItem* best = nullptr;
    for (const report::TextItem* t : bandTexts(pages, below.band))
        if (qAbs(t->box.left() - below.box.left()) < 0.5 && t->box.top() < below.box.top() && t->box.top() > below.box.top() - 20)
            best = t;
    return best;
}

} // namespace printtest
