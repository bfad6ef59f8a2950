// The statements of a run do not grow with its rows: each order report over a hundred times the
// orders (more than any list the engine takes after "in") runs the same statements.
#include "bulk_orders_fixture.h"

#include "data/shared_query.h"
#include "reports/customers/birthdays_150.h"
#include "reports/customers/customer_debts_081.h"
#include "reports/general/product_share_074.h"
#include "reports/general/programmed_orders_070.h"
#include "reports/orders/invoiced_orders_099.h"
#include "reports/orders/order_invoiced_value_104.h"
#include "reports/orders/order_situation_098.h"
#include "reports/orders/order_situation_detail_116.h"
#include "reports/orders/products_sold.h"
#include "testsupport/test_main.h"

#include <QSqlQuery>
#include <QtTest>

using namespace reports;
using namespace reporttests;

namespace {

struct CountedRun {
    int statements = 0;
    size_t rows = 0;
};

CountedRun countedRunOver(int orders, const ReportDefinition& def, const ReportRequest& asked)
{
    TestDb db;
    seedBulkOrders(db, orders);
    ReportRequest q = asked;
    if (&def == &productsSold095())
        for (int i = 0; i < orders; ++i)
            q.marked << kBulkFirstOrder + i;
    ReportRun run(db.dm(), q);
    const ReportResult r = gather(def, run);
    return {r.statements, r.rows.rows.size()};
}

struct StatementCase {
    const char* name;
    const ReportDefinition& (*def)();
    QString option;
    int value;
};
const StatementCase kStatementCases[] = {
    {"098 by order date", orderSituation098, situation::kListing, 0},
    {"098 by forecast", orderSituation098, situation::kListing, 1},
    {"098 by invoicing date", orderSituation098, situation::kListing, 2},
    {"099", invoicedOrders099, {}, 0},
    {"104", orderInvoicedValue104, {}, 0},
    {"116", orderSituationDetail116, {}, 0},
    {"081", customerDebts081, debts::kSituation, 0},
    {"095", productsSold095, {}, 0},
    {"070", programmedOrders070, {}, 0},
    {"074", productShare074, {}, 0},
};

} // namespace

class TestReportStatements : public QObject {
    Q_OBJECT
private slots:
    void sameStatementsForMoreRows_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kStatementCases)); ++i)
            QTest::newRow(kStatementCases[i].name) << i;
    }
    void sameStatementsForMoreRows()
    {
        QFETCH(int, index);
        const StatementCase& c = kStatementCases[index];
        ReportRequest q = decemberRequest();
        if (!c.option.isEmpty())
            q.options.insert(c.option, c.value);
        const CountedRun few = countedRunOver(20, c.def(), q);
        const CountedRun many = countedRunOver(2000, c.def(), q);
        QVERIFY2(few.rows > 0, "the small run lists rows");
        QVERIFY2(many.rows > 10 * few.rows, qPrintable(QStringLiteral("%1 rows").arg(many.rows)));
        QCOMPARE(many.statements, few.statements);
    }
};

KQ_REGISTER_TEST(TestReportStatements, "test_report_statements");
#include "test_report_statements.moc"
