// "ELIMINAR O PEDIDO": every row of the order goes, or none; an invoiced order stays; the
// number stays registered.
#include "data/db_error.h"
#include "orders/store/order_deletion.h"
#include "orders/tests/order_copy_fixture.h"
#include "registries/customers/customer_delete.h"
#include "orders/service/document_footer.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace copyfix;
using A = Messages::Answer;

namespace {
// What hangs on an order besides its header, items and discounts.
void seedSideRows(TestDb& db, int order)
{
    // The order number also serves as the ID in PERMULNF and HISCLI, so seeding two orders does
    // not produce the same ID twice.
    const QVariantMap p{{"P", order}};
    db.exec(DbId::Main, QStringLiteral("insert into PERMULNF (ID, PEDIDO, TIPO, PERCENTUAL) values (:P, :P, 1, 2)"), p);
    db.exec(DbId::Main, QStringLiteral("insert into RATCOM (PEDIDO, VENDEDOR, COMISSAO) values (:P, 4, 1.5)"), p);
    db.exec(DbId::Main, QStringLiteral("insert into PEDCOM (PEDIDO, ESCRITORIO) values (:P, 'X')"), p);
    db.exec(DbId::Main, QStringLiteral("insert into HISCLI (ID, CODCLI, CODPRO, PEDIDO, ITEM) values (:P, 5, 'A', :P, 1)"), p);
    db.exec(DbId::Main, QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, PERVEN, "
                                       "CODIGOREPRESENTADA) values (:P, 1, '2026-01-05', 5, 4, 5, 2, 1)"), p);
    // This row lies in the other database, so a complete deletion has to reach both.
    db.exec(DbId::Trans, QStringLiteral("insert into SITPED (PEDIDO, SITCLI, SITREP) values (:P, 1, 0)"), p);
    // a discount typed for the next item, not posted yet
    insertItemDiscount(db, order, 999999, QStringLiteral("A"), QStringLiteral("AZUL"), 9, 2.0);
}

// The tables a snapshot counts, in the order its lines come out; the expected list in
// deletesEveryRowOfTheOrder follows the same order. CONTPED is here to show that the number stays,
// not that it goes.
const QList<QPair<DbId, QString>> kTables{
    {DbId::Main, "CAPPED"}, {DbId::Main, "IMPPED"}, {DbId::Main, "PERMUL"}, {DbId::Main, "PERMULFIN"},
    {DbId::Main, "PERMULNF"}, {DbId::Main, "RATCOM"}, {DbId::Main, "PEDCOM"}, {DbId::Main, "HISCLI"},
    {DbId::Main, "COMVEN"}, {DbId::Trans, "SITPED"}, {DbId::Trans, "CONTPED"},
};

// "TABLE=n" for every table, for one order.
QStringList snapshot(TestDb& db, int order)
{
    QStringList out;
    for (const auto& [id, table] : kTables)
        out << QStringLiteral("%1=%2").arg(table).arg(count(db, id, table, order));
    return out;
}

// A database with two fully furnished orders: kSource, which the tests delete, and 12, which has
// to come through untouched.
struct Fixture {
    TestDb db;
    Fixture()
    {
        // A DbError leaving the constructor would not show the database's message in the test
        // output. qFatal prints it and ends the program at once, so no test goes on with half the
        // rows.
        try {
            seed();
        } catch (const DbError& e) {
            qFatal("%s", qPrintable(e.display()));
        }
    }
    // The base rows come first, then the source order, then what hangs on it. Order 12 gets an
    // item, a discount and side rows of the same kinds, so a delete with too wide a condition
    // would change its counts.
    void seed()
    {
        seedBase(db);
        seedSource(db);
        seedSideRows(db, kSource);
        // another order with rows of its own
        insertItem(db, 12, 1, QStringLiteral("A"), QStringLiteral("AZUL"));
        insertItemDiscount(db, 12, 1, QStringLiteral("A"), QStringLiteral("AZUL"), 1, 4.0);
        seedSideRows(db, 12);
    }
};
}

// Runs DeleteOrder against real tables and compares row counts before and after. MessageRecorder
// answers the question and keeps what was said, so no dialog waits for a user.
class TestOrderDeletion : public QObject {
    Q_OBJECT
private slots:
    void deletesEveryRowOfTheOrder()
    {
        Fixture f;
        // Taken before the deletion, so the last check compares order 12 with its own earlier
        // state and not with fixed numbers.
        const QStringList other = snapshot(f.db, 12);
        MessageRecorder rec;
        rec.queueAnswers({A::Yes});
        OrderDeletion del(f.db.dm());
        QCOMPARE(del.DeleteOrder(kSource), OrderDeletion::Outcome::Deleted);
        // The full list is compared: one question, then the closing message, and nothing in
        // between or after.
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("Elimina o pedido?"), QStringLiteral("Pedido eliminado!!!!!")}));
        // All counts drop to 0 except CONTPED, where the number remains registered.
        QCOMPARE(snapshot(f.db, kSource),
                 (QStringList{"CAPPED=0", "IMPPED=0", "PERMUL=0", "PERMULFIN=0", "PERMULNF=0", "RATCOM=0", "PEDCOM=0",
                              "HISCLI=0", "COMVEN=0", "SITPED=0", "CONTPED=1"}));
        QCOMPARE(snapshot(f.db, 12), other);
    }

    // Nothing goes: an invoice (also one posted while the question is on screen), No, Cancel,
    // and a failure at any table, in either database.
    void keepsEverything_data()
    {
        // Each row sets one obstacle: when the invoice appears, which answer is given, or at which
        // table the deletion fails. The outcome is carried as an int and compared as one.
        QTest::addColumn<QString>("invoicedWhen"); // "", "before", "during the question"
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("failAt");
        QTest::addColumn<int>("outcome");
        const int yes = int(A::Yes);
        QTest::newRow("invoiced") << "before" << yes << "" << int(OrderDeletion::Outcome::Invoiced);
        QTest::newRow("invoiced during the question") << "question" << yes << "" << int(OrderDeletion::Outcome::Invoiced);
        QTest::newRow("No") << "" << int(A::No) << "" << int(OrderDeletion::Outcome::Kept);
        QTest::newRow("Cancel") << "" << int(A::Cancel) << "" << int(OrderDeletion::Outcome::Kept);
        // The three failures fall at different depths: between the detail tables, at the header,
        // and in the second database. Work already done in either database has to be undone.
        QTest::newRow("failure after the items") << "" << yes << "PERMULFIN" << int(OrderDeletion::Outcome::Failed);
        QTest::newRow("failure at the header") << "" << yes << "CAPPED" << int(OrderDeletion::Outcome::Failed);
        QTest::newRow("failure in the transfer database") << "" << yes << "SITPED" << int(OrderDeletion::Outcome::Failed);
    }
    void keepsEverything()
    {
        QFETCH(QString, invoicedWhen);
        QFETCH(int, answer);
        QFETCH(QString, failAt);
        QFETCH(int, outcome);
        Fixture f;
        // The invoice goes into NFPED, which is not among kTables, so posting it in the middle of
        // the deletion does not disturb the snapshot comparison.
        const QString invoice = QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, "
                                              "CODCLI) values (1, '123', 10, 5, '2026-01-05', 0, '2026-01-06', 5)");
        if (invoicedWhen == u"before")
            f.db.exec(DbId::Trans, invoice);
        const QStringList before = snapshot(f.db, kSource);
        MessageRecorder rec;
        rec.queueAnswers({A(answer)});
        // Runs while the question is being shown, so the invoice arrives after any check made
        // before it. The row "invoiced during the question" passes only if the deletion looks
        // again after the Yes.
        rec.onMessage = [&](const MessageRecorder::Entry& e) {
            if (invoicedWhen == u"question" && e.window == Messages::Window::Question)
                f.db.exec(DbId::Trans, invoice);
        };
        OrderDeletion del(f.db.dm());
        // Called ahead of each step of the cascade. Throwing at the step for failAt imitates a
        // database error there; with PERMULFIN, for instance, the steps before it have already
        // run.
        del.beforeStep = [&](const CascadeStep& s, int) {
            if (s.table == failAt)
                throw DbError(QStringLiteral("FALHA FORÇADA EM ") + failAt);
        };
        QCOMPARE(int(del.DeleteOrder(kSource)), outcome);
        // The counts must be the same as before for every kind of obstacle, which for the failures
        // means that the earlier steps were rolled back.
        QCOMPARE(snapshot(f.db, kSource), before);
        if (!invoicedWhen.isEmpty())
            QCOMPARE(rec.last().text, OrderDeletion::invoicedMessage());
        // The message has to name the table that failed, so the user's report tells where it
        // stopped.
        if (!failAt.isEmpty())
            QVERIFY2(rec.last().text.contains(failAt), qPrintable(rec.last().text));
        // Whatever the obstacle, the closing message must not appear.
        QVERIFY(!rec.contains(QStringLiteral("Pedido eliminado!!!!!")));
    }

    // A table the engine refuses to empty (a trigger's exception): each kind says its sentence
    // alone, the engine's own words go to the log, and the document stays.
    void engineRefusalSaidInPortuguese_data()
    {
        // The column holds a position in SalesDocumentKind::all(), and the row is named after the
        // kind's header table, so a failure shows which kind it was. A kind added to that list is
        // tested without a change here.
        QTest::addColumn<int>("kind");
        for (int i = 0; i < SalesDocumentKind::all().size(); ++i)
            QTest::newRow(qPrintable(SalesDocumentKind::all().at(i)->headerTable)) << i;
    }
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(int, kind);
        const SalesDocumentKind& k = *SalesDocumentKind::all().at(kind);
        TestDb db;
        const DbId where = k.headerDatabase;
        // Only columns used for every kind's header are filled, so the same statement works for
        // each of them, in the database the kind names.
        db.exec(where, QStringLiteral("insert into %1 (PEDIDO, CODIGOFORNECEDOR, CODIGOCLIENTE) values (30, 1, 5)").arg(k.headerTable));
        db.exec(where, QStringLiteral("create exception KQ_KEEP 'documento protegido'"));
        // The trigger fires before the row is deleted and raises the exception, so the engine
        // itself rejects the statement. This takes the path of a real refusal, unlike the error
        // thrown from beforeStep.
        db.exec(where, QStringLiteral("create trigger KQ_KEEP_DOC for %1 before delete as begin exception KQ_KEEP; end")
                           .arg(k.headerTable));
        MessageRecorder rec;
        rec.queueAnswers({A::Yes});
        // Has to exist before DeleteOrder runs, as the engine's words are looked for in what it
        // captured.
        kqtest::LogCapture log;
        OrderDeletion del(db.dm(), k);
        QCOMPARE(del.DeleteOrder(30), OrderDeletion::Outcome::Failed);
        const QString said = rec.last().text;
        QVERIFY2(said.startsWith(QStringLiteral("NÃO FOI POSSÍVEL ELIMINAR OS REGISTROS DE ")), qPrintable(said));
        // Checks the sentence shown against the engine's text 'documento protegido', which belongs
        // in the log and not in front of the user.
        KQ_EXPECT_PORTUGUESE_REFUSAL(said, QStringLiteral("documento protegido"), log, 1);
        QCOMPARE(db.scalar(where, QStringLiteral("select count(*) from %1").arg(k.headerTable)).toInt(), 1);
    }

    // Nothing open: each kind names itself in the message's own case.
    void nothingToDelete_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("said");
        // Looks the kind up by address, so order(), quote() and the others must return the very
        // objects that all() lists. A copy would give -1, which is no valid index for at().
        const auto index = [](const SalesDocumentKind& k) { return int(SalesDocumentKind::all().indexOf(&k)); };
        QTest::newRow("order") << index(SalesDocumentKind::order()) << "NÃO HÁ PEDIDO PARA ELIMINAR!!!!";
        QTest::newRow("quote") << index(SalesDocumentKind::quote()) << "NÃO HÁ PEDIDO PARA ELIMINAR!!!!";
        QTest::newRow("claim") << index(SalesDocumentKind::warranty()) << "NÃO HÁ GARANTIA PARA ELIMINAR!!!!";
        QTest::newRow("bonus") << index(SalesDocumentKind::bonus()) << "NÃO HÁ PEDIDO PARA ELIMINAR!!!!";
    }
    void nothingToDelete()
    {
        QFETCH(int, kind);
        QFETCH(QString, said);
        const SalesDocumentKind& k = *SalesDocumentKind::all().at(kind);
        // A default OrderShown stands for a window with nothing open. Only the warranty kind says
        // GARANTIA; the other three say PEDIDO.
        QCOMPARE(DocumentFooter::refusal(k, SalesDocumentKind::Command::Delete, OrderShown{}), said);
    }

    // Without a question (the undoing of a programmed order) and without the closing message.
    void quietDeletion()
    {
        Fixture f;
        MessageRecorder rec;
        OrderDeletion del(f.db.dm());
        // The two false arguments switch off the question and the closing message. No answer is
        // queued, and the recorder must end up empty.
        QCOMPARE(del.DeleteOrder(kSource, false, false), OrderDeletion::Outcome::Deleted);
        QVERIFY(rec.texts().isEmpty());
        QCOMPARE(count(f.db, DbId::Main, QStringLiteral("CAPPED"), kSource), 0);
    }
};

KQ_REGISTER_TEST(TestOrderDeletion, "test_order_deletion");
#include "test_order_deletion.moc"
