// Who bought a product: each customer once with the highest order holding it in the period, by
// city, the user-sequence narrowing, the product, class, company and collection checks, and the
// window's refusals and preview.
#include "orders/lookups/product_buyers.h"
#include "orders/lookups/product_buyers_120.h"
#include "orders/service/order_print.h"
#include "orders/tests/settlement_fixture.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/collated_names.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace settlefix;

namespace {

// Adds one item of quantity 1, with seq as both SEQUSUARIO and SEQ. ITEM is fixed at 1, so two
// items of one order with the same seq differ by colour alone. FORNECEDOR is fixed at 10 even for
// an order of another company.
void buyersItem(TestDb& db, int pedido, const QString& product, int seq, const QString& colour = QStringLiteral("PRETO"))
{
    db.exec(DbId::Main,
            QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL) "
                           "values (:P, 10, 1, :S, :C, :S, 1, :Pro, 1)"),
            {{QStringLiteral("P"), pedido}, {QStringLiteral("S"), seq}, {QStringLiteral("C"), colour}, {QStringLiteral("Pro"), product}});
}

// Adds an order header through the settlement fixture, leaving the fields not set here at that
// fixture's defaults. Items are added apart by buyersItem with the same order number.
void buyersOrder(TestDb& db, int pedido, int customer, const QDate& date, int company = 10)
{
    Order o;
    o.pedido = pedido;
    o.customer = customer;
    o.date = date;
    o.company = company;
    addOrder(db, o);
}

// Customer 1 (Santos) ordered REF1 three times in March, once in two colours; customer 2
// (Araras) on 05/03 with user sequence 2; customer 3 (no address) on 29/02 and 31/03;
// customer 4 (Santos) only from company 20; customer 5 (Araras) another product.
void seedBuyers(TestDb& db)
{
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo, Nome, Telefone, Rua, Numero, Bairro, Cidade) "
                                       "values (1, 'LOJA UM', '1234', 'RUA A', '12', 'CENTRO', 'SANTOS')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo, Nome, Cidade) values (2, 'LOJA DOIS', 'ARARAS')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo, Nome) values (3, 'LOJA TRES')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo, Nome, Cidade) values (4, 'LOJA QUATRO', 'SANTOS')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo, Nome, Cidade) values (5, 'LOJA CINCO', 'ARARAS')"));
    buyersOrder(db, 10, 1, QDate(2024, 3, 1));
    // Order 30 goes in before order 20, so a search that took the last inserted order instead of
    // the highest number would answer 20.
    buyersOrder(db, 30, 1, QDate(2024, 3, 20));
    buyersOrder(db, 20, 1, QDate(2024, 3, 10));
    for (int p : {10, 20, 30})
        buyersItem(db, p, QStringLiteral("REF1"), 1);
    // A second REF1 item in order 30 makes that order match twice; customer 1 must still come out
    // once.
    buyersItem(db, 30, QStringLiteral("REF1"), 1, QStringLiteral("AZUL"));
    buyersOrder(db, 40, 2, QDate(2024, 3, 5));
    buyersItem(db, 40, QStringLiteral("REF1"), 2);
    // Orders 60 and 61 sit on either side of the start of March: 29/02 is the day before it, 2024
    // being a leap year, and 31/03 is its last day.
    buyersOrder(db, 60, 3, QDate(2024, 2, 29));
    buyersItem(db, 60, QStringLiteral("REF1"), 2);
    buyersOrder(db, 61, 3, QDate(2024, 3, 31));
    buyersItem(db, 61, QStringLiteral("REF1"), 2);
    // The order belongs to company 20 while its item carries FORNECEDOR 10. Customer 4 therefore
    // stays out of a search for company 10 only if the company is taken from the order header.
    buyersOrder(db, 50, 4, QDate(2024, 3, 15), 20);
    buyersItem(db, 50, QStringLiteral("REF1"), 1);
    buyersOrder(db, 70, 5, QDate(2024, 3, 15));
    buyersItem(db, 70, QStringLiteral("REF2"), 1);
}

// "customer:order" of each row.
QStringList buyersRows(const QList<ProductBuyers::Row>& rows)
{
    // The rows keep their order, so comparing the strings checks the sorting as well as the
    // customer and order chosen.
    QStringList out;
    for (const ProductBuyers::Row& r : rows)
        out << QStringLiteral("%1:%2").arg(r.id).arg(r.pedido);
    return out;
}

// Fills PRODUTO with REF1 under two companies and, for company 10, under classes 1 and 0, plus one
// REF2. COD_LINHA, the first value, holds the company code that the product lookups are asked for.
// The user sequences 1 to 5 differ throughout, so a label ending in one points to a single row.
void seedBuyerProducts(TestDb& db)
{
    const char* rows[] = {"(10, 1, 1, 'REF1', 'BOTA')", "(10, 1, 2, 'REF1', 'BOTA CANO')", "(10, 0, 3, 'REF1', 'BOTA SOLTA')",
                          "(20, 1, 4, 'REF1', 'OUTRA')", "(10, 1, 5, 'REF2', 'SAPATO')"};
    for (const char* r : rows)
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO) values ") +
                                 QString::fromLatin1(r));
}

} // namespace

// Each test works on its own TestDb. Some call the ProductBuyers functions directly; the window
// tests set the fields of TRepForDet120 and call its handlers without showing it, then read the
// labels, rows and recorded messages. A slot ending in _data supplies the cases for the slot of
// the same name.
class TestProductBuyers : public QObject {
    Q_OBJECT
private slots:

    void search_data();
    void search();
    void rowTexts();
    void citiesInPortugueseOrder();
    void products_data();
    void products();
    void namesAndCollections();
    void windowRefusals_data();
    void windowRefusals();
    void windowSearchAndPreview();
    void windowNamesTheCodes_data();
    void windowNamesTheCodes();
    void namingRefusalSaidInPortuguese_data();
    void namingRefusalSaidInPortuguese();
};

// Each case gives the search values and the expected "customer:order" rows in listing order, all
// run against the same seeded buyers for company 10.
void TestProductBuyers::search_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("seq"); // -1: every user sequence
    QTest::addColumn<QStringList>("rows");
    const QDate first(2024, 3, 1), last(2024, 3, 31);
    // by city (a missing city shows ".." and comes first), then by code
    QTest::newRow("March") << "REF1" << first << last << -1 << QStringList{"3:61", "2:40", "1:30"};
    // Orders 40 and 30 fall exactly on the two limits, 05/03 and 20/03, and both count. Customer 3
    // drops out because order 61 is dated 31/03.
    QTest::newRow("period ends included") << "REF1" << QDate(2024, 3, 5) << QDate(2024, 3, 20) << -1 << QStringList{"2:40", "1:30"};
    // Ending the period one day earlier removes order 30, and customer 1 is then shown with order
    // 20 of 10/03. The highest number is chosen after the dates are applied, not before.
    QTest::newRow("highest order within the period") << "REF1" << first << QDate(2024, 3, 19) << -1 << QStringList{"2:40", "1:20"};
    // Customer 1 goes because its REF1 items have user sequence 1; the items of orders 40 and 61
    // have 2.
    QTest::newRow("one user sequence") << "REF1" << first << last << 2 << QStringList{"3:61", "2:40"};
    QTest::newRow("another product") << "REF2" << first << last << -1 << QStringList{"5:70"};
    // An empty or blank product finds nobody; it does not mean any product.
    QTest::newRow("no product") << "" << first << last << -1 << QStringList{};
    QTest::newRow("blank product") << "  " << first << last << -1 << QStringList{};
}

void TestProductBuyers::search()
{
    QFETCH(QString, product);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, seq);
    QFETCH(QStringList, rows);
    TestDb db;
    seedBuyers(db);
    ProductBuyers::Search s;
    s.company = 10;
    s.product = product;
    s.from = from;
    s.to = to;
    // The sequence is optional in the search: left unset it does not narrow, so the -1 of the
    // table must not be passed on as a value.
    if (seq >= 0)
        s.seqUsuario = seq;
    QCOMPARE(buyersRows(ProductBuyers::search(db.dm(), s)), rows);
}

// Accented, lower-case and "Ç" cities and collections among the others, as a reader looks for
// them.
void TestProductBuyers::citiesInPortugueseOrder()
{
    TestDb db;
    const QStringList cities = kqtest::namesAsTyped();
    // Each city gets its own customer and order, 100+i and 200+i, because a customer is listed
    // once and two cities on one customer could not both appear.
    for (int i = 0; i < cities.size(); ++i) {
        db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo, Nome, Cidade) values (:C, 'LOJA', :Cid)"),
                {{QStringLiteral("C"), 100 + i}, {QStringLiteral("Cid"), cities.at(i)}});
        buyersOrder(db, 200 + i, 100 + i, QDate(2024, 3, 1));
        buyersItem(db, 200 + i, QStringLiteral("REF1"), 1);
    }
    ProductBuyers::Search s;
    s.company = 10;
    s.product = QStringLiteral("REF1");
    s.from = QDate(2024, 3, 1);
    s.to = QDate(2024, 3, 31);
    QStringList listed;
    for (const ProductBuyers::Row& r : ProductBuyers::search(db.dm(), s))
        listed << r.cidade;
    QCOMPARE(listed, kqtest::namesInOrder());

    // the collections to choose from, the company's and those of every company
    for (int i = 0; i < cities.size(); ++i)
        db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO) values (:C, :R, :D)"),
                {{QStringLiteral("C"), i + 1}, {QStringLiteral("R"), i % 2 ? 10 : 0}, {QStringLiteral("D"), cities.at(i)}});
    // Odd positions were stored for company 10 and even ones for 0, which stands for every
    // company. The expected list mixes them, so the sorting has to run over both together and not
    // one owner after the other.
    QStringList offered;
    for (const ProductBuyers::Collection& c : ProductBuyers::collections(db.dm(), 10))
        offered << c.descricao;
    QCOMPARE(offered, kqtest::namesInOrder());
}

// Checks how missing customer data is shown, taking customer 3 (name only) and customer 1 (nearly
// complete) from the same search.
void TestProductBuyers::rowTexts()
{
    TestDb db;
    seedBuyers(db);
    // The values are company, product, first day, last day and user sequence; nullopt leaves the
    // sequence open.
    ProductBuyers::Search s{10, QStringLiteral("REF1"), QDate(2024, 3, 1), QDate(2024, 3, 31), std::nullopt};
    const QList<ProductBuyers::Row> rows = ProductBuyers::search(db.dm(), s);
    QCOMPARE(rows.size(), 3);
    // Customer 3 is first because its missing city becomes "..", which sorts ahead of ARARAS and
    // SANTOS.
    const ProductBuyers::Row& none = rows.at(0);
    QCOMPARE(none.nomCli, QStringLiteral("LOJA TRES"));
    QCOMPARE(none.telefone, QStringLiteral(".."));
    QCOMPARE(none.endereco, QStringLiteral(".."));
    QCOMPARE(none.bairro, QStringLiteral(".."));
    QCOMPARE(none.cidade, QStringLiteral(".."));
    const ProductBuyers::Row& full = rows.at(2);
    QCOMPARE(full.telefone, QStringLiteral("1234"));
    // The address is joined from parts separated by two spaces, and a missing part becomes ".." on
    // its own: street and number are stored, the last part is not. With no part stored, as for
    // customer 3, the whole address is a single "..".
    QCOMPARE(full.endereco, QStringLiteral("RUA A  12  .."));
    QCOMPARE(full.bairro, QStringLiteral("CENTRO"));
    // The date belongs to the order listed, number 30 of 20/03, not to the customer's first
    // purchase.
    QCOMPARE(full.dataPed, QDate(2024, 3, 20));
}

// Labels are the description, " - " and the user sequence, which tells apart products sharing a
// factory code: REF1 in class 1 of company 10 gives "BOTA - 1" and "BOTA CANO - 2".
void TestProductBuyers::products_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("company");
    QTest::addColumn<int>("productClass");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("two of one class") << "REF1" << 10 << 1 << QStringList{"BOTA - 1", "BOTA CANO - 2"};
    // Class 0 is matched as a value of its own: it finds the product stored with class 0 and does
    // not widen the lookup to the products of class 1.
    QTest::newRow("class left empty") << "REF1" << 10 << 0 << QStringList{"BOTA SOLTA - 3"};
    QTest::newRow("another company") << "REF1" << 20 << 1 << QStringList{"OUTRA - 4"};
    // REF2 exists, but under company 10, so asking for it at company 20 gives an empty list just
    // as an unknown code does.
    QTest::newRow("not of that company") << "REF2" << 20 << 1 << QStringList{};
    QTest::newRow("unknown code") << "NADA" << 10 << 1 << QStringList{};
}

void TestProductBuyers::products()
{
    QFETCH(QString, code);
    QFETCH(int, company);
    QFETCH(int, productClass);
    QFETCH(QStringList, labels);
    TestDb db;
    seedBuyerProducts(db);
    QStringList got;
    for (const ProductBuyers::Product& p : ProductBuyers::products(db.dm(), code, company, productClass))
        got << p.label;
    QCOMPARE(got, labels);
}

// Checks the single-record lookups, which answer with an empty optional when no record is found,
// and the collections a company is offered.
void TestProductBuyers::namesAndCollections()
{
    TestDb db;
    seedBuyerProducts(db);
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (10, 'FABRICA DEZ')"));
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (Codigo, Representada, Descricao) values (5, 20, 'BOTAS')"));
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO) values (1, 10, 'VERAO')"));
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO) values (2, 0, 'BASICA')"));
    // Company 20's collection must be missing from the list for company 10, while the one stored
    // with company 0 must be in it.
    db.exec(DbId::Trans, QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO) values (3, 20, 'INVERNO')"));
    QCOMPARE(ProductBuyers::companyName(db.dm(), 10), std::optional<QString>(QStringLiteral("FABRICA DEZ")));
    QCOMPARE(ProductBuyers::companyName(db.dm(), 11), std::optional<QString>());
    // a class of any company
    QCOMPARE(ProductBuyers::className(db.dm(), 5), std::optional<QString>(QStringLiteral("BOTAS")));
    QCOMPARE(ProductBuyers::className(db.dm(), 6), std::optional<QString>());
    QStringList names;
    for (const ProductBuyers::Collection& c : ProductBuyers::collections(db.dm(), 10))
        names << QStringLiteral("%1 %2").arg(c.code).arg(c.descricao);
    // The order is by description, not by code: BASICA (2) comes before VERAO (1).
    QCOMPARE(names, (QStringList{QStringLiteral("2 BASICA"), QStringLiteral("1 VERAO")}));
    // A product is identified here by company, class and user sequence. Sequence 2 is "BOTA CANO",
    // whose factory code is REF1; sequence 9 is not stored and gives nothing.
    const auto p = ProductBuyers::product(db.dm(), 10, 1, 2);
    QVERIFY(p);
    QCOMPARE(p->codigo, QStringLiteral("REF1"));
    QVERIFY(!ProductBuyers::product(db.dm(), 10, 1, 9));
}

// Each case breaks one condition and leaves the other met, so the message shows which check spoke.
void TestProductBuyers::windowRefusals_data()
{
    QTest::addColumn<bool>("datesTaken");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("message");
    QTest::newRow("dates not confirmed") << false << "10" << "DATA INVÁLIDA";
    QTest::newRow("no company") << true << "" << "Erro - sem a empresa";
}

void TestProductBuyers::windowRefusals()
{
    QFETCH(bool, datesTaken);
    QFETCH(QString, company);
    QFETCH(QString, message);
    TestDb db;
    seedBuyers(db);
    MessageRecorder rec;
    TRepForDet120 w;
    w.CodigoRep->setText(company);
    w.COD_DA_FABRICA->setText(QStringLiteral("REF1"));
    w.DatIni->setText(QStringLiteral("01/03/2024"));
    w.DatFin->setText(QStringLiteral("31/03/2024"));
    // The window goes by these flags and not by the date texts: both texts are valid dates in each
    // case, yet with the flags at 0 the search is refused.
    w.D1_Ok = w.D2_Ok = datesTaken ? 1 : 0;
    w.PesClick();
    // Exactly one message is expected, so a refusal must end the search without going on to a
    // second complaint or to filling the rows.
    QCOMPARE(rec.texts(), QStringList{message});
    QVERIFY(w.rows().isEmpty());
}

// Follows the window from a preview with nothing listed, through a search, to the preview of a
// chosen row.
void TestProductBuyers::windowSearchAndPreview()
{
    TestDb db;
    seedBuyers(db);
    // The recorder is declared before the window that is given its address, so it is destroyed
    // after it.
    SettlePrintRecorder printer;
    MessageRecorder rec;
    TRepForDet120 w;
    w.setOutputs(&printer);
    w.VerPedClick();
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("NÃO HÁ PEDIDO SELECIONADO NA LISTA")});
    // Clears the expected message so that the empty list checked at the end covers the search and
    // the second preview alone.
    rec.clear();
    w.CodigoRep->setText(QStringLiteral("10"));
    w.COD_DA_FABRICA->setText(QStringLiteral("REF1"));
    w.DatIni->setText(QStringLiteral("01/03/2024"));
    w.DatFin->setText(QStringLiteral("31/03/2024"));
    w.D1_Ok = w.D2_Ok = 1;
    w.PesClick();
    // Same seed and period as the "March" case of the search test, so the window must list the
    // same three rows in the same order.
    QCOMPARE(buyersRows(w.rows()), (QStringList{"3:61", "2:40", "1:30"}));
    QCOMPARE(w.DBGridPro->rowCount(), 3);
    QCOMPARE(w.DBGridPro->item(2, 3)->text(), QStringLiteral("RUA A  12  .."));
    // The third row is customer 1, so the preview must be asked for order 30. The selection has to
    // be set before VerPedClick, which takes the order from it.
    w.DBGridPro->setCurrentCell(2, 0);
    w.VerPedClick();
    QCOMPARE(printer.calls.size(), 1);
    QCOMPARE(printer.calls.first().order, 30);
    QCOMPARE(printer.calls.first().mode, 0);
    QCOMPARE(rec.texts(), QStringList());
}

// The cases cover both fields, and the expected message is left empty where the window must stay
// silent.
void TestProductBuyers::windowNamesTheCodes_data()
{
    QTest::addColumn<bool>("company"); // the company field, else the class field
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("company") << true << "10" << "FABRICA DEZ" << "";
    QTest::newRow("unknown company") << true << "11" << "" << "Registro Inexiste!";
    // Text that is not a number is answered like an unknown code, with the same message and no
    // name.
    QTest::newRow("company not a number") << true << "X" << "" << "Registro Inexiste!";
    // Code 0 leaves the name blank but, unlike an unknown code, gives no message.
    QTest::newRow("company 0 asks again") << true << "0" << "" << "";
    // The class is stored for company 20 and no company is typed in the window, yet its name is
    // found: the class code alone decides.
    QTest::newRow("class of another company") << false << "5" << "BOTAS" << "";
    QTest::newRow("unknown class") << false << "6" << "" << "Registro Inexiste!";
}

void TestProductBuyers::windowNamesTheCodes()
{
    QFETCH(bool, company);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    TestDb db;
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (10, 'FABRICA DEZ')"));
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (Codigo, Representada, Descricao) values (5, 20, 'BOTAS')"));
    MessageRecorder rec;
    TRepForDet120 w;
    if (company) {
        w.CodigoRep->setText(code);
        w.ValidateCompanyCode();
    } else {
        w.CodCla->setText(code);
        w.ValidateClassCode();
    }
    // The name appears in LR for the company and in LC for the class; a refused code must leave
    // that label empty.
    QCOMPARE((company ? w.LR : w.LC)->text(), name);
    QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

// Names the table and column whose reading is made to fail in each case. The column is also handed
// to the final check, so it must be the one the name is read from.
void TestProductBuyers::namingRefusalSaidInPortuguese_data()
{
    QTest::addColumn<bool>("company"); // the company field, else the class field
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("company") << true << "REPRES" << "NOME";
    QTest::newRow("class") << false << "CLASSE" << "DESCRICAO";
}

// The name cannot be read (its column renamed): the sentence alone on screen, the engine's words
// in the log.
void TestProductBuyers::namingRefusalSaidInPortuguese()
{
    QFETCH(bool, company);
    QFETCH(QString, table);
    QFETCH(QString, column);
    TestDb db;
    // Both records exist before the column is renamed. The codes typed below are therefore valid
    // ones, and what fails is the reading of the name, not the search for the record.
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (10, 'FABRICA DEZ')"));
    db.exec(DbId::Trans, QStringLiteral("insert into CLASSE (Codigo, Representada, Descricao) values (5, 10, 'BOTAS')"));
    // Has to come after the inserts, which still use the old column name. Table and column are
    // spliced into the statement because identifiers cannot be bound as parameters.
    db.exec(DbId::Trans, QStringLiteral("alter table %1 alter column %2 to KQ_GONE").arg(table, column));
    MessageRecorder rec;
    // The capture starts before the window is used, so that what is logged while the code is
    // validated is caught for the comparison with the screen message.
    kqtest::LogCapture log;
    TRepForDet120 w;
    if (company) {
        w.CodigoRep->setText(QStringLiteral("10"));
        w.ValidateCompanyCode();
    } else {
        w.CodCla->setText(QStringLiteral("5"));
        w.ValidateClassCode();
    }
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), column, log, 1);
}

KQ_REGISTER_TEST(TestProductBuyers, "test_product_buyers");
#include "test_product_buyers.moc"
