// Every registered window minimised from maximised, as its frame's box does, then asked for
// again: through the registry and through every menu entry that tests whether it is open, it
// says "Está minimizado - vou restaruar" and shows maximised again.
#include "app/menu_table.h"
#include "app/tests/app_fixture.h"
#include "app/tests/opened_window.h"
#include "app/tests/registered_windows.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QPointer>
#include <QtTest>

namespace windowrestore {
const QString kRestoring = QStringLiteral("Está minimizado - vou restaruar");

// Minimised by the frame's box from where it stands; false when the window refuses it.
bool minimiseAsTheFrameDoes(QWidget* w)
{
    w->setWindowState(w->windowState() | Qt::WindowMinimized);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return w->windowState() & Qt::WindowMinimized;
}
} // namespace windowrestore
using namespace windowrestore;

class TestWindowRestore : public RegisteredWindowsTest {
    Q_OBJECT
private slots:
    void minimisedWindowComesBackMaximised_data() { RegisteredWindows::addRows(); }
    void minimisedWindowComesBackMaximised();
};

void TestWindowRestore::minimisedWindowComesBackMaximised()
{
    QFETCH(QString, name);
    MessageRecorder rec;
    OpenedWindow opened({.handOver = false});
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    QPointer<QWidget> w = opened.window();
    w->showMaximized();
    QCoreApplication::processEvents();
    if (!minimiseAsTheFrameDoes(w))
        QSKIP("the window refuses to be minimised");

    QStringList problems;
    const auto check = [&](const QString& by) {
        if (!w) {
            problems << by + QStringLiteral(": a janela fechou");
            return;
        }
        if (!rec.contains(kRestoring))
            problems << by + QStringLiteral(": sem \"%1\"").arg(kRestoring);
        if (w->windowState() & Qt::WindowMinimized)
            problems << by + QStringLiteral(": continua minimizada");
        else if (!w->isMaximized())
            problems << by + QStringLiteral(": não volta maximizada");
        if (windowRegistry().instance(name) != w)
            problems << by + QStringLiteral(": outra instância aberta");
    };
    rec.clear();
    windowRegistry().showModeless(name);
    check(QStringLiteral("registro"));

    MenuRig rig(windows_.db(), &windowRegistry());
    for (const MenuEntry& e : menuEntries()) {
        if (!e.has(MenuStep::OpenTest) || QString::fromLatin1(e.window) != name || !w)
            continue;
        if (!minimiseAsTheFrameDoes(w))
            continue;
        rec.clear();
        rig.dispatcher.run(e);
        check(QStringLiteral("entrada \"%1\"").arg(QString::fromUtf8(e.caption)));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

KQ_REGISTER_TEST(TestWindowRestore, "test_window_restore");
#include "test_window_restore.moc"
