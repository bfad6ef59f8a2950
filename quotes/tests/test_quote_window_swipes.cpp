// Swipes on the quote window's lists as the registry makes it: the product list narrowed as
// typed, the choice list and the best sellers each move their own list by the quote's counts,
// the product list without a pause between its steps; the order window keeps its own.
#include "orders/windows/choice_list_panel.h"
#include "orders/windows/order_entry_037.h"
#include "orders/windows/order_items_lists.h"
#include "quotes/tests/quote_window_fixture.h"
#include "testsupport/test_main.h"
#include "ui/grid_gesture.h"

#include <QTableWidget>
#include <QTimer>

namespace quotewindowswipes {
using namespace quotewindow;

// 40 products "PEC01".."PEC40" of company 1.
void seedProducts(TestDb& db)
{
    for (int i = 1; i <= 40; ++i)
        db.exec(DbId::Trans, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, "
                                            "DESCRICAO, PRECO_VENDA, PERCIPI, SUBTRI, ATIVADO, UNIDADE) values "
                                            "(1, 2, :S, :C, 'MEIA', 10, 0, 0, 0, 'PR')"),
                {{QStringLiteral("S"), i}, {QStringLiteral("C"), QStringLiteral("PEC%1").arg(i, 2, 10, QChar(u'0'))}});
}

int rowOf(const QAbstractItemView* grid) { return grid->currentIndex().row() + 1; }

// A swipe as the user makes it on the grid; whether the events queued before it ran meanwhile
// (the scroller paused between its steps).
bool swipePaused(QAbstractItemView* grid, const char* gesture)
{
    bool ran = false;
    QTimer::singleShot(0, grid, [&ran] { ran = true; });
    if (!swipeGrid(grid, QString::fromLatin1(gesture)))
        qFatal("the grid answers no swipe");
    const bool paused = ran;
    QCoreApplication::processEvents();
    return paused;
}
} // namespace quotewindowswipes

using namespace quotewindowswipes;

class TestQuoteWindowSwipes : public QObject {
    Q_OBJECT
private slots:
    // The 40 products listed as typed: 16 on, 21 back, stopping at the first row; no pause.
    void productListMovesByTheQuotesCounts_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("up 1 -> 17") << "sgiUp" << 1 << 17;
        QTest::newRow("down 35 -> 14") << "sgiDown" << 35 << 14;
        QTest::newRow("down 17 -> 1") << "sgiDown" << 17 << 1;
    }
    void productListMovesByTheQuotesCounts()
    {
        QFETCH(QString, gesture);
        QFETCH(int, from);
        QFETCH(int, to);
        QuoteWindow q;
        seedProducts(q.db);
        OrderItemsPage& p = q.startQuote();
        ui::focus(ui::edit(p, "COD_DA_FABRICA"));
        ui::type(QStringLiteral("PEC"));
        QTableWidget* list = p.productList();
        QVERIFY2(list->isVisible(), qPrintable(q.message()));
        QCOMPARE(list->rowCount(), 40);
        list->setCurrentCell(from - 1, 0);
        QVERIFY(!swipePaused(list, gesture.toLatin1().constData()));
        QCOMPARE(rowOf(list), to);
    }

    // The companies on the choice list: 13 on, with the pause that lets the grid repaint.
    void choiceListMovesItsOwnList()
    {
        QuoteWindow q;
        for (int c = 2; c <= 30; ++c)
            q.db.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (:C, :N)"),
                      {{QStringLiteral("C"), c}, {QStringLiteral("N"), QStringLiteral("FABRICA %1").arg(c)}});
        q.startQuote();
        QVERIFY2(q.w->ShowChoiceList(4), qPrintable(q.message()));
        QTableWidget* grid = q.w->findChild<ChoiceListPanel*>()->grid();
        QCOMPARE(grid->rowCount(), 30);
        grid->setCurrentCell(0, 0);
        QVERIFY(swipePaused(grid, "sgiUp"));
        QCOMPARE(rowOf(grid), 14);
        QCOMPARE(rowOf(q.w->findChild<OrderItemsPage*>()->productList()), 0); // the product list stays
        q.w->SpeedButton17Click();
    }

    // The best sellers of 10 rows, opened standing on the last: a swipe down goes to the first.
    void rankingMovesItsOwnList()
    {
        QuoteWindow q;
        seedProducts(q.db);
        q.db.exec(DbId::Main, QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, DATAPEDIDO, PERNFPF, "
                                             "VALORPEDIDO, QTDTOTAL) values (60, 5, 1, :D, 0, 0, 0)"),
                  {{QStringLiteral("D"), QDate::currentDate().addDays(-5)}});
        for (int i = 1; i <= 10; ++i)
            q.db.exec(DbId::Main, QStringLiteral("insert into ORCCOR (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, "
                                                 "PRODUTO, QTDTOTAL, PRECOUNITARIO, VALORDIGITADO, DESCRICAO) values (60, 1, 2, "
                                                 ":I, '.', :I, :I, :C, :I, 10, 10, 'MEIA')"),
                      {{QStringLiteral("I"), i}, {QStringLiteral("C"), QStringLiteral("PEC%1").arg(i, 2, 10, QChar(u'0'))}});
        OrderItemsPage& p = q.startQuote();
        ui::button(p, "SpeedButton69")->click();
        ui::settle();
        auto* panel = p.findChild<QuickListPanel*>(QStringLiteral("TelRan"));
        QVERIFY2(panel && panel->isVisible(), qPrintable(q.message()));
        QTableWidget* grid = panel->grid;
        QCOMPARE(grid->rowCount(), 10);
        QCOMPARE(rowOf(grid), 10);
        QVERIFY(swipePaused(grid, "sgiDown"));
        QCOMPARE(rowOf(grid), 1);
    }

    // The order window: its product list with the page's own counts and pause, no swipes on its
    // choice list.
    void orderWindowKeepsItsOwn()
    {
        TestDb db;
        seed(db);
        session() = Session{};
        TRepForDet037 w;
        w.setHandOver({0, 0, 5, QStringLiteral("Pedido: LOJA A")});
        w.show();
        QTableWidget* list = w.findChild<OrderItemsPage*>()->productList();
        list->setRowCount(40);
        list->setCurrentCell(0, 0);
        QVERIFY(swipePaused(list, "sgiUp"));
        QCOMPARE(rowOf(list), 17);
        QVERIFY(!swipeGrid(w.findChild<ChoiceListPanel*>()->grid(), QStringLiteral("sgiUp")));
    }
};

KQ_REGISTER_TEST(TestQuoteWindowSwipes, "test_quote_window_swipes");
#include "test_quote_window_swipes.moc"
