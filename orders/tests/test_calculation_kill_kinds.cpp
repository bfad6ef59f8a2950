// A process running the calculation of a 3000-item document of each kind ("Cálculo" of the order
// and of a claim, "Cálcula" of a quote, "Cálculo do pedido" of a bonus, copied first as its
// window's copy does) is killed in the middle of its writes, and once at a random moment: the
// document is left with its old totals and rows or with the new ones, never a mix, a copy is
// whole or absent, and the next calculation completes the document.
#include "bonus/tests/bonus_fixture.h"
#include "orders/tests/calculation_kill.h"
#include "quotes/tests/quote_calc_fixture.h"
#include "testsupport/test_main.h"
#include "warranty/tests/warranty_calc_fixture.h"

#include <QtTest>

namespace {
void seedOrderParties(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITIPI) values (5, 'LOJA', 0)"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME, IPIINCIDE) values (2, 'FABRICA', 'N')"));
}
void seedQuoteParties(TestDb& db) { quotecalcfx::seedParties(db, false, {}); }
void seedClaimParties(TestDb& db) { warrantycalcfx::seedParties(db); }

const killtest::CalculationKill kKinds[] = {
    {&kindcalc::order, seedOrderParties},
    {&kindcalc::quote, seedQuoteParties},
    {&kindcalc::warranty, seedClaimParties},
    {&kindcalc::bonus, bonusfx::seedParties, 6},
};
} // namespace

class TestCalculationKillKinds : public QObject {
    Q_OBJECT
private slots:
    void killedCalculationIsOldOrNew_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("order") << 0;
        QTest::newRow("quote") << 1;
        QTest::newRow("warranty") << 2;
        QTest::newRow("bonus, copied first") << 3;
    }
    void killedCalculationIsOldOrNew()
    {
        QFETCH(int, row);
        TestDb db;
        killtest::seedLargeDocument(db, kKinds[row]);
        killtest::killedCalculationIsOldOrNew(db, kKinds[row], row);
    }
};

// The child: copies and calculates the document of the row it was given.
class CalculationKillChild : public QObject {
    Q_OBJECT
private slots:
    void calculateUntilKilled() { killtest::calculateUntilKilled(kKinds, int(std::size(kKinds))); }
};

KQ_REGISTER_TEST(TestCalculationKillKinds, "test_calculation_kill_kinds");
KQ_REGISTER_TEST(CalculationKillChild, "calculation_kill_child");
#include "test_calculation_kill_kinds.moc"
