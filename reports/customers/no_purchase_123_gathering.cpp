/*
 * Lists the customers who have orders on record but none in the asked period, each with its last
 * order and that order's company. gather123 loads the names of companies, sellers and regions,
 * walks the orders once to learn who bought in the period and which order was each customer's
 * last, then reads the customers and keeps those that pass both tests. make123 ties that gathering
 * to the columns, filters, print layout and workbook. gather123 in turn takes its columns from
 * noPurchase123, so the definition is complete before a run begins.
 */
#include "reports/customers/no_purchase_123_gathering.h"

#include "reports/customers/customer_reports.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_reports.h"

#include <QSet>
#include <QSqlQuery>

namespace reports {
namespace noPurchase {
namespace {

ReportResult gather123(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const QHash<int, orderReports::Company> companies = orderReports::companies(run);
    QHash<int, QString> sellers, regions;
    // Sellers and regions are read whole beforehand, so the customer loop finds names in memory
    // instead of running a query per row.
    for (QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME from VENDEDOR")); s.next();)
        sellers.insert(s.value(0).toInt(), s.value(1).toString());
    for (QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from REGIAO")); s.next();)
        regions.insert(s.value(0).toInt(), s.value(1).toString());

    // the order conditions, on the orders of the period and on the last order alike
    orderReports::Conditions o;
    // The query text ends in "where", so this condition also keeps the SQL valid when no filter is
    // chosen.
    o.where << QStringLiteral("o.PEDIDO > 0");
    // With company 7 chosen, a customer who bought in the period only from company 9 does not
    // count as having bought, and is listed with the last order placed with 7, if there is one.
    customerReports::equalsCode(q, o, QStringLiteral("company"), QStringLiteral("o.CODIGOFORNECEDOR"), QStringLiteral("Rep"));
    customerReports::equalsCode(q, o, QStringLiteral("seller"), QStringLiteral("o.CODIGOVENDEDOR"), QStringLiteral("Ven"));
    // one narrow read of the orders: any order in the period, cancelled or not, keeps the customer
    // off the list; the last order is the latest date, the higher number on one date
    customerReports::LastOrders last;
    QSet<int> bought;
    // The read has no date condition, because the last order is wanted whatever its date; the
    // period is tested row by row below.
    for (QSqlQuery r = run.exec(DbId::Main, QStringLiteral("select o.CODIGOCLIENTE, o.PEDIDO, o.DATAPEDIDO, o.CODIGOFORNECEDOR"
                                                           " from CAPPED o where ")
                                                + o.sql(),
                                o.params);
         r.next();) {
        const int cli = r.value(0).toInt();
        const customerReports::LastOrder order{r.value(2).toDate(), r.value(1).toInt(), r.value(3).toInt()};
        // Both ends of the period count. A null DATAPEDIDO gives an invalid date, which sorts
        // before valid ones, so such an order does not mark its customer as a buyer in a period
        // with valid bounds.
        if (order.date >= q.from && order.date <= q.to)
            bought.insert(cli);
        last.offer(cli, order);
    }
    orderReports::Conditions c;
    // In SQL a null SITUACAO makes "not in" unknown, so those customers are left out along with
    // situations 1, 2 and 3.
    c.where << QStringLiteral("cl.SITUACAO not in (1, 2, 3)");
    // The seller filter works twice: on the orders above and here on the customer's own seller. A
    // customer assigned to seller 4 whose orders all carry seller 5 is read here for seller 4, but
    // has no last order and is dropped in the loop.
    customerReports::equalsCode(q, c, QStringLiteral("seller"), QStringLiteral("cl.CODVEN"), QStringLiteral("Ven"));
    customerReports::equalsCode(q, c, QStringLiteral("customer"), QStringLiteral("cl.CODIGO"), QStringLiteral("Cli"));
    customerReports::equalsCode(q, c, QStringLiteral("customerGroup"), QStringLiteral("cl.CODGRU"), QStringLiteral("Gru"));
    // The choice is bound as a parameter, and an empty one adds no condition, leaving customers of
    // all states in.
    if (const QString uf = q.text(kState); !uf.isEmpty()) {
        c.where << QStringLiteral("cl.UF = :Uf");
        c.params.insert(QStringLiteral(":Uf"), uf);
    }
    QSqlQuery s = run.exec(DbId::Main,
                           QStringLiteral("select cl.CODIGO, cl.NOME, cl.NOMEFAN, cl.CIDADE, cl.EMAIL, cl.UF, cl.OBSERVACAO,"
                                          " cl.REFERENCIACOMERCIAL, cl.CODVEN, cl.CODIGOREGIAO, cl.CONTATO, cl.TELEFONE, cl.FAX"
                                          " from CLIENTE cl where ")
                               + c.sql(),
                           c.params);
    ReportResult out = resultOf(noPurchase123());
    while (s.next()) {
        const int cli = s.value(0).toInt();
        const customerReports::LastOrder* l = last.of(cli);
        // A null pointer means that no order of this customer met the order conditions, so there
        // is nothing to show as last purchase. The test also protects the uses of l further down.
        if (!l || bought.contains(cli))
            continue;
        const int ven = s.value(8).toInt();
        // Code 0, which a null CODVEN also gives, and a code absent from VENDEDOR both end in the
        // fixed text.
        const QString nomVen = ven != 0 && sellers.contains(ven) ? QString::number(ven) + QStringLiteral(" - ") + sellers.value(ven)
                                                                 : QStringLiteral("VENDEDOR NÃO ESTABELECIDO NO CLIENTE");
        const int reg = s.value(9).toInt();
        // Unlike the seller, a region code absent from REGIAO is still shown: code 12 without a
        // name becomes "12 - ".
        const QString nomReg = reg != 0 ? QString::number(reg) + QStringLiteral(" - ") + regions.value(reg)
                                        : QStringLiteral("RREGIÃO NÃO ESTABELECIDO PARA O CLIENTE");
        const int rep = l->company;
        const orderReports::Company company = companies.value(rep);
        // Rep_DatUltCom holds the company code padded to five digits, so that sorting it as text
        // follows the numbers: 42 becomes 00042 and comes before 00107. The name is misleading, as
        // the date itself is in DatUltCom.
        out.rows.add()
            .set("Codigo", cli)
            .set("NomCli", orderReports::text(s.value(1), 90))
            .set("DatUltCom", l->date)
            .set("NomEmp", orderReports::text(s.value(2), 20))
            .set("CIDADE", orderReports::text(s.value(3), 90))
            .set("Email", orderReports::text(s.value(4), 100))
            .set("UF", orderReports::text(s.value(5), 2))
            .set("NomFan", company.fantasia.left(90))
            .set("Pedido", l->pedido)
            .set("ObsCli", orderReports::text(s.value(6), 90))
            .set("ObsCli2", orderReports::text(s.value(7), 90))
            .set("NomVen", nomVen.left(60))
            .set("NomReg", nomReg.left(60))
            .set("Contato", orderReports::text(s.value(10), 25))
            .set("Rep_DatUltCom", QStringLiteral("%1").arg(rep, 5, 10, QLatin1Char('0')))
            .set("NOMREP", company.nome.left(90))
            .set("TELEFONE", (s.value(11).toString() + QStringLiteral(" / ") + s.value(12).toString()).left(100));
        if (run.step())
            break;
    }
    // A stop leaves the loop with the rows gathered so far; this flag tells the caller that the
    // list is incomplete.
    out.stopped = run.stopped();
    return out;
}

// The chosen entry goes into the query unchanged and is compared with CLIENTE.UF, so these must
// stay the codes as stored there.
const QStringList kStates = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                             "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

ReportDefinition make123()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet123");
    d.title = QStringLiteral("Clientes que não compraram no perído - 123");
    // no customer to list still previews the report, as every print does
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        // The first string of each column is the key that gather123 fills and that the sort keys
        // and workbook columns refer to, so a rename has to be made in all those places.
        d.columns = {C::integer("Codigo", "Cod.Cliente").asCode(),
                     C::text("NomCli", "Nome"),
                     C::text("NomEmp", "Nome Fant. Cli."),
                     C::text("NomFan", "Nome Fant. Rep."),
                     C::text("Contato", "Contato"),
                     C::text("NomVen", "Vendedor"),
                     C::text("NomReg", "Região"),
                     C::date("DatUltCom", "Dt.Ult.Compra").inSheet(QStringLiteral("dd\" . \"mm\" . \"yyyy")),
                     C::text("CIDADE", "Cidade"),
                     C::text("UF", "Uf"),
                     C::text("TELEFONE", "Telefone"),
                     C::text("Email", "Email"),
                     C::text("ObsCli"),
                     C::text("ObsCli2"),
                     C::text("NOMREP").grouped(),
                     C::integer("Pedido"),
                     C::text("Rep_DatUltCom").grouped()};
    }
    d.period.startCaption = QStringLiteral("Dt.inicial da pesquisa");
    d.period.endCaption = QStringLiteral("Dt. final da pesquisa");
    FilterSpec customer = orderReports::customerFilter();
    customer.memo.clear();
    // The shared filter is copied into a local, so the caption and memo set here belong to this
    // report alone.
    FilterSpec group = customerReports::groupFilter();
    group.caption = QStringLiteral("FILTRAR POR CLIENTE(S) DE UM GRUPO");
    group.memo = QStringLiteral("FilGru");
    d.filters = {orderReports::companyFilter(), orderReports::sellerFilter(), customer, group};
    OptionSpec uf = OptionSpec::list(kState, QStringLiteral("Selecione a U.F."), kStates);
    uf.escTo = 2;
    d.options = {uf, OptionSpec::check(kSummary, QStringLiteral("Relatório resumido"))};
    d.nameOptions = false;
    d.stopDiscards = true;
    d.stopMessage = QStringLiteral("CANCELADO PELO USUÁRIO");
    d.stopButton = QStringLiteral("SpeedButton8");
    d.stopCaption = QStringLiteral("Cancela relatório");
    d.printCaption = QStringLiteral("Executa pesquisa");
    d.gather = gather123;
    d.layout = [](const ReportRequest& q, const ReportResult&) {
        // The summary tick changes only the template; the rows gathered and their order are the
        // same for both prints.
        LayoutChoice c;
        c.templatePath = customerReports::templatePath(q.ticked(kSummary) ? QStringLiteral("no_purchase_summary_123.json")
                                                                          : QStringLiteral("no_purchase_123.json"));
        c.mailable = false;
        // The company comes first, then the name; the code settles the order between customers of
        // the same name.
        c.sortKeys = {QStringLiteral("Rep_DatUltCom"), QStringLiteral("NomCli"), QStringLiteral("Codigo")};
        c.memos.insert(QStringLiteral("PeriodoRel"), QStringLiteral("  ")); // the period is not printed
        return c;
    };
    d.sheet = [](const ReportRequest& q, const ReportResult&) {
        SheetLayout s;
        s.baseName = QStringLiteral("ClientesSemCompra");
        s.headRow = 1;
        s.headLines = {QStringLiteral("Clientes que não compraram há um tempo - 123"),
                       QStringLiteral("Ven.: ") + q.label(QStringLiteral("seller")),
                       QStringLiteral("Cli.: ") + q.label(QStringLiteral("customer")),
                       QStringLiteral("Repr.: ") + q.label(QStringLiteral("company")),
                       QStringLiteral("PERÍODO : ") + q.fromText + u' ' + q.toText};
        if (q.code(QStringLiteral("customerGroup")) != 0)
            s.headLines << q.label(QStringLiteral("customerGroup"));
        // The title row follows the number of head lines. The five fixed lines put it at 6 and the
        // data at 8; a chosen customer group adds a sixth line and moves them to 7 and 9.
        s.titleRow = int(s.headLines.size()) + 1;
        s.firstDataRow = s.titleRow + 2;
        // the customer's notes at the end, untitled
        s.more = {SheetColumn::of("ObsCli"), SheetColumn::of("ObsCli2")};
        // The workbook runs by last purchase date, not by company as the print does.
        s.sortKeys = {QStringLiteral("DatUltCom"), QStringLiteral("Codigo")};
        return s;
    };
    return d;
}

} // namespace
} // namespace noPurchase

const ReportDefinition& noPurchase123()
{
    // Built on the first call and shared by later ones. make123 must not call this function,
    // directly or through a helper, since re-entering the initialisation of a local static is
    // undefined; it only stores gather123, which calls back later.
    static const ReportDefinition d = noPurchase::make123();
    return d;
}

} // namespace reports
