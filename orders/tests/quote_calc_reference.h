/*
 * Turns a text table of priced cases into calculator inputs paired with the values each case must
 * produce. The first word of a row decides its handling, and one case is built up in `cur` as the
 * rows go by. A case row resets it, a quote or claim row sets the switches, item and expect rows
 * fill the lines, and the totals row stores the finished case. Row order therefore matters: an
 * expect row belongs to the item just above it, and a case is returned only once its totals row is
 * met.
 */
#pragma once
// The quote's reference table (quote_calc_reference.py, Python decimal): the quote's inputs as
// the calculation reads them and what it must write.
#include "orders/calc/order_calculator.h"
#include "orders/tests/order_calc_reference.h"

namespace quoteref {
struct RefLine {
    OrderCalcItem item;
    QMap<QString, QString> expect;
};
struct RefQuote {
    QMap<QString, QString> header;
    OrderCalcData data;
    QList<RefLine> lines;
    QMap<QString, QString> totals;
};

// Underscores in a table value stand for spaces, so "A_B" is given back as "A B".
inline QString text(const QString& s) { return QString(s).replace(u'_', u' '); }

// `table` from the tree's root; its cases priced under `kind`'s rules (the bonus's and the claim's
// tables are read the same way: a claim's header names only its chain and "ontotal").
inline QList<std::pair<QString, RefQuote>> loadReference(const QString& table = QStringLiteral("orders/tests/data/quote_calc_reference.txt"),
                                                         const SalesDocumentKind& kind = SalesDocumentKind::quote())
{
    using orderref::fields;
    using orderref::listOf;
    using orderref::rawOf;
    QList<std::pair<QString, RefQuote>> cases;
    QFile f(QFINDTESTDATA(table));
    // A table that cannot be opened gives an empty list and no test failure here, so a caller
    // should check that cases came back.
    if (!f.open(QIODevice::ReadOnly))
        return cases;
    QString name;
    RefQuote cur;
    const QStringList rows = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& row : rows) {
        if (row.startsWith(u'#'))
            continue;
        if (row.startsWith(QLatin1String("case "))) {
            name = row.mid(5);
            cur = RefQuote();
            cur.data.variant = OrderCalcVariant::forKind(kind);
        } else if (row.startsWith(QLatin1String("quote ")) || row.startsWith(QLatin1String("claim "))) {
            cur.header = fields(row);
            // Reading through a const reference keeps the map unchanged: a key the row lacks gives
            // an empty string, so its switch ends up false.
            const auto& o = cur.header;
            cur.data.finalChain = listOf(o["final"]);
            cur.data.perNfPF = rawOf(o["perc"]);
            cur.data.sw.exempt = o["exempt"] == u"1";
            cur.data.sw.noIpi = o["si"] == u"1";
            cur.data.sw.noSt = o["sb"] == u"1";
            // Two key names feed this one switch, because quote and claim rows spell it
            // differently.
            cur.data.sw.finalOnTotal = o["incitens"] == u"1" || o["ontotal"] == u"1";
            cur.data.sw.pricesWithoutTaxes = o["p15"] == u"1";
            cur.data.sw.totalWithTaxes = o["p37"] == u"1";
        } else if (row.startsWith(QLatin1String("item "))) {
            const auto it = fields(row);
            RefLine l;
            // Numbered from the lines stored so far: the first item gets 1 and product REF1, the
            // second 2 and REF2.
            l.item.item = cur.lines.size() + 1;
            l.item.seq = l.item.item;
            l.item.produto = QStringLiteral("REF%1").arg(l.item.item);
            l.item.cor = QStringLiteral("AZUL");
            l.item.typedPrice = rawOf(it["price"]);
            l.item.storedQuantity = rawOf(it["qty"]);
            const QList<Money> sizes = listOf(it["sizes"]);
            for (int i = 0; i < sizes.size(); ++i)
                l.item.sizes[i] = sizes.at(i);
            l.item.itemDiscount = rawOf(it["disc"]);
            l.item.chain = listOf(it["chain"]);
            l.item.ipiRate = rawOf(it["ipi"]);
            l.item.stRate = rawOf(it["st"]);
            cur.lines << l;
            // The item is copied both here and into `lines`, so a later change to one copy does
            // not reach the other.
            cur.data.items << l.item;
        } else if (row.startsWith(QLatin1String("expect "))) {
            // Needs an item row before it in the same case, since last() must not be called on an
            // empty list.
            cur.lines.last().expect = fields(row);
        } else if (row.startsWith(QLatin1String("totals "))) {
            cur.totals = fields(row);
            cases << std::pair{name, cur};
        }
    }
    return cases;
}
} // namespace quoteref
