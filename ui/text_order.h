#pragma once
// The order of the texts a person reads in a list (names, cities, descriptions): the pt-BR
// collation, so "ÁGUAS DE LINDÓIA" stands among the A's and "Çaçador" among the C's, never after
// "ZECA". Reports, look-ups, grids and pickers order their texts by this one piece.
#include <QString>

class QCollator;

namespace TextOrder {

// The pt-BR collation, case sensitive; one per thread (a report sorts on its worker).
const QCollator& collator();

// Below, equal or above 0 as `a` comes before, with or after `b`; texts the collation holds
// equal still differ by their characters, so only equal texts compare equal.
int compare(const QString& a, const QString& b);

inline bool less(const QString& a, const QString& b) { return compare(a, b) < 0; }

// The ORDER BY of a list the window shows as the engine hands its rows over (a look-up reads
// them in steps and stands its query on the row chosen): the text column in the engine's pt-BR
// collation, whatever character set the column was made with, then as stored, so texts the
// collation holds equal keep one order.
QString statementOrder(const QString& textColumn);

} // namespace TextOrder
