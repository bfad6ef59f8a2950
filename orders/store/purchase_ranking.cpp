#include "orders/store/purchase_ranking.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/order_items_last_purchase.h"

#include <QHash>
#include <QSet>
#include <algorithm>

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

// The products of the sold codes only (the best-seller list names no others), by the code's
// index: the list costs what was sold, not the company's whole catalogue. Many codes are read
// as ranges of the sorted codes (one statement per block, the rows between two sold codes
// read and dropped), few one by one; a code a range missed (the engine orders texts its own
// way) is looked up by itself. `state` < 0: any state.
QList<RankingProduct> rankingProductsOf(TDMTab& dm, int company, int state, QStringList codes)
{
    constexpr qsizetype kOneByOne = 512; // below this, one look-up a code costs less
    constexpr qsizetype kBlock = 512;    // codes a range covers
    const QString stateCond = state < 0 ? QString() : QStringLiteral(" and ATIVADO = ?");
    const QString cols = QStringLiteral("select COD_DA_FABRICA, PRECO_VENDA, COD_CLASSE, SEQ_USUARIO from PRODUTO where COD_LINHA = ? ");
    TxGuard tx(dm.db(DbId::Trans));
    QList<RankingProduct> out;
    QHash<QString, qsizetype> at;
    out.reserve(codes.size());
    at.reserve(codes.size());
    const auto params = [&](QVariantList v) {
        if (state >= 0)
            v << state;
        return v;
    };
    QStringList left = codes;
    if (codes.size() >= kOneByOne) {
        std::sort(codes.begin(), codes.end());
        // the unsold codes between two sold ones come too: the list never asks for them
        Sql::Prepared range(tx.db(), cols + QStringLiteral("and COD_DA_FABRICA >= ? and COD_DA_FABRICA <= ?") + stateCond);
        for (qsizetype b = 0; b < codes.size(); b += kBlock) {
            const qsizetype last = std::min(codes.size(), b + kBlock) - 1;
            QSqlQuery& rows = range.run(params({company, codes.at(b), codes.at(last)}));
            while (rows.next())
                keepFirstInListOrder(out, at, {rows.value(0).toString(), QString(), Money::fromVariant(rows.value(1)),
                                               rows.value(2).toInt(), rows.value(3).toInt()});
            rows.finish();
        }
        left.clear();
        for (const QString& c : codes)
            if (!at.contains(c))
                left << c;
    }
    Sql::Prepared one(tx.db(), cols + QStringLiteral("and COD_DA_FABRICA = ?") + stateCond);
    for (const QString& code : left) {
        QSqlQuery& rows = one.run(params({company, code}));
        while (rows.next())
            keepFirstInListOrder(out, at, {code, QString(), Money::fromVariant(rows.value(1)), rows.value(2).toInt(),
                                           rows.value(3).toInt()});
        rows.finish();
    }
    tx.commit();
    return out;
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

// One product sold in the period.
struct RankingSold {
    QString code;
    Money qtd;
    QString descricao;
    QDate latest; // the customer's latest document holding it; null when none
};

// The period's items grouped by product. The description of the first row met is nearly always
// the product's only one: the grouped query tells which products have more (or rows without
// one); those go into `mixed` (product -> its row in the list).
QList<RankingSold> rankingSoldInPeriod(const QSqlDatabase& main, const SalesDocumentKind& k, const QVariantMap& withCustomer,
                                       QHash<QString, qsizetype>& mixed)
{
    QSqlQuery q = Sql::exec(main,
        QStringLiteral("select i.PRODUTO, sum(i.QTDTOTAL), min(i.DESCRICAO), max(i.DESCRICAO), count(i.DESCRICAO), count(*), "
                       "min(char_length(i.DESCRICAO)), max(char_length(i.DESCRICAO)), "
                       "max(case when c.CODIGOCLIENTE = :Cli and i.FORNECEDOR = c.CODIGOFORNECEDOR then c.DATAPEDIDO end) "
                       "from %1 c join %2 i on i.PEDIDO = c.PEDIDO where c.DATAPEDIDO >= :Ini and c.DATAPEDIDO <= :Fim "
                       "and c.PEDIDO <> :Ped and c.CODIGOFORNECEDOR = :Rep group by i.PRODUTO")
            .arg(k.headerTable, k.itemTable),
        withCustomer);
    QList<RankingSold> sold;
    while (q.next()) {
        RankingSold s{q.value(0).toString(), Money::fromVariant(q.value(1)), q.value(2).toString(), q.value(8).toDate()};
        const qlonglong described = q.value(4).toLongLong();
        // min and max compare as the engine does (trailing blanks ignored): the lengths tell those apart
        if ((described != 0 && described != q.value(5).toLongLong()) || s.descricao != q.value(3).toString()
            || q.value(6) != q.value(7))
            mixed.insert(s.code, sold.size());
        sold << std::move(s);
    }
    return sold;
}

// The description of the first row met for the `mixed` products: only for those are the
// period's rows walked in order (a window over every row cost five times the grouping).
void rankingFirstDescriptions(const QSqlDatabase& main, const SalesDocumentKind& k, const QVariantMap& period,
                              QList<RankingSold>& sold, QHash<QString, qsizetype> mixed)
{
    if (mixed.isEmpty())
        return;
    QSqlQuery first = Sql::exec(main,
        QStringLiteral("select i.PRODUTO, i.DESCRICAO from %1 c join %2 i on i.PEDIDO = c.PEDIDO where c.DATAPEDIDO >= :Ini "
                       "and c.DATAPEDIDO <= :Fim and c.PEDIDO <> :Ped and c.CODIGOFORNECEDOR = :Rep "
                       "order by c.DATAPEDIDO, c.PEDIDO, i.ITEM, i.SEQ")
            .arg(k.headerTable, k.itemTable),
        period);
    while (!mixed.isEmpty() && first.next()) {
        const auto it = mixed.constFind(first.value(0).toString());
        if (it == mixed.cend())
            continue;
        sold[*it].descricao = first.value(1).toString();
        mixed.erase(it);
    }
}

// A row of the list for a product sold; "*" when the document holds it already.
QuickListRow rankingRow(const RankingSold& s, const Money* price, const QSet<QString>& inOrder)
{
    QuickListRow row;
    row.produto = s.code;
    row.qtd = s.qtd;
    row.descricao = s.descricao;
    if (!price)
        row.sel = QStringLiteral("1");
    else
        row.preco = *price;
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

// The launch list adds the launch products nobody bought: all of them are read; the
// best-seller list needs only the sold ones.
QList<RankingProduct> rankingCatalogue(TDMTab& dm, const SalesDocumentKind& k, int company, bool launchList,
                                       const QList<RankingSold>& sold)
{
    if (launchList)
        return rankingProducts(dm, company, 2, true);
    QStringList codes;
    codes.reserve(sold.size());
    for (const RankingSold& s : sold)
        codes << s.code;
    return rankingProductsOf(dm, company, k.rankingAnyState ? -1 : 0, std::move(codes));
}
}

// The period's items by product (the quantity sold, the description of the first row met),
// then the launch products nobody bought.
QList<QuickListRow> PurchaseRanking::BuildPurchaseRanking(const Request& r, bool launchList) const
{
    const QSqlDatabase main = dm_.db(kind_.headerDatabase);
    const QVariantMap period{{QStringLiteral("Ini"), periodStart(r.today)},
                             {QStringLiteral("Fim"), r.today},
                             {QStringLiteral("Ped"), r.order},
                             {QStringLiteral("Rep"), r.company}};
    QVariantMap withCustomer = period;
    withCustomer.insert(QStringLiteral("Cli"), r.customer);
    const QSet<QString> inOrder = productsInDocument(main, kind_, r.order, r.company);

    QHash<QString, qsizetype> mixed;
    QList<RankingSold> sold = rankingSoldInPeriod(main, kind_, withCustomer, mixed);
    rankingFirstDescriptions(main, kind_, period, sold, std::move(mixed));
    std::sort(sold.begin(), sold.end(), [](const RankingSold& a, const RankingSold& b) { return a.code < b.code; });

    const QList<RankingProduct> products = rankingCatalogue(dm_, kind_, r.company, launchList, sold);
    QHash<QString, Money> existing;
    existing.reserve(products.size());
    for (const RankingProduct& p : products)
        existing.insert(p.code, p.preco);

    QList<QuickListRow> out;
    out.reserve(sold.size());
    QSet<QString> listed;
    for (const RankingSold& s : sold) {
        const auto it = existing.constFind(s.code);
        if (launchList && it == existing.cend())
            continue; // the launch list counts only the launch products
        out << rankingRow(s, it == existing.cend() ? nullptr : &*it, inOrder);
        if (launchList)
            listed.insert(s.code);
    }
    if (launchList)
        unsoldLaunches(products, inOrder, listed, out);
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
