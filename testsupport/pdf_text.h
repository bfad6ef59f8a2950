#pragma once
// A PDF's text as poppler's pdftotext reads it.
#include <QList>
#include <QRectF>
#include <QString>

namespace kqtest {

// The text of `path` with its layout kept (one page when `page` > 0; `layout` false: words in
// reading order); empty when pdftotext is missing or fails.
QString pdfText(const QString& path, int page = 0, bool layout = true);

// One word of a PDF page as pdftotext -bbox places it, in points from the page's top left, and
// the face it prints in (the PDF's family name, "LiberationSans"), where asked for.
struct PdfWord {
    QString text;
    QRectF box;
    QString face;
};

// The words of one page of `path` with their boxes (`faces`: and their faces, as pdftohtml reads
// the page's text); empty when pdftotext is missing or fails.
QList<PdfWord> pdfWords(const QString& path, int page = 1, bool faces = false);

} // namespace kqtest
