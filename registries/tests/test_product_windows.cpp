/*
 * Drives the product windows as a user would, with typed keys, click handlers and queued answers,
 * and then checks fields, focus, recorded messages and database rows. The ProductWindowTest
 * fixture supplies the database db_ and the message recorder rec_. The windows hand the current
 * product to one another through the shared query QPro, so the size, colour and price windows need
 * it positioned before they open. Where a click opens another window, a timer set beforehand works
 * in that window while the click is still running.
 */
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "registries/products/editable_query_model.h"
#include "registries/products/product_colours_035.h"
#include "registries/products/product_details.h"
#include "registries/products/product_lookup_033.h"
#include "registries/products/product_prices_034.h"
#include "registries/products/product_sizes_036.h"
#include "registries/products/product_store.h"
#include "registries/products/product_windows.h"
#include "registries/products/products_032.h"
#include "product_window_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/form_widgets.h"
#include "ui/message_recorder.h"
#include "ui/radio_group.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {
// Focus checks depend on the window being active, not merely visible, so the tests wait for
// activation and stop when it does not come.
bool showActive032(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

int count032(TestDb& db, const QString& sql) { return db.scalar(DbId::Trans, sql).toInt(); }

// Classes 1 and 2 belong to company 7 and company 8 has none; products of 8 serve as the rows that
// a filter on 7 must leave alone.
void seedCompanies(TestDb& db)
{
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SETE')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (8, 'OITO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (1, 7, 'CAMISAS')"));
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (2, 7, 'CALÇAS')"));
}

// Goes through ProductStore, so the key is allocated as in a real save. Two details matter to the
// tests: each product gets exactly one colour, which the CORPRO counts rely on, and the
// description is "PRODUTO " plus the code, which the lookup tests search for.
ProductKey seedProduct032(TestDb& db, int rep, int cla, const QString& code, const QString& collection = QStringLiteral(".."))
{
    ProductRecord p;
    p.company = rep;
    p.classCode = cla;
    p.factoryCode = code;
    p.collection = collection;
    p.description = QStringLiteral("PRODUTO ") + code;
    return ProductStore(db.dm().db(DbId::Trans)).insert(p, {QStringLiteral("AZUL")});
}

// Company, class and collection typed as a user does, then the focus in the factory code.
void typeHeader(TRepForDet032& w, const QString& rep, const QString& cla, const QString& col = {})
{
    // Only the first field is given the focus here. Return in each field moves on to the next, so
    // an empty collection still gets its Return, and the focus ends in COD_DA_FABRICA.
    w.CodigoRep->setFocus();
    QTest::keyClicks(w.CodigoRep, rep);
    QTest::keyClick(w.CodigoRep, Qt::Key_Return);
    QTest::keyClicks(w.CodCla, cla);
    QTest::keyClick(w.CodCla, Qt::Key_Return);
    QTest::keyClicks(w.Colecao, col);
    QTest::keyClick(w.Colecao, Qt::Key_Return);
}
}

// Messages do not wait for a person: rec_ records their texts, and the answers to questions are
// queued before the action that asks them.
class ProductWindowsTest : public ProductWindowTest {
    Q_OBJECT
protected:
    void seedDb(TestDb& db) override { seedCompanies(db); }

private slots:
    void firstActivationMakesDatedDiscountTable()
    {
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        // Firebird stores unquoted names in capitals, so the table written elsewhere as ProDesDat
        // is looked up as PRODESDAT.
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'PRODESDAT'")), 1);
        QVERIFY(w.Consulta->isEnabled());
        QCOMPARE(w.CodigoRep->hasFocus(), true);
    }

    // "Consulta" hands the typed header to 033, which lists only those products; the keys
    // narrow it and Enter leaves the choice on QPro for the registry.
    void consultaOpensLookupWithHeaderFilters()
    {
        seedProduct032(*db_, 7, 1, QStringLiteral("CA-1"), QStringLiteral("VERAO"));
        seedProduct032(*db_, 7, 1, QStringLiteral("CB-2"), QStringLiteral("VERAO"));
        seedProduct032(*db_, 7, 2, QStringLiteral("CC-3"), QStringLiteral("VERAO"));
        seedProduct032(*db_, 8, 1, QStringLiteral("CA-9"), QStringLiteral("VERAO"));
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        typeHeader(w, QStringLiteral("7"), QStringLiteral("1"));
        // Start values that a correct run cannot leave behind: if the timer function finds no
        // lookup window, the checks after the click fail.
        int listed = -1, narrowed = -1, filRep = 0;
        // Set before the click, because the function has to run from the event loop inside
        // ConsultaClick, while the lookup is open. It only stores what it sees; the checks follow
        // once the click has returned.
        QTimer::singleShot(0, this, [&] {
            auto* l = windowRegistry().instanceAs<TRepForDet033>(QStringLiteral("TRepForDet033"));
            if (!l)
                return;
            filRep = l->FilRepTra;
            listed = l->DBGridPro->model()->rowCount();
            // Small letters find the description PRODUTO CB-2, so the search ignores the case
            // typed and matches inside the text, not just at its start.
            QTest::keyClicks(l->CamPes, QStringLiteral("cb"));
            narrowed = l->DBGridPro->model()->rowCount();
            QTest::keyClick(l->DBGridPro, Qt::Key_Return);
        });
        w.ConsultaClick();
        QCOMPARE(filRep, 7);
        // Company 7 and class 1 leave CA-1 and CB-2; CC-3 fails on the class and CA-9 on the
        // company.
        QCOMPARE(listed, 2);
        QCOMPARE(narrowed, 1); // the description column is searched first
        QVERIFY(!rec_->contains(QStringLiteral("Produto não selecionado!")));
        // The choice comes back through QPro, and the registry has loaded that product into its
        // own fields.
        QCOMPARE(w.COD_DA_FABRICA->text(), QStringLiteral("CB-2"));
    }

    void lookupWindowSearchesAndChooses()
    {
        seedProduct032(*db_, 7, 1, QStringLiteral("CA-1"));
        seedProduct032(*db_, 7, 1, QStringLiteral("CB-2"));
        seedProduct032(*db_, 8, 1, QStringLiteral("CA-9"));
        TRepForDet033 l;
        l.Ret = 1;
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        QCOMPARE(l.DBGridPro->model()->rowCount(), 3);
        QCOMPARE(l.DBGridPro->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("DESCRIÇÃO"));
        QTest::keyClicks(l.CamPes, QStringLiteral("produto cb"));
        QCOMPARE(l.CamPes->text(), QStringLiteral("PRODUTO CB"));
        QCOMPARE(l.DBGridPro->model()->rowCount(), 1);
        // One character less leaves PRODUTO C, which the three descriptions have in common.
        QTest::keyClick(l.CamPes, Qt::Key_Backspace);
        QCOMPARE(l.DBGridPro->model()->rowCount(), 3);
        // The company column is an exact match.
        l.DBGridPro->horizontalHeader()->sectionClicked(0);
        // Choosing another column empties the search text, so what was typed for the description
        // is not applied to the company.
        QVERIFY(l.CamPes->text().isEmpty());
        QTest::keyClicks(l.CamPes, QStringLiteral("8"));
        QCOMPARE(l.DBGridPro->model()->rowCount(), 1);
        // Without a company, "Classe" refuses.
        l.VerPedClick();
        QVERIFY(rec_->contains(QStringLiteral("VOCÊ DEVE ESCOLHER UMA REPRESENTADAS")));
        l.DBGridPro->setFocus();
        QTest::keyClick(l.DBGridPro, Qt::Key_Escape);
        QVERIFY(!l.isVisible());
        // Escape closes the window but leaves QPro on the row it stood on, here the one product of
        // company 8.
        QCOMPARE(ProductKey::of(db_->dm().Q(QStringLiteral("QPro"))).company, 8);
    }

    // The side lists follow the current product, and a size stored meanwhile shows when the
    // row comes back.
    void lookupListsCurrentProductDetails()
    {
        const ProductKey a = seedProduct032(*db_, 7, 1, QStringLiteral("CA-1"));
        // Built by hand because seedProduct032 stores the colour AZUL each time, and the two
        // products need different colours to tell their lists apart.
        ProductRecord p;
        p.company = 7;
        p.classCode = 1;
        p.factoryCode = QStringLiteral("CB-2");
        p.description = QStringLiteral("PRODUTO CB-2");
        const ProductKey b = ProductStore(db_->dm().db(DbId::Trans)).insert(p, {QStringLiteral("VERDE")});
        // Writes the size row without going through the window, which can therefore show it only
        // by reading the table again.
        const auto addSize = [&](const ProductKey& k, int n, const QString& size) {
            db_->exec(DbId::Trans,
                      QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO) "
                                     "values (:R, :C, :S, :N, :T)"),
                      {{QStringLiteral("R"), k.company}, {QStringLiteral("C"), k.classCode}, {QStringLiteral("S"), k.seq},
                       {QStringLiteral("N"), n}, {QStringLiteral("T"), size}});
        };
        addSize(a, 1, QStringLiteral("P"));
        addSize(a, 2, QStringLiteral("M"));
        addSize(b, 1, QStringLiteral("G"));
        db_->exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (7, 1, :S, 'TAB', 12.5)"),
                  {{QStringLiteral("S"), a.seq}});
        const auto items = [](const QListWidget* l) {
            QStringList out;
            for (int i = 0; i < l->count(); ++i)
                out << l->item(i)->text();
            return out;
        };
        TRepForDet033 l;
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        QCOMPARE(l.DBGridPro->model()->rowCount(), 2);
        // P comes before M, so the list follows the size number and not the alphabet.
        QCOMPARE(items(l.DBGrTamPro), (QStringList{QStringLiteral("P"), QStringLiteral("M")}));
        QCOMPARE(items(l.DBGrCorPro), QStringList{QStringLiteral("AZUL")});
        QCOMPARE(items(l.DBGrPrePro), QStringList{QStringLiteral("TAB  12,50")});
        l.DBGridPro->setFocus();
        QTest::keyClick(l.DBGridPro, Qt::Key_Down);
        QCOMPARE(items(l.DBGrTamPro), QStringList{QStringLiteral("G")});
        QCOMPARE(items(l.DBGrCorPro), QStringList{QStringLiteral("VERDE")});
        // The second product has no prices, so the list must be emptied and not keep the TAB line
        // of the first.
        QVERIFY(items(l.DBGrPrePro).isEmpty());
        addSize(a, 3, QStringLiteral("GG"));
        QTest::keyClick(l.DBGridPro, Qt::Key_Up);
        // GG was stored while the other product was current. It appears because the lists are read
        // anew when the row changes; keeping them per product would break this.
        QCOMPARE(items(l.DBGrTamPro), (QStringList{QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("GG")}));
        QCOMPARE(items(l.DBGrCorPro), QStringList{QStringLiteral("AZUL")});
        l.close();
    }

    void lookupSimulationUsesTypedList()
    {
        ProductRecord p;
        p.company = 7;
        p.classCode = 1;
        p.factoryCode = QStringLiteral("SIM");
        p.description = QStringLiteral("SIMULADO");
        p.price = Money::fromInt(100);
        // 100 plus 10 per cent IPI is the 110,00 shown before a discount is typed.
        p.ipi = 10;
        ProductStore(db_->dm().db(DbId::Trans)).insert(p, {});
        TRepForDet033 l;
        l.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l));
        QCOMPARE(l.DBGridPro->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("SEQTAM"));
        QTest::keyClick(l.CamPes, Qt::Key_F3);
        QVERIFY(l.TelaPerMul->isVisible());
        QCOMPARE(l.LabComImp->text(), QStringLiteral("Com imp.e desc.: 110,00"));
        for (const char* t : {"10", "abc", "5"}) {
            // Emptied each time, or the discounts would run together in the field. For abc it
            // stays empty, and the button then adds nothing.
            l.PerMul->clear();
            QTest::keyClicks(l.PerMul, QString::fromLatin1(t));
            l.Button25Click();
        }
        QCOMPARE(l.GridPerMul->count(), 2); // letters never reach the field
        // Discounts apply one after the other: 100 less 10 per cent is 90, less 5 per cent is
        // 85,50, where a plain sum of 15 would give 85,00. IPI goes on the discounted price: 85,50
        // x 1,10 = 94,05.
        QCOMPARE(l.LabComDes->text(), QStringLiteral("Com desconto: 85,50"));
        QCOMPARE(l.LabComImp->text(), QStringLiteral("Com imp.e desc.: 94,05"));
        // Row 1 is the second discount, 5. Taking it out leaves only the 10, and the price is
        // worked out again from the list: 90,00.
        l.GridPerMul->setCurrentRow(1);
        l.SpeedButton15Click();
        QCOMPARE(l.LabComDes->text(), QStringLiteral("Com desconto: 90,00"));
        // Tab leaves the discount as it leaves any field; the caret keys move in it
        QVERIFY(QTest::qWaitForWindowActive(&l));
        l.PerMul->clear();
        kqtest::pressAndRelease(l.PerMul);
        QTest::keyClicks(l.PerMul, QStringLiteral("12"));
        // Left puts the caret between the two digits, so the comma makes 1,2. A field that
        // swallowed the caret keys would put the comma after 12.
        QTest::keyClick(l.PerMul, Qt::Key_Left);
        QTest::keyClicks(l.PerMul, QStringLiteral(","));
        QCOMPARE(l.PerMul->text(), QStringLiteral("1,2"));
        QTest::keyClick(l.PerMul, Qt::Key_Tab);
        QVERIFY(!l.PerMul->hasFocus());
        l.close();
    }

    void enterOnExistingCode_data()
    {
        QTest::addColumn<bool>("yes");
        // Yes changes the stored product. No goes on to a new product with the same code, which is
        // allowed.
        QTest::newRow("altera") << true;
        QTest::newRow("duplica") << false;
    }
    void enterOnExistingCode()
    {
        QFETCH(bool, yes);
        const ProductKey k = seedProduct032(*db_, 7, 1, QStringLiteral("ABC"));
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        typeHeader(w, QStringLiteral("7"), QStringLiteral("1"));
        QVERIFY(w.COD_DA_FABRICA->hasFocus());
        QTest::keyClicks(w.COD_DA_FABRICA, QStringLiteral("ABC"));
        // Queued first, because the question is asked and answered while the Return key is still
        // being handled.
        rec_->queueAnswers({yes ? Messages::Answer::Yes : Messages::Answer::No});
        QTest::keyClick(w.COD_DA_FABRICA, Qt::Key_Return);
        QVERIFY(rec_->contains(QStringLiteral("Registro Jé existe - Deseja Alterar?")));
        if (yes) {
            QCOMPARE(w.Cond, 1);
            QCOMPARE(w.Sit->text(), QStringLiteral("ALTERANDO"));
            QCOMPARE(w.DESCRICAO->text(), QStringLiteral("PRODUTO ABC"));
            // The window keeps the product's key apart from the header fields, so a class changed
            // on screen cannot point the save at another row.
            QCOMPARE(w.rememberedKey(), k);
            QCOMPARE(w.MemoCor->toPlainText(), QStringLiteral("AZUL"));
            QVERIFY(!w.Timer1->isActive());
            // the class cannot change in change mode
            w.CodCla->setFocus();
            QVERIFY(w.CodCla->isReadOnly());
        } else {
            QCOMPARE(w.Cond, 0);
            QCOMPARE(w.Sit->text(), QStringLiteral("INCLUINDO"));
            QVERIFY(w.Timer1->isActive());
            QCOMPARE(w.Timer1->interval(), 1000);
            // Called directly, so the test need not wait two intervals of 1000 ms. The text
            // changes only on the second tick, when the label is shown again.
            w.DuplicateWarningTick(); // "INCLUINDO" goes...
            QVERIFY(!w.Sit->isVisibleTo(&w));
            w.DuplicateWarningTick(); // ...and the warning comes
            QCOMPARE(w.Sit->text(), QStringLiteral("INCLUINDO - SERÁ DUPLICADO!"));
            QVERIFY(w.Sit->isVisibleTo(&w));
            QCOMPARE(w.Sit->font().pointSize(), 16);
            QCOMPARE(w.Ativado->itemIndex(), 0);
            QCOMPARE(w.LanPorRef->itemIndex(), 0);
            // The warning belongs to the code just entered: once the focus has gone to the header
            // and back to the factory code, the timer must have stopped.
            w.COD_DA_FABRICA->setFocus();
            w.CodigoRep->setFocus();
            w.COD_DA_FABRICA->setFocus();
            QVERIFY(!w.Timer1->isActive());
        }
    }

    void tabAsksNothingAndSavesActive()
    {
        seedProduct032(*db_, 7, 1, QStringLiteral("ABC"));
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        typeHeader(w, QStringLiteral("7"), QStringLiteral("1"));
        QTest::keyClicks(w.COD_DA_FABRICA, QStringLiteral("ABC"));
        // The existence question hangs on Return. Tab leaves the field without asking and without
        // setting the radio groups, which stay at -1.
        QTest::keyClick(w.COD_DA_FABRICA, Qt::Key_Tab);
        QVERIFY(!rec_->contains(QStringLiteral("Registro Jé existe - Deseja Alterar?")));
        QCOMPARE(w.Ativado->itemIndex(), -1);
        w.GravaClick();
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from PRODUTO where COD_DA_FABRICA = 'ABC'")), 2);
        // no item chosen: what the Enter path sets, never -1
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from PRODUTO where ATIVADO = 0 and LANPORREF = 0")), 2);
    }

    void fieldsAfterSave()
    {
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        typeHeader(w, QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("VERAO"));
        // Typed in small letters on purpose: the row is expected to hold NOVO, and further down PC
        // for the unit.
        QTest::keyClicks(w.COD_DA_FABRICA, QStringLiteral("novo"));
        QTest::keyClick(w.COD_DA_FABRICA, Qt::Key_Return);
        QTest::keyClicks(w.UNIDADE, QStringLiteral("pc"));
        QTest::keyClick(w.UNIDADE, Qt::Key_Return);
        // Nothing is typed as bar code, and the empty field ends up as ".." in the row.
        QTest::keyClick(w.COD_BARRA, Qt::Key_Return);
        QTest::keyClicks(w.PRECO_VENDA, QStringLiteral("1234,56"));
        QTest::keyClick(w.PRECO_VENDA, Qt::Key_Return);
        QCOMPARE(w.PRECO_VENDA->text(), QStringLiteral("1.234,56"));
        // The blank line ends the colour list, so AZUL is stored alone and VERDE is dropped, the
        // same rule that ProductStore::insert follows.
        w.MemoCor->setPlainText(QStringLiteral("AZUL\n\nVERDE"));
        w.GravaClick();
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select PRECO_VENDA from PRODUTO")).toDouble(), 1234.56);
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select COD_DA_FABRICA || '/' || UNIDADE || '/' || LINHA || '/' || COD_BARRA from PRODUTO")).toString(),
                 QStringLiteral("NOVO/PC/VERAO/.."));
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from CORPRO")), 1);
        // Company, class and collection stay while the product fields are emptied and the focus
        // returns to the factory code, so several products can be entered under one header.
        QCOMPARE(w.CodigoRep->text(), QStringLiteral("7"));
        QCOMPARE(w.CodCla->text(), QStringLiteral("2"));
        QCOMPARE(w.Colecao->text(), QStringLiteral("VERAO"));
        QVERIFY(w.COD_DA_FABRICA->text().isEmpty());
        QVERIFY(w.PRECO_VENDA->text().isEmpty());
        QVERIFY(w.MemoCor->toPlainText().isEmpty());
        QCOMPARE(w.Ativado->itemIndex(), 0);
        QCOMPARE(w.Cond, 0);
        QVERIFY(w.COD_DA_FABRICA->hasFocus());
        QCOMPARE(w.DBGrid1->model()->rowCount(), 1);
    }

    void colourListIsLeftByEnterAndTab_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void colourListIsLeftByEnterAndTab()
    {
        QFETCH(int, key);
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        typeHeader(w, QStringLiteral("7"), QStringLiteral("1"));
        QTest::keyClicks(w.COD_DA_FABRICA, QStringLiteral("novo"));
        QTest::keyClick(w.COD_DA_FABRICA, Qt::Key_Return);
        w.MemoCor->setFocus();
        QVERIFY(w.MemoCor->hasFocus());
        QTest::keyClicks(w.MemoCor, QStringLiteral("AZUL"));
        QTest::keyClick(w.MemoCor, Qt::Key(key));
        QCOMPARE(w.MemoCor->toPlainText(), QStringLiteral("AZUL")); // no line break, no tab typed
        QVERIFY(w.DESCRICAO->hasFocus());
        // Down on the last line still adds the next colour's line.
        w.MemoCor->setFocus();
        // Down adds a line only when the caret is on the last one. If it did so elsewhere, moving
        // through the list would insert blank lines, and a blank line ends the stored list.
        QTest::keyClick(w.MemoCor, Qt::Key_Down);
        QTest::keyClicks(w.MemoCor, QStringLiteral("VERDE"));
        QCOMPARE(w.MemoCor->toPlainText(), QStringLiteral("AZUL\nVERDE"));
        // Down on another line only moves.
        w.MemoCor->moveCursor(QTextCursor::Start);
        QTest::keyClick(w.MemoCor, Qt::Key_Down);
        QCOMPARE(w.MemoCor->toPlainText(), QStringLiteral("AZUL\nVERDE"));
        QCOMPARE(w.MemoCor->textCursor().blockNumber(), 1);
    }

    void emptyFactoryCodeIsRefused()
    {
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        typeHeader(w, QStringLiteral("7"), QStringLiteral("1"));
        // The header is complete, so the missing factory code is the reason for the refusal, which
        // must come before anything is written.
        w.GravaClick();
        QVERIFY(rec_->contains(QStringLiteral("Dados inconsistentes!")));
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from PRODUTO")), 0);
    }

    void eliminaTodos_data()
    {
        QTest::addColumn<QString>("cla");
        QTest::addColumn<QString>("col");
        QTest::addColumn<int>("left");
        // Company 7 alone removes A, B, C and D and leaves 1; class 1 removes A and B; class 1
        // with VERAO removes only A.
        QTest::newRow("empresa") << "" << "" << 1;
        QTest::newRow("classe") << "1" << "" << 3;
        QTest::newRow("classe e coleção") << "1" << "VERAO" << 4;
    }
    void eliminaTodos()
    {
        QFETCH(QString, cla);
        QFETCH(QString, col);
        QFETCH(int, left);
        seedProduct032(*db_, 7, 1, QStringLiteral("A"), QStringLiteral("VERAO"));
        seedProduct032(*db_, 7, 1, QStringLiteral("B"), QStringLiteral("INVERNO"));
        seedProduct032(*db_, 7, 2, QStringLiteral("C"), QStringLiteral("VERAO"));
        // Class 0 shows that an empty class field means no class filter. If it were read as the
        // number 0, the first case would delete D alone and leave 4.
        seedProduct032(*db_, 7, 0, QStringLiteral("D"));
        seedProduct032(*db_, 8, 1, QStringLiteral("E"), QStringLiteral("VERAO"));
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        w.CodigoRep->setText(QStringLiteral("7"));
        w.CodCla->setText(cla);
        w.Colecao->setText(col);
        rec_->queueAnswers({Messages::Answer::Yes});
        w.EliminaTodosClick();
        QVERIFY(rec_->contains(QStringLiteral("Elimina TODOS?")));
        QVERIFY(rec_->contains(QStringLiteral("TODOS ELIMINADOS!!")));
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from PRODUTO")), left);
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from PRODUTO where COD_LINHA = 8")), 1);
        QVERIFY(w.EliminaTodos->isEnabled());
        QVERIFY(w.DBGrid1->isVisibleTo(&w));
    }

    void eliminaTodosFailureIsReported()
    {
        seedProduct032(*db_, 7, 1, QStringLiteral("A"));
        seedProduct032(*db_, 7, 1, QStringLiteral("B"));
        db_->exec(DbId::Trans, QStringLiteral("create exception E_PRO 'preso'"));
        // Only B is refused, so A may already be deleted when the failure comes. One failure
        // undoes the whole run, which is why both products and both colours are counted
        // afterwards.
        db_->exec(DbId::Trans, QStringLiteral("create trigger T_PRO for PRODUTO before delete as begin "
                                              "if (old.COD_DA_FABRICA = 'B') then exception E_PRO; end"));
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        w.CodigoRep->setText(QStringLiteral("7"));
        rec_->queueAnswers({Messages::Answer::Yes});
        w.EliminaTodosClick();
        QVERIFY(!rec_->contains(QStringLiteral("TODOS ELIMINADOS!!")));
        QVERIFY(rec_->texts().last().startsWith(QStringLiteral("NENHUM PRODUTO FOI ELIMINADO")));
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from PRODUTO")), 2);
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from CORPRO")), 2);
    }

    void datedDiscountPanel()
    {
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        w.CodigoRep->setText(QStringLiteral("x"));
        w.OpenDatedDiscount();
        QVERIFY(rec_->contains(QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA")));
        QVERIFY(!w.TelDes->isVisible());
        w.CodigoRep->setText(QStringLiteral("7"));
        w.COD_DA_FABRICA->setText(QStringLiteral("ABC"));
        w.OpenDatedDiscount();
        QVERIFY(w.TelDes->isVisible());
        w.DatLim->setText(QStringLiteral("31/02/2027")); // no such day: no date
        w.DesApl->setText(QStringLiteral("12,5"));
        w.GravarDesconto();
        QVERIFY(!w.TelDes->isVisible());
        // The impossible day is stored as null and does not block the save, while the text 12,5
        // becomes 12.5.
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from ProDesDat where DATLIM is null and DESCONTO = 12.5 and ID = 1")), 1);
        w.OpenDatedDiscount();
        QCOMPARE(w.DesApl->text(), QStringLiteral("12,50"));
        w.DatLim->setText(QStringLiteral("15/03/2027"));
        w.GravarDesconto();
        // Company and factory code are the same as before, so the second save changes the existing
        // row instead of adding one.
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from ProDesDat")), 1);
        rec_->queueAnswers({Messages::Answer::Yes});
        w.ZeraERecria();
        // The count can still be read, so the table exists after it has been emptied.
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from ProDesDat")), 0);
    }

    void associationsNeedChangeMode()
    {
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        // The argument is the registered name of the detail window. Prices, colours and sizes are
        // stored under a product's key, so without a product in change mode there is nothing to
        // attach them to.
        w.AssociaClick(QStringLiteral("TRepForDet034"));
        QVERIFY(rec_->contains(QStringLiteral(
            "Você deve Cadastrar o pruduto e clicar em SELECIONAR PARA ALTERAR, para depois associcar!")));
    }

    void sizesWindowWithoutGridKeepsSizes()
    {
        const ProductKey k = seedProduct032(*db_, 7, 1, QStringLiteral("A"));
        ProductSizes::add(db_->dm().db(DbId::Trans), k, QStringLiteral("U"));
        // The size window takes its product from QPro, so the query must stand on k before the
        // window is made.
        ProductStore::openProduct(db_->dm().Q(QStringLiteral("QPro")), k);
        TRepForDet036 w;
        QVERIFY(showActive032(w));
        // Company 7 has no REPTAM row in this test. The missing grid must not be taken for an
        // empty one that wipes the sizes, so U stays.
        w.TransfClick();
        QVERIFY(rec_->texts().last().contains(QStringLiteral("mantidos")));
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from TAMPRO")), 1);
    }

    void sizesWindowTransfersWithNotice()
    {
        const ProductKey k = seedProduct032(*db_, 7, 1, QStringLiteral("A"));
        // T1, T3 and T4 give the three sizes P, M and G. The "." in T2 is skipped, and T17 is not
        // transferred but named in the message.
        db_->exec(DbId::Trans, QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2, T3, T4, T17) values (7, 3, 'P', '.', 'M', 'G', 'XG')"));
        ProductStore::openProduct(db_->dm().Q(QStringLiteral("QPro")), k);
        TRepForDet036 w;
        QVERIFY(showActive032(w));
        w.TransfClick();
        QVERIFY(rec_->texts().last().contains(QStringLiteral("T17")));
        QCOMPARE(w.sizesModel()->rowCount(), 3);
        QCOMPARE(count032(*db_, QStringLiteral("select SEQTAM from PRODUTO")), 3);
        // a number the product has already is refused and the row stays
        QVERIFY(!w.sizesModel()->setData(w.sizesModel()->index(2, 0), 1));
        QCOMPARE(rec_->texts().last(), QStringLiteral("Registro já existe - alteração não gravada"));
        QCOMPARE(w.sizesModel()->data(w.sizesModel()->index(2, 1)).toString(), QStringLiteral("G"));
        QVERIFY(w.sizesModel()->setData(w.sizesModel()->index(2, 2), QStringLiteral("1.000,5")));
        // This is G, from T4, and its number is 3: sizes are numbered in the order taken, and the
        // skipped T2 leaves no gap. The text 1.000,5 is read by the same number rule as the
        // prices.
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select QTDVEN from TAMPRO where SEQUENCIATAM = 3")).toDouble(), 1000.5);
    }

    void priceWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        QTest::newRow("milhar") << "1234,5" << "1.234,50" << 1234.5;
        // kept as typed and refused by its caption, nothing stored (-1)
        QTest::newRow("duas vírgulas") << "12,3,4" << "12,3,4" << -1.0;
        // Empty text is not refused: it becomes 0,00 on Return and is stored as 0.
        QTest::newRow("vazio") << "" << "0,00" << 0.0;
    }
    void priceWindow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        const ProductKey k = seedProduct032(*db_, 7, 1, QStringLiteral("A"));
        ProductStore::openProduct(db_->dm().Q(QStringLiteral("QPro")), k);
        TRepForDet034 w;
        QVERIFY(showActive032(w));
        QVERIFY(w.Referencia->hasFocus());
        QTest::keyClicks(w.Referencia, QStringLiteral("tab1"));
        QTest::keyClick(w.Referencia, Qt::Key_Return);
        MessageRecorder& rec = *rec_;
        // setText puts the text in whole, not key by key, so an unreadable price is sure to reach
        // the Return handling and the save.
        w.Preco->setText(typed);
        QTest::keyClick(w.Preco, Qt::Key_Return);
        QCOMPARE(w.Preco->text(), shown);
        w.GravaClick();
        if (stored < 0) {
            QCOMPARE(count032(*db_, QStringLiteral("select count(*) from PREPRO")), 0);
            // The refused text stays in the field, where the user can correct it; only a
            // successful save empties both fields.
            QCOMPARE(w.Preco->text(), typed);
            QVERIFY(rec.contains(QStringLiteral("NÚMERO INVÁLIDO EM \"Preço\": ") + typed));
            return;
        }
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select PRECO from PREPRO where REFERENCIA = 'TAB1'")).toDouble(), stored);
        QVERIFY(w.Referencia->text().isEmpty());
        QVERIFY(w.Preco->text().isEmpty());
        // the same reference again changes its price
        w.Referencia->setText(QStringLiteral("TAB1"));
        w.Preco->setText(QStringLiteral("7"));
        w.GravaClick();
        // Product and reference together name a price row, so saving TAB1 again replaces its price
        // with 7 and the count stays 1.
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from PREPRO")), 1);
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select PRECO from PREPRO")).toDouble(), 7.0);
    }

    void priceFieldNumberRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        QTest::newRow("milhões") << "1.234.567,89" << "1.234.567,89" << 1234567.89;
        QTest::newRow("milhar") << "1.234,5" << "1.234,50" << 1234.5;
        // kept as typed and refused by its caption, nothing stored (-1)
        QTest::newRow("duas vírgulas") << "12,3,4" << "12,3,4" << -1.0;
        QTest::newRow("vazio") << "" << "0,00" << 0.0;
    }
    void priceFieldNumberRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        typeHeader(w, QStringLiteral("7"), QStringLiteral("1"));
        w.COD_DA_FABRICA->setText(QStringLiteral("P1"));
        w.PRECO_VENDA->setFocus();
        w.PRECO_VENDA->setText(typed);
        QTest::keyClick(w.PRECO_VENDA, Qt::Key_Return);
        QCOMPARE(w.PRECO_VENDA->text(), shown);
        // The weight gets no Return, so it is still unformatted when the save reads it, and the
        // save has to apply the number rule itself: 1.234,5 must give 1234.5 in both columns.
        w.Peso->setText(typed);
        MessageRecorder& rec = *rec_;
        w.GravaClick();
        if (stored < 0) {
            QCOMPARE(count032(*db_, QStringLiteral("select count(*) from PRODUTO")), 0);
            // The price is the first field named in a refusal here, under the caption the form
            // itself gives it. On failure the recorded messages are printed.
            QVERIFY2(rec.contains(Money::unreadMessage(FormWidgets::captionOf(w.PRECO_VENDA), typed)), qPrintable(rec.texts().join(u'|')));
            return;
        }
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select PRECO_VENDA from PRODUTO")).toDouble(), stored);
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select PESO from PRODUTO")).toDouble(), stored);
    }

    void changeModeSaveUpdatesUnderStoredKey()
    {
        const ProductKey k = seedProduct032(*db_, 7, 1, QStringLiteral("ABC"));
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        typeHeader(w, QStringLiteral("7"), QStringLiteral("1"));
        QCOMPARE(w.DBGrid1->model()->rowCount(), 1);
        // Takes the product on which the grid stands, here the only one listed, and brings it into
        // change mode.
        w.SelecionaClick();
        QCOMPARE(w.Cond, 1);
        QCOMPARE(w.Sit->text(), QStringLiteral("ALTERANDO"));
        w.DESCRICAO->setText(QStringLiteral("NOVA"));
        w.MemoCor->setPlainText(QStringLiteral("ROSA\nPRETO"));
        w.CodCla->setText(QStringLiteral("2")); // never moves the product
        w.GravaClick();
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from PRODUTO")), 1);
        // The row is looked for under class 1 and its old number, which proves that the 2 in the
        // class field was ignored while the description was saved.
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select DESCRICAO from PRODUTO where COD_CLASSE = 1 and SEQ_USUARIO = %1").arg(k.seq)).toString(),
                 QStringLiteral("NOVA"));
        QCOMPARE(ProductStore(db_->dm().db(DbId::Trans)).colourList(k), (QStringList{QStringLiteral("ROSA"), QStringLiteral("PRETO")}));
        QCOMPARE(w.Cond, 0);
    }

    void colourWindowCodeCheckAndList()
    {
        db_->exec(DbId::Trans, QStringLiteral("insert into COR (CODIGO, REP, DESCRICAO) values (1, 7, 'AZUL')"));
        db_->exec(DbId::Trans, QStringLiteral("insert into COR (CODIGO, REP, DESCRICAO) values (2, 8, 'OUTRA')"));
        // Colours of company 0 are offered beside those of the product's own company, so the list
        // holds AZUL and BRANCO but not OUTRA of company 8.
        db_->exec(DbId::Trans, QStringLiteral("insert into COR (CODIGO, REP, DESCRICAO) values (3, 0, 'BRANCO')"));
        const ProductKey k = seedProduct032(*db_, 7, 1, QStringLiteral("A")); // colour 1 AZUL
        ProductStore::openProduct(db_->dm().Q(QStringLiteral("QPro")), k);
        TRepForDet035 w;
        QVERIFY(showActive032(w));
        QVERIFY(w.Codigo->hasFocus());
        QTest::keyClicks(w.Codigo, QStringLiteral("9"));
        QTest::keyClick(w.Codigo, Qt::Key_Return);
        QVERIFY(rec_->contains(QStringLiteral("Código Inexiste")));
        QTest::keyClick(w.Codigo, Qt::Key_Return); // empty: include
        QCOMPARE(w.Codigo->text(), QStringLiteral("INC"));
        w.ShowColourList();
        QCOMPARE(w.LBCON->count(), 2); // the company's and company 0's
        w.LBCON->setCurrentRow(1);
        w.PickColourFromList();
        QCOMPARE(w.Descricao->text(), QStringLiteral("BRANCO"));
        QVERIFY(!w.TelaCon->isVisible());
        w.GravaClick();
        // The new colour takes the product's next colour number, 2 after AZUL, and not the code 3
        // that BRANCO has in COR.
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from CORPRO where SEQUENCIACOR = 2 and DESCRICAO = 'BRANCO'")), 1);
        // typing an existing number loads it; a save renames it
        w.Codigo->setFocus();
        QTest::keyClicks(w.Codigo, QStringLiteral("1"));
        QTest::keyClick(w.Codigo, Qt::Key_Return);
        QCOMPARE(w.Cod, 1);
        QCOMPARE(w.Descricao->text(), QStringLiteral("AZUL"));
        w.Descricao->setText(QStringLiteral("CELESTE"));
        w.GravaClick();
        // Colour 1 was loaded before the save, so its name is changed in place and the product
        // still has two colours.
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from CORPRO")), 2);
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select DESCRICAO from CORPRO where SEQUENCIACOR = 1")).toString(),
                 QStringLiteral("CELESTE"));
    }

    void priceGridEditRefusesClash()
    {
        const ProductKey k = seedProduct032(*db_, 7, 1, QStringLiteral("A"));
        ProductPrices::save(db_->dm().db(DbId::Trans), k, QStringLiteral("A"), Money::fromInt(1));
        ProductPrices::save(db_->dm().db(DbId::Trans), k, QStringLiteral("B"), Money::fromInt(2));
        ProductStore::openProduct(db_->dm().Q(QStringLiteral("QPro")), k);
        TRepForDet034 w;
        QVERIFY(showActive032(w));
        EditableQueryModel* m = w.gridModel();
        // The order of the grid is not taken for granted: the product has just two prices, so if
        // row 0 is not B, row 1 is.
        const int rowB = m->data(m->index(0, 0)).toString() == QLatin1String("B") ? 0 : 1;
        // A small a clashes with the stored A, so the reference is compared in capitals. Since
        // nothing is written, the cell must show B again.
        QVERIFY(!m->setData(m->index(rowB, 0), QStringLiteral("a")));
        QCOMPARE(rec_->texts().last(), QStringLiteral("Registro já existe - alteração não gravada"));
        QCOMPARE(m->data(m->index(rowB, 0)).toString(), QStringLiteral("B"));
        QVERIFY(m->setData(m->index(rowB, 1), QStringLiteral("1.234,5")));
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select PRECO from PREPRO where REFERENCIA = 'B'")).toDouble(), 1234.5);
    }

    void saveHandsTheProductToItsPriceWindow()
    {
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        typeHeader(w, QStringLiteral("7"), QStringLiteral("1"));
        w.COD_DA_FABRICA->setText(QStringLiteral("XYZ"));
        w.DESCRICAO->setText(QStringLiteral("MESA"));
        w.AutPre->setChecked(true);
        QString caption;
        ProductKey seen;
        // The function runs while GravaClick is busy with the price window that the ticked AutPre
        // brings up. It has to close that window so that the click can come to its end.
        QTimer::singleShot(0, this, [&] {
            if (auto* p = windowRegistry().instanceAs<TRepForDet034>(QStringLiteral("TRepForDet034"))) {
                caption = p->Lp->text();
                seen = ProductKey::of(db_->dm().Q(QStringLiteral("QPro")));
                p->close();
            }
        });
        w.GravaClick();
        QCOMPARE(caption, QStringLiteral("XYZ - MESA"));
        // The first product of company 7 gets number 1, and QPro already stands on it while the
        // price window is open.
        QCOMPARE(seen, (ProductKey{7, 1, 1}));
        QVERIFY(!windowRegistry().instance(QStringLiteral("TRepForDet034")));
    }

    void deletePositionedProduct()
    {
        const ProductKey a = seedProduct032(*db_, 7, 1, QStringLiteral("A"));
        seedProduct032(*db_, 7, 1, QStringLiteral("B"));
        ProductPrices::save(db_->dm().db(DbId::Trans), a, QStringLiteral("T"), Money::fromInt(3));
        TRepForDet032 w;
        QVERIFY(showActive032(w));
        typeHeader(w, QStringLiteral("7"), QStringLiteral("1"));
        SharedQuery& q = db_->dm().Q(QStringLiteral("QPro"));
        QVERIFY(q.locate(QStringLiteral("COD_DA_FABRICA"), QStringLiteral("A")));
        rec_->queueAnswers({Messages::Answer::No});
        w.EliminaPosicionadoClick();
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from PRODUTO")), 2);
        // Positioned anew, so the second click does not depend on where the refused one left the
        // query.
        QVERIFY(q.locate(QStringLiteral("COD_DA_FABRICA"), QStringLiteral("A")));
        rec_->queueAnswers({Messages::Answer::Yes});
        w.EliminaPosicionadoClick();
        QVERIFY(rec_->contains(QStringLiteral("Elimina Registro Posicionado?")));
        QVERIFY(rec_->contains(QStringLiteral("Registro Excluído")));
        // The list function joins the codes of the rows that remain, so B alone shows that A is
        // gone and that nothing else went with it.
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select list(COD_DA_FABRICA) from PRODUTO")).toString(), QStringLiteral("B"));
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from PREPRO")), 0);
        QCOMPARE(count032(*db_, QStringLiteral("select count(*) from CORPRO")), 1);
        QCOMPARE(w.DBGrid1->model()->rowCount(), 1);
    }

    void windowsFitTheSmallScreen()
    {
        // minimumSizeHint is the smallest size the layout asks for, so a window above 1366 x 768
        // would not fit such a screen however far the user shrinks it.
        for (const char* name : {"TRepForDet024", "TRepForDet025", "TRepForDet026", "TRepForDet027", "TRepForDet028",
                                 "TRepForDet029", "TRepForDet032", "TRepForDet034", "TRepForDet035", "TRepForDet036"}) {
            // The caller owns the window that open returns; the unique_ptr destroys it before the
            // next name is opened.
            std::unique_ptr<QWidget> w(windowRegistry().open(QString::fromLatin1(name)));
            QVERIFY2(w, name);
            const QSize min = w->minimumSizeHint();
            QVERIFY2(min.width() <= 1366 && min.height() <= 768,
                     qPrintable(QStringLiteral("%1 %2x%3").arg(QString::fromLatin1(name)).arg(min.width()).arg(min.height())));
        }
    }
};

KQ_REGISTER_TEST(ProductWindowsTest, "test_product_windows");
#include "test_product_windows.moc"
