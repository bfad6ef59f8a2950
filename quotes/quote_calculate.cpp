#include "quotes/quote_calculate.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "orders/store/order_finish_store.h"
#include "orders/store/order_xml_copy.h"
#include "ui/messages.h"

namespace QuoteCalc {

namespace {
const SalesDocumentKind& quoteKind() { return SalesDocumentKind::quote(); }

CalculateOrderRequest request(int quote, int retItem, const QString& note)
{
    CalculateOrderRequest req;
    req.pedido = quote;
    req.kind = &quoteKind();
    req.retItem = retItem;
    req.semMen = 0;
    req.note = note;
    return req;
}

Full calculateWith(TDMTab& dm, int quote, const QString& note, OrderCalcHooks hooks)
{
    Full out;
    OrderFinishStore store(dm, quoteKind());
    hooks.backup = [&](const OrderCalcResult&) {
        try {
            SaveOrderXmlCopy(dm, quoteKind(), quote, note);
        } catch (const OrderXmlCopyError& e) {
            out.copyFailure = e.message();
            // the totals are stored; the closing message would claim more than was done
            throw;
        }
        out.averageDiscount = store.averageDiscountText(quote);
    };
    try {
        out.run = CalculateOrder(dm, request(quote, 0, note), hooks);
    } catch (const OrderXmlCopyError&) {
        out.run.ran = out.run.stored = true;
        Messages::showMessageForm(out.copyFailure);
    }
    return out;
}
}

Full calculate(TDMTab& dm, int quote, const QString& note, const Progress& progress)
{
    OrderCalcHooks hooks;
    hooks.progress = progress;
    return calculateWith(dm, quote, note, hooks);
}

Money runningTotal(TDMTab& dm, int quote)
{
    return CalculateOrder(dm, request(quote, 9, {}), OrderCalcHooks{}).result.value;
}

QString moneyText(Money v) { return QStringLiteral("R$ ") + v.toString(2, true); }

Outcome run(TDMTab& dm, const Request& req, const std::function<void()>& preview)
{
    using Focus = Outcome::Focus;
    Outcome out;
    OrderCalcHooks hooks;
    hooks.progress = req.progress;
    hooks.accept = [&](const OrderCalcData&, const OrderCalcResult&, int company) {
        out.parEmp = CompanyOptions::read(dm, company);
        // said once the rows are free again
        const auto refuse = [&](const QString& message, Focus focus) {
            out.message = message;
            out.refused = true;
            out.focus = focus;
            return false;
        };
        if (out.parEmp.at(3) == u'1' && req.headerCondition.trimmed().isEmpty())
            return refuse(QStringLiteral("CONDIÇÃO DE PAGAMENTO NÃO FOI PREENCHIDA "), Focus::CondicaoPagamentoFinal);
        if (out.parEmp.at(4) == u'1' && req.carrier.trimmed().isEmpty())
            return refuse(QStringLiteral("CÓDIGO TRANSPORTADORA NÃO FOI PREENCHIDA  "), Focus::CodTra);
        return true;
    };
    try {
        out.full = calculateWith(dm, req.quote, req.note, hooks);
    } catch (const DbError& e) {
        out.message = e.display();
        return out;
    }
    if (out.refused) {
        Messages::showMessageForm(out.message, 1);
        return out;
    }
    out.calculated = out.full.run.stored;
    out.pieces = OrderFinishStore(dm, quoteKind()).piecesText(req.quote);
    if (out.calculated && req.par.notOff(ParPos::AprPed) && preview) {
        preview();
        out.previewed = true;
    }
    return out;
}

} // namespace QuoteCalc
