/*
 * Carries out what entering and leaving the number and company fields decide, and hands each
 * result back as a small outcome for the window to show. A typed number goes through acceptTyped,
 * LoadOrder and opened in that order; an empty one goes to startNew. The steps are linked by
 * OrderEntryState: LoadOrder leaves its verdict in Cond, and opened reads it before it touches the
 * document. Where a DbError is caught, it becomes a message or a cautious outcome, so the window
 * keeps running.
 */
#include "orders/service/order_number_field.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "orders/service/order_entry_actions.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_entry_store.h"
#include "orders/store/order_items_page_reads.h"
#include "registries/products/typed_discounts.h"
#include "ui/messages.h"
#include "ui/user_action.h"

QString ReserveOrderNumber(DocumentNumbers& numbers)
{
    try {
        return QString::number(numbers.reserve());
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return QString();
    }
}

// ---- entering the number ----

OrderNumberEnter::Outcome OrderNumberEnter::run()
{
    ClearTypedDiscounts();
    // no reconnect: other windows work on the same connections; closing the query ends its
    // read transaction
    dm_.Q(kind_.entry.sharedHeaderQuery).close();
    // Each step has its own try, so a reservation that cannot be given back does not keep the
    // agency type and the options from being read.
    try {
        numbers_.release();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    Outcome out;
    try {
        // A failed read leaves singleCompany false: the company is then not fixed in the header
        // and no options are read.
        out.singleCompany = OrderItemsPageReads(dm_, kind_).agencyType(session().CodUS) == 1;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    if (out.singleCompany) {
        try {
            // A failure here leaves options empty while singleCompany stays true, so a caller must
            // test options before using them.
            out.options = CompanyOptions::read(dm_, 1);
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
        }
    }
    return out;
}

void OrderNumberEnter::ClearTypedDiscounts()
{
    try {
        TypedDiscounts(dm_.db(DbId::Local)).clear();
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

// ---- leaving the number ----

std::optional<OrderNumberLeave::NewDocument> OrderNumberLeave::startNew(OrderEntryState& state, int customer)
{
    // unreadable is no permission: the new document waits until the customer can be read
    int situation = 0;
    try {
        situation = entry_.customerSituation(customer);
    } catch (const DbError& e) {
        ShowMessageForm(QStringLiteral("NÃO FOI POSSÍVEL LER A SITUAÇÃO DO CLIENTE - O PEDIDO NÃO FOI INICIADO\n")
                        + e.logged());
        return std::nullopt;
    }
    NewDocument out;
    out.situation = situation;
    // A customer not active stops here with reserved false, so no number is used up. With
    // situation 2, a kind without situationPanelAfterNumber gets only the 2 back; a kind with it
    // goes on, reserves a number and returns both.
    if (situation != 0 && !headers_.kind().entry.situationPanelAfterNumber)
        return out;
    // The state turns to a new document before the reservation is tried, so it stays that way even
    // when number comes back empty.
    state.startingNew();
    out.reserved = true;
    out.number = ReserveOrderNumber(numbers_);
    return out;
}

bool OrderNumberLeave::acceptTyped(OrderEntryState& state, const QString& typed)
{
    if (OrderHeaderStore::validNumber(typed)) {
        state.openingOrder();
        return true;
    }
    ShowMessageForm(OrderHeaderStore::invalidNumberMessage());
    // With Cond at 0 a later opened() returns at once, before any question or mark.
    state.Cond = 0;
    state.SenCapa = 0;
    return false;
}

OrderNumberLeave::Read OrderNumberLeave::LoadOrder(OrderEntryState& state, int number, bool quiet)
{
    const SalesDocumentKind::Entry& words = headers_.kind().entry;
    Read r;
    try {
        r.order = headers_.load(number);
    } catch (const DbError&) {
        if (!quiet)
            ShowMessageForm(QStringLiteral("Erro ao ler os dados do pedido "));
        r.focus = NumberFieldFocus::Number;
        // Cond 0 tells opened() that nothing was read; show stays false, so the fields keep what
        // they have.
        state.Cond = 0;
        return r;
    }
    switch (r.order.status) {
    case LoadedOrder::Status::Missing:
        ShowMessageForm(words.missing);
        if (words.useAsNew.isEmpty()) {
            // the kind offers no new document under the number: back to the number
            state.Cond = 0;
            r.focus = NumberFieldFocus::Number;
        } else if (Messages::ask(words.useAsNew, Messages::Buttons::YesNoCancel) == Messages::Answer::Yes) {
            state.Cond = 0;
            r.focus = NumberFieldFocus::OrderDate;
        } else {
            // 999 means missing and not taken as new; No and Cancel both end here. The focus is
            // left at Stay because opened() handles the 999: it resets Cond to 0 and sends the
            // user back to the number.
            state.Cond = 999;
        }
        return r;
    case LoadedOrder::Status::CustomerMissing:
        ShowMessageForm(QStringLiteral("CLIENTE NÃO ENCONTRADO - Código: ") + QString::number(r.order.header.codigoCliente));
        // nothing of the document is open: the pages stay closed
        state.Cond = 0;
        state.SenCapa = 0;
        r.focus = NumberFieldFocus::Number;
        return r;
    default: break;
    }
    // A document whose company is missing gets here too. Cond is left alone on this path, so
    // opened() can still go on to the mark.
    r.show = true;
    if (r.order.customerInactive())
        ShowMessageForm(QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!"));
    if (r.order.status == LoadedOrder::Status::CompanyMissing) {
        ShowMessageForm(QStringLiteral("Registro Inexiste"));
        r.companyMissing = true;
        r.focus = NumberFieldFocus::Company;
    }
    return r;
}

OrderNumberLeave::Opened OrderNumberLeave::opened(OrderEntryState& state, int number, int customer)
{
    Opened out;
    if (state.Cond == 0 || state.Cond == 999) {
        // not read, or read as missing and not taken for a new one
        if (state.Cond == 999) {
            state.Cond = 0;
            out.focus = NumberFieldFocus::Number;
        }
        return out;
    }
    const SalesDocumentKind::Entry& words = headers_.kind().entry;
    // The cancelled question comes before the mark is taken, so a document the user gives up here
    // is never marked as in use.
    if (refuseCancelledOrder(state, number)) {
        out.focus = NumberFieldFocus::Number;
        return out;
    }
    OpenedDocumentMark mark(numbers_, headers_);
    // a mark not written is said: the document opens unmarked, the user told so
    const std::optional<OpenedDocumentMark::Found> found = runUserStep([&] { return mark.open(number); });
    // An empty found equals neither value: markHere becomes false, the in-use question below is
    // skipped and the document still opens.
    out.markHere = found == OpenedDocumentMark::Found::Marked;
    if (found == OpenedDocumentMark::Found::MarkedElsewhere) {
        Messages::showMessageForm(words.inUse, 1);
        if (Messages::ask(words.abandon, Messages::Buttons::YesNoCancel) == Messages::Answer::Yes) {
            state.Cond = 0;
            state.SenCapa = 0;
            out.abandoned = true;
            out.focus = NumberFieldFocus::Number;
            return out;
        }
        // Any answer but Yes keeps the document open; keepOpen() then decides whether this window
        // holds the mark.
        out.markHere = mark.keepOpen(number);
    }
    if (words.situationPanelAfterNumber) {
        // the stored document's customer, as loaded; an unreadable situation shows nothing
        try {
            out.situation = entry_.customerSituation(customer);
        } catch (const DbError& e) {
            ShowMessageForm(e.logged());
        }
    }
    return out;
}

// A cancelled document is opened only when the user does not abort it.
bool OrderNumberLeave::refuseCancelledOrder(OrderEntryState& state, int number)
{
    if (!headers_.kind().entry.cancelledQuestion)
        return false;
    int cancelado = 0;
    try {
        cancelado = entry_.cancelled(number);
    } catch (const DbError& e) {
        // unread, it could be a cancelled one opened without the question
        ShowMessageForm(QStringLiteral("NÃO FOI POSSÍVEL LER O CANCELAMENTO DO PEDIDO\n") + e.logged());
        state.Cond = 0;
        return true;
    }
    // Values up to 3 open without a question, since the test stops before the message is asked: 3
    // opens silently, 4 asks. Only Yes aborts; No and Cancel open the document.
    if (cancelado <= 3
        || Messages::ask(QStringLiteral("Pedido cancelado  - ABORTA?"), Messages::Buttons::YesNoCancel) != Messages::Answer::Yes)
        return false;
    state.Cond = 0;
    return true;
}

// ---- leaving the company ----

OrderCompanyLeave::Outcome OrderCompanyLeave::run(const OrderHeaderFieldRules::Company& company, int customer, int cond)
{
    // This check catches its own read failure, so the warranty lookup below runs whatever happens
    // here.
    if (cond == 0 && company.conCli == 1)
        CheckFirstOrderOfCustomer(company.codigo, customer);
    Outcome out;
    try {
        // The kind's flag is tested first, so a kind that does not look for warranties causes no
        // read. A failed read leaves the outcome false.
        out.openWarranties = headers_.kind().entry.openWarranties && rules_.hasOpenWarranties(company.codigo, customer);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
    return out;
}

void OrderCompanyLeave::announceFirstOrder(int company, int customer)
{
    try {
        // Unlike run(), which gets conCli with the company, this path has just the code and asks
        // the store whether the company announces first orders.
        if (entry_.announcesFirstOrder(company))
            CheckFirstOrderOfCustomer(company, customer);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}

void OrderCompanyLeave::CheckFirstOrderOfCustomer(int company, int customer)
{
    try {
        if (headers_.isFirstOrder(company, customer))
            Messages::showMessageForm(firstOrderMessage(), 1);
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
    }
}
