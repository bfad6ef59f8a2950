#pragma once
#include <QSettings>
#include <memory>

// The installation's settings (outside the databases): the file "kalumetquib.ini" in the
// root folder. Built-in server names and accounts live here with their original values as
// defaults, so an agency can change them without a new build.
namespace AppSettings {
std::unique_ptr<QSettings> open();
QString value(const QString& key, const QString& fallback);
// Writes the file readable and writable by its owner alone (0600): it may hold passwords.
void setValue(const QString& key, const QString& v);

QString filePath();
// The warning the main window shows once at start when the file can be read by other users
// of the machine (group or others); empty when it cannot, or does not exist.
QString exposureWarning();

// Keys used by the data module.
inline constexpr const char* kDbUser = "database/user";
inline constexpr const char* kDbPassword = "database/password";
}
