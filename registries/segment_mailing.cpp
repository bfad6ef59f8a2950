/*
 * Prepares a segment mailing in two steps that meet in CLIENTE.SELECIONADO: the first writes the
 * marks and the second reads them, so marking must finish before the addresses are gathered.
 * Membership comes from one database and the customers from another, so they are matched in memory
 * and not by a join.
 */
#include "registries/segment_mailing.h"

#include "data/db_error.h"
#include "data/shared_query.h"

#include <QSet>
#include <QSqlQuery>

void SegmentMailing::MarkSegmentCustomers(const QSqlDatabase& mainDb, const QSqlDatabase& transDb, int codSeg,
                                          const std::function<void()>& step)
{
    QSet<int> members;
    {
        QSqlQuery q = Sql::exec(transDb, QStringLiteral("select CODCLI from SegCli where CODSEG = :CodSeg"),
                                {{QStringLiteral("CodSeg"), codSeg}});
        while (q.next())
            members.insert(q.value(0).toInt());
    }
    TxGuard tx(mainDb);
    QList<int> active;
    {
        QSqlQuery q = Sql::exec(tx.db(), QStringLiteral("select CODIGO from CLIENTE where Situacao <> 1 and Situacao <> 3 "
                                                        "ORDER BY NOME"));
        while (q.next())
            active << q.value(0).toInt();
    }
    const QString upd = QStringLiteral("update Cliente set SELECIONADO = :SELECIONADO where CODIGO = :CODIGO");
    // Both values are written, so marks of an earlier segment are cleared. With members 3 and 7
    // and active customers 3 and 5, customer 3 gets 1, 5 gets 0, and the inactive 7 is not
    // touched.
    for (int code : active) {
        Sql::exec(tx.db(), upd, {{QStringLiteral("SELECIONADO"), members.contains(code) ? 1 : 0}, {QStringLiteral("CODIGO"), code}});
        if (step)
            step();
    }
    tx.commit();
}

SegmentMailing::Addresses SegmentMailing::MarkedAddresses(const QSqlDatabase& mainDb)
{
    Addresses out;
    QStringList copies;
    // Customers of situation 1 or 3 whose mark another window left at 1 are no part of the mailing.
    QSqlQuery q = Sql::exec(mainDb, QStringLiteral("select EMAIL from CLIENTE where SELECIONADO = 1 "
                                                   "and Situacao <> 1 and Situacao <> 3 ORDER BY NOME"));
    while (q.next()) {
        const QString e = q.value(0).toString().trimmed();
        if (e.isEmpty() || e == QLatin1String(".") || e == QLatin1String(".."))
            continue;
        if (out.to.isEmpty())
            out.to = e;
        else
            copies << e;
    }
    // Three usable addresses A, B and C give A as recipient and "B;C" here; a single one leaves
    // this empty.
    out.bcc = copies.join(QLatin1Char(';'));
    return out;
}
