#pragma once
// Whether a panel laid over other controls paints all of itself: its visible part grabbed in
// place, in its window, against the panel grabbed alone (its own background, its controls).
#include "ui/floating_panel.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace kqtest {

// What of `panel` (its coordinates) its window shows as the panel: inside the rounded corners
// of the panel and of what holds it, and not under a control laid over it since.
inline QRegion panelShape(QWidget* panel)
{
    QRegion shape(panel->rect());
    for (QWidget* a = panel; a && !a->isWindow(); a = a->parentWidget()) {
        const QPoint offset = panel->mapTo(a, QPoint(0, 0));
        if (!a->mask().isEmpty())
            shape &= a->mask().translated(-offset);
        QWidget* parent = a->parentWidget();
        if (!parent)
            break;
        const QPoint inParent = panel->mapTo(parent, QPoint(0, 0));
        bool above = false;
        for (QObject* o : parent->children()) {
            if (o == a) {
                above = true;
                continue;
            }
            auto* sibling = qobject_cast<QWidget*>(o);
            if (above && sibling && !sibling->isWindow() && sibling->isVisible())
                shape -= sibling->geometry().translated(-inParent);
        }
    }
    return shape;
}

// How many pixels of `panel`'s visible part show in its window something other than the
// panel painted alone: what lies behind it showing through.
inline int pixelsShownThrough(QWidget* panel)
{
    const QRect part = FloatingPanel::visiblePart(panel);
    if (part.isEmpty())
        return 0;
    QWidget* window = panel->window();
    const QImage alone = panel->grab(part).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage inPlace =
        window->grab(QRect(panel->mapTo(window, part.topLeft()), part.size())).toImage().convertToFormat(QImage::Format_ARGB32);
    const QRegion shape = panelShape(panel);
    int shown = 0;
    for (int y = 0; y < std::min(alone.height(), inPlace.height()); ++y)
        for (int x = 0; x < std::min(alone.width(), inPlace.width()); ++x) {
            const QRgb a = alone.pixel(x, y);
            if (qAlpha(a) == 255 && a != inPlace.pixel(x, y) && shape.contains(part.topLeft() + QPoint(x, y)))
                ++shown;
        }
    return shown;
}

} // namespace kqtest
