// Window 043 driven headless against a pyftpdlib server of the test: connecting (refused login,
// a silent peer, a closed port) without ever showing or logging the password, the receive from
// its button to the closing message and the disconnected state, the reprocess, the delete, the
// open-window list and the on-screen keyboard.
#include "data/session.h"
#include "exchange/conrem_store.h"
#include "exchange/head_office_ftp_panel.h"
#include "exchange/order_receive_043.h"
#include "exchange/tests/ftp_exchange_fixture.h"
#include "platform/core/app_paths.h"
#include "platform/core/app_settings.h"
#include "testsupport/silent_peer.h"
#include "testsupport/test_db.h"
#include "testsupport/log_capture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/minimize_all_hook.h"
#include "ui/touch_keyboard.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace ftpexchange;

namespace window043_cases {

using kqtest::LogCapture;

struct Rig043 {
    TestDb db;
    QTemporaryDir dir;
    HeadOfficeServer server{dir.filePath(QStringLiteral("servidor"))};
    ImportLog log;
    MessageRecorder rec;

    bool start(QString* error) { return server.start(error); }
    void account(int port, const QString& password)
    {
        ConRemStore(db.dm().KalmetQuibTransFB())
            .save(QStringLiteral("127.0.0.1"), QString::number(port), kqtest::FtpTestServer::user(), password);
    }
    int listedWindows(const QString& name)
    {
        return db.scalar(DbId::Local, QStringLiteral("select count(*) from ProgramasAbertos where NOMEPROGRAMA = :N"),
                         {{QStringLiteral(":N"), name}})
            .toInt();
    }
};

QStringList listBox(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    out.sort();
    return out;
}

} // namespace window043_cases

using namespace window043_cases;

class TestOrderReceive043 : public QObject {
    Q_OBJECT
private slots:
    void init() { session() = Session{}; }

    // Receiving and reprocessing wait for the package import; deleting on the server does not.
    void receiveWaitsForAnImport()
    {
        Rig043 rig;
        {
            TRepForDet043 w;
            QVERIFY(!w.SpeedButton1->isEnabled());
            QVERIFY(!w.SpeedButton3->isEnabled());
            QVERIFY(w.SpeedButton2->isEnabled());
        }
        ImporterInstalled installed(rig.log);
        TRepForDet043 w;
        QVERIFY(w.SpeedButton1->isEnabled());
        QVERIFY(w.SpeedButton3->isEnabled());
    }

    void connectFails_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::newRow("refused login") << "login";
        QTest::newRow("a peer that never answers") << "silent";
        QTest::newRow("a closed port") << "closed";
    }
    // Each failure says so in the status line, in time, and the password typed appears in no
    // field, message or log line; nothing is written to "FtpHost.ini".
    void connectFails()
    {
        QFETCH(QString, peer);
        Rig043 rig;
        LogCapture logged;
        kqtest::SilentPeer silent;
        int port = 0;
        if (peer == QLatin1String("login")) {
            QString error;
            QVERIFY2(rig.start(&error), qPrintable(error));
            port = rig.server.server.port();
        } else {
            QVERIFY(silent.listen());
            port = silent.port();
            if (peer == QLatin1String("closed"))
                silent.close();
        }
        using namespace Net::FtpSettings;
        AppSettings::setValue(QString::fromLatin1(kHeadOfficeConnectTimeout), QStringLiteral("1000"));
        AppSettings::setValue(QString::fromLatin1(kHeadOfficeReadTimeout), QStringLiteral("1000"));
        const QString typed = QStringLiteral("Err@da-7781");
        rig.account(port, QStringLiteral("guardada-5521"));
        TRepForDet043 w;
        w.show();
        QVERIFY(!w.Tela3->PassTxt->text().contains(QStringLiteral("guardada")));
        QTest::keyClicks(w.Tela3->PassTxt, typed);
        QVERIFY(w.Tela3->passwordTyped());
        w.Tela3->ConnectButton->click();
        QCOMPARE(w.Tela3->StatusBar1->text(), HeadOfficeFtpPanel::failedText());
        QCOMPARE(w.Tela3->ConnectButton->text(), QStringLiteral("Conectar"));
        QVERIFY(!w.Tela3->isConnected());
        QVERIFY(w.isEnabled());
        QVERIFY(!QFile::exists(ConRemStore::ftpHostFilePath()));
        for (const QString& text : rig.rec.texts() + LogCapture::lines() + QStringList{w.Tela3->StatusBar1->text()})
            for (const QString& secret : {typed, QStringLiteral("guardada-5521")})
                QVERIFY2(!text.contains(secret), qPrintable(text));
        if (peer == QLatin1String("silent"))
            QVERIFY(silent.taken() > 0);
    }

    // A good connection lists "/PEDIDOS", names the server in "FtpHost.ini" and uses the stored
    // password the field never showed; the window stays in the open-window list until it closes.
    void connectListsTheFolder()
    {
        Rig043 rig;
        QVERIFY(rig.server.put(QStringLiteral("ArqEnv_1.rar"), "x"));
        QVERIFY(rig.server.put(QStringLiteral("leia.txt"), "y"));
        QString error;
        QVERIFY2(rig.start(&error), qPrintable(error));
        rig.account(rig.server.server.port(), kqtest::FtpTestServer::password());
        auto* w = new TRepForDet043;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        QCOMPARE(rig.listedWindows(QStringLiteral("RepForDet043")), 1);
        QCOMPARE(w->Tela3->HostTxt->text(), QStringLiteral("127.0.0.1"));
        QVERIFY(w->Tela3->PassTxt->text() != kqtest::FtpTestServer::password());
        w->Tela3->ConnectButton->click();
        QCOMPARE(w->Tela3->StatusBar1->text(), HeadOfficeFtpPanel::connectedText());
        QCOMPARE(w->Tela3->ConnectButton->text(), QStringLiteral("Descnnectar"));
        QCOMPARE(listBox(w->DirectoryListBox), (QStringList{"ArqEnv_1.rar", "leia.txt"}));
        QCOMPARE(w->CurrentDirEdit->text(), QStringLiteral("/PEDIDOS"));
        QCOMPARE(readBytes(ConRemStore::ftpHostFilePath()), QByteArray("127.0.0.1\r\n"));
        w->Tela3->ConnectButton->click();
        QCOMPARE(w->Tela3->StatusBar1->text(), HeadOfficeFtpPanel::disconnectedText());
        QCOMPARE(w->Tela3->ConnectButton->text(), QStringLiteral("Conectar"));
        w->close();
        QCOMPARE(rig.listedWindows(QStringLiteral("RepForDet043")), 0);
        QVERIFY(rig.rec.texts().isEmpty());
    }

    // From the button to the closing message: the good package imported and gone, the broken
    // one named and kept, the window disconnected with an empty list.
    void receiveFromTheButton()
    {
        Rig043 rig;
        ImporterInstalled installed(rig.log);
        const QString good = QStringLiteral("ArqEnv_11112024111111.rar");
        const QString broken = QStringLiteral("ArqEnv_12112024111111.rar");
        QVERIFY(rig.server.put(good, packageBytes(good)));
        QVERIFY(rig.server.put(broken, "quebrado"));
        QString error;
        QVERIFY2(rig.start(&error), qPrintable(error));
        rig.account(rig.server.server.port(), kqtest::FtpTestServer::password());
        TRepForDet043 w;
        w.show();
        w.SpeedButton1->click();
        QCOMPARE(rig.rec.texts(), QStringList{QStringLiteral("VOCÊ NÃO ESTÁ CONECTADO")});
        rig.rec.clear();
        w.Tela3->ConnectButton->click();
        QVERIFY(w.Tela3->isConnected());
        w.SpeedButton1->click();
        QCOMPARE(rig.log.names, QStringList{good});
        QCOMPARE(rig.server.waiting(), QStringList{broken});
        QCOMPARE(rig.rec.texts().size(), 1);
        const QString summary = rig.rec.texts().first();
        QVERIFY2(summary.startsWith(QStringLiteral("NEM TODOS OS ARQUIVOS FORAM RECEBIDOS!!!!")) && summary.contains(broken + QStringLiteral(": ")),
                 qPrintable(summary));
        QCOMPARE(w.Tela3->StatusBar1->text(), HeadOfficeFtpPanel::disconnectedText());
        QCOMPARE(w.Tela3->ConnectButton->text(), QStringLiteral("Conectar"));
        QVERIFY(!w.Tela3->isConnected());
        QCOMPARE(w.DirectoryListBox->count(), 0);
        QCOMPARE(w.CurrentDirEdit->text(), QStringLiteral("/PEDIDOS"));
        QVERIFY(w.isEnabled());
    }

    // "REPROCESSA ": a cancelled choice does nothing; a kept copy is imported again; one that
    // cannot be read is named with why.
    void reprocess()
    {
        Rig043 rig;
        ImporterInstalled installed(rig.log);
        const QString name = QStringLiteral("ArqEnv_13112024111111.rar");
        QVERIFY(writeBytes(AppPaths::ftpReceivedDir() + u'/' + name, packageBytes(name)));
        QVERIFY(writeBytes(AppPaths::ftpReceivedDir() + QStringLiteral("/ArqEnv_x.rar"), "ruim"));
        QVERIFY(writeBytes(AppPaths::ftpDir() + QStringLiteral("/Capa_velha.xml"), "velho"));
        TRepForDet043 w;
        w.show();
        QString chosen;
        w.chooseKeptCopy = [&] { return chosen; };
        w.SpeedButton3->click();
        QVERIFY(rig.log.names.isEmpty());
        QVERIFY(rig.rec.texts().isEmpty());
        chosen = AppPaths::ftpReceivedDir() + u'/' + name;
        w.SpeedButton3->click();
        QCOMPARE(rig.log.names, QStringList{name});
        QCOMPARE(rig.log.reprocessed, QList<bool>{true});
        QVERIFY(rig.rec.texts().isEmpty());
        QCOMPARE(filesIn(AppPaths::ftpDir()), QStringList{name});
        chosen = AppPaths::ftpReceivedDir() + QStringLiteral("/ArqEnv_x.rar");
        w.SpeedButton3->click();
        QCOMPARE(rig.log.names.size(), 1);
        QCOMPARE(rig.rec.texts().size(), 1);
        QVERIFY(rig.rec.texts().first().startsWith(QStringLiteral("ArqEnv_x.rar: ")));
    }

    // "ELIMINA POSICIONADO" deletes the selected file on the server and lists the folder again;
    // without a selection or a connection it says so.
    void deleteSelected()
    {
        Rig043 rig;
        QVERIFY(rig.server.put(QStringLiteral("ArqEnv_1.rar"), "x"));
        QVERIFY(rig.server.put(QStringLiteral("ArqEnv_2.rar"), "y"));
        QString error;
        QVERIFY2(rig.start(&error), qPrintable(error));
        rig.account(rig.server.server.port(), kqtest::FtpTestServer::password());
        TRepForDet043 w;
        w.show();
        const QString refusal = QStringLiteral("CLIQUE NO ITEM QUE DESEJA DELETAR!!! - NÃO HÁ ITEM PARA ELIMINAR");
        w.SpeedButton2->click();
        QCOMPARE(rig.rec.texts(), QStringList{refusal});
        w.Tela3->ConnectButton->click();
        w.SpeedButton2->click(); // nothing selected
        QCOMPARE(rig.rec.texts(), (QStringList{refusal, refusal}));
        w.DirectoryListBox->setCurrentItem(w.DirectoryListBox->findItems(QStringLiteral("ArqEnv_2.rar"), Qt::MatchExactly).first());
        w.SpeedButton2->click();
        QCOMPARE(rig.rec.texts().size(), 2);
        QCOMPARE(rig.server.waiting(), QStringList{QStringLiteral("ArqEnv_1.rar")});
        QCOMPARE(listBox(w.DirectoryListBox), QStringList{QStringLiteral("ArqEnv_1.rar")});
    }

    void keyboard_data()
    {
        QTest::addColumn<bool>("switchedOff"); // Par position 63 "S"
        QTest::newRow("keyboard on") << false;
        QTest::newRow("Par 63 S") << true;
    }
    // A double click on a connection field shows the keyboard in the bar moved to the bottom,
    // the footer hidden; a click on the list panel hides it again.
    void keyboard()
    {
        QFETCH(bool, switchedOff);
        Rig043 rig;
        QString par(100, u'0');
        if (switchedOff)
            par[62] = u'S';
        session().Par = par;
        TRepForDet043 w;
        w.resize(1200, 700);
        w.show();
        QTest::mouseDClick(w.Tela3->HostTxt, Qt::LeftButton);
        QCOMPARE(w.TecOri, switchedOff ? 0 : 1);
        QCOMPARE(w.TouchKeyboard1->isVisible(), !switchedOff);
        QCOMPARE(w.TelaRodape->isVisible(), switchedOff);
        if (!switchedOff) {
            QTRY_VERIFY(w.TelaTop->geometry().top() > w.ScrollBox->geometry().top());
            // its keys type into the field with the focus
            w.Tela3->UserTxt->setFocus();
            QTRY_VERIFY(w.Tela3->UserTxt->hasFocus());
            w.Tela3->UserTxt->clear();
            w.TouchKeyboard1->key(QStringLiteral("a"))->click();
            w.TouchKeyboard1->key(QStringLiteral("ç"))->click();
            QCOMPARE(w.Tela3->UserTxt->text(), QStringLiteral("aç"));
        }
        QTest::mouseClick(w.Tela1, Qt::LeftButton);
        QCOMPARE(w.TecOri, 0);
        QVERIFY(w.TelaRodape->isVisible());
        QVERIFY(!w.TouchKeyboard1->isVisible());
        QTRY_VERIFY(w.TelaTop->geometry().top() < w.ScrollBox->geometry().top());
    }

    // The minimise picture runs the main window's minimise-all step.
    void minimisePictureRunsTheStep()
    {
        Rig043 rig;
        int runs = 0;
        MinimizeAll::setHook([&] { ++runs; });
        TRepForDet043 w;
        w.show();
        w.Image2->click();
        MinimizeAll::setHook({});
        QCOMPARE(runs, 1);
    }
};

KQ_REGISTER_TEST(TestOrderReceive043, "test_order_receive_043");
#include "test_order_receive_043.moc"
