// Entering the items page of a stored quote whose company field was emptied: the quote read
// again without a word, its company back and the page shown; a read that fails says nothing and
// leaves the header page.
#include "orders/tests/window_controls.h"
#include "quotes/tests/quote_window_fixture.h"
#include "testsupport/test_main.h"

#include <QLineEdit>
#include <QTabWidget>

namespace quoteitemsentry {
using namespace quotewindow;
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
};

KQ_REGISTER_TEST(TestQuoteItemsPageEntry, "test_quote_items_page_entry");
#include "test_quote_items_page_entry.moc"
