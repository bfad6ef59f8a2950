// The company's seller typed while the sellers cannot be read: said, and the code not taken
// unchecked (the field keeps the focus), as for a seller that does not exist.
#include "registries/represented_companies_022.h"
#include "registries/tests/company_window_fixture.h"
#include "registries/tests/registry_cases.h"
#include "testsupport/log_capture.h"
#include "testsupport/refusal_check.h"
#include "testsupport/seed.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"
#include "testsupport/window_controls.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

// Seller 4 exists in the table, so the refusal expected here can come from the failed read and not
// from an unknown code.
class CompanySellerUnreadTest : public CompanyWindowTest {
    Q_OBJECT
private slots:
    void unreadSellersSaid();
};

void CompanySellerUnreadTest::unreadSellersSaid()
{
    TestDb db;
    kqtest::seed::company(db, 6, QStringLiteral("JOIAS"), {});
    db.exec(DbId::Trans, QStringLiteral("insert into VENDEDOR (CODIGO, NOME) values (4, 'VENDEDOR QUATRO')"));
    TRepForDet022 w;
    QVERIFY(showActive(w));
    auto* code = kqtest::control<QLineEdit>(w, QStringLiteral("Codigo"));
    code->setFocus();
    // Typing the code and pressing Enter loads company 6 as a user would.
    QTest::keyClicks(code, QStringLiteral("6"));
    QTest::keyClick(code, Qt::Key_Return);
    // A widget on a hidden tab page cannot take the focus, so the tabs are turned until CodVen
    // shows.
    for (int i = 0; i < w.Tela1Tabs->count() && !w.CodVen->isVisible(); ++i)
        w.Tela1Tabs->setCurrentIndex(i);
    w.CodVen->setFocus();
    QVERIFY(w.CodVen->hasFocus());
    w.CodVen->clear();
    QTest::keyClicks(w.CodVen, QStringLiteral("4"));
    // Closed after the typing, so that the check started by Enter is the step that meets the
    // closed database.
    db.dm().db(DbId::Trans).close();
    // Drops messages from loading the company; what is checked below then comes from Enter.
    rec_->clear();
    kqtest::LogCapture log;
    QTest::keyClick(w.CodVen, Qt::Key_Return);
    QCoreApplication::processEvents();
    KQ_EXPECT_PORTUGUESE_REFUSAL(rec_->texts(), QStringLiteral("database not open"), log);
    QCOMPARE(QApplication::focusWidget(), w.CodVen);
    // Opened again while the window and the TestDb still exist, as both are destroyed when the
    // function ends.
    db.dm().db(DbId::Trans).open();
}

KQ_REGISTER_TEST(CompanySellerUnreadTest, "test_company_seller_unread");
#include "test_company_seller_unread.moc"
