/*
 * Checks the life of a load order against a test database: finding orders, building, printing,
 * listing and removing. Most tests start from seedTwoOrders, whose four items give three lines
 * that can be written, and pass build() a request with fixed dates, so numbers, sums and days can
 * be compared exactly. The hooks afterReserve and beforeRow let a test step into a running build,
 * to start another one or to make it fail. A refused or failed build must leave no row and give
 * its number back.
 */
#include "data/db_error.h"
#include "data/shared_query.h"
#include "testsupport/pdf_text.h"
#include "tools/load_orders.h"
#include "tools/tests/tools_fixture.h"
#include "testsupport/test_main.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace toolsfixture;

namespace {
// Order 100 belongs to customer 5 and has items 1, 2 and 3; order 101 belongs to customer 6 and
// has one item. Item 3 of order 100 has no product, so building both orders writes 2 + 1 = 3
// lines. Many counts below rest on this, so a change here has to be carried into them.
void seedTwoOrders(TestDb& db)
{
    seedCompany(db, 2, QStringLiteral("MOINHO DOIS"));
    seedSeller(db, 3, QStringLiteral("VENDEDOR TRES"));
    seedCustomer(db, {});
    Customer other;
    other.code = 6;
    other.name = QStringLiteral("PADARIA SEIS");
    other.cgc = QStringLiteral("22.333.444/0001-05");
    seedCustomer(db, other);
    // Company 2 has its own code for customer 5 but none for customer 6, so the two forms of the
    // customer label both occur.
    db.exec(DbId::Main, QStringLiteral("insert into NUMCLI (CODIGOREPRES, CODIGOCLIENTE, CLIENTE) values (2, 5, 'M-77')"));
    seedProduct(db, {});
    Product b;
    b.seq = 2;
    b.code = QStringLiteral("P-2");
    b.weight = 0.25;
    b.packaging = QStringLiteral("CAIXA");
    seedProduct(db, b);
    seedOrder(db, {});
    Order o2;
    o2.pedido = 101;
    o2.customer = 6;
    o2.ordCom = QStringLiteral("OC-2");
    seedOrder(db, o2);
    seedItem(db, {});
    Item i2;
    i2.item = 2;
    i2.seq = 99; // the key points to no product: found by its code
    i2.code = QStringLiteral("P-2");
    i2.quantity = 4;
    seedItem(db, i2);
    // Neither its key nor its code leads to a product, unlike item 2, which is still found by
    // code.
    Item gone;
    gone.item = 3;
    gone.seq = 50;
    gone.code = QStringLiteral("SEM-CADASTRO");
    seedItem(db, gone);
    Item i4;
    i4.pedido = 101;
    seedItem(db, i4);
}

// The loading date is left unset, which must reach the table as null. The fixed today keeps the
// stored day independent of the clock.
LoadOrders::BuildRequest request(const QList<int>& orders)
{
    LoadOrders::BuildRequest r;
    r.orders = orders;
    r.entrega = QDate(2025, 3, 20);
    r.obs = QStringLiteral("Entregar pela manhã");
    r.today = QDate(2025, 3, 15);
    return r;
}
}

class TestLoadOrders : public QObject {
    Q_OBJECT
private slots:
    void title_data();
    void title();
    void searchMarksCancelledOrders();
    void buildWritesOneLinePerFoundItem();
    void emptyBuildRefused_data();
    void emptyBuildRefused();
    void failureMidBuildWritesNothing();
    void sameOrdersTwiceGiveTwoNumbers();
    void printoutShowsNumberAndSums();
    void lookupListsAndDeletesWholeLoadOrders();
};

// Numbers below three digits are filled with zeros, and longer ones are grouped in threes with
// dots: 7 becomes 007 and 1234 becomes 1.234.
void TestLoadOrders::title_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << QStringLiteral("ORDEM DE CARGA NR.:001");
    QTest::newRow("7") << 7 << QStringLiteral("ORDEM DE CARGA NR.:007");
    QTest::newRow("123") << 123 << QStringLiteral("ORDEM DE CARGA NR.:123");
    QTest::newRow("1234") << 1234 << QStringLiteral("ORDEM DE CARGA NR.:1.234");
    QTest::newRow("1234567") << 1234567 << QStringLiteral("ORDEM DE CARGA NR.:1.234.567");
}

void TestLoadOrders::title()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(LoadOrders::title(n), text);
}

void TestLoadOrders::searchMarksCancelledOrders()
{
    TestDb db;
    seedTwoOrders(db);
    Order c;
    c.pedido = 90;
    c.cancelado = 5;
    c.bordero = 3;
    c.date = QDate(2025, 2, 28);
    seedOrder(db, c);
    Order outside;
    outside.pedido = 80;
    outside.date = QDate(2025, 1, 1);
    seedOrder(db, outside);
    db.exec(DbId::Main, QStringLiteral("insert into PEDCOM (PEDIDO, DATCANPED) values (90, '2025-03-02')"));
    LoadOrders lo(db.dm());
    // Order 100 is dated 1 March, the last day asked for, so the end of the period is included.
    // Order 80, from January, falls outside, which leaves 90, 100 and 101.
    const auto list = lo.search(QDate(2025, 2, 1), QDate(2025, 3, 1));
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[0].pedido, 90); // by date, then number
    QVERIFY(list[0].cancelled());
    QCOMPARE(list[1].pedido, 100);
    QCOMPARE(list[1].cliente, QStringLiteral("MERCADO CINCO"));
    QCOMPARE(list[1].representada, QStringLiteral("MOINHO DOIS"));
    QCOMPARE(list[1].nomVen, QStringLiteral("VENDEDOR TRES"));
    // A sort key as text: the date as 20250301, then the order number filled to seven digits,
    // 0000100. Comparing such texts gives date first, then number.
    QCOMPARE(list[1].datPed, QStringLiteral("202503010000100"));
    // A 0 switches a filter off. Here the last argument keeps customer 6, who has order 101; in
    // the next call a 9 in the other filter matches no order.
    QCOMPARE(lo.search(QDate(2025, 2, 1), QDate(2025, 3, 1), 0, 6).size(), 1);
    QCOMPARE(lo.search(QDate(2025, 2, 1), QDate(2025, 3, 1), 9, 0).size(), 0);
    // direct access ignores the period
    QCOMPARE(lo.order(80)->pedido, 80);
    // An unknown number gives an empty result, so callers must test it before using the order.
    QVERIFY(!lo.order(81));
    const auto can = lo.cancellation(90);
    QCOMPARE(can.quem, QStringLiteral("O Representante"));
    QCOMPARE(can.motivo, QStringLiteral("SEM ESTOQUE"));
    // The day comes from the PEDCOM row, not from the order's own date of 28 February.
    QCOMPARE(can.data, QDate(2025, 3, 2));
    // An order that was not cancelled gives empty fields, not an error.
    QVERIFY(lo.cancellation(100).quem.isEmpty());
}

void TestLoadOrders::buildWritesOneLinePerFoundItem()
{
    TestDb db;
    seedTwoOrders(db);
    LoadOrders lo(db.dm());
    const auto built = lo.build(request({100, 101}));
    QCOMPARE(built.number, 1); // the first ever
    QCOMPARE(built.rows, 3);   // the product no longer registered goes without a line
    // Sorted by label and then item, so the rows come as 100 item 1, 100 item 2 and 101 item 1;
    // the checks below step through them in that order.
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select PEDNOMCLI, ITEM, ORDCOM, EMBALAGEM, QTD, PESUNI, PESTOT, DATAENTREGA, "
                                           "DATACARREGAMENTO, DATFAT from OrdCar where ORDCAR = 1 order by PEDNOMCLI, ITEM"));
    QVERIFY(q.next());
    // the company's code for the customer, " / " and the agency's
    QCOMPARE(q.value(0).toString(), QStringLiteral("100 - M-77 / 5 - MERCADO CINCO"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("OC-1"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("FARDO 10"));
    QCOMPARE(q.value(4).toDouble(), 12.0);
    QCOMPARE(q.value(5).toDouble(), 1.5);
    // Total weight is quantity times unit weight: 12 × 1.5 = 18.
    QCOMPARE(q.value(6).toDouble(), 18.0);
    QCOMPARE(q.value(7).toDate(), QDate(2025, 3, 20));
    QVERIFY(q.value(8).isNull()); // no loading date typed
    // DATFAT takes the request's today, the day of building.
    QCOMPARE(q.value(9).toDate(), QDate(2025, 3, 15));
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toInt(), 2);
    QCOMPARE(q.value(3).toString(), QStringLiteral("CAIXA")); // by its code
    // 4 × 0.25 = 1, so the weight too comes from the product found by its code.
    QCOMPARE(q.value(6).toDouble(), 1.0);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("101 - 6 - PADARIA SEIS")); // no NUMCLI row
    QVERIFY(!q.next());
    // The number is also recorded in CONTORDCAR, once per load order and not once per line.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CONTORDCAR where ORDCAR = 1")).toInt(), 1);
}

// Nothing marked, or marked orders without an item to write: refused and said, no row
// written, and the next load order takes the number.
void TestLoadOrders::emptyBuildRefused_data()
{
    QTest::addColumn<QList<int>>("orders");
    QTest::addColumn<QString>("said");
    QTest::newRow("nothing marked") << QList<int>{} << LoadOrders::nothingMarkedMessage();
    QTest::newRow("no registered product") << QList<int>{102} << LoadOrders::noRowsMessage();
    QTest::newRow("no items") << QList<int>{103} << LoadOrders::noRowsMessage();
    QTest::newRow("order gone") << QList<int>{999} << LoadOrders::noRowsMessage();
}

void TestLoadOrders::emptyBuildRefused()
{
    QFETCH(QList<int>, orders);
    QFETCH(QString, said);
    TestDb db;
    seedTwoOrders(db);
    // Order 102 gets an item without a product below and 103 stays without items; 999 is never
    // seeded. Three ways to end up with nothing to write.
    for (int pedido : {102, 103}) {
        Order o;
        o.pedido = pedido;
        seedOrder(db, o);
    }
    Item gone;
    gone.pedido = 102;
    gone.seq = 50;
    gone.code = QStringLiteral("SEM-CADASTRO");
    seedItem(db, gone);
    LoadOrders lo(db.dm());
    // Makes sure OrdCar exists for the count below, however early the build refuses.
    lo.ensureTables();
    try {
        lo.build(request(orders));
        // Reached if build() returns without throwing; comparing the message then also tells the
        // two kinds of refusal apart.
        QFAIL("an empty load order was built");
    } catch (const LoadOrderError& e) {
        QCOMPARE(e.message(), said);
    }
    QCOMPARE(count(db, DbId::Main, QStringLiteral("OrdCar")), 0);
    // the number given back: the first load order that is built takes it
    QCOMPARE(lo.build(request({100})).number, 1);
}

void TestLoadOrders::failureMidBuildWritesNothing()
{
    TestDb db;
    seedTwoOrders(db);
    // Adds three items to order 101, so the build has 3 + 3 = 6 lines to write and the failure at
    // row 5 falls in the middle, after earlier rows have had their turn.
    for (int n = 2; n <= 4; ++n) {
        Item more;
        more.item = 10 + n;
        more.pedido = 101;
        more.quantity = n;
        seedItem(db, more);
    }
    LoadOrders lo(db.dm());
    lo.beforeRow = [](int row) {
        if (row == 5)
            throw DbError(QStringLiteral("FALHA NA GRAVAÇÃO"));
    };
    // The DbError must reach the caller unchanged, and the rows before it must be undone, as the
    // count of 0 shows.
    QVERIFY_THROWS_EXCEPTION(DbError, lo.build(request({100, 101})));
    QCOMPARE(count(db, DbId::Main, QStringLiteral("OrdCar")), 0);
    // the number given back: the next build takes it
    lo.beforeRow = nullptr;
    QCOMPARE(lo.build(request({100})).number, 1);
}

void TestLoadOrders::sameOrdersTwiceGiveTwoNumbers()
{
    TestDb db;
    seedTwoOrders(db);
    LoadOrders first(db.dm());
    // Both builders share one connection here, so the numbers must stay apart even without
    // separate stations.
    LoadOrders second(db.dm());
    int inner = 0;
    // another build stores its load order while this one holds its number
    first.afterReserve = [&](int) { inner = second.build(request({100, 101})).number; };
    const int outer = first.build(request({100, 101})).number;
    // Which build gets the lower number is left open; what matters is that they differ and that
    // neither takes lines from the other, hence three rows under each.
    QVERIFY(outer != inner);
    QCOMPARE(count(db, DbId::Main, QStringLiteral("OrdCar"), QStringLiteral("ORDCAR = %1").arg(outer)), 3);
    QCOMPARE(count(db, DbId::Main, QStringLiteral("OrdCar"), QStringLiteral("ORDCAR = %1").arg(inner)), 3);
}

void TestLoadOrders::printoutShowsNumberAndSums()
{
    TestDb db;
    seedTwoOrders(db);
    LoadOrders lo(db.dm());
    const int n = lo.build(request({100, 101})).number;
    QTemporaryDir dir;
    const QString built = dir.filePath(QStringLiteral("built.pdf"));
    // AsBuilt prints the number in the title and the totals; Stored, further down, leaves both
    // out.
    lo.printout(n, QStringLiteral("AGENCIA MODELO"), LoadOrders::Print::AsBuilt, QDate(2025, 3, 15)).writePdf(built);
    QString text = kqtest::pdfText(built);
    QVERIFY2(text.contains(QStringLiteral("ORDEM DE CARGA NR.:001")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("100 - M-77 / 5 - MERCADO CINCO")));
    QVERIFY(text.contains(QStringLiteral("Entregar pela manhã")));
    QVERIFY2(text.contains(QStringLiteral("DATA ENTREGA:")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("20/03/2025")));
    QVERIFY(text.contains(QStringLiteral("28"))); // the quantity total 12 + 4 + 12
    QVERIFY(text.contains(QStringLiteral("37,00"))); // the weight total 18 + 1 + 18
    const QString stored = dir.filePath(QStringLiteral("stored.pdf"));
    lo.printout(n, QStringLiteral("AGENCIA MODELO"), LoadOrders::Print::Stored, QDate(2025, 3, 15)).writePdf(stored);
    text = kqtest::pdfText(stored);
    QVERIFY(text.contains(QStringLiteral("ORDEM DE CARGA")));
    QVERIFY(!text.contains(QStringLiteral("NR.:")));
    // Looks for 28 standing alone, since the bare digits could also occur inside another figure.
    QVERIFY(!text.contains(QStringLiteral(" 28\n")) && !text.contains(QStringLiteral(" 28 ")));
}

void TestLoadOrders::lookupListsAndDeletesWholeLoadOrders()
{
    TestDb db;
    seedTwoOrders(db);
    LoadOrders lo(db.dm());
    const int a = lo.build(request({100, 101})).number;
    // Built three days later from an order already in the first load order, which is allowed.
    auto later = request({101});
    later.today = QDate(2025, 3, 18);
    const int b = lo.build(later).number;
    auto list = lo.list(QDate(2025, 3, 1), QDate(2025, 3, 31));
    // The first load order has three rows and the second has one, yet the list gives one entry per
    // number.
    QCOMPARE(list.size(), 2); // once per number
    QCOMPARE(list[0].number, a);
    QCOMPARE(list[1].number, b);
    QCOMPARE(list[1].data, QDate(2025, 3, 18)); // the day of building, not of the orders
    // The two days between the builds of the 15th and the 18th give an empty list.
    QCOMPARE(lo.list(QDate(2025, 3, 16), QDate(2025, 3, 17)).size(), 0);
    lo.remove(a);
    // Removing goes by number: the three rows of a are gone, while b keeps its row although it
    // holds the same order 101.
    QCOMPARE(count(db, DbId::Main, QStringLiteral("OrdCar"), QStringLiteral("ORDCAR = %1").arg(a)), 0);
    QCOMPARE(count(db, DbId::Main, QStringLiteral("OrdCar"), QStringLiteral("ORDCAR = %1").arg(b)), 1);
    // a deleted number is not given again
    QVERIFY(lo.build(request({100})).number > b);
}

KQ_REGISTER_TEST(TestLoadOrders, "test_load_orders");
#include "test_load_orders.moc"
