/*
 * Builds a seller's machine in temporary folders, with a published transfer database in its cloud
 * folder, runs the update check and looks at the panel opened, the messages shown and the rows the
 * local databases hold. REGIAO 900 marks the published transfer database and 901 the local one,
 * which is how replaced() and oldDataUsable() tell them apart. Some tests call CheckCentralUpdate
 * or CentralUpdate directly, others start the main window TRepFor001 and type into it. HOME, the
 * current directory, session() and SenhaGeral() are shared by the whole process, so the tests set
 * or restore them around their work.
 */
#include "app/central_update.h"
#include "app/main_window_001.h"
#include "app/update_panels.h"
#include "data/arq_dir.h"
#include "data/parameters.h"
#include "data/dm_tab.h"
#include "data/session.h"
#include "platform/secrets/password_verifier.h"
#include "platform/text/cp1252.h"
#include "app/tests/sellers_session.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using Panel = CentralUpdate::Panel;
// QTest columns hold their values through Qt's meta-type system, so Panel is declared to it for
// addColumn and QFETCH.
Q_DECLARE_METATYPE(CentralUpdate::Panel)

namespace {

// Expected for a later date, or when no update was ever applied here. The two blanks before the
// last word count, because the texts are compared exactly.
const QString kDropbox = QStringLiteral("OS DADOS DO SEU SISTEMA FORAM ATUALIZADOS PELO  DROPBOX");
// Expected when the cloud stamp has the same date as the local one but another time.
const QString kCloudApp = QStringLiteral("OS DADOS DO SEU SISTEMA FORAM ATUALIZADOS PELO  APLICATIVO DA NUVEM");

// Creates missing folders such as GERAL first and writes the text in code page 1252, replacing
// what the file held.
void writeText(const QString& path, const QString& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(cp1252::encode(text));
}

// A seller's machine: its databases, a home folder holding the cloud folder, and in the cloud a
// published transfer database that differs from the local one by the row REGIAO 900.
struct SellerMachine {
    // Members are destroyed in reverse order, so the databases in db go before the home folder is
    // removed.
    QTemporaryDir home;
    // Read by the member initializer, that is before the constructor body points HOME at the
    // temporary folder; the destructor puts this value back.
    QByteArray oldHome = qgetenv("HOME");
    TestDb db;
    QString cloud;

    SellerMachine()
    {
        qputenv("HOME", home.path().toUtf8());
        kqtest::startSellersSession(db.file(DbId::Trans));
        cloud = home.path() + kqtest::kSellersCloud;
        QDir().mkpath(cloud);
        // Row 900 exists locally only until the delete below. The copy is taken in between, so the
        // published file has 900 and lacks 901, and the local one the reverse.
        db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (900, 'PUBLICADA')"));
        // Closed during the copy, so that no connection is still writing to the file being copied.
        db.close();
        QFile::copy(db.file(DbId::Trans), cloud + QStringLiteral("/KALMETQUIBTRANS_FB.FDB"));
        db.reopen();
        db.exec(DbId::Trans, QStringLiteral("delete from REGIAO where CODIGO = 900"));
        db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (901, 'LOCAL')"));
    }
    ~SellerMachine() { qputenv("HOME", oldHome); }

    // A seller's copy (Par position 38 "S") about to start from its "ArqDir.txt": the files
    // closed, the session as at a start.
    void readyToStart()
    {
        // Written while the database is still open; the close comes next.
        ParameterRow::update(db.dm(), 1, [](ParString& p) { p.set(ParPos::Preposto, u'S'); });
        db.close();
        // The last three entries are the parts from which the start builds the cloud path that the
        // tests expect: C:\Users\vendedor, then \Dropbox\AtualizacaoRemotaQuib, then \VEN001.
        QVERIFY(ArqDir::write(db.arqDir(), {db.file(DbId::Main), db.file(DbId::Trans), db.file(DbId::Local),
                                            QStringLiteral("vendedor"), QStringLiteral("\\Dropbox\\AtualizacaoRemotaQuib"),
                                            QStringLiteral("\\VEN001")}));
        // Emptied last, so that a SouPreposto of 1 seen later was read by the start and is not
        // left over from the constructor.
        session() = Session{};
    }

    bool replaced()
    {
        // The local row 900 was deleted after publishing, so a count of 1 means the published file
        // is in place.
        return db.scalar(DbId::Trans, QStringLiteral("select count(*) from REGIAO where CODIGO = 900")).toInt() == 1;
    }
    bool oldDataUsable()
    {
        // The connection is tested first, so the query runs only on an open database.
        return db.dm().isConnected(DbId::Trans)
            && db.scalar(DbId::Trans, QStringLiteral("select DESCRICAO from REGIAO where CODIGO = 901")).toString()
            == QLatin1String("LOCAL");
    }
    QStringList filesBesideTransfer() const
    {
        // Hidden files are listed too, so a leftover working file shows up whatever its name.
        return QDir(QFileInfo(db.file(DbId::Trans)).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    }
};

} // namespace

class TestCentralUpdate : public QObject {
    Q_OBJECT
private slots:
    // Which publication counts as new, and what it opens.
    void publication_data()
    {
        QTest::addColumn<QString>("local");   // "DatAtuLoc.txt"; "-" = no file
        QTest::addColumn<QString>("cloud");   // "DatAtu.txt"; "-" = no file
        QTest::addColumn<QString>("geral");   // "GERAL\Geral.txt"; "-" = no file
        QTest::addColumn<int>("seller");      // SouPreposto
        QTest::addColumn<Panel>("panel");
        QTest::addColumn<QString>("message"); // "" = none

        // Date and time stand together without a blank: 17/05/2024 followed by 14:30:00.
        const QString pub = QStringLiteral("17/05/202414:30:00\r\n");
        QTest::newRow("never updated here") << "-" << pub << "-" << 1 << Panel::Seller << kDropbox;
        // 18/05 on the last line is later than the local 17/05; the 2020 line above it does not
        // matter.
        QTest::newRow("later date, last line counts")
            << "17/05/202414:30:00\r\n" << "01/01/202010:00:00\r\n18/05/202408:00:00\r\n" << "-" << 1
            << Panel::Seller << kDropbox;
        QTest::newRow("same date, later time") << "17/05/202414:30:00" << "17/05/202415:00:00" << "-" << 1
                                               << Panel::Seller << kCloudApp;
        // On the same date a differing time is enough, even an earlier one: 09:00 against 14:30
        // still counts as new.
        QTest::newRow("same date, earlier time") << "17/05/202414:30:00" << "17/05/202409:00:00" << "-" << 1
                                                 << Panel::Seller << kCloudApp;
        QTest::newRow("same stamp") << "17/05/202414:30:00" << pub << "-" << 1 << Panel::None << "";
        QTest::newRow("older publication") << "17/05/202414:30:00" << "16/05/202423:59:59" << "-" << 1
                                           << Panel::None << "";
        // The last line, 01/05, is older than the local 17/05, and the 20/05 above it is not taken
        // instead.
        QTest::newRow("newest line is not the last")
            << "17/05/202414:30:00" << "20/05/202410:00:00\r\n01/05/202410:00:00\r\n" << "-" << 1 << Panel::None << "";
        QTest::newRow("no cloud stamp") << "-" << "-" << "-" << 1 << Panel::None << "";
        // A bad last line is not replaced by the good one above it, so nothing is applied.
        QTest::newRow("cloud stamp unreadable") << "-" << "17/05/202414:30:00\r\nXX/05/202414:30:00" << "-" << 1
                                                << Panel::None << "";
        // The dates are equal, so an unreadable local time does not turn a 00:00:00 publication of
        // that day into a new one.
        QTest::newRow("local time unreadable keeps the date")
            << "17/05/2024xx:yy:zz" << "17/05/202400:00:00" << "-" << 1 << Panel::None << "";
        // The presence of Geral.txt turns the same stamp from a seller's update into a general
        // one, which opens its panel without a message.
        QTest::newRow("general publication") << "-" << pub << "GERAL\r\nsenha123\r\n" << 1 << Panel::General << "";
        // A general publication is held to the same date test as a seller's one.
        QTest::newRow("general, older") << "17/05/202414:30:00" << "01/05/202414:30:00" << "GERAL\r\nsenha123\r\n"
                                        << 1 << Panel::None << "";
        QTest::newRow("not a seller's copy") << "-" << pub << "GERAL\r\nsenha123\r\n" << 0 << Panel::None << "";
    }
    void publication()
    {
        QFETCH(QString, local);
        QFETCH(QString, cloud);
        QFETCH(QString, geral);
        QFETCH(int, seller);
        QFETCH(Panel, panel);
        QFETCH(QString, message);
        MessageRecorder rec;
        SellerMachine m;
        // Kept outside the session, so a password read by an earlier row would still be here when
        // the last checks compare it.
        SenhaGeral().clear();
        // Set after SellerMachine is built, whose constructor starts a session of its own.
        session().SouPreposto = seller;
        if (local != QLatin1String("-"))
            writeText(session().GuardaCaminhoTrans + QStringLiteral("DatAtuLoc.txt"), local);
        if (cloud != QLatin1String("-"))
            writeText(m.cloud + QStringLiteral("/DatAtu.txt"), cloud);
        if (geral != QLatin1String("-"))
            writeText(m.cloud + QStringLiteral("/GERAL/Geral.txt"), geral);

        int sellerPanels = 0, generalPanels = 0;
        // Both callbacks are given, so the check is free to copy; they only count, which shows
        // that at most the expected one runs, and once.
        const bool opened = CheckCentralUpdate([&] { ++sellerPanels; }, [&] { ++generalPanels; });

        QCOMPARE(opened, panel != Panel::None);
        QCOMPARE(sellerPanels, panel == Panel::Seller ? 1 : 0);
        QCOMPARE(generalPanels, panel == Panel::General ? 1 : 0);
        // The database is replaced exactly in the rows where a panel opens.
        QCOMPARE(m.replaced(), panel != Panel::None);
        QVERIFY(m.db.dm().isConnected(DbId::Trans));
        QCOMPARE(rec.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(session().CaminhoDasNuvens,
                 QStringLiteral("C:\\Users\\vendedor\\Dropbox\\AtualizacaoRemotaQuib\\VEN001\\"));
        // The general update's password comes from its file whenever a seller's copy finds it.
        QCOMPARE(SenhaGeral(), geral != QLatin1String("-") && seller == 1 ? QStringLiteral("senha123") : QString());
        // Nothing here records the applied stamp.
        QCOMPARE(QFileInfo::exists(session().GuardaCaminhoTrans + QStringLiteral("DatAtuLoc.txt")),
                 local != QLatin1String("-"));
    }

    // Until the panels that apply an update exist, a new publication is announced and nothing is
    // copied: only those panels record the applied stamp, so a copy now would repeat at every start.
    void waitsWithoutItsPanel_data()
    {
        QTest::addColumn<QString>("geral");
        QTest::addColumn<bool>("sellerPanel");
        QTest::addColumn<bool>("generalPanel");
        QTest::newRow("seller, no panels") << "-" << false << false;
        QTest::newRow("general, no panels") << "GERAL\r\nsenha123\r\n" << false << false;
        // A panel of the other kind does not help: the general publication still waits when only
        // the seller's callback is given.
        QTest::newRow("general, only the seller panel") << "GERAL\r\nsenha123\r\n" << true << false;
        QTest::newRow("seller, only the general panel") << "-" << false << true;
    }
    void waitsWithoutItsPanel()
    {
        QFETCH(QString, geral);
        QFETCH(bool, sellerPanel);
        QFETCH(bool, generalPanel);
        MessageRecorder rec;
        SellerMachine m;
        writeText(m.cloud + QStringLiteral("/DatAtu.txt"), QStringLiteral("17/05/202414:30:00\r\n"));
        if (geral != QLatin1String("-"))
            writeText(m.cloud + QStringLiteral("/GERAL/Geral.txt"), geral);
        int opened = 0;
        // An empty std::function stands for a panel that does not exist. The type is spelled out
        // because a lambda and nullptr have no common type for the conditional.
        const std::function<void()> seller = sellerPanel ? std::function<void()>([&] { ++opened; }) : nullptr;
        const std::function<void()> general = generalPanel ? std::function<void()>([&] { ++opened; }) : nullptr;
        // The second round shows that waiting leaves nothing behind: the same publication is
        // announced again and the old data still works.
        for (int start = 0; start < 2; ++start) {
            // Without this the second round would hold two messages and the exact comparison would
            // fail.
            rec.clear();
            QVERIFY(!CheckCentralUpdate(seller, general));
            QCOMPARE(rec.texts(), QStringList{CentralUpdate::waitingMessage()});
            QVERIFY(!m.replaced());
            QVERIFY(m.oldDataUsable());
        }
        QCOMPARE(opened, 0);
        QVERIFY(!QFileInfo::exists(session().GuardaCaminhoTrans + QStringLiteral("DatAtuLoc.txt")));
    }

    // The start of a seller's copy (Par position 38 "S") whose cloud folder holds a newer
    // publication: the transfer database is replaced and the main window opens its seller panel.
    void startOfASellersCopyOpensItsPanel()
    {
        MessageRecorder rec;
        SellerMachine m;
        writeText(m.cloud + QStringLiteral("/DatAtu.txt"), QStringLiteral("17/05/202414:30:00\r\n"));
        m.readyToStart();
        // The current directory belongs to the process, so it is remembered here and put back at
        // the end.
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(m.db.root());
        {
            // The inner block destroys the window while the databases in m still exist and before
            // the directory is put back.
            TRepFor001 w;
            w.show();
            w.FormActivate();
            QVERIFY(!w.startFailed());
            QCOMPARE(session().SouPreposto, 1);
            QCOMPARE(session().CaminhoDasNuvens, QStringLiteral("C:\\Users\\vendedor\\Dropbox\\AtualizacaoRemotaQuib\\VEN001\\"));
            // Checks that the text is among the messages, so others shown during the start do not
            // matter; on failure they are printed, joined by "|".
            QVERIFY2(rec.texts().contains(kDropbox), qPrintable(rec.texts().join(u'|')));
            QVERIFY(w.TelaCon->isVisible());
            QVERIFY(!w.TelaConGer->isVisible());
            QVERIFY(m.replaced());
            // the seller grid keeps its arrows, but a typed character is the password's, also
            // after an activation that would have sent the focus to the customer list
            w.activateWindow();
            // Focus is given only within an active window, so the checks on focusWidget() below
            // wait for it.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            w.FormActivate();
            QCoreApplication::processEvents();
            QVERIFY(w.TelaCon->isAncestorOf(QApplication::focusWidget()));
            w.TelaCon->GridCon->setFocus();
            // The keys go to the window and not to a widget, so they take the normal route by
            // focus. Sent to PassTxt directly they would prove nothing about where typed text
            // lands.
            for (const char c : QByteArray("a1b2"))
                QTest::keyClick(w.windowHandle(), c);
            QCOMPARE(w.TelaCon->PassTxt->text(), QStringLiteral("a1b2"));
            QVERIFY(w.CamPes->text().isEmpty());
            session() = Session{};
        }
        QDir::setCurrent(cwd);
    }

    // A general publication at a seller's start: the general panel's password box holds the
    // focus at start and after every activation, even when the focus was left on the customer
    // list, so the typed password reaches no other control; the right one applies the update,
    // a wrong one is refused.
    void generalPanelHoldsThePassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("before"); // what happens before the typing
        QTest::newRow("right password") << "abc123" << "";
        QTest::newRow("right password after a second activation") << "abc123" << "activation";
        QTest::newRow("right password, the focus left on the list") << "abc123" << "list";
        // Differs from the right password in its last character only, so the first three can be
        // searched for in the other fields in either case.
        QTest::newRow("wrong password") << "abc124" << "activation";
    }
    void generalPanelHoldsThePassword()
    {
        QFETCH(QString, typed);
        QFETCH(QString, before);
        MessageRecorder rec;
        SellerMachine m;
        // The names begin with the letters the test types, so a search started by mistake in the
        // customer list would have something to find.
        for (int c = 1; c <= 3; ++c)
            m.db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (:C, :N, 0)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("ABC CLIENTE %1").arg(c)}});
        // the central copies of the main and the local database, the main one with a marker row
        m.db.exec(DbId::Main, QStringLiteral("insert into CLIENTE (CODIGO, NOME, SITUACAO) values (900, 'CENTRAL', 0)"));
        // The copies are taken with customer 900 present and the local row is deleted afterwards,
        // so it can come back only through the applied update.
        m.db.close();
        // The transfer database is not in this list because SellerMachine has already published
        // it.
        for (DbId d : {DbId::Main, DbId::Local})
            QVERIFY(QFile::copy(m.db.file(d), m.cloud + u'/' + QFileInfo(m.db.file(d)).fileName()));
        m.db.reopen();
        m.db.exec(DbId::Main, QStringLiteral("delete from CLIENTE where CODIGO = 900"));
        writeText(m.cloud + QStringLiteral("/DatAtu.txt"), QStringLiteral("17/05/202414:30:00\r\n"));
        // The name is in other capitals than in the tests above and must still be found. The
        // second line holds a verifier made from the password, not the password itself.
        writeText(m.cloud + QStringLiteral("/GERAL/GERAL.Txt"),
                  QStringLiteral("17/05/202414:30:00\r\n") + Secrets::PasswordVerifier::make(QStringLiteral("abc123"))
                      + QStringLiteral("\r\n"));
        m.readyToStart();
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(m.db.root());
        {
            TRepFor001 w;
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            w.FormActivate();
            QDir::setCurrent(cwd);
            QCoreApplication::processEvents();
            QVERIFY(!w.startFailed());
            QVERIFY(w.TelaConGer->isVisible());
            QCOMPARE(QApplication::focusWidget(), w.TelaConGer->Edit2);
            if (before == QLatin1String("activation")) {
                w.FormActivate(); // a message window closed, another window left
                QCoreApplication::processEvents();
                QCOMPARE(QApplication::focusWidget(), w.TelaConGer->Edit2);
            } else if (before == QLatin1String("list")) {
                // No activation follows, so the typed keys must reach the password box although
                // the list has the focus.
                w.DBGridCli->setFocus();
            }
            QWindow* win = w.windowHandle();
            // "a" would start a search of the customer list
            for (const QChar c : typed)
                QTest::keyClick(win, c.toLatin1());
            QCOMPARE(w.TelaConGer->Edit2->text(), typed);
            // Looks through the other line edits of the window for the first three typed
            // characters and names the one that caught them.
            for (QLineEdit* e : w.findChildren<QLineEdit*>())
                if (e != w.TelaConGer->Edit2)
                    QVERIFY2(!e->text().contains(typed.left(3)), qPrintable(e->objectName() + u'=' + e->text()));
            QVERIFY(w.CamPes->text().isEmpty());
            w.TelaConGer->SpeedButton3->click();
            // The right password closes the panel and brings customer 900 into the main database.
            // A wrong one shows the refusal, leaves both as they were and puts the focus back in
            // the box for another try.
            const bool right = typed == QLatin1String("abc123");
            QCOMPARE(rec.contains(QString::fromUtf8(CloudUpdateCommands::kWrongGeneral)), !right);
            QCOMPARE(w.TelaConGer->isVisible(), !right);
            QCOMPARE(m.db.scalar(DbId::Main, QStringLiteral("select count(*) from CLIENTE where CODIGO = 900")).toInt(),
                     right ? 1 : 0);
            if (!right)
                QCOMPARE(QApplication::focusWidget(), w.TelaConGer->Edit2);
            session() = Session{};
        }
        QDir::setCurrent(cwd);
    }

    // A publication that cannot be copied whole leaves the old transfer database usable and
    // opens no panel, so the next start tries again.
    void failedCopyKeepsOldDatabase_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("copy interrupted") << "interrupted";
        QTest::newRow("published file cut short") << "truncated";
        QTest::newRow("published file missing") << "missing";
    }
    void failedCopyKeepsOldDatabase()
    {
        QFETCH(QString, how);
        MessageRecorder rec;
        SellerMachine m;
        writeText(m.cloud + QStringLiteral("/DatAtu.txt"), QStringLiteral("17/05/202414:30:00\r\n"));
        const QString published = m.cloud + QStringLiteral("/KALMETQUIBTRANS_FB.FDB");
        // Listed before the run, so the comparison at the end finds a file left behind as well as
        // one lost.
        const QStringList before = m.filesBesideTransfer();
        // Used directly instead of through CheckCentralUpdate, to set copyGoOn and to read the
        // Result.
        CentralUpdate update(m.db.dm(), session());
        if (how == QLatin1String("interrupted")) {
            // Answering false stops the copy partway.
            update.copyGoOn = [](qint64) { return false; };
        } else if (how == QLatin1String("truncated")) {
            QFile f(published);
            // Half the file is still there and can be opened, so its mere existence must not pass
            // for a whole copy.
            QVERIFY(f.resize(f.size() / 2));
        } else {
            QVERIFY(QFile::remove(published));
        }
        const CentralUpdate::Result r = update.run();
        // kind tells what was found in the cloud and panel what may open, so a failed copy keeps
        // the first and clears the second.
        QCOMPARE(r.kind, CentralUpdate::Kind::SellerNewerDate);
        QCOMPARE(r.panel, Panel::None);
        QVERIFY(!r.copied);
        QVERIFY(!r.failure.isEmpty());
        QVERIFY(m.oldDataUsable());
        QVERIFY(!m.replaced());
        QCOMPARE(m.filesBesideTransfer(), before);
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.last().text.startsWith(QStringLiteral("A ATUALIZAÇÃO DA NUVEM NÃO FOI APLICADA")));
        // The user's message must carry the same reason that the Result reports.
        QVERIFY(rec.last().text.contains(r.failure));
    }
};

KQ_REGISTER_TEST(TestCentralUpdate, "test_central_update");
#include "test_central_update.moc"
