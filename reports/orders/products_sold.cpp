#include "reports/orders/products_sold.h"

#include "reports/frame/report_run.h"

#include "orders/lookups/order_list.h"
#include "ui/lookup_filter.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

// the resources of a static library are linked only when referenced (outside any namespace)
static void initProductsSoldTemplate() { Q_INIT_RESOURCE(report_templates); }

namespace reports {

namespace productsSold {

QString noneMarkedMessage()
{
    return QStringLiteral("NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ");
}

ReportResult gather(ReportRun& run)
{
    ReportResult r;
    r.rows.columns = {QStringLiteral("Produto"), QStringLiteral("Descricao"), QStringLiteral("Qtd")};
    QList<int> sorted = run.request().marked;
    std::sort(sorted.begin(), sorted.end());
    const QVariantList orders(sorted.cbegin(), sorted.cend());
    QHash<QString, int> rowOf;
    // ascending slices: a product's first item is met in the first slice holding it
    for (int first = 0; first < orders.size(); first += kListSlice) {
        QVariantMap params;
        const QString names = boundList(QStringLiteral("P"), orders, first, kListSlice, params);
        QSqlQuery q = run.exec(DbId::Main,
                               QStringLiteral("select i.PRODUTO, min(i.PEDIDO * 100000 + coalesce(i.ITEM, 0)), sum(i.QTDTOTAL)"
                                              " from IMPPED i where i.PEDIDO in (%1) group by i.PRODUTO")
                                   .arg(names),
                               params);
        while (q.next()) {
            const QString produto = q.value(0).toString().left(20);
            const qint64 firstItem = q.value(1).toLongLong();
            const qint64 pieces = qRound64(q.value(2).toDouble());
            auto it = rowOf.constFind(produto);
            if (it == rowOf.cend()) {
                rowOf.insert(produto, int(r.rows.rows.size()));
                r.rows.append({produto, firstItem, pieces});
            } else {
                QVariantList& row = r.rows.rows[size_t(*it)];
                row[1] = std::min(row[1].toLongLong(), firstItem);
                row[2] = row[2].toLongLong() + pieces;
            }
        }
        if (run.step())
            break;
    }
    // the description of each product's first item, read for those items alone
    QHash<qint64, QString> descriptions;
    QVariantList firsts;
    for (const QVariantList& row : r.rows.rows)
        firsts << row[1];
    for (int first = 0; first < firsts.size(); first += kListSlice) {
        // the items' orders as well, so the read goes by the order's index
        QVariantList pedidos;
        QSet<qint64> seen;
        for (int i = first; i < std::min<int>(first + kListSlice, firsts.size()); ++i) {
            const qint64 pedido = firsts.at(i).toLongLong() / 100000;
            if (!seen.contains(pedido)) {
                seen.insert(pedido);
                pedidos << pedido;
            }
        }
        QVariantMap params;
        const QString keys = boundList(QStringLiteral("K"), firsts, first, kListSlice, params);
        const QString numbers = boundList(QStringLiteral("N"), pedidos, 0, int(pedidos.size()), params);
        QSqlQuery q = run.exec(DbId::Main,
                               QStringLiteral("select i.PEDIDO * 100000 + coalesce(i.ITEM, 0), i.DESCRICAO from IMPPED i"
                                              " where i.PEDIDO in (%1) and i.PEDIDO * 100000 + coalesce(i.ITEM, 0) in (%2)")
                                   .arg(numbers, keys),
                               params);
        while (q.next())
            descriptions.insert(q.value(0).toLongLong(), q.value(1).toString().left(90));
    }
    for (QVariantList& row : r.rows.rows)
        row[1] = descriptions.value(row[1].toLongLong());
    r.rows.sortBy({QStringLiteral("Produto")});
    r.totals.insert(QStringLiteral("Qtd"), QVariant::fromValue(r.rows.sum(QStringLiteral("Qtd"))));
    return r;
}

} // namespace productsSold

namespace {

ReportDefinition make095()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet095");
    d.title = QStringLiteral("Produtos vendidos selecionando pedidos(s) - 095");
    d.filters << FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton5",
                                QStringLiteral("Filtrar por representada"), "FilRepR")
              << FilterSpec::of(LookupFilterKinds::customer(), "SpeedButton6", "FCli", "SpeedButton7",
                                QStringLiteral("Filtrar por cliente"), "FilCliR")
              << FilterSpec::of(LookupFilterKinds::seller(), "XIT", "FVen", "SpeedButton3",
                                QStringLiteral("Filtrar por vendedor"), "FilVenR");
    d.nameOptions = false;
    d.stoppable = false;
    d.printCaption = QStringLiteral("Gera produtos vendidos");
    d.check = [](const ReportRequest& q, TDMTab&) { return q.marked.isEmpty() ? productsSold::noneMarkedMessage() : QString(); };
    d.gather = [](ReportRun& run) { return productsSold::gather(run); };
    d.layout = [](const ReportRequest&, const ReportResult&) {
        static const bool once = (initProductsSoldTemplate(), true);
        Q_UNUSED(once);
        LayoutChoice c;
        c.templatePath = QStringLiteral(":/reports/products_sold_095.json");
        c.sortKeys = {QStringLiteral("Produto")};
        c.mailable = false;
        return c;
    };
    return d;
}

OrderListDescriptor makeList095()
{
    using F = OrderListField;
    OrderListDescriptor o;
    o.window = QStringLiteral("TRepForDet095");
    o.caption = QStringLiteral("Produtos vendidos selecionando pedidos(s) - 095");
    o.periodDays = 30;
    o.searchOnOpen = true;
    o.order = OrderListDescriptor::Order::Number;
    o.previewCaller = OutputCaller::ProductsSold;
    o.columns = {OrderListColumn::of(F::Sel, "SEL"),
                 OrderListColumn::of(F::Pedido, "PEDIDO"),
                 OrderListColumn::of(F::PedidoVendedor, "PEDIDO VENDEDOR"),
                 OrderListColumn::of(F::DataPedido, "DATA PEDIDO"),
                 OrderListColumn::of(F::DataProg, "DataProg"),
                 OrderListColumn::of(F::ValorPedido, "VL.PEDIDO"),
                 OrderListColumn::of(F::Representada, "REPRESENTADA"),
                 OrderListColumn::of(F::Cliente, "CLIENTE"),
                 OrderListColumn::of(F::Condicao, "CONDIÇÃO DE PAGAMENTO"),
                 OrderListColumn::of(F::DataEntrega, "DATA ENTREGA"),
                 OrderListColumn::of(F::DesMul, "DESCONTO MULT.")};
    o.hint = QStringLiteral("SELECIONE  O(S) PEDIDO(S)   (DOIS CLIQUES)");
    return o;
}

} // namespace

const ReportDefinition& productsSold095()
{
    static const ReportDefinition d = make095();
    return d;
}

const OrderListDescriptor& productsSoldList095()
{
    static const OrderListDescriptor d = makeList095();
    return d;
}

} // namespace reports
