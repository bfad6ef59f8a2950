// Orders through the cloud folder: the head office's receive of what the folder holds (packages
// imported once and whole, deleted only after their commit, the rest left and named), and the
// seller's send (the package copied whole under a passing name, orders marked only after the
// copy, the notice through the e-mail window), with windows 047 and 048 driven headless.
#include "data/db_error.h"
#include "data/document_handover.h"
#include "data/session.h"
#include "exchange/cloud_order_receive.h"
#include "exchange/cloud_order_send.h"
#include "exchange/order_receive_048.h"
#include "exchange/order_send_047.h"
#include "exchange/package_import.h"
#include "exchange/tests/order_package_fixture.h"
#include "platform/core/app_paths.h"
#include "testsupport/mail_window_double.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/calendar_popup.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace pkgfix;
using Kind = FtpOrderReceive::PackageOutcome::Kind;

namespace cloud_exchange {

QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The head office's side: its database, the cloud folder's "PEDIDOS", the work folder and
// its copies.
struct CloudOffice {
    TestDb db;
    QTemporaryDir dir;
    QString pedidos = dir.filePath(QStringLiteral("nuvem/PEDIDOS"));
    QString work = dir.filePath(QStringLiteral("Ftp"));
    QString copies = dir.filePath(QStringLiteral("Ftp/CopiaRecebidos"));
    std::function<void(int)> afterOrder;
    CloudOffice()
    {
        seedCompany(db);
        QDir().mkpath(pedidos);
    }
    CloudOrderReceive::Report receive()
    {
        PackageImport import(db.dm(), PackageImportProfile::cloud());
        import.afterOrder = afterOrder;
        return CloudOrderReceive(pedidos, db.dm().KalmetQuib(), import, work, copies).receive();
    }
    void put(const OrderPackageSender::Package& p, const QString& as = {})
    {
        QVERIFY(QFile::copy(p.path, pedidos + u'/' + (as.isEmpty() ? p.name : as)));
    }
    int orders() { return count(db, QStringLiteral("CAPPED")); }
};

// A seller's two packages of one order each.
struct TwoPackages {
    SellerCopy seller;
    QTemporaryDir kept; // the next package empties the work folder
    OrderPackageSender::Package first, second;
    TwoPackages()
    {
        seller.seedCompanyAndCustomer();
        seedOrder(seller.db, 100, 7, 500, 2);
        seedOrder(seller.db, 101, 7, 600, 2);
        first = seller.write({100}, QDateTime(QDate(2024, 11, 14), QTime(9, 0, 1)));
        QFile::copy(first.path, kept.filePath(first.name));
        first.path = kept.filePath(first.name);
        second = seller.write({101}, QDateTime(QDate(2024, 11, 14), QTime(9, 0, 2)));
    }
};

// The seller's machine sending through the cloud folder: the work folder made as the main
// window makes it, the cloud folder in the session, the agency's e-mail and two sellers.
struct CloudSender {
    TestDb db;
    QTemporaryDir cloud;
    QString pedidos = cloud.filePath(QStringLiteral("PEDIDOS"));
    QString savedCloud = session().CaminhoDasNuvens;
    CloudSender()
    {
        QDir().mkpath(AppPaths::ftpDir());
        seedCompany(db);
        seedCustomer(db, 7, QString::fromLatin1(kCnpj));
        insert(db, DbId::Trans, QStringLiteral("VENDEDOR"), {{"CODIGO", 4}, {"NOME", "JOAO VENDEDOR"}});
        db.exec(DbId::Trans, QStringLiteral("update USUARIO set EMAIL = 'central@agencia.com.br' where CODIGO = 1"));
        if (db.scalar(DbId::Trans, QStringLiteral("select count(*) from USUARIO where CODIGO = 1")).toInt() == 0)
            insert(db, DbId::Trans, QStringLiteral("USUARIO"), {{"CODIGO", 1}, {"EMAIL", "central@agencia.com.br"}});
        session().CaminhoDasNuvens = cloud.path() + u'/';
        session().CodUS = 1;
        kqtest::MailWindowDouble::install();
    }
    ~CloudSender()
    {
        kqtest::MailWindowDouble::uninstall();
        session().CaminhoDasNuvens = savedCloud;
    }
    int bordero(int order)
    {
        return db.scalar(DbId::Main, QStringLiteral("select BORDERO from CAPPED where PEDIDO = :P"), {{"P", order}}).toInt();
    }
};

// Records the timer stops a receive window asks for.
class StopCounter : public OrderLookout {
public:
    int stops = 0;
    void ScanCloudOrderFolder() override {}
    void CheckServerOrders() override {}
    void resetCount() override {}
    bool busy() const override { return false; }
    void setTimer(QTimer*) override {}
    void stopTimer() override { ++stops; }
};

} // namespace cloud_exchange

using namespace cloud_exchange;

class TestCloudOrderExchange : public QObject {
    Q_OBJECT
private slots:
    // Two packages, a text file, a ".RAR" and a broken ".rar": the two imported, kept and
    // deleted from the cloud folder, the rest left there, the broken one named; the work folder
    // emptied; the log of both.
    void receiveWhatTheFolderHolds()
    {
        TwoPackages pkgs;
        MessageRecorder rec;
        CloudOffice office;
        office.put(pkgs.first, pkgs.first.name);
        office.put(pkgs.second);
        office.put(pkgs.second, QStringLiteral("ArqEnv_maiusculo.RAR"));
        writeFile(office.pedidos + QStringLiteral("/leia.txt"), "texto");
        writeFile(office.pedidos + QStringLiteral("/quebrado.rar"), "Rar!\x1a\x07\x01\x00 cortado");
        const CloudOrderReceive::Report r = office.receive();
        QVERIFY(r.stopMessage.isEmpty());
        QVERIFY(r.copyErrors.isEmpty());
        QCOMPARE(r.packages.size(), 3);
        QCOMPARE(office.orders(), 2);
        QCOMPARE(namesIn(office.pedidos), (QStringList{"ArqEnv_maiusculo.RAR", "leia.txt", "quebrado.rar"}));
        QCOMPARE(namesIn(office.work), QStringList{});
        QCOMPARE(namesIn(office.copies), (QStringList{pkgs.first.name, pkgs.second.name}));
        QCOMPARE(count(office.db, QStringLiteral("PACREC")), 2);
        QCOMPARE(r.log.count(QStringLiteral("---- RECEBIMENTOS DE PEDIDOS ---- Ven.: 4")), 2);
        const QString summary = r.summary();
        QVERIFY2(summary.startsWith(QLatin1String("PROCESSO EFETIVADO!!1")), qPrintable(summary));
        QVERIFY2(summary.contains(QLatin1String("\nquebrado.rar: ")), qPrintable(summary));
        QVERIFY(!summary.contains(pkgs.first.name));
    }

    // A failure inside the second package's transaction: its orders absent and the package
    // still in the cloud folder; the first imported and gone.
    void failureInTheSecondPackage()
    {
        TwoPackages pkgs;
        MessageRecorder rec;
        CloudOffice office;
        office.put(pkgs.first);
        office.put(pkgs.second);
        int orders = 0;
        office.afterOrder = [&](int) {
            if (++orders == 2)
                throw DbError(QStringLiteral("falha forçada"));
        };
        const CloudOrderReceive::Report r = office.receive();
        QCOMPARE(r.packages.size(), 2);
        QCOMPARE(r.packages[0].kind, Kind::Imported);
        QCOMPARE(r.packages[1].kind, Kind::Failed);
        QCOMPARE(office.orders(), 1);
        QCOMPARE(count(office.db, QStringLiteral("CAPPED"), QStringLiteral("where PEDIDOVENDEDOR = 101")), 0);
        QCOMPARE(count(office.db, QStringLiteral("IMPPED")), 2);
        QCOMPARE(namesIn(office.pedidos), QStringList{pkgs.second.name});
        QVERIFY(r.summary().contains(pkgs.second.name + QStringLiteral(": ")));
    }

    // The synchronisation bringing a received package back: deleted, not imported again.
    void packagePutBack()
    {
        TwoPackages pkgs;
        MessageRecorder rec;
        CloudOffice office;
        office.put(pkgs.first);
        QCOMPARE(office.receive().packages.value(0).kind, Kind::Imported);
        office.put(pkgs.first);
        const CloudOrderReceive::Report again = office.receive();
        QCOMPARE(again.packages.value(0).kind, Kind::AlreadyReceived);
        QCOMPARE(office.orders(), 1);
        QCOMPARE(namesIn(office.pedidos), QStringList{});
        QVERIFY(rec.texts().isEmpty()); // no question for it either
    }

    // Nothing waiting (a missing folder too): the message that nothing was processed.
    void nothingWaiting()
    {
        CloudOffice office;
        QDir(office.pedidos).removeRecursively();
        const CloudOrderReceive::Report r = office.receive();
        QVERIFY(!r.found());
        QCOMPARE(r.summary(), QStringLiteral("O ARQUIVO NAO FOI PROCESSADO - TALVEZ O DROPBOX NAO TENHA LIBERADO O ARQUIVO - "
                                             "AGUARDE ALGUNS INSTANTES E REFAÇA O PROCESSO"));
    }

    // Window 048: each activation stops the look-out's timer; the receive shows the log panel;
    // a kept copy reprocessed adds to the log.
    void receiveWindow()
    {
        CloudOffice office; // the first database made is the window's
        TwoPackages pkgs;
        MessageRecorder rec;
        StopCounter lookout;
        setOrderLookout(&lookout);
        const QString savedCloud = session().CaminhoDasNuvens;
        session().CaminhoDasNuvens = office.dir.filePath(QStringLiteral("nuvem")) + u'/';
        office.put(pkgs.first);
        {
            TRepForDet048 w;
            w.show();
            QVERIFY(lookout.stops >= 1);
            QVERIFY(!w.TelPed->isVisible());
            w.SpeedButton1->click();
            QVERIFY(w.TelPed->isVisible());
            QVERIFY(rec.texts().contains(QStringLiteral("PROCESSO EFETIVADO!!1")));
            QVERIFY2(w.MemRelPed->toPlainText().startsWith(QLatin1String("---- RECEBIMENTOS DE PEDIDOS ---- Ven.: 4")), qPrintable(rec.texts().join(u'|')));
            QCOMPARE(count(office.db, QStringLiteral("CAPPED")), 1);
            w.chooseKeptCopy = [&] { return AppPaths::ftpReceivedDir() + u'/' + pkgs.first.name; };
            rec.queueAnswers({Messages::Answer::No});
            w.SpeedButton3->click();
            QCOMPARE(rec.texts().last(), QStringLiteral("PROCESSO EFETIVAO!!"));
            QCOMPARE(w.MemRelPed->toPlainText().count(QStringLiteral("---- RECEBIMENTOS")), 2);
            QCOMPARE(count(office.db, QStringLiteral("CAPPED")), 1); // the duplicate question said No
            w.Retorna->click();
            QVERIFY(!w.TelPed->isVisible());
        }
        session().CaminhoDasNuvens = savedCloud;
        setOrderLookout(nullptr);
    }

    void receiveRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<bool>("receives");
        QTest::addColumn<int>("where");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("words");
        QTest::newRow("window opened") << false << int(DbId::Main) << QStringList{"drop table PERMULFIN"} << "Table unknown";
        // an older register of another shape: the table cannot be made, or lacks a column
        QTest::newRow("register made")
            << true << int(DbId::Main) << QStringList{"drop table PACREC", "create view PACREC (X) as select 1 from RDB$DATABASE"} << "PACREC";
        QTest::newRow("register read")
            << true << int(DbId::Main)
            << QStringList{"drop table PACREC", "create view PACREC (HASH) as select cast('x' as varchar(64)) from RDB$DATABASE"}
            << "PEDIDO";
        QTest::newRow("order stored")
            << true << int(DbId::Main) << QStringList{"create trigger KQ_KEEP_ROW for CAPPED before insert as begin exception KQ_KEEP; end"}
            << "pedido protegido";
        QTest::newRow("order numbered")
            << true << int(DbId::Trans) << QStringList{"create trigger KQ_KEEP_ROW for CONTPED before insert as begin exception KQ_KEEP; end"}
            << "pedido protegido";
    }
    // Window 048 meets an engine refusal (a trigger of the agency's own, a table or column an
    // older database has otherwise): the clerk reads the sentences alone, the engine's words go
    // to the log, and nothing is imported.
    void receiveRefusalSaidInPortuguese()
    {
        QFETCH(bool, receives);
        QFETCH(int, where);
        QFETCH(QStringList, changes);
        QFETCH(QString, words);
        CloudOffice office;
        TwoPackages pkgs;
        StopCounter lookout;
        setOrderLookout(&lookout);
        const auto unset = qScopeGuard([saved = session().CaminhoDasNuvens] {
            session().CaminhoDasNuvens = saved;
            setOrderLookout(nullptr);
        });
        session().CaminhoDasNuvens = office.dir.filePath(QStringLiteral("nuvem")) + u'/';
        office.put(pkgs.first);
        ReceivedRegister::ensureTable(office.db.dm().KalmetQuib());
        office.db.exec(DbId(where), QStringLiteral("create exception KQ_KEEP 'pedido protegido'"));
        for (const QString& change : changes)
            office.db.exec(DbId(where), change);
        MessageRecorder rec;
        kqtest::LogCapture log;
        TRepForDet048 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (receives) {
            QTest::mousePress(w.SpeedButton1, Qt::LeftButton);
            QTest::qWait(0);
            QTest::mouseRelease(w.SpeedButton1, Qt::LeftButton);
        }
        QStringList said = rec.texts();
        said.removeDuplicates(); // each activation reads the tables again
        KQ_EXPECT_PORTUGUESE_REFUSAL(said, words, log);
        QCOMPARE(office.orders(), 0);
    }

    void sendRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<int>("where");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("sent");
        QTest::newRow("list") << int(DbId::Main)
                              << QStringList{"alter table CAPPED alter column PEDIDOVENDEDOR to PEDVEN_ANTIGO"}
                              << "PEDIDOVENDEDOR" << false;
        QTest::newRow("package written")
            << int(DbId::Main) << QStringList{"drop table PERMULFIN", "create view PERMULFIN (PEDIDO) as select 0 from RDB$DATABASE"}
            << "SEQ" << false;
        QTest::newRow("orders marked")
            << int(DbId::Main)
            << QStringList{"create trigger KQ_KEEP_ROW for CAPPED before update as begin exception KQ_KEEP; end"}
            << "pedido protegido" << false;
        QTest::newRow("notice") << int(DbId::Trans) << QStringList{"alter table USUARIO alter column EMAIL to EMAIL_ANTIGO"}
                                << "EMAIL" << true;
    }
    // Window 047 meets an engine refusal: the clerk reads the sentence alone, the engine's words
    // go to the log; where the package went, that is said after it and the orders are marked.
    void sendRefusalSaidInPortuguese()
    {
        QFETCH(int, where);
        QFETCH(QStringList, changes);
        QFETCH(QString, words);
        QFETCH(bool, sent);
        CloudSender s;
        seedOrder(s.db, 100, 7, 500, 1);
        s.db.exec(DbId::Main, QStringLiteral("update CAPPED set DATAPEDIDO = :D"), {{"D", QDate::currentDate()}});
        s.db.exec(DbId(where), QStringLiteral("create exception KQ_KEEP 'pedido protegido'"));
        for (const QString& change : changes)
            s.db.exec(DbId(where), change);
        MessageRecorder rec;
        kqtest::LogCapture log;
        TRepForDet047 w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (!w.rows().isEmpty()) {
            QTest::mousePress(w.CadGruCli, Qt::LeftButton);
            QTest::qWait(0);
            QTest::mouseRelease(w.CadGruCli, Qt::LeftButton);
        }
        QStringList said = rec.texts();
        if (sent) {
            QVERIFY2(!said.isEmpty(), qPrintable(log.lines().join(u'\n')));
            QCOMPARE(said.takeLast(), QStringLiteral("PEDIDO(S) ENVIADO(S) PARA A NUVEM: ") + s.cloud.path());
        }
        KQ_EXPECT_PORTUGUESE_REFUSAL(said, words, log, 1);
        QCOMPARE(s.bordero(100), sent ? 2 : 0);
    }

    void sendFailures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no cloud folder") << "nocloud" << "Não existe o caminhoa para o Aplicativo das nuvens!!! - PASTA PEDIDOS";
        QTest::newRow("PEDIDOS takes nothing") << "pedidos" << "NÃO FOI POSSÍVEL COPIAR O PACOTE PARA ";
    }
    // A send that cannot put the package into the cloud folder says so and marks nothing.
    void sendFailures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        CloudSender s;
        seedOrder(s.db, 100, 7, 500, 1);
        MessageRecorder rec;
        QString cloud = s.cloud.path();
        if (fault == QLatin1String("nocloud"))
            cloud += QStringLiteral("/nao-existe");
        else
            writeFile(s.pedidos, "um arquivo no lugar da pasta");
        const CloudOrderSend::Outcome out = CloudOrderSend(s.db.dm(), cloud, AppPaths::ftpDir()).send({100});
        QVERIFY(out.status != CloudOrderSend::Outcome::Status::Sent);
        QVERIFY2(out.message.startsWith(message), qPrintable(out.message));
        QCOMPARE(s.bordero(100), 0);
        QCOMPARE(QDir(s.cloud.path()).entryList(QStringList{QStringLiteral("*.rar")}, QDir::Files), QStringList{});
    }

    // A reader watching "PEDIDOS" opens every ".rar" the moment it shows and finds it whole,
    // through sends that also replace a package of the same name.
    void watcherFindsEveryPackageWhole()
    {
        CloudSender s;
        for (int i = 0; i < 6; ++i)
            seedOrder(s.db, 100 + i, 7, 500 + i, 40);
        MessageRecorder rec;
        QDir().mkpath(s.pedidos);
        std::atomic<bool> stop{false};
        std::atomic<int> seen{0};
        QStringList broken;
        std::thread watcher([&] {
            while (!stop) {
                for (const QString& n : QDir(s.pedidos).entryList(QDir::Files)) {
                    if (!n.endsWith(QLatin1String(".rar")))
                        continue;
                    try {
                        Archive::PackageReader::readFile(s.pedidos + u'/' + n, Archive::PackageReader::packageSuffix(n));
                        ++seen;
                    } catch (const Archive::ArchiveError& e) {
                        if (QFileInfo::exists(s.pedidos + u'/' + n)) // replaced between listing and reading
                            broken << n + QStringLiteral(": ") + e.message();
                    }
                }
            }
        });
        for (int round = 0; round < 3; ++round) {
            const CloudOrderSend::Outcome out = CloudOrderSend(s.db.dm(), s.cloud.path(), AppPaths::ftpDir()).send({100, 101, 102, 103, 104, 105});
            QCOMPARE(out.status, CloudOrderSend::Outcome::Status::Sent);
        }
        QTRY_VERIFY(seen > 0);
        stop = true;
        watcher.join();
        QCOMPARE(broken, QStringList{});
        QCOMPARE(s.bordero(105), 2);
        for (const QString& n : QDir(s.pedidos).entryList(QDir::Files))
            QVERIFY2(n.endsWith(QLatin1String(".rar")), qPrintable(n)); // no partial copy left
    }

    void notice_data()
    {
        QTest::addColumn<bool>("allRefused");
        QTest::newRow("two orders of two sellers") << false;
        QTest::newRow("every order refused") << true;
    }
    // Window 047 lists the day's own orders (PEDIDOVENDEDOR 0 only, a sent one unmarked and
    // green), sends the marked ones and opens the notice: to the agency's e-mail, the subject
    // naming the last marked order's seller, the report as body (empty when every order was
    // refused), then says where the package went.
    void notice()
    {
        QFETCH(bool, allRefused);
        CloudSender s;
        if (allRefused)
            s.db.exec(DbId::Main, QStringLiteral("update CLIENTE set CGC = '123' where CODIGO = 7"));
        const QDate today = QDate::currentDate();
        for (int n : {100, 101, 102, 103, 104})
            seedOrder(s.db, n, 7, 500, 1, n == 103 ? 77 : 0);
        s.db.exec(DbId::Main, QStringLiteral("update CAPPED set DATAPEDIDO = :D"), {{"D", today}});
        s.db.exec(DbId::Main, QStringLiteral("update CAPPED set CODIGOVENDEDOR = 9 where PEDIDO = 101"));
        s.db.exec(DbId::Main, QStringLiteral("update CAPPED set BORDERO = 2 where PEDIDO = 102"));
        s.db.exec(DbId::Main, QStringLiteral("update CAPPED set PEDIDOVENDEDOR = null where PEDIDO = 104"));
        MessageRecorder rec;
        TRepForDet047 w;
        w.show();
        QCOMPARE(w.DatPedIni->text(), CalendarDates::toField(today));
        QCOMPARE(w.rows().size(), 3); // 103 came from another machine, 104 has no sender number
        QCOMPARE(w.DBGrid1->item(2, 0)->text(), QStringLiteral(" "));
        QCOMPARE(w.DBGrid1->item(2, 3)->foreground().color(), QColor(0x00, 0x80, 0x00));
        QCOMPARE(w.DBGrid1->item(0, 0)->text(), QStringLiteral("X"));
        w.CadGruCli->click();
        const QString sent = QStringLiteral("PEDIDO(S) ENVIADO(S) PARA A NUVEM: ") + s.cloud.path();
        QCOMPARE(rec.texts().last(), sent);
        QCOMPARE(kqtest::MailWindowDouble::seen.size(), 1);
        const MailDraft d = kqtest::MailWindowDouble::seen.first().draft;
        QCOMPARE(d.to, QStringLiteral("central@agencia.com.br"));
        QCOMPARE(d.subject, QStringLiteral("Remessa de Pedidos de SEM VENDEDOR NO PEDIDO"));
        QVERIFY(d.attachments.isEmpty());
        if (allRefused) {
            QCOMPARE(d.body, QString());
            QCOMPARE(s.bordero(100), 0);
            QVERIFY(rec.texts().contains(QStringLiteral("CNPJ DO CLIENTE LOJA AZUL INVÁLIDO - PEDIDO 101 NÃO SERÁ ENVIADO!!!")));
        } else {
            QCOMPARE(d.body, QStringLiteral("\r\n Pedido nr: 100 de:  LOJA AZUL Rep.: FABRICA TRES"
                                            "\r\n Pedido nr: 101 de:  LOJA AZUL Rep.: FABRICA TRES"));
            QCOMPARE(s.bordero(100), 2);
            QCOMPARE(s.bordero(101), 2);
        }
        QCOMPARE(QDir(s.pedidos).entryList(QStringList{QStringLiteral("*.rar")}, QDir::Files).size(), 1);
        // the list keeps only the marked orders until the next search
        QCOMPARE(w.shown().size(), 2);
        w.Mostrar->click();
        QCOMPARE(w.rows().size(), 3);
    }
};

KQ_REGISTER_TEST(TestCloudOrderExchange, "test_cloud_order_exchange");
#include "test_cloud_order_exchange.moc"
