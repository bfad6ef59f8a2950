// Swipes on the document window's lists, for every kind: the product list narrowed as typed,
// the choice list, the best sellers and the totals page's document chain each move by the
// rows their kind states, pausing between steps or not; a list the kind states no rows for
// answers no swipe. The best sellers' own scroller: a line before and after, slower on a long
// swipe up.
#include "orders/store/order_in_use_marks.h"
#include "orders/tests/kinds_page_fixture.h"
#include "orders/windows/choice_list_panel.h"
#include "orders/windows/document_swipes.h"
#include "orders/windows/order_items_lists.h"
#include "testsupport/test_main.h"
#include "ui/grid_gesture.h"
#include "ui/message_recorder.h"

#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

namespace {
using namespace kindsfx;

// 40 products "PEC01".."PEC40" of company 2.
void seedProducts(TestDb& db)
{
    for (int i = 1; i <= 40; ++i)
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                            "DESCRICAO, PRECO_VENDA, PERCIPI, SUBTRI, ATIVADO, UNIDADE) values "
                                            "(2, 2, :S, :C, 'MEIA', 10, 0, 0, 0, 'PR')"),
                {{QStringLiteral("S"), 10 + i}, {QStringLiteral("C"), QStringLiteral("PEC%1").arg(i, 2, 10, QChar(u'0'))}});
}

// Document 60 of the kind, five days old, of customer 5 at company 2: PEC01..PEC10 sold, so
// the best sellers list 10 rows.
void seedSold(TestDb& db, const SalesDocumentKind& kind)
{
    db.exec(kind.headerDatabase,
            QStringLiteral("insert into %1 (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, PERNFPF, VALORPEDIDO, QTDTOTAL) "
                           "values (60, 5, 2, :D, 0, 0, 0)")
                .arg(kind.headerTable),
            {{QStringLiteral("D"), QDate::currentDate().addDays(-5)}});
    for (int i = 1; i <= 10; ++i)
        db.exec(kind.headerDatabase,
                QStringLiteral("insert into %1 (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, QTDTOTAL, "
                               "PRECOUNITARIO, VALORDIGITADO, DESCRICAO) values (60, 2, 2, :S, '.', :I, :I, :C, :I, 10, 10, 'MEIA')")
                    .arg(kind.itemTable),
                {{QStringLiteral("S"), 10 + i}, {QStringLiteral("I"), i},
                 {QStringLiteral("C"), QStringLiteral("PEC%1").arg(i, 2, 10, QChar(u'0'))}});
}

// Companies 3..31 beside company 2: the choice list of companies holds 30.
void seedCompanies(TestDb& db)
{
    for (int c = 3; c <= 31; ++c)
        db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (:C, :N)"),
                {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}});
}

int rowOf(const QAbstractItemView* grid) { return grid->currentIndex().row() + 1; }

// A swipe as the user makes it on the grid; whether the events queued before it ran meanwhile
// (the scroller paused between its steps).
bool swipePaused(QAbstractItemView* grid, const QString& gesture)
{
    bool ran = false;
    QTimer::singleShot(0, grid, [&ran] { ran = true; });
    if (!swipeGrid(grid, gesture))
        qFatal("the grid answers no swipe");
    const bool paused = ran;
    QCoreApplication::processEvents();
    return paused;
}

// The list of document 50's window a row swipes, filled as a clerk fills it; null (a failed
// check) when it did not show with `rows` rows.
QTableWidget* openList(TRepForDet037& w, const QString& list, int rows)
{
    OrderItemsPage& p = *part<OrderItemsPage>(w);
    QTableWidget* grid = nullptr;
    if (list == u"products") {
        ui::type(QStringLiteral("PEC"));
        grid = p.productList();
    } else if (list == u"choice") {
        if (!w.ShowChoiceList(4))
            return nullptr;
        grid = part<ChoiceListPanel>(w)->grid();
    } else if (list == u"ranking") {
        click(ui::button(p, "SpeedButton69"));
        auto* panel = p.findChild<QuickListPanel*>(QStringLiteral("TelRan"));
        grid = panel && panel->isVisible() ? panel->grid : nullptr;
    } else {
        // the chain's rows as the finish page holds them, the page not shown
        grid = ctl<QTableWidget>(w, "GridPerMulFin");
        grid->setRowCount(rows);
        grid->setColumnCount(std::max(grid->columnCount(), 1));
        return grid;
    }
    if (!grid || !grid->isVisibleTo(&w) || grid->rowCount() != rows)
        return nullptr;
    return grid;
}

struct Grid {
    QStandardItemModel model;
    QTableView view;
    explicit Grid(int rows) : model(rows, 1)
    {
        view.setModel(&model);
        view.setCurrentIndex(model.index(0, 0));
    }
};
SwipeCounts quoteRanking() { return DocumentSwipes::counts(*SalesDocumentKind::quote().swipes.ranking); }
} // namespace

class TestDocumentSwipes : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { OrderInUseMarks::releaseAll(); }

    // Each list of each kind, stood on `from` (1-based):
    // the rows after each gesture, and whether the steps paused; "none" when the list
    // answers no swipe.
    void listsMoveByTheKindsRows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("gestures");
        QTest::addColumn<QString>("rowsAfter"); // one per gesture, or "none"
        QTest::addColumn<bool>("paused");
        // the order's product list 16 on and 31 back with the pause; its other lists none
        for (const char* kind : {"order", "bonus"}) {
            QTest::addRow("%s products up 1 -> 17", kind) << kind << "products" << 40 << 1 << "sgiUp" << "17" << true;
            QTest::addRow("%s products down 35 -> 4", kind) << kind << "products" << 40 << 35 << "sgiDown" << "4" << true;
            QTest::addRow("%s choice none", kind) << kind << "choice" << 30 << 1 << "sgiUp" << "none" << false;
            QTest::addRow("%s chain none", kind) << kind << "chain" << 40 << 1 << "sgiUp" << "none" << false;
            QTest::addRow("%s ranking none", kind) << kind << "ranking" << 10 << 10 << "sgiDown" << "none" << false;
        }
        // the quote's product list 16 on and 21 back at once
        QTest::newRow("quote products up 1 -> 17") << "quote" << "products" << 40 << 1 << "sgiUp" << "17" << false;
        QTest::newRow("quote products down 35 -> 14") << "quote" << "products" << 40 << 35 << "sgiDown" << "14" << false;
        QTest::newRow("quote products down 17 -> 1") << "quote" << "products" << 40 << 17 << "sgiDown" << "1" << false;
        QTest::newRow("quote products 1 -> 17 -> 1") << "quote" << "products" << 40 << 1 << "sgiUp sgiDown" << "17 1" << false;
        QTest::newRow("quote products another name moves nothing")
            << "quote" << "products" << 40 << 1 << "sgiLeft" << "1" << false;
        // its companies 13 on with the pause that lets the grid repaint
        QTest::newRow("quote choice + 13") << "quote" << "choice" << 30 << 1 << "sgiUp sgiUp" << "14 27" << true;
        // its best sellers of 10 rows, opened on the last: a swipe down goes to the first
        QTest::newRow("quote ranking down 10 -> 1") << "quote" << "ranking" << 10 << 10 << "sgiDown" << "1" << true;
        QTest::newRow("quote ranking up 1 -> 10 -> 1") << "quote" << "ranking" << 10 << 1 << "sgiUp sgiDown" << "10 1" << true;
        QTest::newRow("quote chain none") << "quote" << "chain" << 40 << 1 << "sgiUp" << "none" << false;
        // the claim's product list and chain 16 on and 21 back at once; no choice or ranking swipes
        for (const char* list : {"products", "chain"}) {
            QTest::addRow("claim %s up 1 -> 17", list) << "claim" << list << 40 << 1 << "sgiUp" << "17" << false;
            QTest::addRow("claim %s down 35 -> 14", list) << "claim" << list << 40 << 35 << "sgiDown" << "14" << false;
            QTest::addRow("claim %s down 17 -> 1", list) << "claim" << list << 40 << 17 << "sgiDown" << "1" << false;
        }
        QTest::newRow("claim choice none") << "claim" << "choice" << 30 << 1 << "sgiUp" << "none" << false;
        QTest::newRow("claim ranking none") << "claim" << "ranking" << 10 << 10 << "sgiDown" << "none" << false;
    }
    void listsMoveByTheKindsRows()
    {
        QFETCH(QString, kind);
        QFETCH(QString, list);
        QFETCH(int, rows);
        QFETCH(int, from);
        QFETCH(QString, gestures);
        QFETCH(QString, rowsAfter);
        QFETCH(bool, paused);
        const SalesDocumentKind& k = kindOf(kind);
        TestDb db;
        seed(db, k);
        seedProducts(db);
        seedCompanies(db);
        seedSold(db, k);
        MessageRecorder rec;
        auto w = openDocument(k);
        QTableWidget* grid = openList(*w, list, rows);
        QVERIFY2(grid, qPrintable(rec.texts().join(u'|')));
        if (list == u"ranking") // it opens on its last row
            QCOMPARE(rowOf(grid), rows);
        grid->setCurrentCell(from - 1, 0);
        QCOMPARE(rowOf(grid), from);
        if (rowsAfter == u"none") {
            QVERIFY(!swipeGrid(grid, gestures));
            QCOMPARE(rowOf(grid), from);
            return;
        }
        QStringList seen;
        for (const QString& gesture : gestures.split(u' ')) {
            if (gesture.startsWith(u"sgiUp") || gesture.startsWith(u"sgiDown"))
                QCOMPARE(swipePaused(grid, gesture), paused);
            else
                QVERIFY(swipeGrid(grid, gesture));
            seen << QString::number(rowOf(grid));
        }
        QCOMPARE(seen.join(u' '), rowsAfter);
        if (list != u"products") // the product list stays where it was
            QCOMPARE(rowOf(part<OrderItemsPage>(*w)->productList()), 0);
        if (list == u"choice")
            w->SpeedButton17Click();
    }

    // The best sellers' scroller with the quote's rows: a line scrolled before and after, the
    // steps slowing down from the ninth of a swipe up.
    void rankingLinesAndPauses_data()
    {
        QTest::addColumn<int>("startRow"); // 1-based
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("rowAfter");
        QTest::addColumn<QString>("lines"); // the grid's line scrolls, before and after
        QTest::addColumn<QString>("pauses");
        const QString up = QStringLiteral("10 10 10 10 10 10 10 10 30 30 30 30 30 30 30 30");
        const QString down = QStringLiteral("10 10 10 10 10 10 10 10 10 10 10 10 10 10 10 10");
        QTest::newRow("up to the end: a line up, then down") << 1 << "sgiUp" << 10 << "up down" << up;
        QTest::newRow("down from the end: two lines down") << 10 << "sgiDown" << 1 << "down down" << down;
    }
    void rankingLinesAndPauses()
    {
        QFETCH(int, startRow);
        QFETCH(QString, gesture);
        QFETCH(int, rowAfter);
        QFETCH(QString, lines);
        QFETCH(QString, pauses);
        Grid g(10);
        g.view.setCurrentIndex(g.model.index(startRow - 1, 0));
        QStringList seenLines, seenPauses;
        connect(g.view.verticalScrollBar(), &QScrollBar::actionTriggered, this, [&](int action) {
            seenLines << (action == QAbstractSlider::SliderSingleStepSub ? QStringLiteral("up")
                          : action == QAbstractSlider::SliderSingleStepAdd ? QStringLiteral("down")
                                                                           : QString::number(action));
        });
        bool stop = false;
        const int steps = DocumentSwipes::ScrollRankingByGesture(&g.view, gesture, stop, quoteRanking(),
                                                                 [&](int ms) { seenPauses << QString::number(ms); });
        QCOMPARE(steps, 16);
        QCOMPARE(g.view.currentIndex().row() + 1, rowAfter);
        QCOMPARE(seenLines.join(u' '), lines);
        QCOMPARE(seenPauses.join(u' '), pauses);
    }

    void rankingStopsWhenAsked()
    {
        Grid g(40);
        bool stop = false;
        int pauses = 0;
        const int steps = DocumentSwipes::ScrollRankingByGesture(&g.view, QStringLiteral("sgiUp"), stop, quoteRanking(), [&](int) {
            if (++pauses == 4)
                stop = true;
        });
        QCOMPARE(steps, 3);
        QCOMPARE(g.view.currentIndex().row() + 1, 4);
        QCOMPARE(DocumentSwipes::ScrollRankingByGesture(&g.view, QStringLiteral("sgiLeft"), stop, quoteRanking(), [](int) {}), 0);
    }
};

KQ_REGISTER_TEST(TestDocumentSwipes, "test_document_swipes");
#include "test_document_swipes.moc"
