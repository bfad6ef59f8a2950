/*
 * Runs the lookup and registry windows for classes, collections and colours against one seeded set
 * of rows, partly with real key and mouse events and partly by calling handlers. The lookups are
 * checked for which companies' rows they list and how a typed search changes that, the registries
 * for loading, saving, duplicates and deletion. A window's query is both its list and its current
 * row, so the column helper must leave the position as it found it. Expected new codes and row
 * counts follow from the seed.
 */
#include "data/dm_tab.h"
#include "data/session.h"
#include "data/shared_query.h"
#include "registries/products/class_lookup_025.h"
#include "registries/products/classes_024.h"
#include "registries/products/collection_lookup_029.h"
#include "registries/products/collections_028.h"
#include "registries/products/colour_lookup_027.h"
#include "registries/products/colours_026.h"
#include "registries/products/editable_query_model.h"
#include "registries/products/product_windows.h"
#include "product_window_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"
#include "ui/lookup_list_model.h"
#include "ui/message_recorder.h"
#include "ui/radio_group.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {
// Focus checks and simulated typing need an active window, so this waits for activation and
// returns false if it does not come in time. Callers wrap it in QVERIFY to stop there.
bool showActiveReg(QWidget& w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// Collects one field from all rows in list order, and gives an empty list when there are none. The
// query belongs to the window and its position is the selected row, so it is put back at the end.
QStringList column(SharedQuery& q, const QString& field)
{
    QStringList out;
    const int keep = q.rowIndex();
    if (q.first())
        do
            out << q.text(field);
        while (q.next());
    q.seek(keep);
    return out;
}

// Companies 5 and 7 exist in REPRES. Company 0 has no row there: what is stored under it belongs
// to no particular company.
void seed(TestDb& db)
{
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (5, 'CINCO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SETE')"));
    // The strings are ready value lists for the insert. Codes run 1 to 4 and then 9, so a new
    // class must get 10, and filling the gap with 5 would be noticed.
    const char* classes[] = {"1, 5, 'BOLSAS', 'VERAO', 0", "2, 0, 'ABRIGOS', 'VERAO', 1", "3, 7, 'CABOS', 'VERAO', 0",
                             "4, 5, 'ABAS', 'INVERNO', 0", "9, 0, 'GERAL', 'INVERNO', 0"};
    for (const char* c : classes)
        db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO, COLECAO, DESATIVADA) values (%1)")
                                 .arg(QString::fromLatin1(c)));
    // ATIVADO works the other way round from its name: 0 is an active collection and 1 a
    // deactivated one. OUTONO and ANTIGA are therefore the inactive ones.
    const char* lines[] = {"1, 5, 'VERAO', 0", "2, 5, 'OUTONO', 1", "3, 0, 'BASICA', 0", "4, 7, 'PRAIA', 0", "5, 0, 'ANTIGA', 1"};
    for (const char* l : lines)
        db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (%1)")
                                 .arg(QString::fromLatin1(l)));
    db.exec(DbId::Trans, QStringLiteral("insert into COR (CODIGO, REP, DESCRICAO) values (1, 7, 'AZUL')"));
    db.exec(DbId::Trans, QStringLiteral("insert into COR (CODIGO, REP, DESCRICAO) values (2, 5, 'VERDE')"));
    db.exec(DbId::Trans, QStringLiteral("insert into COR (CODIGO, REP, DESCRICAO) values (3, 0, 'VERMELHO')"));
}
}

// The database db_ and the message recorder rec_ come from the base class, and this class supplies
// the rows.
class ProductRegistriesTest : public ProductWindowTest {
    Q_OBJECT
protected:
    void seedDb(TestDb& db) override { seed(db); }

private slots:
    void classLookupList_data()
    {
        QTest::addColumn<int>("codRep");
        QTest::addColumn<QString>("colSel");
        QTest::addColumn<QStringList>("listed");
        // Company 0 as a filter means no filter: all five classes, sorted by description and not
        // by code.
        QTest::newRow("todas") << 0 << "" << QStringList{"ABAS", "ABRIGOS", "BOLSAS", "CABOS", "GERAL"};
        // The company's own classes and those stored under 0 are listed together, so only CABOS of
        // company 7 is missing.
        QTest::newRow("empresa 5 e as de 0") << 5 << "" << QStringList{"ABAS", "ABRIGOS", "BOLSAS", "GERAL"};
        // The collection narrows both groups: ABAS (company 5) and GERAL (company 0) are INVERNO
        // and drop out. ABRIGOS stays although its DESATIVADA is 1, so this lookup doesn't hide
        // deactivated classes.
        QTest::newRow("coleção nas duas") << 5 << "VERAO" << QStringList{"ABRIGOS", "BOLSAS"};
    }
    void classLookupList()
    {
        QFETCH(int, codRep);
        QFETCH(QString, colSel);
        QFETCH(QStringList, listed);
        TRepForDet025 w;
        // The filters are set before the window is shown, so that the first list already obeys
        // them.
        w.CodRep = codRep;
        w.ColSel = colSel;
        QVERIFY(showActiveReg(w));
        QCOMPARE(column(w.query(), QStringLiteral("DESCRICAO")), listed);
        QCOMPARE(w.listModel()->title(1), QStringLiteral("DESCRIÇÃO"));
    }

    void classLookupTitleClickKeepsOrder()
    {
        TRepForDet025 w;
        w.CodRep = 5;
        QVERIFY(showActiveReg(w));
        const QStringList before = column(w.query(), QStringLiteral("DESCRICAO"));
        // Choosing a column only changes what a search looks at and how the titles read. The rows
        // keep their order by description.
        w.ChooseSearchColumn(0);
        QCOMPARE(w.listModel()->title(0), QStringLiteral("CÓDIGO"));
        QCOMPARE(w.listModel()->title(1), QStringLiteral("Descrição *"));
        QCOMPARE(column(w.query(), QStringLiteral("DESCRICAO")), before);
        w.ChooseSearchColumn(1);
        // The description title has one text at opening, another while a different column is
        // searched and a third after it was clicked. The titles are compared letter by letter, so
        // each must stay as it is.
        QCOMPARE(w.listModel()->title(1), QStringLiteral("DESRCRIÇÃO"));
        // the search covers every company
        w.HandleSearchKey(Qt::Key_A, QStringLiteral("a"));
        w.HandleSearchKey(Qt::Key_B, QStringLiteral("b"));
        // AB is matched anywhere in the description, which brings in CABOS, and it belongs to
        // company 7 although CodRep is 5.
        QCOMPARE(column(w.query(), QStringLiteral("DESCRICAO")).size(), 3); // ABAS, ABRIGOS, CABOS
    }

    void classLookupEmptiedSearchKeepsColumn()
    {
        TRepForDet025 w;
        QVERIFY(showActiveReg(w));
        w.ChooseSearchColumn(0);
        w.HandleSearchKey(Qt::Key_3, QStringLiteral("3"));
        QCOMPARE(column(w.query(), QStringLiteral("DESCRICAO")), QStringList{QStringLiteral("CABOS")});
        // Removing the only character lists all five classes again, but the search stays on CODIGO
        // and the titles stay as the click left them.
        w.HandleSearchKey(Qt::Key_Backspace, QString());
        QCOMPARE(w.listModel()->title(0), QStringLiteral("CÓDIGO"));
        QCOMPARE(w.listModel()->title(1), QStringLiteral("Descrição *"));
        QCOMPARE(w.searchColumn(), QStringLiteral("CODIGO"));
        QCOMPARE(column(w.query(), QStringLiteral("DESCRICAO")).size(), 5);
        // a typed "é" enters as "É", a plus sign not at all
        w.ChooseSearchColumn(1);
        // The key code is 0 here, so the character can only come from the text argument.
        w.HandleSearchKey(0, QStringLiteral("é"));
        w.HandleSearchKey(Qt::Key_Plus, QStringLiteral("+"));
        QCOMPARE(w.searchText(), QStringLiteral("É"));
    }

    void collectionLookupList_data()
    {
        QTest::addColumn<int>("codRep");
        QTest::addColumn<int>("soAtivo");
        QTest::addColumn<QStringList>("listed");
        // With SoAtivo at 1 the deactivated OUTONO and ANTIGA are left out. What remains is VERAO
        // of company 5 and BASICA of company 0.
        QTest::newRow("5 ativas") << 5 << 1 << QStringList{"BASICA", "VERAO"};
        QTest::newRow("5 todas") << 5 << 9 << QStringList{"ANTIGA", "BASICA", "OUTONO", "VERAO"};
        // Company 0 again means every company, which adds PRAIA of company 7.
        QTest::newRow("todas as empresas") << 0 << 9 << QStringList{"ANTIGA", "BASICA", "OUTONO", "PRAIA", "VERAO"};
    }
    void collectionLookupList()
    {
        QFETCH(int, codRep);
        QFETCH(int, soAtivo);
        QFETCH(QStringList, listed);
        TRepForDet029 w;
        w.CodRep = codRep;
        w.SoAtivo = soAtivo;
        QVERIFY(showActiveReg(w));
        QCOMPARE(column(w.query(), QStringLiteral("DESCRICAO")), listed);
        // The description is column 2 in this list, where the class lookup has it at 1.
        w.ChooseSearchColumn(2);
        QCOMPARE(w.listModel()->title(2), QStringLiteral("DESRCRIÇÃO"));
        QCOMPARE(column(w.query(), QStringLiteral("DESCRICAO")), listed);
    }

    // Unlike the class and collection lookups, this one leaves out the rows of company 0: VERMELHO
    // is not listed for company 7.
    void colourLookupListsOneCompany()
    {
        TRepForDet027 w;
        w.Codrep = 7;
        QVERIFY(showActiveReg(w));
        QCOMPARE(column(w.query(), QStringLiteral("DESCRICAO")), QStringList{QStringLiteral("AZUL")});
        // VER over every company
        for (QChar c : QStringLiteral("ver"))
            w.HandleSearchKey(0, QString(c));
        // VERDE belongs to company 5 and VERMELHO to 0, so neither was in the list for company 7
        // before the search.
        QCOMPARE(column(w.query(), QStringLiteral("DESCRICAO")).size(), 2);
    }

    void newClassTakesHighestCodeAndDefaults()
    {
        TRepForDet024 w;
        QVERIFY(showActiveReg(w));
        // Return in the empty code field switches to a new record, which the field shows as INC
        // until the row is saved.
        QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return); // "INC"
        QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("INC"));
        w.GravaClick();
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select max(CODIGO) from CLASSE")).toInt(), 10);
        // The fields run together as one text: '..' for the description, 0 for the company, '..'
        // for the collection, '..' for LEGENDA and 0 for DESATIVADA. A change to any default shows
        // here.
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select DESCRICAO || REPRESENTADA || COLECAO || LEGENDA || DESATIVADA "
                                                         "from CLASSE where CODIGO = 10")).toString(),
                 QStringLiteral("..0....0"));
        // After saving, INC gives way to the code the row received.
        QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("10"));
    }

    // In the registry, company 0 is a company like the others and lists just its own two classes,
    // whereas in the class lookup it stands for all of them.
    void classCompanyZeroListsItsOwn()
    {
        TRepForDet024 w;
        QVERIFY(showActiveReg(w));
        w.Representada->setText(QStringLiteral("0"));
        w.CheckClassCompany();
        QCOMPARE(w.LR->text(), QStringLiteral("Sem Representada"));
        QCOMPARE(column(w.query(), QStringLiteral("DESCRICAO")), (QStringList{QStringLiteral("ABRIGOS"), QStringLiteral("GERAL")}));
    }

    // Loads a class by typed code, changes and saves it, then deletes a different one through the
    // list.
    void classChangeAndDelete()
    {
        TRepForDet024 w;
        QVERIFY(showActiveReg(w));
        QTest::keyClicks(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), QStringLiteral("3"));
        QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
        QCOMPARE(w.Cod, 3);
        QCOMPARE(w.Descricao->text(), QStringLiteral("CABOS"));
        QCOMPARE(w.Condicao->itemIndex(), 0);
        w.Descricao->setText(QStringLiteral("CORDAS"));
        // The index of the radio group is the stored DESATIVADA value: 0 was loaded above, and 1
        // is saved as the digit after CORDAS.
        w.Condicao->setItemIndex(1);
        w.GravaClick();
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select DESCRICAO || DESATIVADA from CLASSE where CODIGO = 3")).toString(),
                 QStringLiteral("CORDAS1"));
        QCOMPARE(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->text(), QStringLiteral("3")); // the saved code stays
        // The code field still shows 3, but the deletion takes the row the query stands on, which
        // locate has just moved to class 4.
        QVERIFY(w.query().locate(QStringLiteral("CODIGO"), 4));
        w.EliminaClick();
        QVERIFY(rec_->contains(QStringLiteral("REGISTRO EXCLUÍDO")));
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select count(*) from CLASSE where CODIGO = 4")).toInt(), 0);
        kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->setFocus();
        // Code 4 is the class just deleted, so typing it must now end in the message for an
        // unknown code.
        QTest::keyClicks(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), QStringLiteral("4"));
        QTest::keyClick(kqtest::control<QLineEdit>(w, QStringLiteral("Codigo")), Qt::Key_Return);
        QVERIFY(rec_->contains(QStringLiteral("Código Inexiste")));
    }

    // A colour may not repeat within a company but may exist in another one: AZUL is refused for 7
    // and accepted for 5.
    void colourDuplicateAndCompanyZero()
    {
        TRepForDet026 w;
        QVERIFY(showActiveReg(w));
        QVERIFY(w.Rep->hasFocus());
        QVERIFY(!kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"))->isVisible());
        // An empty company field becomes 0 and the list then shows all three colours, not just the
        // one stored under 0.
        QTest::keyClick(w.Rep, Qt::Key_Return);
        QCOMPARE(w.Rep->text(), QStringLiteral("0"));
        QCOMPARE(column(w.query(), QStringLiteral("DESCRICAO")).size(), 3);
        w.Rep->setFocus();
        w.Rep->clear();
        QTest::keyClicks(w.Rep, QStringLiteral("7"));
        QTest::keyClick(w.Rep, Qt::Key_Return);
        QCOMPARE(w.LR->text(), QStringLiteral("SETE"));
        // Typed in lower case but still recognised as the stored AZUL.
        QTest::keyClicks(w.Descricao, QStringLiteral("azul"));
        QTest::keyClick(w.Descricao, Qt::Key_Return);
        QVERIFY(rec_->contains(QStringLiteral("Cor ja cadastrada")));
        w.Descricao->clear(); // a repeated description keeps the focus in its field
        w.Rep->setFocus();
        // The earlier message has to be cleared, or the check for its absence below would find the
        // old one.
        rec_->clear();
        w.Rep->clear();
        QTest::keyClicks(w.Rep, QStringLiteral("5"));
        QTest::keyClick(w.Rep, Qt::Key_Return);
        QTest::keyClicks(w.Descricao, QStringLiteral("azul"));
        QTest::keyClick(w.Descricao, Qt::Key_Return);
        QVERIFY(!rec_->contains(QStringLiteral("Cor ja cadastrada")));
        w.GravaClick();
        // Code 4 follows the highest seeded code, 3, and the description typed as azul is stored
        // in capitals.
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select REP from COR where CODIGO = 4 and DESCRICAO = 'AZUL'")).toInt(), 5);
        // Cod back at 0 and an empty description mean the window is ready for another new colour.
        // Had Cod kept a value, the next save would be aimed at an existing row.
        QCOMPARE(w.Cod, 0);
        QVERIFY(w.Descricao->text().isEmpty());
    }

    void colourGridKeepsKeyAndTakesDefaults()
    {
        TRepForDet026 w;
        QVERIFY(showActiveReg(w));
        EditableQueryModel* m = w.gridModel();
        // The code in column 0 is the key of the row and can't be edited in the grid.
        QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(m->setData(m->index(0, 2), QStringLiteral("")));
        QVERIFY(m->setData(m->index(0, 1), QStringLiteral("")));
        // Emptied cells are accepted but stored with defaults, '..' for the description and 0 for
        // the company. The slash is added by the select to keep the two apart.
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select DESCRICAO || '/' || REP from COR where CODIGO = 1")).toString(),
                 QStringLiteral("../0"));
    }

    // A colour or collection chosen in the list and taken with SELECIONA is changed through the
    // fields: the description has the focus, and what is typed there is saved to that row.
    void chosenRowChangedThroughFields_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("026 cores") << QStringLiteral("026") << QStringLiteral("COR") << 2 << QStringLiteral("VERDE");
        QTest::newRow("028 coleções") << QStringLiteral("028") << QStringLiteral("LINHA") << 4 << QStringLiteral("PRAIA");
    }
    void chosenRowChangedThroughFields()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(int, code);
        QFETCH(QString, shown);
        // The two window types have no common pointer type for the conditional operator, so one
        // branch is cast to the base. The rest of the test then works on RegistryWindow alone,
        // whichever registry it is.
        std::unique_ptr<RegistryWindow> w(window == QLatin1String("026") ? static_cast<RegistryWindow*>(new TRepForDet026)
                                                                         : new TRepForDet028);
        QVERIFY(showActiveReg(*w));
        // Counted before anything is saved, so that the last check can tell a changed row from an
        // added one.
        const int before = db_->scalar(DbId::Trans, QStringLiteral("select count(*) from ") + table).toInt();
        // A press and release at the centre of the cell, sent to the viewport, moves the focus as
        // a user's click would. Setting the current index directly would skip leaving the company
        // field.
        const auto clickRow = [&](int row) {
            const QRect cell = kqtest::registryList(*w)->visualRect(kqtest::registryList(*w)->model()->index(row, 0));
            kqtest::pressAndRelease(kqtest::registryList(*w)->viewport(), cell.center());
        };
        clickRow(0); // leaving the company field lists every row again
        // The position is looked up only after the first click, because that click refills the
        // list. The result is -1 when the code isn't listed, which the check below turns into a
        // failure.
        const int row = [&] {
            SharedQuery& q = w->query();
            if (q.first())
                do
                    if (q.integer(QStringLiteral("CODIGO")) == code)
                        return q.rowIndex();
                while (q.next());
            return -1;
        }();
        QVERIFY(row >= 0);
        clickRow(row);
        kqtest::pressAndRelease(kqtest::registryChooseButton(*w));
        auto* descricao = w->findChild<QLineEdit*>(QStringLiteral("Descricao"));
        QCOMPARE(QApplication::focusWidget(), descricao);
        QCOMPARE(w->Cod, code);
        QCOMPARE(descricao->text(), shown);
        // The caret goes to the end first so that the typing appends: VERDE becomes VERDE ESCURO.
        // With the text selected, the same keys would replace it.
        QTest::keyClick(descricao, Qt::Key_End);
        QTest::keyClicks(descricao, QStringLiteral(" ESCURO"));
        kqtest::pressAndRelease(kqtest::registrySave(*w));
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select DESCRICAO from %1 where CODIGO = %2").arg(table).arg(code))
                     .toString(),
                 shown + QStringLiteral(" ESCURO"));
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select count(*) from ") + table).toInt(), before);
    }

    // Takes one new collection through its life: refused as a duplicate, saved as active, then
    // loaded again and deactivated.
    void collectionRegistry()
    {
        TRepForDet028 w;
        QVERIFY(showActiveReg(w));
        QVERIFY(w.Representada->hasFocus());
        QTest::keyClicks(w.Representada, QStringLiteral("5"));
        QTest::keyClick(w.Representada, Qt::Key_Return);
        // Only the company's own collections are listed, without BASICA and ANTIGA of company 0.
        // VERAO, code 1, comes before OUTONO, code 2, so the order is not by description.
        QCOMPARE(column(w.query(), QStringLiteral("DESCRICAO")), (QStringList{QStringLiteral("VERAO"), QStringLiteral("OUTONO")}));
        QTest::keyClicks(w.Descricao, QStringLiteral("verao"));
        QTest::keyClick(w.Descricao, Qt::Key_Return);
        QVERIFY(rec_->contains(QStringLiteral("Coleção ja cadastrada")));
        w.Descricao->setText(QStringLiteral("NOVA"));
        w.Ativado->setChecked(true);
        w.GravaClick();
        // For a new collection the box being checked means active, and active is stored as 0. Code
        // 6 follows the highest seeded code, 5.
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select ATIVADO from LINHA where CODIGO = 6")).toInt(), 0);
        // loaded for change, the box deactivates it
        QVERIFY(w.query().locate(QStringLiteral("CODIGO"), 6));
        // Takes the row the query stands on into the fields. Cod then holds 6, and the next save
        // changes that row.
        w.SelecionaClick();
        QCOMPARE(w.Cod, 6);
        w.Ativado->setChecked(true);
        w.GravaClick();
        // The same checked box now stores 1, because a collection is being changed and not added.
        // The two meanings must be kept apart when the save is altered.
        QCOMPARE(db_->scalar(DbId::Trans, QStringLiteral("select ATIVADO from LINHA where CODIGO = 6")).toInt(), 1);
        // company 0 lists every collection
        w.Representada->setFocus();
        w.Representada->clear();
        QTest::keyClicks(w.Representada, QStringLiteral("0"));
        QTest::keyClick(w.Representada, Qt::Key_Return);
        // Five seeded collections and the one added above, the deactivated ones included.
        QCOMPARE(column(w.query(), QStringLiteral("DESCRICAO")).size(), 6);
    }
};

KQ_REGISTER_TEST(ProductRegistriesTest, "test_product_registries");
#include "test_product_registries.moc"
