/*
 * Runs small reads for the product windows on the transfer database, in two ways. The plain reads
 * copy the rows into lists or optional texts, so their results stand on their own. The Open
 * functions run a statement on a query that TDMTab keeps under a name and return a reference to
 * it, so a later open under the same name changes what earlier holders of the reference see.
 */
#include "registries/products/product_lists_store.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/text_order.h"

#include <QSqlQuery>

namespace ProductLists {

namespace {
// `sql` must bind :Rep and select the code first and the description second, because the values
// are taken by position. A NULL code comes out as 0.
QList<Described> productListsDescribed(TDMTab& dm, const QString& sql, int company)
{
    QList<Described> out;
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans), sql, {{QStringLiteral("Rep"), company}});
    while (q.next())
        out << Described{q.value(0).toInt(), q.value(1).toString()};
    return out;
}

// The test is on the value, so a row that exists with a NULL description counts as none too.
std::optional<QString> productListsText(TDMTab& dm, const QString& sql, const QVariantMap& params)
{
    const QVariant d = Sql::scalar(dm.db(DbId::Trans), sql, params);
    if (d.isNull())
        return std::nullopt;
    return d.toString();
}

// The keys are the placeholder names: a statement given this map has to use :R, :C and :S.
QVariantMap productListsKey(int company, int classCode, int seq)
{
    return {{QStringLiteral("R"), company}, {QStringLiteral("C"), classCode}, {QStringLiteral("S"), seq}};
}

SharedQuery& productListsOpen(TDMTab& dm, const QString& query, const QString& sql, const QVariantMap& params)
{
    SharedQuery& q = dm.Q(query);
    q.open(sql, params);
    return q;
}
} // namespace

// Company 7 gets the rows with REP 7 and those with REP 0; company 0 gets the shared rows once.
// There is no order by, so a caller that needs an order must sort.
QList<Described> CompanyColours(TDMTab& dm, int company)
{
    return productListsDescribed(dm, QStringLiteral("select CODIGO, DESCRICAO from COR where REP = :Rep or REP = 0"), company);
}

QList<Described> CompanyCollections(TDMTab& dm, int company)
{
    return productListsDescribed(
        dm, QStringLiteral("select CODIGO, DESCRICAO from LINHA where REPRESENTADA = :Rep or REPRESENTADA = 0"), company);
}

// Sorted by the server through TextOrder. The codes are left out, so two collections with the same
// description cannot be told apart in the result.
QStringList CompanyCollectionNames(TDMTab& dm, int company)
{
    QStringList out;
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans),
                            QStringLiteral("select DESCRICAO from LINHA where REPRESENTADA = :R or REPRESENTADA = 0 order by ")
                                + TextOrder::statementOrder(QStringLiteral("DESCRICAO")),
                            {{QStringLiteral("R"), company}});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::optional<QString> ColourDescription(TDMTab& dm, int code)
{
    return productListsText(dm, QStringLiteral("select DESCRICAO from COR where CODIGO = :C"), {{QStringLiteral("C"), code}});
}

std::optional<QString> CollectionDescription(TDMTab& dm, int code)
{
    return productListsText(dm, QStringLiteral("select DESCRICAO from LINHA where CODIGO = :C"), {{QStringLiteral("C"), code}});
}

// Looks by code alone, whatever company the class belongs to; CompanyClassDescription is the one
// that tests the company.
std::optional<QString> ClassDescription(TDMTab& dm, int code)
{
    return productListsText(dm, QStringLiteral("select DESCRICAO from CLASSE where CODIGO = :C"), {{QStringLiteral("C"), code}});
}

// Tests for a row and not for a value, so a class with a NULL description comes back as an empty
// text, where ClassDescription would answer none.
std::optional<QString> CompanyClassDescription(TDMTab& dm, int code, int company)
{
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans),
                            QStringLiteral("select DESCRICAO from CLASSE where CODIGO = :C and (REPRESENTADA = :R or REPRESENTADA = 0)"),
                            {{QStringLiteral("C"), code}, {QStringLiteral("R"), company}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

// The same row test: a company whose NOME is NULL is still found, with an empty name.
std::optional<QString> CompanyName(TDMTab& dm, int code)
{
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans), QStringLiteral("select NOME from REPRES where CODIGO = :C"), {{QStringLiteral("C"), code}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

SharedQuery& OpenProductCompany(TDMTab& dm, int company)
{
    return productListsOpen(dm, QStringLiteral("QRep"),
                            QStringLiteral("select CODIGO, NOME,  DIRFIG, IPI, PercIpi from REPRES WHERE CODIGO = :R"),
                            {{QStringLiteral("R"), company}});
}

SharedQuery& OpenProductSizes(TDMTab& dm, int company, int classCode, int seq)
{
    return productListsOpen(dm, QStringLiteral("QTamPro"),
                            QStringLiteral("select * from TAMPRO where CODIGOFORNECEDOR = :R and CODIGOCLASSE = :C and SEQUENCIA = :S"),
                            productListsKey(company, classCode, seq));
}

SharedQuery& OpenProductColours(TDMTab& dm, int company, int classCode, int seq)
{
    return productListsOpen(dm, QStringLiteral("QCorPro"),
                            QStringLiteral("select * from CorPro where CODIGOFORNECEDOR = :R and CODIGOCLASSE = :C and SEQUENCIA = :S"),
                            productListsKey(company, classCode, seq));
}

// In PrePro the column Linha holds the company. In PRODUTO the company is COD_LINHA, while LINHA
// there is the collection's description.
SharedQuery& OpenProductPrices(TDMTab& dm, int company, int classCode, int seq)
{
    return productListsOpen(dm, QStringLiteral("QPrePro"),
                            QStringLiteral("select * from PrePro where Linha = :R and CLASSE = :C and SEQ = :S"),
                            productListsKey(company, classCode, seq));
}

SharedQuery& OpenProduct(TDMTab& dm, int company, int classCode, int seq)
{
    return productListsOpen(dm, QStringLiteral("QPro"),
                            QStringLiteral("select * from PRODUTO where COD_LINHA = :R and COD_CLASSE = :C and SEQ_USUARIO = :S"),
                            productListsKey(company, classCode, seq));
}

} // namespace ProductLists
