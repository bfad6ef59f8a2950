/*
 * Feeds the calculator blank-separated button names and compares what its display and tape hold
 * afterwards, then drives the calculator window with key events. press() turns a name into one
 * call on Calculator, and the table rows pair such a key string with the expected display. The
 * tests build their own calculator, but registrador is reached through the class, so init()
 * empties it first. Errors come back as return values from Calculator and as recorded messages
 * from the window.
 */
#include "app/calculator.h"
#include "app/calculator_window.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

namespace {
// Buttons pressed, separated by blanks ("5 + 3 =").
void press(Calculator& c, const QString& keys)
{
    for (const QString& k : keys.split(u' ', Qt::SkipEmptyParts)) {
        // A digit counts only as a one-character name: "2 5" enters 25, while "25" would fall
        // through to operation() as a single name.
        if (k.size() == 1 && k.at(0).isDigit()) c.digit(k.at(0));
        else if (k == QLatin1String(",")) c.comma();
        else if (k == QLatin1String("=")) c.equals();
        else if (k == QLatin1String("%")) c.percent();
        else if (k == QLatin1String("1/x")) c.reciprocal();
        else if (k == QLatin1String("raiz")) c.squareRoot();
        else if (k == QLatin1String("+/-")) c.negate();
        else if (k == QLatin1String("bk")) c.backspace();
        else if (k == QLatin1String("C")) c.clear();
        else c.operation(k);
    }
}
}

class TestCalculator : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each table row too, so one row's register contents do not reach the
    // next.
    void init() { Calculator::registrador() = {}; }
    void arithmetic_data();
    void arithmetic();
    void tapeOfASum();
    void thirtyDigitsAtMost();
    void errorsKeepTheDisplay_data();
    void errorsKeepTheDisplay();
    void windowHandsItsStateBack();
};

void TestCalculator::arithmetic_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::newRow("sum") << "5 + 3 =" << "8";
    QTest::newRow("chain applies each operator in turn") << "5 - 3 + 4 =" << "6";
    QTest::newRow("chain shows the running result") << "5 - 3 +" << "2";
    QTest::newRow("product then division") << "6 * 7 / 2 =" << "21";
    // The minus takes the place of the plus, giving 9 - 4 = 5 and not 13.
    QTest::newRow("operator replaced before a number") << "9 + - 4 =" << "5";
    QTest::newRow("decimals") << "1 , 5 + 2 , 2 5 =" << "3,75";
    QTest::newRow("digit after a result starts anew") << "2 + 2 = 7" << "7";
    QTest::newRow("result goes on") << "2 + 2 = * 3 =" << "12";
    QTest::newRow("percent") << "2 5 %" << "0,25";
    // 1,23456 / 100 is 0,0123456, which rounds to 0,0123.
    QTest::newRow("percent rounds to four") << "1 , 2 3 4 5 6 %" << "0,0123";
    QTest::newRow("square root") << "8 1 raiz" << "9";
    QTest::newRow("reciprocal") << "4 1/x" << "0,25";
    QTest::newRow("sign") << "7 +/-" << "-7";
    QTest::newRow("two commas make one") << "1 , , 5" << "1,5";
    QTest::newRow("backspace to zero") << "7 bk" << "0";
    QTest::newRow("clear") << "5 + 3 C 2 =" << "2";
    QTest::newRow("large values") << "9 9 9 9 9 9 9 * 9 9 9 9 9 9 9 =" << "99999980000001";
}

void TestCalculator::arithmetic()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    Calculator c;
    press(c, keys);
    QCOMPARE(c.display, display);
}

void TestCalculator::tapeOfASum()
{
    Calculator c;
    press(c, QStringLiteral("5 + 3 ="));
    // After the operands come a rule, the result and two entries of blanks.
    QCOMPARE(c.tape, (QStringList{QStringLiteral("5"), QStringLiteral("+"), QStringLiteral("3"),
                                 QStringLiteral("________________"), QStringLiteral("8"), QStringLiteral("  "),
                                 QStringLiteral("  ")}));
}

void TestCalculator::thirtyDigitsAtMost()
{
    Calculator c;
    // Thirty-one digits cycling through 1 to 9; the last one must be dropped. The left(9) check
    // shows that the first digits stay instead of scrolling out.
    for (int i = 0; i < 31; ++i)
        c.digit(QChar(u'1' + i % 9));
    QCOMPARE(c.display.size(), 30);
    QCOMPARE(c.display.left(9), QStringLiteral("123456789"));
}

void TestCalculator::errorsKeepTheDisplay_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::newRow("divide by zero") << "8 / 0 =" << "0";
    QTest::newRow("reciprocal of zero") << "0 1/x" << "0";
    QTest::newRow("root of a negative") << "4 +/- raiz" << "-4";
    // "!" is a mark for the test itself and is not pressed: it puts a lone comma straight into the
    // display.
    QTest::newRow("lone comma") << "! raiz" << ",";
}

void TestCalculator::errorsKeepTheDisplay()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    Calculator c;
    const QStringList k = keys.split(u' ');
    if (k.first() == QLatin1String("!"))
        c.display = QStringLiteral(","); // not a number
    else
        press(c, k.mid(0, k.size() - 1).join(u' '));
    // The last key is called here and not through press(), which drops the returned error.
    const QString last = k.last();
    std::optional<QString> err = last == QLatin1String("=") ? c.equals()
                                 : last == QLatin1String("1/x") ? c.reciprocal()
                                                               : c.squareRoot();
    QVERIFY(err.has_value());
    QCOMPARE(c.display, display);
}

void TestCalculator::windowHandsItsStateBack()
{
    MessageRecorder rec;
    TfrmCalc w;
    w.setState({QStringLiteral("12"), QStringLiteral("1\n2"), QStringLiteral("3"), QStringLiteral("4")});
    w.show();
    QTest::keyClicks(w.txtCalc, QStringLiteral("+3"));
    QTest::keyClick(w.txtCalc, Qt::Key_Return);
    QCOMPARE(w.txtCalc->text(), QStringLiteral("15"));
    QTest::keyClick(w.txtCalc, Qt::Key_M); // M1 := display
    QTest::keyClick(w.txtCalc, Qt::Key_Q); // discarded
    QCOMPARE(w.txtCalc->text(), QStringLiteral("15"));
    // 1/x leaves a result, so the 0 that follows starts a new number and the division becomes 0 /
    // 0.
    w.press(QStringLiteral("1/x"));
    w.press(QStringLiteral("0"));
    w.press(QStringLiteral("/"));
    w.press(QStringLiteral("0"));
    w.press(QStringLiteral("="));
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Divisão por zero")});
    const TfrmCalc::State s = w.state();
    QCOMPARE(s.m1, QStringLiteral("15"));
    QCOMPARE(s.m2, QStringLiteral("4"));
    // The tape handed in by setState() stays in front; the new sum is added after it.
    QVERIFY(s.tape.startsWith(QStringLiteral("1\n2\n12\n+\n3\n")));
    w.close();
    // Closing the window puts the display on the clipboard, so this is read after close().
    QCOMPARE(QApplication::clipboard()->text(), w.state().display);
}

KQ_REGISTER_TEST(TestCalculator, "test_calculator");
#include "test_calculator.moc"
