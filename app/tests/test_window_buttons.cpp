// Every push button a registered window lets take the focus is pressed by Enter, as by Space,
// unless the window gives Enter on it an action of its own. The buttons are probed without
// running their commands: signals blocked, each made checkable for the probe, so a press shows
// as its check state turning.
#include "app/tests/opened_window.h"
#include "app/tests/registered_windows.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/styled_window.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QtTest>

namespace windowbuttons {
// The window's push buttons a person can reach with the focus now.
QList<QPushButton*> focusableButtons(QWidget* window)
{
    QList<QPushButton*> out;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->window() == window && b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus)
            && !b->isCheckable())
            out << b;
    return out;
}
} // namespace windowbuttons
using namespace windowbuttons;

class TestWindowButtons : public RegisteredWindowsTest {
    Q_OBJECT
private slots:
    void enterPressesTheFocusedButton_data() { RegisteredWindows::addRows(); }
    void enterPressesTheFocusedButton();
};

void TestWindowButtons::enterPressesTheFocusedButton()
{
    QFETCH(QString, name);
    MessageRecorder rec;
    OpenedWindow opened;
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    QWidget* w = opened.window();
    QPointer<QWidget> guard(w);
    WindowConventions* conventions = WindowConventions::of(w);
    QStringList unpressed;
    for (QPushButton* b : focusableButtons(w)) {
        QPointer<QPushButton> button(b);
        if (conventions && conventions->namesEnter(b))
            continue;
        b->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents(); // the leave checks of the field the focus left
        if (!guard)
            break;
        if (!button || QApplication::focusWidget() != b || !b->isVisible() || !b->isEnabled())
            continue; // a check kept the focus: the button is not reached this way now
        {
            const QSignalBlocker quiet(b);
            b->setCheckable(true);
            b->setChecked(false);
            QTest::keyClick(b, Qt::Key_Return);
            const bool pressed = b->isChecked();
            b->setChecked(false);
            QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
            const bool keypad = b->isChecked();
            b->setChecked(false);
            b->setCheckable(false);
            if (!pressed || !keypad)
                unpressed << QStringLiteral("%1 \"%2\"%3").arg(b->objectName(), b->text(), pressed ? QStringLiteral(" (Enter do teclado numérico)") : QString());
        }
    }
    QVERIFY2(unpressed.isEmpty(), qPrintable(QStringLiteral("Enter não pressiona: ") + unpressed.join(QStringLiteral(", "))));
}

KQ_REGISTER_TEST(TestWindowButtons, "test_window_buttons");
#include "test_window_buttons.moc"
