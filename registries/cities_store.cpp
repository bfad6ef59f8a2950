/*
 * Builds, empties and filters the city list and finds region names, all through the data module.
 * The two bulk operations work on the Trans connection inside a transaction and let DbError pass
 * to the caller. The name filter and the region look-up reopen the shared queries QCid and QReg,
 * so whoever else reads those queries sees the new rows and position.
 */
#include "registries/cities_store.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"

#include <QSet>

namespace Cities {

const QStringList& StateCodes()
{
    // Built once and returned by reference. Window 168 uses positions in this list as combo rows,
    // so a change of order moves both together.
    static const QStringList codes{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    return codes;
}

int BuildFromPostalCodes(TDMTab& dm, const QString& uf, const std::function<void()>& step)
{
    int added = 0;
    saveWithNextKey(dm.db(DbId::Trans), QStringLiteral("CIDADE"), QStringLiteral("CODIGO"),
                    [&](QSqlDatabase& db, int key) {
                        // The count restarts with the callback, so a repeated run would not carry
                        // over numbers from an attempt that was undone.
                        added = 0;
                        const QVariantMap p{{QStringLiteral("UF"), uf}};
                        // A name already kept for this state is not added again; the same name
                        // in another state is another city.
                        QSet<QString> have;
                        // Names are compared exactly, so "Santos" and "SANTOS" count as two
                        // different cities.
                        QSqlQuery known = Sql::exec(db, QStringLiteral("select NOME from CIDADE where ESTADO = :UF"), p);
                        while (known.next())
                            have.insert(known.value(0).toString());
                        QSqlQuery names = Sql::exec(
                            db, QStringLiteral("select distinct CIDADE from CEPQUIB where UF = :UF"), p);
                        while (names.next()) {
                            const QString name = names.value(0).toString();
                            if (name.isEmpty() || have.contains(name))
                                continue;
                            // Codes are consecutive from the key received: with key 501 and two
                            // cities added, the next one gets 503. Skipped names use up no code.
                            // CODREG 0 means no region, which RegionName answers with an empty
                            // name.
                            Sql::exec(db,
                                      Sql::insertSql(QStringLiteral("CIDADE"),
                                                     {QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                                                      QStringLiteral("ESTADO"), QStringLiteral("CODREG")}),
                                      {{QStringLiteral("CODIGO"), key + added},
                                       {QStringLiteral("NOME"), name},
                                       {QStringLiteral("ESTADO"), uf},
                                       {QStringLiteral("CODREG"), 0}});
                            // Keeps the set equal to what the table now holds for this state.
                            have.insert(name);
                            ++added;
                            if (step)
                                step();
                        }
                    });
    return added;
}

DeleteReport DeleteAll(TDMTab& dm)
{
    QSqlDatabase db = dm.db(DbId::Trans);
    DeleteReport r;
    {
        TxGuard tx(db);
        // Counted inside the transaction before the delete, as a fallback: numRowsAffected gives
        // -1 when the driver cannot tell the number.
        const int before = Sql::scalar(tx.db(), QStringLiteral("select count(*) from CIDADE")).toInt();
        QSqlQuery q = Sql::exec(tx.db(), QStringLiteral("delete from CIDADE"));
        const int affected = q.numRowsAffected();
        r.deleted = affected >= 0 ? affected : before;
        tx.commit();
    }
    // Counted again after the commit instead of assumed to be 0, so rows still present afterwards
    // are reported.
    r.left = Sql::scalar(db, QStringLiteral("select count(*) from CIDADE")).toInt();
    return r;
}

QString DeleteAllMessage(const DeleteReport& r)
{
    // With 120 deleted and 0 left the full success text appears; with 3 left, both numbers are
    // named.
    if (r.left == 0)
        return QStringLiteral("TODOS OS REGISTROS DA TABELA FORAM ELIMINADOS COM SUCESSO!!!\n%1 cidade(s) eliminada(s).")
            .arg(r.deleted);
    return QStringLiteral("%1 cidade(s) eliminada(s); %2 cidade(s) continuam cadastradas.").arg(r.deleted).arg(r.left);
}

void FilterByName(TDMTab& dm, const QString& text)
{
    // The text is bound as a parameter with a wildcard on each side, so "ant" also finds "Santos".
    dm.Q(QStringLiteral("QCid"))
        .open(QStringLiteral("select * from CIDADE where NOME like %1").arg(Sql::likePattern(QStringLiteral("Nome"))),
              {{QStringLiteral("Nome"), QString(u'%' + text + u'%')}});
}

QString RegionName(TDMTab& dm, int codReg)
{
    SharedQuery& q = dm.Q(QStringLiteral("QReg"));
    // Reopened before the code is tested, so QReg is refreshed even for code 0. After a match it
    // stands on the region's row.
    q.open(QStringLiteral("select * from REGIAO"));
    if (codReg == 0 || !q.locate(QStringLiteral("CODIGO"), codReg))
        return {};
    return q.text(QStringLiteral("DESCRICAO"));
}

} // namespace Cities
