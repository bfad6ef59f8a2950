#include "platform/core/app_settings.h"

#include "platform/core/app_paths.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AppSettings {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Created 0600 before the first write, so no copy of the file is ever readable by others:
// QSettings saves through a new file that takes the permissions of the one it replaces.
void makeOwnerOnly(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
}

} // namespace

QString filePath()
{
    return AppPaths::root() + QStringLiteral("/kalumetquib.ini");
}

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

QString value(const QString& key, const QString& fallback)
{
    return open()->value(key, fallback).toString();
}

void setValue(const QString& key, const QString& v)
{
    makeOwnerOnly(filePath());
    auto s = open();
    s->setValue(key, v);
    s->sync();
    QFile::setPermissions(filePath(), kOwnerOnly);
}

QString exposureWarning()
{
    struct stat st {};
    if (::stat(QFile::encodeName(filePath()).constData(), &st) != 0
        || (st.st_mode & (S_IRGRP | S_IROTH)) == 0)
        return {};
    return QStringLiteral("O arquivo de configuração \"%1\" pode ser lido por outros usuários deste "
                          "computador e pode guardar a senha do banco de dados. Deixe-o legível "
                          "somente pelo seu dono (chmod 600).")
        .arg(QDir::toNativeSeparators(filePath()));
}

} // namespace AppSettings
