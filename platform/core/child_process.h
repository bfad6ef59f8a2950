#pragma once
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

class QTimer;
class QUrl;

// Every program this one starts goes through here. The embedded database engine keeps its
// files open without close-on-exec; a child that inherited them would hold the databases
// (and their locks) for as long as it runs, so no child keeps a descriptor above 2.
namespace ChildProcess {

// Makes `process` start its program with only standard input, output and error.
void prepare(QProcess& process);

// Starts a program on its own (not a child to wait for), with only standard input, output and
// error, all on /dev/null. False, with the reason in `error`, when it could not be started.
bool startDetached(const QString& program, const QStringList& arguments, QString* error = nullptr);

// How a program this one waited for ended: only a normal exit with code 0 is clean; a
// program still running after the wait, or one that never started, is not.
struct RunResult {
    bool clean = false;
    QString reason; // why not, in the system's words
    bool running = false; // still running after the wait
};

// The exit codes of the desktop's tools (xdg-open, xdg-email): 1 syntax error, 2 a missing
// file, 3 a missing tool, 4 failure, 5 no permission; any other code by its number.
QString exitReason(int code);

// One run of a program, prepared as `prepare` does and with its standard input, output and
// error on /dev/null, without blocking the caller: `finished` follows once, at the program's
// end or after `waitMs`. A program still running then is left to itself.
class ProgramRun : public QObject {
    Q_OBJECT
public:
    ProgramRun(const QString& program, const QStringList& arguments, int waitMs, QObject* parent = nullptr);
    ~ProgramRun() override;

signals:
    void finished(const ChildProcess::RunResult& result);

private:
    void done(const RunResult& r);
    QPointer<QProcess> process_; // not a child object: a program still running outlives the run
    QTimer* wait_ = nullptr;
    bool told_ = false;
};

// The same run waited for in the caller's thread, at most `waitMs`.
RunResult runToEnd(const QString& program, const QStringList& arguments, int waitMs);

// Opens a file with the desktop's opener ("xdg-open", or the setting "desktop/opener") and
// waits for it (openerWaitMs): false, with `why`, for a missing file or an opener that failed
// or is missing. One still running after the wait has handed the file over: on a desktop it
// does not know, xdg-open runs the file's program in the foreground until it is closed.
bool openWithDesktop(const QString& path, QString* why = nullptr);
void setDesktopOpener(const QString& program); // tests; empty restores the setting
QString desktopOpener();
// The wait for the opener: the setting "desktop/openerWaitMs", 5 s unless set.
int openerWaitMs();

// Sends the file URLs that QDesktopServices::openUrl gets through openWithDesktop (its own
// route starts the opener with every open file of the program).
void installFileUrlHandler();
// Opens a local file through QDesktopServices, so a handler installed for file URLs takes it:
// with installFileUrlHandler's, true only when the opener ended cleanly (`why` says why not);
// with another (a test's), when that one took it.
bool openFileUrl(const QString& path, QString* why = nullptr);

class FileUrlOpener : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url);
};

} // namespace ChildProcess

Q_DECLARE_METATYPE(ChildProcess::RunResult)
