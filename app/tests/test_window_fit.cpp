#include "app/main_window_001.h"
#include "app/register_all.h"
#include "app/tests/app_fixture.h"
#include "app/tests/opened_window.h"
#include "app/tests/registered_windows.h"
#include "app/tests/seeded_windows.h"
#include "data/dm_tab.h"
#include "orders/windows/order_entry_037.h"
#include "quotes/tests/quote_window_fixture.h"
#include "data/db_error.h"
#include "data/document_handover.h"
#include "data/shared_query.h"
#include "platform/secrets/mail_password_store.h"
#include "testsupport/test_main.h"
#include "testsupport/user_input.h"
#include "ui/floating_panel.h"
#include "ui/message_recorder.h"
#include "ui/window_fit.h"
#include "ui/window_registry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

namespace windowfit {
// The panels a window keeps hidden until a command opens them: named containers inside the
// window, hidden while their parent shows, other than the pages of a page control.
QList<QWidget*> hiddenPanels(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* c : window->findChildren<QWidget*>()) {
        QWidget* parent = c->parentWidget();
        if (c->isWindow() || c->isVisible() || !parent || !parent->isVisible() || c->objectName().isEmpty()
            || c->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QStackedWidget*>(parent))
            continue;
        if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QLabel*>(c)
            || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractItemView*>(c) || qobject_cast<QAbstractSpinBox*>(c)
            || qobject_cast<QPlainTextEdit*>(c) || qobject_cast<QTextEdit*>(c) || qobject_cast<QAbstractSlider*>(c))
            continue;
        out << c;
    }
    return out;
}

// With one panel open: the window still inside the screen and able to shrink to it, and the
// panel wholly inside the window.
QStringList panelProblems(QWidget* window, QWidget* panel, const QRect& free)
{
    QStringList out;
    const QString at = QStringLiteral("%1 com %2 aberto").arg(window->objectName().isEmpty()
                                                                 ? QString::fromLatin1(window->metaObject()->className())
                                                                 : window->objectName(),
                                                             panel->objectName());
    const QRect frame = window->frameGeometry();
    if (!free.contains(frame))
        out << QStringLiteral("%1: janela %2x%3 fora da tela").arg(at).arg(frame.width()).arg(frame.height());
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (window->layout() && (least.width() > free.width() || least.height() > free.height()))
        out << QStringLiteral("%1: não encolhe abaixo de %2x%3").arg(at).arg(least.width()).arg(least.height());
    bool scrolls = false; // inside a scroll area it is brought into view by scrolling
    for (QWidget* a = panel->parentWidget(); a && a != window; a = a->parentWidget())
        scrolls = scrolls || qobject_cast<QScrollArea*>(a);
    const QRect inWindow(panel->mapTo(window, QPoint(0, 0)), panel->size());
    if (!scrolls && !window->rect().contains(inWindow))
        out << QStringLiteral("%1: painel %2x%3 em %4,%5 fora da janela")
                   .arg(at)
                   .arg(inWindow.width())
                   .arg(inWindow.height())
                   .arg(inWindow.x())
                   .arg(inWindow.y());
    return out;
}

// An earlier document of product REF1 for customer 5 at company 1, in the order's tables and in
// the kind's own: the last purchase the items page shows when REF1 is typed again, in the
// widest figures it prints.
void seedEarlierPurchase(TestDb& db, const SalesDocumentKind& kind)
{
    for (const SalesDocumentKind* k : {&SalesDocumentKind::order(), &kind}) {
        db.exec(k->headerDatabase,
                QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO) "
                               "values (987654, 5, 1, :D)").arg(k->headerTable),
                {{QStringLiteral(":D"), QDate::currentDate().addDays(-30)}});
        db.exec(k->headerDatabase,
                QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, ITEM, SEQ, PRODUTO, QTDTOTAL, PRECOUNITARIO, VALORDIGITADO) "
                               "values (987654, 1, 1, 1, 'AZUL', 1, 1, 'REF1', 1234567, 1234567.89, 1234567.89)").arg(k->itemTable));
        if (k->headerTable == kind.headerTable)
            break;
    }
}

// Problems of a document window as it stands, named by the step that led there.
QStringList documentProblems(QWidget* w, const QString& step)
{
    QStringList out;
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString& p : WindowFit::problems(w, free, {QStringLiteral("GravaItem"), QStringLiteral("DesMulAll")})
                                + WindowFit::cutContents(w))
        out << step + QStringLiteral(": ") + p;
    return out;
}
} // namespace windowfit
using namespace windowfit;
using namespace seededwindows;

// Every window the program registers opens inside a small office screen (the ctest entries run
// this at 1366 x 768 and 1600 x 900), over databases with rows in every table, maximised as
// the program asks and restored as it is without a window manager, on each of its pages and
// with each of its hidden panels opened in turn: its size fits, its controls are visible or reachable by
// scrolling, its commands and the buttons GRAVA, ELIMINA and Consulta are in view, no two
// visible controls overlap, every grid's header sections hold their titles and its rows in view
// their text, and no date field or grid column cuts what it holds where there is room for it. A window added to the registry later is checked here as soon as it is registered;
// one that cannot be opened in this test is a failure that names it, never a silent skip.
class TestWindowFit : public RegisteredWindowsTest {
    Q_OBJECT
private slots:
    void everyRegisteredWindowFits_data() { RegisteredWindows::addRows(); }
    void everyRegisteredWindowFits();
    void documentPagesFitWithTheirRows_data();
    void documentPagesFitWithTheirRows();
    void mainWindowOpensInsideTheScreen();
    void quotaTabFits();

private:
    void prepare(TestDb& db) override
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QByteArray asked = qgetenv("KQ_TEST_SCREEN");
        if (asked.isEmpty())
            QSKIP("run through ctest, which sets KQ_TEST_SCREEN (the screen size under test)");
        QCOMPARE(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()), QString::fromLatin1(asked));
        // one set of rows serves every window: opening a window leaves them as they are
        const QStringList refused = seedEveryTable(db);
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(u'\n')));
    }
};

void TestWindowFit::everyRegisteredWindowFits()
{
    QFETCH(QString, name);
    MessageRecorder rec;
    // A window that opens another one modally on its first activation (the e-mail window asks
    // for the account when none is set) would wait for a user: such a child is closed. What the
    // window fills as it takes the focus (names, lists) is in it when it is checked.
    OpenedWindow opened({.caption = documentCaption(), .turns = 4});
    if (const QString why = opened.open(name); !why.isEmpty())
        QFAIL(qPrintable(why));
    QWidget* w = opened.window();
    QPointer<QWidget> guard(w);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList problems = WindowFit::problems(w, free, {QStringLiteral("Grava"), QStringLiteral("Elimina"), QStringLiteral("Consulta")});
    problems << WindowFit::cutContents(w);
    // Without a window manager a window asking to be maximised keeps the size it asked for, as
    // it does when the user restores it: that size fits too.
    if (guard && w->isMaximized()) {
        w->showNormal();
        for (int i = 0; i < 4; ++i) // the restore, then the fit it calls for
            QCoreApplication::processEvents();
        if (guard) {
            const QStringList restored = WindowFit::problems(w, free);
            for (const QString& p : restored)
                problems << QStringLiteral("restaurada: ") + p;
        }
    }
    // each page of its page controls, as a user turns to it
    for (QTabWidget* pages : w->findChildren<QTabWidget*>()) {
        if (!guard || !pages->isVisible())
            continue;
        const int was = pages->currentIndex();
        for (int i = 0; i < pages->count() && guard; ++i) {
            if (i == was || !pages->isTabEnabled(i))
                continue;
            pages->setCurrentIndex(i);
            QCoreApplication::processEvents();
            if (guard && pages->currentIndex() == i)
                for (const QString& p : WindowFit::problems(w, free) + WindowFit::cutContents(w))
                    problems << QStringLiteral("página \"%1\": ").arg(pages->tabText(i)) + p;
        }
        if (guard)
            pages->setCurrentIndex(was);
        QCoreApplication::processEvents();
    }
    // each hidden panel shown as its command shows it: one its page's layout holds where it
    // stands, one laid over the page by the panel opener; the window then still fits, with its
    // commands and the panel's in view
    for (QWidget* panel : hiddenPanels(w)) {
        QPointer<QWidget> p(panel);
        QPointer<QWidget> place = WindowFit::placeTakenBy(panel);
        if (place)
            place->hide();
        if (FloatingPanel::heldByLayout(panel))
            panel->show();
        else
            FloatingPanel::open(panel, panel->pos());
        for (int i = 0; i < 4; ++i) // the panel laid out, then the window kept on the screen
            QCoreApplication::processEvents();
        if (!guard || !p)
            break;
        problems << panelProblems(w, panel, free);
        for (const QString& problem : WindowFit::problems(w, free))
            problems << QStringLiteral("com %1 aberto: ").arg(panel->objectName()) + problem;
        panel->hide();
        if (place)
            place->show();
        QCoreApplication::processEvents();
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestWindowFit::documentPagesFitWithTheirRows_data()
{
    QTest::addColumn<QString>("name");
    registerAllWindows();
    for (const char* n : {"TRepForDet037", "TRepForDet004", "TRepForDet067", "TRepForDet085"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

// Each document window driven as a clerk does for a customer who bought the product before:
// the document started, the product typed (its last purchase shown), the workbook's map and the
// best sellers opened and closed, lines stored, then the finish page. The window stays on the
// screen at every step, its commands in view, its grids showing their titles and rows whole.
void TestWindowFit::documentPagesFitWithTheirRows()
{
    QFETCH(QString, name);
    TestDb db;
    TDMTab* const was = DMTab;
    DMTab = &db.dm();
    const auto back = qScopeGuard([was] { DMTab = was; });
    quotewindow::seed(db);
    session() = Session{};
    MessageRecorder rec;
    QPointer<QWidget> win = windowRegistry().showModeless(name, [](QWidget* x) {
        dynamic_cast<DocumentEntryWindow*>(x)->setHandOver({0, 0, 5, QStringLiteral("Documento: LOJA A")});
    });
    auto* w = qobject_cast<TRepForDet037*>(win.data());
    QVERIFY2(w, qPrintable(name));
    const auto close = qScopeGuard([&win, w] {
        if (win) {
            w->state.SitPed = 0;
            delete win.data();
        }
    });
    try {
        seedEarlierPurchase(db, w->kind());
    } catch (const DbError& e) {
        QFAIL(qPrintable(e.display()));
    }
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->NewOrder();
    w->PedidoExit();
    w->GraCapItemClick();
    ui::settle();
    OrderItemsPage& page = *part<OrderItemsPage>(*w);
    QStringList problems;
    ui::focus(ui::edit(page, "COD_DA_FABRICA"));
    ui::type(QStringLiteral("REF1"));
    ui::press(Qt::Key_Return);
    ui::settle();
    const QLabel* last = page.findChild<QLabel*>(QStringLiteral("UltPed1"));
    QVERIFY(last);
    QVERIFY2(!last->text().isEmpty(), qPrintable(rec.texts().join(u'|')));
    problems << documentProblems(w, QStringLiteral("última compra"));
    // the workbook's map and the best sellers (the product bought before listed), each opened by
    // its button and closed by its own, their grids' titles and rows measured open
    for (const auto& [button, panel, close] : {std::tuple{"SpeedButton43", "TelaExcel", "SpeedButton44"},
                                               std::tuple{"SpeedButton69", "TelRan", "SpeedButton72"}}) {
        kqtest::pressAndRelease(ui::button(page, button), ui::button(page, button)->rect().center());
        ui::settle();
        QWidget* open = page.findChild<QWidget*>(QString::fromLatin1(panel));
        QVERIFY2(open && open->isVisible(), qPrintable(rec.texts().join(u'|')));
        problems << documentProblems(w, QString::fromLatin1(panel));
        // the map's few fields all in view, none left to scroll to
        if (auto* map = open->findChild<QTableView*>(QStringLiteral("DBGrid3"))) {
            const int rows = map->model()->rowCount();
            const int last = rows - 1;
            if (rows == 0 || map->rowViewportPosition(last) + map->rowHeight(last) > map->viewport()->height())
                problems << QStringLiteral("%1: o mapa mostra %2 de %3 linhas inteiras")
                                .arg(QString::fromLatin1(panel))
                                .arg(map->rowAt(map->viewport()->height() - 1) < 0 ? rows : map->rowAt(map->viewport()->height() - 1))
                                .arg(rows);
        }
        QPushButton* b = ui::button(*open, close);
        kqtest::pressAndRelease(b, b->rect().center());
        ui::settle();
        QVERIFY(!open->isVisible());
    }
    for (int i = 0; i < 12; ++i)
        quotewindow::typeLine(page, {QStringLiteral("REF%1").arg(1 + i % 2), {{1, 1234}, {2, 5678}}, QStringLiteral("12,5"), {}});
    problems << documentProblems(w, QStringLiteral("itens digitados"));
    w->selectPage(3);
    ui::settle();
    QCOMPARE(w->findChild<QTabWidget*>(QStringLiteral("Tela1"))->currentIndex(), 2);
    problems << documentProblems(w, QStringLiteral("página final"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestWindowFit::mainWindowOpensInsideTheScreen()
{
    MessageRecorder rec;
    StartedMainWindow started(windows_.db());
    TRepFor001& w = *started;
    QCoreApplication::processEvents();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(free.contains(w.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2+%3+%4").arg(w.width()).arg(w.height()).arg(w.x()).arg(w.y())));
    QStringList problems = WindowFit::problems(&w, free) + WindowFit::cutContents(&w);
    if (!problems.isEmpty())
        for (QWidget* c : w.findChildren<QWidget*>())
            if (c->isVisible() && c->minimumSizeHint().width() > free.width())
                problems << QStringLiteral("  %1 %2 pede %3").arg(QString::fromLatin1(c->metaObject()->className()), c->objectName()).arg(c->minimumSizeHint().width());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The quota tab with its charts shown, one of them and then the other.
void TestWindowFit::quotaTabFits()
{
    MessageRecorder rec;
    StartedMainWindow started(windows_.db());
    TRepFor001& w = *started;
    w.Tela1->setCurrentIndex(2);
    QWidget* charts = w.TabSheet1->findChild<QWidget*>(QStringLiteral("Tela2"));
    QVERIFY(charts);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char* shown : {"", "DBChart1Panel", "DBChart2Panel"}) {
        if (*shown) {
            charts->show();
            for (const char* c : {"DBChart1Panel", "DBChart2Panel"})
                charts->findChild<QWidget*>(QLatin1String(c))->setVisible(qstrcmp(c, shown) == 0);
        }
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        QVERIFY2(free.contains(w.frameGeometry()), shown);
        const QStringList problems = WindowFit::problems(&w, free);
        QVERIFY2(problems.isEmpty(), qPrintable(QString::fromLatin1(shown) + u'\n' + problems.join(QLatin1Char('\n'))));
    }
}

KQ_REGISTER_TEST(TestWindowFit, "test_window_fit");
#include "test_window_fit.moc"
