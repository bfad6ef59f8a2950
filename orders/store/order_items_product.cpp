/*
 * Looks up products by typed text, code, key or barcode and works out the values a chosen product
 * puts into a document line. Searches as one types return light rows, and byKey then reads the
 * chosen product whole. applyToItem gathers the customer's tax data and leaves the decisions to
 * fieldsOf, which touches no database and so can also serve callers that have already read that
 * data. Sizes, grid, colours and picture are separate reads by the product's key or company.
 * Products come from the Trans database, while the customer's SITIPI comes from Main.
 */
#include "orders/store/order_items_product.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/company_store.h"
#include "ui/text_order.h"

#include <QSqlQuery>

namespace {
// productFrom reads these columns by position, so a column added, removed or moved here must be
// matched there. The blank at the end lets a condition be appended directly.
const QString kProductColumns = QStringLiteral(
    "select COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, LINHA, COD_BARRA, UNIDADE, "
    "EMBALAGEM1, PRECO_VENDA, PERCIPI, SUBTRI, LANPORREF, ATIVADO, SEQTAM from PRODUTO ");

// The query must be positioned on a row and have the columns of kProductColumns in that order; the
// light query of searchAsTyped does not fit.
ProductRow productFrom(const QSqlQuery& q)
{
    ProductRow p;
    p.key = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    p.code = q.value(3).toString();
    p.descricao = q.value(4).toString();
    p.linhaText = q.value(5).toString();
    p.barcode = q.value(6).toString();
    p.unidade = q.value(7).toString();
    p.embalagem = q.value(8).toString();
    p.preco = Money::fromVariant(q.value(9));
    p.percIpi = Money::fromVariant(q.value(10));
    p.subTri = Money::fromVariant(q.value(11));
    p.lanPorRef = q.value(12).toInt();
    p.ativado = q.value(13).toInt();
    // Null is kept apart from 0, since grid skips its query for a null sequence but would look up
    // sequence 0.
    p.seqTam = q.value(14).isNull() ? QVariant() : q.value(14);
    return p;
}
}

const QString& ProductPick::rowSelect() { return kProductColumns; }

ProductRow ProductPick::rowOf(const QSqlQuery& q) { return productFrom(q); }

QString ProductPick::likeContains(const QString& typed)
{
    QString t = typed;
    // The backslash has to be doubled first; done last, it would also double the ones added before
    // "%" and "_". Typing 50%_A gives %50\%\_A%.
    t.replace(u'\\', QStringLiteral("\\\\"));
    t.replace(u'%', QStringLiteral("\\%"));
    t.replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

// The condition is joined to the statement as text, so it must be built from fixed pieces with the
// values passed in params.
QList<ProductRow> ProductPick::rows(const QString& where, const QVariantMap& params) const
{
    QList<ProductRow> out;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), kProductColumns + where, params);
    while (q.next())
        out << productFrom(q);
    return out;
}

QList<ProductRow> ProductPick::searchAsTyped(const QString& typed, const Filter& f) const
{
    QString where = QStringLiteral("where COD_DA_FABRICA like %1 escape '\\'").arg(Sql::likePattern(QStringLiteral("Padrao")));
    QVariantMap params{{QStringLiteral("Padrao"), likeContains(typed)}};
    // Any agency type other than 0 leaves the company condition out, so products of other
    // companies appear as well.
    if (f.agencyType == 0) {
        where += QStringLiteral(" and COD_LINHA = :Rep");
        params.insert(QStringLiteral("Rep"), f.company);
    }
    if (!f.collection.isEmpty()) {
        where += QStringLiteral(" and LINHA = :Colecao");
        params.insert(QStringLiteral("Colecao"), f.collection);
    }
    // The list holds what it shows and the key; the product picked is read whole (byKey).
    QList<ProductRow> all;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
                            QStringLiteral("select COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO from PRODUTO ")
                                + where + QStringLiteral(" order by COD_DA_FABRICA"),
                            params);
    while (q.next()) {
        // The fields not read here keep their defaults: a price of 0 or an empty unit in these
        // rows says nothing about the product.
        ProductRow p;
        p.key = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
        p.code = q.value(3).toString();
        p.descricao = q.value(4).toString();
        all << p;
    }
    // The exact code at the order's company narrows the list to that code.
    bool exact = false;
    // The exact match must belong to the order's company. Typing 10 may list 10, 100 and 210; if
    // that company has a product 10, the longer codes go, otherwise the whole list stays.
    for (const ProductRow& p : all)
        if (p.code == typed && p.key.company == f.company)
            exact = true;
    // Narrowing compares the code alone, so the same code at another company remains when the
    // search covers several.
    if (exact)
        all.removeIf([&](const ProductRow& p) { return p.code != typed; });
    return all;
}

QList<ProductRow> ProductPick::byCode(const QString& code, const Filter& f) const
{
    QString where = QStringLiteral("where COD_DA_FABRICA = :Codigo");
    QVariantMap params{{QStringLiteral("Codigo"), code}};
    // Company 0 drops the condition and searches all companies, unlike searchAsTyped, where the
    // agency type decides.
    if (f.company != 0) {
        where += QStringLiteral(" and COD_LINHA = :Rep");
        params.insert(QStringLiteral("Rep"), f.company);
    }
    if (!f.collection.isEmpty()) {
        where += QStringLiteral(" and LINHA = :Colecao");
        params.insert(QStringLiteral("Colecao"), f.collection);
    }
    // Class and sequence break ties between products sharing a code, which keeps the order of the
    // choices stable.
    return rows(where + QStringLiteral(" order by COD_DA_FABRICA, COD_CLASSE, SEQ_USUARIO"), params);
}

std::optional<ProductRow> ProductPick::byKey(const ProductKey& key) const
{
    const QList<ProductRow> r = rows(
        QStringLiteral("where COD_LINHA = :L and COD_CLASSE = :C and SEQ_USUARIO = :S"),
        {{QStringLiteral("L"), key.company}, {QStringLiteral("C"), key.classCode}, {QStringLiteral("S"), key.seq}});
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

std::optional<ProductRow> ProductPick::byBarcode(const QString& barcode, const Filter& f) const
{
    // The company is bound even when it is 0, and the filter's collection and agency type have no
    // effect here. If several products share the barcode, the lowest code wins.
    const QList<ProductRow> r = rows(QStringLiteral("where COD_BARRA = :Barra and COD_LINHA = :Rep order by COD_DA_FABRICA"),
                                     {{QStringLiteral("Barra"), barcode}, {QStringLiteral("Rep"), f.company}});
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

Money ProductPick::tablePrice(const ProductKey& key, const QString& reference) const
{
    // Without a price table there is nothing to look up. The zero returned here and for a missing
    // row is what fieldsOf takes as "use the list price".
    if (reference.trimmed().isEmpty())
        return Money();
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
        QStringLiteral("select PRECO from PREPRO where LINHA = :L and CLASSE = :C and SEQ = :S and REFERENCIA = :R"),
        {{QStringLiteral("L"), key.company}, {QStringLiteral("C"), key.classCode}, {QStringLiteral("S"), key.seq},
         {QStringLiteral("R"), reference}});
    return q.next() ? Money::fromVariant(q.value(0)) : Money();
}

int ProductPick::customerSitIpi(int customer) const
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select SITIPI from CLIENTE where CODIGO = :C"),
                            {{QStringLiteral("C"), customer}});
    // An unknown customer gives 0, which applyToItem treats as not exempt.
    return q.next() ? q.value(0).toInt() : 0;
}

ProductItemFields ProductPick::applyToItem(const ProductRow& p, Money tablePrice, int customer, bool multiples) const
{
    QSqlQuery st = Sql::exec(dm_.db(DbId::Trans),
        QStringLiteral("select PER from SUBTRIEMPCLI where CODREP = :R and CODCLI = :C"),
        {{QStringLiteral("R"), p.key.company}, {QStringLiteral("C"), customer}});
    // Whether a row exists is kept apart from its value: a stored PER of 0 still replaces the
    // product's ST, while no row leaves it alone.
    std::optional<Money> customerSt;
    if (st.next())
        customerSt = Money::fromVariant(st.value(0));
    return fieldsOf(p, tablePrice, customerSitIpi(customer) == 1, customerSt, multiples);
}

ProductItemFields ProductPick::fieldsOf(const ProductRow& p, Money tablePrice, bool exempt, std::optional<Money> customerSt,
                                        bool multiples)
{
    ProductItemFields f;
    f.desP = p.descricao;
    f.code = p.code;
    f.unidade = p.unidade;
    f.embL = p.embalagem;
    f.preco = p.preco;
    // With a list price of 20 and a table price of 18 the line is offered 18, while preco keeps
    // 20.
    f.valDig = tablePrice.isZero() ? p.preco : tablePrice;
    // a package text that is no number ("CX") sets no multiple to check
    if (multiples)
        if (const std::optional<Money> m = SizeGrid::amount(p.embalagem))
            f.valMulEmb = *m;
    f.percIpi = p.percIpi;
    f.subTri = p.subTri;
    // The exemption clears both taxes after the product's values were copied, so it has to stay
    // below those assignments.
    if (exempt) {
        f.percIpi = Money();
        f.subTri = Money();
    }
    // The company-and-customer ST comes after the exemption, so it holds for an exempt customer too.
    if (customerSt)
        f.subTri = *customerSt;
    return f;
}

QList<ProductSize> ProductPick::sizes(const ProductKey& key) const
{
    QList<ProductSize> out;
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
        QStringLiteral("select SEQUENCIATAM, TAMANHO, QTDVEN from TAMPRO where CODIGOFORNECEDOR = :L and "
                       "CODIGOCLASSE = :C and SEQUENCIA = :S order by SEQUENCIATAM"),
        {{QStringLiteral("L"), key.company}, {QStringLiteral("C"), key.classCode}, {QStringLiteral("S"), key.seq}});
    while (q.next())
        out << ProductSize{q.value(0).toInt(), q.value(1).toString(), q.value(2)};
    return out;
}

QStringList ProductPick::grid(int company, const QVariant& seqTam) const
{
    QStringList out;
    // A product without a size sequence gets an empty list and no query is run.
    if (seqTam.isNull())
        return out;
    QString cols;
    // Builds "T1, T2, ... T20", with the comma placed before each name but the first. The loop
    // that reads the row below uses the same count of 20, so the two must change together.
    for (int k = 1; k <= 20; ++k)
        cols += (k > 1 ? QStringLiteral(", T") : QStringLiteral("T")) + QString::number(k);
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
        QStringLiteral("select ") + cols + QStringLiteral(" from REPTAM where CODIGOREP = :R and SEQ = :S"),
        {{QStringLiteral("R"), company}, {QStringLiteral("S"), seqTam.toInt()}});
    // A row found gives exactly 20 entries, blank ones included, so position k in the list stays
    // column T(k+1). No row gives an empty list.
    if (q.next())
        for (int k = 0; k < 20; ++k)
            out << q.value(k).toString();
    return out;
}

SizeGrid ProductPick::sizeGrid(const ProductRow& p) const
{
    // The sequence goes along with the sizes and the grid row, so the product must have been read
    // whole; a row from searchAsTyped has no sequence and would get no grid.
    return SizeGrid(sizes(p.key), grid(p.key.company, p.seqTam), p.seqTam);
}

QStringList ProductPick::colours(const ProductKey& key, bool alphabetical) const
{
    QStringList out;
    // The ordering is one of two expressions chosen in code, since a column name cannot be a bound
    // value: by description, or by the stored colour sequence.
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
        QStringLiteral("select DESCRICAO from CORPRO where CODIGOFORNECEDOR = :L and CODIGOCLASSE = :C and SEQUENCIA = :S order by ")
            + (alphabetical ? TextOrder::statementOrder(QStringLiteral("DESCRICAO")) : QStringLiteral("SEQUENCIACOR")),
        {{QStringLiteral("L"), key.company}, {QStringLiteral("C"), key.classCode}, {QStringLiteral("S"), key.seq}});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QString ProductPick::picturePath(int company, const QString& code) const
{
    QSqlQuery q = Sql::exec(dm_.db(DbId::Trans), QStringLiteral("select DIRFIG from REPRES where CODIGO = :C"),
                            {{QStringLiteral("C"), company}});
    // The order of the tests matters: the row must be fetched before its folder is read. A missing
    // company, a blank folder or an empty code gives an empty path.
    if (!q.next() || q.value(0).toString().trimmed().isEmpty() || code.isEmpty())
        return {};
    return CompanyStore::fileInFolder(q.value(0).toString().trimmed(), code, QStringLiteral(".jpg"));
}
