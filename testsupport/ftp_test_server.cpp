/*
 * Turns the options and folder permissions into arguments for the Python server script and starts
 * it over the root folder, created first if need be.
 */
#include "testsupport/ftp_test_server.h"

#include <QDir>

namespace kqtest {

bool FtpTestServer::start(QString* error)
{
    QDir().mkpath(root_);
    QStringList args{QStringLiteral("--root"), root_};
    if (!options_.mlsd)
        args << QStringLiteral("--no-mlsd");
    if (options_.stopAfter > 0)
        args << QStringLiteral("--stop-after") << QString::number(options_.stopAfter);
    // Milliseconds become seconds, 50 giving 0.05; 0 is still passed, while a negative value
    // leaves the script's own delay.
    if (options_.refusedLoginDelayMs >= 0)
        args << QStringLiteral("--refused-login-delay") << QString::number(options_.refusedLoginDelayMs / 1000.0);
    for (const QString& perm : folderPerms_)
        args << QStringLiteral("--perm") << perm;
    if (!server_.start(QStringLiteral("testsupport/ftp_server.py"), args, error)) {
        if (error)
            *error = QStringLiteral("servidor FTP de teste (pacote python3-pyftpdlib): ") + *error;
        return false;
    }
    return true;
}

} // namespace kqtest
