/*
 * Flips, clears and applies the SELECIONADO mark of CLIENTE rows. The one list serves both as
 * display and as work list: assign() loads the marked customers into it and then walks their
 * codes. Changes to the table are followed by a new read, so the list shows what was stored.
 */
#include "registries/customers/group_assignment.h"

#include "data/dm_tab.h"

GroupAssignment::GroupAssignment(TDMTab& dm) : dm_(dm), list_(dm) {}

void GroupAssignment::showActive() { list_.read(CustomerMarkList::Source::Active); }
void GroupAssignment::showMarked() { list_.read(CustomerMarkList::Source::Marked); }
void GroupAssignment::showGroup() { list_.read(CustomerMarkList::Source::Group, CodGru); }

bool GroupAssignment::toggle(int codigo)
{
    QSqlDatabase db = dm_.db(DbId::Main);
    QSqlQuery q = Sql::exec(db, QStringLiteral("select SELECIONADO, CODGRU from CLIENTE where CODIGO = :C"),
                            {{QStringLiteral("C"), codigo}});
    bool warn = false;
    int mark = 1;
    if (q.next()) {
        // A mark of 0 or null becomes 1, any other becomes 0. Only setting a mark can warn, and
        // only when CODGRU is not 0.
        if (q.value(0).toInt() != 0)
            mark = 0;
        else
            warn = q.value(1).toInt() != 0;
    }
    q.finish();
    Sql::exec(db, QStringLiteral("update CLIENTE set SELECIONADO = :M where CODIGO = :C"),
              {{QStringLiteral("M"), mark}, {QStringLiteral("C"), codigo}});
    showActive();
    return warn;
}

bool GroupAssignment::assign()
{
    if (CodGru == 0)
        return false;
    // The list may be holding the active customers or a group's, so the marked ones must be loaded
    // before the loop.
    showMarked();
    {
        TxGuard tx(dm_.db(DbId::Main));
        for (int code : list_.codes()) {
            if (beforeRow)
                beforeRow(code);
            Sql::exec(tx.db(), QStringLiteral("update CLIENTE set CODGRU = :G where CODIGO = :C"),
                      {{QStringLiteral("G"), CodGru}, {QStringLiteral("C"), code}});
        }
        tx.commit();
    }
    // The rows loaded before the loop still carry the old CODGRU.
    showMarked();
    return true;
}

void GroupAssignment::clearMarks()
{
    Sql::exec(dm_.db(DbId::Main), QStringLiteral("update CLIENTE set SELECIONADO = 0 where SELECIONADO = 1"));
    showActive();
}
