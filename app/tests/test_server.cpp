// The same start-up against a Firebird server, as several workstations share one database:
// the test starts the distribution's server as a plain process on a free loopback port.
#include "app/startup.h"
#include "data/arq_dir.h"
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/firebird.h"
#include "data/schema_upgrade.h"
#include "data/session.h"
#include "platform/core/app_settings.h"
#include "testsupport/firebird_server.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestServer : public QObject {
    Q_OBJECT
    FirebirdServer server_;
    int port_ = 0;
    QString user_, password_;
    QTemporaryDir root_;

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(server_.start(&why), qPrintable(why));
        port_ = server_.port();
        user_ = server_.user();
        password_ = server_.password();
    }

    void cleanupTestCase() { server_.stop(); }

    void startUpThroughServer()
    {
        qputenv("KALUMETQUIB_ROOT", root_.path().toUtf8());
        AppSettings::setValue(QString::fromLatin1(AppSettings::kDbUser), user_);
        AppSettings::setValue(QString::fromLatin1(AppSettings::kDbPassword), password_);
        // the files are made here (owned by the test's account), then reached through the server
        const QString dir = root_.path() + "/DadosFB";
        QDir().mkpath(dir);
        const QString names[3] = {"KALMETQUIB_FB.FDB", "KALMETQUIBTRANS_FB.FDB", "KALMETQUIBLOCAL_FB.FDB"};
        const DbId ids[3] = {DbId::Main, DbId::Trans, DbId::Local};
        for (int i = 0; i < 3; ++i)
            DatabaseSetup::createDelivered(dir + "/" + names[i], ids[i]);
        QStringList lines;
        for (const QString& n : names)
            lines << QString("localhost/%1:%2/%3").arg(port_).arg(dir, n);
        QVERIFY(ArqDir::write(root_.path() + "/ArqDir.txt", lines));

        MessageRecorder rec;
        session() = Session{};
        {
            TDMTab dm;
            StartUp st(dm, session());
            const StartUp::Outcome out = st.run(root_.path() + "/ArqDir.txt");
            QVERIFY2(out.ok, qPrintable(out.message));
            QCOMPARE(dm.databasePath(DbId::Main), lines[0]);
            // the upgrade ran through the server
            QVERIFY(SchemaUpgrade::tableExists(dm.db(DbId::Main), "CONCOP"));
            Sql::exec(dm.db(DbId::Main), "insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'Rede')");
            dm.disconnectAll();
        }
        // a second workstation sees the row
        TDMTab other;
        other.setDatabase(DbId::Main, lines[0]);
        other.connect(DbId::Main);
        QCOMPARE(Sql::scalar(other.db(DbId::Main), "select DESCRICAO from GRUCLI where CODIGO = 1").toString(),
                 QString("Rede"));
        other.disconnectAll();
        qunsetenv("KALUMETQUIB_ROOT");
    }

    void wrongPasswordIsAClearFailure()
    {
        qputenv("KALUMETQUIB_ROOT", root_.path().toUtf8());
        AppSettings::setValue(QString::fromLatin1(AppSettings::kDbPassword), "errada");
        TDMTab dm;
        dm.setDatabase(DbId::Main, QString("localhost/%1:%2/DadosFB/KALMETQUIB_FB.FDB").arg(port_).arg(root_.path()));
        try {
            dm.connect(DbId::Main);
            QFAIL("connected with a wrong password");
        } catch (const DbError& e) {
            QVERIFY(e.message().startsWith("NÃO FOI POSSÍVEL ABRIR O BANCO DE DADOS"));
        }
        AppSettings::setValue(QString::fromLatin1(AppSettings::kDbPassword), password_);
        qunsetenv("KALUMETQUIB_ROOT");
    }
};

KQ_REGISTER_TEST(TestServer, "test_server");
#include "test_server.moc"
