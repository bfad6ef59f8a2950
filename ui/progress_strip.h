#pragma once
#include <QElapsedTimer>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <optional>
#include <type_traits>

class QTimer;

// The moving strip a window shows while a long operation runs (its "Progresso" panel): a bar
// that fills from the left, empties towards the right, fills back from the right and empties
// towards the left, one step of width / 50 per frame.
class ProgressStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrameInterval = 10; // ms

    // The bar's geometry, frame by frame.
    struct Bar {
        int width = 0, step = 0;
        int left = 0, right = 0, phase = 0;
        static Bar forWidth(int width) { return {width, width / 50, 0, 0, 0}; }
        void next();
    };

    explicit ProgressStrip(QWidget* parent = nullptr);

    // Starts the bar afresh at the strip's present width; frames follow every 10 ms while the
    // event loop runs.
    void start();
    // Stops; the last frame stays until the strip repaints.
    void stop();
    bool isRunning() const;
    // For work that keeps the GUI thread busy: draws the next frame at once when 10 ms have
    // passed since the last one. Call it between the steps of the work.
    void advance();

    const Bar& bar() const { return bar_; }
    int frames() const { return frames_; }

    // A 1 x 256 pattern: upper half Color1 towards the ramp's middle, lower half Color2 back
    // towards it, so a stretched pattern shows a gradient with a sharp step at the centre.
    static QImage pattern(QColor color1, QColor color2);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void frame();

    QTimer* timer_;
    QElapsedTimer sinceFrame_;
    Bar bar_;
    bool drawn_ = false;
    int frames_ = 0;
    QImage fg_, bk_;
};

// While alive: the window is disabled and cannot be closed, the strip shown and running.
// On destruction (also by an exception) the strip stops and gets its former visibility back and
// the window is enabled again.
class ProgressScope {
public:
    ProgressScope(QWidget* window, ProgressStrip* strip);
    // The same with one control left usable (a stop button): every other control of the window
    // is disabled instead of the window, and enabled again at the end.
    ProgressScope(QWidget* window, ProgressStrip* strip, QWidget* keepEnabled);
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    void showStrip();
    QPointer<QWidget> window_;
    QPointer<ProgressStrip> strip_;
    QList<QPointer<QWidget>> disabled_;
    QObject* closeBlocker_ = nullptr;
    bool wasEnabled_ = true, stripWasHidden_ = true;
    bool keeping_ = false;
};

namespace progress_detail {
// Runs the event loop (user input held back) until `future` has finished.
void waitFor(QFuture<void> future);
}

// Runs `work` on a worker thread while the window is blocked and the strip moves; returns its
// result or rethrows its exception on the calling thread. `work` must touch no database and no
// widget: a connection and a widget belong to the GUI thread.
template <class F>
auto runWithProgress(QWidget* window, ProgressStrip* strip, F work) -> std::invoke_result_t<F&>
{
    using R = std::invoke_result_t<F&>;
    ProgressScope scope(window, strip);
    std::exception_ptr error;
    if constexpr (std::is_void_v<R>) {
        progress_detail::waitFor(QtConcurrent::run([&] {
            try {
                work();
            } catch (...) {
                error = std::current_exception();
            }
        }));
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<R> result;
        progress_detail::waitFor(QtConcurrent::run([&] {
            try {
                result.emplace(work());
            } catch (...) {
                error = std::current_exception();
            }
        }));
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
}
