// A grid's model over a shared query: reading its cells never moves the query off the row the
// windows read, not even a cell of a row the query lost when it was read again.
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/lookup_list_model.h"

#include <QtTest>

class TestSharedQueryModel : public QObject {
    Q_OBJECT
private slots:
    void cellsLeaveTheQueryOnItsRow_data();
    void cellsLeaveTheQueryOnItsRow();
};

void TestSharedQueryModel::cellsLeaveTheQueryOnItsRow_data()
{
    QTest::addColumn<int>("row"); // the cell read
    QTest::newRow("a row it has") << 0;
    QTest::newRow("a row it lost") << 1;
}

void TestSharedQueryModel::cellsLeaveTheQueryOnItsRow()
{
    QFETCH(int, row);
    TestDb db;
    for (int c : {1, 2})
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (:C, :N)"),
                {{QStringLiteral(":C"), c}, {QStringLiteral(":N"), QStringLiteral("FABRICA %1").arg(c)}});
    SharedQuery& q = db.dm().Q(QStringLiteral("QRep"));
    q.open(QStringLiteral("select CODIGO, NOME from REPRES order by CODIGO"));
    SharedQueryModel model(q, {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 0},
                               {QStringLiteral("NOME"), QStringLiteral("Nome"), 0}});
    QCOMPARE(model.rowCount(), 2);
    // read again with one row, as a look-up leaves its choice, before the grid is told
    q.open(QStringLiteral("select CODIGO, NOME from REPRES where CODIGO = 2"));
    QVERIFY(q.hasRow());
    model.data(model.index(row, 1));
    QCOMPARE(q.rowIndex(), 0);
    QCOMPARE(q.text(QStringLiteral("NOME")), QStringLiteral("FABRICA 2"));
    QCOMPARE(q.record().value(QStringLiteral("NOME")).toString(), QStringLiteral("FABRICA 2"));
}

KQ_REGISTER_TEST(TestSharedQueryModel, "test_shared_query_model");
#include "test_shared_query_model.moc"
