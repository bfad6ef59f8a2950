#pragma once
#include "orders/service/order_calculation_run.h"

class TDMTab;

// "Cálculo do pedido" of the bonus and its running total: the shared calculation over the bonus
// kind (its exact steps, the header's taxed share, the company's boxes and positions 15 and 37).
namespace BonusCalc {
using Full = KindCalculation::Full;
using Request = KindCalculation::Request;
using Outcome = KindCalculation::Outcome;

// Rows and header in one transaction, "Cálculo efetuado!!"; no backup copy. Throws DbError.
Full calculate(TDMTab& dm, int bonus, const KindCalculation::Progress& progress = {});
// What the full run would store, nothing written: the value for TotPedItem.
OrderCalcResult running(TDMTab& dm, int bonus);
// "Cálculo do pedido" of the totals page (position 4 of the company, preview by Par 80).
Outcome run(TDMTab& dm, const Request& req, const KindCalculation::Hooks& hooks);
} // namespace BonusCalc
