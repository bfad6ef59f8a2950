// The entry window's hooks for the footer's own commands: what they set of the window.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/windows/document_footer_bar.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_p.h"
#include "orders/windows/order_header_page.h"
#include "ui/form_widgets.h"

#include <QEvent>
#include <QPushButton>

// Turns the footer bar's signals into changes of the window: the number and customer shown, the
// pending-calculation state, the page and the focus. The bar runs the command and the window then
// follows, mostly by reloading the document named in the number field or by putting another number
// there. The bar's buttons are refreshed when the number field is left and when the window becomes
// active, with the number field's own commands applied last.
void TRepForDet037::wireFooter()
{
    DocumentFooterBar* f = footer_;
    connect(f, &DocumentFooterBar::quickHeaderRequested, this, &TRepForDet037::NewOrder);
    connect(f, &DocumentFooterBar::lastDocumentsRequested, this, [this] {
        kind_.entry.lookupWindow.isEmpty() ? pickStoredDocument() : OpenOrderLookup();
    });
    connect(f, &DocumentFooterBar::adjustRequested, this, [this] { openOptions(0); });
    // Both branches set CodCli. The first puts a caption and the name above the header; the second
    // ignores the name passed and reads QCli, which must therefore stand on the new customer when
    // the signal arrives.
    connect(f, &DocumentFooterBar::customerChanged, this, [this](int customer, const QString& name) {
        if (!kind_.footer.changeCustomerShowsPlace) {
            takeCustomer(customer, kind_.footer.changeCustomerCaption + name);
            return;
        }
        const SharedQuery& q = dm_.Q(QStringLiteral("QCli"));
        c_->Header->showCustomer(q.text(QStringLiteral("Nome")), q.text(QStringLiteral("CIDADE")), q.text(QStringLiteral("UF")),
                             q.text(QStringLiteral("CGC")));
        CodCli = customer;
    });
    connect(f, &DocumentFooterBar::buyerTaken, c_->Header, &OrderHeaderPage::setBuyer);
    connect(f, &DocumentFooterBar::calculationPending, this, [this] { state.SitPed = OrderEntryState::kPending; });
    // Only the order number is emptied: showNumber skips an empty block number, so that field
    // keeps its text.
    connect(f, &DocumentFooterBar::numberCleared, this, [this] { showNumber(QString()); });
    // Fills in both numbers of the copy without loading it; the document is opened by the next
    // leave of the number field.
    connect(f, &DocumentFooterBar::copied, this, [this](int number, int companySequence) {
        showNumber(QString::number(number), QString::number(companySequence));
    });
    // The in-use mark is given up before the copy, while the window still knows the number it
    // marked.
    connect(f, &DocumentFooterBar::copyStarting, this, &TRepForDet037::ClearOrderInUse);
    // the tests answer the number of copies themselves
    f->actions().askCopyCount = [this, standard = f->actions().askCopyCount] { return askCopies ? askCopies() : standard(); };
    connect(f, &DocumentFooterBar::deleted, this, &TRepForDet037::documentRemoved);
    // the order is handed over (PedTra): the main window opens it once this one is gone
    connect(f, &DocumentFooterBar::converted, this, [this] { close(); });
    connect(f, &DocumentFooterBar::mailed, this, [this] {
        state.Cond = 1;
        // Taken before the reload, which may set TipRel from the stored document; reading it
        // afterwards would leave nothing to put back.
        const int layout = state.TipRel;
        reloadDocument();
        if (kind_.footer.mailKeepsLayout)
            state.TipRel = layout;
        if (kind_.footer.mailShowsTotals)
            selectPageIfReady(OrderEntryState::Page::Finish);
    });
    connect(f, &DocumentFooterBar::headerChanged, this, &TRepForDet037::reloadDocument);
    // Focus returns to the factory code only if that field can take it, being both enabled and
    // visible.
    connect(f, &DocumentFooterBar::orderLookupClosed, this, [this] {
        if (c_->COD_DA_FABRICA->isEnabled() && c_->COD_DA_FABRICA->isVisible())
            c_->COD_DA_FABRICA->setFocus();
    });
    connect(f, &DocumentFooterBar::focusNumber, this, [this] { focusField(OrderEntryState::Focus::Pedido); });
    connect(f, &DocumentFooterBar::returnToNumber, this, &TRepForDet037::returnToNumber);

    // the number field's own commands while it has the focus; the others once it is left and
    // the document it names read
    connect(c_->Header, &OrderHeaderPage::fieldEntered, this, [this](OrderHeaderPage::Field field) {
        if (field == OrderHeaderPage::Field::Number)
            showNumberCommands(true);
    });
    // Queued, so it runs from the event loop after the directly connected leave handlers have
    // returned; a direct call could refresh the buttons from the previous document.
    connect(
        c_->Header, &OrderHeaderPage::fieldLeft, this,
        [this](OrderHeaderPage::Field field) {
            if (field == OrderHeaderPage::Field::Number)
                refreshFooter(false);
        },
        Qt::QueuedConnection);
}

bool TRepForDet037::numberFocused() const
{
    // focusWidget() is null until a child has received focus, hence the first test. It also
    // remembers the focused child while the window is inactive.
    return focusWidget() && c_->Header->which(focusWidget()) == OrderHeaderPage::Field::Number;
}

void TRepForDet037::showNumberCommands(bool focused)
{
    // Must come before the button is set below, so that the narrower rule for F3 has the last
    // word: with the field focused but no look-up available, the button ends up disabled.
    footer_->setNumberFieldFocused(focused);
    // F3 picks through the opener's link: without one it waits, as the window's own does
    if (footer_->enables(DocumentCommand::LastDocuments))
        footer_->button(DocumentCommand::LastDocuments)->setEnabled(focused && lookupAvailable() && kind_.serves(SalesDocumentKind::Block::Footer));
}

void TRepForDet037::refreshFooter(bool focused)
{
    footer_->refresh();
    // Follows the general refresh so that the number field's rule stands over what the refresh
    // set.
    showNumberCommands(focused);
}

void TRepForDet037::changeEvent(QEvent* e)
{
    StyledWindow::changeEvent(e);
    // ActivationChange arrives on losing activation too; only the gain refreshes, when other
    // windows may have changed what the buttons depend on.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        refreshFooter(numberFocused());
}

void TRepForDet037::takeCustomer(int customer, const QString& caption)
{
    CodCli = customer;
    c_->Header->setTitle(caption);
}

void TRepForDet037::showNumber(const QString& number, const QString& blockNumber)
{
    c_->Header->setNumber(number);
    if (!blockNumber.isEmpty())
        c_->Header->setBlockNumber(blockNumber);
}

void TRepForDet037::reloadDocument()
{
    // With no valid number in the field nothing is read and the screen stays as it is.
    if (OrderHeaderStore::validNumber(c_->Header->number()))
        LoadOrder();
}

void TRepForDet037::documentRemoved()
{
    // The mark is dropped only if it belongs to the number shown: with 1200 marked, "1200 "
    // matches after trimming, while 1300 leaves the mark held. Text that is no number converts to
    // 0, the value that means no mark.
    if (markedInUse_ == c_->Header->number().trimmed().toInt())
        forgetInUse();
    // The query is shared, so closing it keeps its other readers from seeing the deleted header's
    // row.
    dm_.Q(kind_.entry.sharedHeaderQuery).close();
    apply(state.showHeaderPage());
    state.SitPed = 0;
    // nothing stored stands behind the fields any more: the commands on it refuse
    state.Cond = 0;
}

void TRepForDet037::selectPageIfReady(OrderEntryState::Page page)
{
    if (pageReady(page))
        selectPage(int(page));
}
