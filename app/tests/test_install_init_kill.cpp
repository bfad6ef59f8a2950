// The installation aid killed while it makes the databases (a power cut, a closed terminal): run
// again, it leaves three whole databases that write through to the disk.
#include "app/install_init.h"
#include "data/dm_tab.h"
#include "data/firebird.h"
#include "data/schema_catalogue.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "testsupport/child_kill.h"
#include "testsupport/db_header.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace {
const char* const kRoot = "KQ_INIT_KILL_ROOT";
const char* const kWork = "KQ_INIT_KILL_WORK";
}

class TestInstallInitKill : public QObject {
    Q_OBJECT
    // How long a whole set-up takes here, from its process's start: the kills fall inside it.
    static int wholeInitMs()
    {
        static int ms = 0;
        if (ms == 0) {
            QTemporaryDir root, work;
            ms = kqtest::millisecondsUntil({QStringLiteral("install_init_kill_child")},
                                           {{QString::fromLatin1(kRoot), root.path()}, {QString::fromLatin1(kWork), work.path()}},
                                           "ended\n");
            qInfo("a whole set-up takes %d ms", ms);
        }
        return ms;
    }

private slots:
    void killedInitEndsWholeWhenRunAgain_data()
    {
        QTest::addColumn<int>("run");
        for (int run = 1; run <= 6; ++run)
            QTest::newRow(qPrintable(QString("kill %1").arg(run))) << run;
    }

    void killedInitEndsWholeWhenRunAgain()
    {
        // the program's rule (a database fixture elsewhere in the process may have turned it off)
        Firebird::setSwitchOnForcedWrites(true);
        const int delay = int(QRandomGenerator::global()->bounded(1, wholeInitMs() + 2));
        QTemporaryDir root, work;
        const QString failed = kqtest::runAndKill({QStringLiteral("install_init_kill_child")},
                                                  {{QString::fromLatin1(kRoot), root.path()}, {QString::fromLatin1(kWork), work.path()}},
                                                  "started\n", [&] { QThread::msleep(ulong(delay)); });
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        qInfo("killed %d ms into the set-up", delay);

        qputenv("KALUMETQUIB_ROOT", root.path().toUtf8());
        QCOMPARE(runInstallInit(work.path()), QString());
        const QString dir = root.path() + QStringLiteral("/DadosFB/");
        QCOMPARE(QDir(dir).entryList({QStringLiteral("*.criando")}, QDir::Files), QStringList());
        {
            TDMTab dm;
            dm.setDatabase(DbId::Main, dir + QLatin1String(TDMTab::kMainFile));
            dm.setDatabase(DbId::Trans, dir + QLatin1String(TDMTab::kTransFile));
            dm.setDatabase(DbId::Local, dir + QLatin1String(TDMTab::kLocalFile));
            // the header as the files were left, before a connection of this process sees them
            for (DbId id : {DbId::Main, DbId::Trans, DbId::Local})
                QVERIFY2(kqtest::headerAttributes(dm.databasePath(id)).contains(QLatin1String("force write")),
                         qPrintable(dm.databasePath(id)));
            dm.connectAll();
            for (const TableDef& t : SchemaCatalogue::builtIn().all())
                if (t.origin != Origin::Window)
                    QVERIFY2(SchemaUpgrade::tableExists(dm.db(t.db), t.name), qPrintable(t.name));
            QCOMPARE(Sql::scalar(dm.db(DbId::Main), QStringLiteral("select count(*) from CONCOP")).toInt(), 1);
            QCOMPARE(Sql::scalar(dm.db(DbId::Local), QStringLiteral("select count(*) from PARRAMETRO where CODIGO = 1")).toInt(), 1);
            dm.disconnectAll();
        }
        qunsetenv("KALUMETQUIB_ROOT");
    }
};

// The child: the set-up on the parent's folders, until it is killed.
class InstallInitKillChild : public QObject {
    Q_OBJECT
private slots:
    void initUntilKilled()
    {
        const QString root = qEnvironmentVariable(kRoot);
        if (root.isEmpty())
            QSKIP("runs only as the child of killedInitEndsWholeWhenRunAgain");
        qputenv("KALUMETQUIB_ROOT", root.toUtf8());
        kqtest::say("started");
        const QString failed = runInstallInit(qEnvironmentVariable(kWork));
        if (!failed.isEmpty())
            std::fprintf(stderr, "the set-up failed: %s\n", qPrintable(failed));
        kqtest::say("ended");
        std::getchar();
    }
};

KQ_REGISTER_TEST(TestInstallInitKill, "test_install_init_kill");
KQ_REGISTER_TEST(InstallInitKillChild, "install_init_kill_child");
#include "test_install_init_kill.moc"
