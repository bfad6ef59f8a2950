#include "registries/customers/customer_groups.h"

#include "data/dm_tab.h"

namespace CustomerGroups {

std::optional<Money> parseMinimum(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Money();
    bool ok = false;
    const Money m = Money::parse(t, &ok);
    return ok ? std::optional<Money>(m) : std::nullopt;
}

QString formatMinimum(Money value) { return value.toString(2, true); }

QList<Member> members(TDMTab& dm, int codGru)
{
    QList<Member> out;
    QSqlQuery q = Sql::exec(dm.db(DbId::Main),
                            QStringLiteral("select Codigo, Nome, CGC, Telefone, Cidade, Email, Situacao from CLIENTE "
                                           "where CodGru = :G order by Codigo"),
                            {{QStringLiteral("G"), codGru}});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString(), q.value(6).toInt()});
    return out;
}
}
