#pragma once
// The figures of a PDF page read back by poppler (pdftotext -bbox): each number as a word with its
// box in points, to measure the size it printed at.
#include "testsupport/pdf_text.h"

#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <vector>

namespace reporttests {

struct PdfFigure {
    QString text;
    QRectF box;
};

// The numbers of the page (amounts, quantities, shares: digits with their grouping and places).
inline std::vector<PdfFigure> pdfFigures(const QString& pdf, int page = 1)
{
    static const QRegularExpression number(QStringLiteral("^\\d{1,3}(\\.\\d{3})*(,\\d+)?$"));
    std::vector<PdfFigure> out;
    for (const kqtest::PdfWord& w : kqtest::pdfWords(pdf, page))
        if (number.match(w.text).hasMatch())
            out.push_back({w.text, w.box});
    return out;
}

// The smallest figure of the page, against the size most figures print at (the median height):
// a cell left small prints its every value small.
inline QString smallFigure(const QString& pdf, double share = 0.85)
{
    std::vector<PdfFigure> f = pdfFigures(pdf);
    if (f.empty())
        return QStringLiteral("nenhum número na página");
    std::vector<double> heights;
    for (const PdfFigure& x : f)
        heights.push_back(x.box.height());
    std::nth_element(heights.begin(), heights.begin() + qsizetype(heights.size() / 2), heights.end());
    const double usual = heights[heights.size() / 2];
    for (const PdfFigure& x : f)
        if (x.box.height() < share * usual)
            return QStringLiteral("%1 a %2 pt de altura, os números a %3").arg(x.text).arg(x.box.height()).arg(usual);
    return {};
}

} // namespace reporttests
