// Swipes on the quote window's lists: the product list of 40 goes from its first row to its
// 17th and back, the look-up's carriers 13 rows on, the best sellers of 10 rows to the last.
#include "quotes/quote_swipes.h"
#include "testsupport/test_main.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace quoteswipes {
struct Grid {
    QStandardItemModel model;
    QTableView view;
    explicit Grid(int rows) : model(rows, 1)
    {
        view.setModel(&model);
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
        const SwipeCounts counts[] = {QuoteSwipes::products, QuoteSwipes::ranking, QuoteSwipes::lookup};
        Grid g(rows);
        QStringList seen;
        for (const QString& gesture : gestures.split(u' '))
            seen << QString::number(g.swipe(gesture.toLatin1().constData(), counts[list]));
        QCOMPARE(seen.join(u' '), rowsAfter);
    }
};

KQ_REGISTER_TEST(TestQuoteSwipes, "test_quote_swipes");
#include "test_quote_swipes.moc"
