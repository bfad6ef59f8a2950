#pragma once
#include <QFuture>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <type_traits>
#include <utility>

// Work that touches no database and no widget (a network transfer, an archive) on a worker
// thread, its result handed to `done` on the thread of `context` (a window) once it ends; when
// the context is gone by then, `done` is not called. The caller disables its window meanwhile.
namespace Net {

template <class Job, class Done>
auto runInBackground(QObject* context, Job job, Done done)
{
    using R = std::invoke_result_t<Job&>;
    return QtConcurrent::run(std::move(job)).then(context, [done = std::move(done)](R result) mutable {
        done(std::move(result));
    });
}

} // namespace Net
