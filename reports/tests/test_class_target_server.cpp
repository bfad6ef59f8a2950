// Two workstations on one Firebird server: a class target's row held by the other while window
// 152 stores its realised figures. The window says so, changes nothing and answers meanwhile;
// the next press stores them.
#include "window_gathering_fixture.h"

#include "data/db_error.h"
#include "reports/quotas/quota_reports.h"
#include "testsupport/firebird_server.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QProcess>

using namespace reporttests;
using namespace gatheringtest;

namespace {

const QString kUserTables = QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and RDB$VIEW_BLR is null");

// The tables of a closed file opened to every account, as the administrator of a shared
// database does (the test's own account is not their owner).
bool grantEveryone(const QString& file, const QStringList& tables, QString* why)
{
    QString script;
    for (const QString& t : tables)
        script += QStringLiteral("grant all on %1 to public;\n").arg(t.trimmed());
    script += QStringLiteral("commit;\n");
    QProcess p;
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-bail"), file});
    if (!p.waitForStarted(10000))
        return false;
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    *why = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TestClassTargetServer : public QObject {
    Q_OBJECT

private slots:
    void heldElsewhereChangesNothing()
    {
        TestDb db;
        seedBulkOrders(db, 200);
        ClassTargets(db.dm()).save(decemberTarget(), 0);
        db.exec(DbId::Trans, QStringLiteral("update COTACLASSE set QTDMETREAL = 7, VALMETREAL = 7, PERQTDMET = 7, PERVALMET = 7"));
        // the files handed to the server, its account let in: both workstations go through it
        const QStringList mainTables = db.values(DbId::Main, kUserTables), transTables = db.values(DbId::Trans, kUserTables);
        db.close();
        QString why;
        QVERIFY2(grantEveryone(db.file(DbId::Main), mainTables, &why), qPrintable(why));
        QVERIFY2(grantEveryone(db.file(DbId::Trans), transTables, &why), qPrintable(why));
        FirebirdServer server;
        QVERIFY2(server.start(&why), qPrintable(why));
        server.useAccount();
        for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
            db.dm().setDatabase(d, server.path(db.file(d)));
        try {
            db.dm().connectAll();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }

        MessageRecorder rec;
        TRepForDet152 w;
        takeTargetForChange(w);
        QSemaphore holding;
        QThread* other = holdTargetRow(db.dm().KalmetQuibTransFB(), holding);
        other->start();
        holding.acquire();
        const LoopGaps g = measureLoopGaps([&w] { return !w.Busca->isEnabled(); }, [&w] { pressButton(w.Busca); });
        other->wait();
        delete other;
        QVERIFY2(rec.texts().value(0).startsWith(reports::quotas::kStoreFailed), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(rec.texts().size(), 1);
        QCOMPARE(storedRealised(db), (QStringList{"7", "7", "7", "7"}));
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select OBS from COTACLASSE where ID = 1")).toString(), QStringLiteral("OUTRA"));
        QVERIFY(w.Busca->isEnabled());
        QVERIFY2(g.longest < 50, qPrintable(QStringLiteral("%1 ms without a turn").arg(g.longest)));
        // the window usable at once: the next press stores the figures
        rec.clear();
        pressButton(w.Busca);
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(storedRealised(db), (QStringList{"400", "10000", "40", "100"}));
        w.close();
        db.close();
    }
};

KQ_REGISTER_TEST(TestClassTargetServer, "test_class_target_server");
#include "test_class_target_server.moc"
