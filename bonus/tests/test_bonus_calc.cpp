// "Cálculo do pedido" of the bonus: the taxes on the price with IPI; the running total; the
// totals page's check of the carrier; another workstation changing the rows meanwhile (the
// reference table in memory and stored twice: orders' test_kind_calc_reference).
#include "orders/service/order_calculation_run.h"
#include "bonus/tests/bonus_fixture.h"
#include "data/dm_tab.h"
#include "orders/tests/other_workstation.h"
#include "platform/core/app_paths.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QtTest>

namespace {
using namespace bonusfx;
const quoteref::RefQuote& caseNamed(const QString& name)
{
    static const auto cases = bonusfx::reference();
    for (const auto& [n, c] : cases)
        if (n == name)
            return c;
    qFatal("reference case missing: %s", qPrintable(name));
}
}

class TestBonusCalc : public QObject {
    Q_OBJECT
private slots:
    // With an ST of 5 % the value is taken on the price that holds the IPI: the sum of taxes on
    // the net price alone (294,975) is not what is shown, stored or recalculated.
    void taxesOnThePriceWithIpi()
    {
        const quoteref::RefQuote& c = caseNamed(QStringLiteral("item values with st 5 %"));
        const OrderCalcResult r = OrderCalculator::calculate(c.data);
        QCOMPARE(r.value, Money::parse(QStringLiteral("296,2575")));
        QVERIFY(r.value != Money::parse(QStringLiteral("294,975")));
    }

    // The running total writes nothing.
    void runningTotalWritesNothing()
    {
        TestDb db;
        seedParties(db);
        seedBonus(db, 7, caseNamed(QStringLiteral("two items")));
        const QString before = storedBonus(db, 7);
        MessageRecorder messages;
        QVERIFY(KindCalculation::running(db.dm(), SalesDocumentKind::bonus(), 7).value > Money());
        QCOMPARE(storedBonus(db, 7), before);
        QVERIFY(messages.texts().isEmpty());
    }

    // "Cálculo do pedido": only the carrier of position 4 is checked (the bonus carries its
    // payment condition unseen); a refusal writes nothing; a run stores, then previews.
    void totalsPageChecks_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("carrier");
        QTest::addColumn<bool>("stored");
        QTest::newRow("position 4, no carrier") << 4 << "" << false;
        QTest::newRow("position 4, carrier") << 4 << "3" << true;
        QTest::newRow("position 3, no condition") << 3 << "" << true;
    }
    void totalsPageChecks()
    {
        QFETCH(int, position);
        QFETCH(QString, carrier);
        QFETCH(bool, stored);
        TestDb db;
        seedParties(db);
        seedBonus(db, 8, caseNamed(QStringLiteral("two items")));
        CompanyOptions::update(db.dm(), kCompany, [&](CompanyOptions& o) { o.set(position == 3 ? CompanyOption::ConPgt : CompanyOption::ForPgt, true); });
        const QString before = storedBonus(db, 8);
        MessageRecorder messages;
        int previews = 0, calculated = 0;
        KindCalculation::Request req;
        req.number = 8;
        req.carrier = carrier;
        KindCalculation::Hooks hooks;
        hooks.calculated = [&](const KindCalculation::Full&) { ++calculated; };
        hooks.preview = [&] { ++previews; };
        const KindCalculation::Outcome out = KindCalculation::run(db.dm(), SalesDocumentKind::bonus(), req, hooks);
        QCOMPARE(out.calculated, stored);
        QCOMPARE(previews, stored ? 1 : 0);
        QCOMPARE(calculated, stored ? 1 : 0);
        if (stored) {
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Cálculo efetuado!!")});
            QVERIFY(storedBonus(db, 8) != before);
        } else {
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("CÓDIGO TRANSPORTADORA NÃO FOI PREENCHIDA  ")});
            QCOMPARE(storedBonus(db, 8), before);
        }
    }

    // Another workstation changes an item row each time the run is about to write: the run
    // tries again, then says the bonus was changed elsewhere and writes nothing.
    void changedElsewhere()
    {
        TestDb db;
        seedParties(db);
        seedBonus(db, 9, caseNamed(QStringLiteral("two items")));
        const QString before = storedBonus(db, 9);
        OtherWorkstation other(db);
        int tries = 0;
        MessageRecorder messages;
        try {
            KindCalculation::calculate(db.dm(), SalesDocumentKind::bonus(), 9, QString(), [&](int done, int) {
                if (done != 0)
                    return;
                ++tries;
                other.exec(QStringLiteral("update BONIFCOR set DES = 'OUTRA' where PEDIDO = 9 and ITEM = 2"));
            });
            QFAIL("the run stored over the other workstation's change");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("BONIFICAÇÃO ALTERADA EM OUTRA ESTAÇÃO - REFAÇA O CÁLCULO"));
        }
        QVERIFY(tries > 1);
        QVERIFY(!messages.contains(QStringLiteral("Cálculo efetuado!!")));
        QString now = storedBonus(db, 9);
        QCOMPARE(now.replace(QStringLiteral("OUTRA"), QStringLiteral("X")), before);
    }
};

KQ_REGISTER_TEST(TestBonusCalc, "test_bonus_calc");
#include "test_bonus_calc.moc"
