/*
 * Checks shared building blocks: the settings file and its permissions, CPF and CNPJ validity, CEP
 * formatting, fixed-point money, Windows-1252 text, and paths and file names. The table-driven
 * tests take inputs and expected results from a slot of the same name ending in _data, so a new
 * case there is usually just a new row. Money gets the closest look, with rounding ties under two
 * rules and results on either side of the 64-bit limit. The settings and path tests each point
 * KALUMETQUIB_ROOT at a temporary directory before calling the code, which changes the environment
 * of the whole process while they run.
 */
#include "platform/core/app_paths.h"
#include "platform/core/app_settings.h"
#include "platform/core/money.h"
#include "platform/core/shared_routines.h"
#include "platform/text/cp1252.h"
#include "testsupport/cnpj_cases.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

// Qt Test calls the private slots in the order they are declared. A _data slot fills a table
// first, then its namesake runs once per row and picks up the columns by name through QFETCH, so
// column names and types must agree between the two. A failed check returns from the slot at once,
// so later lines may rely on earlier ones having held.
class TestCore : public QObject {
    Q_OBJECT
private slots:
    // The settings file may hold the database password: written 0600, and one readable by
    // other users is reported.
    void settingsFileIsOwnerOnly()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing; the end of the test needs that difference to put the environment back as it
        // was.
        const QByteArray oldRoot = qgetenv("KALUMETQUIB_ROOT");
        // The root must be redirected before the first AppSettings call, or the test would read
        // and write the settings of the real root.
        qputenv("KALUMETQUIB_ROOT", QFile::encodeName(dir.path()));
        const QString path = dir.filePath(QStringLiteral("kalumetquib.ini"));
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // QFile::permissions also reports what the current user may do, as the User flags, beside
        // the owner, group and other bits. They are masked out so the result can be compared with
        // plain owner read and write.
        const auto permsOf = [&] {
            return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser
                                                | QFileDevice::ExeUser);
        };

        // A missing file exposes nothing, so there is no warning; the first setValue below is what
        // creates it.
        QVERIFY(AppSettings::exposureWarning().isEmpty());   // no file yet
        AppSettings::setValue(QString::fromLatin1(AppSettings::kDbPassword), QStringLiteral("s3cr3t"));
        QCOMPARE(permsOf(), ownerOnly);
        QVERIFY(AppSettings::exposureWarning().isEmpty());
        // The default passed is empty, so a lost value would show up as a mismatch instead of
        // being covered by the default.
        QCOMPARE(AppSettings::value(QString::fromLatin1(AppSettings::kDbPassword), {}), QStringLiteral("s3cr3t"));

        // A file left 0644 (copied in, or written before) gets the warning, naming it.
        QVERIFY(QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        // The warning is worked out from the permissions the file has now: the same call was
        // silent before they were widened. Its text is user-facing Portuguese and must keep both
        // the native path and the phrase checked below.
        const QString warning = AppSettings::exposureWarning();
        QVERIFY(warning.contains(QDir::toNativeSeparators(path)));
        QVERIFY(warning.contains(QStringLiteral("outros usuários")));
        // The next write leaves it owner-only again, keeping what it held.
        AppSettings::setValue(QString::fromLatin1(AppSettings::kDbUser), QStringLiteral("AGENCIA"));
        QCOMPARE(permsOf(), ownerOnly);
        QVERIFY(AppSettings::exposureWarning().isEmpty());
        // Writing the user name must not drop the password stored earlier: a write that replaced
        // the file with just the new key would fail here.
        QCOMPARE(AppSettings::value(QString::fromLatin1(AppSettings::kDbPassword), {}), QStringLiteral("s3cr3t"));

        if (oldRoot.isNull())
            qunsetenv("KALUMETQUIB_ROOT");
        else
            qputenv("KALUMETQUIB_ROOT", oldRoot);
    }

    void cpf_data()
    {
        // For 529.982.247 the first check digit comes from the sum 295, and 2950 mod 11 is 2; the
        // second from the sum 347, and 3470 mod 11 is 5. The valid ending is therefore 25, and the
        // two wrong-digit rows change one of these digits each.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("masked valid") << "529.982.247-25" << true;
        QTest::newRow("plain valid") << "52998224725" << true;
        QTest::newRow("wrong second digit") << "529.982.247-24" << false;
        QTest::newRow("wrong first digit") << "52998224735" << false;
        // Eleven equal digits satisfy the check-digit arithmetic, so these two rows need a refusal
        // of their own.
        QTest::newRow("all ones") << "111.111.111-11" << false;
        QTest::newRow("all ones plain") << "11111111111" << false;
        // The masked zeros count as a field left empty and pass, while the same eleven zeros
        // without the mask are refused. The two rows together pin that the mask matters here, so
        // stripping it first and then judging the digits would break one of them.
        QTest::newRow("empty mask value") << "000.000.000-00" << true;
        QTest::newRow("zeros plain") << "00000000000" << false;
        QTest::newRow("blank mask") << "   .   .   -  " << false;
        QTest::newRow("letters") << "5299822472a" << false;
        QTest::newRow("short") << "5299822472" << false;
        // Text after the eleventh digit does not spoil a valid number, yet a letter in the place
        // of the last digit does, as the "letters" row shows.
        QTest::newRow("extra chars ignored") << "52998224725xyz" << true;
        QTest::newRow("empty") << "" << false;
    }
    void cpf()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsValidCpf(text), valid);
    }

    void cnpj_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("masked valid") << "11.222.333/0001-81" << true;
        QTest::newRow("plain valid") << "11222333000181" << true;
        QTest::newRow("wrong digit") << "11.222.333/0001-80" << false;
        // The punctuation of a masked CNPJ is checked too: the digits here are those of the valid
        // row, and just the separator before 0001 differs.
        QTest::newRow("dot for slash") << "11.222.333.0001-81" << false;
        QTest::newRow("empty mask") << "  .   .   /    -  " << false;
        // Unlike the CPF, fourteen plain zeros are accepted.
        QTest::newRow("fourteen zeros") << "00000000000000" << true;
        // This fails on arithmetic alone: twelve ones give a weighted sum of 58, which leaves 3
        // modulo 11, so the first check digit would have to be 8 and not 1.
        QTest::newRow("repeated ones") << "11111111111111" << false;
        QTest::newRow("other length") << "1122233300018" << false;
        QTest::newRow("letter in a check digit") << "1122233300018A" << false;
        // Adds further rows to the table being built, so it has to come after the columns and
        // supply the same two, text and valid.
        kqtest::addCnpjCaseRows();
    }
    void cnpj()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsValidCnpj(text), valid);
    }

    void formatCep_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // The result has the form 00.000-000. Input that does not yield a usable number gives
        // zeros in that form, not an empty text or an error.
        QTest::newRow("masked") << "89201-100" << "89.201-100";
        // A leading zero lost by storing the code as a number is put back: 1310100 becomes
        // 01310100 before the separators go in.
        QTest::newRow("seven digits") << "1310100" << "01.310-100";
        QTest::newRow("empty") << "" << "00.000-000";
        QTest::newRow("partly filled mask") << "89201-1  " << "00.000-000";
        // Digits past the eighth are dropped from the right, so 123456789 gives 12345678. The
        // eleven-digit row further down gives zeros instead, because its value does not fit 32
        // bits.
        QTest::newRow("nine digits keep eight") << "123456789" << "12.345-678";
        QTest::newRow("already formatted") << "89.201-100" << "89.201-100";
        QTest::newRow("leading blanks") << "  89201100" << "89.201-100";
        QTest::newRow("letters") << "8920A100" << "00.000-000";
        QTest::newRow("beyond 32 bits") << "99999999999" << "00.000-000";
    }
    void formatCep()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(FormatCep(text), shown);
    }

    void padRight()
    {
        QCOMPARE(PadRight("abc", 5), QString("abc  "));
        // The width is a minimum: a text longer than it comes back whole, not cut.
        QCOMPARE(PadRight("abc", 2), QString("abc"));
    }

    // The figures the operations held before each named its rounding: halves away from zero.
    void money_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("result");
        QTest::newRow("add") << "0,1" << "0,2" << "+" << "0,3000";
        // The exact product is 0,00025, halfway between 0,0002 and 0,0003 at the four places kept;
        // the next row mirrors it below zero, so the tie moves away from zero and not simply
        // upwards.
        QTest::newRow("mul rounds half away") << "0,0005" << "0,5" << "*" << "0,0003";
        QTest::newRow("mul negative") << "-0,0005" << "0,5" << "*" << "-0,0003";
        QTest::newRow("div") << "10" << "3" << "/" << "3,3333";
        // Division by zero yields zero instead of raising an error, so callers get no signal that
        // the divisor was empty.
        QTest::newRow("div by zero") << "10" << "0" << "/" << "0,0000";
        QTest::newRow("percent") << "1.234,56" << "7,5" << "%" << "92,5920";
        // The exact product is 123469134,798912, cut to four places without losing any of the
        // leading digits.
        QTest::newRow("large product exact") << "123.456.789,12" << "1,0001" << "*" << "123.469.134,7989";
    }
    void money()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, op);
        QFETCH(QString, result);
        bool oka = false, okb = false;
        // Money::parse takes the Brazilian form, with dots between thousands and a comma before
        // the decimals; parseMachine, used in the later tables, takes a plain decimal point.
        const Money x = Money::parse(a, &oka), y = Money::parse(b, &okb);
        QVERIFY(oka && okb);
        constexpr auto away = Money::Rounding::HalfAwayFromZero;
        Money r;
        if (op == "+") r = x + y;
        else if (op == "*") r = x.times(y, away);
        else if (op == "/") r = x.dividedBy(y, away);
        else r = x.percent(y, away);
        QCOMPARE(r.toString(4), result);
    }
    void moneyEdges()
    {
        // The flag starts true so that the check proves parse cleared it; starting from false, a
        // parse that left it alone would pass too.
        bool ok = true;
        Money::parse("12a", &ok);
        QVERIFY(!ok);
        QCOMPARE(Money::parseMachine("1234.5").toString(2), QString("1.234,50"));
        QCOMPARE(Money::fromDouble(100000.01f == 0 ? 0 : 100000.01).toString(2), QString("100.000,01"));
        // At two places 2,345 is an exact tie, and the negative one goes to -2,35, the same
        // distance from zero.
        QCOMPARE(Money::parse("2,345").rounded(2, Money::Rounding::HalfAwayFromZero).toString(2), QString("2,35"));
        QCOMPARE(Money::parse("-2,345").rounded(2, Money::Rounding::HalfAwayFromZero).toString(2), QString("-2,35"));
    }

    // Each rounding step under each rule, halves and negatives, against the exact decimal
    // worked by Python's decimal module (fixtures/money_rounding_cases.py prints these rows).
    void moneyRounding_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b"); // the other operand, or the places kept
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("expected");
    // Rows come in pairs, one per rule. The rules part where the exact result is a tie and the
    // digit before it is even: 0.0005 times 0.5 is 0.00025, which goes to 0.0002 under half-even
    // and to 0.0003 away from zero.
    QTest::newRow("times 0.0005 0.5 even") << "times" << "0.0005" << "0.5" << "even" << "0.0002";
    QTest::newRow("times 0.0005 0.5 away") << "times" << "0.0005" << "0.5" << "away" << "0.0003";
    QTest::newRow("times -0.0005 0.5 even") << "times" << "-0.0005" << "0.5" << "even" << "-0.0002";
    QTest::newRow("times -0.0005 0.5 away") << "times" << "-0.0005" << "0.5" << "away" << "-0.0003";
    // Here the tie follows an odd digit, 0.00075, so both rules reach 0.0008.
    QTest::newRow("times 0.0015 0.5 even") << "times" << "0.0015" << "0.5" << "even" << "0.0008";
    QTest::newRow("times 0.0015 0.5 away") << "times" << "0.0015" << "0.5" << "away" << "0.0008";
    QTest::newRow("times -0.0015 0.5 even") << "times" << "-0.0015" << "0.5" << "even" << "-0.0008";
    QTest::newRow("times -0.0015 0.5 away") << "times" << "-0.0015" << "0.5" << "away" << "-0.0008";
    QTest::newRow("times 0.0003 0.5 even") << "times" << "0.0003" << "0.5" << "even" << "0.0002";
    QTest::newRow("times 0.0003 0.5 away") << "times" << "0.0003" << "0.5" << "away" << "0.0002";
    QTest::newRow("times 2.5 0.0001 even") << "times" << "2.5" << "0.0001" << "even" << "0.0002";
    QTest::newRow("times 2.5 0.0001 away") << "times" << "2.5" << "0.0001" << "away" << "0.0003";
    QTest::newRow("times 123456789.12 1.0001 even") << "times" << "123456789.12" << "1.0001" << "even" << "123469134.7989";
    QTest::newRow("times 123456789.12 1.0001 away") << "times" << "123456789.12" << "1.0001" << "away" << "123469134.7989";
    QTest::newRow("times -7.0003 3.3333 even") << "times" << "-7.0003" << "3.3333" << "even" << "-23.3341";
    QTest::newRow("times -7.0003 3.3333 away") << "times" << "-7.0003" << "3.3333" << "away" << "-23.3341";
    // The tie 0.00005 has zero as its even neighbour, so half-even loses the amount entirely while
    // the other rule keeps the smallest unit.
    QTest::newRow("dividedBy 0.0001 2 even") << "dividedBy" << "0.0001" << "2" << "even" << "0.0000";
    QTest::newRow("dividedBy 0.0001 2 away") << "dividedBy" << "0.0001" << "2" << "away" << "0.0001";
    QTest::newRow("dividedBy 0.0003 -2 even") << "dividedBy" << "0.0003" << "-2" << "even" << "-0.0002";
    QTest::newRow("dividedBy 0.0003 -2 away") << "dividedBy" << "0.0003" << "-2" << "away" << "-0.0002";
    QTest::newRow("dividedBy -0.0005 2 even") << "dividedBy" << "-0.0005" << "2" << "even" << "-0.0002";
    QTest::newRow("dividedBy -0.0005 2 away") << "dividedBy" << "-0.0005" << "2" << "away" << "-0.0003";
    QTest::newRow("dividedBy 10 3 even") << "dividedBy" << "10" << "3" << "even" << "3.3333";
    QTest::newRow("dividedBy 10 3 away") << "dividedBy" << "10" << "3" << "away" << "3.3333";
    QTest::newRow("dividedBy -20 3 even") << "dividedBy" << "-20" << "3" << "even" << "-6.6667";
    QTest::newRow("dividedBy -20 3 away") << "dividedBy" << "-20" << "3" << "away" << "-6.6667";
    QTest::newRow("dividedBy 1 0.0008 even") << "dividedBy" << "1" << "0.0008" << "even" << "1250.0000";
    QTest::newRow("dividedBy 1 0.0008 away") << "dividedBy" << "1" << "0.0008" << "away" << "1250.0000";
    QTest::newRow("percent 0.0001 50 even") << "percent" << "0.0001" << "50" << "even" << "0.0000";
    QTest::newRow("percent 0.0001 50 away") << "percent" << "0.0001" << "50" << "away" << "0.0001";
    QTest::newRow("percent 0.0003 50 even") << "percent" << "0.0003" << "50" << "even" << "0.0002";
    QTest::newRow("percent 0.0003 50 away") << "percent" << "0.0003" << "50" << "away" << "0.0002";
    QTest::newRow("percent -0.0003 50 even") << "percent" << "-0.0003" << "50" << "even" << "-0.0002";
    QTest::newRow("percent -0.0003 50 away") << "percent" << "-0.0003" << "50" << "away" << "-0.0002";
    QTest::newRow("percent 1234.56 7.5 even") << "percent" << "1234.56" << "7.5" << "even" << "92.5920";
    QTest::newRow("percent 1234.56 7.5 away") << "percent" << "1234.56" << "7.5" << "away" << "92.5920";
    QTest::newRow("percent 0.0025 10 even") << "percent" << "0.0025" << "10" << "even" << "0.0002";
    QTest::newRow("percent 0.0025 10 away") << "percent" << "0.0025" << "10" << "away" << "0.0003";
    // Not a tie: the exact value is -12.3437655, so both rules must agree on the nearest figure.
    QTest::newRow("percent -99.99 12.345 even") << "percent" << "-99.99" << "12.345" << "even" << "-12.3438";
    QTest::newRow("percent -99.99 12.345 away") << "percent" << "-99.99" << "12.345" << "away" << "-12.3438";
    QTest::newRow("rounded 2.345 2 even") << "rounded" << "2.345" << "2" << "even" << "2.3400";
    QTest::newRow("rounded 2.345 2 away") << "rounded" << "2.345" << "2" << "away" << "2.3500";
    QTest::newRow("rounded -2.345 2 even") << "rounded" << "-2.345" << "2" << "even" << "-2.3400";
    QTest::newRow("rounded -2.345 2 away") << "rounded" << "-2.345" << "2" << "away" << "-2.3500";
    QTest::newRow("rounded 2.355 2 even") << "rounded" << "2.355" << "2" << "even" << "2.3600";
    QTest::newRow("rounded 2.355 2 away") << "rounded" << "2.355" << "2" << "away" << "2.3600";
    QTest::newRow("rounded -2.355 2 even") << "rounded" << "-2.355" << "2" << "even" << "-2.3600";
    QTest::newRow("rounded -2.355 2 away") << "rounded" << "-2.355" << "2" << "away" << "-2.3600";
    QTest::newRow("rounded 2.5 0 even") << "rounded" << "2.5" << "0" << "even" << "2.0000";
    QTest::newRow("rounded 2.5 0 away") << "rounded" << "2.5" << "0" << "away" << "3.0000";
    QTest::newRow("rounded 3.5 0 even") << "rounded" << "3.5" << "0" << "even" << "4.0000";
    QTest::newRow("rounded 3.5 0 away") << "rounded" << "3.5" << "0" << "away" << "4.0000";
    QTest::newRow("rounded -2.5 0 even") << "rounded" << "-2.5" << "0" << "even" << "-2.0000";
    QTest::newRow("rounded -2.5 0 away") << "rounded" << "-2.5" << "0" << "away" << "-3.0000";
    // Just over the half, so half-even must round up although the digit before it is even. Looking
    // at the third decimal alone would wrongly treat this as a tie.
    QTest::newRow("rounded 2.3451 2 even") << "rounded" << "2.3451" << "2" << "even" << "2.3500";
    QTest::newRow("rounded 2.3451 2 away") << "rounded" << "2.3451" << "2" << "away" << "2.3500";
    }
    void moneyRounding()
    {
        QFETCH(QString, op);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, rule);
        QFETCH(QString, expected);
        const Money x = Money::parseMachine(a), y = Money::parseMachine(b);
        const auto r = rule == u"even" ? Money::Rounding::HalfEven : Money::Rounding::HalfAwayFromZero;
        Money got;
        if (op == u"times") got = x.times(y, r);
        else if (op == u"dividedBy") got = x.dividedBy(y, r);
        else if (op == u"percent") got = x.percent(y, r);
        else got = x.rounded(b.toInt(), r);
        // Comparing the raw counts avoids toString, whose own formatting could hide a difference.
        QCOMPARE(got.raw(), Money::parseMachine(expected).raw());
    }

    // A result beyond the 64-bit count is refused, never wrapped; at the edge it still holds.
    void moneyOverflow_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("refused");
        // Each operation gets two rows, one that must throw MoneyOverflow and one as close to the
        // limit as the test goes, which must not.
        for (const char* op : {"+", "-", "neg", "*n", "times", "dividedBy", "percent", "rounded", "fromInt", "fromDouble"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 past the edge").arg(QLatin1String(op)))) << QString::fromLatin1(op) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 at the edge").arg(QLatin1String(op)))) << QString::fromLatin1(op) << false;
        }
    }
    void moneyOverflow()
    {
        QFETCH(QString, op);
        QFETCH(bool, refused);
        constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
        constexpr std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
        const Money max = Money::fromRaw(top), min = Money::fromRaw(bottom);
        // The smallest raw unit when a refusal is wanted, zero otherwise, so the same addition or
        // subtraction serves both rows.
        const Money one = Money::fromRaw(refused ? 1 : 0);
        // The operations that take a rounding rule must refuse under both rules; for the others
        // the second pass simply repeats the first.
        for (const auto r : {Money::Rounding::HalfEven, Money::Rounding::HalfAwayFromZero}) {
            const auto run = [&] {
                if (op == u"+") return max + one;
                if (op == u"-") return min - one;
                // The 64-bit minimum has no positive counterpart, so negating it must be refused;
                // one raw unit above it negates exactly to the maximum.
                if (op == u"neg") return -(refused ? min : min + Money::fromRaw(1));
                // Half the maximum, rounded down, doubles to one below the maximum; one more
                // doubles to 2 to the power 63, which no longer fits.
                if (op == u"*n") return Money::fromRaw(top / 2 + (refused ? 1 : 0)) * 2;
                if (op == u"times") return max.times(Money::parse(refused ? "1,0001" : "1"), r);
                if (op == u"dividedBy") return max.dividedBy(Money::parse(refused ? "0,9999" : "1"), r);
                if (op == u"percent") return max.percent(Money::fromInt(refused ? 101 : 100), r);
                // the last whole unit below the top goes up past it
                if (op == u"rounded") return Money::fromRaw(refused ? top : top / 10 * 10).rounded(3, r);
                if (op == u"fromInt") return Money::fromInt(top / Money::kScale + (refused ? 1 : 0));
                // With four decimal places, 1e15 needs a raw count of 1e19, above the limit of
                // about 9.22e18, while 9e14 needs 9e18 and fits.
                return Money::fromDouble(refused ? 1e15 : 9e14);
            };
            // The edge rows check that no exception comes out; the value itself is not compared.
            if (refused)
                QVERIFY_THROWS_EXCEPTION(MoneyOverflow, run());
            else
                run();
        }
    }

    void cp1252RoundTrip()
    {
        const QString t = QString::fromUtf8("ação € “aspas” — Ÿ");
        bool ok = false;
        const QByteArray b = cp1252::encode(t, &ok);
        QVERIFY(ok);
        QCOMPARE(b.at(1), char(0xE7));  // ç
        QCOMPARE(b.at(2), char(0xE3));  // ã
        QCOMPARE(cp1252::decode(b), t);
        // The 256 byte values, including the few that Windows-1252 leaves unassigned, must come
        // back from a decode and encode unchanged, so decoding may not fold two bytes into one
        // character.
        QByteArray all;
        for (int i = 0; i < 256; ++i) all.append(char(i));
        QCOMPARE(cp1252::encode(cp1252::decode(all)), all);
    }
    void cp1252Nearest()
    {
        // A letter outside the code page falls back to its unaccented base letter when it has one.
        QCOMPARE(cp1252::nearest(QString::fromUtf8("Ștefan ă")), QString("Stefan a"));
        QString refused;
        // The character with no near equivalent is reported once although it occurs twice in the
        // text.
        cp1252::nearest(QString::fromUtf8("a ≤ b ≤ c"), &refused);
        QCOMPARE(refused, QString::fromUtf8("≤"));
        QVERIFY(cp1252::refusalMessage(QString::fromUtf8("ação")).isEmpty());
        QVERIFY(!cp1252::refusalMessage(QString::fromUtf8("≤")).isEmpty());
        bool ok = true;
        // Encoding still returns bytes on failure, with a question mark in place of the character,
        // so the flag is the only sign of the loss.
        QCOMPARE(cp1252::encode(QString::fromUtf8("x≤"), &ok), QByteArray("x?"));
        QVERIFY(!ok);
        // Latin letters are their own bytes; an empty text stays an empty text (a null one
        // would be written as NULL).
        QCOMPARE(cp1252::nearest(QString::fromUtf8("ação")), QString::fromUtf8("ação"));
        // The flag is still false from the refused text above, so this also proves that encode
        // sets it on success.
        QCOMPARE(cp1252::encode(QString::fromUtf8("ação"), &ok), QByteArray("a\xE7\xE3o"));
        QVERIFY(ok);
        QVERIFY(!cp1252::nearest(QString()).isNull());
        QVERIFY(!cp1252::encode(QString()).isNull());
    }

    void paths()
    {
        QTemporaryDir tmp;
        qputenv("KALUMETQUIB_ROOT", tmp.path().toUtf8());
        QDir(tmp.path()).mkpath("DadosFB");
        QFile f(tmp.path() + "/DadosFB/kalmetquib_fb.fdb");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Windows paths under the root map to it, existing names found ignoring case.
        QCOMPARE(AppPaths::toNative("C:\\RepQuib\\DadosFB\\KALMETQUIB_FB.FDB"), f.fileName());
        // The directory exists and takes its real spelling; the file does not, so its name stays
        // as given and can be used to create it.
        QCOMPARE(AppPaths::toNative("c:/repquib/dadosfb/Novo.fdb"), tmp.path() + "/DadosFB/Novo.fdb");
        // Asked before and after a directory named Ftp is created: the first answer keeps the
        // given spelling, the second follows the disk, so the lookup may not remember the earlier
        // result.
        QCOMPARE(AppPaths::underRoot("FTP"), tmp.path() + "/FTP");
        QDir(tmp.path()).mkpath("Ftp");
        QCOMPARE(AppPaths::underRoot("FTP"), tmp.path() + "/Ftp");
        QVERIFY(AppPaths::isServerPath("server:/data/x.fdb"));
        QVERIFY(AppPaths::isServerPath("localhost/3051:/data/x.fdb"));
        // A drive letter is followed by a colon just like a host name, so a single letter must not
        // be taken for a server.
        QVERIFY(!AppPaths::isServerPath("C:\\RepQuib\\x.fdb"));
        // A server path names a file on another machine and passes through untouched.
        QCOMPARE(AppPaths::toNative("localhost/3051:/data/x.fdb"), QString("localhost/3051:/data/x.fdb"));
        qunsetenv("KALUMETQUIB_ROOT");
    }
    void safeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::newRow("plain") << "Cliente X.pdf" << "Cliente X.pdf";
        // Separators become underscores, then leading dots go: ../../etc/passwd turns into
        // .._.._etc_passwd and then _.._etc_passwd. The inner dots can stay, as without a
        // separator they are just part of one name.
        QTest::newRow("traversal") << "../../etc/passwd" << "_.._etc_passwd";
        QTest::newRow("backslashes") << "..\\..\\x" << "_.._x";
        // Nothing is left once the dots are removed, so a fixed name stands in; an empty one would
        // make the child path the directory itself.
        QTest::newRow("only dots") << ".." << "arquivo";
        QTest::newRow("forbidden chars") << "a:b*c?d" << "a_b_c_d";
    }
    void safeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, base);
        QCOMPARE(AppPaths::safeBaseName(name), base);
        const QString child = AppPaths::safeChild("/tmp/x", name);
        QVERIFY(child.startsWith("/tmp/x/"));
        // The prefix /tmp/x/ is seven characters long, so what follows must be a single name
        // directly inside that directory.
        QVERIFY(!child.mid(7).contains('/'));
    }
};

KQ_REGISTER_TEST(TestCore, "test_core");
#include "test_core.moc"
