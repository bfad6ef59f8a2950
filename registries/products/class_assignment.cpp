/*
 * Brings stored order items into line with the class their product has now. Both process() and
 * check() run through walk(), which selects the orders, reloads the products from the second
 * connection and gives each item to a callback together with its product, or null if none matches.
 * The callback alone decides whether anything is written, so the two report the same items as
 * having no product when the data is the same.
 */
#include "registries/products/class_assignment.h"

#include "data/db_error.h"
#include "data/shared_query.h"

#include <QSqlQuery>
#include <QSqlRecord>

ClassAssignment::ClassAssignment(QSqlDatabase main, QSqlDatabase transfer) : main_(std::move(main)), trans_(std::move(transfer)) {}

// The calendar is checked as well as the pattern: 31/02/2024 has the right shape but yields
// nothing.
std::optional<QDate> ClassAssignment::readDate(const QString& typed)
{
    const QDate d = QDate::fromString(typed.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QList<ClassAssignment::Order> ClassAssignment::orders(const ClassAssignmentSelection& s)
{
    QString sql = QStringLiteral("select PEDIDO, COLECAO from CAPPED where CODIGOFORNECEDOR = :Rep");
    QVariantMap p{{QStringLiteral("Rep"), s.company}};
    if (!s.collection.isEmpty()) {
        sql += QStringLiteral(" and COLECAO = :Col");
        p.insert(QStringLiteral("Col"), s.collection);
    } else {
        // The dates count only when no collection is given, and between includes both ends: an
        // order placed on the start date or today is selected.
        sql += QStringLiteral(" and DATAPEDIDO between :Ini and :Fin");
        p.insert(QStringLiteral("Ini"), s.start);
        p.insert(QStringLiteral("Fin"), s.today);
    }
    QSqlQuery q = Sql::exec(main_, sql + QStringLiteral(" order by PEDIDO"), p);
    QList<Order> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

// Products are grouped by company and factory code. Within a group the query's order puts the
// lowest class first, and productOf relies on that: a code stored under classes 3 and 7 resolves
// to 3.
void ClassAssignment::loadProducts()
{
    products_.clear();
    QSqlQuery q = Sql::exec(trans_, QStringLiteral("select COD_LINHA, COD_DA_FABRICA, LINHA, COD_CLASSE, DESCRICAO from PRODUTO "
                                                   "order by COD_LINHA, COD_CLASSE, SEQ_USUARIO"));
    while (q.next())
        products_[{q.value(0).toInt(), q.value(1).toString()}].append(
            {q.value(2).toString(), q.value(3).toInt(), q.value(4).toString()});
}

// The pointer leads into products_ and is valid only until the next loadProducts. When orders are
// chosen by collection, a product counts only if its own collection equals the order's; for a
// period the first one in the group is taken.
const ClassAssignment::Product* ClassAssignment::productOf(int company, const QString& code, const QString& orderCollection,
                                                           bool byCollection) const
{
    const auto it = products_.constFind({company, code});
    if (it == products_.cend())
        return nullptr;
    for (const Product& p : *it)
        if (!byCollection || p.collection == orderCollection)
            return &p;
    return nullptr;
}

template <class F>
void ClassAssignment::walk(const ClassAssignmentSelection& s, F&& perItem)
{
    const QList<Order> list = orders(s);
    loadProducts();
    const bool byCollection = !s.collection.isEmpty();
    for (const Order& o : list) {
        QSqlQuery items = Sql::exec(main_,
                                    QStringLiteral("select PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                                   "DESCRICAO, VALORDIGITADO from IMPPED where PEDIDO = :P order by ITEM"),
                                    {{QStringLiteral("P"), o.number}});
        // All rows are copied and the query is finished before any callback runs, because
        // process() updates the same table on the same connection and should not do so under an
        // open read.
        QList<QSqlRecord> rows;
        while (items.next())
            rows.append(items.record());
        items.finish();
        for (const QSqlRecord& r : rows) {
            // An unset std::function throws when called, so callers that want no progress can
            // leave step empty.
            if (step)
                step(o.number, r.value(QStringLiteral("ITEM")).toInt());
            const Product* p = productOf(r.value(QStringLiteral("FORNECEDOR")).toInt(), r.value(QStringLiteral("PRODUTO")).toString(),
                                         o.collection, byCollection);
            perItem(r, p);
        }
    }
}

// A failure on one item does not stop the run: the item goes to kept and the next one follows.
// Errors while reading orders, products or items come from walk() outside the try and end the
// call.
ClassAssignment::ProcessResult ClassAssignment::process(const ClassAssignmentSelection& s)
{
    ProcessResult out;
    walk(s, [&](const QSqlRecord& r, const Product* p) {
        AssignedItem item{r.value(QStringLiteral("PEDIDO")).toInt(), r.value(QStringLiteral("ITEM")).toInt(),
                          r.value(QStringLiteral("PRODUTO")).toString(), r.value(QStringLiteral("DESCRICAO")).toString(),
                          r.value(QStringLiteral("VALORDIGITADO")).toDouble()};
        if (!p) {
            out.kept.append(item);
            return;
        }
        const QVariant ownDescription = r.value(QStringLiteral("DESCRICAO"));
        // A description already on the item wins; the product's is used only where the item has
        // none.
        const QString description =
            ownDescription.isNull() || ownDescription.toString().isEmpty() ? p->description : ownDescription.toString();
        // One statement by the item's key: it is stored whole or not at all.
        try {
            // Each item has its own transaction, so if the fifth fails, the four before it stay
            // stored.
            TxGuard tx(main_);
            // CLASSE is both changed and part of the key, so the condition needs the old class
            // from the row read, while NovaClasse carries the new one. The coalesce calls fill
            // only nulls and leave existing texts alone.
            Sql::exec(tx.db(),
                      QStringLiteral("update IMPPED set CLASSE = :NovaClasse, DESCRICAO = :Descricao, "
                                     "COMPLEMENTO = coalesce(COMPLEMENTO, '..'), UNIDADE = coalesce(UNIDADE, '..') "
                                     "where PEDIDO = :PEDIDO and FORNECEDOR = :FORNECEDOR and CLASSE = :CLASSE "
                                     "and SEQUSUARIO = :SEQUSUARIO and COR = :COR and SEQ = :SEQ"),
                      {{QStringLiteral("NovaClasse"), p->classCode},
                       {QStringLiteral("Descricao"), description},
                       {QStringLiteral("PEDIDO"), r.value(QStringLiteral("PEDIDO"))},
                       {QStringLiteral("FORNECEDOR"), r.value(QStringLiteral("FORNECEDOR"))},
                       {QStringLiteral("CLASSE"), r.value(QStringLiteral("CLASSE"))},
                       {QStringLiteral("SEQUSUARIO"), r.value(QStringLiteral("SEQUSUARIO"))},
                       {QStringLiteral("COR"), r.value(QStringLiteral("COR"))},
                       {QStringLiteral("SEQ"), r.value(QStringLiteral("SEQ"))}});
            tx.commit();
            // Counted after the commit, so an item whose commit throws appears in kept and not
            // here as well.
            ++out.rewritten;
        } catch (const DbError& e) {
            loggedDetail(e.message(), e.detail()); // the item is reported kept; why goes to the log
            out.kept.append(item);
        }
    });
    return out;
}

// Can serve as a trial before process(): it lists the items that would be kept for want of a
// product, but cannot foresee those whose update would fail.
QList<AssignedItem> ClassAssignment::check(const ClassAssignmentSelection& s)
{
    QList<AssignedItem> out;
    walk(s, [&](const QSqlRecord& r, const Product* p) {
        if (!p)
            out.append({r.value(QStringLiteral("PEDIDO")).toInt(), r.value(QStringLiteral("ITEM")).toInt(),
                        r.value(QStringLiteral("PRODUTO")).toString(), r.value(QStringLiteral("DESCRICAO")).toString(),
                        r.value(QStringLiteral("VALORDIGITADO")).toDouble()});
    });
    return out;
}
