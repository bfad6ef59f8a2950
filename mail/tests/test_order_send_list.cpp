/*
 * Tests the list of orders offered for sending: which orders a filter lets in, in what sequence,
 * which come already marked, and how the no-copies choice is kept in the parameters. The search
 * and mark tests fill a new test database with the same eight orders, each built to meet or miss
 * one condition, so a change to one seeded order can alter several expected lists.
 */
#include "data/parameters.h"
#include "mail/order_send_list.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

using Mail::OrderSendList;
using Mail::SendListFilter;

namespace {
// Order 3 carries a nonzero CANCELADO like order 2, yet it is expected when sent orders are shown;
// only order 2, with the value 4, stays out of every list.
void seedSendList(TestDb& t)
{
    t.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME) values (10, 'FABRICA DEZ')");
    t.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME) values (20, 'FABRICA VINTE')");
    t.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME) values (7, 'LOJA SETE')");
    t.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME) values (8, 'LOJA OITO')");
    const char* ins = "insert into CapPed (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, DATAPEDIDO, "
                      "CANCELADO, BORDERO, VALORPEDIDO, QTDTOTAL) values (:P, :R, :C, :D, :X, :B, :V, 3)";
    // Inserts one order. A null prog leaves DATAPROGRAMACAO unset, so such an order is judged by
    // its order date.
    auto order = [&](int p, int rep, int cli, const char* d, const QVariant& prog, int canc, int bord, double v) {
        t.exec(DbId::Main, ins, {{"P", p}, {"R", rep}, {"C", cli}, {"D", QDate::fromString(d, "yyyy-MM-dd")},
                                 {"X", canc}, {"B", bord}, {"V", v}});
        if (!prog.isNull())
            t.exec(DbId::Main, "update CapPed set DATAPROGRAMACAO = :G where PEDIDO = :P",
                   {{"G", QDate::fromString(prog.toString(), "yyyy-MM-dd")}, {"P", p}});
    };
    order(1, 20, 7, "2024-03-05", {}, 0, 0, 10);
    order(2, 10, 7, "2024-03-05", {}, 4, 0, 10);           // cancelled
    order(3, 10, 7, "2024-03-05", {}, 3, 2, 10);           // already sent
    order(4, 10, 7, "2024-03-06", {}, 0, 0, 0);            // no value
    order(5, 10, 7, "2024-01-01", "2024-03-06", 0, 0, 10); // programmed into the period
    order(6, 10, 7, "2024-03-06", "2024-12-01", 0, 0, 10); // programmed out of it
    order(7, 10, 8, "2024-03-07", {}, 0, 0, 10);
    order(8, 10, 7, "2024-04-01", {}, 0, 0, 10);           // out of the period
}
} // namespace

class TestOrderSendList : public QObject {
    Q_OBJECT
private slots:
    // Company 10 comes before company 20, which puts order 1 last despite its early date. Order 4
    // is listed although it has no value, and order 8 falls outside the period in every row.
    void search_data()
    {
        QTest::addColumn<bool>("hideSent");
        QTest::addColumn<bool>("byOrderDate");
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("customer");
        QTest::addColumn<QList<int>>("orders");
        QTest::newRow("default") << true << false << 0 << 0 << QList<int>{4, 5, 7, 1};
        QTest::newRow("sent ones shown") << false << false << 0 << 0 << QList<int>{3, 4, 5, 7, 1};
        // Judged by order date alone, order 5 of January drops out and order 6 of 6 March comes
        // in, the reverse of the default.
        QTest::newRow("Par 65: order date only") << true << true << 0 << 0 << QList<int>{4, 6, 7, 1};
        QTest::newRow("company") << true << false << 20 << 0 << QList<int>{1};
        QTest::newRow("customer") << true << false << 0 << 8 << QList<int>{7};
    }
    void search()
    {
        TestDb t;
        seedSendList(t);
        SendListFilter f;
        f.from = QDate(2024, 3, 1);
        f.to = QDate(2024, 3, 31);
        QFETCH(bool, hideSent);
        f.hideSent = hideSent;
        QFETCH(bool, byOrderDate);
        f.programmedByOrderDate = byOrderDate;
        QFETCH(int, company);
        f.company = company;
        QFETCH(int, customer);
        f.customer = customer;
        QList<int> seen;
        const auto rows = OrderSendList::load(t.dm(), f, [&](int p) { seen << p; });
        QList<int> got;
        for (const auto& r : rows)
            got << r.pedido;
        QTEST(got, "orders");
        // The callback must report each loaded order once, in the sequence of the returned rows.
        QCOMPARE(seen, got);
    }

    void marksAndNames()
    {
        TestDb t;
        seedSendList(t);
        SendListFilter f;
        f.from = QDate(2024, 3, 1);
        f.to = QDate(2024, 3, 31);
        // Sent orders have to be shown here, or order 3 would be missing and by[3] would give a
        // default-built row to the check below.
        f.hideSent = false;
        QHash<int, Mail::SendListRow> by;
        for (const auto& r : OrderSendList::load(t.dm(), f))
            by.insert(r.pedido, r);
        QVERIFY(by[1].sel);
        QVERIFY(!by[3].sel); // BORDERO 2
        QVERIFY(!by[4].sel); // VALORPEDIDO 0
        QCOMPARE(by[1].representada, QString("FABRICA VINTE"));
        QCOMPARE(by[7].cliente, QString("LOJA OITO"));
        // Order 5 is dated 1 January, so this value can only come from its programmed date.
        QCOMPARE(by[5].dataProgramacao, QDate(2024, 3, 6));
    }

    // Switching the choice off writes an N and does not bring back the initial character. Position
    // 82 must still hold its 0, which shows that the neighbour was not overwritten.
    void noCopiesRemembered()
    {
        TestDb t;
        OrderSendList::rememberNoCopies(t.dm(), 1, true);
        QCOMPARE(ParameterRow::read(t.dm(), 1).par().at(83), QChar(u'S'));
        OrderSendList::rememberNoCopies(t.dm(), 1, false);
        const ParString par = ParameterRow::read(t.dm(), 1).par();
        QCOMPARE(par.at(83), QChar(u'N'));
        QCOMPARE(par.at(82), QChar(u'0'));
    }
};

KQ_REGISTER_TEST(TestOrderSendList, "test_order_send_list");
#include "test_order_send_list.moc"
