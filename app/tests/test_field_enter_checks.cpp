// Every registered window: a field's own handling of Enter (a check of what was typed, a move
// of its own) is what Enter does in it, whichever order the window gave the field its key
// handler and the conventions theirs. Each field is first given a value the checks refuse and
// Enter with the conventions taken off it and nothing else answering the key (its signals held,
// the key stopped at its parent): what the field's own handling says there and where it leaves
// the focus. Then, in the window opened again whole, the same value and Enter, typed as a hand
// types them: the same is said first, and the focus is where the field's own handling left it,
// not moved on over a refused value.
#include "app/tests/opened_window.h"
#include "app/tests/registered_windows.h"
#include "app/tests/typed_fields.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/styled_window.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QtTest>

namespace fieldenter {
using namespace typedfields;

// Where a control stands among the window's widgets: the same in two windows built alike.
int placeOf(QWidget* window, const QWidget* w) { return int(window->findChildren<QWidget*>().indexOf(w)); }

QString describe(QWidget* window, const QWidget* w)
{
    if (!w)
        return QStringLiteral("nenhum");
    if (w->window() != window)
        return QStringLiteral("outra janela (%1)").arg(w->window()->objectName());
    return QStringLiteral("%1 %2 #%3").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName()).arg(placeOf(window, w));
}

// Ends a key at the control it is watching: what the field's parents would make of it is not
// the field's own.
class KeyStop : public QObject {
public:
    explicit KeyStop(QWidget* at) : at_(at) { at_->installEventFilter(this); }
    ~KeyStop() override
    {
        if (at_)
            at_->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
    }

private:
    QPointer<QWidget> at_;
};

// What a field's own handling did with Enter over a value the checks refuse.
struct OwnEnter {
    int place = -1;
    QString field, value;
    QStringList said;
    QString focus; // where it left the focus
};

// The window's fields whose own handling of Enter says something or moves the focus, each with
// the first refused value it acts on, found with the conventions taken off the field.
QList<OwnEnter> ownEnters(QWidget* w, MessageRecorder& rec, OpenedWindow& opened)
{
    QList<OwnEnter> out;
    QPointer<QWidget> guard(w);
    QList<QObject*> conventions{WindowConventions::of(w)};
    conventions << w->findChildren<QObject*>(QStringLiteral("kq_keys_last"), Qt::FindDirectChildrenOnly);
    QList<QPointer<QLineEdit>> fields;
    for (QLineEdit* f : typedFields(w))
        fields << f; // a check may build its window's controls again
    for (const QPointer<QLineEdit>& field : fields) {
        const QString held = field ? field->text() : QString();
        for (const QString& value : kBadValues) {
            if (!guard || !field || !pressAndType(field, value))
                break;
            for (QObject* c : conventions)
                if (c)
                    field->removeEventFilter(c);
            rec.clear();
            opened.clearModals();
            {
                const QSignalBlocker quiet(field);
                const KeyStop stop(field->parentWidget());
                QTest::keyClick(field, Qt::Key_Return);
            }
            if (!guard || !field)
                break;
            QWidget* focus = QApplication::focusWidget();
            const bool moved = focus != field.data();
            if (!rec.texts().isEmpty() || moved) {
                out << OwnEnter{placeOf(w, field), field->objectName(), value, rec.texts(), describe(w, focus)};
                break;
            }
        }
        QTest::qWait(20); // what the leave of the field queued
        if (guard && field)
            field->setText(held); // no refused value left behind to be checked as the next field is entered
    }
    return out;
}
} // namespace fieldenter

class TestFieldEnterChecks : public RegisteredWindowsTest {
    Q_OBJECT
private slots:
    void ownEnterRunsFirst_data() { RegisteredWindows::addRows(); }
    void ownEnterRunsFirst();

private:
    void prepare(TestDb& db) override { RegisteredWindows::seedFirstRecords(db); }
};

void TestFieldEnterChecks::ownEnterRunsFirst()
{
    using namespace fieldenter;
    QFETCH(QString, name);
    MessageRecorder rec;
    QList<OwnEnter> own;
    {
        OpenedWindow opened;
        if (const QString why = opened.open(name); !why.isEmpty())
            QFAIL(qPrintable(why));
        own = ownEnters(opened.window(), rec, opened);
    }
    if (own.isEmpty())
        return; // no field of this window handles Enter itself
    OpenedWindow opened;
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    QWidget* w = opened.window();
    const QList<QWidget*> widgets = w->findChildren<QWidget*>();
    QStringList wrong;
    for (const OwnEnter& o : own) {
        QPointer<QLineEdit> field = qobject_cast<QLineEdit*>(widgets.value(o.place));
        if (!opened.window() || !field || field->objectName() != o.field) {
            wrong << QStringLiteral("%1: não está no mesmo lugar ao abrir de novo").arg(o.field);
            continue;
        }
        const QString held = field->text();
        if (!pressAndType(field, o.value)) {
            wrong << QStringLiteral("%1 não recebe o foco").arg(o.field);
            continue;
        }
        rec.clear();
        opened.clearModals();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const QStringList said = rec.texts();
        const QString focus = describe(w, QApplication::focusWidget());
        QTest::qWait(20);
        QStringList problems;
        if (said.mid(0, o.said.size()) != o.said)
            problems << QStringLiteral("disse [%1], o campo diz [%2]").arg(said.join(u'|'), o.said.join(u'|'));
        if (focus != o.focus)
            problems << QStringLiteral("foco em %1, o campo o deixa em %2").arg(focus, o.focus);
        if (opened.window() && field)
            field->setText(held);
        if (!problems.isEmpty())
            wrong << QStringLiteral("%1 \"%2\" e Enter: %3").arg(o.field, o.value, problems.join(QStringLiteral(", ")));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

KQ_REGISTER_TEST(TestFieldEnterChecks, "test_field_enter_checks");
#include "test_field_enter_checks.moc"
