#pragma once
// The desktop's opener of the mail tests: a script named "xdg-open" on a PATH of the test's
// own that notes the file it was given and exits with the code asked; "missing": no opener
// on the PATH at all. File URLs go the program's own way, as after its start.
#include "platform/core/child_process.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace mailtest {

struct FakeOpener {
    QTemporaryDir dir;
    QByteArray oldPath = qgetenv("PATH");

    explicit FakeOpener(const QString& code)
    {
        if (code != QLatin1String("missing")) {
            const QString script = dir.filePath(QStringLiteral("xdg-open"));
            QFile f(script);
            if (f.open(QIODevice::WriteOnly))
                f.write("#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" + QFile::encodeName(dir.filePath(QStringLiteral("opened.txt")))
                        + "\"\nexit " + code.toLatin1() + "\n");
            f.close();
            QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(dir.path()));
        ChildProcess::installFileUrlHandler();
    }
    ~FakeOpener()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qputenv("PATH", oldPath);
    }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // The file the opener was given; empty when it never ran.
    QString opened() const
    {
        QFile f(dir.filePath(QStringLiteral("opened.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(f.readAll()).trimmed();
    }
};

} // namespace mailtest
