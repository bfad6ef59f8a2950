// Two workstations building load orders at once through one Firebird server.
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "testsupport/stations.h"
#include "testsupport/test_main.h"
#include "tools/load_orders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Needs a real server, because two separate connections must compete for the next number.
class TestLoadOrderServer : public QObject {
    Q_OBJECT
private slots:
    void twoWorkstationsGetTwoNumbers();
};

void TestLoadOrderServer::twoWorkstationsGetTwoNumbers()
{
    kqtest::stations::ServerFiles files;
    QString why;
    // On failure start() leaves its reason in why, which becomes the test's failure text.
    QVERIFY2(files.start(&why, {.files = {DbId::Main, DbId::Trans}, .upgrade = false, .folder = QStringLiteral("DadosFB")}),
             qPrintable(why));
    TDMTab a, b;
    for (TDMTab* dm : {&a, &b})
        files.connect(*dm);
    Sql::exec(a.db(DbId::Main), QStringLiteral("insert into CLIENTE (CODIGO, NOME) values (5, 'MERCADO CINCO')"));
    Sql::exec(a.db(DbId::Main), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, ORDCOM) "
                                               "values (100, 5, 2, 'OC-1')"));
    Sql::exec(a.db(DbId::Main), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                               "PRODUTO, QTDTOTAL) values (100, 2, 1, 1, '.', 1, 1, 'P-1', 2)"));
    // Its key 2, 1, 1 and code match the IMPPED row, so the order has one item that can be
    // written.
    Sql::exec(a.db(DbId::Trans), QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                                "PESO) values (2, 1, 1, 'P-1', 1)"));
    LoadOrders first(a), second(b);
    // Comes before both builds, since the second one runs in the middle of the first.
    first.ensureTables();
    LoadOrders::BuildRequest req;
    req.orders = {100};
    req.today = QDate(2025, 3, 15);
    int inner = 0;
    // the other workstation builds while this one holds its number and has written nothing
    first.afterReserve = [&](int) { inner = second.build(req).number; };
    const int outer = first.build(req).number;
    // The outer build reserved first and keeps 1, although the inner build finished before it; the
    // inner one had to take 2.
    QCOMPARE(outer, 1);
    QCOMPARE(inner, 2);
    QCOMPARE(Sql::scalar(a.db(DbId::Main), QStringLiteral("select count(distinct ORDCAR) from OrdCar")).toInt(), 2);
    // Read through b to show that its own load order is stored with one row for the single item.
    QCOMPARE(Sql::scalar(b.db(DbId::Main), QStringLiteral("select count(*) from OrdCar where ORDCAR = 2")).toInt(), 1);
    // Both stations let go of the databases before files, declared first and so destroyed last,
    // goes away.
    a.disconnectAll();
    b.disconnectAll();
}

KQ_REGISTER_TEST(TestLoadOrderServer, "test_load_order_server");
#include "test_load_order_server.moc"
