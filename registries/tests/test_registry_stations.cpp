// Two workstations on one Firebird server, each with the same registry record open in its own
// window: changes of different fields both stay, whichever saves first; where both changed one
// field the second saver is told, nothing of its save is stored and what it typed stays on
// screen, and its next GRAVA stores it.
#include "registries/agency_record_021.h"
#include "registries/carriers_013.h"
#include "registries/cities_018.h"
#include "registries/contacts_093.h"
#include "registries/customers/customer_groups_016.h"
#include "registries/customers/customer_registry_008.h"
#include "registries/customers/customer_store.h"
#include "registries/customers/debts_model.h"
#include "registries/customers/customer_debts_panel.h"
#include "testsupport/station_test.h"
#include "testsupport/station_windows.h"
#include "registries/customers/customer_pages_008.h"
#include "registries/customers/customer_notes_panel.h"
#include "registries/products/product_detail_edits.h"
#include "registries/products/product_details.h"
#include "registries/products/product_store.h"
#include "registries/products/products_032.h"
#include "registries/products/product_sizes_036.h"
#include "registries/products/product_colours_035.h"
#include "registries/products/product_prices_034.h"
#include "registries/option_string.h"
#include "registries/payment_conditions_038.h"
#include "registries/products/classes_024.h"
#include "registries/products/collections_028.h"
#include "registries/products/colours_026.h"
#include "registries/products/editable_query_model.h"
#include "registries/regions_014.h"
#include "registries/registries.h"
#include "registries/represented_companies_022.h"
#include "registries/segments_075.h"
#include "registries/sellers_012.h"
#include "registries/size_grids_030.h"
#include "ui/form_widgets.h"
#include "registries/tests/registry_cases.h"
#include "registries/users_049.h"
#include "data/parameters.h"
#include "data/record_in_use.h"
#include "data/session.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/registry_store.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <functional>
#include <memory>

using namespace kqtest::stations;
namespace st = kqtest::stations;

namespace {

// How a person brings record 1 into the window.
using Open = std::function<void(RegistryWindow&)>;

// The default for WindowCase::open, also called directly by the agency and company switch tests.
// The code is a fixed 1 because startStations stores company 1 and the cases seed their record
// with key 1. It checks nothing itself, so callers compare w.Cod with 1 afterwards; without that a
// record that did not load would show up later as a puzzling save failure.
void typedCode(RegistryWindow& w) { cases::typeCode(w, QStringLiteral("1")); }

// The company typed, then the grid's row of code 1 chosen in the list and taken.
Open companyThenListRow(const char* companyField, const char* codeColumn)
{
    // The returned function runs long after companyThenListRow has returned, so it captures by
    // copy. Of the two names only the pointers are copied, which means callers must pass string
    // literals or other text that lives as long as the case does.
    return [=](RegistryWindow& w) {
        // The field is looked up by its object name, so a renamed widget still compiles and shows
        // up when the case runs.
        auto* rep = w.findChild<QLineEdit*>(QLatin1String(companyField));
        st::typeInto(rep, QStringLiteral("1"));
        // Return enters the company before the scan below starts. The scan reads what w.query()
        // holds at that moment, so the company has to be in place first.
        QTest::keyClick(rep, Qt::Key_Return);
        // Walks the window's query from its first row and stops at the first one whose code column
        // is 1. The loop tests the row before moving on because first() already stands on one.
        // With codes 3, 1, 4 it stops at the second row; an empty query or one without code 1
        // gives -1. The query is left standing on the row found.
        const int row = [&] {
            SharedQuery& q = w.query();
            if (q.first())
                do
                    if (q.integer(QLatin1String(codeColumn)) == 1)
                        return q.rowIndex();
                while (q.next());
            return -1;
        }();
        // On failure QVERIFY returns from the function it stands in, here the lambda, so the list
        // is not touched with a row of -1. The test itself goes on until its own check of the
        // record's code.
        QVERIFY(row >= 0);
        // The query's row number is used as the row of the list's model, so both must count the
        // same rows in the same order. The row is made current first because the choose button
        // pressed next takes no row of its own.
        kqtest::registryList(w)->setCurrentIndex(kqtest::registryList(w)->model()->index(row, 0));
        kqtest::pressAndRelease(kqtest::registryChooseButton(w));
    };
}

// Opens payment condition 1 by company and description instead of by code. The description
// therefore has to stay exactly as seeded, which is why windowCases() puts DESCRICAO into this
// case's keepShape.
void conditionByDescription(RegistryWindow& w)
{
    auto* rep = w.findChild<QLineEdit*>(QStringLiteral("Rep"));
    st::typeInto(rep, QStringLiteral("1"));
    QTest::keyClick(rep, Qt::Key_Return);
    auto* d = w.findChild<QLineEdit*>(QStringLiteral("Descricao"));
    // Must equal the DESCRICAO in the seed of the 038 case; change one and the other has to
    // follow.
    st::typeInto(d, QStringLiteral("30 DIAS"));
    QTest::keyClick(d, Qt::Key_Return);
}

// One registry window and what both stations do in it. The cases are written as brace lists filled
// by position, so a member added in the middle shifts the values after it, while one added at the
// end with a default leaves the existing cases alone. A later member can be given only if those
// before it are given too; that is why 016 spells out typedCode to reach its typed value.
struct WindowCase {
    DbId db;
    // The record is read back with "key = 1" and nothing else. For a table keyed by company and
    // number, such as REPTAM, the seed must therefore leave a single row with that number.
    QString table, key;
    // Makes a new window with no parent. The caller owns it; the tests put both windows into
    // unique_ptr, so they are destroyed even when a check leaves the test early.
    std::function<RegistryWindow*()> make;
    // Run in list order after company 1 has been stored, so a statement may refer to that company
    // or update it, as the 022 case does.
    QStringList seed; // record 1, in the case's database (company 1 is always there)
    // fieldX is the widget's object name and columnX the database column it is stored in. The two
    // often differ in case, as Nome and NOME, or in name, as ValMin and VALMINPED in the 016 case,
    // so they are kept apart.
    QString fieldX, columnX;
    QString fieldY, columnY; // empty: the window has one field to change; B then saves unchanged
    // The default initialisers run in the order of declaration. A case that gives typedY but not
    // shownY gets its own typedY as shownY; a case that gives neither gets DE for both. Moving
    // shownY above typedY would break that.
    Open open = typedCode;
    QString typedY = QStringLiteral("DE"); // what B types into Y (as it is stored)
    QString shownY = typedY;                // and as the field shows it once left
    QString captionX;                       // the caption beside X, as the window shows it
    QStringList keepShape;                  // columns the record is found by: stored as typed
};



// Builds the whole table anew on each call, so a test may change its copy freely. The key serves
// as the name of the data row and as the lookup key in the test, and it is repeated in the
// captions below and in the colour list test. QMap keeps its keys sorted, so the rows run in key
// order, not in the order of insertion.
QMap<QString, WindowCase> windowCases()
{
    QMap<QString, WindowCase> c;
    c.insert(QStringLiteral("014 regiões"),
             {DbId::Trans, QStringLiteral("REGIAO"), QStringLiteral("CODIGO"), [] { return new TRepForDet014; },
              {QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (1, 'NORTE')")},
              QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Observacao"),
              QStringLiteral("OBSERVACAO")});
    // B types the default DE over the seeded state SP. The two differ, so the later check on
    // ESTADO shows that B's change was stored and not merely that the old value survived.
    c.insert(QStringLiteral("018 cidades"),
             {DbId::Trans, QStringLiteral("CIDADE"), QStringLiteral("CODIGO"), [] { return new TRepForDet018; },
              {QStringLiteral("insert into CIDADE (CODIGO, NOME, ESTADO, CODREG) values (1, 'CAMPINAS', 'SP', 0)")},
              QStringLiteral("Nome"), QStringLiteral("NOME"), QStringLiteral("Estado"), QStringLiteral("ESTADO")});
    // Neither station types into CNPJ, CEP or UF. They are filled so that
    // untouchedShapesNeverWritten has masked and two-letter values to put into another shape and
    // then find unchanged.
    c.insert(QStringLiteral("013 transportadoras"),
             {DbId::Trans, QStringLiteral("TRANSP"), QStringLiteral("CODIGO"), [] { return new TRepForDet013; },
              {QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO, CONTATO, EMAIL) values (1, 'RAPIDO', 'ANA', 'a@b.com')"),
               QStringLiteral("update TRANSP set CNPJ = '12.345.678/0001-95', CEP = '13000-000', UF = 'SP' where CODIGO = 1")},
              QStringLiteral("Contato"), QStringLiteral("CONTATO"), QStringLiteral("Email"), QStringLiteral("EMAIL")});
    c.insert(QStringLiteral("012 vendedores"),
             {DbId::Trans, QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO"), [] { return new TRepForDet012; },
              {QStringLiteral("insert into VENDEDOR (CODIGO, NOME, ATIVADO, CONCOM, COMISSAO, TELEFONE) "
                              "values (1, 'ANA', 0, 0, 5, '1111')"),
               QStringLiteral("update VENDEDOR set CNPJ = '123.456.789-09', CEP = '13000-000', BANCO = 'Itau' where CODIGO = 1")},
              QStringLiteral("Nome"), QStringLiteral("NOME"), QStringLiteral("Telefone"), QStringLiteral("TELEFONE")});
    // This record lives in the main database, not in the one that holds company 1. startStations
    // takes the database for the seeds as a parameter, and stored() reads c.db for the same
    // reason.
    c.insert(QStringLiteral("093 contatos"),
             {DbId::Main, QStringLiteral("CONTATOS"), QStringLiteral("CODIGO"), [] { return new TRepForDet093; },
              {QStringLiteral("insert into CONTATOS (CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, RAMAL, CELULAR, "
                              "EMAIL, DIAMESANI, OBSERVACAO) values (1, 0, 0, 'JOSE', 'GERENTE', '..', '..', '..', "
                              "'j@x.com', '..', '..')")},
              QStringLiteral("Cargo"), QStringLiteral("CARGO"), QStringLiteral("Email"), QStringLiteral("EMAIL")});
    // The minimum order value is typed and stored as 250 but shown as 250,00 once the field is
    // left. So typedY is compared with the database and shownY with the screen. The seed has 100,
    // which tells a refused save from one that went in.
    c.insert(QStringLiteral("016 grupos de clientes"),
             {DbId::Main, QStringLiteral("GRUCLI"), QStringLiteral("CODIGO"), [] { return new TRepForDet016; },
              {QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO, VALMINPED) values (1, 'ATACADO', 100)")},
              QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"), QStringLiteral("ValMin"), QStringLiteral("VALMINPED"),
              typedCode, QStringLiteral("250"), QStringLiteral("250,00")});
    // REPRESENTADA 1 is the company that startStations stores ahead of these seeds.
    c.insert(QStringLiteral("024 classes"),
             {DbId::Trans, QStringLiteral("CLASSE"), QStringLiteral("CODIGO"), [] { return new TRepForDet024; },
              {QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO, COLECAO, DESATIVADA) "
                              "values (1, 1, 'CAMISAS', 'VERAO', 0)")},
              QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Colecao"), QStringLiteral("COLECAO")});
    // With no fieldY and columnY the window has one field to change. In the test of different
    // fields B then presses GRAVA on an untouched record, and its old MODA must not replace A's
    // ALFA.
    c.insert(QStringLiteral("075 segmentos"),
             {DbId::Trans, QStringLiteral("SEGMENTO"), QStringLiteral("CODIGO"), [] { return new TRepForDet075; },
              {QStringLiteral("insert into SEGMENTO (CODIGO, DESCRICAO) values (1, 'MODA')")},
              QStringLiteral("Descricao"), QStringLiteral("DESCRICAO")});
    c.insert(QStringLiteral("049 usuários"),
             {DbId::Main, QStringLiteral("USUSEN"), QStringLiteral("CODUSU"), [] { return new TRepForDet049; },
              {QStringLiteral("insert into USUSEN (CODUSU, NOME, SENHA, PASTA, CODVEN, RESACE, NAOMUDVEN) "
                              "values (1, 'ANA', '..', '..', 0, 0, 0)")},
              QStringLiteral("Nome"), QStringLiteral("NOME")});
    // X is a text column, so ALFA is accepted there like in the other windows. Y is a number:
    // seeded 2, typed and stored as 7, shown as 7,00.
    c.insert(QStringLiteral("038 condições de pagamento"),
             {DbId::Trans, QStringLiteral("CONPGT"), QStringLiteral("CODIGO"), [] { return new TRepForDet038; },
              {QStringLiteral("insert into CONPGT (REP, CODIGO, DESCRICAO, PRAZOMEDIO, PERAPL, TIPO, TABPRE) "
                              "values (1, 1, '30 DIAS', '30', 2, '(-)', '..')")},
              QStringLiteral("PrazoMedio"), QStringLiteral("PRAZOMEDIO"), QStringLiteral("PerApl"),
              QStringLiteral("PERAPL"), conditionByDescription, QStringLiteral("7"), QStringLiteral("7,00")});
    // The record is found through the company's list, not by typing a code, so open is
    // companyThenListRow with SEQ as the column that must be 1.
    c.insert(QStringLiteral("030 grades de tamanhos"),
             {DbId::Trans, QStringLiteral("REPTAM"), QStringLiteral("SEQ"), [] { return new TRepForDet030; },
              {QStringLiteral("insert into REPTAM (CODIGOREP, SEQ, T1, T2) values (1, 1, 'P', 'M')")},
              QStringLiteral("T1"), QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T2"),
              companyThenListRow("CodigoRep", "SEQ")});
    c.insert(QStringLiteral("021 representante"),
             {DbId::Trans, QStringLiteral("USUARIO"), QStringLiteral("CODIGO"), [] { return new TRepForDet021; },
              {QStringLiteral("insert into USUARIO (CODIGO, NOME, EMAIL, TELEFONE) values (1, 'AGENCIA', 'a@g.com', '2222')"),
               QStringLiteral("update USUARIO set CGC = '12.345.678/0001-95', CEP = '13000-000' where CODIGO = 1")},
              QStringLiteral("Email"), QStringLiteral("EMAIL"), QStringLiteral("Telefone"), QStringLiteral("TELEFONE")});
    // The two empty strings stand for fieldY and columnY. They have to be written out because open
    // comes after them in the struct.
    c.insert(QStringLiteral("026 cores"),
             {DbId::Trans, QStringLiteral("COR"), QStringLiteral("CODIGO"), [] { return new TRepForDet026; },
              {QStringLiteral("insert into COR (CODIGO, REP, DESCRICAO) values (1, 1, 'AZUL')")},
              QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"), QString(), QString(), companyThenListRow("Rep", "CODIGO")});
    // The flag goes from the seeded 0 to 1. The default DE would make no sense in this column, so
    // both the typed and the shown value are given.
    c.insert(QStringLiteral("028 coleções"),
             {DbId::Trans, QStringLiteral("LINHA"), QStringLiteral("CODIGO"), [] { return new TRepForDet028; },
              {QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (1, 1, 'VERAO', 0)")},
              QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Ativado"), QStringLiteral("ATIVADO"),
              companyThenListRow("Representada", "CODIGO"), QStringLiteral("1"), QStringLiteral("1")});
    // There is no insert here because record 1 of REPRES is the company startStations has just
    // stored. A second insert with code 1 would clash with it; the update only fills in the
    // columns this case needs.
    c.insert(QStringLiteral("022 representadas"),
             {DbId::Trans, QStringLiteral("REPRES"), QStringLiteral("CODIGO"), [] { return new TRepForDet022; },
              {QStringLiteral("update REPRES set EMAIL = 'f@f.com', SITE = 'f.com', CNPJ = '12.345.678/0001-95', "
                              "CEP = '13000-000' where CODIGO = 1")},
              QStringLiteral("Email"), QStringLiteral("EMAIL"), QStringLiteral("Site"), QStringLiteral("SITE")});
    // What stands beside field X on the window's face, which a refusal must use to name the field.
    // The caption comes after several defaulted members of WindowCase, so setting it from this
    // table spares the cases above from spelling those out. A changed label in a window needs a
    // change here.
    const QMap<QString, QString> captions{
        {QStringLiteral("014 regiões"), QStringLiteral("Nome da Região")},
        {QStringLiteral("018 cidades"), QStringLiteral("Nome")},
        {QStringLiteral("013 transportadoras"), QStringLiteral("Contato")},
        {QStringLiteral("012 vendedores"), QStringLiteral("Nome do Vendedor/Empresa")},
        {QStringLiteral("093 contatos"), QStringLiteral("Cargo")},
        {QStringLiteral("016 grupos de clientes"), QStringLiteral("Descrição")},
        {QStringLiteral("024 classes"), QStringLiteral("Descrição")},
        {QStringLiteral("075 segmentos"), QStringLiteral("Descrição do segmento")},
        {QStringLiteral("049 usuários"), QStringLiteral("Nome usuário")},
        {QStringLiteral("038 condições de pagamento"), QStringLiteral("Prazo Médio")},
        {QStringLiteral("030 grades de tamanhos"), QStringLiteral("T1")},
        {QStringLiteral("021 representante"), QStringLiteral("Email")},
        {QStringLiteral("026 cores"), QStringLiteral("Descrição da cor")},
        {QStringLiteral("028 coleções"), QStringLiteral("Descrição da classe")},
        {QStringLiteral("022 representadas"), QStringLiteral("E-mail")}};
    // The keys must match those above letter for letter, accents included. operator[] creates a
    // missing entry, so a mistyped key would add a nearly empty case with no make function, and
    // the data functions would list it as a window to test.
    for (auto it = captions.cbegin(); it != captions.cend(); ++it)
        c[it.key()].captionX = it.value();
    // conditionByDescription types 30 DIAS to find the record. If reshapeRecord changed the case
    // of the stored description or added a blank, the window might not find it, so this column
    // keeps its seeded form.
    c[QStringLiteral("038 condições de pagamento")].keepShape << QStringLiteral("DESCRICAO");
    return c;
}

// A window that is no RegistryWindow, as the person tests drive it.
struct Hand {
    // The caller owns the window returned. The other functions cast the QWidget down to the class
    // made here without a check, so a Hand must be given windows from its own make and from no
    // other.
    std::function<QWidget*()> make;
    std::function<void(QWidget&)> open;       // the record loaded for change
    // Takes the database column's name and gives the input that edits it, so a test can use one
    // name for typing and for reading the stored value.
    std::function<QLineEdit*(QWidget&, const QString& column)> field;
    std::function<QPushButton*(QWidget&)> grava;
    // The tests read 0 as a save that went in and 1 as one that was refused.
    std::function<int(QWidget&)> refused;     // ErroGra
};

// Opens customer 5, the one seedCustomer5 stores. The casts are static, with no check at run time;
// they hold because make creates the same class.
Hand customerHand()
{
    return {[] { return new TRepForDet008; },
            [](QWidget& w) {
                auto& c = static_cast<TRepForDet008&>(w);
                cases::typeCode(c, QStringLiteral("5"));
                QCOMPARE(c.Cod, 5);
            },
            [](QWidget& w, const QString& column) { return static_cast<TRepForDet008&>(w).field(column); },
            [](QWidget& w) { return kqtest::registrySave(w); },
            [](QWidget& w) { return static_cast<TRepForDet008&>(w).ErroGra; }};
}

// Opens the product of company 7, class 1, through the search fields and the grid. It needs a seed
// with that company, the class row and exactly one matching product, which is what seedProduct7
// gives when its last argument is true.
Hand productHand()
{
    return {[] { return new TRepForDet032; },
            [](QWidget& w) {
                auto& p = static_cast<TRepForDet032&>(w);
                p.CodigoRep->setFocus(Qt::MouseFocusReason);
                QTest::keyClicks(p.CodigoRep, QStringLiteral("7"));
                QTest::keyClick(p.CodigoRep, Qt::Key_Return);
                QTest::keyClicks(p.CodCla, QStringLiteral("1"));
                QTest::keyClick(p.CodCla, Qt::Key_Return);
                // The collection is passed with Return and nothing typed, so the search is not
                // narrowed by it.
                QTest::keyClick(p.Colecao, Qt::Key_Return);
                // Row 0 is chosen blindly below, so the grid must hold the seeded product and
                // nothing else. With two rows the test might change a product other than the one
                // it reads back.
                QCOMPARE(p.DBGrid1->model()->rowCount(), 1);
                p.DBGrid1->setCurrentIndex(p.DBGrid1->model()->index(0, 0));
                kqtest::pressAndRelease(p.Seleciona);
                // Confirms that Seleciona took effect. Typing into fields before the product is
                // loaded would test a new record instead of a change.
                QCOMPARE(p.Cond, 1);
            },
            [](QWidget& w, const QString& column) {
                // PRECO_VENDA and DESCRICAO are the columns the tests ask for. Whatever else is
                // passed falls through to EMBALAGEM1, so a test that needs another column has to
                // add a branch here first.
                auto& p = static_cast<TRepForDet032&>(w);
                return column == QLatin1String("PRECO_VENDA") ? p.PRECO_VENDA
                       : column == QLatin1String("DESCRICAO") ? p.DESCRICAO
                                                               : p.EMBALAGEM1;
            },
            [](QWidget& w) { return static_cast<TRepForDet032&>(w).Grava; },
            [](QWidget& w) { return static_cast<TRepForDet032&>(w).ErroGra; }};
}

// A product's detail rows edited at a station, against the row as that station read it: the
// message of a refusal, empty when the edit went in.
using DetailEdit = std::function<QString(Station&, const ProductKey&, const QVariantMap& shown, const QString& column,
                                         const QString& value)>;

// Turns one of the ProductDetailEdits functions, which report success as a bool and the reason
// through a pointer, into a DetailEdit, which reports a refusal as text. The blank added to the
// message makes a refusal non-empty even if the message is, so it cannot be mistaken for success.
DetailEdit inGrid(ProductDetailEdits::Edit edit)
{
    return [edit](Station& s, const ProductKey& k, const QVariantMap& shown, const QString& column, const QString& value) {
        QString message;
        // The row is built anew from the values this station read before either of them edited.
        // That old picture is what lets the edit notice that the other station has changed the
        // stored value since.
        LoadedRow row = ProductDetailEdits::gridRow(shown);
        return edit(s.dm.db(DbId::Trans), k, row, column, value, &message) ? QString() : message + u' ';
    };
}

// Does what GRAVA does in the price window, without the window: builds the loaded row with the
// price as its field shows it, saves the new price and turns a DbError into the text of the
// refusal. The column argument is not used since there is a single field. Another kind of
// exception passes through to the test.
QString priceTyped(Station& s, const ProductKey& k, const QVariantMap& shown, const QString&, const QString& value)
{
    // the price field shows the stored price to two places: what it saves untouched
    const Money shownPrice = Money::fromVariant(shown.value(QStringLiteral("PRECO")));
    // The row holds the stored values and, beside them, the price as a person sees it at two
    // places. With both, a save can tell a price left alone from one typed over, even when the
    // stored price has more places than the field shows.
    LoadedRow row = LoadedRow::fill(StoredRow::of(shown),
                                    {{QStringLiteral("PRECO"), ProductNumbers::figure(shownPrice.toString(2, true), QStringLiteral("Preço")).toVariant()}});
    try {
        ProductPrices::save(s.dm.db(DbId::Trans), k, shown.value(QStringLiteral("REFERENCIA")).toString(),
                            Money::fromDouble(value.toDouble()), &row);
    } catch (const DbError& e) {
        return e.message();
    }
    return {};
}

// An edit of one product detail row, made through the edit functions and not through a window.
// Filled by position like WindowCase; a case without a second field simply stops after storedB and
// leaves the three Y members empty.
struct DetailCase {
    // The product's key alone may match several detail rows, so this column is added to the
    // condition: a reference for prices, a sequence number for sizes and colours.
    QString table, number; // the row: the product's key and this column
    QVariant numberValue;
    // The names R, C and S are bound from the ProductKey returned by seedProduct7, because the
    // product's sequence number is known only after the product has been inserted.
    QString seed;          // with :R, :C, :S for the product's key
    DetailEdit edit;
    QString columnX, typedA, typedB, storedA, storedB; // A types X, B types X too or Y
    QString columnY, typedY, storedY;                   // empty: one field only
};

// The price appears twice because it can be changed in two ways: through the price field's save
// and through the grid's cell. Both write the same column and are expected to give the same stored
// result, though the typed text differs, 12 in one and 12,00 in the other.
QMap<QString, DetailCase> detailCases()
{
    QMap<QString, DetailCase> c;
    c.insert(QStringLiteral("034 preço digitado"),
             {QStringLiteral("PREPRO"), QStringLiteral("REFERENCIA"), QStringLiteral("TAB1"),
              QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (:R, :C, :S, 'TAB1', 10)"),
              priceTyped, QStringLiteral("PRECO"), QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("12"),
              QStringLiteral("15")});
    c.insert(QStringLiteral("034 grade de preços"),
             {QStringLiteral("PREPRO"), QStringLiteral("REFERENCIA"), QStringLiteral("TAB1"),
              QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (:R, :C, :S, 'TAB1', 10)"),
              inGrid(&ProductDetailEdits::price), QStringLiteral("PRECO"), QStringLiteral("12,00"), QStringLiteral("15,00"),
              QStringLiteral("12"), QStringLiteral("15")});
    // The quantity starts as null, so B's 5 also covers a first value put where there was none,
    // while A changes the size in the same row.
    c.insert(QStringLiteral("036 grade de tamanhos"),
             {QStringLiteral("TAMPRO"), QStringLiteral("SEQUENCIATAM"), 1,
              QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO, QTDVEN) "
                             "values (:R, :C, :S, 1, 'P', null)"),
              inGrid(&ProductDetailEdits::size), QStringLiteral("TAMANHO"), QStringLiteral("GG"), QStringLiteral("XG"),
              QStringLiteral("GG"), QStringLiteral("XG"), QStringLiteral("QTDVEN"), QStringLiteral("5"), QStringLiteral("5")});
    // No second field. In the test of different fields B sends back the description it was shown,
    // AZUL, and A's VERDE must survive that.
    c.insert(QStringLiteral("035 cores"),
             {QStringLiteral("CORPRO"), QStringLiteral("SEQUENCIACOR"), 1,
              QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                             "values (:R, :C, :S, 1, 'AZUL')"),
              inGrid(&ProductDetailEdits::colour), QStringLiteral("DESCRICAO"), QStringLiteral("VERDE"),
              QStringLiteral("ROSA"), QStringLiteral("VERDE"), QStringLiteral("ROSA")});
    return c;
}

// A row of the customer's own on a page or panel of window 008.
struct SubRecordCase {
    // An empty seed means that the customer has no such row yet; the test then runs no statement
    // for it.
    QString seed;          // customer 5's row, in the main database
    // The condition has to pick out the one row the seed stores, or the one the first saver
    // creates when there is no seed.
    QString table, where;
    // Runs after customer 5 has been opened in the same window, so it starts from a loaded
    // customer and brings up the page or panel.
    std::function<void(TRepForDet008&)> open; // the row on screen for change, as a person brings it
    // Gives a plain QWidget because the inputs are of different classes, a line edit in one place
    // and a note editor or a choice in another; the typing helper takes them alike.
    std::function<QWidget*(TRepForDet008&, const QString& column)> field;
    std::function<QPushButton*(TRepForDet008&)> save;
    // typedY and storedY are apart because some inputs are typed in one form and stored in
    // another: the note's flag is typed as 1 and stored as S.
    QString columnX, columnY, typedY, storedY; // A types ALFA into X; B types BETA there too, or Y
    QString captionX; // how a refusal names X where no label stands beside it (else its label)
};

// Opens the customer's sub-record pages and turns to the given tab by clicking, so the window goes
// through the same events as with a person. The tabs used here are 0 bank, 1 commercial reference,
// 2 partner, 3 financial sheet and 4 electronic invoice.
void showSubRecordTab(TRepForDet008& w, int tab)
{
    // AssocSegmento serves as the sign that the side menu is out. Pressing the name field is
    // skipped when the menu is already there, so the function can be called again on the same
    // window.
    if (!w.AssocSegmento->isVisible()) // the side menu comes with the name field entered
        kqtest::pressAndRelease(w.field(QStringLiteral("Nome")));
    kqtest::pressAndRelease(w.Contatos);
    QTabBar* bar = w.Tela3->PageControl3->tabBar();
    // tabRect gives the tab's place within the bar, so its centre can be clicked directly. The
    // comparison after it catches a click that did not turn the page, before the test types into
    // the wrong one.
    kqtest::pressAndRelease(bar, bar->tabRect(tab).center());
    QCOMPARE(w.Tela3->PageControl3->currentIndex(), tab);
}

// Builds the case for the three pages that have a grid of numbered rows. They share the condition,
// the way a row is chosen and the typed 456; they differ in kind, tab, seed and the two columns.
// The seed must store customer 5's row with Seq 1, since both numbers are fixed in the condition.
SubRecordCase listCase(CustomerSubRecords::Kind kind, int tab, const QString& seed, const QString& x, const QString& y)
{
    // The table name comes from the program's own description of the kind, so the test reads the
    // same table that the page writes.
    const QString table = CustomerSubRecords::listKind(kind).table;
    return {seed, table, QStringLiteral("CodCli = 5 and Seq = 1"),
            [kind, tab](TRepForDet008& w) {
                // kind and tab are captured by value because the function outlives this call
                // inside the returned case.
                showSubRecordTab(w, tab);
                QTableView* grid = w.Tela3->tab(kind).grid;
                // A click on the middle of the first cell, in the viewport's coordinates, as
                // visualRect gives them. That is how a person picks the row; the check of seq then
                // makes sure that row 1 is the one loaded for change.
                kqtest::pressAndRelease(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
                QCOMPARE(w.Tela3->tab(kind).seq, 1);
            },
            [kind](TRepForDet008& w, const QString& column) -> QWidget* { return w.Tela3->listField(kind, column); },
            [kind](TRepForDet008& w) { return w.Tela3->tab(kind).save; }, x, y, QStringLiteral("456"), QStringLiteral("456")};
}

// The keys are used again by the shape cases, which name a page through them, so renaming one here
// means changing SubRecordShapeCase entries too.
QMap<QString, SubRecordCase> subRecordCases()
{
    using Kind = CustomerSubRecords::Kind;
    QMap<QString, SubRecordCase> c;
    c.insert(QStringLiteral("banco"),
             listCase(Kind::Bank, 0,
                      QStringLiteral("insert into CLIBAN (CodCli, Seq, Banco, Conta, Agencia, Telefone) values (5, 1, 'ITAU', '123', '1', '..')"),
                      QStringLiteral("Banco"), QStringLiteral("Conta")));
    c.insert(QStringLiteral("referência comercial"),
             listCase(Kind::CommercialReference, 1,
                      QStringLiteral("insert into CLIREFCOM (CodCli, Seq, Nome, Endereco, Telefone, Cidade, Bairro, Uf, Cep) "
                                     "values (5, 1, 'LOJA', 'RUA A', '123', 'CAMPINAS', 'CENTRO', 'SP', '13000-000')"),
                      QStringLiteral("Nome"), QStringLiteral("Telefone")));
    c.insert(QStringLiteral("sócio"),
             listCase(Kind::Partner, 2,
                      QStringLiteral("insert into CLISOC (CodCli, Seq, Acionista, Cnpf, Rg, DatNasc, Cargo, PerCap, Telefone, Celular) "
                                     "values (5, 1, 'JOAO', '000.000.000-00', '..', '01/01/1980', 'SOCIO', 50, '..', '..')"),
                      QStringLiteral("Acionista"), QStringLiteral("Cargo")));
    // A customer has one financial sheet, so the condition is the customer alone and there is no
    // row to choose; turning to the page is enough. The save button is found by its object name,
    // spelled as the window has it.
    c.insert(QStringLiteral("ficha financeira"),
             {QStringLiteral("insert into CLICOMFIC (CodCli, CapitalInicial, CapitalGiro, EstoqueAtual, Credito, JunCom, DatFun, "
                             "RamAti, Observacao) values (5, 1, 1, 1, 1, 'JC', '2010-10-10', 'COMERCIO', '..')"),
              QStringLiteral("CLICOMFIC"), QStringLiteral("CodCli = 5"), [](TRepForDet008& w) { showSubRecordTab(w, 3); },
              [](TRepForDet008& w, const QString& column) -> QWidget* { return w.Tela3->sheet.value(column); },
              [](TRepForDet008& w) { return w.Tela3->findChild<QPushButton*>(QStringLiteral("GavaCom")); },
              QStringLiteral("JunCom"), QStringLiteral("RamAti"), QStringLiteral("INDUSTRIA"), QStringLiteral("INDUSTRIA")});
    c.insert(QStringLiteral("nota fiscal eletrônica"),
             {QStringLiteral("insert into CLINOTFISELE (CodCli, SitNot, Email) values (5, 1, 'nf@x.com')"),
              QStringLiteral("CLINOTFISELE"), QStringLiteral("CodCli = 5"), [](TRepForDet008& w) { showSubRecordTab(w, 4); },
              [](TRepForDet008& w, const QString& column) -> QWidget* {
                  // Both branches of the conditional operator need a common type. The two inputs
                  // are pointers to different classes, so one is cast to QWidget and the other
                  // converts to it.
                  return column == QLatin1String("Email") ? static_cast<QWidget*>(w.Tela3->EmaNotFisEle) : w.Tela3->SitNotFisEle;
              },
              [](TRepForDet008& w) { return w.Tela3->findChild<QPushButton*>(QStringLiteral("BitBtn2")); },
              QStringLiteral("Email"), QStringLiteral("SitNot"), QStringLiteral("2"), QStringLiteral("2")});
    // The note has no label beside it, so captionOf would find nothing to compare with; the name
    // that a refusal uses is given here instead. The flag beside the note starts as N, and B's
    // choice stores S.
    c.insert(QStringLiteral("observação"),
             {QStringLiteral("insert into CLIOBS (CODIGO, CODREP, OBSERVACAO, APRESENTA, TRANS) values (5, 0, 'GERAL', 'N', 'N')"),
              QStringLiteral("CLIOBS"), QStringLiteral("CODIGO = 5 and CODREP = 0"),
              [](TRepForDet008& w) {
                  if (!w.AssocSegmento->isVisible())
                      kqtest::pressAndRelease(w.field(QStringLiteral("Nome")));
                  kqtest::pressAndRelease(w.TelOlb);
                  // Confirms that the panel shows the seeded note before somebody types. A panel
                  // that opened empty would later be merged against nothing and the test would
                  // prove something else.
                  QCOMPARE(w.TelaCliObls->CliObs->toPlainText(), QStringLiteral("GERAL"));
              },
              [](TRepForDet008& w, const QString& column) -> QWidget* {
                  return column == QLatin1String("OBSERVACAO") ? static_cast<QWidget*>(w.TelaCliObls->CliObs)
                                                               : w.TelaCliObls->Apresenta;
              },
              [](TRepForDet008& w) { return w.TelaCliObls->Grava; }, QStringLiteral("OBSERVACAO"),
              QStringLiteral("APRESENTA"), QStringLiteral("1"), QStringLiteral("S"), QStringLiteral("OBSERVAÇÃO")});
    // no row yet at either station: the second save finds the first's and merges against none
    SubRecordCase invoiceNone = c.value(QStringLiteral("nota fiscal eletrônica"));
    // The copy keeps the page, fields and condition of the invoice case and drops just the seed.
    // The condition then matches nothing until the first saver has created the row.
    invoiceNone.seed.clear();
    c.insert(QStringLiteral("nota fiscal eletrônica: nenhuma nas duas"), invoiceNone);
    SubRecordCase noteNone = c.value(QStringLiteral("observação"));
    noteNone.seed.clear();
    // The open step is replaced, not merely the seed, because the original insists on seeing GERAL
    // in the panel. Here the panel must come up empty.
    noteNone.open = [](TRepForDet008& w) {
        if (!w.AssocSegmento->isVisible())
            kqtest::pressAndRelease(w.field(QStringLiteral("Nome")));
        kqtest::pressAndRelease(w.TelOlb);
        QVERIFY(w.TelaCliObls->CliObs->toPlainText().isEmpty());
    };
    c.insert(QStringLiteral("observação: nenhuma nas duas"), noteNone);
    return c;
}

// A sub-record page of 008 with its row stored in the shapes its fields show otherwise.
struct SubRecordShapeCase {
    // The key into subRecordCases(), from which the test takes the table, the condition, the way
    // to open the page, its inputs and its save button. A key that is not there would give a case
    // with empty functions.
    QString page; // of subRecordCases()
    QString seed;
    // The test insists that these columns were really reshaped. Without that check a row left in
    // its plain form would let the test pass without having tried a different shape.
    QStringList reshaped; // columns that must take another shape
    QString columnX, typedX, storedX, columnY, typedY, storedY;
};

// Each seed gives values that can be written in more than one way, and neither typed column is
// expected to disturb the others. In the first case B types the CPF as bare digits, 11144477735,
// and the stored text is expected with its mask, 111.444.777-35, although the old value had been
// stored in another shape.
QMap<QString, SubRecordShapeCase> subRecordShapeCases()
{
    QMap<QString, SubRecordShapeCase> c;
    c.insert(QStringLiteral("sócio: CPF sem máscara"),
             {QStringLiteral("sócio"),
              QStringLiteral("insert into CLISOC (CodCli, Seq, Acionista, Cnpf, Rg, DatNasc, Cargo, PerCap, Telefone, Celular) "
                             "values (5, 1, 'JOAO', '123.456.789-09', '12.345.678-9', '01/01/1980', 'SOCIO', 50, "
                             "'(11) 1234-5678', 'Cel')"),
              {QStringLiteral("Cnpf"), QStringLiteral("PerCap"), QStringLiteral("Acionista"), QStringLiteral("Celular")},
              QStringLiteral("Cargo"), QStringLiteral("GERENTE"), QStringLiteral("GERENTE"), QStringLiteral("Cnpf"),
              QStringLiteral("11144477735"), QStringLiteral("111.444.777-35")});
    // Here the CPF is left alone by both stations and the share is 12.5, so a save that wrote the
    // page's fields back as shown would be caught on both.
    c.insert(QStringLiteral("sócio: só o cargo"),
             {QStringLiteral("sócio"),
              QStringLiteral("insert into CLISOC (CodCli, Seq, Acionista, Cnpf, Rg, DatNasc, Cargo, PerCap, Telefone, Celular) "
                             "values (5, 1, 'JOAO', '123.456.789-09', '..', '01/01/1980', 'SOCIO', 12.5, '..', '..')"),
              {QStringLiteral("Cnpf"), QStringLiteral("PerCap")},
              QStringLiteral("Acionista"), QStringLiteral("MARIA"), QStringLiteral("MARIA"), QStringLiteral("Cargo"),
              QStringLiteral("DIRETOR"), QStringLiteral("DIRETOR")});
    c.insert(QStringLiteral("referência comercial: CEP sem máscara"),
             {QStringLiteral("referência comercial"),
              QStringLiteral("insert into CLIREFCOM (CodCli, Seq, Nome, Endereco, Telefone, Cidade, Bairro, Uf, Cep) "
                             "values (5, 1, 'LOJA', 'RUA A', '123', 'CAMPINAS', 'CENTRO', 'SP', '01001-000')"),
              {QStringLiteral("Cep"), QStringLiteral("Nome"), QStringLiteral("Uf")},
              QStringLiteral("Endereco"), QStringLiteral("RUA B"), QStringLiteral("RUA B"), QStringLiteral("Telefone"),
              QStringLiteral("456"), QStringLiteral("456")});
    c.insert(QStringLiteral("banco"),
             {QStringLiteral("banco"),
              QStringLiteral("insert into CLIBAN (CodCli, Seq, Banco, Conta, Agencia, Telefone) "
                             "values (5, 1, 'ITAU', '12.345-6', 'Centro', '(11) 1234-5678')"),
              {QStringLiteral("Banco"), QStringLiteral("Conta"), QStringLiteral("Telefone")},
              QStringLiteral("Banco"), QStringLiteral("BRADESCO"), QStringLiteral("BRADESCO"), QStringLiteral("Agencia"),
              QStringLiteral("0001"), QStringLiteral("0001")});
    c.insert(QStringLiteral("ficha financeira: valores de quatro casas"),
             {QStringLiteral("ficha financeira"),
              QStringLiteral("insert into CLICOMFIC (CodCli, CapitalInicial, CapitalGiro, EstoqueAtual, Credito, JunCom, DatFun, "
                             "RamAti, Observacao) values (5, 1000, 250, 3, 40, 'JC', '2010-10-10', 'Comercio', 'obs')"),
              {QStringLiteral("CapitalInicial"), QStringLiteral("Credito"), QStringLiteral("Observacao")},
              QStringLiteral("JunCom"), QStringLiteral("ALFA"), QStringLiteral("ALFA"), QStringLiteral("RamAti"),
              QStringLiteral("INDUSTRIA"), QStringLiteral("INDUSTRIA")});
    // The e-mail is expected in capitals only because the test's stored function turns what it
    // reads into capitals. It says nothing about the case in the table.
    c.insert(QStringLiteral("nota fiscal eletrônica: e-mail em outra caixa"),
             {QStringLiteral("nota fiscal eletrônica"),
              QStringLiteral("insert into CLINOTFISELE (CodCli, SitNot, Email) values (5, 1, 'nf@x.com')"),
              {QStringLiteral("Email")},
              QStringLiteral("SitNot"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("Email"),
              QStringLiteral("outro@x.com"), QStringLiteral("OUTRO@X.COM")});
    return c;
}

// A product's price, colour or size row stored in the shapes its window and grid show otherwise
// (a number's four places, a text in the other case with a trailing blank), changed at each
// station as a person does: in the grid's cell, or chosen with SELECIONA and GRAVA pressed.
struct DetailShapeCase {
    // Decides through comparisons which class the window is cast to, so it must be one of the
    // three numbers and agree with the table and seed beside it.
    QString window; // 034, 035, 036
    QString table, seed; // the seed with :R, :C, :S for the product's key
    // The order counts: the first three must be the columns for company, class and sequence,
    // because the test builds its condition from positions 0, 1 and 2. The fourth, which numbers
    // the row within the product, is kept from reshaping but is not part of that condition.
    QStringList keep;    // the key: stored as typed
    // what each station does, given its window; the columns it changes and what they then hold
    std::function<void(QWidget&, const MessageRecorder&)> atA, atB;
    // Its keys serve twice: as the columns to read back, and as the ones allowed to differ when
    // the rest of the row is compared with its reshaped values.
    QMap<QString, QString> storedAfter; // column -> stored, trimmed (A saving first)
    // Left empty where the stations do not clash, and then the test demands that nobody was told
    // anything.
    QString toldCaption;                // both changed one field: the second told by this caption
    // Left empty where the order makes no difference, and then storedAfter holds for both orders.
    // Where both change one field the first saver wins, so B saving first leaves B's value.
    QMap<QString, QString> storedBFirst; // where B saving first stores otherwise
};

// A window number other than 034 and 035 is taken as 036. The cast is not checked, so the number
// must be the one the window was made with.
QTableView* detailGrid(QWidget& w, const QString& window)
{
    return window == QLatin1String("034")   ? static_cast<TRepForDet034&>(w).DBGrid1
           : window == QLatin1String("035") ? static_cast<TRepForDet035&>(w).DBGrid100
                                            : static_cast<TRepForDet036&>(w).DBGrid2;
}

// The product's price, colour or size window, opened on product `k` at the acting station.
QWidget* newDetailWindow(const QString& window, const ProductKey& k)
{
    // The product is opened in the shared product query before the window is constructed. The
    // query belongs to the data module current at that moment, so this has to be called while the
    // right station is acting; openAtBoth calls it once for each station's window.
    ProductStore::openProduct(DMTab->Q(QStringLiteral("QPro")), k);
    if (window == QLatin1String("034"))
        return new TRepForDet034;
    if (window == QLatin1String("035"))
        return new TRepForDet035;
    return new TRepForDet036;
}

// At the station, the price window's price typed (nothing: as shown) and GRAVA pressed.
void pricedAndSaved(Station& s, TRepForDet034& w, const QString& typed)
{
    // The station stays the acting one until this object goes out of scope at the end of the
    // function, so the whole of typing and saving happens there. The QVERIFY after it leaves this
    // helper and not the test that called it.
    Acting acting(s);
    QVERIFY(bringForward(w));
    // An empty text leaves the field alone instead of clearing it. That gives the two uses a plain
    // second GRAVA needs: saving a price as shown, and saving again what was typed before a
    // refusal.
    if (!typed.isEmpty())
        st::typeInto(w.Preco, typed);
    kqtest::pressAndRelease(w.Grava);
}

// The grid's cell of row 0 typed over.
std::function<void(QWidget&, const MessageRecorder&)> cellTyped(const QString& window, int column, const QString& text)
{
    // Copies of the number, column and text go into the returned function, which the case tables
    // keep and run later. The grid is looked up when the function runs, since no window exists yet
    // when the table is built.
    return [=](QWidget& w, const MessageRecorder& rec) {
        QTableView* g = detailGrid(w, window);
        editCell(g, g->model()->index(0, column), text, rec, true);
    };
}

// The row chosen with SELECIONA, its field typed over (nothing typed: as shown) and GRAVA.
std::function<void(QWidget&, const MessageRecorder&)> chosenAndSaved(const QString& window, const QString& text)
{
    // Meant for the price and the colour window. Whatever is not 034 is treated as 035, so it must
    // not be given 036, whose rows are edited in the grid here.
    return [=](QWidget& w, const MessageRecorder&) {
        QTableView* g = detailGrid(w, window);
        kqtest::pressAndRelease(g->viewport(), g->visualRect(g->model()->index(0, 0)).center());
        if (window == QLatin1String("034")) {
            auto& p = static_cast<TRepForDet034&>(w);
            // The row clicked above must be current before this button is pressed, because the
            // button loads the current row into the fields. Typing comes after it; done earlier,
            // the loaded values would replace the typed ones.
            kqtest::pressAndRelease(p.SpeedButton1);
            if (!text.isEmpty())
                st::typeInto(p.Preco, text);
            kqtest::pressAndRelease(p.Grava);
        } else {
            auto& c = static_cast<TRepForDet035&>(w);
            kqtest::pressAndRelease(c.SpeedButton1);
            if (!text.isEmpty())
                st::typeInto(c.Descricao, text);
            kqtest::pressAndRelease(c.Grava);
        }
    };
}

// The texts are seeded in mixed case, Azul and Pp, and the price as 10, so that reshapeRecord has
// something to change. The seed and key of each table are named once and shared by its cases.
QMap<QString, DetailShapeCase> detailShapeCases()
{
    const QString price = QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (:R, :C, :S, 'TAB1', 10)");
    // Company, class, sequence, then the row's own column. The test reads the first three by
    // position.
    const QStringList priceKey{QStringLiteral("LINHA"), QStringLiteral("CLASSE"), QStringLiteral("SEQ"), QStringLiteral("REFERENCIA")};
    const QString colour = QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                                          "values (:R, :C, :S, 1, 'Azul')");
    const QStringList colourKey{QStringLiteral("CODIGOFORNECEDOR"), QStringLiteral("CODIGOCLASSE"), QStringLiteral("SEQUENCIA"),
                                QStringLiteral("SEQUENCIACOR")};
    const QString size = QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO, QTDVEN) "
                                        "values (:R, :C, :S, 1, 'Pp', 5)");
    const QStringList sizeKey{QStringLiteral("CODIGOFORNECEDOR"), QStringLiteral("CODIGOCLASSE"), QStringLiteral("SEQUENCIA"),
                              QStringLiteral("SEQUENCIATAM")};
    const QString p34 = QStringLiteral("034"), c35 = QStringLiteral("035"), s36 = QStringLiteral("036");
    QMap<QString, DetailShapeCase> c;
    // The empty text makes B choose the row and press GRAVA without typing. The result is 12 in
    // both orders: if B is first it has nothing to write, and if A is first B's old price on
    // screen must not undo A's 12.
    c.insert(QStringLiteral("034 preço na grade, a outra grava o mostrado"),
             {p34, QStringLiteral("PREPRO"), price, priceKey, cellTyped(p34, 1, QStringLiteral("12")), chosenAndSaved(p34, {}),
              {{QStringLiteral("PRECO"), QStringLiteral("12")}}});
    c.insert(QStringLiteral("034 preço digitado, a outra grava o mostrado"),
             {p34, QStringLiteral("PREPRO"), price, priceKey, chosenAndSaved(p34, QStringLiteral("12,00")), chosenAndSaved(p34, {}),
              {{QStringLiteral("PRECO"), QStringLiteral("12")}}});
    // In the grid the refusal names the column PRECO, which is the grid's heading; the price
    // window's own field is called Preço in its refusals. Each case therefore gives the caption of
    // the place where the typing is done.
    c.insert(QStringLiteral("034 preço na grade das duas"),
             {p34, QStringLiteral("PREPRO"), price, priceKey, cellTyped(p34, 1, QStringLiteral("12")),
              cellTyped(p34, 1, QStringLiteral("15")), {{QStringLiteral("PRECO"), QStringLiteral("12")}}, QStringLiteral("PRECO"),
              {{QStringLiteral("PRECO"), QStringLiteral("15")}}});
    c.insert(QStringLiteral("035 cor digitada, a outra grava a mostrada"),
             {c35, QStringLiteral("CORPRO"), colour, colourKey, chosenAndSaved(c35, QStringLiteral("VERDE")), chosenAndSaved(c35, {}),
              {{QStringLiteral("DESCRICAO"), QStringLiteral("VERDE")}}});
    // Both orders need their own result: VERDE stays when A saves first, ROSA when B does. The
    // second saver's text is not stored in either.
    c.insert(QStringLiteral("035 cor nas duas"),
             {c35, QStringLiteral("CORPRO"), colour, colourKey, chosenAndSaved(c35, QStringLiteral("VERDE")),
              chosenAndSaved(c35, QStringLiteral("ROSA")), {{QStringLiteral("DESCRICAO"), QStringLiteral("VERDE")}},
              QStringLiteral("Descrição da côr"), {{QStringLiteral("DESCRICAO"), QStringLiteral("ROSA")}}});
    // Columns 1 and 2 of the grid are the size and the quantity. A and B change different cells of
    // one row, so both values are expected whichever goes first.
    c.insert(QStringLiteral("036 tamanho e quantidade na grade"),
             {s36, QStringLiteral("TAMPRO"), size, sizeKey, cellTyped(s36, 1, QStringLiteral("GG")), cellTyped(s36, 2, QStringLiteral("7")),
              {{QStringLiteral("TAMANHO"), QStringLiteral("GG")}, {QStringLiteral("QTDVEN"), QStringLiteral("7")}}});
    c.insert(QStringLiteral("036 tamanho nas duas"),
             {s36, QStringLiteral("TAMPRO"), size, sizeKey, cellTyped(s36, 1, QStringLiteral("GG")), cellTyped(s36, 1, QStringLiteral("XG")),
              {{QStringLiteral("TAMANHO"), QStringLiteral("GG")}}, QStringLiteral("Tam."), {{QStringLiteral("TAMANHO"), QStringLiteral("XG")}}});
    return c;
}

// The rows of a table of two-station cases: each case (in `column`) with either station
// saving first ("aFirst"), named "<case>, A grava primeiro".
void eachSavingFirst(const char* column, const QStringList& cases)
{
    // Declares the two columns a test fetches and then adds two rows for each case. The first name
    // is passed in because tests call it window, row or detail; the types and the order of the
    // columns must match what is streamed into each row.
    QTest::addColumn<QString>(column);
    QTest::addColumn<bool>("aFirst");
    for (const QString& c : cases)
        for (bool aFirst : {true, false})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(c, aFirst ? QStringLiteral("A grava primeiro")
                                                                            : QStringLiteral("B grava primeiro"))))
                << c << aFirst;
}

// A product's price, colour or size row both stations change in one field, as a person does:
// `save` types `text` and saves (GRAVA on the row SELECIONA chose, or the grid's cell typed);
// `again` saves once more what the second saver typed (GRAVA again, or the cell typed again).
struct SavedAgainCase {
    // The test reads the column without a condition, so the seed must leave exactly one row in the
    // table.
    QString window; // 034, 035, 036
    QString table, seed, column;
    // Typed and stored values are apart because a price typed as 12,00 is read back as 12.
    QString typedFirst, typedSecond, storedFirst, storedSecond;
    // The two steps take the text when they run, unlike those of DetailShapeCase, because here the
    // same step serves for both stations with different texts.
    std::function<void(QWidget&, const MessageRecorder&, const QString& text)> save, again;
};

// The row SELECIONA chose: its field typed over and GRAVA; again: GRAVA alone.
std::function<void(QWidget&, const MessageRecorder&, const QString&)> typedAndSaved(const QString& window, bool typing)
{
    // With typing false the text is ignored and GRAVA is pressed on what the field still holds.
    // That is the point of the second attempt: if the refusal had cleared or reloaded the field,
    // the value stored would not be the one typed. It expects that SELECIONA has already loaded
    // the row.
    return [=](QWidget& w, const MessageRecorder&, const QString& text) {
        QLineEdit* field = window == QLatin1String("034") ? static_cast<TRepForDet034&>(w).Preco
                                                          : static_cast<TRepForDet035&>(w).Descricao;
        if (typing)
            st::typeInto(field, text);
        kqtest::pressAndRelease(window == QLatin1String("034") ? static_cast<TRepForDet034&>(w).Grava
                                                               : static_cast<TRepForDet035&>(w).Grava);
    };
}

std::function<void(QWidget&, const MessageRecorder&, const QString&)> cellOf(const QString& window, int column)
{
    // cellTyped fixes its text when it is made, so a new one is made on each call and run at once
    // with the text given.
    return [=](QWidget& w, const MessageRecorder& rec, const QString& text) { cellTyped(window, column, text)(w, rec); };
}

// The form cases type once and then press GRAVA again. The grid cases pass the same step twice,
// because a cell is saved as it is typed and there is no separate button to press a second time.
QMap<QString, SavedAgainCase> savedAgainCases()
{
    const QString price = QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (:R, :C, :S, 'TAB1', 10)");
    const QString colour = QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                                          "values (:R, :C, :S, 1, 'AZUL')");
    const QString size = QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM, TAMANHO, QTDVEN) "
                                        "values (:R, :C, :S, 1, 'P', 5)");
    const QString p34 = QStringLiteral("034"), c35 = QStringLiteral("035"), s36 = QStringLiteral("036");
    QMap<QString, SavedAgainCase> c;
    c.insert(QStringLiteral("034 preço digitado"),
             {p34, QStringLiteral("PREPRO"), price, QStringLiteral("PRECO"), QStringLiteral("12,00"), QStringLiteral("15,00"),
              QStringLiteral("12"), QStringLiteral("15"), typedAndSaved(p34, true), typedAndSaved(p34, false)});
    c.insert(QStringLiteral("034 preço na grade"),
             {p34, QStringLiteral("PREPRO"), price, QStringLiteral("PRECO"), QStringLiteral("12"), QStringLiteral("15"),
              QStringLiteral("12"), QStringLiteral("15"), cellOf(p34, 1), cellOf(p34, 1)});
    c.insert(QStringLiteral("035 cor digitada"),
             {c35, QStringLiteral("CORPRO"), colour, QStringLiteral("DESCRICAO"), QStringLiteral("VERDE"), QStringLiteral("ROSA"),
              QStringLiteral("VERDE"), QStringLiteral("ROSA"), typedAndSaved(c35, true), typedAndSaved(c35, false)});
    c.insert(QStringLiteral("036 tamanho na grade"),
             {s36, QStringLiteral("TAMPRO"), size, QStringLiteral("TAMANHO"), QStringLiteral("GG"), QStringLiteral("XG"),
              QStringLiteral("GG"), QStringLiteral("XG"), cellOf(s36, 1), cellOf(s36, 1)});
    c.insert(QStringLiteral("036 quantidade na grade"),
             {s36, QStringLiteral("TAMPRO"), size, QStringLiteral("QTDVEN"), QStringLiteral("7"), QStringLiteral("9"),
              QStringLiteral("7"), QStringLiteral("9"), cellOf(s36, 2), cellOf(s36, 2)});
    return c;
}

} // namespace

// Runs pairs of windows against one database. A test seeds the files through at_.start, opens a
// window at both stations so that both hold the record as it was, lets the stations act one after
// the other inside an Acting scope, and then checks the messages in case_.rec and the stored
// values. The values are read through station A's connection, whichever station saved, so they are
// what the other workstations would see.
class RegistryStationsTest : public PairStationsTest {
    Q_OBJECT

    // Both stations on fresh files through the server, record 1 as the case seeds it.
    // Product CAM1 of company 7, with its dated discount row 1 (limit 31/12/2024, discount 5) or none;
    // 032 then open at both stations on it, the dated discount panel ("+ controle") showing it.
    bool openDatedDiscount(bool withRow, std::unique_ptr<TRepForDet032>& wa, std::unique_ptr<TRepForDet032>& wb,
                           const std::function<void(Station&)>& more = {})
    {
        // Gives back false instead of failing the test itself, since it is an ordinary function
        // and the QVERIFY around the call must see the result. The windows come back through the
        // two references and belong to the caller.
        QString why;
        const bool started = at_.start(
            files_,
            [&](Station& a) {
                seedProduct7(a, QStringLiteral("CAM1"), QStringLiteral("CAMISA"), 10, {QStringLiteral("AZUL")}, true);
                // The table for dated discounts is created through its store before the insert
                // below. It is needed without a row too, because the tests later count and read
                // rows in it.
                ProDesDatStore(a.dm.db(DbId::Trans)).ensureTable();
                if (withRow)
                    a.exec(DbId::Trans, QStringLiteral("insert into ProDesDat (ID, CODREP, DESCONTO, DATLIM, CODPRO) "
                                                       "values (1, 7, 5, '2024-12-31', 'CAM1')"));
                // Runs last in the seeding, so a caller can reshape the row just stored, and
                // before the stations open their windows, so that both read the reshaped values.
                if (more)
                    more(a);
            },
            &why);
        if (!started) {
            qWarning("%s", qPrintable(why));
            return false;
        }
        const Hand hand = productHand();
        return openAtBoth(at_, wa, wb, [&] { return static_cast<TRepForDet032*>(hand.make()); }, [&](TRepForDet032& w) {
            hand.open(w);
            // BitBtn1 opens the panel on the product already loaded; the date shown then tells
            // whether the row was read. The slashes are taken out before comparing, so 31/12/2024
            // becomes 31122024 and the empty date mask becomes an empty text.
            kqtest::pressAndRelease(w.BitBtn1);
            QVERIFY(w.TelDes->isVisible());
            QCOMPARE(w.DatLim->text().remove(u'/').trimmed(), withRow ? QStringLiteral("31122024") : QString());
        });
    }

    // Starts both stations with company 1 in the transaction database and then runs the seeds in
    // db, in order. The company is stored whatever db is, because several records refer to it.
    // Tests that reshape the record call at_.start themselves, since that must happen while
    // seeding.
    bool startStations(const QStringList& seed, DbId db)
    {
        QString why;
        const bool started = at_.start(
            files_,
            [&](Station& a) {
                a.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (1, 'FABRICA')"));
                for (const QString& s : seed)
                    a.exec(db, s);
            },
            &why);
        // The caller's QVERIFY can report just that the result was false, so the reason is printed
        // here or it would be lost.
        if (!started)
            qWarning("%s", qPrintable(why));
        return started;
    }

    // Reads one column of the case's record and returns it trimmed and in capitals. Expected
    // values must therefore be in capitals too, and a difference of case alone is not noticed;
    // that is left to the tests that compare shapes.
    QString stored(const WindowCase& c, const QString& column)
    {
        // A long note may come back as bytes and not as text, so such a value goes through
        // RegistryStore::noteText, while the others are converted and trimmed.
        const QVariant v = at_.a->scalar(c.db, QStringLiteral("select %1 from %2 where %3 = 1").arg(column, c.table, c.key));
        // e-mail fields keep lower case
        return (v.typeId() == QMetaType::QByteArray ? RegistryStore::noteText(v) : v.toString().trimmed()).toUpper();
    }

    // Company 7 and one product of it (class 1), as the product windows store it.
    static ProductKey seedProduct7(Station& a, const QString& code, const QString& description = QString(),
                                   double price = 0, const QStringList& colours = {}, bool withClass = false)
    {
        // Stores company 7 itself, so it can be called once per set of files; a second call would
        // insert the same company again. The class row is added only on request: the product
        // windows that search by class need it, while the detail windows get the product's key
        // directly.
        a.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SETE')"));
        if (withClass)
            a.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (1, 7, 'CAMISAS')"));
        ProductRecord p;
        p.company = 7;
        p.classCode = 1;
        p.factoryCode = code;
        p.description = description;
        // A price of 0 stands for none given and leaves the record's price unset.
        if (price != 0)
            p.price = Money::fromDouble(price);
        // The key returned carries the sequence number the store gave to the product. Tests must
        // use it for the detail rows instead of assuming a number.
        return ProductStore(a.dm.db(DbId::Trans)).insert(p, colours);
    }

    // Customer 5 as the registry stores it.
    static void seedCustomer5(Station& s)
    {
        // Goes through CustomerStore so that the row has the form the registry gives it. fillEmpty
        // has to come before rowValues, because the row is built from the completed set of fields;
        // the few named here are those the tests read or change.
        CustomerStore::Fields f{{QStringLiteral("Nome"), QStringLiteral("LOJA")},
                                {QStringLiteral("CGC"), QStringLiteral("000.000.000-00")},
                                {QStringLiteral("DataCadastro"), QStringLiteral("01/02/2024")},
                                {QStringLiteral("Contato"), QStringLiteral("ANA")},
                                {QStringLiteral("Email"), QStringLiteral("loja@x.com")}};
        CustomerStore::fillEmpty(f);
        QSqlDatabase main = s.dm.db(DbId::Main);
        CustomerStore::insertRow(main, CustomerStore::rowValues(f, 5));
    }

    void started() override
    {
        // Done once the base class reports that the program has started and before tests open
        // windows through it.
        registerRegistryWindows(windowRegistry());
    }

private slots:
    // Qt Test calls this before the test of the same name and runs the test once for each row. Two
    // other tests reuse it through their own data functions, so a window added to windowCases() is
    // tried in all three without further work.
    void differentFieldsBothKept_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("aFirst");
        // keys() returns its own list, so the loop does not depend on the temporary map it came
        // from.
        for (const QString& w : windowCases().keys())
            for (bool aFirst : {true, false})
                QTest::newRow(qPrintable(w + (aFirst ? QStringLiteral(", A grava primeiro") : QStringLiteral(", B grava primeiro"))))
                    << w << aFirst;
    }
    // A changes X, B changes Y (or nothing, where the window has one field): both kept.
    void differentFieldsBothKept()
    {
        QFETCH(QString, window);
        QFETCH(bool, aFirst);
        // Built again for each row; value() gives an empty case for an unknown name, so the names
        // must come from the same table, as they do in the data function.
        const WindowCase c = windowCases().value(window);
        QVERIFY(startStations(c.seed, c.db));
        std::unique_ptr<RegistryWindow> wa, wb;
        // Both windows load the record before either saves. That is what makes the test
        // meaningful: the second saver works from a picture that no longer matches the database,
        // and its save has to be merged.
        QVERIFY(openAtBoth(at_, wa, wb, c.make, [&](RegistryWindow& w) {
            c.open(w);
            QCOMPARE(w.Cod, 1);
        }));
        const auto changeAndSave = [&](Station& s, RegistryWindow& w, const QString& field, const QString& text) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            // An empty field name is the window with one field. The station then presses GRAVA on
            // the record as loaded, which must succeed without writing the old values back.
            if (!field.isEmpty())
                st::typeInto(w.findChild<QWidget*>(field), text);
            kqtest::pressAndRelease(kqtest::registrySave(w));
            QCOMPARE(w.ErroGra, 0);
        };
        // With aFirst true, step 0 is A and step 1 is B. With aFirst false, step 0 gives true ==
        // false, so B goes first, and step 1 gives false == false, so A follows.
        for (int step = 0; step < 2; ++step) {
            if ((step == 0) == aFirst)
                changeAndSave(*at_.a, *wa, c.fieldX, QStringLiteral("ALFA"));
            else
                changeAndSave(*at_.b, *wb, c.fieldY, c.typedY);
        }
        // Checked once after both saves, so it covers the first saver as well as the second.
        QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(c, c.columnX), QStringLiteral("ALFA"));
        if (!c.columnY.isEmpty())
            QCOMPARE(stored(c, c.columnY), c.typedY);
    }

    void sameFieldSecondSaverTold_data() { differentFieldsBothKept_data(); }
    // Both change X (B also Y): the first saver's X is stored; the second is told, stores
    // nothing and keeps what it typed; its next GRAVA stores it.
    void sameFieldSecondSaverTold()
    {
        QFETCH(QString, window);
        QFETCH(bool, aFirst);
        const WindowCase c = windowCases().value(window);
        QVERIFY(startStations(c.seed, c.db));
        // Read before a window is opened, so it is the seeded value. After the refusal it shows
        // that the second saver's Y was not stored although nobody else had touched that field.
        const QString beforeY = c.columnY.isEmpty() ? QString() : stored(c, c.columnY);
        std::unique_ptr<RegistryWindow> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, c.make, [&](RegistryWindow& w) {
            c.open(w);
            QCOMPARE(w.Cod, 1);
        }));
        // The stations and the windows are chosen by the same flag and must stay paired. Acting as
        // one station while pressing the buttons of the other's window would save through the
        // wrong connection.
        Station& first = at_.first(aFirst);
        Station& second = at_.second(aFirst);
        RegistryWindow& wFirst = aFirst ? *wa : *wb;
        RegistryWindow& wSecond = aFirst ? *wb : *wa;
        {
            Acting acting(first);
            QVERIFY(bringForward(wFirst));
            st::typeInto(wFirst.findChild<QWidget*>(c.fieldX), QStringLiteral("ALFA"));
            kqtest::pressAndRelease(kqtest::registrySave(wFirst));
            QCOMPARE(wFirst.ErroGra, 0);
        }
        // Kept as pointers because the same inputs are examined after the refusal. They belong to
        // the second window, which lives until the end of the test.
        QWidget* x = wSecond.findChild<QWidget*>(c.fieldX);
        QWidget* y = c.fieldY.isEmpty() ? nullptr : wSecond.findChild<QWidget*>(c.fieldY);
        {
            Acting acting(second);
            QVERIFY(bringForward(wSecond));
            st::typeInto(x, QStringLiteral("BETA"));
            if (y)
                st::typeInto(y, c.typedY);
            // Cleared just before the save, so that toldOnce judges this save alone and not
            // messages from loading or typing.
            case_.rec->clear();
            kqtest::pressAndRelease(kqtest::registrySave(wSecond));
            // The refusal must also be visible in the window's own state, not just as a message.
            QCOMPARE(wSecond.ErroGra, 1);
        }
        // the field named as the window shows it, never by its column
        QVERIFY2(st::toldOnce(*case_.rec, c.captionX), qPrintable(st::said(*case_.rec)));
        // The search is case sensitive, so Nome is accepted while NOME is not. The check is left
        // out where the caption and the column are the same text, as T1 in the size grids; there
        // the message cannot avoid it.
        if (c.captionX != c.columnX.toUpper())
            QVERIFY2(!st::said(*case_.rec).contains(c.columnX.toUpper()), qPrintable(st::said(*case_.rec)));
        // The save is refused as a whole: X still has the first saver's value, and Y, which no one
        // else changed, has not gone in alone.
        QCOMPARE(stored(c, c.columnX), QStringLiteral("ALFA"));
        if (y)
            QCOMPARE(stored(c, c.columnY), beforeY);
        // Compared in capitals because some fields, such as those for e-mail, keep lower case. Y
        // is compared with shownY, since a number changes its look when left: 250 becomes 250,00.
        QCOMPARE(st::shown(x).toUpper(), QStringLiteral("BETA"));
        if (y)
            QCOMPARE(st::shown(y).toUpper(), c.shownY);
        // told, the second saver's next GRAVA stores what it typed
        {
            // Nothing is typed again here. The same fields are saved a second time, and having
            // been told, the second saver now overwrites ALFA with BETA and stores Y as well.
            Acting acting(second);
            QVERIFY(bringForward(wSecond));
            kqtest::pressAndRelease(kqtest::registrySave(wSecond));
            QCOMPARE(wSecond.ErroGra, 0);
        }
        QCOMPARE(stored(c, c.columnX), QStringLiteral("BETA"));
        if (y)
            QCOMPARE(stored(c, c.columnY), c.typedY);
    }

    void untouchedShapesNeverWritten_data() { differentFieldsBothKept_data(); }
    // The record stored in shapes its fields show otherwise (a number's four places, a masked
    // text's digits alone, a text in the other case with a trailing blank): B changes Y, A
    // changes X, each with GRAVA. Nobody is told anything, both changes are kept and every field
    // neither station typed into keeps its stored value untouched.
    void untouchedShapesNeverWritten()
    {
        QFETCH(QString, window);
        QFETCH(bool, aFirst);
        const WindowCase c = windowCases().value(window);
        // Filled while seeding with the reshaped columns and the values they were given. After
        // both saves it is the yardstick for everything that nobody typed.
        QVariantMap shaped;
        const QString where = QStringLiteral("%1 = 1").arg(c.key);
        QString why;
        // Does the work of startStations by hand, because the record has to be reshaped after the
        // seeds and before the first window reads it.
        QVERIFY2(at_.start(files_,
                           [&](Station& a) {
                               a.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (1, 'FABRICA')"));
                               for (const QString& sql : c.seed)
                                   a.exec(c.db, sql);
                               // The key must stay as it is or neither the condition nor the typed
                               // code would find the record; keepShape adds columns that a window
                               // uses for its search.
                               shaped = reshapeRecord(a, c.db, c.table, where, c.keepShape + QStringList{c.key});
                           },
                           &why),
                 qPrintable(why));
        // If no column had been reshaped, the comparison at the end would have nothing to compare
        // and would pass without testing anything.
        QVERIFY(!shaped.isEmpty());
        std::unique_ptr<RegistryWindow> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, c.make, [&](RegistryWindow& w) {
            c.open(w);
            QCOMPARE(w.Cod, 1);
        }));
        const auto changeAndSave = [&](Station& s, RegistryWindow& w, const QString& field, const QString& text) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            if (!field.isEmpty())
                st::typeInto(w.findChild<QWidget*>(field), text);
            kqtest::pressAndRelease(kqtest::registrySave(w));
            QCOMPARE(w.ErroGra, 0);
        };
        // Both changes are expected to go in, so changeAndSave itself demands that ErroGra is 0
        // for either station in either order.
        inTurn(aFirst, [&] { changeAndSave(*at_.a, *wa, c.fieldX, QStringLiteral("ALFA")); },
               [&] { changeAndSave(*at_.b, *wb, c.fieldY, c.typedY); });
        QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(c, c.columnX), QStringLiteral("ALFA"));
        if (!c.columnY.isEmpty())
            QCOMPARE(stored(c, c.columnY), c.typedY);
        // The two typed columns are excused; the rest must still hold the reshaped values exactly.
        // A window that wrote back its fields as shown would turn, for instance, a price of four
        // places into one of two, and the column would be listed here.
        const QStringList lost = rewritten(*at_.a, c.db, c.table, where, shaped, {c.columnX, c.columnY});
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
    }

    // The two windows driven through a Hand, since 008 and 032 are not in windowCases().
    void shapesAtEachStationPerson_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("aFirst");
        for (const char* w : {"008", "032"})
            for (bool aFirst : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(w), aFirst ? QStringLiteral("A grava primeiro")
                                                                                          : QStringLiteral("B grava primeiro"))))
                    << QString::fromLatin1(w) << aFirst;
    }
    // The customer 008 and the product 032 stored in shapes their fields show otherwise (a price
    // of four places, a document without its mask, other case, trailing blanks): B changes Y, A
    // changes X, each pressing GRAVA. Nobody is told, both are kept, nothing else is rewritten.
    void shapesAtEachStationPerson()
    {
        QFETCH(QString, window);
        QFETCH(bool, aFirst);
        // One flag selects the database, table, condition, columns and texts, so the steps below
        // are written once for both windows.
        const bool customer = window == QLatin1String("008");
        const DbId db = customer ? DbId::Main : DbId::Trans;
        const QString table = customer ? QStringLiteral("CLIENTE") : QStringLiteral("PRODUTO");
        const QString where = customer ? QStringLiteral("Codigo = 5") : QStringLiteral("COD_LINHA = 7");
        const QString columnX = customer ? QStringLiteral("Contato") : QStringLiteral("DESCRICAO");
        const QString columnY = customer ? QStringLiteral("Email") : QStringLiteral("PRECO_VENDA");
        const QString typedX = customer ? QStringLiteral("BIA") : QStringLiteral("CAMISA LISA");
        const QString typedY = customer ? QStringLiteral("compras@x.com") : QStringLiteral("11,00");
        // The typed 11,00 is read back as a number and turned into text, which gives 11; the
        // customer's e-mail is stored as typed.
        const QString storedY = customer ? typedY : QStringLiteral("11");
        QVariantMap shaped;
        QString why;
        QVERIFY2(at_.start(files_,
                           [&](Station& a) {
                               if (customer) {
                                   seedCustomer5(a);
                                   // Replaces the document number that seedCustomer5 stores,
                                   // before the record is reshaped, so the window has a masked
                                   // number to show that is stored differently.
                                   a.exec(DbId::Main, QStringLiteral("update CLIENTE set CGC = '123.456.789-09' where Codigo = 5"));
                               } else {
                                   a.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (7, 'SETE')"));
                                   a.exec(DbId::Trans, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) "
                                                                      "values (1, 7, 'CAMISAS')"));
                                   // Written out here and not taken from seedProduct7 because the
                                   // product also needs an IPI of 5, one more figure that neither
                                   // station touches.
                                   ProductRecord p;
                                   p.company = 7;
                                   p.classCode = 1;
                                   p.factoryCode = QStringLiteral("DUP1");
                                   p.description = QStringLiteral("CAMISA");
                                   p.price = Money::fromDouble(10);
                                   p.ipi = 5;
                                   ProductStore(a.dm.db(DbId::Trans)).insert(p, {QStringLiteral("AZUL")});
                               }
                               shaped = reshapeRecord(a, db, table, where, {QStringLiteral("CODIGO")});
                           },
                           &why),
                 qPrintable(why));
        // Column names may come back in capitals or as written, so both are accepted. Y must be
        // among the reshaped ones: B types over a value whose stored form differs from the one
        // shown, and that must not count as a change by somebody else.
        QVERIFY(shaped.contains(columnY.toUpper()) || shaped.contains(columnY));
        const Hand hand = customer ? customerHand() : productHand();
        std::unique_ptr<QWidget> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, hand.make, hand.open));
        const auto typeAndSave = [&](Station& s, QWidget& w, const QString& column, const QString& text) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            st::typeInto(hand.field(w, column), text);
            kqtest::pressAndRelease(hand.grava(w));
            // On failure the recorded messages are printed, which tell why the window refused.
            QVERIFY2(hand.refused(w) == 0, qPrintable(st::said(*case_.rec)));
        };
        inTurn(aFirst, [&] { typeAndSave(*at_.a, *wa, columnX, typedX); }, [&] { typeAndSave(*at_.b, *wb, columnY, typedY); });
        QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
        const auto storedValue = [&](const QString& column) {
            return at_.a->scalar(db, QStringLiteral("select %1 from %2 where %3").arg(column, table, where)).toString().trimmed();
        };
        QCOMPARE(storedValue(columnX), typedX);
        QCOMPARE(storedValue(columnY), storedY);
        QStringList changed{columnX, columnY};
        if (!customer)
            changed << QStringLiteral("COD_DO_FORNECEDOR"); // the code field's second column
        const QStringList lost = rewritten(*at_.a, db, table, where, shaped, changed);
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
    }

    void priceWindowAtEachStation_data()
    {
        QTest::addColumn<QString>("typedAtA"); // empty: A presses GRAVA on the price as shown
        // With nothing typed the price on screen is 10,12 while the database has B's 11 by then;
        // with 14,00 typed the two stations clash.
        QTest::newRow("A grava o preço como mostrado") << QString();
        QTest::newRow("A digita outro preço") << QStringLiteral("14,00");
    }
    // A price of four places chosen with SELECIONA in the price window 034 at both stations; B
    // types 11,00 and presses GRAVA, then A presses GRAVA: on the price as shown (10,12) nothing
    // is written and nobody is told; on a price typed, A is told the field by its caption.
    void priceWindowAtEachStation()
    {
        QFETCH(QString, typedAtA);
        ProductKey k;
        QString why;
        QVERIFY2(at_.start(files_,
                           [&](Station& a) {
                               k = seedProduct7(a, QStringLiteral("DUP1"));
                               // Four places, so the field cannot show the whole value: 10.1234
                               // appears as 10,12. A save that compared the shown text with the
                               // stored number would see a change where nobody made one.
                               a.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) "
                                                                  "values (:R, :C, :S, 'TAB1', 10.1234)"),
                                      {{QStringLiteral("R"), k.company}, {QStringLiteral("C"), k.classCode}, {QStringLiteral("S"), k.seq}});
                           },
                           &why),
                 qPrintable(why));
        std::unique_ptr<TRepForDet034> wa, wb;
        QVERIFY(openAtBoth(
            at_, wa, wb,
            [&] { return static_cast<TRepForDet034*>(newDetailWindow(QStringLiteral("034"), k)); },
            [&](TRepForDet034& w) {
                // The row is clicked and then loaded with SpeedButton1 at both stations. The text
                // 10,12 confirms that the field shows two places, on which the rest of the test
                // depends.
                QCOMPARE(w.DBGrid1->model()->rowCount(), 1);
                kqtest::pressAndRelease(w.DBGrid1->viewport(), w.DBGrid1->visualRect(w.DBGrid1->model()->index(0, 0)).center());
                kqtest::pressAndRelease(w.SpeedButton1);
                QCOMPARE(w.Preco->text(), QStringLiteral("10,12"));
            }));
        const auto save = &pricedAndSaved;
        save(*at_.b, *wb, QStringLiteral("11,00"));
        // Forgets what was recorded during B's save, so the checks below speak of A alone.
        case_.rec->clear();
        save(*at_.a, *wa, typedAtA);
        const double stored = at_.a->scalar(DbId::Trans, QStringLiteral("select PRECO from PREPRO where REFERENCIA = 'TAB1'")).toDouble();
        // Expected in both rows of data, for different reasons. Untouched, A's 10,12 is not a
        // change, so B's 11 stays; typed, A's 14,00 is refused because the price was 10.1234 when
        // A read it and is 11 now.
        QCOMPARE(stored, 11.0);
        if (typedAtA.isEmpty()) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            return;
        }
        // The field must be called by its label, Preço with its cedilla, and the column's name
        // PRECO must not appear.
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral("Preço")) && !st::said(*case_.rec).contains(QStringLiteral("PRECO")),
                 qPrintable(st::said(*case_.rec)));
    }

    void detailRowDeletedElsewhere_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("034 preços") << QStringLiteral("034");
        QTest::newRow("035 cores") << QStringLiteral("035");
        QTest::newRow("036 tamanhos") << QStringLiteral("036");
    }
    // A product's price, colour or size row on screen at A, deleted at B with its window's
    // delete button; A then changes it (SELECIONA and GRAVA, or the grid's cell) and is told the
    // record is no more, and the row is not made again. A row typed new is still stored.
    void detailRowDeletedElsewhere()
    {
        QFETCH(QString, window);
        ProductKey k;
        QString why;
        QVERIFY2(at_.start(files_,
                           [&](Station& a) {
                               // One row is stored in each of the three tables although a run uses
                               // one window. The seed can then be the same for all three.
                               k = seedProduct7(a, QStringLiteral("CAM1"));
                               const QVariantMap key{{QStringLiteral("R"), k.company}, {QStringLiteral("C"), k.classCode},
                                                     {QStringLiteral("S"), k.seq}};
                               a.exec(DbId::Trans, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) "
                                                                  "values (:R, :C, :S, 'TAB1', 10)"), key);
                               a.exec(DbId::Trans, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, "
                                                                  "SEQUENCIACOR, DESCRICAO) values (:R, :C, :S, 1, 'AZUL')"), key);
                               a.exec(DbId::Trans, QStringLiteral("insert into TAMPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, "
                                                                  "SEQUENCIATAM, TAMANHO) values (:R, :C, :S, 1, 'P')"), key);
                           },
                           &why),
                 qPrintable(why));
        const QString table = window == QLatin1String("034") ? QStringLiteral("PREPRO")
                              : window == QLatin1String("035") ? QStringLiteral("CORPRO")
                                                                : QStringLiteral("TAMPRO");
        // Counts the whole table without a condition, which works because the seed puts a single
        // row in it.
        const auto rows = [&] { return at_.a->scalar(DbId::Trans, QStringLiteral("select count(*) from ") + table).toInt(); };
        // the window's grid of the rows and its delete button
        const auto grid = [&](QWidget& w) -> QTableView* {
            return window == QLatin1String("034")   ? static_cast<TRepForDet034&>(w).DBGrid1
                   : window == QLatin1String("035") ? static_cast<TRepForDet035&>(w).DBGrid100
                                                    : static_cast<TRepForDet036&>(w).DBGrid2;
        };
        // The delete button has the same name in the three classes but is a separate member of
        // each, so the window must be cast to its own class to reach it.
        const auto deleteButton = [&](QWidget& w) -> QPushButton* {
            return window == QLatin1String("034")   ? static_cast<TRepForDet034&>(w).SpeedButton12
                   : window == QLatin1String("035") ? static_cast<TRepForDet035&>(w).SpeedButton12
                                                    : static_cast<TRepForDet036&>(w).SpeedButton12;
        };
        const auto clickRow = [&](QTableView* g) {
            QCOMPARE(g->model()->rowCount(), 1);
            kqtest::pressAndRelease(g->viewport(), g->visualRect(g->model()->index(0, 0)).center());
        };
        std::unique_ptr<QWidget> wa, wb;
        // Both stations stand on the row before it is deleted, so A goes on with a row that is
        // gone from the table but still on its screen.
        QVERIFY(openAtBoth(
            at_, wa, wb,
            [&] { return newDetailWindow(window, k); },
            [&](QWidget& w) { clickRow(grid(w)); }));
        {
            // In the price and colour windows A also loads the row into the fields before B
            // deletes it. The size window has no such step here, since its cell is edited in the
            // grid.
            Acting acting(*at_.a);
            QVERIFY(bringForward(*wa));
            if (window == QLatin1String("034"))
                kqtest::pressAndRelease(static_cast<TRepForDet034&>(*wa).SpeedButton1);
            else if (window == QLatin1String("035"))
                kqtest::pressAndRelease(static_cast<TRepForDet035&>(*wa).SpeedButton1);
        }
        {
            Acting acting(*at_.b);
            QVERIFY(bringForward(*wb));
            clickRow(grid(*wb));
            kqtest::pressAndRelease(deleteButton(*wb));
        }
        // Makes sure that B's button really deleted the row. Otherwise the change at A would
        // simply succeed and the messages checked below would fail for a confusing reason.
        QCOMPARE(rows(), 0);
        // Messages from the deletion do not count; what follows must be said about A's change.
        case_.rec->clear();
        {
            Acting acting(*at_.a);
            QVERIFY(bringForward(*wa));
            if (window == QLatin1String("034")) {
                auto& w = static_cast<TRepForDet034&>(*wa);
                st::typeInto(w.Preco, QStringLiteral("14,00"));
                kqtest::pressAndRelease(w.Grava);
            } else if (window == QLatin1String("035")) {
                auto& w = static_cast<TRepForDet035&>(*wa);
                st::typeInto(w.Descricao, QStringLiteral("VERDE"));
                kqtest::pressAndRelease(w.Grava);
            } else {
                QTableView* g = grid(*wa);
                editCell(g, g->model()->index(0, 1), QStringLiteral("GG"), *case_.rec, false);
            }
        }
        // The expected text comes from the program's own function, so a new wording does not break
        // the test.
        QVERIFY2(case_.rec->contains(RecordGoneElsewhere::text()), qPrintable(st::said(*case_.rec)));
        // A change that found no row to update might be stored as a new one, which would bring the
        // deleted row back. The count must therefore still be 0.
        QCOMPARE(rows(), 0);
        // The last part needs a reference that can be typed, which the price window has. It shows
        // that the guard against making a deleted row again does not stop a row that is really
        // new.
        if (window != QLatin1String("034"))
            return;
        // a reference typed new is stored
        auto& w = static_cast<TRepForDet034&>(*wa);
        {
            Acting acting(*at_.a);
            st::typeInto(w.Referencia, QStringLiteral("TAB2"));
            // Return enters the reference, which takes the window away from the deleted row,
            // before the price is typed.
            QTest::keyClick(w.Referencia, Qt::Key_Return);
            st::typeInto(w.Preco, QStringLiteral("9,00"));
            kqtest::pressAndRelease(w.Grava);
        }
        QCOMPARE(at_.a->scalar(DbId::Trans, QStringLiteral("select PRECO from PREPRO where REFERENCIA = 'TAB2'")).toDouble(), 9.0);
    }

    // The customer window 008 and the product window 032, typed into and GRAVA pressed as a
    // person does at each station: A changes one field and B another, or both the same one.
    void personAtEachStation_data()
    {
        // Gives the columns window, aFirst and sameField that the test fetches: both windows,
        // either order, and one field each or the same one.
        savingOrderRows("window", {QStringLiteral("008"), QStringLiteral("032")});
    }
    void personAtEachStation()
    {
        QFETCH(QString, window);
        QFETCH(bool, aFirst);
        QFETCH(bool, sameField);
        const bool customer = window == QLatin1String("008");
        // X is what A types; B types Y, or X too
        QString columnX, columnY, typedA, typedB, storedA, storedB, captionX;
        // These and the names above are filled in by the seed function below, which runs inside
        // at_.start. They are empty before that call, so nothing may read them earlier;
        // storedValue captures them by reference for the same reason.
        DbId db = DbId::Trans;
        QString table, where;
        const auto seed = [&](Station& a) {
            if (customer) {
                seedCustomer5(a);
                columnX = QStringLiteral("Contato");
                captionX = QStringLiteral("Contato");
                columnY = QStringLiteral("Email");
                typedA = storedA = QStringLiteral("BIA");
                // What B types depends on the field it types into: another contact name when both
                // change that field, an e-mail address when each has its own.
                typedB = storedB = sameField ? QStringLiteral("CAIO") : QStringLiteral("compras@x.com");
                db = DbId::Main;
                table = QStringLiteral("CLIENTE");
                where = QStringLiteral("Codigo = 5");
            } else {
                seedProduct7(a, QStringLiteral("CAM1"), QStringLiteral("CAMISA"), 10, {QStringLiteral("AZUL")}, true);
                columnX = QStringLiteral("PRECO_VENDA");
                captionX = QStringLiteral("Preço");
                columnY = QStringLiteral("DESCRICAO");
                // A number is typed with a comma and read back with a point and no trailing zero:
                // 12,50 becomes 12.5 and 9,90 becomes 9.9. The stored texts are therefore given
                // apart from the typed ones.
                typedA = QStringLiteral("12,50");
                storedA = QStringLiteral("12.5");
                typedB = sameField ? QStringLiteral("9,90") : QStringLiteral("CAMISA LISA");
                storedB = sameField ? QStringLiteral("9.9") : QStringLiteral("CAMISA LISA");
                table = QStringLiteral("PRODUTO");
                where = QStringLiteral("COD_LINHA = 7");
            }
        };
        QString why;
        QVERIFY2(at_.start(files_, seed, &why), qPrintable(why));
        const auto storedValue = [&](const QString& column) {
            return at_.a->scalar(db, QStringLiteral("select %1 from %2 where %3").arg(column, table, where)).toString();
        };
        // The value before a save, used further down to show that the first saver changed it. If
        // it had not, finding no overwrite would prove nothing.
        const QString beforeX = storedValue(columnX);
        const Hand hand = customer ? customerHand() : productHand();
        std::unique_ptr<QWidget> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, hand.make, hand.open));
        const QString columnB = sameField ? columnX : columnY;
        const auto typeAndSave = [&](Station& s, QWidget& w, const QString& column, const QString& text) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            st::typeInto(hand.field(w, column), text);
            kqtest::pressAndRelease(hand.grava(w));
        };
        Station& first = at_.first(aFirst);
        Station& second = at_.second(aFirst);
        QWidget& wFirst = aFirst ? *wa : *wb;
        QWidget& wSecond = aFirst ? *wb : *wa;
        // A goes to X with its own text; B goes to columnB, which is X as well when sameField is
        // set. With B first and the same field in the product window, B stores 9,90 here and A is
        // refused with 12,50 below.
        typeAndSave(first, wFirst, aFirst ? columnX : columnB, aFirst ? typedA : typedB);
        QCOMPARE(hand.refused(wFirst), 0);
        case_.rec->clear();
        typeAndSave(second, wSecond, aFirst ? columnB : columnX, aFirst ? typedB : typedA);
        if (!sameField) {
            QCOMPARE(hand.refused(wSecond), 0);
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(storedValue(columnX), storedA);
            QCOMPARE(storedValue(columnY), storedB);
            return;
        }
        // both changed X: the first saver's value stays, the second is told and keeps its text
        const QString firstValue = aFirst ? storedA : storedB;
        const QString secondTyped = aFirst ? typedB : typedA;
        QCOMPARE(hand.refused(wSecond), 1);
        QVERIFY2(st::toldOnce(*case_.rec, captionX), qPrintable(st::said(*case_.rec)));
        // The search is case sensitive: Contato may appear and CONTATO may not, and PRECO_VENDA
        // must not stand where Preço is meant.
        QVERIFY2(!st::said(*case_.rec).contains(columnX.toUpper()), qPrintable(st::said(*case_.rec)));
        QCOMPARE(storedValue(columnX), firstValue);
        QVERIFY(storedValue(columnX) != beforeX);
        // Compared with the typed text and not the stored one, since the field must be left
        // exactly as the person had it, 9,90 and not 9.9.
        QCOMPARE(hand.field(wSecond, columnX)->text(), secondTyped);
        {
            Acting acting(second);
            QVERIFY(bringForward(wSecond));
            kqtest::pressAndRelease(hand.grava(wSecond));
            QCOMPARE(hand.refused(wSecond), 0);
        }
        // Now the second saver's value, whichever station that is, has replaced the first's.
        QCOMPARE(storedValue(columnX), aFirst ? storedB : storedA);
    }

    // The customer's own rows on the pages and panels of 008 (bank and commercial references,
    // financial sheet, NF-e settings, the note), each changed at both stations as a person
    // does: one field each both stay; the same field, the second saver is told, nothing of its
    // save is stored and what it typed stays, and its next save stores it.
    void customerRowsAtEachStation_data()
    {
        // The names come from subRecordCases(), so a new page there gets its four runs, two orders
        // by same or different field, without a change here.
        savingOrderRows("row", subRecordCases().keys());
    }
    void customerRowsAtEachStation()
    {
        QFETCH(QString, row);
        QFETCH(bool, aFirst);
        QFETCH(bool, sameField);
        const SubRecordCase c = subRecordCases().value(row);
        QString why;
        QVERIFY2(at_.start(files_, [&](Station& a) {
            seedCustomer5(a);
            // The cases with no row yet have an empty seed, and there is no statement to run for
            // them.
            if (!c.seed.isEmpty())
                a.exec(DbId::Main, c.seed);
        }, &why), qPrintable(why));
        const auto stored = [&](const QString& column) {
            // Takes notes stored as bytes as well as plain text, like the member function of the
            // same name, which it hides here because the condition and database differ.
            const QVariant v = at_.a->scalar(DbId::Main, QStringLiteral("select %1 from %2 where %3").arg(column, c.table, c.where));
            return (v.typeId() == QMetaType::QByteArray ? RegistryStore::noteText(v) : v.toString().trimmed()).toUpper();
        };
        const Hand hand = customerHand();
        std::unique_ptr<TRepForDet008> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, [&] { return static_cast<TRepForDet008*>(hand.make()); }, [&](TRepForDet008& w) {
            // The customer first, then the page: the sub-record belongs to the customer on screen,
            // so the second step has nothing to show without the first.
            hand.open(w);
            c.open(w);
        }));
        const auto change = [&](Station& s, TRepForDet008& w, bool isA) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            // A types ALFA into X whatever the run; B types BETA into X or its own text into Y.
            // These window pages give no ErroGra to look at, so the result is judged by the
            // messages and the stored row.
            if (isA)
                st::typeInto(c.field(w, c.columnX), QStringLiteral("ALFA"));
            else if (sameField)
                st::typeInto(c.field(w, c.columnX), QStringLiteral("BETA"));
            else
                st::typeInto(c.field(w, c.columnY), c.typedY);
            kqtest::pressAndRelease(c.save(w));
        };
        if (aFirst)
            change(*at_.a, *wa, true);
        else
            change(*at_.b, *wb, false);
        QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
        // Read after the first save and not before, because in the cases without a seed the row
        // does not exist until then. The refused second save must leave it as it is here.
        const QString beforeY = stored(c.columnY); // as the first stored it
        case_.rec->clear();
        if (aFirst)
            change(*at_.b, *wb, false);
        else
            change(*at_.a, *wa, true);
        if (!sameField) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(c.columnX), QStringLiteral("ALFA"));
            QCOMPARE(stored(c.columnY), c.storedY);
            return;
        }
        const QString firstValue = aFirst ? QStringLiteral("ALFA") : QStringLiteral("BETA");
        const QString secondValue = aFirst ? QStringLiteral("BETA") : QStringLiteral("ALFA");
        Station& second = at_.second(aFirst);
        TRepForDet008& wSecond = aFirst ? *wb : *wa;
        // the field named by its caption, never by its column
        const QString caption = c.captionX.isEmpty() ? FormWidgets::captionOf(c.field(wSecond, c.columnX)) : c.captionX;
        QVERIFY2(!caption.isEmpty(), qPrintable(c.columnX));
        // The caption is looked for between a colon and a dash, as the refusal writes it. Without
        // these marks a short caption could be found by chance inside another word of the message.
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral(": %1 - ").arg(caption)), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(c.columnX), firstValue);
        QCOMPARE(stored(c.columnY), beforeY);
        QCOMPARE(st::shown(c.field(wSecond, c.columnX)).toUpper(), secondValue);
        {
            Acting acting(second);
            QVERIFY(bringForward(wSecond));
            // Emptied so that the next check covers the repeated save alone; the earlier refusal
            // would otherwise still be in the record.
            case_.rec->clear();
            kqtest::pressAndRelease(c.save(wSecond));
        }
        QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(c.columnX), secondValue);
    }

    // The customer's own rows on the pages of 008 stored in every other shape their fields show
    // alike (a CPF or postal code without its mask, amounts of four places, other case with a
    // trailing blank): B changes Y, A changes X, each with the page's save. Nobody is told, both
    // changes are kept and every field neither station typed into keeps its stored value.
    void subRecordShapesAtEachStation_data() { eachSavingFirst("row", subRecordShapeCases().keys()); }
    // Like customerRowsAtEachStation for different fields, but on a row whose stored forms differ
    // from what the page shows, and with a comparison of the columns nobody typed into.
    void subRecordShapesAtEachStation()
    {
        QFETCH(QString, row);
        QFETCH(bool, aFirst);
        const SubRecordShapeCase shape = subRecordShapeCases().value(row);
        // The shape case gives the seed and the typed texts, while the page case gives the table,
        // the condition and the means to work the page. The page's own seed is not used.
        const SubRecordCase c = subRecordCases().value(shape.page);
        QVariantMap shaped;
        QString why;
        QVERIFY2(at_.start(files_,
                           [&](Station& a) {
                               seedCustomer5(a);
                               a.exec(DbId::Main, shape.seed);
                               // The condition is built on CodCli and, for the numbered rows, on
                               // Seq, so these keep their values. Seq is passed for the other
                               // pages too, although their seeds have no such column.
                               shaped = reshapeRecord(a, DbId::Main, c.table, c.where,
                                                      {QStringLiteral("CodCli"), QStringLiteral("Seq")});
                           },
                           &why),
                 qPrintable(why));
        // Proves that the columns this case is about were put into another shape. The name is
        // accepted in capitals or as written.
        for (const QString& column : shape.reshaped)
            QVERIFY2(shaped.contains(column.toUpper()) || shaped.contains(column), qPrintable(column));
        const auto stored = [&](const QString& column) {
            return at_.a->scalar(DbId::Main, QStringLiteral("select %1 from %2 where %3").arg(column, c.table, c.where))
                .toString()
                .trimmed()
                .toUpper();
        };
        const Hand hand = customerHand();
        std::unique_ptr<TRepForDet008> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, [&] { return static_cast<TRepForDet008*>(hand.make()); }, [&](TRepForDet008& w) {
            hand.open(w);
            c.open(w);
        }));
        const auto typeAndSave = [&](Station& s, TRepForDet008& w, const QString& column, const QString& text) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            st::typeInto(c.field(w, column), text);
            kqtest::pressAndRelease(c.save(w));
        };
        inTurn(aFirst, [&] { typeAndSave(*at_.a, *wa, shape.columnX, shape.typedX); },
               [&] { typeAndSave(*at_.b, *wb, shape.columnY, shape.typedY); });
        QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(shape.columnX), shape.storedX);
        QCOMPARE(stored(shape.columnY), shape.storedY);
        // Everything but the two typed columns must still hold the reshaped value, even though the
        // page was saved twice with its fields showing something else.
        const QStringList lost = rewritten(*at_.a, DbId::Main, c.table, c.where, shaped, {shape.columnX, shape.columnY});
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
    }

    // The customer's debts panel of 008 at both stations, a cell of the instalment corrected in
    // its grid at each: cells apart both stay; the same cell, the second is refused and told,
    // and typing the cell again stores it.
    void customerDebtCellAtEachStation_data()
    {
        // With no case column to add, the rows differ just in the order of saving and in whether
        // both change the same cell.
        savingOrderRows();
    }
    void customerDebtCellAtEachStation()
    {
        QFETCH(bool, aFirst);
        QFETCH(bool, sameField);
        QString why;
        QVERIFY2(at_.start(files_, [](Station& a) {
            seedCustomer5(a);
            // The customer lies in the main database, while the company and the debt lie in the
            // transaction database; the debt refers to customer 5 through CodCli.
            a.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (1, 'FABRICA')"));
            a.exec(DbId::Trans,
                   QStringLiteral("insert into DEBCLI (Representada, Seq, DataVencimento, Valor, NrPedido, Situacao, SaldoPedido, "
                                  "CodCli, CodVen, Tipo, NF, Documento) values (1, 1, '2024-01-10', 10, 1, 0, 0, 5, 0, 0, '100', 'DOC')"));
        }, &why), qPrintable(why));
        const Hand hand = customerHand();
        std::unique_ptr<TRepForDet008> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, [&] { return static_cast<TRepForDet008*>(hand.make()); }, [&](TRepForDet008& w) {
            hand.open(w);
            kqtest::pressAndRelease(w.DebCli);
            // Row 0 is edited below, so the panel must list the seeded instalment and no other.
            QCOMPARE(w.TelaDebCli->model()->rowCount(), 1);
        }));
        const auto correct = [&](Station& s, TRepForDet008& w, const QString& column, const QString& text) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            QTableView* grid = w.TelaDebCli->DBGridDebCli;
            // The column is found by its field name in the panel's own list, so a changed order of
            // columns does not send the text into another cell. The name must be in that list; a
            // name not found would give an index of -1.
            editCell(grid, grid->model()->index(0, int(CustomerDebts::gridFields().indexOf(column))), text, *case_.rec, false);
        };
        // The two edits are named so that the second one can be repeated after the refusal,
        // exactly as it was made.
        const auto aEdits = [&] { correct(*at_.a, *wa, QStringLiteral("DOCUMENTO"), QStringLiteral("ALFA")); };
        const auto bEdits = [&] {
            correct(*at_.b, *wb, sameField ? QStringLiteral("DOCUMENTO") : QStringLiteral("NF"),
                    sameField ? QStringLiteral("BETA") : QStringLiteral("200"));
        };
        inTurn(aFirst, aEdits, bEdits);
        const auto stored = [&](const QString& column) {
            return at_.a->scalar(DbId::Trans, QStringLiteral("select %1 from DEBCLI where Representada = 1 and Seq = 1").arg(column))
                .toString()
                .trimmed();
        };
        if (!sameField) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(QStringLiteral("DOCUMENTO")), QStringLiteral("ALFA"));
            QCOMPARE(stored(QStringLiteral("NF")), QStringLiteral("200"));
            return;
        }
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral("DOCUMENTO")), qPrintable(st::said(*case_.rec)));
        // The first saver's document stays. The other column, NF, must still have the seeded 100,
        // because in this run nobody types into it.
        QCOMPARE(stored(QStringLiteral("DOCUMENTO")), aFirst ? QStringLiteral("ALFA") : QStringLiteral("BETA"));
        QCOMPARE(stored(QStringLiteral("NF")), QStringLiteral("100"));
        // the refused grid shows what the first stored; the cell typed again is stored
        if (aFirst)
            bEdits();
        else
            aEdits();
        // The messages were not cleared between the attempts, so a count of 1 means the first
        // refusal is still the only one and the repeated edit was accepted.
        QCOMPARE(st::toldChanged(*case_.rec).size(), 1);
        QCOMPARE(stored(QStringLiteral("DOCUMENTO")), aFirst ? QStringLiteral("BETA") : QStringLiteral("ALFA"));
    }

    // A product's price, size and colour rows, changed at both stations through the stores
    // their windows and grids use: one field each both stay; the same field, the second is told.
    void productDetailsAtEachStation_data()
    {
        // The names from detailCases() are combined with either order and with the same or
        // different fields, as for the customer's rows.
        savingOrderRows("detail", detailCases().keys());
    }
    void productDetailsAtEachStation()
    {
        QFETCH(QString, detail);
        QFETCH(bool, aFirst);
        QFETCH(bool, sameField);
        const DetailCase c = detailCases().value(detail);
        ProductKey k;
        const bool priceTable = c.table == QLatin1String("PREPRO");
        // The price table names the product's key columns differently from the size and colour
        // tables, so the condition is put together from the right names. It starts with a blank
        // because it is appended directly to the table name. Column names cannot be bound as
        // parameters; the values can, and are.
        const QString where = QStringLiteral(" where %1 = :R and %2 = :C and %3 = :S and %4 = :N")
                                  .arg(priceTable ? QStringLiteral("LINHA") : QStringLiteral("CODIGOFORNECEDOR"),
                                       priceTable ? QStringLiteral("CLASSE") : QStringLiteral("CODIGOCLASSE"),
                                       priceTable ? QStringLiteral("SEQ") : QStringLiteral("SEQUENCIA"), c.number);
        QVariantMap keyParams;
        const auto seed = [&](Station& a) {
            // The key and its parameters are known only once the product has been stored, so they
            // are set here and used after at_.start has returned.
            k = seedProduct7(a, QStringLiteral("CAM1"));
            keyParams = {{QStringLiteral("R"), k.company}, {QStringLiteral("C"), k.classCode}, {QStringLiteral("S"), k.seq}};
            a.exec(DbId::Trans, c.seed, keyParams);
        };
        QString why;
        QVERIFY2(at_.start(files_, seed, &why), qPrintable(why));
        // each station reads the row as its window would show it
        QVariantMap byNumber = keyParams;
        byNumber.insert(QStringLiteral("N"), c.numberValue);
        // Reads the row through the station's own connection and returns its columns under names
        // in capitals, since the edits look them up that way. No row gives an empty map.
        const auto rowAt = [&](Station& s) {
            QSqlQuery q = Sql::exec(s.dm.db(DbId::Trans), QStringLiteral("select * from ") + c.table + where, byNumber);
            QVariantMap out;
            if (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    out.insert(q.record().fieldName(i).toUpper(), q.value(i));
            return out;
        };
        // Both pictures are taken before either edit. They stand for the two windows on screen, so
        // the second editor compares with values that the first has since changed.
        const QVariantMap shownA = rowAt(*at_.a), shownB = rowAt(*at_.b);
        const bool second = !sameField && !c.columnY.isEmpty();
        const auto bEdits = [&] {
            // B does one of three things: types into its own field, types into A's field, or, when
            // the row has one field to offer, sends back the value it was shown. In the last case
            // a colour read as AZUL is sent as AZUL after A stored VERDE, and VERDE must remain.
            return second ? c.edit(*at_.b, k, shownB, c.columnY, c.typedY) : c.edit(*at_.b, k, shownB, c.columnX, sameField ? c.typedB : shownB.value(c.columnX).toString());
        };
        // The first edit's answer is put into a variable before the second is made. In a plain sum
        // of two calls C++ does not fix which is evaluated first, and the order of saving is
        // exactly what the run is about.
        const QString told = aFirst ? [&] { const QString r = c.edit(*at_.a, k, shownA, c.columnX, c.typedA); return r + bEdits(); }()
                                    : [&] { const QString r = bEdits(); return r + c.edit(*at_.a, k, shownA, c.columnX, c.typedA); }();
        const auto stored = [&](const QString& column) {
            const QVariant v = at_.a->scalar(DbId::Trans, QStringLiteral("select %1 from %2").arg(column, c.table) + where, byNumber);
            // A number is turned into text without trailing zeros, so a price stored as 12.00 is
            // compared as 12.
            return v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed();
        };
        if (!sameField) {
            QVERIFY2(told.isEmpty(), qPrintable(told));
            QCOMPARE(stored(c.columnX), c.storedA);
            if (second)
                QCOMPARE(stored(c.columnY), c.storedY);
            return;
        }
        // The refusal must open with the agreed wording and name the column. At this level no
        // label is at hand, so the column's name is what the text contains.
        QVERIFY2(told.trimmed().startsWith(kChangedElsewhere) && told.contains(c.columnX), qPrintable(told));
        QCOMPARE(stored(c.columnX), aFirst ? c.storedA : c.storedB);
    }

    void detailShapesAtEachStation_data() { eachSavingFirst("detail", detailShapeCases().keys()); }
    // A product's price, colour and size rows stored in every other shape their windows show
    // alike, changed at each station as a person does (the grid's cell, or SELECIONA and GRAVA):
    // one field each, or one only and the other saved as shown, both stay and nobody is told;
    // every column neither changed keeps its stored value. Where both changed one field, the
    // second saver is told it by its caption and the first's value stays.
    void detailShapesAtEachStation()
    {
        QFETCH(QString, detail);
        QFETCH(bool, aFirst);
        const DetailShapeCase c = detailShapeCases().value(detail);
        ProductKey k;
        QVariantMap shaped;
        QString where;
        QString why;
        QVERIFY2(at_.start(files_,
                           [&](Station& a) {
                               k = seedProduct7(a, QStringLiteral("CAM1"));
                               const QVariantMap key{{QStringLiteral("R"), k.company}, {QStringLiteral("C"), k.classCode},
                                                     {QStringLiteral("S"), k.seq}};
                               // The product's key is bound as parameters in the seed, while the
                               // condition below is plain text with the numbers written in,
                               // because it is handed to functions that take a finished condition.
                               a.exec(DbId::Trans, c.seed, key);
                               where = QStringLiteral("%1 = %2 and %3 = %4 and %5 = %6")
                                           .arg(c.keep.at(0)).arg(k.company).arg(c.keep.at(1)).arg(k.classCode)
                                           .arg(c.keep.at(2)).arg(k.seq);
                               // All the key columns are kept, including the row's own, so the row
                               // is still found by the condition and by the windows.
                               shaped = reshapeRecord(a, DbId::Trans, c.table, where, c.keep);
                           },
                           &why),
                 qPrintable(why));
        // If the changed column had kept its plain form, the case would not show that a different
        // shape is not mistaken for a change made elsewhere.
        for (const QString& column : c.storedAfter.keys())
            QVERIFY2(shaped.contains(column), qPrintable(column));
        std::unique_ptr<QWidget> wa, wb;
        QVERIFY(openAtBoth(
            at_, wa, wb,
            [&] { return newDetailWindow(c.window, k); },
            [&](QWidget& w) {
                // each stands on the row in its grid before either changes it
                QTableView* g = detailGrid(w, c.window);
                // Being on the row before the first change means that both stations have read it
                // in its old state.
                QCOMPARE(g->model()->rowCount(), 1);
                kqtest::pressAndRelease(g->viewport(), g->visualRect(g->model()->index(0, 0)).center());
            }));
        const auto act = [&](Station& s, QWidget& w, const std::function<void(QWidget&, const MessageRecorder&)>& step) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            step(w, *case_.rec);
        };
        // The third function is run between the two stations' steps and checks that the first
        // saver was told nothing. It is put there since a case with a clash expects a message
        // after the second step.
        inTurn(aFirst, [&] { act(*at_.a, *wa, c.atA); }, [&] { act(*at_.b, *wb, c.atB); },
               [&] {
                   QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
               });
        // A failed check inside a lambda returns from the lambda alone, so the test would carry on
        // with a wrong state. This stops it and leaves the first failure as the one reported.
        if (QTest::currentTestFailed())
            return;
        if (c.toldCaption.isEmpty())
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
        else
            QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral(": %1 - ").arg(c.toldCaption)), qPrintable(st::said(*case_.rec)));
        // The second table of results applies when B saves first and the case has one. In the case
        // of two colours that gives ROSA instead of VERDE; cases without a clash have the same
        // result in both orders.
        const QMap<QString, QString> expected = !aFirst && !c.storedBFirst.isEmpty() ? c.storedBFirst : c.storedAfter;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QVariant v = at_.a->scalar(DbId::Trans, QStringLiteral("select %1 from %2 where %3").arg(it.key(), c.table, where));
            QCOMPARE(v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed(), it.value());
        }
        // The keys of storedAfter name the changed columns for both orders, since a case changes
        // the same columns whichever station goes first.
        const QStringList lost = rewritten(*at_.a, DbId::Trans, c.table, where, shaped, c.storedAfter.keys());
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
    }

    // The dated discount of a product in 032 ("+ controle"), stored with a discount of four
    // places, at both stations: A types the limit date, B the discount (or the date too), each
    // pressing "Gravar". Apart, both stay and the discount's shape is kept; the same field, the
    // second is told it by its caption, and its next "Gravar" stores what it typed.
    void datedDiscountAtEachStation_data() { savingOrderRows(); }
    void datedDiscountAtEachStation()
    {
        QFETCH(bool, aFirst);
        QFETCH(bool, sameField);
        QVariantMap shaped;
        const QString where = QStringLiteral("ID = 1");
        std::unique_ptr<TRepForDet032> wa, wb;
        // The row is reshaped inside the seeding, after it was inserted. The keys ID, CODREP and
        // CODPRO keep their values, or the panel would not find the row of this product.
        QVERIFY(openDatedDiscount(true, wa, wb, [&](Station& a) {
            shaped = reshapeRecord(a, DbId::Trans, QStringLiteral("ProDesDat"), where,
                                   {QStringLiteral("ID"), QStringLiteral("CODREP"), QStringLiteral("CODPRO")});
        }));
        // The test rests on a discount stored with more places than its field shows, so it must be
        // among the reshaped columns.
        QVERIFY(shaped.contains(QStringLiteral("DESCONTO")));
        const auto typeAndSave = [&](Station& s, TRepForDet032& w, QLineEdit* field, const QString& text) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            st::typeInto(field, text);
            kqtest::pressAndRelease(w.Gravar);
        };
        // The date is typed as digits alone and the field's mask sets the slashes: 31012025 is
        // 31/01/2025. B types either the discount, 7,5, or another date into the same field as A.
        inTurn(aFirst, [&] { typeAndSave(*at_.a, *wa, wa->DatLim, QStringLiteral("31012025")); },
               [&] { typeAndSave(*at_.b, *wb, sameField ? wb->DatLim : wb->DesApl, sameField ? QStringLiteral("28022025") : QStringLiteral("7,5")); },
               [&] { QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec))); });
        if (QTest::currentTestFailed())
            return;
        const auto stored = [&](const QString& column) {
            return at_.a->scalar(DbId::Trans, QStringLiteral("select %1 from ProDesDat where %2").arg(column, where));
        };
        if (!sameField) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(QStringLiteral("DATLIM")).toDate(), QDate(2025, 1, 31));
            QCOMPARE(stored(QStringLiteral("DESCONTO")).toDouble(), 7.5);
            const QStringList lost = rewritten(*at_.a, DbId::Trans, QStringLiteral("ProDesDat"), where, shaped,
                                               {QStringLiteral("DATLIM"), QStringLiteral("DESCONTO")});
            QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QStringLiteral("; "))));
            return;
        }
        TRepForDet032& second = aFirst ? *wb : *wa;
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral(": %1 - ").arg(FormWidgets::captionOf(second.DatLim))),
                 qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(QStringLiteral("DATLIM")).toDate(), aFirst ? QDate(2025, 1, 31) : QDate(2025, 2, 28));
        // In this run nobody typed a discount, so it must still have its reshaped value after one
        // accepted and one refused save of the panel.
        QVERIFY(storedAsGiven(stored(QStringLiteral("DESCONTO")), shaped.value(QStringLiteral("DESCONTO"))));
        {
            Acting acting(aFirst ? *at_.b : *at_.a);
            QVERIFY(bringForward(second));
            // Gravar is pressed without typing again, so the date stored next is the one that
            // stayed in the second panel after the refusal.
            kqtest::pressAndRelease(second.Gravar);
        }
        QCOMPARE(stored(QStringLiteral("DATLIM")).toDate(), aFirst ? QDate(2025, 2, 28) : QDate(2025, 1, 31));
    }

    // A product's price, colour or size row on screen at both stations (chosen with SELECIONA,
    // or stood on in the grid); both change one field, the second saver is told and stores
    // nothing. Saving again what it typed (GRAVA, or the cell typed again) stores it, told no more.
    void detailSavedAgainAfterRefusal_data() { eachSavingFirst("detail", savedAgainCases().keys()); }
    void detailSavedAgainAfterRefusal()
    {
        QFETCH(QString, detail);
        QFETCH(bool, aFirst);
        const SavedAgainCase c = savedAgainCases().value(detail);
        ProductKey k;
        QString why;
        QVERIFY2(at_.start(files_,
                           [&](Station& a) {
                               k = seedProduct7(a, QStringLiteral("CAM1"));
                               a.exec(DbId::Trans, c.seed,
                                      {{QStringLiteral("R"), k.company}, {QStringLiteral("C"), k.classCode}, {QStringLiteral("S"), k.seq}});
                           },
                           &why),
                 qPrintable(why));
        // The row is chosen at both stations before the first save. For prices and colours it is
        // loaded into the fields as well; for sizes standing on it in the grid is enough.
        std::unique_ptr<QWidget> wa, wb;
        QVERIFY(openAtBoth(
            at_, wa, wb,
            [&] { return newDetailWindow(c.window, k); },
            [&](QWidget& w) {
                QTableView* g = detailGrid(w, c.window);
                QCOMPARE(g->model()->rowCount(), 1);
                kqtest::pressAndRelease(g->viewport(), g->visualRect(g->model()->index(0, 0)).center());
                if (c.window == QLatin1String("034"))
                    kqtest::pressAndRelease(static_cast<TRepForDet034&>(w).SpeedButton1);
                else if (c.window == QLatin1String("035"))
                    kqtest::pressAndRelease(static_cast<TRepForDet035&>(w).SpeedButton1);
            }));
        Station& first = at_.first(aFirst);
        Station& second = at_.second(aFirst);
        QWidget& wFirst = aFirst ? *wa : *wb;
        QWidget& wSecond = aFirst ? *wb : *wa;
        const auto act = [&](Station& s, QWidget& w, const std::function<void(QWidget&, const MessageRecorder&, const QString&)>& step,
                             const QString& text) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            step(w, *case_.rec, text);
        };
        const auto stored = [&] {
            // Read without a condition, as the table holds the one seeded row.
            const QVariant v = at_.a->scalar(DbId::Trans, QStringLiteral("select %1 from %2").arg(c.column, c.table));
            return v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString().trimmed();
        };
        act(first, wFirst, c.save, c.typedFirst);
        QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(), c.storedFirst);
        act(second, wSecond, c.save, c.typedSecond);
        // The text of the refusal depends on where the typing was done: a grid may name the
        // column, a form names its label. Either the column or the dash of the usual wording is
        // accepted, since the exact caption is checked in detailShapesAtEachStation.
        QVERIFY2(st::toldOnce(*case_.rec, c.column) || st::toldOnce(*case_.rec, QStringLiteral(" - ")),
                 qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(), c.storedFirst);
        act(second, wSecond, c.again, c.typedSecond);
        QVERIFY2(st::toldChanged(*case_.rec).size() == 1, qPrintable(st::said(*case_.rec))); // the first refusal only
        QCOMPARE(stored(), c.storedSecond);
        // The repeated save must change the row that is there. A second row would mean that the
        // refused text had been stored as a new one.
        QCOMPARE(at_.a->scalar(DbId::Trans, QStringLiteral("select count(*) from ") + c.table).toInt(), 1);
    }

    // The colour registry 026 at both stations, company 1's colours listed: each types over the
    // list's description cell. The second is told; the list then shows the row as stored, and
    // typing the cell again stores it.
    void colourListCellSavedAgainAfterRefusal_data()
    {
        QTest::addColumn<bool>("aFirst");
        QTest::newRow("A grava primeiro") << true;
        QTest::newRow("B grava primeiro") << false;
    }
    void colourListCellSavedAgainAfterRefusal()
    {
        QFETCH(bool, aFirst);
        // Borrows the seed, database and maker of the colour window's case but not its open step,
        // because here the row is edited in the list and is not to be loaded into the fields.
        const WindowCase c = windowCases().value(QStringLiteral("026 cores"));
        QVERIFY(startStations(c.seed, c.db));
        std::unique_ptr<RegistryWindow> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, c.make, [&](RegistryWindow& w) {
            auto& colours = static_cast<TRepForDet026&>(w);
            st::typeInto(colours.Rep, QStringLiteral("1"));
            QTest::keyClick(colours.Rep, Qt::Key_Return);
            QCOMPARE(colours.gridModel()->rowCount(), 1);
        }));
        const auto typeCell = [&](Station& s, RegistryWindow& w, const QString& text) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            QTableView* list = kqtest::registryList(w);
            const QList<SharedQueryModel::Column>& columns = static_cast<TRepForDet026&>(w).gridModel()->columns();
            int column = 0;
            // Searches the list's columns for the description by field name, ignoring case. If it
            // is missing the loop ends with column equal to the number of columns, which the
            // QVERIFY below catches.
            while (column < columns.size() && columns.at(column).field.compare(QLatin1String("DESCRICAO"), Qt::CaseInsensitive) != 0)
                ++column;
            QVERIFY(column < columns.size());
            editCell(list, list->model()->index(0, column), text, *case_.rec, false);
        };
        RegistryWindow& wSecond = aFirst ? *wb : *wa;
        typeCell(at_.first(aFirst), aFirst ? *wa : *wb, QStringLiteral("VERDE"));
        typeCell(at_.second(aFirst), wSecond, QStringLiteral("ROSA"));
        // The beginning of the word is enough, as it is the same in the column's name and in a
        // heading written with accents.
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral("DESCRI")), qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(c, QStringLiteral("DESCRICAO")), QStringLiteral("VERDE"));
        // The text is typed anew because the refused cell has gone back to the stored VERDE. The
        // list now knows that value, so ROSA is no longer a clash.
        typeCell(at_.second(aFirst), wSecond, QStringLiteral("ROSA"));
        QCOMPARE(st::toldChanged(*case_.rec).size(), 1);
        QCOMPARE(stored(c, QStringLiteral("DESCRICAO")), QStringLiteral("ROSA"));
    }

    // The price window 034 at both stations on a reference the product has no price for: each
    // types it and a price. The second GRAVA finds the first's row: the same price, nobody is
    // told; another, it is told by the field's caption, and its next GRAVA stores its price.
    void newPriceReferenceAtBothStations_data()
    {
        QTest::addColumn<bool>("samePrice");
        QTest::addColumn<bool>("aFirst");
        for (bool same : {false, true})
            for (bool aFirst : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(same ? QStringLiteral("mesmo preço") : QStringLiteral("outro preço"),
                                                                      aFirst ? QStringLiteral("A grava primeiro")
                                                                             : QStringLiteral("B grava primeiro"))))
                    << same << aFirst;
    }
    void newPriceReferenceAtBothStations()
    {
        QFETCH(bool, samePrice);
        QFETCH(bool, aFirst);
        ProductKey k;
        QString why;
        // A product without a price row, so both stations start from nothing and the first GRAVA
        // creates the row that the second runs into.
        QVERIFY2(at_.start(files_, [&](Station& a) { k = seedProduct7(a, QStringLiteral("CAM1")); }, &why), qPrintable(why));
        std::unique_ptr<TRepForDet034> wa, wb;
        QVERIFY(openAtBoth(
            at_, wa, wb,
            [&] { return static_cast<TRepForDet034*>(newDetailWindow(QStringLiteral("034"), k)); },
            [&](TRepForDet034& w) {
                QCOMPARE(w.DBGrid1->model()->rowCount(), 0);
                st::typeInto(w.Referencia, QStringLiteral("TAB2"));
                // Return enters the reference. The empty price after it shows that the window
                // found none for TAB2 and is ready for a new one.
                QTest::keyClick(w.Referencia, Qt::Key_Return);
                QVERIFY(w.Preco->text().isEmpty());
            }));
        // With the same price both stations agree on the outcome, so the second save has nothing
        // to complain about; with 15,00 against 12,00 they do not.
        const QString typedFirst = QStringLiteral("12,00"), typedSecond = samePrice ? typedFirst : QStringLiteral("15,00");
        const auto save = &pricedAndSaved;
        const auto stored = [&] {
            return at_.a->scalar(DbId::Trans, QStringLiteral("select PRECO from PREPRO where REFERENCIA = 'TAB2'")).toDouble();
        };
        TRepForDet034& wSecond = aFirst ? *wb : *wa;
        save(at_.first(aFirst), aFirst ? *wa : *wb, typedFirst);
        save(at_.second(aFirst), wSecond, typedSecond);
        // One row must result, not two for the same reference, whether the second saver agreed or
        // was refused.
        QCOMPARE(at_.a->scalar(DbId::Trans, QStringLiteral("select count(*) from PREPRO")).toInt(), 1);
        QCOMPARE(stored(), 12.0);
        if (samePrice) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            return;
        }
        QVERIFY2(st::toldOnce(*case_.rec, FormWidgets::captionOf(wSecond.Preco)), qPrintable(st::said(*case_.rec)));
        QCOMPARE(wSecond.Preco->text(), typedSecond); // what it typed stays
        // An empty text makes pricedAndSaved press GRAVA without typing, so the 15,00 stored
        // afterwards is the one left in the field by the refusal.
        save(at_.second(aFirst), wSecond, {});
        QCOMPARE(st::toldChanged(*case_.rec).size(), 1);
        QCOMPARE(stored(), 15.0);
    }

    // The dated discount panel of 032 ("+ controle") opened at both stations on a product that
    // has none: A types the limit date, B the discount (or the date too), each pressing "Gravar".
    // The second finds the first's row and is merged against the empty one it showed: apart,
    // both stay; the same field, the second is told by its caption and its next "Gravar" stores it.
    void datedDiscountNoneAtEitherStation_data() { savingOrderRows(); }
    void datedDiscountNoneAtEitherStation()
    {
        QFETCH(bool, aFirst);
        QFETCH(bool, sameField);
        std::unique_ptr<TRepForDet032> wa, wb;
        // Without a row the panel opens with an empty date, which openDatedDiscount checks at both
        // stations.
        QVERIFY(openDatedDiscount(false, wa, wb));
        const auto typeAndSave = [&](Station& s, TRepForDet032& w, QLineEdit* field, const QString& text) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            // A null field means pressing Gravar on what the panel already shows; the second
            // attempt near the end of the test uses that.
            if (field)
                st::typeInto(field, text);
            kqtest::pressAndRelease(w.Gravar);
        };
        inTurn(aFirst, [&] { typeAndSave(*at_.a, *wa, wa->DatLim, QStringLiteral("31012025")); },
               [&] { typeAndSave(*at_.b, *wb, sameField ? wb->DatLim : wb->DesApl, sameField ? QStringLiteral("28022025") : QStringLiteral("7,5")); },
               [&] { QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec))); });
        if (QTest::currentTestFailed())
            return;
        // The second save must join the row that the first one made and not add another for the
        // same product.
        QCOMPARE(at_.a->scalar(DbId::Trans, QStringLiteral("select count(*) from ProDesDat")).toInt(), 1);
        const auto stored = [&](const QString& column) {
            return at_.a->scalar(DbId::Trans, QStringLiteral("select %1 from ProDesDat").arg(column));
        };
        if (!sameField) {
            // Merged against an empty row, each station has changed just what it typed: A the date
            // and B the discount. The other field, empty on its own screen, must not erase what
            // the first saver stored.
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(QStringLiteral("DATLIM")).toDate(), QDate(2025, 1, 31));
            QCOMPARE(stored(QStringLiteral("DESCONTO")).toDouble(), 7.5);
            return;
        }
        TRepForDet032& second = aFirst ? *wb : *wa;
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral(": %1 - ").arg(FormWidgets::captionOf(second.DatLim))),
                 qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(QStringLiteral("DATLIM")).toDate(), aFirst ? QDate(2025, 1, 31) : QDate(2025, 2, 28));
        typeAndSave(aFirst ? *at_.b : *at_.a, second, nullptr, {});
        QCOMPARE(st::toldChanged(*case_.rec).size(), 1);
        QCOMPARE(stored(QStringLiteral("DATLIM")).toDate(), aFirst ? QDate(2025, 2, 28) : QDate(2025, 1, 31));
        // No station typed a discount in this run. It has to stay null after three saves, and not
        // turn into 0 because an empty field was saved.
        QVERIFY(stored(QStringLiteral("DESCONTO")).isNull());
    }

    // The dated discount panel of 032 open at B on the product's row 1, which another station
    // replaces meanwhile by row 2 (limit 31/03/2025, `other` discount). B types the discount and
    // presses "Gravar": merged as a row both made, row 2's limit stays; another discount there,
    // B is told by the caption and its next "Gravar" stores what it typed.
    void datedDiscountShownRowReplaced_data()
    {
        // The discount in the replacing row: null, which leaves room for what B types, or 9, which
        // clashes with it.
        QTest::addColumn<QVariant>("other");
        QTest::newRow("sem desconto") << QVariant();
        QTest::newRow("outro desconto") << QVariant(9);
    }
    void datedDiscountShownRowReplaced()
    {
        QFETCH(QVariant, other);
        std::unique_ptr<TRepForDet032> wa, wb;
        QVERIFY(openDatedDiscount(true, wa, wb));
        // The replacement is made by plain statements through A's connection while B's panel still
        // shows row 1. A's window is open too but takes no part. The new row has another ID, so B
        // cannot find its row by number and has to meet the product's row instead.
        at_.a->exec(DbId::Trans, QStringLiteral("delete from ProDesDat where ID = 1"));
        // The value is written into the statement as text, so an absent one must be spelled as
        // null.
        at_.a->exec(DbId::Trans, QStringLiteral("insert into ProDesDat (ID, CODREP, DESCONTO, DATLIM, CODPRO) "
                                                "values (2, 7, %1, '2025-03-31', 'CAM1')")
                                     .arg(other.isNull() ? QStringLiteral("null") : other.toString()));
        const auto save = [&](const QString& text) {
            Acting acting(*at_.b);
            QVERIFY(bringForward(*wb));
            if (!text.isEmpty())
                st::typeInto(wb->DesApl, text);
            kqtest::pressAndRelease(wb->Gravar);
        };
        const auto stored = [&](const QString& column) {
            return at_.a->scalar(DbId::Trans, QStringLiteral("select %1 from ProDesDat").arg(column));
        };
        // B was shown a discount of 5 and a limit of 31/12/2024 and types just the discount.
        // Against a row with no discount the 7,5 goes in; against one with 9 it is refused and 9
        // stays.
        save(QStringLiteral("7,5"));
        QCOMPARE(at_.a->scalar(DbId::Trans, QStringLiteral("select count(*) from ProDesDat")).toInt(), 1);
        // The limit is that of row 2 in both runs. The older date still on B's screen was not
        // typed there, so it must not be written over the new one.
        QCOMPARE(stored(QStringLiteral("DATLIM")).toDate(), QDate(2025, 3, 31));
        if (other.isNull()) {
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QCOMPARE(stored(QStringLiteral("DESCONTO")).toDouble(), 7.5);
            return;
        }
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral(": %1 - ").arg(FormWidgets::captionOf(wb->DesApl))),
                 qPrintable(st::said(*case_.rec)));
        QCOMPARE(stored(QStringLiteral("DESCONTO")).toDouble(), 9.0);
        // Saves again with nothing typed. B has now been told of the 9, so its 7,5 replaces it,
        // while the limit of row 2 is still left alone.
        save({});
        QCOMPARE(st::toldChanged(*case_.rec).size(), 1);
        QCOMPARE(stored(QStringLiteral("DESCONTO")).toDouble(), 7.5);
        QCOMPARE(stored(QStringLiteral("DATLIM")).toDate(), QDate(2025, 3, 31));
    }

    // The agency record 021 at two stations: each ticks a box of "Configurações" (the switches
    // of the record's parameter string) and presses GRAVA. Boxes apart: both stay on; the same
    // box: on, nothing to tell. Where the record's fields clash the second saver is told and its
    // box is stored no more than its fields, until its next GRAVA.
    void agencySwitchesAtEachStation_data()
    {
        // The kind is compared with these texts in the test, so they have to be changed in both
        // places together.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("aFirst");
        for (const char* k : {"caixas diferentes", "mesma caixa", "campo em conflito"})
            for (bool aFirst : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(k), aFirst ? QStringLiteral("A grava primeiro")
                                                                                             : QStringLiteral("B grava primeiro"))))
                    << QString::fromLatin1(k) << aFirst;
    }
    void agencySwitchesAtEachStation()
    {
        QFETCH(QString, kind);
        QFETCH(bool, aFirst);
        QVERIFY(startStations({QStringLiteral("insert into USUARIO (CODIGO, NOME, EMAIL) values (1, 'AGENCIA', 'a@g.com')")},
                              DbId::Trans));
        std::unique_ptr<TRepForDet021> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, [&] { return new TRepForDet021; }, [&](TRepForDet021& w) {
            typedCode(w);
            QCOMPARE(w.Cod, 1);
        }));
        // In this kind both stations type an e-mail besides ticking a box, so that the record
        // itself clashes while the boxes do not.
        const bool clash = kind == QLatin1String("campo em conflito");
        // the first saver ticks Cnpj (and types an e-mail where the fields clash)
        const auto save = [&](Station& s, TRepForDet021& w, QCheckBox* box, const QString& email) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            if (!email.isEmpty())
                st::typeInto(w.Email, email);
            w.Tela1Tabs->setCurrentIndex(1);
            // The box must be off at first. For the second saver this also shows that its window
            // still has the old state, even when the first has already switched the same box on.
            QVERIFY(!box->isChecked());
            st::typeInto(box, QStringLiteral("1"));
            QVERIFY(box->isChecked());
            case_.rec->clear();
            kqtest::pressAndRelease(kqtest::registrySave(w));
        };
        TRepForDet021& first = aFirst ? *wa : *wb;
        TRepForDet021& second = aFirst ? *wb : *wa;
        Station& firstAt = at_.first(aFirst);
        Station& secondAt = at_.second(aFirst);
        save(firstAt, first, first.Cnpj, clash ? QStringLiteral("um@g.com") : QString());
        QCOMPARE(first.ErroGra, 0);
        // In the clash too the second saver ticks another box than the first. Whether that box is
        // stored then tells whether the refused save went in partly.
        QCheckBox* secondBox = kind == QLatin1String("mesma caixa") ? second.Cnpj : second.AprPed;
        save(secondAt, second, secondBox, clash ? QStringLiteral("dois@g.com") : QString());
        // The switches are kept as one string in a table of the local database, while the record
        // itself is in the transaction database. A save of this window therefore writes to two
        // databases.
        const auto stored = [&] {
            return ParString(at_.a->scalar(DbId::Local, QStringLiteral("select PARAMETRO from Parrametro where CODIGO = 1")).toString());
        };
        if (!clash) {
            QCOMPARE(second.ErroGra, 0);
            QVERIFY2(st::noneTold(*case_.rec), qPrintable(st::said(*case_.rec)));
            QVERIFY(stored().isOn(ParPos::Cnpj));
            // Both boxes are on although the second window had loaded the string before the first
            // box was set. Writing its whole string back would have switched that box off again.
            if (secondBox == second.AprPed)
                QVERIFY(stored().isOn(ParPos::AprPed));
            return;
        }
        QCOMPARE(second.ErroGra, 1);
        QVERIFY2(st::toldOnce(*case_.rec, QStringLiteral("Email")), qPrintable(st::said(*case_.rec)));
        QVERIFY(stored().isOn(ParPos::Cnpj));
        QVERIFY(!stored().isOn(ParPos::AprPed)); // nothing of the refused save
        QCOMPARE(at_.a->scalar(DbId::Trans, QStringLiteral("select EMAIL from USUARIO where CODIGO = 1")).toString(),
                 QStringLiteral("um@g.com"));
        // The refused window keeps both the tick and the address, so the next GRAVA needs no new
        // input.
        QVERIFY(second.AprPed->isChecked());
        QCOMPARE(second.Email->text(), QStringLiteral("dois@g.com"));
        {
            Acting acting(secondAt);
            QVERIFY(bringForward(second));
            kqtest::pressAndRelease(kqtest::registrySave(second));
            QCOMPARE(second.ErroGra, 0);
        }
        // The first saver's box must survive this save as well, though it was not ticked in the
        // second window; the second box and the address now go in with it.
        QVERIFY(stored().isOn(ParPos::Cnpj));
        QVERIFY(stored().isOn(ParPos::AprPed));
        QCOMPARE(at_.a->scalar(DbId::Trans, QStringLiteral("select EMAIL from USUARIO where CODIGO = 1")).toString(),
                 QStringLiteral("dois@g.com"));
    }

    // The record and its switches are one save: while another workstation holds the record's
    // parameter row, GRAVA stores neither the typed field nor the ticked box, and says so.
    void agencySwitchesHeldElsewhereNothingStored()
    {
        QVERIFY(startStations({QStringLiteral("insert into USUARIO (CODIGO, NOME, EMAIL) values (1, 'AGENCIA', 'a@g.com')")},
                              DbId::Trans));
        TRepForDet021 w;
        {
            Acting acting(*at_.a);
            QVERIFY(bringForward(w));
            typedCode(w);
            QCOMPARE(w.Cod, 1);
            st::typeInto(w.Email, QStringLiteral("novo@g.com"));
            w.Tela1Tabs->setCurrentIndex(1);
            st::typeInto(w.Cnpj, QStringLiteral("1"));
        }
        // The other workstation is played by B's own connection to the database of the parameter
        // string, without a window.
        QSqlDatabase held = at_.b->dm.db(DbId::Local);
        QVERIFY(held.transaction());
        // The update sets the row to its own value. It changes nothing, but within the open
        // transaction it makes the row B's, and A cannot write it until B has finished.
        at_.b->exec(DbId::Local, QStringLiteral("update Parrametro set PARAMETRO = PARAMETRO where CODIGO = 1"));
        {
            Acting acting(*at_.a);
            case_.rec->clear();
            kqtest::pressAndRelease(kqtest::registrySave(w));
        }
        // The row is released before the checks. A failed comparison leaves the test at once, and
        // a transaction still open would then hold the row for whatever runs next.
        held.rollback();
        QCOMPARE(w.ErroGra, 1);
        QVERIFY2(case_.rec->contains(RecordInUse::text()), qPrintable(st::said(*case_.rec)));
        // The e-mail is in a different database that B does not hold, so it could have been stored
        // by itself. That it was not shows that the record waits for its switches.
        QCOMPARE(at_.a->scalar(DbId::Trans, QStringLiteral("select EMAIL from USUARIO where CODIGO = 1")).toString(),
                 QStringLiteral("a@g.com"));
        const auto stored = [&] {
            return ParString(at_.a->scalar(DbId::Local, QStringLiteral("select PARAMETRO from Parrametro where CODIGO = 1")).toString());
        };
        QVERIFY(!stored().isOn(ParPos::Cnpj));
        {
            Acting acting(*at_.a);
            // The same window is saved again with nothing typed. The address and the tick have
            // stayed in it and go in together once the row is free.
            kqtest::pressAndRelease(kqtest::registrySave(w));
            QCOMPARE(w.ErroGra, 0);
        }
        QCOMPARE(at_.a->scalar(DbId::Trans, QStringLiteral("select EMAIL from USUARIO where CODIGO = 1")).toString(),
                 QStringLiteral("novo@g.com"));
        QVERIFY(stored().isOn(ParPos::Cnpj));
    }

    void companySwitchesAtEachStation_data()
    {
        QTest::addColumn<bool>("aFirst");
        QTest::newRow("A grava primeiro") << true;
        QTest::newRow("B grava primeiro") << false;
    }
    // The represented company window 022: A ticks one of the company's switches, B another,
    // each pressing GRAVA; the option string keeps both.
    void companySwitchesAtEachStation()
    {
        QFETCH(bool, aFirst);
        // No seeds are needed, since the record under test is company 1, which startStations
        // stores by itself.
        QVERIFY(startStations({}, DbId::Trans));
        std::unique_ptr<RegistryWindow> wa, wb;
        QVERIFY(openAtBoth(at_, wa, wb, [&] { return new TRepForDet022; }, [&](RegistryWindow& w) {
            typedCode(w);
            QCOMPARE(w.Cod, 1);
        }));
        const auto tickAndSave = [&](Station& s, RegistryWindow& w, CompanyOption option) {
            Acting acting(s);
            QVERIFY(bringForward(w));
            // The box's object name ends in the option's number, as Opcao followed by the value of
            // the enum. Changing the values of CompanyOption therefore needs the same change in
            // the window's names.
            auto* box = w.findChild<QCheckBox*>(QStringLiteral("Opcao%1").arg(int(option)));
            QVERIFY(box && !box->isChecked());
            auto* pages = w.findChild<QTabWidget*>(QStringLiteral("Tela1"));
            // The box may be on a page that is not showing. The page that contains it is brought
            // up first, so the click reaches a visible box, as it would with a person.
            for (int i = 0; i < pages->count(); ++i)
                if (pages->widget(i)->isAncestorOf(box))
                    pages->setCurrentIndex(i);
            kqtest::pressAndRelease(box, QPoint(8, box->height() / 2)); // on the box, not past its caption
            QVERIFY(box->isChecked());
            kqtest::pressAndRelease(kqtest::registrySave(w));
            QCOMPARE(w.ErroGra, 0);
        };
        // A sets Ord and B sets Ven. Both windows loaded the option string before either was set,
        // so the second save must add its own switch to the stored string and not replace the
        // string with its copy.
        inTurn(aFirst, [&] { tickAndSave(*at_.a, *wa, CompanyOption::Ord); }, [&] { tickAndSave(*at_.b, *wb, CompanyOption::Ven); });
        const CompanyOptions stored(at_.a->scalar(DbId::Trans, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = 1")).toString());
        QVERIFY(stored.on(CompanyOption::Ord));
        QVERIFY(stored.on(CompanyOption::Ven));
    }
};

// Registers the class under the name by which the test program lists it. The class has Q_OBJECT
// and is defined in a source file, so the moc output included below is needed for its slots to be
// found and for the program to link.
KQ_REGISTER_TEST(RegistryStationsTest, "test_registry_stations");
#include "test_registry_stations.moc"
