// A process turning a 2000-item quote into an order and copying it is killed at a random item
// over several runs: every order and copy it leaves is whole, the one it was writing is
// absent, and the quote is as it was but for the mark of a conversion that was stored whole.
#include "data/shared_query.h"
#include "orders/service/order_copy_command.h"
#include "orders/store/document_numbers.h"
#include "orders/store/order_copier.h"
#include "orders/store/order_header_store.h"
#include "orders/tests/quote_copy_fixture.h"
#include "testsupport/child_kill.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstdio>

namespace {
const int kQuoteItems = 2000;
// the child's runs, in order: a conversion, then a copy (a quote converts once)
const QList<OrderCopier::Kind> kQuoteRuns{OrderCopier::Kind::Conversion, OrderCopier::Kind::Copy};
const char* const kQuoteKillRoot = "KQ_QUOTE_KILL_ROOT";
const char* const kQuoteKillAt = "KQ_QUOTE_KILL_AT"; // "run:item"

void seedLargeQuote(TestDb& db)
{
    quotefix::seedQuoteBase(db);
    QVariantMap h = copyfix::sourceHeader(quotefix::kQuote);
    h["BORDERO"] = 0;
    copyfix::insertRow(db, QStringLiteral("ORCCAP"), h);
    TxGuard tx(db.dm().db(DbId::Main));
    for (int s = 1; s <= 2; ++s)
        Sql::exec(tx.db(), QStringLiteral("insert into ORCPERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (10, :S, 2)"), {{"S", s}});
    for (int i = 1; i <= kQuoteItems; ++i) {
        const QVariantMap p{{"I", i}, {"Pr", QStringLiteral("P%1").arg(i)}};
        Sql::exec(tx.db(), QStringLiteral("insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                                          "QTDTOTAL, PRECOUNITARIO) values (10, 1, 1, :I, 'AZUL', :I, :I, :Pr, 3, 4.5)"),
                  p);
        Sql::exec(tx.db(), QStringLiteral("insert into ORCPERMUL (PEDIDO, ITEM, PRODUTO, COR, SEQ, PERCENTUAL) "
                                          "values (10, :I, :Pr, 'AZUL', 1, 5)"),
                  p);
    }
    tx.commit();
}

// What is wrong with the documents of one kind's tables beside the seeded one (`seeded`: the
// quote 10 or the order 12).
QStringList brokenDocuments(TestDb& db, const SalesDocumentKind& k, int seeded, QList<int>* numbers)
{
    QStringList broken;
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select PEDIDO from %1 where PEDIDO <> :S order by PEDIDO").arg(k.headerTable),
                            {{"S", seeded}});
    while (q.next())
        *numbers << q.value(0).toInt();
    q.finish();
    for (int n : *numbers) {
        const int items = copyfix::count(db, DbId::Main, k.itemTable, n);
        const int discounts = copyfix::count(db, DbId::Main, k.discountTable, n);
        const int finals = copyfix::count(db, DbId::Main, k.finalDiscountTable, n);
        if (items != kQuoteItems || discounts != kQuoteItems || finals != 2)
            broken << QStringLiteral("%1 %2: %3 items, %4 discounts, %5 final").arg(k.headerTable).arg(n).arg(items).arg(discounts).arg(finals);
    }
    const int orphans = db.scalar(DbId::Main, QStringLiteral("select count(*) from %1 i where not exists "
                                                             "(select 1 from %2 c where c.PEDIDO = i.PEDIDO)")
                                                  .arg(k.itemTable, k.headerTable))
                            .toInt();
    if (orphans)
        broken << QStringLiteral("%1 rows of %2 without a header").arg(orphans).arg(k.itemTable);
    return broken;
}
}

class TestQuoteCopyKill : public QObject {
    Q_OBJECT
private slots:
    void killedConversionsAndCopiesAreWholeOrAbsent()
    {
        TestDb db;
        seedLargeQuote(db);
        db.close();
        auto* rnd = QRandomGenerator::global();
        int ordersBefore = 0, copiesBefore = 0;
        for (int run = 0; run < 3; ++run) {
            const int stopRun = int(rnd->bounded(1, int(kQuoteRuns.size()) + 1));
            const int stopItem = int(rnd->bounded(1, kQuoteItems + 1));
            // the last run's conversion undone, so this one's can be made
            db.reopen();
            db.exec(DbId::Main, QStringLiteral("update ORCCAP set BORDERO = 0 where PEDIDO = 10"));
            db.close();
            const QString failed = kqtest::runAndKill(
                {QStringLiteral("quote_copy_child")},
                {{QString::fromLatin1(kQuoteKillRoot), db.root()},
                 {QString::fromLatin1(kQuoteKillAt), QStringLiteral("%1:%2").arg(stopRun).arg(stopItem)}},
                "stopped\n");
            QVERIFY2(failed.isEmpty(), qPrintable(failed));

            db.reopen();
            QList<int> orders, copies;
            QStringList broken = brokenDocuments(db, SalesDocumentKind::order(), 12, &orders);
            broken += brokenDocuments(db, SalesDocumentKind::quote(), quotefix::kQuote, &copies);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("run %1: ").arg(run) + broken.join(u"; ")));
            // the runs before the stopped one are there, that one is not
            int conversions = 0, copied = 0;
            for (int i = 0; i < stopRun - 1; ++i)
                (kQuoteRuns[i] == OrderCopier::Kind::Conversion ? conversions : copied) += 1;
            QCOMPARE(orders.size(), ordersBefore + conversions);
            QCOMPARE(copies.size(), copiesBefore + copied);
            ordersBefore = int(orders.size());
            copiesBefore = int(copies.size());
            // the quote: whole, and marked with this run's order when its conversion was stored
            QCOMPARE(copyfix::count(db, DbId::Main, QStringLiteral("ORCCOR"), quotefix::kQuote), kQuoteItems);
            QCOMPARE(copyfix::count(db, DbId::Main, QStringLiteral("ORCPERMUL"), quotefix::kQuote), kQuoteItems);
            const int bordero = db.scalar(DbId::Main, QStringLiteral("select BORDERO from ORCCAP where PEDIDO = 10")).toInt();
            QCOMPARE(bordero, conversions > 0 ? orders.last() : 0);
            db.close();
        }
    }
};

// The child: the runs on the quote, stopping at the item the parent said until it is killed.
class QuoteCopyChild : public QObject {
    Q_OBJECT
private slots:
    void convertAndCopyUntilKilled()
    {
        const QString root = qEnvironmentVariable(kQuoteKillRoot);
        if (root.isEmpty())
            QSKIP("runs only as the child of killedConversionsAndCopiesAreWholeOrAbsent");
        const QStringList at = qEnvironmentVariable(kQuoteKillAt).split(u':');
        const int stopRun = at.value(0).toInt();
        const int stopItem = at.value(1).toInt();
        TDMTab dm;
        TestDb::connectTo(dm, root);
        MessageRecorder rec;
        DocumentNumbers quoteNumbers(dm, SalesDocumentKind::quote());
        OrderHeaderStore headers(dm);
        DocumentConversion conversion(dm, headers, SalesDocumentKind::quote());
        OrderCopyCommand copy(dm, quoteNumbers, headers, SalesDocumentKind::quote());
        int current = 0;
        const auto stopAt = [&](int written) {
            if (current == stopRun && written == stopItem) {
                kqtest::sayAndWaitToBeKilled();
            }
        };
        conversion.onItem = stopAt;
        copy.copier().onItem = stopAt;
        copy.chooseCustomer = [&](int) { return copy.readCustomer(6); };
        OrderCopyCommand::Input in;
        in.source = quotefix::kQuote;
        in.company = QStringLiteral("1");
        in.sourceCustomer = 5;
        for (current = 1; current <= int(kQuoteRuns.size()); ++current) {
            if (kQuoteRuns[current - 1] == OrderCopier::Kind::Conversion)
                conversion.run(quotefix::kQuote, 1, 6, QString());
            else
                copy.copyOne(in);
        }
        kqtest::sayAndWaitToBeKilled();
    }
};

KQ_REGISTER_TEST(TestQuoteCopyKill, "test_quote_copy_kill");
KQ_REGISTER_TEST(QuoteCopyChild, "quote_copy_child");
#include "test_quote_copy_kill.moc"
