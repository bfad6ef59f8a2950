/*
 * Seeds products, prices and colours of company 7, lets PriceList::fill write them to an
 * XlsxWriter, and reads the saved workbook back with readWorkbook, so the cell checks concern the
 * file and not the writer's memory. A second path goes through the TRepForDet170 window, with file
 * URLs diverted to a spy so that no spreadsheet program starts. Cells are addressed as zero-based
 * row and column: titles in row 3, products from row 5.
 */
#include "data/dm_tab.h"
#include "platform/sheet/workbook_reader.h"
#include "platform/sheet/xlsx_writer.h"
#include "registries/products/price_list.h"
#include "registries/products/price_list_170.h"
#include "ui/message_recorder.h"

#include <QDesktopServices>
#include <QUrl>
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The price 1234.5 and the rate 10 are chosen for their display: they must come out as "R$
// 1.234,50" and "10,00".
void seedListed(TestDb& db, int cla, int seq, const QString& code, const QString& barcode)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, COD_BARRA, DESCRICAO, "
                           "PRECO_VENDA, PERCIPI, SUBTRI) values (7, :C, :S, :F, :B, 'DESC', 1234.5, 10, 0)"),
            {{QStringLiteral("C"), cla}, {QStringLiteral("S"), seq}, {QStringLiteral("F"), code}, {QStringLiteral("B"), barcode}});
}
void seedPrice(TestDb& db, int cla, int seq, const QString& ref, double price)
{
    db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (Linha, Classe, Seq, Referencia, PRECO) values (7, :C, :S, :R, :P)"),
            {{QStringLiteral("C"), cla}, {QStringLiteral("S"), seq}, {QStringLiteral("R"), ref}, {QStringLiteral("P"), price}});
}
}

// QDesktopServices calls its handler by slot name, so this has to be a QObject whose slot open
// takes a QUrl.
class PriceListOpenerSpy : public QObject {
    Q_OBJECT
public:
    // A list rather than a flag, so that a file opened twice would also fail the comparison.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class PriceListTest : public QObject {
    Q_OBJECT
private slots:
    void pricesUnderTheirReferences()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (1, 7, 'CAMISAS')"));
        seedListed(db, 1, 1, QStringLiteral("B-2"), QStringLiteral("789"));
        // Stored after B-2 although it sorts before it. Its class 9 has no CLASSE row and its
        // barcode is empty, so the blank forms of both cells can be checked.
        seedListed(db, 9, 2, QStringLiteral("A-1"), QString());
        // Rows stored in another order than their references, and one product missing one.
        seedPrice(db, 1, 1, QStringLiteral("TAB B"), 20);
        seedPrice(db, 1, 1, QStringLiteral("TAB A"), 10);
        seedPrice(db, 9, 2, QStringLiteral("TAB B"), 30);
        for (const char* c : {"AZUL", "VERDE"})
            db.exec(DbId::Trans,
                    QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CodigoClasse, Sequencia, SequenciaCor, Descricao) "
                                   "values (7, 1, 1, :N, :D)"),
                    {{QStringLiteral("N"), QString::fromLatin1(c) == QLatin1String("AZUL") ? 1 : 2}, {QStringLiteral("D"), QString::fromLatin1(c)}});

        sheet::XlsxWriter w;
        // The result is the number of products written, not of rows or prices.
        QCOMPARE(PriceList::fill(db.dm().db(DbId::Trans), 7, QStringLiteral("SETE"), w), 2);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lista.xlsx"));
        w.save(path);
        const sheet::SheetGrid g = sheet::readWorkbook(path);
        QCOMPARE(g.cell(0, 0), QStringLiteral("LISTA DE PREÇO"));
        QCOMPARE(g.cell(1, 0), QStringLiteral("REPRESENTADA: SETE"));
        QCOMPARE(g.cell(3, 5), QStringLiteral("PRECO"));
        // References start at column 10 in alphabetical order, although TAB B was stored first.
        QCOMPARE(g.cell(3, 10), QStringLiteral("TAB A"));
        QCOMPARE(g.cell(3, 11), QStringLiteral("TAB B"));
        // Factory-code order: A-1 first, with no TAB A price.
        QCOMPARE(g.cell(5, 0), QStringLiteral("A-1"));
        QCOMPARE(g.cell(5, 1), QStringLiteral(" -"));
        QCOMPARE(g.cell(5, 9), QStringLiteral(" "));
        // The missing price becomes a zero under its own title; leaving it out would move the
        // 30,00 of TAB B one column to the left.
        QCOMPARE(g.cell(5, 10), QStringLiteral("R$ 0,00"));
        QCOMPARE(g.cell(5, 11), QStringLiteral("R$ 30,00"));
        // Column 12 has no reference in this data and still shows a zero.
        QCOMPARE(g.cell(5, 12), QStringLiteral("R$ 0,00"));
        QCOMPARE(g.cell(6, 0), QStringLiteral("B-2"));
        QCOMPARE(g.cell(6, 1), QStringLiteral("789 -"));
        QCOMPARE(g.cell(6, 5), QStringLiteral("R$ 1.234,50"));
        QCOMPARE(g.cell(6, 6), QStringLiteral("10,00"));
        QCOMPARE(g.cell(6, 9), QStringLiteral("CAMISAS"));
        QCOMPARE(g.cell(6, 10), QStringLiteral("R$ 10,00"));
        QCOMPARE(g.cell(6, 11), QStringLiteral("R$ 20,00"));
        // Colours start at column 18, one per cell, in the order of their numbers.
        QCOMPARE(g.cell(6, 18), QStringLiteral("AZUL"));
        QCOMPARE(g.cell(6, 19), QStringLiteral("VERDE"));

        QProcess unzip;
        // An xlsx file is a zip archive, and -p prints the sheet's XML to standard output. The
        // test needs the unzip program: if it cannot start, waitForFinished returns false and the
        // test fails.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
        QVERIFY(unzip.waitForFinished());
        const QByteArray xml = unzip.readAllStandardOutput();
        // Text may be stored as a shared string, marked t="s", or inline; either form is accepted.
        QVERIFY(xml.contains("LISTA") || xml.contains("t=\"s\"") || xml.contains("inlineStr"));
        // Amounts are written as text: there must be no formula element, and no numeric cell
        // holding the bare 1234.5.
        QVERIFY(!xml.contains("<f>"));
        QVERIFY(!xml.contains("<v>1234.5</v>"));
    }

    // "PARA O EXCEL" leaves the workbook with the spreadsheet program, then the message.
    void windowShowsTheWorkbook()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SETE')"));
        seedListed(db, 1, 1, QStringLiteral("B-2"), QStringLiteral("789"));
        MessageRecorder rec;
        PriceListOpenerSpy spy;
        // Must be set before the click and taken back while spy is still alive, since the handler
        // is global to the process.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &spy, "open");
        TRepForDet170 w;
        w.CodRepFil = 7;
        const QString file = w.ParaExcelClick();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(spy.opened, (QList<QUrl>{QUrl::fromLocalFile(file)}));
        QVERIFY(rec.contains(QStringLiteral("PROCESSO EFETIVADO..SE NÃO ESTIVER VISUALIZANDO A PLANILHA CLIQUE NO LOGO DO WINDOWS A ESQUERDA ABAIXO")));
        const sheet::SheetGrid g = sheet::readWorkbook(file);
        // The header reads SEM FILTRO although CodRepFil is 7 and REPRES has a name for it:
        // setting the filter code alone does not change the header text.
        QCOMPARE(g.cell(1, 0), QStringLiteral("REPRESENTADA: SEM FILTRO"));
        QCOMPARE(g.cell(5, 0), QStringLiteral("B-2"));
        QVERIFY(w.ParaExcel->isEnabled());
        // The window picks the path itself, outside any temporary directory of the test, so the
        // file has to be removed here.
        QFile::remove(file);
    }

    // Company 0 does not stand for every company: the stored product of company 7 is not listed
    // and the count is 0.
    void noCompanyWritesOnlyTheHeader()
    {
        TestDb db;
        seedListed(db, 1, 1, QStringLiteral("B-2"), QStringLiteral("789"));
        sheet::XlsxWriter w;
        QCOMPARE(PriceList::fill(db.dm().db(DbId::Trans), 0, QStringLiteral("SEM FILTRO"), w), 0);
    }
};

KQ_REGISTER_TEST(PriceListTest, "test_price_list");
#include "test_price_list.moc"
