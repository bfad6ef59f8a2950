/*
 * Computes an ABC curve: pieces and value per product in three periods, with each product's share
 * of all pieces. gather096 reads sums grouped by product and company, loads the catalogue and the
 * classes, and merges the groups in memory into one line per product code. A second pass turns the
 * lines into rows once the grand total is known. The date fields are addressed by index, period p
 * using 2p for its start and 2p + 1 for its end, and make096 refuses invalid dates before these
 * are bound. The workbook's company headings travel in the result's totals.
 */
#include "reports/orders/abc_curve_096_gathering.h"
#include "reports/exact_sums.h"

#include "reports/frame/report_run.h"
#include "reports/orders/order_reports.h"
#include "ui/calendar_dates.h"
#include "ui/lookup_filter.h"

#include <QSqlQuery>
#include <map>

namespace reports {
namespace abc {
namespace {

// Indexed by period, 0 to 2; the letters also complete the names of the layout's memos.
const QStringList kLetters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};

// Reads the date from the request's text; text that is no date gives an invalid one, which the
// definition's check looks for.
QDate dateOf(const ReportRequest& q, int field) { return CalendarDates::fromField(q.text(kDateFields.at(field))); }

// "start - end ( A )"
QString periodLine(const ReportRequest& q, int period)
{
    // The dates appear as they were entered. Period 1 takes fields 2 and 3 and the letter B.
    return q.text(kDateFields.at(2 * period)) + QStringLiteral(" - ") + q.text(kDateFields.at(2 * period + 1))
           + QStringLiteral(" ( ") + kLetters.at(period) + QStringLiteral(" )");
}

// One company's catalogue entry for a product code; classe is a key into the class descriptions.
struct Product {
    QString descricao;
    int classe = 0;
};

// The running sums of one product code over its companies, indexed by period. While described is
// false, the description is either missing or borrowed from a company that did not order, and a
// later group may replace it.
struct Line {
    Money qtd[3], val[3];
    QString descricao, classe = QStringLiteral("...");
    bool described = false;
};

ReportResult gather096(ReportRun& run)
{
    const ReportRequest& q = run.request();
    orderReports::Conditions c;
    QStringList periods;
    for (int p = 0; p < 3; ++p) {
        periods << QStringLiteral("c.DATAPEDIDO between :Ini%1 and :Fin%1").arg(p);
        c.params.insert(QStringLiteral(":Ini%1").arg(p), dateOf(q, 2 * p));
        c.params.insert(QStringLiteral(":Fin%1").arg(p), dateOf(q, 2 * p + 1));
    }
    // The parentheses keep the three periods together, as further conditions are added beside
    // them. An order needs to lie in only one of the periods to be read.
    c.where << u'(' + periods.join(QStringLiteral(" or ")) + u')';
    orderReports::filters(q, c);
    if (const QString prod = q.filterText(LookupFilterKinds::product().name); !prod.isEmpty()) {
        c.where << QStringLiteral("i.PRODUTO = :Prod");
        c.params.insert(QStringLiteral(":Prod"), prod);
    }
    // one grouped read: each period's pieces and value per product and company (an order in two
    // periods counts in both)
    QStringList sums;
    // The period parameters bound for the where clause are used again here, so the filter and the
    // sums cannot disagree on the dates. The case is needed because a group holds the orders of
    // all three periods. The three-argument arg replaces its markers in one pass and leaves the
    // inserted expressions untouched.
    for (int p = 0; p < 3; ++p)
        sums << QStringLiteral("sum(case when c.DATAPEDIDO between :Ini%1 and :Fin%1 then %2 else 0 end),"
                               " sum(case when c.DATAPEDIDO between :Ini%1 and :Fin%1 then %3 else 0 end)")
                    .arg(QString::number(p), exactValue(QStringLiteral("i.QTDTOTAL")), exactValue(QStringLiteral("i.PRECOTOTAL")));
    // The order by company code within a product matters below: it decides which ordering company
    // describes the product.
    QSqlQuery s = run.exec(DbId::Main,
                           QStringLiteral("select i.PRODUTO, c.CODIGOFORNECEDOR, ") + sums.join(QStringLiteral(", "))
                               + QStringLiteral(" from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO where ")
                               + c.sql() + QStringLiteral(" group by i.PRODUTO, c.CODIGOFORNECEDOR order by 1, 2"),
                           c.params);
    struct Group {
        QString produto;
        int rep;
        Money qtd[3], val[3];
    };
    std::vector<Group> groups;
    while (s.next()) {
        Group g{s.value(0).toString(), s.value(1).toInt(), {}, {}};
        // Two key columns come first, then a pair per period: period 0 is in fields 2 and 3,
        // period 1 in 4 and 5, period 2 in 6 and 7.
        for (int p = 0; p < 3; ++p) {
            g.qtd[p] = Money::fromVariant(s.value(2 + 2 * p));
            g.val[p] = Money::fromVariant(s.value(3 + 2 * p));
        }
        groups.push_back(g);
    }

    // the catalogue once (the one product where one is asked): a list of every code ordered
    // would take the engine longer than the whole table
    QHash<QString, std::map<int, Product>> products;
    {
        const QString prod = q.filterText(LookupFilterKinds::product().name);
        QSqlQuery p = run.exec(DbId::Trans,
                               QStringLiteral("select COD_DA_FABRICA, COD_LINHA, DESCRICAO, COD_CLASSE from PRODUTO")
                                   + (prod.isEmpty() ? QString() : QStringLiteral(" where COD_DA_FABRICA = :Prod")),
                               prod.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral(":Prod"), prod}});
        // emplace keeps the first row read when a code and company pair comes twice.
        while (p.next())
            products[p.value(0).toString()].emplace(p.value(1).toInt(), Product{p.value(2).toString(), p.value(3).toInt()});
    }
    QHash<int, QString> classes;
    {
        QSqlQuery k = run.exec(DbId::Trans, QStringLiteral("select CODIGO, DESCRICAO from CLASSE"));
        while (k.next())
            classes.insert(k.value(0).toInt(), k.value(1).toString());
    }

    std::map<QString, Line> lines; // by product code
    for (const Group& g : groups) {
        const auto found = products.constFind(g.produto);
        if (found == products.cend())
            continue; // a code the catalogue lacks counts nowhere
        // The line is created only after the catalogue check, so an unknown code adds neither a
        // row nor pieces to the total.
        Line& l = lines[g.produto];
        for (int p = 0; p < 3; ++p) {
            l.qtd[p] += g.qtd[p];
            l.val[p] += g.val[p];
        }
        // described by the product of an ordering company (the groups come by company code), another
        // company's product only while none of those is met
        const auto own = found->find(g.rep);
        // With the catalogue holding companies 2 and 7 and orders from 3, 7 and 9, group 3 borrows
        // the text of company 2, group 7 replaces it with its own and sets described, and group 9
        // changes nothing. A class code without a description shows "...".
        if (!l.described && (own != found->end() || l.descricao.isNull())) {
            const Product& prod = own != found->end() ? own->second : found->begin()->second;
            l.descricao = prod.descricao.left(90);
            l.classe = classes.value(prod.classe, QStringLiteral("...")).left(60);
            l.described = own != found->end();
        }
    }

    // The total has to be complete before the first share is worked out, hence two passes over the
    // lines.
    Money totalQtd;
    for (const auto& [code, l] : lines)
        totalQtd += l.qtd[0] + l.qtd[1] + l.qtd[2];
    ReportResult r = resultOf(abcCurve096());
    for (const auto& [code, l] : lines) {
        const Money qtd = l.qtd[0] + l.qtd[1] + l.qtd[2];
        // the share in floating point, 0 when there are no pieces at all
        const double share = totalQtd.isZero() ? 0.0 : qtd.toDouble() * 100.0 / totalQtd.toDouble();
        r.rows.add()
            .set("PRODUTO", code.left(20))
            .set("DesPro", l.descricao)
            .set("NOMCLA", l.classe)
            .set("QTDA", l.qtd[0])
            .set("QTDB", l.qtd[1])
            .set("QTDC", l.qtd[2])
            .set("VALA", l.val[0])
            .set("VALB", l.val[1])
            .set("VALC", l.val[2])
            .set("QTDTOTAL", qtd)
            .set("VALTOTAL", l.val[0] + l.val[1] + l.val[2])
            .set("PERQTD", share);
    }

    // the workbook's company columns: every company but the first, with its contacts
    QStringList headings;
    // Contacts are collected per company code first, so the loop over the companies needs no query
    // of its own for each.
    QHash<int, QStringList> contacts;
    QSqlQuery k = run.exec(DbId::Main, QStringLiteral("select CODASS, NOME, TELEFONE, CELULAR from CONTATOS where ASSOCIA = 0"));
    while (k.next())
        contacts[k.value(0).toInt()] << k.value(1).toString() + u' ' + k.value(2).toString() + u' ' + k.value(3).toString();
    QSqlQuery e = run.exec(DbId::Trans, QStringLiteral("select CODIGO, NOME from REPRES where CODIGO <> 1"));
    while (e.next()) {
        QString h = e.value(1).toString();
        // A company without contacts keeps its bare name; one with two reads as its name, " /  ==>
        // ", then both contacts parted by a slash.
        if (const QStringList list = contacts.value(e.value(0).toInt()); !list.isEmpty())
            h += QStringLiteral(" /  ==> ") + list.join(u'/');
        headings << h;
    }
    // The headings belong to no row, so they go with the totals, where the sheet function finds
    // them under the same key.
    r.totals.insert(kCompanyHeadings, headings);
    return r;
}

ReportDefinition make096()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet096");
    d.title = QStringLiteral("Curva ABC dos produtos - 096");
    // three empty periods still preview the report, as every print does
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        d.columns = {C::text("PRODUTO", "PRODUTO"),
                     C::text("DesPro", "DESC.PRO"),
                     C::decimal("QTDA", "QTD A"),
                     C::decimal("QTDB", "QTD B"),
                     C::decimal("QTDC", "QTD C"),
                     C::money("VALTOTAL", "Val.Tot").inSheet(QStringLiteral("\"R$ \"#,##0.00")),
                     C::decimal("QTDTOTAL", "Qtd.Tot"),
                     C::real("PERQTD", "Perc."),
                     C::text("NOMCLA", "CLASSE"),
                     C::money("VALA"),
                     C::money("VALB"),
                     C::money("VALC")};
    }
    // The single standard period is switched off; the three period pairs below supply the dates.
    d.period.present = false;
    d.nameOptions = false;
    d.stoppable = false;
    // companyFilter returns a spec that is adjusted here for this window before it joins the list.
    FilterSpec company = orderReports::companyFilter();
    company.undo = QStringLiteral("SpeedButton2");
    FilterSpec product = FilterSpec::typed(LookupFilterKinds::product(), kProduct.toLatin1().constData(), "SpeedButton1",
                                           "LDesPro", QStringLiteral("Seleciona o produto para análise"));
    product.steeredByCompany = true;
    d.filters = {company, orderReports::customerFilter(), orderReports::sellerFilter(), product};
    // the three periods side by side, each start entered empty a month nearer today; the
    // calendar 200 pixels left of the end fields, and higher for the last period
    const QString rule = QStringLiteral("______________________________");
    const QString tail = QStringLiteral("__________________________________");
    d.periodPairs = {
        PeriodPairSpec::of(rule + QStringLiteral(" 1ª Coluna ") + tail, "DatPedIniA", "DatPedFinA", "SpeedButton23",
                           "SpeedButton8", 3),
        PeriodPairSpec::of(rule + QStringLiteral(" 2ª Coluna ") + tail, "DatPedIniB", "DatPedFinB", "SpeedButton3",
                           "SpeedButton9", 2),
        PeriodPairSpec::of(rule + QStringLiteral(" 3ª Coluna ") + tail, "DatPedIniC", "DatPedFinC", "SpeedButton12",
                           "SpeedButton13", 1),
    };
    // This sets the calendar position for all three pairs; the last one is then given another
    // function.
    for (PeriodPairSpec& p : d.periodPairs)
        p.own = [](PeriodFieldsOptions& o) { o.calendarOptions.secondFieldLeft = 200; };
    // The assignment replaces the function set in the loop instead of adding to it, so the left
    // offset has to be repeated beside the lift.
    d.periodPairs.last().own = [](PeriodFieldsOptions& o) {
        o.calendarOptions.secondFieldLeft = 200;
        o.calendarOptions.lift = 50;
    };
    // a field never entered, or one that is no date, runs nothing
    d.check = [](const ReportRequest& q, TDMTab&) -> QString {
        // All six fields are tested and the first invalid one gives the message; an empty text
        // means that the request passes.
        for (int i = 0; i < kDateFields.size(); ++i)
            if (!dateOf(q, i).isValid())
                return QStringLiteral("Data Inválida");
        return {};
    };
    d.gather = gather096;
    d.layout = [](const ReportRequest& q, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = orderReports::templatePath(QStringLiteral("abc_curve_096.json"));
        c.dataset = QStringLiteral("frxDBDatasetABC");
        // Products with an equal share are put in order by their code.
        c.sortKeys = {QStringLiteral("PERQTD"), QStringLiteral("PRODUTO")};
        // Fills CurvaA, CurvaB and CurvaC with the dates of their periods.
        for (int p = 0; p < 3; ++p)
            c.memos.insert(QStringLiteral("Curva") + kLetters.at(p), periodLine(q, p));
        return c;
    };
    d.sheet = [](const ReportRequest& q, const ReportResult& r) {
        SheetLayout s;
        s.baseName = QStringLiteral("CurvaABC");
        s.headRow = 1;
        s.headLines = {QStringLiteral("CURVA ABC - AUXILIAR DE COMPRA"), periodLine(q, 0), periodLine(q, 1), periodLine(q, 2)};
        s.titleRow = 6;
        s.firstDataRow = 8;
        // One titled column is appended per company heading, so the workbook's width follows the
        // registry.
        for (const QString& h : r.totals.value(kCompanyHeadings).toStringList()) {
            SheetColumn company;
            company.title = h;
            s.more << company; // its cells stay empty
        }
        s.sortKeys = {QStringLiteral("PRODUTO")};
        return s;
    };
    return d;
}

} // namespace
} // namespace abc

const ReportDefinition& abcCurve096()
{
    // Built at the first call. gather096 calls this function too, which works because make096 only
    // stores the gathering and does not run it.
    static const ReportDefinition d = abc::make096();
    return d;
}

} // namespace reports
