// The twins' layouts printed through the document printer, a row per kind and layout: every
// layout to PDF (paper, fonts, captions, the kind's own words and none of another kind's), the
// size titles of the company's grids and of each item's own grid, the product picture of each
// row, the items grouped by class, the price table beside "Tabela:" and the numbers layout 9
// shows by the company's PedRep.
#include "layout_fixture.h"
#include "picture_fixture.h"
#include "twin_print_kinds.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace printtest::twins;

namespace {
// The preview once a seventh grid (which never prints) is registered and the items are given
// their grids and sizes (`items`: what each update sets).
std::optional<report::PreparedReport> previewWithItemGrids(TestDb& db, int kind, int layout, const QStringList& items,
                                                           PrintResult* res)
{
    // Grids are picked by letter: an item's TIPO 'A' means grid 1, 'C' grid 3 and 'G' grid 7.
    // Registering a real grid 7, titled "ZZ7", gives the 'G' items a row that could be printed by
    // mistake, so its absence from the pages proves something.
    printtest::insertSizeGrid(db, 7, {"ZZ7"});
    // Each entry is the tail of an update with its own condition, such as "TIPO = 'A', T1 = 41
    // where ITEM = 1". The updates have to come before the preview, which reads the items from the
    // database.
    for (const QString& set : items)
        updateItems(db, kind, set);
    // The result is an optional. Callers check it with QVERIFY2, which leaves the test on failure,
    // before they dereference it, and print the reason left in res.
    return preview(db, kind, layout, res);
}
} // namespace

// Most tests take their document from rows_ through freshDocument, so the rows share one holder.
// picturesPerRow and itemsByClass seed a TestDb of their own instead, because they need their own
// set of items.
class TestKindWideLayouts : public QObject {
    Q_OBJECT
    printtest::RowDb rows_;
private slots:
    // Qt Test calls this slot once, after the last test function, so the shared database is
    // released before the test object itself is destroyed.
    void cleanupTestCase() { rows_.reset(); }
    void everyLayoutToPdf_data();
    void everyLayoutToPdf();
    void sizeTitles_data();
    void sizeTitles();
    void titlesPerItem_data();
    void titlesPerItem();
    void picturesPerRow_data();
    void picturesPerRow();
    void itemsByClass_data();
    void itemsByClass();
    void priceTable_data();
    void priceTable();
    void layout9Numbers_data();
    void layout9Numbers();
};

// Three blocks, one per kind, each with its own row helper. The bonus rows name a template, so
// their preview is prepared and its name compared as well; the quote and warranty rows leave it
// empty and go straight to the PDF.
void TestKindWideLayouts::everyLayoutToPdf_data()
{
    // The helpers stream their values in the order of these columns. Qt Test checks the type and
    // number of the values while the rows are built, so a new column needs a value in all three
    // helpers.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<QString>("report"); // the template its preview prepares; empty: not read
    QTest::addColumn<QStringList>("texts"); // beside the document's number and customer line
    QTest::addColumn<QStringList>("absent");
    const QStringList addresses{"Endereço cobrança", "Endereço entrega"};
    // no IPI on the seeded documents: "Tot. Pedido:" wherever the routine sets the total label
    const QString total = QStringLiteral("Tot. Pedido:");
    {
        // The date label tells the two templates of a layout apart: "Dt.Bonif.:" where both
        // addresses print, "Dt.Bon." where there is one. Neither string contains the other, so a
        // substring search cannot take one for the other.
        const QString caption = QStringLiteral("Bonificação:"), two = QStringLiteral("Dt.Bonif.:"), one = QStringLiteral("Dt.Bon.");
        const QString shortCaption = QStringLiteral("Bonif.:"), ordered = QStringLiteral("Dt.Ped.");
        // The absent list is taken by value because the helper adds to it: a row below layout 14
        // also forbids "Dt.Ped.", while rows 14 to 17 list that same label among their expected
        // texts.
        const auto row = [&](const char* name, int layout, int tipEnd, const char* report, const QStringList& texts,
                             QStringList absent) {
            // the order's date label stays on layouts 14 to 17 only
            if (layout < 14)
                absent << ordered;
            QTest::addRow("bonus %s", name) << int(Bonus) << layout << tipEnd << QString::fromLatin1(report) << texts << absent;
        };
        // The address titles change sides between the pair: expected at tipEnd 0, forbidden at
        // tipEnd 1. Printing the wrong template of the pair therefore fails on the text as well as
        // on the template name.
        row("1/0", 1, 0, "frxReport21", QStringList{caption, two, total, "Quantidade"} + addresses, {});
        row("1/1", 1, 1, "frxReport22", {caption, one, total, "Quantidade"}, addresses);
        row("7/0", 7, 0, "frxReport10", QStringList{caption, two, total, "Vl.Liq."} + addresses, {"Des."});
        row("7/1", 7, 1, "frxReport11", {caption, one, total, "Vl.Liq."}, addresses);
        row("8/0", 8, 0, "frxReport13", QStringList{caption, two, total} + addresses, {"Tot.de Ipi:"});
        row("8/1", 8, 1, "frxReport12", {caption, one, total}, {"Tot.de Ipi:"});
        // Layout 9's templates are told apart by "Suframa:" against "Sufr.:", each row forbidding
        // the other's label. "GG/GG" is a size title, forbidden here because these two reports
        // print line items without a size grid.
        row("9/0", 9, 0, "frxReport19", {caption, "Entrega:", "Suframa:", "Endereço entrega", "Total Pedido:", "Unitário"},
            {"Sufr.:", "GG/GG", "Prv.Ent.:"});
        row("9/1", 9, 1, "frxReport18", {caption, "Entrega:", "Sufr.:", "Total Pedido:", "Unitário"},
            {"Suframa:", "Endereço entrega", "Endereço cobrança", "GG/GG", "Prv.Ent.:"});
        // variant 0 of layout 10 shows no money total
        row("10/0", 10, 0, "frxReport15", QStringList{caption, two, "Tot.Itens:"} + addresses,
            {"Tot.Bruto:", "Tot.Desc.:", "Tot.Pedido:", total});
        row("10/1", 10, 1, "frxReport14", {caption, one, total, "Tot.Bruto:"}, addresses);
        row("11/0", 11, 0, "frxReport16", QStringList{caption, two, total} + addresses, {});
        row("11/1", 11, 1, "frxReport17", {caption, one, total}, addresses);
        row("12", 12, 0, "frxReport20", {caption, two, total}, {});
        // From here on the short caption goes with the order's date label. These layouts have one
        // template whatever the tipEnd, so a single row covers each of them.
        row("14", 14, 0, "frxReport24", {shortCaption, ordered, total, "Cobrança"}, {});
        row("15", 15, 1, "frxReport25", {shortCaption, ordered, total, "Val.Unit."}, {});
        row("16", 16, 0, "frxReport26", {shortCaption, ordered, total}, {});
        row("17", 17, 1, "frxReport28", {shortCaption, ordered, "Total de pares:"}, {"Tot.de Ipi:"});
    }
    {
        // The quote's helper has no absent parameter and streams an empty list. What must not
        // appear on a quote is then decided by the kind's own list of forbidden words in the test
        // body.
        const QString two = QStringLiteral("Dt.Orçamento:"), one = QStringLiteral("Dt.Orçam.:"), caption = QStringLiteral("Orçamento:");
        const auto row = [&](const char* name, int layout, int tipEnd, const QStringList& texts) {
            QTest::addRow("quote %s", name) << int(Quote) << layout << tipEnd << QString() << texts << QStringList();
        };
        row("0 two addresses", 0, 0, {caption, two, total});
        row("0 one address", 0, 1, {caption, one, total});
        row("2 two addresses", 2, 0, {caption, two, total});
        row("2 one address", 2, 1, {caption, one, total});
        // Layout 3 prints the same template at either tipEnd, so both rows expect the same labels.
        // The same holds for layouts 4 and 6, whose single template carries the short date label
        // in both rows.
        row("3 at 0", 3, 0, {caption, two, total});
        row("3 at 1", 3, 1, {caption, two, total});
        row("4 at 0", 4, 0, {caption, one, "Tot. C / Imp.:"});
        row("4 at 1", 4, 1, {caption, one, "Tot. C / Imp.:"});
        row("5 two addresses", 5, 0, {caption, two, total});
        row("5 one address", 5, 1, {caption, one, total});
        row("6 at 0", 6, 0, {caption, one, "Total Pedido:"});
        row("6 at 1", 6, 1, {caption, one, "Total Pedido:"});
        row("7 two addresses", 7, 0, {caption, two, total});
        row("7 one address", 7, 1, {caption, one, total});
        row("8 two addresses", 8, 0, {caption, two, total});
        row("8 one address", 8, 1, {caption, one, total});
        row("1 two addresses", 1, 0, {caption, two, total, "Quantidade", "Vend.:"});
        row("1 one address", 1, 1, {caption, one, total, "Quantidade", "Vendedor:"});
        row("9 two addresses", 9, 0, {caption, "Data de Emissão:", "Total Pedido:", "Unitário"});
        // At one address the quote's layout 9 is a different report, with a size grid and
        // pictures, and its caption reads "Ped.:". The test lets a forbidden word pass when the
        // row itself expects it, which leaves room for captions like this one.
        row("9 one address", 9, 1, {"Ped.:", one, total, "Vl.Unit."});
        row("10 two addresses", 10, 0, {caption, two, total});
        row("10 one address", 10, 1, {caption, one, total, "Vendedor:"});
        row("11 two addresses", 11, 0, {caption, two, total});
        // report 17's delivery-date label answers to the quote's forecast step
        row("11 one address", 11, 1, {caption, one, total, "Vendedor:", "Prv.Ent.:"});
        row("12", 12, 0, {caption, two, total});
        row("13", 13, 1, {"Orc.:", "Dt.Orc.", "Tot. C / Imp.:"});
        row("14", 14, 0, {"Orçam.:", "Dt.Orc.", total});
        row("15", 15, 1, {"Orc.:", one, total, "Val.Unit."});
        row("16", 16, 0, {"Orc.:", "Dt.Orc.", total});
        row("17", 17, 1, {caption, one, "Total de pares:"});
        row("18", 18, 0, {"Orc.:", one, total});
        row("19", 19, 1, {"Orc:", "Dt.Orc.", "Qtd. dos itens:"});
        // The caption here is "Orc:", without the full stop that layouts 13, 15, 16 and 18 have.
        // The texts are compared character by character, so the spelling must follow the template.
        row("20", 20, 0, {caption, one, "Total de itens:"});
    }
    {
        // The warranty's words follow the same pattern, a long date label for two addresses and a
        // short one for one address, except on layout 9, where both templates say "Data de
        // Emissão:".
        const QString two = QStringLiteral("Dt.Garantia:"), one = QStringLiteral("Dt.Gar.:"), caption = QStringLiteral("Garantia:");
        const auto row = [&](const char* name, int layout, int tipEnd, const QStringList& texts, const QStringList& absent) {
            QTest::addRow("warranty %s", name) << int(Warranty) << layout << tipEnd << QString() << texts << absent;
        };
        row("1 two addresses", 1, 0, QStringList{caption, two, total, "Quantidade", "Vend.:"} + addresses, {});
        row("1 one address", 1, 1, {caption, one, total, "Quantidade", "Vendedor:"}, addresses);
        // Unlike the quote's, both of the warranty's layout 9 reports print line items, so "GG/GG"
        // and "Vl.Unit." are forbidden in both rows. "Suframa:" and "Sufr.:" again separate the
        // two templates.
        row("9 two addresses", 9, 0, {caption, "Data de Emissão:", "Site:", "Suframa:", "Endereço entrega", "Total Pedido:", "Unitário"},
            {"Sufr.:", "GG/GG", "Vl.Unit."});
        row("9 one address", 9, 1, {caption, "Data de Emissão:", "Site:", "Sufr.:", "Total Pedido:", "Unitário"},
            {"Suframa:", "Endereço entrega", "Endereço cobrança", "GG/GG", "Vl.Unit."});
        row("10 two addresses", 10, 0, QStringList{caption, two, total, "Vend.:"} + addresses, {});
        row("10 one address", 10, 1, {caption, one, total, "Vendedor:"}, addresses);
        row("11 two addresses", 11, 0, QStringList{caption, two, "Tot. Pedido:", "Vend.:"} + addresses, {});
        row("11 one address", 11, 1, {caption, one, total, "Vendedor:"}, addresses);
        row("12", 12, 0, {caption, one, total, "Vendedor:"}, {});
        // "Tot.Pedido:" without a blank is a different label from "Tot. Pedido:". Blanks are
        // reduced to one before the comparison but not removed, so the two never match each other.
        row("13", 13, 1, {"Gar.:", "Dt.Gar.", "Tot.Pedido:", "Tot.Itens:"}, {"Tot.Bruto:", "Tot.de Ipi:", "Tot.Sem Imp.:"});
        row("14", 14, 0, {"Garant.:", one, total, "Cobrança"}, {"End.Entrega:"});
        row("15", 15, 1, {"Gar.:", one, total, "Val.Unit."}, {});
        row("16", 16, 0, {"Gar.:", one, total, "End.Cobrança:", "End.Entrega:"}, {});
        row("17", 17, 1, {caption, one, "Total de pares:", "Total:"}, {"Tot.de Ipi:", "Tot.Sub.Trib.:"});
        row("18", 18, 0, {"Gar.:", one, total, "Prv.Ent.:"}, {});
        // The long absent list guards a template with few header fields: labels that other
        // warranty layouts print must not turn up here, just as the totals and representative
        // labels must not on layout 20.
        row("19", 19, 1,
            {"Gar.:", one, "Qtd. dos itens:", "Sub total:", "Total:", "Prv.Ent.:", "Ord.cpr.:", "Repres.:", "Transp.:", "Frete:"},
            {"Comprador:", "Tabela:", "Coleção.:", "Redespache:", "Tel.Tra:", "Tot.Sub.Trib.:"});
        row("20", 20, 0, {"Gar.:", one, "Total de pares:", "Total:", "Prv.Ent.:"},
            {"Tot.de Ipi:", "Tot.Sub.Trib.:", "Coleção.:", "Repres.:"});
    }
}

// Runs a document through the whole path: an optional preview to learn which template was chosen,
// then a print to PDF whose file name, text, paper and fonts are checked, and for archival kinds
// the metadata too.
void TestKindWideLayouts::everyLayoutToPdf()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(QString, report);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, absent);
    const PrintedKind& k = printed(kind);
    printtest::SessionKeeper keep;
    TestDb& db = freshDocument(rows_, kind, tipEnd);
    // The recorder must exist before the preview and the print, since it is later asked whether
    // either of them raised a message. A successful print has to stay silent.
    MessageRecorder rec;
    // The PDF does not tell which template it came from, so the name is read from a preview of the
    // same document prepared just before printing.
    if (!report.isEmpty()) {
        PrintResult res;
        const auto pages = preview(db, kind, layout, &res);
        QVERIFY2(pages, qPrintable(res.reason + rec.texts().join(u'|')));
        QCOMPARE(pages->name, report);
    }
    const PrintResult r = printtest::printAs(db, k.kind(), 9, layout, k.number);
    QVERIFY2(r.done, qPrintable(r.reason));
    QVERIFY(rec.texts().isEmpty());
    // The underscore closes the number: with prefix X and number 12 the name must start with
    // "X12_", so a file for document 123 would not pass.
    QVERIFY(QFileInfo(r.pdfPath).fileName().startsWith(QStringLiteral("%1%2_").arg(QLatin1String(k.pdfPrefix)).arg(k.number)));
    // pdftotext without -layout: words in reading order, runs of blanks as one; the "fi"
    // ligature the font draws read back as two letters
    const QString text = kqtest::pdfText(r.pdfPath, 0, false).replace(QChar(0xFB01), QStringLiteral("fi")).simplified();
    // Three texts are required of every row whatever its layout: the customer line, the document
    // number and P099, the product code of item 1. Together they show that the header, customer
    // and item data all reached the page.
    for (const QString& expected :
         texts + QStringList{QStringLiteral("15 - LOJA CENTRAL LTDA"), QString::number(k.number), QStringLiteral("P099")})
        QVERIFY2(text.contains(expected.simplified()), qPrintable(expected + QStringLiteral(" in ") + text));
    // The kind's forbidden words are searched as substrings of the page text, but the exemption
    // compares whole entries of the row's list. A forbidden word is excused only if the row
    // expects exactly that string.
    for (const QString& never : absent + k.never)
        QVERIFY2(!text.contains(never) || texts.contains(never), qPrintable(never + QStringLiteral(" in ") + text));

    // The expected paper depends on the layout alone, so both templates of a layout must use the
    // same size.
    printtest::checkPaperAndFonts(r.pdfPath, printtest::layoutPaper(layout));
    // Kinds that are not archival end here, having passed; what follows applies to PDF/A output.
    if (!k.archival)
        return;
    // A PDF/A-1b file declares itself in its XMP metadata with part 1 and conformance B, and
    // pdfinfo prints that block with -meta.
    const QString meta = printtest::toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), r.pdfPath});
    // The \W* accepts either way of writing the property in XMP, as an element (pdfaid:part>1) or
    // as an attribute (pdfaid:part="1").
    QVERIFY2(QRegularExpression(QStringLiteral("pdfaid:part\\W*1")).match(meta).hasMatch(), qPrintable(meta));
    QVERIFY2(QRegularExpression(QStringLiteral("pdfaid:conformance\\W*B"), QRegularExpression::CaseInsensitiveOption).match(meta).hasMatch(),
             qPrintable(meta));
}

// The number of title columns follows from the layout: 10 on 9 and 10, 8 on 11 and 12, 12 on 15
// and 13 on 16. The quote's layout 9 appears at tipEnd 1 alone, because its two-address report has
// no size grid.
void TestKindWideLayouts::sizeTitles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("tipEnd");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("grids");
    // Both filled lists skip a number, 2 in one and 3 in the other, so the rows also cover a
    // registry with a gap. The empty list leaves grid 7 as the single one the test registers.
    const QList<int> oneThree{1, 3}, oneTwoFour{1, 2, 4}, none;
    // grid 1 with the registry's stand-ins
    const std::tuple<int, const char*, int, int, int, QList<int>> rows[] = {
        {Bonus, "10/0", 10, 0, 10, oneThree},
        {Bonus, "10/1", 10, 1, 10, oneThree},
        {Bonus, "11/0", 11, 0, 8, oneThree},
        {Bonus, "11/1", 11, 1, 8, oneThree},
        {Bonus, "12", 12, 0, 8, oneThree},
        {Bonus, "15", 15, 0, 12, oneThree},
        {Bonus, "16", 16, 1, 13, oneThree},
        {Quote, "9 one address, grids 1 and 3", 9, 1, 10, oneThree},
        {Quote, "10 two addresses, grids 1, 2 and 4", 10, 0, 10, oneTwoFour},
        {Quote, "10 one address, no grid", 10, 1, 10, none},
        {Quote, "11 two addresses, grids 1 and 3", 11, 0, 8, oneThree},
        {Quote, "11 one address, grids 1, 2 and 4", 11, 1, 8, oneTwoFour},
        {Quote, "12, grids 1, 2 and 4", 12, 0, 8, oneTwoFour},
        {Quote, "12, no grid", 12, 1, 8, none},
        {Quote, "15, grids 1 and 3", 15, 0, 12, oneThree},
        {Quote, "16, grids 1, 2 and 4", 16, 1, 13, oneTwoFour},
        {Quote, "16, no grid", 16, 0, 13, none},
        {Warranty, "10 two addresses, grids 1 and 3", 10, 0, 10, oneThree},
        {Warranty, "10 one address, grids 1, 2 and 4", 10, 1, 10, oneTwoFour},
        {Warranty, "11 two addresses, no grid", 11, 0, 8, none},
        {Warranty, "11 one address, grids 1 and 3", 11, 1, 8, oneThree},
        {Warranty, "12, grids 1, 2 and 4", 12, 0, 8, oneTwoFour},
        {Warranty, "15, grids 1 and 3", 15, 0, 12, oneThree},
        {Warranty, "15, no grid", 15, 1, 12, none},
        {Warranty, "16, grids 1, 2 and 4", 16, 1, 13, oneTwoFour},
        {Warranty, "16, grids 1 and 3", 16, 0, 13, oneThree},
    };
    for (const auto& [kind, name, layout, tipEnd, columns, grids] : rows)
        QTest::addRow("%s %s", kindName(kind), name) << kind << layout << tipEnd << columns << grids;
}

// Registers the row's grids, points one item at grid 1 and another at grid 7, and hands the
// prepared pages to the shared title check with the expected columns and grids.
void TestKindWideLayouts::sizeTitles()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(int, tipEnd);
    QFETCH(int, columns);
    QFETCH(QList<int>, grids);
    TestDb& db = freshDocument(rows_, kind, tipEnd);
    // The titles are derived from the grid number, so a title printed under another grid can be
    // traced to where it came from.
    for (const int k : grids)
        printtest::insertSizeGrid(db, k, printtest::namedSizeTitles(k));
    // A seventh grid never prints; an item of grid "G" keeps its letter and quantities.
    MessageRecorder rec;
    PrintResult res;
    // Item 3 points to a grid that exists but does not print. In the rows without grids, item 1's
    // letter 'A' likewise has no titles registered by this test, and the preview must still
    // succeed without a message.
    const auto pages = previewWithItemGrids(db, kind, layout,
                                            {QStringLiteral("TIPO = 'A', T1 = 41 where ITEM = 1"),
                                             QStringLiteral("TIPO = 'G', T2 = 73 where ITEM = 3")},
                                            &res);
    QVERIFY2(pages, qPrintable(res.reason));
    QVERIFY(rec.texts().isEmpty());
    // The thirteenth title only on 16, none beyond the layout's columns.
    printtest::checkSizeTitleGrid(*pages, columns, grids);
}

// On layouts 17 and 20 the titles belong to each item rather than to a block in the page header.
// In the quote's and the warranty's recipes this shows as step P7 before printing and no S12.
void TestKindWideLayouts::titlesPerItem_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::newRow("bonus 17") << int(Bonus) << 17;
    QTest::newRow("quote 17, with pictures") << int(Quote) << 17;
    QTest::newRow("quote 20") << int(Quote) << 20;
    QTest::newRow("warranty 17, with pictures") << int(Warranty) << 17;
    QTest::newRow("warranty 20") << int(Warranty) << 20;
}

void TestKindWideLayouts::titlesPerItem()
{
    // Items of grids "A", "C" and "G" each under their own grid's titles, read off the page by
    // the title standing right above each quantity; "G" under blanks.
    QFETCH(int, kind);
    QFETCH(int, layout);
    TestDb& db = freshDocument(rows_, kind, 1);
    // A grid has fifteen title positions and "." marks an unused one. Grid 1 is ten names and five
    // dots, grid 3 is three names and twelve dots.
    const QStringList dots(12, QStringLiteral("."));
    printtest::insertSizeGrid(db, 1, QStringList{"PP", "P", "M", "G", "GG", "XG", "EG", "G1", "G2", "G3"} + dots.mid(0, 5));
    printtest::insertSizeGrid(db, 3, QStringList{"36", "38", "40"} + dots);
    MessageRecorder rec;
    PrintResult res;
    // The quantities are chosen by position: T2 of grid A falls under its second title "P", T12
    // under a dot, T3 of grid C under "40", and T1 of grid G where "ZZ7" would stand if that grid
    // printed.
    const auto pages = previewWithItemGrids(db, kind, layout,
                                            {QStringLiteral("TIPO = 'A', T2 = 61, T12 = 64 where ITEM = 1"),
                                             QStringLiteral("TIPO = 'C', T3 = 62 where ITEM = 2"),
                                             QStringLiteral("TIPO = 'G', T1 = 63 where ITEM = 3")},
                                            &res);
    QVERIFY2(pages, qPrintable(res.reason));
    // The four quantities are all different, so each can be found on the page by its text alone. A
    // dot and grid G both appear as a single blank, not as an empty or missing text.
    const std::pair<const char*, const char*> over[] = {{"61", "P"}, {"64", " "}, {"62", "40"}, {"63", " "}};
    for (const auto& [quantity, title] : over) {
        // The look-up gives a null pointer when the quantity is not in a detail band, so it is
        // checked before the title above it is searched from its position.
        const report::TextItem* q = printtest::textItem(*pages, report::BandType::MasterData, QLatin1String(quantity));
        QVERIFY2(q, quantity);
        const report::TextItem* t = printtest::titleOver(*pages, *q);
        QVERIFY2(t, quantity);
        QCOMPARE(t->text, QLatin1String(title));
    }
    const QStringList rows = printtest::bandTextList(*pages, report::BandType::MasterData);
    // The list is searched for whole texts, so "." finds a title printed as a bare dot and is not
    // set off by a full stop inside another text.
    for (const char* never : {"ZZ7", "GG/GG", "."})
        QVERIFY2(!rows.contains(QLatin1String(never)), never);
    // Item "G": fifteen blank titles; item "C": twelve after its three sizes; item "A": five.
    QCOMPARE(rows.count(QStringLiteral(" ")), 15 + 12 + 5);
    QVERIFY(rec.texts().isEmpty());
}

// The rows pair each picture layout with the template whose picture frame gives the expected size.
// On layout 9 that is the one-address report, frxReport18.
void TestKindWideLayouts::picturesPerRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("report");
    const std::pair<int, const char*> layouts[] = {{9, "frxReport18"}, {14, "frxReport24"}, {16, "frxReport26"},
                                                   {17, "frxReport28"}, {19, "frxReport30"}};
    for (const auto& [layout, report] : layouts) {
        if (layout != 9 && layout != 19)
            QTest::addRow("bonus %d", layout) << int(Bonus) << layout << QString::fromLatin1(report);
        QTest::addRow("quote %d", layout) << int(Quote) << layout << QString::fromLatin1(report);
        // The warranty is left out on layout 9 because both of its reports there print line items;
        // its recipe has no picture step P6, while the quote's one-address recipe has it.
        if (layout != 9)
            QTest::addRow("warranty %d", layout) << int(Warranty) << layout << QString::fromLatin1(report);
    }
}

void TestKindWideLayouts::picturesPerRow()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(QString, report);
    const PrintedKind& k = printed(kind);
    TestDb db;
    printtest::seedAs(db, k.kind(), k.number, 3, 1);
    // The template is opened just to read the frame of ImaFor, so the expected size follows the
    // template and is not repeated as a number here. A report added to the rows has to contain an
    // object of that name.
    const report::Report t = PrintRequest::openTemplate(k.print(), report);
    MessageRecorder rec;
    // The preview is passed as a callback so that the checker can change the items first and
    // prepare the pages when it needs them.
    printtest::checkPicturesPerRow(db, k.kind().itemTable, t.layout().findObject(QStringLiteral("ImaFor"))->geometry().size(),
                                   [&](PrintResult& res) { return preview(db, kind, layout, &res); }, k.kind().headerDatabase);
    QVERIFY(rec.texts().isEmpty());
}

// The kinds differ when a class has no CLASSE row: the quote prints the same wording as for class
// 0, the warranty an empty name. The complement follows the description on the quote alone, whose
// layout 18 recipe has step P4.
void TestKindWideLayouts::itemsByClass_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("table");     // the document's own price table
    QTest::addColumn<QString>("noRowName"); // the group of a class without a CLASSE row
    QTest::addColumn<bool>("complement");   // a description followed by its complement (the quote's P4)
    QTest::newRow("quote") << int(Quote) << "T-ORC" << "CLASSE NÃO ECONTRADA" << true;
    QTest::newRow("warranty") << int(Warranty) << "T-GAR" << QString() << false;
}

// Prints layout 18 twice, with the company options off and then on, and expects the same groups,
// item order and sums both times. Only the forecast label may change.
void TestKindWideLayouts::itemsByClass()
{
    // Classes 12, 3, 12, 0 and 9 (no CLASSE row), entered in that order; options 5 and 10 ask
    // for other orders and change nothing.
    QFETCH(int, kind);
    QFETCH(QString, table);
    QFETCH(QString, noRowName);
    QFETCH(bool, complement);
    TestDb db;
    printtest::seedAs(db, printed(kind).kind(), printed(kind).number, 5, 0);
    // Class 12 is inserted before class 3, so insertion order cannot pass for sorting. The
    // expected sequence 0, 3, 9, 12 is also numeric: sorted as text, 12 would come before 3.
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (12, 7, 'MALHARIA')"));
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (3, 7, 'PRAIA')"));
    // Class 12 goes to items 1 and 3, which are not neighbours. Without sorting, the report would
    // break the group and print MALHARIA twice.
    const std::pair<int, int> classes[] = {{1, 12}, {2, 3}, {3, 12}, {4, 0}, {5, 9}};
    for (const auto& [item, cls] : classes)
        updateItems(db, kind, QStringLiteral("CLASSE = :C where ITEM = :I"), {{"C", cls}, {"I", item}});
    // The first item printed has a complement; the next one's description stands alone.
    updateItems(db, kind, QStringLiteral("COMPLEMENTO = 'VERDE' where ITEM = 4"));
    updateHeader(db, kind, QStringLiteral("TABELA = :T"), {{"T", table}});
    MessageRecorder rec;
    for (const QChar on : {u'0', u'1'}) {
        // Options 5 and 10 must have no effect here, so the change of the forecast label checked
        // at the end of the loop comes from option 1.
        for (const int position : {5, 10, 1})
            printtest::setCompanyOption(db.dm(), position, on);
        PrintResult res;
        const auto pages = preview(db, kind, 18, &res);
        QVERIFY2(pages, qPrintable(res.reason));
        // Class 0 "not found", 3, 9 without a row, one group of class 12.
        QCOMPARE(printtest::bandTextList(*pages, report::BandType::GroupHeader),
                 (QStringList{"CLASSE NÃO ECONTRADA", "PRAIA", noRowName, "MALHARIA"}));
        // Four groups with three texts in each footer: pieces, value and unit price.
        QCOMPARE(printtest::bandTexts(*pages, report::BandType::GroupFooter).size(), 4 * 3);
        const QStringList rows = printtest::bandTextList(*pages, report::BandType::MasterData);
        // Class, then description: VESTIDO 4 (0); BERMUDA 2 (3); JAQUETA 5 (9); ALPARGATA 3,
        // CAMISA POLO 1 (12).
        QCOMPARE(rows.filter(QRegularExpression(QStringLiteral("^P09\\d$"))), (QStringList{"P096", "P098", "P095", "P097", "P099"}));
        // The same items give different texts by kind. Item 1 was seeded with the complement AZUL,
        // which the quote appends and the warranty leaves out.
        const QStringList descriptions = complement
            ? QStringList{"VESTIDO 4 VERDE", "BERMUDA 2", "JAQUETA 5", "ALPARGATA 3", "CAMISA POLO 1 AZUL"}
            : QStringList{"VESTIDO 4", "BERMUDA 2", "JAQUETA 5", "ALPARGATA 3", "CAMISA POLO 1"};
        // The count compares whole texts, so on the warranty a description with its complement
        // attached would count as zero and fail.
        for (const QString& description : descriptions)
            QVERIFY2(rows.count(description) == 1, qPrintable(description + u'|' + rows.join(u'|')));
        // One group of class 12 with both items: 2 + 6 pieces, their typed values and unit prices.
        const QStringList footers = printtest::bandTextList(*pages, report::BandType::GroupFooter);
        // Class 12 sorts last, so its footer is the last three texts of the list.
        QCOMPARE(footers.mid(footers.size() - 3), (QStringList{"8", "20,00", "19,00"}));
        // The price table is the document's own, whatever the company's table in force.
        const QStringList all = printtest::pageTexts(*pages);
        QVERIFY(all.contains(table));
        QVERIFY(all.contains(on == u'1' ? QStringLiteral("Prv.Fat.:") : QStringLiteral("Prv.Ent.:")));
    }
    // The class is a bound value of the look-up, never part of its text.
    const QString sql = db.dm().Q(QStringLiteral("QCla")).sql();
    // The query keeps its text after the previews. Class 12 is the last group printed, so a number
    // written into the text instead of bound would show up as "12".
    QVERIFY2(sql.contains(QStringLiteral(":Codigo")) && !sql.contains(QStringLiteral("12")), qPrintable(sql));
    QVERIFY(rec.texts().isEmpty());
}

// Each row sets the company's table in force and the document's own reference, then says which of
// them must stand beside "Tabela:". The names TAB-2026 and REF-9 differ, so the printed text shows
// its source.
void TestKindWideLayouts::priceTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QVariant>("tabPreVig");
    QTest::addColumn<QVariant>("own");     // the document's REFERENCIA
    QTest::addColumn<QString>("table");    // beside "Tabela:"; empty: none
    QTest::addColumn<QString>("quantity"); // item 1's, the company without decimals
    // A typed null is bound as a database NULL, which is not the same as the empty string used in
    // one of the warranty rows.
    const QVariant none(QMetaType::fromType<QString>()), ref("REF-9");
    // The company's reference of layout 14 is no column of this registry: its read fails as
    // "..", so the document's own reference prints, whatever the table in force.
    QTest::newRow("bonus 14: the bonus's reference") << int(Bonus) << 14 << QVariant("TAB-2026") << ref << "REF-9" << "2";
    QTest::newRow("bonus 14: a null one") << int(Bonus) << 14 << QVariant("TAB-2026") << none << "" << "2";
    QTest::newRow("bonus 16: a null one") << int(Bonus) << 16 << QVariant("..") << none << "" << "2";
    QTest::newRow("bonus 16: the table in force") << int(Bonus) << 16 << QVariant("TAB-2026") << ref << "TAB-2026" << "2";
    QTest::newRow("bonus 16: \"..\", the bonus's") << int(Bonus) << 16 << QVariant("..") << ref << "REF-9" << "2";
    // The warranty's layout 14 recipe gives P2 an empty first source, so the company's table is
    // not consulted and REF-9 prints although TAB-2026 is in force.
    QTest::newRow("warranty 14: the claim's reference, the company's table unread")
        << int(Warranty) << 14 << QVariant("TAB-2026") << ref << "REF-9" << "2";
    QTest::newRow("warranty 16: the company's table") << int(Warranty) << 16 << QVariant("TAB-2026") << ref << "TAB-2026" << "2";
    QTest::newRow("warranty 16: \"..\", the claim's reference") << int(Warranty) << 16 << QVariant("..") << ref << "REF-9" << "2";
    // The fallback is triggered by "..", not by a blank: an empty table in force prints as nothing
    // even though the claim has REF-9.
    QTest::newRow("warranty 16: empty stays empty") << int(Warranty) << 16 << QVariant("") << ref << "" << "2";
    // No handler: the design text.
    QTest::newRow("warranty 13") << int(Warranty) << 13 << QVariant("TAB-2026") << ref << "Tabela" << "2";
    // Layouts 13 and 15 differ in why the text stays only by layout: the recipe of 15 has no steps
    // before printing, so nothing replaces the template's own "Tabela".
    QTest::newRow("warranty 15") << int(Warranty) << 15 << QVariant("TAB-2026") << ref << "Tabela" << "2";
}

void TestKindWideLayouts::priceTable()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(QVariant, tabPreVig);
    QFETCH(QVariant, own);
    QFETCH(QString, table);
    QFETCH(QString, quantity);
    TestDb& db = freshDocument(rows_, kind, 1);
    // The update has no condition, so it reaches whichever company row the document uses. The same
    // statement fixes the decimals setting, on which the expected quantity "2" relies.
    db.exec(DbId::Trans, QStringLiteral("update REPRES set TABPREVIG = :T, CASADECIMAL = 1"), {{"T", tabPreVig}});
    updateHeader(db, kind, QStringLiteral("REFERENCIA = :R"), {{"R", own}});
    MessageRecorder rec;
    PrintResult res;
    const auto pages = preview(db, kind, layout, &res);
    QVERIFY2(pages, qPrintable(res.reason));
    const QStringList title = printtest::bandTextList(*pages, report::BandType::ReportTitle, 0);
    // The pattern lists every value the rows can produce, including a raw "..", and is anchored so
    // that the label "Tabela:" with its colon is not counted. Comparing the filtered list thus
    // proves that one source printed and no other.
    const QStringList tables = title.filter(QRegularExpression(QStringLiteral("^(TAB-2026|REF-9|Tabela|\\.\\.)$")));
    QCOMPARE(tables, table.isEmpty() ? QStringList() : QStringList{table});
    const QStringList rows = printtest::bandTextList(*pages, report::BandType::MasterData);
    QVERIFY2(rows.contains(quantity), qPrintable(rows.join(u'|')));
    QVERIFY(rec.texts().isEmpty());
}

// PedRep selects the numbers shown: 1 the document's own, 2 the one from the company's block, 0 or
// null both. Each report is tried with all four values.
void TestKindWideLayouts::layout9Numbers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("tipEnd");       // 0: report 19 (the customer's addresses apart), 1: report 18
    QTest::addColumn<QVariant>("pedRep");
    QTest::addColumn<bool>("ownNumber");   // Memo4, the document's number
    QTest::addColumn<bool>("blockNumber"); // Memo1, the number typed from the company's block
    // The quote is missing at tipEnd 1 because its one-address layout 9 is the size-grid report,
    // whose second number is PEDSEQREP and not PEDIDOREP.
    const std::pair<int, int> reports[] = {{Bonus, 0}, {Bonus, 1}, {Quote, 0}, {Warranty, 0}, {Warranty, 1}};
    for (const auto& [kind, tipEnd] : reports) {
        QTest::addRow("%s %d, PedRep 0", kindName(kind), tipEnd) << kind << tipEnd << QVariant(0) << true << true;
        QTest::addRow("%s %d, PedRep 1: own number", kindName(kind), tipEnd) << kind << tipEnd << QVariant(1) << true << false;
        QTest::addRow("%s %d, PedRep 2: the block's", kindName(kind), tipEnd) << kind << tipEnd << QVariant(2) << false << true;
        QTest::addRow("%s %d, PedRep null", kindName(kind), tipEnd) << kind << tipEnd << QVariant(QMetaType::fromType<int>()) << true << true;
    }
}

// Plants a recognisable value for each thing looked for, BL-77 for the block's number, 742 for the
// delivery number and LAVAR A SECO for the complement, then checks which of them reach the page.
void TestKindWideLayouts::layout9Numbers()
{
    QFETCH(int, kind);
    QFETCH(int, tipEnd);
    QFETCH(QVariant, pedRep);
    QFETCH(bool, ownNumber);
    QFETCH(bool, blockNumber);
    TestDb& db = freshDocument(rows_, kind, tipEnd);
    db.exec(DbId::Trans, QStringLiteral("update REPRES set PEDREP = :P"), {{"P", pedRep}});
    updateHeader(db, kind, QStringLiteral("PEDIDOREP = 'BL-77'"));
    updateItems(db, kind, QStringLiteral("COMDES = 'LAVAR A SECO' where ITEM = 1"));
    // The customer lives in the main database, while the company row updated above is in the
    // transaction one.
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set NUMEROENT = '742'"));
    MessageRecorder rec;
    PrintResult res;
    const auto pages = preview(db, kind, 9, &res);
    QVERIFY2(pages, qPrintable(res.reason));
    // Confirms that tipEnd led to the intended template before its texts are judged.
    QCOMPARE(pages->name, tipEnd == 0 ? QStringLiteral("frxReport19") : QStringLiteral("frxReport18"));
    const QStringList title = printtest::bandTextList(*pages, report::BandType::ReportTitle, 0);
    // Comparing with the expected flag checks both directions: the number must be there when the
    // flag is true and must be missing when it is false.
    QCOMPARE(title.contains(QString::number(printed(kind).number)), ownNumber);
    QCOMPARE(title.contains(QStringLiteral("BL-77")), blockNumber);
    // The company's sequence prints whatever PedRep says; the delivery number only with the
    // delivery section.
    QVERIFY(title.contains(QStringLiteral("55")));
    const QStringList texts = printtest::pageTexts(*pages);
    // Report 19 has the delivery section and report 18 does not, so the customer's delivery number
    // must appear at tipEnd 0 and stay away at tipEnd 1.
    QCOMPARE(texts.contains(QStringLiteral("742")), tipEnd == 0);
    // Line items: the description and its complement, no size grid.
    QVERIFY(texts.contains(QStringLiteral("LAVAR A SECO")));
    QVERIFY(!texts.contains(QStringLiteral("GG/GG")));
    QVERIFY(rec.texts().isEmpty());
}

// The class uses Q_OBJECT inside a .cpp file, so the moc include has to come after the class
// definition.
KQ_REGISTER_TEST(TestKindWideLayouts, "test_kind_wide_layouts");
#include "test_kind_wide_layouts.moc"
