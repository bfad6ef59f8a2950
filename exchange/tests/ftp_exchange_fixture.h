#pragma once
// The head office's FTP folder on a pyftpdlib server of the test (127.0.0.1, active mode as the
// head office connects), order packages made by the package writer, and an import that records
// what it is given and enters what it imports in the received register, as the real one does.
#include "data/db_error.h"
#include "data/dm_tab.h"
#include "data/shared_query.h"
#include "exchange/package_importer.h"
#include "exchange/received_register.h"
#include "platform/archive/rar_writer.h"
#include "platform/net/ftp_client.h"
#include "platform/net/ftp_settings.h"
#include "testsupport/ftp_test_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <memory>

namespace ftpexchange {

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

inline QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// An order package of the archive name given ("ArqEnv_" + stamp + ".rar"): the five packets of
// its suffix, the order packet padded to `padding` bytes; `leaveOut` drops one packet.
inline QByteArray packageBytes(const QString& archiveName, int padding = 0, const QString& leaveOut = {})
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pacote.rar"));
    Archive::RarWriter w(path);
    const QString suffix = Archive::PackageReader::packageSuffix(archiveName);
    for (Archive::Packet p : Archive::kPackets) {
        if (Archive::PackageReader::prefix(p) == leaveOut)
            continue;
        QByteArray body = "<DATAPACKET Version=\"2.0\"><!-- " + Archive::PackageReader::prefix(p).toLatin1() + " " +
                          archiveName.toLatin1() + " --></DATAPACKET>";
        if (p == Archive::Packet::Capa && padding > body.size())
            body.append(QByteArray(padding - body.size(), ' '));
        w.addData(Archive::PackageReader::packetName(p, suffix), body);
    }
    w.write();
    return readBytes(path);
}

// The head office's server: "/PEDIDOS" under a root of the test.
struct HeadOfficeServer {
    QString root;
    kqtest::FtpTestServer server;
    HeadOfficeServer(const QString& r, kqtest::FtpTestServer::Options o = {}) : root(r), server(r, o) {}

    QString folder() const { return root + QStringLiteral("/PEDIDOS"); }
    bool put(const QString& name, const QByteArray& bytes) const { return writeBytes(folder() + u'/' + name, bytes); }
    QStringList waiting() const
    {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    bool start(QString* error)
    {
        QDir().mkpath(folder());
        return server.start(error);
    }
    Net::FtpAccount account(const QString& password = kqtest::FtpTestServer::password()) const
    {
        Net::FtpAccount a = Net::FtpSettings::headOfficeAccount(QStringLiteral("127.0.0.1"), server.port(),
                                                                 kqtest::FtpTestServer::user(), password);
        a.connectTimeoutMs = 10000;
        a.readTimeoutMs = 10000;
        return a;
    }
};

// What the import was asked, and what it answers by package name (Imported by default).
struct ImportLog {
    QStringList names;
    QList<bool> reprocessed;
    QHash<QString, PackageImportOutcome> answers;
    QHash<QString, QString> throwsDbError;
};

class RecordingImporter : public PackageImporter {
public:
    RecordingImporter(ImportLog& log, QSqlDatabase main) : log_(log), main_(std::move(main)) {}
    PackageImportOutcome importPackage(const ReceivedPackage& p) override
    {
        log_.names << p.name;
        log_.reprocessed << p.reprocess;
        if (p.packets[Archive::Packet::Capa].isEmpty())
            return {PackageImportOutcome::Status::Refused, QStringLiteral("sem a capa"), {}};
        if (log_.throwsDbError.contains(p.name))
            throw DbError(log_.throwsDbError.value(p.name));
        const PackageImportOutcome answer = log_.answers.value(p.name, {PackageImportOutcome::Status::Imported, {}, {}});
        if (answer.status == PackageImportOutcome::Status::Imported) {
            ReceivedRegister reg(main_);
            const ReceivedRegister::Key key = ReceivedRegister::package(p.sha256);
            if (!(p.reprocess && reg.contains(key))) {
                TxGuard tx(main_);
                reg.add(key, p.name, p.origin);
                tx.commit();
            }
        }
        return answer;
    }

private:
    ImportLog& log_;
    QSqlDatabase main_;
};

// The recording import installed for the windows while alive.
struct ImporterInstalled {
    explicit ImporterInstalled(ImportLog& log)
    {
        PackageImporter::install([&log](TDMTab& dm) { return std::make_unique<RecordingImporter>(log, dm.KalmetQuib()); });
    }
    ~ImporterInstalled() { PackageImporter::install({}); }
};

} // namespace ftpexchange
