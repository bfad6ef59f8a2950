/*
 * Runs other programs in three ways: followed by signals (ProgramRun), waited for in the calling
 * thread (runToEnd), or let go (startDetached). The first two share newProcess() and ended(), so
 * they set up and judge a program alike; the third forks by hand and hears of a failed exec
 * through a pipe. openFileUrl() goes through QDesktopServices to FileUrlOpener::open() and
 * openWithDesktop(), and the outcome comes back in the static of handlerRun(). That static and the
 * opener override have no lock, so their users must stay on one thread.
 */
#include "platform/core/child_process.h"
#include "platform/core/app_settings.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ChildProcess {

namespace {

#ifndef CLOSE_RANGE_CLOEXEC
// For system headers that lack the flag. A kernel that does not know it refuses the call, and the
// loop in closeAtExecAbove2() takes over.
#define CLOSE_RANGE_CLOEXEC (1U << 2)
#endif

// The highest descriptor number to look at, found before the fork.
int descriptorLimit()
{
    // The bound keeps the fallback loop short: a limit of 1024 is used as it is, while an
    // unlimited one, or one of 1048576 or more, gives 65536.
    rlimit rl{};
    if (getrlimit(RLIMIT_NOFILE, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY && rl.rlim_cur < (1u << 20))
        return int(rl.rlim_cur);
    return 1 << 16;
}

// In the forked child, before exec: every descriptor above 2 closes at exec. Close-on-exec
// rather than close keeps the pipe through which the parent learns that exec failed.
// Only async-signal-safe calls here.
void closeAtExecAbove2(int limit)
{
#ifdef SYS_close_range
    if (syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    // Reached when close_range is absent or refused. On a number that is not open, fcntl just
    // fails, which does no harm.
    for (int fd = 3; fd < limit; ++fd)
        fcntl(fd, F_SETFD, FD_CLOEXEC);
}

QString& openerOverride()
{
    static QString program;
    return program;
}

// What the program's file-URL handler made of the last URL it was given.
struct HandlerRun {
    // Separates a failed opening from one this handler never saw, as when another handler is
    // installed for file URLs.
    bool ran = false;
    RunResult result;
};
HandlerRun& handlerRun()
{
    static HandlerRun run;
    return run;
}

// A program run here: prepared, its standard streams on /dev/null (a program it starts in
// turn may hold them long after it ended).
QProcess* newProcess()
{
    // Created without a parent: the caller must delete it or tie it to its own finished signal.
    // Destroying a QProcess whose program still runs kills that program.
    auto* p = new QProcess;
    prepare(*p);
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    return p;
}

RunResult ended(const QProcess& p)
{
    // Comes first because the exit code means nothing after a crash.
    if (p.exitStatus() != QProcess::NormalExit)
        return {false, QStringLiteral("O PROGRAMA TERMINOU COM FALHA")};
    if (p.exitCode() != 0)
        return {false, exitReason(p.exitCode())};
    return {true, QString()};
}

QString notStarted(const QString& program) { return QStringLiteral("O PROGRAMA %1 NÃO PÔDE SER INICIADO").arg(program); }
QString stillRunning(int waitMs)
{
    // Rounds up to whole seconds: 5000 shows 5, and 1500 shows 2.
    return QStringLiteral("O PROGRAMA NÃO TERMINOU NO TEMPO DE ESPERA (%1 s)").arg((waitMs + 999) / 1000);
}

} // namespace

QString exitReason(int code)
{
    switch (code) {
    case 1: return QStringLiteral("ERRO DE SINTAXE NA CHAMADA (CÓDIGO 1)");
    case 2: return QStringLiteral("UM DOS ARQUIVOS NÃO EXISTE (CÓDIGO 2)");
    case 3: return QStringLiteral("FALTA UMA FERRAMENTA NECESSÁRIA (CÓDIGO 3)");
    case 4: return QStringLiteral("A AÇÃO FALHOU (CÓDIGO 4)");
    case 5: return QStringLiteral("SEM PERMISSÃO PARA LER UM DOS ARQUIVOS (CÓDIGO 5)");
    default: return QStringLiteral("CÓDIGO %1").arg(code);
    }
}

ProgramRun::ProgramRun(const QString& program, const QStringList& arguments, int waitMs, QObject* parent)
    : QObject(parent)
{
    QProcess* p = newProcess();
    process_ = p;
    connect(p, &QProcess::finished, this, [this, p] { done(ended(*p)); });
    // A program that failed to start never emits finished(), so it is reported here. A crash also
    // raises an error but is followed by finished(), which tells it.
    connect(p, &QProcess::errorOccurred, this, [this, program](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            done({false, notStarted(program)});
    });
    // The process is its own receiver, so this connection outlives the ProgramRun and still frees
    // the process after an abandoned wait.
    connect(p, &QProcess::finished, p, &QObject::deleteLater);
    wait_ = new QTimer(this);
    wait_->setSingleShot(true);
    connect(wait_, &QTimer::timeout, this, [this, waitMs] { done({false, stillRunning(waitMs), true}); });
    wait_->start(waitMs);
    p->start(program, arguments);
}

ProgramRun::~ProgramRun()
{
    if (process_) {
        // Cuts only the connections into this object; the process keeps its own deleteLater.
        process_->disconnect(this);
        // Still running: it deletes itself when it ends; never started: gone now.
        if (process_->state() == QProcess::NotRunning)
            process_->deleteLater();
    }
}

void ProgramRun::done(const RunResult& r)
{
    // The program's end, a failed start and the timeout all arrive here, and the first one wins:
    // an end that comes after the timeout is dropped.
    if (told_)
        return;
    // Set before the signal, so a slot that runs an event loop cannot let a second result through.
    told_ = true;
    wait_->stop();
    emit finished(r);
}

RunResult runToEnd(const QString& program, const QStringList& arguments, int waitMs)
{
    QProcess* p = newProcess();
    p->start(program, arguments);
    if (!p->waitForStarted(waitMs)) {
        delete p;
        return {false, notStarted(program)};
    }
    if (!p->waitForFinished(waitMs)) {
        // left to run; it goes once it ends
        QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
        return {false, stillRunning(waitMs), true};
    }
    const RunResult r = ended(*p);
    delete p;
    return r;
}

void prepare(QProcess& process)
{
    // Worked out in the parent; the modifier runs between fork and exec, where it may make only
    // async-signal-safe calls, so it captures a plain int.
    const int limit = descriptorLimit();
    process.setChildProcessModifier([limit] { closeAtExecAbove2(limit); });
}

bool startDetached(const QString& program, const QStringList& arguments, QString* error)
{
    // execv() does not search PATH, so a bare name is resolved here; one with a slash is taken as
    // a path.
    const QString exe = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    if (exe.isEmpty() || !QFileInfo(exe).isExecutable()) {
        if (error)
            *error = QStringLiteral("o programa %1 não foi encontrado").arg(program);
        return false;
    }
    // Everything the child needs is made before the fork.
    std::vector<QByteArray> bytes;
    bytes.reserve(arguments.size() + 1);
    bytes.push_back(QFile::encodeName(exe));
    for (const QString& a : arguments)
        bytes.push_back(a.toLocal8Bit());
    // These pointers lead into `bytes`, which must stay unchanged until execv() has run. Building
    // them after the fork would allocate memory, which can deadlock in the child of a threaded
    // program.
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const int limit = descriptorLimit();

    int report[2];
    // Close-on-exec makes the pipe the signal: a successful exec closes the write end and the
    // parent reads nothing, while a failed one sends its errno.
    if (pipe2(report, O_CLOEXEC) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const pid_t first = fork();
    if (first < 0) {
        // Saved first, since the close() calls may overwrite errno.
        const int e = errno;
        close(report[0]);
        close(report[1]);
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(e));
        return false;
    }
    if (first == 0) {
        // A grandchild in a session of its own, adopted by init once this child is gone.
        setsid();
        const pid_t second = fork();
        // The first child leaves at once, and its exit status tells the parent whether the second
        // fork worked.
        if (second != 0)
            _exit(second < 0 ? 1 : 0);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        // Runs after dup2(), so the spare /dev/null descriptor is marked too, while the copies on
        // 0 to 2 stay open across exec.
        closeAtExecAbove2(limit);
        execv(argv[0], argv.data());
        // execv() returns only on failure. _exit() is used because exit() would run the parent's
        // exit handlers and flush its copied buffers here.
        const int e = errno;
        ssize_t ignored = write(report[1], &e, sizeof e);
        (void)ignored;
        _exit(127);
    }
    // Without this the parent would itself hold a write end, and the read below would never see
    // the end of the pipe.
    close(report[1]);
    int status = 0;
    // Reaps the first child so that no zombie stays, and waits again when a signal interrupts the
    // call.
    while (waitpid(first, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n;
    do {
        n = read(report[0], &execError, sizeof execError);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n == sizeof execError) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(execError));
        return false;
    }
    // An empty pipe is not yet success: when the second fork failed nobody wrote to it, and only
    // the exit status shows that.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error)
            *error = QStringLiteral("o processo não pôde ser criado");
        return false;
    }
    return true;
}

QString desktopOpener()
{
    if (!openerOverride().isEmpty())
        return openerOverride();
    return AppSettings::value(QStringLiteral("desktop/opener"), QStringLiteral("xdg-open"));
}

void setDesktopOpener(const QString& program)
{
    openerOverride() = program;
}

int openerWaitMs()
{
    bool ok = false;
    const int ms = AppSettings::value(QStringLiteral("desktop/openerWaitMs"), QStringLiteral("5000")).toInt(&ok);
    // Text that is not a number, zero and negative values all fall back to 5000; "250" gives 250.
    return ok && ms > 0 ? ms : 5000;
}

bool openWithDesktop(const QString& path, QString* why)
{
    const QFileInfo fi(path);
    if (!fi.exists()) {
        if (why)
            *why = QStringLiteral("O ARQUIVO %1 NÃO EXISTE").arg(path);
        return false;
    }
    const RunResult r = runToEnd(desktopOpener(), {fi.absoluteFilePath()}, openerWaitMs());
    if (r.running)
        return true;
    if (why)
        *why = r.reason;
    return r.clean;
}

void FileUrlOpener::open(const QUrl& url)
{
    handlerRun().ran = true;
    // This reason stands only for a URL that is not a local file; otherwise openWithDesktop()
    // replaces it when it fails.
    QString why = QStringLiteral("O ENDEREÇO %1 NÃO É DE UM ARQUIVO").arg(url.toString());
    const bool clean = url.isLocalFile() && openWithDesktop(url.toLocalFile(), &why);
    handlerRun().result = {clean, clean ? QString() : why};
}

void installFileUrlHandler()
{
    // Static because QDesktopServices keeps the pointer without owning it. The slot is looked up
    // by the name "open", so renaming it breaks the handler without a compile error.
    static FileUrlOpener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
}

bool openFileUrl(const QString& path, QString* why)
{
    // Clears what an openUrl() call made elsewhere may have left, which would otherwise pass for
    // the outcome of this one.
    handlerRun() = {};
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()))) {
        if (why)
            *why = QStringLiteral("NENHUM PROGRAMA ABRIU O ARQUIVO");
        return false;
    }
    // The handler has run by the time openUrl() returns, so its outcome is ready here; it is taken
    // out and the static reset for the next call.
    const HandlerRun run = std::exchange(handlerRun(), HandlerRun{});
    if (!run.ran)
        return true;
    if (why)
        *why = run.result.reason;
    return run.result.clean;
}

} // namespace ChildProcess

