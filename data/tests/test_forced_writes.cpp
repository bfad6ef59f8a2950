// Every database the program works with writes through to the disk (forced writes), whatever
// state the file was found in: made by a set-up cut short, copied or restored from one without.
#include "data/dm_tab.h"
#include "data/firebird.h"
#include "data/schema_upgrade.h"
#include "testsupport/db_header.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kqtest::headerAttributes;

class TestForcedWrites : public QObject {
    Q_OBJECT
private slots:
    void databaseFoundWithoutForcedWritesIsSwitchedOnWhenOpened_data()
    {
        QTest::addColumn<int>("db");
        QTest::newRow("main") << int(DbId::Main);
        QTest::newRow("transfer") << int(DbId::Trans);
        QTest::newRow("local") << int(DbId::Local);
    }

    void databaseFoundWithoutForcedWritesIsSwitchedOnWhenOpened()
    {
        QFETCH(int, db);
        const DbId id = DbId(db);
        TestDb t(TestDb::Options{false, false});
        Firebird::setSwitchOnForcedWrites(true); // the program's rule, which the fixture turns off
        Firebird::setForcedWrites(t.file(id), Firebird::user(), Firebird::password(), false);
        QCOMPARE(headerAttributes(t.file(id)), QString());
        t.reopen();
        QCOMPARE(Firebird::forcedWrites(t.dm().db(id)), std::optional<bool>(true));
        t.exec(id, "insert into " + QString(id == DbId::Local ? "PARRAMETRO (CODIGO, PARAMETRO) values (7, 'X')"
                                            : id == DbId::Main ? "GRUCLI (CODIGO, DESCRICAO) values (7, 'X')"
                                                               : "COR (CODIGO, DESCRICAO) values (7, 'X')"));
        t.close();
        QVERIFY(headerAttributes(t.file(id)).contains("force write"));
    }

    void deliveredFileAppearsWholeWithForcedWrites()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("KALMETQUIB.FDB");
        // what a set-up cut short while it made the tables left
        QFile left(file + ".criando");
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write("meia base");
        left.close();
        DatabaseSetup::createDelivered(file, DbId::Main);
        QVERIFY(!QFile::exists(file + ".criando"));
        QVERIFY(headerAttributes(file).contains("force write"));
        Firebird::setSwitchOnForcedWrites(false); // the set-up itself ends with them on
        TDMTab dm;
        dm.setDatabase(DbId::Main, file);
        dm.connect(DbId::Main);
        QVERIFY(SchemaUpgrade::tableExists(dm.db(DbId::Main), "CAPPED"));
        dm.disconnectAll();
    }
};

KQ_REGISTER_TEST(TestForcedWrites, "test_forced_writes");
#include "test_forced_writes.moc"
