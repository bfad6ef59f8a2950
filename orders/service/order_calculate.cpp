/*
 * Works out an order's totals and writes them, retrying when another transaction gets in the way.
 * Each attempt loads the order, lets the hooks adjust or refuse it, calculates, and saves within
 * one transaction; messages and the XML copy follow only after that transaction has ended.
 * RunOrderCalculationShown wraps this for windows by turning exceptions into messages. Imported
 * orders take a shorter path of their own, with switches set from a flag and neither retry nor XML
 * copy.
 */
#include "orders/service/order_calculate.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/record_in_use.h"
#include "data/shared_query.h"
#include "orders/store/order_xml_copy.h"
#include "registries/option_string.h"
#include "ui/messages.h"

namespace {
// Another transaction changed a row between this one's start and its lock: start again.
bool orderCalcLockConflict(const DbError& e)
{
    // The conflict is recognised from words in the driver's detail text, whatever their case; an
    // error without one of them is not retried.
    const QString d = e.detail();
    return d.contains(QLatin1String("deadlock"), Qt::CaseInsensitive)
        || d.contains(QLatin1String("update conflict"), Qt::CaseInsensitive)
        || d.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive);
}

void showOutletMessages(const OrderCalcResult& r)
{
    for (const QString& m : r.outletMessages)
        Messages::plain(m);
    if (r.outletCount != 0)
        Messages::showMessageForm(QStringLiteral("Encontrado(s) ") + QString::number(r.outletCount)
                                  + QStringLiteral(" Produtos que não podem ser aplicdo desconto"));
}

CalculateOrderRequest orderCalcRequest(int pedido, CalcMode mode, const QString& note)
{
    CalculateOrderRequest req;
    req.pedido = pedido;
    // Normal gives semMen 0 and retItem 0, Silent gives 1 and 0, and ValueOnly gives 1 and 9. In
    // the last case retItem decides, because the run returns before semMen is looked at.
    req.semMen = mode == CalcMode::Normal ? 0 : 1;
    req.retItem = mode == CalcMode::ValueOnly ? 9 : 0;
    req.note = note;
    return req;
}
}

CalculateOrderOutcome CalculateOrder(TDMTab& dm, const CalculateOrderRequest& req,
                                     const std::function<void(const OrderCalcResult&)>& backup)
{
    OrderCalcHooks hooks;
    hooks.backup = backup;
    return CalculateOrder(dm, req, hooks);
}

CalculateOrderOutcome CalculateOrder(TDMTab& dm, const CalculateOrderRequest& req, const OrderCalcHooks& hooks)
{
    CalculateOrderOutcome out;
    const SalesDocumentKind& kind = *req.kind;
    if (req.agilizar && kind.calculation.agilizar)
        return out;
    out.ran = true;
    const bool valueOnly = req.retItem == 9;
    OrderCalcStore store(dm, kind);
    constexpr int kTries = 5;
    for (int attempt = 1;; ++attempt) {
        // Timed per attempt, so the handler below can tell an immediate conflict from a lock that
        // was waited for.
        QElapsedTimer tried;
        tried.start();
        try {
            TxGuard tx(dm.db(kind.headerDatabase));
            using Lock = OrderCalcStore::Lock;
            const Lock lock = valueOnly ? Lock::None : req.retItem == 0 ? Lock::Header : Lock::HeaderAndItems;
            // Each attempt loads the order afresh, so changes that adjust made in a failed attempt
            // are gone. The hooks can therefore run up to five times and must not add up results
            // between calls.
            OrderCalcData data = store.loadStored(tx.db(), req.pedido, lock, &out.company);
            if (hooks.adjust)
                hooks.adjust(data, out.company);
            try {
                out.result = OrderCalculator::calculate(data);
            } catch (const OrderArith::Overflow&) {
                // Rethrown as DbError so that callers have one exception type for a run that
                // stored nothing. The handler below passes it on unless its text reads like a lock
                // conflict.
                throw DbError(OrderArith::Overflow::message());
            }
            if (hooks.accept && !hooks.accept(data, out.result, out.company))
                return out; // nothing written, nothing said
            // A value-only run leaves the transaction without a commit and keeps stored false.
            if (!valueOnly) {
                // The header counts as one more step: three items make a total of 4. The final
                // step is reported only after the commit, so a full bar means the data is stored.
                const int total = data.items.size() + 1;
                const auto step = [&](int done) {
                    if (hooks.progress)
                        hooks.progress(done, total);
                };
                step(0);
                store.saveIn(tx.db(), data, out.result, req.retItem == 0, step);
                tx.commit();
                step(total);
                out.stored = true;
            }
            break;
        } catch (const DbError& e) {
            // a row still held past the lock wait is said as such: another try would wait as long
            if (!orderCalcLockConflict(e) || tried.elapsed() >= kLockWaitedOutMs)
                throw;
            // Conflicts in attempts 1 to 4 start over; the fifth gives up, with the kind's own
            // wording when it has one.
            if (attempt >= kTries) {
                if (kind.calculation.changedElsewhere.isEmpty())
                    throw;
                throw DbError(kind.calculation.changedElsewhere);
            }
        }
    }
    // the messages wait for the user: the rows are free again by now
    showOutletMessages(out.result);
    if (valueOnly)
        return out;
    if (req.semMen != 1) {
        // An exception from the copy skips the closing message but cannot undo the totals, which
        // are committed by now. It is also outside the loop, so it triggers no retry.
        if (req.semMen == 0) {
            if (hooks.backup)
                hooks.backup(out.result);
            else
                SaveOrderXmlCopy(dm, kind, req.pedido, req.note);
        }
        Messages::showMessageForm(QStringLiteral("Cálculo efetuado!!"));
    }
    return out;
}

CalculateOrderOutcome CalculateOrder(TDMTab& dm, int pedido, CalcMode mode, const QString& note)
{
    return CalculateOrder(dm, orderCalcRequest(pedido, mode, note));
}

std::optional<CalculateOrderOutcome> RunOrderCalculationShown(TDMTab& dm, int pedido, CalcMode mode, const QString& note,
                                                              bool agilizar)
{
    if (pedido <= 0)
        return std::nullopt;
    CalculateOrderRequest req = orderCalcRequest(pedido, mode, note);
    req.agilizar = agilizar;
    QString copyFailure;
    // Catching the copy error here lets CalculateOrder finish normally, closing message included.
    // The failure is kept and shown after it.
    const auto backup = [&](const OrderCalcResult&) {
        try {
            SaveOrderXmlCopy(dm, pedido, note);
        } catch (const OrderXmlCopyError& e) {
            copyFailure = e.message(); // the totals are stored; only the copy failed
        }
    };
    try {
        const CalculateOrderOutcome out = CalculateOrder(dm, req, backup);
        if (!copyFailure.isEmpty())
            ShowMessageForm(copyFailure);
        return out;
    } catch (const DbError& e) {
        ShowMessageForm(e.logged());
        return std::nullopt;
    }
}

OrderCalcResult RecalculateImportedOrder(TDMTab& dm, int order, int flag, int company)
{
    TxGuard tx(dm.db(DbId::Main));
    // This overload owns the transaction; the one below leaves the commit to its caller.
    const OrderCalcResult result = RecalculateImportedOrder(dm, tx.db(), order, flag, company);
    tx.commit();
    return result;
}

OrderCalcResult RecalculateImportedOrder(TDMTab& dm, QSqlDatabase& db, int order, int flag, int company,
                                         const ImportedRecalcOptions& options)
{
    // The final-discount switch has its own position; 15 keeps the registry's meaning.
    const CompanyOptions opt = options.storeFinalSwitch ? CompanyOptions::update(dm, company, [flag](CompanyOptions& o) {
        // Flag 0 turns the switch on and any other value turns it off.
        o.setDescontoSobreTotal(flag == 0);
    })
                                                        : CompanyOptions::read(dm, company);
    OrderCalcSwitches sw;
    // Taken from the flag, not from the stored option, so the calculation follows the flag even
    // when the caller chose not to store the switch.
    sw.finalOnTotal = flag == 0;
    sw.pricesWithoutTaxes = opt.pricesWithoutTaxes();
    sw.totalWithTaxes = opt.totalWithTaxes();
    OrderCalcStore store(dm);
    OrderCalcData data = store.load(order, company, sw);
    // No window boxes here; the company's IPI switch only where the caller says.
    if (!options.companyIpiSwitch)
        data.sw.ipiOff = false;
    // These two are cleared after loading so that the calculation does not depend on what the load
    // put there.
    data.sw.noIpi = false;
    data.sw.noSt = false;
    const OrderCalcResult result = OrderCalculator::calculate(data);
    for (const QString& m : result.outletMessages)
        Messages::plain(m);
    store.saveIn(db, data, result, flag == 0);
    return result;
}
