// The package's upload to "/PEDIDOS" against a pyftpdlib server of the test (active mode), and
// window 042's send: its orders marked sent only after the package is whole on the server, the
// panel's default account, and the window's number in the open-window list.
#include "data/session.h"
#include "exchange/conrem_store.h"
#include "exchange/ftp_order_receive.h"
#include "exchange/head_office_ftp_panel.h"
#include "exchange/order_package_sender.h"
#include "exchange/order_package_upload.h"
#include "exchange/order_send_042.h"
#include "exchange/tests/ftp_exchange_fixture.h"
#include "platform/core/app_paths.h"
#include "platform/core/app_settings.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace ftpexchange;

namespace send042_cases {

// What the window asked of the writer.
struct SendLog {
    QList<QList<int>> written;
    QList<QList<int>> marked;
};

class RecordingSender : public OrderPackageSender {
public:
    explicit RecordingSender(SendLog& log) : log_(log) {}
    Package WriteOrderPackage(const QList<int>& orders) override
    {
        log_.written << orders;
        Package p;
        p.name = QStringLiteral("ArqEnv_14112024141414.rar");
        p.path = AppPaths::ftpDir() + u'/' + p.name;
        p.orders = orders;
        if (!writeBytes(p.path, packageBytes(p.name)))
            throw DbError(QStringLiteral("sem pasta"));
        return p;
    }
    void MarkOrdersSent(const Package& p) override { log_.marked << p.orders; }

private:
    SendLog& log_;
};

struct SenderInstalled {
    explicit SenderInstalled(SendLog& log)
    {
        OrderPackageSender::install([&log](TDMTab&) { return std::make_unique<RecordingSender>(log); });
    }
    ~SenderInstalled() { OrderPackageSender::install({}); }
};

int listed(TestDb& db, int code)
{
    return db.scalar(DbId::Local, QStringLiteral("select count(*) from ProgramasAbertos where CODIGO = :C"),
                     {{QStringLiteral(":C"), code}})
        .toInt();
}

} // namespace send042_cases

using namespace send042_cases;

class TestOrderSend042 : public QObject {
    Q_OBJECT
private slots:
    void init() { session() = Session{}; }

    void uploadLandsWhole_data()
    {
        QTest::addColumn<QString>("perms"); // of "/PEDIDOS"; "" the account's own
        QTest::addColumn<bool>("older");    // a file of that name there before
        QTest::newRow("renamed when whole") << "" << false;
        QTest::newRow("an older file of the name replaced") << "" << true;
        QTest::newRow("a server without renames") << "elradmwMT" << false;
        QTest::newRow("a server without renames, an older file") << "elradmwMT" << true;
    }
    // The package ends on the server under its own name, whole, nothing else left beside it,
    // and the connection closed.
    void uploadLandsWhole()
    {
        QFETCH(QString, perms);
        QFETCH(bool, older);
        TestDb db;
        QTemporaryDir dir;
        HeadOfficeServer server(dir.filePath(QStringLiteral("servidor")));
        const QString name = QStringLiteral("ArqEnv_15112024151515.rar");
        if (older)
            QVERIFY(server.put(name, "antigo"));
        if (!perms.isEmpty())
            server.server.addFolderPerm(QStringLiteral("PEDIDOS=") + perms);
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        const QByteArray bytes = packageBytes(name, 300 * 1024);
        const QString local = dir.filePath(name);
        QVERIFY(writeBytes(local, bytes));
        Net::FtpClient ftp(server.account());
        QVERIFY(ftp.connect().ok());
        const Net::FtpResult r = OrderPackageUpload::UploadOrderPackage(ftp, local, name);
        QVERIFY2(r.ok(), qPrintable(r.message));
        QCOMPARE(server.waiting(), QStringList{name});
        QCOMPARE(readBytes(server.folder() + u'/' + name), bytes);
        QVERIFY(!ftp.isConnected());
    }

    void uploadRefused_data()
    {
        QTest::addColumn<QString>("perms");
        QTest::addColumn<bool>("connect");
        QTest::addColumn<QString>("inMessage");
        QTest::newRow("a read-only folder") << "elr" << true << "550";
        QTest::newRow("not connected") << "" << false << "VOCÊ NÃO ESTÁ CONECTADO!!!!";
    }
    void uploadRefused()
    {
        QFETCH(QString, perms);
        QFETCH(bool, connect);
        QFETCH(QString, inMessage);
        TestDb db;
        QTemporaryDir dir;
        HeadOfficeServer server(dir.filePath(QStringLiteral("servidor")));
        if (!perms.isEmpty())
            server.server.addFolderPerm(QStringLiteral("PEDIDOS=") + perms);
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        const QString name = QStringLiteral("ArqEnv_16112024161616.rar");
        QVERIFY(writeBytes(dir.filePath(name), packageBytes(name)));
        Net::FtpClient ftp(server.account());
        if (connect)
            QVERIFY(ftp.connect().ok());
        const Net::FtpResult r = OrderPackageUpload::UploadOrderPackage(ftp, dir.filePath(name), name);
        QVERIFY(!r.ok());
        QVERIFY2(r.message.contains(inMessage), qPrintable(r.message));
        QCOMPARE(server.waiting(), QStringList{});
        QVERIFY(!ftp.isConnected());
    }

    // A server that goes away mid-upload holds only the temporary name, which the receive
    // never fetches.
    void uploadCutShortNeverLooksWhole()
    {
        TestDb db;
        QTemporaryDir dir;
        kqtest::FtpTestServer::Options stops;
        stops.stopAfter = 64 * 1024;
        HeadOfficeServer server(dir.filePath(QStringLiteral("servidor")), stops);
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        const QString name = QStringLiteral("ArqEnv_17112024171717.rar");
        QVERIFY(writeBytes(dir.filePath(name), packageBytes(name, 1024 * 1024)));
        Net::FtpClient ftp(server.account());
        QVERIFY(ftp.connect().ok());
        const Net::FtpResult r = OrderPackageUpload::UploadOrderPackage(ftp, dir.filePath(name), name);
        QVERIFY(!r.ok());
        QCOMPARE(server.waiting(), QStringList{OrderPackageUpload::temporaryName(name)});
        QVERIFY(!FtpOrderReceive::isPackageName(OrderPackageUpload::temporaryName(name)));
    }

    // "Enviar" waits for the package writer.
    void sendWaitsForAWriter()
    {
        TestDb db;
        SendLog log;
        {
            TRepForDet042 w;
            QVERIFY(!w.Enviar->isEnabled());
        }
        SenderInstalled installed(log);
        TRepForDet042 w;
        QVERIFY(w.Enviar->isEnabled());
    }

    void send_data()
    {
        QTest::addColumn<QString>("perms");
        QTest::addColumn<bool>("marks");
        QTest::addColumn<QString>("message");
        QTest::newRow("the package on the server") << "" << true << "PEDIDO(S) ENVIADO(S)!!";
        QTest::newRow("the upload refused") << "elr" << false << "550";
    }
    // The marked orders are written, uploaded and only then marked sent; a refused upload marks
    // nothing. Afterwards the panel still shows the connection, but a second send asks for a
    // new one.
    void send()
    {
        QFETCH(QString, perms);
        QFETCH(bool, marks);
        QFETCH(QString, message);
        TestDb db;
        MessageRecorder rec;
        SendLog log;
        SenderInstalled installed(log);
        QTemporaryDir dir;
        HeadOfficeServer server(dir.filePath(QStringLiteral("servidor")));
        if (!perms.isEmpty())
            server.server.addFolderPerm(QStringLiteral("PEDIDOS=") + perms);
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        ConRemStore(db.dm().KalmetQuibTransFB())
            .save(QStringLiteral("127.0.0.1"), QString::number(server.server.port()), kqtest::FtpTestServer::user(),
                  kqtest::FtpTestServer::password());
        TRepForDet042 w;
        w.MarkedOrders = [] { return QList<int>{10, 12}; };
        w.show();
        w.EnviarPorFtp->click();
        QVERIFY(w.TelaFtp->isVisible());
        w.Enviar->click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO!!!!")});
        QVERIFY(log.written.isEmpty());
        rec.clear();
        w.Tela3->ConnectButton->click();
        QCOMPARE(w.Tela3->ConnectButton->text(), QStringLiteral("Desconectar"));
        w.Enviar->click();
        QCOMPARE(log.written, (QList<QList<int>>{{10, 12}}));
        const QList<QList<int>> sentMarks = marks ? QList<QList<int>>{{10, 12}} : QList<QList<int>>{};
        QCOMPARE(log.marked, sentMarks);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY2(rec.texts().first().contains(message), qPrintable(rec.texts().first()));
        QCOMPARE(server.waiting(), marks ? QStringList{QStringLiteral("ArqEnv_14112024141414.rar")} : QStringList{});
        QVERIFY(w.Tela3->showsConnected());
        rec.clear();
        w.Enviar->click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO!!!!")});
        QCOMPARE(log.written.size(), 1);
        w.SpeedButton15->click();
        QVERIFY(!w.TelaFtp->isVisible());
        QCOMPARE(w.Tela3->StatusBar1->text(), HeadOfficeFtpPanel::disconnectedText());
    }

    // Without a marked order the panel stays hidden; opening it makes the default account row.
    void nothingMarked()
    {
        TestDb db;
        MessageRecorder rec;
        AppSettings::setValue(QString::fromLatin1(Net::FtpSettings::kHeadOfficeHost), QStringLiteral("FTP.Matriz.com.br"));
        TRepForDet042 w;
        w.show();
        w.EnviarPorFtp->click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral(
                                  "NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ")});
        QVERIFY(!w.TelaFtp->isVisible());
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select count(*) from CONREM")).toInt(), 1);
        QCOMPARE(db.scalar(DbId::Trans, QStringLiteral("select PORTA from CONREM where CODIGO = 1")).toInt(), 21);
        QCOMPARE(w.Tela3->HostTxt->text(), QStringLiteral("ftp.matriz.com.br"));
    }

    // With rows numbered up to 5 the window enters as 6 and takes out exactly that row.
    void openWindowList()
    {
        TestDb db;
        for (int c = 1; c <= 5; ++c)
            db.exec(DbId::Local, QStringLiteral("insert into ProgramasAbertos (Codigo, NomePrograma) values (:C, 'RepForDet099')"),
                    {{QStringLiteral(":C"), c}});
        auto* w = new TRepForDet042;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QCOMPARE(w->CodAbe, 6);
        QCOMPARE(db.scalar(DbId::Local, QStringLiteral("select NOMEPROGRAMA from ProgramasAbertos where CODIGO = 6")).toString(),
                 QStringLiteral("RepForDet042"));
        w->close();
        QCOMPARE(listed(db, 6), 0);
        QCOMPARE(db.scalar(DbId::Local, QStringLiteral("select count(*) from ProgramasAbertos")).toInt(), 5);
    }
};

KQ_REGISTER_TEST(TestOrderSend042, "test_order_send_042");
#include "test_order_send_042.moc"
