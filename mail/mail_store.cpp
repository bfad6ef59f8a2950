/*
 * Runs the mail windows' four read queries and copies the rows into plain values, so callers hold
 * no open cursor. The two single-row lookups go through the KalmetQuibTransFB connection, and the
 * two address lists through KalmetQuib. Both lists share one helper, so their selects must agree
 * on column order. Nothing is cached: each call queries again.
 */
#include "mail/mail_store.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/text_order.h"

#include <QSqlQuery>

namespace MailStore {

Agency ReadAgency(TDMTab& dm, int code)
{
    QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("select Nome, Telefone from USUARIO where CODIGO = :Codigo"),
                            {{QStringLiteral("Codigo"), code}});
    Agency a;
    if (q.next()) {
        a.found = true;
        a.name = q.value(0).toString();
        a.phone = q.value(1).isNull() ? QString() : q.value(1).toString();
    }
    return a;
}

QString CompanyName(TDMTab& dm, int code)
{
    return Sql::scalar(dm.KalmetQuibTransFB(), QStringLiteral("select NOME from REPRES where CODIGO = :Codigo"),
                       {{QStringLiteral("Codigo"), code}})
        .toString();
}

namespace {
// Columns are read by position: 0 becomes the name and 1 the address, so a select passed here must
// keep that order. No rows give an empty list.
QList<Address> mailStoreAddresses(QSqlQuery q)
{
    QList<Address> out;
    while (q.next())
        out << Address{q.value(0).toString(), q.value(1).toString()};
    return out;
}
} // namespace

QList<Address> AddressBook(TDMTab& dm)
{
    return mailStoreAddresses(Sql::exec(dm.KalmetQuib(), QStringLiteral("select NOME, EMAIL from EMACON order by ") + TextOrder::statementOrder(QStringLiteral("NOME"))));
}

QList<Address> CustomerContacts(TDMTab& dm, int customer)
{
    return mailStoreAddresses(Sql::exec(dm.KalmetQuib(),
                                        QStringLiteral("select NOME, Email from CONTATOS where ASSOCIA = 1 and CODASS = :Codigo order by ")
                                            + TextOrder::statementOrder(QStringLiteral("NOME")),
                                        {{QStringLiteral("Codigo"), customer}}));
}

} // namespace MailStore
