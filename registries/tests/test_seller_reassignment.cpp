/*
 * Tests moving customers (CLIENTE.CODVEN) and orders (CAPPED.CODIGOVENDEDOR) from one seller to
 * another, both through windows 148 and 159 and by calling SellerReassignment directly. The window
 * cases fill the fields, click, then compare the recorded message and the stored rows, since a
 * refusal and a finished run differ in both. Sellers and regions are stored in Trans, customers
 * and orders in Main. Dates are counted from a fixed day, so the limits in years come out the same
 * on any date.
 */
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "registries/customers/seller_reassignment.h"
#include "registries/customers/seller_reassignment_148.h"
#include "registries/registries.h"
#include "registries/tests/customer_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace customertest;

namespace {
// Stands in for the current date. Cases pass it to reseat() or set it in the window, which keeps
// limits such as \"exactly two years\" on the same day in each run.
const QDate kToday(2026, 6, 15);

void seller(TestDb& db, int code, const QString& name)
{
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (:C, :N)"), {{"C", code}, {"N", name}});
}

// seedCustomer() creates the row and the update then sets the columns these tests are about. The
// seller code is not checked, so a customer may point to a seller with no VENDEDOR row.
void customer(TestDb& db, int code, int codVen, int situacao = 0, int region = 0, const QString& uf = {})
{
    seedCustomer(db, code, QStringLiteral("CLIENTE %1").arg(code), situacao);
    db.exec(DbId::Main, QStringLiteral("update CLIENTE set CODVEN = :V, CODIGOREGIAO = :R, UF = :U where CODIGO = :C"),
            {{"V", codVen}, {"R", region}, {"U", uf}, {"C", code}});
}

// The seller on the order is independent of the customer's own CODVEN; the re-seat relies on the
// two being able to differ.
void order(TestDb& db, int pedido, int cliente, int vendedor, const QDate& date)
{
    db.exec(DbId::Main,
            QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOVENDEDOR, DATAPEDIDO) values (:P, :C, :V, :D)"),
            {{"P", pedido}, {"C", cliente}, {"V", vendedor}, {"D", date}});
}

int codVen(TestDb& db, int code)
{
    return db.scalar(DbId::Main, QStringLiteral("select CODVEN from CLIENTE where CODIGO = :C"), {{"C", code}}).toInt();
}
int situacao(TestDb& db, int code)
{
    return db.scalar(DbId::Main, QStringLiteral("select SITUACAO from CLIENTE where CODIGO = :C"), {{"C", code}}).toInt();
}
int orderSeller(TestDb& db, int pedido)
{
    return db.scalar(DbId::Main, QStringLiteral("select CODIGOVENDEDOR from CAPPED where PEDIDO = :P"), {{"P", pedido}})
        .toInt();
}
}

// Moving customers and orders between sellers (148), re-seat by the latest order, and the
// assignment by region or state (159).
class SellerReassignmentTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole class, as the registry is shared by all its tests.
    void initTestCase() { registerRegistryWindows(windowRegistry()); }
    void init() { rec_ = std::make_unique<MessageRecorder>(); }
    void cleanup() { rec_.reset(); }

    void wholeYears_data();
    void wholeYears();
    void moveByOption_data();
    void moveByOption();
    void reseat_data();
    void reseat();
    void reseatTieGoesToHighestOrder();
    void reseatRefusesWithoutYears_data();
    void reseatRefusesWithoutYears();
    void failedRunChangesNothing();
    void emptySellerRefused();
    void byRegionAndState();
    void unknownCodeRefusedOnLeave();
    void enteringAFieldRereadsItsList();

private:
    // Made anew in init(), so the comparisons of the whole message list see the messages of one
    // test only.
    std::unique_ptr<MessageRecorder> rec_;
};

void SellerReassignmentTest::wholeYears_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("second");
    QTest::addColumn<int>("years");
    // A year counts once its day is reached: 15/06/2024 to 15/06/2026 is 2, but starting one day
    // later gives 1.
    QTest::newRow("exact") << QDate(2024, 6, 15) << QDate(2026, 6, 15) << 2;
    QTest::newRow("day before") << QDate(2024, 6, 16) << QDate(2026, 6, 15) << 1;
    // The month is compared before the day: 30 is past 1, yet June has not reached July, so the
    // second year is not complete.
    QTest::newRow("month before") << QDate(2024, 7, 1) << QDate(2026, 6, 30) << 1;
    // 28 February 2025 is still one day short of a year after 29 February 2024, so the result is
    // 0.
    QTest::newRow("leap day") << QDate(2024, 2, 29) << QDate(2025, 2, 28) << 0;
    QTest::newRow("same day") << QDate(2026, 6, 15) << QDate(2026, 6, 15) << 0;
}

void SellerReassignmentTest::wholeYears()
{
    QFETCH(QDate, first);
    QFETCH(QDate, second);
    QFETCH(int, years);
    QCOMPARE(SellerReassignment::WholeYearsBetween(first, second), years);
}

void SellerReassignmentTest::moveByOption_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<bool>("customersMoved");
    QTest::addColumn<bool>("ordersMoved");
    // The numbers are the button ids in the window's Op group and also the option that move()
    // takes.
    QTest::newRow("both") << 0 << true << true;
    QTest::newRow("customers") << 1 << true << false;
    QTest::newRow("orders") << 2 << false << true;
}

void SellerReassignmentTest::moveByOption()
{
    QFETCH(int, op);
    QFETCH(bool, customersMoved);
    QFETCH(bool, ordersMoved);
    TestDb db;
    seller(db, 1, QStringLiteral("ANA"));
    seller(db, 2, QStringLiteral("BETO"));
    customer(db, 10, 1);
    customer(db, 11, 1);
    // Customer 12 and order 101 belong to seller 3, outside the move, and must keep that code
    // under each option.
    customer(db, 12, 3);
    order(db, 100, 10, 1, kToday);
    order(db, 101, 12, 3, kToday);
    TRepForDet148 w;
    // Customers alone is the option a newly opened window starts with.
    QCOMPARE(w.Op->checkedId(), 1);
    w.CodigoVendedor->setText(QStringLiteral("1"));
    w.CodigoVendedorPara->setText(QStringLiteral("2"));
    w.Op->button(op)->setChecked(true);
    w.Executa2Click();
    QCOMPARE(rec_->texts().last(), QStringLiteral("PROCESSO EFETIVADO!!"));
    QCOMPARE(codVen(db, 10), customersMoved ? 2 : 1);
    QCOMPARE(codVen(db, 11), customersMoved ? 2 : 1);
    QCOMPARE(codVen(db, 12), 3);
    QCOMPARE(orderSeller(db, 100), ordersMoved ? 2 : 1);
    QCOMPARE(orderSeller(db, 101), 3);

    // Moves everything back from 2 to 1 through the rules directly. The counts must equal what the
    // window moved: two customers, one order, and 0 for the kind the option leaves out.
    const SellerReassignment::Counts n = w.rules().move(2, 1, op);
    QCOMPARE(n.customers, customersMoved ? 2 : 0);
    QCOMPARE(n.orders, ordersMoved ? 1 : 0);
}

// Each row gives the customer's situation and latest order, then the seller and situation expected
// after the run. The new situation comes from the age of the order, not from the starting one: 1
// when it is N years old or more, otherwise 0.
void SellerReassignmentTest::reseat_data()
{
    QTest::addColumn<int>("startSituacao");
    QTest::addColumn<int>("orderSeller"); // -1 = no order
    QTest::addColumn<QDate>("orderDate");
    QTest::addColumn<int>("newSeller");
    QTest::addColumn<int>("newSituacao");
    // Seller 5 exists, 7 does not; fallback 9; N = 2.
    QTest::newRow("no orders") << 1 << -1 << QDate() << 9 << 0;
    // The order names seller 7, who has no row, so the customer goes to fallback 9; the order's
    // age still decides the situation, as the next row shows.
    QTest::newRow("seller gone, recent") << 0 << 7 << kToday.addMonths(-3) << 9 << 0;
    QTest::newRow("seller gone, old") << 0 << 7 << kToday.addYears(-3) << 9 << 1;
    QTest::newRow("seller present") << 1 << 5 << kToday.addMonths(-1) << 5 << 0;
    // The limit is inclusive: 15/06/2024 to 15/06/2026 is 2 whole years, which reaches N = 2 and
    // deactivates. One day later is 1 whole year and the customer stays active.
    QTest::newRow("exactly two years") << 0 << 5 << kToday.addYears(-2) << 5 << 1;
    QTest::newRow("two years less a day") << 0 << 5 << kToday.addYears(-2).addDays(1) << 5 << 0;
    // Seller 0 on the order sends the customer to the fallback, and the situation becomes 0
    // although the order is five years old. Compare \"seller gone, old\", where the age does
    // count.
    QTest::newRow("order without seller") << 0 << 0 << kToday.addYears(-5) << 9 << 0;
    QTest::newRow("blocked, old order") << 2 << 5 << kToday.addYears(-3) << 5 << 1;
    QTest::newRow("blocked, recent order") << 2 << 5 << kToday.addMonths(-1) << 5 << 0;
    QTest::newRow("potential, old order") << 3 << 5 << kToday.addYears(-3) << 5 << 1;
    QTest::newRow("potential rewritten") << 3 << 5 << kToday << 5 << 0;
}

void SellerReassignmentTest::reseat()
{
    QFETCH(int, startSituacao);
    QFETCH(int, orderSeller);
    QFETCH(QDate, orderDate);
    QFETCH(int, newSeller);
    QFETCH(int, newSituacao);
    TestDb db;
    seller(db, 5, QStringLiteral("CARLA"));
    seller(db, 9, QStringLiteral("RESERVA"));
    customer(db, 20, 1, startSituacao);
    // A value of -1 leaves the customer with no order at all, which is a different case from an
    // order with seller 0.
    if (orderSeller >= 0) {
        // Were this older order taken by mistake, the rows expecting seller 5 would give 9, and
        // those with a recent order would end deactivated.
        order(db, 200, 20, 5, orderDate.addYears(-4)); // an older order of another seller
        db.exec(DbId::Main, QStringLiteral("update CAPPED set CODIGOVENDEDOR = 9 where PEDIDO = 200"));
        order(db, 201, 20, orderSeller, orderDate);
    }
    TRepForDet148 w;
    // Must be set before the click, which measures the age of the orders from it.
    w.today = kToday;
    w.ParaQualVai->setText(QStringLiteral("9"));
    w.NumAnosDesativa->setText(QStringLiteral("2"));
    w.PelosPedidosClick();
    QCOMPARE(rec_->texts().last(), QStringLiteral("PROCESSO EFETIVADO!!"));
    QCOMPARE(codVen(db, 20), newSeller);
    QCOMPARE(situacao(db, 20), newSituacao);
    // The caption and the enabled state are back after the run, so the button can be used again.
    QCOMPARE(w.PelosPedidos->text(), QStringLiteral("Processa"));
    QVERIFY(w.PelosPedidos->isEnabled());
}

void SellerReassignmentTest::reseatTieGoesToHighestOrder()
{
    TestDb db;
    seller(db, 5, QStringLiteral("CARLA"));
    seller(db, 6, QStringLiteral("DANI"));
    customer(db, 30, 0);
    // Orders 302 and 301 share the date and the higher number wins, giving seller 6. The winner is
    // inserted first, so taking the last row stored would give 5 and fail.
    order(db, 302, 30, 6, kToday);
    order(db, 301, 30, 5, kToday);
    order(db, 300, 30, 5, kToday.addDays(-1));
    SellerReassignment r(db.dm());
    // Empty fallback field: a customer needing it gets seller 0.
    customer(db, 31, 6);
    // With no fallback code value_or(0) supplies 0. Customer 31 has no orders and therefore loses
    // seller 6, and N = 1 plays no part in that.
    const auto n = r.reseat(SellerReassignment::fieldCode(QString()).value_or(0), 1, kToday);
    // Both customers are counted: 30 re-seated by its order and 31 by the fallback.
    QCOMPARE(n.customers, 2);
    QCOMPARE(codVen(db, 30), 6);
    QCOMPARE(codVen(db, 31), 0);
}

void SellerReassignmentTest::reseatRefusesWithoutYears_data()
{
    QTest::addColumn<QString>("years");
    QTest::addColumn<QString>("message");
    const QString none = QStringLiteral("VC DEVE INFORMAR O NUMERO DE ANOS QUE O CLIENTE NÃO COMPRA PRA DESATIVAR");
    const QString unread = QStringLiteral("NÚMERO INVÁLIDO EM \"Nr. anos que o cliente não faz pedido para desativar\": ");
    // Empty and \"0\" get the same message, since neither gives a number of years to measure by.
    QTest::newRow("empty") << "" << none;
    QTest::newRow("zero") << "0" << none;
    // a count that does not read is named with its text, not taken for none
    QTest::newRow("letters") << "DOIS" << unread + "DOIS";
    QTest::newRow("decimal") << "2,5" << unread + "2,5";
}

void SellerReassignmentTest::reseatRefusesWithoutYears()
{
    QFETCH(QString, years);
    QFETCH(QString, message);
    TestDb db;
    seller(db, 5, QStringLiteral("CARLA"));
    // Seller 5 and situation 2 are values a run would be expected to disturb, as this customer has
    // no orders; finding them unchanged shows that nothing ran.
    customer(db, 40, 5, 2);
    TRepForDet148 w;
    w.NumAnosDesativa->setText(years);
    w.PelosPedidosClick();
    // Compares the whole list, so a second message, such as the closing one, would fail the test.
    QCOMPARE(rec_->texts(), QStringList{message});
    // The text stays in the field for the user to correct.
    QCOMPARE(w.NumAnosDesativa->text(), years);
    QCOMPARE(codVen(db, 40), 5);
    QCOMPARE(situacao(db, 40), 2);
    QVERIFY(w.PelosPedidos->isEnabled());
}

// Each of the three operations is broken off part way by its progress callback and must then leave
// customers and orders as they were, which means the changes are undone as a whole.
void SellerReassignmentTest::failedRunChangesNothing()
{
    TestDb db;
    seller(db, 1, QStringLiteral("ANA"));
    // Five customers, so the third callback comes in the middle of the work. Region 3 and state SC
    // make all of them match assignByArea() below.
    for (int c = 50; c < 55; ++c)
        customer(db, c, 1, 0, 3, QStringLiteral("SC"));
    order(db, 500, 50, 1, kToday);
    SellerReassignment r(db.dm());
    int calls = 0;
    // Throws on the third call alone, after some progress has been reported; the number passed in
    // is not used.
    const auto failing = [&calls](int) {
        if (++calls == 3)
            throw DbError(QStringLiteral("FALHA"));
    };
    QVERIFY_THROWS_EXCEPTION(DbError, r.move(1, 2, SellerReassignment::CustomersAndOrders, failing));
    // The counter stands at 3 after a throw. Without the reset the next call would make it 4, the
    // test for 3 would never hold and the run would finish.
    calls = 0;
    QVERIFY_THROWS_EXCEPTION(DbError, r.reseat(8, 1, kToday, failing));
    calls = 0;
    QVERIFY_THROWS_EXCEPTION(DbError, r.assignByArea(3, QStringLiteral("SC"), 2, failing));
    for (int c = 50; c < 55; ++c) {
        QCOMPARE(codVen(db, c), 1);
        QCOMPARE(situacao(db, c), 0);
    }
    QCOMPARE(orderSeller(db, 500), 1);
    // The connection is usable afterwards and a full run goes through.
    QCOMPARE(r.move(1, 2, SellerReassignment::CustomersAndOrders).customers, 5);
}

void SellerReassignmentTest::emptySellerRefused()
{
    TestDb db;
    customer(db, 60, 1);
    order(db, 600, 60, 1, kToday);
    TRepForDet148 w;
    w.CodigoVendedor->setText(QStringLiteral("1"));
    // The option for both kinds, so the refusal is checked on the customer and on the order.
    w.Op->button(0)->setChecked(true);
    w.Executa2Click();
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("INFORME O VENDEDOR")});
    QCOMPARE(codVen(db, 60), 1);
    QCOMPARE(orderSeller(db, 600), 1);
    rec_->clear();
    TRepForDet159 w2;
    // A state is given, so the missing seller is the one reason left for window 159 to refuse.
    w2.Uf->setEditText(QStringLiteral("SC"));
    w2.Executa2Click();
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("INFORME O VENDEDOR")});
    // "0" is a seller: moving to 0 leaves the customers without one.
    rec_->clear();
    // An empty field is refused but a typed 0 is carried out, so the two must not be treated alike
    // when the field is read.
    w.CodigoVendedorPara->setText(QStringLiteral("0"));
    w.Executa2Click();
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("PROCESSO EFETIVADO!!")});
    QCOMPARE(codVen(db, 60), 0);
    QCOMPARE(orderSeller(db, 600), 0);
}

void SellerReassignmentTest::byRegionAndState()
{
    TestDb db;
    seller(db, 4, QStringLiteral("EVA"));
    customer(db, 70, 1, 0, 3, QStringLiteral("PR"));
    customer(db, 71, 1, 0, 8, QStringLiteral("SC"));
    customer(db, 72, 1, 0, 8, QStringLiteral("sc"));
    customer(db, 73, 1, 0, 8, QStringLiteral("RS"));
    TRepForDet159 w;
    w.CodigoVendedorPara->setText(QStringLiteral("4"));
    // Neither region nor state: nothing changes, the closing message all the same.
    w.CodigoRegiao->setText(QStringLiteral("0"));
    w.Executa2Click();
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("PROCESSO EFETIVADO!!")});
    for (int c = 70; c < 74; ++c)
        QCOMPARE(codVen(db, c), 1);
    // Region and state are alternatives, and meeting one is enough: customer 70 matches by region
    // 3 though its state is PR, customer 71 by state SC though its region is 8. Customer 73 meets
    // neither.
    w.CodigoRegiao->setText(QStringLiteral("3"));
    w.Uf->setEditText(QStringLiteral("SC"));
    w.Executa2Click();
    QCOMPARE(codVen(db, 70), 4);
    QCOMPARE(codVen(db, 71), 4);
    QCOMPARE(codVen(db, 72), 1); // the state is compared as typed
    QCOMPARE(codVen(db, 73), 1);
    SellerReassignment r(db.dm());
    // With region 0 the state alone selects. \"sc\" finds customer 72 and not 71, whose state is
    // \"SC\", so the count is 1.
    QCOMPARE(r.assignByArea(0, QStringLiteral("sc"), 5).customers, 1);
    QCOMPARE(codVen(db, 72), 5);
}

void SellerReassignmentTest::unknownCodeRefusedOnLeave()
{
    TestDb db;
    seller(db, 4, QStringLiteral("EVA"));
    db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (3, 'NORTE')"));
    TRepForDet159 w;
    QCOMPARE(w.LV->text(), QStringLiteral("Vendedor não estabelecido"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.CodigoRegiao->setFocus();
    // The field takes digits only: the letter is dropped and 3 remains.
    QTest::keyClicks(w.CodigoRegiao, QStringLiteral("3a"));
    QCOMPARE(w.CodigoRegiao->text(), QStringLiteral("3"));
    // Leaving the region field is what looks the code up and puts its name in LV.
    w.Uf->setFocus();
    QCOMPARE(w.LV->text(), QStringLiteral("NORTE"));
    w.CodigoVendedorPara->setFocus();
    QTest::keyClicks(w.CodigoVendedorPara, QStringLiteral("77"));
    QTest::keyClick(w.CodigoVendedorPara, Qt::Key_Return);
    // Code 77 has no seller row, so Return reports it, and once only.
    QCOMPARE(rec_->texts(), QStringList{QStringLiteral("Registro Inexiste")});
    w.CodigoVendedorPara->setText(QStringLiteral("4"));
    // The same key with a code that exists shows the seller's name and records no refusal.
    QTest::keyClick(w.CodigoVendedorPara, Qt::Key_Return);
    QCOMPARE(w.LVPara->text(), QStringLiteral("EVA"));
}

// Rows stored after the lists were read show in the look-ups once a field is entered.
void SellerReassignmentTest::enteringAFieldRereadsItsList()
{
    TestDb db;
    TRepForDet159 w;
    w.show();
    w.activateWindow();
    // Focus events reach the fields only in an active window, and the rereading under test is set
    // off by them.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    SharedQuery& ven = DMTab->Q(QStringLiteral("QVen"));
    SharedQuery& reg = DMTab->Q(QStringLiteral("QReg"));
    // Both shared queries are opened while their tables are empty. They hold that empty result
    // after the inserts below, until entering a field reads them again.
    ven.open(QStringLiteral("SELECT *  FROM VENDEDOR"));
    reg.open(QStringLiteral("SELECT *  FROM REGIAO"));
    QVERIFY(!ven.hasRow());
    QVERIFY(!reg.hasRow());
    seller(db, 4, QStringLiteral("EVA"));
    db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (3, 'NORTE')"));
    // Entering the seller field rereads QVen; QReg is reread on entering the region field, so each
    // is checked after its own focus change.
    w.CodigoVendedorPara->setFocus();
    QVERIFY(ven.hasRow());
    QCOMPARE(ven.integer(QStringLiteral("CODIGO")), 4);
    w.CodigoRegiao->setFocus();
    QVERIFY(reg.hasRow());
    QCOMPARE(reg.integer(QStringLiteral("CODIGO")), 3);
}

KQ_REGISTER_TEST(SellerReassignmentTest, "test_seller_reassignment");
#include "test_seller_reassignment.moc"
