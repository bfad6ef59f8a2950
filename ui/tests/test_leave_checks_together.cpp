// Two fields whose leave checks each refuse and put the focus back on their own field, wired
// either way a window wires them (watched by watchLeave, or run in the window's own focus-out
// handler): a clerk who leaves the first with a refused value for the second hears the first
// refusal once and ends on the first field; the second field was never left by the clerk, so
// its check does not run and the focus does not bounce between the two.
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/leave_check.h"
#include "ui/message_recorder.h"
#include "ui/messages.h"
#include "ui/styled_window.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QtTest>

namespace {

enum class Wiring { Watched, OwnHandler };

// A form of two fields, each refusing anything but "ok" with "<name> inválido".
class TwoChecks : public QWidget {
public:
    TwoChecks(Wiring first, Wiring second)
    {
        resize(300, 200);
        a->setObjectName(QStringLiteral("A"));
        b->setObjectName(QStringLiteral("B"));
        a->setGeometry(10, 10, 200, 24);
        b->setGeometry(10, 50, 200, 24);
        wire(a, first);
        wire(b, second);
    }

    QLineEdit* a = new QLineEdit(this);
    QLineEdit* b = new QLineEdit(this);
    int runs = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field && own_.contains(field) && event->type() == QEvent::FocusOut && !IsWindowSwitch(event))
            runLeaveCheck(field, [this, field] { return check(field); });
        return QWidget::eventFilter(watched, event);
    }

private:
    void wire(QLineEdit* field, Wiring how)
    {
        if (how == Wiring::Watched) {
            watchLeave(field, [this, field] { return check(field); });
        } else {
            own_ << field;
            field->installEventFilter(this);
        }
    }

    bool check(QLineEdit* field)
    {
        if (++runs > 50)
            return true; // bouncing: stop before the stack does
        if (field->text() == QLatin1String("ok"))
            return true;
        ShowMessageForm(field->objectName() + QStringLiteral(" inválido"));
        field->setFocus(Qt::OtherFocusReason);
        return false;
    }

    QList<QLineEdit*> own_;
};

} // namespace

class TestLeaveChecksTogether : public QObject {
    Q_OBJECT
private slots:
    void firstRefusalHolds_data()
    {
        QTest::addColumn<Wiring>("first");
        QTest::addColumn<Wiring>("second");
        QTest::addColumn<bool>("byMouse");
        const struct {
            const char* name;
            Wiring first, second;
        } wirings[] = {{"both watched", Wiring::Watched, Wiring::Watched},
                       {"both in the window's handler", Wiring::OwnHandler, Wiring::OwnHandler},
                       {"handler, then watched", Wiring::OwnHandler, Wiring::Watched},
                       {"watched, then handler", Wiring::Watched, Wiring::OwnHandler}};
        for (const auto& w : wirings) {
            QTest::addRow("%s, click", w.name) << w.first << w.second << true;
            QTest::addRow("%s, Tab", w.name) << w.first << w.second << false;
        }
    }

    void firstRefusalHolds()
    {
        QFETCH(Wiring, first);
        QFETCH(Wiring, second);
        QFETCH(bool, byMouse);
        MessageRecorder rec;
        TwoChecks form(first, second);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.a->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        QCOMPARE(form.a->text(), QStringLiteral("x"));
        if (byMouse)
            kqtest::pressAndRelease(form.b, QPoint(5, 5));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(50);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("A inválido")});
        QCOMPARE(QApplication::focusWidget(), form.a);
        QCOMPARE(form.runs, 1);

        // the first field's value taken, the second is left by the clerk: its own check runs
        rec.clear();
        form.runs = 0;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ok"));
        kqtest::pressAndRelease(form.b, QPoint(5, 5));
        QTest::qWait(20);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y);
        kqtest::pressAndRelease(form.a, QPoint(5, 5));
        QTest::qWait(50);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("B inválido")});
        QCOMPARE(QApplication::focusWidget(), form.b);
    }
};

KQ_REGISTER_TEST(TestLeaveChecksTogether, "test_leave_checks_together");
#include "test_leave_checks_together.moc"
