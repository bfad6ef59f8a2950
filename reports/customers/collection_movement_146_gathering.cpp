/*
 * Sums the pieces ordered per customer, or per customer group when asked, in up to four collection
 * columns, and describes the filters, options and workbook around those sums.
 * collectionMovement146() builds a single ReportDefinition through make146() and hands out that
 * same object on later calls. The definition's check turns down a request without a collection or
 * a company, and gather146() leans on it, because its SQL needs at least one collection. The
 * column number, 1 to 4, ties the filters, the gathered rows and the sheet's titles together.
 */
#include "reports/customers/collection_movement_146_gathering.h"

#include "reports/customers/customer_reports.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_reports.h"
#include "ui/lookup_filter.h"

#include <QSqlQuery>
#include <map>

namespace reports {
namespace collectionMovement {

const LookupFilterKind& column(int n)
{
    // Built once, on the first call, and not changed afterwards, so the references handed out stay
    // valid. Each copy gets a name of its own, collection1 to collection4, because the request
    // finds a filter's text by that name.
    static const std::vector<LookupFilterKind> kinds = [] {
        std::vector<LookupFilterKind> out;
        for (int i = 1; i <= 4; ++i) {
            LookupFilterKind k = LookupFilterKinds::collection();
            k.name = QStringLiteral("collection%1").arg(i);
            out.push_back(k);
        }
        return out;
    }();
    // n counts from 1; at() throws for a number outside 1 to 4 instead of reading past the vector.
    return kinds.at(n - 1);
}

QString noCollectionMessage() { return QStringLiteral("NÃO FOI SEELECIONADA NENHUMA COLEÇÃO"); }
QString noCompanyMessage() { return QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA E COLEÇÃO!!!!"); }

namespace {

// A group line's printed code sits in the customers' code space: kept apart by its kind.
constexpr qint64 kGroupOffset = 9999999;

QStringList collections(const ReportRequest& q)
{
    // The list has four entries even when some columns are unset: entry 0 belongs to column 1,
    // entry 3 to column 4. Dropping the empty ones would shift pieces and titles to the wrong
    // column.
    QStringList out;
    for (int n = 1; n <= 4; ++n)
        out << q.filterText(column(n).name);
    return out;
}

ReportResult gather146(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const QStringList cols = collections(q);
    orderReports::Conditions c;
    // In SQL a comparison with null is not true, so a customer whose SITUACAO is null is left out
    // here as well.
    c.where << QStringLiteral("cl.SITUACAO <> 1 and cl.SITUACAO <> 3");
    if (q.ticked(kNoBlocked))
        c.where << QStringLiteral("cl.SITUACAO <> 2");
    using customerReports::equalsCode;
    equalsCode(q, c, QStringLiteral("company"), QStringLiteral("c.CODIGOFORNECEDOR"), QStringLiteral("Rep"));
    equalsCode(q, c, QStringLiteral("customer"), QStringLiteral("c.CODIGOCLIENTE"), QStringLiteral("Cli"));
    equalsCode(q, c, QStringLiteral("seller"), QStringLiteral("c.CODIGOVENDEDOR"), QStringLiteral("Ven"));
    equalsCode(q, c, QStringLiteral("region"), QStringLiteral("cl.CODIGOREGIAO"), QStringLiteral("Reg"));
    // Placeholders keep their column's number: with columns 1 and 3 set the list reads ":Col1,
    // :Col3". An empty list would give "in ()", which is not valid SQL; the definition's check
    // asks for a collection first.
    QStringList in;
    for (int n = 0; n < 4; ++n)
        if (!cols.at(n).isEmpty()) {
            in << QStringLiteral(":Col%1").arg(n + 1);
            c.params.insert(in.last(), cols.at(n));
        }
    c.where << QStringLiteral("c.COLECAO in (") + in.join(QStringLiteral(", ")) + u')';
    // every order of the collections counts, whatever its date or state. "in" and "group by"
    // take "VERAO 2025 " for "VERAO 2025" (the engine pads the shorter text with blanks): each
    // text is grouped with a mark after it, so its own blanks keep it apart, and only one that
    // equals a column's collection exactly counts below.
    QSqlQuery s = run.exec(DbId::Main,
                           QStringLiteral("select c.CODIGOCLIENTE, cl.NOME, g.CODIGO, g.DESCRICAO, c.COLECAO || '|', sum(c.QTDTOTAL)"
                                          " from CAPPED c join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE"
                                          " left join GRUCLI g on g.CODIGO = cl.CODGRU where ")
                               + c.sql() + QStringLiteral(" group by c.CODIGOCLIENTE, cl.NOME, g.CODIGO, g.DESCRICAO, c.COLECAO || '|'"),
                           c.params);
    const bool byGroup = q.ticked(kGroups);
    struct Line {
        QString nome;
        Money col[4];
    };
    std::map<std::pair<int, int>, Line> lines; // (kind, code): group lines after the customers
    while (s.next()) {
        // Takes off the '|' that the query put after the text: "VERAO 2025 |" becomes "VERAO 2025
        // ", which does not equal the chosen "VERAO 2025" and is passed over below.
        const QString colecao = s.value(4).toString().chopped(1);
        // a line only for a key with an order of a chosen collection, as its text stands
        if (!cols.contains(colecao)) {
            if (run.step())
                break;
            continue;
        }
        // The group comes from a left join, so its code is null for a customer without one; that
        // customer keeps a line of its own even with groups asked for.
        const bool group = byGroup && !s.value(2).isNull();
        // One key can come back in several rows, one for each collection text and, for a group,
        // for each of its customers. try_emplace finds the line already made, and the name is set
        // just the first time.
        auto [it, fresh] = lines.try_emplace(group ? std::pair{1, s.value(2).toInt()} : std::pair{0, s.value(0).toInt()});
        if (fresh)
            it->second.nome = group ? QStringLiteral("** GRUPO ** ") + s.value(3).toString() : s.value(1).toString();
        const Money pieces = Money::fromVariant(s.value(5));
        // There is no break here, so a collection chosen in two columns counts in both: 10 pieces
        // of a text set in columns 1 and 3 add 10 to each.
        for (int n = 0; n < 4; ++n)
            if (!cols.at(n).isEmpty() && cols.at(n) == colecao)
                it->second.col[n] += pieces;
        if (run.step())
            break;
    }
    ReportResult out = resultOf(collectionMovement146());
    for (const auto& [key, line] : lines) {
        auto row = out.rows.add();
        // Group 12 is printed as 10000011 (12 + 9999999), customer 12 as 12. The offset is 64-bit,
        // so the sum cannot overflow an int.
        row.set("Kind", key.first)
            .set("CodCli", key.first == 1 ? key.second + kGroupOffset : qint64(key.second))
            .set("NomCli", line.nome.left(90));
        for (int n = 0; n < 4; ++n)
            row.set(QStringLiteral("Col%1").arg(n + 1), line.col[n]);
    }
    // After a stop the remaining rows were not read, so the sums are partial; the flag passes that
    // on with the result.
    out.stopped = run.stopped();
    return out;
}

ReportDefinition make146()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet146");
    d.title = QStringLiteral("Relatório movimento do cliente por coleção - EXCEL - 146");
    {
        using C = ReportColumn;
        // the four collections' pieces, titled by the collections asked
        d.columns = {C::integer("CodCli", "CLIENTE").asCode(), C::text("NomCli", "NOME CLIENTE"),
                     C::decimal("Col#", "", "0").numbered(4),
                     // a customer's line (0) or its group's (1)
                     C::integer("Kind")};
    }
    d.period.present = false;
    d.filters = {orderReports::companyFilter(), orderReports::customerFilter(), orderReports::sellerFilter(),
                 FilterSpec::of(LookupFilterKinds::region(), "SpeedButton16", "FReg", "SpeedButton17",
                                QStringLiteral("FILTRAR POR REGIÃO"))};
    const char* buttons[4][4] = {{"SpeedButton9", "FCol1", "SpeedButton12"},
                                 {"SpeedButton3", "FCol2", "SpeedButton8"},
                                 {"SpeedButton10", "FCol3", "SpeedButton11"},
                                 {"SpeedButton13", "FCol4", "SpeedButton14"}};
    for (int n = 1; n <= 4; ++n) {
        FilterSpec f = FilterSpec::of(column(n), buttons[n - 1][0], buttons[n - 1][1], buttons[n - 1][2],
                                      QStringLiteral("FILTRAR COLEÇÃO (coluna %1)").arg(n));
        f.steeredByCompany = true;
        d.filters << f;
    }
    // No print layout is set for this report, so the filters carry no memo name to fill.
    for (FilterSpec& f : d.filters)
        f.memo.clear();
    d.options = {OptionSpec::check(kGroups, QStringLiteral("Considerar o grupo do cliente")),
                 OptionSpec::check(kNoBlocked, QStringLiteral("Não onsiderar os clientes BLOQUEADOS"))};
    d.nameOptions = false;
    d.stopDiscards = true;
    d.stopMessage = QStringLiteral("PROCESSO Cancelado");
    d.stopButton = QStringLiteral("SpeedButton15");
    // An empty text means the request may run. With both missing, the collection's message comes
    // first.
    d.check = [](const ReportRequest& q, TDMTab&) {
        if (collections(q).join(QString()).isEmpty())
            return noCollectionMessage();
        if (q.code(QStringLiteral("company")) == 0)
            return noCompanyMessage();
        return QString();
    };
    d.gather = gather146;
    d.sheet = [](const ReportRequest& q, const ReportResult&) {
        SheetLayout s;
        s.baseName = QStringLiteral("MovimentoClienteColecao");
        s.headRow = 1;
        s.headLines = {QStringLiteral("MOV.CLIENTES POR COLEÇÃO"), QString(),
                       QStringLiteral("REPRESENTADA: ") + q.label(QStringLiteral("company")),
                       QStringLiteral("CLIENTE: ") + q.label(QStringLiteral("customer")),
                       QStringLiteral("VENDEDOR: ") + q.label(QStringLiteral("seller")),
                       QStringLiteral("Regiâo: ") + q.label(QStringLiteral("region"))};
        // The six head lines, the blank second one included, start at row 1 and reach row 6;
        // titles follow in row 7 and data starts in row 9. Adding a head line means moving both
        // numbers.
        s.titleRow = 7;
        s.firstDataRow = 9;
        // the four collections' pieces, titled by the collections asked
        const QStringList cols = collections(q);
        // An unset column is still written, with an empty title, so the sheet keeps its four piece
        // columns.
        for (int n = 1; n <= 4; ++n)
            s.more << SheetColumn::of(QStringLiteral("Col%1").arg(n)).titled(cols.at(n - 1));
        // Kind goes first, so the customers (0) precede the groups (1) whatever their codes.
        s.sortKeys = {QStringLiteral("Kind"), QStringLiteral("CodCli")};
        return s;
    };
    return d;
}

} // namespace
} // namespace collectionMovement

const ReportDefinition& collectionMovement146()
{
    // make146() must not call collectionMovement146() itself, as that would re-enter this
    // initialisation. gather146() may, since it runs after the definition is complete.
    static const ReportDefinition d = collectionMovement::make146();
    return d;
}

} // namespace reports
