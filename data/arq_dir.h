#pragma once
#include <QString>
#include <QStringList>
#include <optional>

struct Session;
class TDMTab;

// "ArqDir.txt": one value a line — main, transfer and local database files, Windows user,
// cloud folder below the profile, cloud subfolder, customer-picture folder.
struct ArqDir {
    QStringList lines; // as read, at most seven

    // nullopt when the file does not exist; throws nothing.
    static std::optional<ArqDir> read(const QString& file);
    static QString defaultFile(); // the current folder's "ArqDir.txt"
    static QString rootCopy();    // the copy at the root ("C:\RepQuib\ArqDir.txt")

    QString line(int n) const { return n >= 1 && n <= lines.size() ? lines.at(n - 1) : QString(); }
    bool has(int n) const { return n >= 1 && n <= lines.size(); }

    // The database paths of lines 1-3 as this machine opens them (server paths unchanged).
    QString databasePath(int line) const;

    // The session's folders and cloud values: a missing line keeps the session's value,
    // an empty line 6 or 7 takes its default.
    void applyTo(Session& s) const;
    // The three connections pointed at lines 1-3 (only the lines present).
    void applyTo(TDMTab& dm) const;

    // Writes the file (Windows-1252, CRLF) with the given lines.
    static bool write(const QString& file, const QStringList& lines);
};
