/*
 * Runs OrderBatchSender over a seeded set of orders and checks what was mailed, marked, stored and
 * shown. A test typically builds its own BatchRun, breaks or replaces one thing, calls send, and
 * then compares the returned Result with the recorded mails, the recorded messages and the
 * database. An order counts as marked when its BORDERO is 2 and as unmarked when it is 0. The kill
 * test works differently: it starts this same program again to run childHoldsSendPrices, so that a
 * process can die in the middle of a batch.
 */
#include "batch_fixture.h"

#include "data/db_error.h"
#include "mail/order_local_copy.h"
#include "mail/order_repricer.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs_base.h"
#include "printing/document_printer.h"
#include "printing/print_request.h"
#include "testsupport/child_kill.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>
#include <cstdio>
#include <thread>

using Mail::OrderBatchSender;
using namespace batchtest;

// The seeded orders are 101 and 104 for company 10, 102 for company 20 and 103 for company 30. The
// expected lists of recipients, marks and left-out orders follow from that grouping.
class TestOrderBatch : public QObject {
    Q_OBJECT
private slots:
    // One mail per company in code order, each order's PDF (and workbook at option 38), the
    // company's at send prices and the customer's at the stored ones; the stored orders come
    // out as they went in, only marked, with the repriced total in the complement.
    void batchPerCompany_data()
    {
        QTest::addColumn<bool>("copies");
        QTest::addColumn<int>("codUsu");
        QTest::addColumn<QStringList>("recipients");
        // With copies, each company mail is followed directly by one mail per order to its
        // customer: dez, then sete and oito for 101 and 104, vinte, then oito for 102, trinta,
        // then sete for 103.
        QTest::newRow("with customer copies, user 7") << true << 7
            << QStringList{"dez@fabrica.com", "sete@loja.com", "oito@loja.com", "vinte@fabrica.com", "oito@loja.com",
                           "trinta@fabrica.com", "sete@loja.com"};
        QTest::newRow("no customer copies, nobody logged in") << false << 0
            << QStringList{"dez@fabrica.com", "vinte@fabrica.com", "trinta@fabrica.com"};
    }
    void batchPerCompany()
    {
        QFETCH(bool, copies);
        QFETCH(int, codUsu);
        QFETCH(QStringList, recipients);
        BatchRun run(codUsu);
        OrderBatchSender s = run.sender();
        // The column says whether copies are wanted while the field switches them off, hence the
        // negation.
        s.noCustomerCopies = !copies;
        const OrderBatchSender::Result r = s.send(allBatchRows());

        QVERIFY2(r.leftOut.isEmpty(), qPrintable(r.leftOut.join('\n')));
        QVERIFY(!r.stopped);
        QCOMPARE(run.mails.recipients(), recipients);
        // Marks follow the order of mailing, company by company, so 104 comes before 102.
        QCOMPARE(r.marked, QList<int>({101, 104, 102, 103}));

        const SentMail& dez = run.mails.mails[0];
        QCOMPARE(dez.draft.subject, QString("Remessa de Pedidos"));
        QCOMPARE(dez.draft.body, QString("\r\n Pedido nr: 101 do cliente:  LOJA SETE\r\n Pedido nr: 104 do cliente:  LOJA OITO"));
        QVERIFY(dez.draft.useListFile);
        QVERIFY(dez.draft.closeAfterSend);
        QCOMPARE(dez.sentList, QStringList({"101", "104"}));
        QCOMPARE(dez.files.size(), 2);
        QVERIFY(dez.files[0].startsWith("P101_") && dez.files[0].endsWith(".pdf"));
        QVERIFY(dez.files[1].startsWith("P104_"));
        // The company's PDFs carry the send price 98,76 and the total for two units, 197,52. The
        // stored price 123,45 must not appear, or the company would see what the customer pays.
        for (const QString& text : dez.pdfTexts) {
            QVERIFY2(text.contains("98,76") && text.contains("197,52"), qPrintable(text));
            QVERIFY(!text.contains("123,45"));
        }

        // With copies, vinte comes after dez and its two customer mails, at index 3; without them
        // it directly follows dez, at index 1.
        const SentMail& vinte = run.mails.mails[copies ? 3 : 1];
        QCOMPARE(vinte.files.size(), 2);
        QVERIFY(vinte.files[0].startsWith("P102_") && vinte.files[0].endsWith(".pdf"));
        // The workbook takes the PDF's name with another extension. completeBaseName drops only
        // the last suffix, so dots elsewhere in the name do not disturb the comparison.
        QCOMPARE(vinte.files[1], QFileInfo(vinte.files[0]).completeBaseName() + ".xlsx");
        QCOMPARE(vinte.draft.body, QString("\r\n Pedido nr: 102 do cliente:  LOJA OITO"));

        if (copies) {
            // Index 1 is the copy for order 101. It holds that order's PDF alone, at the stored
            // price, although the company's mail carried two.
            const SentMail& copy101 = run.mails.mails[1];
            QCOMPARE(copy101.draft.body, QString("\r\n Pedido nr: 101 de:  FABRICA DEZ"));
            QCOMPARE(copy101.files.size(), 1);
            QVERIFY(copy101.pdfTexts[0].contains("123,45"));
            QVERIFY(!copy101.pdfTexts[0].contains("98,76"));
            const SentMail& copy102 = run.mails.mails[4];
            QCOMPARE(copy102.files.size(), 2); // the workbook goes to the customer too
            QVERIFY(copy102.files[1].endsWith(".xlsx"));
        }

        // The order must equal its earlier snapshot even though send prices were in place while
        // its documents were made. The mark is the intended change, so it is checked separately.
        for (int p : {101, 102, 103, 104}) {
            QCOMPARE(orderSnapshot(run.db.dm().KalmetQuib(), p), run.before.value(p));
            QCOMPARE(run.bordero(p), 2);
        }
        QCOMPARE(run.db.scalar(DbId::Main, "select VALTOTPED from PedCom where PEDIDO = 101").toDouble(), 197.52);
        // Order 101 had no complement row, so this one was inserted with filler values. A null in
        // any of the four columns would make the whole concatenation null, so the comparison also
        // shows that none was left unset.
        QCOMPARE(run.db.scalar(DbId::Main, "select ESCRITORIO || '|' || COMVENLIB || '|' || PEDIDOCOMPLEMENTO || '|' || SOCAPA "
                                           "from PedCom where PEDIDO = 101").toString(), QString(" |0|0|0"));
        QCOMPARE(run.db.scalar(DbId::Main, "select VALTOTPED from PedCom where PEDIDO = 104").toDouble(), 197.52);
        // Order 104 already had a complement row: its total is replaced, while the office and the
        // flag keep their earlier values.
        QCOMPARE(run.db.scalar(DbId::Main, "select ESCRITORIO || '|' || COMVENLIB from PedCom where PEDIDO = 104").toString(),
                 QString("ESC|1"));
        // Orders 102 and 103 get no complement row; in this batch only the orders of company 10
        // do.
        QCOMPARE(run.db.scalar(DbId::Main, "select count(*) from PedCom where PEDIDO in (102, 103)").toInt(), 0);

        // The local copy: the order as stored, four decimals and nulls kept, at the send table.
        QCOMPARE(run.db.scalar(DbId::Local, "select REFERENCIA from CapPed where PEDIDO = 101").toString(), QString("ENVIO"));
        // Four decimals must survive the copy; rounding to cents would give 12345.68.
        QCOMPARE(run.db.scalar(DbId::Local, "select VALORCOMISSAO from CapPed where PEDIDO = 101").toDouble(), 12345.6789);
        QVERIFY(run.db.scalar(DbId::Local, "select PEDSEQREP from CapPed where PEDIDO = 101").isNull());
        // The local copy holds the stored unit price, not the 98.76 printed for the company.
        QCOMPARE(run.db.scalar(DbId::Local, "select PRECOUNITARIO from ImpPed where PEDIDO = 104").toDouble(), 123.45);
        // Only 101 and 104 are copied, which is why a broken local table affects company 10 alone
        // in failedDocumentsLeaveTheOrderOut.
        QCOMPARE(run.db.scalar(DbId::Local, "select count(*) from CapPed").toInt(), 2);

        const QString dir = AppPaths::emailDir() + '/';
        // The work files carry the user code in their names, so both rows check that the batch
        // removed the ones belonging to its own user.
        for (const QString& n : {OrderBatchSender::attachmentListName(codUsu), OrderBatchSender::sentListName(codUsu),
                                 PrintRequest::handOffName(codUsu)})
            QVERIFY2(!QFileInfo::exists(dir + n), qPrintable(n));
    }

    // A company mail closed unsent leaves its orders unmarked, gets no customer copies and
    // keeps the complement as it was; the other companies go on.
    void unsentCompanyMailLeavesItsOrdersUnmarked()
    {
        BatchRun run;
        // Outcomes are used up in the order of the mails. This one covers the mail to company 10;
        // the later mails count as sent, as the marks on 102 and 103 show.
        run.mails.outcomes = {MailOutcome::NotSent};
        OrderBatchSender s = run.sender();
        const OrderBatchSender::Result r = s.send(allBatchRows());
        QCOMPARE(r.marked, QList<int>({102, 103}));
        QCOMPARE(run.bordero(101), 0);
        QCOMPARE(run.bordero(104), 0);
        QCOMPARE(run.bordero(102), 2);
        // The copies for 101 and 104 would stand between dez and vinte; their absence shows that
        // customers hear nothing of orders the company did not receive.
        QCOMPARE(run.mails.recipients(),
                 QStringList({"dez@fabrica.com", "vinte@fabrica.com", "oito@loja.com", "trinta@fabrica.com", "sete@loja.com"}));
        // Order 104 keeps its earlier total of 1.0, and below, 101 still has no complement row:
        // the repriced total is stored only once the company mail has gone.
        QCOMPARE(run.db.scalar(DbId::Main, "select VALTOTPED from PedCom where PEDIDO = 104").toDouble(), 1.0);
        QVERIFY(run.db.scalar(DbId::Main, "select count(*) from PedCom where PEDIDO = 101").toInt() == 0);
        QVERIFY(run.finalMessage().contains("Pedido 101: o email para a representada FABRICA DEZ não foi enviado"));
    }

    // The mail went but the engine refuses the mark (a trigger of the agency's own): the
    // sentence alone on screen, the engine's words in the log, the orders unmarked.
    void refusedMarkSaidInPortuguese_data()
    {
        QTest::addColumn<QString>("trigger");
        // Refuses only an update that sets BORDERO to 2, so other updates of the order during the
        // batch pass and the failure falls on the mark itself.
        QTest::newRow("mark") << "create trigger KQ_KEEP_DOC for CAPPED before update as begin if (new.BORDERO = 2) then exception KQ_KEEP; end";
        // Refuses any write to the complement. The order must stay unmarked here too, so
        // complement and mark succeed or fail together.
        QTest::newRow("complement") << "create trigger KQ_KEEP_DOC for PEDCOM before insert or update as begin exception KQ_KEEP; end";
    }
    void refusedMarkSaidInPortuguese()
    {
        QFETCH(QString, trigger);
        BatchRun run;
        // The exception has to exist before the trigger, whose body refers to it by name.
        run.db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'pedido protegido'"));
        run.db.exec(DbId::Main, trigger);
        kqtest::LogCapture log;
        OrderBatchSender s = run.sender();
        const OrderBatchSender::Result r = s.send(batchRows({{101, 10}}));
        QVERIFY(r.marked.isEmpty());
        QCOMPARE(run.bordero(101), 0);
        const QString head = QStringLiteral("OS PEDIDOS FORAM ENVIADOS MAS NÃO FORAM MARCADOS COMO ENVIADOS\n");
        QString said;
        // Picks the message by its opening sentence, since other texts may have been recorded; if
        // none matches, the check below prints them all.
        for (const QString& t : run.rec.texts())
            if (t.startsWith(head))
                said = t;
        QVERIFY2(!said.isEmpty(), qPrintable(run.rec.texts().join(u'|')));
        KQ_EXPECT_PORTUGUESE_REFUSAL(said, QStringLiteral("pedido protegido"), log, 2);
    }

    // A customer copy's outcome changes no mark.
    void customerCopiesMarkNothing()
    {
        BatchRun run;
        // The first outcome belongs to the company mail, the other two to the customer copies of
        // 101 and 104.
        run.mails.outcomes = {MailOutcome::Sent, MailOutcome::NotSent, MailOutcome::NotSent};
        OrderBatchSender s = run.sender();
        s.send(batchRows({{101, 10}, {104, 10}}));
        QCOMPARE(run.mails.mails.size(), 3);
        QCOMPARE(run.bordero(101), 2);
        QCOMPARE(run.bordero(104), 2);
        // Copies that were not sent are not reported at the end either.
        QVERIFY(run.finalMessage().isEmpty());
    }

    // An order whose documents cannot be made is left out of its company's mail, unmarked and
    // named; the stored order is untouched.
    void failedDocumentsLeaveTheOrderOut_data()
    {
        QTest::addColumn<QString>("breakIt");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("reason");
        // Each row breaks one step for one company: the print layout of company 30, the local copy
        // for company 10, or the workbook that goes with order 102.
        QTest::newRow("layout without template") << "layout" << 103 << "não tem modelo de impressão";
        QTest::newRow("local copy fails") << "local" << 101 << "a cópia local do pedido falhou";
        QTest::newRow("workbook fails") << "sheet" << 102 << "a planilha do pedido não foi gerada";
    }
    void failedDocumentsLeaveTheOrderOut()
    {
        QFETCH(QString, breakIt);
        QFETCH(int, order);
        QFETCH(QString, reason);
        BatchRun run;
        if (breakIt == "layout")
            run.db.exec(DbId::Trans, "update REPRES set TIPORELATORIO = 99 where CODIGO = 30");
        if (breakIt == "local") // a local table of another layout: the copy cannot be written
            run.db.exec(DbId::Local, "create table CapPed (PEDIDO integer not null primary key)");
        OrderBatchSender s = run.sender();
        // Replaces the workbook step with one that throws, which shows that an exception there
        // costs one order its place and does not end the batch.
        if (breakIt == "sheet")
            s.shortSheet = [](QSqlDatabase, int, const QString&) { throw std::runtime_error("disco cheio"); };
        s.noCustomerCopies = true;
        const OrderBatchSender::Result r = s.send(allBatchRows());

        // The local copy fails for 101 and for 104, so two orders are left out; the other two
        // breakages reach a single order.
        QCOMPARE(r.leftOut.size(), breakIt == "local" ? 2 : 1); // both orders of company 10
        QVERIFY2(r.leftOut[0].startsWith(QStringLiteral("Pedido %1: ").arg(order)) && r.leftOut[0].contains(reason),
                 qPrintable(r.leftOut[0]));
        QVERIFY(run.finalMessage().contains(r.leftOut[0]));
        // Told once, in the summary: the print entry shows nothing of its own for the batch.
        int told = 0;
        // Counts the messages that contain the reason. A second one would mean the print step had
        // spoken up itself, besides the summary.
        for (const QString& t : run.rec.texts())
            told += t.contains(reason) ? 1 : 0;
        QCOMPARE(told, 1);
        QCOMPARE(run.rec.texts().size(), 1);
        QCOMPARE(run.bordero(order), 0);
        QVERIFY(!r.marked.contains(order));
        // Whatever is not left out is still mailed and marked: 4 - 2 = 2 for the local copy, 4 - 1
        // = 3 for the other rows.
        QCOMPARE(r.marked.size(), 4 - r.leftOut.size());
        QCOMPARE(orderSnapshot(run.db.dm().KalmetQuib(), order), run.before.value(order));
        // File names begin with P, the order number and an underscore, so the prefix shows whether
        // any mail still carries a document of the failed order.
        for (const SentMail& m : run.mails.mails)
            for (const QString& f : m.files)
                QVERIFY(!f.startsWith(QStringLiteral("P%1_").arg(order)));
    }

    // A list file that cannot be deleted stops the batch with its message: nothing mailed,
    // nothing marked.
    void undeletableListFileStops_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("attachment list") << "Anexo000.TXT"
            << "HOUVE UM PROBLEMA COM O ARQUIVO ANEXO II. O ARQUIVO ";
        QTest::newRow("sent-order list") << "PedEnv000.TXT"
            << "HOUVE UM PROBLEMA COM O ARQUIVO PedEnv 0.. O ARQUIVO ";
    }
    void undeletableListFileStops()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        BatchRun run;
        // A folder by that name with something in it: QFile::remove cannot take it away.
        QVERIFY(QDir().mkpath(AppPaths::emailDir() + '/' + file + "/x"));
        // The folder is already there when the batch starts, so the deletion fails before anything
        // is mailed.
        OrderBatchSender s = run.sender();
        const OrderBatchSender::Result r = s.send(allBatchRows());
        QVERIFY(r.stopped);
        // Names the file and why; the program goes on.
        QCOMPARE(run.rec.texts().first(), message + QDir::toNativeSeparators(AppPaths::emailDir() + '/' + file) +
                                              " NÃO PÔDE SER APAGADO (é uma pasta)");
        QVERIFY(run.mails.mails.isEmpty());
        QVERIFY(r.marked.isEmpty());
        for (int p : {101, 102, 103, 104})
            QCOMPARE(run.bordero(p), 0);
    }

    // A hand-off file that cannot be deleted after a print stops the batch there: the orders
    // already mailed stay marked, nothing more is.
    void undeletableHandOffStopsTheBatch()
    {
        BatchRun run;
        // Stands in for the real printing: it writes a tiny file per order and reports success.
        // While printing 102 it also puts a non-empty folder where the hand-off file belongs, so
        // the deletion that follows the print fails. By then company 10 has been mailed, which is
        // the moment this test needs.
        struct HandOffPrinter : DocumentOutputsBase {
            bool prints(const SalesDocumentKind&) const override { return true; }
            OutputOutcome print(const SalesDocumentKind&, int, const OutputRequest& q) override
            {
                const QString dir = AppPaths::emailDir() + '/';
                if (q.number == 102)
                    QDir().mkpath(dir + "ArqTra.TXT/x");
                OutputOutcome r;
                r.path = dir + QStringLiteral("P%1_x.pdf").arg(q.number);
                QFile f(r.path);
                // done is true only if the file could be opened and bytes were written. f closes
                // on return, so the contents are complete before the batch attaches the file.
                r.done = f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4") > 0;
                return r;
            }
        } printer;
        OrderBatchSender s = run.sender();
        // The sender keeps only a pointer. printer is declared before s and therefore outlives it.
        s.outputs = &printer;
        s.noCustomerCopies = true;
        const OrderBatchSender::Result r = s.send(allBatchRows());
        QVERIFY(r.stopped);
        QVERIFY2(run.rec.texts().last().startsWith("HOUVE UM PROBLEMA COM O ARQUIVO A ANEXAR.. O ARQUIVO ") &&
                     run.rec.texts().last().contains(" NÃO PÔDE SER APAGADO ("),
                 qPrintable(run.rec.texts().last()));
        QCOMPARE(run.mails.recipients(), QStringList({"dez@fabrica.com"}));
        // The marks of 101 and 104 stand because their mail had gone out; 102 stopped during its
        // documents, and 103 was never reached.
        QCOMPARE(r.marked, QList<int>({101, 104}));
        QCOMPARE(run.bordero(102), 0);
        QCOMPARE(run.bordero(103), 0);
    }

    // Killed between the repricing and the rollback: the order is as it was.
    void killedChildLeavesTheOrderIntact()
    {
        SessionKeeper keep;
        TestDb t;
        seedBatch(t);
        const auto before = orderSnapshot(t.dm().KalmetQuib(), 101);
        // Closes the parent's connections before the child works on the same database files;
        // reopen below then reads what is left after the kill.
        t.close();
        QByteArray out;
        // The child is this program again, limited to one test function, and finds the databases
        // through the environment. INSIDE is the text it prints once the send prices are in place.
        const QString failed = kqtest::runAndKill({"test_order_batch", "childHoldsSendPrices"},
                                                  {{"KQ_BATCH_CHILD_MAIN", t.file(DbId::Main)},
                                                   {"KQ_BATCH_CHILD_TRANS", t.file(DbId::Trans)},
                                                   {"KQ_BATCH_CHILD_LOCAL", t.file(DbId::Local)},
                                                   {"KALUMETQUIB_ROOT", t.root()}},
                                                  "INSIDE", {}, &out);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        // Proves that the child really saw the repriced total of 197.52. Without this, an order
        // that was never repriced would also pass the comparison below.
        QVERIFY2(out.contains("INSIDE 197.52"), out.constData());
        t.reopen();
        QCOMPARE(orderSnapshot(t.dm().KalmetQuib(), 101), before);
        QCOMPARE(t.scalar(DbId::Main, "select BORDERO from CapPed where PEDIDO = 101").toInt(), 0);
    }

    // Run by the test above in a process of its own; does nothing otherwise.
    void childHoldsSendPrices()
    {
        // In an ordinary run the variable is not set, so the test is skipped and the endless loop
        // below is not entered.
        const QString main = qEnvironmentVariable("KQ_BATCH_CHILD_MAIN");
        if (main.isEmpty())
            QSKIP("runs as the child of killedChildLeavesTheOrderIntact");
        TDMTab dm;
        dm.setDatabase(DbId::Main, main);
        dm.setDatabase(DbId::Trans, qEnvironmentVariable("KQ_BATCH_CHILD_TRANS"));
        dm.setDatabase(DbId::Local, qEnvironmentVariable("KQ_BATCH_CHILD_LOCAL"));
        dm.connectAll();
        MessageRecorder rec;
        OrderBatchSender s(dm);
        // Called with the order number while the send prices are in place. The query goes through
        // the same data module as the batch, so it sees the change before any commit.
        s.insideSendPrices = [&](int pedido) {
            const double v = Sql::scalar(dm.KalmetQuib(), "select VALORPEDIDO from CapPed where PEDIDO = :P", {{"P", pedido}}).toDouble();
            std::printf("INSIDE %.2f\n", v);
            // The loop below never returns and output to a pipe is buffered, so without the flush
            // the parent would not see the line.
            std::fflush(stdout);
            // Keeps the transaction open, neither committed nor rolled back by the program, until
            // the process is killed.
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        };
        s.send(batchRows({{101, 10}}));
        // Reached only if send returns, which means the callback was not called and the order was
        // never held at send prices.
        QFAIL("the child should have been killed inside the send prices");
    }
};

KQ_REGISTER_TEST(TestOrderBatch, "test_order_batch");
#include "test_order_batch.moc"
