// Layouts 9 and 13 to 20 and 200 beyond the common table: size titles by legend and per item,
// items grouped by class, product pictures per row, the imported invoice.
#include "picture_fixture.h"
#include "platform/core/app_paths.h"
#include "platform/report/report_preview.h"
#include "printing/imported_invoice_print.h"
#include "printing/print_request.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>
#include <optional>

using printtest::bandTexts;
using printtest::positionOrder;
using printtest::seedOrder;

namespace {

// One request in preview mode, the prepared pages caught instead of shown.
std::optional<report::PreparedReport> prepareLayout(TestDb& db, int layout, PrintResult* out = nullptr)
{
    std::optional<report::PreparedReport> prepared;
    const auto old = report::setPreviewSink([&](const report::PreparedReport& p) { prepared = p; });
    PrintRequest req(db.dm(), printkind::order(), printkind::orderProfile());
    const PrintResult r = req.run(0, layout);
    report::setPreviewSink(old);
    if (out)
        *out = r;
    return prepared;
}

} // namespace

class TestRemainingLayouts : public QObject {
    Q_OBJECT
private slots:
    void sizeLegend_data();
    void sizeLegend();
    void titlesPerItem_data();
    void titlesPerItem();
    void itemsByClass();
    void picturesPerRow_data();
    void picturesPerRow();
    void importedInvoice();
    void importedInvoiceEdges();
};

void TestRemainingLayouts::sizeLegend_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("columns");
    QTest::newRow("15, twelve columns") << 15 << 12;
    QTest::newRow("16, thirteen columns") << 16 << 13;
}

void TestRemainingLayouts::sizeLegend()
{
    // Grades 1 and 3 only: rows A and C titled, B, D, E, F blank, letters too; "." from T9 on
    // leaves its cells blank; sizes beyond the layout's columns do not print, the total does.
    QFETCH(int, layout);
    QFETCH(int, columns);
    TestDb db;
    seedOrder(db, 3, 0);
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, T15) "
                                        "values (7, 1, 'S1', 'S2', 'S3', 'S4', 'S5', 'S6', 'S7', 'S8', '.', '.', '.', '.', '.', 'S14', 'S15')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2) values (7, 3, 'U', 'XG')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1) values (7, 7, 'ZZ7')"));
    db.exec(DbId::Main, QStringLiteral("update IMPPED set TIPO = 'A', T1 = 4, T14 = 77, T15 = 88, QTDTOTAL = 21 where ITEM = 1"));
    db.exec(DbId::Main, QStringLiteral("update IMPPED set TIPO = 'C', T2 = 5 where ITEM = 2"));
    positionOrder(db);
    MessageRecorder rec;
    PrintResult res;
    const auto prepared = prepareLayout(db, layout, &res);
    QVERIFY2(res.done, qPrintable(res.reason));
    QVERIFY(prepared);
    QStringList header;
    for (const report::TextItem* t : bandTexts(*prepared, report::BandType::PageHeader, 0))
        header << t->text;
    // 6 letters and 6 x columns titles, as the fill left them.
    for (const char* gone : {"B", "D", "E", "F", "ZZ7", "S14", "S15", "GG/GG"})
        QVERIFY2(!header.contains(QLatin1String(gone)), gone);
    for (const char* here : {"A", "C", "S1", "S8", "U", "XG"})
        QVERIFY2(header.contains(QLatin1String(here)), here);
    // Blank: the letters and titles of B, D, E, F and grade 1's "." columns (a size without a
    // name prints empty).
    QCOMPARE(header.count(QStringLiteral(" ")), 4 + 4 * columns + (columns - 8));
    QVERIFY(!header.contains(QStringLiteral(".")));

    QStringList row;
    for (const report::TextItem* t : bandTexts(*prepared, report::BandType::MasterData))
        row << t->text;
    QVERIFY(row.contains(QStringLiteral("21")));
    QVERIFY(row.contains(QStringLiteral("4")));
    QVERIFY(!row.contains(QStringLiteral("77")) && !row.contains(QStringLiteral("88")));
    QVERIFY(rec.texts().isEmpty());
}

void TestRemainingLayouts::titlesPerItem_data()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("17, with pictures") << 17;
    QTest::newRow("20") << 20;
}

void TestRemainingLayouts::titlesPerItem()
{
    // Items of grades A and B each under their own titles, G blank; "." in T11 to T15 leaves
    // those titles blank while a quantity there still prints.
    QFETCH(int, layout);
    TestDb db;
    seedOrder(db, 3, 1);
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, T11, T12, T13, T14, T15) "
                                        "values (7, 1, 'PP', 'P', 'M', 'G', 'GG', 'XG', 'EG', 'G1', 'G2', 'G3', '.', '.', '.', '.', '.')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3) values (7, 2, '36', '38', '40')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1) values (7, 7, 'ZZ7')"));
    db.exec(DbId::Main, QStringLiteral("update IMPPED set TIPO = 'A', T1 = 4, T13 = 5 where ITEM = 1"));
    db.exec(DbId::Main, QStringLiteral("update IMPPED set TIPO = 'B', T2 = 6 where ITEM = 2"));
    db.exec(DbId::Main, QStringLiteral("update IMPPED set TIPO = 'G', T1 = 9 where ITEM = 3"));
    positionOrder(db);
    MessageRecorder rec;
    PrintResult res;
    const auto prepared = prepareLayout(db, layout, &res);
    QVERIFY2(res.done, qPrintable(res.reason));
    QVERIFY(prepared);
    // Split the item rows at each product code.
    QList<QStringList> blocks;
    for (const report::TextItem* t : bandTexts(*prepared, report::BandType::MasterData)) {
        if (t->text.startsWith(QStringLiteral("P09")))
            blocks.append(QStringList());
        if (!blocks.isEmpty())
            blocks.last() << t->text;
    }
    QCOMPARE(blocks.size(), 3);
    QVERIFY2(blocks[0].contains(QStringLiteral("PP")) && blocks[0].contains(QStringLiteral("G3")), qPrintable(blocks[0].join(u'|')));
    QVERIFY(!blocks[0].contains(QStringLiteral("36")) && !blocks[0].contains(QStringLiteral(".")));
    QVERIFY(blocks[0].contains(QStringLiteral("4")) && blocks[0].contains(QStringLiteral("5")));
    QVERIFY2(blocks[1].contains(QStringLiteral("36")) && blocks[1].contains(QStringLiteral("40")), qPrintable(blocks[1].join(u'|')));
    QVERIFY(!blocks[1].contains(QStringLiteral("PP")));
    for (const char* t : {"PP", "36", "ZZ7", "GG/GG"})
        QVERIFY2(!blocks[2].contains(QLatin1String(t)), t);
    QCOMPARE(blocks[2].count(QStringLiteral(" ")) >= 15, true);
    // "Total de pares:" is the sum of the stored totals (2 + 4 + 6).
    bool total = false;
    const auto summary = bandTexts(*prepared, report::BandType::ReportSummary);
    for (int i = 0; i + 1 < summary.size(); ++i)
        if (summary[i]->text == u"Total de pares:")
            total = summary[i + 1]->text == u"12";
    QVERIFY(total);
    QVERIFY(rec.texts().isEmpty());
}

void TestRemainingLayouts::itemsByClass()
{
    // Class 5 (a row), class 0 and class 9 (no row); options 5 and 10 ask for other orders.
    TestDb db;
    seedOrder(db, 4, 0);
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (5, 7, 'CAMISARIA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (7, :P)"),
            {{"P", QString(QStringLiteral("0000100001")).leftJustified(70, u'0')}});
    db.exec(DbId::Main, QStringLiteral("update IMPPED set CLASSE = 5 where ITEM in (1, 4)"));
    db.exec(DbId::Main, QStringLiteral("update IMPPED set CLASSE = 9 where ITEM = 3"));
    positionOrder(db);
    MessageRecorder rec;
    PrintResult res;
    const auto prepared = prepareLayout(db, 18, &res);
    QVERIFY2(res.done, qPrintable(res.reason));
    QVERIFY(prepared);

    QStringList headers;
    for (const report::TextItem* t : bandTexts(*prepared, report::BandType::GroupHeader)) {
        headers << t->text;
        QCOMPARE(t->color, QColor(Qt::blue));
    }
    QCOMPARE(headers, (QStringList{"CLASSE NÃO ECONTRADA", "CAMISARIA", ""}));
    QStringList codes;
    for (const report::TextItem* t : bandTexts(*prepared, report::BandType::MasterData))
        if (t->text.startsWith(QStringLiteral("P09")))
            codes << t->text;
    // Class, then description: BERMUDA 2 (0); CAMISA POLO 1, VESTIDO 4 (5); ALPARGATA 3 (9).
    QCOMPARE(codes, (QStringList{"P098", "P099", "P096", "P097"}));
    // Class sums of the quantity and of the unit prices as printed (not the line totals).
    QList<QStringList> footers;
    for (const report::TextItem* t : bandTexts(*prepared, report::BandType::GroupFooter)) {
        QCOMPARE(t->color, QColor(Qt::blue));
        if (footers.isEmpty() || footers.last().size() == 3)
            footers.append(QStringList());
        footers.last() << t->text;
    }
    QCOMPARE(footers.size(), 3);
    QCOMPARE(footers[0], (QStringList{"4", "10,00", "9,50"}));
    QCOMPARE(footers[1], (QStringList{"10", "20,00", "19,00"}));
    QCOMPARE(footers[2], (QStringList{"6", "10,00", "9,50"}));
    // The summary covers every item.
    const auto summary = bandTexts(*prepared, report::BandType::ReportSummary);
    bool items = false;
    for (int i = 0; i + 1 < summary.size(); ++i)
        if (summary[i]->text == u"Tot.Itens:")
            items = summary[i + 1]->text == u"20";
    QVERIFY(items);
    QVERIFY(rec.texts().isEmpty());
}

void TestRemainingLayouts::picturesPerRow_data()
{
    printtest::addPictureLayouts();
}

void TestRemainingLayouts::picturesPerRow()
{
    QFETCH(int, layout);
    QFETCH(QString, report);
    TestDb db;
    seedOrder(db, 3, 0);
    positionOrder(db);
    const report::Template t = report::loadTemplate(PrintRequest::templatePath(report));
    MessageRecorder rec;
    printtest::checkPicturesPerRow(db, QStringLiteral("IMPPED"), t.findObject(QStringLiteral("ImaFor"))->geometry().size(),
                                   [&](PrintResult& res) { return prepareLayout(db, layout, &res); });
    QVERIFY(rec.texts().isEmpty());
}

void TestRemainingLayouts::importedInvoice()
{
    // The settlement window's call: the invoice found by its number, its items in order, the
    // company printed by its registered name even for priority 1, the order's stored figures.
    TestDb db;
    seedOrder(db, 3, 0);
    // The template keeps its formats whatever CASADECIMAL and option 11 say.
    db.exec(DbId::Trans, QStringLiteral("update REPRES set PRIORIDADE = 1, CASADECIMAL = 1"));
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (7, :P)"),
            {{"P", QString(QStringLiteral("00000000001")).leftJustified(70, u'0')}});
    printtest::seedImportedInvoice(db, 1, 2);
    positionOrder(db);
    MessageRecorder rec;
    const ImportedInvoicePrint p = printImportedInvoice(db.dm(), QStringLiteral("000123"), 9);
    QVERIFY(p.found);
    QVERIFY2(p.result.done, qPrintable(p.result.reason));
    // Compatibility form: a font's "fi" ligature reads as its two letters.
    const QString text = printtest::pdfText(p.result.pdfPath).normalized(QString::NormalizationForm_KC);
    QVERIFY2(text.contains(QStringLiteral("FABRICA DE MALHAS SUL")), qPrintable(text));
    QVERIFY(QRegularExpression(QStringLiteral("Nota fiscal:\\s+000123")).match(text).hasMatch());
    QVERIFY(text.indexOf(QStringLiteral("ITEM DA NOTA 1")) < text.indexOf(QStringLiteral("ITEM DA NOTA 2")));
    // Item 2: 4 x 10,50 = 42,00; totals 6 pieces and 63,00 beside the order's 12 and 1.234,50.
    QVERIFY(QRegularExpression(QStringLiteral("NF2\\s+ITEM DA NOTA 2\\s+4,00\\s+3,78\\s+1,05\\s+0,50\\s+10,50\\s+42,00")).match(text).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("Tot.Itens Nf.:\\s+6\\b")).match(text).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("Total Nf.:\\s+63,00")).match(text).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("Tot.Itens Ped.:\\s+12\\b")).match(text).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("Total Ped.:\\s+1.234,50")).match(text).hasMatch());
    // The order's own items are not printed.
    QVERIFY(!text.contains(QStringLiteral("CAMISA POLO")));
    QVERIFY(rec.texts().isEmpty());
    // No imported invoice of that number: nothing printed, the caller says so.
    const ImportedInvoicePrint none = printImportedInvoice(db.dm(), QStringLiteral("999"), 9);
    QVERIFY(!none.found);
    QVERIFY(!none.result.done && none.result.pdfPath.isEmpty());
}

void TestRemainingLayouts::importedInvoiceEdges()
{
    // An invoice without items sums to zero; a 200-character accented description grows its row.
    TestDb db;
    seedOrder(db, 1, 0);
    printtest::seedImportedInvoice(db, 1, 0);
    positionOrder(db);
    MessageRecorder rec;
    ImportedInvoicePrint p = printImportedInvoice(db.dm(), QStringLiteral("000123"), 9);
    QVERIFY2(p.result.done, qPrintable(p.result.reason));
    const QString text = printtest::pdfText(p.result.pdfPath);
    QVERIFY2(QRegularExpression(QStringLiteral("Tot.Itens Nf.:\\s+0\\b")).match(text).hasMatch(), qPrintable(text));
    QVERIFY(QRegularExpression(QStringLiteral("Total Nf.:\\s+0,00")).match(text).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("Total Ped.:\\s+1.234,50")).match(text).hasMatch());

    QString longText;
    while (longText.size() < 200)
        longText += QStringLiteral("AÇÃO ÉPICA ÜBER ");
    longText.truncate(200);
    db.exec(DbId::Trans, QStringLiteral("insert into NFBAICOR (ID, IDCAB, CODPRO, DESPRO, VALORUNITARIO, QUANTIDADE, PERICMS, PERIPI, PERST, "
                                        "VALORICMS, VALORIPI, VALORST, VALORDESCONTO) values (1, 31, 'NF1', :D, 1, 1, 0, 0, 0, 0, 0, 0, 0)"),
            {{"D", longText}});
    db.exec(DbId::Trans, QStringLiteral("insert into NFBAICOR (ID, IDCAB, CODPRO, DESPRO, VALORUNITARIO, QUANTIDADE, PERICMS, PERIPI, PERST, "
                                        "VALORICMS, VALORIPI, VALORST, VALORDESCONTO) values (2, 31, 'NF2', 'CURTA', 1, 1, 0, 0, 0, 0, 0, 0, 0)"));
    std::optional<report::PreparedReport> prepared;
    const auto old = report::setPreviewSink([&](const report::PreparedReport& pr) { prepared = pr; });
    p = printImportedInvoice(db.dm(), QStringLiteral("000123"), 0);
    report::setPreviewSink(old);
    QVERIFY2(p.result.done, qPrintable(p.result.reason));
    QVERIFY(prepared);
    const report::TextItem* description = nullptr;
    double first = -1, second = -1;
    for (const report::TextItem* t : bandTexts(*prepared, report::BandType::MasterData)) {
        if (t->text == longText)
            description = t;
        if (t->text == u"NF1")
            first = t->box.top();
        if (t->text == u"NF2")
            second = t->box.top();
    }
    QVERIFY(description);
    QVERIFY(description->lines.size() >= 3);
    QCOMPARE(description->lines.join(QString()).remove(u' '), QString(longText).remove(u' '));
    QVERIFY(second - first > description->lines.size() * description->lineHeight * 0.9);
}

KQ_REGISTER_TEST(TestRemainingLayouts, "test_remaining_layouts");
#include "test_remaining_layouts.moc"
