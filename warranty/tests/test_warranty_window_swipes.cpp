// Swipes on the claim window's lists as the registry makes it: the product list and the totals
// page's document chain each move 16 rows on and 21 back, at once; the order window's chain
// answers no swipe.
#include "orders/store/order_in_use_marks.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_entry_037_items.h"
#include "testsupport/test_main.h"
#include "ui/grid_gesture.h"
#include "warranty/tests/warranty_window_fixture.h"

#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace warrantywindowswipes {
// The grid with 40 rows, on row `from` (1-based).
QTableWidget* standOn(QTableWidget* grid, int from)
{
    grid->setRowCount(40);
    grid->setColumnCount(std::max(grid->columnCount(), 1));
    grid->setCurrentCell(from - 1, 0);
    return grid;
}

// A swipe as the user makes it on the grid; whether the events queued before it ran meanwhile
// (the scroller paused between its steps).
bool swipePaused(QAbstractItemView* grid, const QString& gesture)
{
    bool ran = false;
    QTimer::singleShot(0, grid, [&ran] { ran = true; });
    if (!swipeGrid(grid, gesture))
        qFatal("the grid answers no swipe");
    const bool paused = ran;
    QCoreApplication::processEvents();
    return paused;
}

QTableWidget* listOf(QWidget& w, const QString& list)
{
    if (list == u"products")
        return w.findChild<OrderItemsPage*>()->productList();
    return w.findChild<QTableWidget*>(QStringLiteral("GridPerMulFin"));
}
} // namespace warrantywindowswipes

using namespace warrantywindowswipes;

class TestWarrantyWindowSwipes : public QObject {
    Q_OBJECT
private slots:
    void init() { session() = Session{}; }
    void cleanup() { OrderInUseMarks::releaseAll(); }

    void listsMoveByTheClaimsCounts_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        for (const char* list : {"products", "chain"}) {
            QTest::addRow("%s up 1 -> 17", list) << list << "sgiUp" << 1 << 17;
            QTest::addRow("%s down 35 -> 14", list) << list << "sgiDown" << 35 << 14;
            QTest::addRow("%s down 17 -> 1", list) << list << "sgiDown" << 17 << 1;
        }
    }
    void listsMoveByTheClaimsCounts()
    {
        QFETCH(QString, list);
        QFETCH(QString, gesture);
        QFETCH(int, from);
        QFETCH(int, to);
        warrantywindow::ClaimWindow c;
        QTableWidget* grid = listOf(*c.w, list);
        QVERIFY(grid);
        standOn(grid, from);
        QVERIFY(!swipePaused(grid, gesture));
        QCOMPARE(grid->currentRow() + 1, to);
    }

    void orderWindowsChainAnswersNone()
    {
        TestDb db;
        TRepForDet037 w;
        QTableWidget* chain = listOf(w, QStringLiteral("chain"));
        QVERIFY(chain);
        QVERIFY(!swipeGrid(standOn(chain, 1), QStringLiteral("sgiUp")));
    }
};

KQ_REGISTER_TEST(TestWarrantyWindowSwipes, "test_warranty_window_swipes");
#include "test_warranty_window_swipes.moc"
