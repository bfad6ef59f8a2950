// The head office's FTP account in CONREM: the default row from the installation's settings,
// the password never stored in the clear once saved, a stored password another agency key
// sealed said so, and saves refused before anything is written.
#include "data/db_error.h"
#include "exchange/conrem_store.h"
#include "exchange/head_office_ftp_panel.h"
#include "platform/core/app_settings.h"
#include "platform/net/ftp_settings.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using Secrets::AgencyKey;
using Secrets::SecretBox;
using OpenStatus = SecretBox::Opened::Status;

Q_DECLARE_METATYPE(SecretBox::Opened::Status)

namespace conremtest_cases {

QString storedSenha(TestDb& db)
{
    return db.scalar(DbId::Trans, QStringLiteral("select SENHA from CONREM where CODIGO = 1")).toString();
}

void storeRow(TestDb& db, const QString& senha)
{
    db.exec(DbId::Trans,
            QStringLiteral("insert into CONREM (CODIGO, SERVIDOR, PORTA, USUARIO, SENHA) values (1, 'ftp.sede', 21, 'agencia', :S)"),
            {{QStringLiteral(":S"), senha}});
}

} // namespace conremtest_cases

using namespace conremtest_cases;

class TestConRemStore : public QObject {
    Q_OBJECT
private slots:
    // No row: the settings' account, appended once with its password protected.
    void defaultRowFromSettings()
    {
        TestDb db;
        using namespace Net::FtpSettings;
        AppSettings::setValue(QString::fromLatin1(kHeadOfficeHost), QStringLiteral("ftp.matriz.com.br"));
        AppSettings::setValue(QString::fromLatin1(kHeadOfficeUser), QStringLiteral("central"));
        setHeadOfficePassword(QStringLiteral("padrão!"));
        ConRemStore store(db.dm().KalmetQuibTransFB());
        const ConRemStore::Row shown = store.load();
        QVERIFY(!shown.exists);
        QCOMPARE(shown.server, QStringLiteral("ftp.matriz.com.br"));
        QCOMPARE(shown.port, 21);
        QCOMPARE(shown.password, QStringLiteral("padrão!"));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONREM")).toInt(), 0);

        const ConRemStore::Row made = store.ensure();
        QVERIFY(made.exists);
        QCOMPARE(made.user, QStringLiteral("central"));
        QCOMPARE(made.password, QStringLiteral("padrão!"));
        QVERIFY(SecretBox::isProtected(storedSenha(db)));
        store.ensure();
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONREM")).toInt(), 1);
    }

    void neverClearAfterSave_data()
    {
        QTest::addColumn<QString>("before");    // SENHA before: "" no row, "clear:x", "sealed:x", "foreign:x"
        QTest::addColumn<QString>("typed");     // the field: "-" untouched
        QTest::addColumn<QString>("opensTo");   // what the stored value opens to afterwards
        QTest::addColumn<OpenStatus>("status"); // and how
        QTest::newRow("typed, no row") << "" << "nova senha" << "nova senha" << OpenStatus::Opened;
        QTest::newRow("typed over a clear one") << "clear:antiga" << "nova" << "nova" << OpenStatus::Opened;
        QTest::newRow("a clear one left untouched") << "clear:antiga" << "-" << "antiga" << OpenStatus::Opened;
        QTest::newRow("a protected one left untouched") << "sealed:guardada" << "-" << "guardada" << OpenStatus::Opened;
        QTest::newRow("typed over another key's") << "foreign:de lá" << "daqui" << "daqui" << OpenStatus::Opened;
        QTest::newRow("another key's left untouched") << "foreign:de lá" << "-" << "" << OpenStatus::WrongKey;
        QTest::newRow("typed empty") << "sealed:guardada" << "" << "" << OpenStatus::Opened;
    }
    // Whatever was stored and typed, the row holds no clear password after "GRAVA"; a value the
    // installation cannot open stays as it was.
    void neverClearAfterSave()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, opensTo);
        QFETCH(OpenStatus, status);
        TestDb db;
        const QString clear = before.section(u':', 1);
        QString stored;
        if (before.startsWith(QLatin1String("clear:")))
            stored = clear;
        else if (before.startsWith(QLatin1String("sealed:")))
            stored = SecretBox::forSaving().protect(clear);
        else if (before.startsWith(QLatin1String("foreign:"))) {
            AgencyKey::ensureInSettings(); // this installation has a key, just another one
            stored = SecretBox(AgencyKey::generate()).protect(clear);
        }
        if (!before.isEmpty())
            storeRow(db, stored);
        ConRemStore store(db.dm().KalmetQuibTransFB());
        store.save(QStringLiteral("ftp.sede"), QStringLiteral("2121"), QStringLiteral("agencia"),
                   typed == QLatin1String("-") ? std::nullopt : std::optional<QString>(typed));
        const QString after = storedSenha(db);
        QVERIFY2(SecretBox::isProtected(after), qPrintable(after));
        for (const QString& secret : {clear, typed, opensTo})
            if (secret.size() > 1)
                QVERIFY2(!after.contains(secret), qPrintable(secret));
        if (before.startsWith(QLatin1String("sealed:")) && typed == QLatin1String("-"))
            QCOMPARE(after, stored); // untouched: the same value, not sealed again
        const ConRemStore::Row row = store.load();
        QCOMPARE(row.passwordStatus, status);
        QCOMPARE(row.password, opensTo);
        QCOMPARE(row.port, 2121);
    }

    // A password sealed under another agency key is read as unreadable, with the text that tells
    // the user to type it, and never as an empty password that looks right.
    void wrongKeySaysSo()
    {
        TestDb db;
        storeRow(db, SecretBox::forSaving().protect(QStringLiteral("s3nha")));
        ConRemStore store(db.dm().KalmetQuibTransFB());
        QCOMPARE(store.load().password, QStringLiteral("s3nha"));
        AgencyKey::storeInSettings(AgencyKey::generate()); // another installation's key
        const ConRemStore::Row row = store.load();
        QVERIFY(row.exists);
        QVERIFY(!row.passwordReadable());
        QCOMPARE(row.password, QString());
        QCOMPARE(row.cannotOpenMessage(),
                 QStringLiteral("A SENHA GRAVADA FOI PROTEGIDA COM OUTRA CHAVE DA AGÊNCIA - DIGITE A SENHA"));
        QCOMPARE(ConRemStore::Row{}.cannotOpenMessage(), QString());
    }

    // The panel says so when it fills, connects to nobody with the password it cannot read, and
    // takes the one the user types.
    void panelWithAnotherKeysPassword()
    {
        TestDb db;
        MessageRecorder rec;
        AgencyKey::ensureInSettings();
        storeRow(db, SecretBox(AgencyKey::generate()).protect(QStringLiteral("de outra agência")));
        HeadOfficeFtpPanel panel(QStringLiteral("Desconectar"));
        panel.loadRow(false);
        const QString said = QStringLiteral("A SENHA GRAVADA FOI PROTEGIDA COM OUTRA CHAVE DA AGÊNCIA - DIGITE A SENHA");
        QCOMPARE(rec.texts(), QStringList{said});
        QCOMPARE(panel.PassTxt->text(), QString());
        QVERIFY(!panel.connectNow());
        QCOMPARE(rec.texts(), (QStringList{said, said}));
        QCOMPARE(panel.StatusBar1->text(), HeadOfficeFtpPanel::disconnectedText());
        QTest::keyClicks(panel.PassTxt, QStringLiteral("daqui"));
        panel.GravaClick();
        QCOMPARE(ConRemStore(db.dm().KalmetQuibTransFB()).load().password, QStringLiteral("daqui"));
        QCOMPARE(rec.texts().size(), 2);
    }

    void refusedSaves_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("a port with a letter") << "ftp.sede" << "21a" << "x" << "'21a' não é um valor inteiro válido";
        QTest::newRow("an empty port") << "ftp.sede" << "" << "x" << "'' não é um valor inteiro válido";
        QTest::newRow("a password too long for its column") << "ftp.sede" << "21" << QString(150, u'x')
                                                            << "A SENHA É LONGA DEMAIS PARA SER GRAVADA";
        QTest::newRow("a server name the database cannot hold") << "ftp≤sede" << "21" << "x" << "≤";
    }
    void refusedSaves()
    {
        QFETCH(QString, server);
        QFETCH(QString, port);
        QFETCH(QString, password);
        QFETCH(QString, message);
        TestDb db;
        const QString sealed = SecretBox::forSaving().protect(QStringLiteral("antes"));
        storeRow(db, sealed);
        try {
            ConRemStore(db.dm().KalmetQuibTransFB()).save(server, port, QStringLiteral("outro"), password);
            QFAIL("saved");
        } catch (const DbError& e) {
            QVERIFY2(e.display().contains(message), qPrintable(e.display()));
        }
        QCOMPARE(storedSenha(db), sealed);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select USUARIO from CONREM where CODIGO = 1")).toString(),
                 QStringLiteral("agencia"));
        // the longest password that fits is stored
        ConRemStore(db.dm().KalmetQuibTransFB()).save(QStringLiteral("ftp.sede"), QStringLiteral("21"), QStringLiteral("a"), QString(142, u'x'));
        QCOMPARE(ConRemStore(db.dm().KalmetQuibTransFB()).load().password, QString(142, u'x'));
    }

    // "FtpHost.ini" holds the server's name and nothing else of the account.
    void ftpHostFileHoldsTheServerOnly()
    {
        TestDb db;
        QVERIFY(ConRemStore::writeFtpHostFile(QStringLiteral(" ftp.sede.com.br ")));
        QFile f(ConRemStore::ftpHostFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("ftp.sede.com.br\r\n"));
        QCOMPARE(QFileInfo(f).absolutePath(), QFileInfo(db.root()).absoluteFilePath());
    }
};

KQ_REGISTER_TEST(TestConRemStore, "test_conrem_store");
#include "test_conrem_store.moc"
