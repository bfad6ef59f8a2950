// "Ver pedidos" of the products-sold report: the stored order previewed on its company's
// layout through the order's copy kind, and where its pages differ from the order entry's.
#include "picture_fixture.h"
#include "order_copy_fixture.h"
#include "orders/model/sales_document_kind.h"
#include "platform/core/app_paths.h"
#include "printing/fill_steps.h"
#include "printing/order_copy_kind.h"
#include "printing/products_sold/products_sold_print.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

namespace {

using printtest::beyond;
using printtest::capture;
using printtest::itemNumbersShown;
using printtest::Pages;

// Both values are variants so that a row can store null. A test may call this again between two
// previews to move the same order to another layout.
void setCompany(TestDb& db, const QVariant& layout, const QVariant& tipEnd = 0)
{
    printtest::setCopyCompany(db, layout, tipEnd);
}

// An order through the products-sold report's entry.
Pages preview095(TestDb& db, OutputOutcome* outcome = nullptr, int number = 1)
{
    // No layout is passed here: the copy takes it from the company's row, so setCompany has to run
    // first. The outcome may be left null by tests that look at the pages and messages alone.
    return printtest::previewCopy(db, &DocumentPrinter::PrintOrder095, number, outcome);
}

// Order 1 under a number of its own, with its items: no other number on the pages reads as it.
constexpr int kOwnNumber = 8123;
void renumberOrder(TestDb& db)
{
    // Header and items carry the number separately, so both tables change together; otherwise the
    // order would lose its items. The table name goes into the SQL text because a name cannot be
    // bound, while the number is.
    for (const char* table : {"CAPPED", "IMPPED"})
        db.exec(DbId::Main, QStringLiteral("update %1 set PEDIDO = :N where PEDIDO = 1").arg(QLatin1String(table)), {{"N", kOwnNumber}});
}

// What seedOrder and the rows of a table put in, the renumbered order too.
void unseedOwn(TestDb& db)
{
    // A renumbered order has to be taken out by 8123 as well, or it would still be there when the
    // next row of a table uses the database.
    printtest::unseedOrders(db);
    printtest::unseedOrder(db, kOwnNumber);
}

// Order 1 through the order's own windows' print, on `layout`.
Pages previewEntry(TestDb& db, int layout)
{
    // Here the layout is an argument, unlike in preview095, so a test comparing the two must give
    // setCompany the same layout. Order 1 of company 7 is printed in mode 0.
    DocumentPrinter printer(&db.dm());
    return capture([&] { printer.printDocument(SalesDocumentKind::order(), 0, {1, 7, layout}); });
}

// The test is on the start of the text, not the whole of it, because layout 8 prints its column
// titles as one long line that begins with "It.".
bool itemTitleShown(const report::PreparedReport& pages)
{
    for (const QString& t : printtest::pageTexts(pages))
        if (t.trimmed().startsWith(QStringLiteral("It.")))
            return true;
    return false;
}

// Gives null when the copy has no recipe for the pair, as for layout 9 with variant 2.
const Recipe* copyRecipe(int layout, int variant)
{
    return printkind::find(printkind::orderCopy().name, layout, variant);
}

} // namespace

// Several table-driven tests draw their database from rows_ and pass unseedOwn to clear what the
// previous row put in; the others build a TestDb of their own. Most tests then follow one path:
// seed the order, set the company's layout, start a recorder, preview, and compare page texts or
// messages.
class TestProductsSoldPrint : public QObject {
    Q_OBJECT
    printtest::RowDb rows_;
private slots:
    // QtTest calls this once after the last test, which lets the shared database go before the
    // test object itself is destroyed.
    void cleanupTestCase() { rows_.reset(); }
    void sameAsTheOrderButTheCopysSteps_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("tipEnd");
        QTest::addColumn<QString>("report");
        // Two empty lists mean that both prints carry the same texts. Layout 9 with address type 0
        // has no row here; layout9ItemsOnReport19 covers it.
        QTest::addColumn<QStringList>("onlyEntry"); // what the order's entry prints and the copy does not
        QTest::addColumn<QStringList>("onlyCopy");
        const QStringList none;
        QTest::newRow("0/0") << 0 << 0 << "frxReport1" << none << none;
        QTest::newRow("0/1") << 0 << 1 << "frxReport2" << none << none;
        QTest::newRow("1/0") << 1 << 0 << "frxReport21" << none << none;
        QTest::newRow("1/1") << 1 << 1 << "frxReport22" << none << none;
        QTest::newRow("2/0") << 2 << 0 << "frxReport5" << none << none;
        QTest::newRow("2/1") << 2 << 1 << "frxReport4" << none << none;
        // Layouts 3, 6 and 12 use one report for both address types, so their two rows name the
        // same one. The other layouts with two rows change report with the type.
        QTest::newRow("3/0") << 3 << 0 << "frxReport3" << none << none;
        QTest::newRow("3/1") << 3 << 1 << "frxReport3" << none << none;
        QTest::newRow("4 keeps its total caption") << 4 << 0 << "frxReport8" << QStringList{"Tot. Pedido:"} << QStringList{"Tot.  C /  Imp.:"};
        QTest::newRow("5/0") << 5 << 0 << "frxReport7" << none << none;
        QTest::newRow("5/1") << 5 << 1 << "frxReport6" << none << none;
        QTest::newRow("6/0") << 6 << 0 << "frxReport9" << none << none;
        QTest::newRow("6/1") << 6 << 1 << "frxReport9" << none << none;
        QTest::newRow("7/0") << 7 << 0 << "frxReport10" << none << none;
        QTest::newRow("7/1") << 7 << 1 << "frxReport11" << none << none;
        QTest::newRow("8/0 keeps report 13's logo") << 8 << 0 << "frxReport13" << QStringList{"FABRICA DE MALHAS SUL"}
                                                     << QStringList{""}; // the name memo as designed, empty
        QTest::newRow("8/1") << 8 << 1 << "frxReport12" << none << none;
        QTest::newRow("9/1") << 9 << 1 << "frxReport18" << none << none;
        QTest::newRow("10/0") << 10 << 0 << "frxReport15" << none << none;
        QTest::newRow("10/1") << 10 << 1 << "frxReport14" << none << none;
        QTest::newRow("11/0") << 11 << 0 << "frxReport16" << none << none;
        QTest::newRow("11/1") << 11 << 1 << "frxReport17" << none << none;
        QTest::newRow("12/0") << 12 << 0 << "frxReport20" << none << none;
        QTest::newRow("12/1") << 12 << 1 << "frxReport20" << none << none;
    }
    void sameAsTheOrderButTheCopysSteps()
    {
        QFETCH(int, layout);
        QFETCH(int, tipEnd);
        QFETCH(QString, report);
        QFETCH(QStringList, onlyEntry);
        QFETCH(QStringList, onlyCopy);
        TestDb& db = rows_.next(unseedOwn);
        printtest::seedOrder(db, 3, tipEnd);
        setCompany(db, layout, tipEnd);
        // One recorder spans both previews, so a message from either of them fails the row.
        MessageRecorder rec;
        const Pages entry = previewEntry(db, layout);
        const Pages copy = preview095(db);
        QVERIFY(entry && copy);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(copy->name, report);
        QCOMPARE(entry->name, report);
        QCOMPARE(copy->pageCount(), entry->pageCount());
        const QStringList e = printtest::pageTexts(*entry), c = printtest::pageTexts(*copy);
        // The difference is taken both ways, since one direction would miss texts that the other
        // side adds. On layout 4 the entry has "Tot. Pedido:" beyond the copy, and the copy has
        // "Tot.  C /  Imp.:" beyond the entry.
        QCOMPARE(beyond(e, c), onlyEntry);
        QCOMPARE(beyond(c, e), onlyCopy);
    }

    void layout9ItemsOnReport19_data()
    {
        QTest::addColumn<QVariant>("pedRep");
        QTest::addColumn<bool>("system");
        QTest::addColumn<bool>("typed");
        // PEDREP chooses which order numbers are printed: 0 and null give both, 1 keeps the
        // system's number, 2 keeps the typed one.
        QTest::newRow("0: both") << QVariant(0) << true << true;
        QTest::newRow("null: both") << QVariant() << true << true;
        QTest::newRow("1: the system's number") << QVariant(1) << true << false;
        QTest::newRow("2: the typed number") << QVariant(2) << false << true;
    }
    void layout9ItemsOnReport19()
    {
        QFETCH(QVariant, pedRep);
        QFETCH(bool, system);
        QFETCH(bool, typed);
        TestDb& db = rows_.next(unseedOwn);
        printtest::seedOrder(db);
        setCompany(db, 9, 0);
        db.exec(DbId::Trans, "update REPRES set PEDREP = :P where CODIGO = 7", {{"P", pedRep}});
        db.exec(DbId::Main, "update CAPPED set PEDIDOREP = 'R-4471'");
        // From here on the order is 8123, so the preview has to ask for that number. Under its
        // seeded number 1, a text "1" elsewhere on the page could pass for the order number.
        renumberOrder(db);
        MessageRecorder rec;
        const Pages pages = preview095(db, nullptr, kOwnNumber);
        QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(pages->name, QStringLiteral("frxReport19"));
        const QStringList texts = printtest::pageTexts(*pages);
        // contains on a string list matches whole texts, so the number has to stand in a text of
        // its own to count as printed.
        QCOMPARE(texts.contains(QString::number(kOwnNumber)), system);
        QCOMPARE(texts.contains(QStringLiteral("R-4471")), typed);
        QCOMPARE(printtest::customerLine(*pages), QStringLiteral("15 - LOJA CENTRAL LTDA"));
        QVERIFY(texts.contains(QStringLiteral("CAMISA POLO 1 AZUL"))); // the item description step
        // to a PDF as the preview shows it
        const QString pdf = AppPaths::emailDir() + QStringLiteral("/copia19.pdf");
        // Done before writing because the PDF goes into this folder; mkpath also succeeds when the
        // folder is already there.
        QDir().mkpath(AppPaths::emailDir());
        pages->writePdf(pdf, true, pages->name);
        const QString text = printtest::pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("LOJA CENTRAL LTDA")));
        QVERIFY(text.contains(QStringLiteral("BERMUDA 2")));
    }

    void layout9OneAddressOnReport18()
    {
        // the picture grid of the order's layout 9: its size titles and the item pictures
        TestDb db;
        // The order is seeded with address type 1 and the company set to the same type, which
        // selects frxReport18 instead of the frxReport19 of type 0.
        printtest::seedOrder(db, 3, 1);
        setCompany(db, 9, 1);
        db.exec(DbId::Trans, "insert into REPTAM (CODIGOREP, SEQ, T1, T2) values (7, 1, 'P', 'M')");
        const QString folder = AppPaths::root() + QStringLiteral("/Fotos/Malhas");
        // One picture file is written for the three items of the order, so the count at the end
        // also shows that items without a file draw no picture.
        printtest::writeJpeg(folder + QStringLiteral("/P099.JPG"), Qt::red);
        db.exec(DbId::Trans, "update REPRES set DIRFIG = :D", {{"D", folder}});
        MessageRecorder rec;
        const Pages pages = preview095(db);
        QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(pages->name, QStringLiteral("frxReport18"));
        const QStringList texts = printtest::pageTexts(*pages);
        QVERIFY(texts.contains(QStringLiteral("P")));
        QVERIFY(texts.contains(QStringLiteral("M")));
        // The company's grade names only P and M, so a title that is not among its names must not
        // show.
        QVERIFY(!texts.contains(QStringLiteral("GG/GG")));
        int pictures = 0;
        // A drawn item is a variant: get_if gives null for anything but an image, and an image
        // item with a null picture is not counted either. An empty picture place therefore does
        // not raise the count.
        for (const report::PreparedPage& p : pages->pages)
            for (const report::DrawItem& d : p.items)
                if (const auto* i = std::get_if<report::ImageItem>(&d); i && !i->image.isNull())
                    ++pictures;
        QCOMPARE(pictures, 1); // the first item's
    }

    void theOrderAskedFor()
    {
        // where the shared queries stand does not matter: the number given prints
        TestDb db;
        printtest::seedOrder(db);
        setCompany(db, 0, 0);
        db.exec(DbId::Main, "insert into CLIENTE (Codigo, Nome, Rua) values (16, 'OUTRO CLIENTE', 'RUA Z')");
        db.exec(DbId::Main, "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, OBSERVACAO) values (2, 16, 7, 'PEDIDO ERRADO')");
        // The three shared queries are opened on another order, another customer and the company
        // before the preview, so a print that relied on their current row would show OUTRO CLIENTE
        // or PEDIDO ERRADO.
        db.dm().Q("QCapPed").open("select * from CAPPED where PEDIDO = 2");
        db.dm().Q("QCli").open("select * from CLIENTE where CODIGO = 16");
        db.dm().Q("QRep").open("select * from REPRES where CODIGO = 7");
        MessageRecorder rec;
        const Pages pages = preview095(db);
        QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
        const QString all = printtest::pageTexts(*pages).join(u'\n');
        QVERIFY(all.contains(QStringLiteral("15 - LOJA CENTRAL LTDA")));
        QVERIFY(all.contains(QStringLiteral("CAMISA POLO 1")));
        QVERIFY(!all.contains(QStringLiteral("OUTRO CLIENTE")));
        QVERIFY(!all.contains(QStringLiteral("PEDIDO ERRADO")));
        // The preview does use the shared order query: it moves it to the printed order and leaves
        // it there. Code that runs after a preview cannot count on its earlier row.
        QCOMPARE(db.dm().Q("QCapPed").integer("PEDIDO"), 1);
    }

    void orderThatIsGone()
    {
        TestDb db;
        printtest::seedOrder(db);
        setCompany(db, 2, 0);
        MessageRecorder rec;
        OutputOutcome o;
        // Order 99 was not seeded. The refusal has to show in three places: no pages, an outcome
        // that is not done, and one message with the number asked for.
        QVERIFY(!preview095(db, &o, 99));
        QVERIFY(!o.done);
        QCOMPARE(rec.texts(), QStringList{"NÃO FOI POSSÍVEL IMPRIMIR O PEDIDO 99 - o documento não existe mais"});
    }

    void previewOnlyWithoutHandOff()
    {
        // mode 9 previews too: no PDF, and the user's hand-off file is left as it was
        printtest::SessionKeeper keep;
        TestDb db;
        printtest::seedOrder(db);
        setCompany(db, 2, 0);
        session().CodUsu = 0;
        QDir().mkpath(AppPaths::emailDir());
        const QString handOff = AppPaths::emailDir() + QStringLiteral("/ArqTra.TXT");
        QFile f(handOff);
        // The file is closed again before the print, so its bytes are on disk by then. It is
        // opened without text mode both times, which keeps the line ending as written and lets the
        // last comparison go byte by byte.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("P1_01012026000000\r\n");
        f.close();
        MessageRecorder rec;
        DocumentPrinter printer(&db.dm());
        OutputOutcome o;
        // Goes through print instead of PrintOrder095, since a mode can be given here. The last
        // field of the request names the products-sold caller, which turns mode 9 into a preview;
        // the path in the outcome then stays empty.
        const Pages pages = capture([&] { o = printer.print(SalesDocumentKind::order(), 9, {1, 7, 2, OutputCaller::ProductsSold}); });
        QVERIFY2(o.done, qPrintable(o.reason));
        QVERIFY(pages);
        QVERIFY(o.path.isEmpty());
        QVERIFY(QDir(AppPaths::emailDir()).entryList({QStringLiteral("*.pdf")}).isEmpty());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("P1_01012026000000\r\n"));
    }

    void userFolder_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("folder");
        QTest::addColumn<bool>("own"); // the user's folder + "/Email", else the root's "Email"
        // The user's own folder counts when the row has both a name and a folder. If either is
        // null, the general mail folder is used.
        QTest::newRow("named with a folder") << QVariant("ANA") << QVariant("Dados/Ana") << true;
        QTest::newRow("no name") << QVariant() << QVariant("Dados/Ana") << false;
        QTest::newRow("named, null folder") << QVariant("ANA") << QVariant() << false;
    }
    void userFolder()
    {
        QFETCH(QVariant, name);
        QFETCH(QVariant, folder);
        QFETCH(bool, own);
        printtest::SessionKeeper keep;
        TestDb db;
        printtest::seedOrder(db);
        setCompany(db, 2, 0);
        session().CodUsu = 5;
        // A null folder stays null in the table and is not turned into the bare root path.
        // "Dados/Ana" becomes that folder below the root, and "/Email" is added to it further
        // down.
        const QVariant path = folder.isNull() ? QVariant() : QVariant(AppPaths::root() + u'/' + folder.toString());
        db.exec(DbId::Main, "insert into USUSEN (CODUSU, NOME, PASTA) values (5, :N, :P)", {{"N", name}, {"P", path}});
        MessageRecorder rec;
        OutputOutcome o;
        QVERIFY(preview095(db, &o));
        QVERIFY2(o.done, qPrintable(o.reason));
        const QString made = own ? path.toString() + QStringLiteral("/Email") : AppPaths::emailDir();
        // The preview makes the folder even though it writes no PDF into it.
        QVERIFY(QFileInfo(made).isDir());
        // For a user without a name, the folder on the row must stay unused, so nothing may have
        // been created below it.
        if (!own && !folder.isNull())
            QVERIFY(!QFileInfo::exists(path.toString() + QStringLiteral("/Email")));
        QVERIFY(rec.texts().isEmpty());
    }

    void folderThatCannotBeMade()
    {
        TestDb db;
        printtest::seedOrder(db);
        setCompany(db, 2, 0);
        // A plain file takes the name of the mail folder, so no directory can be created there,
        // whatever the rights of the account running the test. Opening it needs that name to be
        // free, which the next line checks.
        QFile blocker(AppPaths::emailDir());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        MessageRecorder rec;
        OutputOutcome o;
        QVERIFY(!preview095(db, &o));
        QVERIFY(!o.done);
        // The message gives the path with the platform's separators, so the expected text is
        // converted too. The same reason then follows the usual prefix in the message to the user.
        QCOMPARE(o.reason, QStringLiteral("Não Pude Criar o diretório ") + QDir::toNativeSeparators(AppPaths::emailDir()));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O PEDIDO 1 - ") + o.reason});
    }

    void itemsByItemNumber()
    {
        // the company's options that put the entry's items in product or description order
        TestDb db;
        printtest::seedOrder(db);
        setCompany(db, 2, 0);
        // Options 5 and 10 act on the entry's print alone: the copy has to keep its item order
        // with both of them on.
        printtest::setQuoteOption(db.dm(), 5, u'1');
        printtest::setQuoteOption(db.dm(), 10, u'1');
        MessageRecorder rec;
        const Pages entry = previewEntry(db, 2);
        const Pages copy = preview095(db);
        QVERIFY(entry && copy);
        // Keeps the first word of each item description, in page order. The first item is matched
        // by its start because its text can go on, as in "CAMISA POLO 1 AZUL"; the other two are
        // matched whole.
        const auto order = [](const report::PreparedReport& p) {
            QStringList out;
            for (const QString& t : printtest::pageTexts(p))
                if (t.startsWith(QStringLiteral("CAMISA POLO 1")) || t == u"BERMUDA 2" || t == u"ALPARGATA 3")
                    out << t.section(u' ', 0, 0);
            return out;
        };
        // The seeded names run backwards in the alphabet, so item order gives CAMISA, BERMUDA,
        // ALPARGATA and sorting gives the reverse. The two orders cannot be confused.
        QCOMPARE(order(*copy), (QStringList{"CAMISA", "BERMUDA", "ALPARGATA"}));
        QCOMPARE(order(*entry), (QStringList{"ALPARGATA", "BERMUDA", "CAMISA"}));
    }

    void companyRows_data()
    {
        QTest::addColumn<QVariant>("layout");
        QTest::addColumn<QVariant>("tipEnd");
        QTest::addColumn<QString>("report"); // empty: the message below
        QTest::addColumn<QString>("message");
        // A null layout is read as 0 and prints, while a number without a recipe is refused with a
        // message that names both layout and address type.
        QTest::newRow("layout null is 0") << QVariant() << QVariant(0) << "frxReport1" << "";
        QTest::newRow("layout 12") << QVariant(12) << QVariant(0) << "frxReport20" << "";
        QTest::newRow("layout 13") << QVariant(13) << QVariant(0) << ""
                                   << "o layout 13 com o tipo de endereço 0 não tem modelo de impressão";
        QTest::newRow("layout 200") << QVariant(200) << QVariant(0) << ""
                                    << "o layout 200 com o tipo de endereço 0 não tem modelo de impressão";
        // An address type outside 0 and 1 is refused where the layout has a template for each
        // type, as on 0 and 9. Layout 6 has one template for both, so type 2 prints on it.
        QTest::newRow("address type 2, two templates") << QVariant(0) << QVariant(2) << ""
                                                       << "o layout 0 com o tipo de endereço 2 não tem modelo de impressão";
        QTest::newRow("address type 2 on layout 9") << QVariant(9) << QVariant(2) << ""
                                                    << "o layout 9 com o tipo de endereço 2 não tem modelo de impressão";
        QTest::newRow("address type 2, one template") << QVariant(6) << QVariant(2) << "frxReport9" << "";
    }
    void companyRows()
    {
        QFETCH(QVariant, layout);
        QFETCH(QVariant, tipEnd);
        QFETCH(QString, report);
        QFETCH(QString, message);
        TestDb& db = rows_.next(unseedOwn);
        printtest::seedOrder(db);
        setCompany(db, layout, tipEnd);
        // Shows that the options row is missing before the preview, so the one read at the end,
        // seventy zeros, must have been made by it. A row left behind by an earlier case would
        // fail here.
        QCOMPARE(db.scalar(DbId::Trans, "select count(*) from PAREMP where CODIGO = 7").toInt(), 0);
        MessageRecorder rec;
        OutputOutcome o;
        const Pages pages = preview095(db, &o);
        // Refused rows end here, so the check for the new options row applies to the printed ones.
        if (report.isEmpty()) {
            QVERIFY(!pages && !o.done);
            QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO FOI POSSÍVEL IMPRIMIR O PEDIDO 1 - ") + message});
            return;
        }
        QVERIFY2(pages, qPrintable(o.reason));
        QCOMPARE(pages->name, report);
        // the company's options row made where it was missing
        QCOMPARE(db.scalar(DbId::Trans, "select PARAMETRO from PAREMP where CODIGO = 7").toString(), QString(70, u'0'));
    }

    void customerLine_data()
    {
        QTest::addColumn<QVariant>("number"); // NUMCLI.CLIENTE of customer 15 at company 7; invalid: no row
        QTest::addColumn<QString>("off");     // the line with position 6 off
        QTest::addColumn<QString>("on");      // and on
        QTest::newRow("no row") << QVariant() << "15" << "15";
        // With option 6 on, the customer's code follows the company's number for that customer:
        // "4500" becomes "4500 / 15".
        QTest::newRow("4500") << QVariant("4500") << "4500" << "4500 / 15";
        QTest::newRow("the code") << QVariant("15") << "15" << "15";
        // The code is left out when the two are equal as numbers: "0015" is 15, so nothing is
        // added, yet it prints with its zeros as stored. Text that is no whole number, such as
        // "A7" or "4,5", counts as different.
        QTest::newRow("the code with zeros") << QVariant("0015") << "0015" << "0015";
        QTest::newRow("not a number") << QVariant("A7") << "A7" << "A7 / 15";
        QTest::newRow("decimal text") << QVariant("4,5") << "4,5" << "4,5 / 15";
        QTest::newRow("empty") << QVariant("") << "15" << "15";
        // A null of string type is still a valid variant, so this case inserts a row with a null
        // number, where "no row" inserts none. Both fall back to the code, as an empty number
        // does.
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << "15" << "15";
    }
    void customerLine()
    {
        QFETCH(QVariant, number);
        QFETCH(QString, off);
        QFETCH(QString, on);
        TestDb& db = rows_.next(unseedOwn);
        printtest::seedOrder(db);
        for (const int layout : {2, 9}) {
            setCompany(db, layout, 0);
            // This runs once for each layout, so the old row is deleted first; otherwise the
            // second pass would add another row for the same customer.
            if (number.isValid()) {
                db.exec(DbId::Main, "delete from NUMCLI");
                db.exec(DbId::Main, "insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (7, 15, :N)", {{"N", number}});
            }
            // Both states of option 6 are previewed on the same data, each with a new recorder.
            for (const QChar option6 : {u'0', u'1'}) {
                printtest::setQuoteOption(db.dm(), 6, option6);
                MessageRecorder rec;
                const Pages pages = preview095(db);
                QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
                QCOMPARE(printtest::customerLine(*pages), (option6 == u'1' ? on : off) + QStringLiteral(" - LOJA CENTRAL LTDA"));
            }
        }
    }

    void customerWithoutNameIsNotPrinted()
    {
        TestDb db;
        printtest::seedOrder(db);
        db.exec(DbId::Main, "update CLIENTE set NOME = null where CODIGO = 15");
        // Three layouts go through the same refusal. The recorder is made inside the loop, so each
        // pass has to give exactly one message.
        for (const int layout : {0, 2, 9}) {
            setCompany(db, layout, 0);
            MessageRecorder rec;
            QVERIFY(!preview095(db));
            QCOMPARE(rec.texts(), QStringList{"NÃO FOI POSSÍVEL IMPRIMIR O PEDIDO 1 - o cliente não tem razão social"});
        }
    }

    void itemColumn_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("tipEnd");
        QTest::addColumn<QVariant>("item");
        // The first pair is spelled out because the braced ones after it give the compiler no type
        // to deduce. Nine layout and address pairs with three values of ITEM make 27 rows.
        for (const auto& [layout, tipEnd] : {std::pair{2, 0}, {4, 0}, {5, 0}, {5, 1}, {6, 0}, {7, 0}, {7, 1}, {8, 0}, {8, 1}})
            for (const QVariant& item : {QVariant("S"), QVariant("N"), QVariant(QMetaType(QMetaType::QString))})
                QTest::addRow("%d/%d %s", layout, tipEnd, item.isNull() ? "null" : qPrintable(item.toString())) << layout << tipEnd << item;
    }
    void itemColumn()
    {
        QFETCH(int, layout);
        QFETCH(int, tipEnd);
        QFETCH(QVariant, item);
        TestDb& db = rows_.next(unseedOwn);
        printtest::seedOrder(db, 3, tipEnd);
        setCompany(db, layout, tipEnd);
        db.exec(DbId::Trans, "update REPRES set ITEM = :I where CODIGO = 7", {{"I", item}});
        MessageRecorder rec;
        const Pages pages = preview095(db);
        QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
        // "S": without the item column
        const bool shown = item.toString() != u"S";
        // Title and numbers are checked apart, since hiding the numbers alone would leave a
        // heading over an empty column. A null ITEM reads as an empty text, which is not "S", so
        // the column stays.
        QCOMPARE(itemNumbersShown(*pages), shown);
        QCOMPARE(itemTitleShown(*pages), shown);
        if (layout == 8) {
            const QStringList texts = printtest::pageTexts(*pages);
            // Layout 8 has its titles in one text, so the column is hidden by changing the start
            // of the line: the five characters of "It.  " give way to six blanks, and the rest
            // stays as it is.
            const QString line = QStringLiteral("Código         Descrição                                      Unid.       Qtd.     Vl.Bruto        "
                                                "Val.Liq.   Ipi      St.      Vl.Total");
            QVERIFY(texts.contains((shown ? QStringLiteral("It.  ") : QString(6, u' ')) + line));
        }
    }

    void sizeTitles_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("columns");
        // The number of size columns for each grade on the layout's report; the count of blanks at
        // the end is worked out from it.
        QTest::newRow("0") << 0 << 10;
        QTest::newRow("3") << 3 << 15;
        QTest::newRow("11") << 11 << 8;
        QTest::newRow("12") << 12 << 8;
    }
    void sizeTitles()
    {
        // grades 1 and 3 of the company; a size without a name prints blank, "." too
        QFETCH(int, layout);
        QFETCH(int, columns);
        TestDb& db = rows_.next(unseedOwn);
        printtest::seedOrder(db);
        setCompany(db, layout, 0);
        // Grade 1 gets two names that show, PP and XGG, and two places that must print blank: a
        // null and a single dot. Grade 3 gets one name.
        db.exec(DbId::Trans, "insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4) values (7, 1, 'PP', null, '.', 'XGG')");
        db.exec(DbId::Trans, "insert into REPTAM (CODIGOREP, SEQ, T1) values (7, 3, 'U')");
        MessageRecorder rec;
        const Pages pages = preview095(db);
        QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
        // The list holds pointers into the prepared pages, so it is good only while pages is
        // alive.
        const QVector<const report::TextItem*> header = printtest::bandTexts(*pages, report::BandType::PageHeader, 0);
        QStringList texts;
        for (const report::TextItem* t : header)
            texts << t->text;
        // A and C are the letters of grades 1 and 3. The grades without a row in REPTAM must lose
        // their letters, which B and D stand for below.
        for (const char* t : {"A", "C", "PP", "XGG", "U"})
            QVERIFY2(texts.contains(QString::fromLatin1(t)), t);
        for (const char* t : {"B", "D", "GG/GG", "."})
            QVERIFY2(!texts.contains(QString::fromLatin1(t)), t);
        // Six grades have a letter and their size columns, and five of those texts are filled: A,
        // C, PP, XGG and U. Ten columns give 60 + 6 - 5 = 61 blanks. An empty text and a single
        // space both count as blank.
        QCOMPARE(int(texts.count(QStringLiteral(" ")) + texts.count(QString())), 6 * columns + 6 - 5);
    }

    void orderNumbersByPedRep_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("tipEnd");
        QTest::addColumn<int>("pedRep");
        QTest::addColumn<bool>("companyNumber"); // PEDSEQREP 55 printed
        // Five layout and address pairs with three values of PEDREP make 15 rows. The company's
        // number drops out for 1 alone.
        for (const auto& [layout, tipEnd] : {std::pair{0, 0}, {10, 0}, {10, 1}, {11, 0}, {11, 1}})
            for (const int pedRep : {0, 1, 2})
                QTest::addRow("%d/%d PedRep %d", layout, tipEnd, pedRep) << layout << tipEnd << pedRep << (pedRep != 1);
    }
    void orderNumbersByPedRep()
    {
        QFETCH(int, layout);
        QFETCH(int, tipEnd);
        QFETCH(int, pedRep);
        QFETCH(bool, companyNumber);
        TestDb& db = rows_.next(unseedOwn);
        printtest::seedOrder(db, 3, tipEnd);
        setCompany(db, layout, tipEnd);
        db.exec(DbId::Trans, "update REPRES set PEDREP = :P where CODIGO = 7", {{"P", pedRep}});
        renumberOrder(db);
        MessageRecorder rec;
        const Pages pages = preview095(db, nullptr, kOwnNumber);
        QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
        const QStringList texts = printtest::pageTexts(*pages);
        // With PEDREP 0 both 55 and 8123 are printed, with 1 only 8123, with 2 only 55. The second
        // number here is PEDSEQREP, not the typed PEDIDOREP that layout 9 shows.
        QCOMPARE(texts.contains(QStringLiteral("55")), companyNumber);
        QCOMPARE(texts.contains(QString::number(kOwnNumber)), pedRep != 2);
    }

    void stepsNameObjectsOfTheirTemplates()
    {
        const DocKind& kind = printkind::orderCopy();
        QCOMPARE(kind.templateFolder, QString()); // the order's own templates
        int recipes = 0;
        // The recipes of the various kinds stand in one list, so those of other kinds are passed
        // over by name.
        for (const Recipe& r : printkind::recipes()) {
            if (r.kind != kind.name)
                continue;
            ++recipes;
            QVERIFY(r.layout >= 0 && r.layout <= 12);
            report::Report t = PrintRequest::openTemplate(kind, r.templateName);
            // Steps reach objects of the template by name. Looking up every name, in the pre-print
            // steps too, makes a renamed or missing object fail here with its report, step and
            // name.
            for (const QVector<RecipeStep>* list : {&r.steps, &r.prePrint})
                for (const RecipeStep& s : *list)
                    for (const QString& name : fillsteps::objectsOf(s))
                        QVERIFY2(t.find(name), qPrintable(r.templateName + u' ' + s.id + u' ' + name));
        }
        // Fixes the number of recipes, so the loop cannot pass by finding none. It equals the
        // number of different reports the copy uses: 21 in the first table of this class and
        // frxReport19.
        QCOMPARE(recipes, 22);
        // the order's own recipe of every layout but the copy's stands as it was
        const Recipe* order4 = printkind::find(printkind::order().name, 4, 0);
        // The copy changes layout 4 for itself; the order's recipe for that layout must still
        // contain step S5.
        QVERIFY(std::any_of(order4->steps.begin(), order4->steps.end(), [](const RecipeStep& s) { return s.id == u"S5"; }));
        QCOMPARE(copyRecipe(9, 0)->templateName, QStringLiteral("frxReport19"));
        QCOMPARE(copyRecipe(9, 1)->templateName, QStringLiteral("frxReport18"));
        // Without a recipe for variant 2, a company with layout 9 and address type 2 gets the
        // message that companyRows expects.
        QVERIFY(!copyRecipe(9, 2));
    }

    void layout0ToPdf()
    {
        TestDb db;
        printtest::seedOrder(db);
        setCompany(db, 0, 0);
        MessageRecorder rec;
        const Pages pages = preview095(db);
        QVERIFY2(pages, qPrintable(rec.texts().join(u'\n')));
        const QString pdf = AppPaths::emailDir() + QStringLiteral("/copia0.pdf");
        QDir().mkpath(AppPaths::emailDir());
        pages->writePdf(pdf, true, pages->name);
        const QString text = printtest::pdfText(pdf);
        // The texts come from different parts of the order, such as customer, first and last item,
        // and are read back from the finished PDF, not from the prepared pages.
        for (const char* t : {"15 - LOJA CENTRAL LTDA", "CAMISA POLO 1", "ALPARGATA 3", "RUA C", "TAB-2026"})
            QVERIFY2(text.contains(QString::fromUtf8(t)), t);
    }
};

KQ_REGISTER_TEST(TestProductsSoldPrint, "test_products_sold_print");
#include "test_products_sold_print.moc"
