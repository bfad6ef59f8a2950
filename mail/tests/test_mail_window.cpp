#include "data/session.h"
#include "mail/mail_dispatch.h"
#include "mail/mail_window_002.h"
#include "mail/signature.h"
#include "platform/core/app_paths.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/smtp_test_server.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using kqtest::SmtpTestServer;
namespace MailTexts = Mail::MailTexts;

namespace {
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}

struct MailFixture {
    TestDb db;
    MessageRecorder rec;
    Secrets::MemoryMailPasswordStore store;
    QTemporaryDir files;
    MailFixture()
    {
        Secrets::MailPasswordStore::install(&store);
        session().CodUsu = 0;
        session().NomUsu.clear();
    }
    ~MailFixture() { Secrets::MailPasswordStore::install(nullptr); }
    void account(int port, int servidor, int segura, const QString& senha = QStringLiteral("segredo"))
    {
        db.exec(DbId::Main,
                "insert into CONFEMAIL (USUARIO, PORTA, NOMEREMETENTE, EMAIL, REQUERAUTENTICACAO, CONEXAOSEGURA, SMTP, SERVIDOR, SENHA) "
                "values ('SEM USUARIO', :P, 'Agência Ação', :E, 1, :S, '127.0.0.1', :K, :Senha)",
                {{"P", port}, {"E", SmtpTestServer::user()}, {"S", segura}, {"K", servidor}, {"Senha", senha}});
    }
    QStringList orderPdfs()
    {
        QStringList out;
        for (const char* n : {"P123_20240101_1010.pdf", "ORC7_20240101.pdf", "P45_20240101.pdf"}) {
            writeFile(files.filePath(n), QByteArray("%PDF-1.4 ") + n);
            out << files.filePath(n);
        }
        return out;
    }
    int count(DbId id, const QString& table) { return db.scalar(id, "select count(*) from " + table).toInt(); }
};
} // namespace

class TestMailWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    kqtest::TestCertificates certs_;

private slots:
    void signature_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QString>("expected");
        QTest::newRow("signature row") << "Olá\nfim" << true << "Olá\nfim\r\nAtenciosamente";
        QTest::newRow("empty body") << "" << false << " \n AGENCIA\n 1133334444";
        QTest::newRow("after last non-empty of eleven")
            << "a\n\nb\n\n\n\n\n\n\n\n\nlinha 12" << false
            << "a\n\nb\n \n AGENCIA\n 1133334444\n\n\n\n\n\n\n\n\nlinha 12";
        QTest::newRow("eleven empty lines") << "\n\n\n\n\n\n\n\n\n\n\nx" << false
                                            << " \n AGENCIA\n 1133334444\n\n\n\n\n\n\n\n\n\n\n\nx";
    }
    void signature()
    {
        QFETCH(QString, body);
        QFETCH(bool, hasRow);
        Mail::SignatureSource s{hasRow, "Atenciosamente", "AGENCIA", "1133334444"};
        QTEST(Mail::appendSignature(body, s), "expected");
    }

    void initTestCase()
    {
        if (!SmtpTestServer::available())
            QSKIP("python3-aiosmtpd is not installed");
        certs_ = kqtest::makeTestCertificates(dir_.filePath("certs"));
        QVERIFY2(certs_.ok, qPrintable(certs_.error));
    }

    // A good send marks the attached orders and logs the message; a refused one does neither,
    // and leaves the server's reply as the body's last line.
    void smtpSendMarksAndLogsOnlyAfterSuccess()
    {
        MailFixture f;
        SmtpTestServer server("starttls", dir_.filePath("s1"), certs_.cert, certs_.key);
        QVERIFY(server.start());
        f.account(server.port(), 3, 1);
        TRepForDet002 w;
        w.limits.caFile = certs_.caFile;
        MailDraft d;
        d.to = "rejeita@fabrica.com";
        d.subject = "Pedidos";
        d.body = "Segue";
        d.noSignature = true;
        d.useListFile = false;
        d.attachments = f.orderPdfs();
        QList<MailOutcome> outcomes;
        d.onOutcome = [&](MailOutcome o) { outcomes << o; };
        w.setDraft(d);
        w.show();
        // The clear password of the old row went to the keyring; the column is blank.
        QCOMPARE(f.db.scalar(DbId::Main, "select SENHA from CONFEMAIL").toString(), QString());
        QCOMPARE(f.store.size(), 1);
        QCOMPARE(w.attachmentNames(), QStringList({"P123_20240101_1010.pdf", "ORC7_20240101.pdf", "P45_20240101.pdf"}));
        QVERIFY(QFile::exists(AppPaths::emailDir() + "/P45_20240101.pdf"));

        QSignalSpy done(&w, &TRepForDet002::sendFinished);
        w.EnviaClick();
        QVERIFY(!w.isEnabled());
        QVERIFY(done.wait(30000));
        QCOMPARE(f.rec.texts().last(), MailTexts::kRefused);
        QVERIFY(w.Memo1->toPlainText().split('\n').last().startsWith("550"));
        QCOMPARE(f.count(DbId::Trans, "SitPed"), 0);
        QCOMPARE(f.count(DbId::Main, "EmaEnv"), 0);

        w.edtTo->setText("fabrica@fabrica.com");
        w.EnviaClick();
        QVERIFY(done.wait(30000));
        QCOMPARE(f.rec.texts().last(), MailTexts::kSent);
        QCOMPARE(server.messages().size(), 1);
        QCOMPARE(f.db.scalar(DbId::Trans, "select list(Pedido || ':' || SitCli || SitRep, ',') from (select * from SitPed order by Pedido)").toString(),
                 QStringLiteral("45:01,123:01"));
        QCOMPARE(f.count(DbId::Main, "EmaEnv"), 1);
        QCOMPARE(f.count(DbId::Main, "Anexo"), 3);
        QCOMPARE(outcomes, QList<MailOutcome>{MailOutcome::Sent});
    }

    // Without a keyring the window says so and asks for the password at the send.
    void noKeyringAsksAtSend()
    {
        MailFixture f;
        SmtpTestServer server("starttls", dir_.filePath("nokeyring"), certs_.cert, certs_.key);
        QVERIFY(server.start());
        f.account(server.port(), 3, 1, QString());
        f.store.available = false;
        TRepForDet002 w;
        w.limits.caFile = certs_.caFile;
        int asked = 0;
        w.askPassword = [&] {
            ++asked;
            return SmtpTestServer::password();
        };
        w.setDraft({"f@x.com", {}, {}, "a", "b", {}, false, true, false, {}});
        w.show();
        QSignalSpy done(&w, &TRepForDet002::sendFinished);
        w.EnviaClick();
        QVERIFY2(done.wait(30000), qPrintable(f.rec.texts().join('|')));
        QCOMPARE(asked, 1);
        QVERIFY(f.rec.texts().contains(QStringLiteral("ESTE COMPUTADOR NÃO TEM CHAVEIRO DE SENHAS - INFORME A SENHA DO EMAIL")));
        QCOMPARE(f.rec.texts().last(), MailTexts::kSent);
        QVERIFY(server.commands().contains("AUTH-OK"));
    }

    void smtpFailureMessages_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("servidor");
        QTest::addColumn<int>("segura");
        QTest::addColumn<QString>("message");
        QTest::newRow("no STARTTLS offered") << "plain" << 1 << 0 << MailTexts::kNotConnected;
        QTest::newRow("plain server asking AUTH") << "plain-auth" << 3 << 0 << MailTexts::kSecureRequired;
        QTest::newRow("untrusted certificate") << "implicit-self" << 3 << 1 << MailTexts::kNotConnected;
    }
    void smtpFailureMessages()
    {
        QFETCH(QString, mode);
        MailFixture f;
        const bool self = mode == "implicit-self";
        SmtpTestServer server(self ? "starttls" : mode, dir_.filePath("f-" + mode), self ? certs_.selfCert : QString(),
                              self ? certs_.selfKey : QString());
        QVERIFY(server.start());
        QFETCH(int, servidor);
        QFETCH(int, segura);
        f.account(server.port(), servidor, segura);
        TRepForDet002 w;
        w.limits.caFile = certs_.caFile;
        w.NaoFazAss = 1;
        w.setDraft({"f@x.com", {}, {}, "a", "b", f.orderPdfs(), false, true, false, {}});
        w.show();
        QSignalSpy done(&w, &TRepForDet002::sendFinished);
        w.EnviaClick();
        QVERIFY(done.wait(30000));
        QTEST(f.rec.texts().last(), "message");
        QVERIFY(!server.commands().contains("AUTH"));
        QCOMPARE(f.count(DbId::Trans, "SitPed"), 0);
        QCOMPARE(f.count(DbId::Main, "EmaEnv"), 0);
    }

    void mailProgram_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("logged");
        QTest::newRow("handed over") << 0 << MailTexts::kProgramSent << 1;
        QTest::newRow("cancelled") << 1 << QString() << 0;
        QTest::newRow("failed") << 4 << QStringLiteral("Ocorreu um erro inesperado!\nCódigo: 4") << 0;
    }
    void mailProgram()
    {
        MailFixture f;
        f.account(2525, 3, 0);
        const QString script = f.files.filePath("xdg-email");
        const QString args = f.files.filePath("args.txt");
        writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$KQ_ARGS\"\nexit $KQ_CODE\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFETCH(int, code);
        qputenv("KQ_ARGS", args.toLocal8Bit());
        qputenv("KQ_CODE", QByteArray::number(code));
        Mail::MailDispatch::setMailProgram(script);
        TRepForDet002 w;
        const QString subject = QStringLiteral("$(touch %1) `x`").arg(f.files.filePath("pwned"));
        w.setDraft({"loja@cliente.com", {}, {}, subject, "corpo", f.orderPdfs(), false, true, false, {}});
        w.show();
        f.rec.clear();
        w.SpeedButton4Click();
        Mail::MailDispatch::setMailProgram({});
        QFile a(args);
        QVERIFY(a.open(QIODevice::ReadOnly));
        const QStringList got = QString::fromUtf8(a.readAll()).split('\n');
        QCOMPARE(got.value(2), subject);
        QVERIFY(!QFile::exists(f.files.filePath("pwned")));
        QCOMPARE(got.count("--attach"), 3);
        QFETCH(QString, message);
        QCOMPARE(f.rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QFETCH(int, logged);
        QCOMPARE(f.count(DbId::Main, "EmaEnv"), logged);
        QCOMPARE(f.count(DbId::Trans, "SitPed"), logged ? 2 : 0);
    }

    void draftForDesktopProgram()
    {
        MailFixture f;
        f.account(2525, 3, 0);
        QString opened;
        Mail::MailDispatch::setOpener([&](const QString& p) {
            opened = p;
            return true;
        });
        TRepForDet002 w;
        w.setDraft({"a@x.com;b@y.com", {}, "oculto@z.com", "Assunto", "corpo", {}, false, true, true, {}});
        w.show();
        w.SpeedButton13Click();
        Mail::MailDispatch::setOpener({});
        QVERIFY(opened.endsWith(".eml"));
        QFile eml(opened);
        QVERIFY(eml.open(QIODevice::ReadOnly));
        const QByteArray bytes = eml.readAll();
        QVERIFY(bytes.contains("X-Unsent: 1\r\n"));
        QVERIFY(bytes.contains("To: a@x.com, b@y.com\r\n"));
        QCOMPARE(f.rec.texts().last(), MailTexts::kOutlookSent);
        QVERIFY(w.isVisible()); // stays open even with RetornaImediato
        QCOMPARE(f.count(DbId::Main, "EmaEnv"), 1);
    }

    // No account: asked once, not again at each return to the window.
    void noAccountAskedOnce()
    {
        MailFixture f;
        TRepForDet002 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QEvent again(QEvent::ActivationChange);
        QApplication::sendEvent(&w, &again);
        QCOMPARE(f.rec.texts().count(MailTexts::kConfigure), 1);
        w.EnviaClick();
        QCOMPARE(f.rec.texts().last(), MailTexts::kNotConnected);
        QCOMPARE(f.count(DbId::Main, "EmaEnv"), 0);
    }

    // The attachment list file of the user: existing files only, no message.
    void attachmentListFile()
    {
        MailFixture f;
        f.account(2525, 3, 0);
        const QStringList pdfs = f.orderPdfs();
        AppPaths::ensureDir(AppPaths::emailDir());
        writeFile(AppPaths::emailDir() + "/Anexo000.TXT",
                  (pdfs[0] + "\r\n\r\n" + f.files.filePath("falta.pdf") + "\r\n" + pdfs[2] + "\r\n").toUtf8());
        TRepForDet002 w;
        w.NaoFazAss = 1;
        w.show();
        QCOMPARE(w.attachmentNames(), QStringList({"P123_20240101_1010.pdf", "P45_20240101.pdf"}));
        QVERIFY(f.rec.texts().isEmpty());
    }
};

KQ_REGISTER_TEST(TestMailWindow, "test_mail_window");
#include "test_mail_window.moc"
