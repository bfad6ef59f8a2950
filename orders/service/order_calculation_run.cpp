/*
 * Runs an order's calculation together with the company checks and follow-up steps that finish it.
 * Both entry points pass their rules into CalculateOrder as hooks, so the checks judge the very
 * data about to be saved and a refusal stores nothing. RunOrderCalculation adds the sales policy
 * and the order's status, history and date work. KindCalculation serves the document kinds by
 * their own settings and reports a failed XML copy separately from a failed calculation. The hooks
 * write into the outcome by reference, so it must be read only after the run returns.
 */
#include "orders/service/order_calculation_run.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/order_finish_store.h"
#include "orders/store/order_xml_copy.h"
#include "data/db_error.h"
#include "orders/store/sales_policy.h"
#include "ui/messages.h"

CalculationOutcome RunOrderCalculation(TDMTab& dm, const CalculationRequest& req, const CalculationHooks& hooks)
{
    using Focus = CalculationOutcome::Focus;
    CalculationOutcome out;
    const SalesDocumentKind& kind = *req.kind;
    OrderFinishStore store(dm, kind);
    SalesPolicy policy(dm, kind);
    // Always returns false, so a check in accept can refuse by returning this call directly.
    const auto refuse = [&](const QString& message, int kind, Focus focus) {
        Messages::showMessageForm(message, kind);
        out.refused = true;
        out.focus = focus;
        return false;
    };

    // One load, one calculation and one save: the company's rules judge the value the order
    // is about to be stored with, and a refusal leaves every row as it was.
    OrderCalcHooks calc;
    calc.adjust = [&](OrderCalcData& data, int company) {
        // Read before the policy test because accept, which runs after adjust, relies on these
        // options even when no policy applies.
        out.parEmp = CompanyOptions::read(dm, company);
        if (req.noPolicy || !policy.hasClassRules(company))
            return;
        QList<SalesPolicy::ClassLine> lines;
        for (const OrderCalcItem& it : data.items)
            lines << SalesPolicy::ClassLine{it.classe, it.typedPrice, it.quantity()};
        const SalesPolicy::ClassOutcome classes = policy.classDiscounts(company, lines);
        // Discounts go by class: with items of classes 0, 3 and 3 and a discount for class 3, the
        // last two get it. Class 0 and classes without an entry keep the discount they were loaded
        // with.
        for (OrderCalcItem& it : data.items)
            if (it.classe != 0 && classes.discount.contains(it.classe))
                it.itemDiscount = classes.discount.value(it.classe);
        // Set once rules exist and the order has items, even if no item's discount was changed.
        out.policyApplied = !data.items.isEmpty();
    };
    calc.accept = [&](const OrderCalcData& data, const OrderCalcResult& result, int company) {
        const PaymentConditionChoice choice = policy.paymentConditions(company, result.value);
        // Filled before the check, so the caller has the list of conditions even when the chosen
        // one is refused.
        out.finalConditions = choice.list;
        if (!choice.accepts(req.finalCondition))
            return refuse(QStringLiteral("CONDIÇÃO DE PAGAMENTO NÃO ESTÁ DE ACORDO COM A POLITICA DE VENDAS"), 0,
                          Focus::CondicaoPagamentoFinal);
        if (out.parEmp.at(3) == u'1' && req.headerCondition.trimmed().isEmpty())
            return refuse(QStringLiteral("CONDIÇÃO DE PAGAMENTO NÃO FOI PREENCHIDA "), 1, Focus::CondicaoPagamentoFinal);
        if (out.parEmp.at(4) == u'1' && req.carrier.trimmed().isEmpty())
            return refuse(QStringLiteral("CÓDIGO TRANSPORTADORA NÃO FOI PREENCHIDA  "), 1, Focus::ObsPed);
        // an order without items passes the checks and is not calculated
        return !data.items.isEmpty();
    };
    calc.backup = hooks.backup;
    CalculateOrderRequest run;
    run.pedido = req.order;
    run.kind = &kind;
    run.semMen = 0;
    run.note = req.note;
    const CalculateOrderOutcome calculated = CalculateOrder(dm, run, calc);
    // Only a refusal ends here. An order without items also stores nothing, but it goes on through
    // the steps below with calculated false.
    if (out.refused)
        return out;
    out.company = calculated.company;
    out.calculated = calculated.stored;
    out.result = calculated.result;
    store.ensureSitPedRow(req.order);
    store.deleteOrderHistory(req.order);
    // The average needs a stored result; for an order without items the text is left as it was.
    if (out.calculated)
        out.averageDiscount = OrderCalculator::averageDiscountText(out.result.totDes, out.result.typedValue);
    if (hooks.calculated)
        hooks.calculated(calculated);
    if (out.parEmp.at(19) == u'1')
        out.programmed = store.SetProgrammedDate(req.order, req.programmingDate);
    if (req.par.notOff(ParPos::AprPed) && hooks.preview)
        hooks.preview();
    if (req.par.notOff(ParPos::CopAut) && hooks.pdfCopy)
        hooks.pdfCopy();
    // A fresh result already holds the quantity. Without one, the store is asked for the order's
    // pieces.
    out.pieces = out.calculated ? OrderFinishStore::piecesText(out.result.quantity) : store.piecesText(req.order);
    return out;
}

namespace KindCalculation {

namespace {
// semMen 0 is harmless for a retItem of 9, since CalculateOrder returns before the copy and the
// closing message.
CalculateOrderRequest request(const SalesDocumentKind& kind, int number, int retItem, const QString& note)
{
    CalculateOrderRequest req;
    req.pedido = number;
    req.kind = &kind;
    req.retItem = retItem;
    req.semMen = 0;
    req.note = note;
    return req;
}

Full calculateWith(TDMTab& dm, const SalesDocumentKind& kind, int number, const QString& note, OrderCalcHooks hooks)
{
    Full out;
    // Replaces any backup hook the caller set; hooks is taken by value, so the caller's own object
    // is unchanged.
    hooks.backup = [&](const OrderCalcResult& result) {
        out.run.result = result; // what was stored, whatever becomes of the copy
        out.averageDiscount = OrderCalculator::averageDiscountText(result.totDes, result.typedValue);
        // Returning normally lets CalculateOrder show its closing message for a kind without a
        // copy.
        if (!kind.outputs.xmlCopy)
            return; // a kind without a backup copy
        try {
            SaveOrderXmlCopy(dm, kind, number, note);
        } catch (const OrderXmlCopyError& e) {
            out.copyFailure = e.message();
            // the totals are stored; the closing message would claim more than was done
            throw;
        }
    };
    try {
        out.run = CalculateOrder(dm, request(kind, number, 0, note), hooks);
    } catch (const OrderXmlCopyError&) {
        // The exception kept CalculateOrder's outcome from being assigned, so the flags are set by
        // hand. The result is already in place from the backup hook, which runs only after the
        // commit.
        out.run.ran = out.run.stored = true;
        Messages::showMessageForm(out.copyFailure);
    }
    return out;
}
}

Full calculate(TDMTab& dm, const SalesDocumentKind& kind, int number, const QString& note, const Progress& progress)
{
    OrderCalcHooks hooks;
    hooks.progress = progress;
    return calculateWith(dm, kind, number, note, hooks);
}

OrderCalcResult running(TDMTab& dm, const SalesDocumentKind& kind, int number)
{
    // Nothing is written, but the outlet messages of the calculation are still shown to the user.
    return CalculateOrder(dm, request(kind, number, 9, {}), OrderCalcHooks{}).result;
}

Money runningTotal(TDMTab& dm, const SalesDocumentKind& kind, int number) { return running(dm, kind, number).value; }

QString moneyText(Money v) { return QStringLiteral("R$ ") + v.toString(2, true); }

Outcome run(TDMTab& dm, const SalesDocumentKind& kind, const Request& req, const Hooks& hooks)
{
    using Focus = Outcome::Focus;
    Outcome out;
    OrderCalcHooks calc;
    calc.progress = req.progress;
    calc.accept = [&](const OrderCalcData&, const OrderCalcResult&, int company) {
        // Read ahead of the early return, so the caller gets the company's options even for kinds
        // without company checks.
        out.parEmp = CompanyOptions::read(dm, company);
        if (!kind.finish.companyChecks)
            return true;
        // said once the rows are free again
        const auto refuse = [&](const QString& message, Focus focus) {
            out.message = message;
            out.refused = true;
            out.focus = focus;
            return false;
        };
        // Two settings must agree before the condition is required: the kind has to check it and
        // the company's option 3 has to be "1". The carrier depends on option 4 alone.
        if (kind.finish.conditionChecked && out.parEmp.at(3) == u'1' && req.headerCondition.trimmed().isEmpty())
            return refuse(QStringLiteral("CONDIÇÃO DE PAGAMENTO NÃO FOI PREENCHIDA "), Focus::CondicaoPagamentoFinal);
        if (out.parEmp.at(4) == u'1' && req.carrier.trimmed().isEmpty())
            return refuse(QStringLiteral("CÓDIGO TRANSPORTADORA NÃO FOI PREENCHIDA  "), Focus::CodTra);
        return true;
    };
    try {
        out.full = calculateWith(dm, kind, req.number, req.note, calc);
    } catch (const DbError& e) {
        // A database failure is returned in message without being shown here, and refused stays
        // unset. Refusals differ: they are shown below, after the transaction has ended.
        out.message = kind.finish.calculationFailure + e.logged();
        return out;
    }
    // The message was only noted inside accept. Showing it there would have kept the rows locked
    // until the user closed the box.
    if (out.refused) {
        Messages::showMessageForm(out.message, 1);
        return out;
    }
    out.calculated = out.full.run.stored;
    out.pieces = OrderFinishStore::piecesText(out.full.run.result.quantity);
    if (out.calculated && hooks.calculated)
        hooks.calculated(out.full);
    // The preview needs a stored result, a kind with company checks, the parameter not switched
    // off and a hook. previewed tells the caller that it took place.
    if (out.calculated && kind.finish.companyChecks && req.par.notOff(ParPos::AprPed) && hooks.preview) {
        hooks.preview();
        out.previewed = true;
    }
    return out;
}

} // namespace KindCalculation
