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
    ReportResult r = resultOf(productsSold095());
    // the marked orders' items read by one block that walks their numbers on the server, each
    // order by its index: a product's pieces, and the description of its first item (by order,
    // then item)
    QList<int> sorted = run.request().marked;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QStringList numbers;
    numbers.reserve(sorted.size());
    for (int p : sorted)
        numbers << QString::number(p);
    struct Product {
        qint64 firstItem = 0;
        QString descricao;
        double pieces = 0;
    };
    QHash<QString, Product> products;
    if (!numbers.isEmpty()) {
        QSqlQuery q = run.execPositional(
            DbId::Main,
            eachNumberBlock(QStringLiteral("returns (PRODUTO varchar(20), K bigint, QTD double precision, DESCRICAO varchar(250))"),
                            QStringLiteral("for select PRODUTO, PEDIDO * 100000 + coalesce(ITEM, 0), QTDTOTAL, DESCRICAO from IMPPED"
                                           " where PEDIDO = :V into PRODUTO, K, QTD, DESCRICAO do suspend;")),
            {numbers.join(u',')});
        while (q.next()) {
            const QString produto = q.value(0).toString().left(20);
            const qint64 item = q.value(1).toLongLong();
            auto it = products.find(produto);
            if (it == products.end())
                it = products.insert(produto, {item, q.value(3).toString().left(90), 0});
            else if (item < it->firstItem) {
                it->firstItem = item;
                it->descricao = q.value(3).toString().left(90);
            }
            it->pieces += q.value(2).toDouble();
        }
    }
    for (auto it = products.cbegin(); it != products.cend(); ++it)
        r.rows.add().set("Produto", it.key()).set("Descricao", it->descricao).set("Qtd", qRound64(it->pieces));
    r.rows.sortBy({QStringLiteral("Produto")});
    return r;
}

} // namespace productsSold

namespace {

ReportDefinition make095()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet095");
    d.title = QStringLiteral("Produtos vendidos selecionando pedidos(s) - 095");
    // marked orders without items print a report without lines and a total of 0
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::text("Produto"),
                     C::text("Descricao"),
                     C::integer("Qtd", "", "#,##0").summed()};
    }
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
