// The package writer and the import between two databases through a pyftpdlib server of the
// test: the orders marked sent only after the upload, a package refused at its last item left
// on the server with nothing written, a delete refused after the commit, the same file uploaded
// twice, and an importing process killed inside and after its transaction.
#include "data/session.h"
#include "exchange/conrem_store.h"
#include "exchange/ftp_order_receive.h"
#include "exchange/head_office_ftp_panel.h"
#include "exchange/order_package_upload.h"
#include "exchange/order_receive_043.h"
#include "exchange/order_send_042.h"
#include "exchange/package_import.h"
#include "exchange/tests/ftp_exchange_fixture.h"
#include "exchange/tests/order_package_fixture.h"
#include "platform/core/app_paths.h"
#include "testsupport/child_kill.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/progress_strip.h"
#include "ui/message_recorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace pkgfix;
using Kind = FtpOrderReceive::PackageOutcome::Kind;

namespace package_ftp_cases {

const char* const kKillPort = "KQ_PACKAGE_KILL_PORT";
const char* const kKillAt = "KQ_PACKAGE_KILL_AT"; // "transaction" or "commit"

// A seller's two orders of one customer as a package, the second with an item that the head
// office's key refuses when `lastItemClashes` (it differs from item 1 only in its own company).
struct SellerPackage {
    SellerCopy seller;
    OrderPackageSender::Package package;
    explicit SellerPackage(bool lastItemClashes = false)
    {
        seller.seedCompanyAndCustomer();
        seedOrder(seller.db, 100, 7, 500);
        seedOrder(seller.db, 101, 7, 600, 1);
        if (lastItemClashes)
            insert(seller.db, DbId::Main, QStringLiteral("IMPPED"),
                   {{"PEDIDO", 101}, {"FORNECEDOR", 77}, {"CLASSE", 5}, {"SEQUSUARIO", 1}, {"COR", "."}, {"SEQ", 1},
                    {"ITEM", 9}, {"PRODUTO", "A1"}, {"QTDTOTAL", 1}});
        package = seller.write({100, 101});
    }
};

// The head office (made after the seller, so the program's root is its own) and its server.
struct Office {
    TestDb db;
    QTemporaryDir dir;
    ftpexchange::HeadOfficeServer server;
    explicit Office(const QString& perms = {}) : server(dir.filePath(QStringLiteral("servidor")))
    {
        seedCompany(db);
        if (!perms.isEmpty())
            server.server.addFolderPerm(QStringLiteral("PEDIDOS=") + perms);
    }
    FtpOrderReceive::Report receive(int port = 0)
    {
        Net::FtpAccount a = server.account();
        if (port)
            a.port = port;
        Net::FtpClient ftp(a);
        if (!ftp.connect().ok())
            qFatal("no connection");
        QString error;
        if (!FtpOrderReceive::prepareFolders(AppPaths::ftpDir(), AppPaths::ftpReceivedDir(), &error))
            qFatal("%s", qPrintable(error));
        PackageImport import(db.dm());
        return FtpOrderReceive(&ftp, db.dm().KalmetQuib(), import, AppPaths::ftpDir(), AppPaths::ftpReceivedDir()).receive();
    }
    void upload(const OrderPackageSender::Package& p)
    {
        Net::FtpClient ftp(server.account());
        QVERIFY(ftp.connect().ok());
        QVERIFY(OrderPackageUpload::UploadOrderPackage(ftp, p.path, p.name).ok());
    }
    int orders() { return count(db, QStringLiteral("CAPPED")); }
};

// The module the windows read (DMTab) while alive: the head office's, not the first made.
struct ProgramModuleIs {
    TDMTab* before;
    explicit ProgramModuleIs(TDMTab& dm) : before(DMTab) { DMTab = &dm; }
    ~ProgramModuleIs() { DMTab = before; }
};

QStringList kinds(const FtpOrderReceive::Report& r)
{
    QStringList out;
    for (const auto& p : r.packages)
        out << QString::number(int(p.kind)) + u' ' + p.reason + p.removeError.left(3);
    return out;
}

} // namespace package_ftp_cases

using namespace package_ftp_cases;

class TestOrderPackageFtp : public QObject {
    Q_OBJECT
private slots:
    void init() { session() = Session{}; }

    void sendMarksAfterUpload_data()
    {
        QTest::addColumn<QString>("perms");
        QTest::addColumn<bool>("uploaded");
        QTest::newRow("uploaded") << "" << true;
        QTest::newRow("upload refused") << "elr" << false;
    }
    // Window 042 with the package writer: BORDERO 2 on the packed orders only once the package is
    // on the server; an order refused for its customer and every order of a refused upload keep
    // their BORDERO.
    void sendMarksAfterUpload()
    {
        QFETCH(QString, perms);
        QFETCH(bool, uploaded);
        SellerCopy seller;
        seller.seedCompanyAndCustomer();
        seedCustomer(seller.db, 8, QStringLiteral("1"), QStringLiteral("SEM CNPJ"));
        seedOrder(seller.db, 100, 7, 500);
        seedOrder(seller.db, 102, 8, 500, 1);
        QTemporaryDir dir;
        ftpexchange::HeadOfficeServer server(dir.filePath(QStringLiteral("servidor")));
        if (!perms.isEmpty())
            server.server.addFolderPerm(QStringLiteral("PEDIDOS=") + perms);
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        ConRemStore(seller.db.dm().KalmetQuibTransFB())
            .save(QStringLiteral("127.0.0.1"), QString::number(server.server.port()), kqtest::FtpTestServer::user(),
                  kqtest::FtpTestServer::password());
        OrderPackageSender::install([](TDMTab& dm) { return std::make_unique<OrderPackageWriter>(dm); });
        MessageRecorder rec;
        {
            TRepForDet042 w;
            w.show();
            w.DatPedIni->setText(QStringLiteral("14/11/2024"));
            w.DatPedFin->setText(QStringLiteral("14/11/2024"));
            w.Mostrar->click();
            w.EnviarPorFtp->click();
            w.Tela3->ConnectButton->click();
            w.Enviar->click();
        }
        OrderPackageSender::install({});
        QCOMPARE(rec.texts().size(), 2);
        QCOMPARE(rec.texts().first(), QStringLiteral("CNPJ DO CLIENTE SEM CNPJ INVÁLIDO - PEDIDO 102 NÃO SERÁ ENVIADO!!!"));
        QVERIFY2(rec.texts().last() == QStringLiteral("PEDIDO(S) ENVIADO(S)!!") || !uploaded, qPrintable(rec.texts().last()));
        QCOMPARE(server.waiting().size(), uploaded ? 1 : 0);
        QCOMPARE(count(seller.db, QStringLiteral("CAPPED"), QStringLiteral("where BORDERO = 2")), uploaded ? 1 : 0);
        QCOMPARE(seller.db.scalar(DbId::Main, QStringLiteral("select BORDERO from CAPPED where PEDIDO = 102")).toInt(), 0);
    }

    // The last item refused by the head office's table: nothing of the package in the tables,
    // no number kept, the package named with order and item and left on the server.
    void lastItemRefused()
    {
        SellerPackage sent(true);
        Office office;
        QString error;
        QVERIFY2(office.server.start(&error), qPrintable(error));
        office.upload(sent.package);
        const FtpOrderReceive::Report r = office.receive();
        QCOMPARE(r.packages.size(), 1);
        QCOMPARE(r.packages[0].kind, Kind::Failed);
        QVERIFY2(r.summary().contains(sent.package.name + QStringLiteral(": PEDIDO 101 ITEM 9: ")), qPrintable(r.summary()));
        QCOMPARE(office.server.waiting(), QStringList{sent.package.name});
        QCOMPARE(office.orders(), 0);
        QCOMPARE(count(office.db, QStringLiteral("IMPPED")), 0);
        QCOMPARE(count(office.db, QStringLiteral("PERMUL")), 0);
        QCOMPARE(count(office.db, QStringLiteral("CLIENTE")), 0);
        QCOMPARE(count(office.db, QStringLiteral("PACREC")), 0);
        QCOMPARE(office.db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONTPED")).toInt(), 0);
    }

    // A server that refuses the delete after the commit: the next receive only deletes; the
    // same file uploaded again is deleted without a second import.
    void deleteRefusedAndUploadedTwice()
    {
        SellerPackage sent;
        Office office;
        QString error;
        QVERIFY2(office.server.start(&error), qPrintable(error));
        office.upload(sent.package);
        {
            kqtest::FtpTestServer noDelete(office.server.root);
            noDelete.addFolderPerm(QStringLiteral("PEDIDOS=elrw"));
            QVERIFY2(noDelete.start(&error), qPrintable(error));
            const FtpOrderReceive::Report r = office.receive(noDelete.port());
            QCOMPARE(r.packages.size(), 1);
            QCOMPARE(r.packages[0].kind, Kind::Imported);
            QVERIFY(!r.packages[0].removeError.isEmpty());
        }
        QCOMPARE(office.orders(), 2);
        QCOMPARE(office.server.waiting(), QStringList{sent.package.name});

        FtpOrderReceive::Report r = office.receive();
        QCOMPARE(kinds(r), QStringList{QString::number(int(Kind::AlreadyReceived)) + u' '});
        QVERIFY(office.server.waiting().isEmpty());
        office.upload(sent.package);
        r = office.receive();
        QCOMPARE(kinds(r), QStringList{QString::number(int(Kind::AlreadyReceived)) + u' '});
        QVERIFY(office.server.waiting().isEmpty());
        QCOMPARE(office.orders(), 2);
        QCOMPARE(count(office.db, QStringLiteral("CLIENTE")), 1);
        QCOMPARE(count(office.db, QStringLiteral("PACREC")), 1);
    }

    // Window 043 with the import installed: the package comes down and is imported, the second
    // time (sent again) it is found in the register and only deleted; the strip is hidden and
    // the window enabled afterwards.
    void receiveWindowImports()
    {
        SellerPackage sent;
        Office office;
        QString error;
        QVERIFY2(office.server.start(&error), qPrintable(error));
        ConRemStore(office.db.dm().KalmetQuibTransFB())
            .save(QStringLiteral("127.0.0.1"), QString::number(office.server.server.port()), kqtest::FtpTestServer::user(),
                  kqtest::FtpTestServer::password());
        PackageImporter::install([](TDMTab& dm) { return std::make_unique<PackageImport>(dm); });
        ProgramModuleIs programModule(office.db.dm());
        MessageRecorder rec;
        TRepForDet043 w;
        w.show();
        for (int round = 0; round < 2; ++round) {
            office.upload(sent.package);
            w.Tela3->ConnectButton->click();
            QVERIFY2(w.Tela3->isConnected(), qPrintable(w.Tela3->StatusBar1->text() + rec.texts().join(u'|')));
            w.SpeedButton1->click();
            QVERIFY(office.server.waiting().isEmpty());
            QVERIFY(w.isEnabled());
            QVERIFY(!w.Progresso->isVisible());
        }
        PackageImporter::install({});
        QCOMPARE(rec.texts().size(), 2);
        QCOMPARE(rec.texts().first(), QStringLiteral("TODOS OS ARQUIVOS BAIXADOS!!!!"));
        QVERIFY2(rec.texts().last().contains(QStringLiteral("JÁ RECEBIDOS ANTES")), qPrintable(rec.texts().last()));
        QCOMPARE(office.orders(), 2);
        QCOMPARE(count(office.db, QStringLiteral("PACREC")), 1);
    }

    void killedImport_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("ordersAfterKill");
        QTest::newRow("inside the transaction") << "transaction" << 0;
        QTest::newRow("after the commit, before the delete") << "commit" << 2;
    }
    // The importing process killed: the next receive imports the package once (or only deletes
    // it when its import had been committed).
    void killedImport()
    {
        QFETCH(QString, at);
        QFETCH(int, ordersAfterKill);
        SellerPackage sent;
        Office office;
        QString error;
        QVERIFY2(office.server.start(&error), qPrintable(error));
        office.upload(sent.package);
        ReceivedRegister::ensureTable(office.db.dm().KalmetQuib());
        office.db.close();

        const QString failed = kqtest::runAndKill(
            {QStringLiteral("order_package_kill_child")}, {{QString::fromLatin1(kKillPort), QString::number(office.server.server.port())},
                                                         {QString::fromLatin1(kKillAt), at}}, "stopped\n");
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        office.db.reopen();
        QCOMPARE(office.orders(), ordersAfterKill);
        QCOMPARE(office.server.waiting(), QStringList{sent.package.name});
        const FtpOrderReceive::Report r = office.receive();
        QCOMPARE(r.packages.size(), 1);
        QCOMPARE(r.packages[0].kind, ordersAfterKill ? Kind::AlreadyReceived : Kind::Imported);
        QVERIFY(office.server.waiting().isEmpty());
        QCOMPARE(office.orders(), 2);
        QCOMPARE(count(office.db, QStringLiteral("CLIENTE")), 1);
        QCOMPARE(count(office.db, QStringLiteral("PACREC")), 1);
        QCOMPARE(count(office.db, QStringLiteral("IMPPED")), 4);
    }
};

// The child: receives the packages of the parent's server and stops where the parent said,
// inside the import's transaction or once it was committed, until it is killed.
class OrderPackageKillChild : public QObject {
    Q_OBJECT
private slots:
    void receiveUntilKilled()
    {
        const QString at = qEnvironmentVariable(kKillAt);
        if (at.isEmpty())
            QSKIP("runs only as the child of killedImport");
        TDMTab dm;
        TestDb::connectTo(dm, AppPaths::root());
        MessageRecorder rec;
        const auto stop = [] { kqtest::sayAndWaitToBeKilled(); };
        class Stopping : public PackageImporter {
        public:
            Stopping(TDMTab& dm, const QString& at, std::function<void()> stop) : real_(dm), at_(at), stop_(std::move(stop)) {}
            PackageImportOutcome importPackage(const ReceivedPackage& p) override
            {
                int written = 0;
                if (at_ == QLatin1String("transaction"))
                    real_.afterOrder = [&](int) {
                        if (++written == 2)
                            stop_();
                    };
                const PackageImportOutcome out = real_.importPackage(p);
                if (at_ == QLatin1String("commit"))
                    stop_();
                return out;
            }

        private:
            PackageImport real_;
            QString at_;
            std::function<void()> stop_;
        } import(dm, at, stop);
        Net::FtpAccount a = Net::FtpSettings::headOfficeAccount(QStringLiteral("127.0.0.1"), qEnvironmentVariableIntValue(kKillPort),
                                                                 kqtest::FtpTestServer::user(), kqtest::FtpTestServer::password());
        Net::FtpClient ftp(a);
        QVERIFY(ftp.connect().ok());
        QString error;
        QVERIFY(FtpOrderReceive::prepareFolders(AppPaths::ftpDir(), AppPaths::ftpReceivedDir(), &error));
        FtpOrderReceive(&ftp, dm.KalmetQuib(), import, AppPaths::ftpDir(), AppPaths::ftpReceivedDir()).receive();
        stop();
    }
};

KQ_REGISTER_TEST(TestOrderPackageFtp, "test_order_package_ftp");
KQ_REGISTER_TEST(OrderPackageKillChild, "order_package_kill_child");
#include "test_order_package_ftp.moc"
