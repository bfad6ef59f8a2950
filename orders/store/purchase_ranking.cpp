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
};

// The company's products in the state that counts, the first row of each code, in list order.
QList<RankingProduct> rankingProducts(TDMTab& dm, int company, int state)
{
    QList<RankingProduct> out;
    QSet<QString> seen;
    QSqlQuery q = Sql::exec(dm.db(DbId::Trans),
        QStringLiteral("select COD_DA_FABRICA, PRECO_VENDA, DESCRICAO from PRODUTO where COD_LINHA = :Rep "
                       "and ATIVADO = :Estado order by COD_CLASSE, SEQ_USUARIO"),
        {{QStringLiteral("Rep"), company}, {QStringLiteral("Estado"), state}});
    while (q.next()) {
        const QString code = q.value(0).toString();
        if (seen.contains(code))
            continue;
        seen.insert(code);
        out << RankingProduct{code, q.value(2).toString(), Money::fromVariant(q.value(1))};
    }
    return out;
}

// The customer's latest document of the period holding each product.
QHash<QString, QDate> latestPurchases(const QSqlDatabase& db, const SalesDocumentKind& k, QVariantMap period, int customer)
{
    period.insert(QStringLiteral("Cli"), customer);
    QSqlQuery q = Sql::exec(db,
        QStringLiteral("select i.PRODUTO, max(c.DATAPEDIDO) from %1 c join %2 i on i.PEDIDO = c.PEDIDO "
                       "and i.FORNECEDOR = c.CODIGOFORNECEDOR where c.DATAPEDIDO >= :Ini and c.DATAPEDIDO <= :Fim "
                       "and c.PEDIDO <> :Ped and c.CODIGOFORNECEDOR = :Rep and c.CODIGOCLIENTE = :Cli "
                       "group by i.PRODUTO").arg(k.headerTable, k.itemTable),
        period);
    QHash<QString, QDate> latest;
    while (q.next())
        latest.insert(q.value(0).toString(), q.value(1).toDate());
    return latest;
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
    const QList<RankingProduct> products = rankingProducts(dm_, r.company, launchList ? 2 : 0);
    QHash<QString, Money> existing;
    for (const RankingProduct& p : products)
        existing.insert(p.code, p.preco);
    const QHash<QString, QDate> latest = latestPurchases(main, kind_, period, r.customer);
    const QSet<QString> inOrder = productsInDocument(main, kind_, r.order, r.company);
    auto dataOf = [&](const QString& code) {
        if (inOrder.contains(code))
            return QStringLiteral("*");
        const auto it = latest.constFind(code);
        return it == latest.cend() ? QStringLiteral(".") : it->toString(QStringLiteral("dd/MM/yyyy"));
    };

    QList<QuickListRow> out;
    QSet<QString> listed;
    QSqlQuery q = Sql::exec(main,
        QStringLiteral("select PRODUTO, sum(QTDTOTAL), min(PRIMEIRA) from (select i.PRODUTO, i.QTDTOTAL, "
                       "first_value(i.DESCRICAO) over (partition by i.PRODUTO order by c.DATAPEDIDO, c.PEDIDO, i.ITEM, i.SEQ) "
                       "PRIMEIRA from %1 c join %2 i on i.PEDIDO = c.PEDIDO where c.DATAPEDIDO >= :Ini and "
                       "c.DATAPEDIDO <= :Fim and c.PEDIDO <> :Ped and c.CODIGOFORNECEDOR = :Rep) group by PRODUTO "
                       "order by PRODUTO").arg(kind_.headerTable, kind_.itemTable),
        period);
    while (q.next()) {
        const QString code = q.value(0).toString();
        const auto it = existing.constFind(code);
        if (launchList && it == existing.cend())
            continue; // the launch list counts only the launch products
        QuickListRow row;
        row.produto = code;
        row.qtd = Money::fromVariant(q.value(1));
        row.descricao = q.value(2).toString();
        if (it == existing.cend())
            row.sel = QStringLiteral("1");
        else
            row.preco = *it;
        row.data = dataOf(code);
        out << row;
        listed.insert(code);
    }
    if (!launchList)
        return out;
    for (const RankingProduct& l : products) {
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
