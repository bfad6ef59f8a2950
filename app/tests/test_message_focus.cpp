// A message raised from a window gives the focus back to that window when it closes, for every
// window the program registers: the keys typed next go where they were going, never into the
// main window behind it.
#include "app/tests/opened_window.h"
#include "app/tests/registered_windows.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/message_window.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

namespace messagefocus {
QString nameOf(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nenhuma");
    return QString::fromLatin1(w->metaObject()->className()) + u'/' + w->objectName();
}

// The main window behind: a window with its customer search field, active before the other.
class MainStandIn : public QWidget {
public:
    MainStandIn()
    {
        setObjectName(QStringLiteral("Principal"));
        auto* lay = new QVBoxLayout(this);
        search = new QLineEdit(this);
        search->setObjectName(QStringLiteral("BuscaCliente"));
        lay->addWidget(search);
        resize(600, 400);
    }
    QLineEdit* search = nullptr;
};
} // namespace messagefocus
using namespace messagefocus;

class TestMessageFocus : public RegisteredWindowsTest {
    Q_OBJECT
private slots:
    void focusComesBackFromTheMessage_data() { RegisteredWindows::addRows(); }
    void focusComesBackFromTheMessage();
};

void TestMessageFocus::focusComesBackFromTheMessage()
{
    QFETCH(QString, name);
    MessageRecorder rec; // what the window says while it opens
    MainStandIn main;
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.search->setFocus();

    // a window asking for something modally on its first showing gets its answer closed
    OpenedWindow opened({.keepOpen = [](const QWidget* modal) { return qobject_cast<const MessageWindowBase*>(modal); }});
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    opened.stopClosingModals();
    QWidget* w = opened.window();
    QPointer<QWidget> guard(w);
    if (!w->isVisible() || w->isMinimized())
        QFAIL(qPrintable(name + QStringLiteral(" não ficou à vista")));
    QCoreApplication::processEvents();
    QPointer<QWidget> focused = QApplication::focusWidget();
    QVERIFY2(!focused || focused->window() == w, qPrintable(nameOf(focused)));

    // the real message window, closing itself as its timer closes it
    MessageBackend* recorder = Messages::setBackend(nullptr);
    QPointer<QWindow> messageParent;
    bool shown = false;
    QTimer::singleShot(0, w, [&] {
        if (TRepMenFor* m = TRepMenFor::RepMenFor()) {
            shown = m->isVisible();
            QWindow* handle = m->windowHandle();
            messageParent = handle ? handle->transientParent() : nullptr;
            m->close();
        }
    });
    ShowMessageForm(QStringLiteral("Data Inválida"));
    Messages::setBackend(recorder);
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    QVERIFY2(shown, "a janela da mensagem não apareceu");
    QVERIFY2(guard, qPrintable(name + QStringLiteral(" fechou com a mensagem")));
    QString problems;
    // over the window it is about, so a window manager gives that window the focus back
    if (!messageParent || messageParent != w->windowHandle())
        problems += QStringLiteral("mensagem sobre %1; ").arg(messageParent ? messageParent->objectName() : QStringLiteral("nenhuma"));
    if (QApplication::activeWindow() != w)
        problems += QStringLiteral("ativa: %1; ").arg(nameOf(QApplication::activeWindow()));
    if (focused && QApplication::focusWidget() != focused)
        problems += QStringLiteral("foco em %1, antes em %2; ").arg(nameOf(QApplication::focusWidget()), nameOf(focused));
    if (!focused && QApplication::focusWidget() && QApplication::focusWidget()->window() != w)
        problems += QStringLiteral("foco em %1; ").arg(nameOf(QApplication::focusWidget()));
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

KQ_REGISTER_TEST(TestMessageFocus, "test_message_focus");
#include "test_message_focus.moc"
