// Every registered window as it first shows: the focus and the Enter default stand away from
// the commands that delete or replace stored rows, so one key typed on opening destroys nothing.
#include "app/tests/opened_window.h"
#include "app/tests/registered_windows.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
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

class TestWindowStart : public RegisteredWindowsTest {
    Q_OBJECT
private slots:
    void focusAndDefaultAvoidDeletion_data() { RegisteredWindows::addRows(); }
    void focusAndDefaultAvoidDeletion();
};

void TestWindowStart::focusAndDefaultAvoidDeletion()
{
    QFETCH(QString, name);
    MessageRecorder rec;
    // opened with no record handed over; a question asked on showing is closed unanswered
    OpenedWindow opened({.handOver = false});
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    QWidget* w = opened.window();
    QPointer<QWidget> guard(w);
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
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

KQ_REGISTER_TEST(TestWindowStart, "test_window_start");
#include "test_window_start.moc"
