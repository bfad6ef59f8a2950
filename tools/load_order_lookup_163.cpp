/*
 * Lists the load orders stored in a period and lets the current one be previewed or deleted. Both
 * the opening of the window and the search button go through ListLoadOrders, which fills rows_ and
 * then the grid, so grid row r stands for rows_[r]. The preview and the deletion rely on that
 * match: they take the grid's current row, check it against rows_ and hand the load order's number
 * to LoadOrders.
 */
#include "tools/load_order_lookup_163.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "tools/tools_templates.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/period_fields.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// DMTab is dereferenced in the initializer list, so the data module must exist before this window
// is created.
TRepForDet163::TRepForDet163(QWidget* parent) : StyledWindow(parent), orders_(*DMTab)
{
    setObjectName(QStringLiteral("TRepForDet163"));
    setWindowTitle(QStringLiteral("KalumetQuib"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(FormWidgets::windowTitle(this, QStringLiteral("Consulta ordem de carga - 163")));
    auto* search = new QHBoxLayout;
    PeriodFields::Options po;
    po.startDaysBack = 20;
    period = new PeriodFields(this, po);
    search->addWidget(period);
    Executa = FormWidgets::button(this, "Executa", QStringLiteral("Executa Pesquisa"));
    search->addWidget(Executa);
    search->addStretch(1);
    outer->addLayout(search);
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Ordem Carga"), QStringLiteral("Data"), QStringLiteral("Pedido Cliente..")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    outer->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    VerPed = FormWidgets::button(this, "VerPed", QStringLiteral("Ver Ordem de Carga"));
    SpeedButton1 = FormWidgets::button(this, "SpeedButton1", QStringLiteral("Deleta Ordem de Carga"));
    SpeedButton4 = FormWidgets::button(this, "SpeedButton4", QStringLiteral("Seleciona todos"));
    SpeedButton9 = FormWidgets::button(this, "SpeedButton9", QStringLiteral("Tira Seleção"));
    for (QPushButton* b : {VerPed, SpeedButton1, SpeedButton4, SpeedButton9})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(Executa, &QPushButton::clicked, this, &TRepForDet163::ListLoadOrders);
    connect(VerPed, &QPushButton::clicked, this, &TRepForDet163::VerPedClick);
    // The signal's row and column are dropped, because VerPedClick works from the current row,
    // which the double click has already set.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { VerPedClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet163::SpeedButton1Click);
    // the list carries no mark: they select every row and none
    connect(SpeedButton4, &QPushButton::clicked, DBGrid1, &QTableWidget::selectAll);
    connect(SpeedButton9, &QPushButton::clicked, DBGrid1, &QTableWidget::clearSelection);
    resize(900, 600);
    StyleFormOnCreate();
    conventions().setEscCloses(period->start());
    period->proposeEndingOn(QDate::currentDate(), 20);
    // The tables come before the first listing, which selects from OrdCar. A failure is shown and
    // the listing is still tried, reporting its own error if it fails too.
    try {
        orders_.ensureTables();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    ListLoadOrders();
}

void TRepForDet163::ListLoadOrders()
{
    try {
        rows_ = orders_.list(period->from(), period->to());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        // After a failed query the list is emptied, so the grid shows no rows of an earlier period
        // as if they belonged to this one.
        rows_.clear();
    }
    DBGrid1->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        DBGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(rows_[r].number)));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(rows_[r].data.toString(QStringLiteral("dd/MM/yyyy"))));
        DBGrid1->setItem(r, 2, new QTableWidgetItem(rows_[r].pedNomCli));
    }
    // The list comes sorted by number, so the row made current is the highest load order number of
    // the period.
    if (!rows_.isEmpty())
        DBGrid1->setCurrentCell(int(rows_.size()) - 1, 0);
}

void TRepForDet163::VerPedClick()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= rows_.size())
        return;
    const int number = rows_[r].number;
    // Print::Stored gives the printout without the quantity sums. The lambda receives the agency
    // name from previewShown and builds the report from the stored rows.
    previewShown([&](const QString& agency) { return orders_.printout(number, agency, LoadOrders::Print::Stored); }, this);
}

// Deletes the load order of the current row alone, however many rows are selected. An answer other
// than Yes deletes nothing. The list is read again in either case, and also after an error, so it
// shows what the database then holds.
void TRepForDet163::SpeedButton1Click()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= rows_.size())
        return;
    if (Messages::ask(QStringLiteral("Elimina Registro?"), Messages::Buttons::YesNoCancel) == Messages::Answer::Yes) {
        try {
            orders_.remove(rows_[r].number);
        } catch (const DbError& e) {
            ShowMessageForm(QStringLiteral("A ORDEM DE CARGA NÃO FOI ELIMINADA\n") + e.logged());
        }
    }
    ListLoadOrders();
}
