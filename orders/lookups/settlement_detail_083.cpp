/*
 * Builds and drives the settlement window: four editable grids over one SettlementDetail, with
 * labels and buttons around them. The constructor makes the models, then the grids that use them,
 * then the signal connections; data is loaded at the first show, once the caller has set Pedido.
 * Loading goes through detail_, which leaves its rows in the shared queries of DMTab, and
 * refreshGrids copies those into the models. Button handlers call detail_, refill what the action
 * changed and report through message boxes. Cursor moves, written cells and Enter keep the carrier
 * and quantity labels in step with the invoice grid.
 */
#include "orders/lookups/settlement_detail_083.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "ui/grid_columns.h"
#include "ui/form_widgets.h"
#include "ui/keyed_rows_model.h"
#include "ui/messages.h"
#include "ui/user_action.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Col = KeyedRowsModel::Column;

// The third value of an entry is its number of decimals, so amounts, percentages and the quantity
// carry 2.
QList<Col> headerColumns()
{
    return {{QStringLiteral("VALORPEDIDO"), QStringLiteral("Valor pedido"), 2},
            {QStringLiteral("VALORENTREGUE"), QStringLiteral("Valor entregue"), 2},
            {QStringLiteral("VALORCOMISSAO"), QStringLiteral("Valor comissão"), 2},
            {QStringLiteral("SALDOPEDIDO"), QStringLiteral("Saldo pedido"), 2},
            {QStringLiteral("PERCOMREP"), QStringLiteral("Perc. com. rep."), 2},
            {QStringLiteral("PERCOMVEN"), QStringLiteral("Per. com. ven."), 2},
            {QStringLiteral("CONDICAOPAGAMENTO"), QStringLiteral("Cond. pgto.")},
            {QStringLiteral("QTDTOTAL"), QStringLiteral("Qtd. tot."), 2}};
}

// CODCLI has to stay first: buildInstalments narrows column 0 and connectGrids turns the cursor
// away from it, both by position and not by field name.
QList<Col> instalmentColumns()
{
    return {{QStringLiteral("CODCLI"), QStringLiteral("CODCLI"), -1, false},
            {QStringLiteral("TITULO"), QStringLiteral("Título")},
            {QStringLiteral("DATAVENCIMENTO"), QStringLiteral("Dt. vcto.")},
            {QStringLiteral("VALOR"), QStringLiteral("Valor"), 2},
            {QStringLiteral("NF"), QStringLiteral("N.f.")},
            {QStringLiteral("DATAPAGAMENTO"), QStringLiteral("Data pgto.")},
            {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento")},
            {QStringLiteral("SITUACAO"), QStringLiteral("0 = aberto"), -1, true, Qt::AlignCenter}};
}

// QTDFAT starts with 2 decimals, but refreshGrids sets them again by this field name once the
// company's casaDecimal is known. REP is not a column, yet BitBtn2Click reads it from the row
// through field().
QList<Col> invoiceColumns()
{
    return {{QStringLiteral("NF"), QStringLiteral("N.f.")},
            {QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), -1, true, Qt::AlignCenter},
            {QStringLiteral("DATAPEDIDO"), QStringLiteral("Dt. pedido")},
            {QStringLiteral("DATAFATURAMENTO"), QStringLiteral("Dt. faturamento")},
            {QStringLiteral("VALOR"), QStringLiteral("Valor"), 2},
            {QStringLiteral("QTDFAT"), QStringLiteral("Qtd. fatur."), 2},
            {QStringLiteral("CODTRA"), QStringLiteral("Cod. transp.")}};
}

// SEQ is not listed although BitBtn1Click needs it as half of the delete key; it is read by field
// name from the row.
QList<Col> commissionColumns()
{
    return {{QStringLiteral("PEDIDO"), QStringLiteral("Pedido"), -1, false},
            {QStringLiteral("NF"), QStringLiteral("Titulo"), -1, true, Qt::AlignCenter},
            {QStringLiteral("DATAMOVIMENTO"), QStringLiteral("Data movim.")},
            {QStringLiteral("COMISSAOVENDEDOR"), QStringLiteral("Comis. vend."), 2},
            {QStringLiteral("CODIGOVENDEDOR"), QStringLiteral("Cod. vend.")}};
}

// The view does not own the model, whose parent is the window. The model must exist already,
// because connectGrids uses the selection model that setModel creates.
QTableView* settlementGrid(QWidget* parent, const char* name, KeyedRowsModel* model)
{
    auto* g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setModel(model);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing over a cell starts an edit too, not only a double click or the edit key.
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(22);
    return g;
}

// The object name matches the member name, so a control can be looked up by it.
QLabel* settlementLabel(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A name: cut at the width its row gives it, never widening the window.
QLabel* nameLabel(QWidget* parent, const char* name)
{
    QLabel* l = settlementLabel(parent, name);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // With the Ignored policy the text no longer gives the label any width of its own, so this
    // floor keeps a narrow window from squeezing the name away.
    l->setMinimumWidth(120);
    return l;
}

// Called from the constructor's initializer list, so without an open DMTab the DbError leaves the
// constructor before any control is built, and the caller has to expect it. The reference returned
// is kept by detail_ for as long as the window lives.
TDMTab& settlementData()
{
    if (!DMTab)
        throw DbError(QStringLiteral("OS DADOS NÃO ESTÃO ABERTOS"));
    return *DMTab;
}

} // namespace

// Nothing is read from the order here: Pedido is still 0 until the caller sets it, so the load
// waits for showEvent. detail_ has to be built before the body runs, as instalmentEdit() is asked
// of the object while the other three edits are static.
TRepForDet083::TRepForDet083(QWidget* parent) : StyledWindow(parent), detail_(settlementData(), session())
{
    setObjectName(QStringLiteral("RepForDet083"));
    // Without a frame there is no title bar to close from, hence the "X" button and the Esc
    // shortcut.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xD7, 0xD7, 0xD7));
    setPalette(pal);

    // The models come before the builders, which hand them to the grids.
    header_ = new KeyedRowsModel(SettlementDetail::headerEdit(), headerColumns(), this);
    instalments_ = new KeyedRowsModel(detail_.instalmentEdit(), instalmentColumns(), this);
    invoices_ = new KeyedRowsModel(SettlementDetail::invoiceEdit(), invoiceColumns(), this);
    commissions_ = new KeyedRowsModel(SettlementDetail::commissionEdit(), commissionColumns(), this);

    auto* root = new QVBoxLayout(this);
    buildNames(root);
    buildHeaderRow(root);
    auto* body = new QHBoxLayout;
    // Spare width is shared 5 to 6 between the instalments and the right-hand side: of 1030 pixels
    // about 468 and 562, before margins and spacing.
    body->addLayout(buildInstalments(), 5);
    auto* right = new QVBoxLayout;
    buildInvoices(right);
    buildCommissions(right);
    body->addLayout(right, 6);
    root->addLayout(body, 1);
    // Connecting comes after all the builders, since it uses the buttons and grids they assign.
    connectButtons();
    connectGrids();

    resize(1030, 535);
    WindowStyle style;
    style.fontSize10 = true;
    style.scaleToScreen = false;
    StyleFormOnCreate(style);
}

// The company, seller, order and customer names, and the closing "X".
void TRepForDet083::buildNames(QVBoxLayout* root)
{
    auto* names = new QGridLayout;
    NomRep = nameLabel(this, "NomRep");
    NomVen = nameLabel(this, "NomVen");
    PedNom = settlementLabel(this, "PedNom");
    NomCli = nameLabel(this, "NomCli");
    NomCli->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SpeedButton1 = FormWidgets::button(this, "SpeedButton1", QStringLiteral("X"), false);
    SpeedButton1->setToolTip(QStringLiteral("Fecha"));
    names->addWidget(NomRep, 0, 0);
    names->addWidget(PedNom, 0, 1, Qt::AlignCenter);
    names->addWidget(NomCli, 0, 2);
    names->addWidget(SpeedButton1, 0, 3);
    names->addWidget(NomVen, 1, 0);
    // Equal stretch on both name columns keeps the order number near the middle however long the
    // names are.
    names->setColumnStretch(0, 1);
    names->setColumnStretch(2, 1);
    root->addLayout(names);
}

// The order's header row and its status button.
void TRepForDet083::buildHeaderRow(QVBoxLayout* root)
{
    auto* head = new QHBoxLayout;
    DBGrid1 = settlementGrid(this, "DBGrid1", header_);
    GridColumns::holdRows(DBGrid1, 1);
    head->addWidget(DBGrid1, 1);
    auto* status = new QVBoxLayout;
    Label5 = settlementLabel(this, "Label5", QStringLiteral("Sit. ped.(clique para mudar)"));
    // "ABERTO" is only the starting text; FormActivate replaces it with the stored status, or
    // blanks it when that cannot be read.
    BitBtnStatus = FormWidgets::button(this, "BitBtnStatus", QStringLiteral("ABERTO"));
    status->addWidget(Label5);
    status->addWidget(BitBtnStatus);
    head->addLayout(status);
    root->addLayout(head);
}

// The customer's instalments and their buttons.
QVBoxLayout* TRepForDet083::buildInstalments()
{
    auto* left = new QVBoxLayout;
    Label1 = settlementLabel(this, "Label1", QStringLiteral("Débito do cliente - (ordem: Nf/Data vcto./Título)"));
    DBGridDebCli = settlementGrid(this, "DBGridDebCli", instalments_);
    // CODCLI stays in the model but is reduced to a 2 pixel sliver.
    DBGridDebCli->setColumnWidth(0, 2);
    left->addWidget(Label1);
    left->addWidget(DBGridDebCli, 1);
    auto* debButtons = new QHBoxLayout;
    Abre = FormWidgets::button(this, "Abre", QStringLiteral("Abre mais um titulo"));
    BitBtn3 = FormWidgets::button(this, "BitBtn3", QStringLiteral("Ordena"));
    DelDeb = FormWidgets::button(this, "DelDeb", QStringLiteral("DELETA DÉBITO CLIENTE"));
    for (QPushButton* b : {Abre, BitBtn3, DelDeb})
        debButtons->addWidget(b);
    left->addLayout(debButtons);
    return left;
}

// The invoices with their buttons, the quantities invoiced and the carrier.
void TRepForDet083::buildInvoices(QVBoxLayout* right)
{
    Label3 = settlementLabel(this, "Label3", QStringLiteral("Notas lançadas "));
    DBGrid3 = settlementGrid(this, "DBGrid3", invoices_);
    right->addWidget(Label3);
    right->addWidget(DBGrid3, 1);
    auto* nfButtons = new QHBoxLayout;
    BitBtn2 = FormWidgets::button(this, "BitBtn2", QStringLiteral("E S T O R N A   N O T  A"));
    BitBtn4 = FormWidgets::button(this, "BitBtn4", QStringLiteral("Visualiza nota fiscal do xml"));
    nfButtons->addWidget(BitBtn2);
    nfButtons->addWidget(BitBtn4);
    right->addLayout(nfButtons);
    auto* qty = new QHBoxLayout;
    TotQtd = settlementLabel(this, "TotQtd", QStringLiteral("Tot.qtd.fat.: "));
    SaldoQtd = settlementLabel(this, "SaldoQtd", QStringLiteral("Saldo  qtd.: "));
    NomTra = nameLabel(this, "NomTra");
    qty->addWidget(TotQtd);
    qty->addWidget(SaldoQtd);
    qty->addWidget(NomTra, 1);
    right->addLayout(qty);
}

// The seller's commission movements and "DELETA COMISSÃO".
void TRepForDet083::buildCommissions(QVBoxLayout* right)
{
    Label2 = settlementLabel(this, "Label2", QStringLiteral("Comissão do vendedor"));
    DBGrid2 = settlementGrid(this, "DBGrid2", commissions_);
    right->addWidget(Label2);
    right->addWidget(DBGrid2, 1);
    BitBtn1 = FormWidgets::button(this, "BitBtn1", QStringLiteral("DELETA COMISSÃO"));
    right->addWidget(BitBtn1, 0, Qt::AlignLeft);
}

void TRepForDet083::connectButtons()
{
    connect(BitBtn2, &QPushButton::clicked, this, &TRepForDet083::BitBtn2Click);
    connect(Abre, &QPushButton::clicked, this, &TRepForDet083::AbreClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TRepForDet083::BitBtn3Click);
    connect(DelDeb, &QPushButton::clicked, this, &TRepForDet083::DelDebClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TRepForDet083::BitBtn1Click);
    connect(BitBtnStatus, &QPushButton::clicked, this, &TRepForDet083::BitBtnStatusClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TRepForDet083::BitBtn4Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &QWidget::close);
    // Esc anywhere closes: the window sees the key before its controls
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
}

// The carrier follows the invoice row; a written cell moves on to the next column.
void TRepForDet083::connectGrids()
{
    // This and the next connection belong to the selection model each grid has now. Giving a grid
    // another model later creates a new selection model, and these handlers would no longer follow
    // its cursor.
    connect(DBGrid3->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowInvoiceCarrier(); });
    connect(DBGridDebCli->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& now) {
        // the customer column is not entered
        if (now.column() == 0)
            DBGridDebCli->setCurrentIndex(instalments_->index(now.row(), 1));
    });
    // Connected before the loop below, so after an invoice cell is written the quantities are
    // worked out first and the cursor moves afterwards.
    connect(invoices_, &KeyedRowsModel::written, this, [this] { ShowInvoicedQuantities(); });
    for (QTableView* g : {DBGrid1, DBGridDebCli, DBGrid3, DBGrid2}) {
        g->installEventFilter(this);
        // The cast holds because settlementGrid gave each of these four grids a KeyedRowsModel; a
        // grid with another kind of model must not join the list.
        connect(static_cast<KeyedRowsModel*>(g->model()), &KeyedRowsModel::written, this, [this, g] { nextColumn(g); });
    }
}

// A window can be shown more than once, for instance after being minimized, so JaFez limits the
// loading to the first time.
void TRepForDet083::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    if (!JaFez)
        FormActivate();
}

void TRepForDet083::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    StyledWindow::keyPressEvent(e);
}

void TRepForDet083::FormActivate()
{
    // Set before the work starts, so that a show event arriving while a message box is open does
    // not begin a second load.
    JaFez = 1;
    RoundEditCorners(this);
    LoadSettlementData();
    // LoadSettlementData selects the last invoice, which may already have put that invoice's
    // carrier in the label. Clearing it afterwards lets the order's own carrier be the one shown
    // on opening, or a blank when its name cannot be read.
    NomTra->clear();
    if (const auto name = detail_.carrierName(detail_.carrier))
        NomTra->setText(*name);
    // unread, the order would be shown as not posted: said, and no status shown
    if (!runUserAction([&] { showStatus(detail_.lancado()); }))
        BitBtnStatus->setText(QString());
    ShowInvoicedQuantities();
    // The load leaves the last instalment current in the query; the grid follows it, in column 1
    // because column 0 is not entered.
    if (instalments_->rowCount() > 0)
        DBGridDebCli->setCurrentIndex(instalments_->index(instalments_->rowCount() - 1, 1));
    DBGridDebCli->setFocus(Qt::OtherFocusReason);
}

// Fills the models from the shared queries as they stand, without asking detail_ to load the order
// again. It therefore has to follow whatever changed those queries.
void TRepForDet083::refreshGrids()
{
    if (!DMTab)
        return;
    header_->load(DMTab->Q(QStringLiteral("QCapPed")));
    instalments_->load(DMTab->Q(QStringLiteral("QDebCli")));
    invoices_->load(DMTab->Q(QStringLiteral("QNfPed")));
    commissions_->load(DMTab->Q(QStringLiteral("QComVen")));
    // With casaDecimal 1 the invoiced quantities show no decimals; any other value gives 2. This
    // is the same rule the quantity labels follow.
    const int decimals = detail_.casaDecimal == 1 ? 0 : 2;
    invoices_->setDecimals(QStringLiteral("QTDFAT"), decimals);
    // Moving to the last invoice also fires currentChanged, which brings in that invoice's
    // carrier.
    if (invoices_->rowCount() > 0)
        DBGrid3->setCurrentIndex(invoices_->index(invoices_->rowCount() - 1, 0));
}

// A failed load is reported, and the labels and grids are then still drawn from what detail_ and
// the queries hold. The status button and the quantity labels are not touched here, so callers
// refresh them where needed.
void TRepForDet083::LoadSettlementData()
{
    try {
        detail_.load(Pedido);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    PedNom->setText(detail_.pedNom());
    NomRep->setText(detail_.nomRep);
    NomVen->setText(detail_.nomVen);
    NomCli->setText(detail_.nomCli);
    refreshGrids();
}

void TRepForDet083::ShowInvoicedQuantities()
{
    runUserAction([&] {
        // Both texts are computed before either label changes, so a failure leaves the previous
        // pair in place rather than one new and one old figure.
        const SettlementDetail::Quantities q = detail_.quantities();
        TotQtd->setText(q.totQtd);
        SaldoQtd->setText(q.saldoQtd);
    });
}

void TRepForDet083::ShowInvoiceCarrier()
{
    const int row = DBGrid3->currentIndex().row();
    const int codTra = invoices_->field(row, QStringLiteral("CODTRA")).toInt();
    // An invoice without a carrier leaves the label alone: moving from one with CODTRA 7 to one
    // with 0 keeps the name of carrier 7. A name that cannot be read has the same effect.
    if (codTra == 0)
        return;
    if (const auto name = detail_.carrierName(codTra))
        NomTra->setText(*name);
}

// Only draws the status and stores nothing. 2 gives a red "FECHADO"; 1, 0 or anything else gives a
// navy "ABERTO".
void TRepForDet083::showStatus(int lancado)
{
    const QColor c = SettlementDetail::isClosed(lancado) ? QColor(Qt::red) : QColor(0, 0, 0x80);
    BitBtnStatus->setText(SettlementDetail::statusText(lancado));
    for (QWidget* w : {static_cast<QWidget*>(BitBtnStatus), static_cast<QWidget*>(Label5)}) {
        QPalette p = w->palette();
        // The button takes its text colour from ButtonText and the label from WindowText; setting
        // both roles lets one loop serve both.
        p.setColor(QPalette::ButtonText, c);
        p.setColor(QPalette::WindowText, c);
        w->setPalette(p);
    }
}

void TRepForDet083::nextColumn(QTableView* grid)
{
    const QModelIndex at = grid->currentIndex();
    if (!at.isValid())
        return;
    // Stops at the last column instead of wrapping to the next row: with seven columns, 2 goes to
    // 3 but 6 stays at 6.
    const int next = std::min(at.column() + 1, grid->model()->columnCount() - 1);
    grid->setCurrentIndex(grid->model()->index(at.row(), next));
}

bool TRepForDet083::eventFilter(QObject* watched, QEvent* event)
{
    auto* grid = qobject_cast<QTableView*>(watched);
    if (grid && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            nextColumn(grid);
            // Enter can be pressed without a cell having been written, in which case the written
            // signal does not come, so the invoice labels are refreshed here as well.
            if (grid == DBGrid3) {
                ShowInvoicedQuantities();
                ShowInvoiceCarrier();
            }
            // The key is consumed, so the table does not act on Enter a second time.
            return true;
        }
    }
    return StyledWindow::eventFilter(watched, event);
}

// The key is copied out of the row before reverse() runs, because that loads the order again and
// the row may no longer be there. No try is needed, as reverse() reports failure in its outcome.
void TRepForDet083::BitBtn2Click()
{
    const int row = DBGrid3->currentIndex().row();
    if (row < 0 || row >= invoices_->rowCount()) {
        ShowMessageForm(SettlementDetail::notSelectedMessage());
        return;
    }
    InvoiceKey k;
    k.rep = invoices_->field(row, QStringLiteral("REP")).toInt();
    k.nf = invoices_->field(row, QStringLiteral("NF")).toString();
    k.pedido = invoices_->field(row, QStringLiteral("PEDIDO")).toInt();
    const InvoiceReversal::Outcome out = detail_.reverse(k);
    // For these two outcomes the status is drawn as open directly, without reading it back.
    if (out.status == InvoiceReversal::Status::Reversed || out.status == InvoiceReversal::Status::OrderNotUpdated)
        showStatus(1);
    // Done whatever the outcome, since the order has been loaded again; the message comes last,
    // over grids that are already up to date.
    refreshGrids();
    ShowInvoicedQuantities();
    if (!out.message.isEmpty())
        ShowMessageForm(out.message);
}

void TRepForDet083::AbreClick()
{
    try {
        detail_.addInstalment();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    // Only the instalments changed, so the other grids keep their rows and cursor.
    instalments_->load(DMTab->Q(QStringLiteral("QDebCli")));
    // The list is now in key order and the new instalment has the company's highest number (after
    // 41 it gets 42), so it is the last row. The cursor goes there ready for typing.
    if (instalments_->rowCount() > 0)
        DBGridDebCli->setCurrentIndex(instalments_->index(instalments_->rowCount() - 1, 1));
    DBGridDebCli->setFocus(Qt::OtherFocusReason);
}

// Loading again is what sorts: it brings back the order by invoice, due date and bill after
// AbreClick left the instalments in key order.
void TRepForDet083::BitBtn3Click()
{
    LoadSettlementData();
}

// The two field names must be given in the order in which the remove method takes its arguments,
// because both are plain ints and a swap would still compile. The keys are read by name from the
// model, so they need not be visible columns.
void TRepForDet083::deleteCurrentRow(QTableView* grid, KeyedRowsModel* rows, const QString& first, const QString& second,
                                     bool (SettlementDetail::*remove)(int, int), bool messageFirst)
{
    // A grid without a current cell gives row -1, and the click then does nothing.
    const int row = grid->currentIndex().row();
    if (row < 0 || row >= rows->rowCount())
        return;
    try {
        (detail_.*remove)(rows->field(row, first).toInt(), rows->field(row, second).toInt());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    // The message box blocks, so with messageFirst the user still sees the old rows behind it, and
    // the reload follows once it is dismissed.
    if (messageFirst)
        ShowMessageForm(QStringLiteral("REGISTRO EXCLUÍDO"));
    LoadSettlementData();
    if (!messageFirst)
        ShowMessageForm(QStringLiteral("REGISTRO EXCLUÍDO"));
    grid->setFocus(Qt::OtherFocusReason);
}

// An instalment is identified by company and sequence number, not by the order; the message comes
// before the reload.
void TRepForDet083::DelDebClick()
{
    deleteCurrentRow(DBGridDebCli, instalments_, QStringLiteral("REPRESENTADA"), QStringLiteral("SEQ"),
                     &SettlementDetail::deleteInstalment, true);
}

// A commission movement is identified by order and sequence number; here the reload comes first
// and the message after it.
void TRepForDet083::BitBtn1Click()
{
    deleteCurrentRow(DBGrid2, commissions_, QStringLiteral("PEDIDO"), QStringLiteral("SEQ"), &SettlementDetail::deleteCommission,
                     false);
}

// A stored 0 becomes 1 on the first click, which still reads "ABERTO"; the next click makes it 2,
// "FECHADO". When the change fails the button keeps the status it showed.
void TRepForDet083::BitBtnStatusClick()
{
    try {
        showStatus(detail_.switchStatus());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    // The switch concerns the order itself, so only the header row is refilled.
    header_->load(DMTab->Q(QStringLiteral("QCapPed")));
}

void TRepForDet083::BitBtn4Click()
{
    const int row = DBGrid3->currentIndex().row();
    const QVariant nf = invoices_->field(row, QStringLiteral("NF"));
    // A null NF is passed on as an empty string. previewXml() does not throw and explains a
    // refusal in its message, so an empty message means there is nothing to tell.
    const SettlementDetail::Preview p = detail_.previewXml(nf.isNull() ? QString() : nf.toString());
    if (!p.message.isEmpty())
        ShowMessageForm(p.message);
}
