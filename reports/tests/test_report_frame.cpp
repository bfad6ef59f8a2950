// The report window frame: the period a run takes, the header lines of the filters, the
// calendar steps, and a run's stop: heard while it runs, forgotten by the next run.
#include "report_fixture.h"
#include "frame_part.h"

#include "reports/frame/city_selection.h"
#include "reports/frame/report_run.h"
#include "reports/frame/report_window.h"
#include "reports/customers/products_per_customer_126.h"
#include "reports/frame/report_worker.h"
#include "data/db_error.h"
#include "data/shared_query.h"
#include "platform/report/report_preview.h"
#include "testsupport/user_input.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/calendar_popup.h"
#include "ui/lookup_filter.h"
#include "ui/message_recorder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <QtTest>

using namespace reports;

namespace {

// A definition over CLIENTE: one row per customer code; its step hook is the test's.
ReportDefinition customerWalk(std::function<void(ReportRun&, int)> atRow)
{
    // Tests take this definition as a base and replace or extend parts of it before handing it on;
    // a window or worker gets it by value, so changes must come before that.
    ReportDefinition d;
    d.window = QStringLiteral("TRepForDetTeste");
    d.title = QStringLiteral("Teste - 000");
    d.filters << FilterSpec::of(LookupFilterKinds::company(), "SpeedButton22", "FRep", "SpeedButton1",
                                QStringLiteral("FILTRAR POR REPRESENTADA"), "FilRepR");
    // The hook is captured by value, so it outlives this call. What the hook itself captured by
    // reference, such as a test's counters and flags, must still live until the run ends.
    d.gather = [atRow](ReportRun& run) {
        ReportResult r;
        r.rows = ReportTable(ReportColumns{ReportColumn::integer("CODIGO")});
        QSqlQuery q = run.exec(DbId::Main, QStringLiteral("select CODIGO from CLIENTE order by CODIGO"));
        while (q.next()) {
            r.rows.add().set("CODIGO", q.value(0));
            // The row is already in the result when the hook runs, and step() is asked only
            // afterwards. A stop that arrives while the hook holds row 2 therefore leaves 2 rows,
            // not 1. An empty hook tests false, so customerWalk({}) is a plain walk.
            if (atRow)
                atRow(run, q.value(0).toInt());
            // Only the loop ends here: the rows taken so far are still returned, and whether they
            // are kept is decided by whoever runs the definition.
            if (run.step())
                break;
        }
        return r;
    };
    // The choice names no template, so tests that look at pages set own.pages or a layout of their
    // own.
    d.layout = [](const ReportRequest&, const ReportResult&) { return LayoutChoice{}; };
    return d;
}

// A frame with every part that reads or writes the databases before or during a run: the
// segment list, the cities, a product typed within the company, a check that reads a customer
// and a gathering that writes.
ReportDefinition refusingFrame()
{
    // One insert per customer read gives a trigger on GRUCLI something to refuse, and makes a
    // leftover write visible as a row count above 0.
    ReportDefinition d = customerWalk([](ReportRun& run, int code) {
        run.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (:C, 'ANDOU')"), {{QStringLiteral(":C"), code}});
    });
    d.segmentChoice = true;
    d.citySelection = true;
    FilterSpec product = FilterSpec::typed(LookupFilterKinds::product(), "COD_DA_FABRICA", "SpeedButton2", "LP",
                                           QStringLiteral("Produto para pesquisa (Selecione a repres.)"));
    // Since the product hangs on the company, the test sets a company filter before it types a
    // product code.
    product.steeredByCompany = true;
    product.ownEvents = productsPerCustomer::productFieldEvents;
    d.filters << product;
    // An empty string lets the run go on, a text refuses it. The walk itself reads only CODIGO, so
    // when NOME is renamed it is this check that fails and not the gathering.
    d.check = [](const ReportRequest&, TDMTab& dm) {
        return Sql::scalar(dm.KalmetQuib(), QStringLiteral("select NOME from CLIENTE where CODIGO = 10")).isNull()
                   ? QStringLiteral("CLIENTE NÃO ENCONTRADO")
                   : QString();
    };
    // Empty prepared pages take the place of a template, so a run that got as far as its pages
    // would need no layout file.
    d.own.pages = [](const ReportRequest&, const ReportResult&, const QString&) { return report::PreparedReport{}; };
    return d;
}

// The using declarations make these members public here, so a test can start a run by a plain call
// and set the stop flag by hand.
class FrameWindow : public ReportWindow {
public:
    explicit FrameWindow(ReportDefinition d) : ReportWindow(std::move(d)) {}
    using ReportWindow::Executa2Click;
    // a stop pressed before a run, as the button leaves it
    using ReportWindow::CanImp;
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The tests that need a database build their own TestDb, so no rows pass from one to
// another, and they create the MessageRecorder before the window so that it hears what is said
// from the start.
class TestReportFrame : public QObject {
    Q_OBJECT
private slots:
    void period_data()
    {
        // The columns are the two typed texts, whether they are accepted, the field refused (0
        // none, 1 start, 2 end) and the texts the fields end up with.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("fromOut");
        QTest::addColumn<QString>("toOut");
        QTest::newRow("as typed") << "01/12/2025" << "31/12/2025" << true << 0 << "01/12/2025" << "31/12/2025";
        // The test passes 14/01/2026 as today and 30 as the span: the end becomes today and the
        // start 30 days before it, 14 days back to 31/12 and 16 more to 15/12/2025.
        QTest::newRow("empty fields take the defaults") << "" << "" << true << 0 << "15/12/2025" << "14/01/2026";
        QTest::newRow("the empty mask takes the defaults") << "  /  /    " << "  /  /    " << true << 0 << "15/12/2025"
                                                          << "14/01/2026";
        // The start is judged by the calendar and not just by its shape: February has no day 31,
        // so field 1 is refused although the end date is valid.
        QTest::newRow("no such day") << "31/02/2026" << "31/03/2026" << false << 1 << "" << "";
        QTest::newRow("end no date") << "01/02/2026" << "3x/03/2026" << false << 2 << "" << "";
        // Each date is valid alone; it is their order that fails, and the end field (2) is the one
        // refused.
        QTest::newRow("end before start") << "10/01/2026" << "09/01/2026" << false << 2 << "" << "";
        // Start and end may be equal, so the order check must refuse only an end strictly before
        // the start. The date is also a leap day, which has to parse.
        QTest::newRow("one day") << "29/02/2024" << "29/02/2024" << true << 0 << "29/02/2024" << "29/02/2024";
    }
    void period()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, ok);
        QFETCH(int, refused);
        const PeriodCheck::Outcome o = PeriodCheck::resolve(from, to, reporttests::day(14, 1, 2026), 30);
        QCOMPARE(o.ok, ok);
        QCOMPARE(o.field, refused);
        // Refused rows leave the expected texts blank in the table, and what resolve() puts there
        // on refusal is not checked.
        if (ok) {
            QTEST(o.fromText, "fromOut");
            QTEST(o.toText, "toOut");
            // The date and its text must agree, also where the text was filled in from the default
            // and not typed.
            QCOMPARE(o.from, CalendarDates::fromField(o.fromText));
        }
    }

    void calendarSteps_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("years");
        QTest::addColumn<QDate>("to");
        // A day the target month lacks is cut to that month's last day: 31/01 becomes 29/02 in
        // 2024 and 28/02 in 2023.
        QTest::newRow("31/01 + month, leap year") << QDate(2024, 1, 31) << 1 << 0 << QDate(2024, 2, 29);
        QTest::newRow("31/01 + month") << QDate(2023, 1, 31) << 1 << 0 << QDate(2023, 2, 28);
        QTest::newRow("december + month") << QDate(2023, 12, 15) << 1 << 0 << QDate(2024, 1, 15);
        // The year step does not cut the day as the month step does: 29/02/2024 has no counterpart
        // in 2025, and the date is left unchanged. QDate::addYears would give 28/02/2025, so it
        // cannot simply take the place of plusYears.
        QTest::newRow("29/02 + year stays") << QDate(2024, 2, 29) << 0 << 1 << QDate(2024, 2, 29);
        QTest::newRow("28/02 + year") << QDate(2024, 2, 28) << 0 << 1 << QDate(2025, 2, 28);
    }
    void calendarSteps()
    {
        QFETCH(QDate, from);
        QFETCH(int, months);
        QFETCH(int, years);
        // Every row sets just one of the two steps, so a month count of 0 means that the row tests
        // the year step.
        const QDate got = months ? CalendarDates::plusMonths(from, months) : CalendarDates::plusYears(from, years);
        QTEST(got, "to");
    }

    // An option the panel does not declare, read by a window's gathering or its layout, is
    // refused where it is read and said: nothing prints as if it were unset. A request made by
    // hand reads it as unset.
    void undeclaredOptionRefused_data()
    {
        QTest::addColumn<bool>("inLayout");
        QTest::newRow("na coleta") << false;
        QTest::newRow("no leiaute") << true;
    }
    void undeclaredOptionRefused()
    {
        QFETCH(bool, inLayout);
        TestDb db;
        reporttests::seedAgency(db);
        MessageRecorder rec;
        ReportDefinition d = customerWalk({});
        // The declared name is "ComItem", while the gathering and the pages below ask for
        // "ComItens": a near miss that would otherwise pass as an unticked box.
        d.options = {OptionSpec::check(QStringLiteral("ComItem"), QStringLiteral("Com itens"))};
        d.printsWhenEmpty = true;
        // The walk is copied out before d.gather is replaced; the new function calls this copy,
        // and both places that read the wrong name are steered by the same flag.
        const auto gather = d.gather;
        d.gather = [gather, inLayout](ReportRun& run) {
            if (!inLayout)
                run.request().ticked(QStringLiteral("ComItens"));
            return gather(run);
        };
        d.own.pages = [inLayout](const ReportRequest& q, const ReportResult&, const QString&) {
            if (inLayout)
                q.ticked(QStringLiteral("ComItens"));
            return report::PreparedReport{};
        };
        FrameWindow w(d);
        w.show();
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        w.Executa2Click();
        // The old sink goes back before the checks, because a failing QCOMPARE returns from the
        // function at once and would leave a sink that refers to the local counter.
        report::setPreviewSink(old);
        QCOMPARE(previews, 0);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts().constFirst().contains(QStringLiteral("\"ComItens\"")), qPrintable(rec.texts().join(u'|')));
        // A refused run must also leave the window ready for the next one.
        QVERIFY(reporttests::frameButton(w, "Executa2")->isEnabled());
        // A default-made request has no declarations to check against, so an unknown name just
        // reads false; the one from requestFor(d) knows the definition and throws.
        ReportRequest byHand;
        QVERIFY(!byHand.ticked(QStringLiteral("ComItens")));
        // one the program makes for the definition holds what it declares, and refuses the rest
        const ReportRequest made = requestFor(d);
        QVERIFY(!made.ticked(QStringLiteral("ComItem")));
        // "PorEmail" is not among the options set above, yet it reads as unticked and does not
        // throw: a request made for a definition knows this name as well.
        QVERIFY(!made.ticked(QStringLiteral("PorEmail")));
        QVERIFY_THROWS_EXCEPTION(ReportRequest::UndeclaredOption, made.ticked(QStringLiteral("ComItens")));
    }

    // A filter's line repeats its label when it is set and is blank when it is not; a
    // collection's line always repeats it.
    void filterMemos()
    {
        // The base definition already brings the company filter, whose memo is FilRepR, so three
        // filters are in play here.
        ReportDefinition d = customerWalk({});
        FilterSpec col = FilterSpec::of(LookupFilterKinds::collection(), "SpeedButton9", "FCol", "SpeedButton12",
                                        QStringLiteral("FILTRAR COLEÇÃO"), "FilColR");
        col.memoAlways = true;
        d.filters << col
                  << FilterSpec::of(LookupFilterKinds::seller(), "SpeedButton4", "FVen", "SpeedButton5",
                                    QStringLiteral("FILTRAR POR VENDEDOR"), "FilVenR");
        ReportRequest q;
        q.fromText = QStringLiteral("01/12/2025");
        q.toText = QStringLiteral("31/12/2025");
        // The company counts as set through its code 1. The seller has code 0 and no text, so its
        // label "SEM FILTRO" must not reach the header. The collection gets no entry at all, and
        // still its line has to read "SEM FILTRO".
        q.filters.insert(QStringLiteral("company"), {1, {}, QStringLiteral("ALFA CALCADOS")});
        q.filters.insert(QStringLiteral("seller"), {0, {}, QStringLiteral("SEM FILTRO")});
        QHash<QString, QString> m = headerMemos(d, q);
        QCOMPARE(m.value("PeriodoRel"), QString("01/12/2025 A 31/12/2025"));
        QCOMPARE(m.value("FilRepR"), QString("ALFA CALCADOS"));
        QCOMPARE(m.value("FilVenR"), QString());
        QCOMPARE(m.value("FilColR"), QString("SEM FILTRO"));
        // The collection carries its value as text with code 0. In the same step the company goes
        // back to code 0, so the second set of memos must turn both lines round: FilColR takes
        // "VERAO" and FilRepR becomes blank.
        q.filters.insert(QStringLiteral("collection"), {0, QStringLiteral("VERAO"), QStringLiteral("VERAO")});
        q.filters.insert(QStringLiteral("company"), {0, {}, QStringLiteral("SEM FILTRO")});
        m = headerMemos(d, q);
        QCOMPARE(m.value("FilColR"), QString("VERAO"));
        QCOMPARE(m.value("FilRepR"), QString());
    }

    // The walk runs on a worker: "Cancela impressão" pressed midway ends it after the row at
    // hand, every other control disabled meanwhile; nothing the walk wrote stays, the window is
    // usable at once, a stop left over from before never cuts the next run, which is whole.
    void stopDuringRunAndClearedAfter()
    {
        TestDb db;
        reporttests::seedAgency(db);
        MessageRecorder rec;
        // The hook writes these from the worker while the timer below reads from the window's
        // thread, hence the atomics; the semaphore keeps the worker at row 2 until the button has
        // been pressed.
        std::atomic_int rows{0};
        std::atomic_bool atSecond{false}, offThread{true};
        QSemaphore goOn;
        ReportDefinition d = customerWalk([&](ReportRun& run, int code) {
            // The flag can only fall: a single row walked on the window's thread turns it false
            // for good.
            offThread = offThread && QThread::currentThread() != qApp->thread();
            // Each row writes, so that the counts of GRUCLI further down can show whether anything
            // of the run was kept.
            run.exec(DbId::Main, QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (:C, 'ANDOU')"),
                     {{QStringLiteral(":C"), code}});
            if (++rows == 2) {
                atSecond = true;
                // The limit of 30 seconds lets the walk go on if the press never comes, so the
                // test fails on its checks instead of hanging.
                goOn.tryAcquire(1, 30000);
            }
        });
        FrameWindow win(d);
        win.show();
        win.setPeriodText(QStringLiteral("01/12/2025"), QStringLiteral("31/12/2025"));
        bool othersDisabled = false, pressed = false;
        // Executa2Click returns only when the run is over, so the press has to come from a timer
        // that fires while the call is still waiting.
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, &win, [&] {
            // atSecond stays true once row 2 is reached; pressed keeps the later ticks, in this
            // run and in the next, from pressing again.
            if (!atSecond || pressed)
                return;
            pressed = true;
            // The controls are looked at before the press, while the worker is held at row 2 and
            // the run is surely still going.
            othersDisabled = !reporttests::frameButton(win, "Executa2")->isEnabled() && !reporttests::part<QLineEdit>(win, "DatPedIni")->isEnabled() && reporttests::frameButton(win, "SpeedButton18")->isEnabled();
            QTest::mousePress(reporttests::frameButton(win, "SpeedButton18"), Qt::LeftButton);
            QTest::qWait(20);
            QTest::mouseRelease(reporttests::frameButton(win, "SpeedButton18"), Qt::LeftButton);
            // The worker is let go only after the whole click has been delivered, so the step()
            // that follows row 2 is the one that hears the stop.
            goOn.release();
        });
        watch.start();
        report::PreviewSink old = report::setPreviewSink([](const report::PreparedReport&) {});
        win.Executa2Click();
        QVERIFY(pressed);
        QVERIFY(offThread);
        QVERIFY(win.lastResult().has_value());
        // Without stopDiscards a stopped run still leaves its result, marked as stopped and
        // holding the 2 rows already taken.
        QVERIFY(win.lastResult()->stopped);
        QCOMPARE(int(win.lastResult()->rows.rows.size()), 2);
        QVERIFY(othersDisabled);
        QVERIFY(reporttests::frameButton(win, "Executa2")->isEnabled());
        QVERIFY(reporttests::part<QLineEdit>(win, "DatPedIni")->isEnabled());
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from GRUCLI")).toInt(), 0);

        // the stop asked before this run is not heard
        rows = 100;
        // With the count at 100, ++rows gives 101 and more, never 2, so the hook does not wait
        // this time. The flag is set by hand as an old stop; if the run did not clear it, fewer
        // than the 4 seeded customers would come back.
        win.CanImp = true;
        win.Executa2Click();
        QVERIFY(!win.lastResult()->stopped);
        QCOMPARE(int(win.lastResult()->rows.rows.size()), 4);
        // A run that goes to its end leaves nothing behind either: the 4 inserts made through
        // run.exec are gone once it is over.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from GRUCLI")).toInt(), 0);
        report::setPreviewSink(old);
    }

    // Where a window drops a stopped run, the stop ends the worker's statement at once: the
    // engine cancels it, nothing shows and the window runs again whole.
    void stopEndsTheStatement()
    {
        TestDb db;
        reporttests::seedAgency(db);
        MessageRecorder rec;
        std::atomic_bool started{false}, cancelled{false};
        // A plain bool is enough, as it changes only after Executa2Click has returned and no
        // worker is running.
        bool endless = true;
        ReportDefinition d = customerWalk({});
        const auto walk = d.gather;
        d.gather = [&, walk](ReportRun& run) {
            if (!endless)
                return walk(run);
            // Set before the statement is sent, so the timer may begin pressing a little early.
            // The statement pairs a system table with itself twice: n fields give n*n*n rows to
            // count, 8,000,000 for 200 fields, which keeps the engine busy long enough to be
            // stopped.
            started = true;
            // The cancel can surface in two places: exec() throws a DbError, or the later fetch
            // fails and leaves its text in lastError(). Both set the flag, and the exception is
            // passed on so that the worker sees its run end as it normally would.
            try {
                // the engine counts as the row is fetched: a cancel there fails the fetch
                QSqlQuery q = run.exec(DbId::Main, QStringLiteral("select count(*) from RDB$FIELDS a, RDB$FIELDS b, RDB$FIELDS c"));
                // next() has to run before lastError() is read. A false return is not proof enough
                // by itself, so the error text must also speak of a cancel.
                cancelled = !q.next() && q.lastError().text().contains(QLatin1String("cancel"), Qt::CaseInsensitive);
            } catch (const DbError& e) {
                cancelled = e.detail().contains(QLatin1String("cancel"), Qt::CaseInsensitive);
                throw;
            }
            return ReportResult{};
        };
        d.stopDiscards = true;
        FrameWindow win(d);
        win.show();
        QTimer watch;
        watch.setInterval(50);
        // pressed again until the run ends: the engine may not have begun the statement yet
        QObject::connect(&watch, &QTimer::timeout, &win, [&] {
            // gathering() ends the pressing with the run; without it the ticks would go on
            // clicking the stop button of an idle window.
            if (!started || !win.gathering())
                return;
            QTest::mousePress(reporttests::frameButton(win, "SpeedButton18"), Qt::LeftButton);
            QTest::qWait(10);
            QTest::mouseRelease(reporttests::frameButton(win, "SpeedButton18"), Qt::LeftButton);
        });
        watch.start();
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        win.Executa2Click();
        // started stays true, so a timer left running would press the stop in the second run,
        // which has to come out whole.
        watch.stop();
        QVERIFY(cancelled);
        // With stopDiscards set, no result is kept at all, not even one marked as stopped. The
        // engine's error is a consequence of the stop and must not be said to the user as a
        // failure.
        QVERIFY(!win.lastResult().has_value());
        QCOMPARE(previews, 0);
        QVERIFY(rec.texts().isEmpty());
        QVERIFY(reporttests::frameButton(win, "Executa2")->isEnabled());

        endless = false;
        win.Executa2Click();
        QVERIFY(win.lastResult().has_value());
        QVERIFY(!win.lastResult()->stopped);
        QCOMPARE(int(win.lastResult()->rows.rows.size()), 4);
        report::setPreviewSink(old);
    }

    // A run opens a database when it first reads it: a stop that ends statements, asked
    // before the run has opened the next database, lets no statement begin there; the run ends
    // stopped, with nothing gathered, and the next run is whole.
    void stopBeforeTheNextDatabaseOpens()
    {
        TestDb db;
        reporttests::seedAgency(db);
        std::atomic_bool readTransfer{false}, readMain{false};
        bool wait = true;
        ReportDefinition d = customerWalk({});
        const auto walk = d.gather;
        d.gather = [&, walk](ReportRun& run) {
            if (!wait)
                return walk(run);
            // This first read opens one database only; the flag set after it tells the test that
            // the run has got that far.
            run.exec(DbId::Trans, QStringLiteral("select count(*) from REPRES")).next();
            readTransfer = true;
            // The run circles here until step() reports the stop, so the read of the other
            // database surely comes after it. If that statement were still carried out, readMain
            // would turn true and give it away.
            while (!run.step())
                QThread::yieldCurrentThread();
            QSqlQuery q = run.exec(DbId::Main, QStringLiteral("select count(*) from CLIENTE"));
            readMain = q.next();
            return ReportResult{};
        };
        // The worker is driven directly, without a window, so the test itself chooses when the
        // stop is asked and sees the outcome unaltered.
        ReportWorker worker(db.dm(), d, ReportRequest{});
        QEventLoop loop;
        // quit() has no effect on a loop that has not begun. The run cannot end before stop() is
        // called, so the loop is not told to quit while QTRY_VERIFY is still waiting.
        worker.start(&loop, [&loop] { loop.quit(); });
        QTRY_VERIFY(readTransfer);
        worker.stop(true);
        loop.exec();
        const ReportWorker::Outcome o = worker.take();
        // A stop is neither a result nor an error: stopped is set, result is empty and the error
        // text stays empty.
        QVERIFY(o.stopped);
        QVERIFY(!o.result.has_value());
        QVERIFY(o.error.isEmpty());
        QVERIFY(!readMain);

        wait = false;
        // The same worker runs again, so what the first run left in it, the stop included, must
        // not carry over.
        const ReportWorker::Outcome again = ReportWorker::runAndWait(worker);
        QVERIFY(again.result.has_value());
        QVERIFY(!again.stopped);
        QCOMPARE(int(again.result->rows.rows.size()), 4);
    }

    // Where a window wants it, a stopped run shows nothing.
    void stopDiscards()
    {
        TestDb db;
        reporttests::seedAgency(db);
        MessageRecorder rec;
        // One flag serves both sides: the worker raises it to say that it is inside a row, and the
        // timer lowers it to let the row go on.
        std::atomic_bool walking{false};
        ReportDefinition d = customerWalk([&](ReportRun&, int) {
            walking = true;
            // held until the stop is pressed, so the run is stopped midway
            while (walking)
                QThread::msleep(1);
        });
        d.stopDiscards = true;
        FrameWindow win(d);
        win.show();
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, &win, [&] {
            if (!walking)
                return;
            // The flag is lowered only after press and release; lowered earlier, the walk could
            // pass step() before the stop was asked and take further rows.
            QTest::mousePress(reporttests::frameButton(win, "SpeedButton18"), Qt::LeftButton);
            QTest::qWait(10);
            QTest::mouseRelease(reporttests::frameButton(win, "SpeedButton18"), Qt::LeftButton);
            walking = false;
        });
        watch.start();
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        win.Executa2Click();
        report::setPreviewSink(old);
        // One row had been taken when the stop came, so an empty lastResult() shows that it was
        // dropped and not that there was nothing to keep.
        QVERIFY(!win.lastResult().has_value());
        QCOMPARE(previews, 0);
        QVERIFY(rec.texts().isEmpty());
    }

    // The rows a run could not take are named once, after the report is shown.
    void problemsAfterTheReport()
    {
        TestDb db;
        reporttests::seedAgency(db);
        MessageRecorder rec;
        ReportDefinition d = customerWalk({});
        const auto walk = d.gather;
        d.gather = [walk](ReportRun& run) {
            ReportResult r = walk(run);
            // The walk still delivers its rows; the problem is only an extra line in the result
            // and does not stop the report from being shown.
            r.problems << QStringLiteral("Pedido com problema: 7");
            return r;
        };
        d.own.pages = [](const ReportRequest&, const ReportResult&, const QString&) { return report::PreparedReport{}; };
        FrameWindow win(d);
        win.show();
        // -1 stands for a sink that was never called, so the expected 0 proves two things: the
        // report was shown, and no message had been said by then.
        int saidBefore = -1;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { saidBefore = int(rec.texts().size()); });
        win.Executa2Click();
        report::setPreviewSink(old);
        QCOMPARE(saidBefore, 0);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("PEDIDOS COM PROBLEMAS:\nPedido com problema: 7")});
    }

    // The pages read the run's own rows: money as its number, a field named in another case, a
    // row shorter than the columns blank past its end, a group total from the rows, and the
    // rows left in the run's result, sorted as printed, still holding money.
    void pagesReadTheRunsRows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("linhas.json"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The names differ in case from the columns declared below on purpose: "pedido" for
        // PEDIDO, "VALORPEDIDO" for ValorPedido, "Cliente" for CLIENTE. The summary's total shares
        // its left edge, 90, with the money field.
        f.write(
            "{\"name\": \"Linhas\", \"page\": {\"paper\": \"A4\", \"margins\": 10}, \"font\": {\"name\": \"Arial\", \"size\": 9},"
            "  \"bands\": ["
            "    {\"type\": \"masterData\", \"name\": \"MasterData1\", \"dataset\": \"frxDBDatasetCapPed\", \"height\": 20, \"objects\": ["
            "      {\"type\": \"text\", \"left\": 0, \"top\": 0, \"width\": 80, \"height\": 18, \"dataset\": \"frxDBDatasetCapPed\", \"field\": \"pedido\"},"
            "      {\"type\": \"text\", \"left\": 90, \"top\": 0, \"width\": 120, \"height\": 18, \"dataset\": \"frxDBDatasetCapPed\", \"field\": \"VALORPEDIDO\","
            "       \"format\": \"##,###,##0.00\", \"align\": \"right\"},"
            "      {\"type\": \"text\", \"left\": 220, \"top\": 0, \"width\": 200, \"height\": 18, \"dataset\": \"frxDBDatasetCapPed\", \"field\": \"Cliente\"}]},"
            "    {\"type\": \"reportSummary\", \"name\": \"ReportSummary1\", \"height\": 20, \"objects\": ["
            "      {\"type\": \"text\", \"left\": 90, \"top\": 0, \"width\": 120, \"height\": 18, \"align\": \"right\", \"format\": \"##,###,##0.00\","
            "       \"text\": \"[SUM(<frxDBDatasetCapPed.\\\"ValorPedido\\\">,MasterData1)]\"}]}"
            "  ]}");
        // Closing writes out the buffered bytes; the template is read from this path later on.
        f.close();
        ReportDefinition d = customerWalk({});
        d.layout = [path](const ReportRequest&, const ReportResult&) {
            LayoutChoice c;
            c.templatePath = path;
            // The rows are added as 2, 1 and must print as 1, 2.
            c.sortKeys = {QStringLiteral("PEDIDO")};
            return c;
        };
        ReportResult r;
        r.rows = ReportTable(ReportColumns{ReportColumn::integer("PEDIDO"), ReportColumn::money("ValorPedido"),
                                           ReportColumn::text("CLIENTE")});
        r.rows.add().set("PEDIDO", 2).set("ValorPedido", Money::parse(QStringLiteral("1234,5"))).set("CLIENTE", QStringLiteral("BETA"));
        // CLIENTE is left unset in this row, which makes it the one shorter than the columns.
        r.rows.add().set("PEDIDO", 1).set("ValorPedido", Money::parse(QStringLiteral("0,25")));
        ReportRequest q;
        const report::PreparedReport pages = preparePages(d, q, r, QStringLiteral("AGENCIA"));
        // The text ends its lines with a carriage return and line feed; skipping empty parts drops
        // the empty piece that a final line end would leave.
        const QStringList lines = QString::fromLatin1(pages.toCsv()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The total is 0,25 + 1.234,50 = 1.234,75 and stands in the second cell, under the money,
        // so its line opens with an empty cell. The row without a customer ends after two cells.
        QCOMPARE(lines, (QStringList{QStringLiteral("1;0,25"), QStringLiteral("2;1.234,50;BETA"), QStringLiteral(";1.234,75")}));
        QCOMPARE(r.rows.rows.size(), size_t(2));
        // preparePages sorts the rows of r itself, not a copy, so order 1 is now at index 0.
        QCOMPARE(r.rows.value(0, QStringLiteral("PEDIDO")).toInt(), 1);
        QCOMPARE(r.rows.value(1, QStringLiteral("ValorPedido")).metaType(), QMetaType::fromType<Money>());
    }

    // The customers of the marked cities are marked on the run's own connection before it
    // reads, so its snapshot sees them; marks that cannot be written say so and nothing runs.
    void cityMarksOnTheWorker()
    {
        TestDb db;
        reporttests::seedAgency(db);
        MessageRecorder rec;
        ReportDefinition d = customerWalk({});
        d.citySelection = true;
        d.gather = [](ReportRun& run) {
            ReportResult r;
            r.rows = ReportTable(ReportColumns{ReportColumn::text("MARCADOS")});
            // list() joins the codes with commas, so one value shows exactly which customers the
            // run sees as marked.
            QSqlQuery q = run.exec(DbId::Main, QStringLiteral("select list(CODIGO) from CLIENTE where SELECIONADO = 1"));
            if (q.next())
                r.rows.add().set("MARCADOS", q.value(0).toString());
            return r;
        };
        d.own.pages = [](const ReportRequest&, const ReportResult&, const QString&) { return report::PreparedReport{}; };
        FrameWindow win(d);
        win.show();
        // The city list must be opened before cities() can give a built list to toggle.
        win.SelCliClick();
        CityList* list = win.cities();
        QVERIFY(list && list->built());
        // The city is found by its name, so the test does not depend on the order of the list.
        for (int row = 0; row < list->shownCount(); ++row)
            if (list->shownCity(row)->cidade == QLatin1String("SANTOS"))
                QVERIFY(list->toggle(row));
        QCOMPARE(list->marked(), QStringList{QStringLiteral("SANTOS")});
        report::PreviewSink old = report::setPreviewSink([](const report::PreparedReport&) {});
        win.Executa2Click();
        QVERIFY2(win.lastResult().has_value(), qPrintable(rec.texts().join(u'|')));
        QCOMPARE(win.lastResult()->rows.value(0, "MARCADOS").toString(), QString("11"));

        // From here on the engine refuses every update of CLIENTE, so the second run fails while
        // marking, before its gathering.
        db.exec(DbId::Main, QStringLiteral("create exception NO_MARKS 'marcas recusadas'"));
        db.exec(DbId::Main, QStringLiteral("create trigger CLIENTE_NO_MARKS for CLIENTE before update as begin"
                                           " exception NO_MARKS; end"));
        rec.clear();
        win.Executa2Click();
        report::setPreviewSink(old);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts().at(0).startsWith(CustomerSelectionMarks::failedMessage()), qPrintable(rec.texts().at(0)));
        // Customer 11 is still marked from the first run: those marks outlast the run that made
        // them, and the refused attempt did not clear them.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select list(CODIGO) from CLIENTE where SELECIONADO = 1")).toString(),
                 QString("11"));
    }

    void engineRefusalSaidInPortuguese_data()
    {
        // step names the action that meets the refusal, change is the statement that provokes it,
        // words must appear in what is said, and lines is how many lines that takes: 2 for the
        // marks, whose failure stands above its reason.
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("lines");
        // %1 is the table and %2 the event. The exception it raises carries the text 'registro
        // protegido', which is why those rows look for these words.
        const QString keep = QStringLiteral("create trigger KQ_KEEP_ROW for %1 before %2 as begin exception KQ_KEEP; end");
        QTest::newRow("segments listed") << "open" << "alter table SEGMENTO alter DESCRICAO to DESCRICAO_VELHA" << "DESCRICAO" << 1;
        QTest::newRow("cities listed") << "cities" << "alter table CLIENTE alter BAIRRO to BAIRRO_VELHO" << "BAIRRO" << 1;
        QTest::newRow("product looked up") << "product" << "alter table PRODUTO alter COD_DA_FABRICA to COD_VELHO" << "COD_DA_FABRICA" << 1;
        QTest::newRow("run checked") << "run" << "alter table CLIENTE alter NOME to NOME_VELHO" << "NOME" << 1;
        QTest::newRow("run gathered") << "run" << keep.arg("GRUCLI", "insert") << "registro protegido" << 1;
        QTest::newRow("cities marked") << "marks" << keep.arg("CLIENTE", "update") << "registro protegido" << 2;
    }
    // The engine refuses what the frame reads or writes for a window (a trigger of the agency's
    // own, a column an older database names otherwise): the clerk reads the Portuguese sentence
    // alone (the marks' failure over its Portuguese reason), the engine's words go to the log,
    // and nothing is printed.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(QString, step);
        QFETCH(QString, change);
        QFETCH(QString, words);
        QFETCH(int, lines);
        TestDb db;
        reporttests::seedAgency(db);
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, DESCRICAO)"
                                            " values (1, 7, 1, 'P1', 'TENIS')"));
        db.exec(DbId::Main, QStringLiteral("create exception KQ_KEEP 'registro protegido'"));
        // The change has to reach the database that holds the table: SEGMENTO and PRODUTO are
        // altered in Trans, CLIENTE and GRUCLI in Main.
        const DbId where = change.contains(QLatin1String("SEGMENTO")) || change.contains(QLatin1String("PRODUTO")) ? DbId::Trans : DbId::Main;
        MessageRecorder rec;
        std::optional<kqtest::LogCapture> log;
        // The segments are read as the window opens, so this case breaks the column before the
        // window is made. The log starts after the change, so that it holds only what follows.
        if (step == QLatin1String("open")) {
            db.exec(where, change);
            log.emplace();
        }
        FrameWindow w(refusingFrame());
        w.show();
        w.activateWindow();
        // Keyboard focus is given only in an active window, and the product case needs it to type
        // and to leave the field.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto press = [](QWidget* b, QPoint at = {}) { kqtest::pressAndRelease(b, at); };
        if (step == QLatin1String("marks")) {
            press(reporttests::part<QPushButton>(w, "SelCli"));
            QVERIFY(reporttests::part<QTableView>(w, "DBGrid1")->model()->rowCount() > 0);
            // a double click on the first city marks it: press, release, then the second press
            const QPoint city = reporttests::part<QTableView>(w, "DBGrid1")->visualRect(reporttests::part<QTableView>(w, "DBGrid1")->model()->index(0, 0)).center();
            press(reporttests::part<QTableView>(w, "DBGrid1")->viewport(), city);
            QTest::mouseDClick(reporttests::part<QTableView>(w, "DBGrid1")->viewport(), Qt::LeftButton, {}, city);
            QTest::mouseRelease(reporttests::part<QTableView>(w, "DBGrid1")->viewport(), Qt::LeftButton, {}, city);
            // With a city marked, the run has to update CLIENTE first, and that is what the
            // trigger refuses.
            QCOMPARE(w.request().cities.size(), 1);
        }
        QLineEdit* product = w.findChild<QLineEdit*>(QStringLiteral("COD_DA_FABRICA"));
        QVERIFY(product);
        if (step == QLatin1String("product")) {
            // The company comes first because the product is looked up within it. The click then
            // moves the focus, which must have arrived before the keys are typed.
            w.setFilter(QStringLiteral("company"), 1, QStringLiteral("ALFA CALCADOS"));
            press(product);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(product));
            QTest::keyClicks(product, QStringLiteral("P1"));
        }
        if (step != QLatin1String("open")) {
            // The window opened without complaint on the unchanged tables, so anything said later
            // comes from the change made next.
            QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
            db.exec(where, change);
            log.emplace();
        }
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        // Each case now does the one thing that reads or writes the changed table; for the product
        // that is leaving the field with Tab. The "open" case does nothing more, as its refusal
        // has already been said.
        if (step == QLatin1String("cities"))
            press(reporttests::part<QPushButton>(w, "SelCli"));
        else if (step == QLatin1String("product"))
            QTest::keyClick(product, Qt::Key_Tab);
        else if (step != QLatin1String("open"))
            press(reporttests::frameButton(w, "Executa2"));
        report::setPreviewSink(old);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), words, *log, lines);
        if (step == QLatin1String("marks"))
            QVERIFY(rec.texts().constFirst().startsWith(CustomerSelectionMarks::failedMessage()));
        QCOMPARE(previews, 0);
        QVERIFY(!w.lastResult().has_value());
        // In the gathering case the insert itself is refused, in the others the walk is never
        // reached, so GRUCLI stays empty in all of them.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from GRUCLI")).toInt(), 0);
    }

    // What the pages of a run read on the worker and the engine refused comes back as the
    // sentence alone; the engine's words go to the log.
    void pagesRefusalSaidInPortuguese()
    {
        TestDb db;
        reporttests::seedAgency(db);
        db.exec(DbId::Trans, QStringLiteral("alter table USUARIO alter NOME to NOME_VELHO"));
        ReportWorker worker(db.dm(), customerWalk({}), ReportRequest{});
        // The pages get a data module of their own argument to read from, so this read fails after
        // the gathering has already succeeded.
        worker.layOutPages([](ReportResult&, TDMTab& dm) {
            Sql::scalar(dm.KalmetQuibTransFB(), QStringLiteral("select NOME from USUARIO where CODIGO = 1"));
            return report::PreparedReport{};
        });
        kqtest::LogCapture log;
        const ReportWorker::Outcome o = ReportWorker::runAndWait(worker);
        // The two halves are reported apart: the gathered rows are kept, the pages are absent, and
        // the reason stands in pagesError.
        QVERIFY(o.result.has_value());
        QVERIFY(!o.pages.has_value());
        KQ_EXPECT_PORTUGUESE_REFUSAL(o.pagesError, QStringLiteral("NOME"), log, 1);
    }

    // A window without a period, closed by Esc from anywhere.
    void withoutPeriod()
    {
        TestDb db;
        reporttests::seedAgency(db);
        MessageRecorder rec;
        ReportDefinition d = customerWalk({});
        d.period.present = false;
        d.escClosesWindow = true;
        FrameWindow win(d);
        win.show();
        // The period field is not merely hidden or disabled: without a period it is not made at
        // all, and the run must start without looking for one.
        QVERIFY(!reporttests::part<QLineEdit>(win, "DatPedIni"));
        int previews = 0;
        report::PreviewSink old = report::setPreviewSink([&](const report::PreparedReport&) { ++previews; });
        win.Executa2Click();
        report::setPreviewSink(old);
        QCOMPARE(int(win.lastResult()->rows.rows.size()), 4);
        // The key goes to a button and not to the window, so closing has to work with the focus on
        // a child control.
        QTest::keyClick(reporttests::frameButton(win, "Executa2"), Qt::Key_Escape);
        QVERIFY(!win.isVisible());
    }

    // A period refused says so and nothing is gathered.
    void refusedPeriodGathersNothing()
    {
        // No agency is seeded: the refusal has to come before any customer would be read. The
        // counter can be a plain int, since the hook must never run.
        TestDb db;
        MessageRecorder rec;
        int rows = 0;
        FrameWindow win(customerWalk([&](ReportRun&, int) { ++rows; }));
        // The end date is valid and the start is not, so a single message is expected and the row
        // counter stays at 0.
        win.setPeriodText(QStringLiteral("31/02/2026"), QStringLiteral("31/03/2026"));
        win.Executa2Click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Data Inválida")});
        QVERIFY(!win.lastResult().has_value());
        QCOMPARE(rows, 0);
    }
};

KQ_REGISTER_TEST(TestReportFrame, "test_report_frame");
#include "test_report_frame.moc"
