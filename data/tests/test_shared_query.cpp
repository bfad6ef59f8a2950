#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

// A shared query runs its statement again, without preparing it, only where the driver lets
// that be sound: within the guarded transaction it was prepared in.
class TestSharedQuery : public QObject {
    Q_OBJECT
    static QString codes(SharedQuery& q)
    {
        QStringList out;
        for (bool ok = q.first(); ok; ok = q.next())
            out << q.text(QStringLiteral("CODIGO"));
        return out.join(u',');
    }
    static void rename(SharedQuery& q, int code, const QString& name)
    {
        q.exec(QStringLiteral("update GRUCLI set DESCRICAO = :D where CODIGO = :C"),
               {{QStringLiteral("C"), code}, {QStringLiteral("D"), name}});
    }
    static const QString& byCodeOrName()
    {
        static const QString sql = QStringLiteral(
            "select CODIGO from GRUCLI where CODIGO = :C or DESCRICAO = :D order by CODIGO");
        return sql;
    }

private slots:
    // Inside a transaction: the same statement, no value of one use left in the next, the
    // transaction's own rows seen, and its end (commit or rollback) honoured.
    void runsAgainWithinItsTransaction()
    {
        TestDb db;
        db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (3, 'TRES')"));
        QSqlDatabase main = db.dm().db(DbId::Main);
        SharedQuery& q = db.dm().Q(QStringLiteral("QCli"));
        {
            TxGuard tx(main);
            q.open(byCodeOrName(), {{QStringLiteral("C"), 1}, {QStringLiteral("D"), QStringLiteral("TRES")}});
            QCOMPARE(codes(q), QStringLiteral("3"));
            const QSqlResult* prepared = q.raw().result();
            Sql::exec(tx.db(), QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (2, 'DOIS')"));
            // :D left unbound is null, not the last use's 'TRES'
            q.open(byCodeOrName(), {{QStringLiteral("C"), 2}});
            QCOMPARE(q.raw().result(), prepared);
            QCOMPARE(codes(q), QStringLiteral("2"));
            // another text in between, then the first one again
            rename(q, 3, QStringLiteral("TERCEIRO"));
            rename(q, 2, QStringLiteral("SEGUNDO"));
            q.open(byCodeOrName(), {{QStringLiteral("D"), QStringLiteral("TERCEIRO")}});
            QCOMPARE(codes(q), QStringLiteral("3"));
            q.close();
            tx.commit();
        }
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DESCRICAO from GRUCLI where CODIGO = 2")).toString(),
                 QStringLiteral("SEGUNDO"));
        {
            // the next transaction prepares anew and its rollback takes back what ran in it
            TxGuard tx(main);
            rename(q, 2, QStringLiteral("DESFEITO"));
            rename(q, 3, QStringLiteral("DESFEITO"));
            q.open(byCodeOrName(), {{QStringLiteral("D"), QStringLiteral("DESFEITO")}});
            QCOMPARE(codes(q), QStringLiteral("2,3"));
        }
        q.open(byCodeOrName(), {{QStringLiteral("D"), QStringLiteral("DESFEITO")}});
        QCOMPARE(codes(q), QString());
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from GRUCLI where DESCRICAO = 'DESFEITO'")).toInt(), 0);
        q.close();
    }

    // Outside a transaction every use reads what is stored now, also what another connection
    // stored since the last use.
    void readsFreshOutsideTransactions()
    {
        TestDb db;
        SharedQuery& q = db.dm().Q(QStringLiteral("QCli"));
        const QString count = QStringLiteral("select count(*) as N from GRUCLI");
        q.open(count);
        QCOMPARE(q.integer(QStringLiteral("N")), 0);
        q.close();
        {
            QSqlDatabase other = QSqlDatabase::cloneDatabase(db.dm().db(DbId::Main), QStringLiteral("test_shared_query_other"));
            QVERIFY(other.open());
            Sql::exec(other, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'UM')"));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("test_shared_query_other"));
        q.open(count);
        QCOMPARE(q.integer(QStringLiteral("N")), 1);
        q.close();
    }

    static void storeFromAnotherConnection(TestDb& db, int code)
    {
        {
            QSqlDatabase other = QSqlDatabase::cloneDatabase(db.dm().db(DbId::Main), QStringLiteral("test_shared_query_other"));
            QVERIFY(other.open());
            Sql::exec(other, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (:C, 'OUTRO')"), {{QStringLiteral("C"), code}});
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("test_shared_query_other"));
    }

    // A read guard: one snapshot while it is in force, each statement prepared once, and a
    // result opened in it still whole after it ends (only its first row had been fetched);
    // then no transaction of its own is left on the connection.
    void readGuardKeepsOneSnapshotAndWholeResults()
    {
        TestDb db;
        for (int c = 1; c <= 40; ++c)
            db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (:C, 'G')"), {{QStringLiteral("C"), c}});
        QSqlDatabase main = db.dm().db(DbId::Main);
        SharedQuery& all = db.dm().Q(QStringLiteral("QCli"));
        SharedQuery& one = db.dm().Q(QStringLiteral("QRep"));
        const QString list = QStringLiteral("select CODIGO from GRUCLI order by CODIGO");
        {
            ReadGuard reads({main, db.dm().db(DbId::Trans)});
            all.open(list);
            QCOMPARE(all.text(QStringLiteral("CODIGO")), QStringLiteral("1"));
            storeFromAnotherConnection(db, 41);
            SharedQuery& count = db.dm().Q(QStringLiteral("QCliNotFisEle"));
            count.open(QStringLiteral("select count(*) as N from GRUCLI"));
            QCOMPARE(count.integer(QStringLiteral("N")), 40);
            const QSqlResult* prepared = count.raw().result();
            count.open(QStringLiteral("select count(*) as N from GRUCLI"));
            QCOMPARE(count.raw().result(), prepared);
            one.open(QStringLiteral("select CODIGO from REPRES"));
            QVERIFY(!one.hasRow());
        }
        QCOMPARE(all.text(QStringLiteral("CODIGO")), QStringLiteral("1"));
        QStringList expected;
        for (int c = 1; c <= 40; ++c)
            expected << QString::number(c);
        QCOMPARE(codes(all), expected.join(u','));
        // the connection is free for the next save, and a new read sees what was stored
        {
            TxGuard tx(main);
            tx.commit();
        }
        all.open(QStringLiteral("select count(*) as N from GRUCLI"));
        QCOMPARE(all.integer(QStringLiteral("N")), 41);
        all.close();
        one.close();
    }

    // A caller's own transaction is read through and left in force: its uncommitted rows are
    // seen, and its rollback still takes them back.
    void readGuardReadsThroughTheCallersTransaction()
    {
        TestDb db;
        QSqlDatabase main = db.dm().db(DbId::Main);
        SharedQuery& q = db.dm().Q(QStringLiteral("QCli"));
        QVERIFY(main.transaction());
        Sql::exec(main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (7, 'SETE')"));
        {
            ReadGuard reads({main});
            q.open(QStringLiteral("select count(*) as N from GRUCLI"));
            QCOMPARE(q.integer(QStringLiteral("N")), 1);
        }
        q.close();
        QVERIFY(main.rollback());
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from GRUCLI")).toInt(), 0);
    }

    // A failed prepare, open or statement says a Portuguese sentence that names no query,
    // table or column; the engine's words stay in the detail for the log, the query's name goes
    // to the log.
    void failureNamesNothingInternal_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("sentence");
        const QString read = QStringLiteral("NÃO FOI POSSÍVEL LER OS DADOS");
        QTest::newRow("prepare") << "select * from GRUCLI_NAO_HA" << true << read;
        QTest::newRow("open") << "select * from GRUCLI where DESCRICAO = :D" << true << read;
        QTest::newRow("statement") << "update GRUCLI set DESCRICAO = :D" << false
                                   << QStringLiteral("NÃO FOI POSSÍVEL GRAVAR OS DADOS");
    }
    void failureNamesNothingInternal()
    {
        QFETCH(QString, sql);
        QFETCH(bool, select);
        QFETCH(QString, sentence);
        TestDb db;
        db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'UM')"));
        SharedQuery& q = db.dm().Q(QStringLiteral("QGruCli"));
        const QVariantMap tooLong{{QStringLiteral("D"), QString(300, u'X')}};
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QGruCli")));
        try {
            if (select)
                q.open(sql, tooLong);
            else
                q.exec(sql, tooLong);
            QFAIL("the statement ran");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), sentence);
            QVERIFY(!e.detail().isEmpty());
        }
    }

    // A statement kept from a transaction is not run on a re-attached connection.
    void preparesAgainAfterReattaching()
    {
        TestDb db;
        db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (1, 'UM')"));
        SharedQuery& q = db.dm().Q(QStringLiteral("QCli"));
        for (int round = 0; round < 2; ++round) {
            TxGuard tx(db.dm().db(DbId::Main));
            q.open(byCodeOrName(), {{QStringLiteral("C"), 1}});
            QCOMPARE(codes(q), QStringLiteral("1"));
            q.close();
            tx.commit();
            db.dm().disconnect(DbId::Main);
            db.dm().connect(DbId::Main);
        }
    }
};

KQ_REGISTER_TEST(TestSharedQuery, "test_shared_query");
#include "test_shared_query.moc"
