#pragma once
#include "exchange/installed_service.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the FTP send window sends: the orders its send list marks, written as one order package,
// and marked sent (BORDERO 2, in one transaction) only once the package is on the server, so a
// failed upload leaves every order as it was. Installed by the library that writes packages;
// until then the window's "Enviar" stays disabled. Runs on the GUI thread (the database's).
class OrderPackageSender : public InstalledService<OrderPackageSender> {
public:
    struct Package {
        QString path;      // the archive in the work folder
        QString name;      // its bare name, also its name on the server
        QList<int> orders; // the orders packed (those refused for their customer left out)
        // For the notice of a profile that makes one: a line per packed order, and the seller
        // of the last order asked for (refused ones too).
        QStringList report;
        QString sellerName;
    };
    virtual ~OrderPackageSender() = default;
    // The package of the orders, in ascending number; one message per refused order goes
    // through Messages. Throws DbError or ArchiveError.
    virtual Package WriteOrderPackage(const QList<int>& orders) = 0;
    // After the upload succeeded. Throws DbError.
    virtual void MarkOrdersSent(const Package& package) = 0;
};
