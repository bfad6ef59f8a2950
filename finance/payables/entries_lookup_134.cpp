/*
 * Shows the instalments that match the user's filter in a grid that cannot be edited. A click on
 * Executa2 takes the filter from the base window, loads lines_ through EntryRows and rebuilds
 * model_ from it, row by row. The grid rows therefore follow the order of lines_, and both are
 * replaced in the same call.
 */
#include "finance/payables/entries_lookup_134.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "finance/payables/payables_widgets.h"
#include "finance/posting_numbers.h"
#include "ui/messages.h"
#include "ui/period_fields.h"

#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
using PayablesWidgets::dateText;
// A missing amount gives an empty cell, which keeps it apart from an amount of zero.
QString money(const std::optional<Money>& m)
{
    return m ? PostingNumbers::formatted(*m, PayablesWidgets::kListMoney) : QString();
}
}

TRepForDet134::TRepForDet134(QWidget* parent)
    : EntryListWindow(QStringLiteral("TRepForDet134"), QStringLiteral("Consulta contas a pagar / receber - 134"), parent)
{
    Executa2 = new QPushButton(QStringLiteral("Consulta"), Tela1);
    Executa2->setObjectName(QStringLiteral("Executa2"));
    column_->addWidget(Executa2);
    DBGrid7 = new QTableView(Tela1);
    DBGrid7->setObjectName(QStringLiteral("DBGrid7"));
    DBGrid7->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid7->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid7->verticalHeader()->hide();
    model_ = new QStandardItemModel(0, 12, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("It."), QStringLiteral("Título"), QStringLiteral("Nome"),
                                       QStringLiteral("CodExp"), QStringLiteral("Dt.Vcto."), QStringLiteral("Val.Tit"),
                                       QStringLiteral("Dt. Pgto."), QStringLiteral("ValorPago"), QStringLiteral("Banco"),
                                       QStringLiteral("Agencia"), QStringLiteral("Conta"), QStringLiteral("Cheque")});
    DBGrid7->setModel(model_);
    column_->addWidget(DBGrid7, 1);
    connect(Executa2, &QPushButton::clicked, this, &TRepForDet134::Executa2Click);
    resize(1100, 640);
    StyleFormOnCreate({.mainPanel = Tela1});
    // Esc steps back from the grid to the end date, then to the start date, and from there closes
    // the window.
    conventions().setEscCloses(Period->start());
    conventions().setEscTarget(Period->end(), Period->start());
    conventions().setEscTarget(DBGrid7, Period->end());
}

void TRepForDet134::Executa2Click()
{
    EntryRows::Filter f;
    // Without a usable filter the previous result stays on screen.
    if (!currentFilter(f))
        return;
    Executa2->setEnabled(false);
    try {
        lines_ = EntryRows(*DMTab).LoadLookupRows(f);
    } catch (const DbError& e) {
        // Drops the earlier result, so a failed load leaves an empty grid and not rows of another
        // filter.
        lines_.clear();
        ShowMessageForm(e.logged());
    }
    model_->setRowCount(0);
    for (const EntryRows::Line& l : lines_) {
        QList<QStandardItem*> items;
        // The order must match the twelve header labels set in the constructor.
        for (const QString& t : {QString::number(l.id), l.titulo, l.nome, l.codExp, dateText(l.vencimento),
                                 money(l.valor), dateText(l.pagamento), money(l.valorPago), l.banco, l.agencia, l.conta,
                                 l.cheque})
            items << new QStandardItem(t);
        // The model takes ownership of the items and deletes them when the rows are removed.
        model_->appendRow(items);
    }
    Executa2->setText(QStringLiteral("Consulta"));
    Executa2->setEnabled(true);
    DBGrid7->setFocus(Qt::OtherFocusReason);
}
