#include "data/db_files.h"
#include "exchange/phone_side.h"
#include "exchange/phone_upload.h"
#include "exchange/remote_update_046.h"
#include "exchange/remote_update_publication.h"
#include "exchange/tests/phone_database_fixture.h"
#include "platform/core/app_paths.h"
#include "platform/core/app_settings.h"
#include "platform/net/ftp_settings.h"
#include "testsupport/ftp_test_server.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using phonefix::PhoneOffice;

namespace phoneside_cases {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

void putBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The installation's phone-server settings pointed at the test's server.
void pointAtServer(int port, const QString& password = kqtest::FtpTestServer::password())
{
    using namespace Net::FtpSettings;
    AppSettings::setValue(QString::fromLatin1(kPhoneHost), QStringLiteral("127.0.0.1"));
    AppSettings::setValue(QString::fromLatin1(kPhonePort), QString::number(port));
    AppSettings::setValue(QString::fromLatin1(kPhoneUser), kqtest::FtpTestServer::user());
    setPhoneServerPassword(password);
}

// The test's FTP server over the office's "servidor" folder, with the phone-server settings
// pointed at it.
struct PhoneServer {
    QString root;
    kqtest::FtpTestServer server;
    PhoneServer(const PhoneOffice& o, kqtest::FtpTestServer::Options options = {})
        : root(o.db.root() + QStringLiteral("/servidor")), server(root, options)
    {
    }
    bool start(QString* error, const QString& password = kqtest::FtpTestServer::password())
    {
        if (!server.start(error))
            return false;
        pointAtServer(server.port(), password);
        return true;
    }
    QStringList entries() const { return QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
};

// Window 046 over the office, with the seller and the period of March 2024 filled in.
struct Window046 {
    TRepForDet046 w;
    explicit Window046(const QString& seller = QStringLiteral("007 - JOAO"))
    {
        w.show();
        w.Vendedor->setEditText(seller);
        w.DatPedIni->setText(QStringLiteral("01/03/2024"));
        w.DatPedFin->setText(QStringLiteral("31/03/2024"));
    }
};

} // namespace phoneside_cases

using namespace phoneside_cases;

// The phone side of window 046: the common build with the transfer database's copy in the
// cloud, a seller's build sent to the pyftpdlib server of the test (passive, 127.0.0.1), the
// refusals before anything is built, and the server's failures.
class TestPhoneSide046 : public QObject {
    Q_OBJECT
private slots:
    void firstActivationMakesThePhoneFile()
    {
        MessageRecorder rec;
        TestDb db;
        session() = Session{};
        QVERIFY(PhoneDatabase::isMissing());
        TRepForDet046 w;
        QVERIFY(w.NomFan->isChecked());
        QVERIFY(w.SBOtimiza->isHidden());
        w.show();
        QVERIFY(!PhoneDatabase::isMissing());
        QVERIFY(rec.texts().isEmpty());
    }

    // The phone file cannot be made (its place points nowhere): the window says so in
    // Portuguese alone, the driver's words go to the log.
    void phoneFileNotMadeSaidInPortuguese()
    {
        MessageRecorder rec;
        TestDb db;
        session() = Session{};
        QVERIFY(QDir().mkpath(AppPaths::sqliteDir()));
        QVERIFY(QFile::link(db.root() + QStringLiteral("/nao-existe/arquivo.db"), TDMServidor::phoneMasterPath()));
        QVERIFY(PhoneDatabase::isMissing());
        kqtest::LogCapture log;
        TRepForDet046 w;
        w.show();
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("unable to open"), log, 1);
        QVERIFY2(rec.texts().first().startsWith(QStringLiteral("NÃO FOI POSSÍVEL CRIAR O BANCO DE DADOS DO CELULAR ")),
                 qPrintable(rec.texts().first()));
    }

    void commonButton_data()
    {
        QTest::addColumn<bool>("serverDatabase");
        QTest::newRow("transfer database in a file") << false;
        QTest::newRow("transfer database on a server: said, not copied") << true;
    }
    // The common build, then the transfer database copied into the cloud folder with its
    // connection closed (and open again after); the received-orders file may be missing, and
    // once it is there it stays open for "Otimiza SQLite".
    void commonButton()
    {
        QFETCH(bool, serverDatabase);
        MessageRecorder rec;
        PhoneOffice o;
        o.seedRegistries();
        const QString transPath = o.db.dm().databasePath(DbId::Trans);
        if (serverDatabase)
            o.db.dm().setDatabase(DbId::Trans, QStringLiteral("servidor:/dados/KALMETQUIBTRANS_FB.FDB"));
        Window046 win;
        win.w.NomFan->setChecked(false);
        win.w.sbDadosComun->click();
        o.db.dm().setDatabase(DbId::Trans, transPath);
        const QString copy = o.cloud + QStringLiteral("/KALMETQUIBTRANS_FB.FDB");
        if (serverDatabase) {
            QCOMPARE(rec.texts().size(), 1);
            QVERIFY(rec.last().text.startsWith(QString::fromUtf8(PhoneSide::kCommonBuilt) + u'\n'));
            QVERIFY2(rec.last().text.contains(QStringLiteral("O BANCO DE DADOS ESTÁ NO SERVIDOR")), qPrintable(rec.last().text));
            QVERIFY(!QFileInfo::exists(copy));
        } else {
            QCOMPARE(rec.texts(), QStringList{QString::fromUtf8(PhoneSide::kCommonBuilt)});
            QCOMPARE(DbFiles::checkDatabase(copy), QString());
            QVERIFY(o.db.dm().isConnected(DbId::Trans));
        }
        QCOMPARE(o.rows("EMPRESAS"), QStringList({"1|ALFA LTDA", "2|BETA SA"}));
        QVERIFY(win.w.L3->text().isEmpty() && win.w.L4->text().isEmpty());
        QVERIFY(win.w.isEnabled());
        QVERIFY(DMServidor && !DMServidor->FDConnLite().isOpen());

        putBytes(TDMServidor::receivedOrdersPath(), QByteArray());
        rec.clear();
        win.w.sbDadosComun->click();
        QVERIFY(DMServidor && DMServidor->FDConnLite().isOpen());
        win.w.SBOtimiza->click();
        QVERIFY(rec.texts().size() == 1); // the closing message only
    }

    void sellerButtonRefuses_data()
    {
        QTest::addColumn<QString>("seller");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString noSeller = QString::fromUtf8(PhoneSide::kNoSeller);
        const QString period = QString::fromUtf8(RemoteUpdatePublication::kInvalidPeriod);
        QTest::newRow("no seller") << "" << "01/03/2024" << noSeller << "Vendedor";
        QTest::newRow("a name typed by hand") << "JOAO" << "01/03/2024" << noSeller << "Vendedor";
        QTest::newRow("one digit before the name") << "7 - JOAO" << "01/03/2024" << noSeller << "Vendedor";
        QTest::newRow("no first date") << "007 - JOAO" << "" << period << "DatPedIni";
        QTest::newRow("an impossible first date") << "007 - JOAO" << "31/02/2024" << period << "DatPedIni";
    }
    // Nothing is built (the file keeps its seed table) and nothing is sent.
    void sellerButtonRefuses()
    {
        QFETCH(QString, seller);
        QFETCH(QString, first);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        MessageRecorder rec;
        PhoneOffice o;
        o.seedSellerData();
        Window046 win(seller);
        win.w.DatPedIni->setText(first);
        QApplication::setActiveWindow(&win.w);
        win.w.sbDadosVen->click();
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(o.rows("Clientes", "count(*)"), QStringList({"0"}));
        QCOMPARE(o.rows("CapPed"), QStringList({"<no table CapPed>"}));
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    }

    void sellerUpload_data()
    {
        QTest::addColumn<QString>("folder"); // NomPasCel
        QTest::addColumn<QString>("remote");
        QTest::addColumn<bool>("older");     // an earlier upload's file on the server
        QTest::newRow("the agency's folder") << "AGENCIA" << "AGENCIA/VEN007/BancoMobileQuib.db" << false;
        QTest::newRow("no folder name: the account's start") << "" << "VEN007/BancoMobileQuib.db" << false;
        QTest::newRow("a second upload replaces the first") << "AGENCIA" << "AGENCIA/VEN007/BancoMobileQuib.db" << true;
    }
    // The seller's build sent byte for byte; the data module is let go before the file is read.
    void sellerUpload()
    {
        QFETCH(QString, folder);
        QFETCH(QString, remote);
        QFETCH(bool, older);
        MessageRecorder rec;
        PhoneOffice o;
        o.seedSellerData();
        if (!folder.isEmpty())
            o.main(QStringLiteral("insert into NomPasCel (ID, NomPasCel) values (1, '%1')").arg(folder));
        PhoneServer ftp(o);
        if (older)
            putBytes(ftp.root + u'/' + remote, QByteArray(200000, 'x'));
        QString error;
        QVERIFY2(ftp.start(&error), qPrintable(error));
        o.phone.reset(); // only the window's module holds the file
        Window046 win;
        bool moduleGone = false;
        win.w.phoneRunner = [&](const std::function<void()>& work) {
            moduleGone = DMServidor == nullptr;
            work();
        };
        win.w.sbDadosVen->click();
        QCOMPARE(rec.texts(), QStringList{QString::fromUtf8(PhoneSide::kSellerSent)});
        QVERIFY(moduleGone);
        QVERIFY(!DMServidor);
        const QByteArray local = bytesOf(TDMServidor::phoneMasterPath());
        QVERIFY(local.startsWith("SQLite format 3"));
        QCOMPARE(bytesOf(ftp.root + u'/' + remote), local);
        // nothing but the file itself is left beside it
        QCOMPARE(QDir(QFileInfo(ftp.root + u'/' + remote).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("BancoMobileQuib.db")});
    }

    // The server ends in the middle of the transfer: both messages, the local file as built,
    // and the seller's earlier file on the server whole under its name, as the app fetches it.
    void transferCut()
    {
        MessageRecorder rec;
        PhoneOffice o;
        o.seedSellerData();
        o.main(QStringLiteral("insert into NomPasCel (ID, NomPasCel) values (1, 'AGENCIA')"));
        PhoneServer ftp(o, {true, 8 * 1024});
        const QString onServer = ftp.root + QStringLiteral("/AGENCIA/VEN007/BancoMobileQuib.db");
        QByteArray older("SQLite format 3");
        older += QByteArray(282624 - older.size(), 'v');
        putBytes(onServer, older);
        QString error;
        QVERIFY2(ftp.start(&error), qPrintable(error));
        Window046 win;
        QByteArray built;
        win.w.phoneRunner = [&](const std::function<void()>& work) {
            built = bytesOf(TDMServidor::phoneMasterPath());
            work();
        };
        win.w.sbDadosVen->click();
        QVERIFY(built.size() > 8 * 1024);
        const QStringList shown = rec.texts(Messages::Window::Plain);
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(0).startsWith(QString::fromUtf8(PhoneUpload::kSendError)) && shown.at(0).size() > 20,
                 qPrintable(shown.at(0)));
        QCOMPARE(shown.at(1), QString::fromUtf8(PhoneUpload::kNotSent));
        QCOMPARE(rec.texts().size(), 2);
        QCOMPARE(bytesOf(TDMServidor::phoneMasterPath()), built);
        QCOMPARE(bytesOf(onServer), older);
    }

    // A refused login: its own text once, nothing on the server.
    void loginRefused()
    {
        MessageRecorder rec;
        PhoneOffice o;
        o.seedSellerData();
        PhoneServer ftp(o);
        QString error;
        QVERIFY2(ftp.start(&error, QStringLiteral("errada")), qPrintable(error));
        Window046 win;
        win.w.sbDadosVen->click();
        QCOMPARE(rec.texts().size(), 1);
        QCOMPARE(rec.last().window, Messages::Window::Message);
        QVERIFY2(rec.last().text.contains(QStringLiteral("RECUSOU O USUÁRIO OU A SENHA")), qPrintable(rec.last().text));
        QVERIFY(!rec.last().text.contains(QStringLiteral("errada")));
        QCOMPARE(ftp.entries(), QStringList());
    }

    // A build that fails: its own sentence, the file as it was, nothing sent.
    void buildErrorSendsNothing()
    {
        MessageRecorder rec;
        PhoneOffice o;
        o.seedSellerData();
        o.main(QStringLiteral("drop table CAPPED"));
        PhoneServer ftp(o);
        QString error;
        QVERIFY2(ftp.start(&error), qPrintable(error));
        Window046 win;
        bool sent = false;
        win.w.phoneRunner = [&](const std::function<void()>& work) {
            sent = true;
            work();
        };
        kqtest::LogCapture log;
        win.w.sbDadosVen->click();
        QVERIFY(!sent);
        // the sentence alone on screen, the engine's words in the log
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("CAPPED"), log, 1);
        QCOMPARE(o.rows("CapPed"), QStringList({"<no table CapPed>"}));
        QVERIFY(!DMServidor);
        QCOMPARE(ftp.entries(), QStringList());
    }

    void engineRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("common data") << "sbDadosComun" << int(DbId::Trans)
                                     << "alter table REPRES alter column ESTADO to ESTADO_ANTIGO" << "ESTADO" << "ERRO NO";
        QTest::newRow("postal codes") << "sbMonCep" << int(DbId::Trans) << "drop table CEPQUIB" << "CEPQUIB" << "ERRO NO";
        // the phone file's place taken by a folder: the driver cannot open it
        QTest::newRow("phone file") << "sbDadosComun" << int(DbId::Main) << "" << "unable to open"
                                    << "NÃO FOI POSSÍVEL ABRIR O BANCO DE DADOS BancoMobileQuib.db";
        // the file goes, the order that could not be read whole is named
        QTest::newRow("an order's discounts")
            << "sbDadosVen" << int(DbId::Main) << "drop table PERMULFIN" << "Table unknown"
            << QString::fromUtf8(PhoneSide::kSellerSent) + "\nNÃO FORAM GRAVADOS POR INTEIRO NO BANCO DO CELULAR:\nPEDIDO 500 INCOMPLETO: ERRO NO";
    }
    // A build step the engine refuses (a table or column an older database has otherwise): the
    // clerk reads the sentences alone, the engine's words go to the log.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(QString, button);
        QFETCH(int, where);
        QFETCH(QString, change);
        QFETCH(QString, words);
        QFETCH(QString, sentence);
        MessageRecorder rec;
        PhoneOffice o;
        o.seedRegistries();
        o.seedSellerData();
        if (change.isEmpty()) {
            o.phone.reset();
            QVERIFY(QFile::remove(TDMServidor::phoneMasterPath()));
            QVERIFY(QDir().mkpath(TDMServidor::phoneMasterPath()));
        } else {
            o.db.exec(DbId(where), change);
        }
        PhoneServer ftp(o);
        QString error;
        QVERIFY2(ftp.start(&error), qPrintable(error));
        o.phone.reset();
        Window046 win;
        win.w.copyRunner = [](const std::function<void()>& work) { work(); };
        win.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&win.w));
        rec.clear();
        kqtest::LogCapture log;
        auto* b = win.w.findChild<QPushButton*>(button);
        QVERIFY(b);
        QTest::mousePress(b, Qt::LeftButton);
        QTest::qWait(0);
        QTest::mouseRelease(b, Qt::LeftButton);
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), words, log);
        QVERIFY2(rec.texts().first().startsWith(sentence), qPrintable(rec.texts().first()));
        TDMServidor::release();
    }

    void sellerFolder_data()
    {
        QTest::addColumn<QString>("agency");
        QTest::addColumn<int>("seller");
        QTest::addColumn<QString>("folder");
        QTest::newRow("7") << "AGENCIA" << 7 << "AGENCIA/VEN007";
        QTest::newRow("45") << "AGENCIA" << 45 << "AGENCIA/VEN045";
        QTest::newRow("120") << "AGENCIA" << 120 << "AGENCIA/VEN120";
        QTest::newRow("no agency folder") << "" << 7 << "VEN007";
        QTest::newRow("blanks around the name") << " AGENCIA " << 7 << "AGENCIA/VEN007";
    }
    void sellerFolder()
    {
        QFETCH(QString, agency);
        QFETCH(int, seller);
        QFETCH(QString, folder);
        QCOMPARE(PhoneUpload::sellerFolder(agency, seller), folder);
    }
};

KQ_REGISTER_TEST(TestPhoneSide046, "test_phone_side_046");
#include "test_phone_side_046.moc"
