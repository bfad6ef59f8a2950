// The order print entry over a real database: the hand-off names, the request's rows left for
// its caller, item order, address variant, dispatch and its failures, the PDF of layout 6 (the
// hand-off beside the PDF, the failures before it and the options row, a row per kind:
// test_kind_print_entry).
#include "print_fixture.h"
#include "orders/model/sales_document_kind.h"
#include "platform/core/app_paths.h"
#include "platform/report/report_preview.h"
#include "printing/document_printer.h"
#include "printing/print_request.h"
#include "registries/option_string.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::positionOrder;
using printtest::printOrder;
using printtest::seedOrder;

namespace {

// Changes one character of the company's option string and leaves the others as they were. The
// position counts from 1, so position 5 replaces t[4]; it must lie between 1 and the length of the
// text.
void setOption(TDMTab& dm, int company, int position, QChar c)
{
    CompanyOptions::update(dm, company, [&](CompanyOptions& o) {
        QString t = o.text();
        t[position - 1] = c;
        o = CompanyOptions(t);
    });
}

// Looks at the folder itself, not at its subfolders; a folder that does not exist gives an empty
// list.
QStringList pdfsIn(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

// The seeded order printed on layout 6 through the document outputs, option 1 set: its PDF's
// path, empty when it did not print.
QString printOnLayout6(TestDb& db)
{
    // With position 1 at '1' the date label reads "Prv.Fat.:", which both callers look for. It is
    // set before the order is positioned and printed.
    setOption(db.dm(), 7, 1, u'1');
    positionOrder(db);
    DocumentPrinter outputs(&db.dm());
    MessageRecorder rec;
    // The braces name order 1, company 7 and layout 6; output 9 is the PDF.
    const OutputOutcome r = outputs.print(SalesDocumentKind::order(), 9, {1, 7, 6});
    // The caller sees a failure only as an empty path, so the reason goes to the test log here.
    if (!r.done)
        qWarning("%s", qPrintable(r.reason));
    return r.done ? r.path : QString();
}

} // namespace

// Most tests drive PrintRequest, directly or through printOrder, while the last two go through
// DocumentPrinter by way of printOnLayout6. Each test that prints seeds a TestDb of its own, so
// options and rows changed in one do not carry over.
class TestPrintEntry : public QObject {
    Q_OBJECT
private slots:
    void handOffNames_data();
    void handOffNames();
    void requestLeavesTheCallerOnItsRows();
    void itemOrder_data();
    void itemOrder();
    void addressVariant_data();
    void addressVariant();
    void failuresWriteNothing_data();
    void failuresWriteNothing();
    void outputsPrintLayout6();
    void rowStepsFollowEveryRow();
};

void TestPrintEntry::handOffNames_data()
{
    QTest::addColumn<int>("codUsu");
    QTest::addColumn<QString>("name");
    // User 0 gets no number at all. Others are padded to three digits, and a longer number such as
    // 1234 is kept whole.
    QTest::newRow("nobody") << 0 << "ArqTra.TXT";
    QTest::newRow("7") << 7 << "ArqTra007.TXT";
    QTest::newRow("12") << 12 << "ArqTra012.TXT";
    QTest::newRow("1234") << 1234 << "ArqTra1234.TXT";
}

void TestPrintEntry::handOffNames()
{
    QFETCH(int, codUsu);
    QFETCH(QString, name);
    QCOMPARE(PrintRequest::handOffName(codUsu), name);
    // The base name is the prefix, the order number, an underscore, then day, month, four-digit
    // year and time with every part padded: 2 March 2026 at 08:05:09 becomes 02032026080509.
    QCOMPARE(PrintRequest::pdfBaseName(QStringLiteral("P"), 1234, QDateTime(QDate(2026, 3, 2), QTime(8, 5, 9))),
             QStringLiteral("P1234_02032026080509"));
}

void TestPrintEntry::requestLeavesTheCallerOnItsRows()
{
    // One request run twice, as the window does: after its PDF the caller finds its company,
    // customer and order; its preview then clears the hand-off the PDF wrote.
    printtest::SessionKeeper keep;
    TestDb db;
    seedOrder(db);
    // The user number decides the hand-off's name, so 12 is what makes the file looked for below
    // ArqTra012.TXT.
    session().CodUsu = 12;
    positionOrder(db);
    MessageRecorder rec;
    PrintRequest req(db.dm(), printkind::order(), printkind::orderProfile());
    const PrintResult r = req.run(9, 6);
    QVERIFY2(r.done, qPrintable(r.reason));
    QCOMPARE(db.dm().Q(QStringLiteral("QRep")).integer(QStringLiteral("CODIGO")), 7);
    QCOMPARE(db.dm().Q(QStringLiteral("QCli")).integer(QStringLiteral("CODIGO")), 15);
    QCOMPARE(db.dm().Q(QStringLiteral("QCapPed")).integer(QStringLiteral("PEDIDO")), 1);
    const QString handOff = AppPaths::emailDir() + QStringLiteral("/ArqTra012.TXT");
    QVERIFY(QFileInfo::exists(handOff));
    // Output 0 opens a preview; this sink takes the prepared report and drops it, so no window
    // appears during the test.
    const auto old = report::setPreviewSink([](const report::PreparedReport&) {});
    const PrintResult p = req.run(0, 6);
    // The former sink goes back before the next check, because a failing QVERIFY returns at once
    // and would leave the empty sink in place for later tests.
    report::setPreviewSink(old);
    QVERIFY(p.done);
    QVERIFY(!QFileInfo::exists(handOff));
    QVERIFY(rec.texts().isEmpty());
}

void TestPrintEntry::itemOrder_data()
{
    QTest::addColumn<QChar>("pos5");
    QTest::addColumn<QChar>("pos10");
    QTest::addColumn<QStringList>("first");
    // Product codes fall as item numbers rise: items 1, 2 and 3 are P099, P098 and P097. Sorting
    // by item therefore gives the reverse of sorting by code, and the rows can tell the two apart.
    QTest::newRow("item number") << QChar(u'0') << QChar(u'0') << QStringList{"P099", "P098", "P097"};
    QTest::newRow("product code") << QChar(u'1') << QChar(u'0') << QStringList{"P097", "P098", "P099"};
    QTest::newRow("description") << QChar(u'0') << QChar(u'1') << QStringList{"P097", "P098", "P099"};
    QTest::newRow("description wins") << QChar(u'1') << QChar(u'1') << QStringList{"P097", "P098", "P099"};
}

void TestPrintEntry::itemOrder()
{
    QFETCH(QChar, pos5);
    QFETCH(QChar, pos10);
    QFETCH(QStringList, first);
    TestDb db;
    seedOrder(db);
    // Descriptions: "CAMISA POLO 1" (P099), "BERMUDA 2" (P098), "ALPARGATA 3" (P097).
    setOption(db.dm(), 7, 5, pos5);
    setOption(db.dm(), 7, 10, pos10);
    MessageRecorder rec;
    const PrintResult r = printOrder(db, 9, 6);
    QVERIFY(r.done);
    // The query is still open after the print, in the order the report walked it, so the sequence
    // can be read from it directly.
    SharedQuery& items = db.dm().Q(QStringLiteral("QImpPed"));
    QStringList seen;
    for (bool ok = items.first(); ok; ok = items.next())
        seen << items.text(QStringLiteral("PRODUTO"));
    QCOMPARE(seen, first);
    // The PDF lists them in that order too.
    const QString text = printtest::pdfText(r.pdfPath);
    QVERIFY(text.indexOf(first[0]) < text.indexOf(first[1]));
    QVERIFY(text.indexOf(first[1]) < text.indexOf(first[2]));
}

void TestPrintEntry::addressVariant_data()
{
    QTest::addColumn<QVariant>("ruaCob");
    QTest::addColumn<QVariant>("ruaEnt");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<int>("variant");
    // The variant stays the company's own as long as the customer has a separate billing or
    // delivery street. Otherwise it becomes 1, since there is no other address to print.
    QTest::newRow("own streets keep the company's variant") << QVariant("RUA B") << QVariant("RUA C") << 0 << 0;
    QTest::newRow("company's variant 1") << QVariant("RUA B") << QVariant("RUA C") << 1 << 1;
    // Dots, empty text, null and a copy of the main street all count as "no street of its own".
    // These rows start from variant 0, so the 1 they expect can only come from that rule.
    QTest::newRow("dots") << QVariant("..") << QVariant("..") << 0 << 1;
    QTest::newRow("empty") << QVariant("") << QVariant("") << 0 << 1;
    QTest::newRow("null") << QVariant(QMetaType::fromType<QString>()) << QVariant(QMetaType::fromType<QString>()) << 0 << 1;
    QTest::newRow("equal to the main street") << QVariant("RUA A") << QVariant("RUA A") << 0 << 1;
    // One separate street is enough to keep variant 0; the billing street may still be dots.
    QTest::newRow("only delivery differs") << QVariant("..") << QVariant("RUA C") << 0 << 0;
}

void TestPrintEntry::addressVariant()
{
    QFETCH(QVariant, ruaCob);
    QFETCH(QVariant, ruaEnt);
    QFETCH(int, tipEnd);
    QFETCH(int, variant);
    TestDb db;
    seedOrder(db, 3, tipEnd);
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set RUACOB = :C, RUAENT = :E where CODIGO = 15"), {{"C", ruaCob}, {"E", ruaEnt}});
    positionOrder(db);
    MessageRecorder rec;
    PrintRequest req(db.dm(), printkind::order(), printkind::orderProfile());
    QVERIFY(req.run(9, 6).done);
    QCOMPARE(req.variant(), variant);
    QCOMPARE(req.customerNumber(), QStringLiteral("15"));
}

void TestPrintEntry::failuresWriteNothing_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QVariant>("tipEnd");
    QTest::addColumn<QString>("reason");
    // The reason column holds a fragment that the failure text must contain, not the whole
    // message.
    QTest::newRow("unknown layout") << 21 << QVariant(0) << "layout 21";
    QTest::newRow("TipEnd 2 on layout 0") << 0 << QVariant(2) << "tipo de endereço 2";
    // A null address type is a failure of its own and is not read as 0, which would have printed.
    QTest::newRow("TipEnd null") << 6 << QVariant(QMetaType::fromType<int>()) << "tipo de endereço";
}

void TestPrintEntry::failuresWriteNothing()
{
    QFETCH(int, layout);
    QFETCH(QVariant, tipEnd);
    QFETCH(QString, reason);
    printtest::SessionKeeper keep;
    TestDb db;
    seedOrder(db, 3, tipEnd);
    // A customer with its own billing and delivery streets, so TipEnd decides.
    session().CodUsu = 0;
    positionOrder(db);
    MessageRecorder rec;
    PrintRequest req(db.dm(), printkind::order(), printkind::orderProfile());
    // An earlier request's hand-off is cleared all the same.
    QDir().mkpath(AppPaths::emailDir());
    // With user 0 the hand-off has no number in its name, so this is the very file the request
    // must clear. It is closed before the run, which puts its line on disk and leaves no open
    // handle in the way of the removal.
    QFile old(AppPaths::emailDir() + QStringLiteral("/ArqTra.TXT"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("P1_01012026000000\r\n");
    old.close();
    const PrintResult r = req.run(9, layout);
    QVERIFY(!r.done);
    QVERIFY2(r.reason.contains(reason), qPrintable(r.reason));
    QVERIFY(pdfsIn(AppPaths::emailDir()).isEmpty());
    QVERIFY(!QFileInfo::exists(old.fileName()));
    // Exactly one message reaches the user, naming the order and ending with the same reason that
    // the result returns.
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O PEDIDO 1 - ") + r.reason});
}

void TestPrintEntry::outputsPrintLayout6()
{
    TestDb db;
    seedOrder(db);
    const QString path = printOnLayout6(db);
    QVERIFY(!path.isEmpty());
    const QString text = printtest::pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("15 - LOJA CENTRAL LTDA")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Total Pedido:")));
    QVERIFY(text.contains(QStringLiteral("1.234,50")));
    QVERIFY(text.contains(QStringLiteral("Prv.Fat.:")));
    QVERIFY(text.contains(QStringLiteral("TAB-2026")));
    QVERIFY(text.contains(QStringLiteral("CAMISA POLO 1 AZUL")));   // the complement joins the description
    QVERIFY(text.contains(QStringLiteral("BERMUDA 2")));
    QVERIFY(!text.contains(QStringLiteral("BERMUDA 2 ..")));
    // The accents, the dash and the curly quotes have to survive the way into the PDF and back out
    // as text, which needs both the glyphs and their character mapping to be right.
    QVERIFY(text.contains(QStringLiteral("Entregar no depósito – até “sexta”")));
    QVERIFY(text.contains(QStringLiteral("Pagina 1 de 1")));
    QVERIFY(text.contains(QStringLiteral("AGENCIA QUIB")));
    QVERIFY(!text.contains(QStringLiteral("EU SOU O BOM")));
    // pdffonts prints two heading lines before its table, and mid(2) drops them. Each line left is
    // one font and must show a "yes" among its flags. An empty list would let the loop pass
    // without checking anything, so it is refused first.
    const QString fonts = printtest::toolOutput(QStringLiteral("pdffonts"), {path});
    const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!lines.isEmpty());
    for (const QString& l : lines)
        QVERIFY2(l.contains(QStringLiteral(" yes ")), qPrintable(fonts));
    const QString info = printtest::toolOutput(QStringLiteral("pdfinfo"), {path});
    // A4 measures about 595.28 by 841.89 points; the pattern accepts 594 or 595 by 841 or 842,
    // with or without decimals on the width, to allow for rounding.
    QVERIFY2(QRegularExpression(QStringLiteral("Page size:\\s+59[45](\\.\\d+)? x 84[12]")).match(info).hasMatch(), qPrintable(info));
}

void TestPrintEntry::rowStepsFollowEveryRow()
{
    // Over pages: each line's complement joins its own description, however far down.
    TestDb db;
    // Sixty items do not fit on one page, which the search for "Pagina 2 de" confirms; item 57
    // then lies far from item 1, whose complement is AZUL.
    seedOrder(db, 60);
    db.exec(DbId::Main, QStringLiteral("update IMPPED set COMPLEMENTO = 'VERDE' where ITEM = 57"));
    const QString path = printOnLayout6(db);
    QVERIFY(!path.isEmpty());
    const QString text = printtest::pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Pagina 2 de")), qPrintable(text.right(500)));
    QVERIFY(text.contains(QStringLiteral("Prv.Fat.:")));
    QVERIFY(text.contains(QStringLiteral("CAMISA POLO 1 AZUL")));
    QVERIFY(text.contains(QStringLiteral("BERMUDA 57 VERDE")));
    QVERIFY(text.contains(QStringLiteral("BERMUDA 52")));
    // Items 52 and 57 share the name BERMUDA, and items 1 and 56 share CAMISA POLO. A complement
    // kept from another row would show up as "BERMUDA 52 VERDE" or "CAMISA POLO 56 AZUL".
    QVERIFY(!text.contains(QStringLiteral("BERMUDA 52 VERDE")));
    QVERIFY(!text.contains(QStringLiteral("CAMISA POLO 56 AZUL")));
}

KQ_REGISTER_TEST(TestPrintEntry, "test_print_entry");
#include "test_print_entry.moc"
