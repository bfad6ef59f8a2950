// Every registered window as it first shows: the focus and the Enter default stand away from
// the commands that delete or replace stored rows, so one key typed on opening destroys nothing.
#include "app/register_all.h"
#include "app/tests/registered_windows.h"
#include "data/session.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

namespace windowstart {
// Captions of the commands that delete or replace stored rows.
bool deletesRows(const QAbstractButton* b)
{
    static const QRegularExpression words(QStringLiteral("ELIMIN|EXCLU|APAGA|DELET|REMOV|SUBSTITU|ZERA"),
                                          QRegularExpression::CaseInsensitiveOption);
    return words.match(b->text()).hasMatch() || words.match(b->toolTip()).hasMatch();
}

QString describe(const QWidget* w)
{
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return QStringLiteral("\"%1\" (%2)").arg(b->text(), b->objectName());
    return w ? QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() : QStringLiteral("nada");
}
} // namespace windowstart
using namespace windowstart;

class TestWindowStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { windows_.start(); }
    void cleanupTestCase() { windows_.stop(); }
    void init() { windows_.beforeRow(); }
    void cleanup() { windows_.afterRow(); }

    void focusAndDefaultAvoidDeletion_data();
    void focusAndDefaultAvoidDeletion();

private:
    RegisteredWindows windows_;
};

void TestWindowStart::focusAndDefaultAvoidDeletion_data()
{
    RegisteredWindows::addRows();
}

void TestWindowStart::focusAndDefaultAvoidDeletion()
{
    QFETCH(QString, name);
    MessageRecorder rec;
    QWidget* w = windowRegistry().open(name);
    QVERIFY2(w, qPrintable(name + QStringLiteral(" não abre")));
    QPointer<QWidget> guard(w);
    // a window that asks something modally on showing is answered by closing the question
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != guard.data())
            modal->close();
    });
    closer.start(50);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCoreApplication::processEvents();
    QStringList problems;
    if (guard) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != w)
            focus = w->focusWidget();
        if (const auto* b = qobject_cast<QAbstractButton*>(focus); b && deletesRows(b))
            problems << QStringLiteral("o foco começa em ") + describe(b);
        for (const QPushButton* b : w->findChildren<QPushButton*>())
            if (b->isDefault() && deletesRows(b))
                problems << QStringLiteral("Enter aciona ") + describe(b);
    }
    closer.stop();
    if (guard)
        delete guard.data();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

KQ_REGISTER_TEST(TestWindowStart, "test_window_start");
#include "test_window_start.moc"
