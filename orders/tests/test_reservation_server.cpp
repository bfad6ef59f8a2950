// Two workstations reserving document numbers at once through one Firebird server: the same
// test program runs twice as child processes, each holding its numbers in the shared register.
// Orders, warranty claims and bonuses are numbered from their register; quotes from their highest header, each workstation
// storing the header of every number it holds as the entry window does.
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "orders/store/document_numbers.h"
#include "testsupport/stations.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr int kPerProcess = 200;
const char* kChildEnv = "KQ_RESERVATION_CHILD";

const SalesDocumentKind& kindNamed(const QString& name)
{
    if (name == QLatin1String("quote"))
        return SalesDocumentKind::quote();
    if (name == QLatin1String("bonus"))
        return SalesDocumentKind::bonus();
    return name == QLatin1String("warranty") ? SalesDocumentKind::warranty() : SalesDocumentKind::order();
}
}

class TestReservationServer : public QObject {
    Q_OBJECT
private slots:
    // The child's part: reserve kPerProcess numbers (each reservation kept) and write them out.
    void childReserves()
    {
        if (qEnvironmentVariableIsEmpty(kChildEnv))
            QSKIP("runs only as a child of twoWorkstations");
        const QStringList args = qEnvironmentVariable(kChildEnv).split(u'|');
        const SalesDocumentKind& kind = kindNamed(args[3]);
        const bool storesHeaders = kind.base == SalesDocumentKind::Base::HighestHeader;
        TDMTab dm;
        dm.setDatabase(DbId::Main, args[0]);
        dm.setDatabase(DbId::Trans, args[1]);
        dm.connect(DbId::Main);
        dm.connect(DbId::Trans);
        QStringList out;
        for (int i = 0; i < kPerProcess; ++i) {
            DocumentNumbers numbers(dm, kind);
            try {
                const int n = numbers.reserve();
                out << QString::number(n);
                // the header saved under it: refused if the number was another's
                if (storesHeaders)
                    Sql::exec(dm.db(kind.headerDatabase), QStringLiteral("insert into %1 (PEDIDO) values (:P)").arg(kind.headerTable),
                              {{QStringLiteral(":P"), n}});
            } catch (const DbError& e) {
                QFAIL(qPrintable(e.display()));
            }
            numbers.headerStored(); // keep it held
        }
        QFile f(args[2]);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(out.join(u'\n').toUtf8());
        dm.disconnectAll();
    }

    void twoWorkstations_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("orders") << QStringLiteral("order");
        QTest::newRow("quotes") << QStringLiteral("quote");
        QTest::newRow("warranties") << QStringLiteral("warranty");
        QTest::newRow("bonuses") << QStringLiteral("bonus");
    }
    void twoWorkstations()
    {
        if (!qEnvironmentVariableIsEmpty(kChildEnv))
            QSKIP("child");
        QFETCH(QString, kind);
        const SalesDocumentKind& k = kindNamed(kind);
        kqtest::stations::ServerFiles files;
        QString why;
        QVERIFY2(files.start(&why, {.files = {DbId::Main, DbId::Trans}, .upgrade = false, .folder = QStringLiteral("DadosFB")}),
                 qPrintable(why));

        // headers stored above the register's base, scattered and in runs
        QSet<int> stored;
        {
            TDMTab dm;
            files.connect(dm);
            Sql::exec(dm.db(k.numberDatabase), QStringLiteral("insert into %1 (PEDIDO) values (100)").arg(k.numberTable));
            for (int n = 101; n < 700; n += (n % 5 == 0 ? 1 : 7))
                stored.insert(n);
            for (int n : stored)
                Sql::exec(dm.db(k.headerDatabase), QStringLiteral("insert into %1 (PEDIDO) values (:P)").arg(k.headerTable),
                          {{QStringLiteral(":P"), n}});
            dm.disconnectAll();
        }

        QList<QProcess*> children;
        QStringList outputs;
        for (int i = 0; i < 2; ++i) {
            auto* p = new QProcess(this);
            const QString out = files.root() + QStringLiteral("/numbers%1.txt").arg(i);
            outputs << out;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kChildEnv),
                       QStringList{files.path(DbId::Main), files.path(DbId::Trans), out, kind}.join(u'|'));
            env.insert(QStringLiteral("KALUMETQUIB_ROOT"), files.root());
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::MergedChannels);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("test_reservation_server"), QStringLiteral("childReserves")});
            children << p;
        }
        for (QProcess* p : children) {
            QVERIFY(p->waitForFinished(240000));
            QVERIFY2(p->exitCode() == 0, p->readAll().constData());
        }

        QSet<int> all;
        int count = 0;
        for (const QString& out : outputs) {
            QFile f(out);
            QVERIFY(f.open(QIODevice::ReadOnly));
            for (const QByteArray& line : f.readAll().split('\n')) {
                all.insert(line.toInt());
                ++count;
            }
        }
        QCOMPARE(count, 2 * kPerProcess);
        QCOMPARE(all.size(), 2 * kPerProcess); // no number handed out twice
        for (int n : all)
            QVERIFY2(!stored.contains(n), qPrintable(QString::number(n)));

        TDMTab dm;
        files.connect(dm);
        QSet<int> registered;
        QSqlQuery q = Sql::exec(dm.db(k.numberDatabase), QStringLiteral("select PEDIDO from %1").arg(k.numberTable));
        while (q.next())
            registered.insert(q.value(0).toInt());
        q.finish();
        for (int n : all)
            QVERIFY(registered.contains(n));
        if (k.base == SalesDocumentKind::Base::HighestHeader) // every header stored, none refused
            QCOMPARE(Sql::scalar(dm.db(k.headerDatabase), QStringLiteral("select count(*) from %1").arg(k.headerTable)).toInt(),
                     int(stored.size()) + 2 * kPerProcess);
        dm.disconnectAll();
        qDeleteAll(children);
        qunsetenv("KALUMETQUIB_ROOT");
    }
};

KQ_REGISTER_TEST(TestReservationServer, "test_reservation_server");
#include "test_reservation_server.moc"
