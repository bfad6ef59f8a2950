/*
 * Holds the contact rules shared by several windows: captions, birthday format, the name behind an
 * association and the list by kind. The two database functions return their rows through shared
 * queries of TDMTab, so each call replaces what that query held before.
 */
#include "registries/contacts_store.h"

#include "data/dm_tab.h"
#include "ui/text_order.h"

namespace Contacts {

QString kindCaption(int kind)
{
    switch (kind) {
    case Company: return QStringLiteral("REPRESENTADA");
    case Customer: return QStringLiteral("CLIENTE");
    case Group: return QStringLiteral("GRUPO");
    default: return {};
    }
}

namespace {
QString twoDigits(const QString& part)
{
    QString digits;
    // isDigit() also accepts digits of other scripts, so the code test keeps only ASCII ones.
    for (QChar c : part)
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
    if (digits.isEmpty())
        return {};
    return digits.size() == 1 ? u'0' + digits : digits.left(2);
}
}

QString NormaliseBirthday(const QString& typed)
{
    // Character 2 is the separator and is skipped. A result such as "05/03" comes out unchanged
    // when passed in again, so callers may normalise twice.
    const QString day = twoDigits(typed.left(2));
    const QString month = twoDigits(typed.mid(3, 2));
    if (day.isEmpty() || month.isEmpty())
        return QStringLiteral("00/00");
    return day + u'/' + month;
}

QString AssociatedName(TDMTab& dm, int kind, int code)
{
    const char* query = nullptr;
    const char* table = nullptr;
    const char* column = nullptr;
    // Only these fixed names are put into the statement text; the code itself is bound as a
    // parameter.
    switch (kind) {
    case Company: query = "QRep", table = "REPRES", column = "NOME"; break;
    case Customer: query = "QCli", table = "CLIENTE", column = "NOME"; break;
    case Group: query = "QGruCli", table = "GRUCLI", column = "DESCRICAO"; break;
    default: return {};
    }
    SharedQuery& q = dm.Q(QLatin1String(query));
    q.open(QStringLiteral("select * from %1 where CODIGO = :Codigo").arg(QLatin1String(table)),
           {{QStringLiteral("Codigo"), code}});
    return q.text(QLatin1String(column));
}

void ListByKind(TDMTab& dm, int kind)
{
    SharedQuery& q = dm.Q(QStringLiteral("QContatos"));
    // The range test relies on the kinds being consecutive, from Company = 0 to Group = 2.
    if (kind < Company || kind > Group)
        q.open(QStringLiteral("select * from CONTATOS order by ") + TextOrder::statementOrder(QStringLiteral("NOME")));
    else
        q.open(QStringLiteral("select * from CONTATOS where ASSOCIA = :Associa order by ") + TextOrder::statementOrder(QStringLiteral("NOME")),
               {{QStringLiteral("Associa"), kind}});
    q.first();
}

} // namespace Contacts
