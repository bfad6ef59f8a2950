/*
 * Animates a strip while work runs and keeps the window locked meanwhile. The bar advances through
 * frame(), called by the timer while events are processed or by advance() from code that blocks
 * them; frame() restarts the clock that advance() measures. ProgressScope locks the window and
 * starts the strip in its constructors and undoes both in its destructor, so its lifetime should
 * span the work. waitFor() runs an event loop until a future ends.
 */
#include "ui/progress_strip.h"

#include <QEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QPainter>
#include <QTimer>

namespace {
// Colours as red, green, blue.
const QColor kBarFrom(205, 255, 205), kBarTo(5, 177, 36);
const QColor kBackFrom(245, 245, 245), kBackTo(189, 189, 189);

class CloseBlocker : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close) {
            // Ignoring the event tells Qt the close was refused; returning true keeps the window's
            // own handler from accepting it.
            e->ignore();
            return true;
        }
        return false;
    }
};
}

// One step of a four-phase cycle: the right edge grows to the width, the left edge catches up,
// runs back to 0, then the right edge shrinks to 0. Overshoot is clamped: width 100 and step 30
// give right edges 30, 60, 90, 100, and the next call moves the left edge.
void ProgressStrip::Bar::next()
{
    switch (phase) {
    case 0:
        right += step;
        if (right > width) { right = width; phase = 1; }
        break;
    case 1:
        left += step;
        if (left >= right) { left = right; phase = 2; }
        break;
    case 2:
        left -= step;
        if (left <= 0) { left = 0; phase = 3; }
        break;
    default:
        right -= step;
        if (right <= 0) { right = 0; phase = 0; }
        break;
    }
}

QImage ProgressStrip::pattern(QColor c1, QColor c2)
{
    QRgb ramp[256];
    // Multiplies before dividing, as i / 255 alone would be 0 up to the last entry. Entry 0 is c1
    // and entry 255 is c2.
    for (int i = 0; i < 256; ++i)
        ramp[i] = qRgb(c1.red() + (c2.red() - c1.red()) * i / 255,
                       c1.green() + (c2.green() - c1.green()) * i / 255,
                       c1.blue() + (c2.blue() - c1.blue()) * i / 255);
    QImage img(1, 256, QImage::Format_RGB32);
    // The upper half runs from c1 to the middle of the ramp; the lower half starts at c2 and runs
    // back to the middle. One pixel is wide enough, since painting stretches the image.
    for (int r = 0; r < 128; ++r) {
        img.setPixel(0, r, ramp[r]);
        img.setPixel(0, 128 + r, ramp[255 - r]);
    }
    return img;
}

ProgressStrip::ProgressStrip(QWidget* parent)
    : QWidget(parent), timer_(new QTimer(this)), fg_(pattern(kBarFrom, kBarTo)),
      bk_(pattern(kBackFrom, kBackTo))
{
    setObjectName(QStringLiteral("Progresso"));
    // paintEvent covers the whole area, so Qt can skip erasing it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_->setInterval(kFrameInterval);
    connect(timer_, &QTimer::timeout, this, [this] {
        frame();
        update();
    });
}

void ProgressStrip::start()
{
    // The width is taken here; a resize while running does not change the bar's range.
    bar_ = Bar::forWidth(width());
    frames_ = 0;
    drawn_ = false;
    frame(); // the first frame shows one step at once
    sinceFrame_.start();
    timer_->start();
    update();
}

void ProgressStrip::stop() { timer_->stop(); }

bool ProgressStrip::isRunning() const { return timer_->isActive(); }

void ProgressStrip::frame()
{
    bar_.next();
    ++frames_;
    drawn_ = true;
    sinceFrame_.restart();
}

void ProgressStrip::advance()
{
    // Calls within the frame interval do nothing, so a loop may call this for every item.
    if (!drawn_ || sinceFrame_.elapsed() >= kFrameInterval) {
        if (!drawn_)
            bar_ = Bar::forWidth(width());
        frame();
        // Paints at once, where update() would wait for an event loop that the caller is blocking.
        repaint();
    }
}

void ProgressStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(rect(), bk_);
    if (drawn_ && bar_.right > bar_.left)
        p.drawImage(QRect(bar_.left, 0, bar_.right - bar_.left, height()), fg_);
}

ProgressScope::ProgressScope(QWidget* window, ProgressStrip* strip) : window_(window), strip_(strip)
{
    if (window_) {
        // Kept so that a nested scope, finding the window already disabled, leaves it disabled for
        // the outer one.
        wasEnabled_ = window_->isEnabled();
        window_->setEnabled(false);
        closeBlocker_ = new CloseBlocker(window_);
        window_->installEventFilter(closeBlocker_);
    }
    showStrip();
}

namespace {
// Disables every control under `parent` but `keep` and the panels holding it.
void disableAllBut(QWidget* parent, QWidget* keep, QList<QPointer<QWidget>>& disabled)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w == keep)
            continue;
        // A disabled panel would disable keep with it, so the panels around it stay enabled and
        // are searched instead.
        if (w->isAncestorOf(keep)) {
            disableAllBut(w, keep, disabled);
        } else if (w->isEnabled()) {
            w->setEnabled(false);
            // Controls that were already disabled are not listed, so the destructor does not
            // enable them.
            disabled << w;
        }
    }
}
}

ProgressScope::ProgressScope(QWidget* window, ProgressStrip* strip, QWidget* keepEnabled)
    : window_(window), strip_(strip), keeping_(true)
{
    if (window_) {
        disableAllBut(window_, keepEnabled, disabled_);
        closeBlocker_ = new CloseBlocker(window_);
        window_->installEventFilter(closeBlocker_);
    }
    showStrip();
}

void ProgressScope::showStrip()
{
    if (strip_) {
        // isHidden() reads the strip's own state; isVisible() would also be false when just its
        // window is not shown.
        stripWasHidden_ = strip_->isHidden();
        strip_->show();
        strip_->start();
    }
}

ProgressScope::~ProgressScope()
{
    for (const QPointer<QWidget>& w : disabled_)
        if (w)
            w->setEnabled(true);
    if (strip_) {
        strip_->stop();
        strip_->setHidden(stripWasHidden_);
    }
    if (window_) {
        // Destroying the blocker also removes it as an event filter, so the window can close
        // again.
        delete closeBlocker_;
        if (!keeping_)
            window_->setEnabled(wasEnabled_);
    }
}

namespace progress_detail {
void waitFor(QFuture<void> future)
{
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    // Connected before setFuture, so the finish signal cannot be missed.
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    // Timers and painting go on, which keeps the strip moving, while keys and clicks are held back
    // until later.
    if (!future.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop also ends when the application quits; the work still owns references here.
    future.waitForFinished();
}
}
