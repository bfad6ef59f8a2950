// An order's PDF adds up: after its calculation the line totals it prints, read back through
// pdftotext, sum to the total it prints under them (with taxes, or without them where the
// company stores its lines without taxes), for lines worth a part of a cent more than they show.
#include "orders/service/order_calculate.h"
#include "print_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {

qint64 cents(const QString& amount) { return QString(amount).remove(u'.').remove(u',').toLongLong(); }

} // namespace

class TestOrderPdfTotals : public QObject {
    Q_OBJECT
private slots:
    void linesSumToThePrintedTotal_data()
    {
        QTest::addColumn<QChar>("position15");
        QTest::addColumn<QString>("totalLabel");
        QTest::addColumn<qint64>("lines");
        QTest::addColumn<qint64>("ipi");
        // 2355,3864 with IPI 10 % (235,5386) is 2590,925: 2590,92 at the even cent; the other
        // two lines 2355,39 each; the IPI 235,54
        QTest::newRow("lines with taxes") << QChar(u'0') << "Tot.\\s+C\\s*/\\s*Imp\\.:" << qint64(730170) << qint64(23554);
        QTest::newRow("lines without taxes (position 15)") << QChar(u'1') << "Tot\\.Sem Imp\\.:" << qint64(706617) << qint64(23554);
    }
    void linesSumToThePrintedTotal()
    {
        QFETCH(QChar, position15);
        QFETCH(QString, totalLabel);
        QFETCH(qint64, lines);
        QFETCH(qint64, ipi);
        TestDb db;
        printtest::seedOrder(db, 3);
        printtest::setCompanyOption(db.dm(), 15, position15);
        const char* prices[] = {"2355.3864", "2355.3864", "2355.3865"};
        for (int item = 1; item <= 3; ++item)
            db.exec(DbId::Main, QStringLiteral("update IMPPED set VALORDIGITADO = :V, QTDTOTAL = 1, PERCDES = 0, IPIPER = :I "
                                               "where PEDIDO = 1 and ITEM = :Item"),
                    {{"V", QString::fromLatin1(prices[item - 1]).toDouble()}, {"I", item == 1 ? 10 : 0}, {"Item", item}});
        MessageRecorder rec;
        CalculateOrderRequest req{1, 7};
        req.semMen = 1;
        QVERIFY(CalculateOrder(db.dm(), req).stored);

        const PrintResult r = printtest::printOrder(db, 9, 7);
        QVERIFY2(r.done, qPrintable(r.reason));
        const QString text = printtest::pdfText(r.pdfPath);
        // each item row's last figure is its total
        static const QRegularExpression row(QStringLiteral("P09\\d.*\\s([\\d.]+,\\d\\d)\\s*$"));
        qint64 sum = 0;
        int rows = 0;
        for (const QString& line : text.split(u'\n'))
            if (const auto m = row.match(line); m.hasMatch()) {
                sum += cents(m.captured(1));
                ++rows;
            }
        QCOMPARE(rows, 3);
        const auto total = QRegularExpression(totalLabel + QStringLiteral("\\s+([\\d.]+,\\d\\d)")).match(text);
        QVERIFY2(total.hasMatch(), qPrintable(text));
        QCOMPARE(cents(total.captured(1)), sum);
        QCOMPARE(sum, lines);
        const auto taxes = QRegularExpression(QStringLiteral("Tot\\.de Ipi:\\s+([\\d.]+,\\d\\d)")).match(text);
        QVERIFY2(taxes.hasMatch(), qPrintable(text));
        QCOMPARE(cents(taxes.captured(1)), ipi);
        // the totals with and without taxes tell the same story
        const auto with = QRegularExpression(QStringLiteral("Tot.\\s+C\\s*/\\s*Imp\\.:\\s+([\\d.]+,\\d\\d)")).match(text);
        const auto without = QRegularExpression(QStringLiteral("Tot\\.Sem Imp\\.:\\s+([\\d.]+,\\d\\d)")).match(text);
        QVERIFY(with.hasMatch() && without.hasMatch());
        QCOMPARE(cents(with.captured(1)), cents(without.captured(1)) + ipi);
    }
};

KQ_REGISTER_TEST(TestOrderPdfTotals, "test_order_pdf_totals");
#include "test_order_pdf_totals.moc"
