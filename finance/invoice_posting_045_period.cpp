/*
 * Builds the form for the company code and the search period, fills in a default period and reads
 * the company filter back as a number.
 */
#include "finance/invoice_posting_045_period.h"

#include "finance/invoice_posting_045_parts.h"
#include "ui/form_widgets.h"
#include "ui/period_fields.h"
#include "ui/registry_fields.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

PeriodSearchPanel045::PeriodSearchPanel045(QWidget* parent)
{
    TelaRep = new QFrame(parent);
    TelaRep->setObjectName(QStringLiteral("TelaRep"));
    auto* form = new QFormLayout(TelaRep);
    CodigoRep = RegistryFields::digitsEdit(TelaRep, QStringLiteral("CodigoRep"), 6);
    auto* repRow = new QHBoxLayout;
    repRow->addWidget(CodigoRep);
    SpeedButton7 = FormWidgets::button(TelaRep, "SpeedButton7", QStringLiteral("F2"), false);
    repRow->addWidget(SpeedButton7);
    LRDebCli = posting045::namedLabel(TelaRep, "LRDebCli");
    repRow->addWidget(LRDebCli, 1);
    form->addRow(QStringLiteral("Representada"), repRow);
    PeriodFields::Options po;
    po.startName = QStringLiteral("DatIni");
    po.endName = QStringLiteral("DatFin");
    po.startCaption = QStringLiteral("Dt.inicial da pesquisa");
    po.endCaption = QStringLiteral("Dt. final da pesquisa");
    po.calendar = false;
    po.check = PeriodFields::Check::Blank;
    Period = new PeriodFields(TelaRep, po);
    // These point at the edits `Period` holds, so they can be set only once it is built.
    DatIni = Period->start();
    DatFin = Period->end();
    form->addRow(Period);
    BitBtn3 = FormWidgets::button(TelaRep, "BitBtn3", QStringLiteral("Busca"));
    form->addRow(QString(), BitBtn3);
}

void PeriodSearchPanel045::proposeLastYear()
{
    // Read once, so both dates count from the same day even if midnight passes between the two
    // lines.
    const QDate today = QDate::currentDate();
    // `addMonths` falls back to the last day of a shorter month: from 29/02/2024 the start is
    // 28/02/2023.
    DatIni->setText(today.addMonths(-12).toString(QStringLiteral("dd/MM/yyyy")));
    DatFin->setText(today.toString(QStringLiteral("dd/MM/yyyy")));
}

int PeriodSearchPanel045::companyFilter() const
{
    bool ok = false;
    // `toInt` fails on a blank field, so blank gives 0, the same as a typed 0; " 45 " gives 45.
    const int code = CodigoRep->text().trimmed().toInt(&ok);
    return ok ? code : 0;
}
