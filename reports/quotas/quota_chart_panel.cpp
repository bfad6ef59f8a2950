/*
 * Draws quota performance as bar charts, for one company's year or for all companies in the
 * current month. Both buttons go through runChart, which reads the fields, has the figures worked
 * out on a worker and hands them to draw back in the panel. Two charts share one area and draw
 * leaves just one of them visible. The event filter steers the keyboard and the company look-up by
 * two shared states: running_ blocks a second run and the check of the code while one is going,
 * and Key2 keeps the last key, so that leaving the code with Esc looks nothing up.
 */
#include "reports/quotas/quota_chart_panel.h"

#include "reports/frame/report_worker.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "platform/report/display_format.h"
#include "reports/quotas/bar_chart.h"
#include "reports/quotas/quota_charts.h"
#include "reports/quotas/quota_reports.h"
#include "ui/form_widgets.h"
#include "ui/lookup_filter.h"
#include "ui/messages.h"
#include "ui/progress_strip.h"

#include <QChartView>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace reports::quotas;

QuotaChartPanel::QuotaChartPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QuotaChartPanel"));
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left);
    auto* grid = new QGridLayout;
    left->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("Codigo representada"), this), 0, 0, 1, 2);
    CodigoRep = FormWidgets::edit(this, "CodigoRep");
    CodigoRep->setText(QStringLiteral("0"));
    CodigoRep->setMaxLength(6);
    // Digits or nothing: with at most six of them the code always fits an int, and only an empty
    // field makes toInt fail, which SpeedButton27Click tests.
    CodigoRep->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), CodigoRep));
    CodigoRep->setToolTip(QStringLiteral("Digite a representada para a qual vc quer cdastrar os produtos"));
    SpeedButton24 = FormWidgets::button(this, "SpeedButton24", QStringLiteral("F2"), false);
    grid->addWidget(CodigoRep, 1, 0);
    grid->addWidget(SpeedButton24, 1, 1);
    NomRep = new QLabel(this);
    NomRep->setObjectName(QStringLiteral("NomRep"));
    grid->addWidget(NomRep, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Coleção"), this), 3, 0, 1, 2);
    Colecao = FormWidgets::edit(this, "Colecao");
    SpeedButton25 = FormWidgets::button(this, "SpeedButton25", QStringLiteral("F2"), false);
    grid->addWidget(Colecao, 4, 0);
    grid->addWidget(SpeedButton25, 4, 1);
    SpeedButton27 = FormWidgets::button(this, "SpeedButton27", QStringLiteral("Por representada individual"));
    SpeedButton26 = FormWidgets::button(this, "SpeedButton26", QStringLiteral("Todas as rep. no mes corrente"));
    left->addWidget(SpeedButton27);
    left->addWidget(SpeedButton26);
    const auto box = [this, left](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QLatin1String(name));
        left->addWidget(c);
        return c;
    };
    SemST = box("SemST", QStringLiteral("Sem ST"));
    SemIPI = box("SemIPI", QStringLiteral("Sem Ipi"));
    TA = box("TA", QStringLiteral("Apresenta total no mês da representada"));
    PorQtd = box("PorQtd", QStringLiteral("Por quantidade"));
    ActivityIndicator2 = new ProgressStrip(this);
    ActivityIndicator2->setObjectName(QStringLiteral("ActivityIndicator2"));
    ActivityIndicator2->setFixedHeight(8);
    ActivityIndicator2->hide();
    left->addWidget(ActivityIndicator2);
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    root->addLayout(right, 1);
    Tela2 = new QWidget(this);
    Tela2->setObjectName(QStringLiteral("Tela2"));
    auto* charts = new QVBoxLayout(Tela2);
    charts->setContentsMargins(0, 0, 0, 0);
    DBChart1 = new BarChart(Tela2, QStringLiteral("DBChart1"), QStringLiteral("CheckBox1"),
                            QStringLiteral("DESEMPENHO DAS COTAS POR MÊS"));
    DBChart2 = new BarChart(Tela2, QStringLiteral("DBChart2"), QStringLiteral("CheckBox2"),
                            QStringLiteral("DESEMPENHO DAS COTAS POR MÊS"));
    for (BarChart* c : {DBChart1, DBChart2}) {
        c->setColourPerBar(true);
        c->setBarWidth(0.2);
    }
    charts->addWidget(DBChart1, 1);
    charts->addWidget(DBChart2, 1);
    // Hidden until draw has bars to show; runChart hides it again, so no older chart stays up
    // during a run or after a failed one.
    Tela2->hide();
    right->addWidget(Tela2, 1);
    FaltaMesAtual = new QLabel(this);
    FaltaMesAtual->setObjectName(QStringLiteral("FaltaMesAtual"));
    TotAno = new QLabel(QStringLiteral("Total do ano:"), this);
    TotAno->setObjectName(QStringLiteral("TotAno"));
    for (QLabel* l : {FaltaMesAtual, TotAno}) {
        l->setStyleSheet(QStringLiteral("color: red"));
        right->addWidget(l);
    }

    connect(SpeedButton24, &QPushButton::clicked, this, &QuotaChartPanel::SpeedButton24Click);
    connect(SpeedButton25, &QPushButton::clicked, this, &QuotaChartPanel::SpeedButton25Click);
    connect(SpeedButton27, &QPushButton::clicked, this, &QuotaChartPanel::SpeedButton27Click);
    connect(SpeedButton26, &QPushButton::clicked, this, &QuotaChartPanel::SpeedButton26Click);
    CodigoRep->installEventFilter(this);
    Colecao->installEventFilter(this);
    // The filter goes on the chart views, since those are the objects that eventFilter compares
    // when Esc is pressed on a chart.
    DBChart1->view()->installEventFilter(this);
    DBChart2->view()->installEventFilter(this);
}

// A valid today_ takes the place of the clock, which lets the charts be worked out for a fixed
// day.
QDate QuotaChartPanel::today() const { return today_.isValid() ? today_ : QDate::currentDate(); }

// A snapshot of the fields as plain values, so that the worker never has to touch a widget.
QuotaChartOptions QuotaChartPanel::options() const
{
    QuotaChartOptions o;
    o.collection = Colecao->text();
    o.semIpi = SemIPI->isChecked();
    o.semSt = SemST->isChecked();
    o.today = today();
    return o;
}

// Walks up the parents to the nearest tab widget; null when the panel stands outside one, so
// callers must test it.
QTabWidget* QuotaChartPanel::pages() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(w))
            return t;
    return nullptr;
}

// The tab page that holds this panel, however deeply nested. A page is returned only if pages()
// found a tab widget, which eventFilter relies on.
QWidget* QuotaChartPanel::ownPage() const
{
    QTabWidget* t = pages();
    for (int i = 0; t && i < t->count(); ++i)
        if (t->widget(i)->isAncestorOf(this))
            return t->widget(i);
    return nullptr;
}

// Names the same four widgets on which eventFilter handles Esc; the two must be kept in step.
bool QuotaChartPanel::takesEscape(const QObject* o) const
{
    return o == CodigoRep || o == Colecao || o == DBChart1->view() || o == DBChart2->view();
}

// Esc on a chart: back to the company field, or to the options tab when the field cannot
// take the focus.
void QuotaChartPanel::backToCompany()
{
    if (CodigoRep->isVisible() && CodigoRep->isEnabled()) {
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QTabWidget* t = pages())
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == QStringLiteral("Opções"))
                t->setCurrentIndex(i);
}

// Returns true for the keys it has dealt with, so that neither the field nor its parents act on
// them again; focus events are passed on, because the fields need them.
bool QuotaChartPanel::eventFilter(QObject* watched, QEvent* e)
{
    const bool chart = watched == DBChart1->view() || watched == DBChart2->view();
    if (chart && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        backToCompany();
        return true;
    }
    if (watched == CodigoRep && e->type() == QEvent::FocusIn) {
        // Entering the code starts a new choice: an Esc remembered from before is forgotten, or
        // the next exit would skip the look-up, and the name, totals and charts of the former
        // company go.
        Key2 = 0;
        TotAno->clear();
        NomRep->clear();
        FaltaMesAtual->clear();
        Tela2->hide();
        // Queued, so that the text is selected after the focus event has been handled; a selection
        // made at once could be undone by the rest of it.
        QMetaObject::invokeMethod(CodigoRep, [f = CodigoRep] { f->selectAll(); }, Qt::QueuedConnection);
    } else if (watched == Colecao && e->type() == QEvent::FocusIn) {
        // The code field has had its own focus-out by now, so its look-up is not affected; the
        // next entry into the code sets Key2 back to 0.
        Key2 = Qt::Key_Escape;
    } else if (watched == CodigoRep && e->type() == QEvent::FocusOut) {
        auto* f = static_cast<QFocusEvent*>(e);
        // left with Esc: nothing is looked up
        if (f->reason() != Qt::PopupFocusReason && !running_ && Key2 != Qt::Key_Escape)
            CodigoRepExit();
    } else if (e->type() == QEvent::KeyPress && (watched == CodigoRep || watched == Colecao)) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Kept before the keys are handled, because Esc below may change the tab and so cause the
        // focus-out that reads it.
        if (watched == CodigoRep)
            Key2 = k->key();
        if (k->key() == Qt::Key_F2) {
            if (watched == CodigoRep) {
                Key2 = 0;
                SpeedButton24Click();
            } else {
                SpeedButton25Click();
            }
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter moves on as Tab does, and leaving the code this way looks its name up as well.
            focusNextChild();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            QTabWidget* t = pages();
            if (watched == CodigoRep) {
                // one tab back
                if (t && t->currentIndex() > 0)
                    t->setCurrentIndex(t->currentIndex() - 1);
            } else {
                // A page found means that t is not null. The page comes to the front first, so
                // that the code field is on view when it gets the focus.
                if (QWidget* page = ownPage())
                    t->setCurrentWidget(page);
                CodigoRep->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// True only when a name was written to NomRep. A null name means no such company, while a failed
// read gives its own message. Both send the focus back to the code, and that entry clears the
// labels and hides the charts.
bool QuotaChartPanel::showCompanyName()
{
    if (!DMTab)
        return false;
    try {
        const QVariant name = reports::quotas::companyName(*DMTab, CodigoRep->text().toInt());
        if (!name.isNull()) {
            NomRep->setText(name.toString());
            return true;
        }
    } catch (const DbError& e) {
        // a failed read is said as what it is, never as a company that does not exist
        ShowMessageForm(e.logged());
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return false;
    }
    ShowMessageForm(QStringLiteral("Registro Inexiste!"));
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return false;
}

// Three cases: an empty field opens the look-up, a 0 stands for no company and is left alone, and
// any other code has its name shown.
void QuotaChartPanel::CodigoRepExit()
{
    if (CodigoRep->text().isEmpty())
        SpeedButton24Click();
    else if (CodigoRep->text() != QLatin1String("0"))
        showCompanyName();
}

void QuotaChartPanel::SpeedButton24Click()
{
    // The look-up writes the choice here through the pointer; if it leaves the 0 standing, the
    // field shows 0 and no name is asked for.
    int code = 0;
    LookupFilter f{LookupFilterKinds::company(), &code, NomRep};
    f.apply();
    CodigoRep->setText(QString::number(code));
    if (code != 0)
        showCompanyName();
}

void QuotaChartPanel::SpeedButton25Click()
{
    // the company's collections: its code given to the look-up as a number
    QString chosen;
    LookupFilter f{LookupFilterKinds::collection()};
    f.text = &chosen;
    f.steering = CodigoRep->text().toInt();
    f.onFailure = LookupFilter::OnFailure::KeepLabel;
    f.apply();
    // The choice lands in a local text first, so closing the look-up without one keeps what was
    // typed in Colecao.
    if (!chosen.isEmpty())
        Colecao->setText(chosen);
}

// Quantity and value both arrive in t, so PorQtd only decides which is shown, as it stands when
// the run has ended.
void QuotaChartPanel::ShowMonthTotal(const QuotaCharts::MonthTotal& t)
{
    if (PorQtd->isChecked())
        TotAno->setText(QStringLiteral("Total qtd. no mês do representante: ") + report::formatNumber(t.qtd, QStringLiteral("#,##0")));
    else
        TotAno->setText(QStringLiteral("Total vl. no mês do representante: R$ ") +
                        report::formatNumber(t.value, QStringLiteral("###,##0.00")));
}

// Both charts get their bars under the same labels, but only the visible one gets the title, which
// names what it measures.
void QuotaChartPanel::draw(const QuotaChart& c, bool quantity, const QString& title)
{
    QStringList labels;
    BarSeriesData value{QStringLiteral("Valor"), {}}, qtd{QStringLiteral("Quantidade"), {}};
    for (const QuotaBar& b : c.bars) {
        labels << b.nomeMes;
        value.values << b.percValor;
        qtd.values << b.percQtd;
    }
    DBChart1->setBars(labels, {value});
    DBChart2->setBars(labels, {qtd});
    BarChart* shown = quantity ? DBChart2 : DBChart1;
    shown->setTitle(title);
    DBChart1->setVisible(!quantity);
    DBChart2->setVisible(quantity);
    Tela2->show();
}

// compute runs on the worker with that thread's data module and must not touch widgets; show runs
// afterwards in the panel and may. The locals captured by reference stay valid because runOnWorker
// returns only when the work is done, as their use right after it requires.
void QuotaChartPanel::runChart(const std::function<QuotaChart(QuotaCharts&, const QuotaChartOptions&)>& compute,
                               const std::function<void(const QuotaChart&)>& show)
{
    // the tab's buttons wait for the run; a failure is said and nothing of the rows is written
    running_ = true;
    try {
        // Lives inside the try, so the progress display ends on a DbError too, before the message
        // appears.
        ProgressScope busy(this, ActivityIndicator2);
        Tela2->hide();
        // the fields read here; the figures gathered on a worker, the panel answering meanwhile
        const QuotaChartOptions o = options();
        // Read before the worker starts, for the same reason as the options, and used again below,
        // so a box clicked meanwhile cannot ask for a total that was never computed.
        const bool total = TA->isChecked();
        QuotaCharts::MonthTotal t;
        QuotaChart c;
        reports::runOnWorker(*DMTab, [&](TDMTab& dm) {
            QuotaCharts charts(dm);
            if (total)
                t = charts.ShowMonthTotal(o);
            c = compute(charts, o);
        });
        // The labels are written only now, once the worker is done and the total is complete.
        if (total)
            ShowMonthTotal(t);
        show(c);
    } catch (const DbError& e) {
        Messages::plain(kStoreFailed + u'\n' + e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
    // Reached after a DbError as well, since the catch does not return; otherwise both buttons
    // would stay blocked.
    running_ = false;
}

void QuotaChartPanel::SpeedButton27Click()
{
    if (running_ || !DMTab)
        return;
    // ShowMonthTotal writes this label only with TA checked, so an older total has to be cleared
    // here.
    TotAno->clear();
    bool number = false;
    const int company = CodigoRep->text().toInt(&number);
    // An empty field stops here with the message. A 0 is a number and passes: no name is looked
    // up, and the chart is asked for with company 0.
    if (!number) {
        ShowMessageForm(QStringLiteral("VOCÊ DEVE ECOLHER A REPRESENTADA!!"));
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Must come before the run: an unknown company sends the focus to the code, and entering it
    // hides Tela2, which would take away a chart already drawn.
    if (company != 0)
        showCompanyName(); // the chart is drawn all the same
    runChart([company](QuotaCharts& charts, const QuotaChartOptions& o) { return charts.ChartCompanyYear(company, o); },
             [this](const QuotaChart& c) {
        // Read once when the figures arrive, so the chart, its title and the missing amount agree
        // on quantity or value.
        const bool byQtd = PorQtd->isChecked();
        draw(c, byQtd,
             byQtd ? QStringLiteral("DESEMPENHO MENSAL DAS COTAS QTD. POR REPRESENTANTE")
                   : QStringLiteral("DESEMPENHO MENSAL DAS COTAS POR REPRESENTANTE"));
        FaltaMesAtual->setText(byQtd ? QStringLiteral("Falta Mes atual  ") + report::formatNumber(c.qtdFal, QStringLiteral("##,###,##0"))
                                     : QStringLiteral("Falta Mes atual  R$ ") +
                                           report::formatNumber(c.valFal, QStringLiteral("###,##0.00")));
    });
}

void QuotaChartPanel::SpeedButton26Click()
{
    if (running_ || !DMTab)
        return;
    TotAno->clear();
    Tela2->hide();
    // This chart belongs to no single company, so code and name are emptied. Pressing the other
    // button next, without a new code, gives its message.
    CodigoRep->clear();
    NomRep->clear();
    runChart([](QuotaCharts& charts, const QuotaChartOptions& o) { return charts.ChartAllCompaniesMonth(o); },
             [this](const QuotaChart& c) {
        FaltaMesAtual->clear();
        // The value chart whatever PorQtd says; that box still decides how ShowMonthTotal words
        // the month's total.
        draw(c, false, QStringLiteral("DESEMPENHO NO MÊS CORRENTE DAS COTAS POR REPRESENTADA"));
    });
}
