/*
 * Shows a small frameless dialog that offers a customer's record sheet in summary or complete
 * form. The first showing selects the customer given in CodPos, so the caller has to set it before
 * that. Each button then has sheet_ prepare its report and passes it to the preview, and database
 * and report errors end as messages, leaving the dialog open.
 */
#include "registries/customers/record_sheet_107.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "ui/button_enter.h"
#include "ui/messages.h"
#include "ui/styled_window.h"
#include "ui/window_placement.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TRepForDet107::TRepForDet107(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), sheet_(*DMTab)
{
    setObjectName(QStringLiteral("TRepForDet107"));
    pressButtonsOnEnter(this); // Enter presses the focused button, as in the styled windows
    setWindowTitle(QStringLiteral("KalumetQuib"));
    setFixedSize(646, 250);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setText(QStringLiteral("X"));
    Image1->setToolTip(QStringLiteral("Fechar"));
    Image1->setAutoRaise(true);
    top->addWidget(Image1);
    outer->addLayout(top);
    SpeedButton2 = new QPushButton(QStringLiteral("Resumida"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1 = new QPushButton(QStringLiteral("Completa"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    for (QPushButton* b : {SpeedButton2, SpeedButton1}) {
        // In a QDialog an auto-default button can answer Enter without having the focus; turning
        // that off leaves Enter to the focused button.
        b->setAutoDefault(false);
        b->setMinimumHeight(50);
        outer->addWidget(b);
    }
    outer->addStretch(1);
    connect(Image1, &QToolButton::clicked, this, &QDialog::close);
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet107::SpeedButton2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet107::SpeedButton1Click);
    WindowPlacement::centreOnScreen(this);
}

// Qt sends a show event at each showing, so the once-only work is guarded in FormActivate().
void TRepForDet107::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void TRepForDet107::FormActivate()
{
    if (JaFez == 1)
        return;
    // Set before the customer is read, so a failed read is reported once and is not tried again at
    // the next showing.
    JaFez = 1;
    RoundEditCorners(this);
    try {
        sheet_.selectCustomer(CodPos);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet107::SpeedButton2Click()
{
    try {
        // The code passed here fetches the sub-records, while the customer's own data come from
        // the row selected at the first showing.
        report::showPreview(sheet_.summary(CodPos), this);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    } catch (const report::ReportError& e) {
        ShowMessageForm(e.message());
    }
}

void TRepForDet107::SpeedButton1Click()
{
    try {
        report::showPreview(sheet_.complete(), this);
        // complete() works from QCli's current row, so the code it found there is taken over and a
        // later summary asks for the same customer. If preparing or previewing throws, CodPos
        // keeps its old value.
        CodPos = sheet_.CodPos;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    } catch (const report::ReportError& e) {
        ShowMessageForm(e.message());
    }
}
