// The order finders: the period list with its filters, the searches by number, purchase order,
// block and invoice, a cancelled run, and the rebuild of the listed orders' balances.
#include "orders/lookups/order_finder.h"
#include "orders/tests/settlement_fixture.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace settlefix;

namespace {

// Reduces the rows to their order numbers, keeping sequence and repeats, so a comparison also
// fails when the finder sorts differently or lists an order twice.
QList<int> finderNumbers(const QList<FoundOrder>& rows)
{
    QList<int> out;
    for (const FoundOrder& r : rows)
        out << r.pedido;
    return out;
}

// "nf|date" of each row.
QStringList finderInvoices(const QList<FoundOrder>& rows)
{
    QStringList out;
    for (const FoundOrder& r : rows)
        out << r.nf + u'|' + r.dataEntrega;
    return out;
}

// The defaults make a plain order of company 10, customer 5 and seller 3. A test overrides just
// the value it filters on: order 14 below, for example, differs from the others in its seller, 4.
Order finderOrder(int pedido, const QDate& date, int company = 10, int customer = 5, int seller = 3)
{
    Order o;
    o.pedido = pedido;
    o.date = date;
    o.company = company;
    o.customer = customer;
    o.seller = seller;
    return o;
}

// Orders 1 (two invoices, "B2" dated 03/04 and "A1" dated 02/04) and 2 (none), with their
// company and customer.
void seedFinderNames(TestDb& db)
{
    // The companies go into the Trans database and the customers into Main, so a listed order
    // takes its two names from different databases. The codes match the defaults of finderOrder
    // (10 and 5) plus one alternative for each (20 and 6).
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (10, 'FABRICA DEZ')"));
    db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (20, 'FABRICA VINTE')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo, Nome) values (5, 'LOJA CINCO')"));
    db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (Codigo, Nome) values (6, 'LOJA SEIS')"));
}

void seedTwoInvoices(TestDb& db)
{
    seedFinderNames(db);
    addOrder(db, finderOrder(1, QDate(2024, 3, 10)));
    addOrder(db, finderOrder(2, QDate(2024, 3, 11)));
    // "B2" goes in before "A1" and has the later date. A list that followed insertion would show
    // "B2" first, so the expected "A1" proves that the finder sorts.
    addInvoice(db, 1, QStringLiteral("B2"), 100, 0, 10, QDate(2024, 4, 3));
    addInvoice(db, 1, QStringLiteral("A1"), 100, 0, 10, QDate(2024, 4, 2));
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus "_data", so the two must
// keep matching names. The cases build their own TestDb and share no state.
class TestOrderFinder : public QObject {
    Q_OBJECT
private slots:
    void invoicesOfTheListedOrders_data();
    void invoicesOfTheListedOrders();
    void periodAndFilters_data();
    void periodAndFilters();
    void cancelledOrdersAndNames();
    void cancelKeepsTheLastOrder();
    void keySearches_data();
    void keySearches();
    void keystrokesNarrowTheOrder();
    void invoiceSearch();
    void rebuild_data();
    void rebuild();
    void rebuildCancelledKeepsTheLastOrder();
};

void TestOrderFinder::invoicesOfTheListedOrders_data()
{
    // The word "period" selects the period list. Other values are typed into the search by order
    // number.
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("rows");
    // the period list: once per order, the first invoice in invoice order
    QTest::newRow("period") << "period" << QStringList{"A1|IMEDIATA", "NÃO FAT.|IMEDIATA"};
    // by number: one row per invoice with its date; an order without one has no date
    QTest::newRow("order with two invoices") << "1" << QStringList{"A1|02/04/2024", "B2|03/04/2024"};
    // Both lists write "NÃO FAT." for an order without invoices. They differ in the date: the
    // period list shows "IMEDIATA" and the search by number leaves it blank.
    QTest::newRow("order without invoices") << "2" << QStringList{"NÃO FAT.|"};
    QTest::newRow("no such order") << "3" << QStringList{};
}

void TestOrderFinder::invoicesOfTheListedOrders()
{
    QFETCH(QString, search);
    QFETCH(QStringList, rows);
    TestDb db;
    seedTwoInvoices(db);
    OrderFinder f(db.dm());
    // Both ways of listing return FoundOrder rows, so one set of checks serves the two. For the
    // search by number just the rows are taken here; its badNumber flag is checked in keySearches.
    const QList<FoundOrder> found = search == u"period"
                                        ? f.listOfPeriod({QDate(2024, 3, 1), QDate(2024, 3, 31)})
                                        : f.findByKey(OrderFinder::Key::Order, search).rows;
    QCOMPARE(finderInvoices(found), rows);
    // The id numbers the rows and not the orders: the two invoices of order 1 get ids 1 and 2
    // while pedido stays 1.
    for (int i = 0; i < found.size(); ++i)
        QCOMPARE(found.at(i).id, i + 1);
}

void TestOrderFinder::periodAndFilters_data()
{
    // A company, customer or seller of 0 leaves that filter off. The filters that are set must all
    // hold for an order to be listed.
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("company");
    QTest::addColumn<int>("customer");
    QTest::addColumn<int>("seller");
    QTest::addColumn<QList<int>>("orders");
    const QDate m1(2024, 3, 1), m31(2024, 3, 31);
    // Orders 11 and 14 lie exactly on the two ends. Orders 10 (29 February) and 15 (1 April) lie
    // one day outside and must stay out.
    QTest::newRow("both ends included") << m1 << m31 << 0 << 0 << 0 << QList<int>{11, 12, 13, 14};
    QTest::newRow("one day") << m31 << m31 << 0 << 0 << 0 << QList<int>{14};
    QTest::newRow("company") << m1 << m31 << 20 << 0 << 0 << QList<int>{12, 13};
    QTest::newRow("company and customer") << m1 << m31 << 20 << 6 << 0 << QList<int>{13};
    // Company 20 with customer 6 leaves order 13, whose seller is 3. Seller 4 belongs to order 14,
    // which is of company 10, so no order meets the three conditions.
    QTest::newRow("all three") << m1 << m31 << 20 << 6 << 4 << QList<int>{};
    QTest::newRow("seller") << m1 << m31 << 0 << 0 << 4 << QList<int>{14};
    QTest::newRow("empty period") << QDate(2024, 5, 1) << QDate(2024, 5, 2) << 0 << 0 << 0 << QList<int>{};
}

void TestOrderFinder::periodAndFilters()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, company);
    QFETCH(int, customer);
    QFETCH(int, seller);
    QFETCH(QList<int>, orders);
    TestDb db;
    seedFinderNames(db);
    addOrder(db, finderOrder(10, QDate(2024, 2, 29)));
    // Order 14 is stored before 11, 12 and 13, yet is expected last, so the list cannot simply
    // follow insertion.
    addOrder(db, finderOrder(14, QDate(2024, 3, 31), 10, 5, 4));
    addOrder(db, finderOrder(11, QDate(2024, 3, 1)));
    addOrder(db, finderOrder(12, QDate(2024, 3, 15), 20, 5));
    addOrder(db, finderOrder(13, QDate(2024, 3, 16), 20, 6));
    addOrder(db, finderOrder(15, QDate(2024, 4, 1)));
    // The braces fill Period by position: from, to, company, customer, seller. Changing the order
    // of its int members would still compile and swap the filters silently.
    OrderFinder::Period p{from, to, company, customer, seller};
    QCOMPARE(finderNumbers(OrderFinder(db.dm()).listOfPeriod(p)), orders);
}

void TestOrderFinder::cancelledOrdersAndNames()
{
    TestDb db;
    seedFinderNames(db);
    Order o = finderOrder(1, QDate(2024, 3, 10), 20, 6);
    o.cancelado = 5;
    addOrder(db, o);
    o = finderOrder(2, QDate(2024, 3, 10));
    o.cancelado = 3; // up to 3 is no cancellation
    addOrder(db, o);
    const QList<FoundOrder> rows = OrderFinder(db.dm()).listOfPeriod({QDate(2024, 3, 1), QDate(2024, 3, 31)});
    // A cancelled order stays in the period list and is marked "C" in sel. QCOMPARE leaves the
    // test on a mismatch, so the row count must be checked before rows.at() is used.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).sel, QStringLiteral("C"));
    QCOMPARE(rows.at(1).sel, QStringLiteral(" "));
    QCOMPARE(rows.at(0).representada, QStringLiteral("FABRICA VINTE"));
    QCOMPARE(rows.at(0).cliente, QStringLiteral("LOJA SEIS"));
    QCOMPARE(rows.at(1).representada, QStringLiteral("FABRICA DEZ"));
    // This test sets neither value, so the discounts and the payment condition are those the
    // fixture gives an order by default.
    QCOMPARE(rows.at(0).desMul, QStringLiteral("10+5"));
    QCOMPARE(rows.at(0).condicaoPagamento, QStringLiteral("30/60"));
}

// "Cancela pesquisa" after the second order: those read so far and the period's last order.
void TestOrderFinder::cancelKeepsTheLastOrder()
{
    TestDb db;
    for (int p = 1; p <= 5; ++p)
        addOrder(db, finderOrder(p, QDate(2024, 3, p)));
    QList<int> stepped;
    // The callback gets the order number and returns true to cancel. It says false for 1 and true
    // for 2; the finder then skips 3 and 4, goes to 5, and calls back for that one too, as stepped
    // shows.
    const QList<FoundOrder> rows = OrderFinder(db.dm()).listOfPeriod({QDate(2024, 3, 1), QDate(2024, 3, 31)}, [&](int pedido) {
        stepped << pedido;
        return pedido >= 2;
    });
    QCOMPARE(finderNumbers(rows), (QList<int>{1, 2, 5}));
    QCOMPARE(stepped, (QList<int>{1, 2, 5}));
}

void TestOrderFinder::keySearches_data()
{
    // The key travels as an int, so the enum needs no metatype registration; keySearches casts it
    // back.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("orders");
    QTest::addColumn<bool>("badNumber");
    using K = OrderFinder::Key;
    // "A12B" (21) and "OC-12" (22) both contain 12. Order 22 is stored first and has the earlier
    // date, yet 21 is the one listed, so "first" follows neither insertion nor date.
    QTest::newRow("contains 12: the first of them") << int(K::PurchaseContains) << "12" << QList<int>{21} << false;
    QTest::newRow("contains, no match") << int(K::PurchaseContains) << "99" << QList<int>{} << false;
    QTest::newRow("exact needs the whole text") << int(K::PurchaseExact) << "12" << QList<int>{} << false;
    QTest::newRow("exact") << int(K::PurchaseExact) << "OC-12" << QList<int>{22} << false;
    QTest::newRow("exact empty") << int(K::PurchaseExact) << "" << QList<int>{23} << false;
    QTest::newRow("block shared by two companies") << int(K::Block) << "77" << QList<int>{21} << false;
    // A text that is no number gives no rows and sets badNumber. That separates it from a search
    // that ran and found nothing, such as "99" above, where the flag stays false.
    QTest::newRow("block not a number") << int(K::Block) << "7A" << QList<int>{} << true;
    QTest::newRow("order not a number") << int(K::Order) << "" << QList<int>{} << true;
}

void TestOrderFinder::keySearches()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QList<int>, orders);
    QFETCH(bool, badNumber);
    TestDb db;
    Order o = finderOrder(22, QDate(2024, 3, 1), 20);
    o.ordCom = QStringLiteral("OC-12");
    o.block = 77;
    addOrder(db, o);
    // The order is built anew instead of changed in place, so the purchase order and block of the
    // previous one do not carry over.
    o = finderOrder(21, QDate(2024, 3, 2), 10);
    o.ordCom = QStringLiteral("A12B");
    o.block = 77;
    addOrder(db, o);
    o = finderOrder(23, QDate(2024, 3, 3));
    o.ordCom = QStringLiteral("");
    addOrder(db, o);
    const OrderFinder::KeyResult r = OrderFinder(db.dm()).findByKey(OrderFinder::Key(key), text);
    QCOMPARE(finderNumbers(r.rows), orders);
    QCOMPARE(r.badNumber, badNumber);
}

// Each keystroke of 123 lists order 1, then 12, then 123, each numbered from 1 per invoice.
void TestOrderFinder::keystrokesNarrowTheOrder()
{
    TestDb db;
    for (int p : {1, 12, 123})
        addOrder(db, finderOrder(p, QDate(2024, 3, 1)));
    for (const char* nf : {"N1", "N2", "N3"})
        addInvoice(db, 123, QString::fromLatin1(nf), 10);
    OrderFinder f(db.dm());
    QString typed;
    QList<int> seen;
    for (QChar c : QStringLiteral("123")) {
        typed += c;
        // value(0) returns a default row when the search finds nothing, so a miss shows up in the
        // comparison of seen instead of asserting on an index.
        seen << f.findByKey(OrderFinder::Key::Order, typed).rows.value(0).pedido;
    }
    QCOMPARE(seen, (QList<int>{1, 12, 123}));
    const QList<FoundOrder> rows = f.findByKey(OrderFinder::Key::Order, typed).rows;
    QCOMPARE(finderInvoices(rows), (QStringList{"N1|02/04/2024", "N2|02/04/2024", "N3|02/04/2024"}));
    // The same finder has already run four searches by now, and the numbering still starts at 1
    // for this result.
    QCOMPARE(rows.at(2).id, 3);
}

// An invoice number of two orders lists both; an invoice whose order is gone stops the list.
void TestOrderFinder::invoiceSearch()
{
    TestDb db;
    seedFinderNames(db);
    addOrder(db, finderOrder(31, QDate(2024, 3, 1), 20));
    addOrder(db, finderOrder(30, QDate(2024, 3, 1), 10));
    // Order 31 gets its invoice before order 30, yet 30 is expected first, so the result is
    // sorted.
    addInvoice(db, 31, QStringLiteral("777"), 10, 0, 20);
    addInvoice(db, 30, QStringLiteral("777"), 10, 0, 10);
    OrderFinder f(db.dm());
    OrderFinder::InvoiceResult r = f.findByInvoice(QStringLiteral("777"));
    QCOMPARE(finderNumbers(r.rows), (QList<int>{30, 31}));
    QCOMPARE(r.rows.at(1).representada, QStringLiteral("FABRICA VINTE"));
    QCOMPARE(r.missingOrder, 0);
    addInvoice(db, 40, QStringLiteral("777"), 10, 0, 30); // an order since deleted
    addInvoice(db, 41, QStringLiteral("777"), 10, 0, 40);
    // Order 41 exists and has invoice 777, but it comes after the missing order 40. The list stops
    // there, so 41 is left out, the rows before it are kept and missingOrder names 40; 0 means
    // that none was missing.
    addOrder(db, finderOrder(41, QDate(2024, 3, 1)));
    r = f.findByInvoice(QStringLiteral("777"));
    QCOMPARE(finderNumbers(r.rows), (QList<int>{30, 31}));
    QCOMPARE(r.missingOrder, 40);
}

void TestOrderFinder::rebuild_data()
{
    QTest::addColumn<QList<double>>("invoices");
    QTest::addColumn<QString>("delivered");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("commission");
    // Delivered 500 and balance 500 put the order's value at 1000, and 5 percent of that is the
    // commission of 50.
    QTest::newRow("300 + 200") << QList<double>{300, 200} << "500" << "500" << "50";
    // The deliveries exceed the order by 200, but the balance stops at 0 instead of going
    // negative. The commission stays 50, not 60, because it follows the order's value and not the
    // invoices.
    QTest::newRow("1200") << QList<double>{700, 500} << "1200" << "0" << "50";
    QTest::newRow("no invoice: unchanged") << QList<double>{} << "111" << "222" << "9";
    QTest::newRow("invoices summing to 0: unchanged") << QList<double>{150, -150} << "111" << "222" << "9";
}

void TestOrderFinder::rebuild()
{
    QFETCH(QList<double>, invoices);
    QFETCH(QString, delivered);
    QFETCH(QString, balance);
    QFETCH(QString, commission);
    TestDb db;
    Order o;
    o.perComRep = 5;
    // These starting values differ from the results expected of a rebuild, so a row that was left
    // alone can be told from one that was recalculated.
    o.delivered = 111;
    o.balance = 222;
    o.commissionValue = 9;
    addOrder(db, o);
    int n = 0;
    for (double v : invoices)
        addInvoice(db, 1000, QStringLiteral("F%1").arg(++n), v);
    addInvoice(db, 999, QStringLiteral("OUTRO"), 50); // another order's invoice counts nowhere
    const OrderFinder::Rebuild r = OrderFinder(db.dm()).rebuildBalances({1000});
    QVERIFY(r.error.isEmpty());
    // The column name is spliced into the text because SQL cannot bind an identifier as a
    // parameter. Reading the value as Money lets it be compared with the parsed expected text.
    const auto capped = [&](const char* c) {
        return Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select %1 from CAPPED where PEDIDO = 1000").arg(QLatin1String(c))));
    };
    QCOMPARE(capped("VALORENTREGUE"), Money::parse(delivered));
    QCOMPARE(capped("SALDOPEDIDO"), Money::parse(balance));
    QCOMPARE(capped("VALORCOMISSAO"), Money::parse(commission));
}

// A cancelled rebuild still takes the last listed order; the orders after the cancel are left.
void TestOrderFinder::rebuildCancelledKeepsTheLastOrder()
{
    TestDb db;
    for (int p = 1; p <= 4; ++p) {
        Order o;
        o.pedido = p;
        addOrder(db, o);
        addInvoice(db, p, QStringLiteral("N%1").arg(p), 100);
    }
    // The callback cancels at order 1, which is still rebuilt. With the last order, 4, that makes
    // updated 2, while 2 and 3 keep their old values.
    const OrderFinder::Rebuild r = OrderFinder(db.dm()).rebuildBalances({1, 2, 3, 4}, [](int pedido) { return pedido == 1; });
    QCOMPARE(r.updated, 2);
    QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from CAPPED where VALORENTREGUE = 100")), 2);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALORENTREGUE from CAPPED where PEDIDO = 4")).toDouble(), 100.0);
}

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc has to be included
// after it for the test to link.
KQ_REGISTER_TEST(TestOrderFinder, "test_order_finder");
#include "test_order_finder.moc"
