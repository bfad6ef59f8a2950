#pragma once
#include "platform/archive/archive_error.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// Writes RAR 5 archives with the store method, which the head office's archiver reads: bare
// entry names (no folders), a CRC32 for each entry. The archive is written under a temporary
// name beside its final one and renamed when whole, so a reader never meets half an archive.
namespace Archive {

class RarWriter {
public:
    explicit RarWriter(QString archivePath) : path_(std::move(archivePath)) {}

    // A file stored under `entryName`; read when the archive is written.
    void addFile(const QString& entryName, const QString& sourcePath);
    // Bytes stored under `entryName`, with the modification time given (now when invalid).
    void addData(const QString& entryName, const QByteArray& data, const QDateTime& modified = {});

    // Throws ArchiveError (BadEntryName for a name with a folder, "..", a control character, or
    // given twice ignoring case; WriteFailed otherwise). On failure nothing is left under the
    // archive's name that was not there before.
    void write() const;

    QString path() const { return path_; }

    // A name the writer stores: not empty, no "/" or "\", not "." or "..", no control
    // characters, no ":" (a drive or a stream on Windows).
    static bool isBareName(const QString& name);

private:
    struct Entry {
        QString name;
        QString sourcePath; // empty: data
        QByteArray data;
        QDateTime modified;
    };
    QString path_;
    QList<Entry> entries_;
};

} // namespace Archive
