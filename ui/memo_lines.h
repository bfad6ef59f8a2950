#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

// The lines a memo of `width` pixels (96 dpi) shows for `text`: each paragraph wrapped at word
// boundaries (a word wider than the memo anywhere), blanks at the end of a wrapped line
// dropped, an empty paragraph an empty line. "\r\n" and "\r" count as line breaks.
QStringList memoLines(const QString& text, const QFont& font, double width);
