/*
 * Takes one order through the sales checks, the calculation and the follow-up work, and reports
 * the result in a CalculationOutcome. A refused check shows its message, names the field to focus
 * and returns before the history is deleted or a total is stored. Company options read at the
 * start supply both the switches for the calculation and the positions that turn the later checks
 * on. The hooks run last, so they meet an order whose totals are already stored.
 */
#include "orders/order_calculation_run.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/order_finish_store.h"
#include "orders/sales_policy.h"
#include "ui/messages.h"

CalculationOutcome RunOrderCalculation(TDMTab& dm, const CalculationRequest& req, const CalculationHooks& hooks)
{
    using Focus = CalculationOutcome::Focus;
    CalculationOutcome out;
    OrderFinishStore store(dm);
    SalesPolicy policy(dm);
    out.parEmp = CompanyOptions::read(dm, req.company);
    OrderCalcSwitches boxes;
    boxes.noIpi = out.parEmp.semIpi();
    boxes.noSt = out.parEmp.semSubTributaria();
    boxes.finalOnTotal = out.parEmp.descontoSobreTotal();

    // the stored value is 0 after any item save: the policy looks at the value the order has now
    const PaymentConditionChoice choice = policy.paymentConditions(req.company, store.currentValue(req.order, req.company, boxes));
    out.finalConditions = choice.list;
    if (!choice.accepts(req.finalCondition)) {
        Messages::showMessageForm(QStringLiteral("CONDIÇÃO DE PAGAMENTO NÃO ESTÁ DE ACORDO COM A POLITICA DE VENDAS"));
        out.refused = true;
        out.focus = Focus::CondicaoPagamentoFinal;
        return out;
    }
    store.ensureSitPedRow(req.order);
    // Position 3 set to 1 makes the header condition mandatory; spaces alone count as empty.
    // ensureSitPedRow has already run when this or the carrier check refuses.
    if (out.parEmp.at(3) == u'1' && req.headerCondition.trimmed().isEmpty()) {
        Messages::showMessageForm(QStringLiteral("CONDIÇÃO DE PAGAMENTO NÃO FOI PREENCHIDA "), 1);
        out.refused = true;
        out.focus = Focus::CondicaoPagamentoFinal;
        return out;
    }
    if (out.parEmp.at(4) == u'1' && req.carrier.trimmed().isEmpty()) {
        Messages::showMessageForm(QStringLiteral("CÓDIGO TRANSPORTADORA NÃO FOI PREENCHIDA  "), 1);
        out.refused = true;
        out.focus = Focus::ObsPed;
        return out;
    }
    store.deleteOrderHistory(req.order);
    const bool hasItems = Sql::scalar(dm.db(DbId::Main), QStringLiteral("select count(*) from IMPPED where PEDIDO = :Pedido"),
                                      {{QStringLiteral("Pedido"), req.order}})
                              .toInt()
        > 0;
    // An order without items skips the calculation, yet the hooks and the piece count below still
    // run.
    if (hasItems) {
        CalculateOrderRequest calc;
        calc.pedido = req.order;
        calc.company = req.company;
        calc.incItens = boxes.finalOnTotal;
        calc.si = boxes.noIpi;
        calc.sb = boxes.noSt;
        calc.note = req.note;
        // Class rules need two passes: the silent one stores item values, applyClassDiscounts then
        // works on the order, and the pass after this block recalculates with the discounts. With
        // noPolicy the first pass still runs but no discounts are applied.
        if (policy.hasClassRules(req.company)) {
            calc.semMen = 1;
            CalculateOrder(dm, calc);
            if (!req.noPolicy) {
                policy.applyClassDiscounts(req.order, req.company);
                out.policyApplied = true;
            }
        }
        // The request is reused, so semMen must return to 0; left at 1, the second pass would skip
        // the backup and the closing message.
        calc.semMen = 0;
        calc.retItem = 0;
        CalculateOrder(dm, calc, hooks.backup);
        out.calculated = true;
        out.averageDiscount = store.averageDiscountText(req.order);
    }
    if (hooks.calculated)
        hooks.calculated();
    if (out.parEmp.at(19) == u'1')
        out.programmed = store.setProgrammedDate(req.order, req.programmingDate);
    if (req.par.notOff(ParPos::AprPed) && hooks.preview)
        hooks.preview();
    if (req.par.notOff(ParPos::CopAut) && hooks.pdfCopy)
        hooks.pdfCopy();
    out.pieces = store.piecesText(req.order);
    return out;
}
