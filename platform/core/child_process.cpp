#include "platform/core/child_process.h"
#include "platform/core/app_settings.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ChildProcess {

namespace {

#ifndef CLOSE_RANGE_CLOEXEC
#define CLOSE_RANGE_CLOEXEC (1U << 2)
#endif

// The highest descriptor number to look at, found before the fork.
int descriptorLimit()
{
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
    for (int fd = 3; fd < limit; ++fd)
        fcntl(fd, F_SETFD, FD_CLOEXEC);
}

QString& openerOverride()
{
    static QString program;
    return program;
}

} // namespace

void prepare(QProcess& process)
{
    const int limit = descriptorLimit();
    process.setChildProcessModifier([limit] { closeAtExecAbove2(limit); });
}

bool startDetached(const QString& program, const QStringList& arguments, QString* error)
{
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
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const int limit = descriptorLimit();

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const pid_t first = fork();
    if (first < 0) {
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
        if (second != 0)
            _exit(second < 0 ? 1 : 0);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        closeAtExecAbove2(limit);
        execv(argv[0], argv.data());
        const int e = errno;
        ssize_t ignored = write(report[1], &e, sizeof e);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    int status = 0;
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

bool openWithDesktop(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return false;
    return startDetached(desktopOpener(), {fi.absoluteFilePath()});
}

void FileUrlOpener::open(const QUrl& url)
{
    if (url.isLocalFile())
        openWithDesktop(url.toLocalFile());
}

void installFileUrlHandler()
{
    static FileUrlOpener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
}

} // namespace ChildProcess

