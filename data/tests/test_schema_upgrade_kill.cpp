// The first start of a new version on an installation with the delivered tables only, its process
// killed at each point where a power cut may end it: the next start ends with the whole schema,
// CONCOP's row and one history row per order item.
#include "data/db_error.h"
#include "data/schema_catalogue.h"
#include "data/schema_upgrade.h"
#include "data/shared_query.h"
#include "testsupport/child_kill.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QDate>
#include <QRandomGenerator>
#include <QThread>
#include <QSqlQuery>
#include <QtTest>

#include <cstdio>

namespace {
const char* const kRoot = "KQ_UPGRADE_KILL_ROOT";
const char* const kAt = "KQ_UPGRADE_KILL_AT";

// Orders with items, an item whose order has no header among them.
void seedOrders(TestDb& db)
{
    for (int order = 1; order <= 3; ++order) {
        db.exec(DbId::Main, "insert into CAPPED (PEDIDO, CODIGOCLIENTE, DATAPEDIDO) values (:P, :C, :D)",
                {{":P", order}, {":C", 10 + order}, {":D", QDate(2026, 3, order)}});
        for (int item = 1; item <= 4; ++item)
            db.exec(DbId::Main,
                    "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, VALORDIGITADO) "
                    "values (:P, 1, 1, :I, 'AZUL', 1, :I, :Pr, :Q, :V)",
                    {{":P", order}, {":I", item}, {":Pr", QString("P%1-%2").arg(order).arg(item)}, {":Q", item * 2},
                     {":V", 10.25 * item}});
        if (order == 2)
            db.exec(DbId::Main,
                    "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, VALORDIGITADO) "
                    "values (99, 1, 1, 1, 'X', 1, 1, 'SEM', 1, 1)");
    }
}

// The history an item-by-item build writes: each item numbered by its place in the item query,
// with its order's customer and date; an item whose order has no header is left out.
QStringList expectedHistory(TestDb& db)
{
    QMap<int, QPair<QString, QString>> heads;
    QSqlQuery h = Sql::exec(db.dm().db(DbId::Main), "select PEDIDO, CODIGOCLIENTE, DATAPEDIDO from CAPPED");
    while (h.next())
        heads.insert(h.value(0).toInt(), {h.value(1).toString(), h.value(2).toString()});
    QStringList out;
    QSqlQuery i = Sql::exec(db.dm().db(DbId::Main), "select PEDIDO, PRODUTO, ITEM, VALORDIGITADO, QTDTOTAL from IMPPED");
    int counter = 0;
    while (i.next()) {
        ++counter;
        const auto head = heads.constFind(i.value(0).toInt());
        if (head == heads.cend())
            continue;
        out << QString::number(counter) << head->first << i.value(1).toString() << i.value(0).toString()
            << i.value(2).toString() << head->second << i.value(3).toString() << i.value(4).toString();
    }
    return out;
}

// What the schema lacks of its declared tables, columns and indexes.
QStringList missingFromSchema(TestDb& db)
{
    QStringList missing;
    for (DbId id : {DbId::Main, DbId::Trans, DbId::Local}) {
        QSet<QString> columns, indexes;
        QSqlQuery c = Sql::exec(db.dm().db(id), "select trim(RDB$RELATION_NAME) || '.' || trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS");
        while (c.next())
            columns.insert(c.value(0).toString().toUpper());
        QSqlQuery i = Sql::exec(db.dm().db(id), "select trim(RDB$INDEX_NAME) from RDB$INDICES");
        while (i.next())
            indexes.insert(i.value(0).toString().toUpper());
        for (const TableDef* t : SchemaCatalogue::builtIn().tables(id)) {
            if (t->origin == Origin::Window)
                continue;
            for (const ColumnDef& col : t->columns)
                if (!columns.contains(t->name.toUpper() + u'.' + col.name.toUpper()))
                    missing << t->name + u'.' + col.name;
            for (const IndexDef& ix : t->indexes)
                if (!indexes.contains(ix.name.toUpper()))
                    missing << ix.name;
        }
    }
    return missing;
}
}

class TestSchemaUpgradeKill : public QObject {
    Q_OBJECT
    // How long a first start on the fixture takes here, from its process's start: the random
    // kills fall inside it. Measured once, on a copy of its own.
    static int wholeStartMs()
    {
        static int ms = 0;
        if (ms == 0) {
            TestDb db(TestDb::Options{true, true});
            seedOrders(db);
            db.close();
            ms = kqtest::millisecondsUntil({QStringLiteral("schema_upgrade_kill_child")},
                                           {{QString::fromLatin1(kRoot), db.root()}}, "ended\n");
            qInfo("a whole first start takes %d ms", ms);
        }
        return ms;
    }

private slots:
    void killedFirstStartEndsWholeAtTheNext_data()
    {
        QTest::addColumn<QString>("point");
        for (const QString& table : SchemaUpgrade::upgradeTables()) {
            const TableDef* t = SchemaCatalogue::builtIn().table(table);
            QVERIFY(t);
            QTest::newRow(qPrintable(table)) << table.toUpper();
            if (!t->indexes.isEmpty() || table == u"HISCLI" || table == u"CONCOP")
                QTest::newRow(qPrintable(table + " INDEXES")) << table.toUpper() + " INDEXES";
        }
        QTest::newRow("HISCLI ROWS") << QString("HISCLI ROWS");
        QTest::newRow("CONCOP ROWS") << QString("CONCOP ROWS");
        // and at random times, inside the engine's own steps (a commit half-written)
        for (int run = 1; run <= 6; ++run)
            QTest::newRow(qPrintable(QString("timed %1").arg(run))) << QString();
    }

    void killedFirstStartEndsWholeAtTheNext()
    {
        QFETCH(QString, point);
        TestDb db(TestDb::Options{true, true});
        seedOrders(db);
        const QStringList history = expectedHistory(db);
        QCOMPARE(history.size(), 12 * 8);
        db.close();

        const bool timed = point.isEmpty();
        const int delay = timed ? int(QRandomGenerator::global()->bounded(1, wholeStartMs() + 2)) : 0;
        const QString failed = kqtest::runAndKill({QStringLiteral("schema_upgrade_kill_child")},
                                                  {{QString::fromLatin1(kRoot), db.root()}, {QString::fromLatin1(kAt), point}},
                                                  timed ? "started\n" : "stopped\n", [&] {
                                                      if (timed)
                                                          QThread::msleep(delay);
                                                  });
        if (timed)
            qInfo("killed %d ms into the start", delay);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        db.reopen();
        QStringList notices;
        SchemaUpgrade next(db.dm());
        next.notify = [&](const QString& t) { notices << t; };
        try {
            next.run();
        } catch (const DbError& e) {
            QFAIL(qPrintable("the next start stops: " + e.message() + " - " + e.detail()));
        }
        QCOMPARE(missingFromSchema(db), QStringList());
        QCOMPARE(db.values(DbId::Main, "select CODIGO, DATACOPIA from CONCOP"),
                 (QStringList{"1", QDate::currentDate().toString(Qt::ISODate)}));
        QCOMPARE(db.values(DbId::Main, "select ID, CODCLI, CODPRO, PEDIDO, ITEM, DATAPEDIDO, VALORDIGITADO, QUANTIDADE "
                                       "from HISCLI order by ID"),
                 history);
        // the history is said by the start that writes it: the next one when the kill came before its commit
        const QStringList order = SchemaUpgrade::upgradeTables().join(u',').toUpper().split(u',');
        const bool killedBeforeHistory = order.indexOf(point.section(u' ', 0, 0)) <= order.indexOf("HISCLI");
        if (!timed)
            QCOMPARE(notices.contains("VOU CRIAR O HISTÓRICO"), killedBeforeHistory);

        // and the start after that executes nothing
        const SchemaUpgrade::Report again = SchemaUpgrade(db.dm()).run();
        QVERIFY(again.createdTables.isEmpty());
        QVERIFY(again.addedColumns.isEmpty());
        QVERIFY(again.createdIndexes.isEmpty());
        QCOMPARE(again.historyRows, -1);
    }
};

// The child: the first start on the parent's files, stopped at the parent's point until killed.
class SchemaUpgradeKillChild : public QObject {
    Q_OBJECT
private slots:
    void upgradeUntilKilled()
    {
        const QString root = qEnvironmentVariable(kRoot);
        if (root.isEmpty())
            QSKIP("runs only as the child of killedFirstStartEndsWholeAtTheNext");
        const QString at = qEnvironmentVariable(kAt);
        TDMTab dm;
        TestDb::connectTo(dm, root);
        SchemaUpgrade up(dm);
        up.atPoint = [&](const QString& point) {
            if (point == at)
                kqtest::sayAndWaitToBeKilled();
        };
        kqtest::say("started");
        up.run();
        kqtest::say("ended");
        if (at.isEmpty())
            std::getchar();
        std::fprintf(stderr, "the upgrade ended without reaching %s\n", qPrintable(at));
    }
};

KQ_REGISTER_TEST(TestSchemaUpgradeKill, "test_schema_upgrade_kill");
KQ_REGISTER_TEST(SchemaUpgradeKillChild, "schema_upgrade_kill_child");
#include "test_schema_upgrade_kill.moc"
