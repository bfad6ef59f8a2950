/*
 * Sums the pieces and value of the products ordered in a period, gives each a share and a rank,
 * and declares the report that prints or exports them. gather reads the catalogue from one
 * database and the orders from another, and matches them in memory by company and product code.
 * Figures build up in a local list of lines, with rowOf leading from a product code to its line,
 * and become table rows only in finish, through which every return of gather passes. classesOf
 * stands apart and feeds the window's class list.
 */
#include "reports/general/product_share_074_gathering.h"
#include "reports/exact_sums.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "reports/frame/report_run.h"
#include "reports/general/general_templates.h"
#include "reports/orders/order_reports.h"
#include "data/db_error.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/lookup_filter.h"
#include "ui/messages.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace reports {

namespace productShare {

QString othersQuestion() { return QStringLiteral("Relatório sem o que os outros compramram"); }
QString needsCompanyMessage() { return QStringLiteral("VC DEVE SELECIONAR UMA REPRESENTADA!!!"); }

namespace {

struct CatalogueProduct {
    QString descricao;
    Money preco;
};

// The period's orders of the customer's own filters, or the other customers' orders (the
// seller and group filters do not apply to those), as conditions over CAPPED c.
orderReports::Conditions orderConditions(const ReportRequest& q, bool ownFilters)
{
    // The period applies to both kinds of conditions, so the customer's pieces and the others'
    // cover the same days.
    orderReports::Conditions c;
    orderReports::orderDate(q, c);
    if (ownFilters) {
        orderReports::filters(q, c, false);
        return c;
    }
    // The company still narrows the others' orders, which keeps the comparison to the same
    // company's sales.
    if (const int rep = q.code(QStringLiteral("company")); rep != 0) {
        c.where << QStringLiteral("c.CODIGOFORNECEDOR = :Rep");
        c.params.insert(QStringLiteral(":Rep"), rep);
    }
    // Meaningful only with a customer chosen; gather asks for these conditions only when the
    // customer code is not 0.
    c.where << QStringLiteral("c.CODIGOCLIENTE <> :Cli");
    c.params.insert(QStringLiteral(":Cli"), q.code(QStringLiteral("customer")));
    return c;
}

} // namespace

ReportResult gather(ReportRun& run)
{
    const ReportRequest& q = run.request();
    ReportResult r = resultOf(productShare074());
    // a product's line, its figures summed here and put in the table once they are whole
    struct Line {
        QString produto, descricao;
        // Pieces stay fractional while they are summed and are rounded when the rows are written,
        // so rounding errors do not add up.
        double qtd = 0, others = 0;
        Money valor;
        int codRep = 0;
        QString nomRep;
        // Set only on lines opened by a sale. Lines opened from the catalogue leave it empty even
        // if orders add to them later, and finish then skips the column.
        std::optional<Money> valPro;
        double per = 0;
        int rank = 0;
        qint64 ordem = 0;
    };
    std::vector<Line> lines;
    // Also serves the early exits. A run stopped before the ranking hands over lines whose Per,
    // Rank and ORDEM are still 0.
    auto finish = [&r, &lines] {
        for (const Line& l : lines) {
            auto row = r.rows.add();
            row.set("Produto", l.produto)
                .set("Descricao", l.descricao)
                .set("Complmento", QString())
                .set("Qtd", qRound64(l.qtd))
                .set("Valor", l.valor)
                .set("Per", l.per)
                .set("CodRep", l.codRep)
                .set("NomRep", l.nomRep)
                .set("ORDEM", l.ordem)
                .set("QTDCOM", l.others)
                .set("Rank", l.rank);
            if (l.valPro)
                row.set("ValPro", *l.valPro);
        }
        return r;
    };
    const QHash<int, orderReports::Company> companies = orderReports::companies(run);

    // the catalogue under the product filters, by (company, code)
    QHash<QPair<int, QString>, CatalogueProduct> catalogue;
    // QHash keeps no order, so this list preserves the query's order by company and code for the
    // lines opened below.
    std::vector<QPair<int, QString>> catalogueOrder;
    {
        // The condition that is always true lets each filter append itself with "and", whichever
        // are chosen.
        QString sql = QStringLiteral("select COD_LINHA, COD_DA_FABRICA, DESCRICAO, PRECO_VENDA from PRODUTO where 1 = 1");
        QVariantMap params;
        if (const int rep = q.code(QStringLiteral("company")); rep != 0) {
            sql += QStringLiteral(" and COD_LINHA = :Rep");
            params.insert(QStringLiteral(":Rep"), rep);
        }
        if (const QString col = q.filterText(QStringLiteral("collection")); !col.isEmpty()) {
            sql += QStringLiteral(" and LINHA = :Col");
            params.insert(QStringLiteral(":Col"), col);
        }
        if (const int cla = q.code(QStringLiteral("productClass")); cla != 0) {
            sql += QStringLiteral(" and COD_CLASSE = :Cla");
            params.insert(QStringLiteral(":Cla"), cla);
        }
        sql += QStringLiteral(" order by COD_LINHA, COD_DA_FABRICA");
        QSqlQuery p = run.exec(DbId::Trans, sql, params);
        while (p.next()) {
            // The key holds the full code. It is cut to 20 characters only for display, so
            // matching against the order items is not affected.
            const QPair<int, QString> key{p.value(0).toInt(), p.value(1).toString()};
            // For a repeated company and code the first row read gives the description and price,
            // and catalogueOrder gets no second entry.
            if (catalogue.contains(key))
                continue;
            catalogue.insert(key, {p.value(2).toString().left(90), Money::fromVariant(p.value(3))});
            catalogueOrder.push_back(key);
        }
    }

    // Keyed by the product code alone, without the company: a code sold by two companies shares
    // one line, and their figures add up there. The value is an index because pointers into lines
    // would not survive its growth.
    QHash<QString, int> rowOf;
    // Opens a line for the catalogue's products before any order is counted; those without sales
    // simply keep their zeros.
    if (q.ticked(QLatin1String(kZerados)))
        for (const auto& key : catalogueOrder) {
            // When two companies have the same code, the one with the lower company code opens the
            // line, since the list is sorted by company first.
            if (rowOf.contains(key.second))
                continue;
            // Taken before push_back, when the size is exactly the position the new line will get.
            rowOf.insert(key.second, int(lines.size()));
            Line l;
            l.produto = key.second.left(20);
            l.descricao = catalogue.value(key).descricao;
            l.codRep = key.first;
            l.nomRep = companies.value(key.first).nome.left(90);
            lines.push_back(std::move(l));
        }

    // pieces and value per (order's company, product), with each group's first item
    struct Group {
        int company = 0;
        QString produto;
        double qtd = 0;
        Money valor;
        // Order number times 100000 plus item number, so one number sorts by order and then by
        // item: order 12, item 3 gives 1200003, ahead of 1300001 for order 13, item 1. This holds
        // while item numbers stay below 100000; a null item counts as 0.
        qint64 firstItem = 0;
    };
    std::vector<Group> groups;
    {
        const orderReports::Conditions where = orderConditions(q, true);
        // the customer's group is read only where it narrows the orders
        const QString customers = q.code(QStringLiteral("customerGroup")) != 0
                                      ? QStringLiteral(" join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE")
                                      : QString();
        // arg fills only the first literal. The join and the conditions are appended afterwards,
        // so a percent sign in them is not taken for a placeholder.
        QSqlQuery g = run.exec(DbId::Main,
                               QStringLiteral("select c.CODIGOFORNECEDOR, i.PRODUTO, %1, %2, min(i.PEDIDO * 100000 + coalesce(i.ITEM, 0))"
                                              " from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO")
                                       .arg(exactSum(QStringLiteral("i.QTDTOTAL")), exactSum(QStringLiteral("i.PRECOTOTAL")))
                                   + customers + QStringLiteral(" where ") + where.sql()
                                   + QStringLiteral(" group by c.CODIGOFORNECEDOR, i.PRODUTO"),
                               where.params);
        while (g.next()) {
            const QPair<int, QString> key{g.value(0).toInt(), g.value(1).toString()};
            // an item whose product is not in the catalogue under the filters is not counted
            if (!catalogue.contains(key))
                continue;
            groups.push_back({key.first, key.second, g.value(2).toDouble(), Money::fromVariant(g.value(3)), g.value(4).toLongLong()});
            if (run.step())
                return finish();
        }
    }
    // the item met first names a product's row, whichever company sold it
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.firstItem < b.firstItem; });
    // The description and supplier as written on the order item itself, not as the catalogue has
    // them.
    struct FirstItem {
        QString descricao;
        int fornecedor = 0;
    };
    // Keyed by the same combined order and item number as Group::firstItem.
    QHash<qint64, FirstItem> firsts;
    // The extra read is needed only if some sold product has no line yet. With the zero-quantity
    // option ticked that cannot happen: each group's product is in the catalogue, and each
    // catalogue code already has a line.
    bool unnamed = false;
    for (const Group& g : groups)
        unnamed = unnamed || !rowOf.contains(g.produto);
    if (unnamed) {
        // the first item of each (company, product) under the same conditions, in one read
        const orderReports::Conditions where = orderConditions(q, true);
        const QString customers = q.code(QStringLiteral("customerGroup")) != 0
                                      ? QStringLiteral(" join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE")
                                      : QString();
        // Has to stay the same expression as the min in the grouping query; otherwise the look-up
        // by firstItem finds nothing and the new lines lose their description and supplier.
        const QString key = QStringLiteral("i.PEDIDO * 100000 + coalesce(i.ITEM, 0)");
        // Numbering each company and product by that key and keeping N = 1 picks the very row
        // whose key the grouping query returned as its minimum. Of items 1200003 and 1300001, the
        // first is kept. The conditions and the join must match that query too.
        QSqlQuery f = run.exec(DbId::Main,
                               QStringLiteral("select x.K, x.DESCRICAO, x.FORNECEDOR from (select %1 as K, i.DESCRICAO,"
                                              " i.FORNECEDOR, row_number() over (partition by c.CODIGOFORNECEDOR, i.PRODUTO"
                                              " order by %1) as N from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO")
                                       .arg(key)
                                   + customers + QStringLiteral(" where ") + where.sql() + QStringLiteral(") x where x.N = 1"),
                               where.params);
        while (f.next())
            firsts.insert(f.value(0).toLongLong(), {f.value(1).toString().left(90), f.value(2).toInt()});
        if (run.step())
            return finish();
    }
    // Adds up counted groups only, so items left out by the catalogue filters do not dilute the
    // shares.
    double total = 0;
    for (const Group& g : groups) {
        total += g.qtd;
        auto it = rowOf.constFind(g.produto);
        // The line may come from the catalogue or from an earlier group of another company. Only
        // the figures grow; description, company and price stay as first set.
        if (it != rowOf.cend()) {
            lines[size_t(*it)].qtd += g.qtd;
            lines[size_t(*it)].valor += g.valor;
            continue;
        }
        // A key that is not found yields an empty description and supplier 0.
        const FirstItem fi = firsts.value(g.firstItem);
        rowOf.insert(g.produto, int(lines.size()));
        Line l;
        l.produto = g.produto.left(20);
        l.descricao = fi.descricao;
        l.qtd = g.qtd;
        l.valor = g.valor;
        // The company shown is the item's supplier, while the price on the next lines is looked up
        // by the order's company. The two come from different columns.
        l.codRep = fi.fornecedor;
        l.nomRep = companies.value(fi.fornecedor).nome.left(90);
        // The look-up cannot miss, because groups outside the catalogue were dropped when read.
        l.valPro = catalogue.value({g.company, g.produto}).preco;
        lines.push_back(std::move(l));
    }
    // shares of the run's pieces over all companies; the pieces print whole
    for (Line& l : lines)
        l.per = total != 0 ? 100.0 * l.qtd / total : 0.0;
    // Kept unrounded, the same number the shares were divided by: 30 pieces out of 120 give 25.0.
    // A total of 0 gives every line a share of 0 instead of a division by zero.
    r.totals.insert(QStringLiteral("QtdTot"), total);

    // the rank over all companies from the most pieces down; rows of equal pieces by code
    std::vector<size_t> order(lines.size());
    // Positions are sorted rather than the lines themselves, since rowOf still points into lines
    // and is used again for the others' pieces.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Compares the rounded pieces, as they are printed: 4.6 and 5.2 both count as 5 and are then
    // ordered by code. Codes that are equal once cut to 20 characters keep the order in which
    // their lines were opened.
    std::stable_sort(order.begin(), order.end(), [&lines](size_t a, size_t b) {
        const qint64 qa = qRound64(lines[a].qtd), qb = qRound64(lines[b].qtd);
        if (qa != qb)
            return qa > qb;
        return lines[a].produto < lines[b].produto;
    });
    // One counter runs through all lines, so the lines of a single company may carry ranks such as
    // 1, 4 and 9.
    for (size_t n = 0; n < order.size(); ++n) {
        Line& l = lines[order[n]];
        l.rank = int(n + 1);
        // Company 12 at rank 34 gives 12000034, which sorts by company and then by rank while
        // ranks stay below a million. The company is widened first because from code 2148 on the
        // product no longer fits a 32-bit int.
        l.ordem = qint64(l.codRep) * 1000000 + qint64(n + 1);
    }

    // Runs after the ranking, as the others' pieces affect neither share nor rank.
    if (q.ticked(QLatin1String(kOthers)) && q.code(QStringLiteral("customer")) != 0 && !lines.empty()) {
        const orderReports::Conditions where = orderConditions(q, false);
        // Grouped by product alone, to match the key of rowOf. Products without a line are
        // skipped, so this read never adds a row.
        QSqlQuery o = run.exec(DbId::Main, QStringLiteral("select i.PRODUTO, sum(i.QTDTOTAL) from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO"
                                                          " where ")
                                               + where.sql() + QStringLiteral(" group by i.PRODUTO"),
                               where.params);
        while (o.next())
            if (auto it = rowOf.constFind(o.value(0).toString()); it != rowOf.cend())
                lines[size_t(*it)].others = double(qRound64(o.value(1).toDouble()));
    }
    return finish();
}

} // namespace productShare

namespace {

ReportDefinition make074()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet074");
    // This option has no check box among the options below; ask sets it.
    d.codeOptions = {QLatin1String(productShare::kOthers)};
    d.title = QStringLiteral("Representatividade dos produtos no período - 074");
    // a period without orders prints the headings without rows
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        const QString money = QStringLiteral("\"R$ \"#,##0.00");
        d.columns = {C::text("Produto", "PRODUTO"),
                     C::text("Descricao", "DESCRIÇÃO"),
                     C::text("Complmento", "COMPLEMENTO"),
                     C::money("Valor", "VALOR").inSheet(money),
                     C::money("ValPro", "VALOR PRODUTO").inSheet(money),
                     C::integer("Qtd", "QUANTIDADE", "#,##0").inSheet(QStringLiteral("0")),
                     C::real("Per", "PERCENTUAL", "0.00"),
                     C::real("QTDCOM", "QUANTIDADE QUE OUTROS COMPRAM", "#,##0").inSheet(QStringLiteral("0")),
                     C::text("NomRep", "REPRESENTADA").grouped(),
                     C::integer("CodRep").grouped(),
                     // the rank within the company, and the company's code and rank as one number
                     C::integer("Rank"),
                     C::integer("ORDEM")};
    }
    FilterSpec collection = FilterSpec::of(LookupFilterKinds::collection(), "SpeedButton9", "FCol", "SpeedButton12",
                                           QStringLiteral("FILTRAR COLEÇÃO (Produto)"), "FilColR");
    collection.steeredByCompany = true;
    FilterSpec classe = FilterSpec::of(LookupFilterKinds::productClass(), "SpeedButton14", "FCla", "SpeedButton15",
                                       QStringLiteral("FILTRAR CLASSE"), "FilClaR");
    classe.needsCompanyMessage = productShare::needsCompanyMessage();
    // chosen in the window's own list panel of the company's classes
    classe.steeredByCompany = true;
    // The specs are copied into the list here, so collection and classe must have their settings
    // before this point.
    d.filters << FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton1",
                                QStringLiteral("FILTRAR POR REPRESENTADA"), "FilRepR")
              << FilterSpec::of(LookupFilterKinds::customer(), "SpeedButton6", "FCli", "SpeedButton7",
                                QStringLiteral("FILTRAR POR CLIENTE"), "FilCliR")
              << FilterSpec::of(LookupFilterKinds::seller(), "SpeedButton4", "FVen", "SpeedButton5",
                                QStringLiteral("FILTRAR POR VENDEDOR"), "FilVenR")
              << collection << classe
              << FilterSpec::of(LookupFilterKinds::customerGroup(), "SpeedButton18", "FGruCli", "SpeedButton19",
                                QStringLiteral("FILTRAR POR GRUPO"), "FilGruR");
    // Runs once the list is complete; a filter added after this loop would miss the setting.
    for (FilterSpec& f : d.filters)
        f.memoAlways = true;
    d.options << OptionSpec::check(QLatin1String(productShare::kZerados),
                                   QStringLiteral("Que apareça os produtos com quantidades zeradas"));
    d.nameOptions = false;
    d.stopDiscards = true;
    d.stopButton = QStringLiteral("SpeedButton20");
    d.stopCaption = QStringLiteral("CANCELA RELATÓRIO");
    // Without a customer there is nobody to compare with, so no question is put. The question is
    // worded in the negative: Yes stores false and leaves the others' pieces out, any other answer
    // stores true.
    d.ask = [](ReportRequest& q) {
        if (q.code(QStringLiteral("customer")) != 0)
            q.options.insert(QLatin1String(productShare::kOthers),
                             Messages::ask(productShare::othersQuestion(), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes);
    };
    d.gather = productShare::gather;
    d.layout = [](const ReportRequest&, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = general::templatePath("product_share_074");
        // gather returns rows in the order their lines were opened, not by rank, so the printed
        // order depends on these keys.
        c.sortKeys = {QStringLiteral("CodRep"), QStringLiteral("Rank")};
        c.mailable = false;
        return c;
    };
    d.sheet = [](const ReportRequest& q, const ReportResult&) {
        SheetLayout s;
        s.baseName = QStringLiteral("RepresentatividadeProdutos");
        s.headRow = 1;
        s.headLines = {QStringLiteral("REPRESENTATIVIVIDADE DOS PRODUTOS"), QStringLiteral("Coleção: ") + q.label("collection"),
                       QStringLiteral("Classe: ") + q.label("productClass"), QStringLiteral("Vendedor: ") + q.label("seller"),
                       QStringLiteral("Cliente: ") + q.label("customer"), QStringLiteral("Cliente: ") + q.label("customer"),
                       QStringLiteral("Repres.: ") + q.label("company"), q.periodText(),
                       QStringLiteral("REPRESENTADA: ") + q.label("company"), QStringLiteral("CLIENTE: ") + q.label("customer"),
                       QStringLiteral("VENDEDOR: ") + q.label("seller")};
        // Eleven head lines from row 1 fit above the titles; adding more than one would reach this
        // row.
        s.titleRow = 13;
        s.firstDataRow = 15;
        // the company heads its group in the print alone; the share is a plain number
        s.leftOut = {QStringLiteral("NomRep")};
        s.formats.insert(QStringLiteral("Per"), QString());
        // The same keys as the print, so both list the products in the same order.
        s.sortKeys = {QStringLiteral("CodRep"), QStringLiteral("Rank")};
        return s;
    };
    return d;
}

} // namespace

namespace productShare {
// Gives code outside this unnamed namespace a fresh copy of the definition. productShare074 adds
// the window's styling hook to it and keeps the result, and that finished definition is the one
// gather passes to resultOf.
ReportDefinition definition074() { return make074(); }
} // namespace productShare

} // namespace reports

namespace reports::productShare {

// Used by the window directly, outside any report run, so it works on the connection of the data
// module it is given. The caller handles DbError around it; an empty list means the company has no
// classes.
QList<std::pair<int, QString>> classesOf(TDMTab& dm, int company)
{
    QList<std::pair<int, QString>> rows;
    // The parameter is named without its colon here, unlike in the maps given to run.exec.
    QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("select CODIGO, DESCRICAO from CLASSE where REPRESENTADA = :R"),
                            {{QStringLiteral("R"), company}});
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString()});
    return rows;
}

} // namespace reports::productShare
