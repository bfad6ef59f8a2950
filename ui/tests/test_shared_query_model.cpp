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
    void readsInStepsAsTheGridScrolls_data();
    void readsInStepsAsTheGridScrolls();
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

void TestSharedQueryModel::readsInStepsAsTheGridScrolls_data()
{
    QTest::addColumn<int>("rows");    // rows of the result
    QTest::addColumn<int>("current"); // the query's current row when the model reads it
    QTest::newRow("fewer rows than a step") << 50 << 0;
    QTest::newRow("several steps") << 300 << 0;
    QTest::newRow("standing beyond the first step") << 300 << 200;
}

// A look-up's model reads its query's result a step at a time: as many rows as a screen or so,
// and at least up to the query's current row; more as the grid asks, until the result ends.
// Every row shows what the query holds, and the query stays on its own row.
void TestSharedQueryModel::readsInStepsAsTheGridScrolls()
{
    QFETCH(int, rows);
    QFETCH(int, current);
    TestDb db;
    for (int c = 1; c <= rows; ++c)
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (:C, :N)"),
                {{QStringLiteral(":C"), c}, {QStringLiteral(":N"), QStringLiteral("FABRICA %1").arg(c)}});
    SharedQuery& q = db.dm().Q(QStringLiteral("QRep"));
    q.open(QStringLiteral("select CODIGO, NOME from REPRES order by CODIGO"));
    QVERIFY(q.seek(current));
    SharedQueryModel model(q, {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 0},
                               {QStringLiteral("NOME"), QStringLiteral("Nome"), 0}});
    model.setReadInSteps(true);
    model.refresh();
    const int first = std::min(rows, std::max(SharedQueryModel::kStep, current + 1));
    QCOMPARE(model.rowCount(), first);
    QCOMPARE(q.rowIndex(), current);
    int steps = 0;
    while (model.canFetchMore({}) && steps++ < rows) {
        const int had = model.rowCount();
        model.fetchMore({});
        QVERIFY(model.rowCount() <= had + SharedQueryModel::kStep);
        QCOMPARE(q.rowIndex(), current);
    }
    QCOMPARE(model.rowCount(), rows);
    for (int r = 0; r < rows; ++r)
        QCOMPARE(model.data(model.index(r, 1)).toString(), QStringLiteral("FABRICA %1").arg(r + 1));
    QCOMPARE(q.rowIndex(), current);
    QCOMPARE(q.text(QStringLiteral("NOME")), QStringLiteral("FABRICA %1").arg(current + 1));
}

KQ_REGISTER_TEST(TestSharedQueryModel, "test_shared_query_model");
#include "test_shared_query_model.moc"
