// A quote deleted whole (pending discount rows and its cancellation date too) or not at all,
// and cancelled or undone with its date in a table of its own: the order of the same number
// keeps every row, its complement's date included.
#include "data/db_error.h"
#include "orders/store/order_cascade.h"
#include "orders/store/order_complement.h"
#include "orders/store/order_deletion.h"
#include "orders/tests/quote_copy_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace quotefix;

namespace {
using Ans = Messages::Answer;

const QDate kOrderCancelled(2025, 11, 3);

// The rows of number 10 in the quote's tables, the order's and the registers.
QStringList quoteSnapshot(TestDb& db)
{
    QStringList out;
    for (const char* t : {"ORCCAP", "ORCCOR", "ORCPERMUL", "ORCPERMULFIN", "ORCCAN", "CAPPED", "IMPPED", "PERMUL", "PEDCOM"})
        out << QStringLiteral("%1=%2").arg(QLatin1String(t)).arg(copyfix::count(db, DbId::Main, QLatin1String(t), kQuote));
    out << QStringLiteral("ORCCONT=%1").arg(copyfix::count(db, DbId::Main, QStringLiteral("ORCCONT"), kQuote));
    out << QStringLiteral("PEDCOM.DATCANPED=") + db.scalar(DbId::Main, QStringLiteral("select DATCANPED from PEDCOM where PEDIDO = 10"))
                                                    .toDate()
                                                    .toString(Qt::ISODate);
    return out;
}

struct QuoteDeletionFixture {
    TestDb db;
    QuoteDeletionFixture()
    {
        seedQuoteBase(db);
        seedQuote(db);
        // a discount typed for a line not stored yet, the quote's number registered, and its
        // cancellation date
        insertQuoteDiscount(db, kQuote, 999999, QStringLiteral("C"), QStringLiteral("VERDE"), 1, 4.0);
        db.exec(DbId::Main, QStringLiteral("insert into ORCCONT (PEDIDO) values (10)"));
        OrderCancellation::ensureDateTable(db.dm(), SalesDocumentKind::quote());
        db.exec(DbId::Main, QStringLiteral("insert into ORCCAN (PEDIDO, DATCANPED) values (10, '2026-01-05')"));
        // the order of the same number, cancelled on a date of its own
        copyfix::insertRow(db, QStringLiteral("CAPPED"), copyfix::sourceHeader(kQuote));
        copyfix::insertItem(db, kQuote, 1, QStringLiteral("A"), QStringLiteral("AZUL"));
        copyfix::insertItemDiscount(db, kQuote, 1, QStringLiteral("A"), QStringLiteral("AZUL"), 1, 4.0);
        db.exec(DbId::Main, QStringLiteral("insert into PEDCOM (PEDIDO, DATCANPED) values (10, :D)"), {{"D", kOrderCancelled}});
    }
};

QString quoteBordero(TestDb& db)
{
    return copyfix::rows(db, QStringLiteral("select BORDERO, CANCELADO, MOTIVO from ORCCAP where PEDIDO = 10")).value(0);
}
} // namespace

class TestQuoteDeletion : public QObject {
    Q_OBJECT
private slots:
    void deletesEveryRowOfTheQuote()
    {
        QuoteDeletionFixture f;
        MessageRecorder rec;
        rec.queueAnswers({Ans::Yes});
        QCOMPARE(OrderDeletion(f.db.dm(), SalesDocumentKind::quote()).DeleteOrder(kQuote), OrderDeletion::Outcome::Deleted);
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("Elimina o pedido?"), QStringLiteral("Pedido eliminado!!!!!")}));
        QCOMPARE(quoteSnapshot(f.db),
                 (QStringList{"ORCCAP=0", "ORCCOR=0", "ORCPERMUL=0", "ORCPERMULFIN=0", "ORCCAN=0", "CAPPED=1", "IMPPED=1",
                              "PERMUL=1", "PEDCOM=1", "ORCCONT=1", "PEDCOM.DATCANPED=2025-11-03"}));
    }

    // No, Cancel, and a failure at any of the quote's tables: every row stays.
    void keepsTheWholeQuote_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("failAt");
        QTest::addColumn<int>("outcome");
        QTest::newRow("No") << int(Ans::No) << "" << int(OrderDeletion::Outcome::Kept);
        QTest::newRow("Cancel") << int(Ans::Cancel) << "" << int(OrderDeletion::Outcome::Kept);
        QTest::newRow("failure at the final discounts") << int(Ans::Yes) << "ORCPERMULFIN" << int(OrderDeletion::Outcome::Failed);
        QTest::newRow("failure at the date") << int(Ans::Yes) << "ORCCAN" << int(OrderDeletion::Outcome::Failed);
        QTest::newRow("failure at the header") << int(Ans::Yes) << "ORCCAP" << int(OrderDeletion::Outcome::Failed);
    }
    void keepsTheWholeQuote()
    {
        QFETCH(int, answer);
        QFETCH(QString, failAt);
        QFETCH(int, outcome);
        QuoteDeletionFixture f;
        const QStringList before = quoteSnapshot(f.db);
        MessageRecorder rec;
        rec.queueAnswers({Ans(answer)});
        OrderDeletion del(f.db.dm(), SalesDocumentKind::quote());
        QStringList steps;
        del.beforeStep = [&](const CascadeStep& s, int) {
            steps << s.table;
            if (s.table == failAt)
                throw DbError(QStringLiteral("FALHA FORÇADA EM ") + failAt);
        };
        QCOMPARE(int(del.DeleteOrder(kQuote)), outcome);
        QCOMPARE(quoteSnapshot(f.db), before);
        QVERIFY(!rec.contains(QStringLiteral("Pedido eliminado!!!!!")));
        if (!failAt.isEmpty()) {
            QVERIFY2(rec.last().text.contains(failAt), qPrintable(rec.last().text));
            QVERIFY(steps.contains(failAt));
        }
    }

    // A database that has not met the date table yet: the deletion makes it and goes on.
    void deletionMakesTheDateTable()
    {
        TestDb db;
        seedQuoteBase(db);
        seedQuote(db);
        MessageRecorder rec;
        OrderDeletion(db.dm(), SalesDocumentKind::quote()).deleteRows(kQuote);
        QCOMPARE(copyfix::count(db, DbId::Main, QStringLiteral("ORCCAP"), kQuote), 0);
        QCOMPARE(copyfix::count(db, DbId::Main, QStringLiteral("ORCCAN"), kQuote), 0);
    }

    // "GRAVA" with each choice, the panel read back, "Desfazer"; the order's date untouched.
    void cancellation_data()
    {
        QTest::addColumn<int>("quem");
        QTest::addColumn<QString>("stored");
        QTest::newRow("nobody chosen") << -1 << "3|3|MUDOU DE IDEIA";
        QTest::newRow("O Cliente") << 0 << "3|4|MUDOU DE IDEIA";
        QTest::newRow("A Representada") << 2 << "3|6|MUDOU DE IDEIA";
    }
    void cancellation()
    {
        QFETCH(int, quem);
        QFETCH(QString, stored);
        QuoteDeletionFixture f;
        f.db.exec(DbId::Main, QStringLiteral("delete from ORCCAN"));
        f.db.exec(DbId::Main, QStringLiteral("update ORCCAP set BORDERO = 0, CANCELADO = 0 where PEDIDO = 10"));
        OrderCancellation c(f.db.dm(), SalesDocumentKind::quote());
        const QDate today(2026, 4, 9);
        // not cancelled: nobody, no reason, today
        CancellationView v = c.view(kQuote, today);
        QCOMPARE(v.quem, -1);
        QVERIFY(v.motivo.isEmpty());
        QCOMPARE(v.date, today);

        QCOMPARE(c.cancel(kQuote, quem, QStringLiteral("MUDOU DE IDEIA"), QStringLiteral("12/03/2026")),
                 OrderCancellation::Refusal::None);
        QCOMPARE(quoteBordero(f.db), stored);
        v = c.view(kQuote, today);
        QCOMPARE(v.quem, quem);
        QCOMPARE(v.motivo, QStringLiteral("MUDOU DE IDEIA"));
        QCOMPARE(v.date, QDate(2026, 3, 12));
        // stored again: the one row is updated
        QCOMPARE(c.cancel(kQuote, quem, QStringLiteral("MUDOU DE IDEIA"), QStringLiteral("13/03/2026")),
                 OrderCancellation::Refusal::None);
        QCOMPARE(copyfix::rows(f.db, QStringLiteral("select DATCANPED from ORCCAN")), QStringList{"2026-03-13"});

        c.undo(kQuote);
        QCOMPARE(quoteBordero(f.db), QStringLiteral("1|0| "));
        QCOMPARE(copyfix::rows(f.db, QStringLiteral("select DATCANPED from ORCCAN")), QStringList{"1900-01-01"});
        v = c.view(kQuote, today);
        QCOMPARE(v.quem, -1);
        QCOMPARE(v.date, today);
        // the order of the same number keeps its complement
        QCOMPARE(f.db.scalar(DbId::Main, QStringLiteral("select DATCANPED from PEDCOM where PEDIDO = 10")).toDate(), kOrderCancelled);
        QCOMPARE(copyfix::rows(f.db, QStringLiteral("select BORDERO, CANCELADO from CAPPED where PEDIDO = 10")), QStringList{"2|4"});
    }

    // An invalid date stores nothing; "Desfazer" on a quote never cancelled still marks it.
    void refusalsAndUndoingNothing()
    {
        QuoteDeletionFixture f;
        f.db.exec(DbId::Main, QStringLiteral("delete from ORCCAN"));
        f.db.exec(DbId::Main, QStringLiteral("update ORCCAP set BORDERO = 0, CANCELADO = 0, MOTIVO = 'X' where PEDIDO = 10"));
        OrderCancellation c(f.db.dm(), SalesDocumentKind::quote());
        for (const char* date : {"31/02/2026", "  /  /    ", "12/13/2026"})
            QCOMPARE(c.cancel(kQuote, 1, QStringLiteral("R"), QLatin1String(date)), OrderCancellation::Refusal::InvalidDate);
        QCOMPARE(quoteBordero(f.db), QStringLiteral("0|0|X"));
        QCOMPARE(copyfix::count(f.db, DbId::Main, QStringLiteral("ORCCAN"), kQuote), 0);
        c.undo(kQuote);
        QCOMPARE(quoteBordero(f.db), QStringLiteral("1|0| "));
    }
};

KQ_REGISTER_TEST(TestQuoteDeletion, "test_quote_deletion");
#include "test_quote_deletion.moc"
