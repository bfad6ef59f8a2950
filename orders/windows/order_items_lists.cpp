/*
 * Builds the items page's floating side panels on a host widget and moves their contents between
 * grids, shared lists and the page. The openers reuse a panel already made on the host or create
 * one, then hand it the page's context, whose callbacks carry the results back. Typed quantities
 * go from the grid into lists held in one state object on the host, so they outlast a hidden
 * panel. A list import that stops at a product sets a waiting flag there and shows a strip of the
 * remaining rows; after a line is stored, continueListImport asks for the next row of that same
 * list. Database errors while a list is built are shown as a message and the panel is not opened.
 */
#include "orders/windows/order_items_lists.h"

#include "orders/calc/order_items_sizes.h"
#include "orders/store/order_items_product.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/option_string.h"
#include "ui/grid_columns.h"
#include "ui/floating_panel.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

namespace {
// Ties the plain state struct to Qt's parent-child ownership: as a child of the host it is deleted
// with the host, and the lists go with it.
class ItemListsHolder : public QObject {
public:
    using QObject::QObject;
    ItemListsState state;
};

const QColor kListRed(Qt::red);
const QColor kListGreen(0, 128, 0);

// Builds a cell that is read-only unless asked otherwise: leaving out ItemIsEditable blocks
// editing whatever edit triggers the table has. The new item has no owner until setItem hands it
// to a table, which then deletes it when it is replaced or the table goes.
QTableWidgetItem* listCell(const QString& text, bool editable = false)
{
    auto* it = new QTableWidgetItem(text);
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable)
        f |= Qt::ItemIsEditable;
    it->setFlags(f);
    return it;
}

// Both lists use the same panel class, so the type alone cannot tell them apart and the kind
// decides. At most one panel per kind is made on a host this way, and its grid and context are
// reused at the next opening.
QuickListPanel* quickListPanel(QWidget* host, ListImport::Kind kind)
{
    for (QuickListPanel* p : host->findChildren<QuickListPanel*>(Qt::FindDirectChildrenOnly))
        if (p->kind() == kind)
            return p;
    return new QuickListPanel(host, kind);
}

ImportStrip* importStrip(QWidget* host)
{
    if (auto* s = itemPanel<ImportStrip>(host))
        return s;
    return new ImportStrip(host);
}
}

ItemListsState& itemListsState(QWidget* host)
{
    // The lookup depends on the object name: the holder class has no Q_OBJECT macro, so by type
    // alone it would match other QObject children. The name set on creation below must therefore
    // stay equal to the one searched for here. The reference returned is valid as long as the host
    // lives.
    auto* h = host->findChild<ItemListsHolder*>(QStringLiteral("ItemListsState"), Qt::FindDirectChildrenOnly);
    if (!h) {
        h = new ItemListsHolder(host);
        h->setObjectName(QStringLiteral("ItemListsState"));
    }
    return h->state;
}

// --- best-seller and launch panels -----------------------------------------------------------

QuickListPanel::QuickListPanel(QWidget* host, ListImport::Kind kind) : QFrame(host), kind_(kind)
{
    const bool ranking = kind == ListImport::Kind::Ranking;
    setObjectName(ranking ? QStringLiteral("TelRan") : QStringLiteral("TelLan"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    title = new QLabel(ranking ? QStringLiteral("Produtos mais vendidos nos últimos 6 meses") : QStringLiteral("LANÇAMENTOS"), this);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    v->addWidget(title);
    auto* green = new QLabel(QStringLiteral("Em verde indica que o item ja foi lançado no pedido"), this);
    green->setStyleSheet(QStringLiteral("color: rgb(0,128,0)"));
    auto* red = new QLabel(QStringLiteral("Em vermlho sigifica que o produto não existe no cadastro de produtos e nao serão importados"), this);
    red->setStyleSheet(QStringLiteral("color: red"));
    v->addWidget(green);
    v->addWidget(red);
    v->addWidget(new QLabel(QStringLiteral("Coloque a  quantidade  no campo QTDIMP  para importar para os pedidos"), this));
    v->addWidget(new QLabel(QStringLiteral("Clique em IMPORTAR PARA O PEDIDO - Serão importados os QTDIMP diferente de zero"), this));
    grid = new QTableWidget(0, 6, this);
    grid->setObjectName(ranking ? QStringLiteral("DBGrid6") : QStringLiteral("DBGrid10"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("Qtd"), QStringLiteral("QtdImp"),
                                     QStringLiteral("Descricao"), QStringLiteral("Data"), QStringLiteral("Preco")});
    grid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    GridColumns::fitToContents(grid);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setMinimumHeight(220);
    v->addWidget(grid, 1);
    auto* h = new QHBoxLayout;
    ParaCima = new QPushButton(QStringLiteral("▲"), this);
    ParaCima->setObjectName(ranking ? QStringLiteral("ParaCima") : QStringLiteral("SpeedButton86"));
    ParaBaixo = new QPushButton(QStringLiteral("▼"), this);
    ParaBaixo->setObjectName(ranking ? QStringLiteral("ParaBaixo") : QStringLiteral("SpeedButton87"));
    Mostra = new QCheckBox(QStringLiteral("Mostrar sómente os protudos que comprou"), this);
    Mostra->setObjectName(ranking ? QStringLiteral("Mostra") : QStringLiteral("CheckBox1"));
    Importa = new QPushButton(QStringLiteral("IMPORTAR PARA O PEDIDO"), this);
    Importa->setObjectName(ranking ? QStringLiteral("SpeedButton70") : QStringLiteral("SpeedButton85"));
    Cancela = new QPushButton(QStringLiteral("CANCELA"), this);
    Cancela->setObjectName(ranking ? QStringLiteral("SpeedButton72") : QStringLiteral("SpeedButton84"));
    h->addWidget(ParaCima);
    h->addWidget(ParaBaixo);
    h->addWidget(Mostra);
    h->addStretch();
    h->addWidget(Importa);
    h->addWidget(Cancela);
    v->addLayout(h);
    // Connected to clicked, which setChecked does not emit. The code can therefore reset the box
    // in open, importClick and MostraClick without running the handler again.
    connect(Mostra, &QCheckBox::clicked, this, &QuickListPanel::MostraClick);
    connect(ParaCima, &QPushButton::clicked, this, &QuickListPanel::ParaCimaClick);
    connect(ParaBaixo, &QPushButton::clicked, this, &QuickListPanel::ParaBaixoClick);
    connect(Importa, &QPushButton::clicked, this, &QuickListPanel::importClick);
    connect(Cancela, &QPushButton::clicked, this, &QuickListPanel::cancelClick);
    // A child widget that was not hidden explicitly would appear together with its parent, so the
    // panel starts hidden and waits for open.
    hide();
}

// Looks the list up in the host's state at each call instead of keeping a copy, so the panel, the
// import and the strip work on the same rows.
QuickList& QuickListPanel::list()
{
    ItemListsState& s = itemListsState(parentWidget());
    return kind_ == ListImport::Kind::Ranking ? s.ranking : s.launches;
}

// Works in two passes so that it is all or nothing: the first reads the visible cells, the second
// writes them to the list. A refused cell in row 3 therefore leaves rows 0 to 2 of the list
// unchanged too. Callers must stop on false, because the grid then holds text the list does not
// have.
bool QuickListPanel::takeTypedQuantities()
{
    QList<int> typed;
    for (int r = 0; r < grid->rowCount() && r < shown_.size(); ++r) {
        const QTableWidgetItem* it = grid->item(r, 2);
        const std::optional<Money> q = SizeGrid::count(it ? it->text() : QString());
        // The upper bound keeps the cast to int below from overflowing. The refused cell becomes
        // current and takes the focus, with its text left for correction.
        if (!q || *q > Money::fromInt(std::numeric_limits<int>::max())) {
            ShowMessageForm(Money::unreadMessage(grid->horizontalHeaderItem(2)->text(), it->text()));
            grid->setCurrentCell(r, 2);
            grid->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // raw() counts in units of 1/kScale, so the division gives back the whole count: a raw
        // value of 12 times kScale is stored as 12.
        typed << int(q->raw() / Money::kScale);
    }
    QuickList& l = list();
    // A grid row is not a list index when the view is filtered. With shown_ holding 2 and 5, the
    // quantity typed in grid row 1 goes to rows()[5].
    for (int r = 0; r < typed.size(); ++r)
        l.rows()[shown_[r]].qtdImp = typed[r];
    return true;
}

// Redraws the grid from the list and renews shown_, the map from grid row to list index. Cell text
// not yet taken by takeTypedQuantities is lost here, so the handlers that can follow typing call
// that first.
void QuickListPanel::refresh()
{
    const QuickList& l = list();
    shown_ = l.view();
    // Stays in force until the method returns, so neither the filling nor the final choice of the
    // current cell makes the grid emit signals.
    QSignalBlocker block(grid);
    grid->setRowCount(int(shown_.size()));
    for (int r = 0; r < shown_.size(); ++r) {
        const QuickListRow& row = l.rows()[shown_[r]];
        // The quantity is rounded for display alone: 2.5 shows as 3 while the row keeps 2.5.
        // QtdImp, at index 2, is the one column made editable below, and takeTypedQuantities reads
        // that same index.
        const QStringList texts{row.produto, row.qtd.rounded(0, Money::Rounding::HalfAwayFromZero).toString(0), QString::number(row.qtdImp), row.descricao,
                                row.data, row.preco.toString(2)};
        const QuickList::Mark m = QuickList::mark(row);
        for (int c = 0; c < texts.size(); ++c) {
            QTableWidgetItem* it = listCell(texts[c], c == 2);
            if (m == QuickList::Mark::Missing)
                it->setForeground(kListRed);
            else if (m == QuickList::Mark::Entered)
                it->setForeground(kListGreen);
            grid->setItem(r, c, it);
        }
    }
    if (!shown_.isEmpty())
        grid->setCurrentCell(int(shown_.size()) - 1, 2); // the largest quantity
}

// Yes shows the kept list with its quantities and the bought-only filter off. No falls out of the
// switch to the rebuild below, which replaces the list. Any other answer returns without opening
// the panel.
void QuickListPanel::open(const ItemPanelContext& ctx)
{
    ctx_ = ctx;
    QuickList& l = list();
    if (l.keepOrRebuild() == QuickList::Keep::Ask) {
        switch (Messages::ask(keepQuestion(), Messages::Buttons::YesNoCancel)) {
        case Messages::Answer::Yes:
            l.setOnlyBought(false);
            Mostra->setChecked(false);
            refresh();
            FloatingPanel::open(this, {0, 0}, grid);
            return;
        case Messages::Answer::No:
            break;
        default:
            return;
        }
    }
    try {
        const PurchaseRanking::Request req{ctx.order, ctx.company, ctx.customer, QDate::currentDate()};
        PurchaseRanking pr(*ctx.dm, *ctx.kind);
        // The query runs before replace is called, so when it throws the previous list is still
        // whole.
        l.replace(kind_ == ListImport::Kind::Ranking ? pr.ranking(req) : pr.launches(req));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    Mostra->setChecked(false);
    refresh();
    FloatingPanel::open(this, {0, 0}, grid);
}

// The click has already flipped the box when this runs, hence the flip back on refusal. Quantities
// are taken before the filter changes, because refresh renews shown_ and the typed rows could no
// longer be matched to the list.
void QuickListPanel::MostraClick()
{
    if (!takeTypedQuantities()) {
        Mostra->setChecked(!Mostra->isChecked()); // the list stays as shown, the text kept
        return;
    }
    list().setOnlyBought(Mostra->isChecked());
    refresh();
}

void QuickListPanel::ParaCimaClick()
{
    // Keeps the current column, so a user in QtdImp stays in it; on the first row nothing happens.
    if (grid->currentRow() > 0)
        grid->setCurrentCell(grid->currentRow() - 1, grid->currentColumn());
}

void QuickListPanel::ParaBaixoClick()
{
    if (grid->currentRow() + 1 < grid->rowCount())
        grid->setCurrentCell(grid->currentRow() + 1, grid->currentColumn());
}

// Takes the quantities first, since the import reads the list and not the grid. An empty stopCode
// means the run ended without needing the user, and the page goes back to the product code;
// otherwise the host's state records that an import waits.
void QuickListPanel::importClick()
{
    if (!takeTypedQuantities())
        return;
    hide();
    Mostra->setChecked(false);
    QWidget* host = parentWidget();
    const ListImport::Result res = ListImport(ctx_).run(list(), kind_);
    if (!res.stopCode.isEmpty()) {
        // The rest follows one row per saved item, from this list.
        ItemListsState& s = itemListsState(host);
        s.fazImp = true;
        // Must be set before waiting() is called below, because waiting() picks the list by this
        // value. A stopped launches import would otherwise show and continue the best sellers.
        s.continueFrom = kind_;
        ImportStrip* strip = importStrip(host);
        strip->refresh(s.waiting());
        FloatingPanel::open(strip, {0, 0});
    } else if (ctx_.toCode) {
        ctx_.toCode(kind_ == ListImport::Kind::Ranking); // the walk is over: the next product
    }
    // Redraws the hidden grid from the list as it stands after the run.
    refresh();
}

// Cancelling leaves the import undone but still stores the typed quantities in the list, so they
// are there if the user later chooses to keep it. An unreadable quantity keeps the panel open.
void QuickListPanel::cancelClick()
{
    if (!takeTypedQuantities())
        return;
    hide();
    if (ctx_.toCode)
        ctx_.toCode(false);
}

// --- import strip ----------------------------------------------------------------------------

ImportStrip::ImportStrip(QWidget* host) : QFrame(host)
{
    setObjectName(QStringLiteral("TelaLanTam"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    grid = new QTableWidget(0, 2, this);
    grid->setObjectName(QStringLiteral("DBGrid7"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Produto"), QStringLiteral("QtdImp")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFixedSize(260, 120);
    v->addWidget(grid);
    hide();
}

// Takes whichever list is waiting, launches included, despite the parameter's name. importOrder
// gives indexes into rows(): with 4 and 1, strip row 0 shows rows()[4] and row 1 shows rows()[1].
void ImportStrip::refresh(const QuickList& ranking)
{
    const QList<int> order = ranking.importOrder();
    grid->setRowCount(int(order.size()));
    for (int r = 0; r < order.size(); ++r) {
        const QuickListRow& row = ranking.rows()[order[r]];
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* it = listCell(c == 0 ? row.produto : QString::number(row.qtdImp));
            if (QuickList::mark(row) == QuickList::Mark::Missing)
                it->setForeground(kListRed);
            else if (QuickList::mark(row) == QuickList::Mark::Entered)
                it->setForeground(kListGreen);
            grid->setItem(r, c, it);
        }
    }
}

// --- group prices ----------------------------------------------------------------------------

GroupPricePanel::GroupPricePanel(QWidget* host) : QFrame(host)
{
    setObjectName(QStringLiteral("TelPreGru"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    Label75 = new QLabel(QStringLiteral("Preço praticado com clientes do grupo: "), this);
    v->addWidget(Label75);
    DBGrid9 = new QTableWidget(0, 5, this);
    DBGrid9->setObjectName(QStringLiteral("DBGrid9"));
    DBGrid9->setHorizontalHeaderLabels({QStringLiteral("NomCli"), QStringLiteral("PreUni (s/ipi)"), QStringLiteral("Preço"),
                                        QStringLiteral("Pedido"), QStringLiteral("DataPedido")});
    DBGrid9->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid9->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid9->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid9->setMinimumSize(560, 180);
    // The filter sees Enter and Esc before the table handles them, which lets them choose a price
    // or leave.
    DBGrid9->installEventFilter(this);
    v->addWidget(DBGrid9, 1);
    v->addWidget(new QLabel(QStringLiteral("ESC - sai sem alterar preço do produto "), this));
    v->addWidget(new QLabel(QStringLiteral("ENTER - altera preço do produto"), this));
    Sair = new QPushButton(QStringLiteral("Sair"), this);
    v->addWidget(Sair, 0, Qt::AlignRight);
    connect(Sair, &QPushButton::clicked, this, &GroupPricePanel::leave);
    hide();
}

// Keeps its own copy of the rows, in grid order, so choose can use the grid row as an index. The
// name hides QWidget::show() for calls through a GroupPricePanel pointer.
void GroupPricePanel::show(const ItemPanelContext& ctx, const GroupPrices& prices)
{
    ctx_ = ctx;
    rows_ = prices.rows;
    Label75->setText(prices.title);
    DBGrid9->setRowCount(int(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        const GroupPriceRow& g = rows_[r];
        // An order number of 0 and an invalid date are shown as blank cells.
        const QStringList t{g.nomCli, g.preUni.toString(2), g.valDig.toString(2),
                            g.pedido == 0 ? QString() : QString::number(g.pedido),
                            g.dataPedido.isValid() ? g.dataPedido.toString(QStringLiteral("dd/MM/yyyy")) : QString()};
        for (int c = 0; c < t.size(); ++c)
            DBGrid9->setItem(r, c, listCell(t[c]));
    }
    if (!rows_.isEmpty())
        DBGrid9->setCurrentCell(0, 0);
    FloatingPanel::open(this, {30, 0}, DBGrid9);
}

// Sends valDig, the "Preço" column, and not the "PreUni (s/ipi)" beside it, as text with two
// decimals. With no current row, as in an empty grid, it just hides the panel.
void GroupPricePanel::choose()
{
    const int r = DBGrid9->currentRow();
    if (r >= 0 && r < rows_.size() && ctx_.priceChosen)
        ctx_.priceChosen(rows_[r].valDig.toString(2));
    hide();
}

bool GroupPricePanel::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGrid9 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
        if (key == Qt::Key_Escape) {
            leave();
            return true;
        }
    }
    return QFrame::eventFilter(o, e);
}

void GroupPricePanel::leave()
{
    hide();
    if (ctx_.toDescription)
        ctx_.toDescription();
}

// --- colour list -----------------------------------------------------------------------------

ColourListPanel::ColourListPanel(QWidget* host) : QFrame(host)
{
    setObjectName(QStringLiteral("TelLanCor"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("F2 - POSICIONA PARA A ALTERAÇÃO REF.  DO CAMPO"), this));
    DBGrid2 = new QTableWidget(0, 2, this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("REFERENCIA"), QStringLiteral("QTD")});
    DBGrid2->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid2->setMinimumSize(300, 200);
    DBGrid2->installEventFilter(this);
    v->addWidget(DBGrid2, 1);
    auto* h = new QHBoxLayout;
    Sair = new QPushButton(QStringLiteral("Sair"), this);
    Cancela = new QPushButton(QStringLiteral("Cancela"), this);
    h->addStretch();
    h->addWidget(Sair);
    h->addWidget(Cancela);
    v->addLayout(h);
    connect(Sair, &QPushButton::clicked, this, &ColourListPanel::SairClick);
    connect(Cancela, &QPushButton::clicked, this, &ColourListPanel::CancelaClick);
    hide();
}

// Fills the grid from the page's own list when the context lends one, as it stands. Otherwise the
// list in the host's state is emptied and loaded for the typed product; without a product the
// panel opens with no rows. The draft is kept because SairClick needs it to store the lines.
void ColourListPanel::open(const ItemPanelContext& ctx, const OrderItemDraft& typed)
{
    ctx_ = ctx;
    typed_ = typed;
    ColourList& list = itemListsState(parentWidget()).colourList(ctx);
    if (!ctx.colours) { // the page fills the list it lends before it opens the panel
        list.clear();
        if (typed.product) {
            try {
                list.load(ProductPick(*ctx.dm), *typed.product,
                          CompanyOptions::read(*ctx.dm, ctx.company).at(34) == u'1');
            } catch (const DbError& e) {
                ShowMessageForm(e.logged());
                return;
            }
        }
    }
    const QList<ColourListRow>& rows = list.rows();
    DBGrid2->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        DBGrid2->setItem(r, 0, listCell(rows[r].referencia));
        DBGrid2->setItem(r, 1, listCell(QString::number(rows[r].qtd), true));
    }
    if (!rows.isEmpty())
        DBGrid2->setCurrentCell(0, 1);
    FloatingPanel::open(this, {50, 0}, DBGrid2);
}

// Grid rows and list rows share the same index here, as there is no filter. The reference is read
// back as well, since F2 lets the user change it.
void ColourListPanel::takeQuantities()
{
    QList<ColourListRow>& rows = itemListsState(parentWidget()).colourList(ctx_).rows();
    for (int r = 0; r < DBGrid2->rowCount() && r < rows.size(); ++r) {
        if (QTableWidgetItem* it = DBGrid2->item(r, 1)) {
            QString t = it->text().trimmed();
            // Drops the thousands separator: "1.200" becomes 1200.
            t.remove(u'.');
            rows[r].qtd = t.toInt(); // unreadable counts as 0
        }
        if (QTableWidgetItem* it = DBGrid2->item(r, 0))
            rows[r].referencia = it->text();
    }
}

// Closing confirms the list. Outside mode 2 the quantities simply stay in the list and the page is
// told it was not cancelled. In mode 2 the lines are stored at once; after a successful save the
// page is told of the new items, the order is calculated, and a waiting list import moves to its
// next row.
void ColourListPanel::SairClick()
{
    takeQuantities();
    ItemListsState& s = itemListsState(parentWidget());
    const ColourList& list = s.colourList(ctx_);
    if (list.lanPorRef() != 2) { // mode 3: the lines are stored by the item's "GRAVA"
        hide();
        if (ctx_.listClosed)
            ctx_.listClosed(false);
        return;
    }
    // EnterItemsByReference; a list the line cannot take stays open as typed
    const OrderItemOutcome o = ColourEntry::saveByReference(*ctx_.dm, typed_, list.rows(), *ctx_.kind);
    // A refusal with a message keeps the panel open. One without a message closes it below, but
    // skips the reload, the calculation and the continuation.
    if (!o.saved && !o.message.isEmpty()) {
        ShowMessageForm(o.message);
        DBGrid2->setFocus();
        return;
    }
    hide();
    if (ctx_.listClosed)
        ctx_.listClosed(false);
    if (!o.saved)
        return;
    if (ctx_.itemsAdded)
        ctx_.itemsAdded();
    calculateAfterImport(ctx_);
    if (s.fazImp)
        continueListImport(parentWidget(), ctx_);
}

void ColourListPanel::CancelaClick()
{
    // Emptied before listClosed(true) is called, so the page already finds no rows when it hears
    // of the cancellation. Quantities in the grid are not read.
    itemListsState(parentWidget()).colourList(ctx_).clear();
    hide();
    if (ctx_.listClosed)
        ctx_.listClosed(true);
}

bool ColourListPanel::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGrid2 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Esc does the same as "Sair", so it keeps or stores what was typed; discarding takes the
        // "Cancela" button.
        if (k->key() == Qt::Key_Escape) {
            SairClick();
            return true;
        }
        if (k->key() == Qt::Key_F2) { // the colour's name may be changed
            if (QTableWidgetItem* it = DBGrid2->item(DBGrid2->currentRow(), 0)) {
                // Unlocks this one cell. The next opening fills the grid with new items, which
                // makes the column read-only again.
                it->setFlags(it->flags() | Qt::ItemIsEditable);
                DBGrid2->setCurrentCell(DBGrid2->currentRow(), 0);
            }
            return true;
        }
        // Enter walks down the quantities: from the reference to the quantity of the same row,
        // from there to the quantity below, and on the last row it stays put.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const int r = DBGrid2->currentRow();
            if (DBGrid2->currentColumn() == 0)
                DBGrid2->setCurrentCell(r, 1);
            else if (r + 1 < DBGrid2->rowCount())
                DBGrid2->setCurrentCell(r + 1, 1);
            return true;
        }
    }
    return QFrame::eventFilter(o, e);
}

// --- entry points ----------------------------------------------------------------------------

// BuildPurchaseRanking (PurchaseRanking::ranking, CheckListProduct its per-row step), shown.
void openRanking(QWidget* host, const ItemPanelContext& ctx)
{
    quickListPanel(host, ListImport::Kind::Ranking)->open(ctx);
}

// BuildPurchaseEntryList (PurchaseRanking::launches), shown.
void openLaunches(QWidget* host, const ItemPanelContext& ctx)
{
    quickListPanel(host, ListImport::Kind::Launches)->open(ctx);
}

// ShowGroupPrices
void openGroupPrices(QWidget* host, const ItemPanelContext& ctx)
{
    // Without a product code there is nothing to look up, so no query runs and no message appears.
    if (ctx.productCode.trimmed().isEmpty())
        return;
    std::optional<GroupPrices> g;
    try {
        g = GroupPrices::build(*ctx.dm, ctx.customer, ctx.company, ctx.order, ctx.productCode);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    // An empty result means the customer has no group to compare with, which gets its own message
    // instead of an empty panel.
    if (!g) {
        ShowMessageForm(GroupPrices::noGroupMessage());
        return;
    }
    GroupPricePanel* p = itemPanel<GroupPricePanel>(host);
    if (!p)
        p = new GroupPricePanel(host);
    p->show(ctx, *g);
}

void openColourList(QWidget* host, const ItemPanelContext& ctx, const OrderItemDraft& typed)
{
    ColourListPanel* p = itemPanel<ColourListPanel>(host);
    if (!p)
        p = new ColourListPanel(host);
    p->open(ctx, typed);
}

// PostColourListItems (ColourEntry::postLines).
bool postColourListItems(QWidget* host, const ItemPanelContext& ctx, const OrderItemDraft& typed)
{
    ColourList& list = itemListsState(host).colourList(ctx);
    const ColourEntry::Posted posted = ColourEntry::postLines(*ctx.dm, typed, list.rows(), *ctx.kind);
    // Checked before the message, so lines that were stored are announced even when the posting
    // also reports a problem. In that case the list keeps its rows and the result is false;
    // without a message the list is emptied.
    if (posted.stored > 0 && ctx.itemsAdded)
        ctx.itemsAdded();
    if (!posted.message.isEmpty()) {
        ShowMessageForm(posted.message);
        return false;
    }
    list.clear();
    return posted.stored > 0;
}

// Does nothing unless an import is waiting, so it can be called after any stored item. The strip
// is redrawn after next has run, to show the rows as that call left them.
bool continueListImport(QWidget* host, const ItemPanelContext& ctx)
{
    ItemListsState& s = itemListsState(host);
    if (!s.fazImp)
        return false;
    const bool left = ListImport(ctx).next(s.waiting()).has_value();
    ImportStrip* strip = importStrip(host);
    strip->refresh(s.waiting());
    if (!left)
        strip->hide();
    return left;
}

void hideImportStripWhenDone(QWidget* host)
{
    ItemListsState& s = itemListsState(host);
    // A negative index means no row is left to continue with. itemPanel is used instead of
    // importStrip so that no strip is created merely to be hidden.
    if (s.fazImp && s.waiting().nextToContinue() < 0)
        if (ImportStrip* strip = itemPanel<ImportStrip>(host))
            strip->hide();
}
