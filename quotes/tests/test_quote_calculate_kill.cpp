// A process running "Cálcula" on a 3000-item quote is killed in the middle of its writes, and
// once at a random moment: the quote is left with its old totals and rows or with the new ones,
// never a mix.
#include "orders/tests/calculation_kill.h"
#include "orders/service/order_calculation_run.h"
#include "quotes/tests/quote_calc_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {
const int kKillItems = 3000;
const int kKillQuote = 31;
const char* const kCalcKillRoot = "KQ_QUOTE_CALC_KILL_ROOT";
const char* const kCalcKillAt = "KQ_QUOTE_CALC_KILL_AT"; // the row after which the child stops; empty: timed

void seedLargeQuote(TestDb& db)
{
    quotecalcfx::seedParties(db, false, {});
    TxGuard tx(db.dm().db(DbId::Main));
    quotecalcfx::insertHeader(tx.db(), kKillQuote, Money());
    QSqlQuery q(tx.db());
    q.prepare(quotecalcfx::itemInsert());
    for (int i = 1; i <= kKillItems; ++i) {
        OrderCalcItem it;
        it.item = it.seq = i;
        it.produto = QStringLiteral("P%1").arg(i);
        it.typedPrice = Money::fromInt(10 + i % 7);
        it.storedQuantity = Money::fromInt(2);
        it.itemDiscount = Money::fromInt(5);
        it.ipiRate = Money::fromInt(10);
        it.sizes[0] = Money::fromInt(2);
        quotecalcfx::insertItem(q, kKillQuote, it);
    }
    Sql::exec(tx.db(), QStringLiteral("insert into ORCPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (31, 1, 3)"));
    tx.commit();
}

const killtest::CalculationKill kKill{DbId::Main, QStringLiteral("ORCCAP"), QStringLiteral("ORCCOR"), kKillQuote, kKillItems,
                                      QStringLiteral("quote_calculate_child"), kCalcKillRoot, kCalcKillAt};
}

class TestQuoteCalculateKill : public QObject {
    Q_OBJECT
private slots:
    void killedCalculationIsOldOrNew()
    {
        TestDb db;
        seedLargeQuote(db);
        killtest::killedCalculationIsOldOrNew(db, kKill);
    }
};

// The child: calculates the quote, stopping after the row the parent names until it is killed.
class QuoteCalculateChild : public QObject {
    Q_OBJECT
private slots:
    void calculateUntilKilled()
    {
        killtest::calculateUntilKilled(kKill, [](TDMTab& dm, const std::function<void(int, int)>& progress) {
            KindCalculation::calculate(dm, SalesDocumentKind::quote(), kKillQuote, QString(), progress);
        });
    }
};

KQ_REGISTER_TEST(TestQuoteCalculateKill, "test_quote_calculate_kill");
KQ_REGISTER_TEST(QuoteCalculateChild, "quote_calculate_child");
#include "test_quote_calculate_kill.moc"
