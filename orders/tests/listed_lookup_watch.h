#pragma once
// A document look-up opened modally by the code under test is reached from inside its loop:
// once it is on screen with its first search done (it processes events while it reads), or
// after three seconds, `act` runs once with it (null when it never came).
#include "testsupport/window_controls.h"
#include "ui/window_registry.h"

#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>

namespace kqtest {

template <class Lookup>
class ListedLookupWatch {
public:
    ListedLookupWatch(const QString& name, std::function<void(Lookup*)> act)
    {
        tick_.setInterval(5);
        QObject::connect(&tick_, &QTimer::timeout, [this, name, act = std::move(act)] {
            Lookup* w = windowRegistry().instanceAs<Lookup>(name);
            const bool listed = w && w->isVisible() && w->JaFez == 1
                             && control<QPushButton>(*w, QStringLiteral("Executa"))->isEnabled();
            if (!listed && ++ticks_ < 600)
                return;
            tick_.stop();
            act(w);
        });
        tick_.start();
    }

private:
    QTimer tick_;
    int ticks_ = 0;
};

// An act for the watch: the look-up is on screen and modal (`seen` says it came), `check` runs
// with it, and it is closed afterwards unless `check` already closed it.
template <class Lookup>
std::function<void(Lookup*)> checkedThenClosed(bool& seen, std::function<void(QPointer<Lookup>)> check)
{
    return [&seen, check = std::move(check)](Lookup* lookup) {
        QPointer<Lookup> w(lookup);
        const auto closeAtEnd = qScopeGuard([&] {
            if (w)
                w->close();
        });
        QVERIFY(w && w->isVisible());
        seen = true;
        QCOMPARE(w->windowModality(), Qt::ApplicationModal);
        check(w);
    };
}

} // namespace kqtest
