#include "testsupport/test_paths.h"
#include "testsupport/db_header.h"
#include "app/install_init.h"
#include "app/main_window_001.h"
#include "app/screen_settings.h"
#include "app/startup.h"
#include "data/arq_dir.h"
#include "data/document_handover.h"
#include "data/dm_tab.h"
#include "data/parameters.h"
#include "data/schema_catalogue.h"
#include "data/schema_upgrade.h"
#include "data/session.h"
#include "platform/core/single_instance.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QTableView>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// Runs a test inside `dir` as the current folder.
struct InFolder {
    // Initialised before the constructor's body runs, so it holds the folder from before the
    // change.
    QString old = QDir::currentPath();
    explicit InFolder(const QString& d) { QDir::setCurrent(d); }
    // Runs on an early return from a failed check too. Declared after a test's QTemporaryDir, the
    // object is destroyed first, so the process has left the folder before it is removed.
    ~InFolder() { QDir::setCurrent(old); }
};

// The log FakeEntry writes and handOverOrder() compares, in order of events. timerLookout() has a
// local int of the same name that hides it.
QStringList calls;

// Stands in for the quote and order windows: it logs what it is handed and how it is shown, then
// closes itself.
class FakeEntry : public QDialog, public DocumentEntryWindow {
public:
    explicit FakeEntry(QString name) : name_(std::move(name)) {}
    // A quote's number arrives in PedTra as well: with OrcTra 12 in the session, the window 004
    // logs "TRepForDet004 12 5 ORÇAMENTO: LOJA A".
    void setHandOver(const DocumentHandOver& h) override
    {
        calls << QString("%1 %2 %3 %4").arg(name_).arg(h.PedTra).arg(h.CodCli).arg(h.Label12);
    }
    void setPendingNumber(int) override {}

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        // exec() makes a dialog modal before showing it, so the suffix tells a window that was
        // waited for from one merely shown.
        calls << QString("show %1%2").arg(name_, isModal() ? " modal" : "");
        // Accepts at the next turn of the event loop, after the showing is done. Without it a
        // modal exec() would wait for a person.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    QString name_;
};

// Counts the calls instead of looking for orders. Tests register the address of a local object, so
// they end with setOrderLookout(nullptr), or a later window would reach a dead one.
class CountingLookout : public OrderLookout {
public:
    int scans = 0, servers = 0, resets = 0;
    bool isBusy = false;
    // Kept only so that timerLookout() can see which timer the window handed over; nothing here
    // starts or stops it.
    QTimer* timer = nullptr;
    void ScanCloudOrderFolder() override { ++scans; }
    void CheckServerOrders() override { ++servers; }
    void resetCount() override { ++resets; }
    bool busy() const override { return isBusy; }
    void setTimer(QTimer* t) override { timer = t; }
    void stopTimer() override {}
};

void resetSession() { session() = Session{}; }
}

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again before each data row, so no row sees
    // the session of the one before.
    void init() { resetSession(); }

    void screenSettings_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("telExp");
        QTest::addColumn<int>("panRed");
        QTest::addColumn<QString>("perVid");
        // The fields are percentage, S or N, and extra pixels: 30 becomes 0,3000, S becomes TelExp
        // 1 and 000 becomes PanRed 0.
        QTest::newRow("default") << "30/S/000" << 1 << 0 << "0,3000";
        QTest::newRow("no scaling, extra pixels") << "20/N/050" << 0 << 50 << "0,2000";
        // Had the first line been taken, the results would be 0, 0 and 0,1000.
        QTest::newRow("last line counts") << "10/N/000\r\n25/S/010\r\n" << 1 << 10 << "0,2500";
        // A field that cannot be read falls back alone: the pixels become 0 while 30 and S keep
        // their meaning.
        QTest::newRow("extra pixels not a number") << "30/S/0x0" << 1 << 0 << "0,3000";
        // The unreadable percentage falls back to 30, yet the N after it still counts and gives
        // TelExp 0.
        QTest::newRow("percentage not a number") << "ab/N/000" << 0 << 0 << "0,3000";
        // Missing fields take the values of the default line, S and 000.
        QTest::newRow("short line") << "30" << 1 << 0 << "0,3000";
        QTest::newRow("empty file") << "" << 1 << 0 << "0,3000";
    }
    void screenSettings()
    {
        QFETCH(QString, content);
        const ScreenSettings s = ScreenSettings::parse(content);
        // QTEST compares with the column of that name in the current row.
        QTEST(s.TelExp, "telExp");
        QTEST(s.PanRed, "panRed");
        QTEST(s.PerVid.toString(4), "perVid");
    }

    void screenSettingsFileSearch()
    {
        QTemporaryDir home, cwd;
        const QByteArray oldHome = qgetenv("HOME");
        // An empty home keeps the real desktop folders of whoever runs the test out of the search.
        // The old value is put back at the end.
        qputenv("HOME", home.path().toUtf8());
        // nothing anywhere: created in the current folder with the default line
        ScreenSettings s = ScreenSettings::load("ana", cwd.path());
        QCOMPARE(s.file, cwd.path() + "/ArqVideo.txt");
        QFile f(s.file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().trimmed(), QByteArray("30/S/000"));
        // two desktop candidates: the local desktop is tested last and wins
        for (const char* d : {"/OneDrive/Desktop/ConfQuib", "/Desktop/ConfQuib"}) {
            QDir().mkpath(home.path() + d);
            QFile c(home.path() + d + "/ArqVideo.txt");
            QVERIFY(c.open(QIODevice::WriteOnly));
            // The two files differ in the S or N field, so TelExp 0 further down proves that the
            // content came from the local desktop and not only the path.
            c.write(QByteArray(d).contains("OneDrive") ? "10/S/000" : "40/N/000");
        }
        // The ArqVideo.txt made by the first load is still in the current folder, so this also
        // shows that a desktop file goes before it.
        s = ScreenSettings::load("ana", cwd.path());
        QCOMPARE(s.file, home.path() + "/Desktop/ConfQuib/ArqVideo.txt");
        QCOMPARE(s.TelExp, 0);
        qputenv("HOME", oldHome);
    }

    void arqDir_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("cloud");
        QTest::addColumn<QString>("nar");
        QTest::addColumn<QString>("pictures");
        // With nothing after the third line, the cloud folder's default already ends in the
        // subfolder and NAR stays empty.
        QTest::newRow("three lines") << QStringList{"/d/KALMETQUIB_FB.FDB", "/d/KALMETQUIBTRANS_FB.FDB", "/d/KALMETQUIBLOCAL_FB.FDB"}
                                     << "\\Dropbox\\AtualizacaoRemotaQuib" << "" << "C:\\RepQuib";
        // Here the fifth line gives only the cloud folder, so the empty sixth is filled with the
        // default subfolder in NAR, and the empty seventh with the default picture folder.
        QTest::newRow("empty 6 and 7") << QStringList{"/d/KALMETQUIB_FB.FDB", "/d/KALMETQUIBTRANS_FB.FDB", "/d/KALMETQUIBLOCAL_FB.FDB", "joao", "\\Dropbox\\", "", ""}
                                       << "\\Dropbox\\" << "AtualizacaoRemotaQuib" << "C:\\RepQuib";
        QTest::newRow("all seven") << QStringList{"/d/KALMETQUIB_FB.FDB", "/d/KALMETQUIBTRANS_FB.FDB", "/d/KALMETQUIBLOCAL_FB.FDB", "joao", "\\Nuvem\\", "Sub", "/fotos"}
                                   << "\\Nuvem\\" << "Sub" << "/fotos";
    }
    void arqDir()
    {
        QFETCH(QStringList, lines);
        QTemporaryDir tmp;
        QVERIFY(ArqDir::write(tmp.path() + "/ArqDir.txt", lines));
        const auto a = ArqDir::read(tmp.path() + "/arqdir.TXT"); // found ignoring case
        QVERIFY(a);
        Session s;
        a->applyTo(s);
        // The folder part keeps its final slash: "/d/KALMETQUIB_FB.FDB" gives "/d/", while
        // CaminhoTrans keeps the whole path.
        QCOMPARE(s.GuardaCaminho, QString("/d/"));
        QCOMPARE(s.GuardaCaminhoTrans, QString("/d/"));
        QCOMPARE(s.CaminhoTrans, QString("/d/KALMETQUIBTRANS_FB.FDB"));
        // A fourth line names the user; without one the name comes from USER. Where USER is unset,
        // the expected value is the field itself.
        QCOMPARE(s.NomeUsuarioWindows, lines.size() >= 4 ? lines[3] : qEnvironmentVariable("USER", s.NomeUsuarioWindows));
        QTEST(s.PastaDasNuvens, "cloud");
        QTEST(s.NAR, "nar");
        QTEST(s.GuardaCaminhoImaCli, "pictures");
    }

    void noArqDirEndsTheStart()
    {
        QTemporaryDir cwd;
        InFolder in(cwd.path());
        TestDb db(TestDb::Options{false, false});
        MessageRecorder rec;
        TRepFor001 w;
        w.show();
        w.FormActivate();
        QVERIFY(w.startFailed());
        // Comparing the whole list proves that this one message was shown and no second one
        // followed.
        QCOMPARE(rec.texts(), QStringList{QString::fromUtf8(StartUp::kNoArqDir)});
        QVERIFY(!db.dm().isConnected(DbId::Main));
    }

    void missingDatabaseFileEndsTheStart()
    {
        TestDb db(TestDb::Options{false, false});
        // The path file still lists the transaction database, so the start meets a listed path
        // with no file behind it.
        QFile::remove(db.file(DbId::Trans));
        StartUp st(db.dm(), session());
        const StartUp::Outcome out = st.run(db.arqDir());
        QVERIFY(!out.ok);
        QVERIFY2(out.message.contains("KALMETQUIBTRANS_FB.FDB"), qPrintable(out.message));
        QVERIFY(!db.dm().isConnected(DbId::Main));
        // A failed start must not be marked as done; mainWindowStartsWithoutUsers() shows the
        // value 1 after a good one.
        QCOMPARE(session().JaFez, 0);
    }

    // A registry the start reads is refused by the engine (a table an older database lacks): the
    // start ends with the sentence alone, the engine's words in the log.
    void engineRefusalEndsTheStartInPortuguese()
    {
        TestDb db;
        db.exec(DbId::Trans, QStringLiteral("drop table REPRES"));
        db.close();
        InFolder in(db.root());
        MessageRecorder rec;
        // In place before the window starts, so that what the refusal logs is caught.
        kqtest::LogCapture log;
        TRepFor001 w;
        w.show();
        w.FormActivate();
        QVERIFY(w.startFailed());
        KQ_EXPECT_PORTUGUESE_REFUSAL(rec.texts(), QStringLiteral("REPRES"), log, 1);
        QVERIFY(!db.dm().isConnected(DbId::Main));
    }

    void initCreatesEverything()
    {
        QTemporaryDir root, work;
        qputenv("KALUMETQUIB_ROOT", root.path().toUtf8());
        QCOMPARE(runInstallInit(work.path()), QString());
        QVERIFY(QFile::exists(work.path() + "/ArqDir.txt"));
        QVERIFY(QFile::exists(root.path() + "/ArqDir.txt"));
        for (const char* file : {TDMTab::kMainFile, TDMTab::kTransFile, TDMTab::kLocalFile})
            QVERIFY2(kqtest::headerAttributes(root.path() + "/DadosFB/" + file).contains("force write"), file);
        for (const char* folder : {"DadosFB", "Email", "Ftp/CopiaRecebidos", "CopiaPedidoXml", "DadosSQLite"})
            QVERIFY2(QDir(root.path() + u'/' + QLatin1String(folder)).exists(), folder);
        // started in the work folder, the program runs at once
        InFolder in(work.path());
        TDMTab dm;
        MessageRecorder rec;
        StartUp st(dm, session());
        const StartUp::Outcome out = st.run(ArqDir::defaultFile());
        QVERIFY2(out.ok, qPrintable(out.message));
        // A fresh installation must start without a word to the user.
        QVERIFY(rec.texts().isEmpty());
        for (const TableDef& t : SchemaCatalogue::builtIn().all())
            if (t.origin != Origin::Window)
                QVERIFY2(SchemaUpgrade::tableExists(dm.db(t.db), t.name), qPrintable(t.name));
        // A new parameter row is a hundred '0' characters, so '0' means a position never set;
        // backupOfferedAtExit() tries that value.
        QCOMPARE(session().Par, QString(100, '0'));
        QCOMPARE(session().NomePasta, QString("/PEDIDOS"));
        QVERIFY(QDir(root.path() + "/Ftp/CopiaRecebidos").exists());
        // Releases the files before the second init works on the same databases.
        dm.disconnectAll();
        // a second init keeps the databases
        QCOMPARE(runInstallInit(work.path()), QString());
        qunsetenv("KALUMETQUIB_ROOT");
    }

    void mainWindowStartsWithoutUsers()
    {
        TestDb db(TestDb::Options{false, false});
        InFolder in(db.root());
        MessageRecorder rec;
        TRepFor001 w;
        // Attached before the window is shown, so a start set off by the showing itself would be
        // counted too, and a second one would fail the test.
        QSignalSpy started(&w, &TRepFor001::started);
        w.show();
        w.FormActivate();
        QCOMPARE(started.count(), 1);
        QVERIFY(!w.startFailed());
        QVERIFY(w.Tela1->isVisible());
        // No user is registered, so the main panel appears at once and Timer1 runs;
        // loginPanelWhenUsersExist() is the opposite case.
        QVERIFY(!w.TelUsuSen->isVisible());
        QVERIFY(w.Timer1->isActive());
        QCOMPARE(session().JaFez, 1);
    }

    // The birthday switch is position 52 of parameter row 1, read once at start, whatever
    // record the program works for; loading another record's parameters keeps it.
    void birthdaySwitchFromRowOne_data()
    {
        QTest::addColumn<QChar>("row1");
        QTest::addColumn<QChar>("row2");
        // The two records always differ, so a switch read from the wrong one gives the wrong
        // RecAni.
        QTest::newRow("row 1 on") << QChar(u'S') << QChar(u'N');
        QTest::newRow("only the current record on") << QChar(u'N') << QChar(u'S');
    }
    void birthdaySwitchFromRowOne()
    {
        QFETCH(QChar, row1);
        QFETCH(QChar, row2);
        TestDb db;
        ParameterRow::update(db.dm(), 1, [&](ParString& p) { p.set(ParPos::Ani, row1); });
        ParameterRow::update(db.dm(), 2, [&](ParString& p) { p.set(ParPos::Ani, row2); });
        db.close(); // the main window opens the files itself
        session().CodUS = 2;
        InFolder in(db.root());
        MessageRecorder rec;
        TRepFor001 w;
        w.show();
        w.FormActivate();
        QVERIFY(!w.startFailed());
        QCOMPARE(session().CodUS, 2);
        // parAt() counts from 1, unlike an index into Par.
        QCOMPARE(session().parAt(52), row2); // Par is the current record's
        const int recAni = row1 == u'S' ? 1 : 0;
        QCOMPARE(session().RecAni, recAni);
        // In the second data row this loads 'S' at position 52 from record 2, and RecAni must
        // still be 0 from record 1.
        Parameters::loadIntoSession(*DMTab, session()); // as the login does
        QCOMPARE(session().RecAni, recAni);
    }

    void loginPanelWhenUsersExist()
    {
        TestDb db(TestDb::Options{true, false});
        db.exec(DbId::Main, "insert into USUSEN (CODUSU, NOME) values (1, 'ANA')");
        db.close();
        InFolder in(db.root());
        MessageRecorder rec;
        TRepFor001 w;
        w.show();
        w.FormActivate();
        // The one row inserted above. With a user present the login panel replaces Tela1 and the
        // timer is not started.
        QCOMPARE(session().ConUsu, 1);
        QVERIFY(w.TelUsuSen->isVisible());
        QVERIFY(!w.Tela1->isVisible());
        QVERIFY(!w.Timer1->isActive());
    }

    void handOverOrder()
    {
        TestDb db(TestDb::Options{true, false});
        db.exec(DbId::Main, "insert into CLIENTE (CODIGO, NOME, SITUACAO) values (5, 'LOJA A', 0)");
        db.close();
        InFolder in(db.root());
        MessageRecorder rec;
        WindowRegistry& reg = windowRegistry();
        for (const char* n : {"TRepForDet004", "TRepForDet037"}) {
            const QString name = QString::fromLatin1(n);
            // The name is captured by value because the factory is called after the loop's
            // variable is gone.
            reg.registerFactory(name, [name] { return new FakeEntry(name); });
        }
        TRepFor001 w;
        w.show();
        w.FormActivate();
        // The hand-over takes its customer from this query: code 5 and LOJA A come back in the
        // logged lines.
        DMTab->Q("QCli").open("select * from CLIENTE where CODIGO = 5");
        // Drops anything logged during the start, so the comparison covers the second activation
        // alone.
        calls.clear();
        session().PedTra = 77;
        session().OrcTra = 12;
        w.FormActivate();
        // the quote window opens first, without waiting, then the order window modally
        QCOMPARE(calls, (QStringList{"TRepForDet004 12 5 ORÇAMENTO: LOJA A", "show TRepForDet004",
                                     "TRepForDet037 77 5 Pedido: LOJA A", "show TRepForDet037 modal"}));
        // Both numbers are used up, otherwise the next activation would open the same documents
        // again.
        QCOMPARE(session().PedTra, 0);
        QCOMPARE(session().OrcTra, 0);
        // An empty factory takes the place of FakeEntry, so later tests do not open it.
        reg.registerFactory("TRepForDet004", {});
        reg.registerFactory("TRepForDet037", {});
    }

    // Every later activation forgets the waiting orders and restarts the look-out's count.
    void activationResetsLookout()
    {
        TestDb db(TestDb::Options{false, false});
        InFolder in(db.root());
        MessageRecorder rec;
        CountingLookout l;
        setOrderLookout(&l);
        TRepFor001 w;
        w.show();
        w.FormActivate();
        // The start may reset the count itself, so only the difference made by the second
        // activation is checked.
        const int atStart = l.resets;
        session().HaPed = 1;
        w.FormActivate();
        QCOMPARE(session().HaPed, 0);
        QCOMPARE(l.resets, atStart + 1);
        setOrderLookout(nullptr);
    }

    void handOverWithoutCustomer()
    {
        TestDb db(TestDb::Options{false, false});
        InFolder in(db.root());
        MessageRecorder rec;
        TRepFor001 w;
        w.show();
        w.FormActivate();
        // Messages from the start are dropped, leaving the refusal as the only text in the
        // comparison.
        rec.clear();
        session().PedTra = 3;
        w.FormActivate();
        QCOMPARE(rec.texts(), QStringList{"Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"});
        // The waiting order is cleared although nothing opened, so the message does not return at
        // each activation.
        QCOMPARE(session().PedTra, 0);
    }

    void timerLookout_data()
    {
        QTest::addColumn<QChar>("pos42");
        QTest::addColumn<int>("seller");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("calls");
        QTest::newRow("on") << QChar('S') << 0 << false << 1;
        QTest::newRow("off") << QChar('N') << 0 << false << 0;
        QTest::newRow("seller's copy") << QChar('S') << 1 << false << 0;
        QTest::newRow("a check or a message still open") << QChar('S') << 0 << true << 0;
    }
    void timerLookout()
    {
        QFETCH(QChar, pos42);
        QFETCH(int, seller);
        QFETCH(bool, busy);
        QFETCH(int, calls);
        CountingLookout l;
        l.isBusy = busy;
        setOrderLookout(&l);
        session().Par = QString(100, '0');
        // Position 42 counts from 1, so its index in the string is 41.
        session().Par[41] = pos42;
        session().SouPreposto = seller;
        MessageRecorder rec;
        TDMTab dm;
        TRepFor001 w;
        QCOMPARE(l.timer, w.Timer1); // the look-out may change the interval of this timer
        // Called directly, so the test neither waits for the interval nor needs a started window.
        w.Timer1Timer();
        // One tick makes both checks or neither, so the single expected number serves for both
        // counters.
        QCOMPARE(l.scans, calls);
        QCOMPARE(l.servers, calls);
        setOrderLookout(nullptr);
    }

    void backupOfferedAtExit_data()
    {
        QTest::addColumn<QChar>("pos43");
        QTest::addColumn<bool>("offered");
        QTest::newRow("S") << QChar('S') << true;
        // A position never set counts as yes; of the values tried, only 'N' suppresses the offer.
        QTest::newRow("never set") << QChar('0') << true;
        QTest::newRow("N") << QChar('N') << false;
    }
    void backupOfferedAtExit()
    {
        QFETCH(QChar, pos43);
        QFETCH(bool, offered);
        TestDb db(TestDb::Options{false, false});
        InFolder in(db.root());
        MessageRecorder rec;
        int shown = 0;
        QVariant days;
        windowRegistry().registerFactory("TRepForDet171", [&] {
            auto* d = new QDialog;
            QObject::connect(d, &QDialog::finished, d, [] {});
            // NrDias is read once the event loop turns, as the caller can set it only after the
            // factory has returned the dialog. The counters are captured by reference and outlive
            // the dialog's run.
            QTimer::singleShot(0, d, [d, &shown, &days] {
                ++shown;
                days = d->property("NrDias");
                d->accept();
            });
            return d;
        });
        TRepFor001 w;
        w.show();
        w.FormActivate();
        // Changed after the start, because the start fills Par from the database and would
        // overwrite it.
        session().Par[42] = pos43;
        QVERIFY(w.requestClose());
        QCOMPARE(shown > 0, offered);
        if (offered)
            QCOMPARE(days.toInt(), 0); // CONCOP row 1 holds today
        windowRegistry().registerFactory("TRepForDet171", {});
    }

    void secondInstanceRefused()
    {
        QTemporaryDir root;
        qputenv("KALUMETQUIB_ROOT", root.path().toUtf8());
        // Must live until the child has ended, since it is what makes the child a second instance.
        SingleInstance first;
        QVERIFY(first.tryAcquire());
        QProcess p;
        // Copies this process's environment, with the root set above, so both instances use the
        // same installation.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The refusal is then read from standard error, with no window waiting for an answer.
        env.insert("KALUMETQUIB_HEADLESS_MESSAGES", "1");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(root.path());
        p.start(kqtest::appExecutable(), {});
        QVERIFY(p.waitForFinished(20000));
        // Being refused is an ordinary end and not an error, so the code is 0 and only the text
        // shows what happened.
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(QString::fromUtf8(p.readAllStandardError()).contains("Este programa já está sendo executado."),
                 "no refusal shown");
        qunsetenv("KALUMETQUIB_ROOT");
    }
};

KQ_REGISTER_TEST(TestStartup, "test_startup");
#include "test_startup.moc"
