/*
 * Shows one result as four charts and lets a stack switch between the chart grid, one enlarged
 * chart and an explanation. draw keeps the result and fills the grid; enlarge redraws a period
 * from that kept result, so a click needs no new gathering. The print button belongs to the
 * enlarged chart, so code that changes the page must also keep its visibility right.
 */
#include "reports/quotas/seller_periods_117.h"

#include "reports/quotas/seller_shares.h"
#include "ui/form_widgets.h"

#include <QChart>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace reports {

const ReportDefinition& sellerPeriods117()
{
    // The day offsets are in chart order, as draw puts period i into chart i. They are days, not
    // months: 1 March 2024 moved back by 30 is 31 January.
    static const ReportDefinition d = quotas::sellerShareDefinition(
        QStringLiteral("TRepForDet117"), QStringLiteral("Desempenho  gráfico dos vendedores-117"),
        QStringLiteral("FILTRAR REPRESENTADA"), {0, 30, 60, 90});
    return d;
}

} // namespace reports

using namespace reports::quotas;

namespace {

const QString kDesignTitle = QStringLiteral("ESTATÍSTICA DE VENDAS POR REPRESENTADA");

QString explanation()
{
    const QString e;
    return QStringList{QStringLiteral("--- Explicação ---"), e, e, QStringLiteral("Apresenta demonstrativo em 4 períodos."), e,
                       QStringLiteral("O primeiro é o da data inicia e final que o usuário define."), e,
                       QStringLiteral("O segundo seria a data inicia e final menos 30 dias..."), e,
                       QStringLiteral("O terceiro  a data inicia e final menos 60 dias..."), e,
                       QStringLiteral("O quarto   a data inicia e final menos 90 dias..."), e, e,
                       QStringLiteral("Se o usuáiro clicar no gráfico ele se expandirá.(Terá a opção para imprimir)"), e,
                       QStringLiteral("Se clicar no gráfico expandido ele voltará ao tamnho normal."), e, e, e,
                       QString(60, u' ') + QStringLiteral("CLIQUE PARA RETORNAR"), e, e, e}
        .join(u'\n');
}

} // namespace

TRepForDet117::TRepForDet117(QWidget* parent) : ChartWindow(reports::sellerPeriods117(), parent)
{
    auto* lay = new QVBoxLayout(chartArea());
    lay->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    Image2 = FormWidgets::button(chartArea(), "Image2", QStringLiteral("Explicação"));
    // DBChart5 is still null at this point. The lambda captures the window and reads the member
    // when it is called, after the chart has been made.
    SpeedButton1 = printButton(chartArea(), "SpeedButton1", [this] { return DBChart5; });
    SpeedButton1->hide();
    buttons->addWidget(Image2);
    buttons->addWidget(SpeedButton1);
    buttons->addStretch(1);
    lay->addLayout(buttons);
    // the four charts, the enlarged one and the explanation take the same place in turn
    stack_ = new QStackedWidget(chartArea());
    stack_->setObjectName(QStringLiteral("TelaGraficos"));
    lay->addWidget(stack_, 1);
    grid_ = new QWidget(stack_);
    auto* g = new QGridLayout(grid_);
    g->setContentsMargins(0, 0, 0, 0);
    const char* boxes[] = {"CheckBox5", "CheckBox1", "CheckBox3", "CheckBox2"};
    // Charts 0 and 1 form the top row and 2 and 3 the bottom one. The check box names follow chart
    // order, not their own numbers.
    for (int i = 0; i < 4; ++i) {
        auto* c = new BarChart(grid_, QStringLiteral("DBChart%1").arg(i + 1), QLatin1String(boxes[i]), kDesignTitle);
        g->addWidget(c, i / 2, i % 2);
        charts << c;
        connect(c, &BarChart::clicked, this, [this, i] { enlarge(i); });
    }
    // A QStackedWidget shows the first page added to it, so adding the grid first makes it the
    // opening view.
    stack_->addWidget(grid_);
    DBChart5 = new BarChart(stack_, QStringLiteral("DBChart5"), QStringLiteral("CheckBox4"), kDesignTitle);
    stack_->addWidget(DBChart5);
    connect(DBChart5, &BarChart::clicked, this, &TRepForDet117::shrink);
    Memo1 = new QPlainTextEdit(explanation(), stack_);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("color: red"));
    stack_->addWidget(Memo1);
    connect(Image2, &QPushButton::clicked, this, [this] {
        stack_->setCurrentWidget(Memo1);
        SpeedButton1->hide();
    });
    // A text edit receives its mouse events on its viewport, so a filter on Memo1 itself would
    // miss the clicks.
    Memo1->viewport()->installEventFilter(this);
}

// chart must be an index into charts, 0 to 3. The number is remembered so that draw can refresh
// the enlarged view when a new result arrives.
void TRepForDet117::enlarge(int chart)
{
    enlarged_ = chart;
    DBChart5->setTitle(charts.at(chart)->title());
    // Before the first result, or when it has no such period, the enlarged chart is emptied so
    // that it does not keep the bars of an earlier click.
    const SellerPeriods* s = shown_ ? sellerPeriodsOf(*shown_) : nullptr;
    if (s && chart < s->periods.size())
        drawSellerShares(*DBChart5, s->periods.at(chart));
    else
        DBChart5->setBars({}, {});
    stack_->setCurrentWidget(DBChart5);
    SpeedButton1->show();
}

bool TRepForDet117::eventFilter(QObject* watched, QEvent* e)
{
    // Memo1 is null until the constructor has made it, and events may be filtered before then. The
    // print button needs no change here, since opening the explanation already hid it.
    if (Memo1 && watched == Memo1->viewport() && e->type() == QEvent::MouseButtonRelease) {
        stack_->setCurrentWidget(grid_);
    }
    return ChartWindow::eventFilter(watched, e);
}

// enlarged_ keeps its number; draw also checks which page is showing, so the old number has no
// effect while the grid is visible.
void TRepForDet117::shrink()
{
    stack_->setCurrentWidget(grid_);
    SpeedButton1->hide();
}

void TRepForDet117::draw(const reports::ReportRequest& q, const reports::ReportResult& r)
{
    // Stored before anything is drawn, because enlarge reads shown_ and would otherwise show the
    // previous result.
    shown_ = r;
    const SellerPeriods* s = sellerPeriodsOf(r);
    if (!s)
        return;
    for (int i = 0; i < s->periods.size() && i < charts.size(); ++i) {
        const SellerPeriods::Period& p = s->periods.at(i);
        drawSellerShares(*charts[i], p);
        charts[i]->setTitle(QStringLiteral("De ") + p.fromText + QStringLiteral(" a ") + p.toText + QStringLiteral(" TOT.: ") +
                            titleAmount(p.run.total) + QStringLiteral(" (") + filterCaption(q, QStringLiteral("company")) +
                            QStringLiteral(")"));
    }
    // This comes after the loop because enlarge copies the title of the small chart, which has
    // only now been set for the new result.
    if (stack_->currentWidget() == DBChart5 && enlarged_ >= 0)
        enlarge(enlarged_);
}
