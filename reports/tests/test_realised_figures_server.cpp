// Two workstations on one Firebird server: a row of realised figures held by the other while a
// window stores them, for a class target (window 152) and a seller's quota year (156). The
// window says the figures could not be stored, changes none of them and answers meanwhile; the
// next press stores them.
#include "window_gathering_fixture.h"
#include "frame_part.h"

#include "commission_fixture.h"
#include "quota_fixture.h"

#include "data/db_error.h"
#include "reports/quotas/quota_reports.h"
#include "reports/quotas/seller_quota_performance_156.h"
#include "testsupport/firebird_server.h"
#include "testsupport/other_workstation.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QProcess>
#include <QSemaphore>
#include <QThread>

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

// The seeded files handed to a server of the test's own: the session (DMTab) and every
// workstation after it reach them through the server.
bool throughServer(TestDb& db, FirebirdServer& server, QString* why)
{
    const QStringList mainTables = db.values(DbId::Main, kUserTables), transTables = db.values(DbId::Trans, kUserTables);
    db.close();
    if (!grantEveryone(db.file(DbId::Main), mainTables, why) || !grantEveryone(db.file(DbId::Trans), transTables, why)
        || !server.start(why))
        return false;
    server.useAccount();
    for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
        db.dm().setDatabase(d, server.path(db.file(d)));
    try {
        db.dm().connectAll();
    } catch (const DbError& e) {
        *why = e.display();
        return false;
    }
    return true;
}

} // namespace

class TestRealisedFiguresServer : public QObject {
    Q_OBJECT

private slots:
    // The target's row changed by the other workstation while 152 stores its figures.
    void classTargetHeldElsewhere()
    {
        TestDb db;
        seedBulkOrders(db, 200);
        ClassTargets(db.dm()).save(decemberTarget(), 0);
        db.exec(DbId::Trans, QStringLiteral("update COTACLASSE set QTDMETREAL = 7, VALMETREAL = 7, PERQTDMET = 7, PERVALMET = 7"));
        FirebirdServer server;
        QString why;
        QVERIFY2(throughServer(db, server, &why), qPrintable(why));

        MessageRecorder rec;
        TRepForDet152 w;
        takeTargetForChange(w);
        QSemaphore holding;
        QThread* other = kqtest::holdRowUntilWaitedOn(db.dm().KalmetQuibTransFB(),
                                                QStringLiteral("update COTACLASSE set OBS = 'OUTRA' where ID = 1"),
                                                holding, QStringLiteral("QTDMETREAL"));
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

    // A month of the seller's year changed by the other workstation while 156 stores the year's
    // figures: none of the months is changed.
    void sellerQuotaHeldElsewhere()
    {
        using namespace commissiontest;
        using namespace quotatest;
        TestDb db;
        agency(db, QStringLiteral("AGENCIA MODELO"));
        company(db, 2, QStringLiteral("ACME"));
        seller(db, 7, QStringLiteral("ZONA SUL"), QStringLiteral("zona.sul@agencia.com"));
        order(db, {.pedido = 1, .date = {2024, 1, 5}, .seller = 7, .valor = 5000, .bordero = 2});
        order(db, {.pedido = 2, .date = {2024, 3, 10}, .seller = 7, .valor = 300, .bordero = 2});
        sellerQuota(db, 1, 2, 7, {2024, 1, 1}, {2024, 1, 31}, 0, 10000);
        sellerQuota(db, 2, 2, 7, {2024, 3, 1}, {2024, 3, 31}, 0, 1000);
        sellerQuota(db, 3, 2, 7, {2024, 12, 1}, {2024, 12, 31}, 0, 800);
        FirebirdServer server;
        QString why;
        QVERIFY2(throughServer(db, server, &why), qPrintable(why));

        MessageRecorder rec;
        TRepForDet156 w;
        w.show();
        w.setFilter(QStringLiteral("seller"), 7, QStringLiteral("ZONA SUL"));
        w.textField(QStringLiteral("Ano"))->setText(QStringLiteral("2024"));
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        QSemaphore holding;
        QThread* other = kqtest::holdRowUntilWaitedOn(db.dm().KalmetQuib(), QStringLiteral("update COTREAVEN set VALFAT = 1 where ID = 3"),
                                                holding, QStringLiteral("COTAVALORREALIZADO"));
        other->start();
        holding.acquire();
        const LoopGaps g = measureLoopGaps([&w] { return w.gathering(); }, [&w] { pressButton(reporttests::frameButton(w, "Executa2")); });
        other->wait();
        delete other;
        QCOMPARE(previews, 0);
        QVERIFY2(rec.texts().value(0).startsWith(reports::quotas::kStoreFailed), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from COTREAVEN where COTAVALORREALIZADO = 7")).toInt(), 3);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select VALFAT from COTREAVEN where ID = 3")).toInt(), 1);
        QVERIFY(reporttests::frameButton(w, "Executa2")->isEnabled());
        QVERIFY2(g.longest < 50, qPrintable(QStringLiteral("%1 ms without a turn").arg(g.longest)));
        rec.clear();
        pressButton(reporttests::frameButton(w, "Executa2"));
        report::setPreviewSink(old);
        QCOMPARE(previews, 1);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select COTAVALORREALIZADO from COTREAVEN where ID = 1")).toDouble(), 5000.0);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select PERVALOR from COTREAVEN where ID = 2")).toDouble(), 30.0);
        w.close();
        db.close();
    }
};

KQ_REGISTER_TEST(TestRealisedFiguresServer, "test_realised_figures_server");
#include "test_realised_figures_server.moc"
