#include "ui/floating_panel.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

namespace FloatingPanel {

namespace {
const char* const kFloating = "kqFloatingPanel";
const char* const kDesignSize = "kqPanelDesignSize";
const char* const kPlacedSize = "kqPanelPlacedSize";

bool holds(const QLayout* layout, const QWidget* w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (const QLayout* inner = item->layout(); inner && holds(inner, w))
            return true;
    }
    return false;
}

// The size the panel's contents ask for, never below what they need, nor below the size its
// window gave it before it opened (a list's room for its columns, a panel as tall as the page).
QSize contentsSize(QWidget* panel)
{
    if (QLayout* l = panel->layout())
        l->activate();
    QSize want = panel->sizeHint();
    if (!want.isValid()) { // no layout: as far as its children reach
        const QRect children = panel->childrenRect();
        want = QSize(children.right() + 1, children.bottom() + 1).expandedTo(panel->size());
    }
    const QSize least = panel->minimumSizeHint().expandedTo(panel->minimumSize());
    return want.expandedTo(least).expandedTo(panel->property(kDesignSize).toSize()).boundedTo(panel->maximumSize());
}

// The part of `parent` a panel may take: what of it shows, or what of `over` shows.
QRect viewOf(const QWidget* parent, const QWidget* over)
{
    QRect view = visiblePart(parent);
    if (view.isEmpty())
        view = parent->rect();
    if (over && over->isVisible()) {
        const QRect part = visiblePart(over);
        const QRect inParent(over->mapTo(parent->window(), part.topLeft()) - parent->mapTo(parent->window(), QPoint(0, 0)),
                             part.size());
        if (inParent.intersects(view))
            view &= inParent;
    }
    return view;
}

enum class Mode { At, Filling };
struct Placement {
    Mode mode = Mode::At;
    QPoint at;
    int margin = 0;
    QPointer<const QWidget> over;
};

// Sized and placed inside the visible part of its parent, its top left as near `at` as it goes.
void place(QWidget* panel, const Placement& how)
{
    const QWidget* parent = panel->parentWidget();
    if (!parent)
        return;
    QRect view = viewOf(parent, how.over);
    if (how.mode == Mode::Filling && view.width() > 2 * how.margin && view.height() > 2 * how.margin)
        view.adjust(how.margin, how.margin, -how.margin, -how.margin);
    const QSize least = panel->minimumSizeHint().expandedTo(panel->minimumSize());
    const QSize want = how.mode == Mode::Filling ? view.size() : contentsSize(panel);
    const QSize size = want.boundedTo(view.size()).expandedTo(least).boundedTo(panel->maximumSize());
    const QPoint at = how.mode == Mode::Filling ? view.topLeft() : how.at;
    const int x = qBound(view.left(), at.x(), qMax(view.left(), view.right() + 1 - size.width()));
    const int y = qBound(view.top(), at.y(), qMax(view.top(), view.bottom() + 1 - size.height()));
    panel->setGeometry(x, y, size.width(), size.height());
    panel->setProperty(kPlacedSize, size);
}

// Keeps an open panel inside its parent's visible part as the parent changes size or place
// and as the panel's contents change.
class Keeper : public QObject {
public:
    Keeper(QWidget* panel) : QObject(panel), panel_(panel)
    {
        setObjectName(QStringLiteral("FloatingPanelKeeper"));
        panel->installEventFilter(this);
        watchParent();
    }
    void asked(const Placement& how)
    {
        how_ = how;
        watchParent();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!panel_ || !panel_->isVisible())
            return false;
        if (o == panel_ && e->type() == QEvent::LayoutRequest)
            refitLater();
        else if (o == parent_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
            refitLater();
        return false;
    }

private:
    void watchParent()
    {
        QWidget* p = panel_->parentWidget();
        if (p == parent_)
            return;
        if (parent_)
            parent_->removeEventFilter(this);
        parent_ = p;
        if (parent_)
            parent_->installEventFilter(this);
    }
    void refitLater()
    {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            if (panel_ && panel_->isVisible() && panel_->parentWidget())
                place(panel_, how_);
        });
    }
    QPointer<QWidget> panel_;
    QPointer<QWidget> parent_;
    Placement how_;
    bool pending_ = false;
};

void openPanel(QWidget* panel, const Placement& how, QWidget* focus)
{
    if (!panel)
        return;
    if (heldByLayout(panel)) {
        panel->show();
        // once the layout has made room for it, the scroll area shows it
        for (QWidget* a = panel->parentWidget(); a; a = a->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(a)) {
                QPointer<QWidget> p(panel);
                QTimer::singleShot(0, area, [area, p] {
                    if (p && p->isVisible())
                        area->ensureWidgetVisible(p, 0, 0);
                });
                break;
            }
    } else {
        panel->setProperty(kFloating, true);
        // it lies over other controls: what it does not paint itself would show theirs
        panel->setAutoFillBackground(true);
        // a size the window gave it since it was last placed here is the size it wants
        if (panel->testAttribute(Qt::WA_Resized) && panel->size() != panel->property(kPlacedSize).toSize())
            panel->setProperty(kDesignSize, panel->size());
        auto* keeper = panel->findChild<Keeper*>(QStringLiteral("FloatingPanelKeeper"), Qt::FindDirectChildrenOnly);
        if (!keeper)
            keeper = new Keeper(panel);
        keeper->asked(how);
        place(panel, how);
        panel->show();
        panel->raise();
    }
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}
}

void open(QWidget* panel, QPoint at, QWidget* focus, const QWidget* over)
{
    openPanel(panel, {Mode::At, at, 0, over}, focus);
}

void openFilling(QWidget* panel, QWidget* focus, int margin) { openPanel(panel, {Mode::Filling, {}, margin, {}}, focus); }

QRect visiblePart(const QWidget* w)
{
    if (!w || !w->isVisible())
        return {};
    if (w->isWindow())
        return w->rect();
    const QWidget* window = w->window();
    const QPoint origin = w->mapTo(window, QPoint(0, 0));
    QRect r(origin, w->size());
    for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
        r &= a == window ? a->rect() : QRect(a->mapTo(window, QPoint(0, 0)), a->size());
        if (a == window)
            break;
    }
    return r.translated(-origin);
}

bool isFloating(const QWidget* w) { return w && w->property(kFloating).toBool(); }

bool heldByLayout(const QWidget* w)
{
    const QWidget* parent = w ? w->parentWidget() : nullptr;
    return parent && parent->layout() && holds(parent->layout(), w);
}

} // namespace FloatingPanel
