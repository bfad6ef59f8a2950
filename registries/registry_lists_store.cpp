/*
 * Opens the registry tables' queries: a function either fetches a shared query by name from the
 * data module or gets one from its caller, then opens it with its own SELECT. Codes and search
 * text travel as bound parameters, while the sort term from TextOrder is joined into the SQL.
 * Segments works apart from the shared queries and returns copied rows.
 */
#include "registries/registry_lists_store.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/text_order.h"

#include <QSqlQuery>

namespace RegistryLists {

SharedQuery& OpenCompanies(TDMTab& dm)
{
    SharedQuery& rep = dm.Q(QStringLiteral("QRep"));
    rep.open(QStringLiteral("select * from REPRES"));
    return rep;
}

// Reopens the same `QRep` that OpenCompanies uses, so a reference kept from either function
// follows whichever of them ran last.
SharedQuery& OpenCompany(TDMTab& dm, int code)
{
    SharedQuery& rep = dm.Q(QStringLiteral("QRep"));
    rep.open(QStringLiteral("select * from REPRES where CODIGO = :CODIGO"), {{QStringLiteral("CODIGO"), code}});
    return rep;
}

void OpenSellers(TDMTab& dm)
{
    dm.Q(QStringLiteral("QVen")).open(QStringLiteral("select * from VENDEDOR"));
}

void OpenSellersByName(SharedQuery& query)
{
    query.open(QStringLiteral("select * from VENDEDOR ORDER BY ") + TextOrder::statementOrder(QStringLiteral("NOME")));
}

SharedQuery& OpenRegions(TDMTab& dm)
{
    SharedQuery& q = dm.Q(QStringLiteral("QReg"));
    q.open(QStringLiteral("select * from REGIAO"));
    return q;
}

void OpenSegments(TDMTab& dm)
{
    dm.Q(QStringLiteral("QSeg")).open(QStringLiteral("select * from SEGMENTO"));
}

void OpenCompanyOptions(TDMTab& dm)
{
    dm.Q(QStringLiteral("QParEmp")).open(QStringLiteral("select * from PAREMP"));
}

SharedQuery& OpenAgency(TDMTab& dm, int code)
{
    SharedQuery& q = dm.Q(QStringLiteral("QUsu"));
    q.open(QStringLiteral("select * from USUARIO where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), code}});
    return q;
}

SharedQuery& OpenCompanyContacts(TDMTab& dm, int code)
{
    SharedQuery& c = dm.Q(QStringLiteral("QContatos"));
    c.open(QStringLiteral("select * from CONTATOS where ASSOCIA = 0 and CODASS = :CODASS ORDER BY ")
               + TextOrder::statementOrder(QStringLiteral("NOME")),
           {{QStringLiteral("CODASS"), code}});
    c.last();
    return c;
}

void OpenUsersNamed(SharedQuery& query, const QString& text)
{
    // The pattern carries only the parameter name; the text is bound with a % on each side. "ana"
    // is bound as "%ana%", and an empty text as "%%", which matches every name that is not null.
    query.open(QStringLiteral("select * from USUSEN where NOME like %1 ORDER BY CODUSU").arg(Sql::likePattern(QStringLiteral("Nome"))),
               {{QStringLiteral("Nome"), QString(u'%' + text + u'%')}});
}

QList<Segment> Segments(TDMTab& dm)
{
    QList<Segment> out;
    QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("select CODIGO, DESCRICAO from SEGMENTO"));
    while (q.next())
        out << Segment{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

} // namespace RegistryLists
