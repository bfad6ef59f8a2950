// Reversing a posted invoice: what goes, the order's figures afterwards, and that a failure
// leaves both databases as they were.
#include "orders/lookups/invoice_reversal.h"
#include "orders/tests/settlement_fixture.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace settlefix;

namespace {

// Figures read from the database pass through Money before they are compared, as the expected ones
// do through Money::parse or Money::fromInt.
Money reversalMoney(const QVariant& v) { return Money::fromVariant(v); }

// Order 1000 of value 1000 invoiced by "400" and "300" (delivered 700), each invoice with two
// instalments and a commission movement, and a settlement movement "400/1".
void seedReversalOrder(TestDb& db, const QList<int>& invoices, double commissionBalance = 35)
{
    // The order's figures follow from the invoices: {400, 300} gives 700 delivered and a balance
    // of 300, {400} gives 400 and 600. The default commission balance of 35 is the sum of the two
    // invoices' commissions, so a caller passing fewer invoices or another balance gets an order
    // whose commission doesn't add up exactly.
    Order o;
    double delivered = 0;
    for (int v : invoices)
        delivered += v;
    o.delivered = delivered;
    o.balance = 1000 - delivered;
    o.commissionBalance = commissionBalance;
    o.commissionValue = 50;
    o.lancado = 2;
    addOrder(db, o);
    // Shared by both invoices, so instalment numbers never repeat: 1 and 2 for the first, 3 and 4
    // for the second. The commission movement takes the number of its invoice's last instalment, 2
    // or 4.
    int seq = 0;
    for (int v : invoices) {
        const QString nf = QString::number(v);
        // The commission is a twentieth of the invoice's value: 20 for 400, 15 for 300. The
        // expected commission balances in the rows of reversal_data() rest on these two amounts.
        addInvoice(db, 1000, nf, v, v / 20.0);
        addInstalment(db, 10, ++seq, 1000, nf);
        addInstalment(db, 10, ++seq, 1000, nf);
        addCommission(db, 1000, seq, nf);
    }
    // Added whatever the invoices are, under a number clear of those the loop gives out. Its NF
    // begins with "400" but isn't equal to it, so a reversal that matched by prefix would wrongly
    // take it along.
    addCommission(db, 1000, 90, QStringLiteral("400/1"));
}

} // namespace

// Qt Test feeds reversal() from reversal_data() by the name alone, so the two must be renamed
// together. Each case builds and seeds its own TestDb, which keeps the triggers two of them create
// away from the others.
class TestInvoiceReversal : public QObject {
    Q_OBJECT
private slots:
    void reversal_data();
    void reversal();
    void splitCommissionAndImportedInvoiceGo();
    void failureBeforeTheCommitsChangesNothing();
    void failedMainCommitNamesTheOrder();
    void missingInvoiceRunsNothing();
    void sheetReversalFindsTheInvoiceByDate();
};

// Expected figures are held as text and turned into Money in the test. The columns must be filled
// in the order they are added here, and reversal() fetches them by these names.
void TestInvoiceReversal::reversal_data()
{
    QTest::addColumn<QList<int>>("invoices");
    QTest::addColumn<double>("commissionBalance");
    QTest::addColumn<QString>("reversed");
    QTest::addColumn<QString>("delivered");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("commissionLeft");
    QTest::addColumn<QString>("commissionValue");
    // Reversing 300 takes 700 delivered down to 400, raises the balance from 300 to 600 and takes
    // 15 off the commission balance, 35 to 20. The commission value stays at 50 because another
    // invoice remains.
    QTest::newRow("300 of 400 + 300") << QList<int>{400, 300} << 35.0 << "300" << "400" << "600" << "20" << "50";
    QTest::newRow("400 of 400 + 300") << QList<int>{400, 300} << 35.0 << "400" << "300" << "700" << "15" << "50";
    // With no invoice left the commission value drops from 50 to 0, while the commission balance
    // only loses this invoice's share: 35 - 20 = 15.
    QTest::newRow("the only invoice") << QList<int>{400} << 35.0 << "400" << "0" << "1000" << "15" << "0";
    // The invoice's commission of 20 exceeds the balance of 10. The result must be 0, not -10.
    QTest::newRow("commission balance floored") << QList<int>{400} << 10.0 << "400" << "0" << "1000" << "0" << "0";
}

void TestInvoiceReversal::reversal()
{
    QFETCH(QList<int>, invoices);
    QFETCH(double, commissionBalance);
    QFETCH(QString, reversed);
    QFETCH(QString, delivered);
    QFETCH(QString, balance);
    QFETCH(QString, commissionLeft);
    QFETCH(QString, commissionValue);
    TestDb db;
    seedReversalOrder(db, invoices, commissionBalance);
    // The 10 is the same number the instalments were seeded with, and 1000 is the order, so the
    // request points at rows that exist.
    const InvoiceReversal::Outcome out = InvoiceReversal(db.dm()).reverse({10, reversed, 1000});
    QVERIFY2(out.ok(), qPrintable(out.message));
    // A column name can't be a bound parameter, so it is put into the statement as text. The names
    // come only from the literals below.
    const auto capped = [&](const char* column) {
        return reversalMoney(db.scalar(DbId::Main, QStringLiteral("select %1 from CAPPED where PEDIDO = 1000").arg(QLatin1String(column))));
    };
    QCOMPARE(capped("VALORENTREGUE"), Money::parse(delivered));
    QCOMPARE(capped("SALDOPEDIDO"), Money::parse(balance));
    QCOMPARE(capped("SALDOCOMISSAO"), Money::parse(commissionLeft));
    QCOMPARE(capped("VALORCOMISSAO"), Money::parse(commissionValue));
    // Seeded as 2, and expected to be 1 in every row, whether or not another invoice remains.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select LANCADO from CAPPED where PEDIDO = 1000")).toInt(), 1);
    // The outcome carries the new balance to the caller too, and it must agree with what was
    // stored in CAPPED.
    QCOMPARE(out.figures.balance, Money::parse(balance));
    // the reversed invoice's rows are gone, the other invoice's stay
    const QVariantMap nf{{"Nf", reversed}};
    // NFPED and DEBCLI are in the transfer database and COMVEN in the main one, so these three
    // counts show that the reversal reached both.
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from NFPED where NF = :Nf"), nf).toInt(), 0);
    QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from DEBCLI where NF = :Nf"), nf).toInt(), 0);
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from COMVEN where NF = :Nf"), nf).toInt(), 0);
    const int others = int(invoices.size()) - 1;
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("select count(*) from NFPED")), others);
    // Two instalments were seeded per invoice: 2 must remain when one invoice is left, 0 when none
    // is. Counting without a filter also catches a reversal that deletes too much.
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("select count(*) from DEBCLI")), 2 * others);
    // the settlement movement is no movement of the invoice
    QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from COMVEN where NF = '400/1'")), 1);
}

// A split wrote one movement per seller; an NF-e invoice its header and items.
void TestInvoiceReversal::splitCommissionAndImportedInvoiceGo()
{
    TestDb db;
    seedReversalOrder(db, {400, 300});
    // A second movement for "300" beside the seeded one. The number 50 is clear of the 2 and 4
    // used for the invoices and the 90 of the settlement movement.
    addCommission(db, 1000, 50, QStringLiteral("300"), 4);
    addImportedInvoice(db, 1, QStringLiteral("300"), 1000, 3);
    addImportedInvoice(db, 2, QStringLiteral("400"), 1000, 2);
    QVERIFY(InvoiceReversal(db.dm()).reverse({10, QStringLiteral("300"), 1000}).ok());
    QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from COMVEN where NF = '300'")), 0);
    // Equality leaves the "400/1" movement out, so only the other invoice's own movement is
    // counted.
    QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from COMVEN where NF = '400'")), 1);
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("select count(*) from NFBAICAB")), 1);
    // Items are tied to their header by IDCAB. Header 1 had three and must leave none behind,
    // while the two of header 2 stay.
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("select count(*) from NFBAICOR where IDCAB = 1")), 0);
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("select count(*) from NFBAICOR where IDCAB = 2")), 2);
}

// The order's update fails: neither the transfer nor the main database changed.
void TestInvoiceReversal::failureBeforeTheCommitsChangesNothing()
{
    TestDb db;
    seedReversalOrder(db, {400, 300});
    addImportedInvoice(db, 1, QStringLiteral("300"), 1000, 2);
    db.exec(DbId::Main, QStringLiteral("create exception KQ_NO_UPDATE 'orders are read-only'"));
    // Refuses any update of CAPPED, so the reversal fails on the order's row while neither
    // database has been committed.
    db.exec(DbId::Main, QStringLiteral("create trigger KQ_CAPPED_RO for CAPPED before update as begin exception KQ_NO_UPDATE; end"));
    const InvoiceReversal::Outcome out = InvoiceReversal(db.dm()).reverse({10, QStringLiteral("300"), 1000});
    QCOMPARE(out.status, InvoiceReversal::Status::Failed);
    QVERIFY(out.message.startsWith(QStringLiteral("ERRO AO ESTORNAR - NADA FOI ALTERADO")));
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("select count(*) from NFPED")), 2);
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("select count(*) from DEBCLI")), 4);
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("select count(*) from NFBAICAB")), 1);
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("select count(*) from NFBAICOR")), 2);
    // The movements of "400" and "300" plus the settlement movement "400/1".
    QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from COMVEN")), 3);
    QCOMPARE(reversalMoney(db.scalar(DbId::Main, QStringLiteral("select VALORENTREGUE from CAPPED"))), Money::fromInt(700));
}

// The transfer side went and the main one could not be committed: the message names the order
// and the rebuild that mends it.
void TestInvoiceReversal::failedMainCommitNamesTheOrder()
{
    TestDb db;
    seedReversalOrder(db, {400, 300});
    // the main database refuses the commit of a transaction that deleted a commission movement
    db.exec(DbId::Main, QStringLiteral("create exception KQ_REVERSAL_REFUSED 'commit refused'"));
    // The mark is kept in the transaction's own context, so it vanishes with that transaction. The
    // commit trigger therefore refuses only a transaction that deleted from COMVEN, and other
    // commits on the main database go through.
    db.exec(DbId::Main, QStringLiteral("create trigger KQ_COMVEN_MARK for COMVEN after delete as begin "
                                       "rdb$set_context('USER_TRANSACTION', 'KQ_REFUSE', '1'); end"));
    db.exec(DbId::Main, QStringLiteral("create trigger KQ_REFUSE_COMMIT on transaction commit as begin "
                                       "if (rdb$get_context('USER_TRANSACTION', 'KQ_REFUSE') = '1') then exception KQ_REVERSAL_REFUSED; end"));
    db.reopen();
    const InvoiceReversal::Outcome out = InvoiceReversal(db.dm()).reverse({10, QStringLiteral("300"), 1000});
    // A status apart from Failed, because here something did change: the transfer database had
    // already been committed when the main one refused.
    QCOMPARE(out.status, InvoiceReversal::Status::OrderNotUpdated);
    QVERIFY2(out.message.contains(QStringLiteral("PEDIDO 1000")) && out.message.contains(QStringLiteral("Refaz saldo")),
             qPrintable(out.message));
    // The two databases now disagree. The invoice is gone from NFPED, but its commission movement
    // is still there and the order still shows 700 delivered, since the main transaction was
    // undone whole.
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("select count(*) from NFPED")), 1);
    QCOMPARE(count(db, DbId::Main, QStringLiteral("select count(*) from COMVEN where NF = '300'")), 1);
    QCOMPARE(reversalMoney(db.scalar(DbId::Main, QStringLiteral("select VALORENTREGUE from CAPPED"))), Money::fromInt(700));
}

void TestInvoiceReversal::missingInvoiceRunsNothing()
{
    TestDb db;
    seedReversalOrder(db, {400});
    const InvoiceReversal::Outcome out = InvoiceReversal(db.dm()).reverse({10, QStringLiteral("999"), 1000});
    QCOMPARE(out.status, InvoiceReversal::Status::NoInvoice);
    QCOMPARE(out.message, QStringLiteral("NOTA NÃO SELECIONADA!!!"));
    // A reversal that goes through sets LANCADO to 1, so the seeded 2 shows that the order was
    // left alone.
    QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select LANCADO from CAPPED")).toInt(), 2);
    QCOMPARE(count(db, DbId::Trans, QStringLiteral("select count(*) from DEBCLI")), 2);
}

// The sheet names the order and the invoicing date; of two invoices that day the last in
// invoice order goes first, the other on the next row.
void TestInvoiceReversal::sheetReversalFindsTheInvoiceByDate()
{
    TestDb db;
    Order o;
    // The sum of the three invoices below, 100 + 200 + 300. No instalments or commission movements
    // are seeded, and the reversal must succeed without them.
    o.delivered = 600;
    o.balance = 400;
    addOrder(db, o);
    addInvoice(db, 1000, QStringLiteral("A1"), 100, 0, 10, QDate(2024, 4, 2));
    addInvoice(db, 1000, QStringLiteral("B2"), 200, 0, 10, QDate(2024, 4, 2));
    addInvoice(db, 1000, QStringLiteral("C3"), 300, 0, 10, QDate(2024, 4, 3));
    InvoiceReversal r(db.dm());
    // A date without an invoice gives an empty result, which is why the next one is checked before
    // it is read.
    QVERIFY(!r.invoiceOn(1000, QDate(2024, 4, 9)));
    auto first = r.invoiceOn(1000, QDate(2024, 4, 2));
    QVERIFY(first);
    QCOMPARE(first->nf, QStringLiteral("B2"));
    // What invoiceOn() found is handed to reverse() as it is, so the lookup must fill everything
    // the reversal needs.
    QVERIFY(r.reverse(*first).ok());
    // The same question gives "A1" once "B2" is gone. "C3", dated a day later, isn't picked either
    // time.
    QCOMPARE(r.invoiceOn(1000, QDate(2024, 4, 2))->nf, QStringLiteral("A1"));
    // Only the 200 of "B2" came off: 600 - 200 = 400.
    QCOMPARE(reversalMoney(db.scalar(DbId::Main, QStringLiteral("select VALORENTREGUE from CAPPED"))), Money::fromInt(400));
}

KQ_REGISTER_TEST(TestInvoiceReversal, "test_invoice_reversal");
#include "test_invoice_reversal.moc"
