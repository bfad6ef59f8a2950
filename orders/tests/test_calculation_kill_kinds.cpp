// A process running the calculation of a 3000-item document of each kind ("Cálcula" of a quote,
// "Cálculo" of a claim) is killed in the middle of its writes, and once at a random moment: the
// document is left with its old totals and rows or with the new ones, never a mix.
#include "orders/model/sales_document_kind.h"
#include "orders/service/order_calculation_run.h"
#include "orders/tests/calculation_kill.h"
#include "quotes/tests/quote_calc_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "warranty/tests/warranty_calc_fixture.h"

#include <QtTest>

namespace {
const int kKillItems = 3000;
const int kKillDocument = 31;

// The large document's items; `colour` where the kind's rows carry one.
template <typename InsertItem>
void insertLargeItems(QSqlQuery& q, const QString& colour, InsertItem insert)
{
    for (int i = 1; i <= kKillItems; ++i) {
        OrderCalcItem it;
        it.item = it.seq = i;
        it.produto = QStringLiteral("P%1").arg(i);
        if (!colour.isEmpty())
            it.cor = colour;
        it.typedPrice = Money::fromInt(10 + i % 7);
        it.storedQuantity = Money::fromInt(2);
        it.itemDiscount = Money::fromInt(5);
        it.ipiRate = Money::fromInt(10);
        it.sizes[0] = Money::fromInt(2);
        insert(q, kKillDocument, it);
    }
}

void seedLargeQuote(TestDb& db)
{
    quotecalcfx::seedParties(db, false, {});
    TxGuard tx(db.dm().db(DbId::Main));
    quotecalcfx::insertHeader(tx.db(), kKillDocument, Money());
    QSqlQuery q(tx.db());
    q.prepare(quotecalcfx::itemInsert());
    insertLargeItems(q, QString(), quotecalcfx::insertItem);
    Sql::exec(tx.db(), QStringLiteral("insert into ORCPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (31, 1, 3)"));
    tx.commit();
}

void seedLargeClaim(TestDb& db)
{
    warrantycalcfx::seedParties(db);
    TxGuard tx(db.dm().db(DbId::Trans));
    warrantycalcfx::insertHeader(tx.db(), kKillDocument);
    QSqlQuery q(tx.db());
    q.prepare(warrantycalcfx::itemInsert());
    insertLargeItems(q, QStringLiteral("AZUL"), warrantycalcfx::insertItem);
    Sql::exec(tx.db(), QStringLiteral("insert into GARPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (31, 1, 3)"));
    tx.commit();
}

// A kind's run: where its document lives, how it is seeded, what the child is told by.
struct KindKill {
    const SalesDocumentKind& (*kind)();
    void (*seed)(TestDb&);
    killtest::CalculationKill kill;
};

const KindKill kKinds[] = {
    {&SalesDocumentKind::quote, seedLargeQuote,
     {DbId::Main, QStringLiteral("ORCCAP"), QStringLiteral("ORCCOR"), kKillDocument, kKillItems,
      QStringLiteral("calculation_kill_child"), "KQ_QUOTE_CALC_KILL_ROOT", "KQ_QUOTE_CALC_KILL_AT"}},
    {&SalesDocumentKind::warranty, seedLargeClaim,
     {DbId::Trans, QStringLiteral("GARCAP"), QStringLiteral("GARCOR"), kKillDocument, kKillItems,
      QStringLiteral("calculation_kill_child"), "KQ_WARRANTY_CALC_KILL_ROOT", "KQ_WARRANTY_CALC_KILL_AT"}},
};
} // namespace

class TestCalculationKillKinds : public QObject {
    Q_OBJECT
private slots:
    void killedCalculationIsOldOrNew_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("quote") << 0;
        QTest::newRow("warranty") << 1;
    }
    void killedCalculationIsOldOrNew()
    {
        QFETCH(int, kind);
        TestDb db;
        kKinds[kind].seed(db);
        killtest::killedCalculationIsOldOrNew(db, kKinds[kind].kill);
    }
};

// The child: calculates the document of the kind whose variables it was given, stopping after
// the row the parent names until it is killed.
class CalculationKillChild : public QObject {
    Q_OBJECT
private slots:
    void calculateUntilKilled()
    {
        const KindKill* run = &kKinds[0];
        for (const KindKill& k : kKinds)
            if (qEnvironmentVariableIsSet(k.kill.rootVariable))
                run = &k;
        killtest::calculateUntilKilled(run->kill, [run](TDMTab& dm, const std::function<void(int, int)>& progress) {
            KindCalculation::calculate(dm, run->kind(), kKillDocument, QString(), progress);
        });
    }
};

KQ_REGISTER_TEST(TestCalculationKillKinds, "test_calculation_kill_kinds");
KQ_REGISTER_TEST(CalculationKillChild, "calculation_kill_child");
#include "test_calculation_kill_kinds.moc"
