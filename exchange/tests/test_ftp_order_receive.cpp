// The receive of order packages from the head office's FTP folder against a pyftpdlib server of
// the test (active mode): which names are fetched, what stays on the server and why, a package
// met twice imported once, and a server that goes away mid-download leaving nothing behind.
#include "exchange/ftp_order_receive.h"
#include "exchange/tests/ftp_exchange_fixture.h"
#include "platform/core/app_paths.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace ftpexchange;
using Kind = FtpOrderReceive::PackageOutcome::Kind;
using ImportStatus = PackageImportOutcome::Status;

// Runs the receive against a local FTP server: packages are put in its folder, a real client
// fetches them, and a recording importer gives the answers the test chose. The results are then
// compared in the places a receive changes: the server's folder, the work folder, the kept copies,
// the PACREC register and the report. ReceiveRig holds all of these for one test, and its database
// keeps the register between two receives of that test. The declaration below lets Kind be a
// column of the test data.
Q_DECLARE_METATYPE(FtpOrderReceive::PackageOutcome::Kind)

namespace receivetest_cases {

// A database, a server over a folder of the test, and the receive's two folders.
struct ReceiveRig {
    // The order of these members matters: server takes its folder from dir, and importer takes log
    // and db, so each must be built before its user. Destruction runs the other way, so the server
    // goes before its folder does.
    TestDb db;
    QTemporaryDir dir;
    HeadOfficeServer server;
    ImportLog log;
    RecordingImporter importer;
    ReceiveRig(kqtest::FtpTestServer::Options o = {})
        : server(dir.filePath(QStringLiteral("servidor")), o), importer(log, db.dm().KalmetQuib())
    {
    }
    QString work() const { return AppPaths::ftpDir(); }
    QString copies() const { return AppPaths::ftpReceivedDir(); }
    // One receive on a connection of its own, as the window makes it.
    FtpOrderReceive::Report receive(const QString& password = kqtest::FtpTestServer::password())
    {
        Net::FtpClient ftp(server.account(password));
        // A failed connection gives an empty report instead of stopping here; the caller's checks
        // on the packages, the summary or the stop message then fail.
        if (!ftp.connect().ok())
            return {};
        QString error;
        // The function returns a value, so QVERIFY, which returns nothing, cannot be used; qFatal
        // ends the run with the reason.
        if (!FtpOrderReceive::prepareFolders(work(), copies(), &error))
            qFatal("%s", qPrintable(error));
        return FtpOrderReceive(&ftp, db.dm().KalmetQuib(), importer, work(), copies()).receive();
    }
    int registered()
    {
        // Tests compare this with exact numbers, which relies on PACREC being empty in a new test
        // database.
        return db.scalar(DbId::Main, QStringLiteral("select count(*) from PACREC")).toInt();
    }
};

// Gives "name=number" for each package in the order of the report, so that one comparison covers
// names, kinds and order. Reasons and delete errors are not included and need checks of their own.
QStringList kindsOf(const FtpOrderReceive::Report& r)
{
    QStringList out;
    for (const auto& p : r.packages)
        out << p.name + QStringLiteral("=") + QString::number(int(p.kind));
    return out;
}

} // namespace receivetest_cases

using namespace receivetest_cases;

class TestFtpOrderReceive : public QObject {
    Q_OBJECT
private slots:
    // Only plain files named "ArqEnv…rar", written so, come down; every name is listed.
    void onlyPackageNamesFetched()
    {
        ReceiveRig rig;
        // The archive is built for the name it will have, because its packets carry the same
        // stamp; outcomes() shows that a package holding another stamp's packets fails.
        const QByteArray good = packageBytes(QStringLiteral("ArqEnv_01022024101112.rar"));
        QVERIFY(rig.server.put(QStringLiteral("ArqEnv_01022024101112.rar"), good));
        QVERIFY(rig.server.put(QStringLiteral("leia.txt"), "nada"));
        QVERIFY(rig.server.put(QStringLiteral("arqenv_02022024101112.RAR"), packageBytes(QStringLiteral("arqenv_02022024101112.RAR"))));
        // The content is a good package, so nothing but the name can keep this one from being
        // fetched.
        QVERIFY(rig.server.put(QStringLiteral("ArqEnv_03022024101112.rar.enviando"), good)); // an upload under way
        // A folder with a perfectly good package name: the name alone must not be enough to fetch
        // it.
        QVERIFY(QDir().mkpath(rig.server.folder() + QStringLiteral("/ArqEnv_04022024101112.rar")));
        QString error;
        QVERIFY2(rig.server.start(&error), qPrintable(error));
        // A file left in the work folder by an earlier receive; it must be gone afterwards, as the
        // comparison of the work folder's files shows.
        QVERIFY(writeBytes(rig.work() + QStringLiteral("/Capa_antiga.xml"), "de outro recebimento"));

        const FtpOrderReceive::Report r = rig.receive();
        QCOMPARE(rig.log.names, QStringList{QStringLiteral("ArqEnv_01022024101112.rar")});
        QCOMPARE(filesIn(rig.work()), QStringList{QStringLiteral("ArqEnv_01022024101112.rar")});
        QCOMPARE(filesIn(rig.copies()), QStringList{QStringLiteral("ArqEnv_01022024101112.rar")});
        QCOMPARE(readBytes(rig.copies() + QStringLiteral("/ArqEnv_01022024101112.rar")), good);
        QStringList listed = r.listed;
        // Sorted so that the server's listing order does not matter. The sort is case-sensitive,
        // which puts "ArqEnv" before "arqenv".
        listed.sort();
        QCOMPARE(listed, (QStringList{"ArqEnv_01022024101112.rar", "ArqEnv_03022024101112.rar.enviando",
                                      "ArqEnv_04022024101112.rar", "arqenv_02022024101112.RAR", "leia.txt"}));
        // What was listed less the one package imported: names that are not fetched are not
        // deleted either.
        QCOMPARE(rig.server.waiting(), (QStringList{"ArqEnv_03022024101112.rar.enviando", "ArqEnv_04022024101112.rar",
                                                    "arqenv_02022024101112.RAR", "leia.txt"}));
        // Entries passed over do not count as failures, so the summary still says that everything
        // came down.
        QCOMPARE(r.summary(), QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!"));
        QCOMPARE(rig.registered(), 1);
    }

    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("archive"); // "" a good package
        // An int and not the status itself, so that -1 can stand for an import that throws.
        QTest::addColumn<int>("answer");         // the import's answer; -1 it throws
        QTest::addColumn<bool>("imports");       // the import is asked
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("staysOnServer");
        QTest::addColumn<QString>("inSummary");
        const QString all = QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!");
        const QString notAll = QStringLiteral("NEM TODOS OS ARQUIVOS FORAM RECEBIDOS!!!!");
        QTest::newRow("imported") << QByteArray() << int(ImportStatus::Imported) << true << Kind::Imported << false << all;
        QTest::newRow("an order imported before") << QByteArray() << int(ImportStatus::OrderImportedBefore) << true
                                                  << Kind::OrderImportedBefore << true
                                                  << QStringLiteral("COM PEDIDO JÁ IMPORTADO - FICAM NO SERVIDOR:\nArqEnv_05052024080000.rar");
        QTest::newRow("refused by the import") << QByteArray() << int(ImportStatus::Refused) << true << Kind::Failed << true
                                               << QStringLiteral("ArqEnv_05052024080000.rar: PEDIDO 12 ITEM 3: PRODUTO NÃO CADASTRADO");
        QTest::newRow("a database error") << QByteArray() << -1 << true << Kind::Failed << true
                                          << QStringLiteral("ArqEnv_05052024080000.rar: ERRO AO GRAVAR O PEDIDO");
        // Where imports is false the import is never asked, so the 0 given as its answer has no
        // effect on the result.
        QTest::newRow("not an archive") << QByteArray("isto não é um arquivo rar") << 0 << false << Kind::Failed << true
                                        << notAll;
        // The third argument leaves out that packet, and the summary must name the missing file
        // with the package's own stamp.
        QTest::newRow("a packet missing")
            << packageBytes(QStringLiteral("ArqEnv_05052024080000.rar"), 0, QStringLiteral("PerMul")) << 0 << false
            << Kind::Failed << true << QStringLiteral("PerMul_05052024080000.xml");
        // A sound archive made for stamp 06052024080000, which outcomes() puts on the server as
        // ArqEnv_05052024080000.rar.
        QTest::newRow("another package's packets")
            << packageBytes(QStringLiteral("ArqEnv_06052024080000.rar")) << 0 << false << Kind::Failed << true << notAll;
    }
    // What each outcome leaves on the server, in the copies and in the closing message.
    void outcomes()
    {
        QFETCH(QByteArray, archive);
        QFETCH(int, answer);
        QFETCH(bool, imports);
        QFETCH(Kind, kind);
        QFETCH(bool, staysOnServer);
        QFETCH(QString, inSummary);
        ReceiveRig rig;
        // The rows above build their archives and expected texts with this same name, so a change
        // here must be made there too.
        const QString name = QStringLiteral("ArqEnv_05052024080000.rar");
        // An empty archive column means a good package, so a file of zero bytes cannot be given as
        // a row.
        QVERIFY(rig.server.put(name, archive.isEmpty() ? packageBytes(name) : archive));
        // The importer is told only about answers other than Imported; a name with no entry counts
        // as imported.
        if (answer < 0)
            rig.log.throwsDbError.insert(name, QStringLiteral("ERRO AO GRAVAR O PEDIDO"));
        else if (answer != int(ImportStatus::Imported))
            rig.log.answers.insert(name, {ImportStatus(answer), QStringLiteral("PEDIDO 12 ITEM 3: PRODUTO NÃO CADASTRADO"), {}});
        QString error;
        QVERIFY2(rig.server.start(&error), qPrintable(error));

        const FtpOrderReceive::Report r = rig.receive();
        QCOMPARE(r.packages.size(), 1);
        QCOMPARE(r.packages[0].kind, kind);
        QCOMPARE(rig.log.names.size(), imports ? 1 : 0);
        QCOMPARE(rig.server.waiting(), staysOnServer ? QStringList{name} : QStringList{});
        // a copy is kept of every package read whole, imported or not
        QCOMPARE(filesIn(rig.copies()), imports ? QStringList{name} : QStringList{});
        QVERIFY2(r.summary().contains(inSummary), qPrintable(r.summary()));
        QCOMPARE(r.summary().startsWith(QStringLiteral("TODOS")), kind != Kind::Failed);
        if (kind == Kind::Failed)
            QVERIFY2(!r.packages[0].reason.isEmpty() && r.summary().contains(name + QStringLiteral(": ")), qPrintable(r.summary()));
        // Only an import that succeeded is registered; a package with an order imported before is
        // not, although a copy of it is kept.
        QCOMPARE(rig.registered(), kind == Kind::Imported ? 1 : 0);
    }

    // The same archive under two names in one receive, and again after the server refused to
    // delete it: imported once, taken off the server as soon as the server lets it, named.
    void metTwiceImportedOnce()
    {
        ReceiveRig rig;
        const QByteArray bytes = packageBytes(QStringLiteral("ArqEnv_07072024070707.rar"));
        QVERIFY(rig.server.put(QStringLiteral("ArqEnv_07072024070707.rar"), bytes));
        // The bytes still hold the packets of stamp 07072024070707, so under this name it would
        // fail as another package's packets. AlreadyReceived is expected, so it must be recognised
        // by its content and not by its name.
        QVERIFY(rig.server.put(QStringLiteral("ArqEnv_07072024070708.rar"), bytes)); // sent again, renamed
        {
            // A second server over the same folder whose permissions allow entering, listing and
            // reading but not deleting. The block ends it before rig.server starts.
            kqtest::FtpTestServer readOnly(rig.server.root);
            readOnly.addFolderPerm(QStringLiteral("PEDIDOS=elr"));
            QString error;
            QVERIFY2(readOnly.start(&error), qPrintable(error));
            Net::FtpAccount a = rig.server.account();
            a.port = readOnly.port();
            // The client is made by hand because rig.receive() connects to rig.server, which is
            // not running yet; the account differs in its port only.
            Net::FtpClient ftp(a);
            QVERIFY(ftp.connect().ok());
            QVERIFY(FtpOrderReceive::prepareFolders(rig.work(), rig.copies(), &error));
            const FtpOrderReceive::Report r =
                FtpOrderReceive(&ftp, rig.db.dm().KalmetQuib(), rig.importer, rig.work(), rig.copies()).receive();
            QCOMPARE(kindsOf(r), (QStringList{QStringLiteral("ArqEnv_07072024070707.rar=%1").arg(int(Kind::Imported)),
                                              QStringLiteral("ArqEnv_07072024070708.rar=%1").arg(int(Kind::AlreadyReceived))}));
            // The package keeps the kind Imported although the delete failed; the failure is in
            // removeError and, through it, in the summary.
            QVERIFY(!r.packages[0].removeError.isEmpty());
            QVERIFY2(r.summary().contains(QStringLiteral("IMPORTADOS, MAS NÃO APAGADOS NO SERVIDOR")), qPrintable(r.summary()));
            QVERIFY(r.summary().startsWith(QStringLiteral("NEM TODOS")));
        }
        QCOMPARE(rig.log.names, QStringList{QStringLiteral("ArqEnv_07072024070707.rar")});
        QCOMPARE(rig.server.waiting().size(), 2);

        QString error;
        QVERIFY2(rig.server.start(&error), qPrintable(error));
        // A new FtpOrderReceive over the same database: what it knows of the first receive comes
        // from the stored register, not from the earlier object.
        const FtpOrderReceive::Report again = rig.receive();
        QCOMPARE(rig.log.names.size(), 1); // only deleted
        QVERIFY(rig.server.waiting().isEmpty());
        // The summary names both files, each recognised by the one register row that the first
        // receive made.
        QCOMPARE(again.summary(), QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!\n\nJÁ RECEBIDOS ANTES - APAGADOS NO SERVIDOR "
                                                 "SEM IMPORTAR DE NOVO:\nArqEnv_07072024070707.rar\nArqEnv_07072024070708.rar"));
        QCOMPARE(rig.registered(), 1);
    }

    // The server process ends after 256 KB of a 4 MB package: no file, no copy, no import, and
    // the package named with why.
    void serverStopsMidDownload()
    {
        kqtest::FtpTestServer::Options stops;
        // 256 * 1024 is 262144 bytes, one sixteenth of the 4194304 asked for below, so the break
        // falls well inside the transfer.
        stops.stopAfter = 256 * 1024;
        ReceiveRig rig(stops);
        const QString name = QStringLiteral("ArqEnv_08082024080808.rar");
        QVERIFY(rig.server.put(name, packageBytes(name, 4 * 1024 * 1024)));
        QString error;
        QVERIFY2(rig.server.start(&error), qPrintable(error));
        const FtpOrderReceive::Report r = rig.receive();
        QCOMPARE(r.packages.size(), 1);
        QCOMPARE(r.packages[0].kind, Kind::Failed);
        QVERIFY(rig.log.names.isEmpty());
        // The part already downloaded must not stay behind, where it could be taken for a whole
        // package.
        QCOMPARE(filesIn(rig.work()), QStringList{});
        QCOMPARE(filesIn(rig.copies()), QStringList{});
        QVERIFY2(r.summary().startsWith(QStringLiteral("NEM TODOS OS ARQUIVOS FORAM RECEBIDOS!!!!\n\nNÃO RECEBIDOS - FICAM NO SERVIDOR:\n") + name + QStringLiteral(": ")),
                 qPrintable(r.summary()));
        // The server has ended by now, so waiting() reads the folder itself and not an FTP
        // listing.
        QCOMPARE(rig.server.waiting(), QStringList{name});
        QCOMPARE(rig.registered(), 0);
    }

    // Without the folder the receive stops with the server's words and fetches nothing.
    void folderMissing()
    {
        ReceiveRig rig;
        QString error;
        QVERIFY2(rig.server.start(&error), qPrintable(error));
        // Removed after the start, so the login still works and it is the receive that meets the
        // missing folder. Were the connection to fail, the report would be empty and stopMessage
        // with it.
        QVERIFY(QDir(rig.server.folder()).removeRecursively());
        const FtpOrderReceive::Report r = rig.receive();
        // 550 is the FTP reply for a file or folder that is not available; finding it shows the
        // server's own answer was passed on.
        QVERIFY2(r.stopMessage.contains(QStringLiteral("/PEDIDOS")) && r.stopMessage.contains(QStringLiteral("550")),
                 qPrintable(r.stopMessage));
        QVERIFY(r.packages.isEmpty());
        QVERIFY(rig.log.names.isEmpty());
    }

    // A kept copy is imported again whatever the register holds; one that cannot be read is
    // not handed to the import.
    void reprocess()
    {
        ReceiveRig rig;
        const QString name = QStringLiteral("ArqEnv_09092024090909.rar");
        const QString kept = rig.copies() + u'/' + name;
        QVERIFY(writeBytes(kept, packageBytes(name)));
        QVERIFY(AppPaths::ensureDir(rig.work()));
        // No FTP client is given: reprocess() works from the copy on disk and must not need a
        // connection.
        FtpOrderReceive receive(nullptr, rig.db.dm().KalmetQuib(), rig.importer, rig.work(), rig.copies());
        // The second round is the one that matters: the first has registered the package, and that
        // must not turn the second into AlreadyReceived.
        for (int round = 0; round < 2; ++round) {
            const FtpOrderReceive::PackageOutcome out = receive.reprocess(kept);
            QCOMPARE(out.kind, Kind::Imported);
        }
        QCOMPARE(rig.log.names, (QStringList{name, name}));
        QCOMPARE(rig.log.reprocessed, (QList<bool>{true, true}));
        // Two imports and still one row: importing again does not register the package a second
        // time.
        QCOMPARE(rig.registered(), 1);

        const QString broken = rig.copies() + QStringLiteral("/ArqEnv_10102024101010.rar");
        QVERIFY(writeBytes(broken, "corrompido"));
        const FtpOrderReceive::PackageOutcome bad = receive.reprocess(broken);
        QCOMPARE(bad.kind, Kind::Failed);
        QVERIFY(!bad.reason.isEmpty());
        // Still the two names from the rounds above, so the broken copy never reached the
        // importer.
        QCOMPARE(rig.log.names.size(), 2);
    }

    void packageNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("a package") << "ArqEnv_01022024101112.rar" << true;
        // The part between "ArqEnv" and ".rar" need not be a date.
        QTest::newRow("any stamp") << "ArqEnv_x.rar" << true;
        QTest::newRow("other case") << "arqenv_01022024101112.rar" << false;
        QTest::newRow("capital extension") << "ArqEnv_01022024101112.RAR" << false;
        // ".rar" has to end the name; having it somewhere inside is not enough.
        QTest::newRow("an upload under way") << "ArqEnv_01022024101112.rar.enviando" << false;
        QTest::newRow("nothing between") << "ArqEnv.rar" << false;
        // Begins and ends like a package, but as a local file name its backslash and dots could
        // lead out of the work folder.
        QTest::newRow("a parent") << "ArqEnv..\\..rar" << false;
        QTest::newRow("a text file") << "leia.txt" << false;
    }
    void packageNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, fetched);
        // A static check on the name alone, so no server or database is needed here.
        QCOMPARE(FtpOrderReceive::isPackageName(name), fetched);
    }
};

KQ_REGISTER_TEST(TestFtpOrderReceive, "test_ftp_order_receive");
#include "test_ftp_order_receive.moc"
