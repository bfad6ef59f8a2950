#include "platform/core/app_settings.h"

#include "platform/core/app_paths.h"

namespace AppSettings {

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(AppPaths::root() + QStringLiteral("/kalumetquib.ini"),
                                       QSettings::IniFormat);
}

QString value(const QString& key, const QString& fallback)
{
    return open()->value(key, fallback).toString();
}

void setValue(const QString& key, const QString& v)
{
    auto s = open();
    s->setValue(key, v);
    s->sync();
}

} // namespace AppSettings
