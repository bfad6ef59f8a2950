/*
 * Each function passes its arguments on with SalesDocumentKind::quote() added and returns
 * KindCalculation's result unchanged; nothing is caught here, so a DbError reaches the caller.
 */
#include "quotes/quote_calculate.h"

namespace QuoteCalc {

Full calculate(TDMTab& dm, int quote, const QString& note, const Progress& progress)
{
    return KindCalculation::calculate(dm, SalesDocumentKind::quote(), quote, note, progress);
}

Money runningTotal(TDMTab& dm, int quote)
{
    return KindCalculation::runningTotal(dm, SalesDocumentKind::quote(), quote);
}

Outcome run(TDMTab& dm, const Request& req, const KindCalculation::Hooks& hooks)
{
    return KindCalculation::run(dm, SalesDocumentKind::quote(), req, hooks);
}

} // namespace QuoteCalc
