// The posting panel's proposals and exits on real databases.
#include "finance/invoice_posting_fields.h"
#include "finance/tests/posting_fixture.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace postingfixture;

namespace {
// Writes an invoice row straight into NFPED without running a posting, so nothing here touches the
// order's own figures; a test that needs a delivered value sets it on the order itself. Left out,
// the quantity is 0.
void postedInvoiceFields(TestDb& db, int company, const QString& nf, int pedido, double qtd = 0)
{
    db.exec(DbId::Trans, QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, DATAFATURAMENTO, "
                                        "CODCLI, QTDFAT) values (:R, :N, :P, 1, '2025-01-01', 0, '2025-01-01', 5, :Q)"),
            {{QStringLiteral(":R"), company}, {QStringLiteral(":N"), nf}, {QStringLiteral(":P"), pedido},
             {QStringLiteral(":Q"), qtd}});
}
}

// Each slot builds its own database, seeds it, then calls the enter and leave methods as the
// panel's fields would. What an enter method proposes is compared as display text, and what a
// leave method accepts is read back from the order's row.
class TestInvoicePostingFields : public QObject {
    Q_OBJECT
private slots:
    // The values offered for an order that already has two invoices, then a percentage typed over
    // the proposal.
    void proposals()
    {
        TestDb db;
        seedBasics(db);
        Order o;
        o.pedido = 512;
        // With 100 already delivered, the proposed value is 1334,56 - 100 = 1234,56.
        o.valor = 1334.56;
        o.entregue = 100;
        o.perComRep = 0;
        seedOrder(db, o);
        postedInvoiceFields(db, kCompany, QStringLiteral("A"), 512, 10);
        postedInvoiceFields(db, kCompany, QStringLiteral("B"), 512, 20);
        OrderPostingList list(db.dm());
        // Works on the same list object the test holds, so it is declared after the list and
        // destroyed before it.
        InvoicePostingFields f(db.dm(), list);
        const auto e = f.enterDeliveredValue(512);
        QVERIFY(e.ok);
        QCOMPARE(e.valEnt, QStringLiteral("1.234,56"));
        QCOMPARE(e.nomVen, QStringLiteral("3 - VENDEDOR TRES"));
        QCOMPARE(e.codTra, QStringLiteral("0"));
        QCOMPARE(e.comVen, QStringLiteral("30")); // the seller's general rate
        // Nothing was listed beforehand: entering the delivered value is what loaded the order
        // into the list.
        QCOMPARE(list.rows().size(), 1);
        const auto c = f.enterCompanyPercent();
        QCOMPARE(c.comPed, QStringLiteral("5")); // the company's, the order having none
        // What remains once the 10 and 20 units of invoices A and B are taken off.
        QCOMPARE(c.quantity, QStringLiteral("70,00"));
        // Leaving the field both formats the text and stores the percentage on the order at once,
        // before any posting.
        QCOMPARE(f.leaveCompanyPercent(QStringLiteral("7,5")), QStringLiteral("7,50"));
        QCOMPARE(orderValue(db, 512, QStringLiteral("PERCOMREP")), 7.5);
        // the preview on what the panel shows: 1234,56 at 7,5 %
        QCOMPARE(f.enterCommissionValue(QStringLiteral("1.234,56"), QStringLiteral("7,50")), QStringLiteral("92,59"));
        // 1234,56 x 7,5 / 100 = 92,592: the field shows two decimals while valComOri keeps the
        // unrounded amount.
        QCOMPARE(f.valComOri.toString(4), QStringLiteral("92,5920"));
    }

    // Entering the seller field walks the rate tables even over the order's own percentage.
    void sellerPercentForms()
    {
        TestDb db;
        seedBasics(db);
        seedOrder(db, {});
        // The order's 2 and the rate table's 4 differ on purpose, so each result below shows which
        // source it came from.
        db.exec(DbId::Main, QStringLiteral("update CAPPED set PERCOMVEN = 2 where PEDIDO = 100"));
        db.exec(DbId::Main, QStringLiteral("insert into VENREPCOM (CODREP, CODVEN, PERCOM, CONCOM) values (2, 3, 4, 0)"));
        OrderPostingList list(db.dm());
        InvoicePostingFields f(db.dm(), list);
        QCOMPARE(f.enterDeliveredValue(100).comVen, QStringLiteral("2"));
        QCOMPARE(f.enterSellerPercent(), QStringLiteral("4"));
        QCOMPARE(f.leaveSellerPercent(QStringLiteral("4")), QStringLiteral("4,00"));
        QCOMPARE(orderValue(db, 100, QStringLiteral("PERCOMVEN")), 4.0);
    }

    // An empty number is replaced by the next free one for the order; a typed number already used
    // is refused, naming the order that holds it.
    void invoiceNumbers()
    {
        TestDb db;
        seedBasics(db);
        Order o;
        o.pedido = 512;
        seedOrder(db, o);
        postedInvoiceFields(db, kCompany, QStringLiteral("512-1"), 512);
        postedInvoiceFields(db, kCompany, QStringLiteral("512-2"), 512);
        // 512-3 exists, but under company 9 and order 700, so it must not push the proposal on to
        // 512-4.
        postedInvoiceFields(db, 9, QStringLiteral("512-3"), 700);
        postedInvoiceFields(db, kCompany, QStringLiteral("9001"), 640);
        OrderPostingList list(db.dm());
        InvoicePostingFields f(db.dm(), list);
        QVERIFY(f.enterDeliveredValue(512).ok);
        const auto made = f.leaveInvoiceNumber(QString());
        QVERIFY(made.accepted);
        QCOMPARE(made.shown, QStringLiteral("512-3"));
        QCOMPARE(f.nf, QStringLiteral("512-3"));
        const auto taken = f.leaveInvoiceNumber(QStringLiteral("9001"));
        QVERIFY(!taken.accepted);
        QCOMPARE(taken.message, QStringLiteral("Esta Nota já foi lançada para o pedido: 640"));
        // A refusal also clears the kept number, so the earlier 512-3 cannot linger behind the
        // rejected 9001.
        QVERIFY(f.nf.isEmpty());
        QVERIFY(f.leaveInvoiceNumber(QStringLiteral("9002")).accepted);
    }

    // A carrier code is stored on the order only when it is found in TRANSP.
    void carrierCodes()
    {
        TestDb db;
        seedBasics(db);
        seedOrder(db, {});
        db.exec(DbId::Trans, QStringLiteral("insert into TRANSP (CODIGO, DESCRICAO) values (4, 'TRANSPORTADORA QUATRO')"));
        OrderPostingList list(db.dm());
        InvoicePostingFields f(db.dm(), list);
        // leaveCarrier takes no order number, so the order has to be entered first.
        QVERIFY(f.enterDeliveredValue(100).ok);
        const auto unknown = f.leaveCarrier(QStringLiteral("8"));
        QVERIFY(!unknown.ok);
        QCOMPARE(unknown.message, QStringLiteral("CÓDIGO INVÁLIDO!"));
        // The rejected 8 was not written.
        QCOMPARE(orderValue(db, 100, QStringLiteral("CODIGOTRANSPORTADORA")), 0.0);
        const auto known = f.leaveCarrier(QStringLiteral("4"));
        QVERIFY(known.ok);
        QCOMPARE(known.name, QStringLiteral("TRANSPORTADORA QUATRO"));
        QCOMPARE(orderValue(db, 100, QStringLiteral("CODIGOTRANSPORTADORA")), 4.0);
    }

    // The period list: cancelled orders left out, ordered by date; a number search lists them.
    void orderList()
    {
        TestDb db;
        seedBasics(db);
        for (int p : {10, 11, 12})
            seedOrder(db, Order{p});
        db.exec(DbId::Main, QStringLiteral("update CAPPED set DATAPEDIDO = '2024-12-01' where PEDIDO = 12"));
        // This is what makes order 11 the cancelled one, leaving 10 and 12 for the period list.
        db.exec(DbId::Main, QStringLiteral("update CAPPED set BORDERO = 3 where PEDIDO = 11"));
        OrderPostingList list(db.dm());
        list.listPeriod(QDate(2024, 1, 1), QDate(2025, 12, 31), kCustomer, 0);
        QCOMPARE(list.rows().size(), 2);
        // Order 12 comes first by its December 2024 date, although its number is the highest.
        QCOMPARE(list.rows()[0].pedido, 12);
        QCOMPARE(list.rows()[0].representada, QStringLiteral("EMPRESA DOIS"));
        // A last argument of 0 let both orders through above; 9 matches none.
        list.listPeriod(QDate(2024, 1, 1), QDate(2025, 12, 31), 0, 9);
        QVERIFY(list.rows().isEmpty());
        // Order 11 is still found here, although the period list leaves it out.
        const auto byOrdCom = list.find(QStringLiteral("OC-11"), 0, OrderPostingList::SearchBy::PurchaseOrder);
        QVERIFY(byOrdCom.found);
        QCOMPARE(byOrdCom.order.pedido, 11);
        const auto bySeq = list.find(QStringLiteral("5010"), 5010, OrderPostingList::SearchBy::CompanySequence);
        // The index points into the rows this same search loaded, so it is only good until the
        // next one.
        QCOMPARE(list.rows()[bySeq.index].ordCom, QStringLiteral("5010"));
        // a sequence nobody has: the typed number as the order number
        QCOMPARE(list.find(QStringLiteral("12"), 12, OrderPostingList::SearchBy::CompanySequence).order.pedido, 12);
        list.find(QStringLiteral("12"), 12, OrderPostingList::SearchBy::Order);
        // All three seeded orders are listed, the cancelled 11 included, not just the 12 searched
        // for.
        QCOMPARE(list.rows().size(), 3);
    }
};

// The class has Q_OBJECT inside a .cpp, so the moc include below must stay for it to link.
KQ_REGISTER_TEST(TestInvoicePostingFields, "test_invoice_posting_fields");
#include "test_invoice_posting_fields.moc"
