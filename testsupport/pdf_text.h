#pragma once
// A PDF's text as poppler's pdftotext reads it.
#include <QList>
#include <QRectF>
#include <QString>

namespace kqtest {

// The text of `path` with its layout kept (one page when `page` > 0; `layout` false: words in
// reading order); empty when pdftotext is missing or fails.
QString pdfText(const QString& path, int page = 0, bool layout = true);

// One word of a PDF page as pdftotext -bbox places it, in points from the page's top left.
struct PdfWord {
    QString text;
    QRectF box;
};

// The words of one page of `path` with their boxes; empty when pdftotext is missing or fails.
QList<PdfWord> pdfWords(const QString& path, int page = 1);

} // namespace kqtest
