/*
 * Answers the product-buyer queries from two databases: orders, items and customers come from
 * Main, while companies, classes, products and collections come from Trans. search() reads one
 * line per matching item and folds them into one row per customer in memory, then sorts by city.
 * The other functions are single reads that return nullopt or an empty list when nothing matches.
 * No results are kept between calls.
 */
#include "orders/lookups/product_buyers.h"
#include "orders/model/sales_document_kind.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/text_order.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Only a database NULL becomes dots; an empty text stays empty.
QString shownOrDots(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("..") : v.toString();
}

// Expects q on a row of a kProductColumns select, since the fields are read by position. DESCRICAO
// PARAFUSO with SEQ_USUARIO 12 gives the label PARAFUSO - 12.
ProductBuyers::Product productFrom(const QSqlQuery& q)
{
    ProductBuyers::Product p;
    p.codLinha = q.value(0).toInt();
    p.codClasse = q.value(1).toInt();
    p.seqUsuario = q.value(2).toInt();
    p.codigo = q.value(3).toString();
    p.label = q.value(4).toString() + QStringLiteral(" - ") + QString::number(p.seqUsuario);
    return p;
}

const QString kProductColumns = QStringLiteral("select COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO from PRODUTO");

} // namespace

QList<ProductBuyers::Row> ProductBuyers::search(TDMTab& dm, const Search& s)
{
    if (s.product.trimmed().isEmpty())
        return {};
    QString sql = QStringLiteral(
        "select o.PEDIDO, o.DATAPEDIDO, cl.CODIGO, cl.NOME, cl.TELEFONE, cl.RUA, cl.NUMERO, cl.COMPLEMENTO, cl.BAIRRO, cl.CIDADE "
        "from %1 i join %2 o on o.PEDIDO = i.PEDIDO join CLIENTE cl on cl.CODIGO = o.CODIGOCLIENTE "
        "where o.DATAPEDIDO between :Ini and :Fin and o.CODIGOFORNECEDOR = :Rep and i.PRODUTO = :Produto")
                      .arg(SalesDocumentKind::order().itemTable, SalesDocumentKind::order().headerTable);
    QVariantMap p{{QStringLiteral("Ini"), s.from}, {QStringLiteral("Fin"), s.to}, {QStringLiteral("Rep"), s.company},
                  {QStringLiteral("Produto"), s.product}};
    // SEQUSUARIO tells apart products that share a factory code; without it, the items of all of
    // them match.
    if (s.seqUsuario) {
        sql += QStringLiteral(" and i.SEQUSUARIO = :Seq");
        p.insert(QStringLiteral("Seq"), *s.seqUsuario);
    }
    QList<Row> rows;
    // Holds the row's index rather than a reference, because append may move the rows.
    QHash<int, qsizetype> byCustomer;
    QSqlQuery q = Sql::exec(dm.db(DbId::Main), sql, p);
    while (q.next()) {
        const int pedido = q.value(0).toInt();
        const int customer = q.value(2).toInt();
        const auto at = byCustomer.constFind(customer);
        if (at != byCustomer.cend()) {
            Row& r = rows[*at];
            // Number and date move together. For orders 10, 25 and 18 of one customer the row
            // starts at 10, rises to 25 and ignores 18; an order met twice through two items
            // changes nothing.
            if (r.pedido < pedido) {
                r.pedido = pedido;
                r.dataPed = q.value(1).toDate();
            }
            continue;
        }
        Row r;
        r.id = customer;
        r.nomCli = shownOrDots(q.value(3));
        r.telefone = shownOrDots(q.value(4));
        // A NULL street gives one pair of dots for the whole address; otherwise a NULL number or
        // complement gets its own pair in its place.
        r.endereco = q.value(5).isNull() ? QStringLiteral("..")
                                         : q.value(5).toString() + QStringLiteral("  ") + shownOrDots(q.value(6)) +
                                               QStringLiteral("  ") + shownOrDots(q.value(7));
        r.bairro = shownOrDots(q.value(8));
        r.cidade = shownOrDots(q.value(9));
        r.pedido = pedido;
        r.dataPed = q.value(1).toDate();
        byCustomer.insert(customer, rows.size());
        rows.append(r);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // Customer codes are unique in rows, so the second key settles each tie between equal
        // cities.
        const int c = TextOrder::compare(a.cidade, b.cidade);
        return c != 0 ? c < 0 : a.id < b.id;
    });
    return rows;
}

std::optional<QString> ProductBuyers::companyName(TDMTab& dm, int code)
{
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans), QStringLiteral("select NOME from REPRES where CODIGO = :Codigo"), {{QStringLiteral("Codigo"), code}});
    if (!q.next())
        return std::nullopt;
    // A row whose NOME is NULL still counts as found and gives an empty name.
    return q.value(0).toString();
}

std::optional<QString> ProductBuyers::className(TDMTab& dm, int code)
{
    // The query allows for a class code under several companies; the first row in REPRESENTADA
    // order supplies the text.
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans), QStringLiteral("select first 1 DESCRICAO from CLASSE where CODIGO = :Codigo order by REPRESENTADA"),
                            {{QStringLiteral("Codigo"), code}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QList<ProductBuyers::Product> ProductBuyers::products(TDMTab& dm, const QString& code, int company, int productClass)
{
    QList<Product> out;
    // With SEQ_USUARIO second in the order, the first entry is the lowest one, which the window
    // takes when it cannot ask the user.
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans),
                            kProductColumns + QStringLiteral(" where COD_DA_FABRICA = :Codigo and COD_LINHA = :Rep and COD_CLASSE = :Cla "
                                                             "order by COD_DA_FABRICA, SEQ_USUARIO"),
                            {{QStringLiteral("Codigo"), code}, {QStringLiteral("Rep"), company}, {QStringLiteral("Cla"), productClass}});
    while (q.next())
        out.append(productFrom(q));
    return out;
}

std::optional<ProductBuyers::Product> ProductBuyers::product(TDMTab& dm, int codLinha, int codClasse, int seqUsuario)
{
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans),
                            kProductColumns + QStringLiteral(" where COD_LINHA = :L and COD_CLASSE = :C and SEQ_USUARIO = :S"),
                            {{QStringLiteral("L"), codLinha}, {QStringLiteral("C"), codClasse}, {QStringLiteral("S"), seqUsuario}});
    if (!q.next())
        return std::nullopt;
    return productFrom(q);
}

QList<ProductBuyers::Collection> ProductBuyers::collections(TDMTab& dm, int company)
{
    QList<Collection> out;
    // The order by still counts after the sort below: a stable sort keeps equal descriptions in
    // code order.
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans),
                            QStringLiteral("select CODIGO, DESCRICAO from LINHA where REPRESENTADA = :Rep or REPRESENTADA = 0 order by CODIGO"),
                            {{QStringLiteral("Rep"), company}});
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    // by name as the lists order texts (an "order by" would put "ÁGUA" after "ZECA"), then code
    std::stable_sort(out.begin(), out.end(), [](const Collection& a, const Collection& b) { return TextOrder::less(a.descricao, b.descricao); });
    return out;
}
