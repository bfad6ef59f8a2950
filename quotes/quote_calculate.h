#pragma once
#include "data/parameters.h"
#include "orders/service/order_calculate.h"
#include "registries/option_string.h"

#include <QString>
#include <functional>

class TDMTab;

// The quote's calculation, over the quote kind's rules: the item rows and the header totals in
// one transaction, priced by the quote's stored company (its IncItens, SI and SB switches) and
// customer.
namespace QuoteCalc {

using Progress = std::function<void(int done, int total)>;

// What a full run left beside the stored totals.
struct Full {
    CalculateOrderOutcome run;
    QString averageDiscount; // "(Dsc.m.p.: 5,00 %)"
    QString copyFailure;     // the backup copy could not be written (the totals are stored)
};

// "Cálcula" proper: every row and the header written in one transaction, then the backup copy
// in "CopiaPedidoXml/Orcamentos" (`note`: the remarks as typed), the average discount and
// "Cálculo efetuado!!" (not when the copy failed: its reason is said instead). Throws DbError:
// nothing is then changed.
Full calculate(TDMTab& dm, int quote, const QString& note, const Progress& progress = {});

// The running total after an item is saved or imported: nothing written; the value for
// TotPedItem. Throws DbError.
Money runningTotal(TDMTab& dm, int quote);
// "R$ ###,##0.00".
QString moneyText(Money v);

// "Cálcula" of the totals page, with its checks (the company's positions 3 and 4).
struct Request {
    int quote = 0;
    QString note;            // ObsPed as typed
    QString headerCondition; // CondicaoPagamento of the header
    QString carrier;         // CodTra
    ParString par;           // position 80 "N": no preview
    Progress progress;
};
struct Outcome {
    enum class Focus { None, CondicaoPagamentoFinal, CodTra };
    bool refused = false;    // a check failed: nothing written, the quote stays pending
    Focus focus = Focus::None;
    bool calculated = false; // the totals were stored: the quote is no longer pending
    bool previewed = false;
    Full full;
    CompanyOptions parEmp;   // the quote's company's options as read for the run
    QString pieces;          // LTotPcs "###,##0"
    QString message;         // a refusal's (shown) or failure's (not shown) reason; nothing stored
};
// A failure is given back in `message`, never thrown; `preview` runs after a calculation unless
// Par position 80 is "N".
Outcome run(TDMTab& dm, const Request& req, const std::function<void()>& preview);

} // namespace QuoteCalc
