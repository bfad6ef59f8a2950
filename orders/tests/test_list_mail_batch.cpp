// The lists' mail batch over each kind (the order lists', the look-ups of the quotes, claims and
// bonuses): a PDF that fails leaves its document out and named while the others go; several
// customers are asked about before any PDF is made; and only the e-mail window's result says
// what went.
#include "data/session.h"
#include "orders/lookups/order_list_mail_batch.h"
#include "orders/tests/fake_document_outputs.h"
#include "orders/tests/list_mail_seed.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"

#include <QScopeGuard>
#include <QtTest>

using listmail::marked;
using listmail::profileNamed;

class TestListMailBatch : public QObject {
    Q_OBJECT
private slots:
    void batchOfEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("cc");
        QTest::addColumn<QString>("leftOut"); // what the user is told of 32
        QTest::addColumn<QString>("subject"); // of the mail of 31 and 33
        QTest::newRow("order") << "order" << "ana@cli.com" << "" << "PEDIDOS NÃO ENVIADOS:\n32 - falhou o modelo" << "Remessa de Pedidos";
        QTest::newRow("quote") << "quote" << "ana@cli.com" << "" << "ORÇAMENTOS NÃO ENVIADOS:\n32 - falhou o modelo"
                               << "ORC. DE: AGENCIA SUL - 31 / 33";
        QTest::newRow("warranty") << "warranty" << "ana@cli.com" << "" << "GARANTIA 32 NÃO IMPRESSA - falhou o modelo"
                                  << "Remessa de Pedidos";
        QTest::newRow("bonus") << "bonus" << "pedidos@fab.com" << "ana@cli.com"
                               << "BONIFICAÇÕES NÃO ENVIADAS:\nBONIFICAÇÃO 32 NÃO IMPRESSA - falhou o modelo" << "Bonificação";
    }

    // The second document's PDF fails: the other two go to their customer, the second is
    // named, and only the two count as sent; or the e-mail window says nothing went, and
    // nothing counts as sent.
    void batchOfEachKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, to);
        QFETCH(QString, cc);
        QFETCH(QString, leftOut);
        QFETCH(QString, subject);
        const Session saved = session();
        const auto restore = qScopeGuard([&] { session() = saved; });
        for (const bool mailWent : {true, false}) {
            TestDb db;
            listmail::seed(db, profileNamed(kind).kind(), 1);
            session().CodUS = 1;
            MessageRecorder rec;
            FakeDocumentOutputs out;
            QList<OutputRequest> printed;
            out.onPrint = [&](int mode, const OutputRequest& r) {
                printed << r;
                if (mode != 9 || r.number == 32)
                    return OutputOutcome{false, {}, QStringLiteral("falhou o modelo")};
                return OutputOutcome{true, QStringLiteral("/e/%1.pdf").arg(r.number), {}};
            };
            ListMailBatch b(db.dm(), &out, profileNamed(kind));
            QList<MailDraft> drafts;
            b.openMail = [&](const MailDraft& d) {
                drafts << d;
                return mailWent;
            };
            const ListMailBatch::Outcome o = b.send(marked());
            QCOMPARE(printed.size(), 3);
            QCOMPARE(printed[0].layout, 4);
            QCOMPARE(printed[0].caller, OutputCaller::Entry);
            QCOMPARE(drafts.size(), 1);
            QCOMPARE(drafts[0].to, to);
            QCOMPARE(drafts[0].cc, cc);
            QCOMPARE(drafts[0].subject, subject);
            QCOMPARE(drafts[0].attachments, (QStringList{"/e/31.pdf", "/e/33.pdf"}));
            QCOMPARE(b.leftOut().size(), 1);
            QCOMPARE(b.leftOut()[0].number, 32);
            QCOMPARE(rec.texts(), QStringList{leftOut});
            if (mailWent) {
                QCOMPARE(o, ListMailBatch::Outcome::Done);
                QCOMPARE(b.sent(), (QList<int>{31, 33}));
            } else {
                QCOMPARE(o, ListMailBatch::Outcome::NotSent);
                QVERIFY(b.sent().isEmpty());
            }
        }
    }

    // Several customers: asked before any PDF is made; "No" makes none and mails nothing.
    void severalCustomersDeclinedMakesNoPdf_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("question");
        QTest::newRow("order") << "order" << "PEDIDOS DE 2 CLIENTES - ENVIAR TODOS PARA ana@cli.com?";
        QTest::newRow("quote") << "quote" << "ORÇAMENTOS DE 2 CLIENTES - ENVIAR TODOS PARA ana@cli.com?";
        QTest::newRow("warranty") << "warranty" << "GARANTIAS DE 2 CLIENTES - ENVIAR TODAS PARA ana@cli.com?";
        QTest::newRow("bonus") << "bonus" << "BONIFICAÇÕES DE 2 REPRESENTADAS/CLIENTES - ENVIAR TODAS PARA pedidos@fab.com / ana@cli.com?";
    }
    void severalCustomersDeclinedMakesNoPdf()
    {
        QFETCH(QString, kind);
        QFETCH(QString, question);
        TestDb db;
        listmail::seed(db, profileNamed(kind).kind(), 2);
        MessageRecorder rec;
        rec.queueAnswers({Messages::Answer::No});
        FakeDocumentOutputs out;
        int printed = 0;
        out.onPrint = [&](int, const OutputRequest& r) {
            ++printed;
            return OutputOutcome{true, QStringLiteral("/e/%1.pdf").arg(r.number), {}};
        };
        ListMailBatch b(db.dm(), &out, profileNamed(kind));
        int opened = 0;
        b.openMail = [&](const MailDraft&) { return ++opened, true; };
        QCOMPARE(b.send(marked()), ListMailBatch::Outcome::Declined);
        QCOMPARE(rec.texts(), QStringList{question});
        QCOMPARE(printed, 0);
        QCOMPARE(opened, 0);
        QVERIFY(b.sent().isEmpty());
    }
};

KQ_REGISTER_TEST(TestListMailBatch, "test_list_mail_batch");
#include "test_list_mail_batch.moc"
