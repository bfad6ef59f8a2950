/*
 * Lets the user pick a period and preview the customers to call back in it, or open the
 * telemarketing log of the customer in CODCLI. The constructor builds the controls, connects the
 * two buttons and sets both dates to today. The preview button checks the dates first and hands
 * the list query to the previewer, while the other passes CODCLI on to a log window of its own.
 */
#include "tools/telemarketing_returns_141.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "tools/telemarketing_log_140.h"
#include "tools/tools_templates.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/period_fields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet141::TRepForDet141(QWidget* parent) : StyledWindow(parent), log_(*DMTab)
{
    setObjectName(QStringLiteral("TRepForDet141"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    SpeedButton2 = FormWidgets::button(this, "SpeedButton2", QStringLiteral("Telemarketing"));
    outer->addWidget(SpeedButton2);
    outer->addWidget(new QLabel(QStringLiteral("____________________________Visualiza retorno no período "
                                               "_____________________________"),
                                this));
    PeriodFields::Options o;
    o.startName = QStringLiteral("DatIni");
    o.endName = QStringLiteral("DatFin");
    o.startCaption = QStringLiteral("Dt.inicial da pesquisa");
    o.endCaption = QStringLiteral("Dt. final da pesquisa");
    o.calendar = false;
    o.check = PeriodFields::Check::Blank;
    o.shape = PeriodFields::Shape::Line;
    period = new PeriodFields(this, o);
    outer->addWidget(period);
    SpeedButton9 = FormWidgets::button(this, "SpeedButton9", QStringLiteral("Visualiza/Imprime"));
    outer->addWidget(SpeedButton9);
    connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet141::SpeedButton9Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet141::SpeedButton2Click);
    resize(560, 260);
    StyleFormOnCreate();
    // Esc leaves the window from the first date, while from the second it goes back to the first.
    conventions().setEscCloses(period->start());
    conventions().setEscTarget(period->end(), period->start());
    const QDate today = QDate::currentDate();
    period->setDates(today, today);
}

void TRepForDet141::SpeedButton9Click()
{
    const QDate from = period->from(), to = period->to();
    // One unreadable date is enough to stop here, before a query runs; the focus goes to the first
    // date even when the second is the wrong one.
    if (!from.isValid() || !to.isValid()) {
        ShowMessageForm(TelemarketingLog::invalidPeriodMessage());
        period->start()->setFocus(Qt::OtherFocusReason);
        return;
    }
    previewShown([&](const QString& agency) { return log_.returnList(from, to, agency); }, this);
}

void TRepForDet141::SpeedButton2Click()
{
    // CODCLI must be set before exec(), because the log is loaded when the window is first
    // activated.
    TRepForDet140 w(this);
    w.CODCLI = CODCLI;
    w.exec();
}
