// The price list: each price under its own table's heading whatever order the rows come in and
// whichever product names a table first; the layout by the number of tables; the workbook's
// cells and the product's colours beside them.
#include "report_fixture.h"

#include "reports/frame/report_run.h"
#include "reports/general/price_list_091.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/tests/report_test_support.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

// A product is keyed by company, class and sequence, the same three numbers that price() writes,
// so prices reach a product when both calls pass the same trio. The sale price 10.5, PERCIPI 5 and
// SUBTRI 2.5 are the same for all products; workbook() expects the first two back.
void product(TestDb& db, int rep, int classe, int seq, const char* code, const char* barcode = "")
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, COD_BARRA, DESCRICAO,"
                           " UNIDADE, EMBALAGEM1, PRECO_VENDA, PERCIPI, SUBTRI, LINHA) values (:r, :c, :s, :p, :b, :d, 'PR', 'CX 12',"
                           " 10.5, 5, 2.5, 'VERAO')"),
            {{":r", rep}, {":c", classe}, {":s", seq}, {":p", QString::fromLatin1(code)}, {":b", QString::fromLatin1(barcode)},
             {":d", QStringLiteral("DESCR ") + QString::fromLatin1(code)}});
}

// One row per product and table name: a product sold under three tables takes three calls, and the
// report has to turn those rows into columns.
void price(TestDb& db, int rep, int classe, int seq, const QString& table, double value)
{
    db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (:r, :c, :s, :t, :p)"),
            {{":r", rep}, {":c", classe}, {":s", seq}, {":t", table}, {":p", value}});
}

// Company 0 stands for no choice and carries the label "SEM FILTRO", which workbook() then finds
// in the sheet's second title.
ReportRequest forCompany(int company)
{
    ReportRequest q;
    q.filters.insert(QStringLiteral("company"), {company, {}, company ? QStringLiteral("ALFA CALCADOS") : QStringLiteral("SEM FILTRO")});
    return q;
}

ReportResult gatherFor(TestDb& db, const ReportRequest& q)
{
    ReportRun run(db.dm(), q);
    return gather(priceList091(), run);
}

// Three products of company 1 whose price rows are stored in different orders; the second
// alone has table "ATACADO". Company 2's rows must not show.
void seedThree(TestDb& db)
{
    seedAgency(db);
    // Class 8 gets no row here, so product 0020 belongs to a class without a description.
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (7, 1, 'SAPATOS')"));
    // Neither storage order (0012, 0007, 0020) nor sequence order (0007, 0020, 0012) is the order
    // of the codes, so a list that comes out by code must have been sorted by code.
    product(db, 1, 7, 3, "0012", "789100");
    product(db, 1, 7, 1, "0007");
    product(db, 1, 8, 2, "0020");
    // This product has the same class and sequence as company 1's 0012. A join that left out the
    // company would give 0012 the table "OUTRA" and its price 99.
    product(db, 2, 7, 3, "0001");
    // 0012 names its tables in another order than 0007 does below. Filling the price columns in
    // row order would put VAREJO first for one product and PROMO first for the other.
    price(db, 1, 7, 3, "VAREJO", 30);
    price(db, 1, 7, 3, "ATACADO", 25);
    price(db, 1, 7, 3, "PROMO", 20);
    price(db, 1, 7, 1, "PROMO", 11);
    price(db, 1, 7, 1, "VAREJO", 13);
    price(db, 1, 8, 2, "VAREJO", 40);
    price(db, 2, 7, 3, "OUTRA", 99);
    // The colours are stored with sequence 2 before 1; workbook() expects PRETO before AZUL, so
    // they have to be ordered by SEQUENCIACOR.
    db.exec(DbId::Trans, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO)"
                                        " values (1, 7, 3, 2, 'AZUL')"));
    db.exec(DbId::Trans, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO)"
                                        " values (1, 7, 3, 1, 'PRETO')"));
}

// A null price becomes "-", which keeps a table the product lacks apart from a real price of zero.
QString cell(const QVariant& v) { return v.isNull() ? QStringLiteral("-") : v.value<Money>().toString(2, false); }

} // namespace

class TestPriceList : public QObject {
    Q_OBJECT
private slots:
    // Columns keyed by the table over all the products; a price only under its own table.
    void columnsByTable()
    {
        TestDb db;
        seedThree(db);
        const ReportResult r = gatherFor(db, forCompany(1));
        QCOMPARE(r.totals.value("PorVariosPreco").toInt(), 3);
        // first named by the lowest code ("0007": PROMO, VAREJO), then "0012" adds ATACADO
        QCOMPARE((QStringList{r.totals.value("TIT1").toString(), r.totals.value("TIT2").toString(), r.totals.value("TIT3").toString()}),
                 (QStringList{"PROMO", "VAREJO", "ATACADO"}));
        QStringList lines;
        // P4 is read as well although there are three tables, to show that the column after the
        // last used one stays null.
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            lines << r.rows.value(i, "Produto").toString() + u' ' + cell(r.rows.value(i, "P1")) + u' '
                         + cell(r.rows.value(i, "P2")) + u' ' + cell(r.rows.value(i, "P3")) + u' ' + cell(r.rows.value(i, "P4"));
        // 0020 has one price, 40 in VAREJO. It must stand in P2 with P1 empty; a price that slid
        // to the first free column would read "0020 40,00 - - -".
        QCOMPARE(lines, (QStringList{"0007 11,00 13,00 - -", "0012 20,00 30,00 25,00 -", "0020 - 40,00 - -"}));
        QCOMPARE(r.rows.value(0, "DesCla").toString(), QString("SAPATOS"));
        // Row 2 is 0020, whose class 8 has no CLASSE row: the product stays in the list and its
        // description is a single space.
        QCOMPARE(r.rows.value(2, "DesCla").toString(), QString(" "));

        ReportRequest q = forCompany(1);
        ReportResult shown = r;
        const QString pdf = db.root() + QStringLiteral("/precos.pdf");
        preparePages(priceList091(), q, shown, QStringLiteral("AGENCIA MODELO"), day(15, 1, 2026)).writePdf(pdf);
        const QString t = kqtest::pdfText(pdf);
        QVERIFY2(!t.isEmpty(), "pdftotext is missing or failed");
        QVERIFY2(t.contains(QRegularExpression("PROMO\\s+VAREJO\\s+ATACADO")), qPrintable(t));
        // The dot matches no line break, so 20 has to stand on the product's own line. The pattern
        // takes a whole price as "20" or "20,", but not as "20,00".
        QVERIFY2(t.contains(QRegularExpression("0012\\s+DESCR 0012.*20,?\\s+30,?\\s+25,?")), qPrintable(t));
        QVERIFY(t.contains("LISTA DE PREÇOS"));
        QVERIFY(t.contains("ALFA CALCADOS"));
    }

    void layoutByTables_data()
    {
        QTest::addColumn<int>("tables");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("headings");
        // With no tables, the plain layout is expected. Two tables still fit an upright page; from
        // four on the page lies on its side.
        QTest::newRow("none") << 0 << "price_list_091" << false << 0;
        QTest::newRow("two") << 2 << "price_list_2_091" << false << 2;
        QTest::newRow("four") << 4 << "price_list_4_091" << true << 4;
        QTest::newRow("six") << 6 << "price_list_6_091" << true << 6;
        QTest::newRow("eight") << 8 << "price_list_8_091" << true << 8;
        // Eight is the most that get columns. A ninth table does not cut the list to eight: the
        // plain layout comes back and no table name is printed.
        QTest::newRow("nine: no table columns") << 9 << "price_list_091" << false << 0;
    }
    void layoutByTables()
    {
        QFETCH(int, tables);
        QFETCH(QString, layout);
        QFETCH(bool, landscape);
        QFETCH(int, headings);
        TestDb db;
        seedAgency(db);
        product(db, 1, 7, 1, "0001");
        // Odd tables go to 0002 and even ones to 0001: with four, 0002 has TAB1 and TAB3 and 0001
        // has TAB2 and TAB4. The count must therefore be taken over the whole list, not from one
        // product.
        product(db, 1, 7, 2, "0002");
        // the tables spread over both products
        for (int k = 1; k <= tables; ++k)
            price(db, 1, 7, 1 + k % 2, QStringLiteral("TAB%1").arg(k), k);
        ReportRequest q = forCompany(1);
        ReportResult r = gatherFor(db, q);
        const LayoutChoice c = priceList091().layout(q, r);
        // The suffix tells the layouts apart: "price_list_2_091.json" does not end with
        // "price_list_091.json".
        QVERIFY2(c.templatePath.endsWith(layout + QStringLiteral(".json")), qPrintable(c.templatePath));
        const QString pdf = db.root() + QStringLiteral("/precos.pdf");
        preparePages(priceList091(), q, r, QStringLiteral("AGENCIA MODELO"), day(15, 1, 2026)).writePdf(pdf);
        KQ_RUN_TOOL(info, "pdfinfo", pdf);
        const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(QString::fromUtf8(info.out));
        QVERIFY(m.hasMatch());
        // The first number is the page's width and the second its height, so a wider page counts
        // as landscape.
        QCOMPARE(m.captured(1).toDouble() > m.captured(2).toDouble(), landscape);
        const QString t = kqtest::pdfText(pdf);
        QVERIFY2(!t.isEmpty(), "pdftotext is missing or failed");
        // All nine names are looked for in each case, so surplus headings fail as well as missing
        // ones: with two tables TAB3 to TAB9 must be absent, with nine all must be. One-digit
        // names keep one from being found inside another.
        for (int k = 1; k <= 9; ++k)
            QCOMPARE(t.contains(QStringLiteral("TAB%1").arg(k)), k <= headings);
    }

    // Row 5 the headings with the table names, a text code, the barcode with its " -", prices
    // as numbers, the colours from column 19 on; without a company only the titles.
    void workbook()
    {
        TestDb db;
        seedThree(db);
        for (int company : {1, 0}) {
            const ReportDefinition& def = priceList091();
            // The workbook runs on the request that sheetRequest() returns, and check() must
            // accept it for company 0 too, although the window's own run in needsCompany() is
            // refused without a company.
            const ReportRequest q = def.sheetRequest(forCompany(company));
            QCOMPARE(def.check(q, db.dm()), QString());
            ReportResult r = gatherFor(db, q);
            sheet::XlsxWriter book;
            ReportTable rows = r.rows;
            fillSheet(sheetOf(def, q, r), rows, book);
            const QString xlsx = db.root() + QStringLiteral("/precos.xlsx");
            book.save(xlsx);
            // The helper g prints numbers bare and anything else through repr, so a price stored
            // as text would show its quotes and fail the comparison.
            const QString read = QStringLiteral(
                "import openpyxl,sys\n"
                "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                "g=lambda v: '%g' % v if isinstance(v,(int,float)) else repr(v)\n"
                "print(ws.cell(1,1).value, '|', ws.cell(2,1).value, '|', ws.cell(3,1).value)\n"
                "print(' '.join(str(ws.cell(5,c).value) for c in range(1,14)))\n"
                "print(repr(ws.cell(7,1).value), repr(ws.cell(7,2).value), repr(ws.cell(6,2).value), g(ws.cell(7,6).value),"
                " g(ws.cell(7,7).value), g(ws.cell(7,11).value), g(ws.cell(7,13).value), ws.cell(7,19).value, ws.cell(7,20).value)\n"
                "print(sum(1 for row in ws.iter_rows(min_row=6) for c in row if c.value is not None))\n");
            KQ_RUN_TOOL(py, "/usr/bin/python3", QStringLiteral("-c"), read, xlsx);
            const QStringList lines = QString::fromUtf8(py.out).trimmed().split(u'\n');
            if (company == 1) {
                QCOMPARE(lines.value(0), QString("LISTA DE PREÇO | REPRESENTADA: ALFA CALCADOS | Coleção: SEM FILTRO"));
                // The ten fixed headings are followed by the table names from column 11 on, in the
                // order of TIT1 to TIT3.
                QCOMPARE(lines.value(1), QString("PRODUTO CODIGO BARRA DESCRIÇÃO UNIDADE EMBALAGEM PRECO IPI ST CODIGO CLASSE "
                                                 "DESC. CLASSE PROMO VAREJO ATACADO"));
                // Products start in row 6 by code, so row 7 is 0012 and row 6 is 0007, which has
                // no barcode and shows just " -". Columns 11 and 13 hold PROMO 20 and ATACADO 25.
                QCOMPARE(lines.value(2), QString("'0012' '789100 -' ' -' 10.5 5 20 25 PRETO AZUL"));
                // three rows of 18 cells (a missing price a zero) and the two colours
                QCOMPARE(lines.value(3), QString("56"));
            } else {
                QCOMPARE(lines.value(0), QString("LISTA DE PREÇO | REPRESENTADA: SEM FILTRO | Coleção: SEM FILTRO"));
                // Nothing may stand from row 6 down when no company is chosen, though the database
                // has products.
                QCOMPARE(lines.value(3), QString("0"));
            }
        }
    }

    // The report wants a company; so does the collection's look-up.
    void needsCompany()
    {
        TestDb db;
        seedThree(db);
        MessageRecorder rec;
        TRepForDet091 w;
        // The click comes with no filter set: one message is expected, and no result may be left
        // behind.
        w.Executa2Click();
        QCOMPARE(rec.texts(), QStringList{priceList::needsCompanyMessage()});
        QVERIFY(!w.lastResult().has_value());
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its .moc has to be included after it.
KQ_REGISTER_TEST(TestPriceList, "test_price_list");
#include "test_price_list.moc"
