#pragma once
#include "orders/service/order_calculation_run.h"

class TDMTab;

// "Cálculo" of the warranty claim and its running total: the shared calculation over the
// claim's kind (rows and header in one transaction, the backup copy in
// "CopiaPedidoXml/Garantias", "Cálculo efetuado!!").
namespace WarrantyCalc {
using Full = KindCalculation::Full;
using Progress = KindCalculation::Progress;
using Request = KindCalculation::Request;
using Outcome = KindCalculation::Outcome;

// The full run. Throws DbError: nothing is then changed.
Full calculate(TDMTab& dm, int claim, const QString& note, const Progress& progress = {});
// The value for TotPedItem after an item is stored or imported; nothing written.
Money runningTotal(TDMTab& dm, int claim);
// The finish page's run: a failure comes back in `message` ("CÁLCULO NÃO EFETUADO - " and why),
// the claim left pending.
Outcome run(TDMTab& dm, const Request& req, const KindCalculation::Hooks& hooks = {});
} // namespace WarrantyCalc
