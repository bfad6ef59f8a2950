/*
 * Checks LikePattern::matches, the matcher for "%" and "_" patterns, in three ways: a table of
 * chosen cases, a comparison with Qt's regular expressions over every short pattern and value, and
 * a run over many long names. likeRegex() translates a pattern and serves as the reference for the
 * first two. The third compares only counts known beforehand, and is there to show that the cost
 * stays bounded.
 */
#include "platform/text/like_pattern.h"
#include "testsupport/test_main.h"

#include <QRegularExpression>
#include <QtTest>

namespace {
// The same pattern as a regular expression, to check the matcher against on many values.
QRegularExpression likeRegex(const QString& pattern)
{
    // Translated character by character: "%" becomes ".*", "_" becomes ".", and the rest is
    // escaped so that it stands for itself. "A%_" gives "A.*.".
    QString re;
    for (QChar c : pattern)
        re += c == u'%' ? QStringLiteral(".*") : c == u'_' ? QStringLiteral(".") : QRegularExpression::escape(QString(c));
    // Anchored at both ends, or "MARIA" would be found inside "MARIANO". The option lets the
    // wildcards match line breaks as well.
    return QRegularExpression(QRegularExpression::anchoredPattern(re), QRegularExpression::DotMatchesEverythingOption);
}

bool byRegex(const QString& value, const QString& pattern)
{
    return likeRegex(pattern).match(value).hasMatch();
}
}

class TestLikePattern : public QObject {
    Q_OBJECT
private slots:
    void matches_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("match");
        QTest::newRow("contains") << "ANA MARIA SILVA" << "%MARIA%" << true;
        QTest::newRow("contains at the start") << "MARIA SILVA" << "%MARIA%" << true;
        QTest::newRow("contains at the end") << "ANA MARIA" << "%MARIA%" << true;
        QTest::newRow("not contained") << "ANA MARTA" << "%MARIA%" << false;
        QTest::newRow("prefix") << "MARIANO" << "MARIA%" << true;
        QTest::newRow("prefix only, no run") << "MARIANO" << "MARIA" << false;
        QTest::newRow("equal") << "12" << "12" << true;
        QTest::newRow("suffix") << "LOJA 12" << "%12" << true;
        QTest::newRow("suffix missing") << "LOJA 123" << "%12" << false;
        QTest::newRow("empty pattern, empty value") << "" << "" << true;
        QTest::newRow("empty pattern") << "A" << "" << false;
        QTest::newRow("percent alone on empty") << "" << "%" << true;
        QTest::newRow("run of percents") << "ABC" << "%%%%" << true;
        QTest::newRow("percents between") << "ABC" << "A%%%C" << true;
        // The pieces must be found one after another: in "CBA" the A is the last character, which
        // leaves nothing for B.
        QTest::newRow("percents, order kept") << "CBA" << "%A%%B%%C%" << false;
        QTest::newRow("underscore one") << "123" << "1_3" << true;
        QTest::newRow("underscore needs one") << "13" << "1_3" << false;
        QTest::newRow("underscore not two") << "1223" << "1_3" << false;
        QTest::newRow("underscores and percent") << "ABCDE" << "_B%_E" << true;
        QTest::newRow("underscore at the end") << "AB" << "A%_" << true;
        // "%" may take nothing but "_" must take one character, so this pattern needs at least
        // two.
        QTest::newRow("underscore past the end") << "A" << "A%_" << false;
        QTest::newRow("quote literal") << "D'AVILA" << "%D'A%" << true;
        QTest::newRow("quote is not any character") << "DXAVILA" << "%D'A%" << false;
        QTest::newRow("double quote literal") << "O \"REI\"" << "%\"REI\"" << true;
        // Taking the first A fails, as the next character is A and not B. The matcher has to let
        // "%" take one more character and try again from the second A.
        QTest::newRow("the last percent steps back") << "AAB" << "%AB" << true;
        QTest::newRow("repeated prefix") << "MAMARIA" << "%MARIA" << true;
        QTest::newRow("case is exact") << "maria" << "%MARIA%" << false;
        QTest::newRow("accented letter") << "JOÃO" << "%ÃO" << true;
    }
    void matches()
    {
        QFETCH(QString, value);
        QFETCH(QString, pattern);
        QFETCH(bool, match);
        QCOMPARE(LikePattern::matches(value, pattern), match);
        QCOMPARE(byRegex(value, pattern), match); // the table itself is right
    }

    // Agrees with the regular expression on every pattern of a small alphabet over many values.
    void agreesWithRegex()
    {
        // Two letters are enough to give repeats and false starts, and keep the number of
        // combinations small.
        const QString alphabet = QStringLiteral("AB%_");
        QStringList patterns{QString()};
        for (int len = 1; len <= 5; ++len) {
            // Gathered apart and added after the loop, since appending to the list being walked
            // would invalidate its iterators.
            QStringList next;
            for (const QString& p : std::as_const(patterns))
                if (p.size() == len - 1)
                    for (QChar c : alphabet)
                        next << p + c;
            // Each round extends only the patterns of the round before, so none is made twice: 1 +
            // 4 + 16 + 64 + 256 + 1024 = 1365 patterns.
            patterns += next;
        }
        QStringList values{QString()};
        for (int len = 1; len <= 6; ++len) {
            QStringList next;
            for (const QString& v : std::as_const(values))
                if (v.size() == len - 1)
                    for (QChar c : QStringLiteral("AB"))
                        next << v + c;
            // 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127 values, so about 173 000 pairs are compared.
            values += next;
        }
        for (const QString& p : std::as_const(patterns)) {
            const QRegularExpression re = likeRegex(p); // compiled once for all the values
            for (const QString& v : std::as_const(values))
                QVERIFY2(LikePattern::matches(v, p) == re.match(v).hasMatch(), qPrintable(v + u' ' + p));
        }
    }

    // Ten "%" over 50 000 names: a matcher that tries every split of the value for each "%"
    // would not end; this one reads each name a few times.
    void tenPercentsOverManyNames()
    {
        QStringList names;
        // Only every thousandth name ends in Z: 0, 1000 and so on up to 49000, which makes the 50
        // expected below.
        for (int i = 0; i < 50000; ++i)
            names << QStringLiteral("MARIA ANA SANTANA DAMASCENA CAMARA ALVARADA %1%2").arg(i).arg(i % 1000 == 0 ? QStringLiteral("Z") : QString());
        // Each name has more than the nine A's asked for, so without the final Z there are very
        // many ways to place them and all of them fail: the costly case for a matcher that goes
        // back over every "%".
        const QString pattern = QStringLiteral("%A%A%A%A%A%A%A%A%A%Z"); // ten "%"
        QCOMPARE(pattern.count(u'%'), 10);
        int found = 0;
        for (const QString& n : std::as_const(names))
            found += LikePattern::matches(n, pattern) ? 1 : 0;
        QCOMPARE(found, 50);
        // and a pattern that matches every name, with the runs doubled
        const QString all = QStringLiteral("%%M%%A%%R%%I%%A%%");
        found = 0;
        for (const QString& n : std::as_const(names))
            found += LikePattern::matches(n, all) ? 1 : 0;
        QCOMPARE(found, 50000);
    }
};

KQ_REGISTER_TEST(TestLikePattern, "test_like_pattern");
#include "test_like_pattern.moc"
