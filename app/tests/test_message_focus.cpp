// A message raised from a window gives the focus back to that window when it closes, for every
// window the program registers: the keys typed next go where they were going, never into the
// main window behind it.
#include "app/register_all.h"
#include "app/tests/registered_windows.h"
#include "data/document_handover.h"
#include "data/session.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/message_window.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QLineEdit>
#include <QMetaProperty>
#include <QPointer>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

namespace messagefocus {
// What the program hands a window before showing it.
void handOverFirstRows(QWidget* w)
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

class TestMessageFocus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { windows_.start(); }
    void cleanupTestCase() { windows_.stop(); }
    void init() { windows_.beforeRow(); }
    void cleanup() { windows_.afterRow(); }

    void focusComesBackFromTheMessage_data();
    void focusComesBackFromTheMessage();

private:
    RegisteredWindows windows_;
};

void TestMessageFocus::focusComesBackFromTheMessage_data()
{
    RegisteredWindows::addRows();
}

void TestMessageFocus::focusComesBackFromTheMessage()
{
    QFETCH(QString, name);
    MessageRecorder rec; // what the window says while it opens
    MainStandIn main;
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    main.search->setFocus();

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
    // a window asking for something modally on its first showing gets its answer closed
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != guard.data() && !qobject_cast<MessageWindowBase*>(modal))
            modal->close();
    });
    closer.start(50);
    handOverFirstRows(w);
    w->show();
    w->activateWindow();
    QCoreApplication::processEvents();
    closer.stop();
    QVERIFY2(guard, qPrintable(name + QStringLiteral(" fechou ao abrir")));
    if (!w->isVisible() || w->isMinimized())
        QFAIL(qPrintable(name + QStringLiteral(" não ficou à vista")));
    QVERIFY2(QTest::qWaitForWindowActive(w), qPrintable(name + QStringLiteral(" não fica ativa")));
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
    delete guard.data();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

KQ_REGISTER_TEST(TestMessageFocus, "test_message_focus");
#include "test_message_focus.moc"
