/*
 * Runs PatternFilter through a table of pattern, value and expected result. A % stands for any run
 * of characters, the empty one included, a _ for exactly one, and the rest is compared literally
 * and by case. Without a % at its start or end, a pattern is anchored there. Two more slots cover
 * containing(), which sets a text between two %, and a long value under many wildcards.
 */
#include "testsupport/test_main.h"
#include "platform/text/pattern_filter.h"

#include <QTest>

// The in-memory LIKE of the look-ups.
class PatternFilterTest : public QObject {
    Q_OBJECT
private slots:
    void matches_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("match");
        QTest::newRow("equal code") << "12" << "12" << true;
        QTest::newRow("code not inside 112") << "12" << "112" << false;
        QTest::newRow("code not inside 120") << "12" << "120" << false;
        QTest::newRow("prefix wildcard") << "1%" << "120" << true;
        QTest::newRow("prefix wildcard other") << "1%" << "212" << false;
        QTest::newRow("contains") << "%SILVA%" << "JOSE DA SILVA LTDA" << true;
        QTest::newRow("contains at start") << "%JOSE%" << "JOSE" << true;
        QTest::newRow("contains missing") << "%SOUZA%" << "JOSE DA SILVA" << false;
        QTest::newRow("case sensitive") << "%silva%" << "SILVA" << false;
        QTest::newRow("everything with a name") << "%%" << "" << true;
        QTest::newRow("one character") << "%M_RIA%" << "ANA MARIA" << true;
        QTest::newRow("underscore needs one") << "%MARIA_%" << "ANA MARIA" << false;
        QTest::newRow("typed percent inside") << "%MA%IA%" << "MARCIA" << true;
        QTest::newRow("pieces in order") << "%IA%MA%" << "MARCIA" << false;
        QTest::newRow("quote literal") << "%D'AVILA%" << "BAR D'AVILA" << true;
        QTest::newRow("quote not a wildcard") << "%D'AVILA%" << "BAR DAVILA" << false;
        QTest::newRow("tail anchored") << "%LTDA" << "LTDA ME" << false;
        // The head AB and the tail BA need four characters; ABA has three, and its B cannot serve
        // both.
        QTest::newRow("head and tail overlap") << "AB%BA" << "ABA" << false;
        QTest::newRow("head and tail") << "AB%BA" << "ABBA" << true;
        // The only AB has to be the tail, which leaves nothing for the middle piece.
        QTest::newRow("middle does not eat tail") << "%AB%AB" << "AB" << false;
        QTest::newRow("greedy leftmost middle") << "%A%A%A%" << "BANANA" << true;
        QTest::newRow("accented") << "%AÇÃO%" << "CONSTRUÇÃO E AÇÃO" << true;
    }
    void matches()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(bool, match);
        QCOMPARE(PatternFilter(pattern).matches(value), match);
    }

    void containingWrapsText()
    {
        QVERIFY(PatternFilter::containing(QStringLiteral("AR")).matches(u"MARIA"));
        QCOMPARE(PatternFilter::containing(QStringLiteral("A")).pattern(), QStringLiteral("%A%"));
    }

    // Many wildcards against a long value stay one pass per piece.
    void noBacktracking()
    {
        const QString value = QString(20000, u'A') + u'B';
        QString pattern;
        for (int i = 0; i < 200; ++i)
            pattern += QStringLiteral("%A");
        pattern += QStringLiteral("%C%");
        // All 200 A pieces are found before the C is missed, the case where retrying other
        // positions would explode.
        QVERIFY(!PatternFilter(pattern).matches(value));
        // Chopping "%C%" and adding B makes the last piece a tail "AB", which the value ends with.
        QVERIFY(PatternFilter(pattern.chopped(3) + QStringLiteral("B")).matches(value));
    }
};

KQ_REGISTER_TEST(PatternFilterTest, "test_pattern_filter");
#include "test_pattern_filter.moc"
