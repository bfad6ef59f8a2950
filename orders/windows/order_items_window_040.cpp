/*
 * Runs the window in which the lines of one order are listed, edited, marked, repriced and
 * discounted. `rows_` holds the lines as last read, the grid shows them in the same order, and
 * `edited_` records which cells were changed since. commitRow turns the changes of a row into one
 * write and puts the stored line back into the grid. Commands that reload the lines usually commit
 * the current row first, because a reload discards pending edits, and afterwards restore the
 * current item and its discounts. `filling_` is set while the code itself changes the grid, so
 * that its signals are not taken for the user's. Pedido and CodRep have to be set before the first
 * showing, since every store is built from them on demand.
 */
#include "orders/windows/order_items_window_040.h"
#include "orders/windows/order_items_panels_040.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/calc/order_arith.h"
#include "orders/service/order_items_window_actions.h"
#include "orders/service/save_order_line.h"
#include "registries/products/typed_discounts.h"
#include "ui/floating_panel.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/progress_strip.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace items040w {

// A stored text as shown: "." is an empty column.
QString shownText(const QString& s) { return s == u"." ? QString() : s; }

QString sizeText(Money m) { return OrderArith::shortText(m); }

// A percentage or value field as typed (thousands with full stops, decimal comma); nothing
// when it is empty or no number.
std::optional<Money> typedNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return OrderArith::parseTyped(text);
}

// Indexed by grid column, so the entries must stay in the order of the columns before ColT1.
// commitRow uses these names as keys for the write-back.
const char* const kColumnNames[] = {"CODESC", "ITEM", "PRODUTO", "DESCRICAO", "COMPLEMENTO", "VALORDIGITADO",
                                    "QTDTOTAL", "PRECOUNITARIO", "SUBTRI", "IPIPER", "PERCDES"};

QString columnName(int c)
{
    if (c < TRepForDet040::ColT1)
        return QString::fromLatin1(kColumnNames[c]);
    // The size columns are numbered from 1: ColT1 gives "T1" and ColT1 + 14 gives "T15".
    if (c < TRepForDet040::ColCor)
        return QStringLiteral("T%1").arg(c - TRepForDet040::ColT1 + 1);
    return c == TRepForDet040::ColCor ? QStringLiteral("COR") : QStringLiteral("SEQ");
}

} // namespace items040w

using namespace items040w;

TRepForDet040::TRepForDet040(QWidget* parent) : TRepForDet040(SalesDocumentKind::order(), parent) {}

// The global DMTab is dereferenced here, so it must exist before the window is created.
TRepForDet040::TRepForDet040(const SalesDocumentKind& kind, QWidget* parent)
    : StyledWindow(parent), dm_(*DMTab), kind_(kind)
{
    setObjectName(kind_.itemsWindow.name);
    setWindowTitle(kind_.itemsTitle);
    // The order matters: the profile and the style need the controls that build() creates, and
    // wire() comes last so that signals raised during the set-up reach no handler of this window.
    build();
    Titulo->setText(kind_.itemsTitle);
    applyProfile();
    WindowStyle style;
    style.mainPanel = findChild<QWidget*>(QStringLiteral("Tela1"));
    style.refuseMinimise = kind_.itemsWindow.refusesMinimise;
    StyleFormOnCreate(style);
    wire();
}

// Adapts the finished controls to the kind of document. SpeedButton2 runs the same deletion as
// SpeedButton19, but whether it is shown is decided by the kind's footer list, not here.
void TRepForDet040::applyProfile()
{
    const SalesDocumentKind::ItemsWindow& p = kind_.itemsWindow;
    DBGrid1->setColumnHidden(ColCodEsc, !p.marks);
    SpeedButton19->setVisible(p.marks);
    SpeedButton3->setVisible(p.complementIntoDescription);
    options_->showClassRate(p.rateByClass);
}

TRepForDet040::~TRepForDet040() = default;

void TRepForDet040::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* Tela1 = new QWidget(this);
    Tela1->setObjectName(QStringLiteral("Tela1"));
    outer->addWidget(Tela1);
    auto* v = new QVBoxLayout(Tela1);
    buildTop(Tela1, v);
    buildItemGrid(Tela1, v);
    buildFooter(Tela1, v);
    // The floating panels are not added to the layout, so they cover the grid instead of taking
    // space from it. Being created last, they also stack above their earlier siblings.
    buildPanels(Tela1);
    resize(1200, 640);
}

// The title, the product filter, the size total and the sizes of the current item.
void TRepForDet040::buildTop(QWidget* Tela1, QVBoxLayout* v)
{
    auto* top = new QHBoxLayout;
    Titulo = new QLabel(QStringLiteral("Itens do pedido - 040"), Tela1);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    QFont tf = Titulo->font();
    tf.setBold(true);
    tf.setPointSize(tf.pointSize() + 4);
    Titulo->setFont(tf);
    top->addWidget(Titulo);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("Pesquisa produto"), Tela1));
    COD_DA_FABRICA = new QLineEdit(Tela1);
    COD_DA_FABRICA->setObjectName(QStringLiteral("COD_DA_FABRICA"));
    COD_DA_FABRICA->setMaximumWidth(200);
    top->addWidget(COD_DA_FABRICA);
    top->addStretch(1);
    Mostra = new QLabel(QStringLiteral("Total da grade"), Tela1);
    Mostra->setObjectName(QStringLiteral("Mostra"));
    MosTam = new QLabel(Tela1);
    MosTam->setObjectName(QStringLiteral("MosTam"));
    MosTam->setMinimumWidth(60);
    MosTam->setFrameShape(QFrame::Panel);
    top->addWidget(Mostra);
    top->addWidget(MosTam);
    v->addLayout(top);

    auto* sizes = new QHBoxLayout;
    // One label for each of the fifteen size columns; SetUpSizeGrid fills them from the current
    // line.
    for (int k = 0; k < 15; ++k) {
        L[k] = new QLabel(Tela1);
        L[k]->setObjectName(QStringLiteral("L%1").arg(k + 1));
        L[k]->setMinimumWidth(30);
        sizes->addWidget(L[k]);
    }
    sizes->addStretch(1);
    v->addLayout(sizes);
}

// The items and, beside them, the current item's multiple discounts.
void TRepForDet040::buildItemGrid(QWidget* Tela1, QVBoxLayout* v)
{
    auto* middle = new QHBoxLayout;
    DBGrid1 = new QTableWidget(0, ColumnCount, Tela1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    QStringList titles{QStringLiteral("Exc.=1"), QStringLiteral("IT."), QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO"),
                       QStringLiteral("Compl."), QStringLiteral("Vl.Digit."), QStringLiteral("Qtd.Tot."), QStringLiteral("Vl.Unit."),
                       QStringLiteral("S.T."), QStringLiteral("IPI"), QStringLiteral("Des.")};
    // The size headings start blank because they depend on the product of the current line;
    // SetUpSizeGrid writes them. The number of titles has to agree with ColumnCount.
    for (int k = 0; k < 15; ++k)
        titles << QString();
    titles << QStringLiteral("COR") << QStringLiteral("SEQ");
    DBGrid1->setHorizontalHeaderLabels(titles);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Double-click is left out of the edit triggers because it toggles the line's mark, see
    // DBGrid1DblClick.
    DBGrid1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(ColCodEsc, 50);
    DBGrid1->setColumnWidth(ColItem, 40);
    DBGrid1->setColumnWidth(ColDescricao, 220);
    DBGrid1->setColumnWidth(ColComplemento, 90);
    for (int k = 0; k < 15; ++k)
        DBGrid1->setColumnWidth(ColT1 + k, 40);
    middle->addWidget(DBGrid1, 1);

    chain_ = new ItemChainPanel040(Tela1);
    // These members are only second names for the panel's controls. The panel remains their parent
    // and owner, so they must not be deleted through the window.
    TelaPerMulItem = chain_;
    DBGrid7 = chain_->DBGrid7;
    PerMul = chain_->PerMul;
    Grava = chain_->Grava;
    SpeedButton9 = chain_->SpeedButton9;
    middle->addWidget(TelaPerMulItem);
    v->addLayout(middle, 1);
}

void TRepForDet040::buildFooter(QWidget* Tela1, QVBoxLayout* v)
{
    TelaRodape = new QFrame(Tela1);
    TelaRodape->setObjectName(QStringLiteral("TelaRodape"));
    auto* foot = new QGridLayout(TelaRodape);
    foot->setContentsMargins(0, 0, 0, 0);
    Cadastro = FormWidgets::button(TelaRodape, "Cadastro", QString());
    SpeedButton4 = FormWidgets::button(TelaRodape, "SpeedButton4", QString());
    SpeedButton1 = FormWidgets::button(TelaRodape, "SpeedButton1", QString());
    SpeedButton5 = FormWidgets::button(TelaRodape, "SpeedButton5", QString());
    SpeedButton6 = FormWidgets::button(TelaRodape, "SpeedButton6", QString());
    SpeedButton10 = FormWidgets::button(TelaRodape, "SpeedButton10", QString());
    SpeedButton14 = FormWidgets::button(TelaRodape, "SpeedButton14", QString());
    SpeedButton2 = FormWidgets::button(TelaRodape, "SpeedButton2", QString());
    // the kind's buttons in its order and words; the others are not offered
    const QList<QPushButton*> all{Cadastro, SpeedButton4, SpeedButton1, SpeedButton5,
                                  SpeedButton6, SpeedButton10, SpeedButton14, SpeedButton2};
    // Buttons the kind does not offer are hidden, not left out, so wireCommands can connect all of
    // them without a null test.
    for (QPushButton* b : all)
        b->hide();
    // `at` advances only when a name matches, so an unknown control name in the kind's list leaves
    // no gap in the grid.
    int at = 0;
    for (const SalesDocumentKind::ItemsWindow::FooterButton& f : kind_.itemsWindow.footer)
        for (QPushButton* b : all)
            if (b->objectName() == QLatin1String(f.control)) {
                b->setText(QString::fromUtf8(f.caption));
                b->show();
                // Four buttons to a row: the sixth one has at = 5 and lands in row 1, column 1.
                foot->addWidget(b, at / 4, at % 4);
                ++at;
            }
    Progresso = new ProgressStrip(TelaRodape);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setFixedHeight(14);
    Progresso->hide();
    // Row 2 lies below the two rows that eight buttons can fill at four to a row.
    foot->addWidget(Progresso, 2, 0, 1, 4);
    v->addWidget(TelaRodape);
}

// In front of the grid when asked for: the price references, the typed list and "+ Opções".
void TRepForDet040::buildPanels(QWidget* Tela1)
{
    // As with the discount chain, the window keeps its own pointers to the controls of each panel,
    // and the panel owns them.
    references_ = new PriceReferencePanel040(Tela1);
    TelaCon = references_;
    GridCon = references_->GridCon;
    SpeedButton16 = references_->SpeedButton16;
    SpeedButton18 = references_->SpeedButton18;
    SpeedButton17 = references_->SpeedButton17;

    typedList_ = new TypedListPanel040(Tela1, dm_, QString::fromUtf8(kind_.itemsWindow.typedListClose));
    TelaPerMul = typedList_;
    DBGrid9 = typedList_->DBGrid9;
    PerMulTem = typedList_->PerMulTem;
    Grava2 = typedList_->Grava2;
    SpeedButton15 = typedList_->SpeedButton15;
    SpeedButton7 = typedList_->SpeedButton7;
    SpeedButton8 = typedList_->SpeedButton8;

    options_ = new ItemOptionsPanel040(Tela1, QString::fromUtf8(kind_.itemsWindow.ratesClose));
    TelFun = options_;
    STLan = options_->STLan;
    IpiLan = options_->IpiLan;
    DesLan = options_->DesLan;
    CodCla = options_->CodCla;
    LC = options_->LC;
    Apl1 = options_->Apl1;
    Apl2 = options_->Apl2;
    Apl3 = options_->Apl3;
    SpeedButton19 = options_->SpeedButton19;
    SpeedButton20 = options_->SpeedButton20;
    SpeedButton3 = options_->SpeedButton3;
    SpeedButton13 = options_->SpeedButton13;
}

void TRepForDet040::wire()
{
    // itemChanged is raised for programmatic changes too. Without the test of `filling_`, each
    // filled cell would count as typed and be written back later.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!filling_ && it)
            edited_[it->row()].insert(it->column());
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int prevRow, int prevCol) {
        if (filling_)
            return;
        // The row being left is saved before the new one is entered, because rowEntered already
        // shows totals and discounts that should rest on stored values. prevRow is -1 when no cell
        // was current before.
        if (prevRow >= 0 && prevRow != row)
            commitRow(prevRow);
        // No row is current once the grid has been emptied.
        if (row < 0)
            return;
        // Sizes, total and discounts are refreshed on a change of row. A move within the row only
        // needs the item and its discounts.
        if (prevRow != row)
            rowEntered();
        else if (prevCol != col) {
            ItemSalva = currentItem();
            ShowItemDiscounts();
        }
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid1DblClick(); });
    conventions().setEnterAction(DBGrid1, [this] { DBGrid1Enter(); });
    conventions().setEscCloses(DBGrid1);

    connect(COD_DA_FABRICA, &QLineEdit::textChanged, this, [this] { COD_DA_FABRICAChange(); });
    conventions().setEscTarget(COD_DA_FABRICA, DBGrid1);
    SetFieldColour(COD_DA_FABRICA, 0xF3F3F3);
    wireCommands();
}

// The footer's and the panels' buttons, and the panels' own keys.
void TRepForDet040::wireCommands()
{
    connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet040::SpeedButton5Click);
    connect(SpeedButton10, &QPushButton::clicked, this, &TRepForDet040::SpeedButton10Click);
    // The same deletion of marked items is reachable from the footer and, through SpeedButton19,
    // from the options panel.
    connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet040::SpeedButton19Click);
    connect(SpeedButton19, &QPushButton::clicked, this, &TRepForDet040::SpeedButton19Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet040::SpeedButton1Click);
    connect(SpeedButton16, &QPushButton::clicked, this, &TRepForDet040::ApplyChosenReference);
    connect(GridCon, &QListWidget::itemDoubleClicked, this, &TRepForDet040::ApplyChosenReference);
    connect(SpeedButton18, &QPushButton::clicked, this, [this] {
        TelaCon->hide();
        // "." is also what the panel returns when no reference is chosen. This path reprices
        // without the question that ApplyChosenReference asks.
        Referencia = QStringLiteral(".");
        RepriceItemsFromPriceTable();
    });
    connect(SpeedButton17, &QPushButton::clicked, this, [this] {
        TelaCon->hide();
        DBGrid1->setFocus();
    });
    connect(Grava, &QPushButton::clicked, this, &TRepForDet040::GravaClick);
    connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet040::SpeedButton9Click);
    // Both buttons open the same typed list. The number is kept in TipDes until SpeedButton7Click
    // passes it on with the list.
    connect(Cadastro, &QPushButton::clicked, this, [this] { OpenTypedList(1); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { OpenTypedList(2); });
    connect(Grava2, &QPushButton::clicked, this, &TRepForDet040::Grava2Click);
    connect(SpeedButton15, &QPushButton::clicked, this, &TRepForDet040::SpeedButton15Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &TRepForDet040::SpeedButton7Click);
    connect(SpeedButton8, &QPushButton::clicked, this, [this] {
        TelaPerMul->hide();
        if (!rows_.isEmpty())
            makeCurrent(rows_.first().item);
        DBGrid1->setFocus();
    });
    connect(SpeedButton6, &QPushButton::clicked, this, &TRepForDet040::SpeedButton6Click);
    connect(SpeedButton14, &QPushButton::clicked, this, [this] {
        FloatingPanel::open(TelFun, {1, 3}, STLan);
    });
    connect(Apl1, &QPushButton::clicked, this, [this] { ApplyRate(OrderItemsStore::RateColumn::SubTri); });
    connect(Apl2, &QPushButton::clicked, this, [this] { ApplyRate(OrderItemsStore::RateColumn::IpiPer); });
    connect(Apl3, &QPushButton::clicked, this, [this] { ApplyRate(OrderItemsStore::RateColumn::PercDes); });
    connect(SpeedButton20, &QPushButton::clicked, this, &TRepForDet040::SpeedButton20Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet040::SpeedButton3Click);
    connect(SpeedButton13, &QPushButton::clicked, this, [this] {
        TelFun->hide();
        DBGrid1->setFocus();
    });
    // This field is watched for its focus changes, not for keys, and so has its own branch in
    // eventFilter and no entry in `keys_`.
    CodCla->installEventFilter(this);
    conventions().setEnterAction(PerMul, [this] { Grava->setFocus(); });
    conventions().setEnterAction(PerMulTem, [this] { Grava2->setFocus(); });
    // Esc on a chain's percentage goes back to the grid on the item.
    for (QLineEdit* e : {PerMul, PerMulTem}) {
        // `keys_` maps a widget to its keys and their actions. eventFilter runs the action and
        // swallows the key, so the field itself does not receive it.
        keys_[e][Qt::Key_Escape] = [this] {
            ItemSalva = currentItem();
            DBGrid1->setFocus();
        };
        e->installEventFilter(this);
    }
    conventions().setEscTarget(Grava, PerMul);
    conventions().setEscTarget(Grava2, PerMulTem);
    conventions().setEscTarget(Apl1, STLan);
    conventions().setEscTarget(Apl2, IpiLan);
}

// A new store is built for each call, so it works with the Pedido and CodRep valid at that moment.
OrderItemsStore TRepForDet040::store() const
{
    return OrderItemsStore(dm_, Pedido, CodRep, kind_);
}

OrderItemsWindowActions TRepForDet040::actions() const
{
    return OrderItemsWindowActions(dm_, Pedido, CodRep, kind_);
}

// The messages are shown whether or not the command succeeded, because a success may carry one
// too. The result tells the caller whether to go on and refresh.
bool TRepForDet040::say(const ItemsOutcome& o)
{
    for (const QString& m : o.messages)
        ShowMessageForm(m);
    return o.done;
}

// False means that the command was not carried out and its messages have been shown. Callers use
// it to leave before showing results they did not get.
bool TRepForDet040::run(const std::function<void(OrderItemsStore&)>& command)
{
    return say(actions().run(command));
}

void TRepForDet040::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // Show events can come more than once in a window's life, but the first load must happen once.
    // Later refreshes come from changeEvent.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TRepForDet040::changeEvent(QEvent* e)
{
    StyledWindow::changeEvent(e);
    // A modal kind is not reloaded here; its lines are loaded by the first showing.
    if (e->type() != QEvent::ActivationChange || kind_.itemsWindow.showing == SalesDocumentKind::ItemsWindow::Showing::Modal)
        return;
    if (!isActiveWindow()) {
        // a message or a question of a command is modal; another window is not
        leftForOwnWindow_ = QApplication::activeModalWidget() != nullptr;
        return;
    }
    // Back from another window: the items as they stand now, on the last one.
    if (activated_ && !leftForOwnWindow_) {
        // FormActivate reloads the lines and clears `edited_`, so text still pending in the
        // current row has to be stored first.
        if (DBGrid1->currentRow() >= 0)
            commitRow(DBGrid1->currentRow());
        FormActivate();
    }
    // Set back until the next deactivation decides again. A message box of a command leaves it
    // true and causes no reload; a switch to a non-modal window sets it to false, and the return
    // reloads.
    leftForOwnWindow_ = true;
}

bool TRepForDet040::closeRefused()
{
    // Saved first, so that a quantity just typed counts in the check below.
    if (DBGrid1->currentRow() >= 0)
        commitRow(DBGrid1->currentRow());
    if (!kind_.itemsWindow.zeroQuantityKeepsOpen)
        return false;
    bool zero = false;
    // The lines are read from the store without the product filter, since `rows_` may hold only
    // some of them. When the read fails, `zero` stays false and does not keep the window open.
    run([&](OrderItemsStore& s) {
        const QList<OrderLine> lines = s.lines();
        zero = std::any_of(lines.begin(), lines.end(), [](const OrderLine& l) { return l.qtdTotal.isZero(); });
    });
    return zero;
}

void TRepForDet040::closeEvent(QCloseEvent* e)
{
    // The refusal is tested before anything is cleared, so a window that stays open keeps its
    // typed list.
    if (closeRefused()) {
        ShowMessageForm(QStringLiteral("ALGUM ITEM ESTÁ COM QUANTIDADE ZERADA - CORRIJA POR FAVOR!!"));
        DBGrid1->setFocus();
        e->ignore();
        return;
    }
    // a list left behind would be taken up by the next document: a failure is said
    runUserAction([&] { TypedDiscounts(dm_.db(DbId::Local)).clear(); });
    StyledWindow::closeEvent(e);
}

bool TRepForDet040::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CodCla) {
        // Focus changes caused by a switch of windows are skipped. Otherwise opening the class
        // look-up from CodClaExit would itself count as leaving the field, and coming back would
        // drop the accepted class.
        if (event->type() == QEvent::FocusIn && !IsWindowSwitch(event))
            CodClaEnter();
        else if (event->type() == QEvent::FocusOut && !IsWindowSwitch(event))
            CodClaExit();
    } else if (event->type() == QEvent::KeyPress) {
        // Only keys registered for this very widget are handled; the others go on to the base
        // class.
        if (const auto field = keys_.constFind(watched); field != keys_.constEnd())
            if (const auto key = field->constFind(static_cast<QKeyEvent*>(event)->key()); key != field->constEnd()) {
                (*key)();
                return true;
            }
    }
    return StyledWindow::eventFilter(watched, event);
}

// Loads or refreshes the whole window, on the first showing and on the return from another window.
// The steps build on each other: the reload chooses the current row, ItemSalva is taken from it,
// and the total and the discounts are read for ItemSalva.
void TRepForDet040::FormActivate()
{
    options_->resetClass();
    // unread, the grid opens as for a company without sizes, said so
    hasSizeGrid_ = runUserStep([&] { return store().companyHasSizeGrid(); }).value_or(false);
    const bool sizeTotal = hasSizeGrid_ && kind_.itemsWindow.sizeTotal;
    // The quantity column and the total above the grid replace each other: where MosTam shows the
    // total, the column is hidden.
    DBGrid1->setColumnHidden(ColQtdTotal, sizeTotal);
    Mostra->setVisible(sizeTotal);
    MosTam->setVisible(sizeTotal);
    // `widened_` makes this happen once. Without it each activation would double the widths again,
    // 220 to 440 and then to 880.
    if (!hasSizeGrid_ && !widened_) {
        widened_ = true;
        DBGrid1->setColumnWidth(ColDescricao, 2 * DBGrid1->columnWidth(ColDescricao));
        DBGrid1->setColumnWidth(ColComplemento, 2 * DBGrid1->columnWidth(ColComplemento));
    }
    ReloadItemQueries();
    ItemSalva = currentItem();
    SetUpSizeGrid();
    UpdateGridTotal();
    // Run again after the size set-up, which may have changed the visible columns, so that the
    // current cell is placed in a shown one.
    makeCurrent(ItemSalva);
    ShowItemDiscounts();
    DBGrid1->setFocus();
}

// Grid row and index in `rows_` are the same number, so the grid must not be sorted or reordered
// on its own. 0 stands for no current item, and callers test for it.
int TRepForDet040::currentItem() const
{
    const int row = DBGrid1->currentRow();
    return row >= 0 && row < rows_.size() ? rows_.at(row).item : 0;
}

int TRepForDet040::rowOfItem(int item) const
{
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i).item == item)
            return i;
    // The item may have been deleted or left out by the product filter.
    return -1;
}

// Looks from `from` to the right and, finding nothing, starts again at the left. With ColCodEsc
// hidden, a start at 0 gives the next visible column; a start at -1, when no cell is current,
// counts as 0.
int TRepForDet040::shownColumn(int from) const
{
    // a current cell in a hidden column (a kind without marks, sizes without titles) leaves
    // the arrow keys nowhere to go
    for (int c = std::max(0, from); c < ColumnCount; ++c)
        if (!DBGrid1->isColumnHidden(c))
            return c;
    for (int c = 0; c < ColumnCount; ++c)
        if (!DBGrid1->isColumnHidden(c))
            return c;
    return 0;
}

void TRepForDet040::makeCurrent(int item)
{
    const int row = rowOfItem(item);
    // An item that is not listed leaves the current row as it is, usually the one the reload
    // chose.
    if (row < 0)
        return;
    // The change of cell is silent, so rowEntered does not run. Callers have to set ItemSalva and
    // refresh the discounts themselves.
    filling_ = true;
    DBGrid1->setCurrentCell(row, shownColumn(DBGrid1->currentColumn()));
    filling_ = false;
}

// Callers set `filling_` around this, since each setItem raises itemChanged. The item it replaces
// is deleted by the table.
void TRepForDet040::fillRow(int row, const OrderLine& l)
{
    auto cell = [&](int col, const QString& text, bool editable = true) {
        auto* it = new QTableWidgetItem(text);
        if (!editable)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        if (col == ColCodEsc)
            it->setForeground(Qt::red);
        // Shades every second size column, T2, T4 and so on up to T14, to keep the narrow columns
        // apart.
        if (col >= ColT1 && col < ColCor && (col - ColT1) % 2 == 1)
            it->setBackground(QColor(0xe0, 0xe0, 0xe0));
        DBGrid1->setItem(row, col, it);
    };
    // The mark, the item number and, further down, the unit price cannot be typed over. The mark
    // changes by double-click, and the item number is the key commitRow writes by.
    cell(ColCodEsc, QString::number(l.codEsc), false);
    cell(ColItem, QString::number(l.item), false);
    cell(ColProduto, shownText(l.produto));
    cell(ColDescricao, shownText(l.descricao));
    cell(ColComplemento, shownText(l.complemento));
    cell(ColValorDigitado, l.valorDigitado.toString(2, true));
    cell(ColQtdTotal, sizeText(l.qtdTotal));
    cell(ColPrecoUnitario, l.precoUnitario.toString(2, true), false);
    cell(ColSubTri, l.subTri.toString(2, false));
    cell(ColIpiPer, l.ipiPer.toString(2, false));
    cell(ColPercDes, l.percDes.toString(3, false));
    for (int k = 0; k < 15; ++k)
        cell(ColT1 + k, sizeText(l.sizes[k]));
    cell(ColCor, shownText(l.cor));
    cell(ColSeq, QString::number(l.seq));
}

void TRepForDet040::ReloadItemQueries()
{
    // The lines are read into a local list first. A failed read therefore leaves `rows_`,
    // `edited_` and the grid as they were and still matching each other.
    QList<OrderLine> lines;
    // unread, the lines shown before would pass for the stored ones: said
    if (!runUserAction([&] { lines = store().lines(COD_DA_FABRICA->text()); }))
        return;
    filling_ = true;
    rows_ = lines;
    // Pending edits are dropped because their row numbers refer to the old list. Whoever wants to
    // keep them calls commitRow before the reload.
    edited_.clear();
    DBGrid1->setRowCount(rows_.size());
    for (int i = 0; i < rows_.size(); ++i)
        fillRow(i, rows_.at(i));
    // all items: on the last; a filtered list: on the first
    if (!rows_.isEmpty())
        DBGrid1->setCurrentCell(COD_DA_FABRICA->text().isEmpty() ? rows_.size() - 1 : 0,
                                shownColumn(DBGrid1->currentColumn()));
    filling_ = false;
}

// Writes the changed cells of one row and shows the line as stored. A row without changes costs no
// write, so callers may call this freely before any command.
void TRepForDet040::commitRow(int row)
{
    if (row < 0 || row >= rows_.size() || !edited_.contains(row))
        return;
    // The marks are taken out before the write. A second call made while the message below is open
    // then finds nothing to do, and a refused text is not sent again.
    const QSet<int> cols = edited_.take(row);
    QVariantMap values;
    // Only touched columns are sent: after typing in the third size and the colour, the map holds
    // the keys T3 and COR and nothing else.
    for (int c : cols) {
        const QTableWidgetItem* it = DBGrid1->item(row, c);
        values.insert(columnName(c), it ? it->text() : QString());
    }
    const SaveOrderLine::WriteBack saved = SaveOrderLine::writeBack(store(), rows_.at(row).item, values);
    if (!saved.stored)
        ShowMessageForm(saved.message);
    // the row as stored, whatever was typed
    if (saved.line) {
        // `rows_` and the cells are replaced together, because later steps read sizes and item
        // numbers from `rows_` and not from the grid.
        rows_[row] = *saved.line;
        filling_ = true;
        fillRow(row, *saved.line);
        filling_ = false;
    }
}

void TRepForDet040::rowEntered()
{
    // Comes first, since the total and the discounts below are read for ItemSalva.
    ItemSalva = currentItem();
    UpdateGridTotal();
    SetUpSizeGrid();
    ShowItemDiscounts();
}

void TRepForDet040::SetUpSizeGrid()
{
    // All headings are blanked first, so that none of the early returns below leaves the titles of
    // another product standing.
    for (int k = 0; k < 15; ++k)
        DBGrid1->setHorizontalHeaderItem(ColT1 + k, new QTableWidgetItem(QString()));
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= rows_.size())
        return;
    const OrderLine& l = rows_.at(row);
    // A line whose key has no company is not looked up, and its headings stay blank.
    if (l.key.company == 0)
        return;
    std::optional<OrderItemsStore::SizeColumnsSetUp> cols;
    if (!runUserAction([&] { cols = store().sizeColumns(l); }))
        return; // the size headings stay blank, said
    // An empty result means the product was not found; a failed read has already been reported and
    // left above.
    if (!cols) {
        ShowMessageForm(QStringLiteral("Produto não encontrado"));
        return;
    }
    for (int k = 0; k < 15 && k < cols->titles.size(); ++k) {
        DBGrid1->setHorizontalHeaderItem(ColT1 + k, new QTableWidgetItem(cols->titles.at(k)));
        // A column is revealed when it has a title, or in any case when no list of open sizes came
        // with the titles.
        if (!cols->titles.at(k).isEmpty() || !cols->open)
            DBGrid1->setColumnHidden(ColT1 + k, false);
    }
    if (cols->open) {
        // setFlags also raises itemChanged. Without the guard every size cell of every row would
        // be recorded as edited. The flags cover whole columns but follow the current line, so
        // rowEntered sets them anew for each row.
        filling_ = true;
        for (int k = 0; k < 15; ++k)
            for (int r = 0; r < DBGrid1->rowCount(); ++r)
                if (QTableWidgetItem* it = DBGrid1->item(r, ColT1 + k))
                    it->setFlags((*cols->open)[k] ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
        filling_ = false;
    }
    for (int k = 0; k < 15; ++k)
        L[k]->setText(sizeText(l.sizes[k]));
}

// Adds up the sizes as the cells show them, through the store, and shows the result. ItemSalva
// must already name the current row, since the total is handed over for that item.
void TRepForDet040::UpdateGridTotal()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= rows_.size())
        return;
    SizeColumns shown{};
    for (int k = 0; k < 15; ++k) {
        const QTableWidgetItem* it = DBGrid1->item(row, ColT1 + k);
        // A missing or blank cell counts as zero, whereas a text that is no number gives nullopt
        // and ends the calculation.
        const std::optional<Money> m = it && !it->text().trimmed().isEmpty() ? typedNumber(it->text()) : Money();
        if (!m)
            return; // a cell that does not read gives no total, never one that counts it as 0
        shown[k] = *m;
    }
    Money total;
    // A failed command or a zero total leaves the previous text in MosTam and the row's quantity
    // untouched.
    if (!run([&](OrderItemsStore& s) { total = s.updateGridTotal(ItemSalva, shown); }) || total.isZero())
        return;
    MosTam->setText(sizeText(total));
    // With edits pending the row is left alone, because the quantity cell may hold text the user
    // has typed and not yet saved.
    if (!edited_.contains(row)) {
        rows_[row].qtdTotal = total;
        filling_ = true;
        DBGrid1->item(row, ColQtdTotal)->setText(sizeText(total));
        filling_ = false;
    }
}

// Reads by ItemSalva and not by the current row, so ItemSalva has to be set before this is called.
// After a failed read the list is shown empty, along with the message.
void TRepForDet040::ShowItemDiscounts()
{
    QList<ItemDiscountRow> rows;
    // an unread chain is said, not shown as a line without discounts
    run([&](OrderItemsStore& s) { rows = s.discounts(ItemSalva); });
    chain_->showRows(rows);
}

void TRepForDet040::DBGrid1DblClick()
{
    const int item = currentItem();
    if (item == 0 || !kind_.itemsWindow.marks)
        return;
    // Saved before the mark is toggled, because the reload below would throw the typed text away.
    commitRow(DBGrid1->currentRow());
    if (!run([&](OrderItemsStore& s) { s.toggleMark(item); }))
        return;
    ReloadItemQueries();
    // The reload goes to the last line, or to the first under a filter, so the line that was
    // clicked is made current again.
    makeCurrent(item);
    ItemSalva = item;
    ShowItemDiscounts();
}

// Enter in the grid saves the row, reloads the list and moves one column to the right on the same
// item.
void TRepForDet040::DBGrid1Enter()
{
    // Enter in an open cell editor ends the edit only; the editor's leave hands its text over.
    if (QWidget* f = QApplication::focusWidget(); f && f != DBGrid1 && DBGrid1->isAncestorOf(f)) {
        DBGrid1->setFocus();
        return;
    }
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= rows_.size())
        return;
    const int item = rows_.at(row).item;
    if (kind_.itemsWindow.complementToColour) {
        // Both texts are taken before commitRow, which refills the row with its stored values.
        const QString compl_ = DBGrid1->item(row, ColComplemento) ? DBGrid1->item(row, ColComplemento)->text() : QString();
        const QString cor = DBGrid1->item(row, ColCor) ? DBGrid1->item(row, ColCor)->text() : QString();
        // The two columns are withheld from the ordinary write, and the copy below stores them
        // instead. With "AZ" as complement and "VD" as colour, copyComplementToColour receives
        // "AZ"; when both are equal it is not called.
        edited_[row].remove(ColComplemento);
        edited_[row].remove(ColCor);
        commitRow(row);
        if (compl_ != cor)
            run([&](OrderItemsStore& s) { s.copyComplementToColour(item, compl_); });
    } else {
        commitRow(row);
    }
    // Remembered before the reload, which may place the current cell in another column.
    const int col = DBGrid1->currentColumn();
    ReloadItemQueries();
    makeCurrent(item);
    ItemSalva = item;
    SetUpSizeGrid();
    UpdateGridTotal();
    ShowItemDiscounts();
    filling_ = true;
    // On the last column min() keeps the index in range. If the next column is hidden, shownColumn
    // looks further right and then from the left.
    DBGrid1->setCurrentCell(DBGrid1->currentRow(), shownColumn(std::min(col + 1, int(ColumnCount) - 1)));
    filling_ = false;
}

void TRepForDet040::COD_DA_FABRICAChange()
{
    // Each change of the filter text refills the list, so the row in hand is stored first.
    if (DBGrid1->currentRow() >= 0)
        commitRow(DBGrid1->currentRow());
    ReloadItemQueries();
    ItemSalva = currentItem();
    ShowItemDiscounts();
}

void TRepForDet040::SpeedButton5Click()
{
    const int item = currentItem();
    if (Messages::ask(QStringLiteral("Elimina O ITEM?"), Messages::Buttons::YesNoCancel) == Messages::Answer::Yes
        && item != 0) {
        ItemSalva = item;
        if (run([&](OrderItemsStore& s) { s.deleteItem(item); })) {
            ReloadItemQueries();
            // Goes to the item that followed: after deleting item 3 it looks for item 4. If that
            // is not listed, the row chosen by the reload stays current.
            makeCurrent(ItemSalva + 1);
            // Read back from the grid, because ItemSalva still names the deleted item.
            ItemSalva = currentItem();
            ShowItemDiscounts();
            ShowMessageForm(QStringLiteral("Item eliminado!!!!!"));
        }
    }
    DBGrid1->setFocus();
}

void TRepForDet040::SpeedButton10Click()
{
    if (Messages::ask(QStringLiteral("Elimina TODOS OS ITENS?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
        return;
    if (!run([&](OrderItemsStore& s) { s.deleteAll(); }))
        return;
    ReloadItemQueries();
    ItemSalva = currentItem();
    ShowItemDiscounts();
    ShowMessageForm(QStringLiteral("Item eliminado!!!!!"));
}

void TRepForDet040::SpeedButton19Click()
{
    if (DBGrid1->currentRow() >= 0)
        commitRow(DBGrid1->currentRow());
    int n = 0;
    if (!run([&](OrderItemsStore& s) { n = s.deleteMarked(); }))
        return;
    // Nothing was deleted, so neither the list nor the current row needs a refresh.
    if (n == 0) {
        ShowMessageForm(QStringLiteral("NÃO HÁ ITEM(NS) SELECIONADO(S) PARA EXCLUSÃO!!!!"));
        return;
    }
    ReloadItemQueries();
    ItemSalva = currentItem();
    ShowItemDiscounts();
    ShowMessageForm(QStringLiteral("Item eliminado!!!!!"));
}

void TRepForDet040::SpeedButton1Click()
{
    QStringList refs;
    {
        // The inner block ends the progress display before the panel opens, and on the early
        // return as well.
        ProgressScope busy(this, Progresso);
        Progresso->advance();
        if (!run([&](OrderItemsStore& s) { refs = s.buildReferenceList(); }))
            return;
    }
    references_->open(refs);
}

void TRepForDet040::ApplyChosenReference()
{
    TelaCon->hide();
    Referencia = references_->chosen();
    bool priced = false;
    // Whether the reference has prices decides only the wording of the question. After a Yes both
    // cases go through the same repricing with Referencia.
    if (!run([&](OrderItemsStore& s) { priced = s.hasReference(Referencia); }))
        return;
    const QString question = priced ? QStringLiteral("Processa Alteracao de preço?")
                                    : QStringLiteral("Deseja pegar o preço no cad.produto? ");
    if (Messages::ask(question, Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
        return;
    RepriceItemsFromPriceTable();
}

void TRepForDet040::RepriceItemsFromPriceTable()
{
    if (DBGrid1->currentRow() >= 0)
        commitRow(DBGrid1->currentRow());
    // On failure neither the list is reloaded nor the signal sent, so receivers of
    // referenceRepriced hear of completed repricings only.
    if (!say(actions().recalc([&](OrderItemsStore& s) { return s.reprice(Referencia); })))
        return;
    ReloadItemQueries();
    ItemSalva = currentItem();
    ShowItemDiscounts();
    emit referenceRepriced(Referencia);
}

void TRepForDet040::GravaClick()
{
    const auto typed = OrderItemsWindowActions::typedPercent(PerMul->text());
    const int item = currentItem();
    // Without a current item nothing is said and the focus just returns to the field. A refusal is
    // shown only when there is an item the percentage could have gone to.
    if (!typed.value || item == 0) {
        if (item != 0 && !typed.refusal.isEmpty())
            ShowMessageForm(typed.refusal);
        PerMul->setFocus();
        return;
    }
    commitRow(DBGrid1->currentRow());
    say(actions().addDiscount(item, *typed.value));
    // Done even when the addition was refused, so that the line and its discounts are shown as
    // stored.
    ReloadItemQueries();
    makeCurrent(item);
    ItemSalva = item;
    ShowItemDiscounts();
    PerMul->setFocus();
}

void TRepForDet040::SpeedButton9Click()
{
    const int item = currentItem();
    // Without a selected discount or a current item nothing is deleted, but the display is still
    // refreshed.
    if (const std::optional<int> seq = chain_->currentSeq(); item != 0 && seq) {
        commitRow(DBGrid1->currentRow());
        say(actions().recalc([&](OrderItemsStore& s) { return s.deleteDiscount(item, *seq); }));
    }
    ItemSalva = item;
    ShowItemDiscounts();
    ReloadItemQueries();
    makeCurrent(item);
}

void TRepForDet040::OpenTypedList(int tipDes)
{
    TipDes = tipDes;
    // Each opening starts with an empty list, so percentages typed for an earlier use are not
    // applied a second time.
    say(actions().clearTypedList());
    typedList_->showList();
    FloatingPanel::open(TelaPerMul, {444, 25}, PerMulTem);
}

void TRepForDet040::Grava2Click()
{
    const auto typed = OrderItemsWindowActions::typedPercent(PerMulTem->text(), OrderItemsWindowActions::typedListNoNumber());
    // The refused text stays in the field for correction; the field is cleared only further down,
    // ready for the next percentage.
    if (!typed.value) {
        ShowMessageForm(typed.refusal);
        PerMulTem->setFocus();
        return;
    }
    say(actions().addTypedDiscount(*typed.value));
    typedList_->showList();
    PerMulTem->clear();
    PerMulTem->setFocus();
}

void TRepForDet040::SpeedButton15Click()
{
    if (const std::optional<int> seq = typedList_->currentSeq())
        say(actions().removeTypedDiscount(*seq));
    typedList_->showList();
}

void TRepForDet040::SpeedButton7Click()
{
    // TipDes is set by OpenTypedList, so without an opened list there is no kind of discount to
    // apply.
    if (TipDes != 1 && TipDes != 2)
        return;
    if (DBGrid1->currentRow() >= 0)
        commitRow(DBGrid1->currentRow());
    // the items the grid lists (under the product filter, only those)
    QList<int> items;
    for (const OrderLine& l : rows_)
        items << l.item;
    say(actions().applyTypedList(TipDes, items));
    // Taken before the reload, which would otherwise move to another line and lose the user's
    // place.
    const int item = currentItem();
    ReloadItemQueries();
    makeCurrent(item);
    ItemSalva = currentItem();
    ShowItemDiscounts();
}

void TRepForDet040::SpeedButton6Click()
{
    if (!run([&](OrderItemsStore& s) { s.deleteAllDiscounts(); }))
        return;
    ShowItemDiscounts();
    ShowMessageForm(QStringLiteral("Descontos eliminados"));
}

void TRepForDet040::ApplyRate(OrderItemsStore::RateColumn column)
{
    const QLineEdit* field = options_->rateField(column);
    // The text is checked before the current row is saved, so a bad rate changes nothing. The
    // field's caption is passed along for the wording of the refusal.
    if (const QString bad = OrderItemsWindowActions::rateRefusal(column, field->text(), FormWidgets::captionOf(field)); !bad.isEmpty()) {
        ShowMessageForm(bad);
        return;
    }
    if (DBGrid1->currentRow() >= 0)
        commitRow(DBGrid1->currentRow());
    const ItemsOutcome applied = actions().applyRate(column, field->text(), FormWidgets::captionOf(field), options_->classCode());
    if (!applied.done) {
        say(applied);
        return;
    }
    const int item = currentItem();
    // The grid is refreshed before the success message, so the new rates can be seen behind it. A
    // failure is reported above without a reload.
    ReloadItemQueries();
    makeCurrent(item);
    say(applied); // "Processo efetivado!!!!!"
}

int TRepForDet040::codClaAlt() const
{
    return options_->classCode();
}

void TRepForDet040::CodClaEnter()
{
    options_->CodClaEnter();
}

void TRepForDet040::CodClaExit()
{
    // The panel does not know the company, so the window supplies it for the class look-up.
    options_->CodClaExit(CodRep);
}

void TRepForDet040::LookupDiscountClass()
{
    options_->LookupDiscountClass();
}

void TRepForDet040::SpeedButton20Click()
{
    if (DBGrid1->currentRow() >= 0)
        commitRow(DBGrid1->currentRow());
    // The kind chooses between tidy() and cleaning the item texts only. The list is reloaded in
    // both cases, even after a failure, to show what is stored.
    if (kind_.itemsWindow.tidyRenumbers)
        run([&](OrderItemsStore& s) { s.tidy(); });
    else
        run([&](OrderItemsStore& s) { s.cleanItemTexts(); });
    ReloadItemQueries();
    ItemSalva = currentItem();
    ShowItemDiscounts();
}

void TRepForDet040::SpeedButton3Click()
{
    // A complement or description still being typed must be stored first, because the command
    // works on the stored lines.
    if (DBGrid1->currentRow() >= 0)
        commitRow(DBGrid1->currentRow());
    run([&](OrderItemsStore& s) { s.complementIntoDescription(); });
    ReloadItemQueries();
}
