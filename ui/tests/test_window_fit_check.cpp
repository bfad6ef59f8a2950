/*
 * Builds one small window per table row, shows it and compares what WindowFit::problems reports
 * with a single expected fragment, or with no report at all. The kind column picks the branch that
 * lays out the widgets, and changes that must come after showing wait in a callback run once the
 * window is exposed. The check is asked last, when the geometry has settled. A separate test fills
 * a ValueLabel in an open window and checks that the window keeps its width.
 */
#include "testsupport/test_main.h"
#include "ui/floating_panel.h"
#include "ui/value_label.h"
#include "ui/window_fit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

// The fit check on small windows built to show each fault, and the cases it must let pass:
// hidden controls, layout panels, controls scrolled out of a scroll area, a panel opened over
// the others, a grid's last row partly in view where the grid scrolls to it.
class TestWindowFitCheck : public QObject {
    Q_OBJECT
private slots:
    void problems_data();
    void problems();
    void valueLabelNeverWidensItsWindow();
};

void TestWindowFitCheck::problems_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected"); // a part of the one problem; empty: none
    QTest::newRow("laid out fits") << "layout" << "";
    QTest::newRow("two edits overlap") << "overlap" << "sobre";
    QTest::newRow("hidden edit over another") << "hidden overlap" << "";
    QTest::newRow("panel under its own fields") << "panel" << "";
    QTest::newRow("edit cut by the window") << "cut" << "não cabe";
    QTest::newRow("squeezed edit") << "squeezed" << "espremido";
    QTest::newRow("window larger than the screen") << "too big" << "fora da tela";
    QTest::newRow("fields scrolled out") << "scrolled" << "";
    QTest::newRow("button scrolled out") << "button scrolled" << "fora da vista";
    QTest::newRow("any command scrolled out") << "command scrolled" << "fora da vista da rolagem";
    QTest::newRow("command beside the scrolled fields") << "command outside" << "";
    QTest::newRow("a field's look-up button scrolled out") << "look-up scrolled" << "";
    QTest::newRow("a panel opened over the fields") << "open panel" << "";
    QTest::newRow("two edits overlap in an open panel") << "open panel overlap" << "sobre";
    QTest::newRow("grid showing its titles and rows") << "grid" << "";
    QTest::newRow("grid title wider than its column") << "grid title" << "corta o título \"Coluna no excel\"";
    QTest::newRow("grid row lower than its text") << "grid low row" << "linha 1 \"QUANTIDADE\" mais baixa";
    QTest::newRow("grid row cut by a grid that does not scroll") << "grid cut row" << "cortada pela grade";
    QTest::newRow("grid row below, the grid scrolling to it") << "grid scrolls" << "";
}

void TestWindowFitCheck::problems()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QWidget w;
    w.setObjectName(QStringLiteral("Janela"));
    // The check gets this fixed rectangle rather than the real display, so the 900 pixel wide
    // window is too wide by 100 on whatever machine runs the test.
    const QRect screen(0, 0, 800, 600);
    // Stays empty for most kinds, and an empty std::function tests false, so those go straight to
    // the check. What the lambdas capture lives until the function ends, after the call.
    std::function<void()> afterShow;
    if (kind == QLatin1String("layout") || kind == QLatin1String("too big")) {
        auto* l = new QVBoxLayout(&w);
        for (int i = 0; i < 4; ++i)
            l->addWidget(new QLineEdit(&w));
        w.resize(300, 200);
        if (kind == QLatin1String("too big")) // no window opens larger than the screen: it grows after
            afterShow = [&w] { w.resize(900, 300); };
    } else if (kind == QLatin1String("overlap") || kind == QLatin1String("hidden overlap")) {
        // The edits cover x 10 to 109 and 50 to 149, y 10 to 34 and 20 to 44, so they share an
        // area of 60 by 15 pixels.
        auto* a = new QLineEdit(&w);
        auto* b = new QLineEdit(&w);
        a->setGeometry(10, 10, 100, 25);
        b->setGeometry(50, 20, 100, 25);
        // An explicit hide outlasts the showing of the parent, so w.show() leaves this edit
        // hidden. With true, it merely appears together with the window.
        b->setVisible(kind == QLatin1String("overlap"));
        w.resize(300, 200);
    } else if (kind == QLatin1String("panel")) {
        auto* panel = new QWidget(&w);
        panel->setGeometry(0, 0, 300, 100);
        auto* l = new QVBoxLayout(panel);
        l->addWidget(new QLineEdit(panel));
        l->addWidget(new QLineEdit(panel));
        auto* label = new QLabel(QStringLiteral("rodapé"), &w);
        // The panel ends at y 99 and the label starts at 110, so the only widgets covering one
        // another are the panel and its own children.
        label->setGeometry(0, 110, 100, 20);
        w.resize(300, 200);
    } else if (kind.startsWith(QLatin1String("open panel"))) {
        auto* l = new QVBoxLayout(&w);
        for (int i = 0; i < 4; ++i)
            l->addWidget(new QLineEdit(&w));
        auto* panel = new QFrame(&w);
        panel->setAutoFillBackground(true);
        auto* a = new QLineEdit(panel);
        auto* b = new QLineEdit(panel);
        a->setGeometry(5, 5, 100, 25);
        // The first edit ends at y 29. Starting at 15 the second shares 15 rows with it; starting
        // at 40 it leaves a gap of 10.
        b->setGeometry(5, kind == QLatin1String("open panel overlap") ? 15 : 40, 100, 25);
        // Hidden explicitly so that w.show() does not bring it up with the other children. It must
        // come up through FloatingPanel::open, over fields already laid out.
        panel->hide();
        w.resize(300, 200);
        afterShow = [panel] { FloatingPanel::open(panel); };
    } else if (kind.startsWith(QLatin1String("grid"))) {
        auto* grid = new QTableWidget(3, 2, &w);
        grid->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Coluna no excel")});
        const char* const names[] = {"QUANTIDADE", "PRECO", "DESCONTO"};
        for (int r = 0; r < 3; ++r)
            grid->setItem(r, 0, new QTableWidgetItem(QString::fromLatin1(names[r])));
        // A stretched last section would be widened to fill the grid, and the 40 pixels set for
        // the title case would be lost.
        grid->horizontalHeader()->setStretchLastSection(false);
        grid->setColumnWidth(1, kind == QLatin1String("grid title") ? 40 : 200);
        // Derived from the font, so an ordinary row holds its text whatever font the platform
        // supplies.
        const int row = grid->fontMetrics().height() + 6;
        grid->verticalHeader()->setDefaultSectionSize(row);
        // Lowers the floor for row heights so that half a text height is an allowed size. With a
        // font 16 pixels high the low row is 8, still above 4.
        grid->verticalHeader()->setMinimumSectionSize(4);
        if (kind == QLatin1String("grid low row"))
            grid->setRowHeight(0, grid->fontMetrics().height() / 2);
        const bool cutRows = kind == QLatin1String("grid cut row") || kind == QLatin1String("grid scrolls");
        // Without the bar the grid offers no way to reach the cut row. The "grid scrolls" kind has
        // the same height but keeps the default policy, and there the cut row is no problem.
        if (kind == QLatin1String("grid cut row"))
            grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With a font height of 16 a row is 22: the cut kinds get 55 pixels for 66 pixels of rows,
        // so the third is partly in view. The others get 88, which leaves slack for the frame. A
        // horizontal scroll bar, if one appears, takes its height from the same space.
        grid->setGeometry(0, 0, 290, grid->horizontalHeader()->sizeHint().height() + (cutRows ? 2 * row + row / 2 : 4 * row));
        w.resize(300, 200);
    } else if (kind == QLatin1String("cut")) {
        auto* e = new QLineEdit(&w);
        // Runs from x 250 to 349 in a window 300 wide, so the right half of the edit lies outside.
        e->setGeometry(250, 10, 100, 25);
        w.resize(300, 200);
    } else if (kind == QLatin1String("squeezed")) {
        auto* e = new QLineEdit(&w);
        e->setGeometry(10, 10, 100, 8);
        w.resize(300, 200);
    } else {
        // Takes every kind not matched above, so a new kind without its own branch is tested as
        // the plain scrolled case.
        auto* l = new QVBoxLayout(&w);
        auto* area = new QScrollArea(&w);
        // The inner widget follows the width of the area but does not shrink below what its layout
        // needs. Thirty edits are far taller than the 200 pixel window, so whatever is added after
        // them starts out of view.
        area->setWidgetResizable(true);
        auto* inner = new QWidget;
        auto* il = new QVBoxLayout(inner);
        for (int i = 0; i < 30; ++i)
            il->addWidget(new QLineEdit(inner));
        if (kind == QLatin1String("button scrolled")) {
            auto* g = new QPushButton(QStringLiteral("GRAVA"), inner);
            g->setObjectName(QStringLiteral("Grava"));
            il->addWidget(g);
        }
        if (kind == QLatin1String("command scrolled"))
            il->addWidget(new QPushButton(QStringLiteral("RETORNA CAPA"), inner));
        if (kind == QLatin1String("look-up scrolled")) {
            auto* f2 = new QPushButton(QStringLiteral("F2"), inner);
            // Apart from its caption, this is all that sets the button apart from the "command
            // scrolled" one, which must be reported while this one must not.
            f2->setFocusPolicy(Qt::NoFocus);
            il->addWidget(f2);
        }
        // The area takes ownership of inner, which was made without a parent. The layout must
        // already be set on inner by now, or the contents may not show.
        area->setWidget(inner);
        l->addWidget(area);
        if (kind == QLatin1String("command outside"))
            l->addWidget(new QPushButton(QStringLiteral("RETORNA CAPA"), &w));
        w.resize(300, 200);
    }
    w.move(0, 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (afterShow) {
        afterShow();
        // Lets the resize and layout events caused by the callback take effect before anything is
        // measured.
        QCoreApplication::processEvents();
    }
    // The list holds the object name given to the GRAVA button. Most kinds have no widget of that
    // name, and those expecting silence show that its absence is no problem in itself.
    const QStringList found = WindowFit::problems(&w, screen, {QStringLiteral("Grava")});
    if (expected.isEmpty()) {
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    } else {
        // Exactly one entry is allowed, so two overlapping edits must give one report and not one
        // for each edit. On failure the whole list is printed.
        QVERIFY2(found.size() == 1 && found.first().contains(expected), qPrintable(found.join(u'\n')));
        QVERIFY(found.first().startsWith(QStringLiteral("Janela: ")));
    }
}

// A row of labels filled while the window is open, one value far wider than the window: the
// window keeps its width and can still shrink, the label keeps the whole text and draws it cut.
void TestWindowFitCheck::valueLabelNeverWidensItsWindow()
{
    QWidget w;
    auto* row = new QHBoxLayout(&w);
    row->addWidget(new QLabel(QStringLiteral("Total"), &w));
    auto* value = new ValueLabel(&w);
    row->addWidget(value);
    w.resize(300, 60);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString longText = QStringLiteral("Preço: R$ 1.234.567,89     S/Ipi: R$ 1.234.567,89     Qtd.: 1234567 ").repeated(3);
    value->setText(longText);
    // The new text may ask for a new layout, which is done through events. Comparing the width
    // before they run would prove nothing.
    QCoreApplication::processEvents();
    QCOMPARE(w.width(), 300);
    // The width alone could hold while the label still demanded room for the whole text; this
    // shows that the user can make the window narrower.
    QVERIFY(w.minimumSizeHint().width() < 300);
    QCOMPARE(value->text(), longText);
    QVERIFY(value->elided());
    // A short text after the long one shows that the elided state is worked out again and does not
    // stick.
    value->setText(QStringLiteral("10"));
    QCoreApplication::processEvents();
    QVERIFY(!value->elided());
}

KQ_REGISTER_TEST(TestWindowFitCheck, "test_window_fit_check");
#include "test_window_fit_check.moc"
