// "Efetiva" on real databases: the order's state and balances, the commission movements, the
// instalments, and every refusal or failure leaving both databases as they were.
#include "finance/invoice_posting.h"
#include "finance/tests/posting_fixture.h"
#include "orders/lookups/invoice_reversal.h"
#include "testsupport/amount_texts.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace postingfixture;
using Answer = Messages::Answer;

namespace {
// The trailing space belongs to the text. anotherWorkstationPostsMeanwhile() compares a message
// with this constant for equality, so a trimmed copy would not match.
const QString kKeepOpen = QStringLiteral("Há Saldo no Pedido - Deseja Manter em Aberto? ");

// Everything a refused posting must leave as it was.
struct PostingSnapshot {
    // Row counts of the tables a posting inserts into, three of them in the transfer database and
    // COMVEN in the main one, so a leftover on either side shows up.
    int nfPed = 0, comVen = 0, debCli = 0, nfBaiCab = 0;
    // Figures of the order itself, which a posting updates without adding a row. A test that needs
    // another column, such as PERCOMVEN in mainFailureUndoesTransfer(), checks it separately.
    double entregue = 0, perComRep = 0, lancado = 0;
    // The braces fill the members by position, so the order here must follow the order of
    // declaration; swapping two counts would still compile.
    static PostingSnapshot of(TestDb& db, int pedido)
    {
        return {count(db, DbId::Trans, QStringLiteral("NFPED")),    count(db, DbId::Main, QStringLiteral("COMVEN")),
                count(db, DbId::Trans, QStringLiteral("DEBCLI")),   count(db, DbId::Trans, QStringLiteral("NFBAICAB")),
                orderValue(db, pedido, QStringLiteral("VALORENTREGUE")), orderValue(db, pedido, QStringLiteral("PERCOMREP")),
                orderValue(db, pedido, QStringLiteral("LANCADO"))};
    }
    // Compares the doubles exactly. That works because both sides are read straight from the
    // stored columns, with no arithmetic between them.
    bool operator==(const PostingSnapshot&) const = default;
};
}

// The tests follow one pattern: seed, take a PostingSnapshot where nothing may change, queue the
// answers the questions will need, post, then read the tables back. The order seeded by default is
// worth 1000 with a commission of 5 %, which the expected figures below build on.
class TestInvoicePosting : public QObject {
    Q_OBJECT
private slots:
    void keepOpenQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("lancado");
        QTest::addColumn<double>("saldoComissao");
        // The order's commission is 50 and the 400 delivered earns 20 of it (400 × 5 %), so 30
        // stays due while the order is open. Closing it drops that remainder to 0.
        QTest::newRow("Sim keeps it open") << int(Answer::Yes) << 1 << 30.0;
        QTest::newRow("Não closes it") << int(Answer::No) << 2 << 0.0;
    }
    void keepOpenQuestion()
    {
        QFETCH(int, answer);
        QFETCH(int, lancado);
        QFETCH(double, saldoComissao);
        TestDb db;
        seedBasics(db);
        seedOrder(db, {});
        MessageRecorder rec;
        rec.queueAnswers({Answer(answer)});
        InvoicePosting posting(db.dm());
        const auto out = posting.post(request(db.dm(), 100, QStringLiteral("NF1"), QStringLiteral("400,00")));
        QCOMPARE(out.status, InvoicePosting::Status::Posted);
        QVERIFY(rec.contains(kKeepOpen));
        QCOMPARE(orderValue(db, 100, QStringLiteral("LANCADO")), double(lancado));
        // The balance is 1000 - 400 = 600 whichever answer is given: closing the order changes its
        // state and its commission balance, not the value left undelivered.
        QCOMPARE(orderValue(db, 100, QStringLiteral("SALDOPEDIDO")), 600.0);
        QCOMPARE(orderValue(db, 100, QStringLiteral("VALORENTREGUE")), 400.0);
        QCOMPARE(orderValue(db, 100, QStringLiteral("SALDOCOMISSAO")), saldoComissao);
        // VALORCOMISSAO remains the commission of the whole order, 1000 × 5 %, and is not reduced
        // by the delivery.
        QCOMPARE(orderValue(db, 100, QStringLiteral("VALORCOMISSAO")), 50.0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select VALOR from NFPED where REP = 2 and NF = 'NF1'")).toDouble(), 400.0);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select QTDFAT from NFPED where REP = 2 and NF = 'NF1'")).toDouble(), 10.0);
    }

    // A second invoice for the rest closes the order without asking; a balance under 1.00
    // counts as none.
    void closingWithoutQuestion_data()
    {
        QTest::addColumn<double>("entregue");
        QTest::addColumn<QString>("valEnt");
        QTest::addColumn<double>("saldo");
        // 400 delivered before and 600 now make up the full 1000, so nothing is left to ask about.
        QTest::newRow("the rest") << 400.0 << "600,00" << 0.0;
        // 1000 - 999.25 leaves 0.75, which is under 1.00: the order closes, yet the 0.75 is still
        // what SALDOPEDIDO stores.
        QTest::newRow("0,75 left") << 0.0 << "999,25" << 0.75;
    }
    void closingWithoutQuestion()
    {
        QFETCH(double, entregue);
        QFETCH(QString, valEnt);
        QFETCH(double, saldo);
        TestDb db;
        seedBasics(db);
        Order o;
        o.entregue = entregue;
        // An order with 400 already delivered has 30 of its 50 commission left, the state that
        // keepOpenQuestion() shows after a "Sim". Closing must bring it to 0.
        o.saldoComissao = entregue > 0 ? 30 : 0;
        seedOrder(db, o);
        // No answer is queued, because this posting has to run through without a question.
        MessageRecorder rec;
        const auto out = InvoicePosting(db.dm()).post(request(db.dm(), 100, QStringLiteral("NF2"), valEnt));
        QCOMPARE(out.status, InvoicePosting::Status::Posted);
        QVERIFY(!rec.contains(kKeepOpen));
        QCOMPARE(rec.unanswered(), 0);
        QCOMPARE(orderValue(db, 100, QStringLiteral("LANCADO")), 2.0);
        QCOMPARE(orderValue(db, 100, QStringLiteral("SALDOCOMISSAO")), 0.0);
        QCOMPARE(orderValue(db, 100, QStringLiteral("SALDOPEDIDO")), saldo);
    }

    // The seller's movement: typed 100, 30 % paid on invoicing, seller at 30 %.
    void sellerMovement()
    {
        TestDb db;
        // The second figure is the 30 % paid on invoicing and the last the 5 % that ends up in
        // PERREP. The first is 0 here; instalments() sets it to 1 to get its DEBCLI rows.
        seedBasics(db, {0, 30, 0, 5});
        seedOrder(db, {});
        // A movement of another order with ID 41. The new one must take ID 42, since IDs run over
        // the whole table, but SEQ 1, since that count starts again for each order.
        db.exec(DbId::Main, QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, "
                                           "PERVEN, CODIGOREPRESENTADA, ID) values (99, 1, '2024-01-01', 5, 3, 0, 0, 2, 41)"));
        MessageRecorder rec;
        rec.queueAnswers({Answer::Yes});
        auto r = request(db.dm(), 100, QStringLiteral("NF3"), QStringLiteral("400,00"), QStringLiteral("100,00"));
        // The seller's percentage, applied to the typed commission of 100 and not to the 20 that
        // the delivery earns.
        r.comVen = QStringLiteral("30");
        QCOMPARE(InvoicePosting(db.dm()).post(r).status, InvoicePosting::Status::Posted);
        QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                                QStringLiteral("select SEQ, ID, COMISSAOVENDEDOR, COMISSAOARECEBER, PERVEN, PERREP, "
                                               "COMISSAODIGITADA, COMISSAOPEDIDO, NF, PEDREP, SALDOPEDIDO, DATAMOVIMENTO "
                                               "from COMVEN where PEDIDO = 100"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toInt(), 42);
        // 100 × 30 % gives the seller 30. Of that, 30 % (9) goes to COMISSAOARECEBER and the other
        // 21 to COMISSAOVENDEDOR.
        QCOMPARE(q.value(2).toDouble(), 21.0);
        QCOMPARE(q.value(3).toDouble(), 9.0);
        QCOMPARE(q.value(4).toDouble(), 30.0);
        QCOMPARE(q.value(5).toDouble(), 5.0);
        // COMISSAODIGITADA holds the 100 as typed, while COMISSAOPEDIDO holds the commission
        // worked out from the delivery, 400 × 5 % = 20.
        QCOMPARE(q.value(6).toDouble(), 100.0);
        QCOMPARE(q.value(7).toDouble(), 20.0);
        QCOMPARE(q.value(8).toString(), QStringLiteral("NF3"));
        QCOMPARE(q.value(9).toString(), QStringLiteral("0"));
        QCOMPARE(q.value(10).toDouble(), 600.0);
        QCOMPARE(q.value(11).toDate(), QDate(2025, 1, 15));
        // One seller and one invoice give exactly one movement.
        QVERIFY(!q.next());
        // The order takes over the 21 of the movement as paid, and keeps the full 30 in
        // COMISSAOVENDEDOR.
        QCOMPARE(orderValue(db, 100, QStringLiteral("COMISSAOPAGAVENDEDOR")), 21.0);
        QCOMPARE(orderValue(db, 100, QStringLiteral("COMISSAOVENDEDOR")), 30.0);
        QCOMPARE(orderValue(db, 100, QStringLiteral("PERCOMVEN")), 30.0);
    }

    // An order split among sellers: one movement per share, the Seq running over every row.
    void splitAmongSellers()
    {
        TestDb db;
        seedBasics(db);
        seedOrder(db, {});
        // Seller 7 has a share of 0: no movement is written for that seller, but the share still
        // uses up Seq 1.
        db.exec(DbId::Main, QStringLiteral("insert into RATCOM (PEDIDO, VENDEDOR, COMISSAO) values (100, 7, 0)"));
        db.exec(DbId::Main, QStringLiteral("insert into RATCOM (PEDIDO, VENDEDOR, COMISSAO) values (100, 8, 50)"));
        MessageRecorder rec;
        rec.queueAnswers({Answer::Yes});
        auto r = request(db.dm(), 100, QStringLiteral("NF4"), QStringLiteral("400,00"), QStringLiteral("40,00"));
        r.comVen = QStringLiteral("10");
        QCOMPARE(InvoicePosting(db.dm()).post(r).status, InvoicePosting::Status::Posted);
        QCOMPARE(count(db, DbId::Main, QStringLiteral("COMVEN")), 1);
        // The join returns the seller of the single movement, who must be 8, the one whose share
        // is 50.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VENDEDOR from COMVEN v join RATCOM r on r.VENDEDOR = "
                                                       "v.CODIGOVENDEDOR where v.PEDIDO = 100")).toInt(), 8);
        // Seq 2 although it is the only row, because seller 7's empty share was counted before it.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SEQ from COMVEN where PEDIDO = 100")).toInt(), 2);
        // 40 × 10 % = 4, half of it the share
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select COMISSAOVENDEDOR from COMVEN where PEDIDO = 100")).toDouble(), 2.0);
        // Only the share that produced a movement counts as paid, so the order shows the same 2
        // and not the 4 from before the split.
        QCOMPARE(orderValue(db, 100, QStringLiteral("COMISSAOPAGAVENDEDOR")), 2.0);
        // 10 % of the delivered commission (400 × 5 %)
        QCOMPARE(orderValue(db, 100, QStringLiteral("COMISSAOVENDEDOR")), 2.0);
    }

    void instalments()
    {
        TestDb db;
        seedBasics(db, {1, 0, 0, 5});
        seedOrder(db, {});
        // A row of the same company with SEQ 7, belonging to order 1. The new instalments must
        // carry on from it with 8, 9 and 10, even though order 100 has none yet.
        db.exec(DbId::Trans, QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, SITUACAO, "
                                            "SALDOPEDIDO, CODCLI, CODVEN, TIPO) values (2, 7, '2024-01-01', 1, 1, 0, 0, 5, 3, 0)"));
        MessageRecorder rec;
        rec.queueAnswers({Answer::Yes});
        const auto out = InvoicePosting(db.dm()).post(request(db.dm(), 100, QStringLiteral("512-1"), QStringLiteral("300,00")));
        QCOMPARE(out.status, InvoicePosting::Status::Posted);
        QVERIFY(out.instalmentPanel);
        // The outcome lists the SEQ of each new instalment, in the order of their due dates.
        QCOMPARE(out.instalments, (QList<int>{8, 9, 10}));
        QSqlQuery q = Sql::exec(db.dm().db(DbId::Trans),
                                QStringLiteral("select SEQ, TITULO, DATAVENCIMENTO, VALOR, NF, SITUACAO, DOCUMENTO, "
                                               "DATAPAGAMENTO, CODCLI, CODVEN from DEBCLI where NRPEDIDO = 100 order by SEQ"));
        // The dates lie 30 days apart, counted from 10 January 2025. They are days and not months:
        // 9 February plus 30 days is 11 March.
        const QList<QDate> due{QDate(2025, 2, 9), QDate(2025, 3, 11), QDate(2025, 4, 10)};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(q.next());
            // The title is the invoice number, a slash and the position from 1, so a number that
            // has a hyphen itself gives "512-1/1".
            QCOMPARE(q.value(1).toString(), QStringLiteral("512-1/%1").arg(i + 1));
            QCOMPARE(q.value(2).toDate(), due[i]);
            // 300.00 over three terms is 100.00 each, with no cents to distribute.
            QCOMPARE(q.value(3).toDouble(), 100.0);
            QCOMPARE(q.value(4).toString(), QStringLiteral("512-1"));
            QCOMPARE(q.value(5).toInt(), 0);
            // An open instalment has a single space as its document and a null payment date, not
            // an empty text and a placeholder date.
            QCOMPARE(q.value(6).toString(), QStringLiteral(" "));
            QVERIFY(q.value(7).isNull());
            QCOMPARE(q.value(8).toInt(), kCustomer);
            QCOMPARE(q.value(9).toInt(), kSeller);
        }
        // the order's totals come with the posting, whatever the panel does afterwards
        QCOMPARE(orderValue(db, 100, QStringLiteral("VALORENTREGUE")), 300.0);
        // 700 of the 1000 is still to be delivered and the answer was Yes, so the order stays
        // open.
        QCOMPARE(orderValue(db, 100, QStringLiteral("LANCADO")), 1.0);
    }

    void cashOrNoTerms_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("posted");
        // Both rows run with instalments switched on. Cash is a valid condition that needs none,
        // so the posting goes through without a panel; ".." gives no term at all, so it is
        // refused.
        QTest::newRow("A VISTA: no instalments") << "A VISTA" << true;
        QTest::newRow(".. refused") << ".." << false;
    }
    void cashOrNoTerms()
    {
        QFETCH(QString, condition);
        QFETCH(bool, posted);
        TestDb db;
        seedBasics(db, {1, 0, 0, 5});
        Order o;
        o.condicao = condition;
        seedOrder(db, o);
        // Taken after the order is seeded and before the posting, so that the refused row can be
        // compared with it.
        const PostingSnapshot before = PostingSnapshot::of(db, 100);
        MessageRecorder rec;
        rec.queueAnswers({Answer::Yes});
        const auto out = InvoicePosting(db.dm()).post(request(db.dm(), 100, QStringLiteral("NF5"), QStringLiteral("300,00")));
        QCOMPARE(out.status == InvoicePosting::Status::Posted, posted);
        // Holds for both rows: cash creates no instalments, and a refusal leaves none behind.
        QCOMPARE(count(db, DbId::Trans, QStringLiteral("DEBCLI")), 0);
        if (posted) {
            QVERIFY(!out.instalmentPanel);
            QCOMPARE(orderValue(db, 100, QStringLiteral("VALORENTREGUE")), 300.0);
        } else {
            QVERIFY(rec.contains(QStringLiteral("Foi pedido para faturar mas não existe nenhum prazo para pagamentos")));
            QCOMPARE(PostingSnapshot::of(db, 100), before);
        }
    }

    // A number this company already has, for this order or another, writes nothing at all;
    // another company's number of the same text does not count.
    void numberAlreadyPosted_data()
    {
        QTest::addColumn<int>("owner");
        QTest::addColumn<int>("company");
        QTest::addColumn<bool>("refused");
        // The number is looked up within the company, whatever order holds it. The third row has
        // the same text under company 9 and must be accepted.
        QTest::newRow("this order") << 100 << kCompany << true;
        QTest::newRow("another order") << 200 << kCompany << true;
        QTest::newRow("another company") << 200 << 9 << false;
    }
    void numberAlreadyPosted()
    {
        QFETCH(int, owner);
        QFETCH(int, company);
        QFETCH(bool, refused);
        TestDb db;
        seedBasics(db);
        seedOrder(db, {});
        // The earlier invoice is put in directly, without a posting, so order 100 still has all
        // its balances untouched. Order 200 exists only as the number in this row.
        db.exec(DbId::Trans, QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                                            "DATAFATURAMENTO, CODCLI) values (:R, 'NF9', :P, 1, '2025-01-01', 0, '2025-01-01', 5)"),
                {{QStringLiteral(":R"), company}, {QStringLiteral(":P"), owner}});
        // Taken after the insert above, so the invoice already there is part of the count.
        const PostingSnapshot before = PostingSnapshot::of(db, 100);
        MessageRecorder rec;
        rec.queueAnswers({Answer::Yes});
        auto r = request(db.dm(), 100, QStringLiteral("NF9"), QStringLiteral("400,00"));
        // A changed percentage makes a write to the order visible: if it were stored before the
        // refusal, PERCOMREP would differ from the snapshot. When the posting is accepted it must
        // be 7.
        r.comPed = QStringLiteral("7");
        const auto out = InvoicePosting(db.dm()).post(r);
        QCOMPARE(out.status == InvoicePosting::Status::Refused, refused);
        if (refused) {
            // The message names the order that holds the number, which may be a different one from
            // the order being posted.
            QCOMPARE(out.message, QStringLiteral("Esta Nota já foi lançada para o pedido: %1").arg(owner));
            QCOMPARE(PostingSnapshot::of(db, 100), before);
        } else {
            QCOMPARE(orderValue(db, 100, QStringLiteral("PERCOMREP")), 7.0);
        }
    }

    // The main database refuses the commission movement: the transfer rows go too.
    void mainFailureUndoesTransfer()
    {
        TestDb db;
        // Instalments are switched on so that the transfer database gets DEBCLI rows as well as
        // NFPED, and both have to be gone after the failure.
        seedBasics(db, {1, 0, 0, 5});
        seedOrder(db, {});
        // The exception has to exist before the trigger that raises it can be created. From then
        // on each insert into COMVEN fails inside the main database.
        db.exec(DbId::Main, QStringLiteral("create exception KQ_RECUSA 'recusado'"));
        db.exec(DbId::Main, QStringLiteral("create trigger KQ_COMVEN_RECUSA for COMVEN before insert as begin exception KQ_RECUSA; end"));
        const PostingSnapshot before = PostingSnapshot::of(db, 100);
        MessageRecorder rec;
        rec.queueAnswers({Answer::Yes});
        auto r = request(db.dm(), 100, QStringLiteral("NF6"), QStringLiteral("300,00"), QStringLiteral("100,00"));
        // With a typed commission of 100 and a seller at 30 % there is a movement to insert, which
        // is what sets off the trigger.
        r.comVen = QStringLiteral("30");
        const auto out = InvoicePosting(db.dm()).post(r);
        // Failed, and not Refused: the checks passed and the error came from the database while
        // writing.
        QCOMPARE(out.status, InvoicePosting::Status::Failed);
        QCOMPARE(PostingSnapshot::of(db, 100), before);
        // PERCOMVEN is not part of the snapshot, so the seller's percentage of 30 is checked here
        // to have been undone too.
        QCOMPARE(orderValue(db, 100, QStringLiteral("PERCOMVEN")), 0.0);
        // The user is told of the failure once, not once for each database.
        QCOMPARE(rec.texts(Messages::Window::Message).size(), 1);
    }

    // Questions that stop the posting come before any write.
    void stoppedBeforeWriting()
    {
        TestDb db;
        seedBasics(db);
        // The seller has no percentage on record and the request types 0 as well, so there is no
        // commission to fall back on and the question comes up.
        db.exec(DbId::Trans, QStringLiteral("update VENDEDOR set COMISSAO = 0"));
        seedOrder(db, {});
        const PostingSnapshot before = PostingSnapshot::of(db, 100);
        MessageRecorder rec;
        // Yes means "abort" in this question, so the answer that lets other postings go on stops
        // this one.
        rec.queueAnswers({Answer::Yes});
        auto r = request(db.dm(), 100, QStringLiteral("NF7"), QStringLiteral("300,00"));
        // Would change PERCOMREP if the order were written before the question, which the snapshot
        // comparison would catch.
        r.comPed = QStringLiteral("9");
        r.comVen = QStringLiteral("0");
        QCOMPARE(InvoicePosting(db.dm()).post(r).status, InvoicePosting::Status::Stopped);
        QVERIFY(rec.contains(QStringLiteral("Não há comissão estabelecida para o vendedor  - aborta operçãoo?")));
        QCOMPARE(PostingSnapshot::of(db, 100), before);
    }

    // Another workstation posts 300 while this one waits at its question about the balance:
    // the posting reads the order again before it writes, so both deliveries count.
    void anotherWorkstationPostsMeanwhile()
    {
        TestDb db;
        seedBasics(db);
        seedOrder(db, {});
        // A second TDMTab on the same databases, with connections and transactions of its own.
        const std::unique_ptr<TDMTab> other = db.anotherWorkstation();
        MessageRecorder rec;
        // One Yes for each posting: the inner one asks about the balance as well and takes its
        // answer from the same recorder.
        rec.queueAnswers({Answer::Yes, Answer::Yes});
        bool otherPosted = false;
        InvoicePosting::Outcome otherOut;
        // Runs while the outer posting waits at its question, so the inner posting is complete
        // before the outer one gets its answer.
        rec.onMessage = [&](const MessageRecorder::Entry& e) {
            if (e.text != kKeepOpen || otherPosted)
                return;
            // Must be set before the inner posting starts. That posting asks the same question and
            // comes back into this handler, which would otherwise start another one each time.
            otherPosted = true;
            otherOut = InvoicePosting(*other).post(request(*other, 100, QStringLiteral("NF-B"), QStringLiteral("300,00")));
        };
        const auto out = InvoicePosting(db.dm()).post(request(db.dm(), 100, QStringLiteral("NF-A"), QStringLiteral("400,00")));
        QVERIFY(otherPosted);
        QCOMPARE(otherOut.status, InvoicePosting::Status::Posted);
        QCOMPARE(out.status, InvoicePosting::Status::Posted);
        // 300 + 400. Had the outer posting used the figures read before its question, it would
        // have stored 400 and lost the other delivery.
        QCOMPARE(orderValue(db, 100, QStringLiteral("VALORENTREGUE")), 700.0);
        QCOMPARE(orderValue(db, 100, QStringLiteral("SALDOPEDIDO")), 300.0);
        QCOMPARE(orderValue(db, 100, QStringLiteral("LANCADO")), 1.0);
        // The outcome must carry the total read again as well, not the 400 this workstation would
        // have worked out alone.
        QCOMPARE(out.valorEntregue, Money::fromInt(700));
        QCOMPARE(count(db, DbId::Trans, QStringLiteral("NFPED")), 2);
        // each movement records the balance its posting left
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SALDOPEDIDO from COMVEN where NF = 'NF-A'")).toDouble(), 300.0);
        // NF-B was written first, so it left 1000 - 300 = 700. NF-A came second and left 700 - 400
        // = 300.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select SALDOPEDIDO from COMVEN where NF = 'NF-B'")).toDouble(), 700.0);
    }

    // The balance a posting leaves is the balance its reversal gives back: the order value in
    // cents rounded once, the same way, whatever its fourth decimal.
    void reversalGivesBackThePostingsBalance_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<qint64>("balanceCents");
        // Half a cent goes to the even neighbour: 100.1250 becomes 100.12, and 30.00 off leaves
        // 70.12.
        QTest::newRow("half, even below") << 100.1250 << qint64(7012);
        // Here the even neighbour is above: 100.1350 becomes 100.14, leaving 70.14. Rounding
        // halves down would give 70.13.
        QTest::newRow("half, odd below") << 100.1350 << qint64(7014);
        // Just under half a cent simply rounds down, to the same 70.12 as the first row.
        QTest::newRow("under half") << 100.1249 << qint64(7012);
    }
    void reversalGivesBackThePostingsBalance()
    {
        QFETCH(double, valor);
        QFETCH(qint64, balanceCents);
        TestDb db;
        seedBasics(db);
        Order o;
        o.valor = valor;
        seedOrder(db, o);
        MessageRecorder rec;
        rec.queueAnswers({Answer::Yes, Answer::Yes});
        // Read anew at each call. CAPPED holds the one seeded order, so the query needs no
        // condition.
        const auto balance = [&] { return Money::fromVariant(db.scalar(DbId::Main, QStringLiteral("select SALDOPEDIDO from CAPPED"))); };
        QCOMPARE(InvoicePosting(db.dm()).post(request(db.dm(), 100, QStringLiteral("NF-1"), QStringLiteral("30,00"))).status,
                 InvoicePosting::Status::Posted);
        const Money posted = balance();
        // The raw value counts ten-thousandths, so cents are multiplied by 100: 7012 becomes
        // 701200, which is 70.1200.
        QCOMPARE(posted, Money::fromRaw(balanceCents * 100));
        QCOMPARE(InvoicePosting(db.dm()).post(request(db.dm(), 100, QStringLiteral("NF-2"), QStringLiteral("20,00"))).status,
                 InvoicePosting::Status::Posted);
        // In the first row NF-2 takes the balance from 70.12 to 50.12, and reversing it has to
        // return to 70.12 exactly. The figure reported and the one stored are both checked, since
        // either could be rounded on its own.
        const InvoiceReversal::Outcome back = InvoiceReversal(db.dm()).reverse({kCompany, QStringLiteral("NF-2"), 100});
        QCOMPARE(back.status, InvoiceReversal::Status::Reversed);
        QCOMPARE(back.figures.balance, posted);
        QCOMPARE(balance(), posted);
    }

    void refusedChecks_data()
    {
        // Names the member of the request that refusedChecks() overwrites; the rest of the request
        // stays valid, so the refusal can come from that one value.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // Written in the right form, but a day that does not exist in the calendar.
        QTest::newRow("invoicing date") << "datFat" << "31/02/2025" << "DATA INVÁLIDA FATURAMENTO!!!";
        QTest::newRow("commission date") << "dataPagCom" << "" << "DATA INVÁLIDA PAGAMENTO COMISSÃO";
        QTest::newRow("no number") << "nf" << "" << "NOTA INVÁLIDA !!!";
        // nf and notFis are two members of the request, each with its own check and message, so
        // emptying one is not covered by the row for the other.
        QTest::newRow("field emptied") << "notFis" << "" << "Nota Fiscal inválida ";
        // a typed figure that does not read is refused by its caption, never posted as 0
        const std::pair<const char*, const char*> figures[] = {{"valEnt", "Valor Entregue"}, {"comPed", "Comissão do pedido"},
                                                               {"comVen", "Comissão do vendedor"}, {"quantidade", "Quantidade faturada"},
                                                               {"valCom", "Valor da comissão"}};
        // Crosses each of the five figures with each text that amounttexts marks as unreadable, so
        // a case added there is tried on all five. The expected message is built by
        // Money::unreadMessage() from the caption and the text. Captions are converted as UTF-8
        // because some have accents.
        for (const auto& [field, caption] : figures)
            for (const amounttexts::Case& c : amounttexts::cases())
                if (!c.ok)
                    QTest::addRow("%s %s", field, c.name)
                        << field << c.text << Money::unreadMessage(QString::fromUtf8(caption), QString::fromLatin1(c.text));
    }
    void refusedChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TestDb db;
        seedBasics(db);
        seedOrder(db, {});
        const PostingSnapshot before = PostingSnapshot::of(db, 100);
        // No answer is queued: the checks must refuse the request before the posting reaches a
        // question.
        MessageRecorder rec;
        auto r = request(db.dm(), 100, QStringLiteral("NF8"), QStringLiteral("300,00"));
        // The names match the strings used in refusedChecks_data(). In the last branch the
        // conditionals yield a reference to the chosen member, so the assignment writes into r. A
        // name not listed ends up in valCom, so a new field needs a branch of its own.
        if (field == u"datFat")
            r.datFat = value;
        else if (field == u"dataPagCom")
            r.dataPagCom = value;
        else if (field == u"nf")
            r.nf = value;
        else if (field == u"notFis")
            r.notFis = value;
        else
            (field == u"valEnt" ? r.valEnt : field == u"comPed" ? r.comPed : field == u"comVen" ? r.comVen
                 : field == u"quantidade"                        ? r.quantidade : r.valCom) = value;
        const auto out = InvoicePosting(db.dm()).post(r);
        QCOMPARE(out.status, InvoicePosting::Status::Refused);
        QVERIFY(rec.contains(message));
        // The valid 300,00 in the same request would change the order's balances, so an equal
        // snapshot shows that no part of it was posted.
        QCOMPARE(PostingSnapshot::of(db, 100), before);
    }
};

// As with any Q_OBJECT class defined in a .cpp, the .moc include has to follow the class.
KQ_REGISTER_TEST(TestInvoicePosting, "test_invoice_posting");
#include "test_invoice_posting.moc"
