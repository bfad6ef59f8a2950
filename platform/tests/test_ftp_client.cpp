#include "platform/net/background.h"
#include "platform/net/ftp_client.h"
#include "testsupport/ftp_test_server.h"
#include "testsupport/log_capture.h"
#include "testsupport/silent_peer.h"
#include "testsupport/test_main.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

using Net::FtpAccount;
using Net::FtpClient;
using Net::FtpEntry;
using Net::FtpMode;
using Net::FtpResult;
using Status = Net::FtpResult::Status;
using Kind = Net::FtpEntry::Kind;

Q_DECLARE_METATYPE(Net::FtpMode)
Q_DECLARE_METATYPE(Net::FtpResult::Status)
Q_DECLARE_METATYPE(QList<Net::FtpEntry>)

namespace Net {
// QCOMPARE's text for an entry that differs.
char* toString(const FtpEntry& e)
{
    return qstrdup(QStringLiteral("%1 (%2, %3)").arg(e.name).arg(int(e.kind)).arg(e.size).toUtf8().constData());
}
} // namespace Net

namespace ftp_cases {

FtpAccount ftpAccount(int port, FtpMode mode, const QString& password = kqtest::FtpTestServer::password())
{
    FtpAccount a;
    a.host = QStringLiteral("127.0.0.1");
    a.port = port;
    a.user = kqtest::FtpTestServer::user();
    a.password = password;
    a.mode = mode;
    a.connectTimeoutMs = 10000;
    a.readTimeoutMs = 10000;
    return a;
}

bool putFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

// Every byte value, with CR LF and bare LF among them: a text-mode transfer would change it.
QByteArray binaryPayload(int repeat)
{
    QByteArray b;
    for (int r = 0; r < repeat; ++r) {
        for (int i = 0; i < 256; ++i)
            b.append(char(i));
        b.append("\r\n\n\r");
    }
    return b;
}

QList<FtpEntry> sortedEntries(QList<FtpEntry> l)
{
    std::sort(l.begin(), l.end(), [](const FtpEntry& a, const FtpEntry& b) { return a.name < b.name; });
    return l;
}

FtpEntry ftpEntry(const char* name, Kind kind, qint64 size = -1)
{
    return FtpEntry{QString::fromUtf8(name), kind, size};
}

// A connection that failed: the user's message is the reason in Portuguese and, where the
// server answered, its reply; the transfer library's own words are in the log alone.
void libraryTextOnlyLogged(const FtpResult& r)
{
    const QStringList& logged = kqtest::LogCapture::lines();
    QVERIFY2(!logged.isEmpty(), qPrintable(r.message));
    const QString library = logged.last().section(QStringLiteral(": "), 2);
    QVERIFY2(!library.trimmed().isEmpty(), qPrintable(logged.last()));
    QVERIFY2(!r.message.contains(library), qPrintable(r.message));
    // what is left besides the names is upper case: no sentence of the library's
    QString shown = r.message;
    shown.remove(QStringLiteral("ArqEnv_1.rar"));
    QCOMPARE(shown, shown.toUpper());
}

} // namespace ftp_cases

using namespace ftp_cases;

// The FTP client against a pyftpdlib server of the test, in active and passive mode, with and
// without MLSD; the refusals it reports; a silent peer, a closed port and a server that goes
// away mid-download.
class TestFtpClient : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<kqtest::FtpTestServer> refusalServer_;
    std::unique_ptr<kqtest::FtpTestServer> renameServer_;

    QString folder(const QString& name) const { return dir_.filePath(QString(name).replace(' ', '_').replace(',', '_')); }

private slots:
    void session_data()
    {
        QTest::addColumn<FtpMode>("mode");
        QTest::addColumn<bool>("mlsd");
        QTest::newRow("active, MLSD") << FtpMode::Active << true;
        QTest::newRow("passive, MLSD") << FtpMode::Passive << true;
        QTest::newRow("active, LIST lines") << FtpMode::Active << false;
        QTest::newRow("passive, LIST lines") << FtpMode::Passive << false;
    }
    // One connection through list, folders, store, replace, fetch and delete.
    void session()
    {
        QFETCH(FtpMode, mode);
        QFETCH(bool, mlsd);
        const QString base = folder(QString::fromLatin1(QTest::currentDataTag()));
        const QString root = base + QStringLiteral("/servidor");
        QVERIFY(putFile(root + QStringLiteral("/a.xml"), "<a/>"));
        QVERIFY(putFile(root + QStringLiteral("/B.XML"), "<bb/>"));
        QVERIFY(putFile(root + QStringLiteral("/c.txt"), "texto"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/PASTA")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/ENVIO #1")));
        kqtest::FtpTestServer server(root, {mlsd, 0});
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));

        FtpClient client(ftpAccount(server.port(), mode));
        FtpResult r = client.connect();
        QVERIFY2(r.ok(), qPrintable(r.message));
        QVERIFY(client.isConnected());

        QList<FtpEntry> entries;
        r = client.list(&entries);
        QVERIFY2(r.ok(), qPrintable(r.message));
        const QList<FtpEntry> rootEntries{ftpEntry("B.XML", Kind::File, 5), ftpEntry("ENVIO #1", Kind::Folder),
                                          ftpEntry("PASTA", Kind::Folder), ftpEntry("a.xml", Kind::File, 4),
                                          ftpEntry("c.txt", Kind::File, 5)};
        QList<FtpEntry> got = sortedEntries(entries);
        for (FtpEntry& e : got)
            if (e.isFolder())
                e.size = -1; // what a folder's size is depends on the listing's form
        QCOMPARE(got, rootEntries);
        QStringList names;
        QVERIFY(client.listNames(&names).ok());
        names.sort();
        QCOMPARE(names, (QStringList{"B.XML", "ENVIO #1", "PASTA", "a.xml", "c.txt"}));

        // a folder whose name needs encoding, a new folder in it, and a file of such a name
        QVERIFY2((r = client.changeFolder(QStringLiteral("ENVIO #1"))).ok(), qPrintable(r.message));
        QCOMPARE(client.currentFolder(), QStringLiteral("ENVIO #1"));
        QVERIFY2((r = client.makeFolder(QStringLiteral("VEN007"))).ok(), qPrintable(r.message));
        QVERIFY2((r = client.changeFolder(QStringLiteral("VEN007"))).ok(), qPrintable(r.message));
        const QString remoteFile = root + QStringLiteral("/ENVIO #1/VEN007/pedido 100%.rar");
        const QString local = base + QStringLiteral("/envio.rar");
        QVERIFY(putFile(local, binaryPayload(40)));
        QVERIFY2((r = client.upload(local, QStringLiteral("pedido 100%.rar"))).ok(), qPrintable(r.message));
        QCOMPARE(fileBytes(remoteFile), binaryPayload(40));
        QVERIFY(putFile(local, binaryPayload(3)));
        QVERIFY2((r = client.upload(local, QStringLiteral("pedido 100%.rar"))).ok(), qPrintable(r.message));
        QCOMPARE(fileBytes(remoteFile), binaryPayload(3)); // replaced, not appended to
        QVERIFY(client.list(&entries).ok());
        QCOMPARE(entries, (QList<FtpEntry>{ftpEntry("pedido 100%.rar", Kind::File, binaryPayload(3).size())}));

        const QString fetched = base + QStringLiteral("/baixado.rar");
        QVERIFY2((r = client.download(QStringLiteral("pedido 100%.rar"), fetched, -1)).ok(), qPrintable(r.message));
        QCOMPARE(fileBytes(fetched), binaryPayload(3));
        // a path from the root, whatever the current folder
        QVERIFY2((r = client.download(QStringLiteral("/a.xml"), base + QStringLiteral("/a.xml"), 4)).ok(), qPrintable(r.message));
        QCOMPARE(fileBytes(base + QStringLiteral("/a.xml")), QByteArray("<a/>"));

        QVERIFY2((r = client.remove(QStringLiteral("pedido 100%.rar"))).ok(), qPrintable(r.message));
        QVERIFY(!QFile::exists(remoteFile));
        QVERIFY(client.list(&entries).ok());
        QVERIFY(entries.isEmpty());

        QVERIFY2((r = client.changeFolder(QStringLiteral("/PASTA"))).ok(), qPrintable(r.message));
        QCOMPARE(client.currentFolder(), QStringLiteral("/PASTA"));
        QVERIFY2((r = client.changeFolder(QString())).ok(), qPrintable(r.message));
        QVERIFY(client.list(&entries).ok());
        QCOMPARE(entries.size(), rootEntries.size());
        client.disconnect();
        QVERIFY(!client.isConnected());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("replyStart");
        QTest::newRow("download a missing file") << "get" << "nao_existe.xml" << qint64(-1) << Status::Refused << "550";
        QTest::newRow("enter a missing folder") << "cd" << "NAO/EXISTE" << qint64(-1) << Status::Refused << "550";
        QTest::newRow("list a missing folder") << "ls" << "NAO" << qint64(-1) << Status::Refused << "550";
        QTest::newRow("store in a read-only folder") << "put" << "SOLEITURA/x.rar" << qint64(-1) << Status::Refused << "550";
        QTest::newRow("delete a missing file") << "rm" << "nao.xml" << qint64(-1) << Status::Refused << "550";
        QTest::newRow("make a folder that exists") << "mkdir" << "PASTA" << qint64(-1) << Status::Refused << "550";
        QTest::newRow("a line break in a name") << "rm" << "x\r\nDELE a.xml" << qint64(-1) << Status::BadName << "";
        QTest::newRow("a parent in a name") << "get" << "../a.xml" << qint64(-1) << Status::BadName << "";
        QTest::newRow("download over the cap") << "get" << "a.xml" << qint64(10) << Status::TooLarge << "";
        QTest::newRow("download at the cap") << "get" << "a.xml" << qint64(11) << Status::Done << "";
    }
    void refusals()
    {
        QFETCH(QString, op);
        QFETCH(QString, path);
        QFETCH(qint64, cap);
        QFETCH(Status, status);
        QFETCH(QString, replyStart);
        const QString base = folder(QString::fromLatin1(QTest::currentDataTag()));
        // One server for every row: each row leaves its files as they were, and checks so.
        const QString root = folder(QStringLiteral("refusals")) + QStringLiteral("/servidor");
        if (!refusalServer_) {
            QVERIFY(putFile(root + QStringLiteral("/a.xml"), "<pedido1/>\n"));
            QVERIFY(QDir().mkpath(root + QStringLiteral("/PASTA")));
            QVERIFY(QDir().mkpath(root + QStringLiteral("/SOLEITURA")));
            auto server = std::make_unique<kqtest::FtpTestServer>(root);
            QString error;
            QVERIFY2(server->start(&error), qPrintable(error));
            refusalServer_ = std::move(server);
        }
        const QString localDir = base + QStringLiteral("/local");
        QVERIFY(putFile(localDir + QStringLiteral("/envio.rar"), "dados"));
        FtpClient client(ftpAccount(refusalServer_->port(), FtpMode::Passive));
        QVERIFY(client.connect().ok());

        FtpResult r;
        QList<FtpEntry> entries;
        const QString target = localDir + QStringLiteral("/baixado.xml");
        if (op == QLatin1String("get"))
            r = client.download(path, target, cap);
        else if (op == QLatin1String("cd"))
            r = client.changeFolder(path);
        else if (op == QLatin1String("ls"))
            r = client.list(&entries, path);
        else if (op == QLatin1String("put"))
            r = client.upload(localDir + QStringLiteral("/envio.rar"), path);
        else if (op == QLatin1String("rm"))
            r = client.remove(path);
        else
            r = client.makeFolder(path);

        QCOMPARE(r.status, status);
        QVERIFY2(replyStart.isEmpty() || r.reply.startsWith(replyStart), qPrintable(r.reply));
        if (status == Status::Done) {
            QCOMPARE(fileBytes(target), QByteArray("<pedido1/>\n"));
            return;
        }
        QVERIFY(!r.message.isEmpty());
        QVERIFY2(r.message.contains(r.reply), qPrintable(r.message)); // the server's words reach the user
        // nothing half-made: no local file, no temporary one, the server's files as they were
        QCOMPARE(QDir(localDir).entryList(QDir::Files), QStringList{QStringLiteral("envio.rar")});
        QVERIFY(QFile::exists(root + QStringLiteral("/a.xml")));
        QVERIFY(!QFile::exists(root + QStringLiteral("/SOLEITURA/x.rar")));
        QCOMPARE(client.currentFolder(), QString());
        // the connection still serves
        QVERIFY(client.list(&entries).ok());
        QCOMPARE(entries.size(), 3);
    }

    void rename_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QStringList>("after"); // the server's files afterwards, paths from the root
        const QStringList untouched{"PASTA/a.rar", "SEMRENOMEAR/a.rar"};
        QTest::newRow("in the file's folder") << "PASTA/a.rar" << "b.rar" << Status::Done
                                               << QStringList{"PASTA/b.rar", "SEMRENOMEAR/a.rar"};
        QTest::newRow("a name that needs encoding") << "PASTA/a.rar" << "pedido #1.rar" << Status::Done
                                                    << QStringList{"PASTA/pedido #1.rar", "SEMRENOMEAR/a.rar"};
        QTest::newRow("refused by the server") << "SEMRENOMEAR/a.rar" << "b.rar" << Status::Refused << untouched;
        QTest::newRow("a missing file") << "PASTA/nao.rar" << "b.rar" << Status::Refused << untouched;
        QTest::newRow("a folder in the new name") << "PASTA/a.rar" << "SEMRENOMEAR/b.rar" << Status::BadName << untouched;
        QTest::newRow("a parent as the new name") << "PASTA/a.rar" << ".." << Status::BadName << untouched;
        QTest::newRow("a command in the new name") << "PASTA/a.rar" << "b.rar\r\nDELE a.rar" << Status::BadName << untouched;
    }
    // RNFR and RNTO in the file's own folder; a refusal leaves the server's files as they were.
    void rename()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(Status, status);
        QFETCH(QStringList, after);
        // One server for every row, its folders put back as they were before each.
        const QString root = folder(QStringLiteral("rename")) + QStringLiteral("/servidor");
        for (const QString& sub : {QStringLiteral("PASTA"), QStringLiteral("SEMRENOMEAR")}) {
            QDir(root + u'/' + sub).removeRecursively();
            QVERIFY(putFile(root + u'/' + sub + QStringLiteral("/a.rar"), "pacote"));
        }
        if (!renameServer_) {
            auto server = std::make_unique<kqtest::FtpTestServer>(root);
            server->addFolderPerm(QStringLiteral("SEMRENOMEAR=elradmwMT"));
            QString error;
            QVERIFY2(server->start(&error), qPrintable(error));
            renameServer_ = std::move(server);
        }
        FtpClient client(ftpAccount(renameServer_->port(), FtpMode::Active));
        QVERIFY(client.connect().ok());
        const FtpResult r = client.rename(from, to);
        QVERIFY2(r.status == status, qPrintable(r.message));
        QVERIFY(r.ok() || !r.message.isEmpty());
        QStringList files;
        for (const QString& sub : {QStringLiteral("PASTA"), QStringLiteral("SEMRENOMEAR")})
            for (const QString& f : QDir(root + u'/' + sub).entryList(QDir::Files))
                files << sub + u'/' + f;
        files.sort();
        QCOMPARE(files, after);
    }

    void refusedLogin_data()
    {
        QTest::addColumn<FtpMode>("mode");
        QTest::newRow("active") << FtpMode::Active;
        QTest::newRow("passive") << FtpMode::Passive;
    }
    void refusedLogin()
    {
        QFETCH(FtpMode, mode);
        const QString root = folder(QStringLiteral("login_") + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(putFile(root + QStringLiteral("/a.xml"), "x"));
        // pyftpdlib waits 3 s before each refusal; the reply is all this case needs.
        kqtest::FtpTestServer server(root, {true, 0, 50});
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        const QString wrong = QStringLiteral("senha-errada-7431");
        FtpClient client(ftpAccount(server.port(), mode, wrong));
        const FtpResult r = client.connect();
        QCOMPARE(r.status, Status::LoginRefused);
        QVERIFY2(r.reply.startsWith(QStringLiteral("530")), qPrintable(r.reply));
        QVERIFY2(r.message.contains(r.reply), qPrintable(r.message));
        QVERIFY(!r.message.contains(wrong));
        QVERIFY(!client.isConnected());
        QStringList names;
        QCOMPARE(client.listNames(&names).status, Status::LoginRefused);
        QVERIFY(names.isEmpty());
    }

    void closedPort()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const int port = probe.serverPort();
        probe.close();
        FtpClient client(ftpAccount(port, FtpMode::Passive));
        kqtest::LogCapture log;
        const FtpResult r = client.connect();
        QCOMPARE(r.status, Status::NotConnected);
        QVERIFY(r.message.contains(QStringLiteral("127.0.0.1:%1").arg(port)));
        libraryTextOnlyLogged(r);
    }

    // A peer that takes the connection and never greets: the job on a worker ends by its
    // time-outs (not libcurl's two minutes), its result comes back on this thread, and this
    // thread serves its events meanwhile.
    void silentPeer()
    {
        kqtest::SilentPeer peer;
        QVERIFY(peer.listen());
        FtpAccount a = ftpAccount(peer.port(), FtpMode::Passive);
        a.connectTimeoutMs = 300;
        a.readTimeoutMs = 300;
        auto client = std::make_shared<FtpClient>(a);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(20);
        bool done = false;
        FtpResult result;
        QThread* deliveredOn = nullptr;
        Net::runInBackground(this, [client] { return client->connect(); }, [&](FtpResult r) {
            result = r;
            deliveredOn = QThread::currentThread();
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
        QCOMPARE(result.status, Status::TimedOut);
        QCOMPARE(deliveredOn, thread());
        QVERIFY(ticks > 0);
        QVERIFY(peer.taken() > 0);
    }

    void serverStopsMidTransfer_data()
    {
        QTest::addColumn<FtpMode>("mode");
        QTest::addColumn<bool>("upload");
        QTest::addColumn<bool>("older"); // a local file of that name before a download
        QTest::newRow("download, passive") << FtpMode::Passive << false << false;
        QTest::newRow("download, active, an older file kept") << FtpMode::Active << false << true;
        QTest::newRow("upload, passive") << FtpMode::Passive << true << false;
        QTest::newRow("upload, active") << FtpMode::Active << true << false;
    }
    // The server process ends after 256 KB of a 4 MB transfer: a failure, nothing half-made
    // locally.
    void serverStopsMidTransfer()
    {
        QFETCH(FtpMode, mode);
        QFETCH(bool, upload);
        QFETCH(bool, older);
        const QString base = folder(QStringLiteral("stop_") + QString::fromLatin1(QTest::currentDataTag()));
        const QString root = base + QStringLiteral("/servidor");
        const QByteArray payload = binaryPayload(16 * 1024);
        QVERIFY(QDir().mkpath(root));
        if (!upload)
            QVERIFY(putFile(root + QStringLiteral("/ArqEnv_1.rar"), payload));
        const QString localDir = base + QStringLiteral("/local");
        QVERIFY(QDir().mkpath(localDir));
        const QString local = localDir + QStringLiteral("/ArqEnv_1.rar");
        if (older)
            QVERIFY(putFile(local, "anterior"));
        if (upload)
            QVERIFY(putFile(local, payload));
        kqtest::FtpTestServer server(root, {true, 256 * 1024});
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        FtpClient client(ftpAccount(server.port(), mode));
        QVERIFY(client.connect().ok());
        kqtest::LogCapture log;
        const FtpResult r = upload ? client.upload(local, QStringLiteral("ArqEnv_1.rar"))
                                   : client.download(QStringLiteral("ArqEnv_1.rar"), local, -1);
        QVERIFY(!r.ok());
        QVERIFY2(r.status == Status::Broken || r.status == Status::NotConnected, qPrintable(r.message));
        QVERIFY(!r.message.isEmpty());
        libraryTextOnlyLogged(r);
        QCOMPARE(QDir(localDir).entryList(QDir::Files), older || upload ? QStringList{QStringLiteral("ArqEnv_1.rar")} : QStringList{});
        if (older)
            QCOMPARE(fileBytes(local), QByteArray("anterior"));
        if (upload) {
            QCOMPARE(fileBytes(local), payload);
            QVERIFY(QFileInfo(root + QStringLiteral("/ArqEnv_1.rar")).size() < payload.size());
        }
    }

    void parseListing_data()
    {
        QTest::addColumn<bool>("mlsd");
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QList<FtpEntry>>("entries");
        QTest::newRow("unix lines") << false
            << QByteArray("total 12\r\n"
                          "-rw-r--r--    1 ftp      ftp          1234 Mar 17 09:30 ArqEnv_17032024093005.rar\r\n"
                          "drwxr-xr-x    2 ftp      ftp          4096 Jan 01  2023 PEDIDOS\r\n"
                          "lrwxrwxrwx    1 ftp      ftp            11 Jan 01 10:00 atalho.xml -> /etc/passwd\r\n"
                          "-rw-r--r--    1 1000     1000            7 Feb  3 08:01 nome com  espaços.xml\r\n"
                          "-rw-r--r-- 1 ftp 99 Dec 31 23:59 sem_grupo.xml\n"
                          "-rw-r--r--+   1 owner    group           5 Jun 30 12:00 acl.xml\r\n")
            << QList<FtpEntry>{ftpEntry("ArqEnv_17032024093005.rar", Kind::File, 1234),
                               ftpEntry("PEDIDOS", Kind::Folder, 4096), ftpEntry("atalho.xml", Kind::Link, 11),
                               ftpEntry("nome com  espaços.xml", Kind::File, 7), ftpEntry("sem_grupo.xml", Kind::File, 99),
                               ftpEntry("acl.xml", Kind::File, 5)};
        QTest::newRow("windows lines") << false
            << QByteArray("03-17-24  09:30AM       <DIR>          PEDIDOS\r\n"
                          "03-17-24  09:31PM                 1234 ArqEnv_1.rar\r\n"
                          "03-17-2024  21:31                   12 pedido novo.xml\r\n")
            << QList<FtpEntry>{ftpEntry("PEDIDOS", Kind::Folder), ftpEntry("ArqEnv_1.rar", Kind::File, 1234),
                               ftpEntry("pedido novo.xml", Kind::File, 12)};
        QTest::newRow("a name in the Windows code page") << false
            << QByteArray("-rw-r--r-- 1 ftp ftp 3 Mar 17 09:30 cota\xe7\xe3o.xml\r\n")
            << QList<FtpEntry>{ftpEntry("cotação.xml", Kind::File, 3)};
        QTest::newRow("mlsd lines") << true
            << QByteArray("type=cdir;modify=20240317093000; .\r\n"
                          "type=pdir;modify=20240317093000; ..\r\n"
                          "type=file;size=1234;modify=20240317093000; ArqEnv_1.rar\r\n"
                          "Type=DIR;Modify=20240317093000; PEDIDOS\r\n"
                          "type=OS.unix=slink:/etc;size=4; atalho\r\n"
                          "type=file;sizd=9;perm=r; nome com espaço.xml\r\n"
                          "type=file;size=2; cota\xc3\xa7\xc3\xa3o.xml\n")
            << QList<FtpEntry>{ftpEntry("ArqEnv_1.rar", Kind::File, 1234), ftpEntry("PEDIDOS", Kind::Folder),
                               ftpEntry("atalho", Kind::Link, 4), ftpEntry("nome com espaço.xml", Kind::File, 9),
                               ftpEntry("cotação.xml", Kind::File, 2)};
    }
    void parseListing()
    {
        QFETCH(bool, mlsd);
        QFETCH(QByteArray, listing);
        QFETCH(QList<FtpEntry>, entries);
        QCOMPARE(mlsd ? FtpClient::parseMlsd(listing) : FtpClient::parseList(listing), entries);
    }
};

KQ_REGISTER_TEST(TestFtpClient, "test_ftp_client");
#include "test_ftp_client.moc"
