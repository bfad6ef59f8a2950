#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

// Data modules alive side by side (a second workstation in a test, a benchmark's databases)
// each work on the files they were given, never on another module's connections.
class TestDataModule : public QObject {
    Q_OBJECT
private slots:
    void modulesSideBySideUseTheirOwnFiles()
    {
        TestDb first;
        TestDb second;
        QCOMPARE(DMTab, &first.dm());
        QCOMPARE(first.dm().connectionName(DbId::Main), QStringLiteral("KalmetQuib"));
        for (DbId d : {DbId::Main, DbId::Trans, DbId::Local}) {
            QVERIFY(first.dm().connectionName(d) != second.dm().connectionName(d));
            QCOMPARE(second.dm().db(d).databaseName(), second.file(d));
        }
        second.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'SEGUNDO')"));
        QCOMPARE(first.scalar(DbId::Main, QStringLiteral("select count(*) from GRUCLI")).toInt(), 0);
        QCOMPARE(second.scalar(DbId::Main, QStringLiteral("select DESCRICAO from GRUCLI")).toString(),
                 QStringLiteral("SEGUNDO"));
        // a shared query follows its own module's connection
        SharedQuery& q = second.dm().Q(QStringLiteral("QCli"));
        q.open(QStringLiteral("select count(*) as N from GRUCLI"));
        QCOMPARE(q.integer(QStringLiteral("N")), 1);
        q.close();
    }

    void connectingAnOpenConnectionElsewhereIsRefused()
    {
        TestDb db;
        TestDb other;
        db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'PRIMEIRO')"));
        TDMTab& dm = db.dm();
        // again on the same file: nothing to do
        dm.connect(DbId::Main);
        QVERIFY(dm.isConnected(DbId::Main));
        dm.setDatabase(DbId::Main, other.file(DbId::Main));
        try {
            dm.connect(DbId::Main);
            QFAIL("an open connection was taken for another file");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("JÁ ESTÁ ABERTA")), qPrintable(e.message()));
        }
        // still on its first file
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DESCRICAO from GRUCLI")).toString(),
                 QStringLiteral("PRIMEIRO"));
        dm.disconnect(DbId::Main);
        dm.connect(DbId::Main);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from GRUCLI")).toInt(), 0);
    }
};

KQ_REGISTER_TEST(TestDataModule, "test_data_module");
#include "test_data_module.moc"
