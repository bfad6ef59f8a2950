#include "reports/customers/customer_export_149.h"

#include "reports/customers/customer_reports.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_reports.h"

#include <QPushButton>
#include <QSqlQuery>

namespace reports {
namespace customerExport {
namespace {

// Heading and CLIENTE column of the sheet's registry columns after the seller's name.
struct Column {
    const char* heading;
    const char* column;
};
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

QStringList columns()
{
    QStringList out = {"CODIGO", "NOME", "NOMEFAN", "NomVen", "DATACADASTRO"};
    for (const Column& c : kRegistry)
        out << QLatin1String(c.column);
    out << QStringLiteral("DatUltCom") << QStringLiteral("NomEmp");
    return out;
}

int recency(const ReportRequest& q)
{
    bool ok = false;
    const int n = q.text(kRecency).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

ReportResult gather149(ReportRun& run)
{
    const ReportRequest& q = run.request();
    QHash<int, QString> sellers;
    for (QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME from VENDEDOR")); s.next();)
        sellers.insert(s.value(0).toInt(), s.value(1).toString());
    QHash<int, QString> fantasies;
    QVariantList deactivated;
    for (QSqlQuery r = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOMEFANTASIA, ESTADO from REPRES")); r.next();) {
        fantasies.insert(r.value(0).toInt(), r.value(1).toString());
        if (r.value(2).toInt() == 1)
            deactivated << r.value(0).toInt();
    }
    orderReports::Conditions c;
    orderReports::orderDate(q, c);
    orderReports::notCancelled(c);
    customerReports::equalsCode(q, c, QStringLiteral("company"), QStringLiteral("c.CODIGOFORNECEDOR"), QStringLiteral("Rep"));
    if (const int n = recency(q); n > 0) {
        c.where << QStringLiteral("c.DATAPEDIDO >= :Desde");
        c.params.insert(QStringLiteral(":Desde"), q.today.addDays(-n));
    }
    for (int first = 0; first < deactivated.size(); first += kListSlice)
        c.where << QStringLiteral("coalesce(c.CODIGOFORNECEDOR, 0) not in (") +
                       boundList(QStringLiteral("Des%1_").arg(first), deactivated, first, kListSlice, c.params) + u')';
    // the customers chosen in the window's list, where it holds any
    if (!q.marked.isEmpty()) {
        QStringList parts;
        for (int first = 0; first < q.marked.size(); first += kListSlice)
            parts << QStringLiteral("c.CODIGOCLIENTE in (") + orderReports::inList(q.marked, first, c.params) + u')';
        c.where << u'(' + parts.join(QStringLiteral(" or ")) + u')';
    }
    QStringList registry;
    for (const Column& col : kRegistry)
        registry << QStringLiteral("cl.") + QLatin1String(col.column);
    // the latest counted order of each customer, the higher number on one date
    QSqlQuery s = run.exec(
        DbId::Main,
        QStringLiteral("select cl.CODIGO, cl.NOME, cl.NOMEFAN, cl.CODVEN, cl.DATACADASTRO, ") + registry.join(QStringLiteral(", ")) +
            QStringLiteral(", l.DATAPEDIDO, l.CODIGOFORNECEDOR from (select c.CODIGOCLIENTE, c.DATAPEDIDO, c.CODIGOFORNECEDOR,"
                           " row_number() over (partition by c.CODIGOCLIENTE order by c.DATAPEDIDO desc, c.PEDIDO desc) as RN"
                           " from CAPPED c where ")
            + c.sql() + QStringLiteral(") l join CLIENTE cl on cl.CODIGO = l.CODIGOCLIENTE where l.RN = 1"),
        c.params);
    ReportResult out;
    out.rows.columns = columns();
    const int registryCount = int(std::size(kRegistry));
    while (s.next()) {
        QVariantList row{QString::number(s.value(0).toInt()), s.value(1).toString(), s.value(2).toString(),
                         sellers.value(s.value(3).toInt(), QStringLiteral(" ")), s.value(4).toDate()};
        for (int i = 0; i < registryCount; ++i)
            row << s.value(5 + i).toString();
        row << s.value(5 + registryCount).toDate() << fantasies.value(s.value(6 + registryCount).toInt());
        out.rows.append(row);
        if (run.step())
            break;
    }
    return out;
}

ReportDefinition make149()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet149");
    d.title = QStringLiteral("Cliente (com todos os dados ) de uma representada para o excel - 149");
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
        s.baseName = QStringLiteral("ClientesRepresentada");
        s.headRow = 1;
        s.headLines = {QStringLiteral("Cliente por rerpesentada com todos os dados para o excel  - 149"),
                       QStringLiteral("Repr.: ") + q.label(QStringLiteral("company")), q.periodText()};
        s.titleRow = 4;
        s.firstDataRow = 6;
        s.columns = {SheetColumn::text("CÓDIGO", "CODIGO"), SheetColumn::text("NOME", "NOME"),
                     SheetColumn::text("NOME FANTASIA", "NOMEFAN"), SheetColumn::text("NOME VENDEDOR", "NomVen"),
                     SheetColumn::date("DATA DE CADASTRO", "DATACADASTRO", QStringLiteral("dd/mm/yyyy"))};
        for (const Column& c : kRegistry)
            s.columns << SheetColumn::text(c.heading, c.column);
        s.columns << SheetColumn::date("DAT.ULT.PEDIDO", "DatUltCom", QStringLiteral("dd\" . \"mm\" . \"yyyy"))
                  << SheetColumn::text("REPRESENTADA", "NomEmp");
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

TRepForDet149::TRepForDet149(QWidget* parent) : reports::ReportWindow(reports::customerExport149(), parent)
{
    Executa2->hide(); // the workbook is the window's only output
    SpeedButton2->setText(QStringLiteral("PROCESSA"));
}
