/*
 * Checks that deleting a customer removes its orders and dependent rows from both databases, or
 * leaves them all in place when a step fails. Each test seeds customers, queues the answers to the
 * coming questions in a MessageRecorder, runs CustomerDeletion and then compares row counts table
 * by table with the full or the empty list. The same table list drives the counting and the
 * expected values, and seedWithOrders has to fill those tables. The deletion finds the orders only
 * after the order cascade has been installed, which is done once before the first test. Failures
 * are provoked through the beforeStep hook or by changing the schema.
 */
#include "orders/orders.h"
#include "orders/store/order_cascade.h"
#include "registries/customers/customer_delete.h"
#include "registries/customers/customer_store.h"
#include "registries/tests/customer_fixture.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QTest>

using namespace customertest;
using A = Messages::Answer;

namespace {
// The rows a deleted customer must take with it, named here: the tables of its two orders
// (matched by order number) and its own tables (matched by its code).
struct DeletionHeldTable {
    DbId db;
    QString table;
    QString column;
    // True when `column` holds an order number, so the rows of both orders are counted; false when
    // it holds the customer's code.
    bool perOrder;
};
// Written out by hand instead of being taken from the cascade, so a step dropped there shows up as
// rows left behind. A table added here also needs its insert in seedWithOrders, or the check for
// kept rows fails. CLIOBS is absent because its rows outlive the customer.
const QList<DeletionHeldTable> kDeletionHeld{
    {DbId::Main, "CAPPED", "PEDIDO", true},     {DbId::Main, "IMPPED", "PEDIDO", true},
    {DbId::Main, "PERMUL", "PEDIDO", true},     {DbId::Main, "PERMULFIN", "PEDIDO", true},
    {DbId::Main, "PERMULNF", "PEDIDO", true},   {DbId::Main, "RATCOM", "PEDIDO", true},
    {DbId::Main, "PEDCOM", "PEDIDO", true},     {DbId::Main, "HISCLI", "PEDIDO", true},
    {DbId::Main, "COMVEN", "PEDIDO", true},     {DbId::Trans, "DEBCLI", "NRPEDIDO", true},
    {DbId::Trans, "SITPED", "PEDIDO", true},    {DbId::Main, "CLIBAN", "CODCLI", false},
    {DbId::Main, "CLIREFCOM", "CODCLI", false}, {DbId::Main, "CLISOC", "CODCLI", false},
    {DbId::Main, "CLICOMFIC", "CODCLI", false}, {DbId::Main, "CLINOTFISELE", "CODCLI", false},
    {DbId::Main, "TELMAR", "CODCLI", false},    {DbId::Main, "CLIENTE", "CODIGO", false},
};

// Customer `code` has the orders code * 100 and code * 100 + 1.
int deletionFirstOrder(int code) { return code * 100; }

// A customer with two orders and a row in every held table for each, plus an observation that
// stays.
void seedWithOrders(TestDb& db, int code)
{
    // This insert supplies the CLIENTE row that the held list expects to count once.
    seedCustomer(db, code, QStringLiteral("CLIENTE %1").arg(code));
    const QVariantMap c{{"C", code}};
    // Customer 2 gets orders 200 and 201, so the orders of different customers never overlap.
    for (int p = deletionFirstOrder(code); p < deletionFirstOrder(code) + 2; ++p) {
        const QVariantMap o{{"P", p}, {"C", code}};
        db.exec(DbId::Main, QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE) values (:P, :C)"), o);
        db.exec(DbId::Main, QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ) "
                                           "values (:P, 1, 1, 1, 'AZUL', 1)"), o);
        db.exec(DbId::Main, QStringLiteral("insert into PERMUL (Pedido, Item, Produto, COR, Seq, PERCENTUAL) "
                                           "values (:P, 1, 'X', 'AZUL', 1, 5)"), o);
        db.exec(DbId::Main, QStringLiteral("insert into PERMULFIN (PEDIDO, SEQ) values (:P, 1)"), o);
        // The order number doubles as the ID, which keeps the rows of several seeded customers
        // apart.
        db.exec(DbId::Main, QStringLiteral("insert into PERMULNF (ID, PEDIDO, TIPO, PERCENTUAL) values (:P, :P, 1, 2)"), o);
        db.exec(DbId::Main, QStringLiteral("insert into RATCOM (PEDIDO, VENDEDOR, COMISSAO) values (:P, 4, 1.5)"), o);
        db.exec(DbId::Main, QStringLiteral("insert into PEDCOM (PEDIDO, ESCRITORIO) values (:P, 'X')"), o);
        db.exec(DbId::Main, QStringLiteral("insert into HISCLI (ID, CODCLI, CODPRO, PEDIDO, ITEM) values (:P, :C, 'X', :P, 1)"), o);
        db.exec(DbId::Main, QStringLiteral("insert into COMVEN (Pedido, Seq, DataMovimento, CodigoCliente, CodigoVendedor, "
                                           "PERREP, PERVEN, CodigoRepresentada) values (:P, 1, current_date, :C, 1, 1, 1, 1)"), o);
        // The company is 1 for each debt, so the order number serves as Seq to tell them apart:
        // customers 1 and 2 give 100, 101, 200 and 201.
        db.exec(DbId::Trans, QStringLiteral("insert into DEBCLI (Representada, Seq, DataVencimento, Valor, NrPedido, Situacao, "
                                            "SaldoPedido, CodCli, CodVen, Tipo) values (1, :P, current_date, 10, :P, 0, 0, :C, 1, 0)"), o);
        db.exec(DbId::Trans, QStringLiteral("insert into SITPED (PEDIDO, SITCLI, SITREP) values (:P, 1, 0)"), o);
    }
    db.exec(DbId::Main, QStringLiteral("insert into CLIBAN (CodCli, Seq) values (:C, 1)"), c);
    db.exec(DbId::Main, QStringLiteral("insert into CLIREFCOM (CodCli, Seq) values (:C, 1)"), c);
    db.exec(DbId::Main, QStringLiteral("insert into CLISOC (CodCli, Seq) values (:C, 1)"), c);
    db.exec(DbId::Main, QStringLiteral("insert into CLICOMFIC (CodCli) values (:C)"), c);
    db.exec(DbId::Main, QStringLiteral("insert into CLINOTFISELE (CodCli, SitNot) values (:C, 0)"), c);
    db.exec(DbId::Main, QStringLiteral("insert into TELMAR (ID, CODCLI) values (:C, :C)"), c);
    // Not in the held list: this row must still be there after the deletion.
    db.exec(DbId::Main, QStringLiteral("insert into CLIOBS (CODIGO, CODREP, APRESENTA, TRANS) values (:C, 0, 'N', 'N')"), c);
}

// "TABLE=n": the rows of customer `code` and of its two orders in every held table.
QStringList deletionHeldRows(TestDb& db, int code)
{
    QStringList out;
    // For customer 1 these are orders 100 and 101, the same two that seedWithOrders creates.
    const QVariantMap orders{{"A", deletionFirstOrder(code)}, {"B", deletionFirstOrder(code) + 1}};
    const QVariantMap customer{{"C", code}};
    for (const DeletionHeldTable& t : kDeletionHeld) {
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // numbers compared are bound.
        const QString sql = t.perOrder ? QStringLiteral("select count(*) from %1 where %2 in (:A, :B)")
                                       : QStringLiteral("select count(*) from %1 where %2 = :C");
        const int n = db.scalar(t.db, sql.arg(t.table, t.column), t.perOrder ? orders : customer).toInt();
        out << QStringLiteral("%1=%2").arg(t.table).arg(n);
    }
    return out;
}

// deletionHeldRows of a customer as seedWithOrders leaves it (`kept`) or with nothing left.
QStringList deletionAllHeld(bool kept)
{
    QStringList out;
    // A kept customer gives "CAPPED=2" for its two orders and "CLIBAN=1" for its own row; a
    // deleted one gives 0 for both. The order is that of deletionHeldRows, so the two lists
    // compare entry by entry.
    for (const DeletionHeldTable& t : kDeletionHeld)
        out << QStringLiteral("%1=%2").arg(t.table).arg(kept ? (t.perOrder ? 2 : 1) : 0);
    return out;
}
}

// Deleting customers with their orders and what hangs on them, all or nothing.
class CustomerDeleteTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this once before the other slots; without it the deletions below would not know
    // about any orders.
    void initTestCase() { OrderCascade::install(); }
    void registrationHandsTheOrdersIn();
    void deletesOnlyThatCustomersRows();
    void lockedDebtLeavesBothDatabasesWhole();
    void deletaQuestions();
    void eliminaTodosAnswers_data();
    void eliminaTodosAnswers();
    void eliminaTodosStopsAtFailure();
    void engineRefusalSaidInPortuguese_data();
    void engineRefusalSaidInPortuguese();
};

// The customer deletion knows the orders only through what the order library hands in when
// its windows are registered at start.
void CustomerDeleteTest::registrationHandsTheOrdersIn()
{
    TestDb db;
    seedWithOrders(db, 1);
    // Takes away what initTestCase installed, to start as a program that has not registered its
    // windows. The setting outlives this test, and the registration below puts the orders back for
    // the tests that follow.
    DeleteCascade::setCustomerDocuments({});
    CustomerDeletion del(db.dm());
    // The database does hold two orders; 0 shows that the count depends on what was handed in. The
    // same `del` then counts 2, so it looks this up at each call and not when it is built.
    QCOMPARE(del.orderCount(1), 0);
    WindowRegistry reg;
    registerOrderWindows(reg);
    QCOMPARE(del.orderCount(1), 2);
    // Called directly, so no question is asked and no answer needs queuing.
    del.deleteCustomer(1);
    QCOMPARE(deletionHeldRows(db, 1), deletionAllHeld(false));
}

// Customer 2 is the control: it has the same rows as customer 1, so a delete with too wide a
// condition would lower its counts.
void CustomerDeleteTest::deletesOnlyThatCustomersRows()
{
    TestDb db;
    seedWithOrders(db, 1);
    seedWithOrders(db, 2);
    // Proves the seed filled each held table first; otherwise a zero after the deletion would say
    // nothing.
    QCOMPARE(deletionHeldRows(db, 1), deletionAllHeld(true));
    CustomerDeletion del(db.dm());
    del.deleteCustomer(1);
    QCOMPARE(deletionHeldRows(db, 1), deletionAllHeld(false));
    // Counts by customer code, whereas the held list finds the debts by order number.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI where CodCli = 1")).toInt(), 0);
    QCOMPARE(deletionHeldRows(db, 2), deletionAllHeld(true));
    // Observations per company stay.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIOBS where CODIGO = 1")).toInt(), 1);
}

// A refusal in one database must also undo the work in the other. The debt is changed in the
// middle of the run, the deletion fails, and the counts of both databases must be as seeded. The
// second attempt, without interference, shows that the failure left nothing behind that blocks it.
void CustomerDeleteTest::lockedDebtLeavesBothDatabasesWhole()
{
    TestDb db;
    seedWithOrders(db, 1);
    seedWithOrders(db, 2);
    OtherConnection other(db, DbId::Trans);
    CustomerDeletion del(db.dm());
    // Another workstation changes one of the debts while the deletion runs.
    bool changed = false;
    // Runs inside the deletion just before a step. 101 is the second order of customer 1, and
    // `changed` limits the interference to one time. A failing QVERIFY in here leaves only the
    // hook, not the test.
    del.beforeStep = [&](const CascadeStep& s, int key) {
        if (s.table == QLatin1String("DEBCLI") && key == 101 && !changed) {
            changed = true;
            QSqlDatabase o = other.db();
            QVERIFY(o.transaction());
            QSqlQuery q(o);
            QVERIFY(q.exec(QStringLiteral("update DEBCLI set Valor = 11 where NrPedido = 101")));
            // Committed before the deletion reaches the row, so the deletion meets a debt changed
            // since it began, not one still being edited.
            QVERIFY(o.commit());
        }
    };
    MessageRecorder rec;
    // Two answers, because a customer with orders is asked about twice: the record itself, then
    // its orders.
    rec.queueAnswers({A::Yes, A::Yes});
    QCOMPARE(del.Deleta(1), CustomerDeletion::Outcome::Failed);
    // Without this, a failure from some other cause would pass as the one meant here.
    QVERIFY(changed);
    QVERIFY2(rec.last().text.contains(QStringLiteral("DEBCLI")), qPrintable(rec.last().text));
    QCOMPARE(deletionHeldRows(db, 1), deletionAllHeld(true));
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI where CodCli = 1")).toInt(), 2);
    // The seeded value was 10; 11 shows that the other connection's change survives the failed
    // deletion.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select Valor from DEBCLI where NrPedido = 101")).toInt(), 11);
    // Once nothing holds the rows the deletion goes through.
    del.beforeStep = {};
    // The first attempt used up its two answers, so the second needs its own.
    rec.queueAnswers({A::Yes, A::Yes});
    QCOMPARE(del.Deleta(1), CustomerDeletion::Outcome::Deleted);
    QCOMPARE(deletionHeldRows(db, 1), deletionAllHeld(false));
}

// Covers the questions of a single deletion: a refusal at either one keeps everything, and a
// customer without orders is asked only once.
void CustomerDeleteTest::deletaQuestions()
{
    TestDb db;
    seedWithOrders(db, 1);
    seedCustomer(db, 3, QStringLiteral("SEM PEDIDOS"));
    CustomerDeletion del(db.dm());
    MessageRecorder rec;
    rec.queueAnswers({A::Cancel});
    QCOMPARE(del.Deleta(1), CustomerDeletion::Outcome::Kept);
    rec.queueAnswers({A::Yes, A::No});
    QCOMPARE(del.Deleta(1), CustomerDeletion::Outcome::Kept);
    // Still 1 after two attempts, because the first was cancelled at the opening question and
    // never reached this one.
    QCOMPARE(rec.texts().filter(QStringLiteral("Cliente com pedidos - Confirma exclusão?")).size(), 1);
    QCOMPARE(deletionHeldRows(db, 1), deletionAllHeld(true));
    // Empties the recorded texts, so that the exact list compared below holds the last deletion
    // alone.
    rec.clear();
    rec.queueAnswers({A::Yes});
    QCOMPARE(del.Deleta(3), CustomerDeletion::Outcome::Deleted);
    QCOMPARE(rec.texts(), QStringList({QStringLiteral("Elimina Registro?"), QStringLiteral("Registro Excluído!")}));
}

// The answers work the opposite way from a usual confirmation: Yes aborts and No goes ahead.
// `remaining` is the number of customers left out of the three seeded.
void CustomerDeleteTest::eliminaTodosAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("remaining");
    QTest::newRow("Yes aborts") << int(A::Yes) << 3;
    QTest::newRow("Cancel aborts") << int(A::Cancel) << 3;
    QTest::newRow("No deletes all") << int(A::No) << 0;
}

// Customers 1 and 2 have orders and 5 has none, so the run meets both sorts. One answer covers the
// whole run, with no question per customer.
void CustomerDeleteTest::eliminaTodosAnswers()
{
    QFETCH(int, answer);
    QFETCH(int, remaining);
    TestDb db;
    seedWithOrders(db, 1);
    seedWithOrders(db, 2);
    seedCustomer(db, 5, QStringLiteral("CINCO"));
    CustomerDeletion del(db.dm());
    QList<int> progress;
    // The hook receives a running count, not the customer's code: the codes are 1, 2 and 5, yet
    // the list must be 1, 2, 3.
    del.onCustomerDeleted = [&](int n) { progress.append(n); };
    MessageRecorder rec;
    rec.queueAnswers({A(answer)});
    // The return value is the number deleted: 3 - 3 = 0 after an abort, 3 - 0 = 3 after a full
    // run.
    QCOMPARE(del.EliminaTodos(), 3 - remaining);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE")).toInt(), remaining);
    if (remaining) {
        QCOMPARE(rec.last().text, QStringLiteral("PROCESSO ABORTADO - TOME CUIDADO!!!!"));
        // Two customers with two debts each, all still present.
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI")).toInt(), 4);
    } else {
        QCOMPARE(rec.last().text, QStringLiteral("TODOS ELIMINADOS!!"));
        QCOMPARE(progress, QList<int>({1, 2, 3}));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI")).toInt(), 0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from CAPPED")).toInt(), 0);
    }
}

// Each customer is deleted as a unit of its own: the one finished before the failure stays
// deleted, the failing one stays whole, and the run ends there.
void CustomerDeleteTest::eliminaTodosStopsAtFailure()
{
    TestDb db;
    seedWithOrders(db, 1);
    seedWithOrders(db, 2);
    seedWithOrders(db, 3);
    OtherConnection other(db, DbId::Trans);
    CustomerDeletion del(db.dm());
    del.beforeStep = [&](const CascadeStep& s, int key) {
        // 200 is the first order of customer 2, so customer 1 is already done when this fires. No
        // transaction is opened on this connection, so the update is committed by itself.
        if (s.table == QLatin1String("DEBCLI") && key == 200) {
            QSqlDatabase o = other.db();
            QSqlQuery q(o);
            q.exec(QStringLiteral("update DEBCLI set Valor = Valor + 1 where NrPedido = 200"));
        }
    };
    MessageRecorder rec;
    rec.queueAnswers({A::No});
    // Counts only customer 1, although the run did not reach its end.
    QCOMPARE(del.EliminaTodos(), 1);
    QVERIFY2(rec.last().text.contains(QStringLiteral("DEBCLI")), qPrintable(rec.last().text));
    // Customer 3 had nothing in its way; it remains because the run stops at the first failure
    // instead of skipping to the next customer.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select list(Codigo) from CLIENTE")).toString(), QStringLiteral("2,3"));
    QCOMPARE(deletionHeldRows(db, 1), deletionAllHeld(false));
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI where CodCli = 2")).toInt(), 2);
    QCOMPARE(deletionHeldRows(db, 2), deletionAllHeld(true));
}

// The same refusal is driven through the single deletion and through the deletion of all, since
// both must report it alike.
void CustomerDeleteTest::engineRefusalSaidInPortuguese_data()
{
    QTest::addColumn<bool>("all");
    QTest::newRow("Deleta") << false;
    QTest::newRow("Elimina todos") << true;
}

// A refusal outside the cascade's own steps (the orders cannot be read): the sentence alone on
// screen, the engine's words in the log, nothing deleted.
void CustomerDeleteTest::engineRefusalSaidInPortuguese()
{
    QFETCH(bool, all);
    TestDb db;
    seedWithOrders(db, 1);
    // Renaming the column makes the engine reject the query that looks up a customer's orders. The
    // row counts at the end still work, because they find CAPPED rows by PEDIDO.
    db.exec(DbId::Main, QStringLiteral("alter table CAPPED alter column CODIGOCLIENTE to KQ_CLIENTE"));
    CustomerDeletion del(db.dm());
    MessageRecorder rec;
    // Has to exist before the deletion runs, so that the engine's words are captured.
    kqtest::LogCapture log;
    if (all) {
        rec.queueAnswers({A::No});
        QCOMPARE(del.EliminaTodos(), 0);
    } else {
        // One answer is enough here: the orders cannot be read, so the question about them is not
        // reached.
        rec.queueAnswers({A::Yes});
        QCOMPARE(del.Deleta(1), CustomerDeletion::Outcome::Failed);
    }
    const QString said = rec.last().text;
    QCOMPARE(said, QStringLiteral("ERRO NO COMANDO"));
    KQ_EXPECT_PORTUGUESE_REFUSAL(said, QStringLiteral("CODIGOCLIENTE"), log);
    QCOMPARE(deletionHeldRows(db, 1), deletionAllHeld(true));
}

KQ_REGISTER_TEST(CustomerDeleteTest, "test_customer_delete");
#include "test_customer_delete.moc"
