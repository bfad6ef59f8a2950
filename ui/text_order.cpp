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
    return QStringLiteral("cast(%1 as varchar(1024) character set WIN1252) collate WIN_PTBR, %1").arg(textColumn);
}

} // namespace TextOrder
