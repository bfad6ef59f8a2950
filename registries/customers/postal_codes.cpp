/*
 * Looks up postal codes in CEPQUIB and turns the row found into address texts. Both searches
 * reopen the shared query QCEP and stand on its first row; transferValues() reads whatever row is
 * current there, so a search has to come first and any other use of QCEP in between changes the
 * result.
 */
#include "registries/customers/postal_codes.h"

#include "data/shared_query.h"
#include "platform/core/shared_routines.h"
#include "registries/cities_store.h"

namespace CustomerPostalCodes {

const QStringList& states() { return Cities::StateCodes(); }

bool searchByCode(TDMTab& dm, const QString& typed)
{
    QString digits = typed;
    // "12.345-678" is searched as "12345678".
    digits.remove(u'.').remove(u'-');
    SharedQuery& q = dm.Q(QStringLiteral("QCEP"));
    q.open(QStringLiteral("select * from CEPQUIB where CEP = :Cep"), {{QStringLiteral(":Cep"), digits.trimmed()}});
    return q.first();
}

bool searchByStreet(TDMTab& dm, const QString& uf, const QString& street)
{
    SharedQuery& q = dm.Q(QStringLiteral("QCEP"));
    // The percent signs go into the bound value rather than the statement, so the text is matched
    // anywhere in the street name.
    q.open(QStringLiteral("select * from CEPQUIB where LOGRADOURO like %1 and UF = :Uf").arg(Sql::likePattern(QStringLiteral("Rua"))),
           {{QStringLiteral(":Rua"), u'%' + street + u'%'}, {QStringLiteral(":Uf"), uf}});
    return q.first();
}

QMap<QString, QString> transferValues(TDMTab& dm)
{
    SharedQuery& q = dm.Q(QStringLiteral("QCEP"));
    QMap<QString, QString> out;
    // Without a current row the map is empty, so the caller gets no texts at all rather than blank
    // ones.
    if (!q.hasRow())
        return out;
    const QString rua = q.value(QStringLiteral("TIPOLOGRADOURO")).toString() + u' '
                        + q.value(QStringLiteral("LOGRADOURO")).toString();
    const QString cep = FormatCep(q.value(QStringLiteral("CEP")).toString()).remove(u'.');
    // Each suffix completes the column names of one address, as in Rua, RuaCob and RuaEnt, so one
    // row yields fifteen entries.
    for (const QString& suffix : {QString(), QStringLiteral("Cob"), QStringLiteral("Ent")}) {
        out.insert(QStringLiteral("Rua") + suffix, rua);
        out.insert(QStringLiteral("Bairro") + suffix, q.value(QStringLiteral("BAIRRO")).toString());
        out.insert(QStringLiteral("Cidade") + suffix, q.value(QStringLiteral("CIDADE")).toString());
        out.insert(QStringLiteral("Uf") + suffix, q.value(QStringLiteral("UF")).toString());
        out.insert(QStringLiteral("Cep") + suffix, cep);
    }
    return out;
}
}
