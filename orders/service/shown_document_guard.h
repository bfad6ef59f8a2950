#pragma once
#include "orders/model/order_entry_state.h"
#include "ui/messages.h"

#include <optional>

// The guards of a command on the document shown, in turn: an order shown, then no calculation
// pending. The first that fails is said in the message window and comes back as the command's
// own NoOrder or NotCalculated outcome; nothing when the command may run.
template <class Outcome>
std::optional<Outcome> refuseUnlessShownAndCalculated(const ShownDocument& d)
{
    if (const QString r = OrderEntryState::requireOrderShown(d.cond, d.pedido, d.company); !r.isEmpty()) {
        ShowMessageForm(r);
        return Outcome::NoOrder;
    }
    if (const QString r = OrderEntryState::requireCalculated(d.calculationPending); !r.isEmpty()) {
        ShowMessageForm(r);
        return Outcome::NotCalculated;
    }
    return std::nullopt;
}
