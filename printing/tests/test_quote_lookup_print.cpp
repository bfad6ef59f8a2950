// The quote look-up's print entry: the quote print request under the look-up's profile (mode,
// layout from the company, item order, no item check or hand-off, "Orc" files in the user's
// folder, layouts 0 to 12) and where its pages differ from the quote entry's.
#include "quote_fixture.h"
#include "orders/lookups/order_outputs.h"
#include "platform/core/app_paths.h"
#include "printing/print_request.h"
#include "printing/quotes/quote_print_kind.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::kQuote;
using printtest::seedQuote;

namespace {

// Stores the layout on company 7's record, which is where the look-up route gets it: print006
// takes no layout argument, so this has to run before print006 or preview006. The value is a
// QVariant so that a row can also store null or text.
void setLayout(TestDb& db, const QVariant& layout)
{
    db.exec(DbId::Trans, "update REPRES set TIPORELATORIO = :L where CODIGO = 7", {{"L", layout}});
}

// The quote through the look-up's profile, on its company's layout, as window 006 prints it.
PrintResult print006(TestDb& db, int mode)
{
    // Mode 0 previews and mode 9 writes a PDF. The outcome is repacked as a PrintResult so that
    // both routes can be checked with the same fields.
    DocumentPrinter printer(&db.dm());
    const OutputOutcome o =
        OrderLookups::printOnStoredLayout(db.dm(), printer, SalesDocumentKind::quote(), kQuote, mode, OutputCaller::QuoteLookup);
    return PrintResult{o.done, o.path, o.reason};
}

// Runs the look-up in preview mode and hands back the pages that reached the sink, or an empty
// optional when the print was refused before any did. Pass result to see the reason as well.
std::optional<report::PreparedReport> preview006(TestDb& db, PrintResult* result = nullptr)
{
    std::optional<report::PreparedReport> pages;
    const auto old = report::setPreviewSink([&](const report::PreparedReport& p) { pages = p; });
    const PrintResult r = print006(db, 0);
    // The sink writes into the local pages, so the former one must be back in place before this
    // function returns.
    report::setPreviewSink(old);
    if (result)
        *result = r;
    return pages;
}

} // namespace

// Compares two routes to the same quote: the look-up, whose layout is stored with setLayout, and
// the quote entry, which is given its layout as an argument. A test using both must give them the
// same layout.
class TestQuoteLookupPrint : public QObject {
    Q_OBJECT
private slots:
    // A fixed time makes the whole name predictable: 5 March 2024, 14:07:09 becomes
    // 05032024140709, with day, month, hour, minute and second padded to two digits.
    void pdfName()
    {
        QCOMPARE(PrintRequest::pdfBaseName(printkind::quoteLookupProfile().pdfPrefix, 1234,
                                           QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
                 QStringLiteral("Orc1234_05032024140709"));
    }

    void profilePoints_data()
    {
        QTest::addColumn<QString>("user");   // "" nobody, "named", "unnamed"
        QTest::addColumn<QVariant>("layout");
        QTest::addColumn<QString>("report"); // the template printed, empty: none
        // Null and text that is no number both fall back to layout 0, so these two rows expect the
        // same template.
        QTest::newRow("layout null is 0") << "" << QVariant() << "frxReport1";
        QTest::newRow("layout text is 0") << "" << QVariant("x") << "frxReport1";
        QTest::newRow("layout 2") << "" << QVariant(2) << "frxReport5";
        QTest::newRow("layout 12") << "" << QVariant(12) << "frxReport20";
        // The quote entry does print layout 13, so this refusal comes from the look-up's own upper
        // limit of 12.
        QTest::newRow("layout 13 refused") << "" << QVariant(13) << "";
        QTest::newRow("user's folder") << "named" << QVariant(2) << "frxReport5";
        QTest::newRow("user without a name") << "unnamed" << QVariant(2) << "frxReport5";
    }
    void profilePoints()
    {
        QFETCH(QString, user);
        QFETCH(QVariant, layout);
        QFETCH(QString, report);
        // The session is shared state, and the rows with a user change CodUsu in it, so the keeper
        // is declared before anything is touched.
        printtest::SessionKeeper keep;
        TestDb db;
        seedQuote(db);
        setLayout(db, layout);
        const QString own = AppPaths::root() + QStringLiteral("/Dados/Ana");
        if (!user.isEmpty()) {
            session().CodUsu = 5;
            // Both user rows store the same PASTA and differ only in NOME. A null name therefore
            // has to send the PDF to the common mail folder even though a folder is on record.
            db.exec(DbId::Main, "insert into USUSEN (CODUSU, NOME, PASTA) values (5, :N, :P)",
                    {{"N", user == "named" ? QVariant("ANA") : QVariant()}, {"P", own}});
        }
        MessageRecorder rec;
        PrintResult r;
        const auto pages = preview006(db, &r);
        if (report.isEmpty()) {
            QVERIFY(!r.done);
            // The text carries layout 13 and address type 0 literally, so another refused row
            // would need its own message.
            QCOMPARE(rec.texts(), QStringList{"NÃO FOI POSSÍVEL IMPRIMIR O ORÇAMENTO 4321 - o layout 13 com o tipo de endereço 0 não tem modelo de impressão"});
            return;
        }
        QVERIFY2(r.done, qPrintable(r.reason));
        QCOMPARE(pages->name, report);
        QVERIFY(rec.texts().isEmpty());
        const PrintResult pdf = print006(db, 9);
        QVERIFY2(pdf.done, qPrintable(pdf.reason));
        const QString folder = user == "named" ? own + QStringLiteral("/Email") : AppPaths::emailDir();
        QCOMPARE(QFileInfo(pdf.pdfPath).absolutePath(), folder);
        // The stamp is the time of the run, so only its shape of fourteen digits is checked.
        QVERIFY(QRegularExpression(QStringLiteral("^Orc4321_\\d{14}\\.pdf$")).match(QFileInfo(pdf.pdfPath).fileName()).hasMatch());
        QVERIFY(QDir(folder).entryList({QStringLiteral("ArqTra*")}).isEmpty()); // no hand-off file
    }

    void noItemCheckAndItemsByItem()
    {
        TestDb db;
        seedQuote(db);
        setLayout(db, 2);
        printtest::setQuoteOption(db.dm(), 5, u'1'); // the entry orders by product
        db.exec(DbId::Main, "update ORCCOR set ITEM = 999 where PEDIDO = :P and ITEM = 1", {{"P", kQuote}});
        MessageRecorder rec;
        PrintResult viaEntry;
        // The entry refuses a quote whose first row is item 999, so it shows no pages. The look-up
        // then prints the same rows with option 5 still on.
        QVERIFY(!printtest::previewQuote(db, 2, &viaEntry));
        PrintResult r;
        QVERIFY(preview006(db, &r));
        QVERIFY2(r.done, qPrintable(r.reason));
        // by item: 2, 3, then the one numbered 999
        QCOMPARE(db.dm().Q("QOrcCor").text("DESCRICAO"), QStringLiteral("BERMUDA 2"));
    }

    void customerLine_data()
    {
        QTest::addColumn<QString>("number");   // NUMCLI.CLIENTE of customer 15 at company 7
        QTest::addColumn<QString>("option6");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("entry");    // the quote entry's line; empty: as the look-up's
        QTest::newRow("15 / 15") << "15" << "1" << 2 << "15 - LOJA CENTRAL LTDA" << "15 / 15 - LOJA CENTRAL LTDA";
        // The look-up compares the numbers by value: 015 equals code 15, so the code is dropped,
        // but the number prints as stored, zero included. The entry appends the code regardless.
        QTest::newRow("015 / 15") << "015" << "1" << 2 << "015 - LOJA CENTRAL LTDA" << "015 / 15 - LOJA CENTRAL LTDA";
        QTest::newRow("4567 / 15") << "4567" << "1" << 2 << "4567 / 15 - LOJA CENTRAL LTDA" << "";
        // A15 has no whole value to equal 15, so the look-up keeps the code too.
        QTest::newRow("not a whole number") << "A15" << "1" << 2 << "A15 / 15 - LOJA CENTRAL LTDA" << "";
        QTest::newRow("option off") << "4567" << "0" << 2 << "4567 - LOJA CENTRAL LTDA" << "";
        QTest::newRow("no number") << "" << "1" << 2 << "15 - LOJA CENTRAL LTDA" << "";
        // On layout 0 the entry leaves the code out even with option 6 on, while the look-up still
        // adds it.
        QTest::newRow("layout 0 extends") << "4567" << "1" << 0 << "4567 / 15 - LOJA CENTRAL LTDA" << "4567 - LOJA CENTRAL LTDA";
    }
    void customerLine()
    {
        QFETCH(QString, number);
        QFETCH(QString, option6);
        QFETCH(int, layout);
        QFETCH(QString, lookup);
        QFETCH(QString, entry);
        TestDb db;
        seedQuote(db);
        setLayout(db, layout);
        printtest::setQuoteOption(db.dm(), 6, option6.at(0));
        // With no NUMCLI row, the line falls back to the customer's code, 15.
        if (!number.isEmpty())
            db.exec(DbId::Main, "insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (7, 15, :N)", {{"N", number}});
        MessageRecorder rec;
        const auto viaLookup = preview006(db);
        const auto viaEntry = printtest::previewQuote(db, layout);
        QVERIFY(viaLookup && viaEntry);
        QCOMPARE(printtest::customerLine(*viaLookup), lookup);
        QCOMPARE(printtest::customerLine(*viaEntry), entry.isEmpty() ? lookup : entry);
    }

    void sameQuoteBothRoutes()
    {
        // the two PDFs of one quote differ only in the customer line and layout 2's title line
        printtest::SessionKeeper keep;
        TestDb db;
        seedQuote(db);
        setLayout(db, 2);
        printtest::setQuoteOption(db.dm(), 6, u'1');
        db.exec(DbId::Main, "insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (7, 15, '015')");
        // a first agency record that is not the current one
        db.exec(DbId::Trans, "insert into USUARIO (CODIGO, NOME, PRIORIDADE) values (0, 'OUTRA AGENCIA', 0)");
        // CodUS picks the agency record in USUARIO; it is a different field from the CodUsu that
        // profilePoints sets.
        session().CodUS = 1;
        MessageRecorder rec;
        DocumentPrinter printer(&db.dm());
        const PrintResult a = printer.printDocument(SalesDocumentKind::quote(), 9, {kQuote, 7, 2});
        const PrintResult b = print006(db, 9);
        QVERIFY2(a.done && b.done, qPrintable(a.reason + b.reason));
        // the pages compared line by line with the column-title block (where layout 2's heading
        // is written over the template's captions) set apart
        const auto lines = [](const QString& path) {
            // Splits a PDF's text in two: the column titles, from the heading up to the first item
            // line, and everything else. The titles are joined into one string, so where their
            // lines break does not matter.
            QStringList out, block;
            bool inTitles = false;
            for (const QString& l : printtest::pdfText(path).split(u'\n')) {
                const QString t = l.simplified();
                if (t.startsWith(QStringLiteral("It. Código")))
                    inTitles = true;
                else if (t.startsWith(QStringLiteral("1 P099")))
                    inTitles = false;
                if (!t.isEmpty())
                    (inTitles ? block : out) << t;
            }
            return std::pair{out, block.join(u' ')};
        };
        const auto [entry, entryTitles] = lines(a.pdfPath);
        const auto [lookup, lookupTitles] = lines(b.pdfPath);
        // The loop below indexes both lists by the entry's length, so the sizes must match first.
        QCOMPARE(lookup.size(), entry.size());
        QStringList differing;
        for (int i = 0; i < entry.size(); ++i)
            if (entry[i] != lookup[i])
                differing << entry[i] + QStringLiteral(" => ") + lookup[i];
        QCOMPARE(differing, QStringList{"Raz.Social: 015 / 15 - LOJA CENTRAL LTDA => Raz.Social: 015 - LOJA CENTRAL LTDA"});
        QVERIFY(!entryTitles.contains(QStringLiteral("Desc.Mult.")));
        QVERIFY(lookupTitles.contains(QStringLiteral("Desc.Mult.")));
        const auto viaLookup = preview006(db);
        // The PDF lines had their runs of spaces collapsed, so the title line with its exact
        // spacing is looked for in a preview instead.
        QVERIFY(printtest::pageTexts(*viaLookup).contains(printkind::titleLine(2, true)));
        for (const QStringList* t : {&entry, &lookup}) {
            QVERIFY(t->join(u'\n').contains(QStringLiteral("AGENCIA QUIB"))); // the current record in both
            QVERIFY(!t->join(u'\n').contains(QStringLiteral("OUTRA AGENCIA")));
        }
    }

    void layout2TitleLines()
    {
        QCOMPARE(printkind::titleLine(2, false).size(), 131);
        QCOMPARE(printkind::titleLine(2, true).size(), 130);
        QVERIFY(printkind::titleLine(2, true).startsWith(QStringLiteral("It.  Código         Descrição")));
        // Without item numbers, six spaces replace the first five characters, hence 131 against
        // 130; from there on the two lines must be identical.
        QCOMPARE(printkind::titleLine(2, false).mid(6), printkind::titleLine(2, true).mid(5));
    }
};

KQ_REGISTER_TEST(TestQuoteLookupPrint, "test_quote_lookup_print");
#include "test_quote_lookup_print.moc"
