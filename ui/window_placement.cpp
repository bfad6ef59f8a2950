#include "ui/window_placement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace WindowPlacement {

namespace {
QPointer<QWidget>& mainWindowRef()
{
    static QPointer<QWidget> w;
    return w;
}

bool placed(const QWidget* w)
{
    if (!w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::SplashScreen)
        return false;
    return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

QRect freeAreaOf(const QWidget* w)
{
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (const QScreen* at = QGuiApplication::screenAt(w->frameGeometry().center()))
        screen = const_cast<QScreen*>(at);
    return screen ? screen->availableGeometry() : QRect();
}

// The frame of `w` brought to `frame` (its top-left and size).
void apply(QWidget* w, const QRect& frame)
{
    const QRect now = w->frameGeometry();
    const QSize margins = now.size() - w->size();
    if (frame.size() != now.size())
        w->resize(frame.size() - margins);
    if (frame.topLeft() != now.topLeft())
        w->move(frame.topLeft());
}

// The application-wide step: a window about to show is placed before it maps.
class ShowFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && !e->spontaneous() && o->isWidgetType())
            if (auto* w = static_cast<QWidget*>(o); w->isWindow()) {
                keepInside(w);
                // and once the caller that showed it is done: one that moves it right after
                // showing it does not take it off the screen either (the user's own moves,
                // later, stand)
                QTimer::singleShot(0, w, [w] { keepInside(w); });
            }
        return false;
    }
};

} // namespace

QRect inside(const QRect& frame, const QRect& available, const QSize& least)
{
    if (available.isEmpty())
        return frame;
    QSize size = frame.size().boundedTo(available.size()).expandedTo(least);
    QRect out(frame.topLeft(), size);
    out.moveLeft(std::clamp(out.left(), available.left(), std::max(available.left(), available.right() - size.width() + 1)));
    out.moveTop(std::clamp(out.top(), available.top(), std::max(available.top(), available.bottom() - size.height() + 1)));
    return out;
}

void keepInside(QWidget* window)
{
    if (!window || !placed(window))
        return;
    const QRect free = freeAreaOf(window);
    const QRect frame = window->frameGeometry();
    if (free.isEmpty() || free.contains(frame))
        return;
    const QSize margins = frame.size() - window->size();
    apply(window, inside(frame, free, window->minimumSize() + margins));
}

void centreOn(QWidget* window, const QWidget* over)
{
    if (!window)
        return;
    const QRect area = over ? over->frameGeometry() : freeAreaOf(window);
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
    keepInside(window);
}

void centreOnScreen(QWidget* window) { centreOn(window, nullptr); }

void setMainWindow(QWidget* window) { mainWindowRef() = window; }

QWidget* mainWindow() { return mainWindowRef().data(); }

} // namespace WindowPlacement

namespace {
void installPlacement()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(new WindowPlacement::ShowFilter(app));
}
} // namespace
// in every program and test that shows windows, from the application's creation on
Q_COREAPP_STARTUP_FUNCTION(installPlacement)
