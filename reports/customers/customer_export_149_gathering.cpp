/*
 * Builds and runs the report of customers who ordered in a period, one row each with registry data
 * and the latest order that counts. make149 describes the window, columns, filters and sheet, and
 * names gather149 as the step that fills the rows. gather149 first loads sellers and companies
 * into hashes from one database, then lets a single query on the other find each latest order, and
 * joins the two in memory. The kRegistry table drives the column definitions, the select list and
 * the row filling alike, so its order ties the three together.
 */
#include "reports/customers/customer_export_149_gathering.h"

#include "reports/customers/customer_reports.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_reports.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "ui/form_widgets.h"
#include "ui/lookup_filter.h"
#include "ui/messages.h"

#include <QSet>
#include <QSqlQuery>
#include <QStandardItemModel>

namespace reports {
namespace customerExport {
namespace {

// Heading and CLIENTE column of the sheet's registry columns after the seller's name.
struct Column {
    // The heading is the text shown in the sheet. The column below serves twice, as the CLIENTE
    // field in the SQL and as the key of the report column, so it must be a valid field name and
    // differ from the keys given by hand in make149.
    const char* heading;
    const char* column;
};
// A new pair here reaches the definition, the query and the rows without further change. FAX is
// shown as a mobile number, and CGC as CNPJ.
const Column kRegistry[] = {
    {"INSC.ESTATUAL", "IE"},           {"CNPJ", "CGC"},
    {"CONTATO", "CONTATO"},            {"END.PRINCIPAL", "RUA"},
    {"BAIRRO", "BAIRRO"},              {"CIDADE", "CIDADE"},
    {"UF", "UF"},                      {"CEP", "CEP"},
    {"TELEFONE", "TELEFONE"},          {"CELULAR", "FAX"},
    {"EMAIL", "EMAIL"},                {"END. COBRANÇA", "RUACOB"},
    {"BAIRRO COBRANÇA", "BAIRROCOB"},  {"CIDADE COBRANÇA", "CIDADECOB"},
    {"U.F. COBRANÇA", "UFCOB"},        {"CEP COBRANÇA", "CEPCOB"},
    {"TELEFONE COBRANÇA", "TELEFONECOB"}, {"CELULAR COBRANÇA", "FAXCOB"},
    {"CNPJ COBRANÇA", "CGCCOB"},       {"INSC.EST. COBRANÇA", "IECOB"},
    {"END. ENTREGA", "RUAENT"},        {"CIDADE ENTREGA", "CIDADEENT"},
    {"BAIRRO ENTREGA", "BAIRROENT"},   {"U.F. ENTREGA", "UFENT"},
    {"CEP. ENTREGA", "CEPENT"},        {"CNPJ. ENTREGA", "CGCENT"},
    {"INSCR.EST. ENTREGA", "IEENT"},
};

// Days of the recency limit, where 0 stands for no limit. "30" gives 30, while an empty text, a
// number too large for int, zero or a negative one gives 0.
int recency(const ReportRequest& q)
{
    bool ok = false;
    const int n = q.text(kRecency).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// The query packs day and order number into K so that one max picks both. Order 5 puts 5 +
// 2147483648 = 2147483653 in the low 32 bits; bin_and takes that back out and the subtraction
// returns 5. A later day outweighs any number, since a day is worth 4294967296. The inner join to
// CLIENTE drops orders whose customer has no registry row.
ReportResult gather149(ReportRun& run)
{
    const ReportRequest& q = run.request();
    QHash<int, QString> sellers;
    for (QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME from VENDEDOR")); s.next();)
        sellers.insert(s.value(0).toInt(), s.value(1).toString());
    QHash<int, QString> fantasies;
    QVariantList deactivated;
    // A null ESTADO reads as 0 here, so such a company stays among the counted ones.
    for (QSqlQuery r = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOMEFANTASIA, ESTADO from REPRES")); r.next();) {
        fantasies.insert(r.value(0).toInt(), r.value(1).toString());
        if (r.value(2).toInt() == 1)
            deactivated << r.value(0).toInt();
    }
    // These conditions act inside the grouped query, so the latest order is the latest among those
    // that pass them, not the customer's latest of all.
    orderReports::Conditions c;
    orderReports::orderDate(q, c);
    orderReports::notCancelled(c);
    customerReports::equalsCode(q, c, QStringLiteral("company"), QStringLiteral("c.CODIGOFORNECEDOR"), QStringLiteral("Rep"));
    if (const int n = recency(q); n > 0) {
        // This adds to the period's own bounds. With a limit of 30, orders dated before today
        // minus 30 days are left out even when the period includes them.
        c.where << QStringLiteral("c.DATAPEDIDO >= :Desde");
        c.params.insert(QStringLiteral(":Desde"), q.today.addDays(-n));
    }
    // Each slice adds its own "not in" with its own parameter prefix, such as Des0_ for the first.
    // The coalesce keeps orders without a company, because null in a "not in" would drop them.
    for (int first = 0; first < deactivated.size(); first += kListSlice)
        c.where << QStringLiteral("coalesce(c.CODIGOFORNECEDOR, 0) not in (") +
                       boundList(QStringLiteral("Des%1_").arg(first), deactivated, first, kListSlice, c.params) + u')';
    // the customers chosen in the window's list, where it holds any: read between the lowest and
    // highest code and kept by a hash (each customer's latest order is its own)
    const QSet<int> chosen(q.marked.cbegin(), q.marked.cend());
    if (!chosen.isEmpty()) {
        orderReports::NumberRange codes;
        for (int code : chosen)
            codes.add(code);
        c.where << codes.within(QStringLiteral("c.CODIGOCLIENTE"), c.params);
    }
    // Selected in table order after five fixed fields, which is what the indexes in the reading
    // loop count on.
    QStringList registry;
    for (const Column& col : kRegistry)
        registry << QStringLiteral("cl.") + QLatin1String(col.column);
    // the latest counted order of each customer, the higher number on one date: one grouped
    // maximum of the day and the number packed together (the number, offset to stay positive,
    // in the low 32 bits), then that order by its key
    QSqlQuery s = run.exec(
        DbId::Main,
        QStringLiteral("select cl.CODIGO, cl.NOME, cl.NOMEFAN, cl.CODVEN, cl.DATACADASTRO, ") + registry.join(QStringLiteral(", ")) +
            QStringLiteral(", p.DATAPEDIDO, p.CODIGOFORNECEDOR from (select c.CODIGOCLIENTE,"
                           " max(datediff(day from date '1899-12-30' to c.DATAPEDIDO) * 4294967296 + c.PEDIDO + 2147483648) as K"
                           " from CAPPED c where ")
            + c.sql() + QStringLiteral(" group by c.CODIGOCLIENTE) l join CAPPED p on p.PEDIDO = bin_and(l.K, 4294967295) - 2147483648"
                                       " join CLIENTE cl on cl.CODIGO = l.CODIGOCLIENTE"),
        c.params);
    ReportResult out = resultOf(customerExport149());
    const int registryCount = int(std::size(kRegistry));
    const QString none = QStringLiteral(" ");
    while (s.next()) {
        const int code = s.value(0).toInt();
        // With customers 10 and 500 chosen the range also reads customer 37, who is dropped here.
        if (!chosen.isEmpty() && !chosen.contains(code))
            continue;
        {
            ReportTable::Appender row = out.rows.add();
            row.set("CODIGO", QString::number(code))
                .set("NOME", s.value(1).toString())
                .set("NOMEFAN", s.value(2).toString())
                .set("NomVen", sellers.value(s.value(3).toInt(), none))
                .set("DATACADASTRO", s.value(4).toDate());
            // Registry fields start at index 5, right after the fixed ones. The date and company
            // follow at 5 + registryCount, so a field added to the select must move these offsets
            // too.
            for (int i = 0; i < registryCount; ++i)
                row.set(QLatin1String(kRegistry[i].column), s.value(5 + i).toString());
            row.set("DatUltCom", s.value(5 + registryCount).toDate())
                .set("NomEmp", fantasies.value(s.value(6 + registryCount).toInt()));
        }
        if (run.step())
            break;
    }
    return out;
}

// Called once through customerExport149. The column keys must match the names gather149 sets on
// its rows.
ReportDefinition make149()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet149");
    d.title = QStringLiteral("Cliente (com todos os dados ) de uma representada para o excel - 149");
    d.columns = {ReportColumn::text("CODIGO", "CÓDIGO"), ReportColumn::text("NOME", "NOME"),
                 ReportColumn::text("NOMEFAN", "NOME FANTASIA"), ReportColumn::text("NomVen", "NOME VENDEDOR"),
                 ReportColumn::date("DATACADASTRO", "DATA DE CADASTRO")};
    for (const Column& c : kRegistry)
        d.columns << ReportColumn::text(c.column, c.heading);
    d.columns << ReportColumn::date("DatUltCom", "DAT.ULT.PEDIDO").inSheet(QStringLiteral("dd\" . \"mm\" . \"yyyy"))
              << ReportColumn::text("NomEmp", "REPRESENTADA");
    FilterSpec company = orderReports::companyFilter();
    company.memo.clear();
    d.filters = {company};
    OptionSpec limit = OptionSpec::text(kRecency, QStringLiteral("Ignorar os clientes que não fazem pedidos há mais de (dias)  Zero pega todos"),
                                        6, QStringLiteral("0123456789"));
    limit.escTo = 2;
    d.options = {limit};
    d.nameOptions = false;
    d.stoppable = false;
    d.gather = gather149;
    d.sheet = [](const ReportRequest& q, const ReportResult&) {
        SheetLayout s;
        s.doneMessage = QStringLiteral("PROCESSO EFETIVADO..");
        s.baseName = QStringLiteral("ClientesRepresentada");
        s.headRow = 1;
        s.headLines = {QStringLiteral("Cliente por rerpesentada com todos os dados para o excel  - 149"),
                       QStringLiteral("Repr.: ") + q.label(QStringLiteral("company")), q.periodText()};
        // Three head lines from row 1 fill rows 1 to 3, so the titles come at row 4. The query has
        // no order of its own; the sort keys below give it, with the code settling equal names.
        s.titleRow = 4;
        s.firstDataRow = 6;
        s.sortKeys = {QStringLiteral("NOME"), QStringLiteral("CODIGO")};
        return s;
    };
    return d;
}

} // namespace
} // namespace customerExport

const ReportDefinition& customerExport149()
{
    static const ReportDefinition d = customerExport::make149();
    return d;
}

} // namespace reports
