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

// The kind's document of three items, each with the columns `set` gives.
void seedItems(TestDb& db, int kind, int tipEnd, const QString& set)
{
    if (kind == kOrder) {
        printtest::seedOrder(db, 3, tipEnd);
        db.exec(DbId::Main, QStringLiteral("update IMPPED set ") + set);
    } else {
        printtest::seedAs(db, printed(kind).kind(), printed(kind).number, 3, tipEnd);
        updateItems(db, kind, set);
    }
}

PrintResult printKind(TestDb& db, int kind, int layout)
{
    return kind == kOrder ? printtest::printOrder(db, 9, layout) : print(db, kind, 9, layout);
}

// Two figures printed as one word: places followed by further digits and a comma.
bool runTogether(const QString& word)
{
    static const QRegularExpression twoInOne(QStringLiteral(",\\d{2}\\d*[.,]?\\d*,\\d"));
    return twoInOne.match(word).hasMatch();
}

// The words of the row `anchor` prints on, left to right.
QList<PdfWord> rowOf(const QList<PdfWord>& words, const PdfWord& anchor)
{
    QList<PdfWord> row;
    for (const PdfWord& w : words)
        if (std::abs(w.box.center().y() - anchor.box.center().y()) < anchor.box.height() / 2)
            row << w;
    std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    return row;
}
// The first two words of a row, left to right, less than 1 mm apart; empty where none are.
QString tooClose(const QList<PdfWord>& row)
{
    const double mmPoints = 72 / 25.4;
    for (qsizetype i = 1; i < row.size(); ++i)
        if (row[i].box.left() - row[i - 1].box.right() < mmPoints - 0.05)
            return QStringLiteral("%1 e %2 a %3 pt").arg(row[i - 1].text, row[i].text).arg(row[i].box.left() - row[i - 1].box.right());
    return {};
}
} // namespace

class TestFiguresWhole : public QObject {
    Q_OBJECT
private slots:
    void itemFigures_data();
    void itemFigures();
    void rowFiguresReadAlike_data();
    void rowFiguresReadAlike();
    void widestFiguresRead_data();
    void widestFiguresRead();
    void movedNetPriceApart_data();
    void movedNetPriceApart();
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
    seedItems(db, kind, tipEnd, set);
    if (fourPlaces)
        printtest::setCompanyOption(db.dm(), 11, u'1');
    MessageRecorder rec;
    const PrintResult r = printKind(db, kind, layout);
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
    seedItems(db, kind, tipEnd, set);
    MessageRecorder rec;
    const PrintResult r = printKind(db, kind, layout);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QList<PdfWord> words = pdfWords(r.pdfPath);
    static const QRegularExpression money(QStringLiteral("^\\d+(\\.\\d{3})*,\\d{1,4}$"));
    for (const PdfWord& w : words)
        QVERIFY2(!runTogether(w.text), qPrintable(w.text));
    const double mmPoints = 72 / 25.4;
    int rows = 0;
    for (const PdfWord& price : words) {
        if (price.text != u"1.197,53" && price.text != u"1197,53")
            continue;
        ++rows;
        // the row's money figures, left to right
        QList<PdfWord> row = rowOf(words, price);
        row.removeIf([](const PdfWord& w) { return !money.match(w.text).hasMatch(); });
        const auto total = std::find_if(row.cbegin(), row.cend(), [](const PdfWord& w) { return w.text.startsWith(u"89,9"); });
        QVERIFY2(total != row.cend(), "the line total not printed as a word of its own");
        QVERIFY2(total->box.height() >= 0.95 * price.box.height(),
                 qPrintable(QStringLiteral("total %1 pt de altura, preço %2").arg(total->box.height()).arg(price.box.height())));
        for (const PdfWord& w : row)
            if (std::abs(w.box.height() - price.box.height()) < 0.2)
                QVERIFY2(std::abs(w.box.bottom() - price.box.bottom()) < 0.3 * mmPoints,
                         qPrintable(QStringLiteral("%1 a %2 pt da linha de %3").arg(w.text).arg(w.box.bottom() - price.box.bottom()).arg(price.text)));
        const QString close = tooClose(row);
        QVERIFY2(close.isEmpty(), qPrintable(close));
    }
    QVERIFY2(rows > 0, "the unit price not printed as a word of its own");
    QVERIFY(rec.texts().isEmpty());
}

void TestFiguresWhole::widestFiguresRead_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QString>("positions36And37"); // where the value columns go; empty: as seeded
    const std::pair<int, const char*> kinds[] = {{kOrder, "order"}, {int(Quote), "quote"}, {int(Warranty), "claim"}, {int(Bonus), "bonus"}};
    for (const auto& [kind, name] : kinds) {
        for (const auto& [layout, tipEnd] : {std::pair{2, 0}, {2, 1}, {4, 0}, {5, 0}, {5, 1}, {6, 0}, {18, 0}})
            if (layout != 18 || kind != int(Bonus)) // the bonus has no layout 18
                QTest::addRow("%s %d, delivery %d", name, layout, tipEnd) << kind << layout << tipEnd << "00";
        // layout 7 moves the IPI and ST columns in front of the net price unless option 37 says
        // not to
        QTest::addRow("%s 7", name) << kind << 7 << 0 << "";
        QTest::addRow("%s 7, one address", name) << kind << 7 << 1 << "";
        QTest::addRow("%s 7, columns as designed", name) << kind << 7 << 0 << "01";
        // with one address, option 36 moves the IPI and ST in front of the net price (the order's
        // and quote's step; the twins print the template's columns)
        QTest::addRow("%s 7, one address, net and gross traded", name) << kind << 7 << 1 << "10";
        QTest::addRow("%s 7, one address, traded as designed", name) << kind << 7 << 1 << "11";
        for (const int layout : {8, 10})
            for (const int tipEnd : {0, 1})
                QTest::addRow("%s %d, delivery %d", name, layout, tipEnd) << kind << layout << tipEnd << "";
    }
    QTest::addRow("order 9") << kOrder << 9 << 0 << "";
    // layout 2 with the IPI and ST columns in front of the net price, and in the template's order
    QTest::addRow("order 2, net and gross traded") << kOrder << 2 << 0 << "10";
    QTest::addRow("order 2, template's columns") << kOrder << 2 << 0 << "01";
}

// The widest figures of an item row, as the company's options place the columns, read on the
// page: each a word of its own, at 5 pt or more (a word's box is as high as its font) and at
// least 1 mm from the figures and words beside it.
void TestFiguresWhole::widestFiguresRead()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QString, positions36And37);
    const QString set = QStringLiteral("QTDTOTAL = 1, VALORDIGITADO = 9999999999999.99, PRECOUNITARIO = 9999999999999.99, "
                                       "PRECOTOTAL = 9999999999999.99, IPIPER = 999.99, SUBTRI = 999.99, PERCDES = 999.99");
    TestDb db;
    seedItems(db, kind, tipEnd, set);
    if (!positions36And37.isEmpty()) {
        printtest::setCompanyOption(db.dm(), 36, positions36And37.at(0));
        printtest::setCompanyOption(db.dm(), 37, positions36And37.at(1));
    }
    MessageRecorder rec;
    const PrintResult r = printKind(db, kind, layout);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QList<PdfWord> words = pdfWords(r.pdfPath);
    const QString widest = QStringLiteral("9.999.999.999.999,99");
    static const QRegularExpression figure(QStringLiteral("^\\d+(\\.\\d{3})*(,\\d+)?$"));
    int prices = 0;
    for (const PdfWord& price : words) {
        if (price.text != widest)
            continue;
        ++prices;
        // the words of the price's row, left to right
        QList<PdfWord> row;
        for (const PdfWord& w : words) {
            const double overlap = std::min(w.box.bottom(), price.box.bottom()) - std::max(w.box.top(), price.box.top());
            if (overlap >= std::min(w.box.height(), price.box.height()) / 2)
                row << w;
        }
        std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        QList<PdfWord> figures;
        for (qsizetype i = 0; i < row.size(); ++i) {
            const PdfWord& w = row[i];
            QVERIFY2(!runTogether(w.text), qPrintable(w.text));
            if (figure.match(w.text).hasMatch()) {
                figures << w;
                QVERIFY2(w.box.height() >= 4.95, qPrintable(QStringLiteral("%1 a %2 pt").arg(w.text).arg(w.box.height())));
            }
            if (w.text != widest)
                continue;
            // a widest price apart from whatever word stands beside it
            const QString before = i > 0 ? tooClose({row[i - 1], w}) : QString();
            const QString after = i + 1 < row.size() ? tooClose({w, row[i + 1]}) : QString();
            QVERIFY2(before.isEmpty() && after.isEmpty(), qPrintable(before + after));
        }
        const QString close = tooClose(figures);
        QVERIFY2(close.isEmpty(), qPrintable(close));
    }
    QVERIFY2(prices >= 3, qPrintable(QStringLiteral("%1 preços inteiros").arg(prices)));
    QVERIFY(rec.texts().isEmpty());
}

void TestFiguresWhole::movedNetPriceApart_data()
{
    QTest::addColumn<int>("kind");
    QTest::addRow("order") << kOrder;
    QTest::addRow("quote") << int(Quote);
}

// Option 36 moves the one-address layout 7's net price to the right, towards the line total's
// cell: the net price's cell ends where an ordinary six-digit total still prints 1 mm from it.
void TestFiguresWhole::movedNetPriceApart()
{
    QFETCH(int, kind);
    TestDb db;
    seedItems(db, kind, 1, QStringLiteral("PRECOUNITARIO = 1197.53, PRECOTOTAL = 987654.32"));
    printtest::setCompanyOption(db.dm(), 36, u'1');
    MessageRecorder rec;
    const PrintResult r = printKind(db, kind, 7);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QList<PdfWord> words = pdfWords(r.pdfPath);
    int rows = 0;
    for (const PdfWord& total : words) {
        if (total.text != u"987.654,32")
            continue;
        ++rows;
        QList<PdfWord> row;
        for (const PdfWord& w : words)
            if ((w.text == u"1.197,53" || &w == &total) && std::abs(w.box.center().y() - total.box.center().y()) < total.box.height() / 2)
                row << w;
        std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        QCOMPARE(row.size(), 2);
        const QString close = tooClose(row);
        QVERIFY2(close.isEmpty(), qPrintable(close));
    }
    QVERIFY2(rows > 0, "the line total not printed as a word of its own");
    QVERIFY(rec.texts().isEmpty());
}

KQ_REGISTER_TEST(TestFiguresWhole, "test_figures_whole");
#include "test_figures_whole.moc"
