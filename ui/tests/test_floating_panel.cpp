// The panel opener on a page of its own: a panel no layout holds opens at its contents' size
// (never the small box Qt gives such a child), inside the part of the page that shows, at the
// asked place where there is room, and stays inside as the page changes size.
#include "testsupport/panel_pixels.h"
#include "testsupport/test_main.h"
#include "ui/floating_panel.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace floatingpanel {
// A panel as the windows make them: a list and two buttons in a layout, hidden.
QFrame* listPanel(QWidget* parent, int listHeight = 200)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QStringLiteral("Painel"));
    auto* l = new QVBoxLayout(p);
    auto* list = new QTableWidget(3, 2, p);
    list->setMinimumSize(300, listHeight);
    l->addWidget(list);
    l->addWidget(new QPushButton(QStringLiteral("PROCESSA"), p));
    l->addWidget(new QPushButton(QStringLiteral("CANCELA"), p));
    p->hide();
    return p;
}

// A page of fields in a layout, the panel's parent.
QWidget* page(QWidget* parent)
{
    auto* pg = new QWidget(parent);
    auto* l = new QVBoxLayout(pg);
    for (int i = 0; i < 20; ++i)
        l->addWidget(new QLineEdit(pg));
    return pg;
}

bool inside(const QWidget* panel)
{
    return FloatingPanel::visiblePart(panel->parentWidget()).contains(panel->geometry());
}
} // namespace floatingpanel
using namespace floatingpanel;

class TestFloatingPanel : public QObject {
    Q_OBJECT
private slots:
    void opensWholeInsideWhatShows_data();
    void opensWholeInsideWhatShows();
    void staysInsideAsThePageChanges();
    void aSizeTheWindowGaveIsKept();
    void heldByALayoutItShowsWhereItStands();
    void paintsItsOwnBackground_data();
    void paintsItsOwnBackground();
};

void TestFloatingPanel::opensWholeInsideWhatShows_data()
{
    QTest::addColumn<QPoint>("asked");
    QTest::addColumn<bool>("scrolled");   // the page in a scroll area, scrolled down
    QTest::addColumn<int>("listHeight");
    QTest::addColumn<QPoint>("expected"); // in the part that shows; (-1, -1): anywhere inside
    QTest::newRow("at the top left") << QPoint(0, 0) << false << 200 << QPoint(0, 0);
    QTest::newRow("asked past the right edge") << QPoint(900, 0) << false << 200 << QPoint(-1, -1);
    QTest::newRow("asked at the middle") << QPoint(40, 30) << false << 200 << QPoint(40, 30);
    QTest::newRow("page scrolled: in the part that shows") << QPoint(0, 0) << true << 200 << QPoint(-1, -1);
}

void TestFloatingPanel::opensWholeInsideWhatShows()
{
    QFETCH(QPoint, asked);
    QFETCH(bool, scrolled);
    QFETCH(int, listHeight);
    QFETCH(QPoint, expected);
    QWidget window;
    auto* l = new QVBoxLayout(&window);
    QWidget* pg = nullptr;
    QScrollArea* area = nullptr;
    if (scrolled) {
        area = new QScrollArea(&window);
        area->setWidgetResizable(true);
        pg = page(nullptr);
        pg->setMinimumHeight(1200);
        area->setWidget(pg);
        l->addWidget(area);
    } else {
        pg = page(&window);
        l->addWidget(pg);
    }
    window.resize(700, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (area)
        area->verticalScrollBar()->setValue(500);
    QCoreApplication::processEvents();
    QFrame* panel = listPanel(pg, listHeight);
    FloatingPanel::open(panel, asked);
    QVERIFY(panel->isVisible() && FloatingPanel::isFloating(panel));
    QVERIFY2(inside(panel), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(panel->x()).arg(panel->y()).arg(panel->width()).arg(panel->height())));
    const QSize hint = panel->sizeHint();
    const QRect shows = FloatingPanel::visiblePart(pg);
    QCOMPARE(panel->size(), hint.boundedTo(shows.size()).expandedTo(panel->minimumSizeHint()));
    QVERIFY(panel->width() > 100 && panel->height() > 30);
    if (expected != QPoint(-1, -1))
        QCOMPARE(panel->pos(), shows.topLeft() + expected);
}

void TestFloatingPanel::staysInsideAsThePageChanges()
{
    QWidget window;
    auto* l = new QVBoxLayout(&window);
    QWidget* pg = page(&window);
    l->addWidget(pg);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(900, 500); // wider than the headless screen, which no window opens at
    QFrame* panel = listPanel(pg);
    FloatingPanel::open(panel, {500, 0});
    QCOMPARE(panel->x(), 500);
    window.resize(650, 500);
    QTRY_VERIFY(inside(panel));
    QVERIFY(panel->x() < 500);
    window.resize(900, 500);
    QTRY_COMPARE(panel->x(), 500); // back where it was asked for once there is room
}

void TestFloatingPanel::aSizeTheWindowGaveIsKept()
{
    QWidget window;
    auto* l = new QVBoxLayout(&window);
    QWidget* pg = page(&window);
    l->addWidget(pg);
    window.resize(900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QFrame* panel = listPanel(pg);
    panel->resize(700, 450); // room for a list's columns
    FloatingPanel::open(panel, {0, 0});
    QCOMPARE(panel->size(), QSize(700, 450));
    panel->hide();
    FloatingPanel::open(panel, {0, 0}); // opened again: the same
    QCOMPARE(panel->size(), QSize(700, 450));
}

void TestFloatingPanel::heldByALayoutItShowsWhereItStands()
{
    QWidget window;
    auto* l = new QVBoxLayout(&window);
    QWidget* pg = page(&window);
    l->addWidget(pg);
    QFrame* panel = listPanel(&window);
    l->addWidget(panel);
    window.resize(600, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(FloatingPanel::heldByLayout(panel));
    FloatingPanel::open(panel, {0, 0});
    QCoreApplication::processEvents();
    QVERIFY(panel->isVisible() && !FloatingPanel::isFloating(panel));
    QVERIFY(panel->y() > pg->geometry().bottom()); // under the page, where its layout puts it
}

// A panel laid over a page of fields, opened at a place or filling the page: nothing of the
// fields behind shows through its caption, its buttons or between them.
void TestFloatingPanel::paintsItsOwnBackground_data()
{
    QTest::addColumn<bool>("filling");
    QTest::newRow("at a place") << false;
    QTest::newRow("filling") << true;
}

void TestFloatingPanel::paintsItsOwnBackground()
{
    QFETCH(bool, filling);
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    QWidget* pg = page(&window);
    lay->addWidget(pg);
    for (QLineEdit* e : pg->findChildren<QLineEdit*>())
        e->setText(QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"));
    auto* panel = new QFrame(pg); // as the windows make them: a box, nothing of its own painted
    panel->setFrameShape(QFrame::Box);
    auto* pl = new QVBoxLayout(panel);
    pl->addWidget(new QLabel(QStringLiteral("Copiar para o email"), panel));
    pl->addWidget(new QPushButton(QStringLiteral("Retorna"), panel));
    panel->hide();
    window.resize(500, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (filling)
        FloatingPanel::openFilling(panel, nullptr, 20);
    else
        FloatingPanel::open(panel, QPoint(10, 10));
    QTest::qWait(0);
    QVERIFY(panel->isVisible());
    QCOMPARE(kqtest::pixelsShownThrough(panel), 0);
}

KQ_REGISTER_TEST(TestFloatingPanel, "test_floating_panel");
#include "test_floating_panel.moc"
