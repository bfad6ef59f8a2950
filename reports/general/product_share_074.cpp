#include "reports/general/product_share_074.h"
#include "reports/exact_sums.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "reports/frame/report_run.h"
#include "reports/frame/report_window.h"
#include "reports/general/general_templates.h"
#include "reports/orders/order_reports.h"
#include "ui/lookup_filter.h"
#include "ui/messages.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace reports {

namespace productShare {

QString othersQuestion() { return QStringLiteral("Relatório sem o que os outros compramram"); }
QString needsCompanyMessage() { return QStringLiteral("VC DEVE SELECIONAR UMA REPRESENTADA!!!"); }

namespace {

// Keeps the work panel centred in its area whenever the area resizes.
class PanelCentrer : public QObject {
public:
    PanelCentrer(QWidget* area, QWidget* panel) : QObject(area), panel_(panel) { area->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            CenterPanel(static_cast<QWidget*>(watched), panel_);
        return false;
    }

private:
    QWidget* panel_;
};

// The window's own creation styling: no control restyled, rounded corners on the calendar and
// the work panel alone, the height reduced by the width's percentage, and the work panel at its
// design size, out of the layout, centred under the title band.
void centreWorkPanel(ReportWindow& w)
{
    QWidget* panel = w.Tela1;
    auto* area = new QWidget(&w);
    area->setObjectName(QStringLiteral("AreaTela1"));
    static_cast<QBoxLayout*>(w.layout())->insertWidget(1, area, 1);
    w.layout()->removeWidget(panel);
    panel->setParent(area);
    const QSize size = panel->sizeHint().expandedTo(panel->minimumSizeHint());
    panel->setFixedSize(size);
    area->setMinimumSize(size);
    new PanelCentrer(area, panel);
    WindowStyle style;
    style.restyleControls = false;
    style.heightByWidth = true;
    style.roundedOnly = {panel};
    for (QWidget* cal : w.findChildren<QWidget*>(QStringLiteral("Cal")))
        style.roundedOnly << cal;
    w.StyleFormOnCreate(style);
    CenterPanel(area, panel);
}

enum Col { Produto, Descricao, Complmento, Qtd, Valor, Per, CodRep, NomRep, ORDEM, QTDCOM, ValPro, Rank };

struct CatalogueProduct {
    QString descricao;
    Money preco;
};

// The period's orders of the customer's own filters, or the other customers' orders (the
// seller and group filters do not apply to those), as conditions over CAPPED c.
orderReports::Conditions orderConditions(const ReportRequest& q, bool ownFilters)
{
    orderReports::Conditions c;
    orderReports::orderDate(q, c);
    if (ownFilters) {
        orderReports::filters(q, c, false);
        return c;
    }
    if (const int rep = q.code(QStringLiteral("company")); rep != 0) {
        c.where << QStringLiteral("c.CODIGOFORNECEDOR = :Rep");
        c.params.insert(QStringLiteral(":Rep"), rep);
    }
    c.where << QStringLiteral("c.CODIGOCLIENTE <> :Cli");
    c.params.insert(QStringLiteral(":Cli"), q.code(QStringLiteral("customer")));
    return c;
}

} // namespace

ReportResult gather(ReportRun& run)
{
    const ReportRequest& q = run.request();
    ReportResult r;
    r.rows.columns = {QStringLiteral("Produto"), QStringLiteral("Descricao"), QStringLiteral("Complmento"),
                      QStringLiteral("Qtd"),     QStringLiteral("Valor"),     QStringLiteral("Per"),
                      QStringLiteral("CodRep"),  QStringLiteral("NomRep"),    QStringLiteral("ORDEM"),
                      QStringLiteral("QTDCOM"),  QStringLiteral("ValPro"),    QStringLiteral("Rank")};
    const QHash<int, orderReports::Company> companies = orderReports::companies(run);

    // the catalogue under the product filters, by (company, code)
    QHash<QPair<int, QString>, CatalogueProduct> catalogue;
    std::vector<QPair<int, QString>> catalogueOrder;
    {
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
            const QPair<int, QString> key{p.value(0).toInt(), p.value(1).toString()};
            if (catalogue.contains(key))
                continue;
            catalogue.insert(key, {p.value(2).toString().left(90), Money::fromVariant(p.value(3))});
            catalogueOrder.push_back(key);
        }
    }

    QHash<QString, int> rowOf;
    if (q.ticked(QLatin1String(kZerados)))
        for (const auto& key : catalogueOrder) {
            if (rowOf.contains(key.second))
                continue;
            rowOf.insert(key.second, r.rows.rowCount());
            r.rows.append({key.second.left(20), catalogue.value(key).descricao, QString(), 0.0, QVariant::fromValue(Money()), 0.0,
                           key.first, companies.value(key.first).nome.left(90), qint64(0), 0.0, QVariant(), 0});
        }

    // pieces and value per (order's company, product), with each group's first item
    struct Group {
        int company = 0;
        QString produto;
        double qtd = 0;
        Money valor;
        qint64 firstItem = 0;
    };
    std::vector<Group> groups;
    {
        const orderReports::Conditions where = orderConditions(q, true);
        // the customer's group is read only where it narrows the orders
        const QString customers = q.code(QStringLiteral("customerGroup")) != 0
                                      ? QStringLiteral(" join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE")
                                      : QString();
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
                return r;
        }
    }
    // the item met first names a product's row, whichever company sold it
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.firstItem < b.firstItem; });
    struct FirstItem {
        QString descricao;
        int fornecedor = 0;
    };
    QHash<qint64, FirstItem> firsts;
    bool unnamed = false;
    for (const Group& g : groups)
        unnamed = unnamed || !rowOf.contains(g.produto);
    if (unnamed) {
        // the first item of each (company, product) under the same conditions, in one read
        const orderReports::Conditions where = orderConditions(q, true);
        const QString customers = q.code(QStringLiteral("customerGroup")) != 0
                                      ? QStringLiteral(" join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE")
                                      : QString();
        const QString key = QStringLiteral("i.PEDIDO * 100000 + coalesce(i.ITEM, 0)");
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
            return r;
    }
    double total = 0;
    for (const Group& g : groups) {
        total += g.qtd;
        auto it = rowOf.constFind(g.produto);
        if (it != rowOf.cend()) {
            r.rows.set(*it, Qtd, r.rows.cell(*it, Qtd).toDouble() + g.qtd);
            r.rows.set(*it, Valor, QVariant::fromValue(r.rows.money(*it, Valor) + g.valor));
            continue;
        }
        const FirstItem fi = firsts.value(g.firstItem);
        rowOf.insert(g.produto, r.rows.rowCount());
        r.rows.append({g.produto.left(20), fi.descricao, QString(), g.qtd, QVariant::fromValue(g.valor), 0.0, fi.fornecedor,
                       companies.value(fi.fornecedor).nome.left(90), qint64(0), 0.0,
                       QVariant::fromValue(catalogue.value({g.company, g.produto}).preco), 0});
    }
    // shares of the run's pieces over all companies; the pieces print whole
    for (int row = 0; row < r.rows.rowCount(); ++row) {
        const double qtd = r.rows.cell(row, Qtd).toDouble();
        r.rows.set(row, Per, total != 0 ? 100.0 * qtd / total : 0.0);
        r.rows.set(row, Qtd, qRound64(qtd));
    }
    r.totals.insert(QStringLiteral("QtdTot"), total);

    // the rank over all companies from the most pieces down; rows of equal pieces by code
    std::vector<int> order(static_cast<size_t>(r.rows.rowCount()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&r](int a, int b) {
        const qint64 qa = r.rows.cell(a, Qtd).toLongLong(), qb = r.rows.cell(b, Qtd).toLongLong();
        if (qa != qb)
            return qa > qb;
        return r.rows.text(a, Produto) < r.rows.text(b, Produto);
    });
    for (size_t n = 0; n < order.size(); ++n) {
        const int row = order[n];
        r.rows.set(row, Rank, int(n + 1));
        r.rows.set(row, ORDEM, qint64(r.rows.cell(row, CodRep).toInt()) * 1000000 + qint64(n + 1));
    }

    if (q.ticked(QLatin1String(kOthers)) && q.code(QStringLiteral("customer")) != 0 && !r.rows.isEmpty()) {
        const orderReports::Conditions where = orderConditions(q, false);
        QSqlQuery o = run.exec(DbId::Main, QStringLiteral("select i.PRODUTO, sum(i.QTDTOTAL) from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO"
                                                          " where ")
                                               + where.sql() + QStringLiteral(" group by i.PRODUTO"),
                               where.params);
        while (o.next())
            if (auto it = rowOf.constFind(o.value(0).toString()); it != rowOf.cend())
                r.rows.set(*it, QTDCOM, double(qRound64(o.value(1).toDouble())));
    }
    return r;
}

} // namespace productShare

namespace {

ReportDefinition make074()
{
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDet074");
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
                     C::decimal("Per", "PERCENTUAL", "0.00"),
                     C::integer("QTDCOM", "QUANTIDADE QUE OUTROS COMPRAM", "#,##0").inSheet(QStringLiteral("0")),
                     C::text("NomRep", "REPRESENTADA").grouped(),
                     C::integer("CodRep").grouped()};
    }
    FilterSpec collection = FilterSpec::of(LookupFilterKinds::collection(), "SpeedButton9", "FCol", "SpeedButton12",
                                           QStringLiteral("FILTRAR COLEÇÃO (Produto)"), "FilColR");
    collection.steeredByCompany = true;
    FilterSpec classe = FilterSpec::of(LookupFilterKinds::productClass(), "SpeedButton14", "FCla", "SpeedButton15",
                                       QStringLiteral("FILTRAR CLASSE"), "FilClaR");
    classe.needsCompanyMessage = productShare::needsCompanyMessage();
    classe.steeredByCompany = true;
    // the company's own classes, in the window's list panel
    classe.panelRows = [](TDMTab& dm, int company) {
        QList<std::pair<int, QString>> rows;
        QSqlQuery q = Sql::exec(dm.KalmetQuibTransFB(), QStringLiteral("select CODIGO, DESCRICAO from CLASSE where REPRESENTADA = :R"),
                                {{QStringLiteral("R"), company}});
        while (q.next())
            rows.append({q.value(0).toInt(), q.value(1).toString()});
        return rows;
    };
    classe.panelFailure = QStringLiteral("Não há Classe");
    d.filters << FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton1",
                                QStringLiteral("FILTRAR POR REPRESENTADA"), "FilRepR")
              << FilterSpec::of(LookupFilterKinds::customer(), "SpeedButton6", "FCli", "SpeedButton7",
                                QStringLiteral("FILTRAR POR CLIENTE"), "FilCliR")
              << FilterSpec::of(LookupFilterKinds::seller(), "SpeedButton4", "FVen", "SpeedButton5",
                                QStringLiteral("FILTRAR POR VENDEDOR"), "FilVenR")
              << collection << classe
              << FilterSpec::of(LookupFilterKinds::customerGroup(), "SpeedButton18", "FGruCli", "SpeedButton19",
                                QStringLiteral("FILTRAR POR GRUPO"), "FilGruR");
    for (FilterSpec& f : d.filters)
        f.memoAlways = true;
    d.options << OptionSpec::check(QLatin1String(productShare::kZerados),
                                   QStringLiteral("Que apareça os produtos com quantidades zeradas"));
    d.nameOptions = false;
    d.stopDiscards = true;
    d.stopButton = QStringLiteral("SpeedButton20");
    d.hooks.styleOnCreate = productShare::centreWorkPanel;
    d.stopCaption = QStringLiteral("CANCELA RELATÓRIO");
    d.ask = [](ReportRequest& q) {
        if (q.code(QStringLiteral("customer")) != 0)
            q.options.insert(QLatin1String(productShare::kOthers),
                             Messages::ask(productShare::othersQuestion(), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes);
    };
    d.gather = productShare::gather;
    d.layout = [](const ReportRequest&, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = general::templatePath("product_share_074");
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
        s.titleRow = 13;
        s.firstDataRow = 15;
        s.columns = {SheetColumn::of("Produto"), SheetColumn::of("Descricao"), SheetColumn::of("Complmento"), SheetColumn::of("Valor"),
                     SheetColumn::of("ValPro"), SheetColumn::of("Qtd"), SheetColumn::of("Per").formatted(QString()), SheetColumn::of("QTDCOM")};
        s.sortKeys = {QStringLiteral("CodRep"), QStringLiteral("Rank")};
        return s;
    };
    return d;
}

} // namespace

const ReportDefinition& productShare074()
{
    static const ReportDefinition d = make074();
    return d;
}

} // namespace reports

TRepForDet074::TRepForDet074(QWidget* parent) : reports::ReportWindow(reports::productShare074(), parent) {}
