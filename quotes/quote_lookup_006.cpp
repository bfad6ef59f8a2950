#include "quotes/quote_lookup_006.h"

#include "data/best_effort.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/lookups/order_outputs.h"
#include "orders/model/sales_document_kind.h"
#include "orders/store/lookup_reads.h"
#include "ui/form_widgets.h"
#include "ui/progress_strip.h"
#include "ui/messages.h"
#include "ui/user_action.h"
#include "ui/window_registry.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TRepForDet006::TRepForDet006(QWidget* parent) : OrderListWindow(OrderListDescriptor::quotes006(), parent)
{
    setObjectName(QStringLiteral("RepForDet006"));
    setWindowTitle(descriptor().caption);
    buildFrame([this] {
        CadGruCli = FormWidgets::button(this, "CadGruCli", QStringLiteral("Enviar por email"));
        SElParPed = FormWidgets::button(this, "SElParPed", QStringLiteral("Capa do orçamento - TAB"));
        Frame frame;
        frame.foot = {{ListButton::MarkAll, ListButton::UnmarkAll, ListButton::View, CadGruCli, SElParPed}};
        return frame;
    });
    CadGruCli->setEnabled(false); // until the outputs are handed over
    // the quote window takes the hand-over; without it the button offers nothing
    SElParPed->setEnabled(windowRegistry().isAvailable(entryWindowName()));
    connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet006::CadGruCliClick);
    // after the base's listing: a modal caller reads QOrcCap on the last quote listed or typed
    connect(this, &OrderListWindow::searchPressed, this, &TRepForDet006::leaveHeaderOnList);
    connect(this, &OrderListWindow::numberChanged, this, &TRepForDet006::leaveHeaderOnList);
    connect(SElParPed, &QPushButton::clicked, this, &TRepForDet006::SElParPedClick);

    resize(1150, 640);
    WindowStyle style;
    style.refuseMinimise = true;
    StyleFormOnCreate(style);
    searchBarKeys(true);
}

void TRepForDet006::showEvent(QShowEvent* e)
{
    OrderListWindow::showEvent(e);
    if (JaFez != 1)
        FormActivate();
}

void TRepForDet006::FormActivate()
{
    JaFez = 1;
    firstSearch(CodUsu);
    leaveHeaderOnList();
}

void TRepForDet006::closeEvent(QCloseEvent* e)
{
    OrderListWindow::closeEvent(e);
    if (e->isAccepted())
        emit closedOnQuote(chosen_);
}

void TRepForDet006::prepareAsPicker()
{
    picker_ = true;
    SElParPed->setVisible(true);
    SElParPed->setEnabled(true); // the picker chooses without the main window's hand-over
    dropCompanyAndCustomerFilters();
}

void TRepForDet006::leaveHeaderOnList()
{
    // an empty list (nothing in the period, a number that is no quote) leaves nothing chosen
    if (rows().isEmpty())
        chosen_ = 0;
    else
        bestEffort("the quote header left on the last quote listed", [&] { positionQuote(rows().last().pedido); });
}

bool TRepForDet006::positionQuote(int quote)
{
    if (!DMTab)
        return false;
    const SalesDocumentKind& k = SalesDocumentKind::quote();
    chosen_ = 0;
    if (!LookupReads::openDocumentHeader(*DMTab, k, quote).hasRow())
        return false;
    chosen_ = quote;
    return true;
}

void TRepForDet006::VerPedClick()
{
    viewCurrent(notSelectedMessage(), [this](int quote) {
        bestEffort("the quote header left on the quote previewed", [&] { positionQuote(quote); });
    });
}

void TRepForDet006::SElParPedClick()
{
    WindowRegistry& reg = windowRegistry();
    if (!picker_ && !reg.isAvailable(entryWindowName()))
        return;
    if (QWidget* entry = reg.instance(entryWindowName()); entry && !WindowRegistry::showsMaximised(entry)) {
        ShowMessageForm(QStringLiteral("Está minimizado - vou restaruar"));
        entry->showMaximized();
        return;
    }
    const ListedOrder* r = current();
    if (!r) {
        ShowMessageForm(notSelectedMessage());
        focusGrid();
        return;
    }
    const int quote = r->pedido;
    if (picker_) {
        // the caller loads QOrcCap's quote: the row picked, not the last one listed
        // an unread quote is said as such, not as a quote that does not exist
        const std::optional<bool> found = runUserStep([&] { return positionQuote(quote); });
        if (!found)
            return;
        if (*found)
            close();
        else
            ShowMessageForm(notFoundMessage(quote));
        return;
    }
    int customer = r->codigoCliente;
    // the stored quote's customer, whatever the list's cells say; failing that, the list's
    bestEffort("the stored quote's customer over the list's", [&] {
        if (DMTab)
            if (const QuoteParties p = readQuoteParties(*DMTab, quote); p.found)
                customer = p.customer;
    });
    entryCaption(customer); // QCli left on the quote's customer for the quote window
    session().OrcTra = quote;
    close();
}

OutputOutcome TRepForDet006::PrintQuote006(int mode)
{
    if (!DMTab || !outputs())
        return OutputOutcome{false, QString(), OrderLookups::noPrintMessage()};
    const SharedQuery& head = DMTab->Q(QStringLiteral("QOrcCap"));
    const int quote = head.hasRow() ? head.integer(SalesDocumentKind::quote().numberColumn) : 0;
    return OrderLookups::printOnStoredLayout(*DMTab, *outputs(), SalesDocumentKind::quote(), quote, mode, OutputCaller::QuoteLookup);
}

bool TRepForDet006::gridTab()
{
    // the row current at the key, before the grid moves
    if (SElParPed->isEnabled())
        SElParPedClick();
    return true;
}

void TRepForDet006::CadGruCliClick()
{
    const QList<int> sent = mailMarked(QuoteMailBatch::mailProfile(), openMail);
    if (!sent.isEmpty())
        bestEffort("the quote header left on the last quote mailed", [&] { positionQuote(sent.last()); });
}

void TRepForDet006::outputsChanged(bool prints) { CadGruCli->setEnabled(prints); }

std::optional<int> chooseQuoteModal(QWidget* parent)
{
    int chosen = 0;
    const int shown = windowRegistry().showModal(TRepForDet006::descriptor006().window, [&](QWidget* w) {
        auto* lookup = qobject_cast<TRepForDet006*>(w);
        if (!lookup)
            return;
        if (parent)
            lookup->setParent(parent->window(), lookup->windowFlags()); // stays above the quote window
        lookup->prepareAsPicker();
        QObject::connect(lookup, &TRepForDet006::closedOnQuote, [&chosen](int quote) { chosen = quote; });
    });
    if (shown < 0 || chosen == 0)
        return std::nullopt;
    return chosen;
}
