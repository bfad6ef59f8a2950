// The remaining quote layouts beyond the shared blocks: the two pages of layout 9 (the size
// titles, the pictures and the items by class: test_kind_wide_layouts).
#include "layout_fixture.h"
#include "quote_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::kQuote;
using printtest::seedQuote;

class TestQuoteRemaining : public QObject {
    Q_OBJECT
private slots:
    void layout9Page_data();
    void layout9Page();
    void layout9Numbers_data();
    void layout9Numbers();
};

void TestQuoteRemaining::layout9Page_data()
{
    QTest::addColumn<QVariant>("billing");    // CLIENTE.RUACOB; the street is "RUA A"
    QTest::addColumn<QVariant>("delivery");   // CLIENTE.RUAENT
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<bool>("sizeGrid");       // report 18, else the line-item report 19
    const QVariant a("RUA A"), b("RUA B"), c("RUA C");
    QTest::newRow("addresses of its own, TipEnd 0") << b << c << 0 << false;
    QTest::newRow("addresses of its own, TipEnd 1") << b << c << 1 << true;
    QTest::newRow("the same streets, TipEnd 0") << a << a << 0 << true;
    QTest::newRow("\"..\" and empty, TipEnd 0") << QVariant("..") << QVariant("") << 0 << true;
    QTest::newRow("the billing street only, TipEnd 0") << a << c << 0 << false;
}

void TestQuoteRemaining::layout9Page()
{
    QFETCH(QVariant, billing);
    QFETCH(QVariant, delivery);
    QFETCH(int, tipEnd);
    QFETCH(bool, sizeGrid);
    TestDb db;
    seedQuote(db, 3, tipEnd);
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set RUACOB = :B, RUAENT = :E"), {{"B", billing}, {"E", delivery}});
    MessageRecorder rec;
    PrintResult res;
    const auto pages = printtest::previewQuote(db, 9, &res);
    QVERIFY2(pages, qPrintable(res.reason));
    QCOMPARE(pages->name, sizeGrid ? QStringLiteral("frxReport18") : QStringLiteral("frxReport19"));
    const QStringList header = printtest::bandTextList(*pages, report::BandType::PageHeader, 0);
    QCOMPARE(header.contains(QStringLiteral("Vl.Unit.")), sizeGrid);
    QCOMPARE(header.contains(QStringLiteral("Unitário")), !sizeGrid);
    // The line-item page prints the billing and delivery blocks.
    QCOMPARE(printtest::pageTexts(*pages).contains(QStringLiteral("Endereço entrega")), !sizeGrid);
}

void TestQuoteRemaining::layout9Numbers_data()
{
    QTest::addColumn<QVariant>("pedRep");
    QTest::addColumn<bool>("quoteNumber");   // Memo4, 4321
    QTest::addColumn<bool>("blockNumber");   // Memo1, the number typed from the order block
    QTest::newRow("0") << QVariant(0) << true << true;
    QTest::newRow("1: the system's number") << QVariant(1) << true << false;
    QTest::newRow("2: the block's number") << QVariant(2) << false << true;
    QTest::newRow("null") << QVariant(QMetaType::fromType<int>()) << true << true;
}

void TestQuoteRemaining::layout9Numbers()
{
    QFETCH(QVariant, pedRep);
    QFETCH(bool, quoteNumber);
    QFETCH(bool, blockNumber);
    TestDb db;
    seedQuote(db, 3, 0);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set PEDREP = :P"), {{"P", pedRep}});
    db.exec(DbId::Main, QStringLiteral("update ORCCAP set PEDIDOREP = 'BL-77'"));
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set NUMEROENT = '742'"));
    MessageRecorder rec;
    PrintResult res;
    const auto pages = printtest::previewQuote(db, 9, &res);
    QVERIFY2(pages, qPrintable(res.reason));
    QCOMPARE(pages->name, QStringLiteral("frxReport19"));
    const QStringList texts = printtest::pageTexts(*pages);
    QCOMPARE(texts.contains(QString::number(kQuote)), quoteNumber);
    QCOMPARE(texts.contains(QStringLiteral("BL-77")), blockNumber);
    // The company's sequence and the delivery house number print whatever PedRep says.
    QVERIFY(texts.contains(QStringLiteral("55")));
    QVERIFY(texts.contains(QStringLiteral("742")));
    QVERIFY(rec.texts().isEmpty());
}

KQ_REGISTER_TEST(TestQuoteRemaining, "test_quote_remaining");
#include "test_quote_remaining.moc"
