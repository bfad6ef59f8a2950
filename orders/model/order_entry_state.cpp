/*
 * Decides page changes, number-field leaves and the close from a few shared integers, handing back
 * a Step or an Exit for the window to carry out. Page rules leave marks in Sai that a later
 * leaveNumber() consumes, so the order of calls matters. The const rules and the static guards
 * change no state.
 */
#include "orders/model/order_entry_state.h"

OrderEntryState::Step OrderEntryState::close() const
{
    if (calculationPending())
        return {Page::Finish, Focus::ObsPed, pendingMessage()};
    // With changePage false the Header named here is only a filler, not a move.
    return {Page::Header, Focus::None, {}, false};
}

OrderEntryState::Step OrderEntryState::showHeaderPage()
{
    QT = 1;
    if (Sai == 111) {
        Sai = 999;
        return {Page::Header, Focus::None};
    }
    return {Page::Header, Focus::Pedido};
}

OrderEntryState::Step OrderEntryState::showItemsPage(bool numberEmpty)
{
    if (Cond == 0) {
        // Sai still at 111 from an earlier refusal keeps the message empty; leaveNumber() resets
        // it to 0, after which the next refusal speaks again.
        Step s{Page::Header, headerFocus(numberEmpty)};
        // click and mouse-over both land here: the message once
        if (Sai != 111) {
            s.message = headerFirstMessage();
            Sai = 111;
        }
        QT = 1;
        return s;
    }
    QT = 2;
    // Set on success too: the next leaveNumber() without a newly typed number then returns Nothing
    // instead of opening the order again.
    Sai = 111;
    return {Page::Items, Focus::CodDaFabrica};
}

OrderEntryState::Step OrderEntryState::showFinishPage(bool numberEmpty)
{
    if (Cond == 0) {
        Sai = 111;
        QT = 1;
        return {Page::Header, headerFocus(numberEmpty), headerFirstMessage()};
    }
    QT = 3;
    return {Page::Finish, Focus::ObsPed};
}

OrderEntryState::Step OrderEntryState::selectPage(Page page, bool numberEmpty, bool escLast)
{
    switch (page) {
    case Page::Header:
        if (calculationPending()) {
            // The nested call cannot loop, as the Finish branch never tests the pending
            // calculation.
            if (escLast)
                return selectPage(Page::Finish, numberEmpty);
            return {Page::Header, Focus::None, {}, false};
        }
        return showHeaderPage();
    case Page::Items:
        if (numberEmpty) {
            Sai = 111;
            return {Page::Header, Focus::Pedido, {}, false};
        }
        return showItemsPage(numberEmpty);
    case Page::Finish:
        if (numberEmpty)
            return {Page::Header, Focus::None, {}, false};
        return showFinishPage(numberEmpty);
    }
    return {};
}

OrderEntryState::Step OrderEntryState::userPageChange(Page selected)
{
    if (selected == Page::Header && calculationPending())
        return {Page::Finish, Focus::ObsPed, pendingMessage()};
    if (SenCapa == 0 && selected != Page::Header) {
        Step s{Page::Header, Focus::Pedido, headerNotSavedMessage()};
        s.clearNumber = true;
        return s;
    }
    return {selected, Focus::None, {}, false};
}

OrderEntryState::Exit OrderEntryState::leaveNumber(bool numberEmpty, bool typedAnew)
{
    // A typed number drops both ignore marks at once.
    if (typedAnew) {
        Sai = 0;
        if (Cond == 999)
            Cond = 0;
        return numberEmpty ? Exit::StartNew : Exit::OpenOrder;
    }
    // Tested before Cond, one mark per leave: with Sai 111 and Cond 999, two leaves pass as
    // Nothing.
    if (Sai == 111) {
        Sai = 0;
        return Exit::Nothing;
    }
    if (Cond == 999) {
        Cond = 0;
        return Exit::Nothing;
    }
    return numberEmpty ? Exit::StartNew : Exit::OpenOrder;
}

QString OrderEntryState::requireOrderShown(int cond, const QString& pedido, const QString& company)
{
    // Any non-zero cond passes, 999 and 777 included, unlike headerStored().
    if (cond != 0 && !pedido.trimmed().isEmpty() && !company.trimmed().isEmpty())
        return {};
    return noOrderMessage();
}

QString OrderEntryState::requireCalculated(bool calculationPending)
{
    return calculationPending ? pendingMessage() : QString();
}
