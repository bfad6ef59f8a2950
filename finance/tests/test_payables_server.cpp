// Two workstations on one Firebird server: both paying the same instalment records one
// payment and tells the second why; entries saved at once from two processes get distinct
// numbers with all their instalments; a header changed while a payment went in keeps it.
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/schema_upgrade.h"
#include "finance/payables/entry_settlement.h"
#include "finance/payables/financial_entries.h"
#include "finance/tests/payables_fixture.h"
#include "testsupport/station_test.h"
#include "testsupport/test_main.h"

#include <QProcess>
#include <QSet>
#include <QtTest>

namespace {
// Two stations each saving entries of twelve instalments in a loop, as a busy office does.
constexpr int kEntriesPerChild = 300;
constexpr int kInstalments = 12;
// Set only by entriesAtOnce for the processes it starts. Its value is "database path|output file",
// and its mere presence makes a run a child: childSaves works then and the other slots skip, while
// in the parent it is the reverse.
const char* kChildEnv = "KQ_PAYABLES_CHILD";
using kqtest::stations::Station;

int scalar(TDMTab& dm, const QString& sql) { return Sql::scalar(dm.KalmetQuib(), sql).toInt(); }
}

class TestPayablesServer : public kqtest::stations::ServerFilesTest {
    Q_OBJECT
public:
    TestPayablesServer()
        : ServerFilesTest({.upgrade = true, .firstRows = false, .localThroughServer = false, .folder = QStringLiteral("DadosFB")})
    {
    }

private:
    QString mainPath() const { return files_.path(DbId::Main); }
    // False in a child, which works on the database its parent named.
    bool startsServer() const override { return qEnvironmentVariableIsEmpty(kChildEnv); }

private slots:
    // The child's part: kEntriesPerChild entries of twelve instalments each, numbers written out.
    void childSaves()
    {
        if (qEnvironmentVariableIsEmpty(kChildEnv))
            QSKIP("runs only as a child of entriesAtOnce");
        // args[0] is the database path and args[1] the file for the numbers. The split is at each
        // '|', so neither path may contain one.
        const QStringList args = qEnvironmentVariable(kChildEnv).split(u'|');
        // Connects by the path handed over and not through this process's own files_, so both
        // children and the parent meet on one database.
        Station w(DbId::Main, args[0]);
        FinancialEntries entries(w.dm);
        QStringList out;
        for (int i = 0; i < kEntriesPerChild; ++i) {
            try {
                out << QString::number(entries.create(payablesfixture::header(QStringLiteral("1200"), QString(), kInstalments)));
            } catch (const DbError& e) {
                // QFAIL leaves the slot before the file is written. The parent sees the failure
                // through the exit code and prints this text from the child's output.
                QFAIL(qPrintable(e.display()));
            }
        }
        QFile f(args[1]);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Joined without a newline at the end: the parent splits on newlines, and an empty last
        // piece would be read as number 0 and counted as one more id.
        f.write(out.join(u'\n').toUtf8());
    }

    void samePaymentTwice()
    {
        if (!qEnvironmentVariableIsEmpty(kChildEnv))
            QSKIP("child");
        Station a(files_), b(files_);
        const int id = FinancialEntries(a.dm).create(payablesfixture::header(QStringLiteral("100"), QStringLiteral("30")));
        // Condition "30" gives one instalment, and the newest ID is the one just created.
        const int item = scalar(a.dm, QStringLiteral("select max(ID) from ItemLanFin"));
        const int before = scalar(a.dm, QStringLiteral("select count(*) from PagFin"));
        // both panels show the instalment open; the first one pays
        QCOMPARE(EntrySettlement(b.dm).checkOpen(id), QString());
        const auto first = EntrySettlement(a.dm).pay({id, item, 0, QDate(2024, 4, 9), QStringLiteral("100"), {}});
        QVERIFY(first.ok);
        // Same arguments as the first payment, and b's earlier check had found the entry open.
        // That answer is now stale, so pay itself has to notice the payment made through a.
        const auto second = EntrySettlement(b.dm).pay({id, item, 0, QDate(2024, 4, 9), QStringLiteral("100"), {}});
        QVERIFY(!second.ok);
        QCOMPARE(second.message, QStringLiteral("ESTA PARCELA JÁ FOI BAIXADA EM OUTRA ESTAÇÃO"));
        QCOMPARE(scalar(a.dm, QStringLiteral("select count(*) from PagFin")), before + 1);
        // 100 and not 200: the refused payment added nothing to the instalment either.
        QCOMPARE(Sql::scalar(a.dm.KalmetQuib(), QStringLiteral("select VALORPAGO from ItemLanFin where ID = :I"),
                             {{QStringLiteral(":I"), item}}).toDouble(), 100.0);
    }

    // A header loaded for change at one workstation while another pays: the change keeps the payment.
    void changeDuringPayment()
    {
        if (!qEnvironmentVariableIsEmpty(kChildEnv))
            QSKIP("child");
        Station a(files_), b(files_);
        FinancialEntries::Header h = payablesfixture::header(QStringLiteral("200"), QString(), 2);
        const int id = FinancialEntries(a.dm).create(h);
        const int item = Sql::scalar(a.dm.KalmetQuib(), QStringLiteral("select min(ID) from ItemLanFin where IDLANFIN = :E"),
                                     {{QStringLiteral(":E"), id}}).toInt();
        // Pays one of the two instalments, so the entry stands at 100 paid of 200 when the change
        // arrives.
        QVERIFY(EntrySettlement(b.dm).pay({id, item, 0, QDate(2024, 4, 9), QStringLiteral("100"), {}}).ok);
        h.historico = QStringLiteral("ALTERADO");
        // h was filled before the payment and knows nothing of it. Writing its state back over the
        // paid amount would lose the 100 checked below.
        FinancialEntries(a.dm).change(id, h);
        QSqlQuery q = Sql::exec(b.dm.KalmetQuib(), QStringLiteral("select VALORPAGO, HISTORICO from LanFin where ID = :E"),
                                {{QStringLiteral(":E"), id}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 100.0);
        QCOMPARE(q.value(1).toString(), QStringLiteral("ALTERADO"));
    }

    void entriesAtOnce()
    {
        if (!qEnvironmentVariableIsEmpty(kChildEnv))
            QSKIP("child");
        Station w(files_);
        // Counted first because the check at the end is on the growth, whatever entries the table
        // already holds.
        const int before = scalar(w.dm, QStringLiteral("select count(*) from LanFin"));
        QList<QProcess*> children;
        QStringList outputs;
        for (int i = 0; i < 2; ++i) {
            auto* p = new QProcess(this);
            const QString out = files_.root() + QStringLiteral("/entries%1.txt").arg(i);
            outputs << out;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kChildEnv), mainPath() + u'|' + out);
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::MergedChannels);
            // Runs this same executable again, limited to childSaves. Both children are started
            // before either is waited for, otherwise their saves would not overlap.
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("test_payables_server"), QStringLiteral("childSaves")});
            children << p;
        }
        for (QProcess* p : children) {
            QVERIFY(p->waitForFinished(240000));
            // The channels are merged, so a failing child's whole output becomes the message here.
            QVERIFY2(p->exitCode() == 0, p->readAll().constData());
        }
        QSet<int> ids;
        for (const QString& out : outputs) {
            QFile f(out);
            QVERIFY(f.open(QIODevice::ReadOnly));
            for (const QByteArray& line : f.readAll().split('\n'))
                ids.insert(line.toInt());
        }
        // The set drops repeats: two children of 300 give 600 ids only if no number was handed out
        // twice.
        QCOMPARE(int(ids.size()), 2 * kEntriesPerChild);
        // Distinct numbers alone do not prove the rows were kept, so the table must also have
        // grown by 600.
        QCOMPARE(scalar(w.dm, QStringLiteral("select count(*) from LanFin")), before + 2 * kEntriesPerChild);
        // every entry whole: twelve instalments each
        QCOMPARE(Sql::scalar(w.dm.KalmetQuib(),
                             QStringLiteral("select count(*) from LanFin l where (select count(*) from ItemLanFin i "
                                            "where i.IDLANFIN = l.ID) <> :N and l.NUMERODEVEZES = :N"),
                             {{QStringLiteral(":N"), kInstalments}}).toInt(), 0);
        qDeleteAll(children);
    }
};

// entriesAtOnce passes this name as the first argument to its children, so the two must change
// together.
KQ_REGISTER_TEST(TestPayablesServer, "test_payables_server");
#include "test_payables_server.moc"
