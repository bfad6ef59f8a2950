// Every registered window: each field with a leave check is given a value its check refuses,
// then each button a hand can press is pressed right after (press, the event loop, release).
// The field's message comes, once, and nothing else: no question, no other message, no
// window opened, no box ticked, because a command never acts on a value its field refused.
#include "app/tests/opened_window.h"
#include "app/tests/registered_windows.h"
#include "app/tests/typed_fields.h"
#include "testsupport/test_main.h"
#include "ui/leave_check.h"
#include "ui/message_recorder.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace leaverace {
using namespace typedfields;

// The buttons a press puts the focus on: a press on them leaves the field.
QList<QAbstractButton*> pressable(QWidget* window, QWidget* field)
{
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::ClickFocus)
            && !field->isAncestorOf(b))
            out << b;
    return out;
}

QString pressedName(const QAbstractButton* b) { return QStringLiteral("\"%1\" (%2)").arg(b->text(), b->objectName()); }
} // namespace leaverace
using namespace leaverace;

class TestLeaveCheckRace : public RegisteredWindowsTest {
    Q_OBJECT
private slots:
    void refusedValueStopsEveryButton_data() { RegisteredWindows::addRows(); }
    void refusedValueStopsEveryButton();

private:
    void prepare(TestDb& db) override
    {
        RegisteredWindows::seedFirstRecords(db);
        // a command that ran after all would write here, never in the user's folders
        QVERIFY(home_.isValid());
        oldHome_ = qgetenv("HOME");
        oldDir_ = QDir::currentPath();
        qputenv("HOME", QFile::encodeName(home_.path()));
        QDir::setCurrent(home_.path());
    }
    void finish() override
    {
        QDir::setCurrent(oldDir_);
        qputenv("HOME", oldHome_);
    }

    QTemporaryDir home_;
    QByteArray oldHome_;
    QString oldDir_;
};

void TestLeaveCheckRace::refusedValueStopsEveryButton()
{
    QFETCH(QString, name);
    MessageRecorder rec;
    OpenedWindow opened;
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    QWidget* w = opened.window();
    QStringList wrong;
    const QList<QWidget*> checked = leaveCheckedFields(w);
    for (QWidget* f : checked) {
        auto* field = qobject_cast<QLineEdit*>(f);
        if (!field || !opened.window())
            continue;
        const QString fieldName = field->objectName();
        // a value the check refuses: left by Tab, it is said
        QString bad;
        QStringList said;
        bool found = false;
        for (const QString& value : kBadValues) {
            if (!pressAndType(field, value))
                break;
            rec.clear();
            opened.clearModals();
            QTest::keyClick(field, Qt::Key_Tab);
            waitUntil([&] { return !rec.texts().isEmpty() || !opened.modals().isEmpty(); }, 1000);
            if (!rec.texts().isEmpty() && rec.texts(Messages::Window::Question).isEmpty() && opened.modals().isEmpty()) {
                bad = value;
                said = rec.texts();
                found = true;
                break;
            }
        }
        if (!found) {
            wrong << QStringLiteral("%1: nenhum valor recusado (ou o campo não recebe o foco)").arg(fieldName);
            continue;
        }
        for (QAbstractButton* b : pressable(w, field)) {
            QPointer<QAbstractButton> button(b);
            if (!opened.window() || !pressAndType(field, bad)) {
                wrong << QStringLiteral("%1 não recebe de novo o foco antes de %2").arg(fieldName, button ? pressedName(button) : QString());
                break;
            }
            if (!button || !button->isVisible() || !button->isEnabled())
                continue;
            const QString which = pressedName(button);
            const bool checked = button->isChecked();
            rec.clear();
            opened.clearModals();
            kqtest::pressAndRelease(button);
            QTest::qWait(20);
            QStringList problems;
            if (rec.texts() != said)
                problems << QStringLiteral("disse [%1]").arg(rec.texts().join(QStringLiteral(" | ")));
            if (!opened.modals().isEmpty())
                problems << QStringLiteral("abriu %1").arg(opened.modals().join(QStringLiteral(", ")));
            if (button && button->isChecked() != checked)
                problems << QStringLiteral("marcou o botão");
            if (!opened.window())
                problems << QStringLiteral("fechou a janela");
            if (!problems.isEmpty())
                wrong << QStringLiteral("%1 \"%2\" e %3: %4 (esperado [%5])")
                             .arg(fieldName, bad, which, problems.join(QStringLiteral(", ")), said.join(QStringLiteral(" | ")));
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

KQ_REGISTER_TEST(TestLeaveCheckRace, "test_leave_check_race");
#include "test_leave_check_race.moc"
