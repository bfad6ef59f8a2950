// The order's two workbooks read back from the file: where each value lands, codes and
// barcodes kept as typed, prices as numbers, the remark's 51-line limit, and the long sheet
// shown in the spreadsheet program with its message.
#include "orders/service/order_sheet_export.h"
#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/sheet/sheet_error.h"
#include "platform/sheet/spreadsheet.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/registry_store.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Stands in for the desktop's handler of file addresses. QDesktopServices calls the handler by
// slot name on a QObject, so the class needs Q_OBJECT and the slot must stay public and be called
// open; a renamed slot would still compile but would no longer be reached.
class SheetOpenerSpy : public QObject {
    Q_OBJECT
public:
    // Kept in call order and compared as a whole list, so a workbook opened twice fails the test
    // just as one not opened does.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// Order 100 of customer 5 and company 2: three items entered out of order, one of them of a
// product the registry no longer holds.
void seedSheetOrder(TestDb& db, const QVariant& collection, const QString& remark)
{
    // The customer fills the first five rows of the sheet: name, CGC, IE, then street with city
    // and state, then district with postal code.
    db.exec(DbId::Main, QStringLiteral(
        "insert into CLIENTE (CODIGO, NOME, CGC, IE, RUA, CIDADE, UF, BAIRRO, CEP) values "
        "(5, 'LOJA BOA', '12.345.678/0001-90', '123.456', 'RUA A, 10', 'CURITIBA', 'PR', 'CENTRO', '80000-000')"));
    // VALORPEDIDO is deliberately not the sum of the items: they add up to 1139.4 + 1322.45 + 10 =
    // 2471.85, against 2471.35 here. The half real tells a total taken from the rows from the one
    // stored in the header.
    db.exec(DbId::Main, QStringLiteral(
        "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, COLECAO, DESMUL, TOTIPI, TOTSUBTRI, VALORPEDIDO, "
        "OBSERVACAO) values (100, 5, 2, :C, '5% 3% ', 123.45, 6.5, 2471.35, :O)"),
        {{QStringLiteral("C"), collection}, {QStringLiteral("O"), RegistryStore::noteBytes(remark)}});
    // A null description or des is stored as SQL NULL, which is how the tests reach the "0" and
    // ".." fallbacks.
    struct Item {
        int item;
        const char* code;
        const char* description;
        double qty, gross, discount, net, ipi, st, total;
        const char* des;
    };
    // Insertion order is 3, 1, 2, so a sheet that relied on the database's natural order would
    // show up. "00123" loses its zeros if written as a number, and 1234.5678 has more decimals
    // than the two of the price format, so rounding on the way to the file would be seen.
    const Item items[] = {
        {3, "X9", "SEM CADASTRO", 1, 10, 0, 10, 0, 0, 10, nullptr},
        {1, "00123", "CAMISA", 12, 105.5, 10, 94.95, 10, 1.5, 1139.4, "10% "},
        {2, "A-7", nullptr, 2.5, 1234.5678, 0, 528.98, 0, 0, 1322.45, nullptr},
    };
    for (const Item& i : items)
        db.exec(DbId::Main, QStringLiteral(
            "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, DESCRICAO, QTDTOTAL, "
            "VALORDIGITADO, PERCDES, PRECOUNITARIO, IPIPER, SUBTRI, PRECOTOTAL, DES) values "
            "(100, 2, 1, :I, '*', 1, :I, :P, :D, :Q, :G, :PD, :N, :IPI, :ST, :T, :DES)"),
            {{QStringLiteral("I"), i.item}, {QStringLiteral("P"), QString::fromLatin1(i.code)},
             {QStringLiteral("D"), i.description ? QVariant(QString::fromLatin1(i.description)) : QVariant()},
             {QStringLiteral("Q"), i.qty}, {QStringLiteral("G"), i.gross}, {QStringLiteral("PD"), i.discount},
             {QStringLiteral("N"), i.net}, {QStringLiteral("IPI"), i.ipi}, {QStringLiteral("ST"), i.st},
             {QStringLiteral("T"), i.total}, {QStringLiteral("DES"), i.des ? QVariant(QString::fromLatin1(i.des)) : QVariant()}});
    // The registry sits in the other database, so the sheet cannot join it to the items in one
    // query. LINHA holds the collection name that the order's COLECAO is compared with.
    db.exec(DbId::Trans, QStringLiteral(
        "insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, COD_BARRA, EMBALAGEM1, LINHA) values "
        "(2, 1, 1, '00123', '7891234567895', 'CX 12', 'VERAO')"));
    // This product differs from the first in each way the look-up can go: another collection, a
    // barcode with leading zeros that must survive as text, and no package.
    db.exec(DbId::Trans, QStringLiteral(
        "insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, COD_BARRA, EMBALAGEM1, LINHA) values "
        "(2, 1, 2, 'A-7', '0012', null, 'INVERNO')"));
}

// Builds order 100, saves it and reads the file back, so the tests judge what reached the disk and
// not what the writer holds in memory. The order must be seeded first. No document kind is passed,
// which leaves build at its default, the order; the quote's test calls build itself.
sheet::SheetGrid writtenGrid(TestDb& db, const OrderSheets::SheetLayout& layout, const QString& path)
{
    sheet::XlsxWriter w;
    OrderSheets::build(w, db.dm().KalmetQuib(), db.dm().KalmetQuibTransFB(), 100, layout);
    w.save(path);
    return sheet::readWorkbook(path);
}

// An xlsx file is a zip archive, and unzip -p sends one entry to standard output without
// extracting it. This reaches the number formats, which the grid of cell values does not give. It
// needs the unzip program; if that cannot start, the result is empty and the callers' contains()
// checks fail.
QByteArray stylesOf(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/styles.xml")});
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
}

// Counts from 1, so numberedLines(3, "L") gives L1, L2, L3. The number in each line lets a test
// see which lines were kept, not just how many.
QStringList numberedLines(int count, const QString& prefix)
{
    QStringList l;
    for (int i = 1; i <= count; ++i)
        l << prefix + QString::number(i);
    return l;
}

// Three line breaks in a row make two blank lines between the paragraphs, and the last break
// leaves an empty line at the end; none of them may take a row. The Ç checks that the note's
// stored bytes are decoded back to the same letter.
const QString kRemark = QStringLiteral("ENTREGA EM MARÇO\r\n\r\n\r\nCONFERIR AS CORES\r\n");

} // namespace

class TestOrderSheetExport : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, and skips the test body when
    // the check fails, so no test writes to a folder that was not created.
    void init()
    {
        QVERIFY(tmp_.isValid());
    }

    // The recorder has to exist before the sheet is built, since a failed item reports through a
    // message; the empty list at the end shows that no item failed on the way.
    void fullSheetPlacesEveryValue()
    {
        TestDb db;
        MessageRecorder rec;
        seedSheetOrder(db, QStringLiteral("VERAO"), kRemark);
        const QString path = tmp_.filePath(QStringLiteral("longa.xlsx"));
        const sheet::SheetGrid g = writtenGrid(db, OrderSheets::fullLayout(), path);

        QCOMPARE(g.cell(0, 0), QStringLiteral("Pedido: 100 - LOJA BOA"));
        QCOMPARE(g.cell(1, 0), QStringLiteral("Cnpj: 12.345.678/0001-90"));
        QCOMPARE(g.cell(2, 0), QStringLiteral("Ie: 123.456"));
        QCOMPARE(g.cell(3, 0), QStringLiteral("RUA A, 10 - CURITIBA - PR"));
        QCOMPARE(g.cell(4, 0), QStringLiteral("CENTRO - 80000-000"));
        // Comparing the whole row instead of one cell also fixes the sheet's width at twelve
        // columns.
        QCOMPARE(g.row(5), QStringList(12, QString()));
        QCOMPARE(g.row(6), (QStringList{"CÓDIGO", "Código de barra", "DESCRIÇÃO", "Embalagem", "Qtd.", "Val. bruto",
                                        "Desconto", "Desconto Mul.", "Val.Líquido", "Per. Ipi", "Per. ST", "Preço Total"}));
        // items in ITEM order; prices and quantities are numbers (text would read "1.234,57")
        QCOMPARE(g.row(7), (QStringList{"00123", "7891234567895", "CAMISA", "CX 12", "12", "105,5", "10", "10% ",
                                        "94,95", "10", "1,5", "1139,4"}));
        // the collection does not narrow this sheet's look-up; a null package and text fall back
        QCOMPARE(g.row(8), (QStringList{"A-7", "0012", "0", "..", "2,5", "1234,5678", "0", "..", "528,98", "0", "0",
                                        "1322,45"}));
        // a product missing from the registry still gets its row
        QCOMPARE(g.row(9), (QStringList{"X9", "0", "SEM CADASTRO", "..", "1", "10", "0", "..", "10", "0", "0", "10"}));
        // The sum of the item rows, 1139.4 + 1322.45 + 10, and not the header's VALORPEDIDO, which
        // stands three rows further down with its own 2471.35.
        QCOMPARE(g.cell(10, 11), QStringLiteral("2471,85"));
        QCOMPARE(g.cell(10, 10), QStringLiteral("DesMul. sob Tot.: 5% 3% "));
        // From here on the totals are sentences in text cells, so the amount is formatted before
        // it is written: 6.5 becomes "6,50" and 2471.35 gains its thousands point. The numeric
        // cells above read back unformatted, as in "1139,4".
        QCOMPARE(g.cell(11, 11), QStringLiteral("Total IPI: 123,45"));
        QCOMPARE(g.cell(12, 11), QStringLiteral("Total Sub.Tri.: 6,50"));
        QCOMPARE(g.cell(13, 11), QStringLiteral("Valor Pedido: 2.471,35"));
        // the remark's paragraphs on consecutive rows, the blank lines between them skipped
        QCOMPARE(g.cell(14, 0), QStringLiteral("ENTREGA EM MARÇO"));
        QCOMPARE(g.cell(15, 0), QStringLiteral("CONFERIR AS CORES"));
        // Seven rows of heading, three items, four rows of totals and two remark lines make 16. A
        // row for the remark's trailing break would make it 17.
        QCOMPARE(g.rowCount(), 16);
        const QByteArray styles = stylesOf(path);
        // The two-decimal display lives in the cell style while the cell keeps the full number,
        // which is why 1234,5678 could be read back above.
        QVERIFY(styles.contains("formatCode=\"#,##0.00\""));
        QVERIFY(rec.entries().isEmpty());
    }

    // The data is the same as for the full sheet, so the differences checked here come from the
    // layout alone: fewer columns in another order, the narrowed look-up and no totals.
    void shortSheetPlacesEveryValue()
    {
        TestDb db;
        MessageRecorder rec;
        seedSheetOrder(db, QStringLiteral("VERAO"), kRemark);
        const QString path = tmp_.filePath(QStringLiteral("curta.xlsx"));
        const sheet::SheetGrid g = writtenGrid(db, OrderSheets::shortLayout(), path);

        QCOMPARE(g.cell(0, 0), QStringLiteral("Pedido: 100 - LOJA BOA"));
        QCOMPARE(g.cell(4, 0), QStringLiteral("CENTRO - 80000-000"));
        QCOMPARE(g.row(6), (QStringList{"CÓDIGO", "Código de barra", "DESCRIÇÃO", "Preço Unit.", "Preço Total", "Qtd.",
                                        "Embalagem"}));
        // Here the unit and total prices come before the quantity, the reverse of the full sheet,
        // so a value placed by the other layout's order would land under the wrong heading.
        QCOMPARE(g.row(7), (QStringList{"00123", "7891234567895", "CAMISA", "94,95", "1139,4", "12", "CX 12"}));
        // looked up within the order's collection: the product of another one is not found
        QCOMPARE(g.row(8), (QStringList{"A-7", "0", "0", "528,98", "1322,45", "2,5", ".."}));
        QCOMPARE(g.row(9), (QStringList{"X9", "0", "SEM CADASTRO", "10", "10", "1", ".."}));
        // no totals; two empty rows, then the remark
        QCOMPARE(g.row(10), QStringList(7, QString()));
        QCOMPARE(g.row(11), QStringList(7, QString()));
        // Row 12 follows from 7 rows of heading, 3 items and 2 empty rows. The other short-sheet
        // tests reckon the remark's place in the same way.
        QCOMPARE(g.cell(12, 0), QStringLiteral("ENTREGA EM MARÇO"));
        QCOMPARE(g.cell(13, 0), QStringLiteral("CONFERIR AS CORES"));
        QCOMPARE(g.rowCount(), 14);
        QVERIFY(stylesOf(path).contains("formatCode=\"#,##0.00\""));
        QVERIFY(rec.entries().isEmpty());
    }

    // Each row looks at item A-7, whose product belongs to INVERNO. "0" means the look-up found
    // nothing and "0012" that it did. Both ".." and a null collection count as no collection and
    // leave the search open.
    void collectionNarrowsOnlyTheShortLookUp_data()
    {
        QTest::addColumn<QVariant>("collection");
        QTest::addColumn<bool>("shortSheet");
        QTest::addColumn<QString>("barcode");
        QTest::newRow("short, other collection") << QVariant(QStringLiteral("VERAO")) << true << "0";
        QTest::newRow("short, its collection") << QVariant(QStringLiteral("INVERNO")) << true << "0012";
        QTest::newRow("short, \"..\"") << QVariant(QStringLiteral("..")) << true << "0012";
        QTest::newRow("short, none") << QVariant() << true << "0012";
        QTest::newRow("full, other collection") << QVariant(QStringLiteral("VERAO")) << false << "0012";
    }

    // The code in the first column is checked before the barcode, so a shifted row fails as such
    // and is not mistaken for a look-up result. The data rows share one file name, so each save
    // meets the file of the row before.
    void collectionNarrowsOnlyTheShortLookUp()
    {
        QFETCH(QVariant, collection);
        QFETCH(bool, shortSheet);
        QFETCH(QString, barcode);
        TestDb db;
        seedSheetOrder(db, collection, QString());
        const sheet::SheetGrid g = writtenGrid(db, shortSheet ? OrderSheets::shortLayout() : OrderSheets::fullLayout(),
                                               tmp_.filePath(QStringLiteral("colecao.xlsx")));
        QCOMPARE(g.cell(8, 0), QStringLiteral("A-7"));
        QCOMPARE(g.cell(8, 1), barcode);
    }

    void orderWithoutItems()
    {
        TestDb db;
        seedSheetOrder(db, QVariant(), QStringLiteral("SÓ A OBS"));
        // Deleting after the seed leaves the header with its totals and note in place, so what
        // changes in the sheet is due to the missing items alone.
        db.exec(DbId::Main, QStringLiteral("delete from IMPPED"));
        const sheet::SheetGrid shortGrid = writtenGrid(db, OrderSheets::shortLayout(), tmp_.filePath(QStringLiteral("v1.xlsx")));
        QCOMPARE(shortGrid.cell(6, 0), QStringLiteral("CÓDIGO"));
        QCOMPARE(shortGrid.row(7), QStringList(7, QString()));
        QCOMPARE(shortGrid.row(8), QStringList(7, QString()));
        // With no items the two empty rows follow the headings directly, which brings the remark
        // to 7 + 0 + 2 = 9.
        QCOMPARE(shortGrid.cell(9, 0), QStringLiteral("SÓ A OBS"));
        QCOMPARE(shortGrid.rowCount(), 10);

        const sheet::SheetGrid full = writtenGrid(db, OrderSheets::fullLayout(), tmp_.filePath(QStringLiteral("v2.xlsx")));
        // The sum over no rows is written as 0 and not left blank, while the header's own totals
        // keep their stored values in the rows below it.
        QCOMPARE(full.cell(7, 11), QStringLiteral("0"));
        QCOMPARE(full.cell(10, 11), QStringLiteral("Valor Pedido: 2.471,35"));
        QCOMPARE(full.cell(11, 0), QStringLiteral("SÓ A OBS"));
    }

    // The quote's sheet: its own title, nine columns, the total under "Preço Total" with the
    // note in the ninth, one empty row, then the observation's first 51 non-empty lines.
    void quoteSheet_data()
    {
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<int>("totalRow");
        QTest::addColumn<QStringList>("remarkLines");
        QTest::newRow("three items") << true << kRemark << 10 << QStringList{"ENTREGA EM MARÇO", "CONFERIR AS CORES"};
        QTest::newRow("no items") << false << kRemark << 7 << QStringList{"ENTREGA EM MARÇO", "CONFERIR AS CORES"};
        QTest::newRow("60 lines") << true << numberedLines(60, QStringLiteral("LINHA ")).join(QStringLiteral("\r\n")) << 10
                                  << numberedLines(51, QStringLiteral("LINHA "));
    }
    void quoteSheet()
    {
        QFETCH(bool, items);
        QFETCH(QString, remark);
        QFETCH(int, totalRow);
        QFETCH(QStringList, remarkLines);
        TestDb db;
        MessageRecorder rec;
        seedSheetOrder(db, QStringLiteral("VERAO"), remark);
        // the same rows as the quote's, and the order's made different
        db.exec(DbId::Main, QStringLiteral("insert into ORCCAP select * from CAPPED"));
        // The copies rely on the quote's tables having the same columns in the same order as the
        // order's, since select * matches them by position. They must also be made before the
        // update that follows.
        if (items)
            db.exec(DbId::Main, QStringLiteral("insert into ORCCOR select * from IMPPED"));
        // With the order's rows all renamed to PEDIDO, a build that read the order's items for a
        // quote would show that code in the first column.
        db.exec(DbId::Main, QStringLiteral("update IMPPED set PRODUTO = 'PEDIDO'"));
        const SalesDocumentKind& kind = SalesDocumentKind::quote();
        // layoutFor answers with a pointer because not every pair of kind and form has a layout:
        // the quote has a full sheet, and asking for its short one gives null. It is therefore
        // checked before it is dereferenced.
        const OrderSheets::SheetLayout* layout = OrderSheets::layoutFor(kind, SheetForm::Full);
        QVERIFY(layout);
        QVERIFY(!OrderSheets::layoutFor(kind, SheetForm::Short));
        sheet::XlsxWriter w;
        // The kind has to be passed along with the layout. It decides the title and which tables
        // are read; the layout alone would leave build on the order's default.
        OrderSheets::build(w, db.dm().KalmetQuib(), db.dm().KalmetQuibTransFB(), 100, *layout, kind);
        const QString path = tmp_.filePath(QStringLiteral("orcamento.xlsx"));
        w.save(path);
        const sheet::SheetGrid g = sheet::readWorkbook(path);
        QCOMPARE(g.cell(0, 0), QStringLiteral("Orçamento: 100 - LOJA BOA"));
        QCOMPARE(g.cell(4, 0), QStringLiteral("CENTRO - 80000-000"));
        QCOMPARE(g.row(6), (QStringList{"CÓDIGO", "Código de barra", "DESCRIÇÃO", "Preço Unit.", "Preço Total", "Qtd.",
                                        "Embalagem", "Desconto(%)", "Des.Mul.(%)"}));
        if (items) {
            QCOMPARE(g.row(7), (QStringList{"00123", "7891234567895", "CAMISA", "94,95", "1139,4", "12", "CX 12", "10", "10% "}));
            // The barcode is found although the quote's collection is VERAO and the product's is
            // INVERNO, so this sheet searches the registry without narrowing, as the order's full
            // sheet does.
            QCOMPARE(g.row(8), (QStringList{"A-7", "0012", "0", "528,98", "1322,45", "2,5", "..", "0", ".."}));
            QCOMPARE(g.row(9), (QStringList{"X9", "0", "SEM CADASTRO", "10", "10", "1", "..", "0", ".."}));
        }
        // The sum stands in column 4 and the discount note in column 8; comparing the whole row
        // also shows that the cells between them stay empty.
        QCOMPARE(g.row(totalRow), (QStringList{"", "", "", "", items ? "2471,85" : "0", "", "", "",
                                               "DesMul. sob Tot.: 5% 3% "}));
        QCOMPARE(g.row(totalRow + 1), QStringList(9, QString()));
        for (int i = 0; i < remarkLines.size(); ++i)
            QCOMPARE(g.cell(totalRow + 2 + i, 0), remarkLines.at(i));
        // Guards the limit from the other side: with 60 lines the sheet must end at 10 + 2 + 51 =
        // 63 rows, so a 52nd line would be noticed even though the loop above does not look for
        // it.
        QCOMPARE(g.rowCount(), totalRow + 2 + int(remarkLines.size()));
        QVERIFY(rec.entries().isEmpty());
    }

    // A memoWidth of 0 takes the paragraphs as they are stored; a positive one first breaks them
    // as a memo of that width would. The short lines fit within 700, so both give the same result
    // for them.
    void remarkKeepsItsFirst51Lines_data()
    {
        QTest::addColumn<QString>("remark");
        QTest::addColumn<int>("memoWidth");
        QTest::addColumn<QStringList>("expected");
        const QStringList sixty = numberedLines(60, QStringLiteral("L"));
        QTest::newRow("60 lines, as stored") << sixty.join(QStringLiteral("\r\n")) << 0 << sixty.mid(0, 51);
        QTest::newRow("60 lines, memo") << sixty.join(QStringLiteral("\r\n")) << 700 << sixty.mid(0, 51);
        // blanks among the 51 are skipped, not replaced by later lines
        QStringList gaps = sixty;
        // These replace L2 and L3, one with nothing and one with spaces, so a line of blanks is
        // held to be empty too.
        gaps[1] = QString();
        gaps[2] = QStringLiteral("   ");
        QStringList gapsExpected = sixty.mid(0, 51);
        // The higher index goes first; removing 1 before 2 would shift the list and take out L4.
        // What remains is L1 and L4 to L51, 49 lines, because the limit is applied before the
        // blanks are dropped.
        gapsExpected.removeAt(2);
        gapsExpected.removeAt(1);
        QTest::newRow("blank lines") << gaps.join(u'\n') << 0 << gapsExpected;
        // a paragraph wider than the memo is as many lines as the memo shows
        const QString wide = QStringList(60, QStringLiteral("PALAVRA")).join(u' ');
        // Unwrapped, the wide paragraph counts as a single line, which leaves room for L1 to L50.
        QStringList wrapped = sixty;
        wrapped.prepend(wide);
        QTest::newRow("wide paragraph, as stored") << wrapped.join(u'\n') << 0
                                                   << (QStringList{wide} + sixty.mid(0, 50));
    }

    void remarkKeepsItsFirst51Lines()
    {
        QFETCH(QString, remark);
        QFETCH(int, memoWidth);
        QFETCH(QStringList, expected);
        QCOMPARE(OrderSheets::remarkLines(remark, memoWidth), expected);
    }

    void shortSheetWrapsTheRemarkAsTheMemoShowsIt()
    {
        TestDb db;
        const QString wide = QStringList(60, QStringLiteral("PALAVRA")).join(u' ');
        const QStringList rest = numberedLines(60, QStringLiteral("L"));
        seedSheetOrder(db, QVariant(), wide + QStringLiteral("\r\n") + rest.join(QStringLiteral("\r\n")));
        const sheet::SheetGrid g = writtenGrid(db, OrderSheets::shortLayout(), tmp_.filePath(QStringLiteral("memo.xlsx")));
        QStringList written;
        // Reads from row 12, where the remark starts, to the end of the sheet, so the size check
        // below catches surplus lines as well as missing ones.
        for (int r = 12; r < g.rowCount(); ++r)
            written << g.cell(r, 0);
        QCOMPARE(written.size(), 51);
        // the wide paragraph took several memo lines, each within the memo's width
        const int wideLines = int(written.indexOf(QStringLiteral("L1")));
        QVERIFY2(wideLines >= 3, qPrintable(written.join(u'|')));
        // Joining with single spaces restores the paragraph, so the breaks fall between words and
        // no word is cut or lost.
        QCOMPARE(written.mid(0, wideLines).join(u' '), wide);
        // Wrapped lines use up the same limit: were the paragraph to take 5 of them, only L1 to
        // L46 would follow.
        QCOMPARE(written.mid(wideLines), rest.mid(0, 51 - wideLines));
    }

    void failedItemKeepsItsRowEmpty()
    {
        TestDb db;
        MessageRecorder rec;
        seedSheetOrder(db, QVariant(), kRemark);
        // no product registry to read: every look-up fails
        sheet::XlsxWriter w;
        // A default-constructed QSqlDatabase is an invalid connection, so the registry query fails
        // for each item while the order itself is still read from the main database.
        OrderSheets::build(w, db.dm().KalmetQuib(), QSqlDatabase(), 100, OrderSheets::shortLayout());
        const QString path = tmp_.filePath(QStringLiteral("falha.xlsx"));
        w.save(path);
        const sheet::SheetGrid g = sheet::readWorkbook(path);
        // One message for each item, in ITEM order: a failure does not end the loop, and the rest
        // of the sheet is still built.
        QCOMPARE(rec.texts(Messages::Window::Plain),
                 (QStringList{" Erro no item : 1", " Erro no item : 2", " Erro no item : 3"}));
        // Rows 7 to 9 belong to the failed items and 10 to 11 are the usual gap. The failed rows
        // stay wholly blank, even in columns whose values come from the order, and the remark
        // keeps its place at row 12.
        for (int r = 7; r < 12; ++r)
            QCOMPARE(g.row(r), QStringList(7, QString()));
        QCOMPARE(g.cell(12, 0), QStringLiteral("ENTREGA EM MARÇO"));
    }

    // The sheet must be written on the connection it is given. Another connection would not see
    // the uncommitted prices and would show 94,95 and 1139,4.
    void shortSheetReadsTheOpenTransaction()
    {
        TestDb db;
        seedSheetOrder(db, QVariant(), QString());
        QSqlDatabase main = db.dm().KalmetQuib();
        QVERIFY(main.transaction());
        Sql::exec(main, QStringLiteral("update IMPPED set PRECOUNITARIO = 80, PRECOTOTAL = 960 where PEDIDO = 100 and ITEM = 1"));
        const QString path = tmp_.filePath(QStringLiteral("PEDIDO.xlsx"));
        OrderSheets::writeShortSheet(main, 100, path);
        // Comes after the sheet is written and must succeed; together with the last check it shows
        // that writeShortSheet did not commit or end the caller's transaction.
        QVERIFY(main.rollback());
        const sheet::SheetGrid g = sheet::readWorkbook(path);
        // The barcode is present although the call passes just the main connection, so the
        // function reaches the product registry by itself.
        QCOMPARE(g.row(7), (QStringList{"00123", "7891234567895", "CAMISA", "80", "960", "12", "CX 12"}));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PRECOTOTAL from IMPPED where ITEM = 1")).toDouble(), 1139.4);
    }

    // Called directly, this function throws and leaves the reporting to its caller, unlike
    // exportOrder, which turns failures into messages.
    void shortSheetFailures()
    {
        TestDb db;
        seedSheetOrder(db, QVariant(), QString());
        QVERIFY_THROWS_EXCEPTION(DbError, OrderSheets::writeShortSheet(db.dm().KalmetQuib(), 999,
                                                                      tmp_.filePath(QStringLiteral("x.xlsx"))));
        // Written out as a try block because the test needs the exception's kind as well as its
        // type. The folders in the path do not exist, so the file cannot be created.
        try {
            OrderSheets::writeShortSheet(db.dm().KalmetQuib(), 100, tmp_.filePath(QStringLiteral("nao/ha/x.xlsx")));
            QFAIL("written");
        } catch (const sheet::SheetError& e) {
            QCOMPARE(e.kind(), sheet::SheetError::Kind::CannotWrite);
        }
    }

    void exportShowsTheFullSheet()
    {
        TestDb db;
        MessageRecorder rec;
        seedSheetOrder(db, QVariant(), kRemark);
        // Qt takes its temporary folder from TMPDIR on Unix, so the exported workbook lands inside
        // the test's own folder. It has to be set before the export works out its path.
        qputenv("TMPDIR", QFile::encodeName(tmp_.path()));
        SheetOpenerSpy spy;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &spy, "open");
        const QString file = OrderSheetExport::exportOrder(db.dm(), 100);
        // The handler points at a local object, so it is removed before the checks, any of which
        // may leave the function.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        QCOMPARE(spy.opened, QList<QUrl>{QUrl::fromLocalFile(file)});
        // shownWorkbooksDir follows TMPDIR, so it is asked while the variable is still set.
        QVERIFY(file.startsWith(sheet::shownWorkbooksDir()));
        QCOMPARE(rec.texts(), QStringList{OrderSheetExport::doneMessage()});
        QVERIFY(OrderSheetExport::doneMessage().startsWith(QLatin1String("PROCESSO EFETIVADO..")));
        const sheet::SheetGrid g = sheet::readWorkbook(file);
        QCOMPARE(g.cell(7, 0), QStringLiteral("00123"));
        QCOMPARE(g.cell(10, 11), QStringLiteral("2471,85"));
        qunsetenv("TMPDIR");
    }

    void exportFailureSaysWhy()
    {
        TestDb db;
        MessageRecorder rec;
        seedSheetOrder(db, QVariant(), QString());
        // the workbooks' folder cannot be made: a file stands where it should be
        QFile blocker(tmp_.filePath(QStringLiteral("bloqueio")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("TMPDIR", QFile::encodeName(blocker.fileName()));
        // Worked out while TMPDIR still points at the blocker, because the expected message below
        // has to name the same folder the export tried to make.
        const QString dir = sheet::shownWorkbooksDir();
        SheetOpenerSpy spy;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &spy, "open");
        QCOMPARE(OrderSheetExport::exportOrder(db.dm(), 100), QString());
        // The folder is still blocked here, yet the message expected below is that the order was
        // not found, so the order is read before the folder is needed. Both failures return an
        // empty path.
        QCOMPARE(OrderSheetExport::exportOrder(db.dm(), 999), QString());
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qunsetenv("TMPDIR");

        QVERIFY(spy.opened.isEmpty());
        QCOMPARE(rec.texts().size(), 2);
        QCOMPARE(rec.texts().at(0), sheet::SheetError::messageFor(sheet::SheetError::Kind::CannotWrite, dir));
        // Only the beginning is compared, and the full text is printed on a mismatch.
        QVERIFY2(rec.texts().at(1).startsWith(QStringLiteral("PEDIDO 999 NÃO ENCONTRADO")), qPrintable(rec.texts().at(1)));
    }

private:
    // Lives as long as the test object and is removed with it, so the test functions share one
    // folder; that is why they use different file names.
    QTemporaryDir tmp_;
};

// The moc include after this line is required because classes with Q_OBJECT are defined in this
// source file and not in a header.
KQ_REGISTER_TEST(TestOrderSheetExport, "test_order_sheet_export");
#include "test_order_sheet_export.moc"
