/*
 * Lets the user mark a company's class targets in a grid and prints the marked ones with their
 * realised figures. The window's two buttons and the double click change the marks through
 * ClassProgramming and then read the grid again, so the marks live with the targets and not in the
 * window. Printing takes another path: gather154 has the marked targets recomputed and copies them
 * to the result's rows, after which showResult rereads the grid. Both paths build their filters
 * with filtersOf, so marking and printing are cut by the same values.
 */
#include "reports/quotas/class_programming_154.h"
#include "reports/frame/report_window_p.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "platform/report/display_format.h"
#include "reports/frame/report_run.h"
#include "reports/quotas/class_programming.h"
#include "reports/quotas/quota_reports.h"
#include "ui/grid_columns.h"
#include "ui/form_widgets.h"
#include "ui/lookup_filter.h"
#include "ui/messages.h"
#include "ui/period_fields.h"
#include "ui/styled_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace reports {
namespace {

using namespace quotas;

// Blank or impossible text gives an invalid date and no error: 31/02/2024 is refused just as an
// empty field is, and filtersOf tells both by isValid.
QDate typedDate(const QString& t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// Serves the report's run as well as the "Aplica Filtro" button, so a filter added here reaches
// both the marks and the print.
ProgrammingFilters filtersOf(const ReportRequest& q)
{
    ProgrammingFilters f;
    f.company = q.code(QStringLiteral("company"));
    f.group = q.code(QStringLiteral("customerGroup"));
    f.customer = q.code(QStringLiteral("customer"));
    f.cls = q.code(QStringLiteral("productClass"));
    f.companyName = q.label(QStringLiteral("company"));
    const QDate from = typedDate(q.text(QStringLiteral("DatIni"))), to = typedDate(q.text(QStringLiteral("DatFin")));
    // The period counts only as a pair. With 01/03/2024 as the start and a blank end, f.period
    // stays empty and no limit by date is passed on.
    if (from.isValid() && to.isValid())
        f.period = std::make_pair(from, to);
    return f;
}

// A DbError is not caught here; it goes on to whoever runs the gathering.
ReportResult gather154(ReportRun& run)
{
    // The ClassProgramming is a temporary that lives to the end of this statement, which is enough
    // because the rows come back by value. The step callback holds the run by reference and is
    // needed only during the call.
    const QList<ProgrammingRow> rows = ClassProgramming(run.dm({DbId::Main, DbId::Trans}), &run)
                                           .FillClassProgrammingReport(filtersOf(run.request()), [&run] { run.step(); });
    // Asking for the definition here is no recursion: make154 only stores a pointer to gather154,
    // and the definition is complete before a run can start.
    ReportResult r = resultOf(classProgramming154());
    // The names given to set are those of the columns in make154 and must change together with
    // them. The goals come from the target, but the realised figures and percentages come from
    // p.realised, the fresh recomputation, while the grid shows the ones kept in the target
    // itself.
    for (const ProgrammingRow& p : rows)
        r.rows.add()
            .set("ID", p.id)
            .set("CodCla", p.target.codCla)
            .set("CodRep", p.target.codRep)
            .set("DatIni", p.target.dataInicial)
            .set("DatFin", p.target.dataFinal)
            .set("QTDMET", p.target.qtdMet)
            .set("VALMET", p.target.valMet)
            .set("QTDMETREA", p.realised.qtd)
            .set("VALMETREA", p.realised.val)
            .set("PERQTD", p.realised.perQtd)
            .set("PERVAL", p.realised.perVal)
            .set("NomeRep", p.nomeRep)
            .set("DescricaoCla", p.descricaoCla)
            .set("NomCliGru", p.nomCliGru)
            .set("OBS", p.target.obs);
    return r;
}

ReportDefinition make154()
{
    ReportDefinition d;
    // Gathering is no pure read: each marked target is recomputed and its realised figures stored.
    d.writes = true;
    d.window = QStringLiteral("TRepForDet154");
    d.title = QStringLiteral("Programação por classe - 154");
    // nothing marked prints the report of its titles alone
    d.printsWhenEmpty = true;
    {
        using C = ReportColumn;
        // In both ratios the realised column is named first and the goal second, by the names
        // gather154 sets.
        d.columns = {C::integer("CodRep").grouped(),
                     C::text("NomeRep"),
                     C::integer("CodCla").grouped(),
                     C::text("DescricaoCla"),
                     C::text("NomCliGru"),
                     C::date("DatIni"),
                     C::date("DatFin"),
                     C::decimal("QTDMET", "", ""),
                     C::decimal("QTDMETREA", "", ""),
                     C::ratio("PERQTD", "", "#,##0.00", "QTDMETREA", "QTDMET"),
                     C::money("VALMET", "", ""),
                     C::money("VALMETREA", "", ""),
                     C::ratio("PERVAL", "", "#,##0.00", "VALMETREA", "VALMET"),
                     C::text("OBS"),
                     // the print's order
                     C::integer("ID")};
    }
    // The common period is off because the dates that matter are those of the targets, asked for
    // by the pair DatIni and DatFin below.
    d.period.present = false;
    d.nameOptions = false;
    d.stoppable = false;
    d.filters = {FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton1",
                                QStringLiteral("FILTRAR POR REPRESENTADA")),
                 FilterSpec::of(LookupFilterKinds::customerGroup(), "SpeedButton18", "FGruCli", "SpeedButton19",
                                QStringLiteral("FILTRAR POR GRUPO")),
                 FilterSpec::of(LookupFilterKinds::productClass(), "SpeedButton14", "FCla", "SpeedButton15",
                                QStringLiteral("FILTRAR CLASSE")),
                 FilterSpec::of(LookupFilterKinds::customer(), "SpeedButton6", "FCli", "SpeedButton7",
                                QStringLiteral("FILTRAR POR CLIENTE"))};
    // the programming's period: no calendar, an empty field passes, other text must be a date
    PeriodPairSpec period;
    // filtersOf reads the two dates back by these names; renaming them here alone would lose the
    // period.
    period.startName = QStringLiteral("DatIni");
    period.endName = QStringLiteral("DatFin");
    period.own = [](PeriodFieldsOptions& o) {
        o.startCaption = QStringLiteral("Dt, inicial da programação");
        o.endCaption = QStringLiteral("Dt. final programação");
        o.calendar = false;
        o.check = PeriodFieldsCheck::Blank;
        o.selectOnEntry = true;
    };
    d.periodPairs = {period};
    d.gather = gather154;
    d.layout = [](const ReportRequest& q, const ReportResult&) {
        LayoutChoice c;
        c.templatePath = templatePath(QStringLiteral("class_programming_154.json"));
        c.dataset = QStringLiteral("frxDBDatasetSitDet");
        c.mailable = false;
        const auto set = [&q](const char* kind) { return q.filters.value(QLatin1String(kind)).isSet(); };
        c.memos.insert(QStringLiteral("FilRepR"), set("company") ? q.label(QStringLiteral("company")) : QString());
        // One memo serves customer and group, and the group is tested last, so it wins: with
        // customer A and group B both set, B is printed. With neither, a single space is.
        QString who = QStringLiteral(" ");
        if (set("customer"))
            who = q.label(QStringLiteral("customer"));
        if (set("customerGroup"))
            who = q.label(QStringLiteral("customerGroup"));
        c.memos.insert(QStringLiteral("FilCliR"), who);
        c.memos.insert(QStringLiteral("FCLAR"), set("productClass") ? q.label(QStringLiteral("productClass")) : QStringLiteral(" "));
        return c;
    };
    return d;
}

} // namespace

// Built on the first call and then shared by the window and the gathering; the reference stays
// good until the program ends.
const ReportDefinition& classProgramming154()
{
    static const ReportDefinition d = make154();
    return d;
}

} // namespace reports

using namespace reports::quotas;

TRepForDet154::TRepForDet154(QWidget* parent) : reports::ReportWindow(reports::classProgramming154(), parent)
{
    auto* area = new QWidget(parts().Tela1);
    area->setObjectName(QStringLiteral("TelaGrade"));
    auto* lay = new QVBoxLayout(area);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    Aplica = FormWidgets::button(area, "Aplica", QStringLiteral("Aplica Filtro"));
    Tira = FormWidgets::button(area, "Tira", QStringLiteral("Tira todos da seleção"));
    buttons->addWidget(Aplica);
    buttons->addWidget(Tira);
    buttons->addWidget(new QLabel(QStringLiteral("Clique duas vezes para imprimir sómete o selecionado"), area), 1);
    lay->addLayout(buttons);
    // The order is a contract: list() fills its cells in this same order, and idAt takes the ID
    // from column 1.
    const QStringList columns{QStringLiteral("SEL"),        QStringLiteral("ID"),         QStringLiteral("CODREP"),
                              QStringLiteral("CODCLA"),     QStringLiteral("CODCLI"),     QStringLiteral("CODGRU"),
                              QStringLiteral("DATAINICIAL"), QStringLiteral("DATAFINAL"), QStringLiteral("QTDMET"),
                              QStringLiteral("QTDMETREAL"), QStringLiteral("PERQTDMET"),  QStringLiteral("VALMET"),
                              QStringLiteral("VALMETREAL"), QStringLiteral("PERVALMET")};
    Grade = new QTableWidget(0, int(columns.size()), area);
    Grade->setObjectName(QStringLiteral("DBGrid1"));
    Grade->setHorizontalHeaderLabels(columns);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridColumns::fitToContents(Grade);
    lay->addWidget(Grade, 1);
    auto* body = static_cast<QVBoxLayout*>(parts().Tela1->layout());
    // Places the grid above the last two entries of the body: with five entries it goes in at
    // index 3, before the fourth. The cast above relies on Tela1 having a vertical box layout.
    body->insertWidget(body->count() - 2, area, 3);
    connect(Aplica, &QPushButton::clicked, this, &TRepForDet154::AplicaClick);
    connect(Tira, &QPushButton::clicked, this, &TRepForDet154::TiraClick);
    // The clicked column is dropped, so a double click anywhere in a row switches that row's mark.
    connect(Grade, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { DBGrid1DblClick(row); });

    // The one pair declared in make154. Without it value(0) would give null, so the constructor
    // depends on that declaration.
    PeriodFields* period = periodPairs().value(0);
    DatIni = period->start();
    DatFin = period->end();
    // an empty field entered takes today
    for (QLineEdit* e : {DatIni, DatFin})
        e->installEventFilter(this);
    // the end left holding a date checks the start as well, an empty start included
    connect(period, &PeriodFields::left, this, [this](int n, PeriodFields::Left state) {
        // Field 2 is the end of the period. With 31/12/2024 there and the start empty, the message
        // appears and the focus goes to the start; a valid start, or an end that is not a valid
        // date, ends the check here.
        if (n != 2 || state != PeriodFields::Left::Valid || CalendarDates::fromField(DatIni->text()).isValid())
            return;
        ShowMessageForm(QStringLiteral("Data inválida!!"));
        // The focus is moved from the event loop, once the change of focus now under way is
        // finished. DatIni as the context drops the call if the field is gone by then.
        QTimer::singleShot(0, DatIni, [this] { DatIni->setFocus(Qt::OtherFocusReason); });
    });
}

bool TRepForDet154::eventFilter(QObject* watched, QEvent* e)
{
    // A focus that returns because the user switched windows is left out, so a field left blank on
    // purpose is not filled by coming back to the program.
    if ((watched == DatIni || watched == DatFin) && e->type() == QEvent::FocusIn && !IsWindowSwitch(e)) {
        auto* f = static_cast<QLineEdit*>(watched);
        if (PeriodFields::isBlank(f->text()))
            f->setText(CalendarDates::toField(QDate::currentDate()));
    }
    // The event is passed on even when the date was filled in, as the field still needs it to take
    // the focus.
    return reports::ReportWindow::eventFilter(watched, e);
}

// Reads the ID back from the cell's text, which works because list() writes it without thousands
// separators. A missing row gives 0, which the double click takes as no target.
int TRepForDet154::idAt(int row) const
{
    const QTableWidgetItem* i = Grade->item(row, 1);
    return i ? i->text().toInt() : 0;
}

// Reads the targets afresh and rebuilds the grid. The table is touched only after the read has
// succeeded, so on a DbError the former rows stay on view. With current given, the row of that ID
// becomes the current one again.
void TRepForDet154::list(bool markedOnly, int current)
{
    if (!DMTab)
        return;
    QList<ClassTarget> rows;
    try {
        rows = ClassProgramming(*DMTab).targets(request().code(QStringLiteral("company")), markedOnly);
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    }
    const auto money = [](Money m, const char* f) { return report::formatNumber(m, QLatin1String(f)); };
    Grade->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const ClassTarget& t = rows.at(r);
        const QStringList cells{t.sel,
                                QString::number(t.id),
                                QString::number(t.codRep),
                                QString::number(t.codCla),
                                QString::number(t.codCli),
                                QString::number(t.codGru),
                                t.dataInicial.toString(QStringLiteral("dd/MM/yyyy")),
                                t.dataFinal.toString(QStringLiteral("dd/MM/yyyy")),
                                money(t.qtdMet, "###,##0"),
                                money(t.qtdMetReal, "###,##0"),
                                money(t.perQtdMet, "##0.00"),
                                money(t.valMet, "##,###,##0.00"),
                                money(t.valMetReal, "##,###,##0.00"),
                                money(t.perValMet, "##0.00")};
        // The table owns its items and deletes the one that setItem replaces, so refilling needs
        // no clean-up.
        for (int c = 0; c < cells.size(); ++c)
            Grade->setItem(r, c, new QTableWidgetItem(cells.at(c)));
        if (t.id == current)
            Grade->setCurrentCell(r, 0);
    }
}

void TRepForDet154::AplicaClick()
{
    if (!DMTab)
        return;
    try {
        // The marks are written before the grid is read, and a failure returns early, so the grid
        // never claims marks that were not stored.
        ClassProgramming(*DMTab).applyFilter(reports::filtersOf(request()));
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    }
    list(true);
}

void TRepForDet154::TiraClick()
{
    if (!DMTab)
        return;
    try {
        ClassProgramming(*DMTab).clearMarks(request().code(QStringLiteral("company")));
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    }
    // Lists all the company's targets: after the clearing none is marked, and a list of marked
    // ones alone would be empty.
    list(false);
}

void TRepForDet154::DBGrid1DblClick(int row)
{
    const int id = idAt(row);
    // ID 0 means the row holds no usable target, so nothing is switched.
    if (!DMTab || id == 0)
        return;
    try {
        ClassProgramming(*DMTab).toggle(id);
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
        return;
    }
    // Lists marked and unmarked targets alike, so a row just unmarked stays on view and can be
    // marked again. After "Aplica Filtro" a double click therefore widens the grid from the marked
    // targets to all of the company's, with the clicked one still current.
    list(false, id);
}

bool TRepForDet154::showResult(const reports::ReportRequest&, reports::ReportResult&)
{
    // The run has stored new realised figures, so the grid is read again to show them.
    list(true);
    return false; // the report previews as every report does
}
