#pragma once
// A definition's gathering on a thread of its own, with connections of its own to the
// databases the session has open (each opened there on the session's path when the run first
// reads it, closed at the end), so the window's event loop turns while it runs. Nothing here
// touches a widget.
#include "reports/frame/report_definition.h"
#include "platform/report/prepared_report.h"

#include <QMutex>
#include <QObject>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <functional>
#include <memory>
#include <optional>

class TDMTab;

namespace reports {

class ReportWorker {
public:
    struct Outcome {
        std::optional<ReportResult> result; // none after a failure or a stop that ended a statement
        QString error;                      // the failure's text, for the message window
        bool stopped = false;
        // the pages, where the run was asked to lay them out; or why they could not be
        std::optional<report::PreparedReport> pages;
        QString pagesError;
        QString marksError; // the city marks could not be written: nothing gathered
    };
    // Lays the result's pages out on the worker after the gathering, whole or stopped (its connections
    // there); a stopped run the window drops has none.
    using Pages = std::function<report::PreparedReport(ReportResult&, TDMTab&)>;

    // The paths of `session`'s open connections are read here, on the caller's thread.
    ReportWorker(const TDMTab& session, const ReportDefinition& def, ReportRequest request);
    ~ReportWorker(); // waits for the thread
    ReportWorker(const ReportWorker&) = delete;
    ReportWorker& operator=(const ReportWorker&) = delete;

    // Asked before start: the customers of these cities marked on the worker's connection, in
    // one transaction, before the gathering reads.
    void markCities(QStringList cities) { cities_ = std::move(cities); }
    // Asked before start: the pages are laid out on the worker too.
    void layOutPages(Pages pages) { pages_ = std::move(pages); }

    // Starts the thread; `done` is called on `context`'s thread, queued, when it has ended.
    void start(QObject* context, std::function<void()> done);
    // The stop: heard between rows; with `cancelStatement`, the statement running on the
    // worker's attachments is ended at once by the engine.
    void stop(bool cancelStatement);
    bool running() const;
    // After `done`: what the run gave.
    Outcome take();

    // The thread a run gathers on while it runs (tests check no widget is touched from it).
    QThread* thread() const { return thread_; }

    // Starts the worker and turns the caller's event loop until it has ended.
    static Outcome runAndWait(ReportWorker& worker);

private:
    void work();
    void wait(); // until the run at hand has ended

    const ReportDefinition& def_;
    ReportRequest request_;
    QString paths_[3];
    std::atomic<QThread*> thread_{nullptr};
    mutable std::mutex endLock_;
    std::condition_variable ended_;
    bool started_ = false;
    bool running_ = false; // under endLock_
    std::atomic_bool stop_{false};
    mutable QMutex attachmentsLock_;
    quintptr attachments_[3] = {0, 0, 0}; // while the connections are open
    bool cancelled_ = false;              // a stop that ends statements was asked (under the lock)
    Pages pages_;
    QStringList cities_;
    Outcome outcome_;
};

// Work of a window (a chart's figures) on a thread of its own with connections of its own to the
// databases `session` has open, the caller's event loop turning until it ends; what it throws is
// thrown here. It touches no widget: read the fields before, show the figures after.
void runOnWorker(const TDMTab& session, const std::function<void(TDMTab&)>& work);
// The same for work that reads no database (a workbook, a PDF): no connection is opened.
void runOffThread(const std::function<void()>& work);
// `work` on one of the threads runs are made on, kept between runs, named `name` while it runs;
// it returns at once.
void runOnPool(const QString& name, std::function<void()> work);

} // namespace reports
