// An exception escaping a slot ends a plain Qt program; the program's application object shows
// it and goes on. The handler lives in the application object, so the probe runs as a child of
// this executable started under that object.
#include "data/db_error.h"
#include "testsupport/test_main.h"
#include "ui/guarded_application.h"
#include "ui/message_recorder.h"

#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Registers the factory during static initialization, under the name the parent test puts in
// KQ_TEST_APPLICATION; the two strings must stay equal. argc is passed by reference because
// QApplication keeps that reference for its whole life.
const kqtest::ApplicationRegistrar guardedApplicationRegistrar(
    "guarded", [](int& argc, char** argv) -> std::unique_ptr<QApplication> {
        return std::make_unique<GuardedApplication>(argc, argv);
    });

bool guardedApplicationRunning() { return qobject_cast<GuardedApplication*>(qApp) != nullptr; }
}

// The child's side: errors thrown from a timer's slot and from a button's, each shown once in
// the message window, and the next event still served.
class GuardedApplicationProbe : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init() before each test function, and a skip here skips that function. Without
    // it, a run under a plain application would let the thrown errors end the program.
    void init()
    {
        if (!guardedApplicationRunning())
            QSKIP("runs only as the child of test_guarded_application");
    }

    void errorFromATimer()
    {
        MessageRecorder rec;
        // The throw happens inside event delivery once QTRY_VERIFY spins the loop, so it never
        // passes through this function's own frames.
        QTimer::singleShot(0, qApp, [] { throw DbError(QStringLiteral("ERRO AO GRAVAR"), QStringLiteral("lock conflict")); });
        QTRY_VERIFY(!rec.texts().isEmpty());
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("ERRO AO GRAVAR\nlock conflict")});
        bool next = false;
        QTimer::singleShot(0, qApp, [&next] { next = true; });
        QTRY_VERIFY(next);
    }

    void errorFromAButton()
    {
        MessageRecorder rec;
        QPushButton b(QStringLiteral("Grava"));
        int clicks = 0;
        // The counter rises before the throw, so the first click counts although it fails. The
        // second returns normally, leaving two clicks and one message.
        QObject::connect(&b, &QPushButton::clicked, &b, [&clicks] {
            if (++clicks == 1)
                throw DbError(QStringLiteral("TABELA INEXISTENTE"));
        });
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("TABELA INEXISTENTE")});
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(rec.texts().size(), 1);
    }

    void otherExceptionsToo()
    {
        MessageRecorder rec;
        // An exception that is not a DbError is shown as its what() text behind a fixed prefix.
        QTimer::singleShot(0, qApp, [] { throw std::runtime_error("sem memória"); });
        QTRY_VERIFY(!rec.texts().isEmpty());
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("ERRO INESPERADO: sem memória")});
    }
};

class TestGuardedApplication : public QObject {
    Q_OBJECT
private slots:
    void escapedErrorsShownAndTheProgramGoesOn()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KQ_TEST_APPLICATION"), QStringLiteral("guarded"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        // Merging stderr into stdout lets the one readAll() below carry the whole report into the
        // failure messages.
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("guarded_application_probe")});
        QVERIFY(child.waitForStarted());
        QVERIFY2(child.waitForFinished(120000), "the probe did not end");
        const QString out = QString::fromUtf8(child.readAll());
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(out));
        // Exit code 0 does not prove that the probe's functions ran, since skipped ones also leave
        // it at 0. Their PASS lines are therefore looked up by name, and a slot added to or
        // renamed in the probe must be changed here too.
        for (const char* f : {"errorFromATimer", "errorFromAButton", "otherExceptionsToo"})
            QVERIFY2(out.contains(QStringLiteral("PASS   : GuardedApplicationProbe::%1()").arg(QLatin1String(f))),
                     qPrintable(out));
        QVERIFY2(!out.contains(QLatin1String("SKIP")), qPrintable(out));
    }
};

// This name is the argument the parent passes to the child, so both must change together.
KQ_REGISTER_TEST(GuardedApplicationProbe, "guarded_application_probe");
KQ_REGISTER_TEST(TestGuardedApplication, "test_guarded_application");
#include "test_guarded_application.moc"
