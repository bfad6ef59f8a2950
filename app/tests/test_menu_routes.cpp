// The main window's menu with the program's own windows: every window a route opens takes
// typed keys, and so does a window it opens in turn without waiting while it is up modally;
// the finance menu's entry window works beside the menu, which Esc closes.
#include "app/menu_table.h"
#include "app/register_all.h"
#include "app/tests/app_fixture.h"
#include "finance/payables/account_chart.h"
#include "finance/payables/finance_menu_135.h"
#include "finance/payables/financial_entry_133.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace menuroutes {
// Counts the key presses that reach any widget of one window.
class KeyCount : public QObject {
public:
    explicit KeyCount(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~KeyCount() override { qApp->removeEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && o->isWidgetType() && static_cast<QWidget*>(o)->window() == window_)
            ++presses;
        return false;
    }

private:
    QPointer<QWidget> window_;
};

// A key typed on the window as the window system delivers it, modality included.
bool takesKeys(QWidget* w)
{
    if (!w || !w->windowHandle())
        return false;
    KeyCount count(w);
    QTest::keyClick(w->windowHandle(), Qt::Key_Shift);
    return count.presses > 0;
}

// What a route window opens without waiting.
class OnwardWindow : public StyledWindow {
public:
    OnwardWindow()
    {
        auto* f = new QLineEdit(this);
        f->setObjectName(QStringLiteral("Campo"));
        resize(300, 100);
        StyleFormOnCreate([] { WindowStyle s; s.scaleToScreen = false; return s; }());
    }
};

void press(QWidget* w)
{
    QTest::mousePress(w, Qt::LeftButton);
    QTest::qWait(20);
    QTest::mouseRelease(w, Qt::LeftButton);
}
} // namespace menuroutes
using namespace menuroutes;

class TestMenuRoutes : public FreshDatabaseTest {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        windowRegistry().registerWindow<OnwardWindow>(QStringLiteral("KqOnward"));
    }
    void cleanupTestCase() { windowRegistry().unregisterFactory(QStringLiteral("KqOnward")); }

    void everyRouteTakesKeys_data();
    void everyRouteTakesKeys();
    void entryWindowWorksBesideTheFinanceMenu();

private:
    void prepare(TestDb& db) override
    {
        DMTab = &db.dm();
        seedCustomer(db, 1, QStringLiteral("UM"));
        seedAgency(db, 1, QStringLiteral("11.222.333/0001-81"));
        ReopenAgencyRecord(db.dm(), session());
        Secrets::MailPasswordStore::install(&passwords_);
    }
    void finish() override
    {
        Secrets::MailPasswordStore::install(nullptr);
        DMTab = nullptr;
    }
    Secrets::MemoryMailPasswordStore passwords_;
};

void TestMenuRoutes::everyRouteTakesKeys_data()
{
    QTest::addColumn<QByteArray>("handler");
    for (const MenuEntry& e : menuEntries())
        if (e.shown != MenuShow::None && *e.window && windowRegistry().isAvailable(QString::fromLatin1(e.window)))
            QTest::newRow(e.handler) << QByteArray(e.handler);
}

void TestMenuRoutes::everyRouteTakesKeys()
{
    QFETCH(QByteArray, handler);
    const MenuEntry* e = findMenuEntry(handler.constData());
    QVERIFY(e);
    const QString name = QString::fromLatin1(e->window);
    MessageRecorder rec;
    MenuRig rig(*db_, &windowRegistry()); // the program's own windows
    rig.list.LoadCustomerList();

    QStringList problems;
    bool reached = false;
    // Runs once the route's window is up (inside its modal loop for a modal one); questions a
    // window asks on opening are closed, the route's window last.
    QTimer closer, check;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != windowRegistry().instance(name))
            modal->close();
    });
    closer.start(20);
    QObject::connect(&check, &QTimer::timeout, [&] {
        QWidget* w = windowRegistry().instance(name);
        QWidget* modal = QApplication::activeModalWidget();
        if (reached || !w || !w->isVisible() || (modal && modal != w))
            return;
        reached = true;
        if (!takesKeys(w))
            problems << name + QStringLiteral(" não recebe teclas");
        QWidget* onward = windowRegistry().showModeless(QStringLiteral("KqOnward"));
        if (!takesKeys(onward))
            problems << QStringLiteral("a janela que %1 abre sem esperar não recebe teclas").arg(name);
        if (onward)
            onward->close();
        w->close();
    });
    check.start(20);
    rig.dispatcher.run(*e);
    QTRY_VERIFY2_WITH_TIMEOUT(reached, qPrintable(name + QStringLiteral(" não abriu: ") + rec.texts().join(u'|')), 5000);
    check.stop();
    closer.stop();
    if (QWidget* w = windowRegistry().instance(name))
        delete w;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// Opções > "Contas pagar/receber" > "Lançamentos": the entry window takes what is typed while
// the menu stays up; Esc on the menu closes it and leaves the entry window open.
void TestMenuRoutes::entryWindowWorksBesideTheFinanceMenu()
{
    MessageRecorder rec;
    MenuRig rig(*db_, &windowRegistry()); // the program's own windows
    rig.list.LoadCustomerList();

    QString typed;
    bool menuClosed = false, entryOpenAfter = false, entryTookKeys = false;
    const auto steps = [&] {
        auto* menu = windowRegistry().instanceAs<TRepForDet135>(QStringLiteral("TRepForDet135"));
        QVERIFY(menu && menu->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(menu));
        press(menu->SpeedButton2);
        auto* entry = windowRegistry().instanceAs<TRepForDet133>(QStringLiteral("TRepForDet133"));
        QVERIFY(entry && entry->isVisible());
        entryTookKeys = takesKeys(entry);
        QVERIFY(QTest::qWaitForWindowActive(entry));
        press(entry->Titulo);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ALUGUEL"));
        typed = entry->Titulo->text();
        // back to the menu, and Esc there
        menu->activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), menu->windowHandle());
        QCOMPARE(QApplication::focusWidget()->window(), menu);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::qWait(20);
        menuClosed = !menu->isVisible();
    };
    QTimer::singleShot(0, [&] {
        steps();
        if (QWidget* menu = windowRegistry().instance(QStringLiteral("TRepForDet135")))
            menu->close(); // a failed step leaves no modal loop behind
    });
    rig.dispatcher.run("CaoPagRecClick");
    QVERIFY(entryTookKeys);
    QCOMPARE(typed, QStringLiteral("ALUGUEL"));
    QVERIFY(menuClosed);
    QCOMPARE(windowRegistry().instance(QStringLiteral("TRepForDet135")), nullptr);
    auto* entry = windowRegistry().instanceAs<TRepForDet133>(QStringLiteral("TRepForDet133"));
    entryOpenAfter = entry && entry->isVisible();
    QVERIFY(entryOpenAfter);
    QVERIFY(takesKeys(entry));
    delete entry;
}

KQ_REGISTER_TEST(TestMenuRoutes, "test_menu_routes");
#include "test_menu_routes.moc"
