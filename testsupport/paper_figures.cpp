/*
 * Judges the figures on a printed page by geometry: words are grouped into rows, then each row's
 * money figures are compared for height, baseline and distance to their neighbours. paperFaults()
 * drives it, taking rows from pdfRows() and, for the widest values, a minimum height from
 * fivePointHeight(). That minimum is measured by printing a sample through the same report engine,
 * so both heights come from the same reader.
 */
#include "testsupport/paper_figures.h"

#include "platform/report/report.h"
#include "platform/report/template.h"

#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace kqtest {

namespace {

// A word that carries a figure with places (digits, a comma, two digits), whole or not.
bool carriesFigure(const QString& w)
{
    // Looser than wholeFigure() on purpose: "R$10,00" matches here and fails there, which is how
    // paperFaults() finds a figure stuck to other text.
    static const QRegularExpression places(QStringLiteral("\\d,\\d\\d"));
    return places.match(w).hasMatch();
}

// A figure as the formats print it, alone in its word.
bool wholeFigure(const QString& w)
{
    // Both "1.234,56" and "1234,56" pass; "1.23,45" does not, as a dot must be followed by three
    // digits.
    static const QRegularExpression figure(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})*|\\d+),\\d{1,4}$"));
    return figure.match(w).hasMatch();
}

int integerDigits(const QString& w)
{
    // Expects a word that passed wholeFigure(), so a comma is there. "-1.234,56" counts 4.
    const QStringView whole = QStringView(w).left(w.indexOf(u','));
    return int(std::count_if(whole.cbegin(), whole.cend(), [](QChar c) { return c.isDigit(); }));
}

} // namespace

QList<QList<PdfWord>> pdfRows(QList<PdfWord> words)
{
    // Sorting by middle first makes the rows come out from top to bottom.
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.center().y() < b.box.center().y(); });
    QList<QList<PdfWord>> rows;
    for (const PdfWord& w : words) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QList<PdfWord>& r) {
            const QRectF& first = r.first().box;
            // Heights of 10 and 6 share a row when their middles are less than 3 apart. Comparing
            // with the row's first word, not its latest, keeps a row from drifting down the page.
            return std::abs(first.center().y() - w.box.center().y()) < std::min(first.height(), w.box.height()) / 2;
        });
        if (row != rows.end())
            *row << w;
        else
            rows << QList<PdfWord>{w};
    }
    for (QList<PdfWord>& row : rows)
        std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    return rows;
}

double fivePointHeight(const QString& face)
{
    // each face printed at 5 pt by the engine, as the templates name it: its PDF family's box
    static const QHash<QString, double> heights = [] {
        // Filled once, at the first call, because each face costs a printed PDF and a run of the
        // text tools.
        QHash<QString, double> out;
        QTemporaryDir dir;
        for (const char* name : {"Arial", "Tahoma", "Segoe UI Light"}) {
            const QString tpl = QStringLiteral(R"({"name": "Cinco", "page": {"paper": "A4", "margins": 10},
                "font": {"name": "%1", "size": 5}, "bands": [{"type": "reportTitle", "name": "T", "height": 40, "objects": [
                {"type": "text", "name": "Valor", "left": 0, "top": 0, "width": 400, "height": 20,
                 "text": "9.999.999.999.999,99"}]}]})")
                                    .arg(QLatin1String(name));
            report::Report r{report::parseTemplate(tpl.toUtf8(), QStringLiteral("cinco.json"))};
            const QString path = dir.filePath(QStringLiteral("cinco-%1.pdf").arg(QLatin1String(name)));
            r.prepare().writePdf(path, false);
            const QList<PdfWord> words = pdfWords(path, 1, true);
            // A sample that does not read back as one word with a known face is left out.
            if (words.size() == 1 && !words.first().face.isEmpty())
                out.insert(words.first().face, words.first().box.height());
        }
        return out;
    }();
    if (heights.isEmpty())
        return 0;
    // a bold cut takes its face's height
    for (const QString& f : {face, QString(face).remove(QLatin1String("Bold")).remove(QRegularExpression(QStringLiteral("-$")))})
        if (heights.contains(f))
            return heights.value(f);
    // Reached when neither the face nor its plain form was measured; "LiberationSans-Bold" is
    // first tried as "LiberationSans". The smallest height keeps the limit from being too strict
    // for an unknown face.
    return *std::min_element(heights.cbegin(), heights.cend());
}

QStringList paperFaults(const QString& pdf, const PaperValues& v)
{
    const double mm = 72 / 25.4;
    QStringList faults;
    // Without any measured height the minimum would be 0 and no figure could fall below it.
    if (fivePointHeight() <= 0)
        return {QStringLiteral("a altura de 5 pt não foi lida")};
    int counted = 0;
    for (const QList<PdfWord>& row : pdfRows(pdfWords(pdf, 1, true))) {
        QList<PdfWord> money;
        for (const PdfWord& w : row) {
            if (!carriesFigure(w.text))
                continue;
            if (!wholeFigure(w.text)) {
                // The word is left out of the money figures but still takes part in the distance
                // check below.
                faults << QStringLiteral("\"%1\" não é um número só").arg(w.text);
                continue;
            }
            if (v.notMoney.contains(w.text))
                continue;
            if (v.widest && v.moneyDigits > 0 && integerDigits(w.text) != v.moneyDigits)
                faults << QStringLiteral("\"%1\" partido ou cortado").arg(w.text);
            money << w;
        }
        if (money.isEmpty())
            continue;
        ++counted;
        // the row's reference, or its tallest money figure, sets its size
        const PdfWord* reference = nullptr;
        // Starts one past the last index, so the first reference found is accepted and later ones
        // only with a lower index. With references "12,50" and "9,00", a row reading "9,00 12,50"
        // takes its size from "12,50".
        qsizetype rank = v.references.size();
        double size = 0;
        for (const PdfWord& w : money) {
            size = std::max(size, w.box.height());
            const qsizetype k = v.references.indexOf(w.text);
            if (k >= 0 && k < rank) {
                rank = k;
                reference = &w;
            }
        }
        if (reference && !v.widest)
            size = reference->box.height();
        const PdfWord* line = nullptr; // the first money figure of the row's size: its baseline
        for (const PdfWord& w : money) {
            // For a size of 10 pt, heights from 9.5 to 10.5 pass.
            if (!v.widest && std::abs(w.box.height() - size) > 0.05 * size)
                faults << QStringLiteral("%1 a %2 pt de altura, a linha a %3").arg(w.text).arg(w.box.height()).arg(size);
            if (const double floor = fivePointHeight(w.face); v.widest && w.box.height() < floor - 0.01)
                faults << QStringLiteral("%1 a %2 pt de altura, 5 pt de %3 são %4").arg(w.text).arg(w.box.height()).arg(w.face).arg(floor);
            // The bottom of the box stands in for the baseline, which only compares well between
            // figures of nearly the same height.
            if (std::abs(w.box.height() - size) >= 0.2)
                continue;
            if (!line)
                line = &w;
            else if (std::abs(w.box.bottom() - line->box.bottom()) > 0.3 * mm)
                faults << QStringLiteral("%1 fora da linha de %2").arg(w.text, line->text);
        }
        // a figure and the word beside it
        const auto figureLike = [&](const QString& t) { return carriesFigure(t) || v.notMoney.contains(t); };
        for (qsizetype i = 1; i < row.size(); ++i) {
            // Two plain words side by side may stand at any distance.
            if (!figureLike(row[i - 1].text) && !figureLike(row[i].text))
                continue;
            const double gap = row[i].box.left() - row[i - 1].box.right();
            // 1 mm is about 2.83 pt, so the limit is near 2.78. Overlapping words give a negative
            // gap and are reported too.
            if (gap < mm - 0.05)
                faults << QStringLiteral("\"%1\" e \"%2\" a %3 pt").arg(row[i - 1].text, row[i].text).arg(gap, 0, 'f', 2);
        }
    }
    // A PDF that could not be read yields no rows and ends here, instead of passing with an empty
    // list.
    if (counted == 0)
        faults << QStringLiteral("nenhum valor na página");
    return faults;
}

} // namespace kqtest
