/*
 * Turns a typed, scanned or picked product code into an order line: the product is read, its
 * fields are filled and calculated, and a repeat in the order is detected. The constructor builds
 * the controls; wire() has to follow once the page sits in its window, since it installs the event
 * filter on which the focus steps and field keys depend. That filter keeps the last key in Key2
 * and queues the steps, which tell each other what happened through Sai, product, grid, Alterou
 * and LanPorCor. draft() gathers that state with the typed texts for the calculation and for the
 * search of lines already entered.
 */
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_entry_037_items_p.h"
#include "orders/windows/order_entry_037_items_fields.h"

#include "data/db_error.h"
#include "data/best_effort.h"
#include "data/dm_tab.h"
#include "data/parameters.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/store/order_choice_lists.h"
#include "orders/store/order_discount_rules.h"
#include "orders/store/order_items_page_reads.h"
#include "orders/windows/choice_list_panel.h"
#include "orders/windows/document_swipes.h"
#include "ui/value_label.h"
#include "ui/styled_window.h"
#include "orders/store/order_items_last_purchase.h"
#include "registries/products/typed_discounts.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Said whenever ConPerMul is 1 and the user tries to move to another product or colour. The focus
// then goes to the discount field, so the pending line can be stored or its discounts removed.
const QString kMultipleDiscountsPending = QStringLiteral("Vc deve gravar o item ou ELIMINAR OS DESCONTOS MULTIPLOS DO ITEM");
} // namespace

using namespace order037items;

// The panel is the QObject parent, so the filter is destroyed with it, and Qt drops a destroyed
// filter from the application by itself.
ItemActionKeyPreview::ItemActionKeyPreview(QWidget* window, QFrame* panel, QPushButton* confirm)
    : QObject(panel), window_(window), panel_(panel), confirm_(confirm)
{
}

// While the action panel shows, a key pressed elsewhere in the same window is taken from its
// widget and sent to the confirm button instead. Returning true consumes the original key, so the
// field under the cursor never receives it.
bool ItemActionKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (forwarding_ || event->type() != QEvent::KeyPress || !panel_->isVisible())
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Keys of other windows, such as a message box opened over the page, stay where they are. So
    // do keys already inside the panel, which reach the confirm button or the panel's other
    // controls by the normal way.
    if (!w || w->window() != window_ || w == panel_ || panel_->isAncestorOf(w))
        return false;
    // A key "Confirma" does not take climbs back through the panel: it must not come round again.
    forwarding_ = true;
    ++forwarded_;
    confirm_->setFocus(Qt::OtherFocusReason);
    const auto* ke = static_cast<QKeyEvent*>(event);
    // The original event belongs to the dispatch in progress, so a copy goes out. sendEvent
    // delivers it before returning, which is why a local object is enough and forwarding_ can be
    // lowered right after.
    QKeyEvent copy(ke->type(), ke->key(), ke->modifiers(), ke->text(), ke->isAutoRepeat(), ke->count());
    QCoreApplication::sendEvent(confirm_, &copy);
    forwarding_ = false;
    return true;
}

OrderItemsPage::OrderItemsPage(TDMTab& dm, const SalesDocumentKind& kind, QWidget* parent)
    : QWidget(parent), c_(std::make_unique<OrderItemsPageControls>()), dm_(dm), kind_(kind), entry_(dm, kind), pick_(dm)
{
    setObjectName(QStringLiteral("TabSheet2"));
    build();
}

// Defined here because a unique_ptr needs the complete OrderItemsPageControls to delete it.
OrderItemsPage::~OrderItemsPage() = default;

QLineEdit* OrderItemsPage::codeField() const { return c_->COD_DA_FABRICA; }
QTableWidget* OrderItemsPage::productList() const { return c_->suggestions->grid(); }
int OrderItemsPage::keysForwardedToAction() const { return keyPreview_ ? keyPreview_->forwarded() : 0; }

// Asked of the host at each call and not kept, so a change in the header is seen by the next step.
// Without a host the default view is returned, and callers need no null check of their own.
ItemsOrderView OrderItemsPage::orderView() const { return host_ ? host_->itemsOrder() : ItemsOrderView(); }
int OrderItemsPage::order() const { return orderView().number; }
int OrderItemsPage::company() const { return orderView().company; }
QChar OrderItemsPage::par(int position) const { return ParString(orderView().par).at(position); }
// Two signs are read because Qt's isVisible() is false while a parent is hidden: with the page out
// of sight the button Lei says nothing, and the adjustment panel's own switch still answers.
bool OrderItemsPage::barcodeMode() const { return c_->buttons->Lei->isVisible() || c_->TelaAjuste->barcode(); }
bool OrderItemsPage::skipsCalculation() const { return c_->buttons->Agilizar->isChecked(); }
void OrderItemsPage::takeEntrySwitches(const QString& par) { c_->TelaAjuste->takeActivation(ParString(par)); }

void OrderItemsPage::sayUnread(const QString& what, const DbError& e) const
{
    ShowMessageForm(QStringLiteral("NÃO FOI POSSÍVEL LER ") + what + u'\n' + e.logged());
}

// The return value says whether the read worked, not whether a line was found: true with an empty
// line means the product is not yet in the order, false means nobody knows. Callers have to test
// it before looking at the line. On failure the focus goes to the field given in back.
bool OrderItemsPage::readExisting(std::optional<OrderLine>& line, const QString& what, QWidget* back)
{
    try {
        line = entry_.existing(draft());
        return true;
    } catch (const DbError& err) {
        sayUnread(what, err);
        back->setFocus();
        return false;
    }
}

ProductPick::Filter OrderItemsPage::filter() const
{
    const ItemsOrderView v = orderView();
    ProductPick::Filter f;
    f.company = v.company;
    // unread, the list of codes like the typed one would keep to the company as if the others
    // had none: the failure goes to the search's caller, which says it
    f.agencyType = OrderItemsPageReads(dm_, kind_).agencyType(session().CodUS);
    f.collection = collectionFilter();
    return f;
}

// Empty means no filter by collection. It serves both the typed search and the look-up window, so
// the two offer products of the same collection.
QString OrderItemsPage::collectionFilter() const
{
    const QString col = orderView().collection.trimmed();
    return OrderChoiceLists::isRealCollection(col) ? col : QString();
}

// The window hands one outcome to the header, the items and the finish page in turn. This page
// offers it just the colour and the reference fields.
void OrderItemsPage::takeChoice(const OrderChoiceOutcome& o) { takeChoiceInto(o, {c_->CorP, c_->ReferenciaItem}); }

// The window's readChoiceList asks for this key before listing colours or references (lists 6 and
// 7), and opens neither when it is empty.
std::optional<ProductKey> OrderItemsPage::productKey() const
{
    if (!product)
        return std::nullopt;
    return product->key;
}

// The order matters: the footer's buttons take Image2, which buildLists creates, and
// connectControls needs the sizes, lists, buttons and panels to exist already.
void OrderItemsPage::build()
{
    auto* outer = new QVBoxLayout(this);
    buildLineFields(outer);
    buildLists(outer);
    buildFooter(outer);
    buildPanels();
    c_->sizes->hideAll();
    connectControls();
}


// The line: its product, its sizes, its values and what the page shows beside them.
void OrderItemsPage::buildLineFields(QVBoxLayout* outer)
{
    buildProductFields(outer);
    c_->sizes = std::make_unique<ItemSizeEdits>(this, outer);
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
    c_->COD_DA_FABRICA = FormWidgets::edit(this, "COD_DA_FABRICA", 20);
    fields->addWidget(c_->COD_DA_FABRICA, 1, 0);
    c_->SpeedButton8 = FormWidgets::f2Button(this, "SpeedButton8");
    fields->addWidget(c_->SpeedButton8, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Descrição do produto (F4-complemento)"), this), 0, 2);
    c_->DesP = FormWidgets::edit(this, "DesP", 250);
    fields->addWidget(c_->DesP, 1, 2, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Cor/Complemento"), this), 0, 5);
    c_->CorP = FormWidgets::edit(this, "CorP", 30);
    fields->addWidget(c_->CorP, 1, 5);
    c_->SpeedButton9 = FormWidgets::f2Button(this, "SpeedButton9");
    fields->addWidget(c_->SpeedButton9, 1, 6);
    c_->ReferenciaItem = FormWidgets::edit(this, "ReferenciaItem", 20);
    fields->addWidget(c_->ReferenciaItem, 1, 7);
    c_->SpeedButton12 = FormWidgets::f2Button(this, "SpeedButton12");
    fields->addWidget(c_->SpeedButton12, 1, 8);
    for (QWidget* w : {c_->DesP, c_->CorP})
        keepsPlace(w);
}

// The unit, value, rates, discount and "GRAVA"; the price, package, unit values, totals and the
// last purchase.
void OrderItemsPage::buildValueFields(QVBoxLayout* outer)
{
    auto* values = new QGridLayout;
    outer->addLayout(values);
    const auto labelled = [&](int col, const QString& caption, QLineEdit* e) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(e); // the caption a refusal of the field names
        values->addWidget(l, 0, col);
        values->addWidget(e, 1, col);
    };
    c_->Unidade = FormWidgets::edit(this, "Unidade", 4);
    c_->ValDig = FormWidgets::edit(this, "ValDig", 16);
    c_->PercIpi = FormWidgets::edit(this, "PercIpi", 10);
    c_->SubTri = FormWidgets::edit(this, "SubTri", 10);
    c_->Desconto = FormWidgets::edit(this, "Desconto", 10);
    c_->ValLiqDis = FormWidgets::edit(this, "ValLiqDis", 20);
    for (QLineEdit* e : {c_->ValDig, c_->PercIpi, c_->SubTri, c_->Desconto})
        numberOnly(e, true);
    // The net value is calculated, not typed: CalculateItemValues writes it and ClearItemFields
    // empties it. Without a focus policy it is also left out of the Tab order.
    c_->ValLiqDis->setReadOnly(true);
    c_->ValLiqDis->setFocusPolicy(Qt::NoFocus);
    labelled(0, QStringLiteral("Unidade"), c_->Unidade);
    labelled(1, QStringLiteral("Valor Unitário"), c_->ValDig);
    labelled(2, QStringLiteral("Perc.Ipi"), c_->PercIpi);
    labelled(3, QStringLiteral("Perc.St."), c_->SubTri);
    labelled(4, QStringLiteral("Desc.(%)  "), c_->Desconto);
    labelled(5, QStringLiteral("Valor Líquido "), c_->ValLiqDis);
    c_->GravaItem = FormWidgets::button(this, "GravaItem", QStringLiteral("GRAVA"));
    values->addWidget(c_->GravaItem, 1, 6);
    for (QWidget* w : {c_->Unidade, c_->ValDig})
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
    c_->LPreco = label("LPreco", 3);
    c_->EmbL = label("EmbL", 1);
    info->addWidget(new QLabel(QStringLiteral("Vl.Unit.Imp."), this));
    c_->ValLiqUni = label("ValLiqUni", 2);
    info->addWidget(new QLabel(QStringLiteral("Unit.sem Imp."), this));
    c_->ValLiqUniSI = label("ValLiqUniSI", 2);
    info->addWidget(new QLabel(QStringLiteral("Total"), this));
    c_->TotPedItem2 = label("TotPedItem2", 2);
    c_->LMosQtd2 = label("LMosQtd2", 2);
    // The names count from 1 and the array from 0, so UltPed[0] is the label "UltPed1". The
    // temporary behind qPrintable lives until the end of the statement, and label() has copied it
    // into a QString by then.
    for (int i = 0; i < 4; ++i)
        c_->UltPed[i] = label(qPrintable(QStringLiteral("UltPed%1").arg(i + 1)), 4);
    c_->DesMulAll = FormWidgets::button(this, "DesMulAll", QStringLiteral("F3 - Desc.mult.para todos"), false);
    info->addWidget(c_->DesMulAll);
}

// The product list shown while the code is typed, with the colours of its current row; the
// order's lines; the product picture and the complement.
void OrderItemsPage::buildLists(QVBoxLayout* outer)
{
    c_->suggestions = new ProductSuggestionList(this, outer, pick_, DocumentSwipes::counts(kind_.swipes.productList));
    c_->suggestions->grid()->installEventFilter(this);
    c_->lines = std::make_unique<OrderLinesList>(this, outer);

    c_->Image2 = new QLabel(this);
    c_->Image2->setObjectName(QStringLiteral("Image2"));
    c_->Image2->setMaximumSize(160, 120);
    c_->Image2->setScaledContents(true);
    c_->Image2->hide();
    c_->ComDes = new QPlainTextEdit(this);
    c_->ComDes->setObjectName(QStringLiteral("ComDes"));
    c_->ComDes->setFixedSize(420, 80);
    c_->ComDes->hide(); // floats over the page when F4 opens it
}

// The page's buttons, the barcode switch and the quick-entry panels' buttons.
void OrderItemsPage::buildFooter(QVBoxLayout* outer)
{
    // Image2 has to exist by now. The button states are set at once too: a button whose signal has
    // no listener yet starts disabled, and connectNotify enables it when one arrives.
    c_->buttons = std::make_unique<ItemsPageButtons>(this, outer, kind_, c_->Image2);
    // The panel buttons (and the NF-e import) work once a panel listens to them.
    enableListenedButtons();
}

void OrderItemsPage::buildPanels()
{
    c_->TelaAcao = new ItemActionPanel(this);
    connect(c_->TelaAcao, &ItemActionPanel::confirmed, this, &OrderItemsPage::takeAction);
    c_->TelaPerMul = new ItemDiscountPanel(this);
    connect(c_->TelaPerMul, &ItemDiscountPanel::storeRequested, this, &OrderItemsPage::Button25Click);
    connect(c_->TelaPerMul, &ItemDiscountPanel::deleteRequested, this, &OrderItemsPage::SpeedButton15Click);
    connect(c_->TelaPerMul, &ItemDiscountPanel::closeRequested, this, &OrderItemsPage::SpeedButton14Click);
    c_->TelaAjuste = new ItemAdjustPanel(this);
    c_->TelaAjuste->setRules(kind_.itemRules());
    connect(c_->TelaAjuste, &ItemAdjustPanel::saveRequested, this, &OrderItemsPage::GraAjuClick);
    connect(c_->TelaAjuste, &ItemAdjustPanel::closeRequested, this, &OrderItemsPage::SpeedButton24Click);
}

void OrderItemsPage::connectControls()
{
    for (int k = 0; k < 15; ++k)
        connect(c_->sizes->caption(k), &QPushButton::clicked, this, [this, k] { sizeCaptionClick(k); });
    connect(c_->GravaItem, &QPushButton::clicked, this, &OrderItemsPage::GravaItemClick);
    connect(c_->SpeedButton8, &QToolButton::clicked, this, &OrderItemsPage::SpeedButton8Click);
    connect(c_->SpeedButton9, &QToolButton::clicked, this, [this] {
        if (!refusedWhileDiscountsPending())
            ShowProductColourLookup();
    });
    connect(c_->SpeedButton12, &QToolButton::clicked, this, &OrderItemsPage::ShowReferenceLookup);
    // 0 opens the discounts from the code, as F3 does there; the discount field's F2 passes 1.
    connect(c_->DesMulAll, &QPushButton::clicked, this, [this] { ShowItemDiscountPanel(0); });
    connect(c_->buttons->DeleteItem, &QPushButton::clicked, this, &OrderItemsPage::DeleteItemClick);
    connect(c_->buttons->SpeedButton10, &QPushButton::clicked, this, &OrderItemsPage::SpeedButton10Click);
    connect(c_->buttons->SpeedButton11, &QPushButton::clicked, this, &OrderItemsPage::SpeedButton11Click);
    connect(c_->buttons->SpeedButton22, &QPushButton::clicked, this, &OrderItemsPage::SpeedButton22Click);
    connect(c_->buttons->SpeedButton21, &QPushButton::clicked, this, &OrderItemsPage::SpeedButton21Click);
    connect(c_->buttons->SpeedButton69, &QPushButton::clicked, this, &OrderItemsPage::rankingRequested);
    connect(c_->buttons->SpeedButton88, &QPushButton::clicked, this, &OrderItemsPage::launchesRequested);
    connect(c_->buttons->SpeedButton43, &QPushButton::clicked, this, &OrderItemsPage::excelImportRequested);
    connect(c_->buttons->SpeedButton31, &QPushButton::clicked, this, &OrderItemsPage::invoiceImportRequested);
    connect(c_->buttons->SpeedButton83, &QPushButton::clicked, this, &OrderItemsPage::SpeedButton83Click);
    connect(c_->suggestions->grid(), &QTableWidget::currentCellChanged, this, [this] { FilterProductColours(); });
    connect(c_->buttons->Man, &QToolButton::clicked, this, &OrderItemsPage::ManClick);
    connect(c_->buttons->Lei, &QToolButton::clicked, this, &OrderItemsPage::LeiClick);
    connect(c_->buttons->Agilizar, &QCheckBox::clicked, this, [this] { c_->COD_DA_FABRICA->setFocus(); });
    // textEdited comes from typing alone, not from setText. So takeProduct can write the code of
    // the chosen product without opening the list again, and productListKey, which changes the
    // text by setText, has to call COD_DA_FABRICAChange itself.
    connect(c_->COD_DA_FABRICA, &QLineEdit::textEdited, this, &OrderItemsPage::COD_DA_FABRICAChange);
    connect(c_->suggestions->grid(), &QTableWidget::cellDoubleClicked, this, [this] { PickProductFromGrid(); });
    // The connection is to the selection model the view holds now. setModel() gives a view a new
    // one, after which this connection would no longer follow the current row.
    connect(c_->lines->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { SetItemGridSizeTitles(current.row(), c_->lines->refreshing()); });
}

void OrderItemsPage::enableListenedButtons()
{
    // connectNotify may call this before buildFooter has created the buttons.
    if (!c_->buttons)
        return;
    // Each button is paired with the signal that must have a listener for it to work.
    // SpeedButton83 has a click method of its own, yet it is enabled by groupPricesRequested and
    // not by that connection.
    const std::pair<QPushButton*, QMetaMethod> buttons[] = {
        {c_->buttons->SpeedButton69, QMetaMethod::fromSignal(&OrderItemsPage::rankingRequested)},
        {c_->buttons->SpeedButton88, QMetaMethod::fromSignal(&OrderItemsPage::launchesRequested)},
        {c_->buttons->SpeedButton83, QMetaMethod::fromSignal(&OrderItemsPage::groupPricesRequested)},
        {c_->buttons->SpeedButton43, QMetaMethod::fromSignal(&OrderItemsPage::excelImportRequested)},
        {c_->buttons->SpeedButton31, QMetaMethod::fromSignal(&OrderItemsPage::invoiceImportRequested)},
    };
    for (const auto& [button, signal] : buttons)
        button->setEnabled(isSignalConnected(signal));
}

// Qt calls this when something connects to one of the page's signals, so a window that starts
// listening after the page was built still finds its button enabled.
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

// Call it once the page is inside its window: the widths are measured in the font inherited there,
// and the shell is looked up through window(). In a window that is no StyledWindow it stops after
// the widths, and then neither the focus steps nor the keys of this page work.
void OrderItemsPage::wire()
{
    // the values' least width in the font the window gave them: room for a few figures where
    // a figure is shown, a little and the cut for the package and the last purchase
    const auto least = [](QLabel* l, const QString& room) {
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(room) + l->contentsMargins().left() + l->contentsMargins().right());
    };
    for (QLabel* l : {c_->LPreco, c_->ValLiqUni, c_->ValLiqUniSI, c_->TotPedItem2, c_->LMosQtd2})
        least(l, QStringLiteral("MMMM"));
    for (QLabel* l : {c_->EmbL, c_->UltPed[0], c_->UltPed[1], c_->UltPed[2], c_->UltPed[3]})
        least(l, QStringLiteral("MM"));
    auto* shell = qobject_cast<StyledWindow*>(window());
    if (!shell)
        return;
    auto& c = shell->conventions();
    for (QWidget* f : std::initializer_list<QWidget*>{c_->COD_DA_FABRICA, c_->DesP, c_->CorP, c_->ReferenciaItem, c_->Unidade, c_->ValDig, c_->PercIpi,
                                                       c_->SubTri, c_->Desconto, c_->GravaItem, c_->TelaPerMul->percentField(),
                                                       c_->TelaPerMul->storeButton(), c_->TelaAcao->confirmButton(), c_->ComDes})
        c.watchField(f);
    for (QLineEdit* e : c_->sizes->edits())
        c.watchField(e);
    // These pairs lead Esc back through the line. From the third size it goes to the second, then
    // the first, then the reference, then the code; from the unit it goes straight to the first
    // size, as the later ones may be hidden.
    c.setEscTarget(c_->DesP, c_->COD_DA_FABRICA);
    c.setEscTarget(c_->CorP, c_->COD_DA_FABRICA);
    c.setEscTarget(c_->ReferenciaItem, c_->COD_DA_FABRICA);
    c.setEscTarget(c_->sizes->edit(0), c_->ReferenciaItem);
    for (int k = 1; k < 15; ++k)
        c.setEscTarget(c_->sizes->edit(k), c_->sizes->edit(k - 1));
    c.setEscTarget(c_->Unidade, c_->sizes->edit(0));
    c.setEscTarget(c_->ValDig, c_->Unidade);
    c.setEscTarget(c_->PercIpi, c_->ValDig);
    c.setEscTarget(c_->SubTri, c_->PercIpi);
    c.setEscTarget(c_->Desconto, c_->SubTri);
    c.setEscTarget(c_->GravaItem, c_->Desconto);
    c.setEnterAction(c_->TelaPerMul->storeButton(), [this] { Button25Click(); });
    // The percentage takes two Enters: the first moves to the store button, the second stores.
    c.setEnterAction(c_->TelaPerMul->percentField(), [this] { c_->TelaPerMul->storeButton()->setFocus(); });
    c.setEnterAction(c_->GravaItem, [this] { GravaItemClick(); });
    c.setEnterAction(c_->TelaAcao->confirmButton(), [this] { ConfAcaoClick(); });
    // Installed once even if wire() runs again. On qApp it sees the keys of the whole application,
    // which is why its eventFilter checks the window first.
    if (!keyPreview_) {
        keyPreview_ = new ItemActionKeyPreview(shell, c_->TelaAcao, c_->TelaAcao->confirmButton());
        qApp->installEventFilter(keyPreview_);
    }
    wireFocusSteps();
    wireKeys();
    c_->suggestions->watchMouse();
    // An entry in focusIn_, focusOut_, keys_ or otherKeys_ runs only for an object that has this
    // filter. A field given a step or a key has to be in this list, or among the size fields
    // below.
    for (QObject* o : std::initializer_list<QObject*>{c_->COD_DA_FABRICA, c_->DesP, c_->CorP, c_->ReferenciaItem, c_->Unidade, c_->ValDig,
                                                       c_->PercIpi, c_->SubTri, c_->Desconto, c_->GravaItem, c_->suggestions->grid(),
                                                       c_->lines->view(), c_->TelaAcao->confirmButton(), c_->TelaPerMul->percentField(), c_->ComDes})
        o->installEventFilter(this);
    for (QLineEdit* e : c_->sizes->edits())
        e->installEventFilter(this);
}

// What entering and leaving each field does; the step runs after the focus has moved, its
// condition is read at the change.
void OrderItemsPage::wireFocusSteps()
{
    const auto always = [] { return true; };
    const auto notEsc = [this] { return Key2 != Qt::Key_Escape; };
    // With the action panel open, focus that lands on the reference or on a size is sent on to the
    // confirm button, so the choice is made before the line is edited further.
    const auto actionOpen = [this] { return c_->TelaAcao->isVisible(); };
    const auto toConfirm = [this] { c_->TelaAcao->confirmButton()->setFocus(); };
    focusOut_[c_->COD_DA_FABRICA] = {always, [this] { COD_DA_FABRICAExit(); }};
    focusIn_[c_->DesP] = {always, [this] { DesPEnter(); }};
    focusOut_[c_->DesP] = {always, [this] { DesPExit(); }};
    focusIn_[c_->CorP] = {always, [this] { CorPEnter(); }};
    focusOut_[c_->CorP] = {always, [this] { CorPExit(); }};
    focusIn_[c_->ReferenciaItem] = {actionOpen, toConfirm};
    focusOut_[c_->ReferenciaItem] = {always, [this] { ReferenciaItemExit(); }};
    focusIn_[c_->Unidade] = {always, [this] { UnidadeEnter(); }};
    focusIn_[c_->ValDig] = {always, [this] { ValDigEnter(); }};
    focusOut_[c_->ValDig] = {always, [this] { ValDigExit(); }};
    focusOut_[c_->ComDes] = {always, [this] { ComDesExit(); }};
    // The product list is used while choosing, so the line's fields give way to it; takeProduct
    // brings them back once a product is in.
    focusIn_[c_->suggestions->grid()] = {always, [this] {
                                        showLineFields(false);
                                        FilterProductColours();
                                    }};
    focusIn_[c_->PercIpi] = {always, [this] { PercIpiEnter(); }};
    focusOut_[c_->PercIpi] = {notEsc, [this] { CalculateItemValues(true); }};
    focusOut_[c_->SubTri] = {notEsc, [this] { CalculateItemValues(true); }};
    // amount() gives an empty optional for text that is no number, and that is not equal to
    // Money(). So the message about a zero value appears for a real zero and not for an unreadable
    // figure, which ValDigExit refuses in its own words.
    focusIn_[c_->SubTri] = {[this] { return SizeGrid::amount(c_->ValDig->text()) == Money(); }, [this] {
                            ShowMessageForm(QStringLiteral("Valor Unitário zerado"));
                            c_->ValDig->setFocus();
                        }};
    focusIn_[c_->Desconto] = {always, [this] { DescontoEnter(); }};
    focusOut_[c_->Desconto] = {always, [this] { DescontoExit(); }};
    for (int k = 0; k < 15; ++k) {
        focusIn_[c_->sizes->edit(k)] = {actionOpen, toConfirm};
        focusOut_[c_->sizes->edit(k)] = {always, [this, k] { sizeExit(k); }};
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
    on(c_->COD_DA_FABRICA, {Qt::Key_Escape}, [this] {
        Sai = 999;
        SpeedButton10Click();
        return true;
    });
    // The comma form runs the step and then yields true, which tells eventFilter that the key is
    // used up.
    on(c_->COD_DA_FABRICA, {Qt::Key_F2}, [this] { return SpeedButton8Click(), true; });
    on(c_->COD_DA_FABRICA, {Qt::Key_F3}, [this] { return ShowItemDiscountPanel(0), true; });
    // With the list hidden the key is passed on, so Right still moves the cursor within the code.
    on(c_->COD_DA_FABRICA, {Qt::Key_Down, Qt::Key_Right}, [this] {
        if (!c_->suggestions->grid()->isVisible())
            return false;
        c_->suggestions->grid()->setFocus();
        return true;
    });
    on(c_->COD_DA_FABRICA, enter, [this] { return codeKey(Qt::Key_Return); });
    on(c_->suggestions->grid(), enter, [this] { return PickProductFromGrid(), true; });
    on(c_->suggestions->grid(), {Qt::Key_Escape}, [this] { return c_->COD_DA_FABRICA->setFocus(), true; });
    otherKeys_[c_->suggestions->grid()] = [this](QKeyEvent* ke) { return productListKey(ke); };
    // Any key with a text takes the line of the list into the fields.
    otherKeys_[c_->lines->view()] = [this](QKeyEvent* ke) {
        // Keys without a text, such as the arrows, stay with the view, so the user can walk
        // through the lines without loading them.
        if (ke->text().isEmpty() || ke->key() == Qt::Key_Escape)
            return false;
        TakeGridRow();
        return true;
    };
    on(c_->DesP, {Qt::Key_F4}, [this] {
        c_->ComDes->move(6, 120);
        c_->ComDes->raise();
        c_->ComDes->show();
        c_->ComDes->setFocus();
        return true;
    });
    on(c_->CorP, {Qt::Key_F2}, [this] {
        // eventFilter has just put F2 in Key2. Escape replaces it so that CorPExit, queued when
        // the focus goes to the colour list, returns at once and does not treat the unfinished
        // colour as entered.
        Key2 = Qt::Key_Escape;
        if (!refusedWhileDiscountsPending())
            ShowProductColourLookup();
        return true;
    });
    on(c_->ReferenciaItem, {Qt::Key_F2}, [this] { return ShowReferenceLookup(), true; });
    on(c_->Desconto, {Qt::Key_F2}, [this] { return ShowItemDiscountPanel(1), true; });
    on(c_->TelaPerMul->percentField(), {Qt::Key_Escape}, [this] { return SpeedButton14Click(), true; });
    on(c_->TelaAcao->confirmButton(), {Qt::Key_Escape}, [this] { return c_->TelaAcao->cycleUp(), true; });
}

// Enter in the code: the product checks (by leaving for the description), or the look-up
// when nothing is typed.
bool OrderItemsPage::codeKey(int)
{
    // COD_DA_FABRICAEnter leaves Sai at 999, and COD_DA_FABRICAExit checks no product while it is
    // so. Setting 0 is what lets the move to the description run the checks.
    Sai = 0;
    if (refusedWhileDiscountsPending())
        return true;
    if (!c_->COD_DA_FABRICA->text().trimmed().isEmpty()) {
        c_->suggestions->hide();
        showLineFields(true);
        c_->DesP->setFocus(); // leaving the code runs the product checks
        return true;
    }
    if (barcodeMode()) {
        ShowMessageForm(QStringLiteral("Por código de barra não pode a consulta"));
        c_->COD_DA_FABRICA->setFocus();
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
    // The last character goes and the search runs again. When nothing is left the list closes and
    // the focus returns to the code; chop on an already empty text does nothing and ends the same
    // way.
    if (ke->key() == Qt::Key_Backspace) {
        QString c = c_->COD_DA_FABRICA->text();
        c.chop(1);
        c_->COD_DA_FABRICA->setText(c);
        if (c.isEmpty()) {
            c_->suggestions->hide();
            c_->COD_DA_FABRICA->setFocus();
        } else {
            COD_DA_FABRICAChange();
            c_->suggestions->grid()->setFocus();
        }
        return true;
    }
    // One ASCII letter or digit, a blank or a dot is added to the code: "7" and "." are taken, "-"
    // and "ç" are not. Other keys return false, so the arrows still move in the list.
    if (t.size() == 1 && (t.at(0).isLetterOrNumber() || t == u" " || t == u".") && t.at(0).unicode() < 128) {
        c_->COD_DA_FABRICA->setText(c_->COD_DA_FABRICA->text() + t);
        COD_DA_FABRICAChange();
        // COD_DA_FABRICAChange hides the list and opens it again, and a hidden widget loses the
        // focus. It is given back so that the next key lands here too.
        c_->suggestions->grid()->setFocus();
        return true;
    }
    return false;
}

// True means the user has been told and the focus moved, so the caller must stop there.
bool OrderItemsPage::refusedWhileDiscountsPending()
{
    if (ConPerMul != 1)
        return false;
    ShowMessageForm(kMultipleDiscountsPending);
    c_->Desconto->setFocus();
    return true;
}

void OrderItemsPage::showLineFields(bool show)
{
    for (QWidget* f : std::initializer_list<QWidget*>{c_->DesP, c_->CorP, c_->Unidade, c_->ValDig})
        f->setVisible(show);
}

bool OrderItemsPage::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        // Changing to another window, a message box or a popup is no leaving of the field. Without
        // this test each message shown by a step would queue further checks when it opens and when
        // it closes.
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
            return false;
        const auto& steps = type == QEvent::FocusIn ? focusIn_ : focusOut_;
        // Qt sends FocusOut to the old field before FocusIn to the new one, and the queue keeps
        // that order. So when Enter leaves the code, COD_DA_FABRICAExit has set product before
        // DesPEnter reads it.
        const auto it = steps.constFind(watched);
        if (it != steps.constEnd() && it->when())
            QMetaObject::invokeMethod(this, it->run, Qt::QueuedConnection);
        return false;
    }
    if (type != QEvent::KeyPress)
        return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    // Keys pressed in the two lists are not recorded, so Esc in the product list does not make the
    // next leave check believe that the field was abandoned. Key2 holds until the next key, so a
    // field left with the mouse is judged by the last key pressed before.
    if (watched != c_->suggestions->grid() && watched != c_->lines->view())
        Key2 = ke->key();
    // A key found here is settled by its handler, even when that returns false and the widget gets
    // it. The catch-all of the two lists sees just the keys without an entry of their own.
    if (const auto field = keys_.constFind(watched); field != keys_.constEnd())
        if (const auto key = field->constFind(ke->key()); key != field->constEnd())
            return (*key)();
    if (const auto other = otherKeys_.constFind(watched); other != otherKeys_.constEnd())
        return (*other)(ke);
    return false;
}

// The discount is not cleared, so what was typed for one line stays for the next. The ST rate
// stays as well when the adjustment panel says to keep it.
void OrderItemsPage::ClearItemFields()
{
    c_->sizes->clear();
    c_->ValDig->clear();
    c_->PercIpi->clear();
    if (!c_->TelaAjuste->keepSt())
        c_->SubTri->clear();
    c_->ValLiqDis->clear();
    c_->Unidade->clear();
    for (QLabel* l : c_->UltPed)
        l->clear();
}

// Prepares the page for a new line. The stored quantities, the change mark and the colour state
// are reset first; the visible fields are cleared last, after the three early returns (header not
// stored, no company, discounts pending), so that a line still pending keeps its texts.
void OrderItemsPage::COD_DA_FABRICAEnter()
{
    c_->GravaItem->setEnabled(true);
    c_->Image2->hide();
    NaoFazComplemento = 0;
    QtdSemTam = Money();
    TA = {};
    Alterou = 0;
    if (SaiOnC == 1) {
        c_->COD_DA_FABRICA->clear();
        SaiOnC = 0;
    }
    if (kind_.itemRules().totalSwitch && par(66) == u'S')
        calculate();
    showTotals();
    CanCor = 0;
    c_->suggestions->colourPanel()->hide();
    emit codeEntered();
    const ItemsOrderView v = orderView();
    if (!v.headerStored) {
        // With 111 the queued leave of the code checks nothing while the user is taken to the
        // header page.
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
    // From here leaving the code by other means than Enter runs no product check, since
    // COD_DA_FABRICAExit returns on 999. codeKey lifts it.
    Sai = 999;
    // OpenTypedDiscounts: "F3 - Desc.mult.para todos" in red while the typed list holds rows;
    // F3 reads the list itself and says a failure
    bestEffort("the red of F3 while typed discounts wait", [&] {
        const bool typed = !TypedDiscounts(dm_.db(DbId::Local)).list().isEmpty();
        c_->DesMulAll->setStyleSheet(typed ? QStringLiteral("color: red") : QStringLiteral("color: navy"));
    });
    if (ConPerMul == 1) {
        ShowMessageForm(kMultipleDiscountsPending);
        c_->Desconto->setFocus();
        return;
    }
    c_->ValLiqUni->clear();
    c_->ValLiqUniSI->clear();
    c_->LPreco->hide();
    c_->EmbL->hide();
    c_->DesP->clear();
    c_->CorP->clear();
    c_->ReferenciaItem->clear();
    c_->ComDes->clear();
    c_->ComDes->hide();
    c_->sizes->hideAll();
    ClearItemFields();
    if (AplDes == 9) {
        // the dated rule's discount belonged to the last line
        c_->Desconto->clear();
        AplDes = 0;
    }
}

// TesPro remembers whether the last search found anything. When the code itself does not exist,
// COD_DA_FABRICAExit opens the list if TesPro is filled and otherwise says that there is no such
// code.
void OrderItemsPage::showSearch(const QList<ProductRow>& rows)
{
    c_->suggestions->showRows(rows);
    TesPro = rows.isEmpty() ? QString() : rows.first().code;
}

void OrderItemsPage::COD_DA_FABRICAChange()
{
    // No list while the code is about to be cleared, after a pick from the list (888), around the
    // look-up window (777) or when codes are scanned.
    if (SaiOnC == 1 || Sai == 888 || Sai == 777 || barcodeMode())
        return;
    c_->suggestions->hide();
    // With either switch typing opens no list. For the option, COD_DA_FABRICAExit makes the search
    // later, if the finished code is not found.
    if (c_->TelaAjuste->verificar() || orderView().options.at(34) == u'1')
        return;
    const QString code = c_->COD_DA_FABRICA->text();
    const bool any = !code.isEmpty();
    showLineFields(!any);
    if (!any) {
        TesPro.clear();
        return;
    }
    const bool listed = bestEffort("the products listed as the code is typed (the code itself is checked on leaving)", [&] {
        showSearch(pick_.searchAsTyped(code, filter()));
        c_->suggestions->open();
    });
    // The result of an earlier search would otherwise remain in TesPro and make the leave check
    // open a list for this code.
    if (!listed)
        TesPro.clear();
}

void OrderItemsPage::FilterProductColours() { c_->suggestions->filterColours(); }

// Puts a product into the line, priced by the order's reference. Both reads come before the first
// field is written, and if either fails the product is dropped and false returned; callers must
// then go no further. Preco keeps the list price, against which ValDigExit measures a lower typed
// value. setUpSizes is false when the sizes on the page are to stay.
bool OrderItemsPage::takeProduct(const ProductRow& p, bool setUpSizes)
{
    product = p;
    Money table;
    try {
        const ItemsOrderView v = orderView();
        table = pick_.tablePrice(p.key, v.reference);
        // ApplyProductToItem
        const ProductItemFields f = pick_.applyToItem(p, table, v.customer, v.multiples);
        c_->DesP->setText(f.desP);
        c_->COD_DA_FABRICA->setText(f.code);
        c_->Unidade->setText(f.unidade);
        c_->ValDig->setText(valueText(f.valDig));
        c_->LPreco->setText(QStringLiteral("R$ ") + valueText(f.valDig));
        c_->EmbL->setText(f.embL);
        c_->LPreco->show();
        c_->EmbL->show();
        ValMulEmb = f.valMulEmb;
        Preco = f.preco;
        c_->PercIpi->setText(percentText(f.percIpi));
        c_->SubTri->setText(percentText(f.subTri));
    } catch (const DbError& e) {
        // a line half copied would be stored with rates and a price it never had
        product.reset();
        ClearItemFields();
        showLineFields(true);
        sayUnread(QStringLiteral("O PRODUTO"), e);
        c_->COD_DA_FABRICA->setFocus();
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
        c_->sizes->showGrid(captions, start);
        // WT counts the clicks on each size caption. A new grid starts them at zero, or the first
        // click would go on from the previous product's count.
        WT = {};
    } catch (const DbError& e) {
        ShowMessageForm(QStringLiteral("Erro ao montar a grade") + u'\n' + e.logged());
    }
}

// ShowProductPicture: the product's picture beside the line when there is one.
void OrderItemsPage::ShowProductPicture(const ProductRow& p)
{
    bestEffort("the product's picture beside the line", [&] {
        const QString pic = pick_.picturePath(p.key.company, p.code);
        QPixmap px;
        // The file is loaded only when there is a path, and a file that does not load hides the
        // label just as a missing path does.
        c_->Image2->setVisible(!pic.isEmpty() && px.load(pic));
        if (c_->Image2->isVisible())
            c_->Image2->setPixmap(px);
    });
}

// Decides what the typed code stands for: the exact code first, then in barcode mode the barcode,
// then a list of like codes, and last the message that it does not exist. Nothing is checked for
// an empty code or after Esc.
void OrderItemsPage::COD_DA_FABRICAExit()
{
    if (orderView().cond == 0 || Key2 == Qt::Key_Escape || c_->COD_DA_FABRICA->text().trimmed().isEmpty())
        return;
    showLineFields(true);
    if (Sai == 999 || Sai == 777 || Sai == 111)
        return;
    // Going down into the list is still part of choosing the code, so it is not judged yet.
    if (c_->suggestions->grid()->hasFocus())
        return;
    // In this mode the line has no registered product: the product and its grid are dropped, just
    // the quantity is shown, and draft() leaves both out as well.
    if (c_->TelaAjuste->verificar()) {
        product.reset();
        grid = SizeGrid();
        c_->sizes->showQuantityOnly();
        c_->DesP->setFocus();
        return;
    }
    const QString code = c_->COD_DA_FABRICA->text();
    QList<ProductRow> found;
    try {
        found = pick_.byCode(code, filter());
        if (found.isEmpty() && barcodeMode())
            if (const auto b = pick_.byBarcode(code, filter()))
                found << *b;
    } catch (const DbError& e) {
        // an unread product is no missing one
        c_->suggestions->hide();
        sayUnread(QStringLiteral("O PRODUTO"), e);
        c_->COD_DA_FABRICA->setFocus();
        return;
    }
    if (found.isEmpty()) {
        // With this option typing made no search, so TesPro says nothing about like codes. Any
        // text in it is enough to enter the search below.
        if (orderView().options.at(34) == u'1' && TesPro.isEmpty())
            TesPro = QStringLiteral("22@@22!!2");
        if (!TesPro.isEmpty()) {
            try {
                showSearch(pick_.searchAsTyped(code, filter()));
            } catch (const DbError& e) {
                // no list of the like codes would say there is none
                c_->suggestions->hide();
                sayUnread(QStringLiteral("OS PRODUTOS"), e);
                c_->COD_DA_FABRICA->setFocus();
                return;
            }
            c_->suggestions->grid()->show();
            c_->suggestions->grid()->setFocus();
            return;
        }
        ShowMessageForm(QStringLiteral("Código não existe"));
        c_->suggestions->hide();
        c_->COD_DA_FABRICA->setFocus();
        return;
    }
    c_->suggestions->hide();
    // Without the look-up window the first product found is taken.
    if (found.size() > 1 && windowRegistry().isAvailable(QStringLiteral("TRepForDet033"))) {
        SpeedButton8Click(); // several products share the code: the look-up chooses
        return;
    }
    // The scanned line is stored only after the product was read in full; a failed read has
    // already been reported and returned false.
    if (takeProduct(found.first(), !c_->TelaAjuste->preAnt()) && barcodeMode())
        storeScannedLine();
}

// Each scanned code becomes a line at once; a product already in the order may be summed.
void OrderItemsPage::storeScannedLine()
{
    if (const auto e = entry_.existing(draft())) {
        if (Messages::ask(QStringLiteral("Já Lançado - Soma ?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes) {
            c_->COD_DA_FABRICA->setFocus();
            return;
        }
        // TA and QtdSemTam hand draft() the quantities already stored: by size when the grid has
        // sizes, with QtdSemTam at zero, or else as one total. For a product without sizes that
        // stands in the order with 5, QtdSemTam becomes 5. Any answer other than Yes has left
        // before this and stores nothing.
        Acao = 2;
        c_->TelaAcao->hide();
        TA = e->sizes;
        QtdSemTam = grid.hasSizes() ? Money() : e->qtdTotal;
        Alterou = 1;
        ShowItem(*e);
    }
    GravaItemClick();
}

// Reads the product by its key and not by its code, since several products may share one code and
// the user chose one of them.
void OrderItemsPage::PickProductFromGrid()
{
    const std::optional<ProductKey> key = c_->suggestions->currentKey();
    if (!key)
        return;
    Sai = 888;
    std::optional<ProductRow> p;
    try {
        p = pick_.byKey(*key);
    } catch (const DbError& e) {
        sayUnread(QStringLiteral("O PRODUTO"), e);
        return;
    }
    if (!p)
        return;
    if (p->lanPorRef != 0)
        c_->CorP->setText(QString::number(p->key.seq));
    if (!takeProduct(*p, true))
        return;
    c_->suggestions->hide();
    c_->DesP->setFocus();
}

void OrderItemsPage::SpeedButton8Click()
{
    if (barcodeMode()) {
        ShowMessageForm(QStringLiteral("Por código de barra não pode a consulta"));
        c_->COD_DA_FABRICA->setFocus();
        return;
    }
    if (ConPerMul == 1) {
        ShowMessageForm(kMultipleDiscountsPending);
        c_->Desconto->setFocus();
        return;
    }
    const QString lookup = QStringLiteral("TRepForDet033");
    if (!windowRegistry().isAvailable(lookup))
        return;
    // At 777 neither the change nor the leaving of the code starts a search, so the look-up is the
    // one deciding the product.
    Sai = 777;
    const QString shared = c_->COD_DA_FABRICA->text();
    windowRegistry().showModal(lookup, [&](QWidget* w) {
        w->setProperty("FilRepTra", company());
        w->setProperty("FilColTra", collectionFilter());
        w->setProperty("FilProTra", shared);
        w->setProperty("Ret", 1);
        if (product) {
            w->setProperty("CodLinhaS", product->key.company);
            w->setProperty("CodClasseS", product->key.classCode);
            w->setProperty("SeqUsuarioS", product->key.seq);
        }
    });
    c_->suggestions->hide();
    // The choice is QPro's current row.
    std::optional<ProductRow> chosen;
    try {
        SharedQuery& q = dm_.Q(QStringLiteral("QPro"));
        // COD_LINHA is the company part of the key, as in the property CodLinhaS above. No row and
        // a key that reads no product both leave chosen empty, and both are told as no product
        // selected.
        if (q.hasRow())
            chosen = pick_.byKey({q.integer(QStringLiteral("COD_LINHA")), q.integer(QStringLiteral("COD_CLASSE")),
                                  q.integer(QStringLiteral("SEQ_USUARIO"))});
    } catch (const DbError& e) {
        // a product picked and not read is no product left unpicked
        sayUnread(QStringLiteral("O PRODUTO"), e);
        c_->COD_DA_FABRICA->setFocus();
        return;
    }
    if (!chosen) {
        ShowMessageForm(QStringLiteral("Produto não selecionado"));
        c_->COD_DA_FABRICA->setFocus();
        return;
    }
    if (chosen->lanPorRef == 2)
        c_->CorP->setText(QString::number(chosen->key.seq));
    if (!takeProduct(*chosen, true))
        return;
    // A product entered by colours goes to its colour list. If LoadProductColours returns false,
    // the line goes on from the description like any other.
    if (ColourList::entersByList(chosen->lanPorRef) && LoadProductColours())
        return;
    c_->DesP->setFocus();
}

void OrderItemsPage::DesPEnter()
{
    // In barcode mode a line is complete once scanned, and without a code there is nothing to
    // describe: both go back to the code.
    if (barcodeMode() || c_->COD_DA_FABRICA->text().trimmed().isEmpty()) {
        c_->COD_DA_FABRICA->setFocus();
        return;
    }
    c_->suggestions->hide();
    if (!c_->TelaAjuste->preAnt() && product) {
        try {
            const auto lp = LastPurchase::shownFor(dm_, c_->COD_DA_FABRICA->text(), customerCode(), company(), order(), kind_);
            // Fewer labels than fields is normal: value(i) gives an empty text past the end, so
            // with two labels the last two fields are emptied and show nothing of the previous
            // product.
            const QStringList labels = lp ? lp->labels(kind_) : QStringList();
            for (int i = 0; i < int(c_->UltPed.size()); ++i)
                c_->UltPed[i]->setText(labels.value(i));
        } catch (const DbError& e) {
            // empty labels would say the customer never bought it
            sayUnread(QStringLiteral("A ÚLTIMA COMPRA DO CLIENTE"), e);
        }
    }
    c_->suggestions->colourPanel()->hide();
    if (c_->TelaAjuste->verificar() || !product)
        return;
    // Kept for DescontoExit, which refuses a discount on such a product.
    OutLetP = product->outlet() ? 1 : 0;
    // LanPorCor is 0 until the colours are in use, so coming back to the description does not load
    // them a second time.
    if (ColourList::entersByList(product->lanPorRef) && LanPorCor == 0)
        LoadProductColours();
}

// Replaces up to four of each bracket by blanks, keeping the length: "A[1]B" becomes "A 1 B".
void OrderItemsPage::DesPExit()
{
    QString d = c_->DesP->text();
    for (QChar c : {QChar(u'['), QChar(u']')})
        for (int i = 0; i < 4; ++i) {
            const int at = d.indexOf(c);
            if (at >= 0)
                d[at] = u' ';
        }
    c_->DesP->setText(d);
}

void OrderItemsPage::CorPEnter()
{
    if (ConPerMul == 1) {
        ShowMessageForm(kMultipleDiscountsPending);
        c_->Desconto->setFocus();
        return;
    }
    // The list opens by itself only for an empty colour, so one already chosen is not asked for
    // again, and an open list is not opened twice.
    if (!product || c_->TelaAjuste->verificar() || !c_->CorP->text().trimmed().isEmpty() || choiceListOpen())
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
    // As with F2, Escape in Key2 makes CorPExit pass when the focus moves to the list.
    Key2 = Qt::Key_Escape;
    ShowProductColourLookup();
}

// With the colour known it can be told whether the order already holds this product. A new line
// gets its dated discount; a repeated one leads to the question about changing it or to the action
// panel, depending on the kind of document. An open choice list postpones all this, as the colour
// is not final.
void OrderItemsPage::CorPExit()
{
    if (Key2 == Qt::Key_Escape || c_->TelaAjuste->verificar() || !product || choiceListOpen())
        return;
    c_->CorP->setText(OrderItemEntry::colour(draft()));
    Alterou = 0;
    NaoFazComplemento = 0;
    std::optional<OrderLine> e;
    // unread, the product would be taken as not yet entered and entered twice
    if (!readExisting(e, QStringLiteral("OS ITENS JÁ LANÇADOS"), c_->CorP))
        return;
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
    if (!kind_.itemRules().policyByProduct || !product || c_->TelaAjuste->verificar() || figureUnread(false))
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
        // The rule is given the value of the line and not of one unit: at 12,50 with tax and a
        // quantity of 4 it is asked about 50,00. Without a matching rule the discount already in
        // the field stays.
        if (const auto d = ProductPolicyRule::discount(dm_, company(), c_->COD_DA_FABRICA->text(), v->unitWithTax.times(v->q, Money::Rounding::HalfAwayFromZero)))
            c_->Desconto->setText(ProductPolicyRule::text(*d));
    } catch (const DbError& e) {
        // without it the line would go in with no discount as if the policy gave none
        sayUnread(QStringLiteral("A POLÍTICA DE VENDAS DO PRODUTO"), e);
    }
}

void OrderItemsPage::ReferenciaItemExit()
{
    // Esc while a stored line is being changed gives up the line and returns to the code, without
    // reading a price again.
    if (Key2 == Qt::Key_Escape && Alterou == 1) {
        c_->COD_DA_FABRICA->setFocus();
        return;
    }
    LookupItemPrice();
}

// LookupItemPrice: the line's price in the price table its reference names, when it has one.
void OrderItemsPage::LookupItemPrice()
{
    if (c_->ReferenciaItem->text().trimmed().isEmpty() || !product)
        return;
    try {
        const Money price = pick_.tablePrice(product->key, c_->ReferenciaItem->text().trimmed());
        // Zero stands for no price in that table, and the value in the field is then left as it
        // is.
        if (!price.isZero()) {
            c_->ValDig->setText(valueText(price));
            c_->LPreco->setText(QStringLiteral("R$ ") + valueText(price));
            c_->LPreco->show();
        }
    } catch (const DbError& e) {
        // the list price left in the field is not the table's
        sayUnread(QStringLiteral("O PREÇO DA TABELA ") + c_->ReferenciaItem->text().trimmed(), e);
    }
}

void OrderItemsPage::UnidadeEnter()
{
    // Esc while changing a stored line is the way back; the quantity check would pull the focus to
    // another field in the middle of it.
    if (Alterou == 1 && Key2 == Qt::Key_Escape)
        return;
    ValDigEnter();
}

void OrderItemsPage::referenceStep()
{
    // When the quantities were entered by colour, their total becomes the quantity of the line. It
    // goes into the first size field before CheckZeroQuantity looks there.
    if (product && ColourList::entersByList(product->lanPorRef) && LanPorCor == 1)
        c_->sizes->edit(0)->setText(QString::number(colours_.total()));
}

void OrderItemsPage::ValDigEnter()
{
    referenceStep();
    CheckZeroQuantity();
}

// CheckZeroQuantity: with every size quantity zero, said, and the focus to where one is typed.
void OrderItemsPage::CheckZeroQuantity()
{
    if (c_->sizes->anyQuantity())
        return;
    ShowMessageForm(QStringLiteral("Quantidade zerada"));
    c_->suggestions->colourPanel()->hide();
    // Quantities entered by colour are not typed in the size fields, so the focus goes back to the
    // description, or to the code when CanCor is 1.
    if (product && ColourList::entersByList(product->lanPorRef) && LanPorCor == 1) {
        (CanCor == 1 ? static_cast<QWidget*>(c_->COD_DA_FABRICA) : c_->DesP)->setFocus();
        return;
    }
    if (QLineEdit* open = c_->sizes->firstOpen()) {
        open->setFocus();
        return;
    }
    c_->DesP->setFocus();
}

void OrderItemsPage::ValDigExit()
{
    // An empty value becomes 0 even when leaving by Esc, so the later comparisons with zero meet a
    // number.
    if (c_->ValDig->text().trimmed().isEmpty())
        c_->ValDig->setText(QStringLiteral("0"));
    if (Key2 == Qt::Key_Escape)
        return;
    const std::optional<Money> typed = SizeGrid::amount(c_->ValDig->text());
    if (!typed) {
        // kept as typed and refused, never shown as 0,00; a field given the focus back over
        // its refusal (by GRAVA) has been told already
        if (QApplication::focusWidget() != c_->ValDig) {
            ShowMessageForm(Money::unreadMessage(QStringLiteral("Valor Unitário"), c_->ValDig->text()));
            c_->ValDig->setFocus();
        }
        return;
    }
    const Money v = *typed;
    // With a list price of 80,00 and 60,00 typed, whole is 20,00 × 100 = 2000 and 2000 / 80 gives
    // a discount of 25. The value field returns to 80,00, since leaving 60,00 there would take the
    // reduction twice. A value equal to the list price or above it is kept as typed.
    if (c_->TelaAjuste->calDes() && !Preco.isZero() && v < Preco) {
        // The discount that brings the list price down to the typed value.
        const double whole = std::nearbyint((Preco - v).toDouble() * 100); // halves to even
        const Money pct = OrderArith::round4(whole / Preco.toDouble());
        c_->Desconto->setText(OrderArith::shortText(pct));
        c_->ValDig->setText(valueText(Preco));
        return;
    }
    c_->ValDig->setText(valueText(v));
}

void OrderItemsPage::PercIpiEnter()
{
    // Figures that do not read are left to the leave checks, which name them; this step stays
    // silent and offers no rate.
    if (figureUnread(false))
        return;
    if (SizeGrid::amount(c_->ValDig->text()) == Money()) {
        ShowMessageForm(QStringLiteral("Valor Unitário zerado"));
        c_->ValDig->setFocus();
        return;
    }
    // The company's rate is only an offer for an empty or zero field, and a rate from the product
    // or from the user stays.
    if (SizeGrid::amount(c_->PercIpi->text()) != Money())
        return;
    try {
        if (const auto rate = OrderItemsPageReads(dm_, kind_).companyIpi(company()))
            c_->PercIpi->setText(percentText(*rate));
    } catch (const DbError& e) {
        sayUnread(QStringLiteral("O IPI DA REPRESENTADA"), e);
    }
}

// True whenever a figure of the line does not read, whether it was said or not, so callers can
// stop on it. With say false, as on entering a field, neither a message nor a change of focus
// happens.
bool OrderItemsPage::figureUnread(bool say)
{
    const auto bad = OrderItemEntry::unreadRefusal(draft());
    if (!bad)
        return false;
    // a field given the focus back over its refusal has been told already
    if (say && QApplication::focusWidget() != outcomeField(*bad)) {
        ShowMessageForm(bad->message);
        focusOutcome(*bad);
    }
    return true;
}

// Calculates the line from the fields as they stand and shows its total and both unit values.
// False means there is no valid total, and the caller must not lead on to storing. With report the
// reason is said and the focus put on the field to correct; without it the page just shows no
// total.
bool OrderItemsPage::CalculateItemValues(bool report)
{
    if (figureUnread(report)) {
        c_->ValLiqDis->clear(); // no total of figures that do not read
        return false;
    }
    std::optional<LineValues> v;
    try {
        v = entry_.values(draft());
    } catch (const DbError& e) {
        // a value beyond what the calculation holds is said when the values are asked for
        if (report && e.message() == OrderArith::Overflow::message()) {
            c_->ValLiqDis->setText(QStringLiteral("0,00"));
            ShowMessageForm(e.message());
            c_->ValDig->setFocus();
            return false;
        }
    }
    if (!v) {
        c_->ValLiqDis->setText(QStringLiteral("0,00"));
        if (report) {
            ShowMessageForm(QStringLiteral("ERRO - PROVÁVEL QTD ZERADA"));
            c_->sizes->edit(0)->setFocus();
        }
        return false;
    }
    c_->ValLiqDis->setText(valueText(v->total));
    c_->ValLiqUni->setText(valueText(v->unitWithTax));
    c_->ValLiqUniSI->setText(valueText(v->unitNoTax));
    return true;
}

void OrderItemsPage::DescontoExit()
{
    // Opening the panel of multiple discounts also takes the focus from this field, but the
    // discount is not finished then.
    if (Key2 == Qt::Key_Escape || c_->TelaPerMul->isVisible())
        return;
    // The discount goes back to 0 before the calculation below, so the total shown is already
    // without it. Text that does not read passes this test and is refused by CalculateItemValues.
    if (const std::optional<Money> d = SizeGrid::amount(c_->Desconto->text()); OutLetP == 1 && d && !d->isZero()) {
        ShowMessageForm(QStringLiteral(" Não pode ser aplicado desconto neste produto - está como outlet"));
        c_->Desconto->setText(QStringLiteral("0"));
    }
    if (CalculateItemValues(true))
        c_->GravaItem->setFocus();
}

// A fresh copy of the line at each call, so a step that changes a field must ask for it again. The
// figures go in as typed texts and not as numbers, which lets a refusal quote what the user wrote.
OrderItemDraft OrderItemsPage::draft() const
{
    OrderItemDraft d;
    d.pedido = order();
    d.company = company();
    d.product = c_->TelaAjuste->verificar() ? std::nullopt : product;
    d.grid = c_->TelaAjuste->verificar() ? SizeGrid() : grid;
    d.code = c_->COD_DA_FABRICA->text();
    d.descricao = c_->DesP->text();
    d.cor = c_->CorP->text();
    d.unidade = c_->Unidade->text();
    d.comDes = c_->ComDes->toPlainText();
    d.valDig = c_->ValDig->text();
    d.desconto = c_->Desconto->text();
    d.percIpi = c_->PercIpi->text();
    d.subTri = c_->SubTri->text();
    d.edits = c_->sizes->typed();
    d.acao = Acao;
    d.alterou = Alterou == 1;
    d.ta = TA;
    d.qtdSemTam = QtdSemTam;
    d.verificar = c_->TelaAjuste->verificar();
    // Any LanPorCor other than 0 counts as entered by colour.
    d.byColour = LanPorCor != 0;
    const ItemsOrderView v = orderView();
    d.si = v.si;
    d.sb = v.sb;
    d.incItens = v.incItens;
    return d;
}

void OrderItemsPage::SpeedButton21Click()
{
    // Stops the product check while the panel is open; SpeedButton24Click sets Sai back to 0 on
    // closing.
    Sai = 999;
    c_->suggestions->hide();
    c_->TelaAjuste->open(ParString(host_ ? host_->reloadParameters() : QString()), QPoint(10, 2));
}

void OrderItemsPage::GraAjuClick()
{
    if (host_)
        host_->writeParameters([this](ParString& p) { c_->TelaAjuste->writeInto(p); });
    c_->COD_DA_FABRICA->setFocus();
}

void OrderItemsPage::SpeedButton24Click()
{
    // The panel may have been closed with its barcode switch on but the buttons still in the other
    // state; ManClick brings them in line.
    if (c_->TelaAjuste->barcode())
        ManClick();
    if (barcodeMode())
        c_->COD_DA_FABRICA->clear();
    c_->TelaAjuste->hide();
    c_->COD_DA_FABRICA->setFocus();
    Sai = 0;
}

// Turns barcode entry on: the switch of the panel and the visible Lei button are the two signs
// barcodeMode() reads. LeiClick has to undo both, or the mode would stay on.
void OrderItemsPage::ManClick()
{
    c_->TelaAjuste->setBarcode(true);
    c_->TelaAcao->choose(ItemActionPanel::Change);
    c_->buttons->Man->hide();
    c_->buttons->Agilizar->show();
    c_->buttons->Lei->show();
}

void OrderItemsPage::LeiClick()
{
    c_->TelaAjuste->setBarcode(false);
    c_->buttons->Man->show();
    c_->buttons->Lei->hide();
    c_->buttons->Agilizar->hide();
}

// The field shows the number of clicks, not its text plus one: three clicks give 3, and a quantity
// typed before them is replaced.
void OrderItemsPage::sizeCaptionClick(int n)
{
    c_->sizes->edit(n)->setFocus();
    ++WT[n];
    c_->sizes->edit(n)->setText(QString::number(WT[n]));
}

// The number of the size is not used: leaving any size checks them all, and the focus goes to the
// one that is wrong.
void OrderItemsPage::sizeExit(int)
{
    if (Key2 == Qt::Key_Escape)
        return;
    // a fraction in a size, or no number, is refused as the cell is left, kept as typed
    if (const OrderItemDraft d = draft(); const auto bad = d.grid.unread(d.edits, d.verificar)) {
        if (QApplication::focusWidget() != c_->sizes->edit(bad->edit)) {
            ShowMessageForm(bad->message);
            c_->sizes->edit(bad->edit)->setFocus();
        }
        return;
    }
    // The package rule looks at the first field and applies only when the product has a multiple:
    // with a ValMulEmb of 12, 24 passes and 30 is refused.
    if (const std::optional<Money> first = SizeGrid::amount(c_->sizes->edit(0)->text());
        first && !ValMulEmb.isZero() && !SizeGrid::multipleOk(*first, ValMulEmb)) {
        ShowMessageForm(SizeGrid::multipleMessage(c_->EmbL->text()));
        c_->sizes->edit(0)->setFocus();
        return;
    }
    // A product with a single quantity field cannot be left without one, unless the action panel
    // is waiting for its answer.
    if (!c_->sizes->othersShown() && c_->sizes->edit(0)->text().trimmed().isEmpty() && !c_->TelaAcao->isVisible())
        c_->sizes->edit(0)->setFocus();
}

bool OrderItemsPage::choiceListOpen() const { return host_ && host_->choiceListOpen(); }

void OrderItemsPage::focusCode() { c_->COD_DA_FABRICA->setFocus(); }
void OrderItemsPage::focusDescription() { c_->DesP->setFocus(); }
void OrderItemsPage::focusReference() { c_->ReferenciaItem->setFocus(); }

int OrderItemsPage::customerCode() const { return orderView().customer; }
QString OrderItemsPage::productCode() const { return c_->COD_DA_FABRICA->text().trimmed(); }
QString OrderItemsPage::colourText() const { return c_->CorP->text(); }

// Offers the discount valid today for a product new to the order. AplDes at 9 marks the discount
// as coming from the rule, and COD_DA_FABRICAEnter then clears it so that the next product does
// not inherit it. A rule without a discount leaves the field alone and may still ask for the
// warning.
void OrderItemsPage::ApplyDatedProductDiscount()
{
    if (NaoFazComplemento == 1)
        return;
    AplDes = 0;
    try {
        dated_ = DatedDiscountStep::of(dm_, company(), c_->COD_DA_FABRICA->text(), QDate::currentDate(),
                                       kind_.itemRules().datedDiscountEnds);
    } catch (const DbError& e) {
        // the line goes on without the discount, said so
        sayUnread(QStringLiteral("O DESCONTO DATADO DO PRODUTO"), e);
        dated_ = {};
        return;
    }
    if (!dated_.rule)
        return;
    if (!dated_.desconto.isEmpty()) {
        c_->Desconto->setText(dated_.desconto);
        AplDes = 9;
    }
    if (dated_.warn)
        emit datedWarningRequested(dated_.limit, c_->COD_DA_FABRICA->pos());
}

void OrderItemsPage::ShowReferenceLookup()
{
    if (kind_.itemRules().referencesOfProductOnly && !product) {
        ShowMessageForm(QStringLiteral("Índice PrePro.DB não encontrado"));
        return;
    }
    // The window lists the references in readChoiceList, which takes the product from
    // productKey(); the choice comes back through takeChoice.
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

// Hiding the box keeps its text, which draft() still passes on with the line. The focus goes on to
// the colour, so CorPEnter may open the colour list next.
void OrderItemsPage::ComDesExit()
{
    c_->ComDes->hide();
    c_->CorP->setFocus();
}
