// Swipes on the quote window's lists: the product list of 40 goes from its first row to its
// 17th and back, the look-up's carriers 13 rows on, the best sellers of 10 rows to the last,
// their grid scrolled a line before and after, slowing down on a long swipe up.
#include "orders/windows/document_swipes.h"
#include "testsupport/test_main.h"

#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace quoteswipes {
// The scrollers run here on a bare table view with the quote kind's own counts, without the quote
// window. Grid::swipe goes through ScrollGridByGesture, while the ranking's finer tests call
// ScrollRankingByGesture directly to see its line scrolls, pauses and stop flag. Expected rows are
// 1-based, the model's are 0-based.
const SalesDocumentKind::Swipes& quoteRows() { return SalesDocumentKind::quote().swipes; }
SwipeCounts rankingCounts() { return DocumentSwipes::counts(*quoteRows().ranking); }

struct Grid {
    // The model is declared before the view, so it is destroyed after the view that points to it.
    QStandardItemModel model;
    QTableView view;
    explicit Grid(int rows) : model(rows, 1)
    {
        view.setModel(&model);
        // Without a current index the row would be -1 and swipe would count from 0 instead of 1.
        view.setCurrentIndex(model.index(0, 0));
    }
    int swipe(const char* gesture, const SwipeCounts& counts)
    {
        bool stop = false;
        ScrollGridByGesture(&view, QString::fromLatin1(gesture), stop, [] {}, counts);
        return view.currentIndex().row() + 1;
    }
};
} // namespace quoteswipes

using namespace quoteswipes;

class TestQuoteSwipes : public QObject {
    Q_OBJECT
private slots:
    void eachListItsRows_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("gestures");
        QTest::addColumn<QString>("rowsAfter"); // 1-based, one per gesture
        QTest::newRow("products 1 -> 17 -> 1") << 0 << 40 << "sgiUp sgiDown" << "17 1";
        // From row 1, 13 on gives 14 and 13 more gives 27, still inside the 30 rows, so the end of
        // the list plays no part.
        QTest::newRow("carriers + 13") << 2 << 30 << "sgiUp sgiUp" << "14 27";
        QTest::newRow("ranking of 10 rows") << 1 << 10 << "sgiUp sgiDown" << "10 1";
        QTest::newRow("another name moves nothing") << 0 << 40 << "sgiLeft" << "1";
    }
    void eachListItsRows()
    {
        QFETCH(int, list);
        QFETCH(int, rows);
        QFETCH(QString, gestures);
        QFETCH(QString, rowsAfter);
        // The order of this array is what the "list" column indexes: 0 products, 1 ranking, 2 the
        // choice list with the carriers.
        const SwipeCounts counts[] = {DocumentSwipes::counts(quoteRows().productList), rankingCounts(),
                                      DocumentSwipes::counts(*quoteRows().choiceList)};
        // One grid serves all gestures of a row, so each swipe starts where the one before it
        // ended.
        Grid g(rows);
        QStringList seen;
        for (const QString& gesture : gestures.split(u' '))
            seen << QString::number(g.swipe(gesture.toLatin1().constData(), counts[list]));
        QCOMPARE(seen.join(u' '), rowsAfter);
    }

    void rankingLinesAndPauses_data()
    {
        QTest::addColumn<int>("startRow"); // 1-based
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("rowAfter");
        QTest::addColumn<QString>("lines"); // the grid's line scrolls, before and after
        QTest::addColumn<QString>("pauses");
        // One pause per step, in milliseconds: an upward swipe slows from 10 to 30 after its
        // eighth step, a downward one keeps 10 for all 16.
        const QString up = QStringLiteral("10 10 10 10 10 10 10 10 30 30 30 30 30 30 30 30");
        const QString down = QStringLiteral("10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10");
        QTest::newRow("up to the end: a line up, then down") << 1 << "sgiUp" << 10 << "up down" << up;
        QTest::newRow("down from the end: two lines down") << 10 << "sgiDown" << 1 << "down down" << down;
    }
    void rankingLinesAndPauses()
    {
        QFETCH(int, startRow);
        QFETCH(QString, gesture);
        QFETCH(int, rowAfter);
        QFETCH(QString, lines);
        QFETCH(QString, pauses);
        Grid g(10);
        g.view.setCurrentIndex(g.model.index(startRow - 1, 0));
        QStringList seenLines, seenPauses;
        // actionTriggered reports line steps asked of the scroll bar, not value changes that
        // follow the current row, so the list holds just the scrolls before and after. Another
        // action is noted by its number and fails the comparison.
        connect(g.view.verticalScrollBar(), &QScrollBar::actionTriggered, this, [&](int action) {
            seenLines << (action == QAbstractSlider::SliderSingleStepSub ? QStringLiteral("up")
                          : action == QAbstractSlider::SliderSingleStepAdd ? QStringLiteral("down")
                                                                           : QString::number(action));
        });
        bool stop = false;
        // The callback notes each pause instead of waiting, so the test spends no real time on
        // them.
        const int steps = DocumentSwipes::ScrollRankingByGesture(&g.view, gesture, stop, rankingCounts(),
                                                                 [&](int ms) { seenPauses << QString::number(ms); });
        // Steps count past the end of the list: nine moves take row 1 to row 10, and the remaining
        // seven leave it there but still pause.
        QCOMPARE(steps, 16);
        QCOMPARE(g.view.currentIndex().row() + 1, rowAfter);
        QCOMPARE(seenLines.join(u' '), lines);
        QCOMPARE(seenPauses.join(u' '), pauses);
    }

    void rankingStopsWhenAsked()
    {
        Grid g(40);
        bool stop = false;
        int pauses = 0;
        const int steps = DocumentSwipes::ScrollRankingByGesture(&g.view, QStringLiteral("sgiUp"), stop, rankingCounts(), [&](int) {
            if (++pauses == 4)
                stop = true;
        });
        // The flag goes up in the fourth pause, yet three steps and row 1 + 3 = 4 are expected:
        // the scroller must look at the flag after pausing and before it moves or counts that
        // step. With 40 rows the end of the list cannot be what stopped it.
        QCOMPARE(steps, 3);
        QCOMPARE(g.view.currentIndex().row() + 1, 4);
        QCOMPARE(DocumentSwipes::ScrollRankingByGesture(&g.view, QStringLiteral("sgiLeft"), stop, rankingCounts(), [](int) {}), 0);
    }
};

KQ_REGISTER_TEST(TestQuoteSwipes, "test_quote_swipes");
#include "test_quote_swipes.moc"
