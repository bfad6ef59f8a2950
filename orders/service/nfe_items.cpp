/*
 * Imports the product lines of an NF-e invoice into the current order. openNfeItems obtains a
 * path, importFile reads it, and importInvoice checks the lines, prices them and stores them in
 * one transaction. The order's calculation runs afterwards, outside that transaction, so its
 * failure does not take the lines back. Failures in reading, checking or storing end in an Outcome
 * whose message has already been shown.
 */
#include "orders/service/nfe_items.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "orders/store/order_items_discounts.h"
#include "orders/store/order_items_store.h"
#include "orders/store/order_items_values.h"
#include "ui/messages.h"

#include <QFileDialog>

namespace {
// The widths of the item table's columns the lines fill.
constexpr int kNfeCodeWidth = 20;
constexpr int kNfeDescriptionWidth = 250;
// Every imported line shares this key, so the invoice's own product code is carried separately in
// produto.
const ProductKey kNfeUncheckedKey{999, 1, 1};
}

std::optional<QString> NfeItemImport::lineRefusal(const nfe::Line& l)
{
    if (l.cProd.isEmpty())
        return QStringLiteral("Item %1 da nota sem código de produto").arg(l.number);
    // The limit is inclusive: a code of 20 characters passes and one of 21 is refused. It is
    // refused rather than cut, since a shortened code would name another product.
    if (l.cProd.size() > kNfeCodeWidth)
        return QStringLiteral("Item %1 da nota: o código \"%2\" tem mais de %3 caracteres")
            .arg(l.number)
            .arg(l.cProd)
            .arg(kNfeCodeWidth);
    if (l.xProd.size() > kNfeDescriptionWidth)
        return QStringLiteral("Item %1 da nota: a descrição tem mais de %2 caracteres").arg(l.number).arg(kNfeDescriptionWidth);
    // Checked last, so a line with several problems is reported for its code or description first.
    if (l.qCom.isZero())
        return QStringLiteral("Item %1 da nota com quantidade zerada").arg(l.number);
    return std::nullopt;
}

NfeItemImport::Outcome NfeItemImport::importFile(const QString& path)
{
    nfe::Invoice inv;
    try {
        inv = nfe::readFile(path);
    } catch (const nfe::NfeRefused& e) {
        Outcome o;
        o.message = notSelectedMessage() + u'\n' + e.message();
        ShowMessageForm(o.message);
        return o;
    }
    return importInvoice(inv);
}

NfeItemImport::Outcome NfeItemImport::importInvoice(const nfe::Invoice& inv)
{
    Outcome o;
    // Every line is checked before the first is stored: a refused file leaves the order as it was.
    for (const nfe::Line& l : inv.lines)
        if (const auto why = lineRefusal(l)) {
            o.message = notSelectedMessage() + u'\n' + *why;
            ShowMessageForm(o.message);
            return o;
        }
    TDMTab& dm = *ctx_.dm;
    // An order item without a colour carries ".", and the same value goes into cor, into
    // complemento and to the store below.
    const QString colour = ctx_.colour.trimmed().isEmpty() ? QStringLiteral(".") : ctx_.colour;
    try {
        ItemDiscounts disc(dm, *ctx_.kind);
        // The typed discounts and the order's line context are read once, before the transaction,
        // so all lines are priced under the same conditions.
        const QList<Money> typed = disc.typedList();
        const LineContext lc = LineContext::load(dm, ctx_.order, ctx_.company, *ctx_.kind);
        OrderLineStore store(dm, *ctx_.kind);
        // One guard spans the whole loop and the commit follows the last line. If the third line
        // is refused, the exception leaves this scope before the commit and the first two are not
        // kept either.
        TxGuard tx(dm.db(ctx_.kind->headerDatabase));
        for (const nfe::Line& l : inv.lines) {
            LineInput in;
            in.typedPrice = l.vUnCom;
            in.discount = l.discountPercent();
            in.ipiRate = l.pIPI;
            in.quantity = l.qCom;
            in.chain = typed;
            in.si = ctx_.si;
            in.sb = ctx_.sb;
            in.incItens = ctx_.incItens;
            // The values must be worked out before storeLineValues, which takes both the input and
            // the result to fill the line.
            const LineValues v = CalculateItemValues(in, lc);
            OrderLine line;
            line.pedido = ctx_.order;
            line.key = kNfeUncheckedKey;
            line.cor = colour;
            line.produto = l.cProd;
            line.descricao = l.xProd;
            line.complemento = colour;
            line.unidade = QStringLiteral("..");
            storeLineValues(line, in, v);
            store.saveIn(tx.db(), line, OrderLineStore::Mode::New, l.cProd, colour, typed);
        }
        tx.commit();
    } catch (const OrderLineRefused& e) {
        o.message = notSelectedMessage() + u'\n' + e.why();
        ShowMessageForm(o.message);
        return o;
    } catch (const DbError& e) {
        o.message = notSelectedMessage() + u'\n' + e.logged();
        ShowMessageForm(o.message);
        return o;
    }
    // An invoice without lines also gets here: stored is true and lines is 0.
    o.stored = true;
    o.lines = int(inv.lines.size());
    if (ctx_.itemsAdded)
        ctx_.itemsAdded();
    // The totals are written before the user is told the import is done.
    o.calculated = calculateAfterImport(ctx_);
    // When the calculation does not succeed, message stays empty although stored is true, so
    // callers must look at both flags.
    if (o.calculated) {
        o.message = successMessage();
        ShowMessageForm(o.message);
    }
    return o;
}

NfeItemImport::Outcome openNfeItems(QWidget* host, const ItemPanelContext& ctx,
                                    const std::function<QString(QWidget*)>& chooseFile)
{
    // A chooser passed in replaces the dialog entirely, and an empty path from either one counts
    // as cancelled.
    const QString path = chooseFile ? chooseFile(host)
                                    : QFileDialog::getOpenFileName(host, QString(), QString(),
                                                                   QStringLiteral("NF-e (*.xml *.XML);;Todos (*)"));
    if (path.isEmpty()) {
        NfeItemImport::Outcome o;
        o.message = NfeItemImport::notSelectedMessage();
        ShowMessageForm(o.message);
        return o;
    }
    return NfeItemImport(ctx).importFile(path);
}
