// The import window 051 and the maintenance window 118, driven headless.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/excel_import.h"
#include "registries/products/product_details.h"
#include "registries/products/product_import.h"
#include "registries/products/product_import_051.h"
#include "registries/products/product_detail_rows.h"
#include "registries/products/product_maintenance_118.h"
#include "platform/sheet/workbook_reader.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/test_paths.h"
#include "ui/message_recorder.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Turns a bare file name into the path of a workbook in the source tree, so the tests don't depend
// on the working directory.
QString officeFixture(const QString& name)
{
    return kqtest::sourcePath(QStringLiteral("registries/tests/fixtures/product_import/") + name);
}

// Fills in the import map of one company. EnsureImportMap comes first so that the company's map
// rows exist before setColumn gives them values.
void mapOfficeColumns(TestDb& db, int company)
{
    ExcelColumnMap map(db.dm(), ProductImport::mapDefinition(company));
    map.EnsureImportMap();
    // Only 15 entries of the map get a value. Entries 1 and 12 both get 1, so the same sheet
    // column may serve two of them.
    const QList<QPair<int, int>> cols{{1, 1},  {3, 2},  {4, 3},  {8, 4},   {12, 1},  {13, 5},  {14, 6}, {16, 7},
                                      {17, 8}, {20, 9}, {21, 10}, {27, 11}, {29, 12}, {28, 13}, {26, 14}};
    for (const auto& c : cols)
        map.setColumn(c.first, c.second);
}

// The database is a parameter because the import map rows (IMPPROEXC) are counted in DbId::Main,
// while products and their detail rows are counted in DbId::Trans.
int officeCount(TestDb& db, DbId id, const QString& sql) { return db.scalar(id, sql).toInt(); }

// Stores a product with one price row 'TAB' and one size 'P' under the same three-part key. Each
// product thus starts with exactly one row in either detail table, which the counts after a
// deletion rely on. Colours and further sizes or prices are added by the test that needs them.
void officeProduct(TestDb& db, int rep, int cla, int seq, const QString& code, const QString& desc)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO, LINHA) "
                           "values (:R, :C, :S, :F, :D, '..')"),
            {{QStringLiteral("R"), rep}, {QStringLiteral("C"), cla}, {QStringLiteral("S"), seq}, {QStringLiteral("F"), code},
             {QStringLiteral("D"), desc}});
    db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (Linha, Classe, Seq, Referencia, PRECO) values (:R, :C, :S, 'TAB', 10)"),
            {{QStringLiteral("R"), rep}, {QStringLiteral("C"), cla}, {QStringLiteral("S"), seq}});
    db.exec(DbId::Trans,
            QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO) values (:R, :C, :S, 1, 'P')"),
            {{QStringLiteral("R"), rep}, {QStringLiteral("C"), cla}, {QStringLiteral("S"), seq}});
}
}

// The windows are never shown here: the tests set the fields and call the handlers themselves, in
// the order a user's actions would. The handlers' messages are read back from MessageRecorder,
// which also supplies the queued answers to questions.
class ProductOfficeWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs one import in two clicks, the second carrying on where the first stopped, and then
    // clears the company's map.
    void importWindowRunsBlocks()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SETE')"));
        MessageRecorder rec;
        TRepForDet051 w;
        // The chooser gives no file name, so the import can only work with the workbook opened by
        // hand further down.
        w.chooseFile = [] { return QString(); };
        w.CodigoRep->setText(QStringLiteral("7"));
        w.CodigoRepExit();
        QCOMPARE(w.LR->text(), QStringLiteral("SETE"));
        // The window is not shown, so isVisible() would be false for any of its controls.
        // isHidden() still tells whether the button itself has been hidden.
        QVERIFY(!w.LimpaDados->isHidden());
        QCOMPARE(officeCount(db, DbId::Main, QStringLiteral("select count(*) from IMPPROEXC where REPRESENTADA = 7")), 29);
        // Columns typed after the map was opened are read when the run starts.
        mapOfficeColumns(db, 7);
        QVERIFY(w.OpenWorkbook(officeFixture(QStringLiteral("products.xlsx"))));
        w.AbrExe = 1;
        w.CodCla->setText(QStringLiteral("0"));
        // A shared dataset that belongs to no part of the import is opened beforehand, so that the
        // check after the last run can tell whether the import closed more than its own.
        SharedQuery& other = DMTab->Q(QStringLiteral("QCli"));
        other.open(QStringLiteral("select * from CLIENTE"));

        // A start row that is not a number is refused with one message, and the same window can be
        // run again once the field is corrected.
        w.Inicio->setText(QStringLiteral("x"));
        w.ProcessaClick();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("POR FAVOR ... INFORME A PARTIR DE QUAL LINHA ESTÁ O PRIMEIRO CLIENTE NA PLANILLHA DO EXCEL")});
        rec.clear();
        w.Inicio->setText(QStringLiteral("2"));
        w.ProcessaClick();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("VEJA O PROXIMO PROCESSO (COLEÇÃO OU CLASSE)")});
        // The first run starts at row 2 and leaves 6 in the field, so the next click goes on from
        // row 6 without anything being typed.
        QCOMPARE(w.Inicio->text(), QStringLiteral("6"));
        QCOMPARE(w.Processa->text(), QStringLiteral("PROCESSA"));
        QVERIFY(w.Processa->isEnabled());
        rec.clear();
        w.ProcessaClick();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("IMPORTAÇÃO EFETUADA COM SUCESSO")});
        // The caption differs by one letter from the one between two blocks, and it is compared
        // exactly: it tells a finished import from one that still has a block to run.
        QCOMPARE(w.Processa->text(), QStringLiteral("PROCESA"));
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from PRODUTO where COD_LINHA = 7")), 4);
        // Other windows' datasets stay open.
        QVERIFY(other.isOpen());

        // Clearing deletes the company's 29 map rows and also drops the map object the window
        // held, so the window keeps no map whose rows are gone.
        w.LimpaDadosClick();
        QCOMPARE(officeCount(db, DbId::Main, QStringLiteral("select count(*) from IMPPROEXC where REPRESENTADA = 7")), 0);
        QVERIFY(!w.columnMap());
    }

    // A sheet row with an empty code stops the import with one message that names the row, and
    // nothing is stored.
    void importWindowBadRow()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SETE')"));
        mapOfficeColumns(db, 7);
        MessageRecorder rec;
        TRepForDet051 w;
        w.CodigoRep->setText(QStringLiteral("7"));
        w.CodigoRepExit();
        QStringList asked;
        // The window has no workbook yet, so the run has to ask for one. The list records each
        // call, which proves below that the question came exactly once.
        w.chooseFile = [&] {
            asked << QStringLiteral("dialog");
            return officeFixture(QStringLiteral("empty_code.xlsx"));
        };
        w.Inicio->setText(QStringLiteral("2"));
        rec.clear();
        w.ProcessaClick();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts().first().contains(QStringLiteral("LINHA 3")), qPrintable(rec.texts().first()));
        // The run starts at row 2 and the message names row 3, yet no product is found afterwards,
        // not even from the row before it.
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from PRODUTO")), 0);
        QCOMPARE(w.Processa->text(), QStringLiteral("PROCESSA"));
        // After a failed run the button has its caption back and is enabled, so the user can
        // correct the sheet and try again.
        QVERIFY(w.Processa->isEnabled());
    }

    // Two kinds of wrong company get different messages: 55 is a number without a REPRES row, x is
    // not a number at all.
    void importWindowUnknownCompany()
    {
        TestDb db;
        MessageRecorder rec;
        TRepForDet051 w;
        w.CodigoRep->setText(QStringLiteral("55"));
        w.CodigoRepExit();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Registro Inexiste!")});
        // The map rows are made all the same.
        QCOMPARE(officeCount(db, DbId::Main, QStringLiteral("select count(*) from IMPPROEXC where REPRESENTADA = 55")), 29);
        // Cleared so that the next comparison sees only the message for x.
        rec.clear();
        w.CodigoRep->setText(QStringLiteral("x"));
        w.CodigoRepExit();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Erro - sem a empresa")});
    }

    // Follows the list as the header fields and the search narrow it: 4 products at opening, 0 on
    // entering the company field, 2 for class 5, 3 for all classes of company 7.
    void maintenanceHeaderAndSearch()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SETE')"));
        officeProduct(db, 7, 5, 1, QStringLiteral("A-1"), QStringLiteral("SAPATO"));
        officeProduct(db, 7, 5, 2, QStringLiteral("B-1"), QStringLiteral("BOTA"));
        officeProduct(db, 7, 6, 3, QStringLiteral("C-1"), QStringLiteral("SANDALIA"));
        officeProduct(db, 8, 5, 1, QStringLiteral("A-1"), QStringLiteral("OUTRA"));
        db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (5, 7, 'CALCADOS')"));
        MessageRecorder rec;
        TRepForDet118 w;
        w.FormActivate();
        QCOMPARE(w.rowCount(), 4);
        w.CodigoRepEnter();
        // Entering the company field empties the list, and it stays so until a company and class
        // are given again.
        QCOMPARE(w.rowCount(), 0);
        w.CodigoRep->setText(QStringLiteral("7"));
        w.ValidateCompanyCode();
        QCOMPARE(w.LR->text(), QStringLiteral("SETE"));
        w.CodCla->setText(QStringLiteral("5"));
        w.CodClaExit();
        QCOMPARE(w.LC->text(), QStringLiteral("CALCADOS"));
        QCOMPARE(w.rowCount(), 2);
        // On the last row, its details beside it.
        QCOMPARE(w.currentRow(), 1);
        QCOMPARE(w.row(1).factoryCode, QStringLiteral("B-1"));
        QCOMPARE(w.detailModel(ProductDetailRows::Kind::Sizes)->rowCount(), 1);
        QCOMPARE(w.detailModel(ProductDetailRows::Kind::Prices)->rowAt(0).value(QStringLiteral("REFERENCIA")).toString(),
                 QStringLiteral("TAB"));

        // An empty class becomes 0, which stands for every class: sequences 1, 2 and 3 of company
        // 7 are listed, and company 8 stays out.
        w.CodCla->setText(QString());
        w.CodClaExit();
        QCOMPARE(w.CodCla->text(), QStringLiteral("0"));
        QCOMPARE(w.rowCount(), 3);
        w.CamPesChange(QStringLiteral("SA"));
        QCOMPARE(w.rowCount(), 2); // SAPATO, SANDALIA
        // The search goes from the description to the factory code. CampoT holds the name of the
        // field searched, and B- then matches B-1 alone.
        w.chooseSearchColumn(1);
        QCOMPARE(w.CampoT, QStringLiteral("COD_DA_FABRICA"));
        w.CamPesChange(QStringLiteral("B-"));
        QCOMPARE(w.rowCount(), 1);
        // Emptying the search keeps the last filter.
        w.CamPesChange(QString());
        QCOMPARE(w.rowCount(), 1);

        // The price row of the product shown.
        w.SpeedButton13Click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("REGISTRO EXCLUÍDO")});
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from PREPRO where Linha = 7 and Seq = 2")), 0);
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from PREPRO")), 3);
    }

    // The side grids show each product's rows from the tables read at opening; a change to
    // the shown product's rows (an edit, a "Deleta", the company's price rows) shows at once.
    void maintenanceSideGrids()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SETE')"));
        officeProduct(db, 7, 5, 1, QStringLiteral("A-1"), QStringLiteral("SAPATO"));
        officeProduct(db, 7, 5, 2, QStringLiteral("B-1"), QStringLiteral("BOTA"));
        db.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, "
                                            "TAMANHO) values (7, 5, 2, 2, 'M')"));
        // Product 1 gets a second price and a colour, product 2 a second size. The two products
        // then differ in every side grid, so rows left over from the other one would show.
        db.exec(DbId::Trans, QStringLiteral("insert into PREPRO (Linha, Classe, Seq, Referencia, PRECO) values (7, 5, 1, 'TAB2', 12.5)"));
        db.exec(DbId::Trans, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, "
                                            "DESCRICAO) values (7, 5, 1, 1, 'AZUL')"));
        MessageRecorder rec;
        TRepForDet118 w;
        w.FormActivate();
        w.CodigoRep->setText(QStringLiteral("7"));
        w.CodCla->setText(QStringLiteral("0"));
        w.CodClaExit();
        QCOMPARE(w.rowCount(), 2);
        using Kind = ProductDetailRows::Kind;
        // The three models are fetched once and used through all row changes and deletions below,
        // so the window must refill these objects rather than replace them.
        ProductDetailModel* sizes = w.detailModel(Kind::Sizes);
        ProductDetailModel* prices = w.detailModel(Kind::Prices);
        ProductDetailModel* colours = w.detailModel(Kind::Colours);
        // Reads a grid column through data(), as a view would, so the expected texts are the
        // displayed ones and not the stored values.
        auto column = [](ProductDetailModel* m, int col) {
            QStringList v;
            for (int r = 0; r < m->rowCount(); ++r)
                v << m->data(m->index(r, col)).toString();
            return v.join(u',');
        };
        QCOMPARE(column(sizes, 0), QStringLiteral("P,M")); // B-1, the last row
        QCOMPARE(colours->rowCount(), 0);
        w.setCurrentRow(0);
        QCOMPARE(column(sizes, 0), QStringLiteral("P"));
        QCOMPARE(column(prices, 0), QStringLiteral("TAB,TAB2"));
        // Two prices joined by a comma, each with a decimal comma of its own: 10,00 and 12,50.
        QCOMPARE(column(prices, 1), QStringLiteral("10,00,12,50"));
        QCOMPARE(column(colours, 0), QStringLiteral("AZUL"));
        w.setCurrentRow(1);
        w.setCurrentRow(0);
        // Moving back and forth between the products leaves the load count at 1: the rows come
        // from what was read at opening, without a query per product.
        QCOMPARE(w.detailRows().loads(), 1);

        // An edit in the grid is stored and shown.
        QVERIFY(sizes->setData(sizes->index(0, 0), QStringLiteral("gg")));
        // Pending events are run before the grid is read again, so a refresh left to the event
        // loop has taken place by then.
        QCoreApplication::processEvents();
        QCOMPARE(column(sizes, 0), QStringLiteral("GG"));
        // Product 2 also has a size P, so the condition on SEQUENCIA shows that the edit reached
        // the right product, in upper case.
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from TAMPRO where SEQUENCIA = 1 and TAMANHO = 'GG'")), 1);

        w.SpeedButton14Click();
        QCOMPARE(colours->rowCount(), 0);
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from CORPRO")), 0);
        // The deletion takes the grid's current row. Row 1 is TAB2, so TAB must be the one left.
        w.DBGrPrePro->setCurrentIndex(prices->index(1, 0));
        w.SpeedButton13Click();
        QCOMPARE(column(prices, 0), QStringLiteral("TAB"));

        // The answer is queued before the click, because the handler asks its question and reads
        // the reply within the call.
        rec.queueAnswers({Messages::Answer::Yes});
        w.SpeedButton1Click();
        QCOMPARE(prices->rowCount(), 0);
        w.setCurrentRow(1);
        // Product 2 was not on screen during the deletion, yet its price is gone too: the rows
        // kept in memory must be dropped for the whole company. Its sizes are untouched.
        QCOMPARE(prices->rowCount(), 0);
        QCOMPARE(column(sizes, 0), QStringLiteral("P,M"));
    }

    // Takes the deletions from the smallest to the widest: one product, the products listed for a
    // class, the price rows of a company. Each question is first declined or the input left out
    // where that must change nothing.
    void maintenanceDeletions()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SETE')"));
        officeProduct(db, 7, 5, 1, QStringLiteral("A-1"), QStringLiteral("SAPATO"));
        officeProduct(db, 7, 5, 2, QStringLiteral("B-1"), QStringLiteral("BOTA"));
        // The same code in another class. It keeps the discount of B-1 in use after class 5 has
        // been emptied.
        officeProduct(db, 7, 6, 3, QStringLiteral("B-1"), QStringLiteral("BOTA 2"));
        ProDesDatStore d(db.dm().db(DbId::Trans));
        d.ensureTable();
        d.save(7, QStringLiteral("A-1"), QDate(2030, 1, 1), 5);
        d.save(7, QStringLiteral("B-1"), QDate(2030, 1, 1), 5);
        MessageRecorder rec;
        TRepForDet118 w;
        w.FormActivate();
        w.CodigoRep->setText(QStringLiteral("7"));
        w.CodCla->setText(QStringLiteral("5"));
        w.CodClaExit();
        QCOMPARE(w.rowCount(), 2);

        rec.queueAnswers({Messages::Answer::No});
        w.ElimIndClick();
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from PRODUTO")), 3);
        rec.queueAnswers({Messages::Answer::Yes});
        w.ElimIndClick(); // B-1 of class 5, the last row
        QCOMPARE(rec.texts().last(), QStringLiteral("Registro Excluído"));
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from PRODUTO where COD_CLASSE = 5")), 1);
        // The size row goes with its product: class 5 had two and keeps the one of A-1.
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from TAMPRO where CODIGOCLASSE = 5")), 1);
        QCOMPARE(w.rowCount(), 1);

        rec.clear();
        rec.queueAnswers({Messages::Answer::Cancel});
        // Cancel must leave the products as they are, just as No did for the single deletion.
        w.ElimTodosClick();
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from PRODUTO")), 2);
        rec.queueAnswers({Messages::Answer::Yes});
        w.ElimTodosClick();
        QCOMPARE(rec.texts().last(), QStringLiteral("TODOS ELIMINADOS!!"));
        // Of three products, one went singly and A-1 went with the class, which leaves B-1 of
        // class 6.
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from PRODUTO")), 1);
        // Class 6 still carries B-1: its discount stays; A-1's goes.
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from ProDesDat where CODPRO = 'B-1'")), 1);
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from ProDesDat where CODPRO = 'A-1'")), 0);
        // The button and the grid must be usable again once the deletion has ended.
        QVERIFY(w.ElimTodos->isEnabled());
        QVERIFY(!w.DBGridPro->isHidden());

        rec.clear();
        w.CodigoRep->setText(QString());
        // Without a company the handler stops at this message. No answer is queued for it, and the
        // comparison allows no second text.
        w.SpeedButton1Click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("DEVE SER SELECIONADA A EMPRESA!!!")});
        w.CodigoRep->setText(QStringLiteral("7"));
        rec.queueAnswers({Messages::Answer::Yes});
        w.SpeedButton1Click();
        QCOMPARE(rec.texts().last(), QStringLiteral("Processo efetivado!!!"));
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from PREPRO")), 0);
        // The remaining product keeps its size: this command touches price rows only.
        QCOMPARE(officeCount(db, DbId::Trans, QStringLiteral("select count(*) from TAMPRO")), 1);
    }
};

KQ_REGISTER_TEST(ProductOfficeWindowsTest, "test_product_office_windows");
#include "test_product_office_windows.moc"
