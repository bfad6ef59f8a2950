/*
 * Keeps the list both send windows work on: a search loads rows_, the marks are changed there, and
 * showRows redraws the whole grid from it. The grid is a view and holds no state of its own; its
 * row numbers match shown(), which is shorter than rows_ while markedOnly_ is set. sentBlank_
 * remembers which rows were loaded as already sent, until the user touches them. A derived window
 * builds its own widgets and then calls finishSetUp; the first activation fills in the period.
 */
#include "exchange/order_send_window.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "exchange/ftp_send_list.h"
#include "orders/lookups/order_outputs.h"
#include "orders/model/sales_document_kind.h"
#include "ui/calendar_popup.h"
#include "ui/grid_gesture.h"
#include "ui/messages.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The order of the titles is the column order of the cells built in showRows; a column added to
// one must be added to the other at the same place.
const QStringList& sendGridTitles()
{
    static const QStringList t{QStringLiteral("SEL"),          QStringLiteral("PEDIDO"),       QStringLiteral("DATA PEDIDO"),
                               QStringLiteral("REPRESENTADA"), QStringLiteral("CLIENTE"),      QStringLiteral("CONDIÇÃO DE PAGAMENTO"),
                               QStringLiteral("DATA ENTREGA"), QStringLiteral("DESCONTO MULT."), QStringLiteral("Qtd"),
                               QStringLiteral("ValorPedido")};
    return t;
}
const QColor kSentGreen(0x00, 0x80, 0x00);
} // namespace

// The base class is initialised before the members, so listedOpen is read before the profile is
// moved into profile_.
OrderSendWindow::OrderSendWindow(const QString& name, const QString& title, OrderSendWindowProfile profile, QWidget* parent)
    : FtpExchangeWindow(name, title, parent, profile.listedOpen), profile_(std::move(profile))
{
    TelaFiltro = new QFrame(this);
    TelaFiltro->setObjectName(QStringLiteral("TelaFiltro"));
    auto* filters = new QGridLayout(TelaFiltro);
    // Takes the pointers by reference, so that the widgets made here land in the members named by
    // the caller.
    auto filterRow = [&](int row, QPushButton*& choose, const QString& caption, QLabel*& label, QPushButton*& undo) {
        choose = new QPushButton(caption, TelaFiltro);
        label = new QLabel(QString::fromLatin1(LookupFilter::kNoFilter), TelaFiltro);
        undo = new QPushButton(QStringLiteral("Desfazer"), TelaFiltro);
        filters->addWidget(choose, row, 0);
        filters->addWidget(label, row, 1, 1, 4);
        filters->addWidget(undo, row, 5);
    };
    filterRow(0, SpeedButton22, QStringLiteral("FILTRAR POR REPRESENTADA"), FRep, SpeedButton5);
    filterRow(1, SpeedButton6, QStringLiteral("FILTRAR POR CLIENTE"), FCli, SpeedButton7);
    DatPedIni = new QLineEdit(TelaFiltro);
    DatPedIni->setObjectName(QStringLiteral("DatPedIni"));
    DatPedFin = new QLineEdit(TelaFiltro);
    DatPedFin->setObjectName(QStringLiteral("DatPedFin"));
    SpeedButton23 = new QPushButton(QStringLiteral("F2"), TelaFiltro);
    SpeedButton8 = new QPushButton(QStringLiteral("F2"), TelaFiltro);
    Mostrar = new QPushButton(profile_.searchCaption, TelaFiltro);
    Mostrar->setObjectName(QStringLiteral("Mostrar"));
    filters->addWidget(new QLabel(QStringLiteral("Data inicial"), TelaFiltro), 2, 0);
    filters->addWidget(DatPedIni, 2, 1);
    filters->addWidget(SpeedButton23, 2, 2);
    filters->addWidget(new QLabel(QStringLiteral("Data final"), TelaFiltro), 2, 3);
    filters->addWidget(DatPedFin, 2, 4);
    filters->addWidget(SpeedButton8, 2, 5);
    filters->addWidget(Mostrar, 3, 0, 1, 6);
    filters->setColumnStretch(1, 1);
    filters->setColumnStretch(4, 1);
    body()->addWidget(TelaFiltro);

    TelaGrade = new QFrame(this);
    TelaGrade->setObjectName(QStringLiteral("TelaGrade"));
    auto* grid = new QVBoxLayout(TelaGrade);
    grid->addWidget(new QLabel(QStringLiteral("PARA ENVIAR VOCÊ DEVE SELECIONAR  O(S) PEDIDO(S)   (DOIS CLIQUES)"), TelaGrade));
    DBGrid1 = new QTableWidget(0, int(sendGridTitles().size()), TelaGrade);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(sendGridTitles());
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumHeight(180);
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(DBGrid1, 1);
    auto* arrows = new QVBoxLayout;
    for (const auto& [arrow, delta] : {std::pair{Qt::UpArrow, -1}, std::pair{Qt::DownArrow, 1}}) {
        auto* b = new QToolButton(TelaGrade);
        b->setArrowType(arrow);
        b->setObjectName(delta < 0 ? QStringLiteral("RowBack") : QStringLiteral("RowForward"));
        // The init-capture copies delta, a structured binding, which lambdas could not capture by
        // plain name before C++20.
        connect(b, &QToolButton::clicked, this, [this, delta = delta] { stepGridRow(DBGrid1, delta); });
        arrows->addWidget(b);
    }
    arrows->addStretch(1);
    gridRow->addLayout(arrows);
    grid->addLayout(gridRow, 1);
    body()->addWidget(TelaGrade, 1);

    SpeedButton4 = new QPushButton(QStringLiteral("Seleciona todos"), TelaRodape);
    SpeedButton9 = new QPushButton(QStringLiteral("Tira Seleção"), TelaRodape);
    VerPed = new QPushButton(QStringLiteral("Ver pedidos"), TelaRodape);
    VerPed->setObjectName(QStringLiteral("VerPed"));
    for (QPushButton* b : {SpeedButton4, SpeedButton9, VerPed})
        footer()->addWidget(b);
    // Puts "Ver pedidos" in its state without outputs until some are handed over; VerPed must
    // exist by now.
    setOutputs(nullptr);

    // The filters hold the addresses of CodRep and CodCliFil, the same fields ListOrdersToSend
    // reads at the next search.
    filters_.add(LookupFilter{LookupFilterKinds::company(), &CodRep, FRep, DatPedIni}, SpeedButton22, SpeedButton5, this);
    filters_.add(LookupFilter{LookupFilterKinds::customer(), &CodCliFil, FCli, DatPedIni}, SpeedButton6, SpeedButton7, this);
    Cal = new CalendarPopup(this);
    Cal->addDateField(DatPedIni, SpeedButton23);
    Cal->addDateField(DatPedFin, SpeedButton8);
    connect(Mostrar, &QPushButton::clicked, this, &OrderSendWindow::ListOrdersToSend);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { toggleMark(r); });
    connect(SpeedButton4, &QPushButton::clicked, this, &OrderSendWindow::SpeedButton4Click);
    connect(SpeedButton9, &QPushButton::clicked, this, &OrderSendWindow::SpeedButton9Click);
    connect(VerPed, &QPushButton::clicked, this, &OrderSendWindow::VerPedClick);
    // Clicks on the cells reach the table's viewport, not the table itself, so the viewport is the
    // widget to watch.
    for (QWidget* w : {static_cast<QWidget*>(TelaFiltro), DBGrid1->viewport()})
        hideKeyboardOnClick(w);
}

// Not part of the constructor because a derived window's widgets do not exist yet at that time.
// Esc goes from the final date to the initial one, and from there closes the window.
void OrderSendWindow::finishSetUp()
{
    StyleFormOnCreate();
    conventions().setEscCloses(DatPedIni);
    conventions().setEscTarget(DatPedFin, DatPedIni);
    for (QFrame* f : {TelaFiltro, TelaGrade})
        RoundEditCorners(f);
}

// The period ends today and starts firstDaysBack days earlier: with 20, a first activation on the
// 31st gives the 11th to the 31st; with 0 both fields hold today.
void OrderSendWindow::firstActivation()
{
    const QDate today = QDate::currentDate();
    DatPedIni->setText(CalendarDates::toField(today.addDays(-profile_.firstDaysBack)));
    DatPedFin->setText(CalendarDates::toField(today));
    if (profile_.searchAtFirst)
        ListOrdersToSend();
}

void OrderSendWindow::setOutputs(DocumentOutputs* outputs)
{
    outputs_ = outputs;
    offerFunction(VerPed, outputs_ && outputs_->prints(SalesDocumentKind::order()), QStringLiteral("Impressão dos pedidos"));
}

// Row i of the grid is element i of this list. Code that starts from a grid row must index this
// list and not rows_, or it would hit another order in the marked-only view.
QList<Mail::SendListRow> OrderSendWindow::shown() const
{
    if (!markedOnly_)
        return rows_;
    QList<Mail::SendListRow> out;
    for (const Mail::SendListRow& r : rows_)
        if (r.sel)
            out << r;
    return out;
}

// Taken from all of rows_, whatever the grid shows at the moment.
QList<int> OrderSendWindow::marked() const
{
    return FtpSendList::marked(rows_);
}

void OrderSendWindow::showMarkedOnly(bool on)
{
    markedOnly_ = on;
    showRows();
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

void OrderSendWindow::showRows()
{
    const QList<Mail::SendListRow> rows = shown();
    const QLocale loc;
    // Silences the table's signals while the rows are torn down and rebuilt, so no slot sees a
    // half-filled grid. The block ends with the method.
    QSignalBlocker block(DBGrid1);
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const Mail::SendListRow& r = rows[i];
        // SEL has three states: "X" for marked, a single blank for loaded as already sent and
        // untouched since, and empty for unmarked by the user.
        const bool sent = !r.sel && sentBlank_.contains(r.pedido);
        const QStringList cells{r.sel ? QStringLiteral("X") : sent ? QStringLiteral(" ") : QString(),
                                QString::number(r.pedido),
                                r.dataPedido.toString(QStringLiteral("dd/MM/yyyy")),
                                r.representada,
                                r.cliente,
                                r.condicaoPagamento,
                                r.dataEntrega,
                                r.desMul,
                                loc.toString(r.qtd, 'f', 0),
                                loc.toString(r.valorPedido, 'f', 2)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c <= 1)
                item->setTextAlignment(Qt::AlignCenter);
            // A sent row turns green in full when the profile asks for it. Otherwise the SEL
            // column alone is coloured, in red.
            if (profile_.sentRowsGreen && sent)
                item->setForeground(kSentGreen);
            else if (c == 0)
                item->setForeground(Qt::red);
            DBGrid1->setItem(i, c, item);
        }
    }
}

void OrderSendWindow::ListOrdersToSend()
{
    if (!DMTab)
        return;
    markedOnly_ = false;
    FtpSendList::Filter f;
    f.from = CalendarDates::fromField(DatPedIni->text());
    f.to = CalendarDates::fromField(DatPedFin->text());
    f.company = CodRep;
    f.customer = CodCliFil;
    f.emptySenderListed = profile_.emptySenderListed;
    // Disabled while loading, because its caption shows the number of the order being read and a
    // second search must not start meanwhile.
    Mostrar->setEnabled(false);
    try {
        rows_ = FtpSendList::load(*DMTab, f, [this](int pedido) { Mostrar->setText(QString::number(pedido)); });
    } catch (const DbError& e) {
        // A failed search leaves an empty list, not the rows of the previous search under the new
        // filters.
        rows_.clear();
        Messages::plain(e.logged(), QStringLiteral("Erro"), Messages::Icon::Error);
    }
    // Rebuilt for each search: a row that arrives unmarked is one already sent. Marks the user
    // clears later do not enter this set.
    sentBlank_.clear();
    for (const Mail::SendListRow& r : rows_)
        if (!r.sel)
            sentBlank_.insert(r.pedido);
    Mostrar->setText(QStringLiteral("Executa Pesquisa"));
    Mostrar->setEnabled(true);
    showRows();
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(DBGrid1->rowCount() - 1, 0);
}

// Finds the order by its number, because the grid row may differ from the place in rows_.
// Unmarking in the marked-only view removes the row from the grid, and then no row is selected
// here.
void OrderSendWindow::toggleMark(int gridRow)
{
    const QList<Mail::SendListRow> rows = shown();
    if (gridRow < 0 || gridRow >= rows.size())
        return;
    const int pedido = rows[gridRow].pedido;
    // Once touched, the row no longer counts as sent for display: marked and unmarked again, it
    // shows an empty SEL and not the blank or the green.
    sentBlank_.remove(pedido);
    for (Mail::SendListRow& r : rows_)
        if (r.pedido == pedido)
            r.sel = !r.sel;
    showRows();
    const QList<Mail::SendListRow> now = shown();
    for (int i = 0; i < now.size(); ++i)
        if (now[i].pedido == pedido)
            DBGrid1->setCurrentCell(i, 0);
}

void OrderSendWindow::markAll(bool sel)
{
    // Returns to the full list, as the change applies to the hidden rows too.
    markedOnly_ = false;
    sentBlank_.clear();
    for (Mail::SendListRow& r : rows_)
        r.sel = sel;
    showRows();
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(DBGrid1->rowCount() - 1, 0);
}

void OrderSendWindow::SpeedButton4Click() { markAll(true); }

void OrderSendWindow::SpeedButton9Click() { markAll(false); }

void OrderSendWindow::VerPedClick()
{
    const QList<Mail::SendListRow> rows = shown();
    // The current row is -1 when nothing is selected, which the test below turns away.
    const int row = DBGrid1->currentRow();
    if (!outputs_ || row < 0 || row >= rows.size())
        return;
    // the print says why it failed
    if (DMTab)
        OrderLookups::printOnStoredLayout(*DMTab, *outputs_, SalesDocumentKind::order(), rows[row].pedido, 0, profile_.previewCaller);
}

// Returns true when the send must stop; the message is already shown by then. Restoring the full
// list is left to the caller.
bool OrderSendWindow::refuseWithoutOrders(const QList<int>& orders)
{
    if (!orders.isEmpty())
        return false;
    ShowMessageForm(QStringLiteral("NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) "));
    return true;
}
