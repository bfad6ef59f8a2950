#pragma once
// A press as a hand makes it on the controls near the edges of a window's scroll areas, and the
// wheel turned over them: what is pressed stays under the mouse, the view stays where the wheel
// turned it.
#include "ui/message_recorder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>

#include <functional>

namespace kqtest {

inline QString pressedName(const QWidget* w)
{
    QString n = w->objectName();
    if (n.isEmpty())
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            n = QLatin1Char('"') + b->text() + QLatin1Char('"');
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + n;
}

// What a hand presses in a scroll area: a push button, a grid, a text field or memo (never a
// combo box, whose press opens its list, nor a spin box's arrows), shown and enabled, lying
// in no other scrolled control.
inline QString pressKind(QWidget* w, QScrollArea* area)
{
    if (!w->isVisible() || !w->isEnabled() || w->window() != area->window())
        return {};
    for (QWidget* p = w->parentWidget(); p && p != area->widget(); p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return {};
    if (qobject_cast<QPushButton*>(w))
        return QStringLiteral("botão");
    if (qobject_cast<QAbstractItemView*>(w))
        return QStringLiteral("grade");
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return QStringLiteral("campo");
    return {};
}

// Each scroll area of `window` that scrolls: a few of its controls near each edge (of each kind
// the lowest placed just above the lower edge, the highest just below the upper one) pressed as
// a hand presses them, and the wheel turned over its view.
inline QStringList pressesAndWheel(QWidget* window, const QString& state, const MessageRecorder& rec,
                                   const std::function<bool(QScrollArea*)>& which = {})
{
    QStringList wrong;
    const QPointer<QWidget> guard(window);
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
        if (!guard)
            break;
        QScrollBar* bar = area->verticalScrollBar();
        if (area->window() != window || !area->isVisible() || !area->widget() || bar->maximum() <= 0 || (which && !which(area)))
            continue;
        QWidget* contents = area->widget();
        const int view = area->viewport()->height();
        QHash<QString, std::pair<QWidget*, QWidget*>> ends; // kind -> highest, lowest
        const auto top = [contents](QWidget* w) { return w->mapTo(contents, QPoint(0, 0)).y(); };
        for (QWidget* w : contents->findChildren<QWidget*>()) {
            const QString kind = pressKind(w, area);
            if (kind.isEmpty() || w->height() + 16 > view)
                continue;
            auto& [high, low] = ends[kind];
            if (!high || top(w) < top(high))
                high = w;
            if (!low || top(w) + w->height() > top(low) + low->height())
                low = w;
        }
        QWidget* aField = nullptr;
        for (auto it = ends.cbegin(); it != ends.cend() && guard; ++it) {
            for (const bool lower : {true, false}) {
                QWidget* target = lower ? it->second : it->first;
                if (!guard || !target->isVisible())
                    continue;
                if (it.key() == QStringLiteral("campo") && qobject_cast<QLineEdit*>(target))
                    aField = target;
                bar->setValue(lower ? top(target) + target->height() + 8 - view : top(target) - 8);
                const QRect r(target->mapTo(area->viewport(), QPoint(0, 0)), target->size());
                if (!area->viewport()->rect().contains(r))
                    continue; // the view does not go that far
                auto* grid = qobject_cast<QAbstractItemView*>(target);
                QWidget* pressed = grid ? grid->viewport() : target;
                const QPoint at = pressed->rect().center();
                const QPoint global = pressed->mapToGlobal(at);
                const int value = bar->value(), across = area->horizontalScrollBar()->value();
                const qsizetype said = rec.texts().size();
                QTest::mouseMove(pressed, at);
                QTest::mousePress(pressed, Qt::LeftButton, {}, at);
                QTest::qWait(80);
                if (!guard)
                    break;
                QWidget* focus = QApplication::focusWidget();
                // a leave check that refused (said why, took the focus back to its field) moves
                // the view by its own right
                const bool ownFocus = rec.texts().size() == said
                                      && (!(target->focusPolicy() & Qt::ClickFocus) || focus == target
                                          || (focus && target->isAncestorOf(focus)));
                const QPoint now = pressed->mapToGlobal(at);
                if (ownFocus && (now != global || bar->value() != value || area->horizontalScrollBar()->value() != across))
                    wrong << QStringLiteral("%1: %2 %3 junto à borda %4 de %5 sai de sob o mouse (%6 px, rolagem %7 → %8)")
                                 .arg(state, it.key(), pressedName(target), lower ? QStringLiteral("de baixo") : QStringLiteral("de cima"),
                                      area->objectName())
                                 .arg(now.y() - global.y())
                                 .arg(value)
                                 .arg(bar->value());
                // a button let go off itself: the press is tried, not its command
                QTest::mouseRelease(pressed, Qt::LeftButton, {}, qobject_cast<QPushButton*>(target) ? QPoint(-4, -4) : at);
                QTest::qWait(5);
            }
        }
        if (!guard || !area->isVisible())
            continue;
        // the wheel right after a key moved the focus: the view goes where it was turned
        if (aField && aField->isVisible())
            aField->setFocus(Qt::TabFocusReason);
        const int before = bar->value();
        const int delta = before < bar->maximum() ? -120 : 120;
        QWidget* viewport = area->viewport();
        const QPoint at = viewport->rect().center();
        for (int turn = 0; turn < 3; ++turn) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        const int turned = bar->value();
        QTest::qWait(30);
        if (!guard)
            break;
        if (turned == before)
            wrong << QStringLiteral("%1: a roda não move %2").arg(state, area->objectName());
        else if (bar->value() != turned)
            wrong << QStringLiteral("%1: a roda move %2 para %3, e ela volta a %4").arg(state, area->objectName()).arg(turned).arg(bar->value());
    }
    return wrong;
}

} // namespace kqtest
