#pragma once
// What the registry-wide report tests listen for while a window runs: the names a frame hook
// tells (from the worker's thread too), and the questions a run opens, closed as a user would.
#include <QApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace reporttests {

// The names told to a hook taking a plain function, each once; `Tag` gives each hook its own.
template <class Tag>
struct HeardNames {
    static void hear(const QString& name)
    {
        const QMutexLocker lock(&guard);
        if (!names.contains(name))
            names << name;
    }
    static void clear()
    {
        const QMutexLocker lock(&guard);
        names.clear();
    }
    static QStringList taken()
    {
        const QMutexLocker lock(&guard);
        return names;
    }

private:
    static inline QMutex guard;
    static inline QStringList names;
};

// Closes every modal window but `w` while it lives, every 50 ms.
class ModalCloser {
public:
    explicit ModalCloser(QWidget* w) : w_(w)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != w_.data())
                modal->close();
        });
        timer_.start(50);
    }

private:
    QPointer<QWidget> w_;
    QTimer timer_;
};

} // namespace reporttests
