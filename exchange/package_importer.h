#pragma once
#include "exchange/installed_service.h"
#include "platform/archive/package_reader.h"

#include <QString>
#include <QStringList>
#include <functional>

// One order package as the receive hands it to the import: read whole and checked by the
// package reader, with the archive's name and SHA-256.
struct ReceivedPackage {
    QString name;   // "ArqEnv_" + stamp + ".rar"
    QString sha256; // of the archive, 64 lower-case hex digits
    QString origin; // where it came from, for the received register ("FTP")
    // A copy chosen again by the user ("REPROCESSA "): imported whatever the register holds.
    bool reprocess = false;
    Archive::PackagePackets packets;
};

struct PackageImportOutcome {
    enum class Status {
        Imported,            // the orders and the register's entry committed together
        OrderImportedBefore, // an order had come before: the package waits on the server
        Refused,             // nothing written; `reason` says why, naming order and item
    };
    Status status = Status::Refused;
    QString reason;
    // The receive log's lines of the package (a profile that keeps the log), also when refused.
    QStringList log;
};

// The import of one order package into the main database, whole or not at all. Imported means
// the orders and the package's entry in the received register (ReceivedRegister::package of
// the hash; a reprocessed package already there is not entered again) were committed in one
// transaction; the receive then deletes the archive on the server. Questions go through
// Messages. Runs on the GUI thread (the database's). A DbError or ArchiveError thrown counts as
// Refused with its text. The receive windows cannot receive until an import is installed.
class PackageImporter : public InstalledService<PackageImporter> {
public:
    virtual ~PackageImporter() = default;
    virtual PackageImportOutcome importPackage(const ReceivedPackage& package) = 0;

    // Called between the steps of an import (the window moves its progress strip there).
    std::function<void()> advance;
};
