#include "app/main_window_001.h"
#include "app/register_all.h"
#include "app/tests/app_fixture.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_fit.h"
#include "ui/window_registry.h"

#include <QDir>
#include <QScreen>
#include <QtTest>

// Every window the program registers opens inside a small office screen (the ctest entries run
// this at 1366 x 768 and 1600 x 900): its size fits, its controls are visible or reachable by
// scrolling, the buttons GRAVA, ELIMINA and Consulta are in view, and no two visible controls
// overlap. A window added to the registry later is checked here as soon as it is registered;
// one that cannot be opened in this test is a failure that names it, never a silent skip.
class TestWindowFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QByteArray asked = qgetenv("KQ_TEST_SCREEN");
        if (asked.isEmpty())
            QSKIP("run through ctest, which sets KQ_TEST_SCREEN (the screen size under test)");
        QCOMPARE(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()), QString::fromLatin1(asked));
    }
    void init()
    {
        session() = Session{};
        db_ = std::make_unique<TestDb>();
        // no desktop keyring in the test: the mail windows read the in-memory store
        Secrets::MailPasswordStore::install(&passwords_);
    }
    void cleanup()
    {
        Secrets::MailPasswordStore::install(nullptr);
        db_.reset();
    }

    void everyRegisteredWindowFits_data();
    void everyRegisteredWindowFits();
    void mainWindowOpensInsideTheScreen();

private:
    std::unique_ptr<TestDb> db_;
    Secrets::MemoryMailPasswordStore passwords_;
};

void TestWindowFit::everyRegisteredWindowFits_data()
{
    QTest::addColumn<QString>("name");
    registerAllWindows();
    const QStringList names = windowRegistry().names();
    QVERIFY2(!names.isEmpty(), "no window registered");
    for (const QString& n : names)
        QTest::newRow(qPrintable(n)) << n;
}

void TestWindowFit::everyRegisteredWindowFits()
{
    QFETCH(QString, name);
    MessageRecorder rec;
    WindowRegistry& reg = windowRegistry();
    QWidget* w = nullptr;
    QString why;
    try {
        w = reg.open(name);
    } catch (const std::exception& e) {
        why = QString::fromUtf8(e.what());
    }
    if (!w)
        QFAIL(qPrintable(QStringLiteral("%1 não abre sem o contexto do programa%2").arg(name, why.isEmpty() ? QString() : QStringLiteral(": ") + why)));
    QPointer<QWidget> guard(w);
    // A window that opens another one modally on its first activation (the e-mail window asks
    // for the account when none is set) would wait for a user: such a child is closed.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != guard.data())
            modal->close();
    });
    closer.start(50);
    w->show();
    QCoreApplication::processEvents();
    closer.stop();
    QVERIFY2(guard, qPrintable(name + QStringLiteral(" fechou ao abrir")));
    const QStringList problems = WindowFit::problems(
        w, QGuiApplication::primaryScreen()->availableGeometry(),
        {QStringLiteral("Grava"), QStringLiteral("Elimina"), QStringLiteral("Consulta")});
    if (guard)
        delete guard.data();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestWindowFit::mainWindowOpensInsideTheScreen()
{
    MessageRecorder rec;
    seedCustomer(*db_, 1, QStringLiteral("CLIENTE UM"));
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(db_->root());
    TRepFor001 w;
    w.show();
    w.FormActivate();
    QDir::setCurrent(cwd);
    QCoreApplication::processEvents();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(free.contains(w.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2+%3+%4").arg(w.width()).arg(w.height()).arg(w.x()).arg(w.y())));
    QStringList problems = WindowFit::problems(&w, free);
    if (!problems.isEmpty())
        for (QWidget* c : w.findChildren<QWidget*>())
            if (c->isVisible() && c->minimumSizeHint().width() > free.width())
                problems << QStringLiteral("  %1 %2 pede %3").arg(QString::fromLatin1(c->metaObject()->className()), c->objectName()).arg(c->minimumSizeHint().width());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

KQ_REGISTER_TEST(TestWindowFit, "test_window_fit");
#include "test_window_fit.moc"
