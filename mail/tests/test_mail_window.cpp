#include "data/session.h"
#include "fake_opener.h"
#include "mail/mail_dispatch.h"
#include "mail/mail_log.h"
#include "mail/mail_window_002.h"
#include "mail/sent_mail_113.h"
#include "mail/signature.h"
#include "orders/service/order_mail_handoff.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs_base.h"
#include "platform/core/app_paths.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/smtp_test_server.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/mail_handoff.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <csignal>
#include <sys/syscall.h>

using kqtest::SmtpTestServer;
namespace MailTexts = Mail::MailTexts;

namespace {
// The folder must exist already: QFile creates a file but not the folders above it. An existing
// file is replaced.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}

// The surroundings of one window test. The password store and the session are shared by the whole
// process, so the constructor sets both anew and a user left by an earlier test cannot choose
// another account.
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
    // The body of a destructor runs before the members go, so the store is taken out while it
    // still exists.
    ~MailFixture() { Secrets::MailPasswordStore::install(nullptr); }
    // Writes the account under 'SEM USUARIO', the row that serves a session without a user name,
    // as the constructor leaves it. The port is that of the test's server; servidor and segura go
    // to SERVIDOR and CONEXAOSEGURA, and senha goes into the table in clear.
    void account(int port, int servidor, int segura, const QString& senha = QStringLiteral("segredo"))
    {
        db.exec(DbId::Main,
                "insert into CONFEMAIL (USUARIO, PORTA, NOMEREMETENTE, EMAIL, REQUERAUTENTICACAO, CONEXAOSEGURA, SMTP, SERVIDOR, SENHA) "
                "values ('SEM USUARIO', :P, 'Agência Ação', :E, 1, :S, '127.0.0.1', :K, :Senha)",
                {{"P", port}, {"E", SmtpTestServer::user()}, {"S", segura}, {"K", servidor}, {"Senha", senha}});
    }
    // Three files but two orders, 123 and 45, since ORC7 is a quote. That is why a logged mail
    // with these files has three rows in Anexo and two in SitPed.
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
    // Made once in initTestCase() and shared by the tests that run a server with TLS.
    kqtest::TestCertificates certs_;

private slots:
    void signature_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QString>("expected");
        // A signature row is appended at the very end, after a CR LF, whatever the body holds.
        QTest::newRow("signature row") << "Olá\nfim" << true << "Olá\nfim\r\nAtenciosamente";
        // Without a row the signature is built from the agency's name and telephone, and in an
        // empty body it stands alone.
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
        // The text "Atenciosamente" is passed even when hasRow is false, so those rows also show
        // that it is then ignored.
        Mail::SignatureSource s{hasRow, "Atenciosamente", "AGENCIA", "1133334444"};
        QTEST(Mail::appendSignature(body, s), "expected");
    }

    // QtTest runs this before the other tests and skips them if it fails, so a machine that cannot
    // make certificates reports it once, with the reason.
    void initTestCase()
    {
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
        // The window must be told of the test's own authority, or it would refuse the server's
        // certificate as in the "untrusted certificate" case further down.
        w.limits.caFile = certs_.caFile;
        MailDraft d;
        // The server turns this recipient down with a 550 reply; the second send goes to an
        // accepted one.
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
        // One password in the store shows that the clear one was moved and not merely wiped from
        // the table.
        QCOMPARE(f.store.size(), 1);
        QCOMPARE(w.attachmentNames(), QStringList({"P123_20240101_1010.pdf", "ORC7_20240101.pdf", "P45_20240101.pdf"}));
        // The attached files are copied into the program's e-mail folder, and the window lists
        // them by name without their path.
        QVERIFY(QFile::exists(AppPaths::emailDir() + "/P45_20240101.pdf"));

        // The send goes on after EnviaClick() returns. The spy is made first so that the signal
        // cannot be missed.
        QSignalSpy done(&w, &TRepForDet002::sendFinished);
        w.EnviaClick();
        // The window stays disabled while the send runs, so a second press cannot start another.
        QVERIFY(!w.isEnabled());
        QVERIFY(done.wait(30000));
        QCOMPARE(f.rec.texts().last(), MailTexts::kRefused);
        QVERIFY(w.Memo1->toPlainText().split('\n').last().startsWith("550"));
        QCOMPARE(f.count(DbId::Trans, "SitPed"), 0);
        QCOMPARE(f.count(DbId::Main, "EmaEnv"), 0);

        w.edtTo->setText("fabrica@fabrica.com");
        // The marks and the log are written before the success message shows.
        int loggedWhenTold = -1;
        // Reads the tables at the moment the success message is told: one message times 10 plus
        // two orders gives 12. Rows written later would give a smaller number, and -1 would mean
        // that the message was not told.
        f.rec.onMessage = [&](const MessageRecorder::Entry& e) {
            if (e.text == MailTexts::kSent)
                loggedWhenTold = f.count(DbId::Main, "EmaEnv") * 10 + f.count(DbId::Trans, "SitPed");
        };
        w.EnviaClick();
        QVERIFY(done.wait(30000));
        // The callback refers to a local variable, so it is dropped once the send it watches has
        // ended.
        f.rec.onMessage = {};
        QCOMPARE(loggedWhenTold, 12);
        QCOMPARE(f.rec.texts().last(), MailTexts::kSent);
        QCOMPARE(server.messages().size(), 1);
        // Each entry is the order, then SitCli and SitRep: "45:01" has SitRep alone. The recipient
        // is not a customer in CLIENTE, and quote 7 gets no row.
        QCOMPARE(f.db.scalar(DbId::Trans, "select list(Pedido || ':' || SitCli || SitRep, ',') from (select * from SitPed order by Pedido)").toString(),
                 QStringLiteral("45:01,123:01"));
        QCOMPARE(f.count(DbId::Main, "EmaEnv"), 1);
        QCOMPARE(f.count(DbId::Main, "Anexo"), 3);
        // One outcome for two sends: the refused one reported nothing, so the caller of the draft
        // is told at the success.
        QCOMPARE(outcomes, QList<MailOutcome>{MailOutcome::Sent});
    }

    // Without a keyring the window says so and asks for the password at the send.
    void noKeyringAsksAtSend()
    {
        MailFixture f;
        SmtpTestServer server("starttls", dir_.filePath("nokeyring"), certs_.cert, certs_.key);
        QVERIFY(server.start());
        // The password is empty, so there is none in the table to fall back on.
        f.account(server.port(), 3, 1, QString());
        f.store.available = false;
        TRepForDet002 w;
        w.limits.caFile = certs_.caFile;
        int asked = 0;
        // Stands in for the password dialog and counts how often it is asked for.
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
        // The server records AUTH-OK once it has accepted the login, so the password given at the
        // prompt is the one that was used.
        QVERIFY(server.commands().contains("AUTH-OK"));
    }

    void smtpFailureMessages_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("servidor");
        QTest::addColumn<int>("segura");
        QTest::addColumn<QString>("message");
        // With SERVIDOR 1 the window insists on STARTTLS although CONEXAOSEGURA is 0; a server
        // that does not offer it counts as not connected.
        QTest::newRow("no STARTTLS offered") << "plain" << 1 << 0 << MailTexts::kNotConnected;
        // This server asks for a login on a plain connection, and the user is told that a secure
        // one is needed.
        QTest::newRow("plain server asking AUTH") << "plain-auth" << 3 << 0 << MailTexts::kSecureRequired;
        // The certificate is self-signed and not issued by the authority in caFile.
        QTest::newRow("untrusted certificate") << "implicit-self" << 3 << 1 << MailTexts::kNotConnected;
    }
    void smtpFailureMessages()
    {
        QFETCH(QString, mode);
        MailFixture f;
        const bool self = mode == "implicit-self";
        // "implicit-self" is a name of this table alone: the server runs as "starttls" with the
        // self-signed certificate. The other modes are passed on as they are, without a
        // certificate.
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
        // In all three cases the send must stop before the login, so that the password does not go
        // over a link that failed the check.
        QVERIFY(!server.commands().contains("AUTH"));
        QCOMPARE(f.count(DbId::Trans, "SitPed"), 0);
        QCOMPARE(f.count(DbId::Main, "EmaEnv"), 0);
    }

    // xdg-email's exit codes as it defines them: only 0 hands the message over, logs and
    // marks; a program still running after the wait is no success either. The window waits
    // without blocking, disabled.
    void mailProgram_data()
    {
        // The code reaches the stub through its environment. The message column is the whole text
        // told, and logged is the expected count of rows in EmaEnv.
        QTest::addColumn<QString>("code"); // the stub's exit code, or "sleep"
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("logged");
        const QString failed = MailTexts::kProgramFailed + u'\n';
        QTest::newRow("0 handed over") << "0" << MailTexts::kProgramSent << 1;
        QTest::newRow("1 syntax error") << "1" << failed + "ERRO DE SINTAXE NA CHAMADA (CÓDIGO 1)" << 0;
        QTest::newRow("2 missing file") << "2" << failed + "UM DOS ARQUIVOS NÃO EXISTE (CÓDIGO 2)" << 0;
        QTest::newRow("3 missing tool") << "3" << failed + "FALTA UMA FERRAMENTA NECESSÁRIA (CÓDIGO 3)" << 0;
        QTest::newRow("4 failure") << "4" << failed + "A AÇÃO FALHOU (CÓDIGO 4)" << 0;
        QTest::newRow("5 no permission") << "5" << failed + "SEM PERMISSÃO PARA LER UM DOS ARQUIVOS (CÓDIGO 5)" << 0;
        // The "1 s" in the text comes from the wait of 1000 ms that the test sets for this row.
        QTest::newRow("still running after the wait") << "sleep" << failed + "O PROGRAMA NÃO TERMINOU NO TEMPO DE ESPERA (1 s)" << 0;
    }
    void mailProgram()
    {
        MailFixture f;
        f.account(2525, 3, 0);
        const QString script = f.files.filePath("xdg-email");
        const QString args = f.files.filePath("args.txt");
        const QString pidFile = f.files.filePath("pid.txt");
        // The stub writes its arguments one to a line and its process number before it does
        // anything else. With exec the sleep takes over the shell's process, so the number on file
        // still fits it.
        writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$KQ_ARGS\"\necho $$ > \"$KQ_PID\"\n"
                          "if [ \"$KQ_CODE\" = sleep ]; then exec sleep 60; fi\nexit $KQ_CODE\n");
        // QFile gives a new file no execute permission, and without it the program could not be
        // started.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFETCH(QString, code);
        qputenv("KQ_ARGS", args.toLocal8Bit());
        qputenv("KQ_PID", pidFile.toLocal8Bit());
        qputenv("KQ_CODE", code.toLocal8Bit());
        // The setting is static and outlasts the window, so it is put back right after the send,
        // before the checks that could end the test early.
        Mail::MailDispatch::setMailProgram(script);
        TRepForDet002 w;
        if (code == "sleep")
            w.mailProgramWaitMs = 1000;
        // If a shell took the subject as a command, the file "pwned" would appear; it has to
        // arrive as one argument, character for character.
        const QString subject = QStringLiteral("$(touch %1) `x`").arg(f.files.filePath("pwned"));
        w.setDraft({"Loja@Cliente.com;outra@cliente.com", {}, {}, subject, "corpo", f.orderPdfs(), false, true, false, {}});
        w.show();
        // Drops what the window said on opening, so that the final comparison sees the send's
        // message alone.
        f.rec.clear();
        QSignalSpy done(&w, &TRepForDet002::sendFinished);
        w.SpeedButton4Click();
        QVERIFY(!w.isEnabled());
        QVERIFY(done.wait(30000));
        Mail::MailDispatch::setMailProgram({});
        QVERIFY(w.isEnabled());
        QFile pid(pidFile);
        QVERIFY(pid.open(QIODevice::ReadOnly));
        // The stub sleeps for 60 seconds, well past the window's wait, so the test ends it itself.
        if (code == "sleep")
            ::kill(pid.readAll().trimmed().toInt(), SIGTERM);
        QFile a(args);
        QVERIFY(a.open(QIODevice::ReadOnly));
        // The file ends with a line break, so the split leaves an empty last item. Taking two
        // items from size() - 3 therefore gives the last two arguments.
        const QStringList got = QString::fromUtf8(a.readAll()).split('\n');
        QCOMPARE(got.value(2), subject);
        QVERIFY(!QFile::exists(f.files.filePath("pwned")));
        QCOMPARE(got.count("--attach"), 3);
        // Each address its own argument, in lower case.
        QCOMPARE(got.mid(got.size() - 3, 2), QStringList({"loja@cliente.com", "outra@cliente.com"}));
        QFETCH(QString, message);
        QCOMPARE(f.rec.texts(), QStringList{message});
        QFETCH(int, logged);
        QCOMPARE(f.count(DbId::Main, "EmaEnv"), logged);
        // A mail handed over marks orders 123 and 45; on a failure there is no row at all.
        QCOMPARE(f.count(DbId::Trans, "SitPed"), logged ? 2 : 0);
    }

    // A program the window starts keeps none of the program's open files: while it runs, the
    // databases can be let go and attached again, by another process and by this one.
    void mailProgramHoldsNoDatabase()
    {
        MailFixture f;
        f.account(2525, 3, 0);
        const QString script = f.files.filePath("xdg-email");
        const QString pidFile = f.files.filePath("pid.txt");
        // The process number is written before the exec, so the file tells the test when the stub
        // has started and which process to look at.
        writeFile(script, "#!/bin/sh\necho $$ > \"$KQ_PID\"\nexec sleep 60\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("KQ_PID", pidFile.toLocal8Bit());
        Mail::MailDispatch::setMailProgram(script);
        TRepForDet002 w;
        // The wait is as long as the stub's sleep, so the window is still waiting while the checks
        // below run.
        w.mailProgramWaitMs = 60000;
        w.setDraft({"loja@cliente.com", {}, {}, "a", "b", {}, false, true, false, {}});
        w.show();
        w.SpeedButton4Click();
        Mail::MailDispatch::setMailProgram({});
        // Runs the event loop until the number is on file. The window's start of the program does
        // not block, so the click returns before that.
        QTRY_VERIFY_WITH_TIMEOUT(QFile(pidFile).size() > 0, 30000);
        QFile pf(pidFile);
        QVERIFY(pf.open(QIODevice::ReadOnly));
        const int pid = pf.readAll().trimmed().toInt();
        QVERIFY(pid > 0);
        // Ends the sleeping program on every way out of the test, including the early return of a
        // failed check.
        struct Stop {
            int pid;
            ~Stop() { ::kill(pid, SIGTERM); }
        } stop{pid};
        // The exe link changes from the shell to sleep when the exec is done; before that the list
        // of open files would be the shell's.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget().endsWith("sleep"), 30000);
        // Read once the program waits in its sleep: until then the shell's close-on-exec
        // descriptors may not be closed yet, and the loader and the C library open files of
        // their own for a moment.
        const auto asleep = [pid] {
            // The first field is the number of the system call the process is blocked in. For a
            // process that is running the file holds a word instead, which becomes 0 and matches
            // neither sleep call.
            QFile call(QStringLiteral("/proc/%1/syscall").arg(pid));
            if (call.open(QIODevice::ReadOnly)) {
                const int nr = call.readAll().split(' ').value(0).toInt();
                if (nr == SYS_clock_nanosleep || nr == SYS_nanosleep)
                    return true;
            }
            // The syscall file may be unreadable for lack of permission; wchan then names the
            // kernel function the process waits in.
            QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
            return wchan.open(QIODevice::ReadOnly) && wchan.readAll().contains("nanosleep");
        };
        QTRY_VERIFY_WITH_TIMEOUT(asleep(), 30000);
        QStringList held;
        const QDir fdDir(QStringLiteral("/proc/%1/fd").arg(pid));
        for (const QFileInfo& fd : fdDir.entryInfoList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System, QDir::Name))
            held << fd.fileName() + " -> " + fd.symLinkTarget();
        // Exactly descriptors 0, 1 and 2 may be open. An inherited database file would appear as a
        // fourth, and its path is shown if the check fails.
        QVERIFY2(held.size() == 3 && held.filter(QRegularExpression("^[012] -> ")).size() == 3, qPrintable(held.join(", ")));

        // This process lets its own connections go first, so that what could still hold the files
        // is the running program.
        f.db.close();
        QProcess isql;
        // A separate process attaches to the main database and selects a word; finding that word
        // in its output shows that the attach and the query both worked.
        isql.start("isql-fb", {"-q", "-user", "SYSDBA", f.db.file(DbId::Main)});
        QVERIFY(isql.waitForStarted(30000));
        isql.write("select 'LIGOU' from rdb$database;\nquit;\n");
        isql.closeWriteChannel();
        QVERIFY(isql.waitForFinished(60000));
        QVERIFY2(isql.readAllStandardOutput().contains("LIGOU"), isql.readAllStandardError().constData());
        // The second half of the check: this process attaches again, and one query on each of the
        // three databases proves the connection.
        f.db.reopen();
        QCOMPARE(f.db.scalar(DbId::Main, "select count(*) from CONFEMAIL").toInt(), 1);
        QCOMPARE(f.db.scalar(DbId::Trans, "select count(*) from SitPed").toInt(), 0);
        QCOMPARE(f.db.scalar(DbId::Local, "select count(*) from rdb$database").toInt(), 1);
    }

    // Every address is checked before it reaches a header or the envelope; one bad piece
    // refuses the mail and the server receives nothing.
    void addressesCheckedBeforeTheServer_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("envelope"); // empty: refused
        QTest::addColumn<QString>("message");
        const QString bad = QStringLiteral("ENDEREÇO DE E-MAIL INVÁLIDO: ");
        const QString sender = SmtpTestServer::user();
        QTest::newRow("one address") << "a@b.com" << sender << QStringList{"a@b.com"} << MailTexts::kSent;
        // The envelope and the logged address are in lower case whatever was typed.
        QTest::newRow("upper case kept lower") << "A@B.COM" << sender << QStringList{"a@b.com"} << MailTexts::kSent;
        QTest::newRow("two addresses") << "a@b.com;c@d.com" << sender << QStringList{"a@b.com", "c@d.com"} << MailTexts::kSent;
        // The break is shown as the visible characters \r\n, so the message stays on one line and
        // the user can see what is wrong.
        QTest::newRow("a header line injected") << "a@b.com\r\nBcc: x@y.z" << sender << QStringList{} << bad + "a@b.com\\r\\nBcc: x@y.z";
        // A break at the end is not trimmed away: it refuses the address like one in the middle.
        QTest::newRow("a line feed") << "a@b.com\n" << sender << QStringList{} << bad + "a@b.com\\n";
        QTest::newRow("angle brackets") << "<a@b.com>" << sender << QStringList{} << bad + "<a@b.com>";
        QTest::newRow("comma") << "a@b.com, x@y.z" << sender << QStringList{} << bad + "a@b.com, x@y.z";
        // 288 letters and the 12 characters of "@exemplo.com" make 300.
        const QString longOne = QString(288, u'a') + "@exemplo.com";
        QTest::newRow("300 characters") << longOne << sender << QStringList{} << bad + longOne;
        QTest::newRow("empty") << "" << sender << QStringList{} << MailTexts::kNoRecipient;
        // ".." is what the tables hold for an empty value, so it counts as no recipient and not as
        // an invalid address.
        QTest::newRow("stored placeholder") << ".." << sender << QStringList{} << MailTexts::kNoRecipient;
        // The account's own address passes the same check, although the recipient here is good.
        QTest::newRow("bad sender") << "a@b.com" << "conta@x.com\r\nBcc: y@z.com" << QStringList{} << bad + "conta@x.com\\r\\nBcc: y@z.com";
    }
    void addressesCheckedBeforeTheServer()
    {
        QFETCH(QString, to);
        QFETCH(QString, from);
        QFETCH(QStringList, envelope);
        QFETCH(QString, message);
        MailFixture f;
        // The row's tag goes into the folder's name, so each row's server works in a folder of its
        // own.
        SmtpTestServer server("plain", dir_.filePath("addr-" + QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(server.start());
        f.account(server.port(), 3, 0);
        // account() writes the server's own user as sender; the row's value replaces it before the
        // window reads the account.
        f.db.exec(DbId::Main, "update CONFEMAIL set EMAIL = :E", {{"E", from}});
        TRepForDet002 w;
        w.NaoFazAss = 1;
        w.setDraft({{}, {}, {}, "Assunto", "corpo", {}, false, true, false, {}});
        w.show();
        // The draft brings no recipient and the field is filled afterwards, so it is the check at
        // the send that is tested.
        w.edtTo->setText(to);
        QSignalSpy done(&w, &TRepForDet002::sendFinished);
        f.rec.clear();
        w.EnviaClick();
        if (envelope.isEmpty()) {
            // A refusal comes within the click itself, so there is nothing to wait for and the
            // window is not sending.
            QVERIFY(!w.sending());
            QCOMPARE(f.rec.texts(), QStringList{message});
            QVERIFY(server.messages().isEmpty());
            QVERIFY(!server.commands().contains("MAIL"));
            QCOMPARE(f.count(DbId::Main, "EmaEnv"), 0);
            return;
        }
        QVERIFY(done.wait(30000));
        QCOMPARE(f.rec.texts().last(), message);
        QCOMPARE(server.messages().size(), 1);
        // The envelope holds each address as a recipient of its own, while the log keeps them in
        // one column joined by semicolons.
        QCOMPARE(server.messages()[0]["rcpt_tos"].toVariant().toStringList(), envelope);
        QCOMPARE(f.db.scalar(DbId::Main, "select EMAIL from EmaEnv").toString(), envelope.join(u';'));
    }

    void subjectShownAsSent_data()
    {
        QTest::addColumn<QString>("subject"); // as the draft brings it
        QTest::addColumn<QString>("shown");
        // The two blanks after "de:" stay: it is the line break that is cleaned, not the spacing
        // inside the line.
        QTest::newRow("an order's document line") << OrderMailHandOff::documentLine(SalesDocumentKind::order(), 100, "LOJA BOA")
                                                  << "Pedido nr: 100 de:  LOJA BOA";
        // The pair CR LF becomes one blank, not two.
        QTest::newRow("a break inside") << "Remessa\r\nde pedidos" << "Remessa de pedidos";
        QTest::newRow("blanks and a line feed at the end") << "  Remessa \n" << "Remessa";
        QTest::newRow("one line") << "Remessa de Pedidos" << "Remessa de Pedidos";
    }
    // The subject field shows what the mail's header carries: no leading break from a document
    // line; the subject sent and logged is the one shown.
    void subjectShownAsSent()
    {
        QFETCH(QString, subject);
        QFETCH(QString, shown);
        MailFixture f;
        SmtpTestServer server("plain", dir_.filePath("subject-" + QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(server.start());
        f.account(server.port(), 3, 0);
        TRepForDet002 w;
        w.NaoFazAss = 1;
        w.setDraft({"loja@boa.com", {}, {}, subject, "corpo", {}, false, true, false, {}});
        w.show();
        QCOMPARE(w.edtSubject->text(), shown);
        QSignalSpy done(&w, &TRepForDet002::sendFinished);
        // Press and release are sent apart with the events run between them, as in a real click,
        // so what the press sets off is done before the button fires.
        QTest::mousePress(w.Envia, Qt::LeftButton);
        QTest::qWait(0);
        QTest::mouseRelease(w.Envia, Qt::LeftButton);
        QVERIFY(done.wait(30000));
        QCOMPARE(f.rec.texts().last(), MailTexts::kSent);
        QCOMPARE(server.messages().size(), 1);
        // Field, header and log are compared with the same text, so a cleaning done in just one of
        // them would fail.
        QCOMPARE(server.messages()[0]["subject"].toString(), shown);
        QCOMPARE(f.db.scalar(DbId::Main, "select ASSUNTO from EmaEnv").toString(), shown);
    }

    // A stored empty value is never an address: the window shows empty fields and no way out
    // sends without one.
    void placeholderIsNoAddress()
    {
        MailFixture f;
        f.account(2525, 3, 0);
        // No such file is created. A start of the program would therefore end in a failure message
        // instead of kNoRecipient.
        Mail::MailDispatch::setMailProgram(f.files.filePath("nunca-chamado"));
        mailtest::FakeOpener opener("0");
        TRepForDet002 w;
        w.setDraft({"..", "..", "..", "Pedido", "corpo", {}, false, true, true, {}});
        w.show();
        QVERIFY(w.edtTo->text().isEmpty());
        QVERIFY(w.ComCopia->text().isEmpty());
        QVERIFY(w.edtBCC->text().isEmpty());
        f.rec.clear();
        w.EnviaClick();
        w.SpeedButton4Click();
        w.SpeedButton13Click();
        Mail::MailDispatch::setMailProgram({});
        // Three ways out, three identical messages: each button checks for a recipient itself and
        // stops there.
        QCOMPARE(f.rec.texts(), QStringList(3, MailTexts::kNoRecipient));
        QVERIFY(!w.sending());
        QVERIFY(opener.opened().isEmpty());
        QCOMPARE(f.count(DbId::Main, "EmaEnv"), 0);
    }

    // The order's hand-off with the customer's stored empty address: the window opens with no
    // recipient, no way out sends, and the server hears nothing.
    void placeholderThroughTheOrderHandOff()
    {
        MailFixture f;
        SmtpTestServer server("plain", dir_.filePath("placeholder-handoff"));
        QVERIFY(server.start());
        f.account(server.port(), 3, 0);
        f.db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, EMAIL) values (5, 'LOJA BOA', '..')");
        f.db.exec(DbId::Trans, "insert into REPRES (CODIGO, NOME) values (2, 'FABRICA UNIDA')");
        // Order 100 links customer 5, whose stored address is "..", to factory 2; the hand-off
        // finds the recipient through these rows.
        f.db.exec(DbId::Main, "insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR) values (100, 5, 2)");
        // The outputs' PDF mode: the PDF and the file that names it.
        struct PdfOnly final : DocumentOutputsBase {
            bool prints(const SalesDocumentKind&) const override { return true; }
            // Writes the PDF and, under the user's hand-off name, a text file with the PDF's base
            // name, without ".pdf", and a line break. For order 100 the base begins with "P100_".
            OutputOutcome print(const SalesDocumentKind&, int, const OutputRequest& r) override
            {
                const QString base = QStringLiteral("P%1_17122026_101010").arg(r.number);
                const QString pdf = AppPaths::emailDir() + u'/' + base + QStringLiteral(".pdf");
                writeFile(pdf, "%PDF-1.4 pedido");
                writeFile(AppPaths::emailDir() + u'/' + OrderMailHandOff::printHandOffName(session().CodUsu), base.toLatin1() + "\r\n");
                return {true, pdf, {}};
            }
        } printer;
        Mail::MailDispatch::setMailProgram(f.files.filePath("nunca-chamado"));
        mailtest::FakeOpener opener("0");
        // This text stays if the window is not opened, so the comparison below can tell that from
        // a window opened with an empty recipient.
        QString shownTo = QStringLiteral("(não aberta)");
        const QString name = QString::fromLatin1(MailHandoff::kWindowName);
        // The hand-off opens its window by name, so a factory under that name lets the test reach
        // inside it.
        windowRegistry().registerFactory(name, [&shownTo] {
            auto* w = new TRepForDet002;
            // Runs once the window's own loop is up: every way out, then the close.
            QMetaObject::invokeMethod(w, [w, &shownTo] {
                shownTo = w->edtTo->text();
                w->EnviaClick();
                w->SpeedButton4Click();
                w->SpeedButton13Click();
                // Closing the window ends its loop and lets PrepareOrderEmail() return; without it
                // the test would wait here.
                w->close();
            }, Qt::QueuedConnection);
            return w;
        });
        f.rec.clear();
        const bool handed = OrderMailHandOff::PrepareOrderEmail(f.db.dm(), printer, SalesDocumentKind::order(), {100, 2, 3});
        // The factory refers to the local shownTo, so it must not stay registered after this test.
        windowRegistry().unregisterFactory(name);
        Mail::MailDispatch::setMailProgram({});
        // The hand-off counts as done once the window was opened, even though nothing was sent
        // from it.
        QVERIFY(handed);
        QCOMPARE(shownTo, QString());
        QCOMPARE(f.rec.texts(), QStringList(3, MailTexts::kNoRecipient));
        QVERIFY(opener.opened().isEmpty());
        QVERIFY(server.messages().isEmpty());
        QVERIFY(!server.commands().contains("MAIL"));
        QCOMPARE(f.count(DbId::Main, "EmaEnv"), 0);
    }

    void draftForDesktopProgram_data()
    {
        QTest::addColumn<QString>("code"); // the opener's exit code, or "missing"
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("logged");
        QTest::newRow("0 opened") << "0" << MailTexts::kOutlookSent << 1;
        QTest::newRow("4 failure") << "4" << MailTexts::kOutlookFailed << 0;
        QTest::newRow("2 missing file") << "2" << MailTexts::kOutlookFailed << 0;
        QTest::newRow("no opener") << "missing" << MailTexts::kOutlookFailed << 0;
    }
    // "Outlook": the draft goes to the desktop's opener, and only the opener's clean exit hands
    // it over, logs it and marks the orders attached; the window waits without blocking,
    // disabled, and stays open after.
    void draftForDesktopProgram()
    {
        QFETCH(QString, code);
        MailFixture f;
        f.account(2525, 3, 0);
        mailtest::FakeOpener opener(code);
        TRepForDet002 w;
        w.setDraft({"a@x.com;b@y.com", {}, "oculto@z.com", "Assunto", "corpo", f.orderPdfs(), false, true, true, {}});
        w.show();
        // The press below is meant for an active window, so activation is awaited first.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        f.rec.clear();
        QTest::mousePress(w.SpeedButton13, Qt::LeftButton);
        QTest::qWait(0);
        QTest::mouseRelease(w.SpeedButton13, Qt::LeftButton);
        // Waits for both signs, the end of the sending and a message: before the press takes
        // effect the window is not sending either, and the first alone would be met too early.
        QTRY_VERIFY_WITH_TIMEOUT(!w.sending() && !f.rec.texts().isEmpty(), 30000);
        QVERIFY(w.isEnabled());
        QFETCH(QString, message);
        QCOMPARE(f.rec.texts(), QStringList{message});
        QFETCH(int, logged);
        QCOMPARE(f.count(DbId::Main, "EmaEnv"), logged);
        QCOMPARE(f.count(DbId::Trans, "SitPed"), logged ? 2 : 0);
        QVERIFY(w.isVisible()); // stays open even with RetornaImediato
        // With no opener nothing received the draft, so there is no file to look into.
        if (code == "missing")
            return;
        QVERIFY(opener.opened().endsWith(".eml"));
        QFile eml(opener.opened());
        QVERIFY(eml.open(QIODevice::ReadOnly));
        const QByteArray bytes = eml.readAll();
        // X-Unsent is the header by which mail programs that know it open the file as a draft to
        // be edited and sent, not as a received mail.
        QVERIFY(bytes.contains("X-Unsent: 1\r\n"));
        // The window separates addresses with semicolons; a mail header needs commas.
        QVERIFY(bytes.contains("To: a@x.com, b@y.com\r\n"));
    }

    void attachmentOpened_data()
    {
        QTest::addColumn<QString>("window"); // "002" ("Ver anexo") or "113" ("Abrir anexo")
        QTest::addColumn<QString>("code");   // the opener's exit code, or "missing"
        QTest::addColumn<QString>("why");    // empty: opened, nothing said
        // Two windows with three results each make six rows; the first part of the tag tells the
        // windows apart.
        for (const char* window : {"002", "113"}) {
            QTest::addRow("%s: 0 opened", window) << window << "0" << "";
            QTest::addRow("%s: 4 failure", window) << window << "4" << "A AÇÃO FALHOU (CÓDIGO 4)";
            QTest::addRow("%s: no opener", window) << window << "missing" << "NÃO PÔDE SER INICIADO";
        }
    }
    // An attachment opened from the e-mail window or the sent-mail log: an opener that did not
    // end well is said, naming the file.
    void attachmentOpened()
    {
        QFETCH(QString, window);
        QFETCH(QString, code);
        QFETCH(QString, why);
        MailFixture f;
        f.account(2525, 3, 0);
        mailtest::FakeOpener opener(code);
        const QString file = AppPaths::emailDir() + QStringLiteral("/P123_20240101.pdf");
        QDir().mkpath(AppPaths::emailDir());
        writeFile(file, "%PDF-1.4 pedido");
        // Owns whichever window the row builds, so it is deleted on an early return too. The
        // pointer to the button below owns nothing.
        std::unique_ptr<QWidget> w;
        QPushButton* open = nullptr;
        if (window == "002") {
            auto* mail = new TRepForDet002;
            w.reset(mail);
            mail->setDraft({"a@x.com", {}, {}, "Assunto", "corpo", {file}, false, true, true, {}});
            mail->show();
            QVERIFY(mail->lvFiles->topLevelItemCount() == 1);
            // The button acts on the current line of the list, so a line has to be chosen first;
            // the log window's table needs the same.
            mail->lvFiles->setCurrentItem(mail->lvFiles->topLevelItem(0));
            open = mail->BitBtn3;
        } else {
            Mail::LoggedMail m;
            m.to = "f@x.com";
            m.subject = "Pedido";
            m.body = "corpo";
            m.when = QDateTime(QDate(2024, 1, 1), QTime(10, 0));
            // The log is given the bare name. The window has to find the file in the program's
            // e-mail folder again, and the opener must receive its full path.
            m.attachmentNames = {QFileInfo(file).fileName()};
            Mail::MailLog::log(f.db.dm().KalmetQuib(), m);
            auto* log = new TRepForDet113;
            w.reset(log);
            log->show();
            QVERIFY(log->DBGrid2->rowCount() == 1);
            log->DBGrid2->setCurrentCell(0, 0);
            open = log->SpeedButton1;
        }
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        f.rec.clear();
        QTest::mousePress(open, Qt::LeftButton);
        QTest::qWait(0);
        QTest::mouseRelease(open, Qt::LeftButton);
        // The missing opener recorded nothing, so its path is not compared.
        if (code != "missing")
            QCOMPARE(opener.opened(), QFileInfo(file).absoluteFilePath());
        if (why.isEmpty()) {
            QCOMPARE(f.rec.texts(), QStringList());
            return;
        }
        QCOMPARE(f.rec.texts().size(), 1);
        // The message must begin with the general text and also carry the file's name and the
        // reason.
        QVERIFY2(f.rec.texts()[0].startsWith(MailTexts::kNotOpened), qPrintable(f.rec.texts()[0]));
        QVERIFY2(f.rec.texts()[0].contains(QFileInfo(file).fileName()), qPrintable(f.rec.texts()[0]));
        QVERIFY2(f.rec.texts()[0].contains(why), qPrintable(f.rec.texts()[0]));
    }

    // No account: asked once, not again at each return to the window.
    void noAccountAskedOnce()
    {
        MailFixture f;
        // No account() here, so the window finds no row in CONFEMAIL when it is shown.
        TRepForDet002 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Sends by hand the event that a return to the window brings, to set off the check for an
        // account a second time.
        QEvent again(QEvent::ActivationChange);
        QApplication::sendEvent(&w, &again);
        QCOMPARE(f.rec.texts().count(MailTexts::kConfigure), 1);
        w.EnviaClick();
        // A send without an account ends at once with a message and logs nothing.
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
        // Number 000 goes with user code 0, set by the fixture. The file lists the first PDF, a
        // blank line, a file that does not exist and the third PDF.
        writeFile(AppPaths::emailDir() + "/Anexo000.TXT",
                  (pdfs[0] + "\r\n\r\n" + f.files.filePath("falta.pdf") + "\r\n" + pdfs[2] + "\r\n").toUtf8());
        TRepForDet002 w;
        w.NaoFazAss = 1;
        w.show();
        // Two names remain: the blank line and the missing file are skipped without a word, and
        // the quote's PDF was not in the list.
        QCOMPARE(w.attachmentNames(), QStringList({"P123_20240101_1010.pdf", "P45_20240101.pdf"}));
        QVERIFY(f.rec.texts().isEmpty());
    }
};

KQ_REGISTER_TEST(TestMailWindow, "test_mail_window");
#include "test_mail_window.moc"
