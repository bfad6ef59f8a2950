#include "ui/calendar_dates.h"

namespace CalendarDates {

QDate fromField(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString toField(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

bool isBlank(const QString& text)
{
    return QString(text).remove(u'/').trimmed().isEmpty();
}

QDate plusYears(const QDate& d, int years)
{
    const QDate t(d.year() + years, d.month(), d.day());
    return t.isValid() ? t : d;
}

QDate plusMonths(const QDate& d, int months)
{
    return d.addMonths(months); // Qt lowers the day to the month's last
}

} // namespace CalendarDates
