/*
 * Exercises backup and restore of the three databases on real files, first through BackupCopy and
 * then through the reminder and menu windows. A test typically takes a copy into a temporary
 * folder, changes the live data or damages the copy, runs the step in question and then reads back
 * rows, the recorded copy date, the messages and the session flags. MessageRecorder collects the
 * messages and supplies the queued answers, so answers have to be queued before the call that
 * asks. The session is shared state and is reset before each test. Data seeded before or after a
 * copy is what tells the copied state from the current one.
 */
#include "app/backup_171.h"
#include "app/backup_bck.h"
#include "app/backup_copy.h"
#include "data/dm_tab.h"
#include "data/firebird.h"
#include "data/session.h"
#include "testsupport/refusal_check.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using Answer = Messages::Answer;
using Status = BackupCopy::Status;
// Lets the status travel as a column type in the data tables.
Q_DECLARE_METATYPE(BackupCopy::Status)

namespace {

// A fixed start makes the folder name predictable, 202405171430, and lets a second copy land in
// the same folder on purpose.
const QDateTime kStart(QDate(2024, 5, 17), QTime(14, 30));
// A date that is not today's, set before a copy so that both a recorded date and an untouched one
// can be recognised.
const QDate kOldDate(2020, 1, 2);

// One committed row in each database.
void seedRows(TestDb& db, const QString& tag)
{
    // Code 71 is the key that rowsOf() and the count in the same-minute test look for. The inserts
    // are plain, so a database is seeded once per test.
    db.exec(DbId::Main, QStringLiteral("insert into GRUCLI (Codigo, Descricao) values (:C, :D)"),
            {{QStringLiteral("C"), 71}, {QStringLiteral("D"), tag}});
    db.exec(DbId::Trans, QStringLiteral("insert into REGIAO (CODIGO, DESCRICAO) values (:C, :D)"),
            {{QStringLiteral("C"), 71}, {QStringLiteral("D"), tag}});
    db.exec(DbId::Local, QStringLiteral("insert into ProgramasAbertos (Codigo, NomePrograma) values (:C, :D)"),
            {{QStringLiteral("C"), 71}, {QStringLiteral("D"), tag}});
}

// Gives one text per database in the order main, transfer, local. A missing row comes out as an
// empty string, so three empty strings mean a database set that was not seeded.
QStringList rowsOf(TestDb& db)
{
    return {db.scalar(DbId::Main, QStringLiteral("select Descricao from GRUCLI where Codigo = 71")).toString(),
            db.scalar(DbId::Trans, QStringLiteral("select DESCRICAO from REGIAO where CODIGO = 71")).toString(),
            db.scalar(DbId::Local, QStringLiteral("select NomePrograma from ProgramasAbertos where Codigo = 71"))
                .toString()};
}

QDate copyDate(TestDb& db)
{
    return db.scalar(DbId::Main, QStringLiteral("select DataCopia from CONCOP where CODIGO = 1")).toDate();
}

void setCopyDate(TestDb& db, const QDate& d)
{
    db.exec(DbId::Main, QStringLiteral("update CONCOP set DataCopia = :D where CODIGO = 1"), {{QStringLiteral("D"), d}});
}

// Compares the start only, because some messages go on with a file name or a reason that the tests
// do not fix.
bool anyTextStartsWith(const MessageRecorder& rec, const QString& start)
{
    for (const QString& t : rec.texts())
        if (t.startsWith(start))
            return true;
    return false;
}

// A value read from a database file through a connection of its own.
int countIn(const QString& file, const QString& sql)
{
    // Stays at -1 when the file does not open or the query fails, which keeps a failure apart from
    // a true count of 0.
    int n = -1;
    {
        // The inner block matters: the query and the connection object must be gone before
        // removeDatabase(), or Qt warns that the connection is still in use. The separate name
        // keeps this connection apart from those of the test database.
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("kq_peek"));
        c.setDatabaseName(file);
        c.setUserName(Firebird::user());
        c.setPassword(Firebird::password());
        c.setConnectOptions(Firebird::connectOptions());
        if (c.open()) {
            QSqlQuery q(c);
            if (q.exec(sql) && q.next())
                n = q.value(0).toInt();
        }
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kq_peek"));
    return n;
}

// Makes a copy at the fixed start time and returns its folder, or an empty string on failure with
// the reasons in the log. Callers that depend on the copy check for the empty string first.
QString makeBackup(TestDb& db, const QString& chosen)
{
    BackupCopy copy(db.dm());
    const BackupCopy::Outcome out = copy.CopyDatabaseFiles(chosen, kStart);
    if (!out.ok())
        qWarning() << out.failures;
    return out.ok() ? out.folder : QString();
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test runs init() before each test and each data row. FechaBck and NaoSair are
        // compared with 0 in several tests, so a value left by an earlier one would break them.
        session() = Session{};
    }

    void copyFolderIsNamedByDateAndTime()
    {
        QCOMPARE(BackupCopy::copyFolderName(kStart), QStringLiteral("202405171430"));
        // The second example shows the padding: 2 January 2024 at 03:04 gives 202401020304, so the
        // parts keep their width and names sort by time.
        QCOMPARE(BackupCopy::copyFolderName(QDateTime(QDate(2024, 1, 2), QTime(3, 4))), QStringLiteral("202401020304"));
    }

    // The folder browser starts in the data root, neither the user's home nor "/".
    void folderBrowserOpensInTheDataRoot()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QByteArray before = qgetenv("KALUMETQUIB_ROOT");
        qputenv("KALUMETQUIB_ROOT", root.path().toLocal8Bit());
        const auto d = backupFolderDialog(nullptr, QStringLiteral("SELECIONE UMA PASTA"));
        // The environment is restored before the first comparison, because a failed QCOMPARE
        // returns at once and would leave the temporary root in place for later tests. A null
        // value means the variable was not set, so it is removed rather than set to empty.
        if (before.isNull())
            qunsetenv("KALUMETQUIB_ROOT");
        else
            qputenv("KALUMETQUIB_ROOT", before);
        // Both sides are made canonical so that a symbolic link in the temporary path does not
        // count as a difference.
        QCOMPARE(QDir(d->directory().absolutePath()).canonicalPath(), QDir(root.path()).canonicalPath());
        QVERIFY(QDir(d->directory().absolutePath()).canonicalPath() != QDir::home().canonicalPath());
        QCOMPARE(d->windowTitle(), QStringLiteral("SELECIONE UMA PASTA"));
        QCOMPARE(d->fileMode(), QFileDialog::Directory);
        QVERIFY(d->testOption(QFileDialog::ShowDirsOnly));
    }

    // Rows committed, a backup, and a restore onto fresh databases: the rows come back.
    void backupThenRestoreIntoFreshFolder()
    {
        MessageRecorder rec;
        QTemporaryDir backups;
        QString folder;
        {
            // Lives only in this block: the source databases are gone before the fresh ones are
            // created, and only the copy folder carries the rows across.
            TestDb db;
            seedRows(db, QStringLiteral("ANTES DA COPIA"));
            setCopyDate(db, kOldDate);
            folder = makeBackup(db, backups.path());
            QCOMPARE(folder, backups.path() + QStringLiteral("/202405171430"));
            // The date recorded is the day of the run, not the day of kStart, which serves for the
            // folder name.
            QCOMPARE(copyDate(db), QDate::currentDate());
            // The connections are back and the data untouched.
            QCOMPARE(rowsOf(db), QStringList(3, QStringLiteral("ANTES DA COPIA")));
            for (const BackupCopy::Slot& s : BackupCopy::copyOrder())
                QVERIFY2(QFileInfo(folder + u'/' + s.name).isFile(), qPrintable(s.name));
            // No temporary file stays in the copy folder.
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
        }
        QVERIFY(rec.texts().isEmpty());

        TestDb fresh;
        // Shows that the fresh databases start without the rows, so what is found after the
        // restore must come from the copy.
        QCOMPARE(rowsOf(fresh), QStringList(3, QString()));
        rec.queueAnswers({Answer::Yes});
        BackupCopy copy(fresh.dm());
        const BackupCopy::Outcome out = copy.restore(folder);
        QVERIFY2(out.ok(), qPrintable(out.failures.join(u'\n')));
        // 9 is the value left after a completed restore; the refused and declined restores below
        // expect it to stay 0.
        QCOMPARE(session().FechaBck, 9);
        QVERIFY(rec.contains(QStringLiteral("FIM DE PROCESSO - O SISTEMA VAI SER FECHADO ")));
        for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
            QVERIFY(fresh.dm().isConnected(d));
        QCOMPARE(rowsOf(fresh), QStringList(3, QStringLiteral("ANTES DA COPIA")));
        // The restored files open by themselves too.
        fresh.close();
        for (DbId d : {DbId::Main, DbId::Trans, DbId::Local})
            QCOMPARE(DbFiles::checkDatabase(fresh.file(d)), QString());
    }

    // A copy that cannot be made reports what failed and records no date.
    void failedCopyRecordsNoDate_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("chosen folder is a file") << "file" << Status::FolderNotCreated
                                                 << "PASTA NÃO FOI CRIADA - COPIA NÃO REALIZADA";
        // The kernel's /proc does not accept new folders, not even from root, so this row does not
        // depend on the user who runs the tests.
        QTest::newRow("folder in /proc") << "proc" << Status::FolderNotCreated
                                         << "PASTA NÃO FOI CRIADA - COPIA NÃO REALIZADA";
        // The expected text stops after the file name and colon, since the reason that follows is
        // not fixed by this test.
        QTest::newRow("destination taken by a folder") << "dirInTheWay" << Status::Failed
                                                       << "CÓPIA DE SEGURANÇA NÃO REALIZADA - FALHOU:\n"
                                                          "KALMETQUIB_FB.FDB: ";
        QTest::newRow("source file gone") << "sourceGone" << Status::Failed
                                          << "CÓPIA DE SEGURANÇA NÃO REALIZADA - FALHOU:\n"
                                             "KALMETQUIBLOCAL_FB.FDB: ARQUIVO DE ORIGEM NÃO ENCONTRADO";
    }
    void failedCopyRecordsNoDate()
    {
        QFETCH(QString, how);
        QFETCH(Status, status);
        QFETCH(QString, message);
        MessageRecorder rec;
        // Keeps a Yes ready should a question about replacing come up, so a failure here cannot
        // stem from a declined answer.
        rec.queueAnswers({Answer::Yes});
        TestDb db;
        setCopyDate(db, kOldDate);
        QTemporaryDir backups;
        QString chosen = backups.path();
        if (how == QLatin1String("file")) {
            chosen = backups.path() + QStringLiteral("/arquivo.txt");
            QFile f(chosen);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (how == QLatin1String("proc")) {
            chosen = QStringLiteral("/proc");
        } else if (how == QLatin1String("dirInTheWay")) {
            // Puts a folder where the main file has to go, under the name that kStart gives. The
            // inner folder x keeps it from being empty, so a plain removal of the folder fails.
            QVERIFY(QDir().mkpath(backups.path() + QStringLiteral("/202405171430/KALMETQUIB_FB.FDB/x")));
        } else if (how == QLatin1String("sourceGone")) {
            QString saved = db.file(DbId::Local) + QStringLiteral(".guardado");
            // Closed before the rename so that no connection holds the file. Afterwards only the
            // main database is connected again, as the local file is no longer under its name.
            db.close();
            QVERIFY(QFile::rename(db.file(DbId::Local), saved));
            db.dm().connect(DbId::Main);
        }
        BackupCopy copy(db.dm());
        const BackupCopy::Outcome out = copy.CopyDatabaseFiles(chosen, kStart);
        QCOMPARE(out.status, status);
        QVERIFY2(anyTextStartsWith(rec, message), qPrintable(rec.texts().join(u'|')));
        // The copy date is read from the main database, so it has to be connected whatever state
        // the failed copy left it in.
        if (!db.dm().isConnected(DbId::Main))
            db.dm().connect(DbId::Main);
        QCOMPARE(copyDate(db), kOldDate);
    }

    // A second copy in the same minute asks file by file; a declined one records no date.
    void sameMinuteAsksBeforeReplacing_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<Status>("status");
        QTest::addColumn<int>("replaced");
        QTest::addColumn<bool>("dated");
        QTest::newRow("all replaced") << QList<Answer>{Answer::Yes, Answer::Yes, Answer::Yes} << Status::Done << 3 << true;
        // The No is the second answer and falls on the local file, so the answers follow the order
        // in which the files are asked about. Two files are still replaced, but a partly renewed
        // copy gets no date.
        QTest::newRow("local declined") << QList<Answer>{Answer::Yes, Answer::No, Answer::Yes} << Status::Declined << 2 << false;
    }
    void sameMinuteAsksBeforeReplacing()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(Status, status);
        QFETCH(int, replaced);
        QFETCH(bool, dated);
        MessageRecorder rec;
        TestDb db;
        QTemporaryDir backups;
        QVERIFY(!makeBackup(db, backups.path()).isEmpty());
        // The first copy has recorded today's date; without this reset the declined row could not
        // show that the second one recorded nothing.
        setCopyDate(db, kOldDate);
        // Seeded between the two copies, so the row with code 71 exists only in files written by
        // the second one.
        seedRows(db, QStringLiteral("SEGUNDA"));
        for (Answer a : answers)
            rec.queueAnswers({a});
        const BackupCopy::Outcome out = BackupCopy(db.dm()).CopyDatabaseFiles(backups.path(), kStart);
        QCOMPARE(out.status, status);
        // Three questions appear even in the row with a No, so declining one file does not end the
        // run.
        QCOMPARE(rec.texts(Messages::Window::Question).size(), 3);
        QCOMPARE(rec.texts().count(QStringLiteral("Arquivo substituído com sucesso.")), replaced);
        QCOMPARE(rec.contains(QStringLiteral("#Atenção# - Cópia não realizada.")), !dated);
        QCOMPARE(copyDate(db), dated ? QDate::currentDate() : kOldDate);
        // A replaced file holds the second state, a declined one the first.
        const QString local = out.folder + QStringLiteral("/KALMETQUIBLOCAL_FB.FDB");
        QCOMPARE(DbFiles::checkDatabase(local), QString());
        // Reads the copied file itself, not the live database: 1 if the second copy replaced it, 0
        // if the first one was kept.
        QCOMPARE(countIn(local, QStringLiteral("select count(*) from ProgramasAbertos where Codigo = 71")),
                 dated ? 1 : 0);
    }

    // A copy offered for restore that is not a whole set that opens is refused; the current
    // databases stay as they are.
    void damagedCopyIsRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("damage");
        QTest::newRow("main cut in half") << "KALMETQUIB_FB.FDB" << "half";
        // Cutting 1000 bytes leaves a size that is no longer a whole number of database pages, a
        // much smaller damage than losing half the file.
        QTest::newRow("transfer cut short of a page") << "KALMETQUIBTRANS_FB.FDB" << "short";
        QTest::newRow("local missing") << "KALMETQUIBLOCAL_FB.FDB" << "missing";
        QTest::newRow("main not a database") << "KALMETQUIB_FB.FDB" << "garbage";
    }
    void damagedCopyIsRefused()
    {
        QFETCH(QString, file);
        QFETCH(QString, damage);
        MessageRecorder rec;
        TestDb db;
        QTemporaryDir backups;
        const QString folder = makeBackup(db, backups.path());
        QVERIFY(!folder.isEmpty());
        // Comes after the copy, so this text is only in the current databases. If a refused
        // restore replaced even one of them, rowsOf() would show it.
        seedRows(db, QStringLiteral("ATUAL"));
        const QString path = folder + u'/' + file;
        QFile f(path);
        if (damage == QLatin1String("half")) {
            QVERIFY(f.resize(f.size() / 2));
        } else if (damage == QLatin1String("short")) {
            QVERIFY(f.resize(f.size() - 1000));
        } else if (damage == QLatin1String("missing")) {
            QVERIFY(f.remove());
        } else {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 64 KB is a multiple of the usual page sizes, so the size alone looks plausible and
            // the refusal has to come from the content.
            f.write(QByteArray(64 * 1024, 'x'));
            f.close();
        }
        // With a Yes in the queue, the outcome has to be Refused because of the damage and not
        // Declined because of the answer.
        rec.queueAnswers({Answer::Yes});
        const BackupCopy::Outcome out = BackupCopy(db.dm()).restore(folder);
        QCOMPARE(out.status, Status::Refused);
        QVERIFY2(anyTextStartsWith(rec, QStringLiteral("A CÓPIA ESCOLHIDA NÃO ESTÁ COMPLETA, NÃO ABRE OU NÃO É DESTE "
                                                       "SISTEMA - NADA FOI RESTAURADO")),
                 qPrintable(rec.texts().join(u'|')));
        // The message must name the damaged file, so the user learns which part of the set is at
        // fault.
        QVERIFY(rec.last().text.contains(file));
        QVERIFY(!anyTextStartsWith(rec, QStringLiteral("FIM DE PROCESSO")));
        QCOMPARE(session().FechaBck, 0);
        QCOMPARE(rowsOf(db), QStringList(3, QStringLiteral("ATUAL")));
    }

    void restoreDeclinedChangesNothing()
    {
        MessageRecorder rec;
        TestDb db;
        QTemporaryDir backups;
        const QString folder = makeBackup(db, backups.path());
        // Seeded after the copy; a restore that went ahead in spite of the No would remove these
        // rows.
        seedRows(db, QStringLiteral("ATUAL"));
        rec.queueAnswers({Answer::No});
        const BackupCopy::Outcome out = BackupCopy(db.dm()).restore(folder);
        QCOMPARE(out.status, Status::Declined);
        QCOMPARE(session().FechaBck, 0);
        QCOMPARE(rowsOf(db), QStringList(3, QStringLiteral("ATUAL")));
    }

    // A database on a server is not this machine's to copy or replace.
    void serverDatabaseIsLeftAlone_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("copy") << false;
        QTest::newRow("restore") << true;
    }
    void serverDatabaseIsLeftAlone()
    {
        QFETCH(bool, restore);
        MessageRecorder rec;
        rec.queueAnswers({Answer::Yes});
        TestDb db;
        QTemporaryDir backups;
        // Made while the main database is still a local file. The restore row thus has a whole set
        // at hand, and only the server path can be the reason for stopping.
        const QString folder = makeBackup(db, backups.path());
        setCopyDate(db, kOldDate);
        seedRows(db, QStringLiteral("ATUAL"));
        const QString mainFile = db.dm().databasePath(DbId::Main);
        // The host/port:path form marks a database on a server; only the main one is changed, and
        // that is enough to stop the whole operation.
        db.dm().setDatabase(DbId::Main, QStringLiteral("servidor/3050:/dados/KALMETQUIB_FB.FDB"));
        BackupCopy copy(db.dm());
        // A minute later would give the folder 202405171431, so a copy that went ahead would show
        // up as a second folder in the check below.
        const BackupCopy::Outcome out = restore ? copy.restore(folder)
                                                : copy.CopyDatabaseFiles(backups.path(), kStart.addSecs(60));
        // Put back before the checks, since these read the date and the rows through the main
        // connection.
        db.dm().setDatabase(DbId::Main, mainFile);
        QCOMPARE(out.status, Status::ServerDatabase);
        // One message in all: the refusal comes before any question, and the queued Yes is not
        // used.
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(rec.last().text.contains(QStringLiteral("SERVIDOR")));
        QVERIFY(rec.last().text.contains(QStringLiteral("servidor/3050:/dados/KALMETQUIB_FB.FDB")));
        QCOMPARE(QDir(backups.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("202405171430")});
        QVERIFY(db.dm().isConnected(DbId::Main));
        QCOMPARE(copyDate(db), kOldDate);
        QCOMPARE(rowsOf(db), QStringList(3, QStringLiteral("ATUAL")));
        QCOMPARE(session().FechaBck, 0);
    }

    // The reminder as the main window opens it: NrDias and LblSobreCopia set by name.
    void reminderCancelRules_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("risk");
        QTest::addColumn<bool>("closes");
        // The limit lies between these two rows: at 10 days the window may be cancelled, at 11
        // only with the risk box ticked.
        QTest::newRow("10 days") << 10 << false << true;
        QTest::newRow("11 days") << 11 << false << false;
        QTest::newRow("11 days, risk accepted") << 11 << true << true;
    }
    void reminderCancelRules()
    {
        QFETCH(int, days);
        QFETCH(bool, risk);
        QFETCH(bool, closes);
        MessageRecorder rec;
        WindowRegistry reg;
        registerBackupWindows(reg);
        QWidget* w = reg.open(QStringLiteral("TRepForDet171"));
        QVERIFY(w);
        // Both values go in through setProperty() by name, without the class. The comparisons
        // after the cast show that they reached the members, for which a misspelt property name
        // would not do.
        w->setProperty("NrDias", days);
        w->setProperty("LblSobreCopia", QStringLiteral("SEM CÓPIA DE SEGRURANÇA"));
        auto* win = qobject_cast<TRepForDet171*>(w);
        QVERIFY(win);
        QCOMPARE(win->NrDias, days);
        QCOMPARE(win->LblSobreCopia->text(), QStringLiteral("SEM CÓPIA DE SEGRURANÇA"));
        win->Risco->setChecked(risk);
        // The window may be deleted when it closes; the guard then turns null, where the plain
        // pointer would dangle.
        QPointer<QWidget> guard(w);
        // Tries the cancel button first and Escape second, so both ways out follow the same rule.
        // A window that closes ends the loop, as w may no longer exist for a second round.
        for (bool esc : {false, true}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            if (esc)
                QTest::keyClick(win->NaoSair, Qt::Key_Escape);
            else
                win->Can->click();
            QCoreApplication::processEvents();
            if (closes) {
                QVERIFY(guard.isNull() || !guard->isVisible());
                break;
            }
            QVERIFY(w->isVisible());
            // The recorder keeps the earlier message, so the count is 1 after the button and 2
            // after Escape.
            QCOMPARE(rec.texts().count(QStringLiteral("TEM que ser feito a copia de dados!!!!")), esc ? 2 : 1);
        }
        QCOMPARE(session().NaoSair, 0);
        // If the window has already deleted itself the guard is null, and deleting a null pointer
        // does nothing.
        delete guard.data();
    }

    void reminderStayInProgram()
    {
        MessageRecorder rec;
        TRepForDet171 w;
        // 30 days is beyond the limit for cancelling, yet staying in the program closes the window
        // without a message. NaoSair set to 1 is how the session learns of the choice.
        w.NrDias = 30;
        w.show();
        w.NaoSair->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(session().NaoSair, 1);
        QVERIFY(rec.texts().isEmpty());
    }

    // The copy from the reminder: "FIM DE PROCESSO" and the window closes only after a
    // copy that succeeded.
    void reminderCopy_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("copy made") << false;
        QTest::newRow("folder cannot be made") << true;
    }
    void reminderCopy()
    {
        QFETCH(bool, fails);
        MessageRecorder rec;
        TestDb db;
        setCopyDate(db, kOldDate);
        QTemporaryDir backups;
        QString chosen = backups.path();
        if (fails) {
            // A plain file takes the chosen path, so no folder can be created below it.
            chosen += QStringLiteral("/arquivo.txt");
            QFile f(chosen);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        TRepForDet171 w;
        w.pauseMs = 0;
        QString caption;
        // Stands in for the folder dialog, which would otherwise wait for a user, and keeps the
        // caption for the check below.
        w.chooseFolder = [&](const QString& c) {
            caption = c;
            return chosen;
        };
        w.show();
        w.FazCop->click();
        QCOMPARE(caption, QStringLiteral("SELECIONE UMA PASTA"));
        QCOMPARE(rec.texts().value(0), QStringLiteral("Aguarde até aparecer a mensagem: FIM DE PROCESSO"));
        // The waiting message ends in these same words, so the failing row depends on contains()
        // matching a whole text and not a part.
        QCOMPARE(rec.contains(QStringLiteral("FIM DE PROCESSO")), !fails);
        QCOMPARE(w.isVisible(), fails);
        QCOMPARE(copyDate(db), fails ? kOldDate : QDate::currentDate());
        QCOMPARE(session().NaoSair, 0);
        if (fails) {
            QVERIFY(rec.contains(QStringLiteral("PASTA NÃO FOI CRIADA - COPIA NÃO REALIZADA")));
            // After a failed copy the button stays disabled, unlike after a cancelled folder
            // choice, which gives it back.
            QVERIFY(!w.FazCop->isEnabled());
        } else {
            // The window takes its own start time, so the folder is counted rather than looked up
            // by name.
            QCOMPARE(QDir(backups.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
        }
    }

    void engineRefusalSaidInPortuguese_data()
    {
        QTest::addColumn<bool>("reminder");
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("before"); // what is said before the refusal
        QTest::addColumn<QStringList>("after");
        // Refuses updates of the row that holds the copy date. The file copy itself can succeed,
        // and only the recording of the date fails.
        const QString keepDate = QStringLiteral("create trigger KQ_KEEP_ROW for CONCOP before update as begin exception KQ_KEEP; end");
        QTest::newRow("menu window, copy date") << false << int(DbId::Main) << keepDate << "data protegida" << QStringList{} << QStringList{};
        QTest::newRow("reminder at exit, copy date")
            << true << int(DbId::Main) << keepDate << "data protegida"
            << QStringList{QStringLiteral("Aguarde até aparecer a mensagem: FIM DE PROCESSO")} << QStringList{};
        // The user table is read after the date is recorded, so this is the one row where the date
        // becomes today's although a refusal follows.
        QTest::newRow("menu window, user read again") << false << int(DbId::Trans) << "drop table USUARIO" << "USUARIO"
                                                      << QStringList{QStringLiteral("CÓPIA EFETIVADA!!!")} << QStringList{};
        // the copy is made, the database taken back refuses every new connection
        QTest::newRow("menu window, reconnection")
            << false << int(DbId::Local) << "create trigger KQ_NO_CONNECT on connect as begin exception KQ_KEEP 'conexao recusada'; end"
            << "conexao recusada" << QStringList{}
            << QStringList{QStringLiteral("CÓPIA DE SEGURANÇA NÃO REALIZADA - FALHOU:\n"
                                          "KALMETQUIBLOCAL_FB.FDB: A CÓPIA NÃO ABRE COMO BANCO DE DADOS")};
    }
    // The engine refuses a step around the copy (a trigger of the agency's own on its date, a
    // table an older database lacks): the clerk reads the sentence alone, the engine's words go
    // to the log, and the date is recorded only with a copy whose date was kept.
    void engineRefusalSaidInPortuguese()
    {
        QFETCH(bool, reminder);
        QFETCH(int, where);
        QFETCH(QString, change);
        QFETCH(QString, words);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        MessageRecorder rec;
        TestDb db;
        // Has to run before the change, because the trigger in two of the rows would refuse this
        // update as well.
        setCopyDate(db, kOldDate);
        // Created first, and in the same database as the change, because the triggers refer to it
        // by name.
        db.exec(DbId(where), QStringLiteral("create exception KQ_KEEP 'data protegida'"));
        db.exec(DbId(where), change);
        QTemporaryDir backups;
        std::unique_ptr<QDialog> w;
        QPushButton* button = nullptr;
        if (reminder) {
            auto* r = new TRepForDet171;
            r->pauseMs = 0;
            r->chooseFolder = [&](const QString&) { return backups.path(); };
            button = r->FazCop;
            w.reset(r);
        } else {
            auto* m = new TRepForDetBck;
            m->pauseMs = 0;
            m->chooseFolder = [&](const QString&) { return backups.path(); };
            button = m->SpeedButton1;
            w.reset(m);
        }
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Starts after the setup, so the log holds only what the click brings about.
        kqtest::LogCapture log;
        QTest::mousePress(button, Qt::LeftButton);
        QTest::qWait(0);
        QTest::mouseRelease(button, Qt::LeftButton);
        const QStringList said = rec.texts();
        // The messages are read as three parts: before, refusal, after. In the reconnection row
        // before has 0 entries and after has 1, so of two messages the first is the refusal and
        // the second the copy failure. Where after is empty, its slice starts at the end and is
        // empty too.
        QCOMPARE(said.mid(0, before.size()), before);
        QCOMPARE(said.mid(said.size() - after.size()), after);
        KQ_EXPECT_PORTUGUESE_REFUSAL(said.mid(before.size(), said.size() - before.size() - after.size()), words, log, 1);
        QCOMPARE(copyDate(db), words == QLatin1String("USUARIO") ? QDate::currentDate() : kOldDate);
        QVERIFY(db.dm().isConnected(DbId::Main));
    }

    // A cancelled folder choice copies nothing and gives the buttons back.
    void reminderFolderChoiceCancelled()
    {
        MessageRecorder rec;
        TestDb db;
        setCopyDate(db, kOldDate);
        TRepForDet171 w;
        // An empty path is what a cancelled choice looks like to the window.
        w.chooseFolder = [](const QString&) { return QString(); };
        w.show();
        w.FazCop->click();
        QVERIFY(w.isVisible());
        QVERIFY(w.FazCop->isEnabled());
        QVERIFY(w.Can->isEnabled());
        QCOMPARE(w.FazCop->text(), QStringLiteral("Faz cópia de segurança"));
        // Not even the waiting message was shown, so it must come after the folder is chosen.
        QVERIFY(rec.texts().isEmpty());
        QCOMPARE(copyDate(db), kOldDate);
        QVERIFY(db.dm().isConnected(DbId::Main));
    }

    // The menu's window: a restore ends the program, a refused one does not.
    void menuWindowRestore()
    {
        MessageRecorder rec;
        TestDb db;
        QTemporaryDir backups;
        TRepForDetBck w;
        w.pauseMs = 0;
        w.chooseFolder = [&](const QString&) { return backups.path(); };
        w.show();
        w.SpeedButton1->click();
        QVERIFY(rec.contains(QStringLiteral("CÓPIA EFETIVADA!!!")));
        QVERIFY(w.isVisible());
        QVERIFY(w.SpeedButton1->isEnabled());
        // The user query has to be open again after the copy, so the program can go on with its
        // data.
        QVERIFY(db.dm().Q(QStringLiteral("QUsu")).isOpen());
        const QStringList made = QDir(backups.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(made.size(), 1);

        // These rows are newer than the copy. A completed restore therefore makes them disappear,
        // which the last check relies on.
        seedRows(db, QStringLiteral("DEPOIS DA COPIA"));
        // The name is read from disk, since the window named the folder after its own start time.
        const QString folder = backups.path() + u'/' + made.first();
        QString caption;
        w.chooseFolder = [&](const QString& c) {
            caption = c;
            return folder;
        };
        rec.queueAnswers({Answer::Yes});
        w.SpeedButton2->click();
        QCOMPARE(caption, QStringLiteral("SELECIONE A PASTA QUE FOI FEITO A CÓPIA DE SEGURANÇA"));
        QCOMPARE(session().FechaBck, 9);
        QVERIFY(!w.isVisible());
        // Three empty strings: the databases are back at the state before the seeding, in all
        // three files.
        QCOMPARE(rowsOf(db), QStringList(3, QString()));
    }
};

KQ_REGISTER_TEST(TestBackup, "test_backup");
#include "test_backup.moc"
