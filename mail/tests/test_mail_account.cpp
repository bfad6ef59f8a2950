/*
 * Checks the mail account settings: the preset chosen from an address, the settings window, and
 * where the password ends up, which is the password store and not the SENHA column of CONFEMAIL.
 * Most cases use AccountFixture, which installs a store held in memory and a session user under
 * whose name the settings and passwords are kept. The last case works with the desktop keyring
 * instead, changes the environment so that none can be reached, and restores it at the end.
 */
#include "data/session.h"
#include "mail/mail_account.h"
#include "mail/mail_account_066.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/radio_group.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QtTest>

using Secrets::MailPasswordStore;

namespace {
// Declare it ahead of the window: the window then finds the store and the user in place, and is
// destroyed before they are taken away.
struct AccountFixture {
    TestDb db;
    MessageRecorder rec;
    Secrets::MemoryMailPasswordStore store;
    AccountFixture()
    {
        // The store stays a member of the fixture; what is installed is its address.
        MailPasswordStore::install(&store);
        session().NomUsu = QStringLiteral("MARIA");
    }
    // This body runs before the members are destroyed, so the store is uninstalled while it still
    // exists.
    ~AccountFixture()
    {
        MailPasswordStore::install(nullptr);
        session().NomUsu.clear();
    }
    // p starts empty and the status of the read is not looked at, so "no password stored" shows up
    // in the comparisons as an empty string.
    QString stored(const QString& address = QStringLiteral("maria@agencia.com.br"))
    {
        QString p;
        store.read(QStringLiteral("MARIA"), address, &p);
        return p;
    }
};
} // namespace

class TestMailAccount : public QObject {
    Q_OBJECT
private slots:
    void presets_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("porta");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<int>("servidor");
        QTest::newRow("gmail any case") << "Fulano@GMail.com" << 465 << true << 0;
        QTest::newRow("yahoo") << "a@yahoo.com.br" << 465 << true << 2;
        // The part before the @ says yahoo, the domain says hotmail. The domain decides: port 587
        // and servidor 1, not 465 and 2.
        QTest::newRow("yahoo and hotmail") << "yahoo@hotmail.com" << 587 << false << 1;
        // An address of no known provider falls to servidor 3, the same index the password test
        // selects for its own server.
        QTest::newRow("own") << "a@agencia.com.br" << 587 << false << 3;
    }
    void presets()
    {
        QFETCH(QString, address);
        const Mail::MailPreset p = Mail::presetForAddress(address);
        QTEST(p.porta, "porta");
        QTEST(p.secure, "secure");
        QTEST(p.servidor, "servidor");
    }

    // Leaving Email fills the preset only while Porta is empty.
    void windowPresetOnlyWithEmptyPort()
    {
        AccountFixture f;
        TRepForDet066 w;
        w.show();
        w.Email->setText("x@gmail.com");
        w.EmailExit();
        QCOMPARE(w.Porta->text(), QStringLiteral("465"));
        QVERIFY(w.ReqAut->isChecked() && w.ReqCon->isChecked());
        QCOMPARE(w.TipoEmail->itemIndex(), 0);
        // This address alone would give port 587 and index 1; the 465 already in Porta keeps both
        // as they were.
        w.Email->setText("x@hotmail.com");
        w.EmailExit();
        QCOMPARE(w.Porta->text(), QStringLiteral("465"));
        QCOMPARE(w.TipoEmail->itemIndex(), 0);
    }

    // Settings that cannot be read are said, never offered for configuring anew.
    void unreadAccountSaid()
    {
        AccountFixture f;
        QSqlDatabase main = f.db.dm().db(DbId::Main);
        // QSqlDatabase objects of one connection share it, so closing this one also closes it for
        // the window, whose read on opening then fails. It is reopened before the checks.
        main.close();
        {
            TRepForDet066 w;
            w.show();
            main.open();
            // The invitation to configure belongs to a user without a row; after a failed read it
            // would pass off existing settings as absent.
            QVERIFY2(!f.rec.contains("VAMOS CONFIGURAR O EMAIL"), qPrintable(f.rec.texts().join(u'|')));
            QVERIFY(!f.rec.texts().isEmpty());
        }
    }

    // The password goes to the keyring, never into the row nor back onto the screen; a save
    // with the field untouched keeps it, also when the address changes.
    void passwordNeverInTheRow()
    {
        AccountFixture f;
        {
            // The inner block ends this window before the database is checked, so the second
            // window below starts from what was saved and not from what was typed.
            TRepForDet066 w;
            w.show();
            QVERIFY(f.rec.contains("VAMOS CONFIGURAR O EMAIL"));
            w.Email->setText("maria@agencia.com.br");
            w.Porta->setText("587");
            w.Smtp->setText("smtp.agencia.com.br");
            w.TipoEmail->setItemIndex(3);
            QTest::keyClicks(w.Senha, "s3nh@");
            w.GravaClick();
            QCOMPARE(f.rec.texts().last(), QStringLiteral("PARÂMETROS INCLUIDOS"));
            w.GravaClick(); // the second save updates the row just inserted
            QCOMPARE(f.rec.texts().last(), QStringLiteral("PARÂMETROS ALTERADOS"));
        }
        // Two saves, one row: the second click did not insert again.
        QCOMPARE(f.db.scalar(DbId::Main, "select count(*) from CONFEMAIL").toInt(), 1);
        QCOMPARE(f.db.scalar(DbId::Main, "select SENHA from CONFEMAIL").toString(), QString());
        QCOMPARE(f.stored(), QStringLiteral("s3nh@"));

        TRepForDet066 w;
        w.show();
        QCOMPARE(w.Cond, 1);
        QVERIFY(w.Senha->text().isEmpty());
        w.Email->setText("maria@nova.com.br");
        // Senha is empty at this point, yet the save must not wipe the password: it moves to the
        // entry of the new address. A store size of 1 shows that the entry of the old address is
        // gone.
        w.GravaClick();
        QCOMPARE(f.stored("maria@nova.com.br"), QStringLiteral("s3nh@"));
        QCOMPARE(f.store.size(), 1);
        // A typed password replaces the stored one.
        QTest::keyClicks(w.Senha, "outra");
        w.GravaClick();
        QCOMPARE(f.stored("maria@nova.com.br"), QStringLiteral("outra"));
    }

    void legacyValues_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("keyring");
        QTest::addColumn<QString>("kept");   // in the keyring afterwards
        QTest::addColumn<QString>("column"); // SENHA afterwards
        QTest::newRow("clear value moves") << "antiga" << true << "antiga" << "";
        // Expected in neither place: the value is not copied to the keyring as if it were the
        // password, and the column is blanked as well.
        QTest::newRow("windows-protected is asked again") << "01000000D08C9DDF0115D1118C7A00C04FC297EB0100" << true << "" << "";
        // Blanking does not wait for a successful move: the password is then kept nowhere and has
        // to be typed again.
        QTest::newRow("no keyring: blanked all the same") << "antiga" << false << "" << "";
    }
    void legacyValues()
    {
        AccountFixture f;
        QFETCH(QString, senha);
        QFETCH(bool, keyring);
        // Set before load, because reading the account is what moves the password and blanks the
        // column.
        f.store.available = keyring;
        f.db.exec(DbId::Main,
                  "insert into CONFEMAIL (USUARIO, PORTA, EMAIL, SERVIDOR, SENHA) values ('MARIA', 587, 'maria@agencia.com.br', 3, :S)",
                  {{"S", senha}});
        const auto a = Mail::MailAccountStore::load(f.db.dm().KalmetQuib(), "MARIA");
        QVERIFY(a.has_value());
        // Switched back on so that stored can look inside; with the store still off, an empty
        // result would not show that nothing was written.
        f.store.available = true;
        QTEST(f.stored(), "kept");
        QTEST(f.db.scalar(DbId::Main, "select SENHA from CONFEMAIL").toString(), "column");
    }

    // An empty or bad port is refused in Portuguese; nothing is saved.
    void badPortIsRefused_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("zero") << "0";
        QTest::newRow("beyond 65535") << "70000";
    }
    void badPortIsRefused()
    {
        AccountFixture f;
        TRepForDet066 w;
        w.show();
        // Drops the messages of the opening, so the list below must hold the refusal and nothing
        // else.
        f.rec.clear();
        w.Email->setText("maria@agencia.com.br");
        QFETCH(QString, porta);
        // A port has to be a number from 1 to 65535: 0 and 70000 fall just outside the rule as
        // much as letters or an empty field do.
        w.Porta->setText(porta);
        w.GravaClick();
        QCOMPARE(f.rec.texts(), QStringList{"PORTA INVÁLIDA"});
        QCOMPARE(f.db.scalar(DbId::Main, "select count(*) from CONFEMAIL").toInt(), 0);
    }

    // The desktop keyring itself on a machine without one (no D-Bus session): the legacy clear
    // password is blanked when the account is read and stays blank after a save, and nothing
    // waits on a keyring that never answers.
    void noKeyringLeavesNoClearPassword()
    {
        // Kept for the restore at the end, since the environment is shared by the whole process.
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const QByteArray display = qgetenv("DISPLAY");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kq-bus");
        qunsetenv("DISPLAY");
        // The call gives a reference, so this wait applies to later keyring calls too, until it is
        // set back to 0 below.
        MailPasswordStore::keyringWaitOverride() = 3000;
        {
            // AccountFixture is not used here, as its store in memory would take the place of the
            // keyring under test. The block destroys the window and the database before the
            // environment is restored.
            TestDb db;
            MessageRecorder rec;
            session().NomUsu = QStringLiteral("MARIA");
            db.exec(DbId::Main,
                    "insert into CONFEMAIL (USUARIO, PORTA, EMAIL, SERVIDOR, SENHA) values ('MARIA', 587, 'maria@agencia.com.br', 3, 'antiga')");
            TRepForDet066 w;
            w.show();
            // Opening the window was enough to blank the column; no save has happened yet.
            QCOMPARE(db.scalar(DbId::Main, "select SENHA from CONFEMAIL").toString(), QString());
            QTest::keyClicks(w.Senha, "nova");
            w.GravaClick();
            QCOMPARE(db.scalar(DbId::Main, "select SENHA from CONFEMAIL").toString(), QString());
            // Either message will do: whether the keyring counts as absent or as failing depends
            // on the machine.
            QVERIFY2(rec.texts().contains(QStringLiteral("ESTE COMPUTADOR NÃO TEM CHAVEIRO DE SENHAS - A SENHA SERÁ PEDIDA A CADA ENVIO"))
                         || rec.texts().contains(QStringLiteral("NÃO FOI POSSÍVEL GUARDAR A SENHA NO CHAVEIRO - A SENHA SERÁ PEDIDA AO ENVIAR")),
                     qPrintable(rec.texts().join(u'|')));
            QString p;
            // The status is what counts: a password that could not be stored must not be reported
            // as read.
            QVERIFY(MailPasswordStore::instance().read("MARIA", "maria@agencia.com.br", &p) != MailPasswordStore::Status::Ok);
            session().NomUsu.clear();
        }
        MailPasswordStore::keyringWaitOverride() = 0;
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
        // qgetenv gives an empty value for a variable that is not set, so DISPLAY is put back just
        // when it had one.
        if (!display.isEmpty())
            qputenv("DISPLAY", display);
        // The line above has set the variable even if it was absent before; an empty address is
        // removed again.
        if (bus.isEmpty())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
};

KQ_REGISTER_TEST(TestMailAccount, "test_mail_account");
#include "test_mail_account.moc"
