#include "quotes/quote_entry_004.h"

#include "data/dm_tab.h"
#include "orders/windows/order_entry_037_items.h"
#include "orders/windows/order_header_page.h"
#include "orders/windows/order_items_lists.h"
#include "orders/windows/document_footer_bar.h"
#include "quotes/quote_swipes.h"
#include "ui/progress_strip.h"

#include <QChildEvent>
#include <QEvent>
#include <QLayout>
#include <QTableWidget>

namespace {
// The best-seller panel is made the first time it is opened: its grid takes the quote's
// scroller when the panel is polished for showing.
class RankingSwipes : public QObject {
public:
    RankingSwipes(QWidget* host, bool* stop) : QObject(host), stop_(stop) { host->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ChildPolished)
            if (auto* panel = qobject_cast<QuickListPanel*>(static_cast<QChildEvent*>(e)->child()))
                if (panel->kind() == ListImport::Kind::Ranking)
                    QuoteSwipes::enableRankingSwipes(panel->grid, stop_);
        return false;
    }

private:
    bool* stop_;
};
} // namespace

TRepForDet004::TRepForDet004(DocumentOutputs* outputs, QWidget* parent) : TRepForDet037(SalesDocumentKind::quote(), parent)
{
    setObjectName(QStringLiteral("TRepForDet004"));
    DocumentFooterBar* f = footer();
    f->actions().setOutputs(outputs);
    Progresso = new ProgressStrip(f->windowRow());
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setFixedSize(120, 12);
    f->windowRow()->layout()->addWidget(Progresso);
    f->setProgressStrip(Progresso);
    f->refresh();
    wireFooter();
    enableSwipes();
}

void TRepForDet004::enableSwipes()
{
    auto* items = findChild<OrderItemsPage*>();
    enableSwipeScrolling(items->productList(), &FimLerDbGrid, QuoteSwipes::products);
    enableSwipeScrolling(choiceGrid(), &FimLerDbGrid, QuoteSwipes::lookup);
    new RankingSwipes(items->pageWidget(), &FimLerDbGrid);
}

void TRepForDet004::wireFooter()
{
    DocumentFooterBar* f = footer();
    connect(f, &DocumentFooterBar::quickHeaderRequested, this, &TRepForDet037::NewOrder);
    connect(f, &DocumentFooterBar::lastDocumentsRequested, this, &TRepForDet037::pickStoredDocument);
    connect(f, &DocumentFooterBar::adjustRequested, this, [this] { openOptions(0); });
    connect(f, &DocumentFooterBar::customerChanged, this, [this](int customer, const QString& name) {
        takeCustomer(customer, kind().footer.changeCustomerCaption + name);
    });
    connect(f, &DocumentFooterBar::calculationPending, this, [this] { state.SitPed = OrderEntryState::kPending; });
    connect(f, &DocumentFooterBar::numberCleared, this, [this] { showNumber(QString()); });
    connect(f, &DocumentFooterBar::copied, this, [this](int quote, int companySequence) {
        showNumber(QString::number(quote), QString::number(companySequence));
    });
    connect(f, &DocumentFooterBar::deleted, this, &TRepForDet037::documentRemoved);
    // the order is handed over (PedTra): the main window opens it once this one is gone
    connect(f, &DocumentFooterBar::converted, this, [this] { close(); });
    connect(f, &DocumentFooterBar::mailed, this, [this] {
        state.Cond = 1;
        reloadDocument();
        selectPageIfReady(OrderEntryState::Page::Finish);
    });
    connect(f, &DocumentFooterBar::headerChanged, this, &TRepForDet037::reloadDocument);
    connect(f, &DocumentFooterBar::focusNumber, this, [this] { focusField(OrderEntryState::Focus::Pedido); });

    // the number field's own commands while it has the focus; the others once it is left and
    // the quote it names read
    auto* page = qobject_cast<OrderHeaderPage*>(headerPage());
    connect(page, &OrderHeaderPage::fieldEntered, this, [this](OrderHeaderPage::Field field) {
        if (field == OrderHeaderPage::Field::Number)
            showNumberCommands(true);
    });
    connect(
        page, &OrderHeaderPage::fieldLeft, this,
        [this](OrderHeaderPage::Field field) {
            if (field == OrderHeaderPage::Field::Number)
                refreshFooter(false);
        },
        Qt::QueuedConnection);
}

bool TRepForDet004::numberFocused() const
{
    const auto* page = qobject_cast<const OrderHeaderPage*>(headerPage());
    return focusWidget() && page->which(focusWidget()) == OrderHeaderPage::Field::Number;
}

void TRepForDet004::showNumberCommands(bool focused)
{
    footer()->setNumberFieldFocused(focused);
    // F3 picks through the opener's link: without one it waits, as the order's does
    footer()->button(DocumentCommand::LastDocuments)->setEnabled(focused && lookupAvailable());
}

void TRepForDet004::refreshFooter(bool focused)
{
    footer()->refresh();
    showNumberCommands(focused);
}

void TRepForDet004::showEvent(QShowEvent* e)
{
    TRepForDet037::showEvent(e);
    refreshFooter(numberFocused());
}

void TRepForDet004::changeEvent(QEvent* e)
{
    TRepForDet037::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        refreshFooter(numberFocused());
}
