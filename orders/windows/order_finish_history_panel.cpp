/*
 * Searches a customer's earlier documents, lists them in a grid and shows the note of the row
 * under the cursor. search() fills history_ and then the grid from it, row for row, so a grid row
 * number indexes history_ directly and current() can hand the page the record behind the chosen
 * row. AnosAtras, the span searched, is set by showYears() or by the "Faz" button, and search()
 * uses whatever it holds. The transfer and preview buttons only emit signals.
 */
#include "orders/windows/order_finish_history_panel.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/windows/key_table.h"
#include "orders/windows/order_finish_panels.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The kind is kept by reference, so it must outlive the panel.
CustomerHistoryPanel::CustomerHistoryPanel(QWidget* parent, const SalesDocumentKind& kind, QWidget* returnTo)
    : FinishFloatingPanel(parent, "TelHis", returnTo), kind_(kind)
{
    auto* hl = new QVBoxLayout(this);
    hl->addWidget(new QLabel(QStringLiteral("HISTÓRICO DO CLIENTE"), this));
    DBGrid4 = FinishPanels::grid(this, "DBGrid4",
                                 {QStringLiteral("PEDIDO"), QStringLiteral("DATA PEDIDO"), QStringLiteral("Cond.pgto."),
                                  QStringLiteral("ValPed"), QStringLiteral("TRANSP."), QStringLiteral("FRETE"),
                                  QStringLiteral("DATA ENTREGA"), QStringLiteral("DESCONTO MULT."), QStringLiteral("FormaPagamento")});
    hl->addWidget(DBGrid4, 1);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(70);
    hl->addWidget(DBMemo1);
    auto* hb = new QHBoxLayout;
    SpeedButton47 = FinishPanels::button(this, hb, "SpeedButton47", QStringLiteral("Transfere condição de pagamento"));
    SpeedButton48 = FinishPanels::button(this, hb, "SpeedButton48", QStringLiteral("Transfere observação"));
    SpeedButton68 = FinishPanels::button(this, hb, "SpeedButton68", QStringLiteral("Transfere transportadora e frete"));
    SpeedButton50 = FinishPanels::button(this, hb, "SpeedButton50", QStringLiteral("Visualiza o pedido do histórico"));
    SpeedButton49 = FinishPanels::button(this, hb, "SpeedButton49", QStringLiteral("RETORNA"));
    hl->addLayout(hb);
    auto* yl = new QHBoxLayout;
    yl->addWidget(new QLabel(QStringLiteral("Num.de anos que vc deseja a pesquisa"), this));
    APes = FormWidgets::numberEdit(this, "APes", 8, false);
    yl->addWidget(APes);
    SpeedButton89 = FormWidgets::button(this, "SpeedButton89", QStringLiteral("Faz"));
    yl->addWidget(SpeedButton89);
    yl->addStretch();
    hl->addLayout(yl);
    resize(900, 420);

    // The first argument is the new current row, -1 when there is none; row() then gives null and
    // the note is emptied.
    connect(DBGrid4, &QTableWidget::currentCellChanged, this, [this](int r) {
        const CustomerOrderHistory::Row* h = row(r);
        DBMemo1->setPlainText(h ? h->observacao : QString());
    });
    connect(SpeedButton47, &QPushButton::clicked, this, &CustomerHistoryPanel::transferConditionRequested);
    connect(SpeedButton48, &QPushButton::clicked, this, &CustomerHistoryPanel::transferNoteRequested);
    connect(SpeedButton68, &QPushButton::clicked, this, &CustomerHistoryPanel::transferCarrierRequested);
    connect(SpeedButton49, &QPushButton::clicked, this, &CustomerHistoryPanel::closePanel);
    connect(SpeedButton89, &QPushButton::clicked, this, [this] {
        // Set before the signal, so that a directly connected slot calling search() already uses
        // the new span.
        AnosAtras = CustomerOrderHistory::yearsFromText(APes->text());
        emit searchRequested();
    });
    connect(SpeedButton50, &QPushButton::clicked, this, &CustomerHistoryPanel::previewRequested);
}

// A kind with historyYears of 5 sets AnosAtras to 5 and hides the field and its button. With 0 the
// span keeps its last value, 1 at first, and both controls show so it can be changed.
void CustomerHistoryPanel::showYears()
{
    const bool ownKind = kind_.finish.historyYears > 0;
    if (ownKind)
        AnosAtras = kind_.finish.historyYears;
    APes->setText(QString::number(AnosAtras));
    APes->setVisible(!ownKind);
    SpeedButton89->setVisible(!ownKind);
}

void CustomerHistoryPanel::search(int shown, int customer, int company)
{
    const bool ownKind = kind_.finish.historyYears > 0;
    try {
        // the customer's orders (the document shown left out only when it is one of them), or the
        // kind's own documents
        const SalesDocumentKind& listed = ownKind ? kind_ : SalesDocumentKind::order();
        history_ = CustomerOrderHistory(*DMTab, listed)
                       .search(ownKind || kind_.finish.historyHoldsShown ? shown : 0, customer, company, AnosAtras,
                               QDate::currentDate());
    } catch (const DbError& e) {
        // The failed search never reached the assignment, so history_ still matches the rows in
        // the grid.
        ShowMessageForm(e.logged());
        return;
    }
    // Values are written the Brazilian way whatever the system's locale: 1234.5 shows as
    // "1.234,50". A document without a value gets an empty cell, which keeps it apart from a zero.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    DBGrid4->setRowCount(int(history_.size()));
    for (int i = 0; i < history_.size(); ++i) {
        const auto& h = history_[i];
        // These nine cells follow the order of the nine column titles given to DBGrid4 in the
        // constructor; a column added or moved in one place must be changed in the other.
        const QStringList cells{QString::number(h.pedido), h.dataPedido.toString(QStringLiteral("dd/MM/yyyy")),
                                h.condicaoPagamento, h.valPed ? br.toString(h.valPed->toDouble(), 'f', 2) : QString(),
                                h.transp, h.frete, h.dataEntrega, h.desMul, h.formaPagamento};
        for (int c = 0; c < cells.size(); ++c)
            DBGrid4->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    // A search that finds nothing still opens the panel, with an empty grid.
    FloatingPanel::open(this, {0, 0}, DBGrid4);
    if (!history_.isEmpty())
        DBGrid4->setCurrentCell(0, 0);
}

// Only the note is cleared. history_ and the grid's rows stay, so current() can still answer after
// the panel has closed.
void CustomerHistoryPanel::closePanel()
{
    hide();
    DBMemo1->clear();
    returnTo_->setFocus();
}

// The pointer leads into history_, so it holds only until the next successful search replaces the
// list. A row of -1 or one past the end gives null.
const CustomerOrderHistory::Row* CustomerHistoryPanel::row(int r) const
{
    return r >= 0 && r < history_.size() ? &history_[r] : nullptr;
}

const CustomerOrderHistory::Row* CustomerHistoryPanel::current() const { return row(DBGrid4->currentRow()); }

void CustomerHistoryPanel::setPreviewAvailable(bool available) { SpeedButton50->setEnabled(available); }

// Escape in the years field goes back to the grid, and Escape in the grid closes the panel. Enter
// in the years field moves to "Faz" without starting a search.
void CustomerHistoryPanel::takeKeys(KeyTable& keys)
{
    keys.take(DBGrid4, {Qt::Key_Escape}, [this] { closePanel(); });
    keys.take(APes, {Qt::Key_Escape}, [this] { DBGrid4->setFocus(); });
    keys.take(APes, {Qt::Key_Return, Qt::Key_Enter}, [this] { SpeedButton89->setFocus(); });
}

QList<QWidget*> CustomerHistoryPanel::watched() const { return {DBGrid4, APes}; }
