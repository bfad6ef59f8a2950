#pragma once
// The figures of a printed page as a reader meets them: the page's words (pdftotext -bbox) in
// rows, and what a row of figures must hold on paper.
#include "testsupport/pdf_text.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kqtest {

// The words of a page in rows: a word joins the row whose first word's middle it overlaps by
// half the smaller height; each row left to right.
QList<QList<PdfWord>> pdfRows(QList<PdfWord> words);

// The height pdftotext gives a figure the report engine prints at 5 pt in `face` (a PDF family name
// as PdfWord::face holds it), one of the faces the templates name (Arial, Tahoma, Segoe UI Light)
// as they print; another face, or none, takes the smallest of theirs. 0 when it cannot be read.
double fivePointHeight(const QString& face = QString());

// What the figures of one print hold.
struct PaperValues {
    // the widest values the columns hold were printed (else ordinary ones)
    bool widest = false;
    // the texts a rate or a quantity of these values prints, which read like money
    QStringList notMoney;
    // widest values: the integer digits every money figure carries (0: not counted)
    int moneyDigits = 0;
    // ordinary values: the figures whose height a row's money figures take, the first found
    // before the others (the unit price before the typed one); a row without any takes its
    // tallest money figure's
    QStringList references;
};

// The faults of the rows of figures of page 1 of `pdf` (Portuguese, one per fault): a figure with
// places not a word of its own; with ordinary values a money figure off its row's height by more
// than 5 %; with the widest ones a money figure without its digits or under 5 pt in its face;
// same-size money figures off one baseline; a figure within 1 mm of the word beside it; a page
// without a money figure.
QStringList paperFaults(const QString& pdf, const PaperValues& values);

} // namespace kqtest
