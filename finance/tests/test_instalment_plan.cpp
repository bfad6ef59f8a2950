// The instalments of a new entry worked out from its total, down payment, count, condition
// and date, before anything is stored.
#include "finance/payables/instalment_plan.h"
#include "testsupport/test_main.h"

#include <QtTest>

namespace {
// "dd/MM/yyyy=value=P" per instalment (P paid, O open), joined by "|".
QString shown(const QList<InstalmentPlan::Instalment>& plan)
{
    // An empty plan joins to an empty string, which is what the refused rows expect.
    QStringList out;
    for (const auto& i : plan)
        out << i.due.toString(QStringLiteral("dd/MM/yyyy")) + u'=' + i.value.toString(4, false) + u'=' + (i.paid ? u'P' : u'O');
    return out.join(u'|');
}
}

class TestInstalmentPlan : public QObject {
    Q_OBJECT
private slots:
    void plan_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("down");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("refusal");
        // From 31 January of a leap year the month steps run into a shorter month; from 10 March
        // they do not.
        const QDate mar10(2024, 3, 10), jan31(2024, 1, 31);
        // The condition counts days from the date: 10/03 plus 30, 60 and 90 days is 09/04, 09/05
        // and 08/06. 100 / 3 rounds to 33,3333 on each instalment, so they sum to 99,9999 and the
        // odd 0,0001 is added to none of them.
        QTest::newRow("30/60/90") << "100" << "0" << 0 << "30/60/90" << mar10
                                  << "09/04/2024=33,3333=O|09/05/2024=33,3333=O|08/06/2024=33,3333=O" << "";
        // The rest is 100 - 10 = 90, three times 30. Each due date is stepped from the one before:
        // 31/01 falls back to 29/02, and the later ones stay on the 29th. Stepping from 31/01
        // every time would give 31/03 instead of 29/03.
        QTest::newRow("down payment, three months from the 31st")
            << "100" << "10" << 3 << "A VISTA" << jan31
            << "31/01/2024=10,0000=P|29/02/2024=30,0000=O|29/03/2024=30,0000=O|29/04/2024=30,0000=O" << "";
        // By count the steps are calendar months, so the first is due on 10/04, where 30 days
        // would give 09/04.
        QTest::newRow("count wins over A VISTA") << "90" << "0" << 3 << "A VISTA" << mar10
                                                 << "10/04/2024=30,0000=O|10/05/2024=30,0000=O|10/06/2024=30,0000=O" << "";
        // With a count the condition is not even validated; the same ABC without a count is
        // refused further down.
        QTest::newRow("count wins over a bad condition") << "20" << "0" << 2 << "ABC" << mar10
                                                         << "10/04/2024=10,0000=O|10/05/2024=10,0000=O" << "";
        QTest::newRow("A VISTA") << "100" << "0" << 0 << "A VISTA" << mar10 << "10/03/2024=100,0000=P" << "";
        QTest::newRow("blank condition is A VISTA") << "100" << "0" << 0 << "   " << mar10 << "10/03/2024=100,0000=P" << "";
        // The down payment and the rest stay two instalments although both fall on the same day
        // and both are paid.
        QTest::newRow("A VISTA with down payment: the rest") << "100" << "30" << 0 << "A VISTA" << mar10
                                                             << "10/03/2024=30,0000=P|10/03/2024=70,0000=P" << "";
        // Nothing is left over, so there is one paid instalment and no second one of zero; the
        // next two rows hold the same by count and by days.
        QTest::newRow("A VISTA all paid down") << "100" << "100" << 0 << "A VISTA" << mar10 << "10/03/2024=100,0000=P" << "";
        QTest::newRow("all paid down, by count") << "100" << "100" << 3 << "" << mar10 << "10/03/2024=100,0000=P" << "";
        QTest::newRow("all paid down, 30/60/90") << "100" << "100" << 0 << "30/60/90" << mar10 << "10/03/2024=100,0000=P" << "";
        // Zero days is due on the date itself but still open, unlike A VISTA, which counts as paid
        // at once.
        QTest::newRow("0/30") << "100" << "0" << 0 << "0/30" << mar10 << "10/03/2024=50,0000=O|09/04/2024=50,0000=O" << "";
        QTest::newRow("30 DD") << "100" << "0" << 0 << "30 DD" << mar10 << "09/04/2024=100,0000=O" << "";
        QTest::newRow("30/60 with down payment") << "110" << "10" << 0 << "30/60" << mar10
                                                 << "10/03/2024=10,0000=P|09/04/2024=50,0000=O|09/05/2024=50,0000=O" << "";
        // 0,001 / 4 = 0,00025 lies halfway between 0,0002 and 0,0003, and the even digit wins;
        // rounding halves up would give 0,0003.
        QTest::newRow("a half of the last decimal goes to even") << "0,001" << "0" << 4 << "" << mar10
                                                                 << "10/04/2024=0,0002=O|10/05/2024=0,0002=O|10/06/2024=0,0002=O|10/07/2024=0,0002=O" << "";
        // One bad part refuses the whole condition: the valid 30 in front yields no partial plan.
        QTest::newRow("30/60S refused") << "100" << "0" << 0 << "30/60S" << mar10 << "" << "CONDIÇÃO DE PAGAMENTO INVÁLIDA";
        QTest::newRow("ABC refused") << "100" << "0" << 0 << "ABC" << mar10 << "" << "CONDIÇÃO DE PAGAMENTO INVÁLIDA";
        QTest::newRow("separators only refused") << "100" << "0" << 0 << "//" << mar10 << "" << "CONDIÇÃO DE PAGAMENTO INVÁLIDA";
        QTest::newRow("percent refused") << "100" << "0" << 0 << "30%" << mar10 << "" << "CONDIÇÃO DE PAGAMENTO INVÁLIDA";
        // more paid down than owed would leave negative instalments
        const QString above = QStringLiteral("O VALOR DE ENTRADA É MAIOR QUE O VALOR DO TÍTULO");
        QTest::newRow("down payment above the value, 30/60/90") << "100" << "150" << 0 << "30/60/90" << mar10 << "" << above;
        QTest::newRow("down payment above the value, by count") << "100" << "150" << 3 << "" << mar10 << "" << above;
        // One cent too much is enough to refuse, while a down payment equal to the value is
        // accepted above.
        QTest::newRow("down payment above the value, A VISTA") << "100" << "100,01" << 0 << "A VISTA" << mar10 << "" << above;
    }
    void plan()
    {
        QFETCH(QString, total);
        QFETCH(QString, down);
        QFETCH(int, count);
        QFETCH(QString, condition);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QFETCH(QString, refusal);
        const InstalmentPlan::Input in{Money::parse(total), Money::parse(down), count, condition, date};
        QCOMPARE(InstalmentPlan::check(in), refusal);
        // The plan is asked for even after a refusal, so it has to come back empty by itself and
        // not rely on the caller having checked first.
        QCOMPARE(shown(InstalmentPlan::plan(in)), expected);
    }

    void settlementOfPlan()
    {
        // The 30 down and the rest of 70 are both paid, so 100 is paid and the situation is 1.
        const auto cash = InstalmentPlan::plan({Money::fromInt(100), Money::fromInt(30), 0, QStringLiteral("A VISTA"), QDate(2024, 1, 1)});
        QCOMPARE(InstalmentPlan::paidOf(cash), Money::fromInt(100));
        QCOMPARE(InstalmentPlan::situationOf(cash), 1);
        // Only the 10 down is paid; three instalments of 30 remain open, so the situation is 0.
        const auto split = InstalmentPlan::plan({Money::fromInt(100), Money::fromInt(10), 3, QString(), QDate(2024, 1, 1)});
        QCOMPARE(InstalmentPlan::paidOf(split), Money::fromInt(10));
        QCOMPARE(InstalmentPlan::situationOf(split), 0);
    }
};

KQ_REGISTER_TEST(TestInstalmentPlan, "test_instalment_plan");
#include "test_instalment_plan.moc"
