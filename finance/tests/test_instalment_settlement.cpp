// Settling one instalment on real databases: the commission of the value received, what the
// company paid on invoicing, the seller's share, the movements and the order's balances; the
// refusals that write nothing; two workstations settling the same instalment; a main database
// that fails after the instalment was claimed.
#include "finance/instalment_settlement.h"
#include "finance/invoice_posting_fields.h"
#include "finance/tests/instalment_fixture.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

using namespace instalmentfixture;

namespace {
// One row of the settlement's commission movement.
struct SettledMovement {
    // The fields are filled by position from the select in settledMovements, so their order here
    // must follow its column list.
    int seq = 0, id = 0, seller = 0;
    double valorEntregue = 0, comissaoPedido = 0, comissaoVendedor = 0, comissaoDigitada = 0, saldoPedido = 0;
    double perRep = 0, perVen = 0;
    QString nf;
    QDate data;
};

// Reads the movements of order 100 by SEQ, so tests can take rows by index. A movement seeded by
// the test itself is returned as well.
QList<SettledMovement> settledMovements(TestDb& db)
{
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Main),
                            QStringLiteral("select SEQ, ID, CODIGOVENDEDOR, VALORENTREGUE, COMISSAOPEDIDO, COMISSAOVENDEDOR, "
                                           "COMISSAODIGITADA, SALDOPEDIDO, PERREP, PERVEN, NF, DATAMOVIMENTO from COMVEN "
                                           "where PEDIDO = 100 order by SEQ"));
    // A null column reads as 0, an empty text or an invalid date, so these rows cannot tell a null
    // from a zero.
    QList<SettledMovement> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDouble(), q.value(4).toDouble(),
                    q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble(), q.value(8).toDouble(),
                    q.value(9).toDouble(), q.value(10).toString(), q.value(11).toDate()});
    return out;
}

// What a settlement that wrote nothing leaves.
struct UntouchedState {
    // Taken once before the settlement and once after it, then compared. It spans both databases:
    // the situation of instalment 1 on one side, the number of movements and two of the order's
    // commission columns on the other.
    int situacao = 0, movements = 0;
    double saldo = 0, paga = 0;
    static UntouchedState of(TestDb& db)
    {
        return {situationOf(db, 1), movementCount(db), orderColumn(db, QStringLiteral("SALDOCOMISSAO")),
                orderColumn(db, QStringLiteral("COMISSAOPAGAVENDEDOR"))};
    }
    // The amounts are compared exactly, which holds because both snapshots read the same stored
    // columns and compute nothing.
    bool operator==(const UntouchedState&) const = default;
};
}

// Each slot with a _data partner runs once per row of it, and those that settle build a new TestDb
// each time, so no row sees what another one wrote. The expected figures rest on the seeded order:
// 10,00 already paid to the seller and, unless a row changes it, a commission balance of 100,00.
class TestInstalmentSettlement : public QObject {
    Q_OBJECT
private slots:
    // The commission of 500,00 received on an order of 1 000,00 with IPI 100,00 at 5 % for the
    // company and 2 % for the seller.
    void commissionOfPayment_data()
    {
        // With 1 the IPI share is taken out of the value received before the commission is worked
        // out; with 0 the whole value counts.
        QTest::addColumn<int>("comIpi");
        QTest::addColumn<double>("perComFat");
        QTest::addColumn<double>("totIpi");
        QTest::addColumn<QString>("valEnt");
        QTest::addColumn<QString>("datPag");
        QTest::addColumn<double>("saldoBefore");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("commission");
        QTest::addColumn<double>("due");
        QTest::addColumn<double>("seller");
        QTest::addColumn<double>("saldoAfter");
        QTest::addColumn<int>("daysLate");
        // The order is 900 of goods in 1 000, so 500 received counts as 450. At 5 % that is 22.5,
        // all of it due; the seller gets 2 % of the commission due, not of the value: 0.45. The
        // order's balance falls from 100 to 77.5. The 12th is 2 days late, which puts the due date
        // on the 10th.
        QTest::newRow("worked example") << 1 << 0.0 << 100.0 << "500,00" << "12/02/2025" << 100.0 << 450.0 << 22.5 << 22.5
                                        << 0.45 << 77.5 << 2;
        // The 40 % already paid reduces the base to 450 x 0.6 = 270 and the due to 22.5 x 0.6 =
        // 13.5, while the commission recorded stays 22.5. The seller's 0.27 is 2 % of 13.5. Paying
        // early gives 0 days late, never a negative number.
        QTest::newRow("40 % paid on invoicing") << 1 << 40.0 << 100.0 << "500,00" << "05/02/2025" << 100.0 << 270.0 << 22.5
                                                << 13.5 << 0.27 << 86.5 << 0;
        // At 100 % the base drops to 0 but the due does not follow it: the full 22.5 is due again,
        // with the seller's share and the balance as in the worked example. Paying on the due date
        // itself is 0 days late.
        QTest::newRow("all paid on invoicing: due is the commission")
            << 1 << 100.0 << 100.0 << "500,00" << "10/02/2025" << 100.0 << 0.0 << 22.5 << 22.5 << 0.45 << 77.5 << 0;
        // The IPI is left in, so 1 000 received is the base as it stands: 5 % is 50 and the
        // seller's 2 % of that is 1.
        QTest::newRow("taxes counted") << 0 << 0.0 << 100.0 << "1.000,00" << "12/02/2025" << 100.0 << 1000.0 << 50.0 << 50.0
                                       << 1.0 << 50.0 << 2;
        // The due is 0.25 x 0.9 = 0.225, exactly half a cent, and goes to 0.22; rounding halves up
        // would give 0.23. The seller's share is taken from the rounded due and keeps four
        // decimals: 0.22 x 2 % = 0.0044.
        QTest::newRow("half cent to the even one") << 0 << 10.0 << 0.0 << "5,00" << "12/02/2025" << 100.0 << 4.5 << 0.25
                                                   << 0.22 << 0.0044 << 99.78 << 2;
        // 23.3 - 22.5 leaves 0.8, which is under 1,00 and is stored as 0.
        QTest::newRow("balance under 1,00 is none") << 1 << 0.0 << 100.0 << "500,00" << "12/02/2025" << 23.3 << 450.0 << 22.5
                                                    << 22.5 << 0.45 << 0.0 << 2;
    }
    void commissionOfPayment()
    {
        QFETCH(int, comIpi);
        QFETCH(double, perComFat);
        QFETCH(double, totIpi);
        QFETCH(QString, valEnt);
        QFETCH(QString, datPag);
        QFETCH(double, saldoBefore);
        QFETCH(double, base);
        QFETCH(double, commission);
        QFETCH(double, due);
        QFETCH(double, seller);
        QFETCH(double, saldoAfter);
        QFETCH(int, daysLate);
        TestDb db;
        SettlementOrder o;
        o.totIpi = totIpi;
        o.saldoComissao = saldoBefore;
        seedSettlement(db, {0, perComFat, comIpi, 5}, o);
        MessageRecorder rec;
        // "value|company rate|seller rate", or the value alone
        const QStringList typed = valEnt.split(u'|');
        InstalmentSettlement::Input in = settlementInput(1, typed.at(0));
        if (typed.size() == 3) {
            in.perRepMud = typed.at(1);
            in.perVenMud = typed.at(2);
        }
        in.datPag = datPag;
        const auto out = InstalmentSettlement(db.dm()).settle(in);
        QCOMPARE(out.status, InstalmentSettlement::Status::Settled);
        // A settlement that goes through says nothing and asks nothing, so a message of any kind
        // fails the row.
        QCOMPARE(rec.entries().size(), 0);

        const QList<SettledMovement> rows = settledMovements(db);
        QCOMPARE(rows.size(), 1);
        const SettledMovement& m = rows.first();
        QCOMPARE(m.seq, 1);
        QCOMPARE(m.seller, kSeller);
        // VALORENTREGUE holds the base after taxes and invoicing share, not the amount typed,
        // which goes to the instalment's VALOR below.
        QCOMPARE(m.valorEntregue, base);
        QCOMPARE(m.comissaoPedido, due);
        QCOMPARE(m.comissaoVendedor, seller);
        QCOMPARE(m.comissaoDigitada, commission);
        // In the worked example the movement records 100 + 22.5 = 122.5, while the order's own
        // balance, checked below, falls to 77.5; the two columns are not the same figure.
        QCOMPARE(m.saldoPedido, saldoBefore + due);
        QCOMPARE(m.perRep, 5.0);
        QCOMPARE(m.perVen, 2.0);
        QCOMPARE(m.nf, QStringLiteral("NF1/1"));
        QCOMPARE(m.data, InvoicePostingFields::dateOf(datPag));
        QCOMPARE(orderColumn(db, QStringLiteral("SALDOCOMISSAO")), saldoAfter);
        // The 10 is what the seeded order had already paid. Both sides are compared as Money, so a
        // share such as 0.0044 must survive in the column as 10.0044.
        QCOMPARE(Money::fromDouble(orderColumn(db, QStringLiteral("COMISSAOPAGAVENDEDOR"))),
                 Money::fromInt(10) + Money::fromDouble(seller));

        QSqlQuery i = Sql::exec(db.dm().db(DbId::Trans),
                                QStringLiteral("select SITUACAO, DATAPAGAMENTO, DOCUMENTO, VALOR, NRDIASATRASO from DEBCLI where SEQ = 1"));
        QVERIFY(i.next());
        QCOMPARE(i.value(0).toInt(), 1);
        QCOMPARE(i.value(1).toDate(), InvoicePostingFields::dateOf(datPag));
        QCOMPARE(i.value(2).toString(), QStringLiteral("DEP 1"));
        // The amount received replaces the instalment's value: the seeded 500 becomes 1 000 in the
        // row that counts the taxes.
        QCOMPARE(Money::fromVariant(i.value(3)), Money::parse(valEnt));
        QCOMPARE(i.value(4).toInt(), daysLate);
        QCOMPARE(situationOf(db, 2), 0); // the other instalment stays open
    }

    // Which movements a seller gets, and who is asked.
    void sellerMovements_data()
    {
        // An answer of 0 means that none is queued, used where no question may come. The last
        // three columns are the outcome, the movements written and what the order shows as paid to
        // the seller, which starts at 10.
        QTest::addColumn<int>("sellerConCom");
        QTest::addColumn<bool>("sellerKnown");
        QTest::addColumn<double>("perComVen");   // the order's own rate (the first the check reads)
        QTest::addColumn<int>("answer");         // to the seller question, when it comes
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("movements");
        QTest::addColumn<double>("paga");
        // The paid column still grows by 0.45 although no movement is written, so the two must not
        // be taken as one step.
        QTest::newRow("released on posting: paid, no movement") << 1 << true << 2.0 << 0 << false
                                                                << int(InstalmentSettlement::Status::Settled) << 0 << 10.45;
        QTest::newRow("seller not registered: no question, no movement")
            << 0 << false << 2.0 << 0 << false << int(InstalmentSettlement::Status::Settled) << 0 << 10.45;
        // Yes stops the settlement before any write: the instalment stays open and the paid column
        // keeps its 10.
        QTest::newRow("no rate, Sim: nothing written") << 0 << true << 0.0 << int(Messages::Answer::Yes) << true
                                                       << int(InstalmentSettlement::Status::Stopped) << 0 << 10.0;
        // No goes on: the instalment is settled and the paid column reaches 10.45, but the seller
        // gets no movement.
        QTest::newRow("no rate, Não: settled without the seller")
            << 0 << true << 0.0 << int(Messages::Answer::No) << true << int(InstalmentSettlement::Status::Settled) << 0 << 10.45;
    }
    void sellerMovements()
    {
        QFETCH(int, sellerConCom);
        QFETCH(bool, sellerKnown);
        QFETCH(double, perComVen);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(int, status);
        QFETCH(int, movements);
        QFETCH(double, paga);
        TestDb db;
        SettlementOrder o;
        o.sellerConCom = sellerConCom;
        o.perComVen = perComVen;
        seedSettlement(db, {0, 0, 1, 5}, o);
        // The order and the instalment keep the seller's code; only the seller's own record is
        // gone.
        if (!sellerKnown)
            db.exec(DbId::Trans, QStringLiteral("delete from VENDEDOR"));
        // A zero on the order alone would not do, as the seller's record has a rate too. Both must
        // be missing for the question to come.
        if (perComVen == 0)
            db.exec(DbId::Trans, QStringLiteral("update VENDEDOR set COMISSAO = null"));
        MessageRecorder rec;
        if (answer)
            rec.queueAnswers({Messages::Answer(answer)});
        const auto out = InstalmentSettlement(db.dm()).settle(settlementInput());
        QCOMPARE(int(out.status), status);
        QCOMPARE(rec.contains(InstalmentSettlement::sellerQuestion()), asked);
        QCOMPARE(movementCount(db), movements);
        QCOMPARE(orderColumn(db, QStringLiteral("COMISSAOPAGAVENDEDOR")), paga);
        // The instalment is closed exactly when the outcome is ok: Settled leaves 1, while Stopped
        // must leave 0.
        QCOMPARE(situationOf(db, 1), out.ok() ? 1 : 0);
    }

    // The split 50 / 30 / 0 among three sellers: a movement for each share, each recording a
    // third of the due commission, numbered after the order's last movement.
    void splitAmongSellers()
    {
        TestDb db;
        seedSettlement(db);
        // The seller at 0 gets no movement but is still counted when the due is divided by the
        // number of sellers.
        for (const auto& [seller, rate] : {std::pair{7, 50.0}, {8, 30.0}, {9, 0.0}})
            db.exec(DbId::Main, QStringLiteral("insert into RATCOM (PEDIDO, VENDEDOR, COMISSAO) values (100, :V, :C)"),
                    {{QStringLiteral(":V"), seller}, {QStringLiteral(":C"), rate}});
        // An earlier movement with SEQ 4 and ID 70 makes both numberings visible: the new ones
        // must go on with 5 and 6, and with 71 and 72. Without it, numbering that always began at
        // 1 would pass.
        db.exec(DbId::Main, QStringLiteral("insert into COMVEN (PEDIDO, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, PERREP, "
                                           "PERVEN, CODIGOREPRESENTADA, ID) values (100, 4, '2025-01-15', 5, 3, 5, 2, 2, 70)"));
        MessageRecorder rec;
        InstalmentSettlement::Input in = settlementInput();
        // This document text puts the ** mark on a single seller's movement; it is set here to
        // show that a split leaves it out.
        in.documento = QStringLiteral("S/I");
        const auto out = InstalmentSettlement(db.dm()).settle(in);
        QCOMPARE(out.status, InstalmentSettlement::Status::Settled);
        QCOMPARE(rec.entries().size(), 0); // a split asks nothing about the instalment's seller
        QList<SettledMovement> rows = settledMovements(db);
        // Drops the movement seeded with SEQ 4, which sorts first, so only the settlement's own
        // rows are left.
        rows.removeFirst();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].seq, 5);
        QCOMPARE(rows[1].seq, 6);
        QCOMPARE(rows[0].id, 71);
        QCOMPARE(rows[1].id, 72);
        QCOMPARE(rows[0].seller, 7);
        QCOMPARE(rows[1].seller, 8);
        // The shares are percentages of the whole due of 22.5: 50 % is 11.25 and 30 % is 6.75. The
        // instalment's own seller rate of 2 % plays no part in them.
        QCOMPARE(rows[0].comissaoVendedor, 11.25);
        QCOMPARE(rows[1].comissaoVendedor, 6.75);
        // 22.5 / 3 = 7.5 on each movement. With two movements written they add up to 15, not to
        // the due.
        QCOMPARE(rows[0].comissaoPedido, 7.5);
        QCOMPARE(rows[1].comissaoPedido, 7.5);
        QCOMPARE(rows[0].valorEntregue, 500.0);
        QCOMPARE(rows[0].nf, QStringLiteral("NF1/1")); // the mark is the single seller's
        // 18 is the sum of both shares, 11.25 + 6.75, added to the 10 paid before.
        QCOMPARE(orderColumn(db, QStringLiteral("COMISSAOPAGAVENDEDOR")), 10.0 + 18.0);
        QCOMPARE(orderColumn(db, QStringLiteral("VALORCOMISSAO")), 27.5);
        // The last two terms are the paid column after each share: 10 + 11.25 = 21.25, then 21.25
        // + 6.75 = 28. The whole sum is 59.7.
        QCOMPARE(orderColumn(db, QStringLiteral("COMISSAOVENDEDOR")), 0.45 + 10 + 21.25 + 28);
        // The due of 22.5 leaves the balance once, not once for each seller: 100 - 22.5 = 77.5.
        QCOMPARE(orderColumn(db, QStringLiteral("SALDOCOMISSAO")), 77.5);
    }

    void movementNf_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("semInstrucao");
        QTest::addColumn<QString>("nf");
        QTest::newRow("plain") << "NF1/1" << false << "NF1/1";
        QTest::newRow("S/I") << "NF1/1" << true << "NF1/1**";
        // The result holds at most 16 characters, mark included: the label is cut to 14 first and
        // ** fills the last two. Cutting after adding the mark would lose it.
        QTest::newRow("long label keeps the mark") << "1234567890123456/2" << true << "12345678901234**";
        // Without a mark the label may use all 16, so only the /2 at the end is lost.
        QTest::newRow("long label cut") << "1234567890123456/2" << false << "1234567890123456";
    }
    void movementNf()
    {
        QFETCH(QString, titulo);
        QFETCH(bool, semInstrucao);
        QFETCH(QString, nf);
        QCOMPARE(InstalmentSettlement::movementNf(titulo, semInstrucao), nf);
    }

    // Nothing is written for a text that is no date or amount, or for an instalment already
    // settled; the order's columns stay as they were.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("datPag");
        QTest::addColumn<QString>("valEnt");
        QTest::addColumn<bool>("settledBefore");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Well formed but not a day of the calendar, so checking the pattern alone would let it
        // through.
        QTest::newRow("date") << "31/02/2025" << "500,00" << false << "DATA DO PAGAMENTO INVÁLIDA" << "DatPag";
        // What an input mask leaves when nothing was typed: separators and blanks, not an empty
        // string.
        QTest::newRow("empty date") << "  /  /    " << "500,00" << false << "DATA DO PAGAMENTO INVÁLIDA" << "DatPag";
        QTest::newRow("amount") << "12/02/2025" << "12a" << false << "VALOR ENTREGUE INVÁLIDO" << "ValEnt";
        // No field is at fault here, so the focus comes back empty.
        QTest::newRow("already settled") << "12/02/2025" << "500,00" << true << "TÍTULO JÁ BAIXADO" << "";
        // a typed rate that does not read, named by its caption, never settled as 0
        QTest::newRow("company rate") << "12/02/2025" << "500,00|1,2,3|2,00" << false
                                      << "NÚMERO INVÁLIDO EM \"Perc.Rep.\": 1,2,3" << "PerRepMud";
        // The company rate is valid in this row, so the refusal can come only from the seller's,
        // and the focus must name that field and not the one before it.
        QTest::newRow("seller rate") << "12/02/2025" << "500,00|5,00|2.50" << false
                                     << "NÚMERO INVÁLIDO EM \"Perc.vend\": 2.50" << "PerVenMud";
    }
    void refusalsWriteNothing()
    {
        QFETCH(QString, datPag);
        QFETCH(QString, valEnt);
        QFETCH(bool, settledBefore);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestDb db;
        seedSettlement(db);
        // Marks the instalment directly, without a movement. It has to come before the snapshot,
        // or this change itself would count as something the refusal wrote.
        if (settledBefore)
            db.exec(DbId::Trans, QStringLiteral("update DEBCLI set SITUACAO = 1 where SEQ = 1"));
        const UntouchedState before = UntouchedState::of(db);
        MessageRecorder rec;
        // "value|company rate|seller rate", or the value alone
        const QStringList typed = valEnt.split(u'|');
        InstalmentSettlement::Input in = settlementInput(1, typed.at(0));
        if (typed.size() == 3) {
            in.perRepMud = typed.at(1);
            in.perVenMud = typed.at(2);
        }
        in.datPag = datPag;
        const auto out = InstalmentSettlement(db.dm()).settle(in);
        QCOMPARE(out.status, InstalmentSettlement::Status::Refused);
        QCOMPARE(out.message, message);
        QCOMPARE(out.focus, focus);
        // The list must match as a whole: the refusal is shown once, with the same text as in the
        // outcome, and nothing else is said.
        QCOMPARE(rec.texts(), QStringList{message});
        QVERIFY(UntouchedState::of(db) == before);
    }

    // Two workstations settle the same instalment: the second claims it once the first has,
    // finds it settled and writes nothing, so the commission is released once.
    void twoWorkstationsOneInstalment()
    {
        TestDb db;
        seedSettlement(db);
        // A second set of connections to the same databases, so the two settlements meet only
        // through what is stored.
        const std::unique_ptr<TDMTab> other = db.anotherWorkstation();
        MessageRecorder rec;
        InstalmentSettlement first(db.dm());
        InstalmentSettlement::Outcome second;
        // The other settlement runs from start to end inside the hook, just before the first one
        // claims the instalment. This fixes the order on a single thread, without timing. The hook
        // writes to a local by reference, so that local must live until settle returns.
        first.beforeClaim = [&] { second = InstalmentSettlement(*other).settle(settlementInput()); };
        const auto out = first.settle(settlementInput());
        // The names follow who starts, not who wins: the one started second claims the instalment
        // and the first is refused.
        QCOMPARE(second.status, InstalmentSettlement::Status::Settled);
        QCOMPARE(out.status, InstalmentSettlement::Status::Refused);
        QCOMPARE(out.message, InstalmentSettlement::alreadySettledMessage());
        // One movement, one share of 0.45 and one due of 22.5. A double settlement would show 2
        // movements, 10.90 paid and a balance of 55.
        QCOMPARE(movementCount(db), 1);
        QCOMPARE(orderColumn(db, QStringLiteral("COMISSAOPAGAVENDEDOR")), 10.45);
        QCOMPARE(orderColumn(db, QStringLiteral("SALDOCOMISSAO")), 77.5);
    }

    // The main database refuses the movement after the instalment was claimed: the instalment
    // is open again with what it held, and the order is as it was.
    void failedMainSideReopens()
    {
        TestDb db;
        seedSettlement(db);
        // The trigger sits on the movement table of the main database, so the claim in the other
        // database goes through and has to be undone once the movement fails.
        db.exec(DbId::Main, QStringLiteral("create exception KQ_SETTLE_NO 'sem comissao'"));
        db.exec(DbId::Main, QStringLiteral("create trigger KQ_SETTLE_NO for COMVEN before insert as begin exception KQ_SETTLE_NO; end"));
        const UntouchedState before = UntouchedState::of(db);
        MessageRecorder rec;
        kqtest::LogCapture log;
        const auto out = InstalmentSettlement(db.dm()).settle(settlementInput());
        QCOMPARE(out.status, InstalmentSettlement::Status::Failed);
        KQ_EXPECT_PORTUGUESE_REFUSAL(out.message, QStringLiteral("sem comissao"), log);
        QVERIFY(UntouchedState::of(db) == before);
        // The snapshot sees only the situation of the instalment. The value, payment date,
        // document and days late were written by the claim too, so they are read here: 500 again,
        // and null rather than zero or empty text.
        QSqlQuery i = Sql::exec(db.dm().db(DbId::Trans),
                                QStringLiteral("select VALOR, DATAPAGAMENTO, DOCUMENTO, NRDIASATRASO from DEBCLI where SEQ = 1"));
        QVERIFY(i.next());
        QCOMPARE(i.value(0).toDouble(), 500.0);
        QVERIFY(i.value(1).isNull());
        QVERIFY(i.value(2).isNull());
        QVERIFY(i.value(3).isNull());
    }
    // The engine refuses one of the settlement's writes (a trigger of the agency's own): the
    // sentence alone comes back for the window, the engine's words go to the log.
    void engineRefusalSaidInPortuguese_data()
    {
        // The database is carried as an int and cast back in the test; the trigger has to be
        // created in the one that holds its table.
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("trigger");
        // Refuses the claim itself, so the settlement fails at its first write.
        QTest::newRow("instalment") << int(DbId::Trans)
                                    << "create trigger KQ_KEEP_DOC for DEBCLI before update as begin exception KQ_KEEP; end";
        // Refuses later, after the claim, so the instalment has to be opened again before the
        // snapshots can match.
        QTest::newRow("movement") << int(DbId::Main)
                                  << "create trigger KQ_KEEP_DOC for COMVEN before insert as begin exception KQ_KEEP; end";
    }
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(int, where);
        QFETCH(QString, trigger);
        TestDb db;
        seedSettlement(db);
        // The exception goes into the same database as the trigger and before it, since the
        // trigger refers to it by name.
        db.exec(DbId(where), QStringLiteral("create exception KQ_KEEP 'titulo protegido'"));
        db.exec(DbId(where), trigger);
        const UntouchedState before = UntouchedState::of(db);
        MessageRecorder rec;
        kqtest::LogCapture log;
        const auto out = InstalmentSettlement(db.dm()).settle(settlementInput());
        QCOMPARE(out.status, InstalmentSettlement::Status::Failed);
        KQ_EXPECT_PORTUGUESE_REFUSAL(out.message, QStringLiteral("titulo protegido"), log);
        // The outcome is checked above; this covers what was shown on the way, where a part of the
        // engine's text is enough to fail.
        for (const QString& t : rec.texts())
            QVERIFY2(!t.contains(QStringLiteral("protegido")), qPrintable(t));
        QVERIFY(UntouchedState::of(db) == before);
    }
};

KQ_REGISTER_TEST(TestInstalmentSettlement, "test_instalment_settlement");
#include "test_instalment_settlement.moc"
