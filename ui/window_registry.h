#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

// One instance per window class, kept by name (the class's global reference): created on
// demand, shown modeless or modal, freed when it closes (the reference then empties).
// Each library registers its windows in its registerWindows(WindowRegistry&).
class WindowRegistry {
public:
    using Factory = std::function<QWidget*()>;
    using Prepare = std::function<void(QWidget*)>;

    void registerFactory(const QString& name, Factory factory);
    template <class W>
    void registerWindow(const QString& name)
    {
        registerFactory(name, [] { return new W; });
    }
    void unregisterFactory(const QString& name); // tests that stand in for a window
    bool isAvailable(const QString& name) const;
    // Every registered name, sorted.
    QStringList names() const;

    // The open instance, or nullptr.
    QWidget* instance(const QString& name) const;
    template <class W>
    W* instanceAs(const QString& name) const
    {
        return qobject_cast<W*>(instance(name));
    }

    // The instance, created (not shown) when there is none; nullptr for an unknown name.
    QWidget* open(const QString& name);

    // Shows the window without waiting. An instance already on screen but not maximised gets
    // "Está minimizado - vou restaruar" and is maximised instead; a maximised one comes to the
    // front. `prepare` runs on an instance about to be shown for the first time.
    QWidget* showModeless(const QString& name, const Prepare& prepare = {});
    // Shows the window and returns when it has closed, with its result (QDialog::result(),
    // 0 for other widgets). An instance already on screen is treated as by showModeless and
    // the call returns -1 at once.
    int showModal(const QString& name, const Prepare& prepare = {});

    // The already-open test of a menu entry: an instance on screen but not maximised (a
    // minimised one among them, whatever state it was minimised from) gets "Está minimizado -
    // vou restaruar" and is maximised. True when it did so.
    bool restoreIfNotMaximised(const QString& name);
    // Whether a window shows maximised: minimised from maximised it keeps the maximised flag
    // but is not.
    static bool showsMaximised(const QWidget* w);

private:
    // The instance on screen after the open test, or nullptr when a new showing is due.
    QWidget* alreadyOnScreen(const QString& name);

    QHash<QString, Factory> factories_;
    QHash<QString, QPointer<QWidget>> instances_;
};

// The process's registry.
WindowRegistry& windowRegistry();

// Closes every window on screen but `keep`, each as its own close box does (it may save or
// ask first), the windows those closes open among them. False as soon as one refuses to close;
// the others then stay as they are.
bool closeEveryOtherWindow(QWidget* keep);

class QAbstractButton;
// A button that opens a window of a later part of the program: enabled when that window is
// registered; until then disabled, its tooltip naming the function not available yet.
void offerWindow(QAbstractButton* button, const QString& window, const QString& function);
// The same for a function of a later part that is not a window: enabled when `available`.
void offerFunction(QAbstractButton* button, bool available, const QString& function);
