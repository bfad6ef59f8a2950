/*
 * Gathers two views of customers' last purchases and writes their workbooks. The plain view,
 * gatherRows, gives one row per customer with the latest counted order; the matrix view,
 * gatherMatrix, gives the last date per customer and company and travels in the result's typed
 * field. The kMatrix option in the request selects the gathering, and the type found in the result
 * selects the workbook. Orders are read apart from customers in both views and matched in memory
 * by customer code.
 */
#include "reports/customers/last_purchase_119_gathering.h"
#include "reports/exact_sums.h"

#include "reports/customers/customer_reports.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_reports.h"
#include "platform/sheet/xlsx_writer.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace reports {
namespace lastPurchase {
namespace {

const QString kTitle = QStringLiteral("COM A DATA DA ÚLTIMA COMPRA - 119");
const QString kDottedDate = QStringLiteral("dd\" . \"mm\" . \"yyyy");
const QString kMoney = QStringLiteral("\"R$ \"#,##0.00");
// the matrix's company columns, numbered in the order the companies stand
const char* const kCompanyColumn = "Emp#";

// Zero means no limit. "45" gives 45; an empty text, a zero or a number that does not fit an int
// gives 0.
int recency(const ReportRequest& q)
{
    bool ok = false;
    const int n = q.text(kRecency).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// The marked cities' active customers alone, when cities are marked.
void citySelection(const ReportRequest& q, orderReports::Conditions& c)
{
    if (q.cities.isEmpty())
        return;
    // The cities go in slices of kListSlice, joined by "or". The outer parentheses are needed so
    // that the situation test holds for every slice and not just the first.
    QVariantList values(q.cities.cbegin(), q.cities.cend());
    QStringList parts;
    for (int first = 0; first < values.size(); first += kListSlice)
        parts << QStringLiteral("cl.CIDADE in (") + boundList(QStringLiteral("Cid"), values, first, kListSlice, c.params) + u')';
    c.where << QStringLiteral("cl.SITUACAO = 0 and (") + parts.join(QStringLiteral(" or ")) + u')';
}

// Shortens the call for the plain literals used here. A filter that is not set adds nothing, as
// equalsCode does the test.
void code(const ReportRequest& q, orderReports::Conditions& c, const char* kind, const QString& column, const char* param)
{
    customerReports::equalsCode(q, c, QLatin1String(kind), column, QLatin1String(param));
}

// A null ESTADO is read as -1, while a company missing from the hash gets the default 0. Neither
// equals 1, so orders of both count in gatherRows.
struct Company {
    QString nome, fantasia;
    int estado = 0;
};

QHash<int, Company> readCompanies(ReportRun& run)
{
    QHash<int, Company> out;
    for (QSqlQuery r = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME, NOMEFANTASIA, ESTADO from REPRES")); r.next();)
        out.insert(r.value(0).toInt(), {r.value(1).toString(), r.value(2).toString(), r.value(3).isNull() ? -1 : r.value(3).toInt()});
    return out;
}

// Two separate reads, orders and then customers, meet in the LastOrders lookup. A customer needs
// both to appear: an order that counts and a registry row that passes the customer conditions.
ReportResult gatherRows(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const QHash<int, Company> companies = readCompanies(run);
    // the period's counted orders, narrow; the latest per customer kept in memory
    orderReports::Conditions c;
    orderReports::orderDate(q, c);
    orderReports::notCancelled(c);
    code(q, c, "company", QStringLiteral("c.CODIGOFORNECEDOR"), "Rep");
    // The seller is tested on the order here and again on the customer further down, so both must
    // carry the chosen code.
    code(q, c, "seller", QStringLiteral("c.CODIGOVENDEDOR"), "Ven");
    if (const int n = recency(q); n > 0) {
        c.where << QStringLiteral("c.DATAPEDIDO >= :Desde");
        c.params.insert(QStringLiteral(":Desde"), q.today.addDays(-n));
    }
    customerReports::LastOrders last;
    for (QSqlQuery o = run.exec(DbId::Main, QStringLiteral("select c.CODIGOCLIENTE, c.DATAPEDIDO, c.PEDIDO, c.CODIGOFORNECEDOR"
                                                           " from CAPPED c where ")
                                                + c.sql(),
                                c.params);
         o.next();) {
        const int company = o.value(3).toInt();
        // Skipped before the offer, so that an older order with an active company can still be the
        // latest. Testing after the choice would lose that customer altogether.
        if (companies.value(company).estado == 1)
            continue; // a deactivated company's orders do not count
        last.offer(o.value(0).toInt(), {o.value(1).toDate(), o.value(2).toInt(), company});
    }
    // the customers under their own conditions, read once
    orderReports::Conditions k;
    // A second set of conditions with its own parameters, so the name Ven can be used in both
    // queries. The query text ends in "where" whether or not a filter is set, so sql() has to give
    // a valid condition for an empty set as well.
    code(q, k, "seller", QStringLiteral("cl.CODVEN"), "Ven");
    code(q, k, "customerGroup", QStringLiteral("cl.CODGRU"), "Gru");
    code(q, k, "region", QStringLiteral("cl.CODIGOREGIAO"), "Reg");
    if (const int s = q.choice(kSituation); s >= 1 && s <= 3) {
        k.where << QStringLiteral("cl.SITUACAO = :Sit");
        k.params.insert(QStringLiteral(":Sit"), s - 1);
    }
    citySelection(q, k);
    QSqlQuery h = run.exec(DbId::Main,
                           QStringLiteral("select cl.CODIGO, cl.NOME, cl.NOMEFAN, cl.TELEFONE, cl.EMAIL, cl.CIDADE, cl.UF"
                                          " from CLIENTE cl where ")
                               + k.sql(),
                           k.params);
    const bool fanCli = q.ticked(QStringLiteral("PorFanCli"));
    const bool fanRep = q.ticked(QStringLiteral("PorFanRep"));
    ReportResult out = resultOf(lastPurchase119());
    while (h.next()) {
        // The pointer stays good through the loop because nothing more is offered to last; null
        // means no counted order in the period.
        const customerReports::LastOrder* it = last.of(h.value(0).toInt());
        if (!it)
            continue;
        const Company company = companies.value(it->company);
        out.rows.add()
            .set("Codigo", h.value(0).toInt())
            .set("NomCli", orderReports::text(fanCli ? h.value(2) : h.value(1), 90))
            .set("Telefone", orderReports::text(h.value(3), 40))
            .set("DatUltCom", it->date)
            .set("NomEmp", (fanRep ? company.fantasia : company.nome).left(90))
            .set("CIDADE", orderReports::text(h.value(5), 90))
            .set("Email", orderReports::text(h.value(4), 100))
            .set("UF", orderReports::text(h.value(6), 2));
        if (run.step())
            break;
    }
    return out;
}

// Orders companies and customers alike: highest total first, then the lower code, so equal totals
// come out in a fixed order.
template <class T>
void rankByTotal(std::vector<T>& v)
{
    std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.total != b.total ? a.total > b.total : a.code < b.code; });
}

// Companies become columns and customers rows, each ranked by its value in the period. The totals
// span all companies even when one is chosen, because that choice limits just the dates shown.
ReportResult gatherMatrix(ReportRun& run)
{
    const ReportRequest& q = run.request();
    Matrix m;
    // one grouped read of the period per customer and company: the counted value (both rankings)
    // and the latest date, cancelled orders included (the cells, for the chosen company alone)
    QHash<int, Money> companyTotals, customerTotals;
    QHash<int, std::vector<std::pair<int, QDate>>> lastDates;
    {
        orderReports::Conditions c;
        orderReports::orderDate(q, c);
        const int chosen = q.code(QStringLiteral("company"));
        // An order with CANCELADO above 3 adds 0 to the value but still takes part in
        // max(DATAPEDIDO). The arg call works on the literal alone, before the conditions are
        // appended, so their text is not searched for place markers.
        for (QSqlQuery t = run.exec(DbId::Main,
                                    QStringLiteral("select c.CODIGOCLIENTE, c.CODIGOFORNECEDOR, sum(case when coalesce(c.CANCELADO, 0) <= 3"
                                                   " then %1 else 0 end), max(c.DATAPEDIDO) from CAPPED c where ")
                                            .arg(exactValue(QStringLiteral("c.VALORPEDIDO")))
                                        + c.sql() + QStringLiteral(" group by c.CODIGOCLIENTE, c.CODIGOFORNECEDOR"),
                                    c.params);
             t.next();) {
            const int cli = t.value(0).toInt(), rep = t.value(1).toInt();
            const Money v = Money::fromVariant(t.value(2));
            companyTotals[rep] += v;
            customerTotals[cli] += v;
            // With company 8 chosen, a purchase from company 5 still raises both totals but leaves
            // no date behind.
            if (chosen == 0 || rep == chosen)
                lastDates[cli].emplace_back(rep, t.value(3).toDate()); // one row per customer and company
        }
    }
    // A null ESTADO does not pass this comparison, so such a company gets no column. A company
    // without orders in the period keeps its column, with a total of zero.
    for (QSqlQuery r = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME, NOMEFANTASIA from REPRES where ESTADO <> 1")); r.next();)
        m.companies.push_back({r.value(0).toInt(), r.value(1).toString(), r.value(2).toString(), companyTotals.value(r.value(0).toInt())});
    rankByTotal(m.companies);

    QHash<int, QString> groups, regions;
    for (QSqlQuery g = run.exec(DbId::Main, QStringLiteral("select CODIGO, DESCRICAO from GRUCLI")); g.next();)
        groups.insert(g.value(0).toInt(), g.value(1).toString());
    for (QSqlQuery g = run.exec(DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from REGIAO")); g.next();)
        regions.insert(g.value(0).toInt(), g.value(1).toString());

    orderReports::Conditions c;
    // Choice 1 asks for SITUACAO 0, and choice 3 for 2. With no choice, situations 1 and 3 are
    // left out, and so are null ones, which neither comparison lets through.
    if (const int s = q.choice(kSituation); s >= 1 && s <= 3) {
        c.where << QStringLiteral("cl.SITUACAO = :Sit");
        c.params.insert(QStringLiteral(":Sit"), s - 1);
    } else {
        c.where << QStringLiteral("cl.SITUACAO <> 1 and cl.SITUACAO <> 3");
    }
    code(q, c, "seller", QStringLiteral("cl.CODVEN"), "Ven");
    code(q, c, "region", QStringLiteral("cl.CODIGOREGIAO"), "Reg");
    citySelection(q, c);
    QSqlQuery k = run.exec(DbId::Main,
                           QStringLiteral("select cl.CODIGO, cl.NOME, cl.CIDADE, cl.UF, cl.CODGRU, cl.CODIGOREGIAO from CLIENTE cl where ")
                               + c.sql(),
                           c.params);
    while (k.next()) {
        Matrix::Customer cu;
        cu.code = k.value(0).toInt();
        cu.nome = k.value(1).toString();
        cu.cidade = k.value(2).toString();
        cu.uf = k.value(3).toString();
        // A customer without a group keeps an empty cell, an unknown group code gives a single
        // blank, and a known one reads like "4 - " followed by the description.
        if (const int g = k.value(4).toInt(); g != 0)
            cu.grupo = groups.contains(g) ? QString::number(g) + QStringLiteral(" - ") + groups.value(g) : QStringLiteral(" ");
        if (const int r = k.value(5).toInt(); r != 0 && regions.contains(r))
            cu.regiao = QString::number(r) + QStringLiteral(" - ") + regions.value(r);
        // Customers without orders in the period get zero here and no dates, and still have a row.
        cu.total = customerTotals.value(cu.code);
        if (const auto it = lastDates.find(cu.code); it != lastDates.end())
            cu.last = std::move(it.value()); // a customer's code is its own
        m.customers.push_back(std::move(cu));
        if (run.step())
            break;
    }
    // This test ignores the period and the filters. With a limit of 90, a customer whose latest
    // order is 91 days old goes out, as does one who has never ordered.
    if (const int n = recency(q); n > 0) {
        // the latest order of all time, any company, cancelled or not
        QSet<int> recent;
        for (QSqlQuery s = run.exec(DbId::Main, QStringLiteral("select CODIGOCLIENTE from CAPPED group by CODIGOCLIENTE"
                                                               " having max(DATAPEDIDO) >= :Desde"),
                                    {{QStringLiteral(":Desde"), q.today.addDays(-n)}});
             s.next();)
            recent.insert(s.value(0).toInt());
        std::erase_if(m.customers, [&](const Matrix::Customer& cu) { return !recent.contains(cu.code); });
    }
    // Ranked after the removal above, so customers who are dropped are not sorted.
    rankByTotal(m.customers);

    ReportResult out;
    out.stopped = run.stopped();
    // The matrix takes the place of rows, which stay empty. The workbook function recognises this
    // result by the type stored here.
    out.typed = std::move(m);
    return out;
}

// Rows and columns count from 0 here. The running row number lets the region line be left out
// without a gap, so the headings start at row 4 or 5.
sheet::XlsxWriter matrixBook(const ReportRequest& q, const Matrix& m)
{
    sheet::XlsxWriter out;
    int row = 0;
    out.setText(row++, 0, kTitle);
    out.setText(row++, 0, q.label(QStringLiteral("seller")));
    out.setText(row++, 0, q.periodText());
    if (q.code(QStringLiteral("region")) != 0)
        out.setText(row++, 0, q.label(QStringLiteral("region")));
    out.setText(row++, 0, QStringLiteral("REPRESENTADA: ") + q.label(QStringLiteral("company")));
    const QStringList heads = {"CODIGO", "NOME CLIENTE", "VALOR TOTAL", "GRUPO", "REGIÃO", "CIDADE", "UF"};
    for (int i = 0; i < heads.size(); ++i)
        out.setText(row, i, heads.at(i));
    // one column of the declared family per company, titled with the company and its value
    const bool fanRep = q.ticked(QStringLiteral("PorFanRep"));
    SheetLayout companies;
    companies.totals = false;
    for (int j = 0; j < int(m.companies.size()); ++j) {
        const Matrix::Company& co = m.companies[j];
        // The "#" of the family name is cut off and a number from 1 put in its place, giving Emp1,
        // Emp2 and so on in ranking order.
        companies.columns << SheetColumn::of(QString::fromLatin1(kCompanyColumn).chopped(1) + QString::number(j + 1))
                                 .titled((fanRep ? co.fantasia : co.nome) + QStringLiteral("  -  R$ ") + co.total.toString());
    }
    // The columns that come back must keep the order of m.companies, as titles and formats are
    // taken from them by position.
    companies = resolveSheet(lastPurchase119().columns, companies);
    for (int j = 0; j < companies.columns.size(); ++j)
        out.setText(row, 7 + j, companies.columns.at(j).title);
    ++row;
    // each customer's few companies put in their columns, the other cells left empty
    QHash<int, int> columnOf;
    // Turns a company code into its place in the ranking. Companies without a column are absent,
    // and their dates are passed over below.
    for (int j = 0; j < int(m.companies.size()); ++j)
        columnOf.insert(m.companies[j].code, j);
    std::vector<std::pair<int, QDate>> cells;
    for (const Matrix::Customer& cu : m.customers) {
        out.setText(row, 0, QString::number(cu.code));
        out.setText(row, 1, cu.nome);
        out.setNumber(row, 2, cu.total.toDouble(), kMoney);
        out.setText(row, 3, cu.grupo);
        out.setText(row, 4, cu.regiao);
        out.setText(row, 5, cu.cidade);
        out.setText(row, 6, cu.uf);
        // One vector is emptied and reused for each customer, so a customer's dates never carry
        // over to the next row.
        cells.clear();
        for (const auto& [company, day] : cu.last)
            if (const auto at = columnOf.constFind(company); at != columnOf.cend())
                cells.emplace_back(at.value(), day);
        // The dates arrive in the order the query gave them; sorting by position has the cells
        // written from left to right.
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Seven fixed columns take 0 to 6, so the company ranked first is written in column 7 and
        // the third in column 9.
        for (const auto& [j, day] : cells)
            out.setDate(row, 7 + j, day, companies.columns.at(j).format);
        ++row;
    }
    return out;
}

// One definition serves both views, so its columns hold the fields of the plain rows together with
// the family the matrix columns are made from.
ReportDefinition make119()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet119");
    // No control is declared for this option below; switchable sets it in the request.
    d.codeOptions = {lastPurchase::kMatrix};
    d.title = QStringLiteral("Com a data da última compra - 119");
    // a period without orders prints the report without rows
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::integer("Codigo", "CÓDIGO").asCode(),
                     C::text("NomCli", "NOME CLIENTE"),
                     C::text("NomEmp", "NOME REPRES."),
                     C::date("DatUltCom", "DT. ULTIMA COMPRA").inSheet(kDottedDate),
                     C::text("Telefone", "TELEFONE"),
                     C::text("CIDADE", "CIDADE"),
                     C::text("UF", "UF"),
                     C::text("Email", "EMAIL"),
                     // the matrix: a company's last purchase per customer
                     C::date(kCompanyColumn, "ÚLTIMA COMPRA NA REPRESENTADA").inSheet(kDottedDate)};
    }
    d.filters = {orderReports::companyFilter(), orderReports::sellerFilter(), customerReports::regionFilter(),
                 customerReports::groupFilter()};
    // These indexes follow the list just above, 2 for the region and 3 for the customer group, and
    // must change with it.
    d.filters[2].memo = QStringLiteral("FRegR");
    d.filters[3].memo.clear();
    OptionSpec limit = OptionSpec::text(kRecency, QStringLiteral("Ignorar os clientes que não fazem pedidos há mais de (dias)  Zero pega todos"),
                                        6, QStringLiteral("0123456789"));
    limit.escTo = 2;
    d.options = {limit, OptionSpec::choice(kSituation, QStringLiteral("Selecione situação do cliente "),
                                           {QStringLiteral("TODOS"), QStringLiteral("ATIVADO"), QStringLiteral("DESATIVADO"),
                                            QStringLiteral("BLOQUEADO")},
                                           0)};
    d.citySelection = true;
    d.stopDiscards = true;
    // The request alone decides here, so the option has to be in place before the gathering
    // starts.
    d.gather = [](ReportRun& run) { return run.request().ticked(kMatrix) ? gatherMatrix(run) : gatherRows(run); };
    d.layout = [](const ReportRequest&, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = customerReports::templatePath(QStringLiteral("last_purchase_119.json"));
        c.mailable = false;
        c.sortKeys = {QStringLiteral("NomCli"), QStringLiteral("Codigo")};
        return c;
    };
    d.sheet = [](const ReportRequest& q, const ReportResult&) {
        SheetLayout s;
        s.doneMessage = q.ticked(kMatrix) ? matrixDoneMessage() : QStringLiteral("PROCESSO EFETIVADO..");
        s.baseName = QStringLiteral("UltimaCompra");
        s.headRow = 1;
        s.headLines = {kTitle, QStringLiteral("Vend.: ") + q.label(QStringLiteral("seller"))};
        if (q.code(QStringLiteral("region")) != 0)
            s.headLines << q.label(QStringLiteral("region"));
        s.headLines << q.periodText();
        // Taken from the number of head lines, because the region line is optional. Three lines
        // put the titles at row 4 and the data at row 6; with a region they move to 5 and 7.
        s.titleRow = int(s.headLines.size()) + 1;
        s.firstDataRow = s.titleRow + 2;
        s.sortKeys = {QStringLiteral("NomCli"), QStringLiteral("Codigo")};
        return s;
    };
    d.own.workbook = [](const ReportRequest& q, const ReportResult& r) {
        // The pointer form of any_cast gives null when the result holds no Matrix, and the
        // ordinary sheet is then written from the rows.
        if (const Matrix* m = std::any_cast<Matrix>(&r.typed))
            return matrixBook(q, *m);
        sheet::XlsxWriter book;
        writeSheet(sheetOf(lastPurchase119(), q, r), r.rows, book);
        return book;
    };
    return d;
}

} // namespace

} // namespace lastPurchase

const ReportDefinition& lastPurchase119()
{
    // Built on the first call. The gathering and the workbook call this function again later,
    // which works because they run after make119 has returned; make119 itself must not call it.
    static const ReportDefinition d = lastPurchase::make119();
    return d;
}

namespace lastPurchase {
// Works on a copy, so the shared definition keeps no tie to a window. The stored function holds
// the shared pointer, which keeps the flag alive as long as the definition, and reads it anew at
// each request. The caller's request is left as it was, since the option goes into a copy.
ReportDefinition switchable(const std::shared_ptr<bool>& matrix)
{
    ReportDefinition d = lastPurchase119();
    d.sheetRequest = [matrix](const ReportRequest& q) {
        ReportRequest out = q;
        out.options.insert(lastPurchase::kMatrix, *matrix);
        return out;
    };
    return d;
}
} // namespace lastPurchase

} // namespace reports
