#pragma once
// A field given a value as a hand gives it, for the tests over every registered window: its page
// brought forward, a click on it, the text emptied by keys and the value typed.
#include "testsupport/user_input.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QtTest>

namespace typedfields {
// Values that fail the checks: a code no record has, a zero, nothing, letters.
inline const QStringList kBadValues{QStringLiteral("999999"), QStringLiteral("0"), QString(), QStringLiteral("X9")};
// A value the checks accept: the first record of the tables they look in.
inline const QString kGoodValue = QStringLiteral("1");
// What a field that refuses it takes instead: empty (a new document), a CNPJ whose digits check,
// a date.
inline const QStringList kOtherGoodValues{QString(), QStringLiteral("11222333000181"), QStringLiteral("01012026")};

// The one-line edits a clerk types in, the editors inside combo and spin boxes and grids left
// to their controls.
inline QList<QLineEdit*> typedFields(QWidget* window)
{
    QList<QLineEdit*> out;
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (e->window() != window || e->isReadOnly() || !(e->focusPolicy() & Qt::ClickFocus))
            continue;
        bool inner = false;
        for (QWidget* p = e->parentWidget(); p && p != window; p = p->parentWidget())
            inner = inner || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)
                    || qobject_cast<QAbstractItemView*>(p);
        if (!inner)
            out << e;
    }
    return out;
}

inline void showPageOf(QWidget* field)
{
    QWidget* child = field;
    for (QWidget* p = field->parentWidget(); p && !p->isWindow(); child = p, p = p->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(p))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()); tabs && tabs->indexOf(child) >= 0)
                tabs->setCurrentWidget(child);
}

// Emptied as a hand does in a field that takes only digits: to the end, then back; a masked
// field (a CNPJ) over its whole mask, then typed from its start.
inline void retype(QLineEdit* field, const QString& value)
{
    const bool masked = !field->inputMask().isEmpty();
    const int length = int(masked ? field->displayText().size() : field->text().size());
    for (int i = length; i > 0; --i)
        QTest::keyClick(field, Qt::Key_Right);
    for (int i = length; i > 0; --i)
        QTest::keyClick(field, Qt::Key_Backspace);
    if (masked)
        QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClicks(field, value);
}

// Turns of the event loop until `done` or `ms` have passed: a loaded machine runs a check's
// reads later than one turn.
template <class Done>
bool waitUntil(Done done, int ms = 2000)
{
    QElapsedTimer waited;
    waited.start();
    do
        QTest::qWait(20);
    while (!done() && waited.elapsed() < ms);
    return done();
}

// The field focused by a click and given `value` by keys, as a hand does. A field of its window
// whose check holds the focus (a header without its company, in a leave check or in the field's
// own focus-out) is given a value it accepts first. False when the focus does not go there.
inline bool pressAndType(QLineEdit* field, const QString& value)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        showPageOf(field);
        QTest::qWait(0);
        if (!field->isVisible() || !field->isEnabled())
            return false;
        // a modal closed with no window manager leaves no window active; a person's press
        // activates the window it lands on
        if (!field->window()->isActiveWindow()) {
            field->window()->activateWindow();
            QTest::qWaitForWindowActive(field->window());
        }
        kqtest::pressAndRelease(field, QPoint(4, field->height() / 2));
        if (waitUntil([field] { return QApplication::focusWidget() == field; }, 300)) {
            retype(field, value);
            return true;
        }
        auto* holder = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!holder)
            continue;
        if (holder->window() != field->window()) {
            // the press may have met a focus move the field it left had queued: once more
            if (attempt == 0) {
                QTest::qWait(100);
                continue;
            }
            return false;
        }
        retype(holder, kGoodValue);
        QTest::keyClick(holder, Qt::Key_Tab);
        if (waitUntil([holder] { return QApplication::focusWidget() != holder; }))
            continue;
        // a field that refuses the first record's value (a document number no document has, a
        // CNPJ) takes one of the others; one that refuses them all is pressed away again
        for (const QString& other : kOtherGoodValues) {
            retype(holder, other);
            QTest::keyClick(holder, Qt::Key_Tab);
            if (waitUntil([holder] { return QApplication::focusWidget() != holder; }, 300))
                break;
        }
    }
    return false;
}
} // namespace typedfields
