#pragma once
// Everything the program logs (qWarning and the like) while one of these lives.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kqtest {

struct LogCapture {
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
    QtMessageHandler previous;
    LogCapture() : previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { lines() << m; }))
    {
        lines().clear();
    }
    ~LogCapture() { qInstallMessageHandler(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};

} // namespace kqtest
