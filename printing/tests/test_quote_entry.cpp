// The quote print entry over a real database: the item check, the address variants, the
// hand-off stamps, and how failures reach the user (the item order, the hand-off file, the
// agency record, the company's options and the failures every twin shares:
// test_kind_print_entry).
#include "quote_fixture.h"
#include "platform/core/app_paths.h"
#include "printing/document_printer.h"
#include "printing/quotes/quote_print_kind.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::kQuote;
using printtest::seedQuote;

namespace {

QStringList quotePdfsIn(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// An earlier request's hand-off file, as the mail side leaves it.
QString writeOldHandOff(const QString& name)
{
    QDir().mkpath(AppPaths::emailDir());
    QFile f(AppPaths::emailDir() + u'/' + name);
    if (f.open(QIODevice::WriteOnly))
        f.write("ORC1_01012026000000\r\n");
    return f.fileName();
}

const QString kNoItems = QStringLiteral("ERRO - PROVAVELMENTE VC NÃO TEM ITEM NO ORÇAMENTO");

} // namespace

class TestQuoteEntry : public QObject {
    Q_OBJECT
private slots:
    void itemCheck_data();
    void itemCheck();
    void addressVariantOtherThanZeroOrOne_data();
    void addressVariantOtherThanZeroOrOne();
    void twoRequestsEachWithItsStamp();
    void theQuoteAskedForPrints();
    void batchGathersTheReason();
};

void TestQuoteEntry::itemCheck_data()
{
    QTest::addColumn<QString>("items");   // SQL run on the seeded items first
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("handOffKept");
    QTest::newRow("no items, PDF") << "delete from ORCCOR" << 9 << false << QStringList{kNoItems} << false;
    QTest::newRow("no items, preview") << "delete from ORCCOR" << 0 << false << QStringList{kNoItems} << false;
    // The first row the table returns is item 1.
    QTest::newRow("first item 999, PDF") << "update ORCCOR set ITEM = 999 where ITEM = 1" << 9 << false << QStringList() << true;
    QTest::newRow("first item 999, preview") << "update ORCCOR set ITEM = 999 where ITEM = 1" << 0 << false << QStringList() << true;
    QTest::newRow("a later item 999") << "update ORCCOR set ITEM = 999 where ITEM = 3" << 9 << true << QStringList() << false;
}

void TestQuoteEntry::itemCheck()
{
    QFETCH(QString, items);
    QFETCH(int, mode);
    QFETCH(bool, done);
    QFETCH(QStringList, messages);
    QFETCH(bool, handOffKept);
    printtest::SessionKeeper keep;
    TestDb db;
    seedQuote(db);
    db.exec(DbId::Main, items);
    session().CodUsu = 7;
    const QString old = writeOldHandOff(QStringLiteral("ArqTra007.TXT"));
    MessageRecorder rec;
    int previews = 0;
    const auto sink = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
    const PrintResult r = printtest::printQuote(db, mode, 0);
    report::setPreviewSink(sink);
    QCOMPARE(r.done, done);
    QCOMPARE(rec.texts(), messages);
    QCOMPARE(previews, done && mode != 9 ? 1 : 0);
    QCOMPARE(quotePdfsIn(AppPaths::emailDir()).size(), done && mode == 9 ? 1 : 0);
    if (handOffKept) {
        QCOMPARE(printtest::firstLine(old), QStringLiteral("ORC1_01012026000000"));
        QVERIFY(r.pdfPath.isEmpty());
    } else if (done) {
        QCOMPARE(printtest::firstLine(old), QFileInfo(r.pdfPath).completeBaseName());
    } else {
        // Without items nothing is named: no PDF that was never written.
        QVERIFY(!QFileInfo::exists(old));
        QCOMPARE(r.reason, kNoItems);
    }
}

void TestQuoteEntry::addressVariantOtherThanZeroOrOne_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("prints");
    for (const int l : {3, 4, 6, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        QTest::addRow("%d prints", l) << l << true;
    for (const int l : {0, 1, 2, 5, 7, 8, 9, 10, 11})
        QTest::addRow("%d has two templates", l) << l << false;
    // No layout of that number: nothing prints, with the same message.
    for (const int l : {21, 999})
        QTest::addRow("%d has no recipe", l) << l << false;
}

void TestQuoteEntry::addressVariantOtherThanZeroOrOne()
{
    QFETCH(int, layout);
    QFETCH(bool, prints);
    TestDb db;
    // The customer has its own billing and delivery streets, so the company's TipEnd 2 stands.
    seedQuote(db, 3, 2);
    MessageRecorder rec;
    const PrintResult r = printtest::printQuote(db, 9, layout);
    QCOMPARE(r.done, prints);
    QCOMPARE(quotePdfsIn(AppPaths::emailDir()).size(), prints ? 1 : 0);
    if (prints) {
        QVERIFY(rec.texts().isEmpty());
        return;
    }
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O ORÇAMENTO 4321 - o layout %1 com o tipo de endereço 2 "
                                                     "não tem modelo de impressão").arg(layout)});
    QVERIFY(!QFileInfo::exists(AppPaths::emailDir() + QStringLiteral("/ArqTra.TXT")));
}

void TestQuoteEntry::twoRequestsEachWithItsStamp()
{
    TestDb db;
    seedQuote(db);
    MessageRecorder rec;
    DocumentPrinter printer(&db.dm());
    const QString handOff = AppPaths::emailDir() + QStringLiteral("/ArqTra.TXT");
    for (int request = 0; request < 2; ++request) {
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-999);
        const PrintResult r = printer.printDocument(SalesDocumentKind::quote(), 9, {kQuote, 7, 2});
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY2(r.done, qPrintable(r.reason));
        const QString base = QFileInfo(r.pdfPath).completeBaseName();
        QCOMPARE(printtest::firstLine(handOff), base);
        // The stamp is this request's own time, to the second.
        const QDateTime stamp = QDateTime::fromString(base.mid(QStringLiteral("ORC4321_").size()), QStringLiteral("ddMMyyyyHHmmss"));
        QVERIFY2(stamp.isValid() && stamp >= before && stamp <= after, qPrintable(base));
        QVERIFY(QFileInfo(r.pdfPath).isFile());
    }
}

void TestQuoteEntry::theQuoteAskedForPrints()
{
    TestDb db;
    seedQuote(db);
    // Another quote of the same customer, and the shared header left on it.
    db.exec(DbId::Main, QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, VALORPEDIDO, TOTIPI, PEDSEQREP) "
                                       "values (77, 15, 7, 1, 0, 1)"));
    db.dm().Q(QStringLiteral("QOrcCap")).open(QStringLiteral("select * from ORCCAP where PEDIDO = 77"));
    MessageRecorder rec;
    const PrintResult r = printtest::printQuote(db, 9, 7);
    QVERIFY2(r.done, qPrintable(r.reason));
    QVERIFY(printtest::pdfText(r.pdfPath).contains(QStringLiteral("4321")));
    QCOMPARE(db.dm().Q(QStringLiteral("QOrcCap")).integer(QStringLiteral("PEDIDO")), kQuote);
    // A quote whose header is gone says so.
    db.exec(DbId::Main, QStringLiteral("delete from ORCCAP where PEDIDO = 4321"));
    const PrintResult gone = printtest::printQuote(db, 9, 7);
    QVERIFY(!gone.done);
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O ORÇAMENTO 4321 - ") + gone.reason});
}

void TestQuoteEntry::batchGathersTheReason()
{
    TestDb db;
    seedQuote(db);
    db.exec(DbId::Main, QStringLiteral("delete from ORCCOR"));
    MessageRecorder rec;
    PrintResult r;
    {
        QuietPrintFailures quiet;
        r = printtest::printQuote(db, 9, 6);
    }
    QVERIFY(!r.done);
    QCOMPARE(r.reason, kNoItems);
    QVERIFY(rec.texts().isEmpty());
    // Outside the batch the same request says it.
    QVERIFY(!printtest::printQuote(db, 9, 6).done);
    QCOMPARE(rec.texts(), QStringList{kNoItems});
}

KQ_REGISTER_TEST(TestQuoteEntry, "test_quote_entry");
#include "test_quote_entry.moc"
