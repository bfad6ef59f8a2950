#pragma once
#include <QString>

// Where the program's folders are. The root stands for "C:\RepQuib" of the Windows
// installation: that path on Windows, the folder named by KALUMETQUIB_ROOT when set,
// otherwise ~/RepQuib. Paths from configuration files may be Windows paths under
// "C:\RepQuib" or "C:\Users\<user>" (mapped here) or native ones.
namespace AppPaths {

QString root();
// root() + "/" + relative (forward slashes or backslashes accepted), found ignoring case where
// the file or folder already exists.
QString underRoot(const QString& relative);

// Named work folders, one spelling each.
QString emailDir();          // "Email"
QString ftpDir();            // "Ftp"
QString ftpReceivedDir();    // "Ftp/CopiaRecebidos"
QString xmlBackupDir();      // "CopiaPedidoXml"
QString firebirdDir();       // "DadosFB"
QString sqliteDir();         // "DadosSQLite"

// A Windows or native path turned into a native one: "C:\RepQuib\X" -> root()/X,
// "C:\Users\<name>\X" -> the home folder/X, backslashes to slashes; existing components are
// matched ignoring case. Server paths ("host:path", "host/port:path") are returned unchanged.
QString toNative(const QString& path);

// The existing entry whose name equals `path`'s ignoring case, component by component; the
// path itself when nothing matches (so it can be created).
QString findIgnoringCase(const QString& path);

// True for "host:path" or "host/port:path" database names (a drive letter "C:" is not a host).
bool isServerPath(const QString& path);

// The user's home folder ("C:\Users\<user>" of the Windows installation).
QString homeDir();
// The login name of the user running the program.
QString userName();

// A name from data or from outside reduced to a safe base name: no folder separators, no
// "..", no control characters or characters Windows forbids; never empty (fallback given).
QString safeBaseName(const QString& name, const QString& fallback = QStringLiteral("arquivo"));
// dir/safeBaseName(name); guaranteed to stay inside dir.
QString safeChild(const QString& dir, const QString& name);

// Creates the folder with its parents; false when it cannot.
bool ensureDir(const QString& path);

} // namespace AppPaths
