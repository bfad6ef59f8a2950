// The chart of accounts 132 at two workstations on one Firebird server: each saves the account
// against the row as it loaded it, so one station's description and the other's company both
// stay, and where both changed the description the second is told and nothing of it is stored.
#include "finance/payables/account_chart.h"
#include "testsupport/station_test.h"
#include "testsupport/test_main.h"
#include "ui/row_merge.h"

#include <QtTest>

using namespace kqtest::stations;

class TestAccountChartStations : public ServerFilesTest {
    Q_OBJECT

    static LoadedRow loadedAt(Station& s, int codRed)
    {
        QSqlQuery q = Sql::exec(s.dm.KalmetQuib(), QStringLiteral("select * from PLACONFIN where CODRED = :C"),
                                {{QStringLiteral("C"), codRed}});
        if (!q.next())
            return {};
        const StoredRow row = StoredRow::of(q.record());
        return LoadedRow::fill(row, row.values()); // the fields show the stored texts as they are
    }

private slots:
    void bothStations_data() { savingOrderRows(); }
    void bothStations()
    {
        QFETCH(bool, aFirst);
        QFETCH(bool, sameField);
        QVERIFY(files_.fresh());
        Station a(files_), b(files_);
        AccountChart::Account acc;
        acc.codigoExpandido = QStringLiteral("1");
        acc.descricao = QStringLiteral("ATIVO");
        int code = 0;
        try {
            code = AccountChart(a.dm).save(0, acc);
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.display()));
        }
        LoadedRow loadedA = loadedAt(a, code), loadedB = loadedAt(b, code);
        AccountChart::Account byA = acc, byB = acc;
        byA.descricao = QStringLiteral("CAIXA");
        if (sameField)
            byB.descricao = QStringLiteral("BANCO");
        else
            byB.codEmp = 4;
        QString told;
        const auto save = [&](Station& s, const AccountChart::Account& x, LoadedRow& loaded) {
            try {
                AccountChart(s.dm).save(code, x, &loaded);
            } catch (const DbError& e) {
                told = e.message();
            }
        };
        inTurn(aFirst, [&] { save(a, byA, loadedA); }, [&] { save(b, byB, loadedB); });
        QSqlQuery q = Sql::exec(a.dm.KalmetQuib(), QStringLiteral("select DESCRICAO, CODEMP from PLACONFIN where CODRED = :C"),
                                {{QStringLiteral("C"), code}});
        QVERIFY(q.next());
        if (!sameField) {
            QVERIFY2(told.isEmpty(), qPrintable(told));
            QCOMPARE(q.value(0).toString().trimmed(), QStringLiteral("CAIXA"));
            QCOMPARE(q.value(1).toInt(), 4);
            return;
        }
        QCOMPARE(told, RecordChangedElsewhere::messageFor({QStringLiteral("DESCRICAO")}));
        QCOMPARE(q.value(0).toString().trimmed(), aFirst ? QStringLiteral("CAIXA") : QStringLiteral("BANCO"));
    }
};

KQ_REGISTER_TEST(TestAccountChartStations, "test_account_chart_stations");
#include "test_account_chart_stations.moc"
