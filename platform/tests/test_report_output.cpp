// Output of prepared pages: PDF (text, paper, fonts, archival form), printer, CSV bytes, PNG,
// Code 128 barcodes read back by a scanner, and the preview window.
#include "platform/core/fonts.h"
#include "platform/report/code128.h"
#include "platform/report/report.h"
#include "platform/report/report_error.h"
#include "platform/report/report_preview.h"
#include "report_test_support.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace report;
using reporttest::fixture;

namespace {

// Shared input for most tests: rows numbered from 1 with value 10.25 * i, so totals can be worked
// out by hand. Sixty rows sum to 10.25 * 1830 = 18757.50 and three rows to 61.50. Changing the
// formula, the item text or the date breaks expected strings in several tests.
PreparedReport listReport(int rows)
{
    Report r = Report::fromFile(fixture(QStringLiteral("list.json")));
    MemoryDataset ds({"Codigo", "Descricao", "Valor"});
    for (int i = 1; i <= rows; ++i)
        ds.addRow({i, QStringLiteral("Item %1 ação").arg(i), 10.25 * i});
    // The dataset is passed by address and is destroyed when this function returns, so prepare()
    // has to run here. Callers receive only the prepared pages.
    r.setDataset(QStringLiteral("itens"), &ds);
    // A fixed date keeps the printed "Impresso em: 01/07/2024" independent of the day the test
    // runs.
    r.setPrintDate(QDate(2024, 7, 1));
    return r.prepare();
}

} // namespace

// Qt Test runs the private slots as test functions; a slot ending in _data is not a test but
// supplies the rows for its namesake. Q_OBJECT sits in a .cpp, so the moc output has to be
// included after the class.
class TestReportOutput : public QObject {
    Q_OBJECT
private slots:
    void pdfTextAndPages();
    void pdfFontsAndArchivalForm();
    void alignedTextKeepsItsEdge_data();
    void alignedTextKeepsItsEdge();
    void landscapePaper();
    void printerPath();
    void csvBytes();
    void barcodeReadsBack_data();
    void barcodeReadsBack();
    void barcodeOutsideCodeSet();
    void png();
    void unwritablePathIsReported();
    void previewWindow();
    void previewTitleIsTheDocuments();

private:
    // Shared by the whole run and removed with the object. Tests write under distinct file names,
    // so no test reads another one's output.
    QTemporaryDir dir_;
};

void TestReportOutput::pdfTextAndPages()
{
    const QString path = dir_.filePath(QStringLiteral("lista.pdf"));
    listReport(60).writePdf(path);
    const QString text = kqtest::pdfText(path);
    QVERIFY2(!text.isEmpty(), "pdftotext is missing or failed");
    for (const char* s : {"Relação de itens", "Pagina 1 de 3", "Pagina 2 de 3", "Pagina 3 de 3", "Item 60 ação",
                          "Impresso em: 01/07/2024", "Tot.Geral: 18.757,50"})
        QVERIFY2(text.contains(QString::fromUtf8(s)), s);
    // The title is expected on one page only, while the column heading below is repeated on each
    // of the three pages.
    QCOMPARE(text.count(QStringLiteral("Relação de itens")), 1);
    QCOMPARE(text.count(QStringLiteral("Descrição")), 3);

    KQ_RUN_TOOL(info, "pdfinfo", path);
    const QString i = QString::fromUtf8(info.out);
    QVERIFY2(QRegularExpression(QStringLiteral("Pages:\\s+3\\b")).match(i).hasMatch(), qPrintable(i));
    QVERIFY2(QRegularExpression(QStringLiteral("Page size:\\s+59[56](\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")).match(i).hasMatch(), qPrintable(i));
}

void TestReportOutput::pdfFontsAndArchivalForm()
{
    const QString path = dir_.filePath(QStringLiteral("fontes.pdf"));
    // The second argument asks for the archival form, which the metadata checks at the end
    // confirm.
    listReport(3).writePdf(path, true);
    KQ_RUN_TOOL(fonts, "pdffonts", path);
    const QStringList lines = QString::fromUtf8(fonts.out).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 2);
    // The tool prints a fixed-width table: a heading line, a line of dashes, then one line per
    // font. The offset of "emb" in the heading gives the column to read in the rows, and mid(2)
    // skips the first two lines. The size check above guarantees at least one font row.
    const qsizetype emb = lines[0].indexOf(QStringLiteral("emb"));
    QVERIFY(emb > 0);
    QStringList names;
    for (const QString& l : lines.mid(2)) {
        QVERIFY2(l.mid(emb, 3) == QLatin1String("yes"), qPrintable(l));
        // The font name is the first column. It may carry a subset prefix, so the names are joined
        // and searched by substring instead of compared whole.
        names << l.section(u' ', 0, 0);
    }
    // The templates' fonts arrive as their free stand-ins.
    const QString all = names.join(u' ');
    QVERIFY2(all.contains(QStringLiteral("LiberationSans")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("Tahoma")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("OpenSans-Light")), qPrintable(all));

    KQ_RUN_TOOL(meta, "pdfinfo", QStringLiteral("-meta"), path);
    const QString m = QString::fromUtf8(meta.out);
    // XMP metadata can hold the value as an attribute (part="1") or as an element (part>1), and
    // the pattern accepts both. Part 1 with conformance B is PDF/A-1b.
    QVERIFY2(QRegularExpression(QStringLiteral("pdfaid:part(=\"|>)1")).match(m).hasMatch(), qPrintable(m));
    QVERIFY2(QRegularExpression(QStringLiteral("pdfaid:conformance(=\"|>)B")).match(m).hasMatch(), qPrintable(m));
}

// A short aligned text and one that only just fits its frame (measured while the report is
// prepared) end, or are centred, on the same line of the paper.
void TestReportOutput::alignedTextKeepsItsEdge_data()
{
    QTest::addColumn<QString>("align");
    QTest::newRow("right") << QStringLiteral("right");
    QTest::newRow("center") << QStringLiteral("center");
}

void TestReportOutput::alignedTextKeepsItsEdge()
{
    QFETCH(QString, align);
    const QString shortText = QStringLiteral("12,50");
    const QString tightText = QStringLiteral("R$1.234.567,89");
    // The text is measured against a 96 dpi device, 96 / 0.0254 dots per metre, instead of the
    // screen, so the width does not depend on the machine's display. Font family, size and hinting
    // are set explicitly for the same reason.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(96 / 0.0254));
    device.setDotsPerMeterY(qRound(96 / 0.0254));
    QFont font(Fonts::resolve(QStringLiteral("Arial")));
    font.setPointSizeF(9);
    font.setHintingPreference(QFont::PreferNoHinting);
    // The frame is the measured text plus 6 units, which leaves almost no slack: a small
    // difference between measuring and painting would show up as a shifted edge.
    const double tight = QFontMetricsF(font, &device).horizontalAdvance(tightText) + 6;
    // right: both frames end at 600; centre: both are centred on 500
    const double tightLeft = align == QLatin1String("right") ? 600 - tight : 500 - tight / 2;
    // The three-argument arg() fills %1 to %3 in one pass; the two numeric calls then take the
    // lowest markers left, %4 for the left edge and %5 for the width. Swapping those calls would
    // swap the two values. The numbers are written with a decimal point whatever the locale, as
    // JSON needs.
    const QString tpl = QStringLiteral(R"({"name": "Alinhamento", "page": {"paper": "A4", "margins": 10},
        "font": {"name": "Arial", "size": 9}, "bands": [{"type": "reportTitle", "name": "T", "height": 80, "objects": [
        {"type": "text", "name": "Curto", "left": 400, "top": 0, "width": 200, "height": 18, "text": "%1", "align": "%3"},
        {"type": "text", "name": "Justo", "left": %4, "top": 40, "width": %5, "height": 18, "text": "%2", "align": "%3"}]}]})")
                            .arg(shortText, tightText, align)
                            .arg(tightLeft)
                            .arg(tight);
    Report r{parseTemplate(tpl.toUtf8(), QStringLiteral("alinhamento.json"))};
    const QString path = dir_.filePath(QStringLiteral("alinhamento-%1.pdf").arg(align));
    r.prepare().writePdf(path);
    KQ_RUN_TOOL(box, "pdftotext", QStringLiteral("-bbox"), path, QStringLiteral("-"));
    const QString html = QString::fromUtf8(box.out);
    // Looks up the horizontal extent of a whole word in the bounding-box output. The word is
    // escaped because "R$1.234.567,89" contains regex characters. A word that is not found gives
    // -1, which the check on both right edges turns into a failure.
    auto edges = [&](const QString& word) {
        const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>%1<")
                                        .arg(QRegularExpression::escape(word)));
        const QRegularExpressionMatch m = re.match(html);
        return m.hasMatch() ? std::pair{m.captured(1).toDouble(), m.captured(2).toDouble()} : std::pair{-1.0, -1.0};
    };
    const auto [shortMin, shortMax] = edges(shortText);
    const auto [tightMin, tightMax] = edges(tightText);
    QVERIFY2(shortMax > 0 && tightMax > 0, qPrintable(html));
    // Right alignment compares the right edges directly. Centring compares min + max, which is
    // twice the centre, so the tolerance doubles from 0.6 to 1.2 points.
    if (align == QLatin1String("right"))
        QVERIFY2(std::abs(shortMax - tightMax) < 0.6, qPrintable(QStringLiteral("%1 %2").arg(shortMax).arg(tightMax)));
    else
        QVERIFY2(std::abs((shortMin + shortMax) - (tightMin + tightMax)) < 1.2,
                 qPrintable(QStringLiteral("%1-%2 %3-%4").arg(shortMin).arg(shortMax).arg(tightMin).arg(tightMax)));
}

// The size is checked in points: 297 / 25.4 * 72 = 841.9 and 220 / 25.4 * 72 = 623.6. The pattern
// wants the wide side first, so a page left upright fails.
void TestReportOutput::landscapePaper()
{
    Report r = Report::fromFile(fixture(QStringLiteral("landscape.json")));
    const QString path = dir_.filePath(QStringLiteral("paisagem.pdf"));
    r.prepare().writePdf(path);
    KQ_RUN_TOOL(info, "pdfinfo", path);
    const QString i = QString::fromUtf8(info.out);
    // 297 x 220 mm
    QVERIFY2(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 62[34](\\.\\d+)? pts")).match(i).hasMatch(), qPrintable(i));
    QVERIFY(kqtest::pdfText(path).contains(QStringLiteral("Página em paisagem")));
}

void TestReportOutput::printerPath()
{
    const PreparedReport p = listReport(60);
    const QString path = dir_.filePath(QStringLiteral("impressora.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Page numbers in the range count from 1, so this selects the middle page alone. It must be
    // set before print(), and the texts below prove that page 1 was left out.
    printer.setFromTo(2, 2);
    QVERIFY(p.print(printer));
    const QString text = kqtest::pdfText(path);
    QVERIFY(text.contains(QStringLiteral("Pagina 2 de 3")));
    QVERIFY(!text.contains(QStringLiteral("Pagina 1 de 3")));
    QVERIFY(text.contains(QStringLiteral("Item 30 ação")));
}

void TestReportOutput::csvBytes()
{
    const QByteArray csv = listReport(3).toCsv();
    // Windows-1252: "ç" is E7, "ã" E3; no UTF-8 sequences.
    QVERIFY(csv.contains("Rela\xE7\xE3o de itens"));
    QVERIFY(csv.contains("Item 1 a\xE7\xE3o"));
    // C3 is the lead byte of "ç" and "ã" in UTF-8, so its absence shows that nothing was written
    // in that encoding.
    QVERIFY(!csv.contains("\xC3"));
    const QList<QByteArray> rows = csv.split('\n');
    // The literal is split after \xF3 because a hex escape takes in every hex digit that follows,
    // and the "d" of "digo" is one. Splitting the bytes at \n leaves the \r on each row.
    QVERIFY(rows.contains(QByteArray("C\xF3" "digo;Descri\xE7\xE3o;Valor\r")));
    QVERIFY(rows.contains(QByteArray("2;Item 2 a\xE7\xE3o;20,50\r")));
    QVERIFY(rows.contains(QByteArray("Tot.Itens: 3;Tot.Geral: 61,50\r")));
    QVERIFY(csv.endsWith("\r\n"));

    const QString path = dir_.filePath(QStringLiteral("lista.csv"));
    listReport(3).writeCsv(path);
    QFile f(path);
    // Opened without text mode, so line endings are compared as they lie on disk.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), csv);
}

void TestReportOutput::barcodeReadsBack_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("gs1");
    // The three character rows below together cover printable ASCII from space to "~", so each
    // such character is encoded and scanned at least once.
    QTest::newRow("code") << "ABC-123" << false;
    QTest::newRow("digits and punctuation") << " !\"#$%&'()*+,-./0123456789:;<=>?" << false;
    QTest::newRow("capitals") << "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_" << false;
    QTest::newRow("small letters") << "`abcdefghijklmnopqrstuvwxyz{|}~" << false;
    QTest::newRow("GS1-128") << "REF-2024/77" << true;
}

void TestReportOutput::barcodeReadsBack()
{
    QFETCH(QString, data);
    QFETCH(bool, gs1);
    const QByteArray json = R"({"name": "b", "page": {"width": 200, "height": 40, "margins": 5},
        "bands": [{"type": "reportTitle", "name": "T", "height": 100, "objects": [
        {"type": "barcode", "name": "BarCode1", "left": 20, "top": 10, "width": 620, "height": 80}]}]})";
    Report r(parseTemplate(json, QStringLiteral("b.json")));
    // The template spells the name "BarCode1"; finding it as "barcode1" shows that the lookup
    // ignores case.
    BarcodeObject* bc = r.findBarcode(QStringLiteral("barcode1"));
    QVERIFY(bc);
    // The template gives the barcode no text, so data and form are set on the object before
    // prepare() builds the pages.
    bc->setText(data);
    bc->setGs1(gs1);
    const PreparedReport p = r.prepare();
    const QString png = dir_.filePath(QStringLiteral("barras.png"));
    p.writePng(png, 0, 300);
    KQ_RUN_TOOL(scan, "zbarimg", QStringLiteral("--raw"), QStringLiteral("-q"), png);
    QByteArray out = scan.out;
    // The scanner ends its output with a newline that is not part of the data. Just one is
    // removed, so other differences still fail the comparison.
    if (out.endsWith('\n'))
        out.chop(1);
    // Scanners may announce the GS1 form by its leading FNC1 as a group separator.
    if (gs1 && out.startsWith('\x1d'))
        out.remove(0, 1);
    QCOMPARE(QString::fromLatin1(out), data);
}

void TestReportOutput::barcodeOutsideCodeSet()
{
    // Text with a character outside the set gives an empty result as a whole, not a code with
    // characters dropped. Empty text gives the same.
    QVERIFY(code128::encodeB(QStringLiteral("ação")).isEmpty());
    QVERIFY(code128::encodeB(QString()).isEmpty());
    // Start, data, check and stop: 11 modules each, 13 for the stop.
    QCOMPARE(code128::moduleCount(code128::encodeB(QStringLiteral("AB"))), 11 * 4 + 13);
    // The GS1 form adds one symbol, FNC1, and so 11 modules: 68 instead of 57 for "AB".
    QCOMPARE(code128::moduleCount(code128::encodeB(QStringLiteral("AB"), true)), 11 * 5 + 13);
}

void TestReportOutput::png()
{
    const QString path = dir_.filePath(QStringLiteral("pagina.png"));
    listReport(3).writePng(path, 0);
    QImage img(path);
    // A4 at 96 dpi: 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 = 1122.5, rounded up. A failure
    // here ends the test, so the pixel loop below stays inside the image.
    QCOMPARE(img.size(), QSize(794, 1123));
    bool ink = false;
    for (int y = 40; y < 80 && !ink; ++y)
        for (int x = 38; x < 300 && !ink; ++x)
            ink = qGray(img.pixel(x, y)) < 128;
    QVERIFY(ink);
}

void TestReportOutput::unwritablePathIsReported()
{
    const PreparedReport p = listReport(1);
    const QString bad = QStringLiteral("/nao/existe/pasta/relatorio.pdf");
    // One pass for each writer: PDF, CSV, PNG. A writer that returns without throwing reaches
    // QFAIL; one that throws must name the path in its message.
    for (int kind = 0; kind < 3; ++kind) {
        try {
            if (kind == 0) p.writePdf(bad);
            else if (kind == 1) p.writeCsv(bad);
            else p.writePng(bad, 0);
            QFAIL("wrote to a missing folder");
        } catch (const ReportError& e) {
            QVERIFY(e.message().contains(bad));
            QVERIFY(e.message().startsWith(QStringLiteral("Não foi possível gravar")));
        }
    }
}

// The template's name is internal ("frxReport2"): the window says what the document is.
void TestReportOutput::previewTitleIsTheDocuments()
{
    PreparedReport named = listReport(1);
    named.name = QStringLiteral("frxReport2");
    QWidget asking;
    asking.setWindowTitle(QStringLiteral("Ficha cadastral do cliente - 107"));
    // The prepared report's own title has not been set here, so the asking window's title is used.
    QCOMPARE(ReportPreview(named, &asking).windowTitle(), QStringLiteral("Visualização - Ficha cadastral do cliente - 107"));
    // With no window to ask, the internal name must still stay out of the title.
    QCOMPARE(ReportPreview(named).windowTitle().contains(QStringLiteral("frxReport2")), false);
    // A title of the report's own wins over that of the asking window.
    named.title = QStringLiteral("PEDIDO 300");
    QCOMPARE(ReportPreview(named, &asking).windowTitle(), QStringLiteral("Visualização - PEDIDO 300"));
}

void TestReportOutput::previewWindow()
{
    ReportPreview preview(listReport(60));
    QCOMPARE(preview.report().pageCount(), 3);
    QCOMPARE(preview.currentPage(), 0);
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 1);
    preview.lastPage();
    // Pages count from 0. Stepping past the last page stays on 2, and stepping back from the first
    // stays on 0.
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 2);
    preview.firstPage();
    preview.previousPage();
    QCOMPARE(preview.currentPage(), 0);

    // The search ignores case, accented capitals included: "AÇÃO" finds "ação". The page it lands
    // on is checked against a separate lookup in the prepared report.
    QVERIFY(preview.findNext(QStringLiteral("item 50 AÇÃO")));
    int page = -1;
    QVERIFY(reporttest::item(preview.report(), QStringLiteral("Item 50 ação"), &page));
    QCOMPARE(preview.currentPage(), page);
    QVERIFY(preview.highlightedItem() >= 0);
    // Finding again goes on to the next hit: every footer holds "Pagina".
    QVERIFY(preview.findNext(QStringLiteral("Pagina")));
    const int first = preview.currentPage();
    QVERIFY(preview.findNext(QStringLiteral("Pagina")));
    // The modulo allows for wrapping: if the first hit is on the last page, index 2, the next one
    // is on page 0.
    QCOMPARE(preview.currentPage(), (first + 1) % 3);
    QVERIFY(!preview.findNext(QStringLiteral("não está no relatório")));

    preview.setZoom(1.5);
    QCOMPARE(preview.zoom(), 1.5);
    preview.resize(800, 600);
    preview.show();
    // Fitting depends on the size of the window, so it is resized and shown first. The bound below
    // 1.5 shows that the zoom set by hand was replaced.
    preview.fitPage();
    QVERIFY2(preview.zoom() > 0.2 && preview.zoom() < 1.5, qPrintable(QString::number(preview.zoom())));
    QVERIFY(!preview.grab().isNull());

    const QString pdf = dir_.filePath(QStringLiteral("visualizacao.pdf"));
    const QString csv = dir_.filePath(QStringLiteral("visualizacao.csv"));
    QVERIFY(preview.exportPdfTo(pdf));
    QVERIFY(preview.exportCsvTo(csv));
    QVERIFY(kqtest::pdfText(pdf).contains(QStringLiteral("Pagina 3 de 3")));
    QVERIFY(QFileInfo(csv).size() > 0);
}

KQ_REGISTER_TEST(TestReportOutput, "test_report_output");
#include "test_report_output.moc"
