/*
 * Exercises a WindowRegistry that makes windows by name on demand, hands back the same one while
 * it lives and forgets it once it closes. Before each test init gives a fresh registry with a
 * counting factory, and cleanup deletes the windows left over and restores the session. The count
 * tells a reused window from a new one, while MessageRecorder shows which messages were raised.
 * The modal tests act on the window from a timer, because showModal returns only after the window
 * has closed.
 */
#include "data/session.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/styled_window.h"
#include "ui/window_registry.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {
class RegionWindow : public StyledWindow {
    Q_OBJECT
public:
    RegionWindow()
    {
        setWindowTitle(QStringLiteral("Cadastro de região - 014"));
        (new QVBoxLayout(this))->addWidget(new QLineEdit(this));
        StyleFormOnCreate();
    }
    // Set by a test between creation and showing, to prove that the window shown is the very one
    // that was prepared.
    int Todas = 0;
};
}

class WindowRegistryTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createsOnDemandOnce();
    void secondShowOfAWindowNotMaximised_data();
    void secondShowOfAWindowNotMaximised();
    void maximisedWindowComesToFront();
    void modalReturnsAfterClose();
    void modalPlainWidget();
    void closingClearsTheReference();

private:
    WindowRegistry reg_;
    int made_ = 0;
    Session saved_;
};

void WindowRegistryTest::init()
{
    // The session is shared by the whole program, so it is copied before the change below and put
    // back in cleanup.
    saved_ = session();
    session().TelExp = 0; // open in normal state
    // Qt Test runs all the test functions on one object, so without this the factories of one test
    // would remain for the next.
    reg_ = WindowRegistry();
    made_ = 0;
    reg_.registerFactory(QStringLiteral("TRepForDet014"), [this] {
        ++made_;
        return new RegionWindow;
    });
}

void WindowRegistryTest::cleanup()
{
    // A name never registered or already closed gives null and is skipped. A test that registers
    // another name must add it here, or its window outlives the test.
    for (const char* name : {"TRepForDet014", "Plain"})
        if (QWidget* w = reg_.instance(QString::fromLatin1(name)))
            delete w;
    session() = saved_;
}

void WindowRegistryTest::createsOnDemandOnce()
{
    QVERIFY(reg_.isAvailable(QStringLiteral("TRepForDet014")));
    // Being available means having a factory, not a window: the known name is available while its
    // instance is still null and the count is 0.
    QVERIFY(!reg_.isAvailable(QStringLiteral("TRepForDet999")));
    QVERIFY(!reg_.instance(QStringLiteral("TRepForDet014")));
    QCOMPARE(made_, 0);

    QWidget* w = reg_.open(QStringLiteral("TRepForDet014"));
    QVERIFY(w);
    // open only creates the window, which leaves the caller time to set fields before it is shown.
    QVERIFY(!w->isVisible());
    QCOMPARE(reg_.open(QStringLiteral("TRepForDet014")), w);
    QCOMPARE(reg_.instanceAs<RegionWindow>(QStringLiteral("TRepForDet014")), w);
    QCOMPARE(made_, 1);
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));

    // Fields set between creation and showing count; showing it does not make another.
    MessageRecorder rec;
    reg_.instanceAs<RegionWindow>(QStringLiteral("TRepForDet014"))->Todas = 1;
    int prepared = 0;
    QCOMPARE(reg_.showModeless(QStringLiteral("TRepForDet014"), [&](QWidget*) { ++prepared; }), w);
    QVERIFY(w->isVisible());
    QCOMPARE(prepared, 1);
    QCOMPARE(made_, 1);
    QCOMPARE(static_cast<RegionWindow*>(w)->Todas, 1);
    QVERIFY(rec.entries().isEmpty());

    // Must come before the call that warns. It also makes the warning compulsory, as Qt Test fails
    // the function if the message does not arrive.
    QTest::ignoreMessage(QtWarningMsg, "WindowRegistry: no window named TRepForDet999");
    QVERIFY(!reg_.showModeless(QStringLiteral("TRepForDet999")));
}

void WindowRegistryTest::secondShowOfAWindowNotMaximised_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("modal");
    QTest::newRow("normal, modeless entry") << false << false;
    QTest::newRow("minimised, modeless entry") << true << false;
    QTest::newRow("minimised, modal entry") << true << true;
}

void WindowRegistryTest::secondShowOfAWindowNotMaximised()
{
    QFETCH(bool, minimised);
    QFETCH(bool, modal);
    MessageRecorder rec;
    QWidget* w = reg_.showModeless(QStringLiteral("TRepForDet014"));
    QVERIFY(QTest::qWaitForWindowExposed(w));
    if (minimised) {
        w->showMinimized();
        // Makes sure the starting state was really reached; otherwise the minimised rows would
        // repeat the normal one.
        QVERIFY(w->isMinimized());
    }

    // For a window already open the modal entry returns -1 at once instead of waiting for it to
    // close, and no timer is needed here.
    if (modal)
        QCOMPARE(reg_.showModal(QStringLiteral("TRepForDet014")), -1);
    else
        QCOMPARE(reg_.showModeless(QStringLiteral("TRepForDet014")), w);

    // All three rows expect this one message and a maximised window afterwards, even the row where
    // the window was in normal state and not minimised.
    QCOMPARE(rec.texts(Messages::Window::Message),
             QStringList{QStringLiteral("Está minimizado - vou restaruar")});
    QVERIFY(w->isMaximized());
    QVERIFY(!w->isMinimized());
    QCOMPARE(made_, 1);
}

void WindowRegistryTest::maximisedWindowComesToFront()
{
    MessageRecorder rec;
    QWidget* w = reg_.showModeless(QStringLiteral("TRepForDet014"));
    w->showMaximized();
    QCOMPARE(reg_.showModeless(QStringLiteral("TRepForDet014")), w);
    // A window already maximised is the quiet case: same window, no message, state unchanged.
    QVERIFY(rec.entries().isEmpty());
    QCOMPARE(made_, 1);
    QVERIFY(w->isMaximized());
}

void WindowRegistryTest::modalReturnsAfterClose()
{
    bool wasModal = false;
    // Queued before showModal and run by its event loop. The state is only noted here and checked
    // after the return.
    QTimer::singleShot(0, this, [&] {
        auto* w = reg_.instanceAs<RegionWindow>(QStringLiteral("TRepForDet014"));
        QVERIFY(w);
        wasModal = w->isModal() && w->isVisible();
        // The code given to done must come back as the result of showModal, which is why an
        // unusual value such as 7 is used.
        w->done(7);
    });
    QCOMPARE(reg_.showModal(QStringLiteral("TRepForDet014")), 7);
    QVERIFY(wasModal);
    QVERIFY(!reg_.instance(QStringLiteral("TRepForDet014"))); // freed by its closing
}

void WindowRegistryTest::modalPlainWidget()
{
    // A bare QWidget has no done and no result code, so the registry has to make it modal itself,
    // notice its closing and return 0.
    reg_.registerFactory(QStringLiteral("Plain"), [] { return new QWidget; });
    bool wasModal = false;
    QTimer::singleShot(0, this, [&] {
        QWidget* w = reg_.instance(QStringLiteral("Plain"));
        QVERIFY(w);
        wasModal = w->isVisible() && w->windowModality() == Qt::ApplicationModal;
        w->close();
    });
    QCOMPARE(reg_.showModal(QStringLiteral("Plain")), 0);
    QVERIFY(wasModal);
    QVERIFY(!reg_.instance(QStringLiteral("Plain")));
}

void WindowRegistryTest::closingClearsTheReference()
{
    QPointer<QWidget> first = reg_.showModeless(QStringLiteral("TRepForDet014"));
    QVERIFY(first);
    first->close();
    // With WA_DeleteOnClose the window is deleted later from the event loop, not inside close. The
    // macro keeps processing events until the QPointer turns null or the time runs out.
    QTRY_VERIFY(first.isNull());
    QVERIFY(!reg_.instance(QStringLiteral("TRepForDet014")));

    // The next entry makes a new one.
    QWidget* second = reg_.showModeless(QStringLiteral("TRepForDet014"));
    QVERIFY(second);
    // One creation for each of the two windows. A count of 1 would mean that the closed window had
    // been handed out again.
    QCOMPARE(made_, 2);
    QCOMPARE(reg_.instance(QStringLiteral("TRepForDet014")), second);
}

KQ_REGISTER_TEST(WindowRegistryTest, "test_window_registry");
#include "test_window_registry.moc"
