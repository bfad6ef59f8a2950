#pragma once
#include <QDate>
#include <QString>

// The date fields' text ("99/99/9999") and the calendar's steps, without the calendar: the
// services that read a typed date take them from here.
namespace CalendarDates {
QDate fromField(const QString& text); // dd/mm/yyyy, invalid otherwise
QString toField(const QDate& d);
// The empty mask: nothing but the slashes and blanks.
bool isBlank(const QString& text);
QDate plusYears(const QDate& d, int years);   // unchanged when the day does not exist then
QDate plusMonths(const QDate& d, int months); // the day lowered to the month's last
} // namespace CalendarDates
