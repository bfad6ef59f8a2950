// The widths of a grid's columns against what its cells hold, and the date fields against the
// date they hold, in windows built to show each case.
#include "testsupport/test_main.h"
#include "ui/form_widgets.h"
#include "ui/grid_columns.h"
#include "ui/window_fit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include <optional>

namespace gridcolumnstest {
// A window holding one grid `gridWidth` wide whose columns were given `given` and whose cells
// hold `cells`, each a text of that many characters.
struct GridWindow {
    QWidget w;
    QStandardItemModel model;
    QTableView* view = nullptr;
    GridWindow(int gridWidth, const QList<int>& given)
    {
        w.setObjectName(QStringLiteral("Janela"));
        auto* l = new QVBoxLayout(&w);
        view = new QTableView(&w);
        view->setObjectName(QStringLiteral("Grade"));
        view->verticalHeader()->hide();
        l->addWidget(view);
        model.setColumnCount(given.size());
        view->setModel(&model);
        for (int c = 0; c < given.size(); ++c)
            view->setColumnWidth(c, given.at(c));
        view->setFixedWidth(gridWidth);
        w.show();
    }
    void fill(const QList<int>& cells)
    {
        QList<QStandardItem*> row;
        for (int n : cells)
            row << new QStandardItem(QString(n, u'M'));
        model.appendRow(row);
        QCoreApplication::processEvents();
    }
    int textWidth(int n) const { return view->fontMetrics().horizontalAdvance(QString(n, u'M')); }
};
} // namespace gridcolumnstest
using namespace gridcolumnstest;

class TestGridColumns : public QObject {
    Q_OBJECT
private slots:
    void columnsShowTheirCells_data();
    void columnsShowTheirCells();
    void keysLeaveTheWidthsAsFitted_data();
    void keysLeaveTheWidthsAsFitted();
    void dateFieldHoldsItsDate();
};

void TestGridColumns::columnsShowTheirCells_data()
{
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<QList<int>>("given");
    QTest::addColumn<QList<int>>("cells"); // characters of each cell
    QTest::newRow("cells wider than given") << 900 << QList<int>{100, 100, 100} << QList<int>{20, 12, 3};
    QTest::newRow("given wider than cells") << 900 << QList<int>{300, 300} << QList<int>{2, 2};
    QTest::newRow("room for the cells, not for the given widths") << 500 << QList<int>{300, 300} << QList<int>{4, 8};
    QTest::newRow("more cells than the grid shows") << 400 << QList<int>{100, 100} << QList<int>{12, 60};
}

// The window's columns show their cells whole (up to the grid's width), keep the width they
// were given where it is wider, and the last one fills the grid when they leave room.
void TestGridColumns::columnsShowTheirCells()
{
    QFETCH(int, gridWidth);
    QFETCH(QList<int>, given);
    QFETCH(QList<int>, cells);
    GridWindow g(gridWidth, given);
    GridColumns::fitToContents(g.view);
    QVERIFY(QTest::qWaitForWindowExposed(&g.w));
    g.fill(cells); // the rows arrive after the window shows
    QHeaderView* h = g.view->horizontalHeader();
    const QStringList cut = WindowFit::cutContents(&g.w);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    const int shown = g.view->viewport()->width();
    int total = 0;
    for (int c = 0; c < cells.size(); ++c) {
        total += h->sectionSize(c);
        QVERIFY2(h->sectionSize(c) >= std::min(g.textWidth(cells.at(c)), shown), qPrintable(QString::number(c)));
        QVERIFY2(h->sectionSize(c) >= given.at(c), qPrintable(QString::number(c)));
    }
    QVERIFY(total >= shown);
}

void TestGridColumns::keysLeaveTheWidthsAsFitted_data()
{
    QTest::addColumn<bool>("held"); // a plain grid whose key holds the widths, else one fitted on opening
    QTest::newRow("grid fitted on opening") << false;
    QTest::newRow("key holding the widths") << true;
}

// A search grid: fitted to the rows it opens with; then a key narrows and widens its rows, and
// the grid is made narrower, without a column measured; a column added is measured again.
void TestGridColumns::keysLeaveTheWidthsAsFitted()
{
    QFETCH(bool, held);
    GridWindow g(900, {100, 100});
    if (held)
        GridColumns::fitToContents(g.view);
    else
        GridColumns::fitOnOpening(g.view);
    QVERIFY(QTest::qWaitForWindowExposed(&g.w));
    g.fill({20, 12}); // the list read as the window opens
    QHeaderView* h = g.view->horizontalHeader();
    QVERIFY(h->sectionSize(0) >= g.textWidth(20));
    const int first = h->sectionSize(0);
    const qint64 before = GridColumns::measurements();
    {
        std::optional<GridColumns::WidthsHeld> key;
        if (held)
            key.emplace(g.view);
        g.model.removeRow(0); // narrowed
        g.fill({40, 3});      // widened, a longer text among the rows
        g.model.setData(g.model.index(0, 1), QString(30, u'M'));
    }
    QCoreApplication::processEvents();
    QCOMPARE(GridColumns::measurements(), before);
    QCOMPARE(h->sectionSize(0), first);
    g.view->setFixedWidth(300); // the widths measured placed in the new width, not measured again
    QCoreApplication::processEvents();
    QCOMPARE(GridColumns::measurements(), before);
    QCOMPARE(h->sectionSize(0), std::min(first, g.view->viewport()->width()));
    g.model.insertColumn(2);
    g.model.setData(g.model.index(0, 2), QString(8, u'M'));
    QCoreApplication::processEvents();
    QVERIFY(GridColumns::measurements() > before);
    if (held) { // outside a key the rows are followed as before
        const qint64 columns = GridColumns::measurements();
        g.fill({2, 2, 2});
        QVERIFY(GridColumns::measurements() > columns);
    }
}

// A period squeezed between long captions on one row: each date field is widened to its date
// and shows it whole, not its last characters.
void TestGridColumns::dateFieldHoldsItsDate()
{
    QWidget w;
    w.setObjectName(QStringLiteral("Janela"));
    auto* row = new QHBoxLayout(&w);
    QList<QLineEdit*> dates;
    for (int i = 0; i < 2; ++i) {
        row->addWidget(new QLabel(QStringLiteral("Data inicial (data do pedido)"), &w));
        auto* e = new QLineEdit(&w);
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setText(QStringLiteral("29/11/2026"));
        e->setMaximumWidth(30);
        row->addWidget(e);
        dates << e;
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!WindowFit::cutContents(&w).isEmpty()); // the check sees the squeezed fields
    FormWidgets::widenDateFields(&w);
    QCoreApplication::processEvents();
    const QStringList cut = WindowFit::cutContents(&w);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    for (QLineEdit* e : dates)
        QCOMPARE(e->text(), QStringLiteral("29/11/2026"));
}

KQ_REGISTER_TEST(TestGridColumns, "test_grid_columns");
#include "test_grid_columns.moc"
