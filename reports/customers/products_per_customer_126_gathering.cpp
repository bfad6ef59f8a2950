/*
 * Gathers the items ordered in a period as one line per order and product, and finds a product's
 * name within a company. gather126 reads orders, items and customers in one query and folds
 * repeated items into the line already written. make126 binds it to the columns, filters and
 * outputs, and gives the product filter the handler productFieldEvents, which calls
 * productInCompany when the field is left with a code and a company. productsPerCustomer126 holds
 * the one definition, from which gather126 also takes its columns.
 */
#include "reports/customers/products_per_customer_126_gathering.h"

#include "reports/customers/customer_reports.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_reports.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/lookup_filter.h"
#include "ui/messages.h"


#include <QSqlQuery>
#include <map>

namespace reports {
namespace productsPerCustomer {

// The name of the company's product of the typed code, left current in the product look-up's
// query; nothing when the company has none. Throws DbError.
std::optional<QString> productInCompany(TDMTab& dm, int company, const QString& code)
{
    const LookupFilterKind& kind = LookupFilterKinds::product();
    SharedQuery& q = dm.Q(kind.query);
    // Table and column names cannot be bound as parameters, so they come from the look-up kind;
    // the company and the typed code are bound as values.
    q.open(QStringLiteral("select * from %1 where COD_LINHA = :Rep and %2 = :V").arg(kind.table, kind.valueColumn),
           {{QStringLiteral(":Rep"), company}, {QStringLiteral(":V"), code}});
    if (!q.hasRow())
        return std::nullopt;
    return q.value(kind.nameColumn).toString();
}


namespace {

ReportResult gather126(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const QHash<int, orderReports::Company> companies = orderReports::companies(run);
    orderReports::Conditions c;
    orderReports::orderDate(q, c);
    orderReports::filters(q, c, false);
    c.where << QStringLiteral("i.PRODUTO is not null and i.DESCRICAO is not null");
    // The product travels as text, not as a number, and must match i.PRODUTO exactly; an empty
    // text leaves every product in.
    if (const QString product = q.filterText(LookupFilterKinds::product().name); !product.isEmpty()) {
        c.where << QStringLiteral("i.PRODUTO = :Pro");
        c.params.insert(QStringLiteral(":Pro"), product);
    }
    // every order of the period, cancelled or programmed, item by item. The items are joined
    // outer (the where clause drops orders without them) so that the engine walks the orders asked
    // for and reaches their items by key: joined inner, a new database's empty index statistics
    // let it walk every item of every order instead.
    QSqlQuery s = run.exec(DbId::Main,
                           QStringLiteral("select c.PEDIDO, c.DATAPEDIDO, c.CODIGOCLIENTE, c.CODIGOFORNECEDOR, cl.NOME, i.PRODUTO,"
                                          " i.DESCRICAO, i.QTDTOTAL, i.PRECOUNITARIO, i.PERCDES from CAPPED c"
                                          " left join IMPPED i on i.PEDIDO = c.PEDIDO left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE"
                                          " where ")
                               + c.sql() + QStringLiteral(" order by c.DATAPEDIDO, c.PEDIDO, i.ITEM"),
                           c.params);
    ReportResult out = resultOf(productsPerCustomer126());
    // Looked up once before the loop, because merging addresses the cell by row and column number.
    const int qtdColumn = out.rows.column(QStringLiteral("Qtd"));
    // (order, description, code): a further item of the product in the order (another colour)
    // adds its pieces to the line of the first
    std::map<std::tuple<int, QString, QString>, int> at;
    while (s.next()) {
        const int pedido = s.value(0).toInt();
        const QString desPro = QStringLiteral(" - ") + s.value(6).toString();
        const QString codPro = s.value(5).toString();
        const Money qtd = Money::fromVariant(s.value(7));
        // The key holds the full description, while the row keeps 250 characters, so two
        // descriptions that differ only beyond the cut still get separate lines.
        const auto key = std::make_tuple(pedido, desPro, codPro);
        if (const auto it = at.find(key); it != at.end()) {
            // If order 500 has 10 pieces of a product in one item and 5 in the next, the first
            // adds a line with 10 and the second turns it into 15. Unit price and discount stay
            // those of the first item, which the query's order by i.ITEM makes the lowest
            // numbered.
            out.rows.set(it->second, qtdColumn, QVariant::fromValue(out.rows.money(it->second, qtdColumn) + qtd));
        } else {
            const int cli = s.value(2).toInt();
            const int rep = s.value(3).toInt();
            // The join to CLIENTE is outer, so an order whose customer is not found still comes
            // through with an empty name: customer 15 then reads " - 15". The code in the text
            // also keeps customers of the same name apart when the rows are sorted and grouped.
            const QString nomCli = s.value(4).toString() + QStringLiteral(" - ") + QString::number(cli);
            // The row count must be taken before the row is added, as it is then the index of the
            // new row: with three rows present, the next one is row 3.
            at.emplace(key, out.rows.rowCount());
            out.rows.add()
                .set("NomCli", nomCli.left(90))
                .set("NomRep", (companies.value(rep).nome + QStringLiteral(" - ") + QString::number(rep)).left(90))
                .set("DesPro", desPro.left(250))
                .set("CodPro", codPro)
                .set("Data", s.value(1).toDate())
                .set("ValorUnitario", Money::fromVariant(s.value(8)))
                .set("Ped", pedido)
                .set("CodCli", cli)
                .set("Qtd", qtd)
                .set("Des", Money::fromVariant(s.value(9)))
                .set("Cliente", QString::number(cli) + QStringLiteral(" - ") + nomCli);
        }
        // Called for each item read, merged or not, so a stop is noticed even during a long
        // stretch that adds no lines.
        if (run.step())
            break;
    }
    out.stopped = run.stopped();
    return out;
}

ReportDefinition make126()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet126");
    d.title = QStringLiteral("Produtos por cliente - 126");
    // an empty period prints the titles, headings, zero totals and footer
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        // The keys here must match the names set in gather126 and those in the sort keys below;
        // Qtd is also looked up by name for merging.
        d.columns = {C::text("Cliente", "Cliente"),
                     C::text("NomCli").grouped(),
                     C::text("NomRep", "Representada").grouped(),
                     C::text("CodPro", "Produto"),
                     C::text("DesPro", "DESCRICAO"),
                     C::integer("Ped", "Pedido"),
                     C::date("Data", "DATA").inSheet(QStringLiteral("dd mm yyyy")),
                     C::decimal("Qtd", "QTD", "0").summed().totalIn(QStringLiteral("#,##0")),
                     C::money("ValorUnitario").summed(),
                     C::money("Des"),
                     C::integer("CodCli")};
    }
    // The three names are those by which the window's code finds the field, its button and the
    // name label, so they must change together with it.
    FilterSpec product = FilterSpec::typed(LookupFilterKinds::product(), "COD_DA_FABRICA", "SpeedButton2", "LP",
                                           QStringLiteral("Produto para pesquisa (Selecione a repres.)"));
    product.steeredByCompany = true;
    product.ownEvents = productFieldEvents;
    product.escTo = 1;
    d.filters = {orderReports::companyFilter(), orderReports::customerFilter(), product};
    // Index 1 is the customer filter, by its place in the list above; reordering the list would
    // clear another filter's memo.
    d.filters[1].memo.clear();
    d.nameOptions = false;
    d.stopDiscards = true;
    d.stopMessage = cancelledMessage();
    d.stopButton = QStringLiteral("SpeedButton3");
    d.stopCaption = QStringLiteral("Cancela relatório");
    d.gather = gather126;
    d.layout = [](const ReportRequest&, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = customerReports::templatePath(QStringLiteral("products_per_customer_126.json"));
        c.mailable = false;
        // The print puts the product code before the description, while the workbook sorts by
        // description first. Date and order number come last in both, ordering the lines of one
        // product.
        c.sortKeys = {QStringLiteral("NomCli"), QStringLiteral("NomRep"), QStringLiteral("CodPro"), QStringLiteral("DesPro"),
                      QStringLiteral("Data"), QStringLiteral("Ped")};
        return c;
    };
    d.sheet = [](const ReportRequest& q, const ReportResult&) {
        SheetLayout s;
        s.baseName = QStringLiteral("ProdutosPorCliente");
        // A filter left open gets a text of its own instead of dropping its line, so there are
        // always four head lines and the fixed title and data rows below suit every run.
        s.headLines = {QStringLiteral("Produtos por clientes"),
                       q.code(QStringLiteral("company")) != 0 ? q.label(QStringLiteral("company")) : QStringLiteral("SEM FILTRO REPRESENTADA"),
                       q.code(QStringLiteral("customer")) != 0 ? q.label(QStringLiteral("customer")) : QStringLiteral("SEM FILTRO CLIENTE"),
                       q.periodText()};
        s.titleRow = 6;
        s.firstDataRow = 8;
        s.totals = false; // the print sums, the workbook does not
        s.sortKeys = {QStringLiteral("NomCli"), QStringLiteral("NomRep"), QStringLiteral("DesPro"), QStringLiteral("CodPro"),
                      QStringLiteral("Data"), QStringLiteral("Ped")};
        return s;
    };
    return d;
}

} // namespace
} // namespace productsPerCustomer

const ReportDefinition& productsPerCustomer126()
{
    // Made on the first call and kept for the life of the program, so the returned reference stays
    // valid. make126 stores gather126 without running it; calling back into this function during
    // construction would re-enter the static's initialisation.
    static const ReportDefinition d = productsPerCustomer::make126();
    return d;
}

} // namespace reports
