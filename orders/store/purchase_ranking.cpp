#include "orders/store/purchase_ranking.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/order_items_last_purchase.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

void QuickList::replace(QList<QuickListRow> rows)
{
    rows_ = std::move(rows);
    built_ = true;
    onlyBought_ = false;
}

QList<int> QuickList::view() const
{
    QList<int> out;
    for (int i = 0; i < rows_.size(); ++i)
        if (!onlyBought_ || rows_[i].bought())
            out << i;
    std::stable_sort(out.begin(), out.end(), [this](int a, int b) { return rows_[a].qtd < rows_[b].qtd; });
    return out;
}

QuickList::Keep QuickList::keepOrRebuild() const
{
    const QList<int> v = view();
    if (!built_ || v.isEmpty() || rows_[v.first()].qtd.isZero())
        return Keep::Rebuild;
    return Keep::Ask;
}

QList<int> QuickList::importOrder() const
{
    QList<int> out;
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].qtdImp != 0)
            out << i;
    std::stable_sort(out.begin(), out.end(), [this](int a, int b) { return rows_[a].qtd < rows_[b].qtd; });
    return out;
}

int QuickList::nextToContinue() const
{
    int best = -1;
    for (int i = 0; i < rows_.size(); ++i) {
        const QuickListRow& r = rows_[i];
        if (r.qtdImp == 0 || r.sel == u"9" || r.data == u"*")
            continue;
        if (best < 0 || !(r.qtd < rows_[best].qtd))
            best = i;
    }
    return best;
}

QuickList::Mark QuickList::mark(const QuickListRow& r)
{
    if (r.missing())
        return Mark::Missing;
    if (r.entered())
        return Mark::Entered;
    return Mark::Plain;
}

namespace {
struct RankingProduct {
    QString code, descricao;
    Money preco;
    int classe = 0, seq = 0; // the list order
};

// The company's products in the state that counts, the first row of each code in list order
// (class, then sequence), in that order. Read unordered and sorted here: the key index walked
// in order reads the table in the index's order, five times the cost of the read and the sort.
void keepFirstInListOrder(QList<RankingProduct>& out, QHash<QString, qsizetype>& at, RankingProduct p)
{
    const auto it = at.constFind(p.code);
    if (it == at.cend()) {
        at.insert(p.code, out.size());
        out << std::move(p);
    } else if (std::pair(p.classe, p.seq) < std::pair(out[*it].classe, out[*it].seq)) {
        out[*it] = std::move(p);
    }
}

QList<RankingProduct> rankingProducts(TDMTab& dm, int company, int state, bool withDescriptions)
{
    QList<RankingProduct> out;
    QHash<QString, qsizetype> at;
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans),
        QStringLiteral("select COD_DA_FABRICA, PRECO_VENDA, COD_CLASSE, SEQ_USUARIO%1 from PRODUTO "
                       "where COD_LINHA = :Rep and ATIVADO = :Estado")
            .arg(withDescriptions ? QStringLiteral(", DESCRICAO") : QString()),
        {{QStringLiteral("Rep"), company}, {QStringLiteral("Estado"), state}});
    while (q.next()) {
        keepFirstInListOrder(out, at, {q.value(0).toString(), withDescriptions ? q.value(4).toString() : QString(),
                                       Money::fromVariant(q.value(1)), q.value(2).toInt(), q.value(3).toInt()});
    }
    std::sort(out.begin(), out.end(), [](const RankingProduct& a, const RankingProduct& b) {
        return std::pair(a.classe, a.seq) < std::pair(b.classe, b.seq);
    });
    return out;
}

// One product sold in the period, with its registry row once read (the first of its code in
// list order).
struct RankingSold {
    QString code;
    Money qtd;
    QString descricao;
    QDate latest;          // the customer's latest document holding it; null when none
    int firstDocument = 0; // the document it was first met in (by date, then number)
    bool exists = false;   // a registry row in the state that counts
    Money preco;
    int classe = 0, seq = 0;

    void take(Money price, int cl, int sq)
    {
        if (exists && !(std::pair(cl, sq) < std::pair(classe, seq)))
            return;
        exists = true;
        preco = price;
        classe = cl;
        seq = sq;
    }
};

// Where a code stands in the sold list (in code order); -1 when not sold.
qsizetype soldIndex(const QList<RankingSold>& sold, const QString& code)
{
    const auto it = std::lower_bound(sold.cbegin(), sold.cend(), code,
                                     [](const RankingSold& s, const QString& c) { return s.code < c; });
    return it != sold.cend() && it->code == code ? it - sold.cbegin() : -1;
}

// The registry rows of the sold codes only (the best-seller list names no others), by the
// code's index: the list costs what was sold, not the company's whole catalogue. `sold` is in
// code order. Many codes are read as ranges of them (one statement per block, the rows between
// two sold codes read and dropped), few one by one; a code a range missed (the engine orders
// texts its own way) is looked up by itself. `state` < 0: any state.
void readSoldProducts(TDMTab& dm, int company, int state, QList<RankingSold>& sold)
{
    constexpr qsizetype kOneByOne = 512; // below this, one look-up a code costs less
    constexpr qsizetype kBlock = 512;    // codes a range covers
    const QString stateCond = state < 0 ? QString() : QStringLiteral(" and ATIVADO = ?");
    const QString cols = QStringLiteral("select COD_DA_FABRICA, PRECO_VENDA, COD_CLASSE, SEQ_USUARIO from PRODUTO where COD_LINHA = ? ");
    const auto params = [&](QVariantList v) {
        if (state >= 0)
            v << state;
        return v;
    };
    TxGuard tx(dm.db(DbId::Trans));
    if (sold.size() >= kOneByOne) {
        Sql::Prepared range(tx.db(), cols + QStringLiteral("and COD_DA_FABRICA >= ? and COD_DA_FABRICA <= ?") + stateCond);
        for (qsizetype b = 0; b < sold.size(); b += kBlock) {
            const qsizetype last = std::min(sold.size(), b + kBlock) - 1;
            QSqlQuery& rows = range.run(params({company, sold.at(b).code, sold.at(last).code}));
            qsizetype next = b; // rows mostly come in code order: the next sold code is tried first
            while (rows.next()) {
                const QString code = rows.value(0).toString();
                const qsizetype at = next < sold.size() && sold.at(next).code == code ? next : soldIndex(sold, code);
                if (at < 0)
                    continue; // not sold: between two sold codes
                sold[at].take(Money::fromVariant(rows.value(1)), rows.value(2).toInt(), rows.value(3).toInt());
                next = at + 1;
            }
            rows.finish();
        }
    }
    std::optional<Sql::Prepared> one;
    for (RankingSold& s : sold) {
        if (s.exists)
            continue;
        if (!one)
            one.emplace(tx.db(), cols + QStringLiteral("and COD_DA_FABRICA = ?") + stateCond);
        QSqlQuery& rows = one->run(params({company, s.code}));
        while (rows.next())
            s.take(Money::fromVariant(rows.value(1)), rows.value(2).toInt(), rows.value(3).toInt());
        rows.finish();
    }
    tx.commit();
}

// dd/MM/yyyy without a format parsed per row (thousands of rows a list).
QString shortDate(const QDate& d)
{
    QString out(10, u'/');
    const auto two = [&](int at, int v) {
        out[at] = QChar(u'0' + v / 10);
        out[at + 1] = QChar(u'0' + v % 10);
    };
    two(0, d.day());
    two(3, d.month());
    two(6, d.year() / 100);
    two(8, d.year() % 100);
    return out;
}

// The products already in the document shown.
QSet<QString> productsInDocument(const QSqlDatabase& db, const SalesDocumentKind& k, int document, int company)
{
    QSqlQuery q = Sql::exec(db, QStringLiteral("select distinct PRODUTO from %1 where PEDIDO = :Ped and FORNECEDOR = :Rep").arg(k.itemTable),
                            {{QStringLiteral("Ped"), document}, {QStringLiteral("Rep"), company}});
    QSet<QString> in;
    while (q.next())
        in.insert(q.value(0).toString());
    return in;
}

// The period's items grouped by product. The description of the first row met is nearly always
// the product's only one: the grouped query tells which products have more (or rows without
// one); those are listed in `mixed`. It also gives the document each product was first met in,
// by date and number (the date's day number above the document's 32 bits).
QList<RankingSold> rankingSoldInPeriod(const QSqlDatabase& main, const SalesDocumentKind& k, const QVariantMap& withCustomer,
                                       QList<qsizetype>& mixed)
{
    // min and max compare as the engine does (trailing blanks ignored): the lengths tell those apart
    QSqlQuery q = Sql::exec(main,
        QStringLiteral("select i.PRODUTO, sum(i.QTDTOTAL), min(i.DESCRICAO), "
                       "max(case when c.CODIGOCLIENTE = :Cli and i.FORNECEDOR = c.CODIGOFORNECEDOR then c.DATAPEDIDO end), "
                       "cast(min((c.DATAPEDIDO - date '1900-01-01') * 4294967296 + c.PEDIDO) as bigint), "
                       "case when count(i.DESCRICAO) = 0 or (count(i.DESCRICAO) = count(*) and min(i.DESCRICAO) = max(i.DESCRICAO) "
                       "and min(char_length(i.DESCRICAO)) = max(char_length(i.DESCRICAO))) then 0 else 1 end "
                       "from %1 c join %2 i on i.PEDIDO = c.PEDIDO where c.DATAPEDIDO >= :Ini and c.DATAPEDIDO <= :Fim "
                       "and c.PEDIDO <> :Ped and c.CODIGOFORNECEDOR = :Rep group by i.PRODUTO")
            .arg(k.headerTable, k.itemTable),
        withCustomer);
    QList<RankingSold> sold;
    while (q.next()) {
        RankingSold s;
        s.code = q.value(0).toString();
        s.qtd = Money::fromVariant(q.value(1));
        s.descricao = q.value(2).toString();
        s.latest = q.value(3).toDate();
        s.firstDocument = qint32(quint32(q.value(4).toLongLong())); // the low 32 bits
        if (q.value(5).toInt() != 0)
            mixed << sold.size();
        sold << std::move(s);
    }
    return sold;
}

// The description of the first row met for the `mixed` products: the lines of the document
// each was first met in, the first by item (none first) and sequence, as the period's rows
// walked in order would meet them. One read per document, never the whole period again.
void rankingFirstDescriptions(const QSqlDatabase& main, const SalesDocumentKind& k, QList<RankingSold>& sold,
                              const QList<qsizetype>& mixed)
{
    if (mixed.isEmpty())
        return;
    QHash<int, QList<qsizetype>> byDocument;
    for (qsizetype at : mixed)
        byDocument[sold.at(at).firstDocument] << at;
    Sql::Prepared lines(main, QStringLiteral("select PRODUTO, ITEM, SEQ, DESCRICAO from %1 where PEDIDO = ?").arg(k.itemTable));
    struct Met {
        bool met = false;
        std::optional<int> item; // none sorts first
        int seq = 0;
    };
    for (auto doc = byDocument.cbegin(); doc != byDocument.cend(); ++doc) {
        QList<Met> first(doc->size());
        QSqlQuery& q = lines.run({doc.key()});
        while (q.next()) {
            const QString code = q.value(0).toString();
            for (qsizetype n = 0; n < doc->size(); ++n) {
                RankingSold& s = sold[doc->at(n)];
                if (s.code != code)
                    continue;
                const QVariant item = q.value(1);
                const Met line{true, item.isNull() ? std::nullopt : std::optional<int>(item.toInt()), q.value(2).toInt()};
                if (first[n].met && !(std::pair(line.item, line.seq) < std::pair(first[n].item, first[n].seq)))
                    continue;
                first[n] = line;
                s.descricao = q.value(3).toString();
            }
        }
        q.finish();
    }
}

// A row of the list for a product sold; "*" when the document holds it already.
QuickListRow rankingRow(const RankingSold& s, const QSet<QString>& inOrder)
{
    QuickListRow row;
    row.produto = s.code;
    row.qtd = s.qtd;
    row.descricao = s.descricao;
    if (!s.exists)
        row.sel = QStringLiteral("1");
    else
        row.preco = s.preco;
    if (inOrder.contains(s.code))
        row.data = QStringLiteral("*");
    else
        row.data = s.latest.isNull() ? QStringLiteral(".") : shortDate(s.latest);
    return row;
}

// The launch products nobody bought, after those sold.
void unsoldLaunches(const QList<RankingProduct>& launches, const QSet<QString>& inOrder, QSet<QString>& listed,
                    QList<QuickListRow>& out)
{
    for (const RankingProduct& l : launches) {
        if (listed.contains(l.code))
            continue;
        QuickListRow row;
        row.produto = l.code;
        row.descricao = l.descricao;
        row.preco = l.preco;
        row.data = inOrder.contains(l.code) ? QStringLiteral("*") : QStringLiteral(".");
        out << row;
        listed.insert(l.code);
    }
}
}

// The period's items by product (the quantity sold, the description of the first row met),
// then the launch products nobody bought. The launch list reads all the launch products; the
// best-seller list only the sold ones.
QList<QuickListRow> PurchaseRanking::BuildPurchaseRanking(const Request& r, bool launchList) const
{
    const QSqlDatabase main = dm_.db(kind_.headerDatabase);
    QVariantMap withCustomer{{QStringLiteral("Ini"), periodStart(r.today)},
                             {QStringLiteral("Fim"), r.today},
                             {QStringLiteral("Ped"), r.order},
                             {QStringLiteral("Rep"), r.company},
                             {QStringLiteral("Cli"), r.customer}};
    const QSet<QString> inOrder = productsInDocument(main, kind_, r.order, r.company);

    QList<qsizetype> mixed;
    QList<RankingSold> sold = rankingSoldInPeriod(main, kind_, withCustomer, mixed);
    rankingFirstDescriptions(main, kind_, sold, mixed);
    const auto byCode = [](const RankingSold& a, const RankingSold& b) { return a.code < b.code; };
    if (!std::is_sorted(sold.cbegin(), sold.cend(), byCode)) // the engine's order is nearly always it
        std::sort(sold.begin(), sold.end(), byCode);

    QList<RankingProduct> launches;
    if (launchList) {
        launches = rankingProducts(dm_, r.company, 2, true);
        for (const RankingProduct& p : launches)
            if (const qsizetype at = soldIndex(sold, p.code); at >= 0)
                sold[at].take(p.preco, p.classe, p.seq);
    } else {
        readSoldProducts(dm_, r.company, kind_.rankingAnyState ? -1 : 0, sold);
    }

    QList<QuickListRow> out;
    out.reserve(sold.size());
    QSet<QString> listed;
    for (const RankingSold& s : sold) {
        if (launchList && !s.exists)
            continue; // the launch list counts only the launch products
        out << rankingRow(s, inOrder);
        if (launchList)
            listed.insert(s.code);
    }
    if (launchList)
        unsoldLaunches(launches, inOrder, listed, out);
    return out;
}

QList<QuickListRow> PurchaseRanking::ranking(const Request& r) const
{
    return BuildPurchaseRanking(r, false);
}

QList<QuickListRow> PurchaseRanking::launches(const Request& r) const
{
    return BuildPurchaseRanking(r, true);
}

std::optional<GroupPrices> GroupPrices::build(TDMTab& dm, int customer, int company, int currentOrder,
                                              const QString& productCode, const SalesDocumentKind& kind)
{
    const QSqlDatabase main = dm.db(DbId::Main);
    const int group = Sql::scalar(main, QStringLiteral("select CODGRU from CLIENTE where CODIGO = :C"),
                                  {{QStringLiteral("C"), customer}})
                          .toInt();
    if (group == 0)
        return std::nullopt;
    GroupPrices out;
    out.title = QStringLiteral("Preço praticado com clientes do grupo: ")
        + Sql::scalar(main, QStringLiteral("select DESCRICAO from GRUCLI where CODIGO = :G"), {{QStringLiteral("G"), group}})
              .toString();
    QSqlQuery q = Sql::exec(main, QStringLiteral("select CODIGO, NOME from CLIENTE where CODGRU = :G order by CODIGO"),
                            {{QStringLiteral("G"), group}});
    while (q.next()) {
        GroupPriceRow row;
        row.codCli = q.value(0).toInt();
        row.nomCli = q.value(1).toString();
        // A customer who never bought the product shows no price of another customer.
        if (const auto last = LastPurchase::find(dm, productCode, row.codCli, company, currentOrder, kind)) {
            row.preUni = last->precoUnitario;
            row.valDig = last->valorDigitado;
            row.pedido = last->pedido;
            row.dataPedido = last->data;
        }
        out.rows << row;
    }
    return out;
}
