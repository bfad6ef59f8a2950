/*
 * Finds the contacts whose DiaMesAni matches a day's key. Load() puts them into the shared
 * QContatos for the grid, while CopyLines() reads them through a separate query, so copying leaves
 * the grid's current row alone.
 */
#include "registries/birthdays_store.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "platform/core/shared_routines.h"

#include <QSqlQuery>

QString BirthdayList::KeyFor(const QDate& day)
{
    // Both parts are padded to two digits: 5 March gives "05/03".
    return QStringLiteral("%1/%2").arg(day.day(), 2, 10, QLatin1Char('0')).arg(day.month(), 2, 10, QLatin1Char('0'));
}

bool BirthdayList::Load(const QDate& day, int recAni)
{
    return bestEffort("the day's birthdays (the panel is not shown)", [&] {
               SharedQuery& q = dm_.Q(QStringLiteral("QContatos"));
               // Opened even when recAni is 0, so QContatos holds the day's rows although the
               // panel is not due.
               q.open(QStringLiteral("select * from CONTATOS where DiaMesAni = :Chave"),
                      {{QStringLiteral("Chave"), KeyFor(day)}});
               q.first();
               const int first = q.integer(QStringLiteral("CODIGO"), 0);
               return recAni != 0 && first != 0;
           })
        .value_or(false);
}

QStringList BirthdayList::CopyLines(const QDate& day)
{
    QStringList out;
    // a failure goes to the caller: an unread list is not a day without birthdays
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main),
                            QStringLiteral("select NOME, EMAIL from CONTATOS where DiaMesAni = :Chave"),
                            {{QStringLiteral("Chave"), KeyFor(day)}});
    while (q.next())
        out << PadRight(q.value(0).toString(), 10) + QStringLiteral("  ") + PadRight(q.value(1).toString(), 12);
    return out;
}
