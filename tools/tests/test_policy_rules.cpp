/*
 * Checks the rules for discounts and payment conditions: how amounts are read from and shown in a
 * field, how keys are given, what is stored for fields left unset, how lists are narrowed and how
 * long a condition may be. Rules are saved through PolicyRules into a fresh TestDb and read back
 * through its lists. In one case SalesPolicy reads the saved condition instead, to show that an
 * order gets what was stored here.
 */
#include "data/db_error.h"
#include "orders/store/sales_policy.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "tools/policy_rules.h"

#include <QtTest>

class TestPolicyRules : public QObject {
    Q_OBJECT
private slots:
    void fieldValue_data();
    void fieldValue();
    void newKeysAreLastPlusOne();
    void savedRuleKeepsItsCompanyAndDefaults();
    void listsNarrowByProduct();
    void conditionOfFiftyCharacters_data();
    void conditionOfFiftyCharacters();
};

// An empty shown text marks input that must be refused. The comma is the decimal sign and dots may
// only separate groups of three, so 1.234,56 reads but 1234.56 does not.
void TestPolicyRules::fieldValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("thousands") << QStringLiteral("1.234,56") << QStringLiteral("1.234,56");
    QTest::newRow("plain") << QStringLiteral("1500") << QStringLiteral("1.500,00");
    QTest::newRow("millions") << QStringLiteral("1.234.567,5") << QStringLiteral("1.234.567,50");
    QTest::newRow("not a number") << QStringLiteral("abc") << QString();
    QTest::newRow("dot decimal") << QStringLiteral("1234.56") << QString();
    // An empty field is a real zero, unlike abc, which gives no value.
    QTest::newRow("empty") << QString() << QStringLiteral("0,00");
}

void TestPolicyRules::fieldValue()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    const std::optional<Money> m = PolicyRules::fieldValue(typed);
    QCOMPARE(m.has_value(), !shown.isEmpty()); // what does not read is no value, never 0
    // Refused input has nothing to show or read again, and m must not be dereferenced.
    if (!m)
        return;
    QCOMPARE(PolicyRules::fieldText(*m), shown);
    // shown and read again, the value stays
    QCOMPARE(PolicyRules::fieldValue(PolicyRules::fieldText(*m)), m);
}

// Discount and payment rules count separately: saved in turn, both get 1 to 5.
void TestPolicyRules::newKeysAreLastPlusOne()
{
    TestDb db;
    PolicyRules rules(db.dm());
    for (int i = 1; i <= 5; ++i) {
        PolicyRules::DiscountRule r;
        r.company = 2;
        r.productClass = i;
        QCOMPARE(rules.saveDiscountRule(r), i);
        PolicyRules::PaymentRule p;
        p.company = 2;
        p.condition = QStringLiteral("30 DIAS");
        QCOMPARE(rules.savePaymentRule(p), i);
    }
    rules.deleteDiscountRule(5);
    rules.deletePaymentRule(5);
    // the top one deleted: its number is given again, whatever the company
    PolicyRules::DiscountRule r;
    r.company = 7;
    // With 5 deleted the last key is 4, so the next is 4 + 1 = 5. Keys run across companies, so
    // company 7 does not start at 1. A key kept elsewhere can therefore come to mean another rule.
    QCOMPARE(rules.saveDiscountRule(r), 5);
    PolicyRules::PaymentRule p;
    p.company = 7;
    QCOMPARE(rules.savePaymentRule(p), 5);
}

void TestPolicyRules::savedRuleKeepsItsCompanyAndDefaults()
{
    TestDb db;
    PolicyRules rules(db.dm());
    PolicyRules::DiscountRule r;
    r.company = 2;
    // A rule without a product is stored with the mark \"..\" in place of an empty code, and it
    // comes back from the list that way.
    r.product = QString();
    r.low = *PolicyRules::fieldValue(QStringLiteral("1.000,00"));
    r.percent = *PolicyRules::fieldValue(QStringLiteral("5,5"));
    const int id = rules.saveDiscountRule(r);
    auto list = rules.discountRules(2);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].product, QStringLiteral(".."));
    QCOMPARE(list[0].productClass, 0);
    // Never set on r, so it reads as zero.
    QCOMPARE(list[0].high, Money());
    QCOMPARE(list[0].low, Money::fromInt(1000));
    // rewritten under its ID: the company never changes
    r.id = id;
    r.company = 9;
    r.high = Money::fromInt(5000);
    // A rule that carries an ID is updated in place and the same ID comes back; the 9 in company
    // is ignored.
    QCOMPARE(rules.saveDiscountRule(r), id);
    // Without a company the list covers them all, so a size of 1 shows that no second row was
    // added.
    list = rules.discountRules(std::nullopt);
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].company, 2);
    QCOMPARE(list[0].high, Money::fromInt(5000));
    // an old row without a class reads as class 0
    db.exec(DbId::Trans, QStringLiteral("insert into PolVen (ID, CODREP, CODPRO) values (40, 2, 'X1')"));
    // Inserted by plain SQL with no class, which saveDiscountRule would have filled in; ID 40 puts
    // the row last in the list.
    QCOMPARE(rules.discountRules(2).last().productClass, 0);
}

void TestPolicyRules::listsNarrowByProduct()
{
    TestDb db;
    PolicyRules rules(db.dm());
    // Two rules name a product and two do not, so both halves of the list have two entries.
    for (const QString& p : {QStringLiteral("A1"), QString(), QStringLiteral("B2"), QString()}) {
        PolicyRules::DiscountRule r;
        r.company = 3;
        r.product = p;
        rules.saveDiscountRule(r);
    }
    QCOMPARE(rules.discountRules(3, PolicyRules::Show::WithProduct).size(), 2);
    QCOMPARE(rules.discountRules(3, PolicyRules::Show::WithoutProduct).size(), 2);
    QCOMPARE(rules.discountRules(3, PolicyRules::Show::All, QStringLiteral("B2")).size(), 1);
    // An empty product given as the filter asks for the rules without one; leaving the argument
    // out, as in the calls above, does not filter by product code.
    QCOMPARE(rules.discountRules(3, PolicyRules::Show::All, QString()).size(), 2); // ".."
    QCOMPARE(rules.discountRules(4).size(), 0);
}

// The limit is 50 characters: 50 is still stored, 51 is refused and not cut short.
void TestPolicyRules::conditionOfFiftyCharacters_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("stored");
    QTest::newRow("50") << 50 << true;
    QTest::newRow("51") << 51 << false;
    QTest::newRow("90") << 90 << false;
}

void TestPolicyRules::conditionOfFiftyCharacters()
{
    QFETCH(int, length);
    QFETCH(bool, stored);
    TestDb db;
    PolicyRules rules(db.dm());
    PolicyRules::PaymentRule p;
    p.company = 2;
    // The upper bound equals the order value of 1000 asked for below, so the test also shows that
    // the bound is included.
    p.high = Money::fromInt(1000);
    p.condition = QString(length, u'a');
    if (stored) {
        rules.savePaymentRule(p);
        // stored upper-cased and offered to an order in the range
        const PaymentConditionChoice c = SalesPolicy(db.dm()).paymentConditions(2, Money::fromInt(1000));
        QCOMPARE(c.list, QStringList{QString(length, u'A')});
    } else {
        QVERIFY_THROWS_EXCEPTION(PolicyError, rules.savePaymentRule(p));
        // The refusal comes before anything is written, so the list for all companies stays empty.
        QCOMPARE(rules.paymentRules(std::nullopt).size(), 0);
    }
}

KQ_REGISTER_TEST(TestPolicyRules, "test_policy_rules");
#include "test_policy_rules.moc"
