/*
 * Lists the instalments due in a period with their order, customer, company, seller and
 * commission, for a print and a workbook. The instalments, in DbId::Trans, and the orders and
 * customers, in DbId::Main, are read by separate queries and joined in memory. gather081()
 * therefore works in a fixed sequence: instalments first, then the orders they name, then the
 * customers those orders name, and last the rows. make081() ties that to the filters and the two
 * outputs, which sort the same rows differently: the print by ORDEM and Seq, the workbook by Seq
 * alone.
 */
#include "reports/customers/customer_debts_081_gathering.h"

#include "reports/customers/customer_reports.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_commissions.h"
#include "reports/orders/order_reports.h"

#include <QSet>
#include <QSqlQuery>

namespace reports {
namespace debts {
namespace {

// The part of a CAPPED row that the instalments need. arith holds the amounts and the rate that
// orderCommission::onAmount works from; qtd is the order's whole quantity, repeated on the row of
// each of its instalments.
struct Order {
    int cliente = 0, rep = 0, ven = 0;
    bool customerCode = false; // an order without a customer's code has no customer
    orderCommission::Order arith;
    Money qtd;
};

// The customer's texts for the row, with the region and group codes that the last two filters
// compare. A null code is read as 0.
struct Customer {
    QString nome, cgc, cidade, uf;
    int regiao = 0, grupo = 0;
};

QString situationText(int choice)
{
    return choice == 1 ? QStringLiteral("EM ABERTOS") : choice == 2 ? QStringLiteral("OS PAGOS") : QStringLiteral("TODOS");
}

const QString kSpacedDate = QStringLiteral("dd mm yyyy");

// Fills with zeros to six digits so that codes sort as text in number order: "000009" comes before
// "000010", while "9" would come after "10". A code of more than six digits is not cut.
QString padded(int code) { return QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')); }

ReportResult gather081(ReportRun& run)
{
    const ReportRequest& q = run.request();
    // Companies, sellers and groups are loaded whole before the loop, so a row costs a hash
    // look-up and not a query.
    const QHash<int, orderReports::Company> companies = orderReports::companies(run);
    QHash<int, QString> sellers, groups;
    for (QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME from VENDEDOR")); s.next();)
        sellers.insert(s.value(0).toInt(), s.value(1).toString());
    for (QSqlQuery g = run.exec(DbId::Main, QStringLiteral("select CODIGO, DESCRICAO from GRUCLI")); g.next();)
        groups.insert(g.value(0).toInt(), g.value(1).toString());

    orderReports::Conditions c;
    // Both ends of the period count, as "between" includes its limits.
    c.where << QStringLiteral("DATAVENCIMENTO between :Ini and :Fin");
    c.params.insert(QStringLiteral(":Ini"), q.from);
    c.params.insert(QStringLiteral(":Fin"), q.to);
    customerReports::equalsCode(q, c, QStringLiteral("company"), QStringLiteral("REPRESENTADA"), QStringLiteral("Rep"));
    customerReports::equalsCode(q, c, QStringLiteral("customer"), QStringLiteral("CODCLI"), QStringLiteral("Cli"));
    customerReports::equalsCode(q, c, QStringLiteral("seller"), QStringLiteral("CODVEN"), QStringLiteral("Ven"));
    // The choice is one higher than the stored value: 1 asks for SITUACAO 0, 2 for 1 and 3 for 2.
    // Choice 0 adds no condition, so it brings every situation.
    if (const int s = q.choice(kSituation); s >= 1 && s <= 3) {
        c.where << QStringLiteral("SITUACAO = :Sit");
        c.params.insert(QStringLiteral(":Sit"), s - 1);
    }
    // An instalment as read, kept until its order and customer are known. A null NRPEDIDO becomes
    // 0, which the last loop leaves out; a null date becomes an invalid QDate.
    struct Debt {
        QString titulo, nf, documento;
        int pedido = 0;
        QDate vencimento, pagamento;
        Money valor;
    };
    std::vector<Debt> debts;
    orderReports::NumberRange orderNumbers;
    QSet<int> wanted; // the instalments' orders, an order once however many instalments it has
    // The reading order matters: Seq numbers the instalments by it, and the workbook is sorted by
    // Seq.
    QSqlQuery d = run.exec(DbId::Trans,
                           QStringLiteral("select TITULO, NRPEDIDO, DATAVENCIMENTO, NF, VALOR, DATAPAGAMENTO, DOCUMENTO"
                                          " from DEBCLI where ") + c.sql() + QStringLiteral(" order by REPRESENTADA, SEQ"),
                           c.params);
    while (d.next()) {
        Debt debt;
        debt.titulo = d.value(0).toString();
        debt.pedido = d.value(1).toInt();
        debt.vencimento = d.value(2).toDate();
        debt.nf = d.value(3).toString();
        debt.valor = Money::fromVariant(d.value(4));
        debt.pagamento = d.value(5).toDate();
        debt.documento = d.value(6).toString();
        orderNumbers.add(debt.pedido);
        wanted.insert(debt.pedido);
        debts.push_back(std::move(debt));
    }

    // the instalments' orders, read once over their numbers' range (the others in it passed
    // over), then their customers once over the customers' range: joined here, each customer's
    // texts are read once, not once an order
    QHash<int, Order> orders;
    orderReports::NumberRange customerNumbers;
    // Without an instalment there is no range to ask for, so the orders' query is not run; the
    // customers' range then stays empty and their query is skipped too.
    if (!orderNumbers.empty()) {
        QVariantMap params;
        const QString within = orderNumbers.within(QStringLiteral("PEDIDO"), params);
        QSqlQuery o = run.exec(DbId::Main,
                               QStringLiteral("select PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, VALORPEDIDO,"
                                              " TOTIPI, TOTSUBTRI, PERCOMREP, QTDTOTAL from CAPPED where ")
                                   + within,
                               params);
        while (o.next()) {
            const int pedido = o.value(0).toInt();
            // The range covers more than was asked: for orders 100 and 900 it also brings those
            // numbered between them, which are dropped here.
            if (!wanted.contains(pedido))
                continue;
            Order r;
            // toInt() gives 0 both for a null code and for a stored 0, so the flag keeps the two
            // apart.
            r.customerCode = !o.value(1).isNull();
            r.cliente = o.value(1).toInt();
            r.rep = o.value(2).toInt();
            r.ven = o.value(3).toInt();
            r.arith.valorPedido = Money::fromVariant(o.value(4));
            // A null total leaves the field as orderCommission::Order starts it; a stored value,
            // zero included, is copied.
            if (!o.value(5).isNull())
                r.arith.totIpi = Money::fromVariant(o.value(5));
            if (!o.value(6).isNull())
                r.arith.totSubTri = Money::fromVariant(o.value(6));
            r.arith.perComRep = Money::fromVariant(o.value(7));
            r.qtd = Money::fromVariant(o.value(8));
            orders.insert(pedido, r);
            // Orders without a customer's code stay out of the range, so their 0 does not widen
            // it.
            if (r.customerCode)
                customerNumbers.add(r.cliente);
        }
    }
    QHash<int, Customer> customers;
    if (!customerNumbers.empty()) {
        QVariantMap params;
        const QString within = customerNumbers.within(QStringLiteral("CODIGO"), params);
        QSqlQuery l = run.exec(DbId::Main,
                               QStringLiteral("select CODIGO, NOME, CGC, CIDADE, UF, CODIGOREGIAO, CODGRU from CLIENTE where ")
                                   + within,
                               params);
        // Customers of the range that no order names are stored as well; nothing looks them up, so
        // they do not reach the report.
        while (l.next()) {
            Customer k;
            k.nome = l.value(1).toString();
            k.cgc = l.value(2).toString();
            k.cidade = l.value(3).toString();
            k.uf = l.value(4).toString();
            k.regiao = l.value(5).toInt();
            k.grupo = l.value(6).toInt();
            customers.emplace(l.value(0).toInt(), std::move(k));
        }
    }

    ReportResult out = resultOf(customerDebts081());
    // 0 means no filter. Region and group belong to the customer, not to the DEBCLI row, so they
    // are compared here and not in the first query.
    const int regionFilter = q.code(QStringLiteral("region"));
    const int groupFilter = q.code(QStringLiteral("customerGroup"));
    // the company's and the seller's lines, made once a code
    QHash<int, QString> companyLines, sellerLines;
    const QString noGroup = QStringLiteral("SEM GRUPO");
    int n = 0;
    for (const Debt& debt : debts) {
        // Counted before anything is left out, so Seq is the place as read and may have gaps: if
        // the second of three instalments is dropped, the rows carry 1 and 3.
        ++n;
        const int pedido = debt.pedido;
        const auto it = orders.constFind(pedido);
        // This path calls step() itself, because the continue below would jump over the call at
        // the end of the loop.
        if (pedido == 0 || it == orders.cend()) {
            if (run.step())
                break;
            continue; // an instalment whose order is gone is left out, as always
        }
        const Order& o = *it;
        const auto company = companies.constFind(o.rep);
        // An order without a customer's code is given the end iterator, so it takes the same path
        // as a code that CLIENTE does not have.
        const auto customer = o.customerCode ? customers.constFind(o.cliente) : customers.cend();
        // Both iterators are tested here before the branch below reads through them. The problem
        // is noted ahead of the region and group filters, since without the customer these cannot
        // be compared, and it is noted once an instalment.
        if (customer == customers.cend() || company == companies.cend()) {
            out.problems << QStringLiteral("ERRO NO PEDIDO: %1").arg(pedido);
        } else if ((regionFilter == 0 || customer->regiao == regionFilter) && (groupFilter == 0 || customer->grupo == groupFilter)) {
            const Customer& k = *customer;
            const Money valor = debt.valor;
            // the order's own rate, never the company's: that is what the instalment carries
            const Money commission = orderCommission::onAmount(valor, o.arith, {Money(), company->comIpi});
            const QString nf = debt.nf;
            const auto seller = sellers.constFind(o.ven);
            const QString sellerName = seller == sellers.cend() ? QString() : *seller;
            auto companyLine = companyLines.find(o.rep);
            if (companyLine == companyLines.end())
                companyLine = companyLines.insert(o.rep, QString::number(o.rep) + QStringLiteral(" - ") + company->nome);
            // A seller's code that VENDEDOR does not have gives an empty line, and that is
            // remembered as well.
            auto sellerLine = sellerLines.find(o.ven);
            if (sellerLine == sellerLines.end())
                sellerLine = sellerLines.insert(
                    o.ven, seller == sellers.cend() ? QString() : QString::number(o.ven) + QStringLiteral(" - ") + sellerName);
            // the dates as variants, so a missing one is a null cell
            out.rows.add()
                .set("Seq", n)
                .set("CodRep", *companyLine)
                .set("CodCli", k.nome)
                .set("Titulo", debt.titulo)
                .set("Ped", pedido)
                .set("DatVen", QVariant(debt.vencimento))
                .set("Nf", nf)
                .set("PerCom", o.arith.perComRep)
                .set("Valor", valor)
                .set("ValCom", commission)
                .set("QTDPCS", o.qtd)
                .set("CODVEN", *sellerLine)
                .set("DatFat", QVariant(debt.pagamento))
                .set("Vendedor", (o.ven != 0 ? sellerName : QString()))
                .set("Doc", debt.documento)
                .set("ORDEM", padded(o.rep) + k.nome + nf + padded(o.cliente))
                .set("UF", k.uf)
                .set("CIDADE", k.cidade)
                .set("CNPJ", k.cgc)
                .set("GRUPO", groups.value(k.grupo, noGroup))
                .set("CODIGO", QString::number(o.cliente));
        }
        // Reached by rows added, filtered out or noted as a problem alike, so each instalment
        // counts as one step.
        if (run.step())
            break;
    }
    return out;
}

// The filters and what the report's line of each says while it is unset.
QList<std::pair<FilterSpec, QString>> filtersWithUnsetLines()
{
    // Kept in one list because two places need it: make081() takes the filters from it, in this
    // order, and the layout takes the text for those left unset.
    return {{orderReports::sellerFilter(), QStringLiteral("Sem Filtro Vendedor")},
            {orderReports::companyFilter(), QStringLiteral("Sem Filtro Representada")},
            {orderReports::customerFilter(), QStringLiteral("Sem Filtro Cliente")},
            {customerReports::groupFilter(), QStringLiteral("Sem Filtro GRUPO")},
            {customerReports::regionFilter(), QStringLiteral("Sem Filtro REGIÃO")}};
}

ReportDefinition make081()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet081");
    d.title = QStringLiteral("Débitos do cliente - 081");
    // no instalment prints the title, headings and zero totals
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        const QString money = QStringLiteral("\"R$ \"#,##0.00");
        // Some names differ from what gather081() puts in them: CodCli holds the customer's name,
        // with the code in CODIGO; CodRep and CODVEN hold "code - name" lines; DatFat holds the
        // payment date. The print groups by CodCli and CodRep, so the grouping goes by those
        // texts.
        d.columns = {C::text("CodCli", "CLIENTE").grouped(),
                     C::text("CODIGO", "CODIGO DO CLIENTE"),
                     C::text("CIDADE", "CIDADE"),
                     C::text("UF", "UF"),
                     C::text("CNPJ", "CNPJ"),
                     C::text("GRUPO", "GRUPO"),
                     C::text("CODVEN", "VENDEDOR"),
                     C::text("Vendedor"),
                     C::text("CodRep", "REPRES.").grouped(),
                     C::text("Titulo", "TÍTULO/DOC"),
                     C::integer("Ped", "PEDIDO"),
                     C::decimal("PerCom", "%COM.", "0.00"),
                     C::date("DatVen", "DATA VCTO.").inSheet(kSpacedDate),
                     C::date("DatFat", "DATA PGTO.").inSheet(kSpacedDate),
                     C::text("Nf", "NF."),
                     C::decimal("QTDPCS", "", "#,##0").summed(),
                     C::money("Valor", "VAL.DUP.").inSheet(money).summed(),
                     C::money("ValCom", "VAL.COMIS. ").inSheet(money).summed(),
                     C::text("Doc", "Documento "),
                     // the instalment's place as read, and the print's order (company, customer, invoice)
                     C::integer("Seq"),
                     C::text("ORDEM")};
    }
    d.period.startCaption = QStringLiteral("Data inicial ");
    d.period.endCaption = QStringLiteral("Data final");
    d.period.daysBack = 20;
    for (const auto& [f, unset] : filtersWithUnsetLines())
        d.filters << f;
    // The position in this list is the number that gather081() turns into SITUACAO and that the
    // layout and sheet read, so an entry put in the middle would shift the meaning of those after
    // it.
    d.options = {OptionSpec::choice(kSituation, QStringLiteral("Tipo de título"),
                                    {QStringLiteral("Todos"), QStringLiteral("Somente os em abertos"),
                                     QStringLiteral("Somente os pagos"), QStringLiteral("Perdidos")},
                                    0)};
    d.nameOptions = false;
    d.stopDiscards = true;
    d.stopButton = QStringLiteral("SpeedButton3");
    d.stopCaption = QStringLiteral("Cancela");
    d.printCaption = QStringLiteral("IMPRIMIR");
    d.gather = gather081;
    d.layout = [](const ReportRequest& q, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = customerReports::templatePath(QStringLiteral("customer_debts_081.json"));
        c.dataset = QStringLiteral("frxDBDatasetDebCli");
        c.mailable = false;
        // ORDEM joins company, customer's name, invoice and customer's code: company 3, ANA,
        // invoice 55 and code 42 give "000003ANA55000042". The instalments of one invoice share
        // that text, and Seq then keeps them in the order read.
        c.sortKeys = {QStringLiteral("ORDEM"), QStringLiteral("Seq")};
        c.memos.insert(QStringLiteral("FilSitR"), situationText(q.choice(kSituation)));
        // an unset filter's line says so in words of its own
        for (const auto& [f, unset] : filtersWithUnsetLines())
            if (!f.memo.isEmpty() && !q.filters.value(f.kind->name).isSet())
                c.memos.insert(f.memo, unset);
        // Choice 3, the lost instalments, is printed under a heading of its own.
        c.memos.insert(QStringLiteral("Memo3"), q.choice(kSituation) == 3 ? QStringLiteral("PERDAS E PREJUÍZOS")
                                                                          : QStringLiteral("DÉBITOS DOS CLIENTES"));
        return c;
    };
    d.sheet = [](const ReportRequest& q, const ReportResult&) {
        SheetLayout s;
        s.doneMessage = QStringLiteral("PROCESSO EFETIVADO..");
        s.baseName = QStringLiteral("DebitosClientes");
        s.headLines = {QStringLiteral("DÉBITO DOS CLIENTES"), situationText(q.choice(kSituation)), q.periodText(),
                       QStringLiteral("REPRESENTADA: ") + q.label(QStringLiteral("company")),
                       QStringLiteral("CLIENTE: ") + q.label(QStringLiteral("customer")),
                       QStringLiteral("VENDEDOR: ") + q.label(QStringLiteral("seller"))};
        s.totals = false; // the print sums, the workbook does not
        // Seq restores the order of the first query, by company and then SEQ, and not the print's
        // order by customer name.
        s.sortKeys = {QStringLiteral("Seq")};
        return s;
    };
    return d;
}

} // namespace
} // namespace debts

const ReportDefinition& customerDebts081()
{
    // Built on the first call and shared afterwards. make081() must not ask for it, as the
    // initialisation would be entered again; gather081() and the lambdas run later.
    static const ReportDefinition d = debts::make081();
    return d;
}

} // namespace reports
