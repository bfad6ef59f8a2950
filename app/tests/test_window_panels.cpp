// Every panel a registered window opens at run time, opened as a person opens it: each command
// of the window (a button, the tab of a page) pressed with the mouse, the event loop turning
// between the press and the release, then each command of what a press opened (a panel, a
// page) in turn. With each panel open the window still fits the screen, its commands in view,
// and every control of the panel lies whole in the panel's visible part inside the window.
// Each window starts from the same rows in every table. Nothing leaves the test's folders: the
// desktop opener, the web services and the mail servers are stood in for, questions are
// answered "no" and any dialog or window a press opens is closed.
#include "app/tests/press_near_edges.h"
#include "app/tests/registered_windows.h"
#include "app/tests/seeded_windows.h"
#include "platform/core/app_settings.h"
#include "platform/core/child_process.h"
#include "testsupport/panel_pixels.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"
#include "ui/floating_panel.h"
#include "ui/guarded_application.h"
#include "ui/message_recorder.h"
#include "ui/window_fit.h"
#include "ui/window_registry.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <optional>

namespace windowpanels {
// The ctest entry runs this under the program's own application object, so that what escapes
// a press is shown as the program shows it rather than ending the run.
const kqtest::ApplicationRegistrar guardedApplication("guarded", [](int& argc, char** argv) {
    return std::make_unique<GuardedApplication>(argc, argv);
});

// Stands in for the desktop's handlers of links (a mail, a web page, a file).
class UrlSink : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened << url; }

public:
    QList<QUrl> opened;
};

QString nameOf(const QWidget* w)
{
    const QString n = w->objectName();
    if (!n.isEmpty())
        return n;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return QLatin1Char('"') + b->text() + QLatin1Char('"');
    return QString::fromLatin1(w->metaObject()->className());
}

// What a person presses: a push or tool button in view and enabled, or the tab of a page not
// shown, each under a key that finds it again in a window made anew (its name, caption and
// place among the commands of that name).
struct Command {
    QWidget* target = nullptr;
    QPoint at;
    QString shown;
};

QList<std::pair<QString, Command>> commandsOf(QWidget* window)
{
    QList<std::pair<QString, Command>> out;
    QHash<QString, int> seen;
    const auto add = [&](const QString& base, const Command& c) {
        out.append({base + u'#' + QString::number(seen[base]++), c});
    };
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b))
            continue;
        if (b->window() == window && b->isVisible() && b->isEnabled() && !b->objectName().startsWith(QLatin1String("qt_")))
            add(nameOf(b) + u'|' + b->text(), {b, b->rect().center(), QStringLiteral("%1 \"%2\"").arg(nameOf(b), b->text())});
    }
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (bar->window() != window || !bar->isVisible() || !bar->isEnabled())
            continue;
        const QString owner = nameOf(bar->parentWidget() ? bar->parentWidget() : bar);
        for (int i = 0; i < bar->count(); ++i)
            if (i != bar->currentIndex() && bar->isTabEnabled(i) && bar->isTabVisible(i))
                add(QStringLiteral("aba %1|%2").arg(owner, bar->tabText(i)),
                    {bar, bar->tabRect(i).center(), QStringLiteral("aba \"%1\"").arg(bar->tabText(i))});
    }
    return out;
}

QStringList commandKeys(QWidget* window)
{
    QStringList keys;
    for (const auto& [key, c] : commandsOf(window))
        keys << key;
    return keys;
}

std::optional<Command> findCommand(QWidget* window, const QString& key)
{
    for (const auto& [k, c] : commandsOf(window))
        if (k == key)
            return c;
    return std::nullopt;
}

// The containers shown in the window now: what a press that opens a panel adds to.
QSet<QWidget*> shownContainers(QWidget* window)
{
    QSet<QWidget*> out;
    for (QWidget* c : window->findChildren<QWidget*>())
        if (!c->isWindow() && c->isVisible() && !qobject_cast<QAbstractButton*>(c))
            out.insert(c);
    return out;
}

// The panels among what a press showed: the outermost named containers (a page turned in a
// page stack counts as the page's own showing, which the fit test covers).
QList<QWidget*> newPanels(QWidget* window, const QSet<QWidget*>& before)
{
    QList<QWidget*> out;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (c->isWindow() || !c->isVisible() || before.contains(c) || c->objectName().isEmpty()
            || c->objectName().startsWith(QLatin1String("qt_")) || !c->parentWidget()
            || (c->parentWidget() != window && !before.contains(c->parentWidget())) || qobject_cast<QStackedWidget*>(c->parentWidget())
            || qobject_cast<QAbstractButton*>(c))
            continue;
        if (!c->findChildren<QWidget*>().isEmpty()) // a container, not a single control shown
            out << c;
    }
    return out;
}

// The innermost visible widgets that ask for more width than `most`: what makes a window wider
// than the screen.
QStringList widest(QWidget* window, int most)
{
    const auto least = [](const QWidget* w) { return w->minimumSizeHint().expandedTo(w->minimumSize()).width(); };
    QStringList out;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->isVisible() || least(c) <= most)
            continue;
        bool inner = true;
        for (QWidget* k : c->findChildren<QWidget*>())
            if (k->isVisible() && least(k) > most)
                inner = false;
        if (inner) {
            out << QStringLiteral("%1 %2 (%3)").arg(QString::fromLatin1(c->metaObject()->className()), nameOf(c)).arg(least(c));
            for (QWidget* k : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (k->isVisible() && least(k) > 250)
                    out << QStringLiteral("  %1 %2 (%3)").arg(QString::fromLatin1(k->metaObject()->className()), nameOf(k)).arg(least(k));
        }
    }
    return out;
}

QList<QWidget*> shownWindows()
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out << w;
    return out;
}

void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
} // namespace windowpanels
using namespace windowpanels;
using namespace seededwindows;

class TestWindowPanels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QByteArray asked = qgetenv("KQ_TEST_SCREEN");
        if (asked.isEmpty())
            QSKIP("run through ctest, which sets KQ_TEST_SCREEN (the screen size under test)");
        TestDb& db = windows_.start();
        const QStringList refused = seedEveryTable(db);
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
        // each window starts from these rows, whatever the presses before it stored or deleted
        db.close();
        for (DbId id : {DbId::Main, DbId::Trans, DbId::Local})
            QVERIFY(QFile::copy(db.file(id), seeded(id)));
        db.reopen();
        // what a press writes to a folder of its own lands in the test's folder
        cwd_ = QDir::currentPath();
        QDir::setCurrent(windows_.db().root());
        ChildProcess::setDesktopOpener(QStringLiteral("/bin/true"));
        // the web services and mail servers a press may reach are a closed port here
        for (const char* key : {"cnpj/serviceA", "cnpj/serviceB"})
            AppSettings::setValue(QString::fromLatin1(key), QStringLiteral("https://127.0.0.1:1"));
        for (const char* key : {"mail/gmailSmtp", "mail/yahooSmtp", "mail/hotmailSmtp"})
            AppSettings::setValue(QString::fromLatin1(key), QStringLiteral("127.0.0.1"));
        for (const char* scheme : {"file", "mailto", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls_, "open");
    }
    void cleanupTestCase()
    {
        for (const char* scheme : {"file", "mailto", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        ChildProcess::setDesktopOpener(QString());
        QDir::setCurrent(cwd_);
        windows_.stop();
    }
    void init()
    {
        TestDb& db = windows_.db();
        db.close();
        for (DbId id : {DbId::Main, DbId::Trans, DbId::Local})
            QVERIFY(QFile::remove(db.file(id)) && QFile::copy(seeded(id), db.file(id)));
        db.reopen();
        windows_.beforeRow();
    }
    void cleanup() { windows_.afterRow(); }

    void everyPanelOpensWhole_data();
    void everyPanelOpensWhole();

private:
    QString seeded(DbId id) { return seeded_.filePath(QFileInfo(windows_.db().file(id)).fileName()); }
    RegisteredWindows windows_;
    QTemporaryDir seeded_;
    UrlSink urls_;
    QString cwd_;
};

namespace windowpanels {
// One registered window, opened afresh whenever a press changed what it shows.
class WindowUnderTest {
public:
    explicit WindowUnderTest(QString name) : name_(std::move(name)) {}
    ~WindowUnderTest() { close(); }

    // The window open as it first shows and takes the focus; nullptr when it does not open.
    QWidget* fresh()
    {
        close();
        try {
            window_ = windowRegistry().open(name_);
        } catch (const std::exception& e) {
            why_ = QString::fromUtf8(e.what());
            return nullptr;
        }
        if (!window_)
            return nullptr;
        handOver(window_);
        window_->show();
        window_->activateWindow();
        settle();
        return window_;
    }
    QWidget* window() const { return window_; }
    QString why() const { return why_; }
    void close()
    {
        if (window_)
            delete window_.data();
        settle();
    }

private:
    QString name_;
    QString why_;
    QPointer<QWidget> window_;
};

// How a state of the window is reached: opened, then these commands pressed.
using Path = QStringList;

// The page each visible page control shows.
QHash<QWidget*, int> pagesShown(QWidget* window)
{
    QHash<QWidget*, int> out;
    for (QTabWidget* t : window->findChildren<QTabWidget*>())
        if (t->isVisible())
            out.insert(t, t->currentIndex());
    for (QStackedWidget* t : window->findChildren<QStackedWidget*>())
        if (t->isVisible() && !qobject_cast<QTabWidget*>(t->parentWidget()))
            out.insert(t, t->currentIndex());
    return out;
}

bool turned(QWidget* window, const QHash<QWidget*, int>& before)
{
    const QHash<QWidget*, int> now = pagesShown(window);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (now.contains(it.key()) && now.value(it.key()) != it.value())
            return true;
    return false;
}

// A control of an open panel cut off by the panel's edges or by what holds the panel (a page
// scrolled, the window's edge): the panel is not whole where it stands.
QStringList cutControls(QWidget* panel, const QString& what)
{
    QStringList out;
    const QRect seen = FloatingPanel::visiblePart(panel);
    for (QWidget* c : panel->findChildren<QWidget*>()) {
        if (!c->isVisible() || c->isWindow() || !c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            continue; // the controls themselves, not what lays them out
        bool scrolled = false; // a list's own rows scroll inside it
        for (QWidget* a = c->parentWidget(); a && a != panel; a = a->parentWidget())
            scrolled = scrolled || qobject_cast<QAbstractScrollArea*>(a);
        if (scrolled)
            continue;
        const QRect r(c->mapTo(panel, QPoint(0, 0)), c->size());
        if (!r.isEmpty() && !seen.contains(r))
            out << QStringLiteral("%1 → %2: %3 fora da parte visível do painel (%4,%5 %6x%7 de %8,%9 %10x%11)")
                       .arg(what, nameOf(panel), nameOf(c))
                       .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                       .arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height());
    }
    return out;
}

// The first control of `panel` that Tab reaches.
QWidget* firstInPanel(QWidget* panel)
{
    QWidget* w = panel;
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == panel)
            return nullptr;
        if (panel->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

// Enter (Tab over a push button, which Enter would press) or Tab on the focused control of an
// open panel, from its first control on while the focus stays in the panel: where it rests on a
// look-up button, the digits typed next would go nowhere.
QStringList lookupFocusIn(QWidget* panel, int key, const QString& what)
{
    QWidget* first = firstInPanel(panel);
    if (!first)
        return {};
    first->setFocus(Qt::TabFocusReason);
    settle();
    const QPointer<QWidget> guard(panel);
    QHash<QWidget*, int> visits;
    const QString keyName = key == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("Enter");
    for (int step = 0; step < 60 && guard && guard->isVisible(); ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !panel->isAncestorOf(focus) || ++visits[focus] > 1)
            break;
        QPointer<QWidget> before(focus);
        const bool onButton = qobject_cast<QAbstractButton*>(focus);
        QTest::keyClick(focus, Qt::Key(key == Qt::Key_Return && onButton ? Qt::Key_Tab : key));
        settle();
        QWidget* now = QApplication::focusWidget();
        if (now && kqtest::isLookupButton(now))
            return {QStringLiteral("%1 → %2: %3 em %4 pára no botão de consulta %5")
                        .arg(what, nameOf(panel), keyName, before ? nameOf(before) : QStringLiteral("?"), nameOf(now))};
        if (now == before)
            break; // a memo's new line, a grid's row, a check holding it
    }
    return {};
}

// Presses every command of a registered window as a person does, on each page it turns to,
// and each command of what a press opened (a panel, a page), down to kDepth presses; checks
// the window with each panel open.
class PanelWalk {
public:
    static constexpr int kDepth = 3;

    PanelWalk(const QString& name, MessageRecorder& rec) : under_(name), name_(name), rec_(rec)
    {
        // A dialog, a menu or another window a press opens is closed on the closer's next turn
        // after it showed (never while it is still showing: a dialog hidden before its own loop
        // started would wait for ever), every one of them, the one in front last: a window that
        // opens a look-up as it takes the focus back would open it again as soon as the
        // look-up closed.
        earlier_ = shownWindows();
        QObject::connect(&closer_, &QTimer::timeout, [this] { closeWhatOpened(); });
        closer_.start(20);
    }
    ~PanelWalk()
    {
        closer_.stop();
        under_.close();
    }

    // False when the window does not open.
    bool run()
    {
        if (!under_.fresh())
            return false;
        dirty_ = false;
        const QStringList keys = commandKeys(under_.window());
        pressNearEdges(under_.window(), QStringLiteral("ao abrir"));
        walk({}, keys, 1);
        return true;
    }
    QString why() const { return under_.why(); }

    QStringList problems;
    int pressed = 0, panels = 0;

private:
    bool reach(const Path& path)
    {
        QWidget* w = under_.fresh();
        for (const QString& key : path) {
            const std::optional<Command> c = w ? findCommand(w, key) : std::nullopt;
            if (!c)
                return false;
            kqtest::pressAndRelease(c->target, c->at);
            settle();
            w = under_.window();
        }
        dirty_ = false;
        return under_.window() != nullptr;
    }

    void walk(const Path& base, const QStringList& keys, int depth)
    {
        const bool trace = qEnvironmentVariableIsSet("KQ_TRACE_PRESSES");
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        for (const QString& key : keys) {
            // each command once, in the first state it shows in
            if (done_.contains(key))
                continue;
            if ((dirty_ || !under_.window()) && !reach(base))
                return;
            QWidget* w = under_.window();
            const std::optional<Command> c = findCommand(w, key);
            if (!c)
                continue;
            const QSet<QWidget*> before = shownContainers(w);
            const QHash<QWidget*, int> pagesBefore = pagesShown(w);
            const QStringList keysBefore = commandKeys(w);
            const QSize sizeBefore = w->frameGeometry().size();
            const qsizetype topLevelsBefore = QApplication::topLevelWidgets().size();
            QStringList steps;
            for (const QString& k : base)
                steps << k.section(u'#', 0, 0).replace(u'|', u' ');
            steps << c->shown;
            const QString what = steps.join(QStringLiteral(" → "));
            ++pressed;
            done_.insert(key);
            if (trace)
                qInfo("%s: %s", qPrintable(name_), qPrintable(what));
            kqtest::pressAndRelease(c->target, c->at);
            settle();
            if (!under_.window()) {
                dirty_ = true;
                continue;
            }
            if (QApplication::topLevelWidgets().size() != topLevelsBefore)
                dirty_ = true;
            const QList<QWidget*> opened = newPanels(w, before);
            const bool pageTurned = turned(w, pagesBefore);
            if (trace) {
                qInfo("   painéis %d, página %s; mensagens %s", int(opened.size()), pageTurned ? "virada" : "a mesma",
                      qPrintable(rec_.texts().join(u'|').left(300)));
                rec_.clear();
            }
            if (!opened.isEmpty() || pageTurned || shownContainers(w) != before)
                dirty_ = true;
            for (QWidget* panel : opened)
                check(w, panel, what, sizeBefore, free);
            QStringList fresh;
            if (depth < kDepth && (pageTurned || !opened.isEmpty()))
                for (const QString& k : commandKeys(w))
                    if (!keysBefore.contains(k) && !done_.contains(k))
                        fresh << k;
            // the presses and keys move the focus and may run what a field's Enter runs: last,
            // the window made anew for what comes next
            pressNearEdges(w, what);
            for (const QPointer<QWidget> panel : QList<QPointer<QWidget>>(opened.cbegin(), opened.cend()))
                for (const int k : {int(Qt::Key_Return), int(Qt::Key_Tab)})
                    if (panel && panel->isVisible() && under_.window()) {
                        problems << lookupFocusIn(panel, k, what);
                        dirty_ = true;
                    }
            if (!under_.window())
                continue;
            if (!fresh.isEmpty()) {
                Path next = base;
                next << key;
                dirty_ = true;
                walk(next, fresh, depth + 1);
                dirty_ = true;
            }
        }
    }

    void check(QWidget* w, QWidget* panel, const QString& what, QSize sizeBefore, const QRect& free)
    {
        ++panels;
        if (!FloatingPanel::heldByLayout(panel) && !FloatingPanel::isFloating(panel))
            problems << QStringLiteral("%1 → %2: aberto à parte do abridor de painéis").arg(what, nameOf(panel));
        QStringList found = WindowFit::problems(w, free);
        if (FloatingPanel::isFloating(panel)) {
            found << cutControls(panel, what);
            if (const int through = kqtest::pixelsShownThrough(panel))
                problems << QStringLiteral("%1 → %2: %3 pixels dos controles atrás do painel aparecem através dele")
                                .arg(what, nameOf(panel))
                                .arg(through);
        }
        for (const QString& p : found)
            problems << QStringLiteral("%1 → %2: %3").arg(what, nameOf(panel), p);
        if (found.isEmpty())
            return;
        problems << QStringLiteral("   %1 em %2 (%3), janela antes %4x%5")
                        .arg(nameOf(panel), nameOf(panel->parentWidget()),
                             FloatingPanel::heldByLayout(panel) ? QStringLiteral("no leiaute") : QStringLiteral("solto"))
                        .arg(sizeBefore.width())
                        .arg(sizeBefore.height());
        if (w->minimumSizeHint().expandedTo(w->minimumSize()).width() > free.width())
            problems << QStringLiteral("   largos: ") + widest(w, free.width()).join(QStringLiteral(", "));
    }

    // The scroll areas of the window as it shows now, each with the pages it shows once.
    void pressNearEdges(QWidget* w, const QString& what)
    {
        const auto unseen = [this](QScrollArea* area) {
            QString key = nameOf(area->parentWidget() ? area->parentWidget() : area) + u'/' + nameOf(area);
            for (QTabWidget* t : area->findChildren<QTabWidget*>())
                if (t->isVisible())
                    key += u'|' + QString::number(t->currentIndex());
            if (areasPressed_.contains(key))
                return false;
            areasPressed_.insert(key);
            dirty_ = true;
            return true;
        };
        problems << kqtest::pressesAndWheel(w, what, rec_, unseen);
    }

    void closeWhatOpened()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        const auto opened = [this](QWidget* t) { return t && t != under_.window() && !earlier_.contains(t); };
        const auto shut = [](QWidget* t) {
            const QPointer<QWidget> g(t);
            if (auto* d = qobject_cast<QDialog*>(t)) {
                d->setVisible(true); // a dialog hidden while it showed still waits in its loop
                d->reject();
            } else {
                t->close();
            }
            if (g && g->isVisible())
                g->hide();
        };
        const QPointer<QWidget> front = QApplication::activeModalWidget();
        QList<QPointer<QWidget>> due, now;
        for (QWidget* t : shownWindows())
            if (opened(t))
                (seen_.contains(t) ? due : now) << t;
        if (front && opened(front) && !front->isVisible())
            due << front.data();
        seen_ = now + due;
        if (!due.isEmpty())
            dirty_ = true;
        for (const QPointer<QWidget>& t : due)
            if (t && t != front)
                shut(t);
        if (front && due.contains(front))
            shut(front);
    }

    WindowUnderTest under_;
    QString name_;
    MessageRecorder& rec_;
    QTimer closer_;
    QList<QWidget*> earlier_;
    QList<QPointer<QWidget>> seen_;
    QSet<QString> done_;
    QSet<QString> areasPressed_;
    bool dirty_ = true;
};
} // namespace windowpanels

void TestWindowPanels::everyPanelOpensWhole_data() { RegisteredWindows::addRows(); }

void TestWindowPanels::everyPanelOpensWhole()
{
    QFETCH(QString, name);
    MessageRecorder rec;
    QElapsedTimer clock;
    clock.start();
    PanelWalk walk(name, rec);
    if (!walk.run())
        QFAIL(qPrintable(QStringLiteral("%1 não abre: %2").arg(name, walk.why())));
    qInfo("%s: %d comandos, %d painéis, %lld ms", qPrintable(name), walk.pressed, walk.panels, clock.elapsed());
    QVERIFY2(walk.problems.isEmpty(), qPrintable(walk.problems.join(u'\n')));
}

KQ_REGISTER_TEST(TestWindowPanels, "test_window_panels");
#include "test_window_panels.moc"
