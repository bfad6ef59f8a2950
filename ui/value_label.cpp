/*
 * Draws a label's text cut when it is wider than the label; painting and the tool tip both ask
 * elided(), so they agree.
 */
#include "ui/value_label.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

// Plain text, because the width is measured on the raw characters, where markup would count too.
ValueLabel::ValueLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

QSize ValueLabel::minimumSizeHint() const
{
    QSize least = QLabel::minimumSizeHint();
    const QMargins m = contentsMargins();
    // The smaller of the two, so a text shorter than four M's keeps its own least width.
    least.setWidth(std::min(least.width(), fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + m.left() + m.right()));
    return least;
}

bool ValueLabel::elided() const
{
    return !wordWrap() && fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * indent();
}

void ValueLabel::paintEvent(QPaintEvent* e)
{
    if (!elided()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const QRect r = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

bool ValueLabel::event(QEvent* e)
{
    // A tip set on the label wins; otherwise a text shown whole gets none.
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (elided())
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(e);
}
