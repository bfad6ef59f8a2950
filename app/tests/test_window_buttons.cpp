// Every push button a registered window lets take the focus is pressed by Enter, as by Space,
// unless the window gives Enter on it an action of its own. The buttons are probed without
// running their commands: signals blocked, each made checkable for the probe, so a press shows
// as its check state turning.
#include "app/register_all.h"
#include "app/tests/registered_windows.h"
#include "data/document_handover.h"
#include "data/session.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QMetaProperty>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QtTest>

namespace windowbuttons {
void handOverFirstRecord(QWidget* w)
{
    for (const char* p : {"Pedido", "CodRep", "CodCli", "CodCliTra", "CodCliFil", "Cod", "CodUsu"}) {
        const QMetaObject* m = w->metaObject();
        const int i = m->indexOfProperty(p);
        if (i >= 0 && m->property(i).isWritable())
            m->property(i).write(w, 1);
    }
    if (auto* entry = dynamic_cast<DocumentEntryWindow*>(w))
        entry->setHandOver({1, 1, 1, QStringLiteral("Pedido: CLIENTE")});
}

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

class TestWindowButtons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { windows_.start(); }
    void cleanupTestCase() { windows_.stop(); }
    void init() { windows_.beforeRow(); }
    void cleanup() { windows_.afterRow(); }

    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();

private:
    RegisteredWindows windows_;
};

void TestWindowButtons::enterPressesTheFocusedButton_data()
{
    RegisteredWindows::addRows();
}

void TestWindowButtons::enterPressesTheFocusedButton()
{
    QFETCH(QString, name);
    MessageRecorder rec;
    QWidget* w = nullptr;
    QString why;
    try {
        w = windowRegistry().open(name);
    } catch (const std::exception& e) {
        why = QString::fromUtf8(e.what());
    }
    if (!w)
        QFAIL(qPrintable(QStringLiteral("%1 não abre: %2").arg(name, why)));
    QPointer<QWidget> guard(w);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != guard.data())
            modal->close();
    });
    closer.start(50);
    handOverFirstRecord(w);
    w->show();
    w->activateWindow();
    QCoreApplication::processEvents();
    QVERIFY2(guard, qPrintable(name + QStringLiteral(" fechou ao abrir")));
    QVERIFY2(QTest::qWaitForWindowActive(w), qPrintable(name + QStringLiteral(" não fica ativa")));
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
    closer.stop();
    if (guard)
        delete guard.data();
    QVERIFY2(unpressed.isEmpty(), qPrintable(QStringLiteral("Enter não pressiona: ") + unpressed.join(QStringLiteral(", "))));
}

KQ_REGISTER_TEST(TestWindowButtons, "test_window_buttons");
#include "test_window_buttons.moc"
