// Each kind's mail end to end: the document printer writes the PDFs, the kind's list mail or
// its entry's hand-off gives them to the common e-mail window, and a real SMTP server takes
// the mail with the kind's recipients and subject and the files byte for byte; an address with
// a header line in it never reaches the server.
#include "kind_cases.h"
#include "mail/mail_window_002.h"
#include "orders/lookups/order_list_mail_batch.h"
#include "orders/service/order_mail_handoff.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/smtp_test_server.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using kqtest::SmtpTestServer;
using printtest::kindCase;
using printtest::KindCase;

namespace {

const QString kBadAddress = QStringLiteral("a@x.com\r\nBcc: z@y.com");
const QString kBadAddressSaid = QStringLiteral("ENDEREÇO DE E-MAIL INVÁLIDO: a@x.com\\r\\nbcc: z@y.com");

// The seeded document of a kind, the agency's mail account on a local SMTP server, and the
// recorder of what the user is told.
struct MailRun {
    printtest::SessionKeeper keep;
    TestDb db;
    Secrets::MemoryMailPasswordStore store;
    SmtpTestServer server;
    MessageRecorder rec;
    DocumentPrinter outputs{&db.dm()};

    MailRun(const QString& kind, const QString& serverDir) : server("plain", serverDir)
    {
        session().CodUsu = 0;
        printtest::seedKind(db, kind);
        Secrets::MailPasswordStore::install(&store);
    }
    ~MailRun() { Secrets::MailPasswordStore::install(nullptr); }

    bool start()
    {
        if (!server.start())
            return false;
        db.exec(DbId::Main,
                "insert into CONFEMAIL (USUARIO, PORTA, NOMEREMETENTE, EMAIL, REQUERAUTENTICACAO, CONEXAOSEGURA, SMTP, SERVIDOR, SENHA) "
                "values ('SEM USUARIO', :P, 'Agência', :E, 1, 0, '127.0.0.1', 3, 'segredo')",
                {{"P", server.port()}, {"E", SmtpTestServer::user()}});
        return true;
    }
    QString said() const { return rec.texts().join(u'|'); }
};

// The e-mail window's send button pressed; false when the window started no send.
bool pressSend(TRepForDet002& w)
{
    w.NaoFazAss = 1;
    kqtest::pressAndRelease(w.Envia);
    return w.sending();
}

// The message the server took carries `files`, in order, byte for byte and by name.
void attachmentsAre(const QJsonObject& message, const QStringList& files)
{
    const QJsonArray att = message["attachments"].toArray();
    QCOMPARE(att.size(), files.size());
    for (int i = 0; i < files.size(); ++i) {
        QFile f(files[i]);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(files[i]));
        QCOMPARE(att[i].toObject()["filename"].toString(), QFileInfo(files[i]).fileName());
        QCOMPARE(att[i].toObject()["sha256"].toString().toLatin1(),
                 QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
    }
}

} // namespace

class TestDocumentMailSmtp : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    // "Enviar por email" of a kind's list: the marked documents' PDFs in one mail to the kind's
    // recipients; a document whose layout has no model is named and left out.
    void listMail_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("address");     // customer 15's
        QTest::addColumn<QString>("companyMail"); // company 7's; empty: none
        QTest::addColumn<int>("layout");          // company 7's TIPORELATORIO; 0: as seeded
        QTest::addColumn<bool>("others");         // also marked: 124 at company 8 (layout 13, no model), 125 as the first
        QTest::addColumn<QList<int>>("sent");
        QTest::addColumn<QStringList>("recipients"); // empty: nothing reaches the server
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("prefix"); // of each attached PDF's name
        QTest::addColumn<QString>("said");   // one of the texts the user is told; empty: none
        const QString customer = QStringLiteral("loja@central.com");
        const QList<std::array<const char*, 3>> kinds{{"order", "Remessa de Pedidos", "P1_"},
                                                      {"quote", "ORC. DE: AGENCIA QUIB - 4321", "ORC4321_"},
                                                      {"warranty", "Remessa de Pedidos", "G123_"}};
        for (const auto& [kind, subject, prefix] : kinds) {
            const KindCase k = kindCase(QString::fromLatin1(kind));
            const int layout = QByteArray(kind) == "quote" ? 2 : 0;
            QTest::addRow("%s, customer's address", kind) << kind << customer << QString() << layout << false << QList<int>{k.number}
                                                           << QStringList{customer} << QString::fromUtf8(subject) << prefix << QString();
            QTest::addRow("%s, a header line in the address", kind) << kind << kBadAddress << QString() << layout << false
                                                                    << QList<int>{k.number} << QStringList{} << QString::fromUtf8(subject)
                                                                    << prefix << kBadAddressSaid;
        }
        // the last bonus's company with a copy to its customer, checked and lower-cased
        QTest::newRow("bonus, company with a copy to the customer")
            << "bonus" << "Loja@Cliente.com" << "bonus@fabrica.com" << 1 << true << QList<int>{123, 125}
            << QStringList{"bonus@fabrica.com", "loja@cliente.com"} << "Bonificação" << "B12"
            << "BONIFICAÇÕES NÃO ENVIADAS:\nBONIFICAÇÃO 124 NÃO IMPRESSA - o layout 13 com o tipo de endereço 0 não tem modelo de impressão";
        QTest::newRow("bonus, a header line in the address")
            << "bonus" << kBadAddress << "bonus@fabrica.com" << 1 << false << QList<int>{123} << QStringList{} << "Bonificação" << "B12"
            << kBadAddressSaid;
    }
    void listMail()
    {
        QFETCH(QString, kind);
        QFETCH(QString, address);
        QFETCH(QString, companyMail);
        QFETCH(int, layout);
        QFETCH(bool, others);
        QFETCH(QList<int>, sent);
        QFETCH(QStringList, recipients);
        QFETCH(QString, subject);
        QFETCH(QString, prefix);
        QFETCH(QString, said);
        const KindCase k = kindCase(kind);
        MailRun run(kind, dir_.filePath(QString::fromLatin1(QTest::currentDataTag())));
        TestDb& db = run.db;
        db.exec(DbId::Main, "update CLIENTE set EMAIL = :E where CODIGO = 15", {{"E", address}});
        if (layout)
            db.exec(DbId::Trans, "update REPRES set TIPORELATORIO = :L where CODIGO = 7", {{"L", layout}});
        if (!companyMail.isEmpty())
            db.exec(DbId::Trans, "update REPRES set EMAIL = :E where CODIGO = 7", {{"E", companyMail}});
        QList<int> marked{k.number};
        if (others) {
            db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME, TIPORELATORIO, TIPEND, EMAIL) values (8, 'OUTRA', 13, 0, 'outra@fabrica.com')");
            for (const auto& [number, company] : {std::pair{124, 8}, std::pair{125, 7}})
                db.exec(k.kind.headerDatabase,
                        QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOTRANSPORTADORA, CODIGOVENDEDOR, "
                                       "DATAPEDIDO, VALORPEDIDO, PEDSEQREP) values (:P, 15, :C, 3, 4, '2026-03-02', 10, 1)")
                            .arg(k.kind.headerTable),
                        {{"P", number}, {"C", company}});
            marked << 124 << 125;
            run.rec.queueAnswers({Messages::Answer::Yes}); // two companies: all to the last one's
        }
        QVERIFY(run.start());

        ListMailBatch batch(db.dm(), &run.outputs, k.list);
        QStringList pdfs;
        bool finished = false;
        batch.openMail = [&](const MailDraft& d) {
            pdfs = d.attachments;
            TRepForDet002 w;
            w.setDraft(d);
            w.show();
            QSignalSpy done(&w, &TRepForDet002::sendFinished);
            finished = pressSend(w) && done.wait(30000);
            return true;
        };
        QList<ListedOrder> rows;
        for (int number : marked) {
            ListedOrder r;
            r.pedido = number;
            r.sel = true;
            rows << r;
        }
        QCOMPARE(batch.send(rows), ListMailBatch::Outcome::Done);
        QCOMPARE(pdfs.size(), sent.size());
        for (const QString& pdf : pdfs)
            QVERIFY2(QFileInfo(pdf).fileName().startsWith(prefix), qPrintable(pdf));
        if (!said.isEmpty())
            QVERIFY2(run.rec.texts().contains(said), qPrintable(run.said()));
        if (recipients.isEmpty()) {
            QVERIFY(!finished);
            QVERIFY(run.server.messages().isEmpty());
            QVERIFY(!run.server.commands().contains("MAIL"));
            return;
        }
        QVERIFY2(finished, qPrintable(run.said()));
        QCOMPARE(batch.sent(), sent);
        const QList<QJsonObject> got = run.server.messages();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0]["rcpt_tos"].toVariant().toStringList(), recipients);
        QCOMPARE(got[0]["subject"].toString(), subject);
        attachmentsAre(got[0], pdfs);
    }

    // The mail of a document from its entry: the PDF its own print wrote, named in the
    // attachment list while the e-mail window is open, to the document's customer with the
    // kind's subject; no hand-off file is left either way.
    void entryMail_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("subject"); // what the subject holds
        QTest::addColumn<QString>("prefix");  // of the PDF's name
        const QString customer = QStringLiteral("loja@central.com");
        const QList<std::array<const char*, 3>> kinds{{"order", "Pedido nr: 1 de:", "P1_"},
                                                      {"quote", "Orçamento nr: 4321 de:", "ORC4321_"},
                                                      {"warranty", "Pedido nr: 123 de:", "G123_"},
                                                      {"bonus", "Bonificação", "B123_"}};
        for (const auto& [kind, subject, prefix] : kinds) {
            QTest::addRow("%s, customer's address", kind) << kind << customer << QString::fromUtf8(subject) << prefix;
            QTest::addRow("%s, a header line in the address", kind) << kind << kBadAddress << QString::fromUtf8(subject) << prefix;
        }
    }
    void entryMail()
    {
        QFETCH(QString, kind);
        QFETCH(QString, address);
        QFETCH(QString, subject);
        QFETCH(QString, prefix);
        const KindCase k = kindCase(kind);
        MailRun run(kind, dir_.filePath(QString::fromLatin1(QTest::currentDataTag())));
        run.db.exec(DbId::Main, "update CLIENTE set EMAIL = :E where CODIGO = 15", {{"E", address}});
        QVERIFY(run.start());
        // the e-mail window sends as soon as it is shown and closes when the send is over
        QStringList listed;
        const QString name = QString::fromLatin1(MailHandoff::kWindowName);
        windowRegistry().registerFactory(name, [&listed] {
            auto* w = new TRepForDet002;
            QTimer::singleShot(0, w, [w, &listed] {
                QFile list(AppPaths::emailDir() + QStringLiteral("/Anexo000.TXT"));
                if (list.open(QIODevice::ReadOnly))
                    listed << QString::fromLatin1(list.readAll()).trimmed();
                if (!pressSend(*w)) {
                    w->close();
                    return;
                }
                QObject::connect(w, &TRepForDet002::sendFinished, w, [w] { w->close(); });
            });
            return static_cast<QWidget*>(w);
        });
        QVERIFY(run.outputs.prints(k.kind));
        const bool shown = OrderMailHandOff::PrepareOrderEmail(run.db.dm(), run.outputs, k.kind, {k.number, 7, 0});
        windowRegistry().unregisterFactory(name);
        QVERIFY2(shown, qPrintable(run.said()));
        QCOMPARE(listed.size(), 1);
        const QString pdf = listed.constFirst();
        QVERIFY2(QFileInfo(pdf).fileName().startsWith(prefix), qPrintable(pdf));
        QVERIFY(!QFile::exists(AppPaths::emailDir() + QStringLiteral("/Anexo000.TXT")));
        QVERIFY(!QFile::exists(AppPaths::emailDir() + QStringLiteral("/ArqTra.TXT")));
        if (address == kBadAddress) {
            QVERIFY(run.server.messages().isEmpty());
            QVERIFY(!run.server.commands().contains("MAIL"));
            QVERIFY2(run.rec.texts().contains(kBadAddressSaid), qPrintable(run.said()));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(run.server.messages().size(), 1, 30000);
        const QList<QJsonObject> got = run.server.messages();
        QCOMPARE(got[0]["rcpt_tos"].toVariant().toStringList(), QStringList{address});
        QVERIFY2(got[0]["subject"].toString().contains(subject), qPrintable(got[0]["subject"].toString()));
        attachmentsAre(got[0], {pdf});
    }
};

KQ_REGISTER_TEST(TestDocumentMailSmtp, "test_document_mail_smtp");
#include "test_document_mail_smtp.moc"
