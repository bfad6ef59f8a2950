// The claim's layouts 0 and 2 to 8 on their real templates: the labels, paper and fonts of the
// PDFs, the title lines of the whole-line layouts, and the shared steps with the claim's
// arguments (the formats, totals label, agency name, number pair and size grids: test_kind_layout_steps).
#include "warranty_fixture.h"
#include "printing/fill_steps.h"
#include "platform/report/report_error.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QRegularExpression>
#include <QtTest>

using printtest::kWarranty;
using printtest::seedWarranty;

namespace {

// A preview that fails gives a list holding only the placeholder and logs the reason, so a test
// looking for a printed text fails on its own check and the log tells why.
QStringList texts(TestDb& db, int layout)
{
    PrintResult r;
    const auto pages = printtest::previewWarranty(db, layout, &r);
    if (!pages)
        qWarning("%s", qPrintable(r.reason));
    return pages ? printtest::pageTexts(*pages) : QStringList{QStringLiteral("<não impressa>")};
}

} // namespace

// The claim is always seeded as number 123. The data-driven tests toPdf and titleLines take their
// database from rows_ through freshWarranty; the others build a TestDb of their own.
class TestWarrantyLayouts : public QObject {
    Q_OBJECT
    printtest::RowDb rows_;
private slots:
    // Qt Test calls this once, after the last test function, so rows_ lasts over all data rows and
    // is reset before the test object is destroyed.
    void cleanupTestCase() { rows_.reset(); }
    void toPdf_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("tipEnd");
        for (const int l : {0, 2, 3, 4, 5, 6, 7, 8})
            for (const int v : {0, 1})
                QTest::addRow("layout %d, variant %d", l, v) << l << v;
    }
    void toPdf()
    {
        QFETCH(int, layout);
        QFETCH(int, tipEnd);
        TestDb& db = printtest::freshWarranty(rows_, 3, tipEnd);
        MessageRecorder rec;
        // With 9 the request writes a PDF, and the checks below read that file back through
        // r.pdfPath, not the prepared pages.
        const PrintResult r = printtest::printWarranty(db, 9, layout);
        QVERIFY2(r.done, qPrintable(r.reason));
        QVERIFY(QFileInfo(r.pdfPath).fileName().startsWith(QStringLiteral("G123_")));
        const QString text = printtest::pdfText(r.pdfPath);
        QVERIFY2(text.contains(QStringLiteral("Garantia:")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Ped.:")));
        QVERIFY(text.contains(QStringLiteral("15 - LOJA CENTRAL LTDA")));
        QVERIFY(text.contains(QStringLiteral("Entrega:")));
        QVERIFY(!text.contains(QStringLiteral("Prv.Ent.:")));
        // The word boundaries keep 110,00 from passing as 10,00, and either decimal sign is
        // accepted. Layouts 0 and 3 are left out of this check.
        if (layout != 0 && layout != 3)
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\b10[.,]00\\b"))), qPrintable(text)); // the typed price
        const QString info = printtest::toolOutput(QStringLiteral("pdfinfo"), {r.pdfPath});
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        // Width greater than height means landscape, which only layout 3 may be: a page of 842 x
        // 595 points compares true, 595 x 842 false.
        QCOMPARE(size.captured(1).toDouble() > size.captured(2).toDouble(), layout == 3);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("PDF version:\\s+1\\.[4-7]"))), qPrintable(info));
        const QString fonts = printtest::toolOutput(QStringLiteral("pdffonts"), {r.pdfPath});
        // pdffonts opens with two heading lines, the column names and a row of dashes; dropping
        // them leaves one row per font.
        const QStringList rows = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
        // Without a font row the loop below would check nothing and still pass.
        QVERIFY(!rows.isEmpty());
        for (const QString& l : rows)
            QVERIFY2(l.contains(QStringLiteral(" yes ")), qPrintable(fonts));
        QVERIFY(rec.texts().isEmpty());
    }

    // The whole column-title line of layouts 5 to 8, with the item title or without it.
    void titleLines_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("tipEnd");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("length");
        for (const int l : {5, 6, 7, 8})
            for (const int v : {0, 1}) {
                // Length of the line without the item title; with it the line is one character
                // shorter, so layout 5 expects 139 and 138, layouts 6 to 8 expect 142 and 141.
                const int without = l == 5 ? 139 : 142;
                QTest::addRow("layout %d/%d, item column", l, v) << l << v << "N" << without - 1;
                QTest::addRow("layout %d/%d, no item column", l, v) << l << v << "S" << without;
            }
    }
    void titleLines()
    {
        QFETCH(int, layout);
        QFETCH(int, tipEnd);
        QFETCH(QString, item);
        QFETCH(int, length);
        TestDb& db = printtest::freshWarranty(rows_, 3, tipEnd);
        // REPRES.ITEM decides the column: "S" leaves the item title and numbers out, and the "N"
        // rows keep them. It must be set before the preview is prepared.
        db.exec(DbId::Trans, QStringLiteral("update REPRES set ITEM = :I"), {{"I", item}});
        MessageRecorder rec;
        const QStringList t = texts(db, layout);
        // The expected line comes from titleLine itself, so its length and its start are also held
        // against fixed values; a change to the titles has to be carried into titleLines_data.
        const QString line = printkind::titleLine(layout, item != u"S");
        QCOMPARE(line.size(), length);
        QVERIFY2(t.contains(line), qPrintable(t.join(u'|').left(3000)));
        QCOMPARE(line.startsWith(QStringLiteral("It.  Código")), item != u"S");
        // The list compares whole texts, so "10" does not count as "1". In the "S" rows no text on
        // the pages may be exactly "1", so seed data that prints a lone 1 elsewhere would break
        // this.
        QCOMPARE(t.contains(QStringLiteral("1")), item != u"S"); // item 1's number
    }

    // The customer line: number at the company, with the own code where position 6 is on.
    void customerLine_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QChar>("pos6");
        QTest::addColumn<QString>("line");
        QTest::newRow("number at the company") << "A-990" << QChar(u'0') << "A-990 - LOJA X";
        QTest::newRow("with the own code") << "A-990" << QChar(u'1') << "A-990 / 57 - LOJA X";
        QTest::newRow("no number there") << "" << QChar(u'1') << "57 - LOJA X";
    }
    void customerLine()
    {
        QFETCH(QString, number);
        QFETCH(QChar, pos6);
        QFETCH(QString, line);
        TestDb db;
        seedWarranty(db);
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, RUA) values (57, 'LOJA X', 'RUA X')"));
        db.exec(DbId::Trans, QStringLiteral("update GARCAP set CODIGOCLIENTE = 57"));
        // An empty number inserts no NUMCLI row at all, so the third case tests a missing record,
        // not a blank number. The line then falls back on the customer's code, 57, even with
        // position 6 on.
        if (!number.isEmpty())
            db.exec(DbId::Main, QStringLiteral("insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (7, 57, :N)"),
                    {{"N", number}});
        // Position 6 only adds the own code to a number that exists: A-990 becomes A-990 / 57.
        printtest::setQuoteOption(db.dm(), 6, pos6);
        MessageRecorder rec;
        for (const int layout : {0, 2, 6}) {
            const QStringList t = texts(db, layout);
            QVERIFY2(t.contains(line), qPrintable(QString::number(layout) + u' ' + t.join(u'|').left(2000)));
        }
    }

    // Layout 6 and layout 8 with one address print the company's name whatever its priority.
    void companyNameAsDesigned()
    {
        TestDb db;
        seedWarranty(db, 3, 1);
        db.exec(DbId::Trans, QStringLiteral("update REPRES set PRIORIDADE = 2"));
        MessageRecorder rec;
        QVERIFY(texts(db, 6).contains(QStringLiteral("FABRICA DE MALHAS SUL")));
        QVERIFY(texts(db, 8).contains(QStringLiteral("FABRICA DE MALHAS SUL")));
        // Layout 7 is the contrast: with the same priority 2 it does not print this name, which
        // shows that the priority takes effect where the design does not fix the name.
        QVERIFY(!texts(db, 7).contains(QStringLiteral("FABRICA DE MALHAS SUL")));
    }

    // Report 1's delivery lines: a column that cannot be read falls back on the main address.
    void deliveryLines()
    {
        TestDb db;
        seedWarranty(db, 3, 0);
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set BAIRROENT = 'CENTRO NOVO' where CODIGO = 15"));
        MessageRecorder rec;
        const auto pages = printtest::previewWarranty(db, 0);
        QVERIFY(pages);
        // Delivery memos are checked on the separate-address template, so the test first makes
        // sure that the seeded streets and TipEnd 0 selected it.
        QCOMPARE(pages->name, QStringLiteral("frxReport1"));
        const QStringList t = printtest::pageTexts(*pages);
        QVERIFY(t.contains(QStringLiteral("RUA C")));
        QVERIFY(t.contains(QStringLiteral("CENTRO NOVO")));
    }

    // Neither the delivery column nor its main-address column readable (no customer row): the
    // claim's delivery memos print empty and the fill goes on; the order's step stops there.
    void deliveryFallbackThatFails()
    {
        TestDb db;
        seedWarranty(db);
        // No customer has code 999, so QCli is open without a row and both the delivery column and
        // its main-address fallback fail to read.
        db.dm().Q(QStringLiteral("QCli")).open(QStringLiteral("select * from CLIENTE where CODIGO = 999"));
        const Recipe* recipe = printkind::find(printkind::warranty().name, 0, 0);
        QVERIFY(recipe);
        // A copy, so that its arguments can be changed further down without touching the shared
        // recipe. S3 comes first only in the separate-address recipe.
        const RecipeStep s3 = recipe->steps.first();
        QCOMPARE(s3.id, QStringLiteral("S3"));
        // Built by hand so that one step can run outside a PrintRequest. The values are positional
        // and must follow the order of PrintContext's fields; the company options are 70 zeros.
        const PrintContext ctx{db.dm(), printkind::warranty(), printkind::warrantyProfile(), *recipe, CompanyOptions(QString(70, u'0')),
                               QStringLiteral("15"), false, 0, 0, 0, kWarranty, 7};
        report::Report r = PrintRequest::openTemplate(printkind::warranty(), recipe->templateName);
        // Text put in beforehand proves that the step itself empties the memo, rather than the
        // template having left it blank.
        r.text(QStringLiteral("RuaEnt")).setText(QStringLiteral("ANTES"));
        fillsteps::run(s3, ctx, r);
        for (const char* memo : {"RuaEnt", "BaiEnt", "CepEnt", "CidEnt", "UfEnt"})
            QCOMPARE(r.text(QLatin1String(memo)).text(), QString());
        // The same step without arguments behaves as the order's does: on the same context and
        // report it throws ReportError instead of leaving the memos empty. Only the arguments
        // differ between the two runs.
        RecipeStep orders = s3;
        orders.args.clear();
        QVERIFY_THROWS_EXCEPTION(report::ReportError, fillsteps::run(orders, ctx, r));
    }
};

KQ_REGISTER_TEST(TestWarrantyLayouts, "test_warranty_layouts");
#include "test_warranty_layouts.moc"
