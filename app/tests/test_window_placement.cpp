// Where every window opens: wholly inside the screen's free area, from every caller that opens
// it, wherever the mouse pointer is and wherever the caller asked for it; the calculator centred
// on the main window.
#include "app/tests/opened_window.h"
#include "app/tests/registered_windows.h"
#include "app/tests/seeded_windows.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/floating_panel.h"
#include "ui/message_recorder.h"
#include "ui/window_fit.h"
#include "ui/window_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

namespace windowplacement {
QRect freeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The pointer in the screen's lower right corner, where a window put at it would hang off.
void pointerInTheCorner()
{
    QCursor::setPos(freeArea().bottomRight() - QPoint(20, 20));
}

QString where(const QWidget* w)
{
    const QRect f = w->frameGeometry();
    return QStringLiteral("%1 (%2) em %3x%4+%5+%6")
        .arg(w->objectName(), w->windowTitle())
        .arg(f.width())
        .arg(f.height())
        .arg(f.x())
        .arg(f.y());
}

// Every top-level window shown while it lives, to be checked once the opening has settled (a
// caller that moves the window after showing it moves it before the check).
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip && !shown.contains(w))
                shown << w;
        }
        return false;
    }
    // The windows still up whose frames leave the free area.
    QStringList outside() const
    {
        QStringList out;
        for (const QPointer<QWidget>& w : shown)
            if (w && w->isVisible() && !w->isMinimized() && !freeArea().contains(w->frameGeometry()))
                out << QStringLiteral("fora da tela: ") + where(w);
        return out;
    }
    QList<QPointer<QWidget>> shown;
};
} // namespace windowplacement
using namespace windowplacement;

class TestWindowPlacement : public RegisteredWindowsTest {
    Q_OBJECT
private slots:
    void everyWindowOpensInsideTheScreen_data() { RegisteredWindows::addRows(); }
    void everyWindowOpensInsideTheScreen();
    void windowsOpenedByOtherWindows_data();
    void windowsOpenedByOtherWindows();

private:
    void prepare(TestDb& db) override
    {
        registerAllWindows();
        const QStringList refused = seededwindows::seedEveryTable(db);
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
    }
};

// Through the registry, as the menu opens it, by a caller that asked for the pointer's place
// before showing it, and by one that moved it there right after.
void TestWindowPlacement::everyWindowOpensInsideTheScreen()
{
    QFETCH(QString, name);
    QStringList problems;
    for (const bool after : {false, true}) {
        MessageRecorder rec;
        pointerInTheCorner();
        ShownWindows shown;
        OpenedWindow closer; // closes the modal windows it opens on showing
        QPointer<QWidget> w = windowRegistry().showModeless(name, [after](QWidget* x) {
            seededwindows::handOver(x);
            if (!after)
                x->move(QCursor::pos());
        });
        QVERIFY2(w, qPrintable(name));
        if (after)
            w->move(QCursor::pos());
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        for (const QString& p : shown.outside())
            problems << (after ? QStringLiteral("movida depois de aberta: ") : QString()) + p;
        delete w.data();
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// The windows that other windows open by a command of theirs, each opened as a person opens it.
void TestWindowPlacement::windowsOpenedByOtherWindows_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("command");   // the opener's button
    QTest::addColumn<QString>("opened");    // the object name of the window it opens
    QTest::addColumn<bool>("onMainWindow"); // centred on the main window
    QTest::newRow("133 Calculadora") << "TRepForDet133" << "ChamaCalculadora" << "frmCalc" << true;
    QTest::newRow("045 Calculadora") << "TRepForDet045" << "BitBtn4" << "frmCalc" << true;
}

void TestWindowPlacement::windowsOpenedByOtherWindows()
{
    QFETCH(QString, opener);
    QFETCH(QString, command);
    QFETCH(QString, opened);
    QFETCH(bool, onMainWindow);
    MessageRecorder rec;
    // a main window standing where the program's stands when the user has restored it
    QWidget main;
    main.setObjectName(QStringLiteral("RepFor001"));
    const QRect free = freeArea();
    main.setGeometry(free.x() + 40, free.y() + 30, free.width() * 2 / 3, free.height() * 2 / 3);
    main.show();
    WindowPlacement::setMainWindow(&main);
    OpenedWindow from({.keepOpen = [&](const QWidget* m) { return m->objectName() == opened; }});
    if (const QString why = from.open(opener); !why.isEmpty())
        QFAIL(qPrintable(why));
    auto* button = from.window()->findChild<QAbstractButton*>(command);
    QVERIFY2(button, qPrintable(command));
    // the panel that holds the command open, as the window opens it
    QList<QWidget*> closed;
    for (QWidget* p = button->parentWidget(); p && p != from.window(); p = p->parentWidget())
        if (p->isHidden())
            closed.prepend(p);
    for (QWidget* p : closed) {
        if (QWidget* place = WindowFit::placeTakenBy(p))
            place->hide();
        if (auto* pages = qobject_cast<QStackedWidget*>(p->parentWidget()))
            pages->setCurrentWidget(p);
        else if (FloatingPanel::heldByLayout(p))
            p->show();
        else
            FloatingPanel::open(p, p->pos());
    }
    QCoreApplication::processEvents();
    QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(command));
    pointerInTheCorner();
    ShownWindows shown;
    QStringList problems;
    bool seen = false;
    QTimer check; // the window opened, as it stands once its opening has settled (modal or not)
    QObject::connect(&check, &QTimer::timeout, [&] {
        for (const QPointer<QWidget>& w : shown.shown) {
            if (!w || w->objectName() != opened || !w->isVisible() || seen)
                continue;
            seen = true;
            problems << shown.outside();
            if (onMainWindow && (w->frameGeometry().center() - main.frameGeometry().center()).manhattanLength() > 2)
                problems << QStringLiteral("não centrada na janela principal: ") + where(w);
            w->close();
        }
    });
    check.start(30);
    kqtest::pressAndRelease(button);
    QTRY_VERIFY2(seen, qPrintable(opened + QStringLiteral(" não abriu")));
    check.stop();
    WindowPlacement::setMainWindow(nullptr);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

KQ_REGISTER_TEST(TestWindowPlacement, "test_window_placement");
#include "test_window_placement.moc"
