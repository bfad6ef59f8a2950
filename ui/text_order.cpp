#include "ui/text_order.h"

#include <QCollator>
#include <QLocale>

namespace TextOrder {

const QCollator& collator()
{
    thread_local const QCollator c = [] {
        QCollator made(QLocale(QLocale::Portuguese, QLocale::Brazil));
        made.setCaseSensitivity(Qt::CaseSensitive);
        return made;
    }();
    return c;
}

int compare(const QString& a, const QString& b)
{
    if (const int r = collator().compare(a, b); r != 0)
        return r;
    return QString::compare(a, b);
}

QString statementOrder(const QString& textColumn)
{
    // The sort key is the text's first 255 characters, the widest text column a list orders by:
    // the engine sorts records as wide as the key's declared length, so a wider key sorts every
    // list slower. The substring keeps a longer text from being refused by the cast.
    return QStringLiteral("cast(substring(%1 from 1 for 255) as varchar(255) character set WIN1252) collate WIN_PTBR, %1")
        .arg(textColumn);
}

} // namespace TextOrder
