// The remaining quote layouts beyond the shared blocks: the page layout 9 prints by the
// customer's addresses (the size titles, the pictures, the items by class and the numbers of
// layout 9: test_kind_wide_layouts).
#include "layout_fixture.h"
#include "quote_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::seedQuote;

class TestQuoteRemaining : public QObject {
    Q_OBJECT
private slots:
    void layout9Page_data();
    void layout9Page();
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

KQ_REGISTER_TEST(TestQuoteRemaining, "test_quote_remaining");
#include "test_quote_remaining.moc"
