#pragma once
#include <QSettings>
#include <memory>

// The installation's settings (outside the databases): the file "kalumetquib.ini" in the
// root folder. Built-in server names and accounts live here with their original values as
// defaults, so an agency can change them without a new build.
namespace AppSettings {
std::unique_ptr<QSettings> open();
QString value(const QString& key, const QString& fallback);
void setValue(const QString& key, const QString& v);

// Keys used by the data module.
inline constexpr const char* kDbUser = "database/user";
inline constexpr const char* kDbPassword = "database/password";
}
