#pragma once
#include "exchange/ftp_order_receive.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The head office's receive of the order packages that the cloud-synchronised folder brings
// into its "PEDIDOS" subfolder: every file there is copied into the work folder (an existing one
// kept), and every ".rar" among them (with case) is read whole in process, kept in
// "CopiaRecebidos" and imported in one transaction with its entry in the received register;
// only then is it deleted from the cloud folder. A package the register already holds (the
// synchronisation brought it back) is deleted without importing it again. A ".rar" that is no
// readable package, or whose import failed, stays in the cloud folder and is named at the end;
// the others go on. The work folder is emptied before and after.
class CloudOrderReceive {
public:
    static constexpr const char* kOrigin = "NUVEM";

    struct Report {
        QString stopMessage;    // a folder could not be made: nothing was received
        QStringList copyErrors; // "Erro ao copiar  para " + the destination
        QList<FtpOrderReceive::PackageOutcome> packages; // every ".rar" met, in name order
        QStringList log;        // the imports' receive-log lines
        bool found() const { return !packages.isEmpty(); }
        // "PROCESSO EFETIVADO!!1" (with what stayed behind named) when a package was met, else
        // the message that nothing was processed.
        QString summary() const;
    };

    CloudOrderReceive(QString cloudFolder, QSqlDatabase main, PackageImporter& importer, QString workDir,
                      QString copiesDir, FtpOrderReceive::Runner runner = {});

    Report receive();
    // A kept copy imported again; the cloud folder is not touched. The work folder is emptied
    // first.
    FtpOrderReceive::PackageOutcome reprocess(const QString& keptCopy);

private:
    QString cloud_, work_, copies_;
    FtpOrderReceive::Runner runner_;
    QSqlDatabase main_;
    FtpOrderReceive take_;
};
