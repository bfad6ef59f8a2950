/*
 * Ranks the active customers, or their groups, by their share of the value ordered in a period.
 * gather127 first decides which rows exist from the customer registry, then adds order sums to
 * those rows, and finally computes shares, sorts and numbers them. Orders without a listed row are
 * left out, so the shares refer to the rows shown and not to the whole turnover. make127 ties the
 * gathering to the window, the print layout and the sheet, and the last two share sortKeys.
 */
#include "reports/customers/customer_share_127_gathering.h"
#include "reports/exact_sums.h"

#include "reports/customers/customer_reports.h"
#include "reports/frame/report_run.h"
#include "reports/orders/order_reports.h"
#include "ui/lookup_filter.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace reports {
namespace customerShare {
namespace {

// A group row's printed code sits in the customers' code space: kept apart by its kind.
constexpr qint64 kGroupOffset = 9999999;

// One line of the ranking while it is built. The texts are fixed when the row is created from the
// registry; the two sums start at zero and grow as orders are read.
struct Row {
    QString nome, cidade, reg, ven, gru;
    Money total, pieces;
};
using Key = std::pair<int, int>; // (kind, code): 0 customer, 1 group

// Rows must exist before the orders are read, because the order loop looks rows up and creates
// none. A customer without orders therefore stays listed with zero, unless zeros are hidden.
ReportResult gather127(ReportRun& run)
{
    const ReportRequest& q = run.request();
    const bool byGroup = q.ticked(kGroups);
    QHash<int, QString> sellers, regions;
    for (QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME from VENDEDOR")); s.next();)
        sellers.insert(s.value(0).toInt(), s.value(1).toString());
    for (QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from REGIAO")); s.next();)
        regions.insert(s.value(0).toInt(), s.value(1).toString());

    QHash<int, QString> groups;
    for (QSqlQuery g = run.exec(DbId::Main, QStringLiteral("select CODIGO, DESCRICAO from GRUCLI")); g.next();)
        groups.insert(g.value(0).toInt(), g.value(1).toString());
    // the customers who buy the chosen segment
    const int segment = q.code(QStringLiteral("segment"));
    // Consulted only when a segment is chosen; an empty set then means that nobody qualifies.
    QSet<int> buyers;
    if (segment != 0)
        for (QSqlQuery s = run.exec(DbId::Trans, QStringLiteral("select CODCLI from SEGCLI where CODSEG = :Seg"),
                                    {{QStringLiteral(":Seg"), segment}});
             s.next();)
            buyers.insert(s.value(0).toInt());

    // every customer once: the listed ones are the active ones under the filters, and in grouped
    // mode each customer's orders go to its group whatever its situation
    struct Customer {
        // A null situation is stored as -1, so it is not mistaken for 0, the value that lists a
        // customer.
        int code = 0, region = 0, seller = 0, situation = 0;
        QVariant group;
        QString nome, cidade;
    };
    std::vector<Customer> customers;
    for (QSqlQuery cu = run.exec(DbId::Main, QStringLiteral("select CODIGO, CODGRU, NOME, CIDADE, CODIGOREGIAO, CODVEN, SITUACAO"
                                                            " from CLIENTE"));
         cu.next();)
        customers.push_back({cu.value(0).toInt(), cu.value(4).toInt(), cu.value(5).toInt(),
                             cu.value(6).isNull() ? -1 : cu.value(6).toInt(), cu.value(1), cu.value(2).toString(),
                             cu.value(3).toString()});
    // a group's city is its first customer's
    std::sort(customers.begin(), customers.end(), [](const Customer& a, const Customer& b) { return a.code < b.code; });
    // Filled for all customers, listed or not, because orders of an unlisted member must still
    // find their group. A code missing from GRUCLI is left out, and its customer is then treated
    // as ungrouped.
    QHash<int, int> groupOf; // customer -> its group's code, where the group exists
    for (const Customer& cu : customers)
        if (const int g = cu.group.toInt(); g != 0 && groups.contains(g))
            groupOf.insert(cu.code, g);
    const int regionFilter = q.code(QStringLiteral("region"));
    const int sellerFilter = q.code(QStringLiteral("seller"));
    // Keyed by kind and code, so customer 12 and group 12 remain two rows. The list built later
    // points into this map, which must outlive it and not lose entries meanwhile.
    std::map<Key, Row> rows;
    for (const Customer& cu : customers) {
        if (cu.situation != 0 || (regionFilter != 0 && cu.region != regionFilter)
            || (sellerFilter != 0 && cu.seller != sellerFilter) || (segment != 0 && !buyers.contains(cu.code)))
            continue;
        const int groupCode = cu.group.toInt();
        const bool grouped = byGroup && groupOf.contains(cu.code);
        const Key key = grouped ? Key{1, groupCode} : Key{0, cu.code};
        // The first listed member in code order has already made the group's row and given its
        // city. With members 7 and 15 both listed, 7 makes the row and 15 is passed over.
        if (rows.count(key))
            continue;
        Row r;
        r.nome = grouped ? groups.value(groupCode) : cu.nome;
        r.cidade = cu.cidade;
        // In grouped mode a customer whose group code is not in GRUCLI also comes here. It keeps a
        // row of its own, with "Sem grupo" as the group's name.
        if (byGroup && groupCode != 0) {
            r.ven = QStringLiteral("Sem Nome vendedor - Vc selecionou por grupo");
            r.reg = QStringLiteral("Sem Descricao região  - Vc selecionou por grupo");
            r.gru = grouped ? r.nome : QStringLiteral("Sem grupo");
        } else {
            // Null gives "SEM GRUPO", while a code that is not in the hash, 0 included, gives an
            // empty text.
            r.gru = cu.group.isNull() ? QStringLiteral("SEM GRUPO") : groups.value(groupCode);
            r.ven = sellers.contains(cu.seller) ? QString::number(cu.seller) + QStringLiteral(" - ") + sellers.value(cu.seller)
                                                : QStringLiteral("VENDEDOR NÃO ESTABELECIDO NO CADASTRO DE CLIENTE");
            r.reg = regions.contains(cu.region) ? QString::number(cu.region) + QStringLiteral(" - ") + regions.value(cu.region)
                                                : QStringLiteral("REGIÃO NÃO ESTABELECIDA NO CADASTRO DE CLIENTE");
        }
        rows.emplace(key, r);
        // Stopping here keeps the rows made so far; the orders are still summed for them and the
        // result is marked as stopped at the end.
        if (run.step())
            break;
    }

    // the period's orders not cancelled, summed per customer (and its group, whatever its situation)
    orderReports::Conditions c;
    orderReports::orderDate(q, c);
    c.where << QStringLiteral("c.BORDERO < 3");
    // The seller filter acts twice, on the customer's own seller above and on the order's seller
    // here. An order another seller took from a listed customer does not count.
    if (const int ven = q.code(QStringLiteral("seller")); ven != 0) {
        c.where << QStringLiteral("coalesce(c.CODIGOVENDEDOR, 0) = :Ven");
        c.params.insert(QStringLiteral(":Ven"), ven);
    }
    customerReports::equalsCode(q, c, QStringLiteral("company"), QStringLiteral("c.CODIGOFORNECEDOR"), QStringLiteral("Rep"));
    const bool noIpi = q.ticked(kNoIpi);
    QString sums;
    QString from = QStringLiteral(" from CAPPED c");
    // With a class chosen the value must come from the order's items, since the order's own total
    // covers all classes. Without one the order row is enough and no join is made.
    if (const int cla = q.code(QStringLiteral("productClass")); cla != 0) {
        from += QStringLiteral(" join IMPPED i on i.PEDIDO = c.PEDIDO and i.CLASSE = :Cla");
        c.params.insert(QStringLiteral(":Cla"), cla);
        // The coalesce matters: a null tax would make the whole difference null, and the sum would
        // skip that item. The texts go to arg together, so a percent sign in one of them is not
        // taken as a place marker.
        sums = noIpi ? QStringLiteral("sum(%1 - %2 - %3), %4")
                           .arg(exactValue(QStringLiteral("i.PRECOTOTAL")), exactValue(QStringLiteral("coalesce(i.IPI, 0)")),
                                exactValue(QStringLiteral("coalesce(i.SUBTRI, 0)")), exactSum(QStringLiteral("i.QTDTOTAL")))
                     : exactSum(QStringLiteral("i.PRECOTOTAL")) + QStringLiteral(", ") + exactSum(QStringLiteral("i.QTDTOTAL"));
    } else {
        // The same two results in the same order as by class, value and then pieces, so the
        // reading loop need not know which query ran.
        sums = noIpi ? QStringLiteral("sum(%1 - %2), %3")
                           .arg(exactValue(QStringLiteral("c.VALORPEDIDO")), exactValue(QStringLiteral("coalesce(c.TOTIPI, 0)")),
                                exactSum(QStringLiteral("c.QTDTOTAL")))
                     : exactSum(QStringLiteral("c.VALORPEDIDO")) + QStringLiteral(", ") + exactSum(QStringLiteral("c.QTDTOTAL"));
    }
    QSqlQuery o = run.exec(DbId::Main, QStringLiteral("select c.CODIGOCLIENTE, ") + sums + from + QStringLiteral(" where ") + c.sql()
                                           + QStringLiteral(" group by c.CODIGOCLIENTE"),
                           c.params);
    while (o.next()) {
        const int cli = o.value(0).toInt();
        const auto group = groupOf.constFind(cli);
        // This must follow the same rule as the key of the rows above. In grouped mode an order of
        // an inactive member, or of one outside the region or segment, goes to its group as long
        // as another member has given that group a row.
        const Key key = byGroup && group != groupOf.cend() ? Key{1, *group} : Key{0, cli};
        const auto it = rows.find(key);
        if (it == rows.end())
            continue; // only the customers and groups listed count
        it->second.total += Money::fromVariant(o.value(1));
        it->second.pieces += Money::fromVariant(o.value(2));
    }

    // A sortable view of one row. The row is pointed to and not copied, and the share is filled in
    // once the sum of all listed rows is known.
    struct Out {
        Key key;
        qint64 code;
        const Row* row;
        double share; // in floating point, rounded only where it is shown
    };
    std::vector<Out> list;
    Money sum;
    const bool noZeros = q.ticked(kNoZeros);
    for (const auto& [key, r] : rows) {
        if (noZeros && r.total.isZero())
            continue;
        // Group 12 gets the printed code 12 + 9999999 = 10000011. The kind stays in the key, as a
        // customer could have that same code.
        list.push_back({key, key.first == 1 ? key.second + kGroupOffset : key.second, &r, 0.0});
        sum += r.total;
    }
    // Totals of 300 and 100 give shares of 75 and 25. When the sum is zero the division is skipped
    // and the shares stay at 0.
    if (!sum.isZero())
        for (Out& x : list)
            x.share = x.row->total.toDouble() * 100.0 / sum.toDouble();
    // Largest share first, then the lower printed code, then customers before groups. The last
    // step settles a tie between a customer and a group with one printed code.
    std::stable_sort(list.begin(), list.end(), [](const Out& a, const Out& b) {
        if (a.share != b.share)
            return a.share > b.share;
        return a.code != b.code ? a.code < b.code : a.key.first < b.key.first;
    });
    ReportResult out = resultOf(customerShare127());
    // Numbered after the sort, so Seq is the rank by share. It remains the rank when the report is
    // shown alphabetically.
    int seq = 0;
    for (const Out& x : list)
        out.rows.add()
            .set("Kind", x.key.first)
            .set("CodigoCliente", x.code)
            .set("Seq", ++seq)
            .set("Total", x.row->total)
            .set("PERCENTUAL", x.share)
            .set("NomCli", x.row->nome.left(120))
            .set("Cidade", x.row->cidade.left(120))
            .set("TotPec", qRound64(x.row->pieces.toDouble()))
            .set("NomReg", x.row->reg.left(90))
            .set("NomVen", x.row->ven.left(60))
            .set("NomGru", x.row->gru.left(90));
    out.stopped = run.stopped();
    return out;
}

// Used by print and sheet alike, so both show one order. Under the alphabetical option Seq settles
// equal names.
QStringList sortKeys(const ReportRequest& q)
{
    return q.ticked(kByName) ? QStringList{QStringLiteral("NomCli"), QStringLiteral("Seq")} : QStringList{QStringLiteral("Seq")};
}

// The column keys must match those gather127 sets, and the option keys those it asks for.
ReportDefinition make127()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet127");
    d.title = QStringLiteral("Representatividade dos clientes  - 127");
    // an empty ranking prints the report without lines
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::integer("Seq", "Seq"),
                     C::text("NomCli", "Cliente"),
                     C::text("NomVen", "Vendedor"),
                     C::text("NomReg", "Região"),
                     C::text("Cidade", "Cidade"),
                     C::integer("TotPec", "Tot.Pcs", "#,##0").summed(),
                     C::real("PERCENTUAL", "Perc.", "#,##0.0000").inSheet(QStringLiteral("#,##0.00")),
                     C::money("Total", "Total").summed(),
                     C::text("NomGru", "Nome Grupo"),
                     // a row's kind (0 a customer, 1 a group) and its code in the customers' code space
                     C::integer("Kind"),
                     C::integer("CodigoCliente")};
    }
    d.period.startCaption = QStringLiteral("Dt.inicial da pesquisa");
    d.period.endCaption = QStringLiteral("Dt. final da pesquisa");
    FilterSpec region = customerReports::regionFilter();
    region.memo = QStringLiteral("Situacao");
    FilterSpec company = orderReports::companyFilter();
    company.caption = QStringLiteral("FILTRAR POR REPRESENTADA (nos pedidos)");
    company.memo = QStringLiteral("Situacao2");
    FilterSpec seller = orderReports::sellerFilter();
    seller.caption = QStringLiteral("FILTRAR POR VENDEDOR (nos clientes e nos pedidos)");
    seller.memo = QStringLiteral("Situacao3");
    FilterSpec cls = FilterSpec::of(LookupFilterKinds::productClass(), "SpeedButton14", "FCla", "SpeedButton15",
                                    QStringLiteral("FILTRAR CLASSE"));
    cls.needsCompanyMessage = QStringLiteral("VOCÊ DEVE ESCOLHER UMA REPRESENTADAS");
    cls.steeredByCompany = true;
    // This has to run before the list below is built, because d.filters takes copies and a later
    // change to the local specs would not reach it.
    for (FilterSpec* f : {&region, &company, &seller})
        f->memoAlways = true;
    d.filters = {region, company, seller, cls};
    d.options = {OptionSpec::check(kNoIpi, QStringLiteral("Sem IPI")),
                 OptionSpec::check(kNoZeros, QStringLiteral("Não mostrar os zerados")),
                 OptionSpec::check(kByName, QStringLiteral("Ordem alfabética")),
                 OptionSpec::check(kGroups, QStringLiteral("Considerar o grupo do cliente"))};
    d.nameOptions = false;
    d.stoppable = false;
    d.printCaption = QStringLiteral("IMPRIMIR");
    d.segmentChoice = true;
    d.gather = gather127;
    d.layout = [](const ReportRequest& q, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = customerReports::templatePath(QStringLiteral("customer_share_127.json"));
        c.mailable = false;
        c.sortKeys = sortKeys(q);
        c.memos.insert(QStringLiteral("DatIni"), q.fromText + QStringLiteral(" a ") + q.toText);
        // The segment has no entry among the filters above; segmentChoice brings it, so its name
        // is printed through a memo of its own.
        c.memos.insert(QStringLiteral("Situacao4"), q.code(QStringLiteral("segment")) != 0 ? q.label(QStringLiteral("segment"))
                                                                                          : QStringLiteral("SEM SEGMENTO"));
        return c;
    };
    d.sheet = [](const ReportRequest& q, const ReportResult&) {
        SheetLayout s;
        s.baseName = QStringLiteral("RepresentatividadeClientes");
        s.headRow = 1;
        s.headLines = {QStringLiteral("Representatividade dos clientes - 127"),
                       QStringLiteral("Ven.: ") + q.label(QStringLiteral("seller")),
                       QStringLiteral("Reg.: ") + q.label(QStringLiteral("region")),
                       QStringLiteral("Repr.: ") + q.label(QStringLiteral("company")), q.periodText()};
        // Five head lines from row 1 end at row 5, so the titles take row 6. Another head line
        // would have to move both rows down.
        s.titleRow = 6;
        s.firstDataRow = 8;
        s.totals = false; // the print sums, the workbook does not
        s.sortKeys = sortKeys(q);
        return s;
    };
    return d;
}

} // namespace
} // namespace customerShare

const ReportDefinition& customerShare127()
{
    // Built on the first call and shared afterwards. gather127 calls this while running, which is
    // fine because construction has ended by then; make127 itself must not call it.
    static const ReportDefinition d = customerShare::make127();
    return d;
}

} // namespace reports
