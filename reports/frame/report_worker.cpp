#include "reports/frame/report_worker.h"

#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/firebird.h"
#include "data/shared_query.h"
#include "reports/frame/city_selection.h"
#include "reports/frame/report_run.h"
#include "platform/report/report_error.h"

#include <QEventLoop>
#include <QMutexLocker>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <limits>

namespace reports {

namespace {
constexpr DbId kDatabases[] = {DbId::Main, DbId::Trans, DbId::Local};

// The threads runs work on are kept between runs: a new thread starts with empty font and glyph
// caches, and filling them cost a short report's page layout more than its rows did. A thread is
// made whenever none is free (a run never waits for another), and they all end before the
// application takes its fonts down.
QMutex poolLock;
QThreadPool* pool = nullptr;

void endWorkThreads()
{
    QThreadPool* ending = nullptr;
    {
        const QMutexLocker lock(&poolLock);
        std::swap(ending, pool);
    }
    if (ending)
        ending->waitForDone();
    delete ending;
}

void startOnWorkThread(std::function<void()> task)
{
    const QMutexLocker lock(&poolLock);
    if (!pool) {
        pool = new QThreadPool;
        pool->setExpiryTimeout(-1);
        pool->setMaxThreadCount(std::numeric_limits<int>::max());
        qAddPostRoutine(endWorkThreads);
    }
    pool->start(std::move(task));
}

} // namespace

void runOnPool(const QString& name, std::function<void()> work)
{
    startOnWorkThread([name, work = std::move(work)] {
        QThread::currentThread()->setObjectName(name);
        work();
    });
}

ReportWorker::ReportWorker(const TDMTab& session, const ReportDefinition& def, ReportRequest request)
    : def_(def), request_(std::move(request))
{
    for (DbId d : kDatabases)
        if (session.isConnected(d))
            paths_[int(d)] = session.databasePath(d);
}

ReportWorker::~ReportWorker()
{
    if (started_) {
        stop(true);
        wait();
    }
}

void ReportWorker::wait()
{
    std::unique_lock lock(endLock_);
    ended_.wait(lock, [this] { return !running_; });
}

void ReportWorker::start(QObject* context, std::function<void()> done)
{
    wait();
    stop_ = false;
    cancelled_ = false;
    outcome_ = {};
    started_ = true;
    running_ = true;
    runOnPool(QStringLiteral("gathering"), [this, context = QPointer<QObject>(context), done = std::move(done)] {
        thread_ = QThread::currentThread();
        work();
        thread_ = nullptr;
        if (context)
            QMetaObject::invokeMethod(context, done, Qt::QueuedConnection);
        const std::lock_guard lock(endLock_);
        running_ = false;
        ended_.notify_all();
    });
}

void ReportWorker::stop(bool cancelStatement)
{
    stop_ = true;
    if (!cancelStatement)
        return;
    const QMutexLocker lock(&attachmentsLock_);
    cancelled_ = true;
    for (quintptr a : attachments_)
        Firebird::cancelOperation(a);
}

bool ReportWorker::running() const
{
    const std::lock_guard lock(endLock_);
    return running_;
}

ReportWorker::Outcome ReportWorker::take()
{
    wait();
    return std::move(outcome_);
}

void ReportWorker::work()
{
    TDMTab dm;
    // every read of the run sees one moment of each database, from the database's first read on;
    // what a gathering that only reads might have written goes with the rollback
    std::vector<std::unique_ptr<TxGuard>> snapshot;
    bool reading = false;
    bool open[3] = {false, false, false};
    auto begin = [&](DbId d) {
        if (!def_.writes)
            snapshot.push_back(std::make_unique<TxGuard>(dm.db(d)));
    };
    // a database is attached when the run first reads it: a run pays for no attachment it leaves unused
    auto attach = [&](DbId d) {
        if (open[int(d)] || paths_[int(d)].isEmpty())
            return;
        // after a stop that ends statements no statement begins on a database not yet open (the
        // engine's cancel ends only the statement running when it comes)
        const auto refuseAfterStop = [this] {
            const QMutexLocker lock(&attachmentsLock_);
            if (cancelled_)
                throw DbError(QStringLiteral("PROCESSO CANCELADO"));
        };
        refuseAfterStop();
        dm.setDatabase(d, paths_[int(d)]);
        dm.connect(d);
        open[int(d)] = true;
        {
            const QMutexLocker lock(&attachmentsLock_);
            attachments_[int(d)] = Firebird::attachmentHandle(dm.db(d));
        }
        refuseAfterStop(); // a stop asked while it opened
        if (reading)
            begin(d);
    };
    auto forget = [this] {
        const QMutexLocker lock(&attachmentsLock_);
        for (quintptr& a : attachments_)
            a = 0;
    };
    try {
        if (!cities_.isEmpty()) {
            attach(DbId::Main);
            try {
                CustomerSelectionMarks::write(dm.KalmetQuib(), cities_);
            } catch (const DbError& e) {
                outcome_.marksError = e.logged();
                forget();
                return;
            }
        }
        try {
            reading = true;
            for (DbId d : kDatabases)
                if (open[int(d)])
                    begin(d);
            ReportRun run(dm, request_, &stop_);
            run.attachOnUse(attach);
            outcome_.result = gather(def_, run);
            outcome_.stopped = outcome_.result->stopped;
            // a stopped run's pages are laid out here as a whole run's are, unless the window
            // drops it: on the window's thread a long partial report would hold it
            const bool dropped = def_.stopDiscards && (outcome_.stopped || stop_);
            if (pages_ && !dropped) {
                try {
                    // the agency's record the pages print is on the transfer database
                    attach(DbId::Trans);
                    outcome_.pages = pages_(*outcome_.result, dm);
                } catch (const report::ReportError& e) {
                    outcome_.pagesError = e.message();
                } catch (const DbError& e) {
                    outcome_.pagesError = e.logged();
                }
            }
        } catch (...) {
            forget();
            throw;
        }
        forget();
    } catch (const DbError& e) {
        outcome_.result.reset();
        if (stop_)
            outcome_.stopped = true; // the engine ended the statement on the stop
        else
            outcome_.error = e.logged();
    } catch (const std::exception& e) {
        outcome_.result.reset();
        outcome_.error = QString::fromLocal8Bit(e.what());
    }
}

namespace {

// `work` on a thread of its own with connections to the databases of `paths` that are named,
// the caller's event loop turning until it ends; what it throws is thrown here.
void runThread(const QString (&paths)[3], const std::function<void(TDMTab&)>& work)
{
    std::exception_ptr failed;
    QEventLoop loop;
    std::mutex endLock;
    std::condition_variable ended;
    bool running = true;
    runOnPool(QStringLiteral("figures"), [&] {
        try {
            TDMTab dm;
            for (DbId d : kDatabases) {
                if (paths[int(d)].isEmpty())
                    continue;
                dm.setDatabase(d, paths[int(d)]);
                dm.connect(d);
            }
            work(dm);
        } catch (...) {
            failed = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        const std::lock_guard lock(endLock);
        running = false;
        ended.notify_all();
    });
    loop.exec();
    {
        std::unique_lock lock(endLock);
        ended.wait(lock, [&] { return !running; });
    }
    if (failed)
        std::rethrow_exception(failed);
}

} // namespace

void runOnWorker(const TDMTab& session, const std::function<void(TDMTab&)>& work)
{
    QString paths[3];
    for (DbId d : kDatabases)
        if (session.isConnected(d))
            paths[int(d)] = session.databasePath(d);
    runThread(paths, work);
}

void runOffThread(const std::function<void()>& work)
{
    const QString none[3];
    runThread(none, [&work](TDMTab&) { work(); });
}

ReportWorker::Outcome ReportWorker::runAndWait(ReportWorker& worker)
{
    QEventLoop loop;
    worker.start(&loop, [&loop] { loop.quit(); });
    loop.exec();
    return worker.take();
}

} // namespace reports
