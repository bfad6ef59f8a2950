#include "reports/customers/quantity_ceilings_121_gathering.h"

#include "reports/customers/customer_reports.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_reports.h"
#include "ui/lookup_filter.h"

#include <QSqlQuery>
#include <map>

namespace reports {
namespace ceilings {

QString ceilingField(int n) { return QStringLiteral("T%1").arg(n); }

int band(qint64 qtd, const QList<qint64>& ceilings)
{
    for (int n = 0; n < ceilings.size(); ++n)
        if (ceilings.at(n) != 0 && qtd <= ceilings.at(n))
            return n + 1;
    return 8;
}

namespace {

// A group line's printed code sits in the customers' code space: kept apart by its kind.
constexpr int kGroupOffset = 999999;

QList<qint64> ceilingsOf(const ReportRequest& q)
{
    QList<qint64> out;
    for (int n = 1; n <= 7; ++n) {
        bool ok = false;
        const qint64 v = q.text(ceilingField(n)).trimmed().toLongLong(&ok);
        out << (ok ? v : 0);
    }
    return out;
}

QString bandLabel(int band, const ReportRequest& q)
{
    if (band == 1)
        return QStringLiteral("MENOR = A ") + q.text(ceilingField(1));
    if (band <= 7)
        return QStringLiteral("MAIOR  ") + q.text(ceilingField(band - 1)) + QStringLiteral(" MENOR OU IGUAL ") +
               q.text(ceilingField(band));
    return QStringLiteral("MAIOR QUE TODOS OS TETOS ");
}

ReportResult gather121(ReportRun& run)
{
    const ReportRequest& q = run.request();
    orderReports::Conditions c;
    orderReports::orderDate(q, c);
    customerReports::equalsCode(q, c, QStringLiteral("company"), QStringLiteral("c.CODIGOFORNECEDOR"), QStringLiteral("Rep"));
    // the collection as its text stands: "VERAO " is another collection than "VERAO"
    if (const QString col = q.filterText(QStringLiteral("collection")); !col.isEmpty())
        c.where << exactText(QStringLiteral("c.COLECAO"), QStringLiteral("Col"), col, c.params);
    // every order of the period counts, cancelled or programmed; an order whose customer is
    // gone counts under its code with no name. The orders are summed by the customer's code
    // alone and the names joined to the sums: a sort keyed by the names costs more than the sum
    QSqlQuery s = run.exec(DbId::Main,
                           QStringLiteral("select s.CODIGOCLIENTE, cl.NOME, g.CODIGO, g.DESCRICAO, s.QTD from"
                                          " (select c.CODIGOCLIENTE, sum(c.QTDTOTAL) QTD from CAPPED c where ")
                               + c.sql()
                               + QStringLiteral(" group by c.CODIGOCLIENTE) s"
                                                " left join CLIENTE cl on cl.CODIGO = s.CODIGOCLIENTE"
                                                " left join GRUCLI g on g.CODIGO = cl.CODGRU"),
                           c.params);
    const bool byGroup = q.ticked(kGroups);
    struct Line {
        QString nome;
        Money qtd;
        int codGru = 0, codCli = 0;
    };
    std::map<std::pair<int, int>, Line> lines; // (kind, code)
    while (s.next()) {
        const int cli = s.value(0).toInt();
        const bool group = byGroup && !s.value(2).isNull();
        const std::pair<int, int> key = group ? std::pair{1, s.value(2).toInt()} : std::pair{0, cli};
        auto [it, fresh] = lines.try_emplace(key);
        if (fresh) {
            it->second.nome = group ? s.value(3).toString() : s.value(1).toString();
            it->second.codGru = group ? key.second : 0;
            it->second.codCli = cli;
        }
        it->second.qtd += Money::fromVariant(s.value(4));
        if (run.step())
            break;
    }
    const QList<qint64> ceilings = ceilingsOf(q);
    QStringList labels; // by band, made once
    for (int b = 1; b <= 8; ++b)
        labels << bandLabel(b, q);
    ReportResult out = resultOf(quantityCeilings121());
    for (const auto& [key, line] : lines) {
        const qint64 qtd = qRound64(line.qtd.toDouble());
        const int b = band(qtd, ceilings);
        const qint64 code = key.first == 1 ? qint64(key.second) + kGroupOffset : key.second;
        out.rows.add()
            .set("TETO", b)
            .set("Qtd", qtd)
            .set("Kind", key.first)
            .set("Codigo", code)
            .set("NomCli", line.nome.left(90))
            .set("CodGru", line.codGru)
            .set("CodCli", line.codCli)
            .set("CodCliFor", (line.codGru != 0 ? QString::number(line.codGru) + QStringLiteral("-Grupo") : QString::number(line.codCli)))
            .set("TetoRot", labels.at(b - 1));
    }
    return out;
}

ReportDefinition make121()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet121");
    d.title = QStringLiteral("Quantidades que os cliente comprararm - 121");
    // a period without orders prints the title, headings and footer
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::integer("TETO").grouped(),
                     C::text("TetoRot"),
                     C::text("CodCliFor"),
                     C::text("NomCli"),
                     C::integer("Qtd", "", "#,##0"),
                     // the line's kind (0 a customer, 1 a group), its code, the group's and the customer's
                     C::integer("Kind"),
                     C::integer("Codigo"),
                     C::integer("CodGru"),
                     C::integer("CodCli")};
    }
    FilterSpec collection = FilterSpec::of(LookupFilterKinds::collection(), "SpeedButton9", "FCol", "SpeedButton12",
                                           QStringLiteral("FILTRAR COLEÇÃO (Pedidos)"));
    collection.steeredByCompany = true;
    d.filters = {orderReports::companyFilter(), collection};
    for (int n = 1; n <= 7; ++n) {
        OptionSpec t = OptionSpec::text(ceilingField(n), QStringLiteral("Teto %1").arg(n), 9, QStringLiteral("0123456789"));
        t.escTo = n == 1 ? 2 : 0;
        d.options << t;
    }
    d.options << OptionSpec::check(kGroups, QStringLiteral("Considerar os grupos dos clientes"));
    d.nameOptions = false;
    d.stoppable = false;
    d.gather = gather121;
    d.layout = [](const ReportRequest&, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = customerReports::templatePath(QStringLiteral("quantity_ceilings_121.json"));
        c.mailable = false;
        // by band, then quantity as a number (a six-digit one among the five-digit ones too)
        c.sortKeys = {QStringLiteral("TETO"), QStringLiteral("Qtd"), QStringLiteral("Kind"), QStringLiteral("Codigo")};
        return c;
    };
    return d;
}

} // namespace
} // namespace ceilings

const ReportDefinition& quantityCeilings121()
{
    static const ReportDefinition d = ceilings::make121();
    return d;
}

} // namespace reports
