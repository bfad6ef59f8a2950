#pragma once
#include <QString>
#include <optional>

class QSqlDatabase;

// What QIBASE cannot do by itself: create a database file. A plain path creates the file
// embedded (no server); "host:path" / "host/port:path" asks that server.
namespace Firebird {

// CREATE DATABASE with page size 8192 and WIN1252 as the default character set (the code page
// of the files and peers the system exchanges with). Throws DbError.
void createDatabase(const QString& path, const QString& user, const QString& password);

// Turns the engine's forced (synchronous) writes on or off for a database file. Off while a
// new file is filled with its tables (each DDL commit would otherwise wait for the disk), on
// for every database the program works with (a power cut otherwise loses or breaks what the
// engine had only handed to the system). Throws DbError.
void setForcedWrites(const QString& path, const QString& user, const QString& password, bool on);

// Whether the engine writes the pages of an open connection's database through to the disk
// (forced writes); nullopt when the engine does not say.
std::optional<bool> forcedWrites(const QSqlDatabase& db);

// Whether a connection switches forced writes on in a database found without them: always in
// the program. Only the test fixture turns it off, for its throw-away copies, which it makes
// without them as it makes them with a small cache.
void setSwitchOnForcedWrites(bool on);
bool switchOnForcedWrites();

// Stores in the file's header how many pages the engine caches for it; without, the engine's
// default (2048 pages, 16 MB), allocated and cleared at every first attachment. Throws DbError.
void setPageBuffers(const QString& path, const QString& user, const QString& password, quint32 pages);

// The database account from the settings (the engine's administrator by default).
QString user();
QString password();

// Connect options for every connection: UTF8 on the wire so Qt gets Unicode.
QString connectOptions();

// The longest a statement waits for a row that another workstation's unfinished transaction
// holds; then it fails as RecordInUse (data/record_in_use.h). Every transaction the driver
// starts is a read-write snapshot with this bound: its reads never wait on a writer.
constexpr int kLockTimeoutSeconds = 5;

// The engine's handle of an open connection's attachment, read on the connection's thread; 0
// when it has none.
quintptr attachmentHandle(const QSqlDatabase& db);

// Asks the engine to end the statement running on the attachment (callable from any thread:
// the statement then fails with the engine's cancellation error). False when refused.
bool cancelOperation(quintptr attachment);

} // namespace Firebird
