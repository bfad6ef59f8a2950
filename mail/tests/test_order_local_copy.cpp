/*
 * Checks that copying an order from the main database to the local one keeps its values, replaces
 * an earlier copy and leaves that copy whole on failure. Each test opens its own TestDb and seeds
 * order 500 in the main database. It then has ensureTables prepare the local tables before the
 * copy under test, and reads the result back from the local side. No rows pass from one test to
 * another, so the tests can run in any order.
 */
#include "data/db_error.h"
#include "data/shared_query.h"
#include "mail/order_local_copy.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

using Mail::OrderLocalCopy;

namespace {
// Writes order 500 with `items` lines; 0 would leave a header without items. With 2, the items are
// numbered 1 and 2 and their products are 001 and 002, which the failure test reads back.
void seedCopyOrder(TestDb& t, int items)
{
    // The three nulls and the lone \xE9 byte are deliberate: a copy that turned null into zero or
    // re-encoded the note would be caught.
    t.exec(DbId::Main, "insert into CapPed (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE, DATAPEDIDO, VALORPEDIDO, VALORCOMISSAO, "
                       "REFERENCIA, DATAPROGRAMACAO, PEDSEQREP, TABIND, OBSERVACAO) "
                       "values (500, 10, 7, '2024-03-05', 250, 12345.6789, 'REF-A', null, null, null, :O)",
           {{"O", QByteArray("linha 1\r\nlinha \xE9")}});
    // The total is 3 x 1234.5678 = 3703.7034, so all four decimals must survive the copy.
    for (int i = 1; i <= items; ++i)
        t.exec(DbId::Main, "insert into ImpPed (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
                           "PRECOUNITARIO, PRECOTOTAL, T1, CODESC) values (500, 10, 1, :I, 'AZUL', 1, :I, :P, 3, 1234.5678, 3703.7034, 3, null)",
               {{"I", i}, {"P", QStringLiteral("00%1").arg(i)}});
}
QVariant local(TestDb& t, const QString& sql) { return t.scalar(DbId::Local, sql); }
} // namespace

class TestOrderLocalCopy : public QObject {
    Q_OBJECT
private slots:
    // The first copy on a new local database makes both tables, money in double precision;
    // nulls, four decimals and the note come over as they are, the reference is the send table.
    void firstCopyMakesTablesAndKeepsValues()
    {
        TestDb t;
        seedCopyOrder(t, 2);
        QVERIFY(OrderLocalCopy::ensureTables(t.dm().KalmetLocalFB()));
        // The second call finds the tables in place and returns false; true means that they were
        // just made.
        QVERIFY(!OrderLocalCopy::ensureTables(t.dm().KalmetLocalFB()));
        // The return value is the reference held in the main database, while the local header gets
        // the one passed in.
        QCOMPARE(OrderLocalCopy::copy(t.dm().KalmetQuib(), t.dm().KalmetLocalFB(), 500, "ENVIO"), QString("REF-A"));
        // Single precision would give about 12345.6787 here, too far off for QCOMPARE.
        QCOMPARE(local(t, "select VALORCOMISSAO from CapPed where PEDIDO = 500").toDouble(), 12345.6789);
        QCOMPARE(local(t, "select REFERENCIA from CapPed where PEDIDO = 500").toString(), QString("ENVIO"));
        QVERIFY(local(t, "select PEDSEQREP from CapPed where PEDIDO = 500").isNull());
        QVERIFY(local(t, "select TABIND from CapPed where PEDIDO = 500").isNull());
        QVERIFY(local(t, "select DATAPROGRAMACAO from CapPed where PEDIDO = 500").isNull());
        QCOMPARE(local(t, "select OBSERVACAO from CapPed where PEDIDO = 500").toByteArray(), QByteArray("linha 1\r\nlinha \xE9"));
        QCOMPARE(local(t, "select count(*) from ImpPed where PEDIDO = 500").toInt(), 2);
        QCOMPARE(local(t, "select PRECOTOTAL from ImpPed where ITEM = 2").toDouble(), 3703.7034);
        QVERIFY(local(t, "select CODESC from ImpPed where ITEM = 1").isNull());
        // 27 = DOUBLE PRECISION
        QCOMPARE(local(t, "select f.RDB$FIELD_TYPE from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                          "where r.RDB$RELATION_NAME = 'IMPPED' and r.RDB$FIELD_NAME = 'PRECOUNITARIO'").toInt(), 27);
    }

    // An order copied twice keeps one copy, the later; an order without items copies its
    // header only.
    void secondCopyReplacesTheFirst()
    {
        TestDb t;
        seedCopyOrder(t, 2);
        OrderLocalCopy::ensureTables(t.dm().KalmetLocalFB());
        OrderLocalCopy::copy(t.dm().KalmetQuib(), t.dm().KalmetLocalFB(), 500, "ENVIO");
        // With the source items gone, the final count is 0 only if the second copy also deletes
        // the old local items.
        t.exec(DbId::Main, "delete from ImpPed where PEDIDO = 500");
        t.exec(DbId::Main, "update CapPed set VALORPEDIDO = 99.5 where PEDIDO = 500");
        OrderLocalCopy::copy(t.dm().KalmetQuib(), t.dm().KalmetLocalFB(), 500, "OUTRA");
        QCOMPARE(local(t, "select count(*) from CapPed").toInt(), 1);
        QCOMPARE(local(t, "select VALORPEDIDO from CapPed").toDouble(), 99.5);
        QCOMPARE(local(t, "select REFERENCIA from CapPed").toString(), QString("OUTRA"));
        QCOMPARE(local(t, "select count(*) from ImpPed").toInt(), 0);
    }

    // A copy that fails half-way leaves the previous copy whole.
    void failedCopyKeepsThePreviousOne()
    {
        TestDb t;
        seedCopyOrder(t, 2);
        OrderLocalCopy::ensureTables(t.dm().KalmetLocalFB());
        OrderLocalCopy::copy(t.dm().KalmetQuib(), t.dm().KalmetLocalFB(), 500, "ENVIO");
        // Item 1 still passes this check and item 2 is refused, so the copy fails on the item
        // rows.
        t.exec(DbId::Local, "alter table ImpPed add constraint CK_SEM_X check (PRODUTO <> 'X')");
        t.exec(DbId::Main, "update ImpPed set PRODUTO = 'X' where ITEM = 2");
        // The changed header value shows whether the failed copy left its header behind: 1 instead
        // of 250.
        t.exec(DbId::Main, "update CapPed set VALORPEDIDO = 1 where PEDIDO = 500");
        QVERIFY_THROWS_EXCEPTION(DbError, OrderLocalCopy::copy(t.dm().KalmetQuib(), t.dm().KalmetLocalFB(), 500, "ENVIO"));
        QCOMPARE(local(t, "select VALORPEDIDO from CapPed").toDouble(), 250.0);
        QCOMPARE(local(t, "select list(PRODUTO) from (select PRODUTO from ImpPed order by ITEM)").toString(), QString("001,002"));
        // Order 9 was never seeded; a missing order throws instead of copying nothing.
        QVERIFY_THROWS_EXCEPTION(DbError, OrderLocalCopy::copy(t.dm().KalmetQuib(), t.dm().KalmetLocalFB(), 9, "ENVIO"));
    }
};

KQ_REGISTER_TEST(TestOrderLocalCopy, "test_order_local_copy");
#include "test_order_local_copy.moc"
