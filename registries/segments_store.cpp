/*
 * Runs the SQL that ties product segments to customers, and builds the SQL texts and column names
 * for the customer list that goes with them. The functions keep no connection or record between
 * calls: the caller hands in the data module, or gets back a text or a step to run. SEGCLI holds a
 * copy of the segment's name beside its code, so a rename in SEGMENTO has to be carried over by
 * RenameAssociations.
 */
#include "registries/segments_store.h"

#include "platform/text/like_pattern.h"

#include "data/dm_tab.h"
#include "ui/text_order.h"

namespace Segments {

// Looks at the name alone: a segment checked against its own stored name counts as existing.
bool DescriptionExists(TDMTab& dm, const QString& descricao)
{
    return Sql::scalar(dm.db(DbId::Trans), QStringLiteral("select count(*) from SEGMENTO where DESCRICAO = :Descricao"),
                       {{QStringLiteral("Descricao"), descricao}})
               .toInt()
        > 0;
}

// The step captures nothing, so it may outlive this call; the connection and the code reach it
// when the transaction runs it.
RegistryStore::TxStep RenameAssociations()
{
    return [](QSqlDatabase& db, int code) {
        // The name is read back from SEGMENTO, so this must run after the segment's own update and
        // in the same transaction; run earlier it would copy the old name.
        Sql::exec(db,
                  QStringLiteral("update SEGCLI set DESCRICAO = (select DESCRICAO from SEGMENTO where CODIGO = :CODSEG) "
                                 "where CODSEG = :CODSEG"),
                  {{QStringLiteral("CODSEG"), code}});
    };
}

AssociateResult Associate(TDMTab& dm, int codCli, int codSeg, const QString& descricao)
{
    QSqlDatabase db = dm.db(DbId::Trans);
    const QVariantMap key{{QStringLiteral("CodCli"), codCli}, {QStringLiteral("CodSeg"), codSeg}};
    if (Sql::scalar(db, QStringLiteral("select count(*) from SEGCLI where CODCLI = :CodCli and CODSEG = :CodSeg"), key)
            .toInt()
        > 0)
        return AssociateResult::AlreadyThere;
    // The keys serve both as the column list of the insert and as its bind names, so a key must be
    // spelled as its column.
    QVariantMap v{{QStringLiteral("CODCLI"), codCli}, {QStringLiteral("CODSEG"), codSeg},
                  {QStringLiteral("DESCRICAO"), descricao}};
    Sql::exec(db, Sql::insertSql(QStringLiteral("SEGCLI"), v.keys()), v);
    return AssociateResult::Associated;
}

bool Dissociate(TDMTab& dm, int codCli, int codSeg)
{
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans),
                            QStringLiteral("delete from SEGCLI where CODCLI = :CODCLI and CODSEG = :CODSEG"),
                            {{QStringLiteral("CODCLI"), codCli}, {QStringLiteral("CODSEG"), codSeg}});
    return q.numRowsAffected() != 0;
}

void ShowCustomerSegments(TDMTab& dm, int codCli)
{
    SharedQuery& q = dm.Q(QStringLiteral("QSegCli"));
    q.open(QStringLiteral("select * from SEGCLI where CODCLI = :CodCli"), {{QStringLiteral("CodCli"), codCli}});
    q.last();
}

// Modes 1 to 3 also fetch TELEFONE, CGC and EMAIL. Any other mode, 0 included, takes the short
// list by code, and its rows lack those three columns.
QString CustomerListSql(int tipo)
{
    static const QString few = QStringLiteral("select Codigo,NOME,CIDADE,NOMEFAN, SITUACAO, CODVEN,CONTATO from CLIENTE");
    static const QString more = QStringLiteral(
        "select Codigo,NOME,CIDADE,TELEFONE,CGC,EMAIL,NOMEFAN, SITUACAO, CODVEN,CONTATO from CLIENTE");
    const QString where = QStringLiteral(" where Situacao <> 1 and Situacao <> 3");
    switch (tipo) {
    case 1: return more + where + QStringLiteral(" ORDER BY ") + TextOrder::statementOrder(QStringLiteral("NOME"));
    case 2: return more + where + QStringLiteral(" ORDER BY ") + TextOrder::statementOrder(QStringLiteral("CIDADE"));
    case 3: return more + where + QStringLiteral(" ORDER BY ") + TextOrder::statementOrder(QStringLiteral("NOMEFAN"));
    default: return few + where + QStringLiteral(" ORDER BY CODIGO");
    }
}

// Must stay in step with the ordering in CustomerListSql: mode 2 sorts by CIDADE and searches
// CIDADE.
QString SearchColumn(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("NOME");
    case 2: return QStringLiteral("CIDADE");
    case 3: return QStringLiteral("NOMEFAN");
    default: return QStringLiteral("CODIGO");
    }
}

QString AllCustomersSql()
{
    return QStringLiteral("select Codigo,CODVEN, NOME,CIDADE,TELEFONE,CGC,EMAIL,NOMEFAN, SITUACAO, "
                          "CODIGOTRANSPORTADORA from CLIENTE");
}

bool LikeMatch(const QString& value, const QString& pattern) { return LikePattern::matches(value, pattern); }

} // namespace Segments
