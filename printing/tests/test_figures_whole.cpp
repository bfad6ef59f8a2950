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

using kqtest::PdfWord;
using kqtest::pdfWords;
} // namespace

class TestFiguresWhole : public QObject {
    Q_OBJECT
private slots:
    void itemFigures_data();
    void itemFigures();
    void rowFiguresReadAlike_data();
    void rowFiguresReadAlike();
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

void TestFiguresWhole::rowFiguresReadAlike_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    const std::pair<int, const char*> kinds[] = {{kOrder, "order"}, {int(Quote), "quote"}, {int(Warranty), "claim"}, {int(Bonus), "bonus"}};
    for (const auto& [kind, name] : kinds) {
        QTest::addRow("%s 3", name) << kind << 3 << 0;
        QTest::addRow("%s 11", name) << kind << 11 << 0;
        QTest::addRow("%s 11, one address", name) << kind << 11 << 1;
        QTest::addRow("%s 12", name) << kind << 12 << 0;
    }
    // the quote's net price in the order's cell of layouts 2 and 6
    QTest::addRow("quote 2") << int(Quote) << 2 << 0;
    QTest::addRow("quote 2, one address") << int(Quote) << 2 << 1;
    QTest::addRow("quote 6") << int(Quote) << 6 << 0;
}

// The money figures of an item row, ordinary values, read on the page: the line total at the
// unit price's size (a cell left small prints its every value small), each figure a word of its
// own, at least 1 mm from the next, those of the price's size on its baseline.
void TestFiguresWhole::rowFiguresReadAlike()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    const QString set = QStringLiteral("VALORDIGITADO = 1234.57, IPIPER = 10, PERCDES = 3.33, PRECOUNITARIO = 1197.53, PRECOTOTAL = 89.9");
    TestDb db;
    if (kind == kOrder) {
        printtest::seedOrder(db, 3, tipEnd);
        db.exec(DbId::Main, QStringLiteral("update IMPPED set ") + set);
    } else {
        printtest::seedAs(db, printed(kind).kind(), printed(kind).number, 3, tipEnd);
        updateItems(db, kind, set);
    }
    MessageRecorder rec;
    const PrintResult r = kind == kOrder ? printtest::printOrder(db, 9, layout) : print(db, kind, 9, layout);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QList<PdfWord> words = pdfWords(r.pdfPath);
    static const QRegularExpression money(QStringLiteral("^\\d+(\\.\\d{3})*,\\d{1,4}$"));
    // two figures run together: places followed by further digits and a comma
    static const QRegularExpression twoInOne(QStringLiteral(",\\d{2}\\d*[.,]?\\d*,\\d"));
    for (const PdfWord& w : words)
        QVERIFY2(!twoInOne.match(w.text).hasMatch(), qPrintable(w.text));
    const double mmPoints = 72 / 25.4;
    int rows = 0;
    for (const PdfWord& price : words) {
        if (price.text != u"1.197,53" && price.text != u"1197,53")
            continue;
        ++rows;
        // the row's money figures, left to right
        QList<PdfWord> row;
        for (const PdfWord& w : words)
            if (money.match(w.text).hasMatch() && std::abs(w.box.center().y() - price.box.center().y()) < price.box.height() / 2)
                row << w;
        std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        const auto total = std::find_if(row.cbegin(), row.cend(), [](const PdfWord& w) { return w.text.startsWith(u"89,9"); });
        QVERIFY2(total != row.cend(), "the line total not printed as a word of its own");
        QVERIFY2(total->box.height() >= 0.95 * price.box.height(),
                 qPrintable(QStringLiteral("total %1 pt de altura, preço %2").arg(total->box.height()).arg(price.box.height())));
        for (const PdfWord& w : row)
            if (std::abs(w.box.height() - price.box.height()) < 0.2)
                QVERIFY2(std::abs(w.box.bottom() - price.box.bottom()) < 0.3 * mmPoints,
                         qPrintable(QStringLiteral("%1 a %2 pt da linha de %3").arg(w.text).arg(w.box.bottom() - price.box.bottom()).arg(price.text)));
        for (qsizetype i = 1; i < row.size(); ++i)
            QVERIFY2(row[i].box.left() - row[i - 1].box.right() >= mmPoints - 0.05,
                     qPrintable(QStringLiteral("%1 e %2 a %3 pt").arg(row[i - 1].text, row[i].text)
                                    .arg(row[i].box.left() - row[i - 1].box.right())));
    }
    QVERIFY2(rows > 0, "the unit price not printed as a word of its own");
    QVERIFY(rec.texts().isEmpty());
}

KQ_REGISTER_TEST(TestFiguresWhole, "test_figures_whole");
#include "test_figures_whole.moc"
