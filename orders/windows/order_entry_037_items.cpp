#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_lines_model.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/parameters.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/service/order_calculation_run.h"
#include "orders/service/save_order_line.h"
#include "orders/store/order_choice_lists.h"
#include "orders/store/order_discount_rules.h"
#include "orders/store/order_items_page_reads.h"
#include "orders/windows/choice_list_panel.h"
#include "orders/windows/document_swipes.h"
#include "orders/windows/order_items_window_040.h"
#include "ui/value_label.h"
#include "ui/styled_window.h"
#include "orders/store/order_items_last_purchase.h"
#include "registries/products/typed_discounts.h"
#include "ui/grid_gesture.h"
#include "ui/form_widgets.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace order037items {

const QString kMultipleDiscountsPending = QStringLiteral("Vc deve gravar o item ou ELIMINAR OS DESCONTOS MULTIPLOS DO ITEM");

void numberOnly(QLineEdit* e, bool comma)
{
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(comma ? QStringLiteral("[0-9.,]*") : QStringLiteral("[0-9]*")), e));
}

QString percentText(Money m) { return m.toString(3, false); }
QString valueText(Money m) { return m.toString(2, true); }

// A control the line shows and hides as it is typed keeps its place while hidden, so the
// captions and fields around it stay where the page first had them.
void keepsPlace(QWidget* w)
{
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

} // namespace order037items

using namespace order037items;

ItemActionKeyPreview::ItemActionKeyPreview(QWidget* window, QFrame* panel, QPushButton* confirm)
    : QObject(panel), window_(window), panel_(panel), confirm_(confirm)
{
}

bool ItemActionKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (forwarding_ || event->type() != QEvent::KeyPress || !panel_->isVisible())
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != window_ || w == panel_ || panel_->isAncestorOf(w))
        return false;
    // A key "Confirma" does not take climbs back through the panel: it must not come round again.
    forwarding_ = true;
    ++forwarded_;
    confirm_->setFocus(Qt::OtherFocusReason);
    const auto* ke = static_cast<QKeyEvent*>(event);
    QKeyEvent copy(ke->type(), ke->key(), ke->modifiers(), ke->text(), ke->isAutoRepeat(), ke->count());
    QCoreApplication::sendEvent(confirm_, &copy);
    forwarding_ = false;
    return true;
}

OrderItemsPage::OrderItemsPage(TDMTab& dm, const SalesDocumentKind& kind, QWidget* parent)
    : QWidget(parent), dm_(dm), kind_(kind), entry_(dm, kind), pick_(dm)
{
    setObjectName(QStringLiteral("TabSheet2"));
    build();
}

OrderItemsPage::~OrderItemsPage() = default;

ItemsOrderView OrderItemsPage::orderView() const { return host_ ? host_->itemsOrder() : ItemsOrderView(); }
int OrderItemsPage::order() const { return orderView().number; }
int OrderItemsPage::company() const { return orderView().company; }
QChar OrderItemsPage::par(int position) const { return ParString(orderView().par).at(position); }
bool OrderItemsPage::barcodeMode() const { return Lei->isVisible() || TelaAjuste->barcode(); }
bool OrderItemsPage::skipsCalculation() const { return Agilizar->isChecked(); }
void OrderItemsPage::takeEntrySwitches(const QString& par) { TelaAjuste->takeActivation(ParString(par)); }

void OrderItemsPage::sayUnread(const QString& what, const DbError& e) const
{
    ShowMessageForm(QStringLiteral("NÃO FOI POSSÍVEL LER ") + what + u'\n' + e.logged());
}

ProductPick::Filter OrderItemsPage::filter() const
{
    const ItemsOrderView v = orderView();
    ProductPick::Filter f;
    f.company = v.company;
    try {
        f.agencyType = OrderItemsPageReads(dm_, kind_).agencyType(session().CodUS);
    } catch (const DbError&) {
    }
    const QString col = v.collection.trimmed();
    if (OrderChoiceLists::isRealCollection(col))
        f.collection = col;
    return f;
}

void OrderItemsPage::takeChoice(const OrderChoiceOutcome& o) { takeChoiceInto(o, {CorP, ReferenciaItem}); }

std::optional<ProductKey> OrderItemsPage::productKey() const
{
    if (!product)
        return std::nullopt;
    return product->key;
}

void OrderItemsPage::build()
{
    auto* outer = new QVBoxLayout(this);
    buildLineFields(outer);
    buildLists(outer);
    buildFooter(outer);
    buildPanels();
    hideSizes();
    connectControls();
}


// The line: its product, its sizes, its values and what the page shows beside them.
void OrderItemsPage::buildLineFields(QVBoxLayout* outer)
{
    buildProductFields(outer);
    buildSizeEdits(outer);
    buildValueFields(outer);
}

// The code, description, colour and reference, each with its look-up.
void OrderItemsPage::buildProductFields(QVBoxLayout* outer)
{
    auto* fields = new QGridLayout;
    outer->addLayout(fields);
    auto* codeLabel = new QLabel(QStringLiteral("Código produto"), this);
    codeLabel->setObjectName(QStringLiteral("LabelCodigo"));
    fields->addWidget(codeLabel, 0, 0);
    COD_DA_FABRICA = FormWidgets::edit(this, "COD_DA_FABRICA", 20);
    fields->addWidget(COD_DA_FABRICA, 1, 0);
    SpeedButton8 = FormWidgets::f2Button(this, "SpeedButton8");
    fields->addWidget(SpeedButton8, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Descrição do produto (F4-complemento)"), this), 0, 2);
    DesP = FormWidgets::edit(this, "DesP", 250);
    fields->addWidget(DesP, 1, 2, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Cor/Complemento"), this), 0, 5);
    CorP = FormWidgets::edit(this, "CorP", 30);
    fields->addWidget(CorP, 1, 5);
    SpeedButton9 = FormWidgets::f2Button(this, "SpeedButton9");
    fields->addWidget(SpeedButton9, 1, 6);
    ReferenciaItem = FormWidgets::edit(this, "ReferenciaItem", 20);
    fields->addWidget(ReferenciaItem, 1, 7);
    SpeedButton12 = FormWidgets::f2Button(this, "SpeedButton12");
    fields->addWidget(SpeedButton12, 1, 8);
    for (QWidget* w : {DesP, CorP})
        keepsPlace(w);
}

// T1..T15 under their captions, hidden until a product's grid names them.
void OrderItemsPage::buildSizeEdits(QVBoxLayout* outer)
{
    auto* sizes = new QGridLayout;
    outer->addLayout(sizes);
    for (int k = 0; k < 15; ++k) {
        TC[k] = FormWidgets::button(this, qPrintable(QStringLiteral("T%1C").arg(k + 1)), QString(), false);
        T[k] = FormWidgets::edit(this, qPrintable(QStringLiteral("T%1").arg(k + 1)), 8);
        numberOnly(T[k], k == 0);
        // the size's edit gives its column its width, whatever its caption says
        TC[k]->setSizePolicy(QSizePolicy::Ignored, TC[k]->sizePolicy().verticalPolicy());
        TC[k]->setMaximumWidth(56);
        T[k]->setMaximumWidth(56);
        keepsPlace(TC[k]);
        keepsPlace(T[k]);
        sizes->addWidget(TC[k], 0, k);
        sizes->addWidget(T[k], 1, k);
    }
}

// The unit, value, rates, discount and "GRAVA"; the price, package, unit values, totals and the
// last purchase.
void OrderItemsPage::buildValueFields(QVBoxLayout* outer)
{
    auto* values = new QGridLayout;
    outer->addLayout(values);
    const auto labelled = [&](int col, const QString& caption, QLineEdit* e) {
        values->addWidget(new QLabel(caption, this), 0, col);
        values->addWidget(e, 1, col);
    };
    Unidade = FormWidgets::edit(this, "Unidade", 4);
    ValDig = FormWidgets::edit(this, "ValDig", 16);
    PercIpi = FormWidgets::edit(this, "PercIpi", 10);
    SubTri = FormWidgets::edit(this, "SubTri", 10);
    Desconto = FormWidgets::edit(this, "Desconto", 10);
    ValLiqDis = FormWidgets::edit(this, "ValLiqDis", 20);
    for (QLineEdit* e : {ValDig, PercIpi, SubTri, Desconto})
        numberOnly(e, true);
    ValLiqDis->setReadOnly(true);
    ValLiqDis->setFocusPolicy(Qt::NoFocus);
    labelled(0, QStringLiteral("Unidade"), Unidade);
    labelled(1, QStringLiteral("Valor Unitário"), ValDig);
    labelled(2, QStringLiteral("Perc.Ipi"), PercIpi);
    labelled(3, QStringLiteral("Perc.St."), SubTri);
    labelled(4, QStringLiteral("Desc.(%)  "), Desconto);
    labelled(5, QStringLiteral("Valor Líquido "), ValLiqDis);
    GravaItem = FormWidgets::button(this, "GravaItem", QStringLiteral("GRAVA"));
    values->addWidget(GravaItem, 1, 6);
    for (QWidget* w : {Unidade, ValDig})
        keepsPlace(w);

    auto* info = new QHBoxLayout;
    outer->addLayout(info);
    // filled as items are typed: each value has its share of the row whatever it holds (a
    // long one is cut), so no value moves the captions beside it nor widens the window
    const auto label = [&](const char* name, int share) {
        auto* l = new ValueLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
        keepsPlace(l);
        info->addWidget(l, share);
        return l;
    };
    LPreco = label("LPreco", 3);
    EmbL = label("EmbL", 1);
    info->addWidget(new QLabel(QStringLiteral("Vl.Unit.Imp."), this));
    ValLiqUni = label("ValLiqUni", 2);
    info->addWidget(new QLabel(QStringLiteral("Unit.sem Imp."), this));
    ValLiqUniSI = label("ValLiqUniSI", 2);
    info->addWidget(new QLabel(QStringLiteral("Total"), this));
    TotPedItem2 = label("TotPedItem2", 2);
    LMosQtd2 = label("LMosQtd2", 2);
    for (int i = 0; i < 4; ++i)
        UltPed[i] = label(qPrintable(QStringLiteral("UltPed%1").arg(i + 1)), 4);
    DesMulAll = FormWidgets::button(this, "DesMulAll", QStringLiteral("F3 - Desc.mult.para todos"), false);
    info->addWidget(DesMulAll);
}

// The product list shown while the code is typed, with the colours of its current row; the
// order's lines; the product picture and the complement.
void OrderItemsPage::buildLists(QVBoxLayout* outer)
{
    DbGridMosraProximo = new QTableWidget(0, 2, this);
    DbGridMosraProximo->setObjectName(QStringLiteral("DbGridMosraProximo"));
    DbGridMosraProximo->setHorizontalHeaderLabels({QStringLiteral("COD_DA_FABRICA"), QStringLiteral("DESCRICAO")});
    DbGridMosraProximo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridMosraProximo->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridMosraProximo->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGridMosraProximo->hide();
    DbGridMosraProximo->viewport()->setMouseTracking(true);
    enableSwipeScrolling(DbGridMosraProximo, &stopScroll_, DocumentSwipes::counts(kind_.swipes.productList));
    TelAss = new QFrame(this);
    TelAss->setObjectName(QStringLiteral("TelAss"));
    TelAss->setFrameShape(QFrame::Box);
    auto* ass = new QVBoxLayout(TelAss);
    ass->setContentsMargins(2, 2, 2, 2);
    DBGrCorPro = new QTableWidget(0, 1, TelAss);
    DBGrCorPro->setObjectName(QStringLiteral("DBGrCorPro"));
    DBGrCorPro->setHorizontalHeaderLabels({QStringLiteral("DESCRICAO")});
    DBGrCorPro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrCorPro->setFocusPolicy(Qt::NoFocus);
    DBGrCorPro->horizontalHeader()->setStretchLastSection(true);
    ass->addWidget(DBGrCorPro);
    TelAss->setMaximumWidth(220);
    TelAss->hide();
    // shown while a code is typed, the list shares the lines' room rather than growing the page
    for (QWidget* w : std::initializer_list<QWidget*>{DbGridMosraProximo, TelAss})
        w->setSizePolicy(w->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    suggestions_ = new QHBoxLayout;
    suggestions_->addWidget(DbGridMosraProximo, 1);
    suggestions_->addWidget(TelAss);
    outer->addLayout(suggestions_);
    DbGridMosraProximo->installEventFilter(this);

    DBGridItem = new QTableView(this);
    DBGridItem->setObjectName(QStringLiteral("DBGridItem"));
    linesModel_ = new OrderLinesModel(DBGridItem);
    DBGridItem->setModel(linesModel_);
    DBGridItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridItem->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridItem->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridItem->setMinimumHeight(120);
    outer->addWidget(DBGridItem, 1);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setMaximumSize(160, 120);
    Image2->setScaledContents(true);
    Image2->hide();
    ComDes = new QPlainTextEdit(this);
    ComDes->setObjectName(QStringLiteral("ComDes"));
    ComDes->setFixedSize(420, 80);
    ComDes->hide(); // floats over the page when F4 opens it
}

// The page's buttons, the barcode switch and the quick-entry panels' buttons.
void OrderItemsPage::buildFooter(QVBoxLayout* outer)
{
    auto* foot = new QHBoxLayout;
    outer->addLayout(foot);
    SpeedButton10 = FormWidgets::button(this, "SpeedButton10", QStringLiteral("VOLTA CAPA"), false);
    SpeedButton11 = FormWidgets::button(this, "SpeedButton11", QStringLiteral("FINALIZA ") + kind_.noun, false);
    SpeedButton11->hide();
    SpeedButton22 = FormWidgets::button(this, "SpeedButton22", QString::fromUtf8(kind_.itemRules().itemsButton), false);
    SpeedButton31 = FormWidgets::button(this, "SpeedButton31", QStringLiteral("IMP. NF XML"), false);
    SpeedButton21 = FormWidgets::button(this, "SpeedButton21", QStringLiteral("AJUSTAR"), false);
    DeleteItem = FormWidgets::button(this, "DeleteItem", QStringLiteral("ELIMINA ITEM"), false);
    SpeedButton22->setEnabled(windowRegistry().isAvailable(kind_.itemsWindow.name));
    Man = new QToolButton(this);
    Man->setObjectName(QStringLiteral("Man"));
    Man->setText(QStringLiteral("Manual"));
    Man->setToolTip(QStringLiteral("Clique para mudar para leitor de código de barra"));
    Man->setFocusPolicy(Qt::NoFocus);
    Lei = new QToolButton(this);
    Lei->setObjectName(QStringLiteral("Lei"));
    Lei->setText(QStringLiteral("Leitor"));
    Lei->setToolTip(QStringLiteral("Clique para mudar para manual"));
    Lei->setFocusPolicy(Qt::NoFocus);
    Lei->hide();
    Agilizar = new QCheckBox(QStringLiteral("Não calcula (para agilizar no cód.barra)"), this);
    Agilizar->setObjectName(QStringLiteral("Agilizar"));
    Agilizar->hide();
    for (QWidget* b : std::initializer_list<QWidget*>{SpeedButton10, SpeedButton11, SpeedButton22, SpeedButton31,
                                                       SpeedButton21, DeleteItem, Man, Lei, Agilizar, Image2})
        foot->addWidget(b);
    foot->addStretch(1);
    auto* lists = new QHBoxLayout;
    outer->addLayout(lists);
    SpeedButton69 = FormWidgets::button(this, "SpeedButton69", QStringLiteral("MAIS VENDIDOS"), false);
    SpeedButton88 = FormWidgets::button(this, "SpeedButton88", QStringLiteral("LANÇAMENTOS"), false);
    SpeedButton83 = FormWidgets::button(this, "SpeedButton83", QStringLiteral("PREÇO GRUPO"), false);
    SpeedButton43 = FormWidgets::button(this, "SpeedButton43", QStringLiteral("DO EXCEL"), false);
    for (QPushButton* b : {SpeedButton69, SpeedButton88, SpeedButton83, SpeedButton43})
        lists->addWidget(b);
    lists->addStretch(1);
    // The panel buttons (and the NF-e import) work once a panel listens to them.
    enableListenedButtons();
}

void OrderItemsPage::buildPanels()
{
    TelaAcao = new ItemActionPanel(this);
    connect(TelaAcao, &ItemActionPanel::confirmed, this, &OrderItemsPage::takeAction);
    TelaPerMul = new ItemDiscountPanel(this);
    connect(TelaPerMul, &ItemDiscountPanel::storeRequested, this, &OrderItemsPage::Button25Click);
    connect(TelaPerMul, &ItemDiscountPanel::deleteRequested, this, &OrderItemsPage::SpeedButton15Click);
    connect(TelaPerMul, &ItemDiscountPanel::closeRequested, this, &OrderItemsPage::SpeedButton14Click);
    TelaAjuste = new ItemAdjustPanel(this);
    TelaAjuste->setRules(kind_.itemRules());
    connect(TelaAjuste, &ItemAdjustPanel::saveRequested, this, &OrderItemsPage::GraAjuClick);
    connect(TelaAjuste, &ItemAdjustPanel::closeRequested, this, &OrderItemsPage::SpeedButton24Click);
}

void OrderItemsPage::connectControls()
{
    for (int k = 0; k < 15; ++k)
        connect(TC[k], &QPushButton::clicked, this, [this, k] { sizeCaptionClick(k); });
    connect(GravaItem, &QPushButton::clicked, this, &OrderItemsPage::GravaItemClick);
    connect(SpeedButton8, &QToolButton::clicked, this, &OrderItemsPage::SpeedButton8Click);
    connect(SpeedButton9, &QToolButton::clicked, this, [this] {
        if (!refusedWhileDiscountsPending())
            ShowProductColourLookup();
    });
    connect(SpeedButton12, &QToolButton::clicked, this, &OrderItemsPage::ShowReferenceLookup);
    connect(DesMulAll, &QPushButton::clicked, this, [this] { ShowItemDiscountPanel(0); });
    connect(DeleteItem, &QPushButton::clicked, this, &OrderItemsPage::DeleteItemClick);
    connect(SpeedButton10, &QPushButton::clicked, this, &OrderItemsPage::SpeedButton10Click);
    connect(SpeedButton11, &QPushButton::clicked, this, &OrderItemsPage::SpeedButton11Click);
    connect(SpeedButton22, &QPushButton::clicked, this, &OrderItemsPage::SpeedButton22Click);
    connect(SpeedButton21, &QPushButton::clicked, this, &OrderItemsPage::SpeedButton21Click);
    connect(SpeedButton69, &QPushButton::clicked, this, &OrderItemsPage::rankingRequested);
    connect(SpeedButton88, &QPushButton::clicked, this, &OrderItemsPage::launchesRequested);
    connect(SpeedButton43, &QPushButton::clicked, this, &OrderItemsPage::excelImportRequested);
    connect(SpeedButton31, &QPushButton::clicked, this, &OrderItemsPage::invoiceImportRequested);
    connect(SpeedButton83, &QPushButton::clicked, this, &OrderItemsPage::SpeedButton83Click);
    connect(DbGridMosraProximo, &QTableWidget::currentCellChanged, this, [this] { FilterProductColours(); });
    connect(Man, &QToolButton::clicked, this, &OrderItemsPage::ManClick);
    connect(Lei, &QToolButton::clicked, this, &OrderItemsPage::LeiClick);
    connect(Agilizar, &QCheckBox::clicked, this, [this] { COD_DA_FABRICA->setFocus(); });
    connect(COD_DA_FABRICA, &QLineEdit::textEdited, this, &OrderItemsPage::COD_DA_FABRICAChange);
    connect(DbGridMosraProximo, &QTableWidget::cellDoubleClicked, this, [this] { PickProductFromGrid(); });
    connect(DBGridItem->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { SetItemGridSizeTitles(current.row(), refreshingGrid_); });
}

void OrderItemsPage::enableListenedButtons()
{
    const std::pair<QPushButton*, QMetaMethod> buttons[] = {
        {SpeedButton69, QMetaMethod::fromSignal(&OrderItemsPage::rankingRequested)},
        {SpeedButton88, QMetaMethod::fromSignal(&OrderItemsPage::launchesRequested)},
        {SpeedButton83, QMetaMethod::fromSignal(&OrderItemsPage::groupPricesRequested)},
        {SpeedButton43, QMetaMethod::fromSignal(&OrderItemsPage::excelImportRequested)},
        {SpeedButton31, QMetaMethod::fromSignal(&OrderItemsPage::invoiceImportRequested)},
    };
    for (const auto& [button, signal] : buttons)
        if (button)
            button->setEnabled(isSignalConnected(signal));
}

void OrderItemsPage::connectNotify(const QMetaMethod& signal)
{
    QWidget::connectNotify(signal);
    enableListenedButtons();
}

void OrderItemsPage::disconnectNotify(const QMetaMethod& signal)
{
    QWidget::disconnectNotify(signal);
    // Qt holds the connection lists while it notifies a disconnect: the buttons follow after.
    QMetaObject::invokeMethod(this, &OrderItemsPage::enableListenedButtons, Qt::QueuedConnection);
}

void OrderItemsPage::SetItemGridSizeTitles(int row, bool quiet)
{
    linesModel_->setSizeTitles({});
    if (row < 0 || row >= lines_.size())
        return;
    try {
        const auto p = pick_.byKey(lines_.at(row).key);
        if (!p) {
            const QString code = lines_.at(row).produto.trimmed();
            const bool noCode = code.isEmpty() || code == QLatin1String("*") || code == QLatin1String(".");
            if (!quiet && !noCode && !TelaAjuste->verificar())
                ShowMessageForm(QStringLiteral("Produto não encontrado"));
            return;
        }
        linesModel_->setSizeTitles(pick_.sizeGrid(*p).itemGridTitles());
    } catch (const DbError& e) {
        if (!quiet)
            sayUnread(QStringLiteral("A GRADE DO PRODUTO"), e);
    }
}


void OrderItemsPage::wire()
{
    // the values' least width in the font the window gave them: room for a few figures where
    // a figure is shown, a little and the cut for the package and the last purchase
    const auto least = [](QLabel* l, const QString& room) {
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(room) + l->contentsMargins().left() + l->contentsMargins().right());
    };
    for (QLabel* l : {LPreco, ValLiqUni, ValLiqUniSI, TotPedItem2, LMosQtd2})
        least(l, QStringLiteral("MMMM"));
    for (QLabel* l : {EmbL, UltPed[0], UltPed[1], UltPed[2], UltPed[3]})
        least(l, QStringLiteral("MM"));
    auto* shell = qobject_cast<StyledWindow*>(window());
    if (!shell)
        return;
    auto& c = shell->conventions();
    for (QWidget* f : std::initializer_list<QWidget*>{COD_DA_FABRICA, DesP, CorP, ReferenciaItem, Unidade, ValDig, PercIpi,
                                                       SubTri, Desconto, GravaItem, TelaPerMul->percentField(),
                                                       TelaPerMul->storeButton(), TelaAcao->confirmButton(), ComDes})
        c.watchField(f);
    for (QLineEdit* e : T)
        c.watchField(e);
    c.setEscTarget(DesP, COD_DA_FABRICA);
    c.setEscTarget(CorP, COD_DA_FABRICA);
    c.setEscTarget(ReferenciaItem, COD_DA_FABRICA);
    c.setEscTarget(T[0], ReferenciaItem);
    for (int k = 1; k < 15; ++k)
        c.setEscTarget(T[k], T[k - 1]);
    c.setEscTarget(Unidade, T[0]);
    c.setEscTarget(ValDig, Unidade);
    c.setEscTarget(PercIpi, ValDig);
    c.setEscTarget(SubTri, PercIpi);
    c.setEscTarget(Desconto, SubTri);
    c.setEscTarget(GravaItem, Desconto);
    c.setEnterAction(TelaPerMul->storeButton(), [this] { Button25Click(); });
    c.setEnterAction(TelaPerMul->percentField(), [this] { TelaPerMul->storeButton()->setFocus(); });
    c.setEnterAction(GravaItem, [this] { GravaItemClick(); });
    c.setEnterAction(TelaAcao->confirmButton(), [this] { ConfAcaoClick(); });
    if (!keyPreview_) {
        keyPreview_ = new ItemActionKeyPreview(shell, TelaAcao, TelaAcao->confirmButton());
        qApp->installEventFilter(keyPreview_);
    }
    wireFocusSteps();
    wireKeys();
    DbGridMosraProximo->viewport()->installEventFilter(this);
    for (QObject* o : std::initializer_list<QObject*>{COD_DA_FABRICA, DesP, CorP, ReferenciaItem, Unidade, ValDig,
                                                       PercIpi, SubTri, Desconto, GravaItem, DbGridMosraProximo,
                                                       DBGridItem, TelaAcao->confirmButton(), TelaPerMul->percentField(), ComDes})
        o->installEventFilter(this);
    for (QLineEdit* e : T)
        e->installEventFilter(this);
}

// What entering and leaving each field does; the step runs after the focus has moved, its
// condition is read at the change.
void OrderItemsPage::wireFocusSteps()
{
    const auto always = [] { return true; };
    const auto notEsc = [this] { return Key2 != Qt::Key_Escape; };
    const auto actionOpen = [this] { return TelaAcao->isVisible(); };
    const auto toConfirm = [this] { TelaAcao->confirmButton()->setFocus(); };
    focusOut_[COD_DA_FABRICA] = {always, [this] { COD_DA_FABRICAExit(); }};
    focusIn_[DesP] = {always, [this] { DesPEnter(); }};
    focusOut_[DesP] = {always, [this] { DesPExit(); }};
    focusIn_[CorP] = {always, [this] { CorPEnter(); }};
    focusOut_[CorP] = {always, [this] { CorPExit(); }};
    focusIn_[ReferenciaItem] = {actionOpen, toConfirm};
    focusOut_[ReferenciaItem] = {always, [this] { ReferenciaItemExit(); }};
    focusIn_[Unidade] = {always, [this] { UnidadeEnter(); }};
    focusIn_[ValDig] = {always, [this] { ValDigEnter(); }};
    focusOut_[ValDig] = {always, [this] { ValDigExit(); }};
    focusOut_[ComDes] = {always, [this] { ComDesExit(); }};
    focusIn_[DbGridMosraProximo] = {always, [this] {
                                        showLineFields(false);
                                        FilterProductColours();
                                    }};
    focusIn_[PercIpi] = {always, [this] { PercIpiEnter(); }};
    focusOut_[PercIpi] = {notEsc, [this] { CalculateItemValues(true); }};
    focusOut_[SubTri] = {notEsc, [this] { CalculateItemValues(true); }};
    focusIn_[SubTri] = {[this] { return SizeGrid::decimal(ValDig->text()).isZero(); }, [this] {
                            ShowMessageForm(QStringLiteral("Valor Unitário zerado"));
                            ValDig->setFocus();
                        }};
    focusIn_[Desconto] = {always, [this] { DescontoEnter(); }};
    focusOut_[Desconto] = {always, [this] { DescontoExit(); }};
    for (int k = 0; k < 15; ++k) {
        focusIn_[T[k]] = {actionOpen, toConfirm};
        focusOut_[T[k]] = {always, [this, k] { sizeExit(k); }};
    }
}

// The page's keys by field (Enter stands for both Return keys).
void OrderItemsPage::wireKeys()
{
    const auto on = [this](QObject* field, std::initializer_list<int> keys, std::function<bool()> run) {
        for (int key : keys)
            keys_[field][key] = run;
    };
    const std::initializer_list<int> enter{Qt::Key_Return, Qt::Key_Enter};
    on(COD_DA_FABRICA, {Qt::Key_Escape}, [this] {
        Sai = 999;
        SpeedButton10Click();
        return true;
    });
    on(COD_DA_FABRICA, {Qt::Key_F2}, [this] { return SpeedButton8Click(), true; });
    on(COD_DA_FABRICA, {Qt::Key_F3}, [this] { return ShowItemDiscountPanel(0), true; });
    on(COD_DA_FABRICA, {Qt::Key_Down, Qt::Key_Right}, [this] {
        if (!DbGridMosraProximo->isVisible())
            return false;
        DbGridMosraProximo->setFocus();
        return true;
    });
    on(COD_DA_FABRICA, enter, [this] { return codeKey(Qt::Key_Return); });
    on(DbGridMosraProximo, enter, [this] { return PickProductFromGrid(), true; });
    on(DbGridMosraProximo, {Qt::Key_Escape}, [this] { return COD_DA_FABRICA->setFocus(), true; });
    otherKeys_[DbGridMosraProximo] = [this](QKeyEvent* ke) { return productListKey(ke); };
    // Any key with a text takes the line of the list into the fields.
    otherKeys_[DBGridItem] = [this](QKeyEvent* ke) {
        if (ke->text().isEmpty() || ke->key() == Qt::Key_Escape)
            return false;
        TakeGridRow();
        return true;
    };
    on(DesP, {Qt::Key_F4}, [this] {
        ComDes->move(6, 120);
        ComDes->raise();
        ComDes->show();
        ComDes->setFocus();
        return true;
    });
    on(CorP, {Qt::Key_F2}, [this] {
        Key2 = Qt::Key_Escape;
        if (!refusedWhileDiscountsPending())
            ShowProductColourLookup();
        return true;
    });
    on(ReferenciaItem, {Qt::Key_F2}, [this] { return ShowReferenceLookup(), true; });
    on(Desconto, {Qt::Key_F2}, [this] { return ShowItemDiscountPanel(1), true; });
    on(TelaPerMul->percentField(), {Qt::Key_Escape}, [this] { return SpeedButton14Click(), true; });
    on(TelaAcao->confirmButton(), {Qt::Key_Escape}, [this] { return TelaAcao->cycleUp(), true; });
}

// Enter in the code: the product checks (by leaving for the description), or the look-up
// when nothing is typed.
bool OrderItemsPage::codeKey(int)
{
    Sai = 0;
    if (refusedWhileDiscountsPending())
        return true;
    if (!COD_DA_FABRICA->text().trimmed().isEmpty()) {
        hideProductList();
        showLineFields(true);
        DesP->setFocus(); // leaving the code runs the product checks
        return true;
    }
    if (barcodeMode()) {
        ShowMessageForm(QStringLiteral("Por código de barra não pode a consulta"));
        COD_DA_FABRICA->setFocus();
        return true;
    }
    Sai = 999;
    SpeedButton8Click();
    return true;
}

// Typing on the product list goes on typing the code: the list follows it.
bool OrderItemsPage::productListKey(QKeyEvent* ke)
{
    const QString t = ke->text();
    if (ke->key() == Qt::Key_Backspace) {
        QString c = COD_DA_FABRICA->text();
        c.chop(1);
        COD_DA_FABRICA->setText(c);
        if (c.isEmpty()) {
            hideProductList();
            COD_DA_FABRICA->setFocus();
        } else {
            COD_DA_FABRICAChange();
            DbGridMosraProximo->setFocus();
        }
        return true;
    }
    if (t.size() == 1 && (t.at(0).isLetterOrNumber() || t == u" " || t == u".") && t.at(0).unicode() < 128) {
        COD_DA_FABRICA->setText(COD_DA_FABRICA->text() + t);
        COD_DA_FABRICAChange();
        DbGridMosraProximo->setFocus();
        return true;
    }
    return false;
}

bool OrderItemsPage::refusedWhileDiscountsPending()
{
    if (ConPerMul != 1)
        return false;
    ShowMessageForm(kMultipleDiscountsPending);
    Desconto->setFocus();
    return true;
}

void OrderItemsPage::showLineFields(bool show)
{
    for (QWidget* f : std::initializer_list<QWidget*>{DesP, CorP, Unidade, ValDig})
        f->setVisible(show);
}

bool OrderItemsPage::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == DbGridMosraProximo && (type == QEvent::Show || type == QEvent::Hide)) {
        static_cast<QBoxLayout*>(layout())->setStretchFactor(suggestions_, type == QEvent::Show ? 1 : 0);
        return false;
    }
    if (watched == DbGridMosraProximo->viewport()) {
        if (type == QEvent::MouseMove) {
            DbGridMosraProximo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            DbGridMosraProximo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        return false;
    }
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
            return false;
        const auto& steps = type == QEvent::FocusIn ? focusIn_ : focusOut_;
        const auto it = steps.constFind(watched);
        if (it != steps.constEnd() && it->when())
            QMetaObject::invokeMethod(this, it->run, Qt::QueuedConnection);
        return false;
    }
    if (type != QEvent::KeyPress)
        return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    if (watched != DbGridMosraProximo && watched != DBGridItem)
        Key2 = ke->key();
    if (const auto field = keys_.constFind(watched); field != keys_.constEnd())
        if (const auto key = field->constFind(ke->key()); key != field->constEnd())
            return (*key)();
    if (const auto other = otherKeys_.constFind(watched); other != otherKeys_.constEnd())
        return (*other)(ke);
    return false;
}

void OrderItemsPage::hideSizes()
{
    for (int k = 0; k < 15; ++k) {
        T[k]->hide();
        TC[k]->hide();
    }
}

void OrderItemsPage::ClearItemFields()
{
    for (QLineEdit* e : T)
        e->clear();
    ValDig->clear();
    PercIpi->clear();
    if (!TelaAjuste->keepSt())
        SubTri->clear();
    ValLiqDis->clear();
    Unidade->clear();
    for (QLabel* l : UltPed)
        l->clear();
}

void OrderItemsPage::showTotals()
{
    // a kind calculated on its totals page alone keeps its stored totals reset until then
    if (kind_.calculation.valueOnItemsPage) {
        showRunningTotal();
        return;
    }
    try {
        const OrderItemsPageReads::Totals t = OrderItemsPageReads(dm_, kind_).totals(order());
        TotPedItem2->setText(valueText(t.value));
        LMosQtd2->setText(valueText(t.quantity));
    } catch (const DbError& e) {
        // no total is shown rather than a wrong one
        TotPedItem2->clear();
        LMosQtd2->clear();
        sayUnread(QStringLiteral("O TOTAL"), e);
    }
    // a kind without the switch always shows its running total
    const bool show = (!kind_.itemRules().totalSwitch || par(66) != u'N') && !Agilizar->isChecked();
    TotPedItem2->setVisible(show);
    LMosQtd2->setVisible(show);
}

void OrderItemsPage::COD_DA_FABRICAEnter()
{
    GravaItem->setEnabled(true);
    Image2->hide();
    NaoFazComplemento = 0;
    QtdSemTam = Money();
    TA = {};
    Alterou = 0;
    if (SaiOnC == 1) {
        COD_DA_FABRICA->clear();
        SaiOnC = 0;
    }
    if (kind_.itemRules().totalSwitch && par(66) == u'S')
        calculate();
    showTotals();
    CanCor = 0;
    TelAss->hide();
    emit codeEntered();
    const ItemsOrderView v = orderView();
    if (!v.headerStored) {
        Sai = 111;
        emit pageRequested(1);
        return;
    }
    LanPorCor = 0;
    RefreshItemGrid();
    if (!v.companyTyped) {
        ShowMessageForm(QStringLiteral("VOCE DEVE TER DADOS NA CAPA DO PEDIDO (PRIMEIRA TELA)"));
        emit shellFieldRequested(ShellField::OrderNumber);
        return;
    }
    Sai = 999;
    try {
        // OpenTypedDiscounts: "F3 - Desc.mult.para todos" in red while the typed list holds rows.
        const bool typed = !TypedDiscounts(dm_.db(DbId::Local)).list().isEmpty();
        DesMulAll->setStyleSheet(typed ? QStringLiteral("color: red") : QStringLiteral("color: navy"));
    } catch (const DbError&) {
    }
    if (ConPerMul == 1) {
        ShowMessageForm(kMultipleDiscountsPending);
        Desconto->setFocus();
        return;
    }
    ValLiqUni->clear();
    ValLiqUniSI->clear();
    LPreco->hide();
    EmbL->hide();
    DesP->clear();
    CorP->clear();
    ReferenciaItem->clear();
    ComDes->clear();
    ComDes->hide();
    hideSizes();
    ClearItemFields();
    if (AplDes == 9) {
        // the dated rule's discount belonged to the last line
        Desconto->clear();
        AplDes = 0;
    }
}

void OrderItemsPage::showSearch(const QList<ProductRow>& rows)
{
    listed_ = rows;
    DbGridMosraProximo->setUpdatesEnabled(false);
    DbGridMosraProximo->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        DbGridMosraProximo->setItem(i, 0, new QTableWidgetItem(rows[i].code));
        DbGridMosraProximo->setItem(i, 1, new QTableWidgetItem(rows[i].descricao));
    }
    DbGridMosraProximo->setUpdatesEnabled(true);
    if (!rows.isEmpty())
        DbGridMosraProximo->selectRow(0);
    TesPro = rows.isEmpty() ? QString() : rows.first().code;
}

void OrderItemsPage::COD_DA_FABRICAChange()
{
    if (SaiOnC == 1 || Sai == 888 || Sai == 777 || barcodeMode())
        return;
    hideProductList();
    if (TelaAjuste->verificar() || orderView().options.at(34) == u'1')
        return;
    const QString code = COD_DA_FABRICA->text();
    const bool any = !code.isEmpty();
    showLineFields(!any);
    if (!any) {
        TesPro.clear();
        return;
    }
    try {
        showSearch(pick_.searchAsTyped(code, filter()));
        DbGridMosraProximo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        DbGridMosraProximo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        DbGridMosraProximo->show();
        TelAss->setVisible(!listed_.isEmpty());
        FilterProductColours();
    } catch (const DbError&) {
        TesPro.clear();
    }
}

void OrderItemsPage::hideProductList()
{
    DbGridMosraProximo->hide();
    TelAss->hide();
}

void OrderItemsPage::FilterProductColours()
{
    const int row = DbGridMosraProximo->currentRow();
    QStringList names;
    bool ok = row >= 0 && row < listed_.size();
    if (ok) {
        try {
            names = pick_.colours(listed_.at(row).key, false);
        } catch (const DbError&) {
            ok = false; // the grid goes blank, nothing is said
        }
    }
    DBGrCorPro->setRowCount(ok ? int(names.size()) : 0);
    for (int i = 0; ok && i < names.size(); ++i)
        DBGrCorPro->setItem(i, 0, new QTableWidgetItem(names.at(i)));
    DBGrCorPro->setEnabled(ok);
}

bool OrderItemsPage::takeProduct(const ProductRow& p, bool setUpSizes)
{
    product = p;
    Money table;
    try {
        const ItemsOrderView v = orderView();
        table = pick_.tablePrice(p.key, v.reference);
        // ApplyProductToItem
        const ProductItemFields f = pick_.applyToItem(p, table, v.customer, v.multiples);
        DesP->setText(f.desP);
        COD_DA_FABRICA->setText(f.code);
        Unidade->setText(f.unidade);
        ValDig->setText(valueText(f.valDig));
        LPreco->setText(QStringLiteral("R$ ") + valueText(f.valDig));
        EmbL->setText(f.embL);
        LPreco->show();
        EmbL->show();
        ValMulEmb = f.valMulEmb;
        Preco = f.preco;
        PercIpi->setText(percentText(f.percIpi));
        SubTri->setText(percentText(f.subTri));
    } catch (const DbError& e) {
        // a line half copied would be stored with rates and a price it never had
        product.reset();
        ClearItemFields();
        showLineFields(true);
        sayUnread(QStringLiteral("O PRODUTO"), e);
        COD_DA_FABRICA->setFocus();
        return false;
    }
    if (setUpSizes)
        SetUpSizeEdits(p);
    ShowProductPicture(p);
    showLineFields(true);
    return true;
}

// SetUpSizeEdits: the size captions of the product's grid and the quantities it suggests.
void OrderItemsPage::SetUpSizeEdits(const ProductRow& p)
{
    try {
        grid = pick_.sizeGrid(p);
        const QStringList captions = grid.captions();
        const QStringList start = grid.suggested();
        hideSizes();
        for (int k = 0; k < captions.size(); ++k) {
            TC[k]->setText(captions[k]);
            TC[k]->show();
            T[k]->show();
            if (k < start.size() && !start[k].isNull())
                T[k]->setText(start[k]);
        }
        WT = {};
    } catch (const DbError& e) {
        ShowMessageForm(QStringLiteral("Erro ao montar a grade") + u'\n' + e.logged());
    }
}

// ShowProductPicture: the product's picture beside the line when there is one.
void OrderItemsPage::ShowProductPicture(const ProductRow& p)
{
    try {
        const QString pic = pick_.picturePath(p.key.company, p.code);
        QPixmap px;
        Image2->setVisible(!pic.isEmpty() && px.load(pic));
        if (Image2->isVisible())
            Image2->setPixmap(px);
    } catch (const DbError&) {
    }
}

void OrderItemsPage::COD_DA_FABRICAExit()
{
    if (orderView().cond == 0 || Key2 == Qt::Key_Escape || COD_DA_FABRICA->text().trimmed().isEmpty())
        return;
    showLineFields(true);
    if (Sai == 999 || Sai == 777 || Sai == 111)
        return;
    if (DbGridMosraProximo->hasFocus())
        return;
    if (TelaAjuste->verificar()) {
        product.reset();
        grid = SizeGrid();
        hideSizes();
        TC[0]->setText(QStringLiteral("QTD."));
        TC[0]->show();
        T[0]->show();
        DesP->setFocus();
        return;
    }
    const QString code = COD_DA_FABRICA->text();
    QList<ProductRow> found;
    try {
        found = pick_.byCode(code, filter());
        if (found.isEmpty() && barcodeMode())
            if (const auto b = pick_.byBarcode(code, filter()))
                found << *b;
    } catch (const DbError& e) {
        // an unread product is no missing one
        hideProductList();
        sayUnread(QStringLiteral("O PRODUTO"), e);
        COD_DA_FABRICA->setFocus();
        return;
    }
    if (found.isEmpty()) {
        if (orderView().options.at(34) == u'1' && TesPro.isEmpty())
            TesPro = QStringLiteral("22@@22!!2");
        if (!TesPro.isEmpty()) {
            try {
                showSearch(pick_.searchAsTyped(code, filter()));
            } catch (const DbError&) {
            }
            DbGridMosraProximo->show();
            DbGridMosraProximo->setFocus();
            return;
        }
        ShowMessageForm(QStringLiteral("Código não existe"));
        hideProductList();
        COD_DA_FABRICA->setFocus();
        return;
    }
    hideProductList();
    if (found.size() > 1 && windowRegistry().isAvailable(QStringLiteral("TRepForDet033"))) {
        SpeedButton8Click(); // several products share the code: the look-up chooses
        return;
    }
    if (takeProduct(found.first(), !TelaAjuste->preAnt()) && barcodeMode())
        storeScannedLine();
}

// Each scanned code becomes a line at once; a product already in the order may be summed.
void OrderItemsPage::storeScannedLine()
{
    if (const auto e = entry_.existing(draft())) {
        if (Messages::ask(QStringLiteral("Já Lançado - Soma ?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes) {
            COD_DA_FABRICA->setFocus();
            return;
        }
        Acao = 2;
        TelaAcao->hide();
        TA = e->sizes;
        QtdSemTam = grid.hasSizes() ? Money() : e->qtdTotal;
        Alterou = 1;
        ShowItem(*e);
    }
    GravaItemClick();
}

void OrderItemsPage::PickProductFromGrid()
{
    const int row = DbGridMosraProximo->currentRow();
    if (row < 0 || row >= listed_.size())
        return;
    Sai = 888;
    std::optional<ProductRow> p;
    try {
        p = pick_.byKey(listed_.at(row).key);
    } catch (const DbError& e) {
        sayUnread(QStringLiteral("O PRODUTO"), e);
        return;
    }
    if (!p)
        return;
    if (p->lanPorRef != 0)
        CorP->setText(QString::number(p->key.seq));
    if (!takeProduct(*p, true))
        return;
    hideProductList();
    DesP->setFocus();
}

void OrderItemsPage::SpeedButton8Click()
{
    if (barcodeMode()) {
        ShowMessageForm(QStringLiteral("Por código de barra não pode a consulta"));
        COD_DA_FABRICA->setFocus();
        return;
    }
    if (ConPerMul == 1) {
        ShowMessageForm(kMultipleDiscountsPending);
        Desconto->setFocus();
        return;
    }
    const QString lookup = QStringLiteral("TRepForDet033");
    if (!windowRegistry().isAvailable(lookup))
        return;
    Sai = 777;
    const QString shared = COD_DA_FABRICA->text();
    windowRegistry().showModal(lookup, [&](QWidget* w) {
        w->setProperty("FilRepTra", company());
        w->setProperty("FilColTra", filter().collection);
        w->setProperty("FilProTra", shared);
        w->setProperty("Ret", 1);
        if (product) {
            w->setProperty("CodLinhaS", product->key.company);
            w->setProperty("CodClasseS", product->key.classCode);
            w->setProperty("SeqUsuarioS", product->key.seq);
        }
    });
    hideProductList();
    // The choice is QPro's current row.
    std::optional<ProductRow> chosen;
    try {
        SharedQuery& q = dm_.Q(QStringLiteral("QPro"));
        if (q.hasRow())
            chosen = pick_.byKey({q.integer(QStringLiteral("COD_LINHA")), q.integer(QStringLiteral("COD_CLASSE")),
                                  q.integer(QStringLiteral("SEQ_USUARIO"))});
    } catch (const DbError&) {
    }
    if (!chosen) {
        ShowMessageForm(QStringLiteral("Produto não selecionado"));
        COD_DA_FABRICA->setFocus();
        return;
    }
    if (chosen->lanPorRef == 2)
        CorP->setText(QString::number(chosen->key.seq));
    if (!takeProduct(*chosen, true))
        return;
    if (ColourList::entersByList(chosen->lanPorRef) && LoadProductColours())
        return;
    DesP->setFocus();
}

void OrderItemsPage::DesPEnter()
{
    if (barcodeMode() || COD_DA_FABRICA->text().trimmed().isEmpty()) {
        COD_DA_FABRICA->setFocus();
        return;
    }
    hideProductList();
    if (!TelaAjuste->preAnt() && product) {
        try {
            const auto lp = LastPurchase::shownFor(dm_, COD_DA_FABRICA->text(), customerCode(), company(), order(), kind_);
            const QStringList labels = lp ? lp->labels(kind_) : QStringList();
            for (int i = 0; i < int(UltPed.size()); ++i)
                UltPed[i]->setText(labels.value(i));
        } catch (const DbError& e) {
            // empty labels would say the customer never bought it
            sayUnread(QStringLiteral("A ÚLTIMA COMPRA DO CLIENTE"), e);
        }
    }
    TelAss->hide();
    if (TelaAjuste->verificar() || !product)
        return;
    OutLetP = product->outlet() ? 1 : 0;
    if (ColourList::entersByList(product->lanPorRef) && LanPorCor == 0)
        LoadProductColours();
}

void OrderItemsPage::DesPExit()
{
    QString d = DesP->text();
    for (QChar c : {QChar(u'['), QChar(u']')})
        for (int i = 0; i < 4; ++i) {
            const int at = d.indexOf(c);
            if (at >= 0)
                d[at] = u' ';
        }
    DesP->setText(d);
}

void OrderItemsPage::CorPEnter()
{
    if (ConPerMul == 1) {
        ShowMessageForm(kMultipleDiscountsPending);
        Desconto->setFocus();
        return;
    }
    if (!product || TelaAjuste->verificar() || !CorP->text().trimmed().isEmpty() || choiceListOpen())
        return;
    // A product with colours and no colour typed yet opens its colour list at once.
    try {
        if (pick_.colours(product->key, false).isEmpty())
            return;
    } catch (const DbError& e) {
        // no list opened would say the product has no colours
        sayUnread(QStringLiteral("AS CORES DO PRODUTO"), e);
        return;
    }
    Key2 = Qt::Key_Escape;
    ShowProductColourLookup();
}

void OrderItemsPage::CorPExit()
{
    if (Key2 == Qt::Key_Escape || TelaAjuste->verificar() || !product || choiceListOpen())
        return;
    CorP->setText(OrderItemEntry::colour(draft()));
    Alterou = 0;
    NaoFazComplemento = 0;
    std::optional<OrderLine> e;
    try {
        e = entry_.existing(draft());
    } catch (const DbError&) {
    }
    if (!e) {
        ApplyDatedProductDiscount();
        return;
    }
    if (kind_.itemRules().duplicateAsksChange) {
        // only Yes changes the stored line; any other answer starts another product
        const bool change = Messages::ask(QStringLiteral("Já lançado - Alterar?"), Messages::Buttons::YesNoCancel)
            == Messages::Answer::Yes;
        takeAction(change ? ItemActionPanel::Change : 0);
        return;
    }
    ShowItemActionPanel();
}

// The company's policy for the product: the line's value as last calculated decides its discount.
void OrderItemsPage::DescontoEnter()
{
    if (!kind_.itemRules().policyByProduct || !product || TelaAjuste->verificar())
        return;
    std::optional<LineValues> v;
    try {
        v = entry_.values(draft());
    } catch (const DbError& e) {
        sayUnread(QStringLiteral("OS VALORES DO ITEM"), e);
        return;
    }
    if (!v)
        return;
    try {
        if (const auto d = ProductPolicyRule::discount(dm_, company(), COD_DA_FABRICA->text(), v->unitWithTax.times(v->q, Money::Rounding::HalfAwayFromZero)))
            Desconto->setText(ProductPolicyRule::text(*d));
    } catch (const DbError& e) {
        // without it the line would go in with no discount as if the policy gave none
        sayUnread(QStringLiteral("A POLÍTICA DE VENDAS DO PRODUTO"), e);
    }
}

void OrderItemsPage::ShowItemActionPanel()
{
    NaoFazComplemento = 1;
    Acao = 0;
    TelaAcao->open(COD_DA_FABRICA->pos() + QPoint(100, 0));
}

void OrderItemsPage::ReferenciaItemExit()
{
    if (Key2 == Qt::Key_Escape && Alterou == 1) {
        COD_DA_FABRICA->setFocus();
        return;
    }
    LookupItemPrice();
}

// LookupItemPrice: the line's price in the price table its reference names, when it has one.
void OrderItemsPage::LookupItemPrice()
{
    if (ReferenciaItem->text().trimmed().isEmpty() || !product)
        return;
    try {
        const Money price = pick_.tablePrice(product->key, ReferenciaItem->text().trimmed());
        if (!price.isZero()) {
            ValDig->setText(valueText(price));
            LPreco->setText(QStringLiteral("R$ ") + valueText(price));
            LPreco->show();
        }
    } catch (const DbError& e) {
        // the list price left in the field is not the table's
        sayUnread(QStringLiteral("O PREÇO DA TABELA ") + ReferenciaItem->text().trimmed(), e);
    }
}

void OrderItemsPage::UnidadeEnter()
{
    if (Alterou == 1 && Key2 == Qt::Key_Escape)
        return;
    ValDigEnter();
}

void OrderItemsPage::referenceStep()
{
    if (product && ColourList::entersByList(product->lanPorRef) && LanPorCor == 1)
        T[0]->setText(QString::number(colours_.total()));
}

void OrderItemsPage::ValDigEnter()
{
    referenceStep();
    CheckZeroQuantity();
}

// CheckZeroQuantity: with every size quantity zero, said, and the focus to where one is typed.
void OrderItemsPage::CheckZeroQuantity()
{
    bool any = false;
    for (QLineEdit* e : T)
        any = any || !SizeGrid::decimal(e->text()).isZero();
    if (any)
        return;
    ShowMessageForm(QStringLiteral("Quantidade zerada"));
    TelAss->hide();
    if (product && ColourList::entersByList(product->lanPorRef) && LanPorCor == 1) {
        (CanCor == 1 ? static_cast<QWidget*>(COD_DA_FABRICA) : DesP)->setFocus();
        return;
    }
    for (QLineEdit* e : T)
        if (e->isVisibleTo(e->parentWidget()) && e->isEnabled()) {
            e->setFocus();
            return;
        }
    DesP->setFocus();
}

void OrderItemsPage::ValDigExit()
{
    if (ValDig->text().trimmed().isEmpty())
        ValDig->setText(QStringLiteral("0"));
    if (Key2 == Qt::Key_Escape)
        return;
    const Money v = SizeGrid::decimal(ValDig->text());
    if (TelaAjuste->calDes() && !Preco.isZero() && v < Preco) {
        // The discount that brings the list price down to the typed value.
        const double whole = std::nearbyint((Preco - v).toDouble() * 100); // halves to even
        const Money pct = OrderArith::round4(whole / Preco.toDouble());
        Desconto->setText(OrderArith::shortText(pct));
        ValDig->setText(valueText(Preco));
        return;
    }
    ValDig->setText(valueText(v));
}

void OrderItemsPage::PercIpiEnter()
{
    if (SizeGrid::decimal(ValDig->text()).isZero()) {
        ShowMessageForm(QStringLiteral("Valor Unitário zerado"));
        ValDig->setFocus();
        return;
    }
    if (!SizeGrid::decimal(PercIpi->text()).isZero())
        return;
    try {
        if (const auto rate = OrderItemsPageReads(dm_, kind_).companyIpi(company()))
            PercIpi->setText(percentText(*rate));
    } catch (const DbError& e) {
        sayUnread(QStringLiteral("O IPI DA REPRESENTADA"), e);
    }
}

bool OrderItemsPage::CalculateItemValues(bool report)
{
    std::optional<LineValues> v;
    try {
        v = entry_.values(draft());
    } catch (const DbError& e) {
        // a value beyond what the calculation holds is said when the values are asked for
        if (report && e.message() == OrderArith::Overflow::message()) {
            ValLiqDis->setText(QStringLiteral("0,00"));
            ShowMessageForm(e.message());
            ValDig->setFocus();
            return false;
        }
    }
    if (!v) {
        ValLiqDis->setText(QStringLiteral("0,00"));
        if (report) {
            ShowMessageForm(QStringLiteral("ERRO - PROVÁVEL QTD ZERADA"));
            T[0]->setFocus();
        }
        return false;
    }
    ValLiqDis->setText(valueText(v->total));
    ValLiqUni->setText(valueText(v->unitWithTax));
    ValLiqUniSI->setText(valueText(v->unitNoTax));
    return true;
}

void OrderItemsPage::DescontoExit()
{
    if (Key2 == Qt::Key_Escape || TelaPerMul->isVisible())
        return;
    if (OutLetP == 1 && !SizeGrid::decimal(Desconto->text()).isZero()) {
        ShowMessageForm(QStringLiteral(" Não pode ser aplicado desconto neste produto - está como outlet"));
        Desconto->setText(QStringLiteral("0"));
    }
    if (CalculateItemValues(true))
        GravaItem->setFocus();
}

OrderItemDraft OrderItemsPage::draft() const
{
    OrderItemDraft d;
    d.pedido = order();
    d.company = company();
    d.product = TelaAjuste->verificar() ? std::nullopt : product;
    d.grid = TelaAjuste->verificar() ? SizeGrid() : grid;
    d.code = COD_DA_FABRICA->text();
    d.descricao = DesP->text();
    d.cor = CorP->text();
    d.unidade = Unidade->text();
    d.comDes = ComDes->toPlainText();
    d.valDig = ValDig->text();
    d.desconto = Desconto->text();
    d.percIpi = PercIpi->text();
    d.subTri = SubTri->text();
    for (QLineEdit* e : T)
        d.edits << (e->isVisible() || e->isVisibleTo(e->parentWidget()) ? e->text() : QString());
    d.acao = Acao;
    d.alterou = Alterou == 1;
    d.ta = TA;
    d.qtdSemTam = QtdSemTam;
    d.verificar = TelaAjuste->verificar();
    d.byColour = LanPorCor != 0;
    const ItemsOrderView v = orderView();
    d.si = v.si;
    d.sb = v.sb;
    d.incItens = v.incItens;
    return d;
}

LineContext::Company OrderItemsPage::companyRules() const
{
    const int c = company();
    if (!companyRules_ || companyRules_->first != c) {
        const ItemsOrderView v = orderView();
        companyRules_.emplace(c, v.company == c ? LineContext::Company::read(dm_, c, v.options)
                                                : LineContext::Company::read(dm_, c));
    }
    return companyRules_->second;
}

void OrderItemsPage::focusOutcome(const OrderItemOutcome& o)
{
    using F = OrderItemOutcome::Focus;
    switch (o.focus) {
    case F::Code: COD_DA_FABRICA->setFocus(); break;
    case F::ValDig: ValDig->setFocus(); break;
    case F::DesP: DesP->setFocus(); break;
    case F::CorP: CorP->setFocus(); break;
    case F::T1: T[o.sizeEdit >= 0 && o.sizeEdit < 15 ? o.sizeEdit : 0]->setFocus(); break;
    case F::Desconto: Desconto->setFocus(); break;
    case F::PercIpi: PercIpi->setFocus(); break;
    case F::SubTri: SubTri->setFocus(); break;
    case F::None: break;
    }
}

// SaveOrderLine: the line's checks and its save are the service's; the page shows the outcome.
void OrderItemsPage::GravaItemClick()
{
    if (const auto bad = SaveOrderLine::refusal(draft())) {
        ShowMessageForm(bad->message);
        focusOutcome(*bad);
        return;
    }
    for (QLineEdit* e : {PercIpi, SubTri, Desconto})
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    if (product && product->lanPorRef == 3 && LanPorCor == 1
        && isSignalConnected(QMetaMethod::fromSignal(&OrderItemsPage::colourListPostRequested))) {
        PostColourListItems();
        return;
    }
    GravaItem->setEnabled(false);
    OrderItemDraft typed = draft();
    try {
        typed.companyRules = companyRules();
    } catch (const DbError&) {
        // the save reads them itself and says what failed
    }
    const OrderItemOutcome o = SaveOrderLine(dm_, kind_).save(typed);
    GravaItem->setEnabled(true);
    if (!o.saved) {
        // Nothing stored: the fields stay as typed and the order is not calculated.
        ShowMessageForm(o.message);
        focusOutcome(o);
        return;
    }
    ConPerMul = 0;
    Alterou = 0;
    Acao = 0;
    TA = {};
    QtdSemTam = Money();
    ValLiqDis->setText(valueText(o.values.total));
    ValLiqUni->setText(valueText(o.values.unitWithTax));
    ValLiqUniSI->setText(valueText(o.values.unitNoTax));
    if ((TelaAjuste->limpar() && kind_.itemRules().clearsProductAfterSave) || barcodeMode())
        COD_DA_FABRICA->clear();
    afterLinesChanged();
    COD_DA_FABRICA->setFocus();
    emit listImportContinued();
}

// PostColourListItems: one line per colour with a quantity, stored by the list's own posting;
// the line's fields start again.
void OrderItemsPage::PostColourListItems()
{
    emit colourListPostRequested();
    afterLinesChanged();
    if (const QString failed = SaveOrderLine(dm_, kind_).afterColourListPosted(order(), COD_DA_FABRICA->text(), CorP->text());
        !failed.isEmpty())
        ShowMessageForm(failed);
    ClearItemFields();
    DesP->clear();
    CorP->clear();
    colours_.clear();
    LanPorCor = 0;
    ConPerMul = 0;
    COD_DA_FABRICA->setFocus();
    emit listImportContinued();
}

void OrderItemsPage::afterLinesChanged()
{
    emit linesChanged();
    RefreshItemGrid();
    if (kind_.calculation.valueOnItemsPage) {
        showRunningTotal();
        return;
    }
    if ((!kind_.itemRules().totalSwitch || par(66) == u'S') && !Agilizar->isChecked())
        calculate();
}

// The kind's running total: the value its calculation would store, priced as that run prices
// (the stored company's switches, not the window's boxes), shown and not written (the stored
// totals stay reset until the document is calculated).
void OrderItemsPage::showRunningTotal()
{
    try {
        const OrderCalcResult r = KindCalculation::running(dm_, kind_, order());
        TotPedItem2->setText(valueText(r.value));
        LMosQtd2->setText(valueText(r.quantity));
    } catch (const DbError& e) {
        TotPedItem2->setText(QStringLiteral("0,00"));
        LMosQtd2->setText(QStringLiteral("0,00"));
        ShowMessageForm(e.logged());
    }
    TotPedItem2->show();
    LMosQtd2->show();
}

void OrderItemsPage::RefreshItemGrid()
{
    try {
        lines_ = OrderLineStore(dm_, kind_).lines(order());
    } catch (const DbError& e) {
        // the list left as it was would not show what is stored
        sayUnread(QStringLiteral("OS ITENS"), e);
        return;
    }
    linesModel_->setLines(lines_);
    if (!lines_.isEmpty()) {
        refreshingGrid_ = true;
        DBGridItem->selectRow(lines_.size() - 1);
        refreshingGrid_ = false;
    }
}

void OrderItemsPage::TakeGridRow()
{
    const int row = DBGridItem->currentIndex().row();
    if (row < 0 || row >= lines_.size())
        return;
    const OrderLine& l = lines_.at(row);
    SaiOnC = 1;
    COD_DA_FABRICA->setText(l.produto);
    DesP->setText(l.descricao);
    CorP->setText(l.complemento);
    try {
        if (const auto p = pick_.byKey(l.key))
            takeProduct(*p, true);
    } catch (const DbError& e) {
        product.reset();
        sayUnread(QStringLiteral("O PRODUTO"), e);
    }
    if (TelaAcao->isVisible())
        TelaAcao->confirmButton()->setFocus();
    else
        DesP->setFocus();
}

void OrderItemsPage::ShowItem(const OrderLine& line)
{
    Desconto->setText(line.percDes.toString(3, false));
    ValDig->setText(valueText(line.valorDigitado));
    SubTri->setText(line.subTri.toString(2, false));
    PercIpi->setText(line.ipiPer.toString(2, false));
    // Under "Soma" the stored quantities are added on save, so the cells start empty.
    if (barcodeMode() || Acao == 2) {
        for (QLineEdit* e : T)
            e->clear();
        return;
    }
    const auto back = grid.showBack(line.sizes, line.tipo, line.qtdTotal);
    for (int k = 0; k < 15; ++k)
        if (back[k])
            T[k]->setText(*back[k]);
    WT[0] = SizeGrid::wholeNumber(T[0]->text());
}

void OrderItemsPage::ConfAcaoClick() { TelaAcao->confirm(); }

void OrderItemsPage::takeAction(int index)
{
    NaoFazComplemento = 0;
    if (index == 3) {
        Acao = 3;
        ReferenciaItem->setFocus();
        return;
    }
    TA = {};
    QtdSemTam = Money();
    Acao = index;
    if (index == 0) {
        COD_DA_FABRICA->setFocus();
        return;
    }
    std::optional<OrderLine> e;
    try {
        e = entry_.existing(draft());
    } catch (const DbError&) {
    }
    if (!e) {
        COD_DA_FABRICA->setFocus();
        return;
    }
    if (index == 2) {
        if (!grid.hasSizes())
            QtdSemTam = e->qtdTotal;
        else
            TA = e->sizes;
    }
    Alterou = 1;
    ShowItem(*e);
    ApplyDatedProductDiscount();
    ReferenciaItem->setFocus();
}

void OrderItemsPage::DeleteItemClick()
{
    const int row = DBGridItem->currentIndex().row();
    if (row < 0 || row >= lines_.size())
        return;
    if (Messages::ask(QStringLiteral("Elimina O ITEM?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
        return;
    try {
        OrderLineStore(dm_, kind_).deleteLine(lines_.at(row));
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    RefreshItemGrid();
    ShowMessageForm(QStringLiteral("Item eliminado!!!!!"));
    emit linesChanged();
    COD_DA_FABRICA->setFocus();
}

void OrderItemsPage::fillDiscountGrid()
{
    QList<QPair<int, Money>> rows;
    try {
        if (DesMulItem == 1) {
            int item = 0;
            if (Alterou == 1)
                if (const auto e = entry_.existing(draft()))
                    item = e->item;
            chainRows_ = ItemDiscounts(dm_, kind_).chain(order(), COD_DA_FABRICA->text(), CorP->text(), item);
            for (const ItemDiscountRow& r : chainRows_)
                rows << qMakePair(r.seq, r.percent);
        } else {
            for (const TypedDiscount& t : TypedDiscounts(dm_.db(DbId::Local)).list())
                rows << qMakePair(t.seq, Money::fromDouble(t.percent));
        }
    } catch (const DbError& e) {
        // an empty list would say there is no discount
        chainRows_.clear();
        rows.clear();
        sayUnread(QStringLiteral("OS DESCONTOS"), e);
    }
    TelaPerMul->showRows(rows);
}

void OrderItemsPage::ShowItemDiscountPanel(int desMulItem)
{
    DesMulItem = desMulItem;
    Sai = 999;
    fillDiscountGrid();
    TelaPerMul->open(QPoint(10, 6));
    if (desMulItem == 1)
        CalculateItemValues(false);
}

void OrderItemsPage::Button25Click()
{
    const QString typed = TelaPerMul->typed();
    if (typed.trimmed().isEmpty()) {
        TelaPerMul->focusTyped();
        return;
    }
    if (const QString bad = OrderArith::percentRefusal(typed); !bad.isEmpty()) {
        ShowMessageForm(bad);
        TelaPerMul->focusTyped();
        return;
    }
    const Money p = *OrderArith::parseTyped(typed);
    try {
        // the line's chain with this row must still fit its discount text
        QList<Money> chain;
        if (DesMulItem == 1)
            for (const ItemDiscountRow& r : chainRows_)
                chain << r.percent;
        else
            for (const TypedDiscount& t : TypedDiscounts(dm_.db(DbId::Local)).list())
                chain << Money::fromDouble(t.percent);
        if (ItemDiscounts::text(chain << p).size() > OrderLineStore::kDesWidth) {
            ShowMessageForm(OrderLineStore::chainTooLongMessage());
            TelaPerMul->focusTyped();
            return;
        }
        if (DesMulItem == 1) {
            ItemDiscounts(dm_, kind_).addPending(order(), COD_DA_FABRICA->text(), CorP->text(), p);
            ConPerMul = 1;
        } else {
            TypedDiscounts(dm_.db(DbId::Local)).append(p.toDouble());
        }
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    TelaPerMul->clearTyped();
    fillDiscountGrid();
    if (DesMulItem == 1)
        CalculateItemValues(false);
    TelaPerMul->focusTyped();
}

void OrderItemsPage::SpeedButton15Click()
{
    const int row = TelaPerMul->selectedRow();
    if (row < 0)
        return;
    try {
        if (DesMulItem == 1) {
            if (row < chainRows_.size())
                ItemDiscounts(dm_, kind_).remove(order(), COD_DA_FABRICA->text(), CorP->text(), chainRows_.at(row));
            if (!ItemDiscounts(dm_, kind_).hasPending(order(), COD_DA_FABRICA->text(), CorP->text()))
                ConPerMul = 0;
        } else {
            if (const auto seq = TelaPerMul->selectedSeq())
                TypedDiscounts(dm_.db(DbId::Local)).remove(*seq);
        }
    } catch (const DbError& e) {
        ShowMessageForm(QStringLiteral("O DESCONTO NÃO FOI ELIMINADO\n") + e.logged());
    }
    fillDiscountGrid();
    if (DesMulItem == 1)
        CalculateItemValues(false);
}

void OrderItemsPage::SpeedButton14Click()
{
    TelaPerMul->hide();
    if (DesMulItem == 1)
        Desconto->setFocus();
    else
        COD_DA_FABRICA->setFocus();
}

void OrderItemsPage::SpeedButton21Click()
{
    Sai = 999;
    hideProductList();
    TelaAjuste->open(ParString(host_ ? host_->reloadParameters() : QString()), QPoint(10, 2));
}

void OrderItemsPage::GraAjuClick()
{
    if (host_)
        host_->writeParameters([this](ParString& p) { TelaAjuste->writeInto(p); });
    COD_DA_FABRICA->setFocus();
}

void OrderItemsPage::SpeedButton24Click()
{
    if (TelaAjuste->barcode())
        ManClick();
    if (barcodeMode())
        COD_DA_FABRICA->clear();
    TelaAjuste->hide();
    COD_DA_FABRICA->setFocus();
    Sai = 0;
}

void OrderItemsPage::ManClick()
{
    TelaAjuste->setBarcode(true);
    TelaAcao->choose(ItemActionPanel::Change);
    Man->hide();
    Agilizar->show();
    Lei->show();
}

void OrderItemsPage::LeiClick()
{
    TelaAjuste->setBarcode(false);
    Man->show();
    Lei->hide();
    Agilizar->hide();
}

bool OrderItemsPage::refusedWhileListOpen()
{
    if (NaoFazPag != 1)
        return false;
    ShowMessageForm(QStringLiteral("VC DEVE FECHAR A TELA DE LANÇAMENTO DE REFERÊNCIAS"));
    return true;
}

void OrderItemsPage::SpeedButton10Click()
{
    if (refusedWhileListOpen())
        return;
    Sai = 999;
    emit shellFieldRequested(ShellField::OrderNumber);
    emit pageRequested(1);
}

void OrderItemsPage::SpeedButton11Click()
{
    if (refusedWhileListOpen())
        return;
    Sai = 999;
    emit pageRequested(3);
    emit shellFieldRequested(ShellField::Notes);
}

void OrderItemsPage::SpeedButton22Click()
{
    // the kind's own items window, never another kind's on a document of the same number
    const QString& items = kind_.itemsWindow.name;
    if (!windowRegistry().isAvailable(items) || refusedWhileListOpen())
        return;
    const auto pointAtDocument = [this](QWidget* w) {
        w->setProperty("Pedido", order());
        w->setProperty("CodRep", company());
        if (auto* window040 = qobject_cast<TRepForDet040*>(w))
            connect(window040, &TRepForDet040::referenceRepriced, this, &OrderItemsPage::referenceRepriced,
                    Qt::UniqueConnection);
    };
    if (kind_.itemsWindow.showing == SalesDocumentKind::ItemsWindow::Showing::Modeless) {
        // shown without waiting: it reads the document again on every activation, and the
        // document counts as changed until it is calculated again
        if (QWidget* open = windowRegistry().instance(items))
            pointAtDocument(open);
        windowRegistry().showModeless(items, pointAtDocument);
        emit linesChanged();
        return;
    }
    // LoadTypedDiscounts: the typed list kept before the window opens (it empties it) ...
    QList<TypedDiscount> kept;
    try {
        kept = TypedDiscounts(dm_.db(DbId::Local)).list();
    } catch (const DbError& e) {
        // the window empties the list: unread, it could not be put back
        sayUnread(QStringLiteral("A LISTA DE DESCONTOS DIGITADOS"), e);
        return;
    }
    windowRegistry().showModal(items, pointAtDocument);
    try {
        // ... and SaveTypedDiscounts: put back as it was once it closed.
        TypedDiscounts(dm_.db(DbId::Local)).restore(kept);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    calculate();
    emit linesChanged();
    RefreshItemGrid();
    if (host_)
        host_->closeChoiceList();
    if (COD_DA_FABRICA->isVisible())
        COD_DA_FABRICA->setFocus();
    else
        emit shellFieldRequested(ShellField::Notes);
}

void OrderItemsPage::sizeCaptionClick(int n)
{
    T[n]->setFocus();
    ++WT[n];
    T[n]->setText(QString::number(WT[n]));
}

void OrderItemsPage::sizeExit(int)
{
    if (Key2 == Qt::Key_Escape)
        return;
    if (!ValMulEmb.isZero() && !SizeGrid::multipleOk(SizeGrid::decimal(T[0]->text()), ValMulEmb)) {
        ShowMessageForm(SizeGrid::multipleMessage(EmbL->text()));
        T[0]->setFocus();
        return;
    }
    bool others = false;
    for (int k = 1; k < 15; ++k)
        others = others || T[k]->isVisibleTo(T[k]->parentWidget());
    if (!others && T[0]->text().trimmed().isEmpty() && !TelaAcao->isVisible())
        T[0]->setFocus();
}

void OrderItemsPage::rememberDesignedWidths()
{
    TamCol1 = DBGridItem->columnWidth(ColCompl);
    TamCol2 = DBGridItem->columnWidth(ColVlDigit);
}

void OrderItemsPage::fitToCompany(bool hasSizeGrid)
{
    DBGridItem->setColumnHidden(ColQtdTot, hasSizeGrid);
    if (hasSizeGrid)
        return;
    DBGridItem->setColumnWidth(ColDescricao, 2 * TamCol1 + 80);
    DBGridItem->setColumnWidth(ColCompl, 2 * TamCol2 + 80);
}

void OrderItemsPage::widenForNoSizeGrid()
{
    DBGridItem->setColumnWidth(ColCompl, 2 * TamCol1);
    DBGridItem->setColumnWidth(ColVlDigit, TamCol2 + 100);
}

bool OrderItemsPage::calculate()
{
    // a kind calculated on its totals page alone shows what it would store and stays pending
    if (kind_.calculation.valueOnItemsPage) {
        showRunningTotal();
        return false;
    }
    return host_ && host_->calculateOrder(CalcMode::Silent);
}
bool OrderItemsPage::choiceListOpen() const { return host_ && host_->choiceListOpen(); }

void OrderItemsPage::takeGroupPrice(const QString& valDig)
{
    ValDig->setText(valDig);
    LPreco->setText(QStringLiteral("R$ ") + valDig);
    LPreco->show();
    DesP->setFocus();
}

bool OrderItemsPage::calculateAfterPanel()
{
    const bool done = calculate();
    RefreshItemGrid();
    return done;
}

void OrderItemsPage::focusCode() { COD_DA_FABRICA->setFocus(); }
void OrderItemsPage::focusDescription() { DesP->setFocus(); }
void OrderItemsPage::focusReference() { ReferenciaItem->setFocus(); }

int OrderItemsPage::customerCode() const { return orderView().customer; }
QString OrderItemsPage::productCode() const { return COD_DA_FABRICA->text().trimmed(); }
QString OrderItemsPage::colourText() const { return CorP->text(); }

void OrderItemsPage::reloadItemsAfterExternalAdd()
{
    afterLinesChanged();
}

void OrderItemsPage::enterListProduct(const QString& code)
{
    Sai = 777;
    hideProductList();
    COD_DA_FABRICA->setText(code);
    if (code.isEmpty()) {
        COD_DA_FABRICA->setFocus();
        return;
    }
    // After the code field's own entry step, which a save or a closing list may have queued
    // and which empties the item fields.
    QMetaObject::invokeMethod(
        this,
        [this, code] {
            Sai = 777;
            COD_DA_FABRICA->setText(code);
            std::optional<ProductRow> p;
            try {
                for (const ProductRow& r : pick_.byCode(code, filter()))
                    if (r.code == code) {
                        p = r;
                        break;
                    }
            } catch (const DbError& e) {
                ShowMessageForm(e.logged());
            }
            if (!p) {
                COD_DA_FABRICA->setFocus();
                return;
            }
            LanPorCor = 0;
            if (!takeProduct(*p, true))
                return;
            if (ColourList::entersByList(p->lanPorRef) || !T[0]->isVisibleTo(T[0]->parentWidget()))
                DesP->setFocus();
            else
                T[0]->setFocus();
        },
        Qt::QueuedConnection);
}

void OrderItemsPage::backToCode(bool empty)
{
    Sai = 0;
    if (empty)
        COD_DA_FABRICA->clear();
    COD_DA_FABRICA->setFocus();
}

void OrderItemsPage::colourListClosed(bool cancelled)
{
    NaoFazPag = 0;
    TelAss->hide();
    if (cancelled) {
        CanCor = 1;
        COD_DA_FABRICA->setFocus();
        return;
    }
    if (colours_.lanPorRef() == 3)
        ValDig->setFocus();
    else
        COD_DA_FABRICA->setFocus();
}

bool OrderItemsPage::LoadProductColours()
{
    if (!product || !ColourList::entersByList(product->lanPorRef)
        || !isSignalConnected(QMetaMethod::fromSignal(&OrderItemsPage::colourListRequested)))
        return false;
    try {
        colours_.load(pick_, *product, orderView().options.at(34) == u'1');
    } catch (const DbError& e) {
        sayUnread(QStringLiteral("AS CORES DO PRODUTO"), e);
        COD_DA_FABRICA->setFocus();
        return false;
    }
    LanPorCor = 1;
    NaoFazPag = 1;
    CanCor = 0;
    emit colourListRequested();
    return true;
}

void OrderItemsPage::ApplyDatedProductDiscount()
{
    if (NaoFazComplemento == 1)
        return;
    AplDes = 0;
    try {
        dated_ = DatedDiscountStep::of(dm_, company(), COD_DA_FABRICA->text(), QDate::currentDate(),
                                       kind_.itemRules().datedDiscountEnds);
    } catch (const DbError&) {
        dated_ = {};
        return;
    }
    if (!dated_.rule)
        return;
    if (!dated_.desconto.isEmpty()) {
        Desconto->setText(dated_.desconto);
        AplDes = 9;
    }
    if (dated_.warn)
        emit datedWarningRequested(dated_.limit, COD_DA_FABRICA->pos());
}

void OrderItemsPage::ShowReferenceLookup()
{
    if (kind_.itemRules().referencesOfProductOnly && !product) {
        ShowMessageForm(QStringLiteral("Índice PrePro.DB não encontrado"));
        return;
    }
    emit choiceListRequested(7);
}

void OrderItemsPage::ShowProductColourLookup()
{
    if (!product) {
        ShowMessageForm(QStringLiteral("Não há côres associadas"));
        return;
    }
    emit choiceListRequested(6);
}

void OrderItemsPage::ComDesExit()
{
    ComDes->hide();
    CorP->setFocus();
}

void OrderItemsPage::SpeedButton83Click()
{
    if (COD_DA_FABRICA->text().trimmed().isEmpty()) {
        ShowMessageForm(QStringLiteral("ESCOLHA O PRODUTO QUE DESEJA LANÇAR"));
        COD_DA_FABRICA->setFocus();
        return;
    }
    emit groupPricesRequested();
}
