/*
 * Asks for a movement type and a period, and prints the balance on request. The window computes
 * nothing itself: ExecutaClick checks the dates, has FinancialBalance build the rows and prepare
 * the pages, and opens the preview. Failures at any of these steps end in a message, with the
 * window still open and the button usable again.
 */
#include "finance/payables/financial_balance_137.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "finance/payables/payables_templates.h"
#include "platform/report/report_preview.h"
#include "ui/messages.h"
#include "ui/period_fields.h"
#include "ui/radio_group.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRepForDet137::TRepForDet137(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("TRepForDet137"));
    auto* Tela1 = new QWidget(this);
    Tela1->setObjectName(QStringLiteral("Tela1"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Tela1);
    auto* lay = new QVBoxLayout(Tela1);
    auto* title = new QLabel(QStringLiteral("Balancete financeiro - 137"), Tela1);
    title->setObjectName(QStringLiteral("TitleLabel"));
    lay->addWidget(title);
    // The captions must stay in the order of FinancialBalance::Movement, because the chosen index
    // is cast to it: 1 is "Previsto" and Forecast.
    TipFin = new RadioGroup(QStringLiteral("Tipo de movmento financeiro"),
                            {QStringLiteral("Todos"), QStringLiteral("Previsto"), QStringLiteral("Realizado")}, Tela1);
    TipFin->setObjectName(QStringLiteral("TipFin"));
    TipFin->setItemIndex(0);
    lay->addWidget(TipFin);
    PeriodFields::Options o;
    o.startName = QStringLiteral("D3");
    o.endName = QStringLiteral("D4");
    o.popupHost = Tela1;
    Period = new PeriodFields(Tela1, o);
    lay->addWidget(Period);
    Executa = new QPushButton(QStringLiteral("IMPRIMIR"), Tela1);
    Executa->setObjectName(QStringLiteral("Executa"));
    lay->addWidget(Executa);
    lay->addStretch();
    connect(Executa, &QPushButton::clicked, this, &TRepForDet137::ExecutaClick);
    resize(520, 360);
    StyleFormOnCreate({.mainPanel = Tela1});
    conventions().setEscCloses(Period->start());
    conventions().setEscTarget(Period->end(), Period->start());
}

void TRepForDet137::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // A show event comes each time the window is shown; the flag limits the proposal to the first,
    // so dates typed since then are kept.
    if (JaFez == 0) {
        JaFez = 1;
        Period->proposeEndingOn(QDate::currentDate(), 20);
    }
}

void TRepForDet137::ExecutaClick()
{
    const QDate from = Period->from(), to = Period->to();
    if (!from.isValid() || !to.isValid()) {
        ShowMessageForm(QStringLiteral("Data Inválida"));
        return;
    }
    // Disabled while the balance is built, so that another click cannot start a second run.
    Executa->setEnabled(false);
    try {
        FinancialBalance balance(*DMTab);
        // An index of -1, which would mean no choice, becomes 0 and so All.
        const auto movement = FinancialBalance::Movement(qMax(0, TipFin->itemIndex()));
        const auto rows = balance.BuildBalance(from, to, movement);
        const report::PreparedReport pages = balance.prepare(rows, Period->periodText(), movement, payablesAgencyName(*DMTab));
        // Enabled before the preview opens, not after it. An exception earlier on skips this line,
        // which is why both handlers enable the button too.
        Executa->setEnabled(true);
        report::showPreview(pages, this);
    } catch (const DbError& e) {
        Executa->setEnabled(true);
        ShowMessageForm(e.logged());
    } catch (const std::exception& e) {
        Executa->setEnabled(true);
        ShowMessageForm(QString::fromUtf8(e.what()));
    }
}
