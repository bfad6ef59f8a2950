// The bonus layouts 0 and 2 to 6 written as the PDF the e-mail attaches: the bonus's own words,
// the customer, the total label and the note as stored; A4 (report 3 landscape), plain PDF with
// every font embedded; a long bonus with its title once and its column titles and footer on
// every page.
#include "bonus_fixture.h"
#include "printing/bonus/bonus_print_kind.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using printtest::seedBonus;

// Checks the bonus on paper in two ways: layoutToPdf writes a real PDF and reads it back with
// outside tools for text, page size and fonts, while longBonus previews 60 items and reads the
// prepared pages band by band. Both take their rows from addBonusLayoutRows, so a layout added
// there is covered by both. Each row seeds a database of its own.
class TestBonusPdf : public QObject {
    Q_OBJECT
private slots:
    void layoutToPdf_data();
    void layoutToPdf();
    void longBonus_data();
    void longBonus();
};

namespace {

// Layouts 3, 4 and 6 appear with both address types although the template is the same, which pins
// down that TipEnd does not matter to them.
void addBonusLayoutRows()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("total"); // the total label, as a pattern of its words
    // These are regular expressions, hence the escaped dots; \s+ accepts whatever spacing the text
    // extraction puts between the words.
    const QString pedido = QStringLiteral("Tot\\. Pedido:"), imp = QStringLiteral("Tot\\.\\s+C\\s+/\\s+Imp\\.:");
    QTest::newRow("0/0") << 0 << 0 << "frxReport1" << pedido;
    QTest::newRow("0/1") << 0 << 1 << "frxReport2" << pedido;
    QTest::newRow("2/0") << 2 << 0 << "frxReport5" << pedido;
    QTest::newRow("2/1") << 2 << 1 << "frxReport4" << pedido;
    QTest::newRow("3/0") << 3 << 0 << "frxReport3" << pedido;
    QTest::newRow("3/1") << 3 << 1 << "frxReport3" << pedido;
    QTest::newRow("4/0") << 4 << 0 << "frxReport8" << imp;
    QTest::newRow("4/1") << 4 << 1 << "frxReport8" << imp;
    QTest::newRow("5/0") << 5 << 0 << "frxReport7" << pedido;
    QTest::newRow("5/1") << 5 << 1 << "frxReport6" << pedido;
    QTest::newRow("6/0") << 6 << 0 << "frxReport9" << QStringLiteral("Total Pedido:");
    QTest::newRow("6/1") << 6 << 1 << "frxReport9" << QStringLiteral("Total Pedido:");
}

} // namespace

void TestBonusPdf::layoutToPdf_data()
{
    addBonusLayoutRows();
}

void TestBonusPdf::layoutToPdf()
{
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QString, report);
    QFETCH(QString, total);
    TestDb db;
    seedBonus(db, 3, tipEnd);
    MessageRecorder rec;
    const PrintResult r = printtest::printBonus(db, 9, layout);
    QVERIFY2(r.done, qPrintable(r.reason + rec.texts().join(u'|')));
    // The name is B, the bonus number and 14 digits, as in B123_01012026000000.pdf.
    QVERIFY(QRegularExpression(QStringLiteral("/B123_\\d{14}\\.pdf$")).match(r.pdfPath).hasMatch());
    // compatibility form: a font's "fi" ligature reads as its two letters
    const QString text = printtest::pdfText(r.pdfPath).normalized(QString::NormalizationForm_KC);
    QVERIFY2(text.contains(QStringLiteral("Bonificação:")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("15 - LOJA CENTRAL LTDA")));
    QVERIFY2(QRegularExpression(total).match(text).hasMatch(), qPrintable(text));
    // The dash, the curly quotes and the accent show that characters outside ASCII come through
    // the PDF as stored.
    QVERIFY2(text.contains(QStringLiteral("Entregar no depósito – até “sexta”")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("CAMISA POLO 1")));
    QVERIFY(!text.contains(QStringLiteral("Ped.:")));
    // "Pedido:" may appear only as part of the total label. On layout 4 the label is "Tot. C /
    // Imp.:", so there the word must be missing altogether.
    QVERIFY(!text.contains(QStringLiteral("Pedido:")) || total.contains(QStringLiteral("Pedido")));

    const QString info = printtest::toolOutput(QStringLiteral("pdfinfo"), {r.pdfPath});
    const bool landscape = report == u"frxReport3";
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts \\(A4\\)")).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    // Upright A4 is about 595 x 842 points, so the width is the larger number only on the
    // landscape report.
    QCOMPARE(size.captured(1).toDouble() > size.captured(2).toDouble(), landscape);
    // a plain PDF: no archival mark
    QVERIFY(!printtest::toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), r.pdfPath}).contains(QStringLiteral("pdfaid")));
    // pdffonts starts with two heading lines, which mid(2) drops to leave one line per font.
    const QStringList fonts = printtest::toolOutput(QStringLiteral("pdffonts"), {r.pdfPath}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // With no fonts listed the loop below would pass without checking anything.
    QVERIFY(!fonts.isEmpty());
    // The pattern is tied to the line's end because font names and types may hold spaces. The
    // first of the three yes/no columns is the embedded flag and must be yes; the other two are
    // free.
    for (const QString& f : fonts)
        QVERIFY2(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$")).match(f).hasMatch(), qPrintable(f));
}

void TestBonusPdf::longBonus_data()
{
    addBonusLayoutRows();
}

// The bands are read page by page, because a title repeated or a footer missing on a later page
// would not show in the texts taken together.
void TestBonusPdf::longBonus()
{
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QString, report);
    TestDb db;
    seedBonus(db, 60, tipEnd);
    MessageRecorder rec;
    const std::optional<report::PreparedReport> pages = printtest::previewBonus(db, layout);
    QVERIFY(pages);
    QCOMPARE(pages->name, report);
    const int n = pages->pageCount();
    // On a single page the loop over later pages would check nothing, so the 60 items must fill at
    // least two.
    QVERIFY2(n >= 2, qPrintable(QString::number(n)));
    using report::BandType;
    // the title once, on the first page
    QVERIFY(!printtest::bandTexts(*pages, BandType::ReportTitle, 0).isEmpty());
    for (int i = 1; i < n; ++i)
        QVERIFY(printtest::bandTexts(*pages, BandType::ReportTitle, i).isEmpty());
    int items = 0;
    for (int i = 0; i < n; ++i) {
        // the column titles and the footer on every page
        QStringList header, footer;
        for (const report::TextItem* t : printtest::bandTexts(*pages, BandType::PageHeader, i))
            header << t->text;
        for (const report::TextItem* t : printtest::bandTexts(*pages, BandType::PageFooter, i))
            footer << t->text;
        // filter looks for a part of a text, since some layouts print all column titles as one
        // long text; upper and lower case count the same.
        QVERIFY2(!header.filter(QStringLiteral("Qtd."), Qt::CaseInsensitive).isEmpty(), qPrintable(header.join(u'|')));
        // The footer needs the final page count even on the first page: with three pages, the
        // second reads "Pagina 2 de 3".
        QVERIFY2(footer.contains(QStringLiteral("Pagina %1 de %2").arg(i + 1).arg(n)), qPrintable(footer.join(u'|')));
        // An item is counted by its product code, the text that starts with P0 or P1; each match
        // adds 1.
        for (const report::TextItem* t : printtest::bandTexts(*pages, BandType::MasterData, i))
            items += t->text.startsWith(QStringLiteral("P0")) || t->text.startsWith(QStringLiteral("P1"));
    }
    // The sum over the pages catches an item lost or printed twice at a page break.
    QCOMPARE(items, 60);
}

KQ_REGISTER_TEST(TestBonusPdf, "test_bonus_pdf");
#include "test_bonus_pdf.moc"
