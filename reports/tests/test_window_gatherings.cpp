// Windows outside the report frame that read many orders while a clerk waits: the products-sold
// window's search and a class target's realised figures. The window's event loop turns at least
// every 50 ms from the press of the button until the figures are shown; what is written is the
// same.
#include "window_gathering_fixture.h"

#include "orders/lookups/order_list_search_bar.h"
#include "reports/orders/products_sold_095.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

using namespace reports;
using namespace reporttests;
using namespace gatheringtest;

namespace {

constexpr int kGatheringOrders = 30000;

} // namespace

class TestWindowGatherings : public QObject {
    Q_OBJECT
    TestDb db_;

private slots:
    void initTestCase()
    {
        seedBulkOrders(db_, kGatheringOrders);
        ClassTargets(db_.dm()).save(decemberTarget(), 0);
    }

    // "Pesquisa" of window 095 over December: every order listed, read on a connection of the
    // search's own while the window answers.
    void productsSoldSearchAnswers()
    {
        MessageRecorder rec;
        TRepForDet095 w;
        w.show();
        OrderListSearchBar* b = w.bar();
        b->DatPedIni->setText(QStringLiteral("01/12/2025"));
        b->DatPedFin->setText(QStringLiteral("31/12/2025"));
        // the window's own connection is looked at a few times while the list is read
        OpenStatements window(db_.dm().KalmetQuib());
        int looks = 0;
        bool windowReads = false;
        const LoopGaps g = measureLoopGaps(
            [&] {
                const bool busy = !b->Executa->isEnabled();
                if (busy && looks < 3) {
                    ++looks;
                    windowReads = windowReads || window.any();
                }
                return busy;
            },
            [b] { pressButton(b->Executa); });
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(looks, 3);
        QVERIFY2(!windowReads, "the list was read on the window's connection");
        QCOMPARE(w.list()->shownCount(), kGatheringOrders);
        QCOMPARE(w.list()->shownRow(0)->dataPedido, QDate(2025, 12, 1));
        QCOMPARE(w.list()->shownRow(0)->cliente, QStringLiteral("CLIENTE 0"));
        QVERIFY(b->Executa->isEnabled());
        QCOMPARE(b->Executa->text(), QStringLiteral("Pesquisa"));
        QVERIFY2(g.busyTurns >= 5, qPrintable(QStringLiteral("%1 turns while searching").arg(g.busyTurns)));
        QVERIFY2(g.longest < 50, qPrintable(QStringLiteral("%1 ms without a turn").arg(g.longest)));
    }

    // "BUSCA/ATUALIZA META REALIZADA" of window 152: the figures stored as counted from the
    // fixture, the window answering meanwhile and usable after.
    void classTargetRealiseAnswers()
    {
        db_.exec(DbId::Trans, QStringLiteral("update COTACLASSE set QTDMETREAL = 0, VALMETREAL = 0, PERQTDMET = 0, PERVALMET = 0"));
        MessageRecorder rec;
        TRepForDet152 w;
        takeTargetForChange(w);
        const LoopGaps g = measureLoopGaps([&w] { return !w.Busca->isEnabled(); }, [&w] { pressButton(w.Busca); });
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        // the even orders of 30 000: 15 000 × 2 items × 2 pieces, × 2 × 50
        const int half = kGatheringOrders / 2;
        QCOMPARE(storedRealised(db_), (QStringList{QString::number(half * 4), QString::number(half * 100),
                                                   QString::number(half * 4 * 100 / 1000), QString::number(half * 100 * 100 / 10000)}));
        QCOMPARE(w.gridRows(), 1); // listed again by the period's start
        QVERIFY(w.Busca->isEnabled());
        QVERIFY2(g.longest < 50, qPrintable(QStringLiteral("%1 ms without a turn").arg(g.longest)));
        QVERIFY2(g.busyTurns >= 5, qPrintable(QStringLiteral("%1 turns while realising").arg(g.busyTurns)));
    }
};

KQ_REGISTER_TEST(TestWindowGatherings, "test_window_gatherings");
#include "test_window_gatherings.moc"
