/*
 * Runs the order entry window: a header, an items and a finish page over a footer bar, for
 * whatever document kind it is given. The pages hold the fields, OrderEntryState decides which
 * step is allowed, and this window carries its decisions out through apply(), focusField() and
 * showPage(). Entering the number field gives up the document shown; leaving it starts a new
 * document or opens the typed one. A save checks the header, stores it and, with items, moves on
 * to the second page. Cond, SitPed and the settled number are shared by nearly all of these paths,
 * so the order in which they are set matters.
 */
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_p.h"
#include "orders/lookups/order_list_window.h"

#include "data/db_error.h"
#include "data/best_effort.h"
#include "data/dm_tab.h"
#include "data/parameters.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/windows/company_options_panel.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_finish_page.h"
#include "orders/windows/programmed_orders_panel.h"
#include "orders/windows/order_header_page.h"
#include "orders/windows/order_items_panel_links.h"
#include "orders/windows/customer_situation_panel.h"
#include "orders/windows/order_notes_panel.h"
#include "orders/store/order_header_defaults.h"
#include "orders/store/order_in_use_marks.h"
#include "orders/store/order_items_page_reads.h"
#include "platform/core/app_paths.h"
#include "registries/company_code_field.h"
#include "registries/company_store.h"
#include "ui/colours.h"
#include "ui/mail_handoff.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <algorithm>
#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

// The later steps need what build() makes: the style takes Tela1, and the wiring takes the pages.
// disableWhatIsNotReady() runs last so that it overrides anything enabled before it.
TRepForDet037::TRepForDet037(const SalesDocumentKind& kind, QWidget* parent)
    : StyledWindow(parent), kind_(kind), c_(std::make_unique<TRepForDet037Controls>()), dm_(*DMTab), numbers_(dm_, kind_), store_(dm_, kind_), entryStore_(dm_, kind_),
      notes_(dm_), lists_(dm_), rules_(dm_)
{
    setObjectName(QStringLiteral("TRepForDet037"));
    setWindowTitle(kind_.entryTitle);
    build();
    WindowStyle style;
    style.mainPanel = c_->Tela1;
    style.restingColour = bgrColour(kind_.entry.restingColour);
    StyleFormOnCreate(style);
    c_->Header->setEscTargets(conventions());
    wireHeaderFields();
    buildKeyTable();
    c_->itemsPage->wire();
    disableWhatIsNotReady();
}

TRepForDet037::~TRepForDet037() = default;

namespace {
// A command of the bar that the kind's table may lack.
void enable(QPushButton* b, bool on)
{
    if (b)
        b->setEnabled(on);
}
}

// The header page comes first because the bottom bar and the customer panels are attached to it.
// wireControls() follows once everything it connects exists.
void TRepForDet037::build()
{
    auto* top = new QVBoxLayout(this);
    buildTopBar(top);
    // page 1: the header
    c_->Header = new OrderHeaderPage(dm_, kind_);
    c_->Tela1->addTab(c_->Header, kind_.entry.pageTitles[0]);

    // page 2: the items
    c_->itemsPage = new OrderItemsPage(dm_, kind_);
    // The window keeps its own pointer to the items page's code field, for its event filter and
    // for moving the focus there.
    c_->COD_DA_FABRICA = c_->itemsPage->codeField();
    linkItemsPage(*c_->itemsPage);
    c_->Tela1->addTab(c_->itemsPage, kind_.entry.pageTitles[1]);

    // page 3: the finish page, its fields scrolling on small screens
    c_->Finish = new OrderFinishPage(kind_);
    linkFinishPage(*c_->Finish);
    c_->Tela1->addTab(c_->Finish, kind_.entry.pageTitles[2]);

    buildBottomBar(top);
    buildCustomerPanels();
    buildOptionsPanel();
    wireControls();
    resize(1000, 640);
}

void TRepForDet037::buildTopBar(QVBoxLayout* top)
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("TelaTop"));
    c_->TelaTop = bar;
    // The filter reports the mouse entering the bar, which is when TelaTopMouseEnter() fixes or
    // frees the window's size.
    bar->installEventFilter(this);
    auto* barLayout = new QHBoxLayout(bar);
    c_->TitleLabel = new QLabel(kind_.entryTitle, bar);
    c_->TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    barLayout->addWidget(c_->TitleLabel);
    barLayout->addStretch();
    c_->L1 = new QLabel(QStringLiteral("Capa"), bar);
    c_->L2 = new QLabel(QStringLiteral("Itens"), bar);
    c_->L3 = new QLabel(QStringLiteral("Finaliza"), bar);
    for (QLabel* l : {c_->L1, c_->L2, c_->L3}) {
        barLayout->addWidget(l);
        l->hide();
    }
    c_->L1->setObjectName(QStringLiteral("L1"));
    c_->L2->setObjectName(QStringLiteral("L2"));
    c_->L3->setObjectName(QStringLiteral("L3"));
    top->addWidget(bar);

    c_->Tela1 = new QTabWidget(this);
    c_->Tela1->setObjectName(QStringLiteral("Tela1"));
    top->addWidget(c_->Tela1, 1);
}

void TRepForDet037::buildBottomBar(QVBoxLayout* top)
{
    DocumentFooterContext ctx;
    ctx.dm = &dm_;
    ctx.kind = &kind_;
    // The context gets functions and not values, so the footer sees the document, note and company
    // as they are when a command runs.
    ctx.shown = [this] { return shown(); };
    ctx.remark = [this] { return noteText(); };
    ctx.companyName = [this] { return companyName(); };
    footer_ = new DocumentFooterBar(ctx, this);
    top->addWidget(footer_->windowRow());
    // the table's row of the header page's commands in the page's place, enabled by the page as
    // its own where the kind says so, else by the bar
    if (QWidget* row = footer_->headerPageRow()) {
        // Adopted commands are enabled by the header page, replaced ones by the bar. In both cases
        // the cancellation panel moves onto the header page.
        kind_.footer.headerPageEnables ? c_->Header->adoptCommands(row) : c_->Header->replaceCommands(row);
        footer_->setCancellationHost(c_->Header);
    }
    // the buttons the window enables itself
    const auto own = [this](DocumentCommand c) -> QPushButton* { return footer_->enables(c) ? nullptr : footer_->button(c); };
    using C = DocumentCommand;
    // Each pointer stays null if the bar enables that button or the kind lacks it. Code that uses
    // these pointers must go through enable() or test for null.
    c_->CapaRapida = own(C::QuickHeader);
    c_->UltPed = own(C::LastDocuments);
    c_->VerPed = own(C::Preview);
    c_->CopPdf = own(C::PdfCopy);
    c_->EnviaEmail = own(C::Mail);
    c_->ParaExcel = own(C::ToExcel);
    c_->ConPed = own(C::OrderLookup);
    c_->CadCli = own(C::OpenCustomer);
    c_->CadTra = own(C::Carriers);
    connect(footer_, &DocumentFooterBar::windowCommand, this, &TRepForDet037::runWindowCommand);
    wireFooter();
}

void TRepForDet037::runWindowCommand(DocumentCommand c)
{
    using C = DocumentCommand;
    switch (c) {
    case C::QuickHeader:
    case C::LastDocuments: return; // the bar's own
    case C::Preview: return; // the bar's own
    case C::PdfCopy: return; // the bar's own
    case C::Mail:
    case C::CompanyMail: return; // the bar's own
    case C::ToExcel: return; // the bar's own
    case C::Compare: return; // the bar's own
    case C::OrderLookup: return; // the bar's own
    case C::OpenCustomer:
    case C::CustomerRecord:
    case C::Carriers: return; // the bar's own
    case C::Adjust: return; // the bar's own
    case C::ChangeCustomer: return; // the bar's own
    case C::Copy: return; // the bar's own
    case C::Delete: return; // the bar's own
    case C::Cycle: return; // the bar's own
    case C::Cancel: return; // the bar's own
    case C::Convert: return;
    case C::Situation: return; // a twin's own (the warranty's situation panel)
    }
}

void TRepForDet037::buildCustomerPanels()
{
    // panels
    c_->TelaCliObs = new OrderNotesPanel(dm_, notes_, false, QStringLiteral("OBSERVAÇÃO REFERENTE AO CLIENTE.."), c_->Header);
    c_->TelaCliObs2 = new OrderNotesPanel(dm_, notes_, true, QStringLiteral("OBSERVAÇÃO REFERENTE AO CLIENTE"), this);
    for (OrderNotesPanel* p : {c_->TelaCliObs, c_->TelaCliObs2})
        p->setCustomer([this] { return CodCli; });
    connect(c_->TelaCliObs, &OrderNotesPanel::closed, this, &TRepForDet037::CanCliObsClick);
    connect(c_->TelaCliObs2, &OrderNotesPanel::closed, this, &TRepForDet037::SpeedButton78Click);
    // The two panels transfer differently: the header's first checks whether a header is stored,
    // while the other writes the note into the order directly.
    connect(c_->TelaCliObs, &OrderNotesPanel::transferRequested, this, &TRepForDet037::SpeedButton90Click);
    connect(c_->TelaCliObs2, &OrderNotesPanel::transferRequested, this, &TRepForDet037::ReadCustomerNoteToOrder);

    c_->TelCliBlo = new CustomerSituationPanel(dm_, c_->Header);
    c_->TelCliBlo->setCustomer([this] { return CodCli; });
    connect(c_->TelCliBlo, &CustomerSituationPanel::saved, this, &TRepForDet037::BitBtn3Click);
    connect(c_->TelCliBlo, &CustomerSituationPanel::cancelled, this, &TRepForDet037::SpeedButton81Click);
}


// "A J U S T E S": its ticks store the company's options, which the window then holds.
void TRepForDet037::buildOptionsPanel()
{
    // Must exist before wireControls(), which connects its signals.
    c_->Pajuste = new CompanyOptionsPanel(kind_, dm_, this);
    c_->TipRelBox = c_->Pajuste->TipRel;
    // Ticks are stored under the company the window holds at that moment; with CodRep at 0, none
    // is stored.
    c_->Pajuste->setCompany([this] { return CodRep; });
}

void TRepForDet037::wireControls()
{
    // wiring
    c_->Header->watchNumbers();
    c_->COD_DA_FABRICA->installEventFilter(this);
    connect(c_->Header, &OrderHeaderPage::saveRequested, this, [this](bool withItems) {
        // Saving with items goes on to the items page when the checks allow; plain saving ends at
        // the number field.
        withItems ? GraCapItemClick() : GraCapClick();
    });
    connect(c_->Header, &OrderHeaderPage::optionsRequested, this, [this] { openOptions(0); });
    connect(c_->Pajuste, &CompanyOptionsPanel::closeRequested, this, [this] { CloseCompanyOptionsPanel(true); });
    // a layout picked in the panel is the one the next prints take
    connect(c_->Pajuste, &CompanyOptionsPanel::layoutPicked, this, [this](int i) { state.TipRel = i; });
    connect(c_->Tela1, &QTabWidget::currentChanged, this, &TRepForDet037::Tela1Change);
    wireFinishPage();
    wireOptionBoxes();

    // entries of later work: enabled once their provider is registered
    for (QPushButton* b : {c_->VerPed, c_->CopPdf, c_->EnviaEmail, c_->ParaExcel, c_->ConPed, c_->CadCli, c_->CadTra})
        enable(b, false);
    wireOrderCommands();
    // This button depends on a lookup window or a link being available, not on a document being
    // shown, so it is enabled apart from the group above.
    enable(c_->UltPed, lookupAvailable());
    buildChoicePanel(this);
    c_->Finish->setProgramming(programmedOrdersPanel(*this));
    resize(1000, 640);
}

// The header page counts as ready for any kind; the other two follow the kind's flags.
bool TRepForDet037::pageReady(OrderEntryState::Page page) const
{
    const SalesDocumentKind::EntryReady& r = kind_.entry.ready;
    return page == OrderEntryState::Page::Header || (page == OrderEntryState::Page::Items ? r.items : r.finish);
}

void TRepForDet037::disableWhatIsNotReady()
{
    // Tabs count from 0 and pages from 1, so tab 1 is the items page and tab 2 the finish page.
    c_->Tela1->setTabEnabled(1, pageReady(OrderEntryState::Page::Items));
    c_->Tela1->setTabEnabled(2, pageReady(OrderEntryState::Page::Finish));
    // A kind whose footer is ready keeps its buttons as they are. For the others the outputs and
    // the header page's commands are switched off.
    if (kind_.entry.ready.footer)
        return;
    for (QPushButton* b : {c_->VerPed, c_->CopPdf, c_->EnviaEmail, c_->ParaExcel, c_->ConPed, c_->CadCli, c_->CadTra})
        enable(b, false);
    c_->Header->enableCommands(false, false, false);
    c_->Header->disableDocumentCommands();
}

void TRepForDet037::wireOptionBoxes()
{
    // The window's copy must follow what was stored, because the header checks and the forecast
    // mask read ParEmp.
    connect(c_->Pajuste, &CompanyOptionsPanel::optionsStored, this, [this](const CompanyOptions& o) { ParEmp = o; });
    // the option changed what the calculation gives: the order awaits it again (PolVen only
    // steers "Cálculo" and stores nothing)
    connect(c_->Pajuste, &CompanyOptionsPanel::switchClicked, this, [this] { state.SitPed = OrderEntryState::kPending; });
}

void TRepForDet037::CanCliObsClick()
{
    // After a quick header the next step is saving with items, so closing the note leads to that
    // button; otherwise entry goes on at the seller.
    c_->Header->focusField(PelaCapaRepida == 1 ? OrderHeaderPage::Focus::SaveWithItems : OrderHeaderPage::Focus::Seller);
}

void TRepForDet037::SpeedButton78Click() { c_->Finish->focusNote(); }

void TRepForDet037::SpeedButton90Click(const QString& note)
{
    // The refusal depends on Cond being 0, the state without a stored header to receive the note.
    const QString refused = OrderCustomerNotes::transferRefusal(state.Cond == 0);
    if (!refused.isEmpty()) {
        ShowMessageForm(refused);
        return;
    }
    ReadCustomerNoteToOrder(note);
}

void TRepForDet037::ReadCustomerNoteToOrder(const QString& note) { setObsPedByProgram(note); }

// A Cond other than 0 arrives as 1, and a 0 leaves the present state alone. The number waits in
// PedTra until FormActivate() puts it into the field.
void TRepForDet037::setHandOver(const DocumentHandOver& h)
{
    CodCli = h.CodCli;
    c_->Header->setTitle(h.Label12);
    PedTra = h.PedTra;
    if (h.Cond != 0)
        state.Cond = 1;
}

void TRepForDet037::setLinks(const OrderEntryLinks& links)
{
    links_ = links;
    // Only before the first activation. Afterwards this button follows the focus of the number
    // field, and new links must not enable it in between.
    if (JaFez == 0)
        enable(c_->UltPed, lookupAvailable());
    if (links_.outputs)
        footer_->actions().setOutputs(links_.outputs);
    c_->Finish->outputsChanged();
    // The present state of ParaExcel stands for the whole group: outputs that are on are worked
    // out again with the new links, and outputs that are off stay off.
    enableOutputs(c_->ParaExcel && c_->ParaExcel->isEnabled());
}

OrderShown TRepForDet037::shown() const
{
    return {state.Cond, state.calculationPending(), c_->Header->number(), c_->Header->companyCode(), CodCli, state.TipRel};
}

QString TRepForDet037::collection() const { return c_->Header->collection(); }
QString TRepForDet037::reference() const { return c_->Header->reference(); }
void TRepForDet037::setReference(const QString& reference) { c_->Header->setReference(reference); }
bool TRepForDet037::noPolicy() const { return c_->Finish && c_->Finish->noPolicy(); }
QString TRepForDet037::noteText() const { return c_->Finish->note(); }
bool TRepForDet037::choiceListOpen() const { return c_->TelaCon->isVisible(); }
void TRepForDet037::closeChoiceList() { c_->TelaCon->hide(); }

// Reaches from the top left corner of the tabs to the last pixel of the window. QRect takes an
// inclusive corner, so a window 1000 wide ends at x 999.
QRect TRepForDet037::pagesArea() const
{
    return QRect(c_->Tela1->mapTo(this, QPoint(0, 0)), QPoint(width() - 1, height() - 1));
}

OrderEntryOutputs TRepForDet037::outputs() const { return {dm_, kind(), links_.outputs}; }

void TRepForDet037::tieItemPanels() { attachItemPanels(*c_->itemsPage); }

void TRepForDet037::wireFinishPage()
{
    // An edited note makes the calculation pending again, just as a clicked option does.
    connect(c_->Finish, &OrderFinishPage::noteEdited, this, [this] { state.SitPed = OrderEntryState::kPending; });
    connect(c_->Finish, &OrderFinishPage::noteEntered, this, [this] {
        // Queued so that the focus change ends first: ObsPedEnter() may show a message, turn the
        // page and move the focus. A closing window takes no part in this.
        if (!closing_)
            QMetaObject::invokeMethod(this, "ObsPedEnter", Qt::QueuedConnection);
    });
    // the page says so once the focus has settled
    connect(c_->Finish, &OrderFinishPage::noteLeft, this, [this] {
        if (!closing_)
            ObsPedExit();
    });
    connect(c_->Finish, &OrderFinishPage::customerNotesRequested, this, &TRepForDet037::ShowCustomerNotesPanel);
    connect(c_->Finish, &OrderFinishPage::averageDiscountShown, c_->Header, &OrderHeaderPage::showAverageDiscount);
}

QString TRepForDet037::headerCondition() const { return c_->Header->condition(); }
void TRepForDet037::setHeaderCondition(const QString& condition) { c_->Header->setCondition(condition); }
QString TRepForDet037::programmingDate() const { return c_->Header->programmingDate(); }
QString TRepForDet037::companyName() const { return c_->Header->companyName(); }
QString TRepForDet037::orderDateText() const { return c_->Header->orderDateText(); }

OrderCalcSwitches TRepForDet037::optionSwitches() const { return c_->Pajuste->switches(); }

// The value of tipAju is kept for closing, where 1 returns the focus to the note. Only 0 requires
// a shown order with a number and a company; other values open the panel without that check.
void TRepForDet037::openOptions(int tipAju)
{
    TipAju = tipAju;
    c_->Pajuste->readFolder();
    if (tipAju == 0) {
        const QString refused = OrderEntryState::requireOrderShown(state.Cond, c_->Header->number(), c_->Header->companyCode());
        if (!refused.isEmpty()) {
            ShowMessageForm(refused);
            return;
        }
    }
    ShowCompanyOptionsPanel(true);
}

// The folder is stored only when the panel is left by its own button. A folder that cannot be made
// is reported, but the panel still closes and the commissions are stored.
void TRepForDet037::CloseCompanyOptionsPanel(bool bySair)
{
    if (bySair && !c_->Pajuste->storeFolder())
        ShowMessageForm(QStringLiteral("NÃO FOI POSSÍVEL CRIAR PASTA COPIA PDF"));
    c_->Pajuste->hide();
    c_->Finish->storeCommissions();
    if (TipAju == 1)
        c_->Finish->focusNote();
    else if (kind_.entry.adjustCloseStaysOnPage)
        // the hidden layout box would hand the focus on, maybe to the number field
        switch (OrderEntryState::Page(c_->Tela1->currentIndex() + 1)) {
        case OrderEntryState::Page::Items: c_->itemsPage->focusCode(); break;
        case OrderEntryState::Page::Finish: c_->Finish->focusNote(); break;
        default: c_->Header->focusField(OrderHeaderPage::Focus::OrderDate); break;
        }
    else
        bySair ? c_->Header->focusField(OrderHeaderPage::Focus::Number) : c_->Header->focusField(OrderHeaderPage::Focus::OrderDate);
}

// Before the first activation the number is only remembered, and FormActivate() shows it. After
// that it goes straight into the field, except 0, which leaves the field as it is.
void TRepForDet037::setPendingNumber(int pedTra)
{
    PedTra = pedTra;
    if (JaFez == 1 && pedTra != 0)
        c_->Header->setNumber(QString::number(pedTra));
}

void TRepForDet037::showEvent(QShowEvent* e)
{
    StyledWindow::showEvent(e);
    // FormActivate() does its work only on the first show, while the footer is refreshed on each
    // one.
    FormActivate();
    refreshFooter(numberFocused());
}

void TRepForDet037::FormActivate()
{
    if (JaFez == 1)
        return;
    JaFez = 1;
    if (PodeMinimizar == 1)
        DisableMinimizeCommand();
    QDir().mkpath(AppPaths::root() + QStringLiteral("/Ftp"));
    showPage(OrderEntryState::Page::Header);
    // No company is chosen yet, so the options are read for company 0 and fall back to defaults if
    // that fails.
    CodRep = 0;
    ParEmp = bestEffort("the options of no company yet on opening, taken as none",
                        [&] { return CompanyOptions::read(dm_, CodRep); })
                 .value_or(CompanyOptions());
    if (!ReadParameterString())
        Par = session().Par;
    // Has to follow the reading of Par, from the database or else from the session, since the page
    // takes its switches from it.
    c_->itemsPage->takeEntrySwitches(Par);
    c_->itemsPage->rememberDesignedWidths();
    c_->Header->focusField(OrderHeaderPage::Focus::Number);
    if (PedTra != 0)
        c_->Header->setNumber(QString::number(PedTra));
}

// "GRAVA" of the customer situation panel.
void TRepForDet037::BitBtn3Click(int situacao)
{
    // Situation 0 is an active customer, so entry goes on at the order date; any other leads back
    // to the number.
    if (situacao == 0) {
        c_->TelCliBlo->hide();
        c_->Header->focusField(OrderHeaderPage::Focus::OrderDate);
    } else {
        c_->Header->focusField(OrderHeaderPage::Focus::Number);
    }
}

void TRepForDet037::SpeedButton81Click() { c_->Header->focusField(OrderHeaderPage::Focus::Number); }

// Par is assigned only after a successful read, so a failure returns false and leaves the old
// string in place.
bool TRepForDet037::ReadParameterString()
{
    return bestEffort("the agency's parameter string read again (the one held is kept)",
                      [&] { Par = ParameterRow::read(dm_, session().CodUS).par().text(); });
}

void TRepForDet037::DisableMinimizeCommand() { conventions().setRefuseMinimise(true); }

void TRepForDet037::TelaTopMouseEnter()
{
    // an order awaiting its calculation keeps its size: a dialog border, not a sizeable one
    if (state.SitPed == 999 && !sizeHeld_) {
        // The limits are saved once, when the size becomes fixed. Without sizeHeld_, a second
        // entry would save the fixed size as the limits, and the window could not be resized
        // afterwards.
        heldMin_ = minimumSize();
        heldMax_ = maximumSize();
        setFixedSize(size());
        sizeHeld_ = true;
    } else if (state.SitPed != 999 && sizeHeld_) {
        setMinimumSize(heldMin_);
        setMaximumSize(heldMax_);
        sizeHeld_ = false;
    }
}

// Watches three things: the code field gaining the focus, key presses in the header's fields and
// the mouse entering the top bar. Only a key the header handles is consumed; the rest goes on to
// the base class.
bool TRepForDet037::eventFilter(QObject* watched, QEvent* event)
{
    const bool in = event->type() == QEvent::FocusIn;
    if (in && watched == c_->COD_DA_FABRICA && !closing_) {
        // a message window or another application taking the focus is no entry of the field
        const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, "CodDaFabricaEnter", Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        if (headerFieldKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event)))
            return true;
    } else if (event->type() == QEvent::Enter && watched == c_->TelaTop) {
        TelaTopMouseEnter();
    }
    return StyledWindow::eventFilter(watched, event);
}

int TRepForDet037::agencyType() { return OrderItemsPageReads(dm_, kind()).agencyType(session().CodUS); }

// The window holds one mark at a time, so the earlier order is released before the new number is
// noted. The same number again, or one of 0 or less, changes nothing.
void TRepForDet037::MarkOrderInUse(int number)
{
    if (number <= 0 || markedInUse_ == number)
        return;
    ClearOrderInUse();
    markedInUse_ = number;
    OrderInUseMarks::held(dm_, kind(), number);
}

void TRepForDet037::ClearOrderInUse()
{
    if (markedInUse_ == 0)
        return;
    const int number = markedInUse_;
    // Reset before the release, so a call that comes in meanwhile finds no mark to clear a second
    // time.
    markedInUse_ = 0;
    // The mark in the database is cleared only if released() agrees for this kind and number.
    if (OrderInUseMarks::released(kind(), number))
        numbers_.clearInUse(number);
}

// Drops the mark from this program's own list without clearing it through numbers_, unlike
// ClearOrderInUse().
void TRepForDet037::forgetInUse()
{
    if (markedInUse_ != 0)
        OrderInUseMarks::released(kind(), markedInUse_);
    markedInUse_ = 0;
}

// A kind without a ready footer turns any request into off. Excel needs nothing further, the
// preview and the PDF need a print entry, and the mail needs its window as well.
void TRepForDet037::enableOutputs(bool on)
{
    if (!kind_.entry.ready.footer)
        on = false;
    // the preview and the PDF copy need a print entry; the mail also the e-mail window
    const bool prints = outputs().prints();
    enable(c_->VerPed, on && prints);
    enable(c_->CopPdf, on && prints);
    enable(c_->EnviaEmail, on && prints && mailWindowAvailable());
    enable(c_->ParaExcel, on);
}

void TRepForDet037::releaseReservation()
{
    try {
        numbers_.release();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void TRepForDet037::returnToNumber()
{
    // The flag below is used up by the next entry into the number field. With the focus already
    // there no entry would follow, and the flag would wrongly keep a document at some later one.
    if (numberFocused())
        return;
    keepOnNumberEntry_ = true;
    focusField(OrderEntryState::Focus::Pedido);
}

// Entering the number field normally gives up the document shown. An entry announced by
// returnToNumber() keeps it and only switches the page label and the commands.
void TRepForDet037::PedidoEnter()
{
    c_->Header->enterNumber();
    // Read and reset in one step, so the exception holds for this one entry.
    if (std::exchange(keepOnNumberEntry_, false)) {
        documentKeptInNumber_ = true;
        state.QT = 1;
        HighlightPageLabel();
        offerNumberCommands();
        return;
    }
    leaveShownDocument();
}

// Commands that start or pick another document call this first, because a document kept in the
// number field has not yet been given up.
void TRepForDet037::settleKeptDocument()
{
    if (documentKeptInNumber_)
        leaveShownDocument();
}

// Releases the mark and resets the fields and counters for a new number. The entry rules run
// before the header is cleared, and their result is applied after it.
void TRepForDet037::leaveShownDocument()
{
    documentKeptInNumber_ = false;
    // only a mark this window set is cleared: another window's stays
    ClearOrderInUse();
    const OrderNumberEnter::Outcome entered = OrderNumberEnter(dm_, kind_, numbers_).run();
    state.QT = 1;
    HighlightPageLabel();
    offerNumberCommands();
    ClearOrderHeader();
    state.Sai = 0;
    // Forgotten together with the document, so the next save does not take a new header for the
    // row inserted earlier.
    insertedHere_ = 0;
    setForecastMode(false);
    if (entered.singleCompany) {
        // Must come after ClearOrderHeader(), which clears the header's fields.
        c_->Header->fixCompany(QStringLiteral("1"));
        if (entered.options)
            ParEmp = *entered.options;
    }
}

// While the number is typed: the quick header and the order list, not the outputs.
void TRepForDet037::offerNumberCommands()
{
    enable(c_->UltPed, lookupAvailable());
    enable(c_->CapaRapida, true);
    enableOutputs(false);
    c_->Pajuste->hide();
}

// Outputs come back and the number commands go off, whatever follows. Then the state decides
// between doing nothing, starting a new document and opening the typed one.
void TRepForDet037::PedidoExit()
{
    const OrderHeaderPage::NumberLeft left = c_->Header->leaveNumber();
    const bool kept = std::exchange(documentKeptInNumber_, false);
    // Entering the field had spared the kept document. A newly typed number means that another is
    // wanted, so the old one is given up now, before the new number is handled.
    if (kept && left.typedAnew)
        leaveShownDocument();
    enable(c_->UltPed, false);
    enable(c_->CapaRapida, false);
    enableOutputs(true);
    if (kept && !left.typedAnew)
        return; // the document shown stays
    const QString& typed = left.typed;
    switch (state.leaveNumber(typed.isEmpty(), left.typedAnew)) {
    case OrderEntryState::Exit::Nothing: return;
    case OrderEntryState::Exit::StartNew: startNewOrder(); return;
    case OrderEntryState::Exit::OpenOrder: openTypedOrder(typed); return;
    }
}

OrderNumberLeave TRepForDet037::numberLeave() { return OrderNumberLeave(numbers_, store_, entryStore_); }

// An empty number left: a new order for an active customer, else the situation panel.
void TRepForDet037::startNewOrder()
{
    // Without a result there is nothing to show, and the field stays as it is.
    const std::optional<OrderNumberLeave::NewDocument> o = numberLeave().startNew(state, CodCli);
    if (!o)
        return;
    if (o->reserved) {
        c_->Header->setNumber(o->number);
        // Settling records the number as already dealt with, so the next leave does not take the
        // reserved number for one the user typed.
        c_->Header->settleNumber(o->number);
    }
    // A situation other than 0 means that the customer is not active, and the panel offers to
    // change it or give up.
    if (o->situation != 0)
        ShowCustomerSituationPanel(o->situation);
}

// A typed number left: the stored order opened and held in use.
void TRepForDet037::openTypedOrder(const QString& typed)
{
    // A refused number sends the focus back before anything is read.
    if (!numberLeave().acceptTyped(state, typed)) {
        c_->Header->focusField(OrderHeaderPage::Focus::Number);
        return;
    }
    LoadOrder();
    const int number = c_->Header->number().toInt();
    const OrderNumberLeave::Opened o = numberLeave().opened(state, number, CodCli);
    // An abandoned order empties the field and settles it as empty, so no leftover number is
    // opened by the next leave.
    if (o.abandoned) {
        c_->Header->setNumber(QString());
        c_->Header->settleNumber(QString());
    }
    // Marked only after the order was read, and only if the rules say that this window is to hold
    // it.
    if (o.markHere)
        MarkOrderInUse(number);
    focusNumberField(o.focus);
    if (o.situation != 0)
        ShowCustomerSituationPanel(o.situation);
}

// Only these three targets move the focus; with any other value it stays where it is.
void TRepForDet037::focusNumberField(NumberFieldFocus f)
{
    using F = NumberFieldFocus;
    if (f == F::Number)
        c_->Header->focusField(OrderHeaderPage::Focus::Number);
    else if (f == F::OrderDate)
        c_->Header->focusField(OrderHeaderPage::Focus::OrderDate);
    else if (f == F::Company)
        c_->Header->focusField(OrderHeaderPage::Focus::Company);
}

void TRepForDet037::PedidoRepExit()
{
    // A block number is checked on leaving only while no header is stored.
    if (state.Cond == 0)
        c_->Header->leaveBlockNumber();
}

void TRepForDet037::ClearOrderHeader()
{
    c_->Header->clearFields();
    setObsPedByProgram(QString());
    c_->Finish->clear();
    // The pages are built before the footer bar, so the bar is tested before use.
    if (footer_)
        footer_->hideCancellation();
}

void TRepForDet037::setObsPedByProgram(const QString& text) { c_->Finish->setNoteByProgram(text); }

void TRepForDet037::setForecastMode(bool masked) { c_->Header->setForecastMode(masked); }

// Par takes the text the update returns, so it matches what was written. After a failed write the
// old string is kept and the error shown.
void TRepForDet037::WriteParameterString(const std::function<void(ParString&)>& change)
{
    try {
        Par = ParameterRow::update(dm_, session().CodUS, change).text();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

bool TRepForDet037::maskedForecast() const { return ParEmp.at(22) == u'1'; }

QString TRepForDet037::deliveryText() const { return c_->Header->deliveryText(maskedForecast()); }

// Reads the order named in the number field and fills the window in stages. With the company
// missing, only the status, the caption and the parties are shown; options, totals and finish page
// wait for a complete order. The focus is set in either case.
void TRepForDet037::LoadOrder(bool quiet)
{
    const OrderNumberLeave::Read r = numberLeave().LoadOrder(state, c_->Header->number().toInt(), quiet);
    if (r.show) {
        const LoadedOrder& o = r.order;
        c_->Header->setStatus(o.header.bordero);
        c_->Header->showCaption(kind_.entry.loadedCaption, o, kind_.entry.captionWithPlace);
        CodCli = o.header.codigoCliente;
        c_->Header->showParties(o);
        // The number shown has now been read, so leaving the field again does not open it once
        // more.
        c_->Header->settleNumber(c_->Header->number());
        if (!r.companyMissing)
            showLoadedOrder(o);
    }
    focusNumberField(r.focus);
}

// The company's options, the rest of the header and the finish page of an order read.
void TRepForDet037::showLoadedOrder(const LoadedOrder& o)
{
    const OrderHeader& h = o.header;
    c_->Header->setCompanyName(o.companyName);
    // The company has to be set before ShowCompanyOptionsPanel(), which reads the options under
    // CodRep and replaces ParEmp with them. The forecast mask used further down depends on those
    // options.
    CodRep = h.codigoFornecedor;
    ParEmp = o.parEmp;
    state.companyLayoutRead(o.tipoRelatorio);
    ReadParameterString();
    // The panel is not opened here, but its boxes are filled, because optionSwitches() reads them
    // for the calculation even when they are hidden.
    ShowCompanyOptionsPanel(false);
    c_->Header->showDetails(h, maskedForecast());
    c_->Finish->showStored(h.dataEntrega, h.condicaoPagamento, o.carrierCode);
    setObsPedByProgram(h.observacao);
    ShowTotals(h.valorPedido, h.qtdTotal, h.totDes);
    c_->Finish->loadFromOrder();
}

// The header page knows neither the customer's number nor the finish page's note, so both are
// added here.
OrderHeader TRepForDet037::headerFromFields() const
{
    OrderHeader h = c_->Header->header(maskedForecast());
    h.codigoCliente = CodCli;
    h.observacao = c_->Finish->note();
    return h;
}

OrderHeaderFields TRepForDet037::checkFields() const { return c_->Header->checkFields(); }

void TRepForDet037::focusFault(OrderHeaderFault::Field f) { c_->Header->focusFault(f); }

// Runs everything that can stop a save, in a fixed order: the pending field check, the number, the
// values filled in, the header rules, the block number and the company's layout. With full set,
// for saving with items, it also requires or supplies a block number. False means that nothing has
// been saved.
bool TRepForDet037::prepareSave(bool full)
{
    // a field left for the button has its own check first: its refusal stops the click
    if (!c_->Header->runQueuedLeaveCheck())
        return false;
    if (!OrderHeaderStore::validNumber(c_->Header->number())) {
        ShowMessageForm(OrderHeaderStore::invalidNumberMessage());
        c_->Header->focusField(OrderHeaderPage::Focus::Number);
        return false;
    }
    // Must precede the validation, which is given the seller, the total and the options set here.
    if (!completeHeaderForSave(full))
        return false;
    OrderHeaderSave save(dm_, store_, notes_);
    if (const auto refusal = save.ValidateOrderHeader(checkFields(), headerFromFields(), ParEmp, full)) {
        // ErroCapa becomes 0 when the refusal concerns a text and 1 otherwise.
        // completeHeaderForSave() had reset it, so it describes this attempt only.
        ErroCapa = refusal->textRefused ? 0 : 1;
        Messages::showMessageForm(refusal->message, refusal->notice ? 1 : 0);
        if (refusal->field)
            focusFault(*refusal->field);
        return false;
    }
    if (full && c_->Header->blockNumber().trimmed().isEmpty()) {
        // A stored header without a block number gets 0, while a new one gets the company's next
        // number. If that number cannot be read, the save stops.
        if (state.headerStored()) {
            c_->Header->setBlockNumber(QStringLiteral("0"));
        } else {
            const std::optional<int> next = runUserStep([&] { return store_.nextCompanySequence(c_->Header->companyCode().toInt()); });
            if (!next)
                return false;
            c_->Header->setBlockNumber(QString::number(*next));
        }
    }
    const std::optional<int> layout = runUserStep([&] { return save.companyLayout(c_->Header->companyCode().toInt()); });
    if (!layout)
        return false;
    // The state takes the layout of the company as the header shows it now, which may have changed
    // since the order was opened.
    state.companyLayoutRead(*layout);
    return true;
}

// What a save fills in before the checks: the customer's fixed seller, the items grid's width
// for a company without sizes, a zero total and the company's options as stored now; false
// (and said) when the options cannot be read.
bool TRepForDet037::completeHeaderForSave(bool full)
{
    // a seller fixed to the customer when the user may not change sellers
    if (kind_.entry.fixedSellerRule && session().NMV != 0) {
        const std::optional<int> seller = runUserStep([&] { return customerSeller(); });
        if (!seller)
            return false; // not saved under a seller the customer may not have
        // A seller of 0 means that none is fixed to the customer, and the one typed in the header
        // stays.
        if (*seller)
            c_->Header->setSeller(*seller);
    }
    if (full) {
        // A failure here affects only the column widths, so it does not stop the save as an unread
        // seller or unread options do.
        bestEffort("the items grid's widths for a company without sizes", [&] {
            if (!rules_.hasSizeGrid(c_->Header->companyCode().toInt()))
                c_->itemsPage->widenForNoSizeGrid();
        });
    }
    if (c_->Header->totalText().trimmed().isEmpty())
        c_->Header->setTotalText(QStringLiteral("0"));
    if (full)
        state.SenCapa = 1;
    ErroCapa = 0;
    // the header's checks follow the options: none checked on a guess
    return runUserAction([&] { ParEmp = CompanyOptions::read(dm_, c_->Header->companyCode().toInt()); });
}

// Returns whether the header is stored; insertedNew tells an insert from an update. For example, a
// header just inserted as 1500 with 1500 still in the field is updated on a second click and not
// inserted twice.
bool TRepForDet037::saveHeader(bool* insertedNew)
{
    // a header this window stored a moment ago is updated, even before the number field was
    // left and the order read back
    const bool update = state.headerStored() || (insertedHere_ != 0 && insertedHere_ == c_->Header->number().toInt());
    const OrderHeaderSave::Outcome o = OrderHeaderSave(dm_, store_, notes_)
                                           .save(headerFromFields(), update, ParString(Par).at(ParPos::Preposto) == u'S');
    *insertedNew = o.inserted;
    if (o.inserted)
        headerInserted(o.header);
    // A message is shown whether or not the save succeeded, so it is no sign of failure; the
    // returned value is.
    if (!o.message.isEmpty())
        ShowMessageForm(o.message);
    return o.saved;
}

void TRepForDet037::headerInserted(const OrderHeader& h)
{
    // Tells the number service that a row now uses the number, so it is no longer a mere
    // reservation.
    numbers_.headerStored();
    insertedHere_ = h.pedido;
    c_->Header->settleNumber(QString::number(h.pedido));
    // the quick header's "ignore the next leave" ends with the row: the next leave opens it
    if (state.Cond == 999)
        state.Cond = 0;
    // The note and block number are shown again from the row as it was inserted, not from what the
    // fields held before the save.
    setObsPedByProgram(h.observacao);
    c_->Header->setBlockNumber(h.pedidoRep);
    c_->Finish->headerInserted(c_->Header->condition(), deliveryText());
}

// Saves the header in full and goes on to the items. A new document whose header already carries a
// total stays on the header page instead: a total of 150 leads back to the number field, a total
// of 0 to the items.
void TRepForDet037::GraCapItemClick()
{
    if (!prepareSave(true))
        return;
    // Has to be read before saving, since an insert can change state.Cond.
    const bool wasNew = !state.headerStored();
    bool inserted = false;
    if (!saveHeader(&inserted))
        return;
    if (wasNew) {
        if (!OrderHeaderStore::parseTotal(c_->Header->totalText()).isZero()) {
            state.SitPed = 0;
            c_->Header->focusField(OrderHeaderPage::Focus::Number);
            return;
        }
        // The customer's carrier is proposed only for a new document, so a stored one keeps its
        // own. If it cannot be read, the user goes on without the proposal.
        if (const auto carrier = runUserStep([&] { return OrderHeaderSave(dm_, store_, notes_).customerCarrier(CodCli); }))
            c_->Finish->setCarrier(*carrier);
    }
    // Cond must be set before selectPage(), which decides from the state whether the items page
    // may open.
    state.Cond = 9;
    FilCol = c_->Header->collection();
    apply(state.selectPage(OrderEntryState::Page::Items, c_->Header->number().trimmed().isEmpty()));
}

// Stores the header without the extra demands of saving with items, then returns to the number
// field.
void TRepForDet037::GraCapClick()
{
    if (!prepareSave(false))
        return;
    bool inserted = false;
    if (!saveHeader(&inserted))
        return;
    c_->Header->focusField(OrderHeaderPage::Focus::Number);
}

void TRepForDet037::ObsPedEnter()
{
    if (state.Cond != 0)
        return;
    // the note belongs to a stored header
    ShowMessageForm(OrderEntryState::headerFirstMessage());
    // Sai is set before the page and focus move, so whatever that movement triggers already sees
    // it.
    state.Sai = 111;
    showPage(OrderEntryState::Page::Header);
    c_->Header->focusField(OrderHeaderPage::Focus::OrderDate);
}

// Saves the note when it is left. The saving code is given the state of the document and decides
// what to do; here only its message is shown.
void TRepForDet037::ObsPedExit()
{
    const ActionOutcome o = OrderNoteSave(dm_, kind()).run(shown(), c_->Finish->note());
    if (!o.message.isEmpty())
        ShowMessageForm(o.message);
}

void TRepForDet037::CodDaFabricaEnter()
{
    const int number = c_->Header->number().toInt();
    // An empty or unreadable number converts to 0, so nothing is marked and the items page is not
    // entered.
    if (number <= 0)
        return;
    // an order not held in use could be opened at another workstation meanwhile: said
    runUserAction([&] {
        // The window notes the mark only if the database accepted it, so it does not later clear
        // one it never set.
        if (numbers_.markInUse(number))
            MarkOrderInUse(number);
    });
    // The parameters are read again on each entry, so a change made meanwhile reaches the items
    // page before it starts.
    ReadParameterString();
    c_->itemsPage->COD_DA_FABRICAEnter();
    if (links_.enterItems)
        links_.enterItems(number);
}

// Prepares a quick header: the company is chosen, the defaults are read and shown, a number is
// reserved and the customer's notes appear. Each step can end it early, and the number comes late,
// so a refused company or unread defaults reserve none.
void TRepForDet037::NewOrder()
{
    settleKeptDocument();
    // refused before anything changes: the pending document keeps its number
    if (state.calculationPending()) {
        ShowMessageForm(kind_.entry.newPending);
        return;
    }
    c_->Header->setNumber(QString());
    // Remembered for CanCliObsClick(), which then sends the focus to saving with items when the
    // note closes.
    PelaCapaRepida = 1;
    const std::optional<QString> code = chooseQuickHeaderCompany();
    if (!code)
        return;
    if (!takeQuickHeaderCompany(*code)) {
        // Without an existing company only the notes under company 0 are shown, and no number is
        // reserved.
        ShowCustomerNotes(0);
        return;
    }
    OrderHeaderDefaults d;
    try {
        // Options and defaults share one try block: if either cannot be read, no defaults are
        // shown at all.
        ParEmp = CompanyOptions::read(dm_, CodRep);
        d = OrderHeaderDefaults::make(dm_, CodRep, CodCli, ParEmp, QDate::currentDate());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return;
    }
    CapRap = 9;
    c_->Header->showDefaults(d);
    if (!reserveQuickHeaderNumber())
        return;
    announceQuickHeader(d.notesOnEntry);
    // Comes after the notices and replaces the focus set while reserving the number, so entry
    // starts at the field the defaults name.
    c_->Header->focusDefault(d.focus, d.maskedForecast);
}

// The quick header's company: the single company of the agency, or the one the user picks
// (nullopt when none was picked).
std::optional<QString> TRepForDet037::chooseQuickHeaderCompany()
{
    // unread, the agency of one company would be asked for a company as if it had several
    const std::optional<int> type = runUserStep([&] { return agencyType(); });
    if (!type)
        return std::nullopt;
    // Any type other than 0 stands for an agency with a single company, whose code is 1, so no
    // question is asked.
    if (*type != 0)
        return QStringLiteral("1");
    const QString code = CompanyCodeField::choose(windowRegistry(), dm_);
    // A code of 0 means that no company was picked; the header shows it and waits in the company
    // field.
    if (code == QLatin1String("0")) {
        c_->Header->setCompanyCode(QStringLiteral("0"));
        c_->Header->focusField(OrderHeaderPage::Focus::Company);
        return std::nullopt;
    }
    return code;
}

// The company into the header; false when it does not exist.
bool TRepForDet037::takeQuickHeaderCompany(const QString& code)
{
    c_->Header->setCompanyCode(code);
    // an unread company is no missing one: said
    const CompanyCodeField::Company company =
        runUserStep([&] { return CompanyCodeField::find(dm_, code.toInt()); }).value_or(CompanyCodeField::Company());
    c_->Header->setCompanyName(company.found ? company.nome : QString());
    // A company that is missing or could not be read leaves CodRep at 0, and the result is false
    // in both cases.
    CodRep = company.found ? code.toInt() : 0;
    return CodRep != 0;
}

// The quick header's new number, which leaving the field with starts nothing.
bool TRepForDet037::reserveQuickHeaderNumber()
{
    state.startingNew();
    c_->Header->setNumber(ReserveOrderNumber(numbers_));
    // An empty number means that none could be reserved; Cond is then not yet 999.
    if (c_->Header->number().isEmpty())
        return false;
    c_->Header->settleNumber(c_->Header->number());
    // Set before the focus moves away, because leaving the number field consults the state and
    // must not start a second document.
    state.Cond = 999;
    c_->Header->focusField(OrderHeaderPage::Focus::SaveWithItems);
    return true;
}

// The first-order notice and the customer's notes of a quick header.
void TRepForDet037::announceQuickHeader(bool notesOnEntry)
{
    companyLeave().announceFirstOrder(CodRep, CodCli);
    // The notes under company 0 are handled before those of the chosen company, and the general
    // entry notes come last.
    ShowCustomerNotes(0);
    ShowCustomerNotes(CodRep);
    if (notesOnEntry)
        ShowCustomerNotesOnEntry();
}

bool TRepForDet037::lookupAvailable() const
{
    const QString& lookup = kind_.entry.lookupWindow;
    // A kind that names no lookup window relies on the link handed in by setLinks(); otherwise the
    // named window must be registered.
    return lookup.isEmpty() ? bool(links_.pickDocument) : windowRegistry().isAvailable(lookup);
}

void TRepForDet037::pickStoredDocument()
{
    settleKeptDocument();
    if (!links_.pickDocument) {
        ShowMessageForm(QStringLiteral("CONSULTA NÃO DISPONÍVEL"));
        return;
    }
    const std::optional<int> chosen = links_.pickDocument();
    // Cancelling, or a number of 0 or less, leaves the header as it is, although a kept document
    // has already been given up.
    if (!chosen || *chosen <= 0)
        return;
    c_->Header->setNumber(QString::number(*chosen));
    // Settled as empty, the field's number differs from the settled one and counts as newly typed.
    c_->Header->settleNumber(QString()); // opened on the next leave
    state.Cond = 1;
    c_->Header->focusField(OrderHeaderPage::Focus::Number);
}

void TRepForDet037::OpenOrderLookup()
{
    settleKeptDocument();
    const QString lookup = kind_.entry.lookupWindow;
    if (!windowRegistry().isAvailable(lookup))
        return;
    // Both places a lookup may write to are emptied first, so an old choice cannot be taken for a
    // new one.
    PedTra = 0;
    session().PedTra = 0;
    int picked = 0;
    windowRegistry().showModal(lookup, [&picked](QWidget* w) {
        w->setProperty("CodCli", 0);
        w->setProperty("CodRep", 0);
        // a list that hands its document back to the window that opened it
        if (auto* list = qobject_cast<OrderListWindow*>(w))
            QObject::connect(list, &OrderListWindow::documentChosen, list, [&picked](int n) { picked = n; });
    });
    // The number sent by the list's signal comes first, then the session's, then PedTra. With no
    // signal and 812 in the session, 812 is opened; with all three at 0 nothing changes.
    const int chosen = picked != 0 ? picked : session().PedTra != 0 ? session().PedTra : PedTra;
    if (chosen != 0) {
        PedTra = chosen;
        c_->Header->setNumber(QString::number(chosen));
        c_->Header->settleNumber(QString()); // a number handed over is opened on the next leave
        state.Cond = 1;
        c_->Header->focusField(OrderHeaderPage::Focus::Number);
    }
}

// The two parts are independent: a note can go into the order, open the panel, do both or do
// neither.
void TRepForDet037::applyNote(const CustomerNoteDecision& d, const QString& companyName)
{
    if (d.copyToOrder)
        setObsPedByProgram(d.text);
    if (d.showPanel)
        c_->TelaCliObs->showNote({QString::number(d.company), companyName, d.text, d.apresenta, d.trans}, QPoint(0, 0));
}

void TRepForDet037::ShowCustomerNotes(int company)
{
    // The last argument is true while no header is stored, which includes Cond 999, a quick header
    // with only a reserved number.
    const auto d = runUserStep([&] { return notes_.forCompany(CodCli, company, state.Cond == 0 || state.Cond == 999); });
    // The shared query is closed whether or not the note could be read.
    dm_.Q(QStringLiteral("QCliObs")).close();
    if (d && d->found)
        applyNote(*d, c_->Header->companyName());
}

void TRepForDet037::ShowCustomerNotesOnEntry()
{
    const auto d = runUserStep([&] { return notes_.onEntry(CodCli, state.Cond == 0 || state.Cond == 999, ConCliObs); });
    dm_.Q(QStringLiteral("QCliObs")).close();
    if (d && d->found) {
        CustomerNoteDecision shown = *d;
        // These notes belong to the customer and not to one company, so the panel gets company 0
        // and a blank name.
        shown.company = 0;
        applyNote(shown, QStringLiteral(" "));
    }
}

void TRepForDet037::ShowCustomerNotesPanel()
{
    const auto d = runUserStep([&] { return notes_.panel(CodCli, CodRep); });
    dm_.Q(QStringLiteral("QCliObs")).close();
    if (!d || !d->showPanel)
        return;
    c_->TelaCliObs2->showNote({c_->Header->companyCode(), c_->Header->companyName(), d->text, d->apresenta, false}, c_->Tela1->pos());
}

void TRepForDet037::ShowCustomerSituationPanel(int situacao) { c_->TelCliBlo->showSituation(situacao); }

// Reads the company's options into ParEmp and the boxes. With show false the panel is not opened,
// but the boxes are still set, because the calculation takes its switches from them.
void TRepForDet037::ShowCompanyOptionsPanel(bool show)
{
    // unread, the boxes would show (and a tick would store) the defaults over the stored options
    const std::optional<CompanyOptions> options = runUserStep([&] { return CompanyOptions::read(dm_, CodRep); });
    if (!options) {
        c_->Pajuste->hide();
        return;
    }
    ParEmp = *options;
    if (show) {
        c_->Pajuste->open(c_->Tela1->pos());
        // Only some kinds return to the company's own layout on opening; the others keep the one
        // picked last.
        if (kind_.entry.adjustShowsCompanyLayout)
            state.TipRel = state.TipoRelatorio;
        // shown, not chosen: a layout past the list's end stays the document's
        c_->Pajuste->showLayout(state.TipRel);
    }
    c_->Pajuste->showOptions(ParEmp);
}

void TRepForDet037::HighlightPageLabel()
{
    const QLabel* labels[3] = {c_->L1, c_->L2, c_->L3};
    // Labels count from 0 and QT from 1: QT 2 turns the second label yellow and the others navy.
    for (int i = 0; i < 3; ++i)
        const_cast<QLabel*>(labels[i])->setStyleSheet(i + 1 == state.QT ? QStringLiteral("color: yellow")
                                                                        : QStringLiteral("color: navy"));
}

void TRepForDet037::showPage(OrderEntryState::Page page)
{
    // Signals are held back so that a page turned by the program does not run Tela1Change(), which
    // treats it as a user's choice.
    const QSignalBlocker block(c_->Tela1);
    c_->Tela1->setCurrentIndex(int(page) - 1);
    HighlightPageLabel();
}

void TRepForDet037::focusField(OrderEntryState::Focus f)
{
    using F = OrderEntryState::Focus;
    switch (f) {
    case F::None: break;
    case F::Pedido: c_->Header->focusField(OrderHeaderPage::Focus::Number); break;
    case F::DataPedido: c_->Header->focusField(OrderHeaderPage::Focus::OrderDate); break;
    case F::CodDaFabrica: c_->COD_DA_FABRICA->setFocus(); break;
    case F::ObsPed: c_->Finish->focusNote(); break;
    }
}

// Carries out a decision of the state in a fixed order: the message, the number, the page and last
// the focus, which needs its page to be in front.
void TRepForDet037::apply(const OrderEntryState::Step& s)
{
    if (!s.message.isEmpty())
        ShowMessageForm(s.message);
    if (s.clearNumber)
        c_->Header->setNumber(QString());
    if (s.changePage && !pageReady(s.page)) {
        // a page the kind does not run yet: the header stays
        if (s.message.isEmpty())
            ShowMessageForm(QStringLiteral("PÁGINA NÃO DISPONÍVEL PARA ESTE DOCUMENTO"));
        state.QT = 1;
        showPage(OrderEntryState::Page::Header);
        c_->Header->focusField(OrderHeaderPage::Focus::Number);
        return;
    }
    if (s.changePage)
        showPage(s.page);
    focusField(s.focus);
}

void TRepForDet037::selectPage(int page)
{
    // a stored document shown without its company is read again quietly first; still without
    // one, the page stays
    if (OrderEntryState::Page(page) == OrderEntryState::Page::Items && state.headerStored()
        && !c_->Header->number().trimmed().isEmpty() && c_->Header->companyCode().trimmed().isEmpty()) {
        // Read quietly, as the user asked for a page and not for the order to be opened. If the
        // company is still empty, the method returns without a page change.
        LoadOrder(true);
        if (c_->Header->companyCode().trimmed().isEmpty())
            return;
    }
    apply(state.selectPage(OrderEntryState::Page(page), c_->Header->number().trimmed().isEmpty()));
}

// Answers the user's change of tab. The tab has already turned, so the state's answer either
// confirms the page or leads back to another one.
void TRepForDet037::Tela1Change(int index)
{
    apply(state.userPageChange(OrderEntryState::Page(index + 1)));
}

// The dialog's close event itself calls reject(). Without the test of closing_, the two would keep
// calling each other.
void TRepForDet037::reject()
{
    // Esc and the title bar go through the close rules; the dialog's own close ends here
    if (closing_)
        StyledWindow::reject();
    else
        close();
}

void TRepForDet037::closeEvent(QCloseEvent* e)
{
    // The state is asked first, and closeRefused() is read after it. On refusal the kind's own
    // message replaces the general one and the window stays open.
    OrderEntryState::Step s = state.close();
    if (state.closeRefused()) {
        s.message = kind_.entry.closePending;
        apply(s);
        e->ignore();
        return;
    }
    // Set before anything is released, so focus changes during the closing no longer start the
    // handlers of the note and code fields.
    closing_ = true;
    // a quote's number stays held: it is given back only on entering the number again
    if (kind_.entry.releaseOnClose)
        releaseReservation();
    // Other windows can open the order again only after this mark is gone, so it is cleared on
    // each close that goes through.
    ClearOrderInUse();
    StyledWindow::closeEvent(e);
}
