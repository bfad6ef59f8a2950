#pragma once
// What the layout tests of every kind share: the company's size grids, the texts of a band,
// the title standing over a quantity, the steps of a recipe, and the paper and fonts of a PDF.
#include "print_fixture.h"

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
