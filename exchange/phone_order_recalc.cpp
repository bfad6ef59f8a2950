/*
 * Prices an order whose rows are already inserted: loads it, runs the calculator as the phone
 * variant and saves the figures through the caller's connection, so they belong to that
 * transaction.
 */
#include "exchange/phone_order_recalc.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/store/order_calc_store.h"
#include "registries/option_string.h"

OrderCalcResult RecalcOrderTotals(TDMTab& dm, QSqlDatabase& db, int order, int company)
{
    const CompanyOptions opt = CompanyOptions::read(dm, company);
    OrderCalcSwitches sw;
    sw.pricesWithoutTaxes = opt.pricesWithoutTaxes();
    sw.totalWithTaxes = opt.totalWithTaxes();
    OrderCalcStore store(dm);
    OrderCalcData data = store.load(order, company, sw);
    data.variant = OrderCalcVariant::forPhoneOrder();
    OrderCalcResult result;
    try {
        result = OrderCalculator::calculate(data);
    } catch (const OrderArith::Overflow&) {
        // Callers then have one exception type, DbError, to handle for the recalculation.
        throw DbError(OrderArith::Overflow::message());
    }
    store.saveIn(db, data, result, true);
    return result;
}
