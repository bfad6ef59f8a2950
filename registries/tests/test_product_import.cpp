// The product import on the workbooks made by fixtures/product_import/make_fixtures.py.
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "registries/excel_import.h"
#include "registries/products/product_details.h"
#include "registries/products/product_import.h"
#include "platform/sheet/workbook_reader.h"
#include "testsupport/amount_texts.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/test_paths.h"

#include <QDate>
#include <QtTest>

namespace {
sheet::SheetGrid importFixture(const QString& name)
{
    return sheet::readWorkbook(kqtest::sourcePath(QStringLiteral("registries/tests/fixtures/product_import/") + name));
}

// Code A, description B, extra C, price D, title row 1, prices E..F, sizes G..H, colours I..J,
// collection K, discount L, date M, class N.
void mapFixtureColumns(ExcelColumnMap& map)
{
    // Each pair is the map's field number and the value set for it, counted from 1 as in the
    // sheet: {8, 4} puts the price in column D. Ranges take two fields, so 13 and 14 bound the
    // prices E..F, 16 and 17 the sizes, 20 and 21 the colours. Field 12 is the exception: its
    // value is a row, the one with the price titles.
    const QList<QPair<int, int>> cols{{1, 1},  {3, 2},  {4, 3},  {8, 4},   {12, 1},  {13, 5},  {14, 6}, {16, 7},
                                      {17, 8}, {20, 9}, {21, 10}, {27, 11}, {29, 12}, {28, 13}, {26, 14}};
    for (const auto& c : cols)
        map.setColumn(c.first, c.second);
}

int importCount(TestDb& db, const QString& sql, const QVariantMap& p = {}) { return db.scalar(DbId::Trans, sql, p).toInt(); }
}

// The tests share one sequence: build the map for a company, let EnsureImportMap create its rows,
// set the columns, hand map and grid to ProductImport, then run() with the options. Rows are
// counted from 1 in the options and in error messages but from 0 in SheetGrid, so grid row 1 is
// sheet row 2. An end that is part of normal use comes back in the outcome, while a bad row throws
// ImportRowError.
class ProductImportTest : public QObject {
    Q_OBJECT
private slots:
    void mapHas29Rows()
    {
        TestDb db;
        ExcelColumnMap map(db.dm(), ProductImport::mapDefinition(7));
        // Comes before any setColumn call in these tests, because it creates the rows of the
        // company's map.
        map.EnsureImportMap();
        QCOMPARE(map.rows().size(), 29);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DESCRICAO from IMPPROEXC where REPRESENTADA = 7 and CAMPO = 12")).toString(),
                 QStringLiteral("LINHA DOS TÍTULOS DOS PREÇOS NA HORZ."));
        ExcelColumnMap other(db.dm(), ProductImport::mapDefinition(8));
        other.EnsureImportMap();
        // Company 8 gets its own 29 rows and those of company 7 stay: 2 x 29 = 58.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from IMPPROEXC")).toInt(), 58);
    }

    void description_data()
    {
        QTest::addColumn<QString>("d");
        QTest::addColumn<QString>("a1");
        QTest::addColumn<QString>("shown");
        // Brackets turn into blanks, and each of the three additions is joined with a blank even
        // when it is empty. After POLO there is one blank from the closing bracket and three from
        // the additions, four in all.
        QTest::newRow("colchetes") << "CAMISA [POLO]" << "" << "CAMISA  POLO    ";
        // The addition is put in capitals and takes up one of the three blanks, which leaves two
        // at the end.
        QTest::newRow("adicional em capitais") << "CALÇA" << "jeans" << "CALÇA JEANS  ";
        // The 130 letters fill the limit of 120 by themselves, so the addition "x" is cut off
        // completely.
        QTest::newRow("corta em 120") << QString(130, u'a') << "x" << QString(120, u'A');
    }
    void description()
    {
        QFETCH(QString, d);
        QFETCH(QString, a1);
        QFETCH(QString, shown);
        QCOMPARE(ProductImport::composeDescription(d, a1, {}, {}), shown);
    }

    // Both file formats hold the same products and must give the same result through the whole
    // test.
    void importsBlocks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("xlsx") << "products.xlsx";
        QTest::newRow("xls") << "products.xls";
    }
    void importsBlocks()
    {
        QFETCH(QString, file);
        TestDb db;
        ExcelColumnMap map(db.dm(), ProductImport::mapDefinition(7));
        map.EnsureImportMap();
        mapFixtureColumns(map);
        const sheet::SheetGrid grid = importFixture(file);
        ProductImport imp(db.dm().db(DbId::Trans), map, grid);
        QStringList seen;
        // Set before run(), which calls it with the code of each row it reaches.
        imp.progress = [&](const QString& c) { seen << c; };
        ProductImportOptions o;
        o.company = 7;
        // The class for rows whose own class cell is empty: P-2 ends up in class 0, while P-1
        // takes 5 from its cell.
        o.classField = QStringLiteral("0");
        // Row 1 holds the titles of the price columns, so the products start in row 2.
        o.firstRow = 2;
        ProductImportOutcome out = imp.run(o);
        // Compared as int so that a failure can print the values.
        QCOMPARE(int(out.end), int(ProductImportOutcome::End::BlockEnd));
        QCOMPARE(out.message, QStringLiteral("VEJA O PROXIMO PROCESSO (COLEÇÃO OU CLASSE)"));
        // Rows 2 to 4 are products and row 5 holds the FIM that closes the block, so the next one
        // starts in row 6.
        QCOMPARE(out.nextFirstRow, 6);
        QCOMPARE(out.stored, 3);
        // The closing FIM is reported as progress too but is not stored, hence four codes seen and
        // three products.
        QCOMPARE(seen, (QStringList{"P-1", "P-2", "fim", "FIM"}));

        // P-1: every "." a thousands point, class from its cell, description rule (the "." of
        // the extra cell and the two extra texts without a column empty, their blanks kept),
        // ranges.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PRECO_VENDA from PRODUTO where COD_DA_FABRICA = 'P-1'")).toDouble(), 1234567.89);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select COD_CLASSE from PRODUTO where COD_DA_FABRICA = 'P-1'")).toInt(), 5);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DESCRICAO from PRODUTO where COD_DA_FABRICA = 'P-1'")).toString(),
                 QStringLiteral("CAMISA  POLO    "));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select LINHA from PRODUTO where COD_DA_FABRICA = 'P-1'")).toString(), QStringLiteral("VERAO"));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PRECO from PREPRO where Linha = 7 and Classe = 5 and Referencia = 'TAB A'")).toDouble(), 1234.56);
        // The last column of the range E..F must be read as well, so both ends of the range count.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PRECO from PREPRO where Linha = 7 and Classe = 5 and Referencia = 'TAB B'")).toDouble(), 10.5);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select QTDVEN from TAMPRO where CODIGOFORNECEDOR = 7 and Tamanho = '38'")).toDouble(), 12.0);
        // A size may come without a quantity; it is stored as null and not as zero, which would be
        // a quantity.
        QVERIFY(db.scalar(DbId::Trans, QStringLiteral("select QTDVEN from TAMPRO where CODIGOFORNECEDOR = 7 and Tamanho = '40'")).isNull());
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from CORPRO where CODIGOFORNECEDOR = 7 and CodigoClasse = 5")), 1);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DESCONTO from ProDesDat where CODREP = 7 and CODPRO = 'P-1'")).toDouble(), 5.0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DATLIM from ProDesDat where CODREP = 7 and CODPRO = 'P-1'")).toDate(), QDate(2026, 12, 31));
        // P-2: class 0, the window's empty collection as "..", an empty price cell still a row.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select LINHA from PRODUTO where COD_DA_FABRICA = 'P-2'")).toString(), QStringLiteral(".."));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PRECO_VENDA from PRODUTO where COD_DA_FABRICA = 'P-2'")).toDouble(), 59.9);
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from PREPRO where Linha = 7 and Classe = 0 and Seq = 1")), 2);
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from CORPRO where CODIGOFORNECEDOR = 7 and CodigoClasse = 0")), 2);
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from ProDesDat where CODPRO = 'P-2'")), 0);
        // "fim" in small letters is a product; class 0 sequences follow on.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select SEQ_USUARIO from PRODUTO where COD_DA_FABRICA = 'fim'")).toInt(), 2);

        // The next block.
        o.firstRow = out.nextFirstRow;
        // The same import object carries on with the second block. No further block follows, so
        // the end is Finished and no longer BlockEnd.
        out = imp.run(o);
        QCOMPARE(int(out.end), int(ProductImportOutcome::End::Finished));
        QCOMPARE(out.message, QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO"));
        QCOMPARE(out.stored, 1);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PRECO_VENDA from PRODUTO where COD_DA_FABRICA = 'P-3'")).toDouble(), 1234.56);

        // Again without "Ig": updated, details replaced, nothing doubled.
        o.firstRow = 2;
        // Two values changed by hand to show what a repeated import does with them: ATIVADO is set
        // back to 0, while the recorded size grid in SEQTAM keeps its 9.
        db.exec(DbId::Trans, QStringLiteral("update PRODUTO set ATIVADO = 3, SEQTAM = 9 where COD_DA_FABRICA = 'P-1'"));
        imp.run(o);
        // P-1, P-2, fim and P-3. The rerun found the three products of the first block and updated
        // them.
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from PRODUTO where COD_LINHA = 7")), 4);
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from TAMPRO where CODIGOFORNECEDOR = 7")), 3);
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from ProDesDat")), 1);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select ATIVADO from PRODUTO where COD_DA_FABRICA = 'P-1'")).toInt(), 0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select SEQTAM from PRODUTO where COD_DA_FABRICA = 'P-1'")).toInt(), 9);
        // With "Ig": a further product for each code.
        o.sameCodes = true;
        // The first block holds three codes, and each now becomes a further product: 4 + 3 = 7.
        imp.run(o);
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from PRODUTO where COD_LINHA = 7")), 7);
    }

    // Rows of one run find the products stored before and those the run wrote, number new
    // products after both, and continue the detail and discount numbers left in the tables.
    // A workbook of 5 000 products without additional description columns: each description
    // as typed (its own "." kept), followed by the three blanks of the empty additions.
    void descriptionsWithoutAdditionsStayAsTyped()
    {
        TestDb db;
        ExcelColumnMap map(db.dm(), ProductImport::mapDefinition(7));
        map.EnsureImportMap();
        // Just the code and the description get a column; the fields for additions, prices, sizes
        // and colours stay unset.
        map.setColumn(1, 1);
        map.setColumn(3, 2);
        sheet::SheetGrid grid;
        constexpr int kProducts = 5000;
        // Starts at grid row 1, which is sheet row 2 and so matches firstRow below. Row 0 stays
        // empty because no title row is needed without a price range.
        for (int r = 1; r <= kProducts; ++r) {
            grid.set(r, 0, QStringLiteral("C-%1").arg(r));
            grid.set(r, 1, QStringLiteral("CAMISA %1 TAM. 1.5").arg(r));
        }
        ProductImport imp(db.dm().db(DbId::Trans), map, grid);
        ProductImportOptions o;
        o.company = 7;
        o.classField = QStringLiteral("0");
        o.firstRow = 2;
        QCOMPARE(imp.run(o).stored, kProducts);
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from PRODUTO where COD_LINHA = 7")), kProducts);
        // The expected text is rebuilt from the code inside the query: for C-17, the part from the
        // third character is 17, which gives CAMISA 17 TAM. 1.5. One query thus compares all the
        // products without fetching them.
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from PRODUTO where COD_LINHA = 7 and DESCRICAO <> "
                                                "'CAMISA ' || substring(COD_DA_FABRICA from 3) || ' TAM. 1.5   '")),
                 0);
    }

    void rowsOfOneRunSeeStoredAndEarlierRows()
    {
        TestDb db;
        // Sequences run per company and class. In company 7 the highest are 4 in class 3, 2 in
        // class 5 and 3 in class 0, so the next ones are 5, 3 and 4. The NEW-1 of company 8 with
        // sequence 40 must neither be found nor influence the numbering.
        for (const char* sql : {"insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, LINHA) values (7, 3, 1, 'OLD-1', 'VERAO')",
                                "insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, LINHA) values (7, 3, 4, 'OLD-2', '..')",
                                "insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, LINHA) values (7, 5, 2, 'X', 'INVERNO')",
                                "insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, LINHA) values (7, 0, 3, 'Z0', '..')",
                                "insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, LINHA) values (8, 9, 40, 'NEW-1', '..')",
                                // left by a product deleted before, under the key the next product takes
                                "insert into TAMPRO (CODIGOFORNECEDOR, CodigoClasse, Sequencia, SequenciaTam, Tamanho) values (7, 5, 3, 1, 'U')",
                                "insert into CORPRO (CODIGOFORNECEDOR, CodigoClasse, Sequencia, SequenciaCor, Descricao) values (7, 5, 3, 2, 'VELHA')",
                                "insert into PREPRO (Linha, Classe, Seq, Referencia, PRECO) values (7, 5, 3, 'VELHA', 1)"})
            db.exec(DbId::Trans, QString::fromLatin1(sql));
        ExcelColumnMap map(db.dm(), ProductImport::mapDefinition(7));
        map.EnsureImportMap();
        mapFixtureColumns(map);
        // A new database has no ProDesDat table, so it has to be created before the rows below go
        // in.
        ProDesDatStore(db.dm().db(DbId::Trans)).ensureTable();
        db.exec(DbId::Trans, QStringLiteral("insert into ProDesDat (ID, CODREP, DESCONTO, CODPRO) values (4, 7, 1, 'OLD-1')"));
        // Belongs to another company but still holds the highest ID, so new discount rows of
        // company 7 must start at 10.
        db.exec(DbId::Trans, QStringLiteral("insert into ProDesDat (ID, CODREP, DESCONTO, CODPRO) values (9, 8, 1, 'Z-NEW')"));

        sheet::SheetGrid grid;
        grid.set(0, 4, QStringLiteral("TAB A"));
        grid.set(0, 5, QStringLiteral("TAB B"));
        // code, price, sizes, colours, collection, discount, class
        const struct {
            // Prices and colours are the same in each row and are set in the loop, so they have no
            // member here.
            const char *code, *size, *collection, *discount, *cls;
        } rows[] = {{"NEW-1", "P", "", "", "5"},   {"NEW-1", "M", "", "", "5"},  {"OLD-1", "G", "INVERNO", "", "3"},
                    {"OLD-1", "G", "", "7,5", "3"}, {"Z-NEW", "", "", "2", ""},   {"Z-NEW2", "", "", "3", ""}};
        // Grid row 0 holds the price titles; the data starts at grid row 1, which is sheet row 2.
        int r = 1;
        for (const auto& row : rows) {
            grid.set(r, 0, QString::fromLatin1(row.code));
            grid.set(r, 1, QStringLiteral("PRODUTO"));
            grid.set(r, 4, QStringLiteral("10,00"));
            grid.set(r, 5, QStringLiteral("12,00"));
            grid.set(r, 6, QString::fromLatin1(row.size));
            // Gives each row a second size of its own: "M" yields M and M2. The rows with an empty
            // size get a plain "2" here.
            grid.set(r, 7, QString::fromLatin1(row.size) + u'2');
            grid.set(r, 8, QStringLiteral("AZUL"));
            grid.set(r, 9, QStringLiteral("PRETO"));
            grid.set(r, 10, QString::fromLatin1(row.collection));
            grid.set(r, 11, QString::fromLatin1(row.discount));
            grid.set(r, 13, QString::fromLatin1(row.cls));
            ++r;
        }
        ProductImport imp(db.dm().db(DbId::Trans), map, grid);
        ProductImportOptions o;
        o.company = 7;
        o.classField = QStringLiteral("0");
        o.firstRow = 2;
        // Counts rows written, not products created: four of the six make a new product and two
        // update one.
        QCOMPARE(imp.run(o).stored, 6);

        // Returns class and sequence as "5/3". list() joins every match, so a product created
        // twice would show up as two entries and fail the comparison. The extra condition is
        // pasted into the SQL as it stands, so it has to be a literal from this test.
        auto seqOf = [&](const char* code, const char* where = "") {
            return db.scalar(DbId::Trans, QStringLiteral("select list(COD_CLASSE || '/' || SEQ_USUARIO) from PRODUTO where COD_LINHA = 7 "
                                                         "and COD_DA_FABRICA = :C %1").arg(QLatin1String(where)),
                             {{QStringLiteral("C"), QString::fromLatin1(code)}})
                .toString();
        };
        // The second NEW-1 row updated the product the first had made, past the stored keys.
        QCOMPARE(seqOf("NEW-1"), QStringLiteral("5/3"));
        // The second row replaces the sizes of the first, and P and P2 are gone. So is the U left
        // under the same key. The inner select orders the rows, as list() would not promise an
        // order by itself.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select list(SequenciaTam || Tamanho, ' ') from (select * from TAMPRO where "
                                                       "CODIGOFORNECEDOR = 7 and CodigoClasse = 5 and Sequencia = 3 order by SequenciaTam)"))
                     .toString(),
                 QStringLiteral("1M 2M2"));
        // Two colours and two prices, with neither VELHA among them: the leftovers are replaced
        // and not added to.
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from CORPRO where CODIGOFORNECEDOR = 7 and CodigoClasse = 5 and Sequencia = 3")), 2);
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from PREPRO where Linha = 7 and Classe = 5 and Seq = 3")), 2);
        // Another collection is another product; the stored one updated once found.
        QCOMPARE(seqOf("OLD-1", "and LINHA = 'INVERNO'"), QStringLiteral("3/5"));
        // The stored product had the collection VERAO. The row with an empty collection still
        // finds it under 3/1, not the INVERNO one just made, and overwrites its collection with
        // "..".
        QCOMPARE(seqOf("OLD-1", "and LINHA = '..'"), QStringLiteral("3/1"));
        QCOMPARE(seqOf("Z-NEW"), QStringLiteral("0/4"));
        QCOMPARE(seqOf("Z-NEW2"), QStringLiteral("0/5"));
        // OLD-1 already had a discount row, so ID 4 is updated in place from 1 to 7.5.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select DESCONTO from ProDesDat where ID = 4")).toDouble(), 7.5);
        // The new rows take 10 and 11, after the 9 of company 8, because IDs are not counted per
        // company.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select list(ID || CODPRO, ' ') from (select * from ProDesDat where CODREP = 7 "
                                                       "order by ID)"))
                     .toString(),
                 QStringLiteral("4OLD-1 10Z-NEW 11Z-NEW2"));
    }

    // The price and the IPI of each cell of the amounts workbook: a thousands point is a
    // thousands point; a dot that groups no three digits refuses the row, naming the field
    // and the text, and nothing of the run is stored.
    void amountCells_data() { amounttexts::addSheetRows(false); }
    void amountCells()
    {
        // The names have to match the columns that addSheetRows() defines, since QFETCH looks them
        // up by name.
        QFETCH(QString, cellCase);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        TestDb db;
        ExcelColumnMap map(db.dm(), ProductImport::mapDefinition(7));
        map.EnsureImportMap();
        map.setColumn(1, 1);  // code
        map.setColumn(3, 2);  // description
        map.setColumn(8, 3);  // price
        map.setColumn(10, 4); // IPI
        const QString cell = amounttexts::sheetCell(cellCase);
        sheet::SheetGrid grid;
        grid.set(1, 0, QStringLiteral("C-1"));
        grid.set(1, 1, QStringLiteral("CAMISA"));
        // The same text goes into both the price and the IPI cell, so both fields are held to the
        // same reading.
        grid.set(1, 2, cell);
        grid.set(1, 3, cell);
        ProductImport imp(db.dm().db(DbId::Trans), map, grid);
        ProductImportOptions o;
        o.company = 7;
        o.classField = QStringLiteral("0");
        o.firstRow = 2;
        if (ok) {
            QCOMPARE(imp.run(o).stored, 1);
            // Compared by the raw value of Money, so that no rounding or formatting can hide a
            // difference. The query needs no where clause because one product is stored.
            for (const char* column : {"PRECO_VENDA", "PERCIPI"})
                QCOMPARE(Money::fromVariant(db.scalar(DbId::Trans, QStringLiteral("select %1 from PRODUTO").arg(QLatin1String(column))))
                             .raw(),
                         raw);
            return;
        }
        try {
            imp.run(o);
            // Reached when run() does not throw. QFAIL returns from the test at once, so the count
            // below is not reached.
            QFAIL("the amount was read");
        } catch (const ImportRowError& e) {
            // Grid row 1 is reported as row 2, the number the user sees in the spreadsheet.
            QCOMPARE(e.sheetRow(), 2);
            QVERIFY2(e.message().contains(cell), qPrintable(e.message()));
        }
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from PRODUTO")), 0);
    }

    void badRowStoresNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("row");
        // Row 3 comes after a row that is in order, so the count of 0 at the end also shows that
        // nothing of the earlier row stays stored.
        QTest::newRow("código vazio no meio") << "empty_code.xlsx" << 3;
        QTest::newRow("código vazio no meio xls") << "empty_code.xls" << 3;
        QTest::newRow("código com 21") << "long_code.xlsx" << 3;
    }
    void badRowStoresNothing()
    {
        QFETCH(QString, file);
        QFETCH(int, row);
        TestDb db;
        ExcelColumnMap map(db.dm(), ProductImport::mapDefinition(7));
        map.EnsureImportMap();
        mapFixtureColumns(map);
        const sheet::SheetGrid grid = importFixture(file);
        ProductImport imp(db.dm().db(DbId::Trans), map, grid);
        ProductImportOptions o;
        o.company = 7;
        o.firstRow = 2;
        try {
            imp.run(o);
            QFAIL("the bad row was accepted");
        } catch (const ImportRowError& e) {
            QCOMPARE(e.sheetRow(), row);
            // The message has to name the row itself, so that the user can find it without
            // sheetRow().
            QVERIFY(e.message().contains(QString::number(row)));
        }
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from PRODUTO")), 0);
    }

    void firstRowChecks_data()
    {
        QTest::addColumn<int>("first");
        // Row 20 holds no product and row 0 does not exist, as rows are counted from 1. Neither is
        // treated as a bad row: run() returns NoTable and throws nothing.
        QTest::newRow("linha vazia") << 20;
        QTest::newRow("zero") << 0;
    }
    void firstRowChecks()
    {
        QFETCH(int, first);
        TestDb db;
        ExcelColumnMap map(db.dm(), ProductImport::mapDefinition(7));
        map.EnsureImportMap();
        mapFixtureColumns(map);
        const sheet::SheetGrid grid = importFixture(QStringLiteral("products.xlsx"));
        ProductImport imp(db.dm().db(DbId::Trans), map, grid);
        ProductImportOptions o;
        o.company = 7;
        o.firstRow = first;
        QCOMPARE(int(imp.run(o).end), int(ProductImportOutcome::End::NoTable));
    }

    void priceRangeWithoutTitleRow()
    {
        TestDb db;
        ExcelColumnMap map(db.dm(), ProductImport::mapDefinition(7));
        map.EnsureImportMap();
        mapFixtureColumns(map);
        // Clears just the title row; the price range E..F stays mapped. Without titles the prices
        // would have no reference to be stored under.
        map.setColumn(12, std::nullopt);
        const sheet::SheetGrid grid = importFixture(QStringLiteral("products.xlsx"));
        ProductImport imp(db.dm().db(DbId::Trans), map, grid);
        ProductImportOptions o;
        o.company = 7;
        o.firstRow = 2;
        // The run ends with a message in the outcome, not with an exception, and it stops before
        // any product is written.
        const ProductImportOutcome out = imp.run(o);
        QCOMPARE(out.message, QStringLiteral("NÃO FOI DETERMINADA A LINHA DE TÍTULO"));
        QCOMPARE(importCount(db, QStringLiteral("select count(*) from PRODUTO")), 0);
    }
};

KQ_REGISTER_TEST(ProductImportTest, "test_product_import");
#include "test_product_import.moc"
