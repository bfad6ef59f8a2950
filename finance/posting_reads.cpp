/*
 * Caches what a sheet run looks up, so that repeated rows cost no further statements. prefetch
 * loads the coming orders and their commission splits in chunks, and order() and split() fall back
 * to a single read for what is not held. Companies, names and rate tables are read on first use.
 * Rows that are not found are held too, so they are not asked for again. After a write to an
 * order, forget() must run before the next lookup of it, and clear() empties everything.
 */
#include "finance/posting_reads.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/model/sales_document_kind.h"

#include <QSqlQuery>

namespace {

// Firebird takes at most 1 500 values in a list; a chunk stays well below.
constexpr int kChunk = 200;

// Calls read only on a miss. The result refers into the hash, and a later insert may move the
// entries, so copy what must outlive the next lookup in the same hash.
template <typename Read>
const PostingReads::Named& named(QHash<int, PostingReads::Named>& held, int code, Read read)
{
    auto it = held.find(code);
    if (it == held.end())
        it = held.insert(code, read());
    return *it;
}

// The statement must select the name as its first column and take the code as :C.
PostingReads::Named nameOf(const QSqlDatabase& db, const QString& sql, int code)
{
    QSqlQuery q = Sql::exec(db, sql, {{QStringLiteral(":C"), code}});
    PostingReads::Named n;
    n.found = q.next();
    if (n.found)
        n.name = q.value(0).toString();
    return n;
}

} // namespace

// Three values give " in (:K0, :K1, :K2)". Numbering starts at 0 on each call, so two lists
// sharing one params map would overwrite each other's values. An empty list gives " in ()", which
// is not valid SQL; prefetch returns early when it has nothing to ask.
QString PostingReads::inList(const QVariantList& values, QVariantMap& params)
{
    QStringList names;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString name = QStringLiteral(":K%1").arg(i);
        names << name;
        params.insert(name, values[i]);
    }
    return QStringLiteral(" in (") + names.join(QStringLiteral(", ")) + u')';
}

void PostingReads::prefetch(const QList<int>& orders)
{
    QList<int> missing;
    // Order 0, orders already held and repeats in the sheet are left out, so each number is bound
    // once.
    for (int p : orders)
        if (p != 0 && !orders_.contains(p) && !missing.contains(p))
            missing << p;
    if (missing.isEmpty())
        return;
    const SalesDocumentKind& kind = SalesDocumentKind::order();
    const QSqlDatabase main = dm_.db(kind.headerDatabase);
    const ReadGuard reads({main});
    // 450 missing orders run as chunks of 200, 200 and 50; mid() shortens the last one by itself.
    for (qsizetype from = 0; from < missing.size(); from += kChunk) {
        const QList<int> chunk = missing.mid(from, kChunk);
        QVariantMap params;
        QVariantList values;
        for (int p : chunk)
            values << p;
        const QString keys = inList(values, params);
        QSqlQuery q = Sql::exec(main, QStringLiteral("select %1 from %2 where %3%4")
                                          .arg(PostingOrder::columns(), kind.headerTable, kind.numberColumn, keys),
                                params);
        // an order the statement does not give is held as not found
        for (int p : chunk)
            orders_.insert(p, PostingOrder{});
        // Rows that exist replace the not-found entries just placed for the whole chunk.
        while (q.next()) {
            const PostingOrder o = PostingOrder::of(q.record());
            orders_.insert(o.pedido, o);
        }
        QSqlQuery rat = Sql::exec(main, QStringLiteral("select PEDIDO, VENDEDOR, COMISSAO from RATCOM where PEDIDO%1").arg(keys),
                                  params);
        // The empty list records "no split", so split() does not query again. It also drops a list
        // that split() may have loaded earlier, whose rows would otherwise be appended a second
        // time.
        for (int p : chunk)
            splits_.insert(p, {});
        while (rat.next())
            splits_[rat.value(0).toInt()].append(
                {rat.value(1).toInt(), rat.value(2).isNull() ? std::nullopt : std::optional(Money::fromVariant(rat.value(2)))});
    }
}

const PostingOrder& PostingReads::order(int pedido)
{
    auto it = orders_.find(pedido);
    if (it == orders_.end())
        it = orders_.insert(pedido, PostingOrder::read(dm_, pedido));
    return *it;
}

const QList<CommissionArithmetic::SplitRow>& PostingReads::split(int pedido)
{
    auto it = splits_.find(pedido);
    if (it == splits_.end()) {
        QList<CommissionArithmetic::SplitRow> rows;
        QSqlQuery rat = Sql::exec(dm_.db(DbId::Main), QStringLiteral("select VENDEDOR, COMISSAO from RATCOM where PEDIDO = :P"),
                                  {{QStringLiteral(":P"), pedido}});
        while (rat.next())
            rows.append({rat.value(0).toInt(),
                         rat.value(1).isNull() ? std::nullopt : std::optional(Money::fromVariant(rat.value(1)))});
        it = splits_.insert(pedido, rows);
    }
    return *it;
}

// Both entries go together: prefetch looks only at orders_ to decide what is missing, and then
// reloads the split as well.
void PostingReads::forget(int pedido)
{
    orders_.remove(pedido);
    splits_.remove(pedido);
}

const PostingCompany& PostingReads::company(int code)
{
    auto it = companies_.find(code);
    if (it == companies_.end())
        it = companies_.insert(code, PostingCompany::read(dm_, code));
    return *it;
}

const PostingReads::Named& PostingReads::customer(int code)
{
    return named(customers_, code, [&] {
        return nameOf(dm_.db(DbId::Main), QStringLiteral("select NOME from CLIENTE where CODIGO = :C"), code);
    });
}

const PostingReads::Named& PostingReads::seller(int code)
{
    return named(sellers_, code, [&] {
        return nameOf(dm_.db(DbId::Trans), QStringLiteral("select NOME from VENDEDOR where CODIGO = :C"), code);
    });
}

const PostingReads::Named& PostingReads::carrier(int code)
{
    return named(carriers_, code, [&] {
        return nameOf(dm_.db(DbId::Trans), QStringLiteral("select DESCRICAO from TRANSP where CODIGO = :C"), code);
    });
}

SellerRate::Facts PostingReads::rates(const SellerRate::Keys& keys)
{
    // The order is not part of the key, so orders with the same seller, company and customer share
    // one set of tables.
    const auto key = std::make_tuple(keys.seller, keys.company, keys.customer);
    auto it = rates_.find(key);
    if (it == rates_.end()) {
        SellerRate::Keys tables = keys;
        tables.orderPercent = std::optional<Money>(); // the tables alone: the order's part is set below
        it = rates_.emplace(key, SellerRate::read(dm_, tables)).first;
    }
    // A copy, so that one order's percentage never gets into the held tables.
    SellerRate::Facts f = it->second;
    if (keys.orderPercent) {
        f.order = SellerRate::Fact{};
        f.order.found = true;
        f.order.percent = *keys.orderPercent;
    } else {
        // Without a given percentage a full read runs on each call, and only its order part is
        // used.
        f.order = SellerRate::read(dm_, keys).order;
    }
    return f;
}

void PostingReads::clear()
{
    orders_.clear();
    splits_.clear();
    companies_.clear();
    customers_.clear();
    sellers_.clear();
    carriers_.clear();
    rates_.clear();
}
