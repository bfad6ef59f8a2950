// The package's upload to "/PEDIDOS" against a pyftpdlib server of the test (active mode), and
// window 042's send: its orders marked sent only after the package is whole on the server, the
// panel's default account, and the window's number in the open-window list.
#include "data/session.h"
#include "exchange/conrem_store.h"
#include "exchange/ftp_order_receive.h"
#include "exchange/head_office_ftp_panel.h"
#include "exchange/order_package_sender.h"
#include "exchange/order_package_upload.h"
#include "exchange/order_package_writer.h"
#include "exchange/order_send_042.h"
#include "orders/model/sales_document_kind.h"
#include "orders/service/document_outputs.h"
#include "exchange/tests/ftp_exchange_fixture.h"
#include "exchange/tests/order_package_fixture.h"
#include "platform/core/app_paths.h"
#include "platform/core/app_settings.h"
#include "testsupport/user_input.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/calendar_popup.h"
#include "ui/message_recorder.h"

#include <QFrame>
#include <QTableWidget>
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

// A database and the head office's server, "/PEDIDOS" with the permissions given.
struct SendRig {
    TestDb db;
    QTemporaryDir dir;
    HeadOfficeServer server;
    explicit SendRig(const QString& perms, kqtest::FtpTestServer::Options o = {})
        : server(dir.filePath(QStringLiteral("servidor")), o)
    {
        if (!perms.isEmpty())
            server.server.addFolderPerm(QStringLiteral("PEDIDOS=") + perms);
    }
};

int listed(TestDb& db, int code)
{
    return db.scalar(DbId::Local, QStringLiteral("select count(*) from ProgramasAbertos where CODIGO = :C"),
                     {{QStringLiteral(":C"), code}})
        .toInt();
}

// The previews asked of the outputs.
class RecordingOutputs : public DocumentOutputs {
public:
    QList<std::pair<int, OutputRequest>> printed; // mode, request
    bool prints(const SalesDocumentKind& kind) const override { return &kind == &SalesDocumentKind::order(); }
    OutputOutcome print(const SalesDocumentKind&, int mode, const OutputRequest& r) override
    {
        printed.append({mode, r});
        return {true, {}, {}};
    }
    bool mailHandOff(const SalesDocumentKind&, const OutputRequest&) override { return false; }
    OutputOutcome sheet(const SalesDocumentKind&, int, SheetForm, const QString&) override { return {}; }
};

QStringList gridColumn(const QTableWidget* g, int column)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->item(r, column)->text();
    return out;
}

} // namespace send042_cases

using namespace send042_cases;

class TestOrderSend042 : public QObject {
    Q_OBJECT
private slots:
    void init() { session() = Session{}; }

    void upload_data()
    {
        QTest::addColumn<QString>("perms");    // of "/PEDIDOS"; "" the account's own
        QTest::addColumn<bool>("older");       // a file of that name there before
        QTest::addColumn<qint64>("stopAfter"); // the server goes away after so many bytes
        QTest::addColumn<bool>("connect");
        QTest::addColumn<QString>("inMessage"); // "" a good upload
        QTest::addColumn<QString>("left");      // on the server afterwards: "package", "partial", ""
        QTest::newRow("renamed when whole") << "" << false << qint64(0) << true << "" << "package";
        QTest::newRow("an older file of the name replaced") << "" << true << qint64(0) << true << "" << "package";
        QTest::newRow("a server without renames") << "elradmwMT" << false << qint64(0) << true << "" << "package";
        QTest::newRow("a server without renames, an older file") << "elradmwMT" << true << qint64(0) << true << "" << "package";
        QTest::newRow("a read-only folder") << "elr" << false << qint64(0) << true << "550" << "";
        QTest::newRow("not connected") << "" << false << qint64(0) << false << "VOCÊ NÃO ESTÁ CONECTADO!!!!" << "";
        // what a server that went away holds is only the temporary name, never fetched
        QTest::newRow("the server gone mid-upload") << "" << false << qint64(64 * 1024) << true << "NÃO FOI POSSÍVEL ENVIAR" << "partial";
    }
    // The package ends on the server under its own name and whole, or not under that name at
    // all; the connection is closed afterwards in every case.
    void upload()
    {
        QFETCH(QString, perms);
        QFETCH(bool, older);
        QFETCH(qint64, stopAfter);
        QFETCH(bool, connect);
        QFETCH(QString, inMessage);
        QFETCH(QString, left);
        kqtest::FtpTestServer::Options options;
        options.stopAfter = stopAfter;
        SendRig rig(perms, options);
        const QString name = QStringLiteral("ArqEnv_15112024151515.rar");
        if (older)
            QVERIFY(rig.server.put(name, "antigo"));
        QString error;
        QVERIFY2(rig.server.start(&error), qPrintable(error));
        const QByteArray bytes = packageBytes(name, 1024 * 1024);
        const QString local = rig.dir.filePath(name);
        QVERIFY(writeBytes(local, bytes));
        Net::FtpClient ftp(rig.server.account());
        if (connect)
            QVERIFY(ftp.connect().ok());
        const Net::FtpResult r = OrderPackageUpload::UploadOrderPackage(ftp, local, name);
        QCOMPARE(r.ok(), inMessage.isEmpty());
        QVERIFY2(r.message.contains(inMessage), qPrintable(r.message));
        QVERIFY(!ftp.isConnected());
        const QString partial = OrderPackageUpload::temporaryName(name);
        QVERIFY(!FtpOrderReceive::isPackageName(partial));
        QStringList expected;
        if (left == QLatin1String("package"))
            expected << name;
        else if (left == QLatin1String("partial"))
            expected << partial;
        else if (older)
            expected << name;
        QCOMPARE(rig.server.waiting(), expected);
        if (left == QLatin1String("package"))
            QCOMPARE(readBytes(rig.server.folder() + u'/' + name), bytes);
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
        SendRig rig(perms);
        TestDb& db = rig.db;
        HeadOfficeServer& server = rig.server;
        MessageRecorder rec;
        SendLog log;
        SenderInstalled installed(log);
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        ConRemStore(db.dm().KalmetQuibTransFB())
            .save(QStringLiteral("127.0.0.1"), QString::number(server.server.port()), kqtest::FtpTestServer::user(),
                  kqtest::FtpTestServer::password());
        pkgfix::seedOrder(db, 10, 7, 500, 1);
        pkgfix::seedOrder(db, 12, 7, 500, 1);
        TRepForDet042 w;
        w.show();
        w.DatPedIni->setText(QStringLiteral("01/11/2024"));
        w.DatPedFin->setText(QStringLiteral("30/11/2024"));
        w.Mostrar->click();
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

    void engineRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("where");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("words");
        QTest::newRow("account made") << "open" << int(DbId::Trans)
                                      << QStringList{"create trigger KQ_KEEP_ROW for CONREM before insert as begin exception KQ_KEEP; end"}
                                      << "registro protegido";
        QTest::newRow("account saved") << "save" << int(DbId::Trans)
                                       << QStringList{"create trigger KQ_KEEP_ROW for CONREM before update as begin exception KQ_KEEP; end"}
                                       << "registro protegido";
        QTest::newRow("package written") << "send" << int(DbId::Main)
                                         << QStringList{"drop table PERMULFIN",
                                                        "create view PERMULFIN (PEDIDO) as select 0 from RDB$DATABASE"}
                                         << "SEQ";
        QTest::newRow("orders marked") << "send" << int(DbId::Main)
                                       << QStringList{"create trigger KQ_KEEP_ROW for CAPPED before update as begin exception KQ_KEEP; end"}
                                       << "registro protegido";
    }
    // The engine refuses a step of the send (a trigger of the agency's own, a column an older
    // database names otherwise): the clerk reads the sentence alone, the engine's words go to
    // the log, and no order is marked sent.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(QString, step);
        QFETCH(int, where);
        QFETCH(QStringList, changes);
        QFETCH(QString, words);
        SendRig rig({});
        TestDb& db = rig.db;
        OrderPackageSender::install([](TDMTab& dm) { return std::make_unique<OrderPackageWriter>(dm); });
        const auto uninstall = qScopeGuard([] { OrderPackageSender::install({}); });
        QString error;
        QVERIFY2(rig.server.start(&error), qPrintable(error));
        if (step != QLatin1String("open"))
            ConRemStore(db.dm().KalmetQuibTransFB())
                .save(QStringLiteral("127.0.0.1"), QString::number(rig.server.server.port()), kqtest::FtpTestServer::user(),
                      kqtest::FtpTestServer::password());
        pkgfix::seedCompany(db);
        pkgfix::seedCustomer(db, 7, QString::fromLatin1(pkgfix::kCnpj));
        pkgfix::seedOrder(db, 10, 7, 500, 1);
        db.exec(DbId(where), QStringLiteral("create exception KQ_KEEP 'registro protegido'"));
        for (const QString& change : changes)
            db.exec(DbId(where), change);
        MessageRecorder rec;
        TRepForDet042 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.DatPedIni->setText(QStringLiteral("01/11/2024"));
        w.DatPedFin->setText(QStringLiteral("30/11/2024"));
        const auto press = [](QWidget* b) { kqtest::pressAndRelease(b); };
        press(w.Mostrar);
        QCOMPARE(gridColumn(w.DBGrid1, 1), QStringList{QStringLiteral("10")});
        QVERIFY(rec.texts().isEmpty());
        kqtest::LogCapture log;
        press(w.EnviarPorFtp);
        if (step == QLatin1String("save")) {
            w.Tela3->UserTxt->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(w.Tela3->UserTxt, QStringLiteral("outro"));
            press(w.Tela3->BitBtn2);
        } else if (step == QLatin1String("send")) {
            press(w.Tela3->ConnectButton);
            QVERIFY(w.Tela3->isConnected());
            press(w.Enviar);
        }
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), words, log, 1);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select BORDERO from CAPPED where PEDIDO = 10")).toInt(), 0);
        if (step != QLatin1String("send"))
            QVERIFY(rig.server.waiting().isEmpty());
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

    // The list: this machine's orders of the period in ascending number, a received one left
    // out, a sent one unmarked and one of no value marked; a company filter narrows it; marks by
    // double click and the two buttons; after "Tira Seleção" nothing is sent; "Ver pedidos"
    // previews the current row through the outputs handed over.
    void sendList()
    {
        TestDb db;
        MessageRecorder rec;
        pkgfix::seedCompany(db);
        pkgfix::seedCustomer(db, 7, QString::fromLatin1(pkgfix::kCnpj));
        pkgfix::seedOrder(db, 30, 7, 500, 1);
        pkgfix::seedOrder(db, 20, 7, 0, 1);          // no value
        pkgfix::seedOrder(db, 25, 7, 90, 1, 4411);   // received from a seller
        pkgfix::seedOrder(db, 26, 7, 90, 1);
        db.exec(DbId::Main, QStringLiteral("update CAPPED set BORDERO = 2 where PEDIDO = 26"));
        pkgfix::seedOrder(db, 27, 7, 90, 1);
        db.exec(DbId::Main, QStringLiteral("update CAPPED set CODIGOFORNECEDOR = 4, DATAPEDIDO = '2024-11-01' where PEDIDO = 27"));
        TRepForDet042 w;
        QVERIFY(!w.VerPed->isEnabled());
        RecordingOutputs outputs;
        w.setOutputs(&outputs);
        QVERIFY(w.VerPed->isEnabled());
        w.show();
        QCOMPARE(w.DatPedIni->text(), CalendarDates::toField(QDate::currentDate().addDays(-20)));
        w.DatPedIni->setText(QStringLiteral("01/11/2024"));
        w.DatPedFin->setText(QStringLiteral("30/11/2024"));
        w.Mostrar->click();
        QCOMPARE(w.Mostrar->text(), QStringLiteral("Executa Pesquisa"));
        QCOMPARE(gridColumn(w.DBGrid1, 1), (QStringList{"20", "26", "27", "30"}));
        QCOMPARE(gridColumn(w.DBGrid1, 0), (QStringList{"X", " ", "X", "X"}));
        QCOMPARE(gridColumn(w.DBGrid1, 3).first(), QStringLiteral("FABRICA TRES"));

        w.CodRep = pkgfix::kCompany;
        w.Mostrar->click();
        QCOMPARE(gridColumn(w.DBGrid1, 1), (QStringList{"20", "26", "30"}));
        w.toggleMark(1);
        w.toggleMark(0);
        // a mark taken off leaves the column empty; a single blank is an order listed as sent
        QCOMPARE(gridColumn(w.DBGrid1, 0), (QStringList{"", "X", "X"}));

        w.DBGrid1->setCurrentCell(1, 0);
        w.VerPed->click();
        QCOMPARE(outputs.printed.size(), 1);
        QCOMPARE(outputs.printed[0].first, 0);
        QCOMPARE(outputs.printed[0].second.number, 26);
        QCOMPARE(outputs.printed[0].second.company, pkgfix::kCompany);

        w.EnviarPorFtp->click();
        QVERIFY(w.TelaFtp->isVisible());
        QCOMPARE(gridColumn(w.DBGrid1, 1), (QStringList{"26", "30"}));
        w.SpeedButton9->click(); // "Tira Seleção" lifts the filter and clears every mark
        QCOMPARE(gridColumn(w.DBGrid1, 0), (QStringList{"", "", ""}));
        w.TelaFtp->hide();
        w.EnviarPorFtp->click();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral(
                                  "NÃO HÁ PEDIDO PARA ENVIAR - CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR SEL =  X) ")});
        QVERIFY(!w.TelaFtp->isVisible());
        w.SpeedButton4->click();
        QCOMPARE(gridColumn(w.DBGrid1, 0), (QStringList{"X", "X", "X"}));

        // a double click on a period field brings up the keyboard, a click on the list takes it away
        QTest::mouseDClick(w.DatPedFin, Qt::LeftButton);
        QCOMPARE(w.TecOri, 1);
        QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton);
        QCOMPARE(w.TecOri, 0);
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
