#pragma once
// Code 128, code set B (ASCII 32..127): start B, the data, the modulo-103 check character,
// stop. The GS1-128 form puts FNC1 right after the start character.
#include <QString>
#include <QVector>

namespace report::code128 {

// The symbol as alternating bar and space widths in modules, starting with a bar; empty when
// text holds a character outside code set B or is empty.
QVector<int> encodeB(const QString& text, bool gs1 = false);

// The symbol values (start, [FNC1,] data, check, stop) for the same input; empty as above.
QVector<int> valuesB(const QString& text, bool gs1 = false);

// Total width in modules of an encoded symbol.
int moduleCount(const QVector<int>& widths);

} // namespace report::code128
