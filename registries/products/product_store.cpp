/*
 * Reads and writes products together with the rows that hang on them: colours, sizes and prices. A
 * product is identified by company, class and sequence; insert finds a free sequence and tries
 * again when another workstation takes it first. Each writing method opens one transaction and
 * commits at its end, and the helpers that receive a database work inside the caller's
 * transaction. update can merge with a row changed since it was loaded, using the image that
 * loadedImage prepared. The filter methods share one where-builder, so listing, searching and mass
 * deletion select products by the same rules.
 */
#include "registries/products/product_store.h"

#include "data/db_error.h"
#include "data/shared_query.h"

namespace {
// insert binds one parameter per name here, so a column added to this list also needs a value
// there: 17 come from productValues, the three key columns and SEQTAM are set by insert itself.
// update does not use the list and so leaves those four alone.
const QStringList kProductColumns{
    QStringLiteral("COD_LINHA"), QStringLiteral("COD_CLASSE"), QStringLiteral("SEQ_USUARIO"),
    QStringLiteral("COD_DO_FORNECEDOR"), QStringLiteral("COD_DA_FABRICA"), QStringLiteral("COD_BARRA"),
    QStringLiteral("UNIDADE"), QStringLiteral("PRECO_VENDA"), QStringLiteral("DESCRICAO"),
    QStringLiteral("LINHA"), QStringLiteral("PERCIPI"), QStringLiteral("EMBALAGEM1"),
    QStringLiteral("ATIVADO"), QStringLiteral("PERCOM"), QStringLiteral("LANPORREF"),
    QStringLiteral("SUBTRI"), QStringLiteral("ALTURA"), QStringLiteral("LARGURA"),
    QStringLiteral("PROFUNDIDADE"), QStringLiteral("PESO"), QStringLiteral("SEQTAM")};

// Limits how often insert starts over after a key clash before it gives up with an error.
constexpr int kProductKeyTries = 50;

// Columns 4 to 20 as parameters.
QVariantMap productValues(const ProductRecord& p)
{
    // One factory code fills both columns, and fromRow reads it back from COD_DA_FABRICA alone.
    return {{QStringLiteral("COD_DO_FORNECEDOR"), p.factoryCode},
            {QStringLiteral("COD_DA_FABRICA"), p.factoryCode},
            {QStringLiteral("COD_BARRA"), p.barcode},
            {QStringLiteral("UNIDADE"), p.unit},
            {QStringLiteral("PRECO_VENDA"), p.price.toVariant()},
            {QStringLiteral("DESCRICAO"), p.description},
            {QStringLiteral("LINHA"), p.collection},
            {QStringLiteral("PERCIPI"), p.ipi},
            {QStringLiteral("EMBALAGEM1"), p.package},
            {QStringLiteral("ATIVADO"), p.situation},
            {QStringLiteral("PERCOM"), p.commission},
            {QStringLiteral("LANPORREF"), p.entryMode},
            {QStringLiteral("SUBTRI"), p.st},
            {QStringLiteral("ALTURA"), p.height},
            {QStringLiteral("LARGURA"), p.width},
            {QStringLiteral("PROFUNDIDADE"), p.depth},
            {QStringLiteral("PESO"), p.weight}};
}

QVariantMap productKeyParams(const ProductKey& k)
{
    // The Kq names differ from the column names, so update can bind the key and the new column
    // values from one map without either overwriting the other.
    return {{QStringLiteral("KqRep"), k.company}, {QStringLiteral("KqCla"), k.classCode},
            {QStringLiteral("KqSeq"), k.seq}};
}

QString productFilterWhere(const ProductFilter& f, QVariantMap& params)
{
    // The company always restricts the rows; class and collection do so only when given. The class
    // is tested for presence, not for value, so class 0 still filters. Company 3 with class 2 and
    // no collection gives "COD_LINHA = :KqRep and COD_CLASSE = :KqCla". The values go into params,
    // to which callers may add their own.
    QString w = QStringLiteral("COD_LINHA = :KqRep");
    params.insert(QStringLiteral("KqRep"), f.company);
    if (f.classCode) {
        w += QStringLiteral(" and COD_CLASSE = :KqCla");
        params.insert(QStringLiteral("KqCla"), *f.classCode);
    }
    if (!f.collection.isEmpty()) {
        w += QStringLiteral(" and LINHA = :KqLin");
        params.insert(QStringLiteral("KqLin"), f.collection);
    }
    return w;
}

const QString kProductKeyOrder = QStringLiteral(" ORDER BY COD_LINHA, COD_CLASSE, SEQ_USUARIO");

// The colour list as saveColourList stores it: the entries up to the first empty one.
QString storedColours(const QStringList& colours)
{
    // Must keep to the same rules as saveColourList, the stop at a blank entry and the cut at 60
    // characters; otherwise a list that was merely saved and read back would compare as changed.
    // "Azul", "", "Verde" gives just "Azul".
    QStringList kept;
    for (const QString& c : colours) {
        if (c.trimmed().isEmpty())
            break;
        kept << c.left(60);
    }
    return kept.join(u'\n');
}
}

ProductKey ProductKey::of(const SharedQuery& q)
{
    // Without a current row the result is a default key, which callers have to test before using
    // it.
    if (!q.hasRow())
        return {};
    return {q.integer(QStringLiteral("COD_LINHA")), q.integer(QStringLiteral("COD_CLASSE")),
            q.integer(QStringLiteral("SEQ_USUARIO"))};
}

ProductRecord ProductRecord::fromRow(const QSqlRecord& r)
{
    // A NULL text is shown as "..", so saving the record unmerged writes ".." into the column.
    auto text = [&](const char* c) {
        const QVariant v = r.value(QString::fromLatin1(c));
        return v.isNull() ? QStringLiteral("..") : v.toString();
    };
    auto num = [&](const char* c) { return r.value(QString::fromLatin1(c)).toDouble(); };
    ProductRecord p;
    // Company and class are taken over, but the sequence is not part of the record; it travels
    // separately in ProductKey.
    p.company = r.value(QStringLiteral("COD_LINHA")).toInt();
    p.classCode = r.value(QStringLiteral("COD_CLASSE")).toInt();
    p.factoryCode = text("COD_DA_FABRICA");
    p.barcode = text("COD_BARRA");
    p.unit = text("UNIDADE");
    p.price = Money::fromVariant(r.value(QStringLiteral("PRECO_VENDA")));
    p.description = text("DESCRICAO");
    p.collection = text("LINHA");
    p.ipi = num("PERCIPI");
    p.package = text("EMBALAGEM1");
    p.situation = r.value(QStringLiteral("ATIVADO")).toInt();
    p.commission = num("PERCOM");
    p.entryMode = r.value(QStringLiteral("LANPORREF")).toInt();
    p.st = num("SUBTRI");
    p.height = num("ALTURA");
    p.width = num("LARGURA");
    p.depth = num("PROFUNDIDADE");
    p.weight = num("PESO");
    return p;
}

ProductStore::ProductStore(QSqlDatabase transfer) : db_(std::move(transfer)) {}

int ProductStore::nextSequence(QSqlDatabase& db, int company, int classCode)
{
    // The start is the sequence of the company's last row in key order (its highest class),
    // not the company's highest sequence; the loop only makes it free within the class.
    QSqlQuery last = Sql::exec(
        db,
        QStringLiteral("select first 1 SEQ_USUARIO from PRODUTO where COD_LINHA = :Rep "
                       "ORDER BY COD_LINHA desc, COD_CLASSE desc, SEQ_USUARIO desc"),
        {{QStringLiteral("Rep"), company}});
    // A company without products starts at 1.
    int candidate = (last.next() ? last.value(0).toInt() : 0) + 1;
    QSqlQuery taken = Sql::exec(db,
                                QStringLiteral("select SEQ_USUARIO from PRODUTO where COD_LINHA = :Rep "
                                               "and COD_CLASSE = :Cla and SEQ_USUARIO >= :Seq ORDER BY SEQ_USUARIO"),
                                {{QStringLiteral("Rep"), company}, {QStringLiteral("Cla"), classCode},
                                 {QStringLiteral("Seq"), candidate}});
    // One pass is enough because the rows come in ascending order. With candidate 5 and 5, 6 and 8
    // taken in the class, 5 and 6 push it to 7, and 8 ends the loop, so 7 is returned. The number
    // is not reserved: another workstation can still use it before the insert.
    while (taken.next()) {
        const int s = taken.value(0).toInt();
        if (s > candidate)
            break;
        if (s == candidate)
            ++candidate;
    }
    return candidate;
}

const QStringList& ProductStore::columnNames() { return kProductColumns; }

ProductKey ProductStore::insert(const ProductRecord& p, const QStringList& colours)
{
    for (int attempt = 0; attempt < kProductKeyTries; ++attempt) {
        // Each attempt has its own transaction and computes the sequence again, so a clash leaves
        // nothing of the failed attempt to build on.
        TxGuard tx(db_);
        const ProductKey key{p.company, p.classCode, nextSequence(tx.db(), p.company, p.classCode)};
        // Called once per attempt with that attempt's key, so it can run several times for one
        // product; its work belongs on the database it is given. An exception from it is outside
        // the try and ends the insert.
        if (beforeInsert)
            beforeInsert(tx.db(), key);
        QVariantMap v = productValues(p);
        v.insert(QStringLiteral("COD_LINHA"), key.company);
        v.insert(QStringLiteral("COD_CLASSE"), key.classCode);
        v.insert(QStringLiteral("SEQ_USUARIO"), key.seq);
        v.insert(QStringLiteral("SEQTAM"), 0);
        try {
            Sql::exec(tx.db(), Sql::insertSql(QStringLiteral("PRODUTO"), kProductColumns), v);
        } catch (const DbError& e) {
            // Only a key clash is worth another attempt; any other database error would come back
            // the same way and goes to the caller.
            if (!isKeyClash(e))
                throw;
            continue; // another workstation took the key: read the last one again
        }
        // Stored in the product's own transaction, so the product is not committed without its
        // colours.
        saveColourList(tx.db(), key, colours);
        tx.commit();
        return key;
    }
    throw DbError(QStringLiteral("NÃO FOI POSSÍVEL OBTER UM NOVO CÓDIGO EM PRODUTO"));
}

LoadedRow ProductStore::loadedImage(const QSqlRecord& row, const QStringList& colours, const ProductRecord& shown,
                                     const QStringList& shownColours, const QMap<QString, QString>& captions)
{
    // Two images are built: r is the row as stored, untouched is what the window would write if
    // the user changed nothing. They can differ, as a NULL UNIDADE is shown as "..", and having
    // both lets the merge distinguish a real edit from the way a field displays its value.
    StoredRow r = StoredRow::of(row);
    // The colours live in another table but take part as one extra column, so the merge treats the
    // whole list as a single value.
    r.set(coloursColumn(), storedColours(colours));
    QVariantMap untouched = productValues(shown);
    untouched.insert(coloursColumn(), storedColours(shownColours));
    return LoadedRow::fill(r, untouched, captions);
}

void ProductStore::update(const ProductKey& key, const ProductRecord& p, const QStringList& colours, LoadedRow* loaded)
{
    QVariantMap v = productValues(p);
    TxGuard tx(db_);
    bool writeColours = true;
    const QVariantMap rowKey{{QStringLiteral("COD_LINHA"), key.company}, {QStringLiteral("COD_CLASSE"), key.classCode},
                             {QStringLiteral("SEQ_USUARIO"), key.seq}};
    // The merge needs an image of this very product. With no image, or one of another key, every
    // column and the colour list are written as given.
    if (loaded && loaded->isRow(rowKey)) {
        // The column names are taken before the colours join v, because the colour entry is not a
        // column of PRODUTO and could not be selected from it.
        std::optional<QVariantMap> now = RowMerge::lockRow(tx.db(), QStringLiteral("PRODUTO"), rowKey, v.keys());
        if (!now)
            throw RecordGoneElsewhere();
        now->insert(coloursColumn(), storedColours(colourList(key)));
        v.insert(coloursColumn(), storedColours(colours));
        // From here v holds just what is to be written; a column missing from it keeps its stored
        // value.
        v = RowMerge::resolve(*loaded, v, *now);
        // Tested before the entry is removed. It has to go, or the loop below would put it into
        // the SET list as a PRODUTO column.
        writeColours = v.contains(coloursColumn());
        v.remove(coloursColumn());
    }
    QStringList sets;
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        sets << it.key() + QStringLiteral(" = :") + it.key();
    // A merge can leave nothing to write, and an update with an empty SET list is not valid SQL.
    if (!sets.isEmpty()) {
        // The key parameters join only after the SET list is built, since the loop above turns
        // every entry of v into an assignment.
        v.insert(productKeyParams(key));
        Sql::exec(tx.db(),
                  QStringLiteral("update PRODUTO set %1 where COD_LINHA = :KqRep and COD_CLASSE = :KqCla "
                                 "and SEQ_USUARIO = :KqSeq")
                      .arg(sets.join(QStringLiteral(", "))),
                  v);
    }
    if (writeColours)
        saveColourList(tx.db(), key, colours);
    tx.commit();
}

void ProductStore::deleteDetails(QSqlDatabase& db, const ProductKey& key)
{
    // Runs in the caller's transaction and does not commit. The three tables name the key
    // differently: in PREPRO, LINHA holds the company, whereas in PRODUTO that name is the
    // collection.
    const QVariantMap k = productKeyParams(key);
    Sql::exec(db, QStringLiteral("delete from TAMPRO where CODIGOFORNECEDOR = :KqRep and CODIGOCLASSE = :KqCla "
                                 "and SEQUENCIA = :KqSeq"), k);
    Sql::exec(db, QStringLiteral("delete from CORPRO where CODIGOFORNECEDOR = :KqRep and CODIGOCLASSE = :KqCla "
                                 "and SEQUENCIA = :KqSeq"), k);
    Sql::exec(db, QStringLiteral("delete from PREPRO where LINHA = :KqRep and CLASSE = :KqCla and SEQ = :KqSeq"), k);
}

void ProductStore::remove(const ProductKey& key)
{
    TxGuard tx(db_);
    // Details and product go in one transaction, so a failure between them does not commit a
    // product stripped of its rows. A key that matches nothing is no error.
    deleteDetails(tx.db(), key);
    Sql::exec(tx.db(), QStringLiteral("delete from PRODUTO where COD_LINHA = :KqRep and COD_CLASSE = :KqCla "
                                      "and SEQ_USUARIO = :KqSeq"), productKeyParams(key));
    tx.commit();
}

int ProductStore::removeAll(const ProductFilter& filter, const std::function<void(const QString&)>& step,
                            bool orphanedDiscounts)
{
    TxGuard tx(db_);
    QVariantMap params;
    const QString where = productFilterWhere(filter, params);
    // The rows are collected first and the query is closed at the end of its block, so no result
    // set is open on PRODUTO while its rows are deleted.
    QList<QPair<ProductKey, QString>> rows;
    {
        QSqlQuery q = Sql::exec(tx.db(),
                                QStringLiteral("select COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA from PRODUTO where ")
                                    + where + kProductKeyOrder,
                                params);
        while (q.next())
            rows.append({{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()}, q.value(3).toString()});
    }
    for (const auto& [key, code] : rows) {
        // Told the factory code before that product is deleted, and while the transaction is still
        // open: an exception from step leaves before the commit.
        if (step)
            step(code);
        deleteDetails(tx.db(), key);
        Sql::exec(tx.db(), QStringLiteral("delete from PRODUTO where COD_LINHA = :KqRep and COD_CLASSE = :KqCla "
                                          "and SEQ_USUARIO = :KqSeq"), productKeyParams(key));
    }
    // Has to follow the product deletions, because the test looks at the products that remain. It
    // covers the whole company even when the filter names a class or a collection.
    if (orphanedDiscounts) {
        // Only codes no product of the company still carries: the others keep their discount.
        Sql::exec(tx.db(),
                  QStringLiteral("delete from ProDesDat d where d.CODREP = :KqRep and not exists "
                                 "(select 1 from PRODUTO p where p.COD_LINHA = d.CODREP and p.COD_DA_FABRICA = d.CODPRO)"),
                  {{QStringLiteral("KqRep"), filter.company}});
    }
    tx.commit();
    return int(rows.size());
}

QList<ProductKey> ProductStore::findByFactoryCode(const ProductFilter& filter, const QString& factoryCode) const
{
    QVariantMap params;
    const QString where = productFilterWhere(filter, params);
    params.insert(QStringLiteral("KqFab"), factoryCode);
    QSqlQuery q = Sql::exec(db_,
                            QStringLiteral("select COD_LINHA, COD_CLASSE, SEQ_USUARIO from PRODUTO where ") + where
                                + QStringLiteral(" and COD_DA_FABRICA = :KqFab") + kProductKeyOrder,
                            params);
    // A factory code is not the key, so several products can match; they come in key order, and no
    // match gives an empty list.
    QList<ProductKey> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
    return out;
}

QStringList ProductStore::colourList(const ProductKey& key) const
{
    QSqlQuery q = Sql::exec(db_,
                            QStringLiteral("select DESCRICAO from CORPRO where CODIGOFORNECEDOR = :KqRep and "
                                           "CODIGOCLASSE = :KqCla and SEQUENCIA = :KqSeq ORDER BY SEQUENCIACOR"),
                            productKeyParams(key));
    // Ordered by SEQUENCIACOR, the list comes back in the order in which saveColourList numbered
    // it.
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

void ProductStore::saveColourList(QSqlDatabase& db, const ProductKey& key, const QStringList& colours)
{
    // Replaces the whole list within the caller's transaction. Numbering restarts at 1, so "Azul",
    // "Preto", "", "Verde" is stored as 1 Azul and 2 Preto. An empty list, or one whose first
    // entry is blank, leaves the product without colours.
    const QVariantMap k = productKeyParams(key);
    Sql::exec(db, QStringLiteral("delete from CORPRO where CODIGOFORNECEDOR = :KqRep and CODIGOCLASSE = :KqCla "
                                 "and SEQUENCIA = :KqSeq"), k);
    const QString ins = Sql::insertSql(QStringLiteral("CORPRO"),
                                       {QStringLiteral("CODIGOFORNECEDOR"), QStringLiteral("CODIGOCLASSE"),
                                        QStringLiteral("SEQUENCIA"), QStringLiteral("SEQUENCIACOR"),
                                        QStringLiteral("DESCRICAO")});
    int n = 0;
    for (const QString& c : colours) {
        if (c.trimmed().isEmpty())
            break; // entries after an empty one are not stored
        Sql::exec(db, ins,
                  {{QStringLiteral("CODIGOFORNECEDOR"), key.company}, {QStringLiteral("CODIGOCLASSE"), key.classCode},
                   {QStringLiteral("SEQUENCIA"), key.seq}, {QStringLiteral("SEQUENCIACOR"), ++n},
                   {QStringLiteral("DESCRICAO"), c.left(60)}});
    }
}

void ProductStore::openProducts(SharedQuery& q, const ProductFilter& filter)
{
    QVariantMap params;
    const QString where = productFilterWhere(filter, params);
    q.open(QStringLiteral("select * from PRODUTO where ") + where + kProductKeyOrder, params);
    // Leaves the query on the last product in key order, which becomes the current one for whoever
    // shares the query.
    q.last();
}

void ProductStore::openProduct(SharedQuery& q, const ProductKey& key)
{
    // The full key selects one product, so the query's earlier list is replaced by that single
    // row, or by none if the product is gone.
    q.open(QStringLiteral("select * from PRODUTO where COD_LINHA = :KqRep and COD_CLASSE = :KqCla "
                          "and SEQ_USUARIO = :KqSeq"),
           productKeyParams(key));
}
