// A process running "Cálculo" on a 3000-item claim is killed in the middle of its writes, and
// once at a random moment: the claim is left with its old totals and rows or with the new ones,
// never a mix.
#include "orders/tests/calculation_kill.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "warranty/tests/warranty_calc_fixture.h"
#include "orders/service/order_calculation_run.h"

#include <QtTest>

namespace {
const int kKillItems = 3000;
const int kKillClaim = 31;
const char* const kCalcKillRoot = "KQ_WARRANTY_CALC_KILL_ROOT";
const char* const kCalcKillAt = "KQ_WARRANTY_CALC_KILL_AT"; // the row after which the child stops; empty: timed

void seedLargeClaim(TestDb& db)
{
    warrantycalcfx::seedParties(db);
    TxGuard tx(db.dm().db(DbId::Trans));
    warrantycalcfx::insertHeader(tx.db(), kKillClaim);
    QSqlQuery q(tx.db());
    q.prepare(warrantycalcfx::itemInsert());
    for (int i = 1; i <= kKillItems; ++i) {
        OrderCalcItem it;
        it.item = it.seq = i;
        it.produto = QStringLiteral("P%1").arg(i);
        it.cor = QStringLiteral("AZUL");
        it.typedPrice = Money::fromInt(10 + i % 7);
        it.storedQuantity = Money::fromInt(2);
        it.itemDiscount = Money::fromInt(5);
        it.ipiRate = Money::fromInt(10);
        it.sizes[0] = Money::fromInt(2);
        warrantycalcfx::insertItem(q, kKillClaim, it);
    }
    Sql::exec(tx.db(), QStringLiteral("insert into GARPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (31, 1, 3)"));
    tx.commit();
}

const killtest::CalculationKill kKill{DbId::Trans, QStringLiteral("GARCAP"), QStringLiteral("GARCOR"), kKillClaim, kKillItems,
                                      QStringLiteral("warranty_calc_child"), kCalcKillRoot, kCalcKillAt};
}

class TestWarrantyCalcKill : public QObject {
    Q_OBJECT
private slots:
    void killedCalculationIsOldOrNew()
    {
        TestDb db;
        seedLargeClaim(db);
        killtest::killedCalculationIsOldOrNew(db, kKill);
    }
};

// The child: calculates the claim, stopping after the row the parent names until it is killed.
class WarrantyCalcChild : public QObject {
    Q_OBJECT
private slots:
    void calculateUntilKilled()
    {
        killtest::calculateUntilKilled(kKill, [](TDMTab& dm, const std::function<void(int, int)>& progress) {
            KindCalculation::calculate(dm, SalesDocumentKind::warranty(), kKillClaim, QString(), progress);
        });
    }
};

KQ_REGISTER_TEST(TestWarrantyCalcKill, "test_warranty_calc_kill");
KQ_REGISTER_TEST(WarrantyCalcChild, "warranty_calc_child");
#include "test_warranty_calc_kill.moc"
