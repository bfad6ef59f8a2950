#pragma once
// The commissions the order reports show: an order's commission on an amount (its value or
// what was delivered), the balance still due, and what one invoice earns the agency and the
// seller. Four decimals, halves to the even neighbour, as the invoicing arithmetic rounds.
#include "platform/core/money.h"

#include <optional>

namespace reports::orderCommission {

struct Order {
    Money valorPedido;
    std::optional<Money> totIpi, totSubTri; // empty: unread, counts as 0
    Money perComRep;                        // 0: the company's rate
};

struct Company {
    Money percentualComissao;
    int comIpi = 0; // not 0: the commission leaves out the order's share of IPI and ST
};

// The order's IPI and ST as a percentage of its value; 0 for an order of value 0.
Money taxShare(const Order& order);
// The commission of `amount` of the order: the order's rate (else the company's) on the amount
// less its tax share where the company asks so.
Money onAmount(Money amount, const Order& order, const Company& company);

// value × (percent / 100 held to four decimals): a company's share of a value.
Money atRate(Money value, Money percent);

// The commission balance still due: the open balance at the company's rate when it has one,
// else the order's stored balance; never below 0, and 0 for a closed order when asked.
Money balanceDue(Money saldoPedido, Money saldoComissao, Money companyRate, bool closed, bool zeroWhenClosed);

struct Invoice {
    Money comRep; // the agency's: the invoice value at the order's rate (else the company's)
    Money comVen; // the seller's: its share of the agency's
};
Invoice onInvoice(Money valor, Money perComRep, Money perComVen, Money companyRate);

} // namespace reports::orderCommission
