/*
 * Compares a search that keeps earlier results with a plain scan of the same eleven values. The
 * patterns of one sequence go through a single NarrowingSearch, whose state carries over from one
 * call to the next, and after each pattern its rows must equal those found by testing every value.
 * Counting the calls of the predicate shows how much work the kept results save. A separate case
 * covers the packed storage of texts.
 */
#include "testsupport/test_main.h"
#include "platform/text/pattern_filter.h"
#include "platform/text/row_search.h"

#include <QTest>

namespace {
// The index in this list is the row number. The values include an empty text and some holding a
// literal percent or underscore.
const QStringList& rowSearchValues()
{
    static const QStringList v = {QStringLiteral("MARIA SILVA"), QStringLiteral("ANA MARIA"),   QStringLiteral("MARCIA"),
                                  QStringLiteral("MARIO"),       QStringLiteral("JOSE MARIANO"), QStringLiteral(""),
                                  QStringLiteral("12"),          QStringLiteral("123"),          QStringLiteral("1203"),
                                  QStringLiteral("MA%RIA"),      QStringLiteral("AMARIA_")};
    return v;
}

// The expected result, with rows in ascending order. For "%MARI%" it is 0, 1, 3, 4 and 10. The
// vectors are compared element by element, so the search must keep this order too.
std::vector<int> rowSearchEveryRow(const QString& pattern)
{
    const PatternFilter f(pattern);
    std::vector<int> out;
    for (int i = 0; i < rowSearchValues().size(); ++i)
        if (f.matches(rowSearchValues().at(i)))
            out.push_back(i);
    return out;
}
}

// The kept results of a typed search: every pattern typed after another gives the rows a test
// of every row gives, whether it was narrowed from a kept result, taken back or tested anew.
class RowSearchTest : public QObject {
    Q_OBJECT
private slots:
    void sameRowsAsEveryRowTested_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("keys then Backspace") << QStringList{"%%", "%M%", "%MA%", "%MAR%", "%MARI%", "%MARIA%", "%MARI%", "%MAR%"};
        // "%MAC%" matches no row, as MARCIA has an R in between. The "%MA%" after it must still
        // give all its rows, not a narrowing of that empty result.
        QTest::newRow("Backspace then another key") << QStringList{"%M%", "%MA%", "%MAR%", "%MA%", "%MAC%", "%MA%", "%MAR%"};
        QTest::newRow("a wildcard typed") << QStringList{"%MA%", "%MA%%", "%MA%I%", "%MA%IA%", "%MA%I%", "%MA_%", "%MA_I%"};
        QTest::newRow("one character wildcard not a run") << QStringList{"%A_%", "%A%", "%A_I%", "%A__%"};
        // Without wildcards a longer text is no subset of a shorter one: "12" keeps row 6 only,
        // while "123" matches row 7, which would be lost by narrowing.
        QTest::newRow("exact codes do not narrow") << QStringList{"12", "123", "12", "1%", "12%", "120%", "1203", "12"};
        QTest::newRow("a text that does not lengthen") << QStringList{"%MARIA%", "%ANA%", "%ANA M%", "%SILVA%"};
        QTest::newRow("a percent in the text") << QStringList{"%MA%", "%MA%R%", "%MA%RIA%", "%A%"};
    }
    void sameRowsAsEveryRowTested()
    {
        QFETCH(QStringList, typed);
        NarrowingSearch search;
        for (const QString& pattern : typed) {
            const PatternFilter f(pattern);
            int tested = 0;
            const std::vector<int>& rows = search.rows(pattern, int(rowSearchValues().size()), [&](int i) {
                ++tested;
                return f.matches(rowSearchValues().at(i));
            });
            QCOMPARE(rows, rowSearchEveryRow(pattern));
            QVERIFY(tested <= rowSearchValues().size());
        }
    }

    // A lengthened text tests only the rows the shorter one kept; a Backspace tests none.
    void narrowsAndTakesBack()
    {
        NarrowingSearch search;
        const int count = int(rowSearchValues().size());
        int tested = 0;
        // The lambda returns the vector by value, so a result does not depend on later calls. The
        // counter restarts on each run.
        auto run = [&](const QString& pattern) {
            const PatternFilter f(pattern);
            tested = 0;
            return search.rows(pattern, count, [&](int i) {
                ++tested;
                return f.matches(rowSearchValues().at(i));
            });
        };
        run(QStringLiteral("%MA%"));
        QCOMPARE(tested, count);
        const std::vector<int> ma = rowSearchEveryRow(QStringLiteral("%MA%"));
        run(QStringLiteral("%MAR%"));
        // "%MA%" keeps 7 of the 11 rows, so "%MAR%" costs 7 tests.
        QCOMPARE(tested, int(ma.size()));
        QCOMPARE(run(QStringLiteral("%MA%")), ma);
        QCOMPARE(tested, 0);
        // Clearing drops the kept results, so the same pattern tests all 11 rows again.
        search.clear();
        run(QStringLiteral("%MA%"));
        QCOMPARE(tested, count);
    }

    // The empty text in the middle must take an index of its own, or JOSE would move from 2 to 1.
    void packedTexts()
    {
        PackedTexts t;
        t.append(u"MARIA");
        t.append(u"");
        t.append(u"JOSE");
        QCOMPARE(t.size(), 3);
        QCOMPARE(t.text(0), QStringLiteral("MARIA"));
        QVERIFY(t.at(1).isEmpty());
        QCOMPARE(t.text(2), QStringLiteral("JOSE"));
    }
};

KQ_REGISTER_TEST(RowSearchTest, "test_row_search");
#include "test_row_search.moc"
