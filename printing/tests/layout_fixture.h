#pragma once
// What the layout tests of every kind share: the company's size grids, the texts of a band,
// the title standing over a quantity, the steps of a recipe, and the paper and fonts of a PDF.
#include "print_fixture.h"
#include "printing/fill_steps.h"

#include <QRegularExpression>
#include <QtTest>

namespace printtest {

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

// Grid k's fifteen titles named by its letter ("b1".."b15"); grid 1 keeps the registry's
// stand-ins in sizes 3 to 6: ".", "..", " ." and empty.
inline QStringList namedSizeTitles(int k)
{
    QStringList names;
    for (int j = 1; j <= 15; ++j)
        names << QStringLiteral("%1%2").arg(QChar(u'a' + k - 1)).arg(j);
    if (k == 1) {
        names[2] = QStringLiteral(".");
        names[3] = QStringLiteral("..");
        names[4] = QStringLiteral(" .");
        names[5] = QString();
    }
    return names;
}

// The texts of one kind of band, page after page (or on one page), in print order.
inline QStringList bandTextList(const report::PreparedReport& pages, report::BandType band, int page = -1)
{
    QStringList out;
    for (const report::TextItem* t : bandTexts(pages, band, page))
        out << t->text;
    return out;
}

// The first text item of the band that reads `text`.
inline const report::TextItem* textItem(const report::PreparedReport& pages, report::BandType band, const QString& text)
{
    for (const report::TextItem* t : bandTexts(pages, band))
        if (t->text == text)
            return t;
    return nullptr;
}

// The text item printed right above `below` in its band (the title over a quantity).
inline const report::TextItem* titleOver(const report::PreparedReport& pages, const report::TextItem& below)
{
    const report::TextItem* best = nullptr;
    for (const report::TextItem* t : bandTexts(pages, below.band))
        if (qAbs(t->box.left() - below.box.left()) < 0.5 && t->box.top() < below.box.top() && t->box.top() > below.box.top() - 20)
            best = t;
    return best;
}

// The size grid of the first page's header over `grids` stored with namedSizeTitles, a seventh
// grid "ZZ7" beside them, and items 1 and 3 of grids "A" (41 at size 1) and "G" (73 at size 2):
// each stored grid's letter and titles up to `columns`, "." blank, "..", " ." and an empty
// title as they are, the seventh grid and the design texts nowhere; the items keep their letters
// and quantities.
inline void checkSizeTitleGrid(const report::PreparedReport& pages, int columns, const QList<int>& grids)
{
    const QStringList header = bandTextList(pages, report::BandType::PageHeader, 0);
    for (int k = 1; k <= 6; ++k) {
        const QString letter(QChar(u'A' + k - 1));
        QVERIFY2(header.contains(letter) == grids.contains(k), qPrintable(letter));
        const QString prefix(QChar(u'a' + k - 1));
        for (int j = 1; j <= 15; ++j) {
            const QString name = prefix + QString::number(j);
            const bool stored = grids.contains(k) && !(k == 1 && j >= 3 && j <= 6);
            QVERIFY2(header.contains(name) == (stored && j <= columns), qPrintable(name));
        }
    }
    // Only "." stands for an empty size: "..", " ." and an empty title print as they are.
    const bool first = grids.contains(1);
    QVERIFY(!header.contains(QStringLiteral(".")));
    QCOMPARE(header.contains(QStringLiteral("..")), first);
    QCOMPARE(header.contains(QStringLiteral(" .")), first);
    for (const char* never : {"ZZ7", "GG/GG"})
        QVERIFY2(!header.contains(QLatin1String(never)), never);
    // Rows without a grid: their letter and every title blank; grid 1's "." one more.
    QCOMPARE(header.count(QStringLiteral(" ")), (6 - int(grids.size())) * (columns + 1) + (first ? 1 : 0));
    const QStringList rows = bandTextList(pages, report::BandType::MasterData);
    for (const char* printed : {"A", "G", "41", "73"})
        QVERIFY2(rows.contains(QLatin1String(printed)), printed);
}

inline QStringList recipeStepIds(const QVector<RecipeStep>& steps)
{
    QStringList ids;
    for (const RecipeStep& s : steps)
        ids << s.id;
    return ids;
}

inline const RecipeStep* stepNamed(const QVector<RecipeStep>& steps, const char* id)
{
    for (const RecipeStep& s : steps)
        if (s.id == QLatin1String(id))
            return &s;
    return nullptr;
}

// The recipe `kind` dispatches `layout`/`variant` to: none where `report` is empty, else one
// naming `report` and `fill` whose steps the library knows. A mismatch fails the test; null
// when there is nothing more to check.
inline const Recipe* dispatchedRecipe(const QString& kind, int layout, int variant, const QString& report, const QString& fill)
{
    const Recipe* r = printkind::find(kind, layout, variant);
    [&] {
        if (report.isEmpty()) {
            QVERIFY(!r);
            return;
        }
        QVERIFY(r);
        QCOMPARE(r->templateName, report);
        QCOMPARE(r->fill, fill);
        for (const RecipeStep& s : r->steps)
            QVERIFY2(fillsteps::known(s.id), qPrintable(s.id));
        for (const RecipeStep& s : r->prePrint)
            QVERIFY2(fillsteps::knownPrePrint(s.id), qPrintable(s.id));
    }();
    return report.isEmpty() || QTest::currentTestFailed() ? nullptr : r;
}

// The paper of each layout's templates, in millimetres.
inline QSizeF layoutPaper(int layout)
{
    if (layout == 3)
        return {297, 210};
    if (layout == 12 || layout == 13 || layout == 14 || layout == 16)
        return {297, 220};
    if (layout == 17 || layout == 19)
        return {220, 297};
    return {210, 297};
}

// The PDF's pages are `paper` (millimetres) and every font is embedded.
inline void checkPaperAndFonts(const QString& pdf, const QSizeF& paper)
{
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    const QSizeF mm(size.captured(1).toDouble() * 25.4 / 72, size.captured(2).toDouble() * 25.4 / 72);
    QVERIFY2(qAbs(mm.width() - paper.width()) < 1 && qAbs(mm.height() - paper.height()) < 1, qPrintable(info));
    const QString fonts = toolOutput(QStringLiteral("pdffonts"), {pdf});
    const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!lines.isEmpty());
    for (const QString& l : lines)
        QVERIFY2(l.contains(QStringLiteral(" yes ")), qPrintable(fonts));
}

} // namespace printtest
