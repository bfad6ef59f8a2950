// The program ends on the session's signals as a real process: it must exit 0 within seconds
// and leave every database file valid for the engine's own check.
#include "app/install_init.h"
#include "platform/core/app_paths.h"
#include "testsupport/test_main.h"
#include "testsupport/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {
// `gfix -v -full` on one closed file: empty output and exit 0 when the file is sound.
QString validate(const QString& file)
{
    QProcess g;
    // gfix may complain on standard error, so both channels go into one text and the emptiness
    // check below covers both.
    g.setProcessChannelMode(QProcess::MergedChannels);
    g.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"),
                                     QStringLiteral("SYSDBA"), file});
    // Also false when gfix could not be started, so a machine without it gives this same sentence.
    if (!g.waitForFinished(120000))
        return QStringLiteral("gfix did not end");
    const QString out = QString::fromLocal8Bit(g.readAll()).trimmed();
    // The exit status comes first, as the exit code means something only after a normal exit. A
    // text printed with exit 0 still counts as a failure.
    if (g.exitStatus() != QProcess::NormalExit || g.exitCode() != 0 || !out.isEmpty())
        return QStringLiteral("%1: exit %2: %3").arg(file).arg(g.exitCode()).arg(out);
    return {};
}
}

// Each row runs the program as a child process, since the signal has to end a whole program and
// the test must outlive it to read the exit and the files.
class TestSessionSignals : public QObject {
    Q_OBJECT
    // Every run starts from the same installation: the database files made once, each run
    // taking copies (the installation keeps existing files and writes its own paths).
    QTemporaryDir installed_;
    QString installedFb_;

private slots:
    void initTestCase()
    {
        QVERIFY(installed_.isValid());
        qputenv("KALUMETQUIB_ROOT", installed_.path().toUtf8());
        const QString err = runInstallInit(installed_.path() + QStringLiteral("/Programa"));
        // Asked while the variable still names the installation, because endsCleanly() needs this
        // path after the variable is gone.
        installedFb_ = AppPaths::firebirdDir();
        // Unset before the checks, since a failing QCOMPARE returns at once and would leave it set
        // in this process.
        qunsetenv("KALUMETQUIB_ROOT");
        QCOMPARE(err, QString());
        QCOMPARE(QDir(installedFb_).entryList({QStringLiteral("*.FDB")}, QDir::Files).size(), 3);
    }
    void endsCleanly_data()
    {
        QTest::addColumn<int>("sig");
        QTest::addColumn<QString>("window");
        QTest::newRow("SIGTERM, main window alone") << int(SIGTERM) << QString();
        QTest::newRow("SIGINT, main window alone") << int(SIGINT) << QString();
        QTest::newRow("SIGHUP, main window alone") << int(SIGHUP) << QString();
        QTest::newRow("SIGTERM, regions open with a field typed") << int(SIGTERM) << QStringLiteral("TRepForDet014");
        QTest::newRow("SIGTERM, users open with a field typed") << int(SIGTERM) << QStringLiteral("TRepForDet049");
    }
    void endsCleanly()
    {
        QFETCH(int, sig);
        QFETCH(QString, window);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        qputenv("KALUMETQUIB_ROOT", root.path().toUtf8());
        const QString work = root.path() + QStringLiteral("/Programa");
        const QString fb = AppPaths::firebirdDir();
        QVERIFY(QDir().mkpath(fb));
        for (const QString& f : QDir(installedFb_).entryList({QStringLiteral("*.FDB")}, QDir::Files))
            QVERIFY(QFile::copy(installedFb_ + u'/' + f, fb + u'/' + f));
        QCOMPARE(runInstallInit(work), QString());
        qunsetenv("KALUMETQUIB_ROOT");

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child gets the root in its own environment, so this process has already dropped the
        // variable.
        env.insert(QStringLiteral("KALUMETQUIB_ROOT"), root.path());
        env.insert(QStringLiteral("KALUMETQUIB_HEADLESS_MESSAGES"), QStringLiteral("1"));
        env.insert(QStringLiteral("KALUMETQUIB_OPEN_WHEN_READY"), window);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(work);
        p.start(kqtest::appExecutable(), {});
        QVERIFY(p.waitForStarted(20000));
        QByteArray out;
        // The line may arrive in pieces, so the output is gathered before the search. A program
        // that dies during its start leaves the loop too, and the next check then fails with its
        // error text.
        while (!out.contains("ready\n") && p.state() == QProcess::Running) {
            p.waitForReadyRead(1000);
            out += p.readAllStandardOutput();
        }
        QVERIFY2(out.contains("ready\n"), p.readAllStandardError().constData());
        ::kill(pid_t(p.processId()), sig);
        QVERIFY2(p.waitForFinished(10000), "the program did not end within 10 s");
        // A signal left to its default action would give CrashExit here, so a normal exit shows
        // that the program caught it and ended by itself.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);

        const QStringList files = QDir(fb).entryList({QStringLiteral("*.FDB")}, QDir::Files);
        // Counted first, because with no files the loop below would pass without checking one. The
        // process has ended by now, so gfix finds the files closed.
        QCOMPARE(files.size(), 3);
        for (const QString& f : files) {
            const QString err = validate(fb + u'/' + f);
            QVERIFY2(err.isEmpty(), qPrintable(err));
        }
    }
};

KQ_REGISTER_TEST(TestSessionSignals, "test_session_signals");
#include "test_session_signals.moc"
