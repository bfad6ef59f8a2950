/*
 * Fills in the bonus kind and forwards to KindCalculation: calculate and run may store and report,
 * while running only works out the total for display.
 */
#include "bonus/bonus_calc.h"

namespace BonusCalc {

Full calculate(TDMTab& dm, int bonus, const KindCalculation::Progress& progress)
{
    return KindCalculation::calculate(dm, SalesDocumentKind::bonus(), bonus, QString(), progress);
}

OrderCalcResult running(TDMTab& dm, int bonus) { return KindCalculation::running(dm, SalesDocumentKind::bonus(), bonus); }

Outcome run(TDMTab& dm, const Request& req, const KindCalculation::Hooks& hooks)
{
    return KindCalculation::run(dm, SalesDocumentKind::bonus(), req, hooks);
}

} // namespace BonusCalc
