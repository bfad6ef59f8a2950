#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

// The save guard over a real database: a failed commit must not leave its transaction (and
// the rows it wrote) behind on the server.
class TestTransaction : public QObject {
    Q_OBJECT
private slots:
    void failedCommitReleasesItsRows()
    {
        TestDb db;
        // a commit that the database refuses, on request of the transaction itself
        db.exec(DbId::Main, QStringLiteral("create exception E_RECUSA 'commit recusado'"));
        db.exec(DbId::Main, QStringLiteral(
            "create trigger T_RECUSA on transaction commit as begin "
            "if (rdb$get_context('USER_TRANSACTION', 'RECUSA') = '1') then exception E_RECUSA; end"));
        db.reopen();
        QSqlDatabase main = db.dm().db(DbId::Main);
        try {
            TxGuard tx(main);
            Sql::exec(tx.db(), QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (7, 'SETE')"));
            Sql::exec(tx.db(), QStringLiteral("execute block as begin rdb$set_context('USER_TRANSACTION', 'RECUSA', '1'); end"));
            tx.commit();
            QFAIL("the commit was refused");
        } catch (const DbError& e) {
            QVERIFY(e.display().contains(QStringLiteral("CONFIRMAR")));
        }
        // nothing was stored, and the key the failed transaction wrote is free again
        QCOMPARE(Sql::scalar(main, QStringLiteral("select count(*) from GRUCLI where CODIGO = 7")).toInt(), 0);
        TxGuard again(main);
        Sql::exec(again.db(), QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (7, 'SETE')"));
        again.commit();
        QCOMPARE(Sql::scalar(main, QStringLiteral("select count(*) from GRUCLI where CODIGO = 7")).toInt(), 1);
    }
};

KQ_REGISTER_TEST(TestTransaction, "test_transaction");
#include "test_transaction.moc"
