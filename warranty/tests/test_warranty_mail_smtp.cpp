// The claim's mail end to end: the printing library writes the claim's PDF, the hand-off gives
// it to the common e-mail window addressed to the claim's customer, and a real SMTP server
// takes it with the PDF byte for byte; an address with a header line in it never reaches the
// server, and no hand-off file is left either way.
#include "data/session.h"
#include "mail/mail_window_002.h"
#include "orders/service/order_mail_handoff.h"
#include "platform/core/app_paths.h"
#include "platform/secrets/mail_password_store.h"
#include "printing/document_printer.h"
#include "printing/tests/warranty_fixture.h"
#include "testsupport/smtp_test_server.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using kqtest::SmtpTestServer;

class TestWarrantyMailSmtp : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void send_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("sent");
        QTest::newRow("customer's address") << "loja@central.com" << true;
        QTest::newRow("a header line in the address") << "a@x.com\r\nBcc: z@y.com" << false;
    }
    void send()
    {
        QFETCH(QString, address);
        QFETCH(bool, sent);
        printtest::SessionKeeper keep;
        TestDb db;
        printtest::seedWarranty(db);
        db.exec(DbId::Main, "update CLIENTE set EMAIL = :E where CODIGO = 15", {{"E", address}});
        Secrets::MemoryMailPasswordStore store;
        Secrets::MailPasswordStore::install(&store);
        session().CodUsu = 0;
        SmtpTestServer server("plain", dir_.filePath(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(server.start());
        db.exec(DbId::Main,
                "insert into CONFEMAIL (USUARIO, PORTA, NOMEREMETENTE, EMAIL, REQUERAUTENTICACAO, CONEXAOSEGURA, SMTP, SERVIDOR, SENHA) "
                "values ('SEM USUARIO', :P, 'Agência', :E, 1, 0, '127.0.0.1', 3, 'segredo')",
                {{"P", server.port()}, {"E", SmtpTestServer::user()}});
        // the e-mail window sends as soon as it is shown and closes when the send is over
        QStringList listed;
        const QString name = QString::fromLatin1(MailHandoff::kWindowName);
        windowRegistry().registerFactory(name, [&listed] {
            auto* w = new TRepForDet002;
            w->NaoFazAss = 1;
            QTimer::singleShot(0, w, [w, &listed] {
                QFile list(AppPaths::emailDir() + QStringLiteral("/Anexo000.TXT"));
                if (list.open(QIODevice::ReadOnly))
                    listed << QString::fromLatin1(list.readAll()).trimmed();
                w->EnviaClick();
                if (!w->sending()) {
                    w->close();
                    return;
                }
                QObject::connect(w, &TRepForDet002::sendFinished, w, [w] { w->close(); });
            });
            return static_cast<QWidget*>(w);
        });
        MessageRecorder rec;
        DocumentPrinter outputs(&db.dm());
        QVERIFY(outputs.prints(SalesDocumentKind::warranty()));
        const bool shown = OrderMailHandOff::PrepareOrderEmail(db.dm(), outputs, SalesDocumentKind::warranty(),
                                                               {printtest::kWarranty, 7, 0});
        windowRegistry().unregisterFactory(name);
        Secrets::MailPasswordStore::install(nullptr);
        QVERIFY2(shown, qPrintable(rec.texts().join(u'|')));
        QCOMPARE(listed.size(), 1);
        const QString pdf = listed.constFirst();
        QVERIFY2(QFileInfo(pdf).fileName().startsWith(QStringLiteral("G123_")), qPrintable(pdf));
        QVERIFY(!QFile::exists(AppPaths::emailDir() + QStringLiteral("/Anexo000.TXT")));
        QVERIFY(!QFile::exists(AppPaths::emailDir() + QStringLiteral("/ArqTra.TXT")));
        if (!sent) {
            QVERIFY(server.messages().isEmpty());
            QVERIFY(!server.commands().contains("MAIL"));
            QVERIFY2(rec.texts().contains(QStringLiteral("ENDEREÇO DE E-MAIL INVÁLIDO: a@x.com\\r\\nbcc: z@y.com")),
                     qPrintable(rec.texts().join(u'|')));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(server.messages().size(), 1, 30000);
        const QList<QJsonObject> got = server.messages();
        QCOMPARE(got[0]["rcpt_tos"].toVariant().toStringList(), QStringList{address});
        QVERIFY2(got[0]["subject"].toString().contains(QStringLiteral("Pedido nr: 123 de:")), qPrintable(got[0]["subject"].toString()));
        const QJsonArray att = got[0]["attachments"].toArray();
        QCOMPARE(att.size(), 1);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(att[0].toObject()["filename"].toString(), QFileInfo(pdf).fileName());
        QCOMPARE(att[0].toObject()["sha256"].toString().toLatin1(), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
    }
};

KQ_REGISTER_TEST(TestWarrantyMailSmtp, "test_warranty_mail_smtp");
#include "test_warranty_mail_smtp.moc"
