// The remaining quote layouts beyond the shared blocks: the two pages of layout 9 and items
// grouped by class (the size titles and the pictures: test_kind_wide_layouts).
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
    void itemsByClass();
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

void TestQuoteRemaining::itemsByClass()
{
    // Classes 12, 3, 12, 0 and 9 (no CLASSE row), entered in that order; options 5 and 10 ask
    // for other orders and change nothing.
    TestDb db;
    seedQuote(db, 5, 0);
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (12, 7, 'MALHARIA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (3, 7, 'PRAIA')"));
    const std::pair<int, int> classes[] = {{1, 12}, {2, 3}, {3, 12}, {4, 0}, {5, 9}};
    for (const auto& [item, cls] : classes)
        db.exec(DbId::Main, QStringLiteral("update ORCCOR set CLASSE = :C where ITEM = :I"), {{"C", cls}, {"I", item}});
    // The first item printed has a complement; the next one's description stands alone.
    db.exec(DbId::Main, QStringLiteral("update ORCCOR set COMPLEMENTO = 'VERDE' where ITEM = 4"));
    db.exec(DbId::Main, QStringLiteral("update ORCCAP set TABELA = 'T-ORC'"));
    MessageRecorder rec;
    for (const QChar on : {u'0', u'1'}) {
        printtest::setQuoteOption(db.dm(), 5, on);
        printtest::setQuoteOption(db.dm(), 10, on);
        PrintResult res;
        const auto pages = printtest::previewQuote(db, 18, &res);
        QVERIFY2(pages, qPrintable(res.reason));
        QCOMPARE(printtest::bandTextList(*pages, report::BandType::GroupHeader),
                 (QStringList{"CLASSE NÃO ECONTRADA", "PRAIA", "CLASSE NÃO ECONTRADA", "MALHARIA"}));
        const QStringList rows = printtest::bandTextList(*pages, report::BandType::MasterData);
        // Class, then description: VESTIDO 4 (0); BERMUDA 2 (3); JAQUETA 5 (9); ALPARGATA 3,
        // CAMISA POLO 1 (12).
        QCOMPARE(rows.filter(QRegularExpression(QStringLiteral("^P09\\d$"))), (QStringList{"P096", "P098", "P095", "P097", "P099"}));
        for (const char* description : {"VESTIDO 4 VERDE", "BERMUDA 2", "JAQUETA 5", "ALPARGATA 3", "CAMISA POLO 1 AZUL"})
            QCOMPARE(rows.count(QLatin1String(description)), 1);
        // One group of class 12 with both items: 2 + 6 pieces, their typed values and unit prices.
        const QStringList footers = printtest::bandTextList(*pages, report::BandType::GroupFooter);
        QCOMPARE(footers.mid(footers.size() - 3), (QStringList{"8", "20,00", "19,00"}));
        // The price table is the quote's own, whatever the company's table in force.
        QVERIFY(printtest::pageTexts(*pages).contains(QStringLiteral("T-ORC")));
    }
    QVERIFY(rec.texts().isEmpty());
}

KQ_REGISTER_TEST(TestQuoteRemaining, "test_quote_remaining");
#include "test_quote_remaining.moc"
