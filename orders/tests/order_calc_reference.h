/*
 * Parses a text table of worked orders into cases keyed by name. The leading word of each line
 * decides where its key=value pairs go: the order's fields and the totals stay text, an item line
 * becomes a ready ItemStepInput, and an expect line is attached to the item before it. Lines must
 * therefore come as case, order, then each item with its expect, then totals. The test rows carry
 * only the case name, so a test body has to look its case up in the loaded map.
 */
#pragma once
// The reference table order_calc_reference.py prints: an independent implementation of the order
// rule in Python floats with round(x, 4), read into the item step's inputs and its expectations.
#include "orders/calc/order_arith.h"

#include <QFile>
#include <QMap>
#include <QString>
#include <QtTest>

namespace orderref {
struct RefItem {
    ItemStepInput in;
    QMap<QString, QString> expect;
};
struct RefCase {
    QMap<QString, QString> order;
    QList<RefItem> items;
    QMap<QString, QString> totals;
};

// Parsing starts at the second word, so "item price=1000 qty=2" gives price -> 1000 and qty -> 2;
// values cannot contain blanks.
inline QMap<QString, QString> fields(const QString& line)
{
    QMap<QString, QString> out;
    const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    for (int i = 1; i < parts.size(); ++i) {
        const int eq = parts[i].indexOf(u'=');
        out.insert(parts[i].left(eq), parts[i].mid(eq + 1));
    }
    return out;
}

// The text is Money's raw integer, not a decimal amount; an absent key arrives as empty text and
// reads as raw 0.
inline Money rawOf(const QString& s) { return Money::fromRaw(s.toLongLong()); }

// Empty text gives an empty list, not a list holding one zero.
inline QList<Money> listOf(const QString& s)
{
    QList<Money> out;
    for (const QString& x : s.split(u',', Qt::SkipEmptyParts))
        out << rawOf(x);
    return out;
}

inline QMap<QString, RefCase> loadReference()
{
    QMap<QString, RefCase> cases;
    QFile f(QFINDTESTDATA("orders/tests/data/order_calc_reference.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return cases;
    QString name;
    RefCase current;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("case "))) {
            name = line.mid(5);
            // Starting afresh keeps the previous case's items out of this one.
            current = RefCase();
        } else if (line.startsWith(QLatin1String("order "))) {
            current.order = fields(line);
        } else if (line.startsWith(QLatin1String("item "))) {
            const auto it = fields(line);
            const auto& o = current.order;
            RefItem ri;
            ri.in.typedPrice = rawOf(it["price"]);
            ri.in.storedQuantity = rawOf(it["qty"]);
            ri.in.sizes = listOf(it["sizes"]);
            ri.in.itemDiscount = rawOf(it["disc"]);
            ri.in.itemChain = listOf(it["chain"]);
            ri.in.ipiRate = rawOf(it["ipi"]);
            ri.in.stRate = rawOf(it["st"]);
            ri.in.outlet = it["outlet"] == u"1";
            // The order's own terms are copied into each item, so the order line has to be read
            // first.
            ri.in.finalChain = listOf(o["final"]);
            ri.in.invoicedChain = listOf(o["nf1"]);
            ri.in.restChain = listOf(o["nf2"]);
            ri.in.invoicedShare = rawOf(o["perc"]);
            ri.in.ipiOff = o["ipioff"] == u"1";
            ri.in.exempt = o["exempt"] == u"1";
            ri.in.noIpi = o["si"] == u"1";
            ri.in.noSt = o["sb"] == u"1";
            ri.in.finalOnTotal = o["incitens"] == u"1";
            current.items << ri;
        } else if (line.startsWith(QLatin1String("expect "))) {
            current.items.last().expect = fields(line);
        } else if (line.startsWith(QLatin1String("totals "))) {
            current.totals = fields(line);
            // A case enters the map only at its totals line; without one it is dropped.
            cases.insert(name, current);
        }
    }
    return cases;
}

// The rows of a test driven by the table (its _data): one per case, named and keyed by it.
inline void referenceRows()
{
    QTest::addColumn<QString>("name");
    const auto cases = loadReference();
    // An unreadable file yields an empty map, which would otherwise just give no rows.
    QVERIFY2(cases.size() >= 20, "reference table missing");
    for (auto it = cases.cbegin(); it != cases.cend(); ++it)
        QTest::newRow(it.key().toUtf8().constData()) << it.key();
}

} // namespace orderref
