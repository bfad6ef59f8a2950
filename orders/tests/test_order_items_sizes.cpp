// The size edits against the company's grid: totals, placing, showing back, titles and the
// package multiple, with the cases where the grid and the product's sizes disagree.
#include "orders/calc/order_arith.h"
#include "orders/calc/order_items_sizes.h"
#include "testsupport/amount_texts.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {
// "P:2,M:3": sizes with their grid positions, in product order.
QList<ProductSize> sizesOf(const QString& text)
{
    QList<ProductSize> out;
    if (text.isEmpty())
        return out;
    int n = 0;
    for (const QString& s : text.split(u',')) {
        const QStringList p = s.split(u':');
        out << ProductSize{p.value(1).isEmpty() ? ++n : p.value(1).toInt(), p.value(0), QVariant()};
    }
    return out;
}

// "1,0,2" → T1..T3 (the rest 0); the same form back, trailing zeros dropped.
SizeColumns columnsOf(const QString& text)
{
    SizeColumns c{};
    if (text.isEmpty())
        return c;
    const QStringList parts = text.split(u',');
    for (int i = 0; i < parts.size() && i < 15; ++i)
        c[i] = Money::parse(parts[i]);
    return c;
}

QString columnsText(const SizeColumns& c)
{
    QStringList out;
    for (const Money& m : c)
        out << OrderArith::shortText(m);
    while (!out.isEmpty() && out.last() == u"0")
        out.removeLast();
    return out.join(u',');
}

QStringList seventeen()
{
    QStringList s;
    for (int i = 1; i <= 17; ++i)
        s << QStringLiteral("S%1:%1").arg(i);
    return s;
}
}

class TestOrderItemsSizes : public QObject {
    Q_OBJECT
private slots:
    void placing_data()
    {
        QTest::addColumn<QString>("sizes");   // product sizes with grid positions
        QTest::addColumn<QString>("grid");    // grid names T1..T20, "|" separated; empty = no grid row
        QTest::addColumn<int>("seqTam");
        QTest::addColumn<QString>("edits");   // typed, "|" separated
        QTest::addColumn<QString>("stored");  // TA under "Soma"
        QTest::addColumn<QString>("columns"); // T1.. stored
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("qtdTot");
        QTest::addColumn<QString>("unplaced");
        QTest::addColumn<QString>("shown");   // edits shown back from the stored columns

        QTest::newRow("PP P M G, 2 under M") << "P:2,M:3,G:4" << "PP|P|M|G" << 1 << "|2|" << "" << "0,0,2"
                                             << "A" << "2" << "" << "0|2|0";
        QTest::newRow("grid 9: no grid row") << "P:2,M:3" << "" << 9 << "1|2" << "" << "" << "" << "3" << ""
                                             << "3";
        QTest::newRow("17 sizes: 15 edits count") << seventeen().join(u',')
                                                  << "S1|S2|S3|S4|S5|S6|S7|S8|S9|S10|S11|S12|S13|S14|S15|S16|S17"
                                                  << 2 << "1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1" << ""
                                                  << "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1" << "B" << "15" << ""
                                                  << "1|1|1|1|1|1|1|1|1|1|1|1|1|1|1";
        QTest::newRow("position 16 refused by name") << "P:1,XG:16" << "P|M|G|||||||||||||XG" << 1 << "1|2" << ""
                                                     << "1" << "" << "3" << "XG" << "";
        QTest::newRow("position 16 empty passes") << "P:1,XG:16" << "P|M|G|||||||||||||XG" << 1 << "1|" << ""
                                                  << "1" << "A" << "1" << "" << "1|0";
        QTest::newRow("placeholder: by name both ways") << "P:1,M:2" << "P|.|M" << 3 << "1|3" << "" << "1,0,3"
                                                        << "C" << "4" << "" << "1|3";
        QTest::newRow("Soma 4 + 2, untouched kept") << "P:2,M:3,G:4" << "PP|P|M|G" << 1 << "|2|" << "0,5,4"
                                                    << "0,5,6" << "A" << "2" << "" << "5|6|0";
        QTest::newRow("name twice: first column only") << "P:1,M:2" << "P|M|G|GG|XG|A|B|C|M" << 1 << "|3" << ""
                                                       << "0,3" << "A" << "3" << "" << "0|3";
        QTest::newRow("no sizes: decimal quantity") << "" << "" << 0 << "1,5" << "" << "" << "" << "1,5" << ""
                                                    << "1,5";
        QTest::newRow("nothing has a column: whole quantity") << "P:1,M:2" << "X|Y" << 1 << "2|2" << "" << ""
                                                              << "" << "4" << "" << "4";
    }
    void placing()
    {
        QFETCH(QString, sizes);
        QFETCH(QString, grid);
        QFETCH(int, seqTam);
        QFETCH(QString, edits);
        QFETCH(QString, stored);
        QFETCH(QString, columns);
        QFETCH(QString, tipo);
        QFETCH(QString, qtdTot);
        QFETCH(QString, unplaced);
        QFETCH(QString, shown);
        QStringList names = grid.isEmpty() ? QStringList() : grid.split(u'|');
        while (!names.isEmpty() && names.size() < 20)
            names << QString();
        const SizeGrid g(sizesOf(sizes), names, seqTam);
        const SizeGrid::Placement p = g.place(edits.split(u'|'), columnsOf(stored));
        QCOMPARE(p.unplaced, unplaced);
        QCOMPARE(p.qtdTot, Money::parse(qtdTot));
        if (!unplaced.isEmpty())
            return;
        QCOMPARE(columnsText(p.columns), columns);
        QCOMPARE(p.tipo, tipo);
        QCOMPARE(g.sum(edits.split(u'|')), std::optional<Money>(Money::parse(qtdTot)));
        // Shown back from what was stored (the quantity is the line's whole quantity).
        Money whole = p.qtdTot;
        for (const Money& s : columnsOf(stored))
            whole += s;
        const auto back = g.showBack(p.columns, p.tipo, whole);
        QStringList got;
        for (int i = 0; i < shown.split(u'|').size(); ++i)
            got << back.value(i).value_or(QStringLiteral("-"));
        QCOMPARE(got.join(u'|'), shown);
    }

    void letters_data()
    {
        QTest::addColumn<QVariant>("seqTam");
        QTest::addColumn<QString>("letter");
        QTest::newRow("1") << QVariant(1) << "A";
        QTest::newRow("7") << QVariant(7) << "G";
        QTest::newRow("0") << QVariant(0) << " ";
        QTest::newRow("null") << QVariant() << " ";
        QTest::newRow("9") << QVariant(9) << "";
    }
    void letters()
    {
        QFETCH(QVariant, seqTam);
        QFETCH(QString, letter);
        QCOMPARE(SizeGrid::letter(seqTam), letter);
    }

    void captionsAndTitles()
    {
        QCOMPARE(SizeGrid().captions(), QStringList{QStringLiteral("Qtd.")});
        QStringList grid{QStringLiteral("PP"), QStringLiteral("P"), QStringLiteral("M")};
        const SizeGrid fromOne(sizesOf(QStringLiteral("PP:1,P:2")), grid, 1);
        QCOMPARE(fromOne.captions(), (QStringList{QStringLiteral("PP"), QStringLiteral("P")}));
        QCOMPARE(fromOne.itemGridTitles().mid(0, 3), grid);
        // Sizes starting at grid position 2: the items grid keeps empty titles.
        const SizeGrid fromTwo(sizesOf(QStringLiteral("P:2,M:3")), grid, 1);
        QCOMPARE(fromTwo.itemGridTitles().join(QString()), QString());
    }

    void multiples_data()
    {
        QTest::addColumn<QString>("multiple");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("ok");
        QTest::newRow("6 / 12") << "6" << "12" << true;
        QTest::newRow("6 / 10") << "6" << "10" << false;
        QTest::newRow("0,5 / 2,5") << "0,5" << "2,5" << true;
        QTest::newRow("0,1 / 0,3") << "0,1" << "0,3" << true;
        QTest::newRow("6 / empty") << "6" << "" << true;
        QTest::newRow("no multiple") << "0" << "7" << true;
    }
    void multiples()
    {
        QFETCH(QString, multiple);
        QFETCH(QString, quantity);
        QFETCH(bool, ok);
        QCOMPARE(SizeGrid::multipleOk(*SizeGrid::amount(quantity), *SizeGrid::amount(multiple)), ok);
    }

    // A size cell over the amounts table: its checks and its placement read it alike, a whole
    // count ("2.000" is two thousand); a fraction or a text that does not read is refused by
    // the size's name before anything is placed, never placed as 0.
    void sizeCellTexts_data() { amounttexts::addRows(); }
    void sizeCellTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        const SizeGrid g(sizesOf(QStringLiteral("P:1,M:2,G:3")), {QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G")}, 1);
        const QStringList edits{text, QStringLiteral("1"), QString()};
        const bool whole = ok && raw % Money::kScale == 0;
        const std::optional<SizeGrid::Unread> bad = g.unread(edits);
        const SizeGrid::Placement p = g.place(edits);
        if (!whole) {
            QVERIFY(bad);
            QCOMPARE(bad->edit, 0);
            QCOMPARE(bad->message, QStringLiteral("NÚMERO INVÁLIDO EM \"P\": ") + text);
            QVERIFY(!p.read);
            QVERIFY(!g.sum(edits));
            QCOMPARE(columnsText(p.columns), QString()); // nothing placed
            return;
        }
        QVERIFY2(!bad, qPrintable(bad ? bad->message : QString()));
        QVERIFY(p.read);
        QCOMPARE(p.columns[0].raw(), raw);
        QCOMPARE(p.qtdTot.raw(), raw + Money::kScale);
        QCOMPARE(SizeGrid::count(text)->raw(), raw);
    }

    // Without sizes the one quantity is an amount, its fraction kept.
    void noSizesQuantityTexts_data() { amounttexts::addRows(); }
    void noSizesQuantityTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        const std::optional<Money> total = SizeGrid().sum({text});
        QCOMPARE(total.has_value(), ok);
        if (ok)
            QCOMPARE(total->raw(), raw);
        else
            QCOMPARE(SizeGrid().unread({text})->message, QStringLiteral("NÚMERO INVÁLIDO EM \"Qtd.\": ") + text);
    }
};

KQ_REGISTER_TEST(TestOrderItemsSizes, "test_order_items_sizes");
#include "test_order_items_sizes.moc"
