// The lists' mail batch over each kind (the order lists', the quote look-up's): a PDF that
// fails leaves its document out and named while the others go; several customers are asked
// about before any PDF is made; and only the e-mail window's result says what went.
#include "data/db_error.h"
#include "data/session.h"
#include "orders/lookups/order_list_mailing.h"
#include "orders/model/sales_document_kind.h"
#include "orders/tests/fake_document_outputs.h"
#include "quotes/quote_lookup_006.h"
#include "quotes/quote_mail_batch.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"

#include <QScopeGuard>
#include <QtTest>

namespace {

const ListMailProfile& profileNamed(const QString& kind)
{
    return kind == u"quote" ? QuoteMailBatch::mailProfile() : OrderListMailing::mailProfile();
}

// Documents 31, 32 and 33 of `kind`, at company 7; 31 and 33 of customer 1 (ana@cli.com), 32
// of customer `second`.
void seed(TestDb& db, const QString& kind, int second)
{
    db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, EMAIL) values (1, 'ANA', 'ana@cli.com')");
    db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, EMAIL) values (2, 'BIA', 'bia@cli.com')");
    db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, TIPORELATORIO) values (7, 'FABRICA', 4)");
    db.exec(DbId::Trans, "insert into USUARIO (CODIGO, NOME) values (1, 'AGENCIA SUL')");
    const SalesDocumentKind& k = profileNamed(kind).kind();
    for (const auto& [number, customer] : QList<QPair<int, int>>{{31, 1}, {32, second}, {33, 1}})
        db.exec(k.headerDatabase,
                QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, BORDERO, DATAPEDIDO) values (:P, :C, 7, 0, :D)")
                    .arg(k.headerTable),
                {{"P", number}, {"C", customer}, {"D", QDate::currentDate()}});
}

QList<ListedOrder> marked()
{
    QList<ListedOrder> rows;
    for (int n : {31, 32, 33}) {
        ListedOrder r;
        r.pedido = n;
        r.codigoCliente = 1;
        r.codigoRep = 7;
        r.sel = true;
        rows << r;
    }
    return rows;
}

} // namespace

class TestListMailBatch : public QObject {
    Q_OBJECT
private slots:
    void batchOfEachKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("leftOutTitle");
        QTest::addColumn<QString>("subject"); // of the mail of 31 and 33
        QTest::newRow("order") << "order" << "PEDIDOS NÃO ENVIADOS:" << "Remessa de Pedidos";
        QTest::newRow("quote") << "quote" << "ORÇAMENTOS NÃO ENVIADOS:" << "ORC. DE: AGENCIA SUL - 31 / 33";
    }

    // The second document's PDF fails: the other two go to their customer, the second is
    // named, and only the two count as sent; or the e-mail window says nothing went, and
    // nothing counts as sent.
    void batchOfEachKind()
    {
        QFETCH(QString, kind);
        QFETCH(QString, leftOutTitle);
        QFETCH(QString, subject);
        const Session saved = session();
        const auto restore = qScopeGuard([&] { session() = saved; });
        for (const bool mailWent : {true, false}) {
            TestDb db;
            seed(db, kind, 1);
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
            QCOMPARE(drafts[0].to, QStringLiteral("ana@cli.com"));
            QCOMPARE(drafts[0].subject, subject);
            QCOMPARE(drafts[0].attachments, (QStringList{"/e/31.pdf", "/e/33.pdf"}));
            QCOMPARE(b.leftOut().size(), 1);
            QCOMPARE(b.leftOut()[0].number, 32);
            QCOMPARE(rec.texts(), QStringList{leftOutTitle + QStringLiteral("\n32 - falhou o modelo")});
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
    }
    void severalCustomersDeclinedMakesNoPdf()
    {
        QFETCH(QString, kind);
        QFETCH(QString, question);
        TestDb db;
        seed(db, kind, 2);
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

    // The quote look-up leaves QOrcCap on the last quote mailed, and where it was when the
    // e-mail window says nothing went.
    void lookupFollowsTheMailWindowsResult_data()
    {
        QTest::addColumn<bool>("mailWent");
        QTest::newRow("sent") << true;
        QTest::newRow("not sent") << false;
    }
    void lookupFollowsTheMailWindowsResult()
    {
        QFETCH(bool, mailWent);
        TestDb db;
        seed(db, QStringLiteral("quote"), 1);
        MessageRecorder rec;
        FakeDocumentOutputs out;
        out.onPrint = [&](int, const OutputRequest& r) { return OutputOutcome{true, QStringLiteral("/e/%1.pdf").arg(r.number), {}}; };
        TRepForDet006 w;
        w.setOutputs(&out);
        int opened = 0;
        w.openMail = [&](const MailDraft&) { return ++opened, mailWent; };
        w.show();
        QCOMPARE(w.chosenQuote(), 33); // the last one listed
        w.toggleMark(0);
        w.toggleMark(1);
        w.CadGruCliClick();
        QCOMPARE(opened, 1);
        QCOMPARE(w.chosenQuote(), mailWent ? 32 : 33);
        QCOMPARE(w.marked().size(), 2);
    }
};

KQ_REGISTER_TEST(TestListMailBatch, "test_list_mail_batch");
#include "test_list_mail_batch.moc"
