// The marked orders of the lists mailed and recorded as sent, with a stand-in for the outputs
// and for the e-mail window: the PDFs travel in the draft, several customers ask first, and
// an order's status and situation change together.
#include "data/db_error.h"
#include "data/session.h"
#include "orders/lookups/order_list_mailing.h"
#include "orders/lookups/order_lookup_003.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs.h"
#include "testsupport/test_db.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"

#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace mailtest {

// Writes nothing; says where each order's PDF went.
class FakeOutputs : public DocumentOutputs {
public:
    // Holds the mode 9 requests in call order, failed ones included, so a test can match its
    // indexes to the order of the marked list.
    QList<OutputRequest> printed;
    QList<OutputRequest> previews;
    // Zero matches none of the seeded orders, so no print fails unless a test names an order here.
    int failOrder = 0;
    bool prints(const SalesDocumentKind&) const override { return true; }
    OutputOutcome print(const SalesDocumentKind&, int mode, const OutputRequest& r) override
    {
        // The mode alone decides the list: anything other than 9 counts as a preview and succeeds
        // with an empty path, while mode 9 goes on to answer with a path or a failure.
        if (mode != 9) {
            previews << r;
            return {true, {}, {}};
        }
        printed << r;
        // The request is recorded before this check, so a failing order still shows up in
        // `printed`; only its path is missing from the answer.
        if (r.number == failOrder)
            return {false, {}, QStringLiteral("LAYOUT INEXISTENTE")};
        // Order 2 gives "/email/P2_LOJA.pdf". No such file exists, so the tests can compare
        // attachment paths but not open them.
        return {true, QStringLiteral("/email/P%1_LOJA.pdf").arg(r.number), {}};
    }
    bool mailHandOff(const SalesDocumentKind&, const OutputRequest&) override { return false; }
    OutputOutcome sheet(const SalesDocumentKind&, int, SheetForm, const QString&) override { return {}; }
};

// Customers 1 (a@loja.com) and 2 (b@loja.com); orders 1 and 3 of customer 1, 2 of customer 2;
// company 7 has its option row, company 8 none.
void seedMailing(TestDb& db)
{
    db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, EMAIL) values (1, 'LOJA A', 'a@loja.com')");
    db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, EMAIL) values (2, 'LOJA B', 'b@loja.com')");
    db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, TIPORELATORIO) values (7, 'FABRICA', 3)");
    db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, TIPORELATORIO) values (8, 'OUTRA', 5)");
    // Seventy "1" here, so that this row cannot be mistaken for the seventy "0" that mailing
    // writes for a company without one.
    db.exec(DbId::Trans, "insert into PAREMP (CODIGO, PARAMETRO) values (7, :P)", {{"P", QString(70, u'1')}});
    // Each triple is order, customer, company: {2, 2, 8} is order 2 of customer 2 for company 8.
    // BORDERO starts at 0 and no SITPED row is written, which `situation` reports as "B0 S--". The
    // window tests rely on the three being listed in this order, order 2 at row index 1.
    for (const auto& [p, c, r] : QList<std::tuple<int, int, int>>{{1, 1, 7}, {2, 2, 8}, {3, 1, 7}})
        db.exec(DbId::Main, "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, BORDERO, DATAPEDIDO) "
                            "values (:P, :C, :R, 0, :D)",
                {{"P", p}, {"C", c}, {"R", r}, {"D", QDate::currentDate()}});
}

// Builds a marked row without reading the database, so customer and company must be given as
// `seedMailing` stored them for that order.
ListedOrder mailRow(int pedido, int customer, int company)
{
    ListedOrder r;
    r.pedido = pedido;
    r.codigoCliente = customer;
    r.codigoRep = company;
    r.sel = true;
    return r;
}

// Joins what the two databases say about one order, so that one comparison catches a change made
// in only one of them. "B2 S01" means BORDERO 2, SITCLI 0 and SITREP 1; "S--" means that SITPED
// has no row for the order, which differs from a row holding two zeros, "S00". A null BORDERO
// would read as 0.
QString situation(TestDb& db, int order)
{
    const QVariant b = db.scalar(DbId::Main, "select BORDERO from CAPPED where PEDIDO = :P", {{"P", order}});
    QSqlQuery q = Sql::exec(db.dm().db(DbId::Trans), "select SITCLI, SITREP from SITPED where PEDIDO = :P", {{"P", order}});
    const QString sit = q.next() ? QStringLiteral("%1%2").arg(q.value(0).toInt()).arg(q.value(1).toInt()) : QStringLiteral("--");
    return QStringLiteral("B%1 S%2").arg(b.toInt()).arg(sit);
}

struct MailSeeded {
    TestDb db;
    // A failed seed ends the whole run. QFAIL would only return from this constructor, and the
    // test would carry on with a half-filled database.
    MailSeeded()
    {
        try {
            seedMailing(db);
        } catch (const DbError& e) {
            qFatal("%s", qPrintable(e.display()));
        }
    }
};

} // namespace mailtest

using namespace mailtest;

// Each test seeds its own databases and creates its own recorder before acting, so no test depends
// on what another one marked or mailed.
class TestOrderListMailing : public QObject {
    Q_OBJECT
private slots:
    void noneMarked()
    {
        MailSeeded f;
        FakeOutputs out;
        MessageRecorder rec;
        OrderListMailing m(f.db.dm(), &out);
        int opened = 0;
        m.openMail = [&](const MailDraft&) { return ++opened, true; };
        QCOMPARE(m.sendByMail({}), OrderListMailing::Outcome::NoneMarked);
        QCOMPARE(m.markSent({}, OrderListMailing::Target::Company), OrderListMailing::Outcome::NoneMarked);
        // One message for each of the two calls, the same text for mailing and for marking.
        QCOMPARE(rec.texts(), QStringList(2, OrderListMailing::nothingMarkedMessage()));
        QCOMPARE(opened, 0);
        QVERIFY(out.printed.isEmpty());
    }

    void severalCustomersAskFirst()
    {
        MailSeeded f;
        FakeOutputs out;
        MessageRecorder rec;
        OrderListMailing m(f.db.dm(), &out);
        QList<MailDraft> drafts;
        m.openMail = [&](const MailDraft& d) { return drafts << d, true; };
        // The first row belongs to customer 2, yet the address expected below is customer 1's, so
        // the recipient is not simply taken from the first marked row.
        const QList<ListedOrder> marked{mailRow(2, 2, 8), mailRow(3, 1, 7), mailRow(1, 1, 7)};
        // The answer has to be queued before the call, because the question is asked and answered
        // inside `sendByMail`.
        rec.queueAnswers({Messages::Answer::No});
        QCOMPARE(m.sendByMail(marked), OrderListMailing::Outcome::Declined);
        QCOMPARE(rec.texts(), QStringList{"PEDIDOS DE 2 CLIENTES - ENVIAR TODOS PARA a@loja.com?"});
        QVERIFY(drafts.isEmpty());
        QVERIFY(out.printed.isEmpty());

        rec.queueAnswers({Messages::Answer::Yes});
        QCOMPARE(m.sendByMail(marked), OrderListMailing::Outcome::Done);
        QCOMPARE(drafts.size(), 1);
        QCOMPARE(drafts[0].to, QStringLiteral("a@loja.com"));
        QCOMPARE(drafts[0].subject, QStringLiteral("Remessa de Pedidos"));
        // Attachments keep the order of the marked rows, 2, 3, 1, and are not sorted by number.
        QCOMPARE(drafts[0].attachments, (QStringList{"/email/P2_LOJA.pdf", "/email/P3_LOJA.pdf", "/email/P1_LOJA.pdf"}));
        QVERIFY(!drafts[0].useListFile);
        // The declined run printed nothing, so index 0 is order 2 of this run; layout 5 is the
        // TIPORELATORIO of its company 8.
        QCOMPARE(out.printed[0].layout, 5);
        QCOMPARE(out.printed[1].company, 7);
        // the company without options got its row of 70 "0"
        QCOMPARE(f.db.scalar(DbId::Trans, "select PARAMETRO from PAREMP where CODIGO = 8").toString(), QString(70, u'0'));
        // nothing is marked as sent before the mail went
        QCOMPARE(situation(f.db, 1), QStringLiteral("B0 S--"));
    }

    // A failed PDF leaves its order out, named in the closing summary; the others go.
    void aFailedPdfIsLeftOutAndNamed()
    {
        MailSeeded f;
        FakeOutputs out;
        out.failOrder = 3;
        MessageRecorder rec;
        OrderListMailing m(f.db.dm(), &out);
        QList<MailDraft> drafts;
        m.openMail = [&](const MailDraft& d) { return drafts << d, true; };
        // Both orders are customer 1's, so no question comes up and no answer is queued; the
        // closing summary is the only message.
        QCOMPARE(m.sendByMail({mailRow(1, 1, 7), mailRow(3, 1, 7)}), OrderListMailing::Outcome::Done);
        QCOMPARE(drafts.size(), 1);
        QCOMPARE(drafts[0].attachments, QStringList{"/email/P1_LOJA.pdf"});
        QCOMPARE(rec.texts(), QStringList{"PEDIDOS NÃO ENVIADOS:\n3 - LAYOUT INEXISTENTE"});
    }

    void markedAsSent()
    {
        MailSeeded f;
        MessageRecorder rec;
        // Marking is expected to work without any outputs, hence the null pointer.
        OrderListMailing m(f.db.dm(), nullptr);
        QCOMPARE(m.markSent({mailRow(1, 1, 7)}, OrderListMailing::Target::Company), OrderListMailing::Outcome::Done);
        // The company target sets both BORDERO, from 0 to 2, and SITREP, and creates the missing
        // SITPED row.
        QCOMPARE(situation(f.db, 1), QStringLiteral("B2 S01"));
        QCOMPARE(m.markSent({mailRow(1, 1, 7), mailRow(2, 2, 8)}, OrderListMailing::Target::Customer),
                 OrderListMailing::Outcome::Done);
        // The customer target adds SITCLI and leaves the earlier SITREP in place: S01 becomes S11.
        QCOMPARE(situation(f.db, 1), QStringLiteral("B2 S11"));
        // BORDERO stays 0 here: marking for the customer alone does not change the order's status.
        QCOMPARE(situation(f.db, 2), QStringLiteral("B0 S10"));
        // One closing message per run, not per order: the second run marked two orders.
        QCOMPARE(rec.texts(), QStringList(2, OrderListMailing::doneMessage()));
    }

    // An order is marked in both databases or in neither, whichever of them refuses: the row,
    // the transfer database's commit or the main one's; the run names the order and stops.
    void statusAndSituationGoTogether_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("transfer refuses the row") << "transfer row";
        QTest::newRow("transfer refuses the commit") << "transfer commit";
        QTest::newRow("main refuses the commit") << "main commit";
    }
    void statusAndSituationGoTogether()
    {
        QFETCH(QString, refusal);
        MailSeeded f;
        // The exceptions must exist before the triggers that name them. Both are created in every
        // case; only the trigger chosen below makes one of them fire.
        f.db.exec(DbId::Trans, "create exception NO_SIT 'situação travada'");
        f.db.exec(DbId::Main, "create exception NO_CAP 'capa travada'");
        // Every trigger tests for order 3 only, so order 1 passes. The row trigger refuses at the
        // insert, while the two commit triggers let the statements through and refuse once the
        // changes are already made, when both databases have something to undo.
        if (refusal == u"transfer row")
            f.db.exec(DbId::Trans, "create trigger SITPED_NO for SITPED before insert as begin "
                                   "if (new.PEDIDO = 3) then exception NO_SIT; end");
        else if (refusal == u"transfer commit")
            f.db.exec(DbId::Trans, "create trigger SITPED_NO on transaction commit as begin "
                                   "if (exists(select 1 from SITPED where PEDIDO = 3 and SITREP = 1)) then exception NO_SIT; end");
        else
            f.db.exec(DbId::Main, "create trigger CAPPED_NO on transaction commit as begin "
                                  "if (exists(select 1 from CAPPED where PEDIDO = 3 and BORDERO = 2)) then exception NO_CAP; end");
        MessageRecorder rec;
        kqtest::LogCapture log;
        OrderListMailing m(f.db.dm(), nullptr);
        // The refused order stands in the middle on purpose: order 1 shows that earlier work stays
        // committed, order 2 that the run does not go on.
        QCOMPARE(m.markSent({mailRow(1, 1, 7), mailRow(3, 1, 7), mailRow(2, 2, 8)}, OrderListMailing::Target::Company),
                 OrderListMailing::Outcome::Failed);
        QCOMPARE(situation(f.db, 1), QStringLiteral("B2 S01"));
        QCOMPARE(situation(f.db, 3), QStringLiteral("B0 S--")); // marked nowhere
        QCOMPARE(situation(f.db, 2), QStringLiteral("B0 S--")); // never reached
        QVERIFY(rec.last().text.startsWith("O PEDIDO 3 NÃO FOI MARCADO COMO ENVIADO - O PROCESSO PAROU NELE\n"));
        QVERIFY2(!rec.last().text.contains(QStringLiteral("FICOU")), qPrintable(rec.last().text));
        // the engine's words go to the log, not to the clerk
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.last().text, QStringLiteral("travada"), log);
    }

    // "Ver pedidos" whose order cannot be read again: said, and nothing shown
    void unreadOrderOnViewSaid()
    {
        MailSeeded f;
        FakeOutputs out;
        MessageRecorder rec;
        kqtest::LogCapture log;
        TRepForDet003 w;
        w.setOutputs(&out);
        w.show();
        // The row is chosen before the table is altered, so the list was filled while the orders
        // could still be read.
        kqtest::orderListGrid(w)->setCurrentIndex(w.list()->index(1, 0));
        const SalesDocumentKind& order = SalesDocumentKind::order();
        try {
            // a column that cannot be computed makes every read of the whole row fail
            f.db.exec(order.headerDatabase, QStringLiteral("alter table %1 add KQ_BAD computed by (1 / 0)").arg(order.headerTable));
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display() + e.detail()));
        }
        QPushButton* view = kqtest::orderListViewButton(w);
        QTest::mousePress(view, Qt::LeftButton);
        // Lets pending events run between press and release, as they would with a real click; the
        // count below checks that this still gives a single message.
        QTest::qWait(0);
        QTest::mouseRelease(view, Qt::LeftButton);
        QVERIFY(out.previews.isEmpty());
        QCOMPARE(rec.texts().size(), 1);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts().constFirst(), QStringLiteral("divide by zero"), log);
    }

    void lookupWindowMailsAndMarks()
    {
        MailSeeded f;
        session().CodUsu = 7;
        FakeOutputs out;
        MessageRecorder rec;
        TRepForDet003 w;
        w.setOutputs(&out);
        QList<MailDraft> drafts;
        w.openMail = [&](const MailDraft& d) { return drafts << d, true; };
        w.show();
        // Reset right after the window is shown: the next check proves that the window kept its
        // own three-digit text, and a failing check, which leaves the test early, cannot leave the
        // user set for later tests.
        session().CodUsu = 0;
        QCOMPARE(w.CodUsu, QStringLiteral("007"));
        QVERIFY(w.CadGruCli->isEnabled());
        // "Ver pedidos": the current row's order on its company's layout
        kqtest::orderListGrid(w)->setCurrentIndex(w.list()->index(1, 0)); // order 2, company 8
        kqtest::orderListViewButton(w)->click();
        QCOMPARE(out.previews.size(), 1);
        QCOMPARE(out.previews[0].number, 2);
        QCOMPARE(out.previews[0].layout, 5);
        // Viewing also leaves the shared QCapPed query on the viewed order.
        QCOMPARE(f.db.dm().Q("QCapPed").integer("PEDIDO"), 2);
        // `toggleMark` takes a row index, not an order number. Rows 0 and 2 are both customer 1's,
        // so mailing them asks nothing.
        w.toggleMark(0); // order 1
        w.toggleMark(2); // order 3
        w.CadGruCli->click();
        QCOMPARE(drafts.size(), 1);
        QCOMPARE(drafts[0].attachments.size(), 2);
        QCOMPARE(w.list()->shownCount(), 3); // the whole list again, marks kept
        QCOMPARE(w.marked().size(), 2);
        // Works on the marks that survived the mailing, and has the effect of the company target:
        // BORDERO 2 and SITREP 1.
        w.SpeedButton12->click();
        QCOMPARE(situation(f.db, 1), QStringLiteral("B2 S01"));
        QCOMPARE(situation(f.db, 3), QStringLiteral("B2 S01"));
        QCOMPARE(w.marked().size(), 0); // searched again
        QCOMPARE(w.JaFez, 0); // the next activation proposes the period again
    }
};

// The moc include has to follow because a class with Q_OBJECT is defined in this source file
// rather than in a header.
KQ_REGISTER_TEST(TestOrderListMailing, "test_order_list_mailing");
#include "test_order_list_mailing.moc"
