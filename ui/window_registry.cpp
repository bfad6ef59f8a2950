#include "ui/window_registry.h"

#include "ui/messages.h"
#include "ui/window_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QWindow>

void WindowRegistry::registerFactory(const QString& name, Factory factory)
{
    factories_.insert(name, std::move(factory));
}

void WindowRegistry::unregisterFactory(const QString& name)
{
    factories_.remove(name);
}

bool WindowRegistry::isAvailable(const QString& name) const { return factories_.contains(name); }

QStringList WindowRegistry::names() const
{
    QStringList out = factories_.keys();
    out.sort();
    return out;
}

QWidget* WindowRegistry::instance(const QString& name) const
{
    return instances_.value(name).data();
}

QWidget* WindowRegistry::open(const QString& name)
{
    if (QWidget* w = instance(name))
        return w;
    const auto f = factories_.constFind(name);
    if (f == factories_.constEnd() || !*f) {
        qWarning("WindowRegistry: no window named %s", qPrintable(name));
        return nullptr;
    }
    QWidget* w = (*f)();
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    instances_.insert(name, w);
    return w;
}

bool WindowRegistry::showsMaximised(const QWidget* w)
{
    const Qt::WindowStates st = w->windowState();
    return (st & Qt::WindowMaximized) && !(st & Qt::WindowMinimized);
}

bool WindowRegistry::restoreIfNotMaximised(const QString& name)
{
    QWidget* w = instance(name);
    if (!w || !w->isVisible() || showsMaximised(w))
        return false;
    ShowMessageForm(QStringLiteral("Está minimizado - vou restaruar"));
    if (QWidget* still = instance(name)) // closed while the message was up
        still->setWindowState((still->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    return true;
}

QWidget* WindowRegistry::alreadyOnScreen(const QString& name)
{
    QWidget* w = instance(name);
    if (!w || !w->isVisible())
        return nullptr;
    restoreIfNotMaximised(name);
    w = instance(name);
    if (!w)
        return nullptr;
    w->raise();
    w->activateWindow();
    return w;
}

namespace {
// A window shown without waiting while a modal one is up (a menu window that opens the
// entry window) would be blocked by it, taking no key or click. It stays its own window,
// outliving the modal one, but counts as that one's transient child, which modality lets
// through.
void keepUsableOverModal(QWidget* w)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == w || modal->isAncestorOf(w))
        return;
    w->winId(); // the native window that takes the transient parent
    if (QWindow* own = w->windowHandle())
        if (QWindow* over = modal->window()->windowHandle())
            own->setTransientParent(over);
}
} // namespace

QWidget* WindowRegistry::showModeless(const QString& name, const Prepare& prepare)
{
    if (QWidget* w = alreadyOnScreen(name))
        return w;
    QWidget* w = open(name);
    if (!w)
        return nullptr;
    if (prepare)
        prepare(w);
    keepUsableOverModal(w);
    w->show();
    WindowPlacement::keepInside(w); // placed as it showed; a prepare that moved it after is undone
    return w;
}

int WindowRegistry::showModal(const QString& name, const Prepare& prepare)
{
    if (alreadyOnScreen(name))
        return -1;
    QWidget* w = open(name);
    if (!w)
        return -1;
    if (prepare)
        prepare(w);
    if (auto* dialog = qobject_cast<QDialog*>(w))
        return dialog->exec();

    // A plain widget: application-modal until it closes.
    QEventLoop loop;
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    loop.exec(QEventLoop::DialogExec);
    return 0;
}

WindowRegistry& windowRegistry()
{
    static WindowRegistry registry;
    return registry;
}

bool closeEveryOtherWindow(QWidget* keep)
{
    // a close may open another window (a report it leaves behind, a question): a few rounds
    for (int round = 0; round < 8; ++round) {
        QList<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != keep && w->isVisible() && w->windowType() != Qt::ToolTip)
                open << w;
        if (open.isEmpty())
            return true;
        for (const QPointer<QWidget>& w : open)
            if (w && w->isVisible() && !w->close())
                return false;
    }
    return true;
}

void offerWindow(QAbstractButton* button, const QString& window, const QString& function)
{
    offerFunction(button, windowRegistry().isAvailable(window), function);
}

void offerFunction(QAbstractButton* button, bool available, const QString& function)
{
    button->setEnabled(available);
    button->setToolTip(available ? QString() : QStringLiteral("%1: função ainda não disponível nesta versão").arg(function));
}
