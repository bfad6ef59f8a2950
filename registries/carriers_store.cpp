/*
 * Holds the database work of the carriers and the in-memory search of postal codes. The Carriers
 * functions go straight to TRANSP on the Trans connection. PostalCodes loads one state's rows into
 * rows_ and keeps in shown_ the indexes of those that match, so a row number given to Transfer()
 * counts within the filtered list. The two lists must change together, as a leftover index could
 * point outside rows_.
 */
#include "registries/carriers_store.h"

#include "data/dm_tab.h"
#include "platform/core/shared_routines.h"

namespace Carriers {

bool Exists(TDMTab& dm, int code)
{
    return Sql::scalar(dm.db(DbId::Trans), QStringLiteral("select count(*) from TRANSP where CODIGO = :Codigo"),
                       {{QStringLiteral("Codigo"), code}})
               .toInt()
        > 0;
}

void InsertWithCode(TDMTab& dm, int code, const QVariantMap& given)
{
    QVariantMap values = given;
    // Inserted into the copy last, so the chosen code replaces a "Codigo" already in the map.
    values.insert(QStringLiteral("Codigo"), code);
    Sql::exec(dm.db(DbId::Trans), Sql::insertSql(QStringLiteral("TRANSP"), values.keys()), values);
}

DeleteReport DeleteAll(TDMTab& dm)
{
    QSqlDatabase db = dm.db(DbId::Trans);
    DeleteReport r;
    {
        TxGuard tx(db);
        // Counted beforehand because numRowsAffected() gives -1 when the number cannot be
        // determined: with 12 rows and -1, deleted becomes 12.
        const int before = Sql::scalar(tx.db(), QStringLiteral("select count(*) from TRANSP")).toInt();
        QSqlQuery q = Sql::exec(tx.db(), QStringLiteral("delete from TRANSP"));
        const int affected = q.numRowsAffected();
        r.deleted = affected >= 0 ? affected : before;
        tx.commit();
    }
    // Counted after the commit, so carriers added by others in the meantime can appear in the
    // message.
    r.left = Sql::scalar(db, QStringLiteral("select count(*) from TRANSP")).toInt();
    return r;
}

QString DeleteAllMessage(const DeleteReport& r)
{
    if (r.left == 0)
        return QStringLiteral("Processo efetivado!!! \n%1 transportadora(s) eliminada(s).").arg(r.deleted);
    return QStringLiteral("%1 transportadora(s) eliminada(s); %2 transportadora(s) continuam cadastradas.")
        .arg(r.deleted)
        .arg(r.left);
}

} // namespace Carriers

QString PostalCodes::digitsOf(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

// Reads the state's rows only when needed, then rebuilds shown_ from scratch. An empty value
// matches every row, and a column name other than the three tested falls back to the city.
void PostalCodes::FilterPostalCodes(const QString& column, const QString& value, const QString& state)
{
    bool load = JaFezCepQuib == 0;
    if (UfFil.isEmpty() || UfFil != state) {
        UfFil = state;
        load = true;
    }
    if (load) {
        rows_.clear();
        QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                                QStringLiteral("select CEP, TIPOLOGRADOURO, LOGRADOURO, BAIRRO, CIDADE, UF from CEPQUIB "
                                               "where UF = :UF order by CEP"),
                                {{QStringLiteral("UF"), UfFil}});
        while (q.next())
            rows_.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString(), q.value(5).toString()});
        JaFezCepQuib = 1;
    }
    shown_.clear();
    const bool cep = column.compare(QLatin1String("CEP"), Qt::CaseInsensitive) == 0;
    for (int i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_.at(i);
        // The hyphen is stripped from the stored code only, so the value must come as bare digits:
        // "01310" and "10100" both find 01310-100.
        const QString field = cep ? digitsOf(r.cep)
            : column.compare(QLatin1String("LOGRADOURO"), Qt::CaseInsensitive) == 0 ? r.logradouro
            : column.compare(QLatin1String("BAIRRO"), Qt::CaseInsensitive) == 0     ? r.bairro
                                                                                    : r.cidade;
        if (field.contains(value, Qt::CaseInsensitive))
            shown_.append(i);
    }
}

std::optional<PostalCodes::Address> PostalCodes::Transfer(int i)
{
    if (i < 0 || i >= shown_.size())
        return std::nullopt;
    const Row& r = row(i);
    const QString d = digitsOf(r.cep);
    Address a;
    a.endereco = (r.tipoLogradouro + u' ' + r.logradouro).trimmed();
    a.bairro = r.bairro;
    a.cidade = r.cidade;
    a.uf = r.uf;
    a.cep = d.left(5) + u'-' + d.mid(5, 3);
    // Cleared only after the address is filled, since r refers into rows_. The 0 makes the next
    // search read again even for the same state.
    rows_.clear();
    shown_.clear();
    JaFezCepQuib = 0;
    return a;
}
