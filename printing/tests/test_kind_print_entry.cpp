// The print entry over a real database, a row per kind: the item order the company's options
// ask for, the hand-off file of each user beside the PDF (and gone after a preview), the
// failures that stop a request before its PDF (a hand-off file that cannot be removed, an
// e-mail folder that cannot be made), the agency record of the session, wherever the agency
// table stands, and the company's options row, made by the request and read by the next.
// The order's rows print order 1 as its window does (the request over the header it stands
// on); the twins' through the document printer.
#include "twin_print_kinds.h"
#include "platform/core/app_paths.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QBuffer>
#include <QtTest>

using namespace printtest::twins;

namespace {

// The order beside the twins' kinds in these tables.
constexpr int kEntryOrder = -1;

// Accepts kEntryOrder as well as the twins' kinds. The value -1 must be caught here and in the
// helpers below before kindName or printed is asked about it.
const char* entryKindName(int kind)
{
    return kind == kEntryOrder ? "order" : kindName(kind);
}

// Stores the document that the later request prints: a twin goes in under the number printed(kind)
// gives, the same one the tests expect in PDF names.
void seedEntryKind(TestDb& db, int kind)
{
    if (kind == kEntryOrder)
        printtest::seedOrder(db);
    else
        printtest::seedAs(db, printed(kind).kind(), printed(kind).number);
}

// Sends the request down the path of its kind. The tests here use mode 0 for a preview and mode 9
// for a PDF.
PrintResult entryRequest(TestDb& db, int kind, int mode, int layout)
{
    return kind == kEntryOrder ? printtest::printOrder(db, mode, layout) : print(db, kind, mode, layout);
}

// Catches the pages through the preview sink instead of a window. The result stays empty when the
// request ends before its preview, so callers check it before reading; the request's own result is
// dropped.
std::optional<report::PreparedReport> entryPreview(TestDb& db, int kind, int layout)
{
    std::optional<report::PreparedReport> pages;
    // The sink writes to a local by reference, so the previous sink has to be put back before this
    // function returns. If several previews arrived, the last would be kept.
    const auto old = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p; });
    entryRequest(db, kind, 0, layout);
    report::setPreviewSink(old);
    return pages;
}

// The start of the failure message, up to the reason. The tests append the reason and compare the
// whole text, so the separator at the end belongs to it.
QString entryFailure(int kind)
{
    return kind == kEntryOrder ? QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O PEDIDO 1 - ") : printed(kind).failure;
}

} // namespace

// Test functions build their own database and seed it themselves, so rows do not depend on each
// other's documents. Those that change the session declare a SessionKeeper before doing so.
class TestKindPrintEntry : public QObject {
    Q_OBJECT
private slots:
    void itemOrder_data();
    void itemOrder();
    void itemsByDescriptionInPortugueseOrder_data();
    void itemsByDescriptionInPortugueseOrder();
    void handOffPerUser_data();
    void handOffPerUser();
    void undeletableHandOffEndsTheRequest_data();
    void undeletableHandOffEndsTheRequest();
    void folderThatCannotBeMade_data();
    void folderThatCannotBeMade();
    void agencyRecordOfTheSession_data();
    void agencyRecordOfTheSession();
    void companyOptionsRowMadeAndRead_data();
    void companyOptionsRowMadeAndRead();
    void fourPlacesUnderOption11_data();
    void fourPlacesUnderOption11();
};

void TestKindPrintEntry::itemOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QChar>("pos5");
    QTest::addColumn<QChar>("pos10");
    QTest::addColumn<QStringList>("products");
    // Position 5 asks for product code order and position 10 for description order; with both on,
    // description wins. The seeded items 1, 2 and 3 are P099, P098 and P097, so item order is the
    // reverse of code order and the two cannot be confused.
    const std::tuple<const char*, QChar, QChar, QStringList> orders[] = {
        {"item number", u'0', u'0', {"P099", "P098", "P097"}},
        {"product code", u'1', u'0', {"P097", "P098", "P099"}},
        {"description", u'0', u'1', {"P097", "P099", "P098"}},
        {"description wins", u'1', u'1', {"P097", "P099", "P098"}},
    };
    for (const int kind : {Bonus, Quote, Warranty})
        for (const auto& [name, pos5, pos10, products] : orders)
            QTest::addRow("%s, %s", kindName(kind), name) << kind << pos5 << pos10 << products;
}

void TestKindPrintEntry::itemOrder()
{
    QFETCH(int, kind);
    QFETCH(QChar, pos5);
    QFETCH(QChar, pos10);
    QFETCH(QStringList, products);
    TestDb db;
    printtest::seedAs(db, printed(kind).kind(), printed(kind).number);
    // The where clause rides along in the text after "set". Item 2 is P098, and "ZAGUEIRO" sends
    // it to the end by description: P097, P099, P098. Without the change of name, description
    // order might not differ from the others.
    updateItems(db, kind, QStringLiteral("DESCRICAO = 'ZAGUEIRO' where ITEM = 2"));
    printtest::setCompanyOption(db.dm(), 5, pos5);
    printtest::setCompanyOption(db.dm(), 10, pos10);
    MessageRecorder rec;
    const std::optional<report::PreparedReport> pages = preview(db, kind, 2);
    QVERIFY(pages);
    QCOMPARE(printtest::productsPrinted(*pages), products);
}

void TestKindPrintEntry::itemsByDescriptionInPortugueseOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    for (const int kind : {Bonus, Quote, Warranty}) {
        QTest::addRow("%s, by description", kindName(kind)) << kind << 2;
        // Layout 18 sorts by class before description, so it gets a row of its own for the kinds
        // that have it: five rows in all.
        if (kind != Bonus) // the bonus has no layout by class
            QTest::addRow("%s, by class then description", kindName(kind)) << kind << 18;
    }
}

// Items printed by description put a lower-case, a "Ç" and an accented one among their letters.
void TestKindPrintEntry::itemsByDescriptionInPortugueseOrder()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    TestDb db;
    printtest::seedAs(db, printed(kind).kind(), printed(kind).number);
    // One class for all items leaves layout 18 nothing to separate by class, so the description
    // alone decides and both layouts share one expected order.
    updateItems(db, kind, QStringLiteral("CLASSE = 3"));
    // Items 1, 2 and 3 are P099, P098 and P097, so the alphabet gives "açaí", "CAÇAPAVA", "ÉDEN",
    // that is P097, P098, P099. Sorting by character code would put the capital C before the small
    // a and give P098, P097, P099.
    updateItems(db, kind, QStringLiteral("DESCRICAO = 'ÉDEN' where ITEM = 1"));
    updateItems(db, kind, QStringLiteral("DESCRICAO = 'CAÇAPAVA' where ITEM = 2"));
    updateItems(db, kind, QStringLiteral("DESCRICAO = 'açaí' where ITEM = 3"));
    // Position 5 would ask for product code order, which for these items is the same P097, P098,
    // P099. It is set off so that the result can come from the description alone.
    for (const int position : {1, 5})
        printtest::setCompanyOption(db.dm(), position, u'0');
    printtest::setCompanyOption(db.dm(), 10, u'1');
    MessageRecorder rec;
    PrintResult res;
    const std::optional<report::PreparedReport> pages = preview(db, kind, layout, &res);
    QVERIFY2(pages, qPrintable(res.reason));
    QCOMPARE(printtest::productsPrinted(*pages), (QStringList{"P097", "P098", "P099"}));
}

void TestKindPrintEntry::handOffPerUser_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("codUsu");
    QTest::addColumn<QString>("name");
    const std::pair<int, int> layouts[] = {{kEntryOrder, 6}, {Bonus, 4}, {Quote, 8}, {Warranty, 4}};
    // The user's number is padded to three digits and longer ones stay whole: 7 gives "007", 1234
    // gives "1234". User 0 adds no digits at all.
    const std::tuple<const char*, int, const char*> users[] = {
        {"nobody logged in", 0, "ArqTra.TXT"}, {"7", 7, "ArqTra007.TXT"}, {"12", 12, "ArqTra012.TXT"}, {"1234", 1234, "ArqTra1234.TXT"}};
    for (const auto& [kind, layout] : layouts)
        for (const auto& [user, codUsu, name] : users)
            QTest::addRow("%s, %s", entryKindName(kind), user) << kind << layout << codUsu << QString::fromLatin1(name);
}

// Makes a PDF first and then a preview for the same user. The order matters: the preview has to
// find the hand-off file the PDF left, or its removal would not be tested.
void TestKindPrintEntry::handOffPerUser()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(int, codUsu);
    QFETCH(QString, name);
    const QString prefix = kind == kEntryOrder ? QStringLiteral("P") : QLatin1String(printed(kind).pdfPrefix);
    const int number = kind == kEntryOrder ? 1 : printed(kind).number;
    printtest::SessionKeeper keep;
    TestDb db;
    seedEntryKind(db, kind);
    // The hand-off file's name follows CodUsu. The agency record further down follows CodUS, a
    // different field of the session that differs only in the case of its last letters.
    session().CodUsu = codUsu;
    MessageRecorder rec;
    const PrintResult pdf = entryRequest(db, kind, 9, layout);
    QVERIFY2(pdf.done, qPrintable(pdf.reason));
    const QString handOff = AppPaths::emailDir() + u'/' + name;
    const QString base = QFileInfo(pdf.pdfPath).completeBaseName();
    // The PDF's name is the kind's prefix, the document's number, an underscore and fourteen
    // digits. For the order that is "P1_" and the digits; the anchors let nothing stand before or
    // after.
    QVERIFY2(QRegularExpression(QStringLiteral("^%1%2_\\d{14}$").arg(prefix).arg(number)).match(base).hasMatch(), qPrintable(base));
    QFile f(handOff);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The hand-off holds the PDF's base name and a CR LF, with neither folder nor extension. A
    // reader has to add both, as the comparison of its first line with pdfPath does below.
    QCOMPARE(f.readAll(), base.toLatin1() + "\r\n");
    f.close();
    QCOMPARE(AppPaths::emailDir() + u'/' + printtest::firstLine(handOff) + QStringLiteral(".pdf"), pdf.pdfPath);
    QVERIFY(QFileInfo(pdf.pdfPath).isFile());
    // the PDF and its hand-off, nothing written beside them left over
    QStringList files = QDir(AppPaths::emailDir()).entryList(QDir::Files | QDir::Hidden);
    // Both lists are sorted because their order says nothing here; the comparison is about which
    // files exist. Hidden files are listed too, so a leftover temporary one would show.
    files.sort();
    QStringList expected{name, QFileInfo(pdf.pdfPath).fileName()};
    expected.sort();
    QCOMPARE(files, expected);
    // a preview afterwards leaves no hand-off file
    PrintResult shown;
    // The count proves that the request reached its preview once. With no PDF made, pdfPath stays
    // empty and the earlier hand-off file must be gone.
    QCOMPARE(previewsOf([&] { shown = entryRequest(db, kind, 0, layout); }), 1);
    QVERIFY(shown.done);
    QVERIFY(shown.pdfPath.isEmpty());
    QVERIFY(!QFileInfo::exists(handOff));
    QVERIFY(rec.texts().isEmpty());
}

void TestKindPrintEntry::undeletableHandOffEndsTheRequest_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("codUsu");
    QTest::addColumn<QString>("name");
    QTest::newRow("order, PDF on layout 6") << kEntryOrder << 9 << 6 << 3 << "ArqTra003.TXT";
    // The twins are tried in both modes because a preview has to remove an old hand-off file too,
    // so it fails on the same obstacle as a PDF.
    for (const int kind : {Bonus, Quote, Warranty})
        for (const int mode : {0, 9})
            QTest::addRow("%s, %s", kindName(kind), mode ? "PDF" : "preview") << kind << mode << 2 << 3 << "ArqTra003.TXT";
    QTest::newRow("warranty, PDF on layout 4, nobody logged in") << int(Warranty) << 9 << 4 << 0 << "ArqTra.TXT";
}

void TestKindPrintEntry::undeletableHandOffEndsTheRequest()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(int, layout);
    QFETCH(int, codUsu);
    QFETCH(QString, name);
    printtest::SessionKeeper keep;
    TestDb db;
    seedEntryKind(db, kind);
    session().CodUsu = codUsu;
    // a folder in the hand-off file's place cannot be removed as a file
    QVERIFY(QDir().mkpath(AppPaths::emailDir() + u'/' + name + QStringLiteral("/x")));
    MessageRecorder rec;
    PrintResult r;
    // Zero previews shows that the request stops at the failed removal, before any page is shown.
    // The PDF list below shows the same for mode 9.
    QCOMPARE(previewsOf([&] { r = entryRequest(db, kind, mode, layout); }), 0);
    QVERIFY(!r.done);
    QVERIFY(pdfsIn(AppPaths::emailDir()).isEmpty());
    // Exactly one message is expected. It names the file without its folder, so the expected text
    // is built from the bare name.
    QCOMPARE(rec.texts(), QStringList{entryFailure(kind) + QStringLiteral("o arquivo \"%1\" não pode ser apagado").arg(name)});
}

void TestKindPrintEntry::folderThatCannotBeMade_data()
{
    QTest::addColumn<int>("kind");
    for (const int kind : {kEntryOrder, int(Bonus), int(Quote), int(Warranty)})
        QTest::newRow(entryKindName(kind)) << kind;
}

void TestKindPrintEntry::folderThatCannotBeMade()
{
    QFETCH(int, kind);
    TestDb db;
    seedEntryKind(db, kind);
    // a file where the e-mail folder goes
    QFile blocker(AppPaths::emailDir());
    // Creates an empty file at the folder's path. Opening fails if a folder already stands there,
    // so nothing before this line may create the e-mail folder.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MessageRecorder rec;
    const PrintResult r = entryRequest(db, kind, 9, 2);
    QVERIFY(!r.done);
    // the order's request says it in its own words
    QCOMPARE(r.reason, kind == kEntryOrder ? QStringLiteral("a pasta \"%1\" não pode ser criada").arg(AppPaths::emailDir())
                                           : QStringLiteral("Não Pude Criar o diretório ") + QDir::toNativeSeparators(AppPaths::emailDir()));
    // The wording of the reason differs between the order and the twins, but the message is built
    // alike: the kind's failure text followed by the reason the result carries.
    QCOMPARE(rec.texts(), QStringList{entryFailure(kind) + r.reason});
}

void TestKindPrintEntry::agencyRecordOfTheSession_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    const std::pair<int, int> rows[] = {{Bonus, 0}, {Bonus, 6}, {Quote, 0}, {Quote, 6}, {Warranty, 4}};
    for (const auto& [kind, layout] : rows)
        QTest::addRow("%s %d", kindName(kind), layout) << kind << layout;
}

void TestKindPrintEntry::agencyRecordOfTheSession()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    printtest::SessionKeeper keep;
    TestDb db;
    printtest::seedAs(db, printed(kind).kind(), printed(kind).number);
    // A second agency with priority 0, which prints the name as text. Its name, phone, e-mail and
    // contact are the texts looked for below, and record 1's must not appear.
    db.exec(DbId::Trans, QStringLiteral("insert into USUARIO (CODIGO, NOME, PRIORIDADE, TELEFONE, EMAIL, CONTATO) "
                                        "values (2, 'AGENCIA NORTE', 0, '21 3333-0000', 'norte@exemplo.com', 'MARIA')"));
    // The session points at record 2 while the table is then opened on record 1. A print that read
    // the table's current row would show "AGENCIA QUIB".
    session().CodUS = 2;
    // the agency table stands on the first record, as another window left it
    db.dm().Q(QStringLiteral("TUsu")).open(QStringLiteral("select * from USUARIO where CODIGO = 1"));
    MessageRecorder rec;
    {
        const std::optional<report::PreparedReport> pages = preview(db, kind, layout);
        QVERIFY(pages);
        const QStringList texts = printtest::pageTexts(*pages);
        for (const char* own : {"AGENCIA NORTE", "21 3333-0000", "norte@exemplo.com", "MARIA"})
            QVERIFY2(texts.contains(QString::fromUtf8(own)), own);
        for (const char* other : {"AGENCIA QUIB", "11 5555-0000", "quib@exemplo.com"})
            QVERIFY2(!texts.contains(QString::fromUtf8(other)), other);
    }
    // the session's record's logo, where its priority asks for it (record 1 has none)
    QImage logo(40, 20, QImage::Format_RGB32);
    // One plain colour makes the logo recognisable after drawing. PNG keeps it exact, so the pixel
    // can be compared for equality later; a lossy format could shift it.
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer need not be opened first: QImage::save opens a closed device for writing, and the
    // bytes end up in png.
    logo.save(&buffer, "PNG");
    // Priority 2 asks for the logo in place of the name, so the name that had to be printed a
    // moment ago must now be missing.
    db.exec(DbId::Trans, QStringLiteral("update USUARIO set PRIORIDADE = 2, FIGURA = :F where CODIGO = 2"), {{"F", png}});
    PrintResult res;
    const std::optional<report::PreparedReport> pages = preview(db, kind, layout, &res);
    QVERIFY2(pages, qPrintable(res.reason));
    // Looks at the middle pixel of each image on the first page. Null images are skipped before
    // the pixel is read, and an image of another colour does not count as the logo.
    bool shown = false;
    for (const report::DrawItem& item : pages->pages.front().items)
        if (const auto* im = std::get_if<report::ImageItem>(&item); im && !im->image.isNull())
            shown = shown || im->image.pixelColor(im->image.width() / 2, im->image.height() / 2) == QColor(Qt::red);
    QVERIFY(shown);
    QVERIFY(!printtest::pageTexts(*pages).contains(QStringLiteral("AGENCIA NORTE")));
}

void TestKindPrintEntry::companyOptionsRowMadeAndRead_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("layout");
    // Bonus and warranty expect no "Prv.Ent.:" on their layouts, so the flag holds the expected
    // answer for both the pages and the PDF.
    QTest::addColumn<bool>("forecast"); // the layout labels the forecast date ("Prv.Ent.:")
    QTest::newRow("order, PDF of 6") << kEntryOrder << 9 << 6 << true;
    QTest::newRow("bonus, preview of 6") << int(Bonus) << 0 << 6 << false;
    QTest::newRow("quote, PDF of 4") << int(Quote) << 9 << 4 << true;
    QTest::newRow("warranty, preview of 4") << int(Warranty) << 0 << 4 << false;
}

void TestKindPrintEntry::companyOptionsRowMadeAndRead()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(int, layout);
    QFETCH(bool, forecast);
    TestDb db;
    seedEntryKind(db, kind);
    // The company must start without an options row. Otherwise the row found after the request
    // could have come from the seed.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from PAREMP where CODIGO = 7")).toInt(), 0);
    // no window has opened the options query: the entry reads the row itself
    db.dm().Q(QStringLiteral("QParEmp")).close();
    MessageRecorder rec;
    PrintResult r;
    QCOMPARE(previewsOf([&] { r = entryRequest(db, kind, mode, layout); }), mode == 0 ? 1 : 0);
    QVERIFY2(r.done, qPrintable(r.reason));
    // The request writes the new row as seventy zeros, one character per option position, all off.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = 7")).toString(), QString(70, u'0'));
    // every option off: "Prv.Ent.:" before the forecast date, the seller shown
    std::optional<report::PreparedReport> pages = entryPreview(db, kind, layout);
    QVERIFY(pages);
    QCOMPARE(printtest::pageTexts(*pages).contains(QStringLiteral("Prv.Ent.:")), forecast);
    QVERIFY(printtest::pageTexts(*pages).contains(QStringLiteral("JOAO VENDEDOR")));
    if (mode == 9)
        QCOMPARE(printtest::pdfText(r.pdfPath).contains(QStringLiteral("Prv.Ent.:")), forecast);
    // the row read: position 9 hides the seller
    printtest::setCompanyOption(db.dm(), 9, u'1');
    // A second preview on the same database has to pick up the changed position. Options kept from
    // the first request would still print "JOAO VENDEDOR".
    pages = entryPreview(db, kind, layout);
    QVERIFY(pages);
    QVERIFY(!printtest::pageTexts(*pages).contains(QStringLiteral("JOAO VENDEDOR")));
    QVERIFY(rec.texts().isEmpty());
}

void TestKindPrintEntry::fourPlacesUnderOption11_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    // Two kinds with three layout and address pairs each give six rows.
    for (const int kind : {Bonus, Warranty})
        for (const auto& [layout, tipEnd] : {std::pair{2, 0}, std::pair{2, 1}, std::pair{5, 0}})
            QTest::addRow("%s %d/%d", kindName(kind), layout, tipEnd) << kind << layout << tipEnd;
}

// A company with option 11 prints the typed price, the net price and the item total of its
// claims and bonus orders at four places, each figure whole in the PDF beside its neighbours.
void TestKindPrintEntry::fourPlacesUnderOption11()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    TestDb db;
    printtest::seedAs(db, printed(kind).kind(), printed(kind).number, 3, tipEnd);
    // The amounts are written straight to the items and are not meant to multiply out. The two
    // prices share "11.234," and part at the decimals, so a column showing the wrong price is told
    // apart.
    updateItems(db, kind, QStringLiteral("VALORDIGITADO = 11234.1234, PRECOUNITARIO = 11234.5678, PRECOTOTAL = 1234567.1356"));
    printtest::setCompanyOption(db.dm(), 11, u'1');
    MessageRecorder rec;
    const PrintResult r = print(db, kind, 9, layout);
    QVERIFY2(r.done, qPrintable(r.reason));
    const QString text = printtest::pdfText(r.pdfPath);
    for (const char* figure : {"11.234,1234", "11.234,5678", "1.234.567,1356"}) {
        // A figure counts when white space or the end of the text stands on both sides. One cut
        // short, or run together with its neighbour, does not match. The dots are escaped so that
        // they match only dots.
        const QRegularExpression whole(QStringLiteral("(^|\\s)%1(\\s|$)").arg(QRegularExpression::escape(QLatin1String(figure))));
        // Three items were seeded and all got the same amounts, so each figure has to appear three
        // times.
        QCOMPARE(int(text.count(whole)), 3);
    }
    // The trailing space singles out a price printed at two places: "11.234,1234" goes on with
    // "34" after "12" and does not match.
    QVERIFY(!text.contains(QStringLiteral("11.234,12 ")));
    QVERIFY(rec.texts().isEmpty());
}

KQ_REGISTER_TEST(TestKindPrintEntry, "test_kind_print_entry");
#include "test_kind_print_entry.moc"
