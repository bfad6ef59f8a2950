/*
 * Finds a customer's latest document that holds a product and turns it into the label texts shown
 * for it. Both find and shownFor end in latestIn, which reads the joined header and item rows in
 * sorted order and folds those of the first document into one LastPurchase. The two differ in
 * which kind's tables are read and in whether the current document number is excluded. An empty
 * result means that no such document exists, so the label methods need a value to work on.
 */
#include "orders/store/order_items_last_purchase.h"

#include "data/dm_tab.h"
#include "data/shared_query.h"

namespace {
std::optional<LastPurchase> latestIn(TDMTab& dm, const SalesDocumentKind& source, const QString& product, int customer,
                                     int company, int currentOrder)
{
    // Newest document first; within it the rows in stored order, the last one giving the price.
    QSqlQuery q = Sql::exec(dm.db(source.headerDatabase),
        QStringLiteral("select c.PEDIDO, c.DATAPEDIDO, i.QTDTOTAL, i.PRECOUNITARIO, i.VALORDIGITADO "
                       "from %1 c join %2 i on i.PEDIDO = c.PEDIDO "
                       "where c.CODIGOFORNECEDOR = :R and c.CODIGOCLIENTE = :C and c.PEDIDO <> :P and i.PRODUTO = :Pr "
                       "order by c.DATAPEDIDO desc nulls last, c.PEDIDO desc, i.ITEM, i.SEQ").arg(source.headerTable, source.itemTable),
        {{QStringLiteral("R"), company}, {QStringLiteral("C"), customer}, {QStringLiteral("P"), currentOrder},
         {QStringLiteral("Pr"), product}});
    // Stays empty when the query returns no row, which is how callers learn that there is no
    // earlier purchase.
    std::optional<LastPurchase> out;
    while (q.next()) {
        const int pedido = q.value(0).toInt();
        // The sort keeps a document's rows together, so the first different number ends the
        // reading. With two rows of document 120 and then one of 118, the third row stops the
        // loop.
        if (out && out->pedido != pedido)
            break;
        // Number and date are the same on each row of the document, so the first row sets them.
        if (!out) {
            out.emplace();
            out->pedido = pedido;
            out->data = q.value(1).toDate();
        }
        // Quantities add up while prices are overwritten: rows of 10 at 8.00 and 5 at 7.50 give a
        // quantity of 15 and a price of 7.50.
        out->quantidade += Money::fromVariant(q.value(2));
        out->precoUnitario = Money::fromVariant(q.value(3));
        out->valorDigitado = Money::fromVariant(q.value(4));
    }
    return out;
}
} // namespace

std::optional<LastPurchase> LastPurchase::find(TDMTab& dm, const QString& product, int customer, int company,
                                               int currentOrder, const SalesDocumentKind& kind)
{
    // the document being typed is passed over only when it is itself an order
    const SalesDocumentKind& orders = SalesDocumentKind::order();
    // Other kinds are numbered in their own tables. Without this, typing document 500 of another
    // kind would hide the unrelated order 500.
    if (kind.headerTable != orders.headerTable)
        currentOrder = 0;
    return latestIn(dm, orders, product, customer, company, currentOrder);
}

std::optional<LastPurchase> LastPurchase::shownFor(TDMTab& dm, const QString& product, int customer, int company,
                                                   int current, const SalesDocumentKind& kind)
{
    if (kind.itemRules().lastPurchase == SalesDocumentKind::ItemRules::LastPurchase::Orders)
        return find(dm, product, customer, company, current, kind);
    // Here the kind's own tables are read, so the current number belongs to them and is excluded
    // as it stands.
    return latestIn(dm, kind, product, customer, company, current);
}

QString LastPurchase::line1() const
{
    // A document without a date leaves the text empty after the colon, because an invalid QDate
    // formats as an empty string.
    return QStringLiteral("Ult.Pd.") + QString::number(pedido) + QStringLiteral(" : ") + data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString LastPurchase::line2() const
{
    return QStringLiteral("Prc: R$") + precoUnitario.toString(2);
}

QString LastPurchase::line3() const
{
    // The quantity is shown without decimals, halves going away from zero: 2.5 reads 3. The stored
    // total keeps its fraction.
    return QStringLiteral("Qtd.: ") + quantidade.rounded(0, Money::Rounding::HalfAwayFromZero).toString(0);
}

QString LastPurchase::line4() const
{
    return QStringLiteral("S/Ipi: R$") + valorDigitado.toString(2);
}

QStringList LastPurchase::labels(const SalesDocumentKind& kind) const
{
    // The list has four entries or two depending on the kind, so a caller should go by its size.
    // The short form puts price, typed value and quantity together in its second entry.
    if (!kind.itemRules().lastPurchaseTwoLabels)
        return {line1(), line2(), line3(), line4()};
    const QString spaces(5, u' ');
    return {QStringLiteral("Ult.Ped. ") + QString::number(pedido) + QStringLiteral(" em: ")
                + data.toString(QStringLiteral("dd/MM/yyyy")),
            QStringLiteral("Preço: R$ ") + precoUnitario.toString(2) + spaces + QStringLiteral("S/Ipi: R$ ")
                + valorDigitado.toString(2) + spaces + QStringLiteral("Qtd.: ") + quantidade.rounded(0, Money::Rounding::HalfAwayFromZero).toString(0)};
}
