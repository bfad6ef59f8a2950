// Display formats and the texts of values, as they reach paper.
#include "platform/report/display_format.h"
#include "platform/report/report.h"
#include "testsupport/test_main.h"

#include <QTest>

#include <ctime>

using report::DisplayFormat;
using report::Value;

// Runs display formats, plain values and bracket expressions through the report library and
// compares the printed texts, which use a decimal comma and points between thousands. Qt Test
// calls the private slots in turn, and a slot ending in _data first fills the table of rows that
// its namesake then fetches one at a time. Most slots build a Value, give it to a DisplayFormat
// and compare the result. The expression slot instead sets up a small report with one dataset row.
// One slot switches the time zone of the process and has to put it back before it checks anything.
class TestReportFormat : public QObject {
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void doublesRoundedOnce_data();
    void doublesRoundedOnce();
    void dates_data();
    void dates();
    void daysWhereMidnightIsSkipped_data();
    void daysWhereMidnightIsSkipped();
    void plainValues_data();
    void plainValues();
    void expressions_data();
    void expressions();
};

// The rows settle the rounding and section rules. Halves go away from zero (0.005 prints 0,01), a
// carry can open a new group (999.5 prints 1.000), and a negative that rounds to zero loses its
// sign (-0.004 prints 0,00). A percent sign is plain text and multiplies nothing. A minus goes
// before literal text, as in -R$ 0,50 un., unless the pattern has a section for negatives.
void TestReportFormat::numbers_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    // value as Money text ("1234.5"), pattern, printed text
    const struct { const char* value; const char* pattern; const char* text; } rows[] = {
        {"1234567.891", "##,###,##0.00", "1.234.567,89"},
        {"0", "##,###,##0.00", "0,00"},
        {"0.005", "##,##0.00", "0,01"},
        {"-0.004", "##,##0.00", "0,00"},
        {"-1234.5", "#,###,###,##0.00", "-1.234,50"},
        {"12.3456", "##,###,##0.0000", "12,3456"},
        {"12.5", "##,###,##0.0000", "12,5000"},
        {"1234567", "#,###,##0", "1.234.567"},
        {"999.5", "#,###,##0", "1.000"},
        {"0", "####", ""},
        {"12", "####", "12"},
        {"12.5", "####", "13"},
        {"1234", "####", "1234"},
        {"0.4", "#0", "0"},
        {"7.5", "#0.000", "7,500"},
        {"3.14159", "#0.00", "3,14"},
        {"42", "##0.00", "42,00"},
        {"0.25", "#.##", ",25"},
        {"5", "000", "005"},
        {"12.5", "#0.00%", "12,50%"},
        {"-3", "#0.00;(#0.00)", "(3,00)"},
        {"0", "#0.00;(#0.00);zero", "zero"},
        {"1234567.5", "#####,##0.00", "1.234.567,50"},
        {"12", "0,000,000", "0.000.012"},
        {"1.5", "#0.000000", "1,500000"},
        {"1", "000000000000000000000000000000", "000000000000000000000000000001"},
        {"-0.5", "R$ #,##0.00 'un.'", "-R$ 0,50 un."},
    };
    // The row name is built from value and pattern, so a failure shows both. The pattern goes in
    // as an argument, which keeps the percent sign of #0.00% from being read as a conversion.
    for (const auto& r : rows)
        QTest::addRow("%s %s", r.value, r.pattern) << QString::fromLatin1(r.value) << QString::fromLatin1(r.pattern)
                                                   << QString::fromUtf8(r.text);
}

void TestReportFormat::numbers()
{
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    bool ok = false;
    const Money m = Money::parseMachine(value, &ok);
    // QVERIFY returns from the slot on failure, so a value that does not parse never reaches the
    // comparison.
    QVERIFY(ok);
    QCOMPARE(DisplayFormat::number(pattern).apply(Value::number(m)), text);
}

// A double (a share) prints rounded once, straight to the places its pattern shows: 2,91498
// is 2,91, never 2,9150 first and then 2,92, whether made as one or handed over by a dataset.
void TestReportFormat::doublesRoundedOnce_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::newRow("share ,xx498") << 2.91498 << "###,##0.00" << "2,91";
    // 46800 / 16055 is 2,91497..., which four places would turn into 2,9150 and two places then
    // into 2,92.
    QTest::newRow("share 468 of 16 055") << 468.0 * 100.0 / 16055.0 << "###,##0.00" << "2,91";
    QTest::newRow("share ,xx5") << 2.915 << "###,##0.00" << "2,92";
    // At four places this would be 10,5000 and then print 11.
    QTest::newRow("whole ,49996") << 10.49996 << "#,##0" << "10";
    QTest::newRow("one place") << 0.04996 << "0.0" << "0,0";
    QTest::newRow("negative ,xx498") << -2.91498 << "#0.00" << "-2,91";
    QTest::newRow("negative section") << -2.91498 << "#0.00;(#0.00)" << "(2,91)";
    // The section is chosen after rounding: 0,00498 is not zero, but it prints as zero at two
    // places and so takes the third section.
    QTest::newRow("zero section") << 0.00498 << "#0.00;(#0.00);zero" << "zero";
    QTest::newRow("four places") << 1.23456 << "0.0000" << "1,2346";
    QTest::newRow("thousands") << 1234567.89498 << "#,##0.00" << "1.234.567,89";
    // Rounded to no places this is 0, and a pattern made only of # prints nothing for zero.
    QTest::newRow("blank zero") << 0.4 << "####" << "";
    QTest::newRow("float 0,285") << double(0.285f) << "#,##0.00" << "0,28";
}

void TestReportFormat::doublesRoundedOnce()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    const DisplayFormat f = DisplayFormat::number(pattern);
    // The three ways to hand over a real have to agree: wrapped as Real inside a variant, made by
    // Value::real, and passed straight to formatNumber.
    QCOMPARE(f.apply(Value::fromVariant(QVariant::fromValue(report::Real{value}))), text);
    QCOMPARE(f.apply(Value::real(value)), text);
    QCOMPARE(report::formatNumber(value, pattern), text);
    // a plain double is an amount as stored, at four places (a FLOAT column's 0,285 holds
    // 0,2849999964 and prints 0,29): only a real is rounded from its own digits
    QCOMPARE(f.apply(Value::fromVariant(QVariant(value))), report::formatNumber(Money::fromDouble(value), pattern));
}

void TestReportFormat::dates_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    // Month 3 and minute 7 differ, so a pattern letter taken for the wrong part shows. Being
    // single digits, they also tell dd from d.
    const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9));
    QTest::newRow("dd/mm/yyyy") << dt << "dd/mm/yyyy" << "05/03/2024";
    QTest::newRow("d/m/yy") << dt << "d/m/yy" << "5/3/24";
    // Right after hh, mm means minutes: 14:07, not 14:03. In dd/mm/yyyy the same letters mean the
    // month.
    QTest::newRow("hh:mm") << dt << "hh:mm" << "14:07";
    QTest::newRow("hh:nn:ss") << dt << "dd/mm/yyyy hh:nn:ss" << "05/03/2024 14:07:09";
}

void TestReportFormat::dates()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(DisplayFormat::date(pattern).apply(Value::dateTime(value)), text);
}

// A date is a day: where the clocks went from 23:59 to 01:00 (the summer time of São Paulo until
// 2018), the day still prints, with or without a format.
void TestReportFormat::daysWhereMidnightIsSkipped_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::newRow("no format, 2018") << QDate(2018, 11, 4) << "" << "04/11/2018";
    QTest::newRow("dd/mm/yyyy, 2018") << QDate(2018, 11, 4) << "dd/mm/yyyy" << "04/11/2018";
    QTest::newRow("d/m/yy, 2017") << QDate(2017, 10, 15) << "d/m/yy" << "15/10/17";
    // Asked for a time, the day prints 00:00, although the clocks of that zone never showed it on
    // this date.
    QTest::newRow("dd/mm/yyyy hh:nn, 2016") << QDate(2016, 10, 16) << "dd/mm/yyyy hh:nn" << "16/10/2016 00:00";
    QTest::newRow("an ordinary day") << QDate(2018, 11, 5) << "dd/mm/yyyy" << "05/11/2018";
}

void TestReportFormat::daysWhereMidnightIsSkipped()
{
    QFETCH(QDate, day);
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    // The zone belongs to the whole process, so its former value is kept for the slots that run
    // later.
    const QByteArray zoneBefore = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    // The C library reads TZ again at this call; changing the variable alone need not change local
    // time.
    tzset();
    const DisplayFormat f = pattern.isEmpty() ? DisplayFormat() : DisplayFormat::date(pattern);
    const QString printed = f.apply(Value::fromVariant(QVariant(day)));
    // Worked out while the zone is still switched, since both values have to be made under it. The
    // check itself waits until the zone is restored.
    const bool sameDay = Value::date(day) == Value::fromVariant(QVariant(day));
    // A null array means TZ was not set at all, which differs from set but empty, so it is removed
    // rather than written back.
    if (zoneBefore.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zoneBefore);
    tzset();
    // Checked only now because a failing comparison returns at once and would otherwise leave the
    // other zone in force.
    QCOMPARE(printed, text);
    QVERIFY(sameDay);
}

void TestReportFormat::plainValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("double without format") << QVariant(12.5) << "" << "12,5";
    QTest::newRow("integer without format") << QVariant(7) << "" << "7";
    QTest::newRow("date without format") << QVariant(QDate(2023, 12, 31)) << "" << "31/12/2023";
    // Without a format, a timestamp at exactly midnight prints as a day, with no 00:00 after it.
    QTest::newRow("midnight timestamp") << QVariant(QDateTime(QDate(2023, 1, 2), QTime(0, 0))) << "" << "02/01/2023";
    // Null stays blank under a number format and does not become 0,00.
    QTest::newRow("null under a number format") << QVariant() << "##,##0.00" << "";
    QTest::newRow("numeric text under a format") << QVariant(QStringLiteral("1234,5")) << "##,##0.00" << "1.234,50";
    QTest::newRow("other text under a format") << QVariant(QStringLiteral("abc")) << "##,##0.00" << "abc";
    // The raw value counts ten-thousandths: 123456 is 12,3456, printed as 12,35.
    QTest::newRow("money value") << QVariant::fromValue(Money::fromRaw(123456)) << "#0.00" << "12,35";
}

void TestReportFormat::plainValues()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    const DisplayFormat f = format.isEmpty() ? DisplayFormat() : DisplayFormat::number(format);
    QCOMPARE(f.apply(Value::fromVariant(value)), text);
}

// Bracket expressions evaluated against the current row of a dataset.
void TestReportFormat::expressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("printed");
    QTest::newRow("field") << "[ds.\"Nome\"]" << "" << "Joana";
    QTest::newRow("field in angle brackets, any case") << "Cliente: [<DS.\"nome\">]" << "" << "Cliente: Joana";
    QTest::newRow("bare field name") << "[ds.Nome]" << "" << "Joana";
    QTest::newRow("difference of money fields") << "[ds.\"Valor\" - ds.\"Ipi\" - ds.\"St\"]" << "#,###,##0.00" << "1.000,00";
    // 1150,10 less a null gives 1.150,10; the null does not blank the whole result.
    QTest::newRow("null counts as zero") << "[ds.\"Valor\" - ds.\"Nulo\"]" << "#,###,##0.00" << "1.150,10";
    QTest::newRow("product") << "[ds.\"Qtd\" * ds.\"Preco\"]" << "##0.00" << "59,97";
    QTest::newRow("precedence and parentheses") << "[(1 + 2) * 3 - 4 / 2]" << "" << "7";
    QTest::newRow("text joined") << "[ds.\"Nome\" + ' - ' + 'SP']" << "" << "Joana - SP";
    // Each bracket is formatted by itself and the text between them stays as written, so 3 and
    // 19,99 both get two places.
    QTest::newRow("format applies to each bracket") << "[ds.\"Qtd\"] x [ds.\"Preco\"]" << "#0.00" << "3,00 x 19,99";
    QTest::newRow("date variable") << "Impresso em: [Date]" << "" << "Impresso em: 05/03/2024";
}

void TestReportFormat::expressions()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, printed);
    const QByteArray json = R"({"name": "t", "bands": [{"type": "reportTitle", "name": "T", "height": 20,
        "objects": [{"type": "text", "name": "M", "width": 100, "height": 20}]}]})";
    report::Report r(report::parseTemplate(json, QStringLiteral("t.json")));
    report::MemoryDataset ds({"Nome", "Valor", "Ipi", "St", "Nulo", "Qtd", "Preco"});
    ds.addRow({QStringLiteral("Joana"), 1150.10, 100.0, 50.10, QVariant(), 3, 19.99});
    r.setDataset(QStringLiteral("ds"), &ds);
    r.setPrintDate(QDate(2024, 3, 5));
    // The template names the object M and it is asked for as m: the lookup ignores case.
    report::TextObject& m = r.text(QStringLiteral("m"));
    QVERIFY(m.setTemplateText(text).isEmpty());
    if (!format.isEmpty())
        m.setFormat(format);
    // currentText evaluates the text against the dataset's current row, here the single row added,
    // without preparing any page.
    QCOMPARE(r.currentText(m), printed);
}

KQ_REGISTER_TEST(TestReportFormat, "test_report_format");
#include "test_report_format.moc"
