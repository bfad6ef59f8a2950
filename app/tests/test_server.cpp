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
#include "testsupport/station_test.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QtTest>

// the delivered files made by the test's account, reached through the server; the start-up
// upgrades them
class TestServer : public kqtest::stations::ServerFilesTest {
    Q_OBJECT
public:
    TestServer() : ServerFilesTest({.upgrade = false, .folder = QStringLiteral("DadosFB")}) {}

private slots:
    void startUpThroughServer()
    {
        QStringList lines;
        for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
            lines << files_.path(d);
        QCOMPARE(lines[0], QStringLiteral("localhost/%1:%2/DadosFB/KALMETQUIB_FB.FDB").arg(files_.server().port()).arg(files_.root()));
        const QString arqDir = files_.root() + QStringLiteral("/ArqDir.txt");
        QVERIFY(ArqDir::write(arqDir, lines));

        MessageRecorder rec;
        session() = Session{};
        {
            TDMTab dm;
            StartUp st(dm, session());
            const StartUp::Outcome out = st.run(arqDir);
            QVERIFY2(out.ok, qPrintable(out.message));
            QCOMPARE(dm.databasePath(DbId::Main), lines[0]);
            // the upgrade ran through the server
            QVERIFY(SchemaUpgrade::tableExists(dm.db(DbId::Main), "CONCOP"));
            Sql::exec(dm.db(DbId::Main), "insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'Rede')");
            dm.disconnectAll();
        }
        // a second workstation sees the row
        kqtest::stations::Station other(files_);
        QCOMPARE(other.scalar(DbId::Main, "select DESCRICAO from GRUCLI where CODIGO = 1").toString(), QString("Rede"));
    }

    void wrongPasswordIsAClearFailure()
    {
        AppSettings::setValue(QString::fromLatin1(AppSettings::kDbPassword), "errada");
        TDMTab dm;
        dm.setDatabase(DbId::Main, files_.path(DbId::Main));
        try {
            dm.connect(DbId::Main);
            QFAIL("connected with a wrong password");
        } catch (const DbError& e) {
            QVERIFY(e.message().startsWith("NÃO FOI POSSÍVEL ABRIR O BANCO DE DADOS"));
        }
        files_.server().useAccount();
    }
};

KQ_REGISTER_TEST(TestServer, "test_server");
#include "test_server.moc"
