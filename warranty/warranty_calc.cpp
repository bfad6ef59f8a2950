/*
 * Hands the claim kind to the shared KindCalculation and returns its result unchanged; nothing is
 * calculated, stored or caught here, so a DbError from calculate() reaches the caller.
 */
#include "warranty/warranty_calc.h"

namespace WarrantyCalc {

Full calculate(TDMTab& dm, int claim, const QString& note, const Progress& progress)
{
    return KindCalculation::calculate(dm, SalesDocumentKind::warranty(), claim, note, progress);
}

Money runningTotal(TDMTab& dm, int claim)
{
    return KindCalculation::runningTotal(dm, SalesDocumentKind::warranty(), claim);
}

Outcome run(TDMTab& dm, const Request& req, const KindCalculation::Hooks& hooks)
{
    return KindCalculation::run(dm, SalesDocumentKind::warranty(), req, hooks);
}

} // namespace WarrantyCalc
