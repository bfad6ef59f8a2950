/*
 * Small helpers that set up the line's widgets and turn its amounts into text.
 */
#include "orders/windows/order_entry_037_items_fields.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace order037items {

void numberOnly(QLineEdit* e, bool comma)
{
    // The pattern limits characters, not form, so "1,,2" passes; the edit owns the validator.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(comma ? QStringLiteral("[0-9.,]*") : QStringLiteral("[0-9]*")), e));
}

void keepsPlace(QWidget* w)
{
    // sizePolicy() returns a copy, so the changed policy must be set back to take effect.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

QString percentText(Money m) { return m.toString(3, false); }
QString valueText(Money m) { return m.toString(2, true); }

} // namespace order037items
