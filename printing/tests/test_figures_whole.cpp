// Figures printed whole: the layouts' item figures that came out cut, broken over two lines or
// run into their neighbours, read back from the PDF as whole words.
#include "twin_print_kinds.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace printtest::twins;

namespace {
// The order's own print, apart from the twins.
constexpr int kOrder = -1;
} // namespace

class TestFiguresWhole : public QObject {
    Q_OBJECT
private slots:
    void itemFigures_data();
    void itemFigures();
};

void TestFiguresWhole::itemFigures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<bool>("fourPlaces"); // company option 11
    QTest::addColumn<QString>("set");     // on every item
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("order 2, ST and IPI") << kOrder << 2 << 0 << false << "SUBTRI = 19.24, IPIPER = 15"
                                         << QStringList{"19,24", "15,00"};
    QTest::newRow("order 2, one address") << kOrder << 2 << 1 << false << "SUBTRI = 19.24, IPIPER = 15"
                                          << QStringList{"19,24", "15,00"};
    QTest::newRow("order 11, quantity and prices") << kOrder << 11 << 0 << false
                                                   << "QTDTOTAL = 1.7738, VALORDIGITADO = 10, IPIPER = 11.11"
                                                   << QStringList{"1,7738", "10,00", "11,11"};
    QTest::newRow("quote 7, four places") << int(Quote) << 7 << 1 << true << "PRECOUNITARIO = 21191.7739, PRECOTOTAL = 21191.7739"
                                          << QStringList{"21.191,7739"};
    // the widest figures the columns hold: drawn whole, in a smaller size where the cell needs it
    QTest::newRow("order 2, widest prices") << kOrder << 2 << 0 << false
                                            << "VALORDIGITADO = 9999999999999.99, PRECOUNITARIO = 9999999999999.99"
                                            << QStringList{"9.999.999.999.999,99"};
    QTest::newRow("quote 7, widest four places") << int(Quote) << 7 << 1 << true
                                                 << "PRECOUNITARIO = 99999999999.9999, PRECOTOTAL = 99999999999.9999"
                                                 << QStringList{"99.999.999.999,9999"};
}

void TestFiguresWhole::itemFigures()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(bool, fourPlaces);
    QFETCH(QString, set);
    QFETCH(QStringList, figures);
    TestDb db;
    if (kind == kOrder) {
        printtest::seedOrder(db, 3, tipEnd);
        db.exec(DbId::Main, QStringLiteral("update IMPPED set ") + set);
    } else {
        printtest::seedAs(db, printed(kind).kind(), printed(kind).number, 3, tipEnd);
        updateItems(db, kind, set);
    }
    if (fourPlaces)
        printtest::setCompanyOption(db.dm(), 11, u'1');
    MessageRecorder rec;
    const PrintResult r = kind == kOrder ? printtest::printOrder(db, 9, layout) : print(db, kind, 9, layout);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QString text = printtest::pdfText(r.pdfPath);
    for (const QString& figure : figures) {
        const QRegularExpression whole(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(figure)));
        QVERIFY2(text.count(whole) >= 3, qPrintable(figure + u' ' + QString::number(text.count(whole))));
    }
    QVERIFY(rec.texts().isEmpty());
}

KQ_REGISTER_TEST(TestFiguresWhole, "test_figures_whole");
#include "test_figures_whole.moc"
