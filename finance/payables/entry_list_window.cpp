/*
 * Builds the filter panel (period, entry type, situation and three party filters) and turns what
 * it shows into an EntryRows::Filter. The constructor lays the rows out from top to bottom and
 * binds each party filter to a code field of the window. The first showing proposes a period.
 * currentFilter reads the widgets and those code fields afresh at each call, so an undone or
 * changed filter counts from the next run on.
 */
#include "finance/payables/entry_list_window.h"

#include "data/dm_tab.h"
#include "ui/messages.h"
#include "ui/period_fields.h"
#include "ui/radio_group.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EntryListWindow::EntryListWindow(const QString& name, const QString& title, QWidget* parent) : StyledWindow(parent)
{
    setObjectName(name);
    Tela1 = new QWidget(this);
    Tela1->setObjectName(QStringLiteral("Tela1"));
    column_ = new QVBoxLayout(Tela1);
    auto* titleLabel = new QLabel(title, Tela1);
    titleLabel->setObjectName(QStringLiteral("TitleLabel"));
    column_->addWidget(titleLabel);
    PeriodFields::Options o;
    o.startName = QStringLiteral("D3");
    o.endName = QStringLiteral("D4");
    o.startCaption = QStringLiteral("Data inicial ");
    o.endCaption = QStringLiteral("Data final");
    o.shape = PeriodFields::Shape::Line;
    o.popupHost = Tela1;
    Period = new PeriodFields(Tela1, o);
    column_->addWidget(Period);
    auto* choices = new QHBoxLayout;
    PorDatPag = new QCheckBox(QStringLiteral("Por data de pagamento"), Tela1);
    PorDatPag->setObjectName(QStringLiteral("PorDatPag"));
    TipLanConVcto = new RadioGroup(QStringLiteral("Tipo lan."), {QStringLiteral("A Receber"), QStringLiteral("A Pagar")}, Tela1);
    TipLanConVcto->setObjectName(QStringLiteral("TipLanConVcto"));
    // Index 0 is "A Receber" and 1 is "A Pagar"; currentFilter passes the index on as the entry
    // type, so the order of the captions is part of the query.
    TipLanConVcto->setItemIndex(0);
    Op2 = new RadioGroup(QStringLiteral("Opc."), {QStringLiteral("Todos"), QStringLiteral("Aberto"), QStringLiteral("Quitados")}, Tela1);
    Op2->setObjectName(QStringLiteral("Op2"));
    Op2->setItemIndex(0);
    choices->addWidget(PorDatPag);
    choices->addWidget(TipLanConVcto);
    choices->addWidget(Op2);
    column_->addLayout(choices);
    FRep = addFilterRow(QStringLiteral("FILTRAR POR FORNECEDOR"), SpeedButton22, SpeedButton1, QStringLiteral("SpeedButton22"),
                        QStringLiteral("SpeedButton1"));
    FCli = addFilterRow(QStringLiteral("FILTRAR POR CLIENTE"), SpeedButton6, SpeedButton7, QStringLiteral("SpeedButton6"),
                        QStringLiteral("SpeedButton7"));
    FVen = addFilterRow(QStringLiteral("FILTRAR POR VENDEDOR"), SpeedButton4, SpeedButton5, QStringLiteral("SpeedButton4"),
                        QStringLiteral("SpeedButton5"));
    // The buttons and labels exist only once addFilterRow has filled the pointers, so these
    // registrations must stay below the three calls. Each code field goes in by address, and 0 in
    // it means no filter.
    filters_.add({LookupFilterKinds::company(), &CodRepFil, FRep, Period->start()}, SpeedButton22, SpeedButton1, this);
    filters_.add({LookupFilterKinds::customer(), &CodCliFil, FCli, Period->start()}, SpeedButton6, SpeedButton7, this);
    filters_.add({LookupFilterKinds::seller(), &CodVenFil, FVen, Period->start()}, SpeedButton4, SpeedButton5, this);
}

// Creates the two buttons and hands them back through the reference parameters; the label between
// them takes the spare width and starts with the no-filter text.
QLabel* EntryListWindow::addFilterRow(const QString& caption, QPushButton*& apply, QPushButton*& undo, const QString& applyName,
                                      const QString& undoName)
{
    auto* row = new QHBoxLayout;
    apply = new QPushButton(caption, Tela1);
    apply->setObjectName(applyName);
    undo = new QPushButton(QStringLiteral("Desfazer"), Tela1);
    undo->setObjectName(undoName);
    auto* label = new QLabel(QString::fromLatin1(LookupFilter::kNoFilter), Tela1);
    row->addWidget(apply);
    row->addWidget(label, 1);
    row->addWidget(undo);
    column_->addLayout(row);
    return label;
}

void EntryListWindow::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // Only the first showing proposes dates; without the flag, hiding and showing the window again
    // would overwrite the period the user typed.
    if (JaFez == 0) {
        JaFez = 1;
        Period->proposeEndingOn(QDate::currentDate(), 20);
    }
}

// On false the two dates in f have already been overwritten, so the caller must not run with it.
// The supplier and CODRED fields of f are left as the caller set them.
bool EntryListWindow::currentFilter(EntryRows::Filter& f) const
{
    f.from = Period->from();
    f.to = Period->to();
    if (!f.from.isValid() || !f.to.isValid()) {
        ShowMessageForm(QStringLiteral("Data Inválida"));
        return false;
    }
    f.byPaymentDate = PorDatPag->isChecked();
    // A group with no item chosen (a negative index) counts as its first item.
    f.tipo = qMax(0, TipLanConVcto->itemIndex());
    f.situacao = qMax(0, Op2->itemIndex());
    f.company = CodRepFil;
    f.customer = CodCliFil;
    f.seller = CodVenFil;
    return true;
}
