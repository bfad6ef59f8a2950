/*
 * Declares the six yearly follow-ups as data and binds each to its window. Small helpers build the
 * filters, the options and the common base; a make function per report combines them with a
 * gathering function and a layout. The layout names a JSON template in the resources and fills its
 * text objects from the request. Each definition is built once, on first use, and its window's
 * constructor hands a copy to YearlyFollowUpWindow, which does the running. The product window
 * alone adds behaviour of its own, tying the year field to the collection filter.
 */
#include "reports/yearly/yearly_windows.h"

#include "reports/frame/report_run.h"
#include "reports/yearly/yearly_follow_up.h"
#include "reports/yearly/yearly_gather.h"

#include "platform/report/report.h"
#include "platform/report/value.h"
#include "ui/lookup_filter.h"

#include <QLineEdit>
#include <QPushButton>

// the resources of a static library are linked only when referenced (outside any namespace)
static void initYearlyTemplates() { Q_INIT_RESOURCE(yearly_templates); }

namespace reports::yearly {

namespace {

// The 26 Brazilian states and the Federal District, ordered by full name and not by code: AP
// (Amapá) comes before AM (Amazonas).
const QStringList& states()
{
    static const QStringList s{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                               "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return s;
}

FilterSpec company() { return FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton1", QStringLiteral("FILTRAR POR REPRESENTADA")); }
// The product report passes false for `always`, here and in customer(); the other five pass true.
FilterSpec seller(bool always)
{
    FilterSpec f = FilterSpec::of(LookupFilterKinds::seller(), "SpeedButton4", "FVen", "SpeedButton5", QStringLiteral("FILTRAR POR VENDEDOR"), "FilVenR");
    f.memoAlways = always;
    return f;
}
FilterSpec customer(bool always)
{
    FilterSpec f = FilterSpec::of(LookupFilterKinds::customer(), "SpeedButton6", "FCli", "SpeedButton7", QStringLiteral("FILTRAR POR CLIENTE"), "FilCliR");
    f.memoAlways = always;
    return f;
}
// The undo button's name is a parameter because the windows number their buttons differently:
// SpeedButton9 undoes the region in 157 and 124 but applies the collection in 158. Within one
// definition a name must serve one button only.
FilterSpec region(const char* undo) { return FilterSpec::of(LookupFilterKinds::region(), "SpeedButton8", "FReg", undo, QStringLiteral("FILTRAR POR REGIÃO")); }
// `button` applies the filter and `undo` removes it. The product window looks both up by these
// names, so a change in its definition has to be repeated in its constructor.
FilterSpec collection(const char* button, const char* undo)
{
    FilterSpec f = FilterSpec::of(LookupFilterKinds::collection(), button, "FCol", undo, QStringLiteral("FILTRAR COLEÇÃO"));
    f.steeredByCompany = true;
    return f;
}
// Steered by the company as the collection is, but also carrying a message that asks the user to
// select a company.
FilterSpec productClass()
{
    FilterSpec f = FilterSpec::of(LookupFilterKinds::productClass(), "SpeedButton14", "FCla", "SpeedButton15", QStringLiteral("FILTRAR CLASSE"));
    f.needsCompanyMessage = QStringLiteral("VC DEVE SELECIONAR UMA REPRESENTADA!!!");
    f.steeredByCompany = true;
    return f;
}

// `own` is a flat list of name and caption in turn, so {"CBVen", "Somente os vendedores ativos"}
// adds one check box. The loop needs a full pair: an empty list adds nothing and a name left
// without a caption is ignored. With `values` false only the state list and the own boxes remain;
// the product report uses this, as its window has no order list for "Ver" to show.
QList<OptionSpec> options(bool values, const QStringList& own = {})
{
    QList<OptionSpec> o;
    o << OptionSpec::list(QStringLiteral("Uf"), QStringLiteral("Selecione a U.F."), states());
    if (values) {
        // The order of the two choices matters: index 0, the default, is pieces and index 1 is
        // orders, which is how quantityCaption() reads it.
        o << OptionSpec::check(QStringLiteral("SemIpiSt"), QStringLiteral("Sem Ipi e ST"))
          << OptionSpec::choice(QStringLiteral("PorPedQtd"), QStringLiteral("Por quantidade ou nrs de pedidos"),
                                {QStringLiteral("Por quantidades de peças"), QStringLiteral("Por quantidades de pedidos")}, 0)
          << OptionSpec::check(QStringLiteral("Ver"), QStringLiteral("Quero visualizar os pedidos que foram selecionados"));
    }
    for (int i = 0; i + 1 < own.size(); i += 2)
        o << OptionSpec::check(own.at(i), own.at(i + 1));
    return o;
}

// The title holds accented letters and must be decoded as UTF-8; the window name is plain ASCII,
// so Latin-1 is enough for it.
ReportDefinition base(const char* window, const char* title)
{
    ReportDefinition d;
    d.window = QLatin1String(window);
    d.title = QString::fromUtf8(title);
    // a year without orders prints the titles, captions and zero sums
    d.printsWhenEmpty = true;
    d.columns = yearlyColumns();
    // The window puts its year field in place of the frame's period and creates the two hidden
    // date fields itself.
    d.period.present = false;
    d.nameOptions = false;
    d.stopDiscards = true;
    // the shared gathering reads the active-sellers choice, a box on some windows only
    d.codeOptions = {QStringLiteral("CBVen")};
    return d;
}

// Heads the quantity column according to "PorPedQtd": 1 gives orders, and whatever else the choice
// returns gives pieces.
QString quantityCaption(const ReportRequest& q)
{
    return q.choice(QStringLiteral("PorPedQtd")) == 1 ? QStringLiteral("Qtd.ped.") : QStringLiteral("Qtd.pcs.");
}

using Memos = std::function<QHash<QString, QString>(const ReportRequest&)>;

// Builds the function that the frame calls for each run. The path and `memos` are captured by
// value because the function outlives this call; `memos` runs against the request of that run, so
// the printed labels follow the filters it used.
std::function<LayoutChoice(const ReportRequest&, const ReportResult&)> layout(const char* file, Memos memos,
                                                                              bool zeroCellsRed = false)
{
    const QString path = QStringLiteral(":/reports/yearly/") + QLatin1String(file);
    return [path, memos, zeroCellsRed](const ReportRequest& q, const ReportResult&) {
        // A local static is initialised once, even when several threads arrive together, so the
        // templates are registered on the first layout and before the path is handed back.
        static const bool once = (initYearlyTemplates(), true);
        Q_UNUSED(once);
        LayoutChoice c;
        c.templatePath = path;
        c.mailable = false;
        c.memos = memos(q);
        if (zeroCellsRed)
            c.prepare = [](report::Report& rep) {
                // a month's value red when it is 0; its share red when the month's quantity is
                static const char* const values[] = {"Memo10", "Memo9", "Memo2", "Memo21", "Memo22", "Memo23",
                                                     "Memo24", "Memo25", "Memo26", "Memo27", "Memo28", "Memo29"};
                // Runs before each print of the data band and colours its cells for the current
                // row.
                rep.setBeforePrint(QStringLiteral("MasterData1"), [](report::PrintEvent& e) {
                    report::Dataset* ds = e.report.dataset(QStringLiteral("frxDBDatasetCapPed"));
                    if (!ds || !ds->hasRow())
                        return;
                    // read as the engine reads a field: a quantity comes as a real number, which a
                    // plain QVariant conversion would read as 0
                    const auto zero = [ds](const QString& field) {
                        const report::Value v = report::Value::fromVariant(ds->value(field));
                        // Real numbers and the other numeric kind are tested separately, each with
                        // its own notion of zero.
                        return v.isReal() ? v.toReal() == 0 : v.toNumber().isZero();
                    };
                    for (int m = 1; m <= 12; ++m) {
                        const QString month = QString::number(m);
                        // The value objects are not numbered by month, hence the table: January is
                        // Memo10 with field V1, February Memo9 with V2, December Memo29 with V12.
                        // Black has to be set explicitly, or the red of one row would stay on the
                        // next.
                        if (report::TextObject* v = e.report.findText(QLatin1String(values[m - 1])))
                            v->setFontColor(zero(QStringLiteral("V") + month) ? Qt::red : Qt::black);
                        // The share objects do run in sequence: month 1 is Memo31 with Q1 and
                        // month 12 is Memo42 with Q12. An object the template lacks is skipped.
                        if (report::TextObject* p = e.report.findText(QStringLiteral("Memo%1").arg(30 + m)))
                            p->setFontColor(zero(QStringLiteral("Q") + month) ? Qt::red : Qt::black);
                    }
                });
                // set from each row afresh: a page may be drawn again on its own
                rep.setHooksReplay(true);
            };
        return c;
    };
}

// The keys of the memo table are object names in the template and do not tell the content
// reliably: RegiaoRel gets the region here, but the collection in 158 and 160.
ReportDefinition make157()
{
    ReportDefinition d = base("TRepForDet157", "Acompanhamento de vendas anual das regiões - 157");
    d.filters << company() << seller(true) << customer(true) << region("SpeedButton9");
    d.options = options(true);
    d.gather = [](ReportRun& run) { return gatherByHeader(run, HeaderKey::Region); };
    d.layout = layout("yearly_follow_up_157.json", [](const ReportRequest& q) {
        return QHash<QString, QString>{{"RegiaoRel", q.label("region")}, {"NomRepRel", q.label("company")},
                                       {"Memo44", quantityCaption(q)}, {"UfRel", q.text("Uf")}};
    });
    return d;
}

// Has both the region and the collection filter, so the region's undo moves to SpeedButton10 and
// SpeedButton9 applies the collection.
ReportDefinition make158()
{
    ReportDefinition d = base("TRepForDet158", "Acompanhamento de vendas anual das coleções - 158");
    d.filters << company() << seller(true) << customer(true) << region("SpeedButton10") << collection("SpeedButton9", "SpeedButton12");
    d.options = options(true);
    d.gather = [](ReportRun& run) { return gatherByHeader(run, HeaderKey::Collection); };
    d.layout = layout("yearly_follow_up_158.json", [](const ReportRequest& q) {
        QHash<QString, QString> m{{"RegiaoRel", q.label("collection")}, {"RegRel", q.label("region")},
                                  {"Memo44", quantityCaption(q)}, {"UfRel", q.text("Uf")}};
        // without a company the line keeps the template's title
        if (q.filters.value("company").isSet())
            m.insert("NomRep", q.label("company"));
        return m;
    });
    return d;
}

// The only report that shows the "CBVen" box; the others just list it among the code options set
// in base().
ReportDefinition make160()
{
    ReportDefinition d = base("TRepForDet160", "Acompanhamento de vendas anual dos vendedores - 160");
    d.filters << company() << seller(true) << customer(true) << collection("SpeedButton9", "SpeedButton12");
    d.options = options(true, {QStringLiteral("CBVen"), QStringLiteral("Somente os vendedores ativos")});
    d.gather = [](ReportRun& run) { return gatherByHeader(run, HeaderKey::Seller); };
    d.layout = layout("yearly_follow_up_160.json", [](const ReportRequest& q) {
        return QHash<QString, QString>{{"RegiaoRel", q.label("collection")}, {"NomRepRel", q.label("company")},
                                       {"Memo44", quantityCaption(q)}, {"UfRel", q.text("Uf")}};
    });
    return d;
}

ReportDefinition make130()
{
    ReportDefinition d = base("TRepForDet130", "Acompanhamento de vendas anual dos clientes - 130");
    d.filters << company() << seller(true) << customer(true) << collection("SpeedButton9", "SpeedButton12") << productClass();
    d.options = options(true, {QStringLiteral("Agr"), QStringLiteral("Considerar os grupos dos clientes")});
    d.gather = [](ReportRun& run) { return gatherByCustomer(run); };
    d.layout = layout("yearly_follow_up_130.json", [](const ReportRequest& q) {
        // Prints the filter's own text when there is one and falls back to its label when it is
        // empty.
        const QString col = q.filterText("collection");
        return QHash<QString, QString>{{"Colecao", col.isEmpty() ? q.label("collection") : col}, {"UfRel", q.text("Uf")},
                                       {"NomRep", q.label("company")}, {"Memo44", quantityCaption(q)}};
    });
    return d;
}

// The plain variant: no choice between pieces and orders, hence no Memo44 caption, and the only
// layout that asks for red zero cells. UfRel receives the company label here.
ReportDefinition make097()
{
    ReportDefinition d = base("TRepForDet097", "Acompanhamento de vendas anual dos produtos - 97");
    d.filters << company() << seller(false) << customer(false) << collection("SpeedButton9", "SpeedButton12") << productClass();
    d.options = options(false);
    d.gather = [](ReportRun& run) { return gatherByProduct(run); };
    d.layout = layout("yearly_follow_up_097.json", [](const ReportRequest& q) {
        return QHash<QString, QString>{{"UfRel", q.label("company")}, {"ColRel", q.label("collection")}};
    }, true);
    return d;
}

// One window serves two gatherings. "PorVaFat" is read from the request at run time: ticked, the
// invoices are gathered by invoice date; unticked, the orders by company. The FilFat caption tests
// the same tick, so the heading always names the figures printed; change both together.
ReportDefinition make124()
{
    ReportDefinition d = base("TRepForDet124", "Acompanhamento de vendas anual das representadas - 124");
    d.filters << company() << seller(true) << customer(true) << region("SpeedButton9") << collection("SpeedButton12", "SpeedButton13");
    d.options = options(true, {QStringLiteral("PorVaFat"), QStringLiteral("Pelo faturamento")});
    d.escClosesWindow = true;
    d.gather = [](ReportRun& run) {
        return run.request().ticked(QStringLiteral("PorVaFat")) ? gatherByInvoice(run) : gatherByHeader(run, HeaderKey::Company);
    };
    d.layout = layout("yearly_follow_up_124.json", [](const ReportRequest& q) {
        return QHash<QString, QString>{{"FilFatReg", q.label("region")}, {"NomRepRel", q.label("company")},
                                       {"UfRel", q.text("Uf")}, {"FilCol", q.label("collection")},
                                       {"Memo44", quantityCaption(q)},
                                       {"FilFat", q.ticked("PorVaFat") ? QStringLiteral("Valor do faturamento")
                                                                       : QStringLiteral("Valor do pedido")}};
    });
    return d;
}

} // namespace

// Defines an accessor whose local static is built on the first call and lives until the program
// ends, so the returned reference stays valid and nothing depends on the order in which globals
// are initialised. A new report needs a make function, a line below and a window class.
#define KQ_YEARLY_DEFINITION(fn, make)                                                                                 \
    const ReportDefinition& fn()                                                                                       \
    {                                                                                                                  \
        static const ReportDefinition d = make();                                                                      \
        return d;                                                                                                      \
    }
KQ_YEARLY_DEFINITION(byRegion157, make157)
KQ_YEARLY_DEFINITION(byCollection158, make158)
KQ_YEARLY_DEFINITION(bySeller160, make160)
KQ_YEARLY_DEFINITION(byCustomer130, make130)
KQ_YEARLY_DEFINITION(byProduct097, make097)
KQ_YEARLY_DEFINITION(byCompany124, make124)
#undef KQ_YEARLY_DEFINITION

} // namespace reports::yearly

using reports::yearly::YearlyFollowUpWindow;

// The empty braces take the defaults of Shape: the whole-number check and the order list are both
// on.
TRepForDet157::TRepForDet157(QWidget* parent) : YearlyFollowUpWindow(reports::yearly::byRegion157(), {}, parent) {}
TRepForDet158::TRepForDet158(QWidget* parent) : YearlyFollowUpWindow(reports::yearly::byCollection158(), {}, parent) {}
TRepForDet160::TRepForDet160(QWidget* parent) : YearlyFollowUpWindow(reports::yearly::bySeller160(), {}, parent) {}
TRepForDet130::TRepForDet130(QWidget* parent) : YearlyFollowUpWindow(reports::yearly::byCustomer130(), {}, parent) {}
TRepForDet124::TRepForDet124(QWidget* parent) : YearlyFollowUpWindow(reports::yearly::byCompany124(), {}, parent) {}

// With the whole-number check off, an empty year is refused by yearOf() with the date message. The
// two buttons are found by the names given in make097(); if a name no longer matches, its
// connection is skipped without a sign.
TRepForDet097::TRepForDet097(QWidget* parent)
    : YearlyFollowUpWindow(reports::yearly::byProduct097(), {.wholeYearCheck = false, .orderList = false}, parent)
{
    // a collection is followed over every date: the year field holds "0" while it is chosen
    auto* apply = findChild<QPushButton*>(QStringLiteral("SpeedButton9"));
    auto* undo = findChild<QPushButton*>(QStringLiteral("SpeedButton12"));
    if (apply)
        connect(apply, &QPushButton::clicked, this, [this] {
            // Qt calls slots in the order of connection, so handlers the base constructor attached
            // to this button have already run and the request shows the filter as they left it. An
            // empty filter leaves the typed year alone.
            if (request().filterText(QStringLiteral("collection")).isEmpty())
                return;
            // A run then passes yearOf() as 2000 and carries the texts "01/01/0" and "31/12/0"; an
            // empty field would be refused. Disabling it keeps the user from typing another year
            // over the marker.
            Edit1->setText(QStringLiteral("0"));
            Edit1->setEnabled(false);
        });
    if (undo)
        connect(undo, &QPushButton::clicked, this, [this] {
            // The "0" must not survive as a year once the collection is gone. The field is left
            // empty, so a year has to be typed before the next run.
            Edit1->clear();
            Edit1->setEnabled(true);
        });
}
