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
struct RankingProductState {
    int ativado = 0;
    Money preco;
};
}

QList<QuickListRow> PurchaseRanking::build(const Request& r, bool launchList) const
{
    const QSqlDatabase main = dm_.db(DbId::Main);
    const QVariantMap period{{QStringLiteral("Ini"), periodStart(r.today)},
                             {QStringLiteral("Fim"), r.today},
                             {QStringLiteral("Ped"), r.order},
                             {QStringLiteral("Rep"), r.company}};

    // The company's products: for each code, the first row in the state that counts.
    const int state = launchList ? 2 : 0;
    QHash<QString, RankingProductState> existing;
    struct Launch {
        QString code, descricao;
        Money preco;
    };
    QList<Launch> launchProducts;
    {
        QSqlQuery q = Sql::exec(dm_.db(DbId::Trans),
            QStringLiteral("select COD_DA_FABRICA, ATIVADO, PRECO_VENDA, DESCRICAO from PRODUTO where COD_LINHA = :Rep "
                           "and ATIVADO = :Estado order by COD_CLASSE, SEQ_USUARIO"),
            {{QStringLiteral("Rep"), r.company}, {QStringLiteral("Estado"), state}});
        while (q.next()) {
            const QString code = q.value(0).toString();
            if (existing.contains(code))
                continue;
            existing.insert(code, {q.value(1).toInt(), Money::fromVariant(q.value(2))});
            if (launchList)
                launchProducts << Launch{code, q.value(3).toString(), Money::fromVariant(q.value(2))};
        }
    }

    // The customer's latest order of the period holding each product.
    QHash<QString, QDate> latest;
    {
        QVariantMap p = period;
        p.insert(QStringLiteral("Cli"), r.customer);
        QSqlQuery q = Sql::exec(main,
            QStringLiteral("select i.PRODUTO, max(c.DATAPEDIDO) from CAPPED c join IMPPED i on i.PEDIDO = c.PEDIDO "
                           "and i.FORNECEDOR = c.CODIGOFORNECEDOR where c.DATAPEDIDO >= :Ini and c.DATAPEDIDO <= :Fim "
                           "and c.PEDIDO <> :Ped and c.CODIGOFORNECEDOR = :Rep and c.CODIGOCLIENTE = :Cli "
                           "group by i.PRODUTO"),
            p);
        while (q.next())
            latest.insert(q.value(0).toString(), q.value(1).toDate());
    }

    // The products already in the order shown.
    QSet<QString> inOrder;
    {
        QSqlQuery q = Sql::exec(main, QStringLiteral("select distinct PRODUTO from IMPPED where PEDIDO = :Ped and FORNECEDOR = :Rep"),
                                {{QStringLiteral("Ped"), r.order}, {QStringLiteral("Rep"), r.company}});
        while (q.next())
            inOrder.insert(q.value(0).toString());
    }

    // The period's items by product: the quantity sold and the description of the first row met.
    QList<QuickListRow> out;
    QSet<QString> listed;
    QSqlQuery q = Sql::exec(main,
        QStringLiteral("select PRODUTO, sum(QTDTOTAL), min(PRIMEIRA) from (select i.PRODUTO, i.QTDTOTAL, "
                       "first_value(i.DESCRICAO) over (partition by i.PRODUTO order by c.DATAPEDIDO, c.PEDIDO, i.ITEM, i.SEQ) "
                       "PRIMEIRA from CAPPED c join IMPPED i on i.PEDIDO = c.PEDIDO where c.DATAPEDIDO >= :Ini and "
                       "c.DATAPEDIDO <= :Fim and c.PEDIDO <> :Ped and c.CODIGOFORNECEDOR = :Rep) group by PRODUTO "
                       "order by PRODUTO"),
        period);
    auto dataOf = [&](const QString& code) {
        if (inOrder.contains(code))
            return QStringLiteral("*");
        const auto it = latest.constFind(code);
        return it == latest.cend() ? QStringLiteral(".") : it->toString(QStringLiteral("dd/MM/yyyy"));
    };
    while (q.next()) {
        const QString code = q.value(0).toString();
        const auto it = existing.constFind(code);
        if (launchList && it == existing.cend())
            continue; // the launch list counts only the launch products
        QuickListRow row;
        row.produto = code;
        row.qtd = Money::fromVariant(q.value(1));
        row.descricao = q.value(2).toString();
        if (it == existing.cend()) {
            row.sel = QStringLiteral("1");
        } else {
            row.preco = it->preco;
        }
        row.data = dataOf(code);
        out << row;
        listed.insert(code);
    }
    for (const Launch& l : launchProducts) {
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
    return build(r, false);
}

QList<QuickListRow> PurchaseRanking::launches(const Request& r) const
{
    return build(r, true);
}

std::optional<GroupPrices> GroupPrices::build(TDMTab& dm, int customer, int company, int currentOrder,
                                              const QString& productCode)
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
        if (const auto last = LastPurchase::find(dm, productCode, row.codCli, company, currentOrder)) {
            row.preUni = last->precoUnitario;
            row.valDig = last->valorDigitado;
            row.pedido = last->pedido;
            row.dataPedido = last->data;
        }
        out.rows << row;
    }
    return out;
}
