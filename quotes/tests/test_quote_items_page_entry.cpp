// Entering the items page of a stored quote whose company field was emptied: the quote read
// again without a word, its company back and the page shown; a read that fails says nothing and
// leaves the header page; leaving the empty code field for a button of the page looks nothing up.
#include "orders/tests/window_controls.h"
#include "orders/windows/order_items_window_040.h"
#include "quotes/quote_items_005.h"
#include "quotes/tests/quote_window_fixture.h"
#include "testsupport/test_main.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace quoteitemsentry {
using namespace quotewindow;

// Both items windows in the program's registry (the page opens them from there), for the
// life of one test.
struct BothItemsWindows {
    BothItemsWindows()
    {
        windowRegistry().registerWindow<TRepForDet040>(QStringLiteral("TRepForDet040"));
        windowRegistry().registerWindow<TRepForDet005>(QStringLiteral("TRepForDet005"));
    }
    ~BothItemsWindows()
    {
        for (const QString& n : {QStringLiteral("TRepForDet005"), QStringLiteral("TRepForDet040")}) {
            delete windowRegistry().instance(n);
            windowRegistry().unregisterFactory(n);
        }
    }
};
} // namespace quoteitemsentry

using namespace quoteitemsentry;

class TestQuoteItemsPageEntry : public QObject {
    Q_OBJECT
private slots:
    void companyEmptiedIsReadAgainQuietly_data()
    {
        QTest::addColumn<bool>("readFails");
        QTest::newRow("read again") << false;
        QTest::newRow("read fails") << true;
    }
    void companyEmptiedIsReadAgainQuietly()
    {
        QFETCH(bool, readFails);
        QuoteWindow q;
        q.startQuote();
        auto* pages = ctl<QTabWidget>(*q.w, "Tela1");
        q.w->selectPage(1);
        QCOMPARE(pages->currentIndex(), 0);
        auto* company = ctl<QLineEdit>(*q.w, "CodigoFornecedor");
        company->clear();
        if (readFails)
            q.db.exec(DbId::Main, QStringLiteral("alter table ORCCAP add KQ_FALHA computed by (1 / 0)"));
        q.rec.clear();
        q.w->selectPage(2);
        QVERIFY2(q.rec.texts().isEmpty(), qPrintable(q.message()));
        QCOMPARE(company->text(), readFails ? QString() : QStringLiteral("1"));
        QCOMPARE(pages->currentIndex(), readFails ? 0 : 1);
    }

    // "GRAVA >> ITENS" and at once a button of the page: the empty code field is left with
    // nothing typed, so nothing is looked up and no product is said to be missing.
    void emptyCodeLeftLooksNothingUp_data()
    {
        QTest::addColumn<QString>("button");
        for (const char* b : {"SpeedButton10", "SpeedButton21", "SpeedButton22", "DeleteItem", "SpeedButton11"})
            QTest::newRow(b) << QString::fromLatin1(b);
    }
    void emptyCodeLeftLooksNothingUp()
    {
        QFETCH(QString, button);
        BothItemsWindows both;
        QuoteWindow q;
        q.w->NewOrder();
        q.w->PedidoExit();
        q.rec.clear();
        QTest::mouseClick(ctl<QPushButton>(*q.w, "GraCapItem"), Qt::LeftButton);
        OrderItemsPage& page = *part<OrderItemsPage>(*q.w);
        QCOMPARE(QApplication::focusWidget(), ui::edit(page, "COD_DA_FABRICA"));
        QTest::mouseClick(page.findChild<QPushButton*>(button), Qt::LeftButton);
        ui::settle();
        QVERIFY2(!q.rec.contains(QStringLiteral("Produto não encontrado")), qPrintable(q.message()));
        QVERIFY2(!q.rec.contains(QStringLiteral("Código não existe")), qPrintable(q.message()));
    }
};

KQ_REGISTER_TEST(TestQuoteItemsPageEntry, "test_quote_items_page_entry");
#include "test_quote_items_page_entry.moc"
