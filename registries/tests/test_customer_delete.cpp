/*
 * Runs the customer deletion against a scratch pair of databases, Main and Trans, and checks that
 * it takes whole customers or nothing. Each test seeds customers through seedWithOrders, drives
 * CustomerDeletion directly or through its question dialogs, and compares row counts before and
 * after. The counting helper walks the same DeleteCascade lists as its source of tables, so the
 * seeding has to keep pace with those lists. Dialog answers are queued on a MessageRecorder before
 * the call that asks, and the beforeStep hook lets a second connection interfere at a chosen step.
 */
#include "registries/customers/customer_delete.h"
#include "registries/customers/customer_store.h"
#include "registries/tests/customer_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QTest>

using namespace customertest;
using A = Messages::Answer;

namespace {
// A customer with two orders and a row in every table the cascade lists, plus an observation
// that stays.
void seedWithOrders(TestDb& db, int code, int firstOrder)
{
    seedCustomer(db, code, QStringLiteral("CLIENTE %1").arg(code));
    const QVariantMap c{{"C", code}};
    // Makes orders firstOrder and firstOrder + 1, so customers seeded into one database need
    // ranges that don't overlap: 100 gives orders 100 and 101, 200 gives 200 and 201.
    for (int p = firstOrder; p < firstOrder + 2; ++p) {
        const QVariantMap o{{"P", p}, {"C", code}};
        db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE) values (:P, :C)"), o);
        db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ) "
                                           "values (:P, 1, 1, 1, 'AZUL', 1)"), o);
        db.exec(DbId::Main, QStringLiteral("insert into PERMUL (Pedido, Item, Produto, COR, Seq, PERCENTUAL) "
                                           "values (:P, 1, 'X', 'AZUL', 1, 5)"), o);
        db.exec(DbId::Main, QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ) values (:P, 1)"), o);
        db.exec(DbId::Main, QStringLiteral("insert into COMVEN (Pedido, Seq, DataMovimento, CodigoCliente, CodigoVendedor, "
                                           "PERREP, PERVEN, CodigoRepresentada) values (:P, 1, current_date, :C, 1, 1, 1, 1)"), o);
        // The debt lives in the other database and carries both the order number and the customer
        // code, so tests can find it either way. The order number doubles as Seq, which keeps the
        // two debts of a customer apart, and the value 10 is what the conflict test later sees
        // changed to 11.
        db.exec(DbId::Trans, QStringLiteral("insert into DEBCLI (Representada, Seq, DataVencimento, Valor, NrPedido, Situacao, "
                                            "SaldoPedido, CodCli, CodVen, Tipo) values (1, :P, current_date, 10, :P, 0, 0, :C, 1, 0)"), o);
    }
    db.exec(DbId::Main, QStringLiteral("insert into CLIBAN (CodCli, Seq) values (:C, 1)"), c);
    db.exec(DbId::Main, QStringLiteral("insert into CLIREFCOM (CodCli, Seq) values (:C, 1)"), c);
    db.exec(DbId::Main, QStringLiteral("insert into CLISOC (CodCli, Seq) values (:C, 1)"), c);
    db.exec(DbId::Main, QStringLiteral("insert into CLICOMFIC (CodCli) values (:C)"), c);
    db.exec(DbId::Main, QStringLiteral("insert into CLINOTFISELE (CodCli, SitNot) values (:C, 0)"), c);
    db.exec(DbId::Main, QStringLiteral("insert into TELMAR (ID, CODCLI) values (:C, :C)"), c);
    // This row is outside the cascade: it isn't part of the expected count and must outlive the
    // customer.
    db.exec(DbId::Main, QStringLiteral("insert into CLIOBS (CODIGO, CODREP, APRESENTA, TRANS) values (:C, 0, 'N', 'N')"), c);
}

// Rows of the customer (and its orders) in every table of the cascade.
int customerDeleteRows(TestDb& db, int code)
{
    int n = 0;
    const QVariantMap c{{"C", code}};
    // Orders are reached through CAPPED, so rows of the order tables count only while the order's
    // own CAPPED row is there.
    const QString orders = QStringLiteral("(select PEDIDO from CAPPED where CODIGOCLIENTE = :C)");
    for (const CascadeStep& s : DeleteCascade::orderSteps()) {
        // The subselect reads CAPPED in Main and can't be run in Trans, so steps of the other
        // database are passed over here and the debts are counted by customer code below.
        if (s.db == DbId::Main)
            n += db.scalar(DbId::Main, QStringLiteral("select count(*) from %1 where %2 in %3").arg(s.table, s.column, orders), c).toInt();
    }
    n += db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI where CodCli = :C"), c).toInt();
    for (const CascadeStep& s : DeleteCascade::customerSteps())
        n += db.scalar(DbId::Main, QStringLiteral("select count(*) from %1 where %2 = :C").arg(s.table, s.column), c).toInt();
    return n;
}
}

// Deleting customers with their orders and what hangs on them, all or nothing.
class CustomerDeleteTest : public QObject {
    Q_OBJECT
private slots:
    void deletesOnlyThatCustomersRows();
    void lockedDebtLeavesBothDatabasesWhole();
    void deletaQuestions();
    void eliminaTodosAnswers_data();
    void eliminaTodosAnswers();
    void eliminaTodosStopsAtFailure();
};

// Two customers of the same make are seeded and one is deleted through deleteCustomer, which asks
// nothing, so no recorder is needed. The second customer's count, taken beforehand, shows whether
// a step reached too far.
void CustomerDeleteTest::deletesOnlyThatCustomersRows()
{
    TestDb db;
    seedWithOrders(db, 1, 100);
    seedWithOrders(db, 2, 200);
    const int before2 = customerDeleteRows(db, 2);
    // Five order tables with two orders each, two debts and seven rows kept by customer code make
    // 10 + 2 + 7 = 19. A table added to the cascade needs a row in the seeding and a change to
    // this sum.
    QCOMPARE(customerDeleteRows(db, 1), 5 * 2 + 2 + 7);
    CustomerDeletion del(db.dm());
    del.deleteCustomer(1);
    QCOMPARE(customerDeleteRows(db, 1), 0);
    // Debts are counted on their own as well, since they are in the second database and have to go
    // with the rest.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI where CodCli = 1")).toInt(), 0);
    QCOMPARE(customerDeleteRows(db, 2), before2);
    // Observations per company stay.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIOBS where CODIGO = 1")).toInt(), 1);
}

// A change committed from a second connection makes the debt step fail partway through, after
// which both databases must hold what they held before. The same deletion is then repeated without
// interference to show that the failed run left nothing behind that blocks it.
void CustomerDeleteTest::lockedDebtLeavesBothDatabasesWhole()
{
    TestDb db;
    seedWithOrders(db, 1, 100);
    seedWithOrders(db, 2, 200);
    const int before = customerDeleteRows(db, 1);
    OtherConnection other(db, DbId::Trans);
    CustomerDeletion del(db.dm());
    // Another workstation changes one of the debts while the deletion runs.
    bool changed = false;
    // Called before each step with the order's key. The flag limits the interference to one
    // update, made just before the debt of the second order, 101, is deleted.
    del.beforeStep = [&](const CascadeStep& s, int key) {
        if (s.table == QLatin1String("DEBCLI") && key == 101 && !changed) {
            changed = true;
            QSqlDatabase o = other.db();
            // A QVERIFY that fails in here leaves only the lambda, not the test. The checks after
            // Deleta on the flag and on the value 11 show that the hook was reached and the update
            // committed.
            QVERIFY(o.transaction());
            QSqlQuery q(o);
            QVERIFY(q.exec(QStringLiteral("update DEBCLI set Valor = 11 where NrPedido = 101")));
            QVERIFY(o.commit());
        }
    };
    MessageRecorder rec;
    // The first Yes answers the question about the record, the second the extra one asked of a
    // customer with orders.
    rec.queueAnswers({A::Yes, A::Yes});
    QCOMPARE(del.Deleta(1), CustomerDeletion::Outcome::Failed);
    QVERIFY(changed);
    // The failure message has to name the table where the deletion stopped.
    QVERIFY2(rec.last().text.contains(QStringLiteral("DEBCLI")), qPrintable(rec.last().text));
    QCOMPARE(customerDeleteRows(db, 1), before);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI where CodCli = 1")).toInt(), 2);
    // The rollback undoes the deletion only: the other workstation's committed 11 stays, not the
    // seeded 10.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select Valor from DEBCLI where NrPedido = 101")).toInt(), 11);
    // Once nothing holds the rows the deletion goes through.
    del.beforeStep = {};
    rec.queueAnswers({A::Yes, A::Yes});
    QCOMPARE(del.Deleta(1), CustomerDeletion::Outcome::Deleted);
    QCOMPARE(customerDeleteRows(db, 1), 0);
}

// Follows the questions Deleta asks: a refusal at either one keeps the customer, and a customer
// without orders gets just the first.
void CustomerDeleteTest::deletaQuestions()
{
    TestDb db;
    seedWithOrders(db, 1, 100);
    seedCustomer(db, 3, QStringLiteral("SEM PEDIDOS"));
    CustomerDeletion del(db.dm());
    MessageRecorder rec;
    rec.queueAnswers({A::Cancel});
    QCOMPARE(del.Deleta(1), CustomerDeletion::Outcome::Kept);
    rec.queueAnswers({A::Yes, A::No});
    QCOMPARE(del.Deleta(1), CustomerDeletion::Outcome::Kept);
    // One match over both calls proves that Cancel at the first question ended the first call
    // before the orders question was put.
    QCOMPARE(rec.texts().filter(QStringLiteral("Cliente com pedidos - Confirma exclusão?")).size(), 1);
    QVERIFY(customerDeleteRows(db, 1) > 0);
    // Clearing the earlier messages lets the full list for customer 3 be compared: one question,
    // then the closing notice.
    rec.clear();
    rec.queueAnswers({A::Yes});
    QCOMPARE(del.Deleta(3), CustomerDeletion::Outcome::Deleted);
    QCOMPARE(rec.texts(), QStringList({QStringLiteral("Elimina Registro?"), QStringLiteral("Registro Excluído!")}));
}

// The answers work the opposite way from Deleta's: No is the one that deletes everybody, while Yes
// and Cancel both leave the three customers.
void CustomerDeleteTest::eliminaTodosAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("remaining");
    QTest::newRow("Yes aborts") << int(A::Yes) << 3;
    QTest::newRow("Cancel aborts") << int(A::Cancel) << 3;
    QTest::newRow("No deletes all") << int(A::No) << 0;
}

void CustomerDeleteTest::eliminaTodosAnswers()
{
    QFETCH(int, answer);
    QFETCH(int, remaining);
    TestDb db;
    seedWithOrders(db, 1, 100);
    seedWithOrders(db, 2, 200);
    seedCustomer(db, 5, QStringLiteral("CINCO"));
    CustomerDeletion del(db.dm());
    QList<int> progress;
    del.onCustomerDeleted = [&](int n) { progress.append(n); };
    MessageRecorder rec;
    rec.queueAnswers({A(answer)});
    // The return value is the number of customers deleted, so it is 0 after an abort and 3 after a
    // full run.
    QCOMPARE(del.EliminaTodos(), 3 - remaining);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE")).toInt(), remaining);
    if (remaining) {
        QCOMPARE(rec.last().text, QStringLiteral("PROCESSO ABORTADO - TOME CUIDADO!!!!"));
        // Two customers with two orders each leave four debts; customer 5 has none.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI")).toInt(), 4);
    } else {
        QCOMPARE(rec.last().text, QStringLiteral("TODOS ELIMINADOS!!"));
        // The callback gets a running count after each customer, not the customer's code, hence 1,
        // 2, 3 for customers 1, 2 and 5.
        QCOMPARE(progress, QList<int>({1, 2, 3}));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI")).toInt(), 0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CAPPED")).toInt(), 0);
    }
}

// Each customer is all or nothing on its own, but the run as a whole is not: when customer 2
// fails, customer 1 stays deleted and customer 3 isn't tried.
void CustomerDeleteTest::eliminaTodosStopsAtFailure()
{
    TestDb db;
    seedWithOrders(db, 1, 100);
    seedWithOrders(db, 2, 200);
    seedWithOrders(db, 3, 300);
    OtherConnection other(db, DbId::Trans);
    CustomerDeletion del(db.dm());
    del.beforeStep = [&](const CascadeStep& s, int key) {
        if (s.table == QLatin1String("DEBCLI") && key == 200) {
            QSqlDatabase o = other.db();
            QSqlQuery q(o);
            // No transaction is opened on this connection, so the update is committed at once and
            // collides with the deletion that is under way.
            q.exec(QStringLiteral("update DEBCLI set Valor = Valor + 1 where NrPedido = 200"));
        }
    };
    MessageRecorder rec;
    rec.queueAnswers({A::No});
    QCOMPARE(del.EliminaTodos(), 1);
    QVERIFY2(rec.last().text.contains(QStringLiteral("DEBCLI")), qPrintable(rec.last().text));
    // The list shows both halves of the rule: 2 was restored and 3 never touched. It is compared
    // as text, so it also relies on the codes coming back in this order.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select list(Codigo) from CLIENTE")).toString(), QStringLiteral("2,3"));
    QCOMPARE(customerDeleteRows(db, 1), 0);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI where CodCli = 2")).toInt(), 2);
}

// The .moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
KQ_REGISTER_TEST(CustomerDeleteTest, "test_customer_delete");
#include "test_customer_delete.moc"
