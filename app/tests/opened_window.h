#pragma once
// A registered window opened as the program opens it (with what the program hands it first),
// shown and active; every modal window it opens is closed at once and named in modals().
#include "data/document_handover.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QMetaProperty>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

// What the program hands a window before showing it: the first customer, company, order and
// user, and for the entry windows a document titled `caption`.
inline void handOverFirstRows(QWidget* w, const QString& caption = QStringLiteral("Pedido: CLIENTE"))
{
    for (const char* p : {"Pedido", "CodRep", "CodCli", "CodCliTra", "CodCliFil", "Cod", "CodUsu"}) {
        const QMetaObject* m = w->metaObject();
        const int i = m->indexOfProperty(p);
        if (i >= 0 && m->property(i).isWritable())
            m->property(i).write(w, 1);
    }
    if (auto* entry = dynamic_cast<DocumentEntryWindow*>(w))
        entry->setHandOver({1, 1, 1, caption});
}

// How a test opens its window.
struct WindowOpening {
    bool handOver = true; // false: no record handed over
    QString caption = QStringLiteral("Pedido: CLIENTE");
    int turns = 1; // event-loop turns after showing, for what the window fills as it takes the focus
    std::function<bool(const QWidget*)> keepOpen; // modal windows the test meets itself
};

class OpenedWindow {
public:
    explicit OpenedWindow(WindowOpening how = {}) : how_(std::move(how))
    {
        QObject::connect(&closer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != window_.data() && !(how_.keepOpen && how_.keepOpen(modal))) {
                modals_ << (modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                                          : modal->objectName());
                modal->close();
            }
        });
        closer_.start(10);
    }
    ~OpenedWindow()
    {
        closer_.stop();
        delete window_.data();
    }
    OpenedWindow(const OpenedWindow&) = delete;
    OpenedWindow& operator=(const OpenedWindow&) = delete;

    // Empty when the window is open and active; otherwise why not.
    QString open(const QString& name)
    {
        QWidget* w = nullptr;
        try {
            w = windowRegistry().open(name);
        } catch (const std::exception& e) {
            return QStringLiteral("%1 não abre: %2").arg(name, QString::fromUtf8(e.what()));
        }
        if (!w)
            return QStringLiteral("%1 não abre").arg(name);
        window_ = w;
        if (how_.handOver)
            handOverFirstRows(w, how_.caption);
        w->show();
        w->activateWindow();
        for (int i = 0; i < how_.turns; ++i)
            QCoreApplication::processEvents();
        if (!window_)
            return QStringLiteral("%1 fechou ao abrir").arg(name);
        if (!QTest::qWaitForWindowActive(w))
            return QStringLiteral("%1 não fica ativa").arg(name);
        return {};
    }

    QWidget* window() const { return window_.data(); }
    const QStringList& modals() const { return modals_; }
    void clearModals() { modals_.clear(); }
    // From here on the test answers what the window asks.
    void stopClosingModals() { closer_.stop(); }

private:
    WindowOpening how_;
    QPointer<QWidget> window_;
    QTimer closer_;
    QStringList modals_;
};
