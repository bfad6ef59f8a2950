// The items window's checks of what is typed: a chain's percentage, the typed list's entry and
// the rates given to every item, each refused as the user is told.
#include "orders/calc/order_arith.h"
#include "orders/service/order_items_window_actions.h"
#include "testsupport/test_main.h"

#include <QtTest>

// Both checks are static and need neither a window nor a database. Each test is a table that pairs
// a typed text with the refusal the user should read.
class TestOrderItemsWindowActions : public QObject {
    Q_OBJECT
private slots:
    void typedPercent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("noNumber");
        QTest::addColumn<QString>("value"); // empty: refused
        QTest::addColumn<QString>("refusal");
        // This text belongs to the range check. It is expected even where the caller passes its
        // own text for input that is no number, as in the row with 150.
        const QString pct = QStringLiteral("DESCONTO INVÁLIDO - INFORME UM PERCENTUAL DE 0 A 100");
        QTest::newRow("plain") << "10" << "" << "10" << "";
        QTest::newRow("decimal comma") << "2,5" << "" << "2,5" << "";
        // The caller's second argument decides whether an empty entry is reported: with no text
        // given the value is missing and nothing is said, while the next row expects the message.
        QTest::newRow("empty, quiet") << "" << "" << "" << "";
        QTest::newRow("empty, said") << " " << "Percentual inocorreto" << "" << "Percentual inocorreto";
        QTest::newRow("no number") << "1,,5" << "Percentual inocorreto" << "" << "Percentual inocorreto";
        QTest::newRow("above 100") << "150" << "Percentual inocorreto" << "" << pct;
    }
    void typedPercent()
    {
        QFETCH(QString, typed);
        QFETCH(QString, noNumber);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        const auto t = OrderItemsWindowActions::typedPercent(typed, noNumber);
        QCOMPARE(t.value.has_value(), !value.isEmpty());
        if (t.value)
            QCOMPARE(*t.value, Money::parse(value));
        QCOMPARE(t.refusal, refusal);
    }

    void rateRefusal_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        using C = OrderItemsStore::RateColumn;
        // The limit of 100 holds for the discount but not for ST: 150 passes here and is refused
        // two rows down.
        QTest::newRow("ST 150 is a rate") << int(C::SubTri) << "150" << false;
        QTest::newRow("IPI negative") << int(C::IpiPer) << "-1" << true;
        QTest::newRow("discount 150") << int(C::PercDes) << "150" << true;
        QTest::newRow("discount 12,5") << int(C::PercDes) << "12,5" << false;
        // The comma is the decimal mark, so a point used as one does not read.
        QTest::newRow("IPI 1.2") << int(C::IpiPer) << "1.2" << true;
        QTest::newRow("discount 1,,5") << int(C::PercDes) << "1,,5" << true;
    }
    void rateRefusal()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        // The column travels through the table as an int, so the enum needs no Qt metatype.
        const QString bad = OrderItemsWindowActions::rateRefusal(OrderItemsStore::RateColumn(column), typed, QStringLiteral("Perc."));
        QCOMPARE(!bad.isEmpty(), refused);
        // a text that does not read is named by its field
        if (!OrderArith::parseTyped(typed))
            QCOMPARE(bad, QStringLiteral("NÚMERO INVÁLIDO EM \"Perc.\": ") + typed);
    }
};

KQ_REGISTER_TEST(TestOrderItemsWindowActions, "test_order_items_window_actions");
#include "test_order_items_window_actions.moc"
