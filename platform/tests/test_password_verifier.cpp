/*
 * Checks how passwords are stored and compared. make() turns a clear text into a salted verifier,
 * and check() compares a typed text with a stored value, which may be a verifier or an older clear
 * text. On a match, check() can also return a replacement for the stored value, and the tests feed
 * that replacement back in to see that it is accepted and asks for no further change.
 */
#include "platform/secrets/password_verifier.h"
#include "testsupport/test_main.h"

#include <QtTest>

using Secrets::PasswordVerifier;

class TestPasswordVerifier : public QObject {
    Q_OBJECT
private slots:
    void verifierIsSaltedAndNeverTheClearText()
    {
        const QString a = PasswordVerifier::make(QStringLiteral("ABC123"));
        const QString b = PasswordVerifier::make(QStringLiteral("ABC123"));
        QVERIFY(PasswordVerifier::isVerifier(a));
        QVERIFY(a != b); // a fresh salt each time
        QVERIFY(!a.contains(QStringLiteral("ABC123")));
        QVERIFY(a.size() <= 128); // fits the widened password column
    }

    void check_data()
    {
        QTest::addColumn<QString>("stored"); // "*" + clear = verifier of clear
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<bool>("upgrade");
        QTest::newRow("verifier, right") << "*SENHA1" << "SENHA1" << true << false;
        QTest::newRow("verifier, wrong") << "*SENHA1" << "SENHA2" << false << false;
        QTest::newRow("verifier, prefix typed") << "*SENHA1" << "SENHA" << false << false;
        QTest::newRow("verifier, case differs") << "*SENHA1" << "senha1" << false << false;
        QTest::newRow("verifier, accents") << "*AÇÃO" << "AÇÃO" << true << false;
        // Clear text still matches, but the match hands back a verifier to store in its place; the
        // wrong texts below get none.
        QTest::newRow("clear legacy, right") << "ABC" << "ABC" << true << true;
        QTest::newRow("clear legacy, wrong") << "ABC" << "ABD" << false << false;
        QTest::newRow("clear legacy, longer typed") << "ABC" << "ABCD" << false << false;
        QTest::newRow("clear legacy, empty typed") << "ABC" << "" << false << false;
        QTest::newRow("clear dots, right") << ".." << ".." << true << true;
    }
    void check()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QFETCH(bool, upgrade);
        // A verifier has a fresh salt each time and cannot be written in the table, so it is made
        // here: "*SENHA1" becomes make("SENHA1").
        if (stored.startsWith(u'*'))
            stored = PasswordVerifier::make(stored.mid(1));
        const PasswordVerifier::Check c = PasswordVerifier::check(stored, typed);
        QCOMPARE(c.matches, matches);
        // A replacement is expected only in the rows that say so, all of them matches against
        // clear text.
        QCOMPARE(!c.replacement.isEmpty(), upgrade);
        if (upgrade) {
            QVERIFY(PasswordVerifier::isVerifier(c.replacement));
            QVERIFY(PasswordVerifier::verify(c.replacement, typed));
            // the replacement is not accepted for another text
            QVERIFY(!PasswordVerifier::check(c.replacement, typed + u'X').matches);
        }
    }

    // Verifiers of other limits (the interactive limits of earlier versions, or stronger ones)
    // still verify; a match hands back a verifier of today's limits, which itself asks for nothing.
    void verifierOfOtherLimitsIsRemade_data()
    {
        QTest::addColumn<qulonglong>("ops");
        QTest::addColumn<qulonglong>("mem");
        QTest::newRow("interactive") << qulonglong(2) << qulonglong(64);
        QTest::newRow("one pass, 8 MiB") << qulonglong(1) << qulonglong(8);
    }
    void verifierOfOtherLimitsIsRemade()
    {
        QFETCH(qulonglong, ops);
        QFETCH(qulonglong, mem);
        // The column is in MiB and the call takes bytes: 64 << 20 is 67108864. The cast comes
        // first so that the shift is done in size_t.
        const QString old = PasswordVerifier::makeWithLimits(QStringLiteral("ABC123"), ops, size_t(mem) << 20);
        QVERIFY(PasswordVerifier::isVerifier(old));
        QVERIFY(!PasswordVerifier::check(old, QStringLiteral("ABC124")).matches);
        // A wrong password must not yield a replacement, or storing it would change the password
        // to the text typed.
        QVERIFY(PasswordVerifier::check(old, QStringLiteral("ABC124")).replacement.isEmpty());
        const PasswordVerifier::Check c = PasswordVerifier::check(old, QStringLiteral("ABC123"));
        QVERIFY(c.matches);
        QVERIFY(PasswordVerifier::isVerifier(c.replacement));
        QVERIFY(c.replacement != old);
        // The replacement must settle: if it asked for another one, the stored value would be
        // rewritten at every check.
        const PasswordVerifier::Check again = PasswordVerifier::check(c.replacement, QStringLiteral("ABC123"));
        QVERIFY(again.matches);
        QVERIFY(again.replacement.isEmpty());
        // The verifier's text gives memory in KiB, hence the shift by 10: a limit of 64 MiB would
        // show as m=65536.
        QVERIFY(PasswordVerifier::make(QStringLiteral("X")).contains(
            QStringLiteral("m=%1,t=%2").arg(PasswordVerifier::memLimit() >> 10).arg(PasswordVerifier::opsLimit())));
    }

    // A stored value that only looks like a verifier (damaged row) never matches anything.
    void damagedVerifierMatchesNothing()
    {
        const QString v = PasswordVerifier::make(QStringLiteral("X"));
        // Only the last four characters are cut, so the start still looks like a verifier.
        const QString damaged = v.left(v.size() - 4);
        QVERIFY(!PasswordVerifier::check(damaged, QStringLiteral("X")).matches);
        // Typing the damaged text itself must fail too: a value that looks like a verifier may not
        // fall back to the clear text comparison, where equal texts match.
        QVERIFY(!PasswordVerifier::check(damaged, damaged).matches);
    }
};

KQ_REGISTER_TEST(TestPasswordVerifier, "test_password_verifier");
#include "test_password_verifier.moc"
