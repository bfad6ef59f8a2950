// Every registered window on the smallest office screen, on a fresh database: its fields walked
// by Enter (Tab over a push button, which Enter would press; a check box is left by Enter like
// a field) and by Tab, a key on the focused control and the event loop between, and every page
// of its page controls walked by Enter. After each key the control with the focus lies in the
// visible part of the window: shown, not scrolled out of its scroll area, not cut by any
// control it lies in; Enter never takes it to the page tabs, nor from a registry page past
// its save. A control the keys do not leave (a memo, a grid) is left by a click on the next
// control, as a hand leaves it. The walks never rest on a look-up button. A control in view
// near an edge of its scroll area, pressed as a hand presses it, stays where it was pressed;
// the wheel moves the view and it stays. Every caption whose "&" marks its Alt key reaches the
// field beside it.
#include "app/tests/opened_window.h"
#include "app/tests/press_near_edges.h"
#include "app/tests/registered_windows.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "testsupport/window_controls.h"
#include "ui/message_recorder.h"
#include "ui/registry_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace focusview {
constexpr int kMostSteps = 150;

QString controlName(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nenhum");
    QString n = w->objectName();
    if (n.isEmpty())
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            n = QLatin1Char('"') + b->text() + QLatin1Char('"');
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + n;
}

// Empty when `w` is wholly in the visible part of `window` (as much of it as the controls it
// lies in can show, where it is larger than one of them); otherwise what is hidden.
QString outOfSight(QWidget* w, QWidget* window)
{
    if (!w->isVisible())
        return QStringLiteral("oculto");
    const QRect full(w->mapTo(window, QPoint(0, 0)), w->size());
    QRect shown = full;
    QSize room = full.size();
    for (QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
        const QRect in(a->mapTo(window, QPoint(0, 0)), a->size());
        shown &= in;
        room = room.boundedTo(in.size());
        if (a == window)
            break;
    }
    if (shown.width() >= room.width() && shown.height() >= room.height())
        return {};
    return QStringLiteral("à vista %1x%2 de %3x%4 em (%5,%6)")
        .arg(shown.width())
        .arg(shown.height())
        .arg(full.width())
        .arg(full.height())
        .arg(full.x())
        .arg(full.y());
}

// A field shown that a click and Tab give the focus to; a check box only where `checkBoxes`
// (another button would run its command).
bool isClickedField(const QWidget* w, bool checkBoxes)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) && (w->focusPolicy() & Qt::TabFocus)
        && (!qobject_cast<const QAbstractButton*>(w) || (checkBoxes && qobject_cast<const QCheckBox*>(w)));
}

// The next field after `from` in the order Tab follows, for a click.
QWidget* nextByClick(QWidget* from, QWidget* window, bool checkBoxes = false)
{
    QWidget* w = from;
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (w->window() == window && !from->isAncestorOf(w) && isClickedField(w, checkBoxes))
            return w;
    }
    return nullptr;
}

// A click on `w` as a hand gives it; a list it drops down is closed with Enter.
void pressField(QWidget* w)
{
    kqtest::pressAndRelease(w, QPoint(qMin(4, w->width() / 2), w->height() / 2));
    QTest::qWait(10);
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, Qt::Key_Return);
        QTest::qWait(10);
    }
}

// The first field of `page` in the order Tab follows through its window.
QWidget* firstFieldOn(QWidget* page, QWidget* window)
{
    QWidget* w = window;
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == window)
            return nullptr;
        if (page->isAncestorOf(w) && isClickedField(w, true))
            return w;
    }
    return nullptr;
}
} // namespace focusview

class TestWindowFocusView : public RegisteredWindowsTest {
    Q_OBJECT
private slots:
    void focusStaysInView_data();
    void focusStaysInView();
    void enterOnEveryPage_data() { RegisteredWindows::addRows(); }
    void enterOnEveryPage();
    void savedCustomerNameInView();
    void pressAndWheelLeaveTheView_data() { RegisteredWindows::addRows(); }
    void pressAndWheelLeaveTheView();
    void captionsReachTheirFields_data() { RegisteredWindows::addRows(); }
    void captionsReachTheirFields();
};

void TestWindowFocusView::focusStaysInView_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    registerAllWindows();
    for (const QString& n : windowRegistry().names()) {
        QTest::newRow(qPrintable(n + QStringLiteral(" Enter"))) << n << int(Qt::Key_Return);
        QTest::newRow(qPrintable(n + QStringLiteral(" Tab"))) << n << int(Qt::Key_Tab);
    }
}

void TestWindowFocusView::focusStaysInView()
{
    using namespace focusview;
    QFETCH(QString, name);
    QFETCH(int, key);
    MessageRecorder rec;
    rec.fallback = Messages::Answer::Yes; // a new record where the window offers one
    OpenedWindow opened;
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    QWidget* w = opened.window();
    QPointer<QWidget> guard(w);
    QStringList wrong;
    QHash<QWidget*, int> visits;
    QPointer<QWidget> before;
    QTest::qWait(20); // what it lays out as it takes the focus
    for (int step = 0; step < kMostSteps && guard; ++step) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != w)
            break; // the walk has left the window (a command closed it, another took the focus)
        if (const QString why = outOfSight(focus, w); !why.isEmpty())
            wrong << QStringLiteral("%1 (depois de %2): %3").arg(controlName(focus), controlName(before), why);
        if (kqtest::isLookupButton(focus))
            wrong << QStringLiteral("%1 (depois de %2): botão de consulta").arg(controlName(focus), controlName(before));
        if (++visits[focus] > 2)
            break; // round the whole window
        before = focus;
        // Enter moves on from a check box as from any field; on another button it would press it
        const bool onButton = qobject_cast<QAbstractButton*>(focus) && !qobject_cast<QCheckBox*>(focus);
        const bool enter = key == Qt::Key_Return && !onButton;
        QTest::keyClick(focus, Qt::Key(enter ? key : Qt::Key_Tab));
        QTest::qWait(10);
        if (QWidget* now = QApplication::focusWidget(); enter && guard && now != focus && qobject_cast<QTabBar*>(now))
            wrong << QStringLiteral("Enter em %1 leva às abas").arg(controlName(focus));
        if (guard && QApplication::focusWidget() == focus) {
            // the key did not leave it (a memo's new line, a grid's row, a check holding it)
            QWidget* next = nextByClick(focus, w);
            if (!next)
                break;
            kqtest::pressAndRelease(next, QPoint(qMin(4, next->width() / 2), next->height() / 2));
            QTest::qWait(10);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// Every page of every page control: from its first field, a click as a hand gives it, Enter
// after Enter (over check boxes too) until the focus leaves the page or comes to a push button.
// Each focus lies in view; Enter never takes it to the page tabs, nor from a registry page to
// a push button other than the save shown (the delete button sat next in the Tab order).
void TestWindowFocusView::enterOnEveryPage()
{
    using namespace focusview;
    QFETCH(QString, name);
    MessageRecorder rec;
    rec.fallback = Messages::Answer::Yes;
    OpenedWindow opened;
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    QWidget* w = opened.window();
    const QPointer<QWidget> guard(w);
    QTest::qWait(20);
    auto* registry = qobject_cast<RegistryWindow*>(w);
    QList<QPointer<QTabWidget>> tabs;
    for (QTabWidget* t : w->findChildren<QTabWidget*>())
        tabs << t;
    QStringList wrong;
    for (const QPointer<QTabWidget>& t : tabs)
        for (int i = 0; guard && t && t->isVisible() && i < t->count(); ++i) {
            if (!t->isTabEnabled(i))
                continue;
            t->setCurrentIndex(i);
            QTest::qWait(10);
            QWidget* page = t ? t->widget(i) : nullptr;
            QWidget* first = page ? firstFieldOn(page, w) : nullptr;
            if (!first)
                continue; // nothing to type in on this page
            pressField(first);
            const QString at = QStringLiteral("aba \"%1\"").arg(t->tabText(i));
            QHash<QWidget*, int> visits;
            for (int step = 0; step < kMostSteps && guard && t; ++step) {
                QWidget* focus = QApplication::focusWidget();
                if (!focus || focus->window() != w || !page->isAncestorOf(focus) || ++visits[focus] > 1
                    || (qobject_cast<QAbstractButton*>(focus) && !qobject_cast<QCheckBox*>(focus)))
                    break;
                QTest::keyClick(focus, Qt::Key_Return);
                QTest::qWait(10);
                if (!guard)
                    break;
                QWidget* now = QApplication::focusWidget();
                if (now && now != focus && now->window() == w) {
                    if (qobject_cast<QTabBar*>(now))
                        wrong << QStringLiteral("%1: Enter em %2 leva às abas").arg(at, controlName(focus));
                    else if (auto* button = qobject_cast<QPushButton*>(now); button && registry && button != registry->saveShown())
                        wrong << QStringLiteral("%1: Enter em %2 leva a %3, não ao GRAVA").arg(at, controlName(focus), controlName(now));
                    else if (const QString why = outOfSight(now, w); !why.isEmpty())
                        wrong << QStringLiteral("%1: %2 (Enter em %3): %4").arg(at, controlName(now), controlName(focus), why);
                } else if (now == focus) {
                    // the key did not leave it (a memo's new line, a grid's row, a check holding it)
                    QWidget* next = nextByClick(focus, w, true);
                    if (!next || !page->isAncestorOf(next))
                        break;
                    pressField(next);
                }
            }
        }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// A new customer typed in 008 down to the address, the view gone down with the Tab keys, then
// "Grava": the stored customer shown again with the focus on its name, and the name in view,
// so what is typed next is seen where it goes.
void TestWindowFocusView::savedCustomerNameInView()
{
    using namespace focusview;
    registerAllWindows();
    MessageRecorder rec;
    OpenedWindow opened({.handOver = false});
    if (const QString why = opened.open(QStringLiteral("TRepForDet008")); !why.isEmpty())
        QFAIL(qPrintable(why));
    QWidget* w = opened.window();
    auto* code = kqtest::control<QLineEdit>(*w, QStringLiteral("Codigo"));
    auto* nome = kqtest::control<QLineEdit>(*w, QStringLiteral("Nome"));
    auto* rua = kqtest::control<QLineEdit>(*w, QStringLiteral("Rua"));
    QVERIFY(code && nome && rua);
    QTRY_COMPARE(QApplication::focusWidget(), code);
    QTest::keyClick(code, Qt::Key_Return); // an empty code: a new customer
    QTRY_COMPARE(QApplication::focusWidget(), nome);
    QTest::keyClicks(nome, QStringLiteral("LOJA NOVA"));
    auto* cgc = kqtest::control<QLineEdit>(*w, QStringLiteral("Cgc"));
    for (int i = 0; i < 60 && QApplication::focusWidget() != rua; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == cgc && cgc->text().count(QRegularExpression(QStringLiteral("[0-9]"))) == 0) {
            cgc->home(false);
            QTest::keyClicks(cgc, QStringLiteral("11222333000181")); // a valid CNPJ
        }
        QTest::keyClick(focus, Qt::Key_Tab);
        QTest::qWait(5);
    }
    QCOMPARE(QApplication::focusWidget(), rua);
    QTest::keyClicks(rua, QStringLiteral("RUA DAS FLORES"));
    QVERIFY2(!outOfSight(nome, w).isEmpty(), "the address is below the name: the test needs a screen where they do not show together");
    rec.clear();
    kqtest::pressAndRelease(kqtest::registrySave(*w));
    QTest::qWait(20);
    QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'|')));
    QCOMPARE(QApplication::focusWidget(), nome);
    QCOMPARE(nome->text(), QStringLiteral("LOJA NOVA"));
    const QString why = outOfSight(nome, w);
    QVERIFY2(why.isEmpty(), qPrintable(why));
}

// Every scroll area of every registered window, as it opens and on each page of the page
// controls it holds.
void TestWindowFocusView::pressAndWheelLeaveTheView()
{
    using namespace focusview;
    QFETCH(QString, name);
    MessageRecorder rec;
    OpenedWindow opened;
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    QWidget* w = opened.window();
    const QPointer<QWidget> guard(w);
    QTest::qWait(20);
    QStringList wrong = kqtest::pressesAndWheel(w, QStringLiteral("ao abrir"), rec);
    QList<QPointer<QTabWidget>> tabs;
    for (QScrollArea* area : w->findChildren<QScrollArea*>())
        if (area->widget())
            for (QTabWidget* t : area->widget()->findChildren<QTabWidget*>())
                tabs << t;
    for (const QPointer<QTabWidget>& t : tabs)
        for (int i = 0; guard && t && t->isVisible() && i < t->count(); ++i) {
            if (i == t->currentIndex() || !t->isTabEnabled(i))
                continue;
            t->setCurrentIndex(i);
            QTest::qWait(10);
            if (guard && t)
                wrong << kqtest::pressesAndWheel(w, QStringLiteral("aba \"%1\"").arg(t->tabText(i)), rec);
        }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

// Every caption shown with an "&" that marks its Alt key has the field beside it as its buddy
// (so the "&" shows as the underlined letter), and Alt with the letter takes the focus there.
void TestWindowFocusView::captionsReachTheirFields()
{
    using namespace focusview;
    QFETCH(QString, name);
    MessageRecorder rec;
    OpenedWindow opened;
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    QWidget* w = opened.window();
    const QPointer<QWidget> guard(w);
    QTest::qWait(20);
    QStringList wrong;
    for (const QPointer<QLabel> label : w->findChildren<QLabel*>()) {
        if (!guard || !label || label->window() != w || !label->isVisible() || label->textFormat() == Qt::RichText)
            continue;
        const QKeySequence alt = QKeySequence::mnemonic(label->text());
        if (alt.isEmpty())
            continue;
        QWidget* buddy = label->buddy();
        if (!buddy) {
            wrong << QStringLiteral("\"%1\" sem campo: o \"&\" aparece e Alt não leva a nada").arg(label->text());
            continue;
        }
        if (!buddy->isVisible() || !buddy->isEnabled())
            continue;
        const auto reached = [buddy] {
            QWidget* f = QApplication::focusWidget();
            return f && (f == buddy || buddy->isAncestorOf(f));
        };
        // the same letter elsewhere in the window takes its turn first
        for (int press = 0; press < 4 && guard && !reached(); ++press) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == w ? focus : w, alt[0].key(), Qt::AltModifier);
            QTest::qWait(5);
        }
        if (guard && !reached())
            wrong << QStringLiteral("\"%1\": Alt leva a %2, não a %3")
                         .arg(label->text(), controlName(QApplication::focusWidget()), controlName(buddy));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

KQ_REGISTER_TEST(TestWindowFocusView, "test_window_focus_view");
#include "test_window_focus_view.moc"
