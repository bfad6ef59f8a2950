#pragma once
// What the tests of windows that gather off their thread share: the loop's gaps measured while a
// button is pressed, and a class target of the bulk orders taken for change in window 152.
#include "testsupport/user_input.h"
#include "bulk_orders_fixture.h"

#include "reports/commissions/class_targets.h"
#include "reports/commissions/class_targets_152.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace gatheringtest {

// The longest stretch without a turn of the event loop while `watch` runs, and how many turns
// came while `busy` said the window was at work.
struct LoopGaps {
    qint64 longest = 0;
    int busyTurns = 0;
};

// The window answered throughout: no stretch of 50 ms without a turn of its event loop, and the
// work lasted long enough (five turns) for the measure to mean something.
#define KQ_EXPECT_ANSWERED(g)                                                                                          \
    do {                                                                                                               \
        QVERIFY2((g).longest < 50, qPrintable(QStringLiteral("%1 ms without a turn").arg((g).longest)));               \
        QVERIFY2((g).busyTurns >= 5, qPrintable(QStringLiteral("%1 turns while at work").arg((g).busyTurns)));         \
    } while (false)

inline LoopGaps measureLoopGaps(const std::function<bool()>& busy, const std::function<void()>& watch)
{
    LoopGaps g;
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        g.longest = std::max(g.longest, now - last);
        last = now;
        g.busyTurns += busy() ? 1 : 0;
    });
    // what earlier steps left for the loop (a first paint, a grid laid out again) is not the run's
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    tick.start();
    clock.start();
    watch();
    g.longest = std::max(g.longest, clock.elapsed() - last);
    tick.stop();
    return g;
}

// Watches from a connection of its own whether the window's connection `watched` has a
// statement open (running, or a cursor between fetches).
class OpenStatements {
public:
    explicit OpenStatements(const QSqlDatabase& watched)
        : own_(Sql::scalar(watched, QStringLiteral("select current_connection from rdb$database"))),
          probe_(QSqlDatabase::cloneDatabase(watched, QStringLiteral("kq_open_statements")))
    {
        probe_.open();
    }
    ~OpenStatements()
    {
        probe_.close();
        probe_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("kq_open_statements"));
    }
    bool any()
    {
        // a transaction of its own: the monitoring tables are read as of its start
        probe_.transaction();
        const int open = Sql::scalar(probe_, QStringLiteral("select count(*) from MON$STATEMENTS where MON$ATTACHMENT_ID = :A"
                                                            " and MON$STATE <> 0"),
                                     {{QStringLiteral("A"), own_}})
                             .toInt();
        probe_.commit();
        return open > 0;
    }

private:
    QVariant own_;
    QSqlDatabase probe_;
};

// A press of the button as a hand makes it: down, a pause, up.
inline void pressButton(QPushButton* b)
{
    kqtest::pressAndRelease(b, {}, 20);
}

// Company 1's class 1 over December 2025: every even order of the bulk fixture, two items of two
// pieces and 50 each.
inline ClassTarget decemberTarget()
{
    ClassTarget t;
    t.codRep = 1;
    t.codCla = 1;
    t.dataInicial = {2025, 12, 1};
    t.dataFinal = {2025, 12, 31};
    t.qtdMet = Money::fromInt(1000);
    t.valMet = Money::fromInt(10000);
    return t;
}

// The target's row of window 152 listed for company 1 and taken for change by a double click.
inline void takeTargetForChange(TRepForDet152& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    kqtest::pressAndRelease(w.CodigoRep);
    QTRY_COMPARE(QApplication::focusWidget(), w.CodigoRep);
    QTest::keyClicks(w.CodigoRep, QStringLiteral("1"));
    QTest::keyClick(w.CodigoRep, Qt::Key_Tab); // leaving the company lists its targets
    QTRY_COMPARE(QApplication::focusWidget(), w.CodCla);
    QCOMPARE(w.gridRows(), 1);
    const QRect row = w.DBGrid1->visualRect(w.DBGrid1->model()->index(0, 0));
    kqtest::pressAndRelease(w.DBGrid1->viewport(), row.center());
    QTest::mouseDClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(w.Altera, 1);
}

inline QStringList storedRealised(TestDb& db)
{
    return db.values(DbId::Trans, QStringLiteral("select QTDMETREAL, VALMETREAL, PERQTDMET, PERVALMET from COTACLASSE where ID = 1"));
}

} // namespace gatheringtest
