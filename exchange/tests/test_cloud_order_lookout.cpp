// The order look-out: the cloud folder's scan run after run (the notice, the question about the
// interval, the flags), and the phone server's check on a worker against the pyftpdlib server of
// the test, a closed port and a peer that never answers.
#include "data/session.h"
#include "exchange/cloud_order_folder.h"
#include "exchange/cloud_order_lookout.h"
#include "platform/core/app_settings.h"
#include "platform/net/ftp_settings.h"
#include "testsupport/ftp_test_server.h"
#include "testsupport/silent_peer.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace lookouttest_cases {

const QString kNotice = QStringLiteral("HÁ PEDIDOS PARA RECEBER PELO APLICATIVO DA NUVEM");
const QString kQuestion = QStringLiteral("HÁ PEDIDOS PARA RECEBER - DESEJA AUMETAR O INTERVALO DE TEMPO?");

// A home folder and a root of the test's own, and a session whose cloud folder lies in that home.
struct LookoutMachine {
    QTemporaryDir dir;
    QByteArray oldHome, oldRoot;
    bool hadRoot = false;
    Session s;

    LookoutMachine()
    {
        oldHome = qgetenv("HOME");
        hadRoot = qEnvironmentVariableIsSet("KALUMETQUIB_ROOT");
        oldRoot = qgetenv("KALUMETQUIB_ROOT");
        qputenv("HOME", dir.path().toUtf8());
        qputenv("KALUMETQUIB_ROOT", (dir.path() + QStringLiteral("/RepQuib")).toUtf8());
        QDir().mkpath(dir.path() + QStringLiteral("/RepQuib"));
        s.NomeUsuarioWindows = QStringLiteral("ana");
        s.PastaDasNuvens = QStringLiteral("\\Dropbox\\AtualizacaoRemotaQuib");
        s.NAR.clear();
    }
    ~LookoutMachine()
    {
        qputenv("HOME", oldHome);
        if (hadRoot)
            qputenv("KALUMETQUIB_ROOT", oldRoot);
        else
            qunsetenv("KALUMETQUIB_ROOT");
    }
    QString orders() const { return dir.path() + QStringLiteral("/Dropbox/AtualizacaoRemotaQuib/PEDIDOS"); }
    // Names ending in "/" are folders.
    void put(const QStringList& entries) const
    {
        QDir().mkpath(orders());
        for (const QString& e : entries) {
            if (e.endsWith(u'/')) {
                QDir().mkpath(orders() + u'/' + e);
            } else {
                QFile f(orders() + u'/' + e);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("Rar!");
            }
        }
    }
    // A pyftpdlib server whose folder "AGENCIA/PEDIDOS" holds `names` (a name ending in "/" is
    // a folder), named by the settings and by the session's phone folder.
    std::unique_ptr<kqtest::FtpTestServer> server;
    bool serve(const QStringList& names, QString* error)
    {
        const QString root = dir.path() + QStringLiteral("/servidor");
        const QString folder = root + QStringLiteral("/AGENCIA/PEDIDOS");
        QDir().mkpath(folder);
        for (const QString& n : names) {
            QFile f(folder + u'/' + n);
            if (n.endsWith(u'/') ? !QDir().mkpath(f.fileName()) : !f.open(QIODevice::WriteOnly)) {
                *error = QStringLiteral("não pude criar ") + f.fileName();
                return false;
            }
            f.write("<pedido/>");
        }
        server = std::make_unique<kqtest::FtpTestServer>(root);
        if (!server->start(error))
            return false;
        pointServerAt(server->port());
        s.NomePasta = QStringLiteral("AGENCIA/PEDIDOS");
        return true;
    }
    // The phone server of the settings at 127.0.0.1:port with the test server's account.
    void pointServerAt(int port, int timeoutMs = 0) const
    {
        using namespace Net::FtpSettings;
        AppSettings::setValue(QString::fromLatin1(kPhoneHost), QStringLiteral("127.0.0.1"));
        AppSettings::setValue(QString::fromLatin1(kPhonePort), QString::number(port));
        AppSettings::setValue(QString::fromLatin1(kPhoneUser), kqtest::FtpTestServer::user());
        AppSettings::setValue(QString::fromLatin1(kPhoneCheckTimeout), timeoutMs > 0 ? QString::number(timeoutMs) : QString());
        setPhoneServerPassword(kqtest::FtpTestServer::password());
    }
};

// What one run showed: "aviso", "pergunta" or nothing.
QString lookoutShown(const QList<MessageRecorder::Entry>& entries, qsizetype from)
{
    QStringList out;
    for (qsizetype i = from; i < entries.size(); ++i) {
        const MessageRecorder::Entry& e = entries.at(i);
        if (e.window == Messages::Window::OrderNotice && e.text == kNotice)
            out << QStringLiteral("aviso");
        else if (e.window == Messages::Window::Question && e.text == kQuestion && e.buttons == Messages::Buttons::YesNoCancel)
            out << QStringLiteral("pergunta");
        else
            out << QStringLiteral("outra: ") + e.text;
    }
    return out.join(u',');
}

} // namespace lookouttest_cases

using namespace lookouttest_cases;

class TestCloudOrderLookout : public QObject {
    Q_OBJECT
private slots:
    void scanRuns_data()
    {
        QTest::addColumn<QStringList>("entries"); // {"-"}: no folder at all
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("answer"); // Messages::Answer to the question
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<int>>("qtdVer");
        QTest::addColumn<QList<int>>("haPed");
        QTest::addColumn<int>("achou");
        QTest::addColumn<int>("intervalAfter");

        const int yes = int(Messages::Answer::Yes), no = int(Messages::Answer::No), cancel = int(Messages::Answer::Cancel);
        const QStringList third{"aviso", "aviso", "pergunta"};
        const QStringList always{"aviso", "aviso", "aviso"};
        const QStringList never{"", "", ""};
        const QList<int> counted{1, 2, 0};
        const QList<int> zero{0, 0, 0};
        const QList<int> flagged{1, 1, 0}; // the question's run leaves the flag alone
        const QList<int> ones{1, 1, 1};
        const QStringList rar{"ArqEnv_20052024101010.rar", "leia.txt"};
        const QStringList upper{"ArqEnv_20052024101010.RAR"};
        const QStringList folder{"x.rar/"};
        const QStringList text{"leia.txt", "pacote.rar.txt", "rar"};

        QTest::newRow(".rar, 15 s, yes") << rar << 15000 << yes << third << counted << flagged << 1 << 600000;
        QTest::newRow(".rar, 15 s, no") << rar << 15000 << no << third << counted << flagged << 1 << 15000;
        QTest::newRow(".rar, 15 s, cancel") << rar << 15000 << cancel << third << counted << flagged << 1 << 15000;
        QTest::newRow(".RAR, 15 s") << upper << 15000 << yes << never << zero << zero << 0 << 15000;
        QTest::newRow("folder x.rar, 15 s") << folder << 15000 << yes << third << counted << flagged << 1 << 600000;
        QTest::newRow("text only, 15 s") << text << 15000 << yes << never << zero << zero << 0 << 15000;
        QTest::newRow(".rar, 10 min") << rar << 600000 << yes << always << zero << ones << 1 << 600000;
        QTest::newRow(".RAR, 10 min") << upper << 600000 << yes << never << zero << zero << 0 << 600000;
        QTest::newRow("folder x.rar, 10 min") << folder << 600000 << yes << always << zero << ones << 1 << 600000;
        QTest::newRow("text only, 10 min") << text << 600000 << yes << never << zero << zero << 0 << 600000;
        QTest::newRow("hidden .rar") << QStringList{".ArqEnv_1.rar"} << 15000 << no << third << counted << flagged << 1 << 15000;
        QTest::newRow("half-copied package")
            << QStringList{CloudOrderFolder::partialName("ArqEnv_20052024101010.rar")} << 15000 << yes << never
            << zero << zero << 0 << 15000;
        QTest::newRow("no folder") << QStringList{"-"} << 15000 << yes << never << zero << zero << 0 << 15000;
    }
    // Three runs in a row with no activation between them; the flag is cleared before each run
    // so that each run's own effect shows.
    void scanRuns()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, interval);
        QFETCH(int, answer);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, qtdVer);
        QFETCH(QList<int>, haPed);
        LookoutMachine m;
        if (entries != QStringList{"-"})
            m.put(entries);
        MessageRecorder rec;
        rec.queueAnswers({Messages::Answer(answer)});
        QTimer timer;
        timer.setInterval(interval);
        CloudOrderLookout l(m.s);
        l.setTimer(&timer);
        for (int run = 0; run < 3; ++run) {
            m.s.HaPed = 0;
            const qsizetype mark = rec.entries().size();
            l.ScanCloudOrderFolder();
            QCOMPARE(lookoutShown(rec.entries(), mark), shown.at(run));
            QCOMPARE(l.QtdVer, qtdVer.at(run));
            QCOMPARE(m.s.HaPed, haPed.at(run));
            QTEST(m.s.Achou, "achou");
        }
        QTEST(timer.interval(), "intervalAfter");
        QVERIFY(!l.busy());
    }

    // An activation between the runs restarts the count, so the question waits for a third
    // find after it; once the interval is long, finds are no longer counted.
    void countRestartsAtActivation()
    {
        LookoutMachine m;
        m.put({"ArqEnv_1.rar"});
        MessageRecorder rec;
        rec.queueAnswers({Messages::Answer::Yes});
        QTimer timer;
        timer.setInterval(15000);
        CloudOrderLookout l(m.s);
        l.setTimer(&timer);
        l.ScanCloudOrderFolder();
        l.ScanCloudOrderFolder();
        l.resetCount();
        l.ScanCloudOrderFolder();
        l.ScanCloudOrderFolder();
        QCOMPARE(lookoutShown(rec.entries(), 0), QStringLiteral("aviso,aviso,aviso,aviso"));
        l.ScanCloudOrderFolder();
        QCOMPARE(lookoutShown(rec.entries(), 4), QStringLiteral("pergunta"));
        QCOMPARE(timer.interval(), 600000);
    }

    // While the notice or the question is on screen the look-out says it is busy, so the main
    // timer's ticks that fall meanwhile are skipped.
    void busyWhileAMessageIsOpen()
    {
        LookoutMachine m;
        m.put({"ArqEnv_1.rar"});
        MessageRecorder rec;
        QList<bool> busyOnScreen;
        CloudOrderLookout l(m.s);
        rec.onMessage = [&](const MessageRecorder::Entry&) { busyOnScreen << l.busy(); };
        for (int run = 0; run < 3; ++run)
            l.ScanCloudOrderFolder();
        QCOMPARE(lookoutShown(rec.entries(), 0), QStringLiteral("aviso,aviso,pergunta"));
        QCOMPARE(busyOnScreen, (QList<bool>{true, true, true}));
        QVERIFY(!l.busy());
    }

    void hasServerOrders_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("found");
        QTest::newRow("upper-case .XML") << QStringList{"leia.txt", "A.XML"} << true;
        QTest::newRow(".xml in the middle") << QStringList{"a.xml.bak"} << true;
        QTest::newRow("a folder's name") << QStringList{"velhos.xml/"} << true;
        QTest::newRow("no order file") << QStringList{"leia.txt", "xml"} << false;
        QTest::newRow("empty folder") << QStringList{} << false;
    }
    void hasServerOrders()
    {
        QFETCH(QStringList, names);
        LookoutMachine m;
        QString error;
        QVERIFY2(m.serve(names, &error), qPrintable(error));
        const Net::FtpAccount a = Net::FtpSettings::phoneServerAccount(Net::FtpSettings::PhoneUse::CheckOrDownload);
        QCOMPARE(a.mode, Net::FtpMode::Passive);
        const std::optional<bool> r = CloudOrderLookout::HasServerOrders(QStringLiteral("AGENCIA/PEDIDOS"), a);
        QVERIFY(r.has_value());
        QTEST(*r, "found");
        // a folder the server does not have is a failure, not "no orders"
        QVERIFY(!CloudOrderLookout::HasServerOrders(QStringLiteral("OUTRA/PEDIDOS"), a).has_value());
    }

    // Orders found: the notice once the worker has answered, shown on this thread, and both
    // flags; a second check asked for while the first runs starts nothing of its own.
    void serverCheckFindsOrders()
    {
        LookoutMachine m;
        QString error;
        QVERIFY2(m.serve({"pedido_1.xml"}, &error), qPrintable(error));
        MessageRecorder rec;
        QThread* shownOn = nullptr;
        rec.onMessage = [&](const MessageRecorder::Entry&) { shownOn = QThread::currentThread(); };
        CloudOrderLookout l(m.s);
        QSignalSpy finished(&l, &CloudOrderLookout::serverCheckFinished);
        l.CheckServerOrders();
        QVERIFY(l.busy());
        l.CheckServerOrders();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QVERIFY(!finished.wait(300)); // no second check
        QCOMPARE(rec.texts(), QStringList{kNotice});
        QCOMPARE(rec.last().window, Messages::Window::OrderNotice);
        QCOMPARE(shownOn, thread());
        QCOMPARE(m.s.HaPed, 1);
        QCOMPARE(m.s.PedCel, 1);
        QVERIFY(!l.busy());
    }

    // Phone orders found while the cloud scan's notice is open are told after it has closed,
    // never on top of it.
    void serverAnswerWaitsForOpenNotice()
    {
        LookoutMachine m;
        m.put({"ArqEnv_1.rar"});
        QString error;
        QVERIFY2(m.serve({"pedido_1.xml"}, &error), qPrintable(error));
        MessageRecorder rec;
        CloudOrderLookout l(m.s);
        QSignalSpy finished(&l, &CloudOrderLookout::serverCheckFinished);
        int depth = 0, deepest = 0;
        rec.onMessage = [&](const MessageRecorder::Entry&) {
            deepest = std::max(deepest, ++depth);
            if (depth == 1 && finished.isEmpty())
                finished.wait(30000); // the notice stays open until the server has answered
            --depth;
        };
        l.CheckServerOrders();
        l.ScanCloudOrderFolder();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(rec.texts(), (QStringList{kNotice, kNotice}));
        QCOMPARE(deepest, 1);
        QCOMPARE(m.s.HaPed, 1);
        QCOMPARE(m.s.PedCel, 1);
    }

    void serverUnreachable_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("closed port") << false;
        QTest::newRow("silent peer") << true;
    }
    // No message, the flags as they were, and this thread serves its events while the check
    // waits for the server.
    void serverUnreachable()
    {
        QFETCH(bool, silent);
        LookoutMachine m;
        kqtest::SilentPeer peer;
        QVERIFY(peer.listen());
        const int port = peer.port();
        if (!silent)
            peer.close();
        m.pointServerAt(port, 1000);
        m.s.NomePasta = QStringLiteral("AGENCIA/PEDIDOS");
        m.s.HaPed = 0;
        m.s.PedCel = 0;
        MessageRecorder rec;
        CloudOrderLookout l(m.s);
        QSignalSpy finished(&l, &CloudOrderLookout::serverCheckFinished);
        int ticksWhileChecking = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            if (l.busy())
                ++ticksWhileChecking;
        });
        ticker.start(10);
        l.CheckServerOrders();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000); // a refused connection may answer at once
        QVERIFY(rec.entries().isEmpty());
        QCOMPARE(m.s.HaPed, 0);
        QCOMPARE(m.s.PedCel, 0);
        if (silent) {
            QVERIFY(peer.taken() > 0);
            QVERIFY(ticksWhileChecking > 0);
        }
    }

    // A seller's copy looks nowhere; without a phone folder the server is not asked.
    void nothingToDo_data()
    {
        QTest::addColumn<int>("seller");
        QTest::addColumn<QString>("folder");
        QTest::newRow("seller's copy") << 1 << "AGENCIA/PEDIDOS";
        QTest::newRow("no phone folder") << 0 << "";
    }
    void nothingToDo()
    {
        QFETCH(int, seller);
        QFETCH(QString, folder);
        LookoutMachine m;
        m.put({"ArqEnv_1.rar"});
        QString error;
        QVERIFY2(m.serve({"pedido_1.xml"}, &error), qPrintable(error));
        m.s.SouPreposto = seller;
        m.s.NomePasta = folder;
        m.s.Achou = 7;
        MessageRecorder rec;
        CloudOrderLookout l(m.s);
        QSignalSpy finished(&l, &CloudOrderLookout::serverCheckFinished);
        l.CheckServerOrders();
        QVERIFY(!l.busy());
        QVERIFY(!finished.wait(300));
        if (seller == 1) {
            l.ScanCloudOrderFolder();
            QCOMPARE(m.s.Achou, 7);
            QCOMPARE(l.QtdVer, 0);
            QVERIFY(rec.entries().isEmpty());
            QCOMPARE(m.s.HaPed, 0);
        }
        QCOMPARE(m.s.PedCel, 0);
    }
};

KQ_REGISTER_TEST(TestCloudOrderLookout, "test_cloud_order_lookout");
#include "test_cloud_order_lookout.moc"
