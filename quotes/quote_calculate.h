#pragma once
#include "orders/service/order_calculation_run.h"

class TDMTab;

// "Cálcula" of the quote and its running total: the shared calculation over the quote kind.
namespace QuoteCalc {
using Full = KindCalculation::Full;
using Progress = KindCalculation::Progress;
using Request = KindCalculation::Request;
using Outcome = KindCalculation::Outcome;

// The full run: rows and header in one transaction, the backup copy in
// "CopiaPedidoXml/Orcamentos", the average discount and "Cálculo efetuado!!". Throws DbError.
Full calculate(TDMTab& dm, int quote, const QString& note, const Progress& progress = {});
// The value for TotPedItem after an item is saved or imported; nothing written.
Money runningTotal(TDMTab& dm, int quote);
inline QString moneyText(Money v) { return KindCalculation::moneyText(v); }
// "Cálcula" of the totals page (positions 3 and 4 of the company, preview by Par 80).
Outcome run(TDMTab& dm, const Request& req, const KindCalculation::Hooks& hooks);
} // namespace QuoteCalc
