/*
 * Builds a window that lists the orders of a period and opens the settlement detail of the chosen
 * one. The search bar's signals and the first show lead to a read through CycleOrders, and
 * showRows puts the result into `rows_` and the grid together, so a grid row number is also the
 * index into `rows_`. Moving the cursor reopens the shared queries and fills the two name fields.
 * Opening the detail ends in a fresh listing, so pointers into `rows_` must not be kept across it.
 */
#include "orders/lookups/order_cycle_082.h"
#include "orders/store/lookup_reads.h"
#include "orders/store/shared_header_query.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/lookups/order_list_search_bar.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs.h"
#include "platform/core/money.h"
#include "platform/report/display_format.h"
#include "ui/calendar_popup.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

TRepForDet082::TRepForDet082(QWidget* parent) : StyledWindow(parent)
{
    setObjectName(QStringLiteral("RepForDet082"));
    const OrderListDescriptor& d = OrderListDescriptor::cycle082();
    setWindowTitle(d.caption);
    auto* root = new QVBoxLayout(this);
    bar = new OrderListSearchBar(d, this);
    bar->setSearchCaption(QStringLiteral("Executar Pesquisa"));
    bar->setNumberLength(6);
    root->addWidget(bar);
    root->addWidget(new QLabel(QStringLiteral("<ENTER> ou Clque no registro posicionado para <ACESSAR DETALHES>"), this));
    const QStringList titles{QStringLiteral("PEDIDO"),      QStringLiteral("DataPedido"), QStringLiteral("Vl.Pedido"),
                             QStringLiteral("Vl.Entregue"), QStringLiteral("Saldo Ped."), QStringLiteral("LAN")};
    DBGrid1 = new QTableWidget(0, int(titles.size()), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(titles);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    root->addWidget(DBGrid1, 1);
    auto* names = new QHBoxLayout;
    NomRep = new QLineEdit(this);
    NomCli = new QLineEdit(this);
    for (QLineEdit* e : {NomRep, NomCli}) {
        e->setReadOnly(true);
        e->setFrame(false);
        names->addWidget(e);
    }
    root->addLayout(names);
    auto* foot = new QHBoxLayout;
    VerPed = new QPushButton(QStringLiteral("Ver pedidos"), this);
    VerPed->setEnabled(false);
    AceDet = new QPushButton(QStringLiteral("Ciclo de pedido"), this);
    foot->addWidget(VerPed);
    foot->addWidget(AceDet);
    foot->addStretch(1);
    root->addLayout(foot);

    connect(bar, &OrderListSearchBar::searchAsked, this, [this] {
        ListCycleOrders();
        DBGrid1->setFocus(Qt::OtherFocusReason);
    });
    connect(bar, &OrderListSearchBar::numberLeft, this, &TRepForDet082::GoToOrderNumber);
    // Emptying the number lists the period in the bar again, which after a successful number
    // search is the single day of the order found.
    connect(bar, &OrderListSearchBar::numberChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            ListCycleOrders();
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { ShowOrderNames(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { AceDetClick(); });
    connect(AceDet, &QPushButton::clicked, this, &TRepForDet082::AceDetClick);
    connect(VerPed, &QPushButton::clicked, this, &TRepForDet082::VerPedClick);
    // The grid holds the focus after a listing, so its key presses have to be caught in
    // eventFilter before the table handles them.
    DBGrid1->installEventFilter(this);

    resize(1000, 620);
    StyleFormOnCreate();
    bar->searchKeys(conventions(), false);
}

void TRepForDet082::setOutputs(DocumentOutputs* outputs)
{
    outputs_ = outputs;
    // The button starts disabled and works only with outputs that can print the order kind;
    // passing null disables it again.
    VerPed->setEnabled(outputs_ && outputs_->prints(SalesDocumentKind::order()));
}

void TRepForDet082::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // Only the first show sets the period and lists; a window hidden and shown again keeps its
    // period, rows and cursor.
    if (JaFez)
        return;
    JaFez = 1;
    bar->resetPeriod(QDate::currentDate());
    ListCycleOrders();
    if (rows_.isEmpty())
        bar->focusPeriodStart();
    else
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

// The pointer leads into `rows_` and holds only until showRows replaces the list. Without a
// current row the grid reports -1 and the result is null.
const CycleOrder* TRepForDet082::current() const
{
    const int i = DBGrid1->currentRow();
    return i >= 0 && i < rows_.size() ? &rows_.at(i) : nullptr;
}

void TRepForDet082::showRows(QList<CycleOrder> rows)
{
    rows_ = std::move(rows);
    // Filling the grid and placing the cursor would emit currentCellChanged and start the database
    // reads of ShowOrderNames midway. With the signals blocked, those reads run once, through the
    // explicit call at the end.
    QSignalBlocker block(DBGrid1);
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(rows_.size()));
    auto money = [](double v) { return report::formatNumber(Money::fromDouble(v), QStringLiteral("###,###,##0.00")); };
    for (int i = 0; i < rows_.size(); ++i) {
        const CycleOrder& r = rows_.at(i);
        const QStringList cells{QString::number(r.pedido), CalendarDates::toField(r.dataPedido), money(r.valorPedido),
                                money(r.valorEntregue), money(r.saldoPedido), QString::number(r.lancado)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* it = new QTableWidgetItem(cells[c]);
            it->setTextAlignment(c == 0 || c == 5 ? Qt::AlignCenter : c == 1 ? Qt::AlignLeft | Qt::AlignVCenter
                                                                              : Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, c, it);
        }
    }
    if (!rows_.isEmpty())
        DBGrid1->setCurrentCell(int(rows_.size()) - 1, 0);
    ShowOrderNames();
}

void TRepForDet082::ListCycleOrders()
{
    if (!DMTab)
        return;
    // After a DbError this list is still empty, so the message is followed by an empty grid and
    // not by the rows of the previous search.
    QList<CycleOrder> rows;
    try {
        const OrderListQuery q = bar->query();
        rows = CycleOrders::list(*DMTab, q.from, q.to, q.company, q.customer);
    } catch (const DbError& e) {
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
    showRows(std::move(rows));
}

void TRepForDet082::ShowOrderNames()
{
    const CycleOrder* r = current();
    if (!r || !DMTab)
        return;
    try {
        ReopenSharedHeader(*DMTab, r->pedido);
        if (r->codigoCliente == 0)
            return; // the names of the order shown before stay
        // Both queries are opened before either field is written, so a failed open leaves the
        // previous pair of names together.
        SharedQuery& cli = LookupReads::openCustomer(*DMTab, r->codigoCliente);
        SharedQuery& rep = LookupReads::openCompany(*DMTab, r->codigoFornecedor);
        NomCli->setText(cli.text(QStringLiteral("NOME")));
        NomRep->setText(rep.text(QStringLiteral("NOME")));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet082::GoToOrderNumber()
{
    bool ok = false;
    const int n = bar->number().trimmed().toInt(&ok);
    // Text that is no integer, an empty field included, leaves the list and the period untouched.
    if (!ok || !DMTab)
        return;
    QList<CycleOrder> rows;
    if (!runUserAction([&] { rows = CycleOrders::byNumber(*DMTab, n); }))
        return;
    // Both ends of the period take the date of the order found, so a later ListCycleOrders, such
    // as the one after the settlement detail, reads that day. Without a match the period stays and
    // the grid is emptied.
    if (!rows.isEmpty()) {
        bar->setPeriodStartText(CalendarDates::toField(rows.first().dataPedido));
        bar->setPeriodEndText(CalendarDates::toField(rows.first().dataPedido));
    }
    showRows(std::move(rows));
}

void TRepForDet082::AceDetClick()
{
    const CycleOrder* r = current();
    const QString detail = QStringLiteral("TRepForDet083");
    if (!r || !windowRegistry().isAvailable(detail))
        return;
    ShowOrderNames();
    // The number is copied because the setup callback should not depend on `r`, which dangles once
    // a listing replaces `rows_`.
    const int pedido = r->pedido;
    windowRegistry().showModal(detail, [pedido](QWidget* w) { w->setProperty("Pedido", pedido); });
    // Reads the figures again after the detail closes. showRows then puts the cursor on the last
    // row, not on the order just opened.
    ListCycleOrders();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TRepForDet082::VerPedClick()
{
    const CycleOrder* r = current();
    if (!r || !outputs_)
        return;
    ShowOrderNames();
    int layout = 0;
    // Read after ShowOrderNames has reopened the order's shared queries; without a data module the
    // layout stays 0.
    if (DMTab)
        layout = DMTab->Q(QStringLiteral("QRep")).integer(QStringLiteral("TIPORELATORIO"));
    const OutputOutcome o = outputs_->print(SalesDocumentKind::order(), 0, {r->pedido, r->codigoFornecedor, layout});
    if (!o.done && !o.said && !o.reason.isEmpty()) // a print that fails says so itself
        ShowMessageForm(o.reason);
}

bool TRepForDet082::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            AceDetClick();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            bar->focusNumber();
            return true;
        }
        // Keys typed on the grid edit the bar's number: with "12" there, the key 3 makes "123" and
        // Backspace makes "12" again. Returning true keeps the table from also acting on the key.
        if (k->key() == Qt::Key_Backspace) {
            QString t = bar->number();
            t.chop(1);
            bar->setNumber(t);
            return true;
        }
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0).isDigit()) {
            bar->setNumber(bar->number() + t);
            return true;
        }
    }
    return StyledWindow::eventFilter(watched, event);
}
