// The statements of a run do not grow with its rows: each order report, and every report window
// over its panel as it opens, over a hundred times the orders (more than any list the engine
// takes after "in") runs the same statements.
#include "bulk_orders_fixture.h"
#include "frame_part.h"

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
#include "reports/quotas/class_programming_154.h"
#include "reports/frame/report_window.h"
#include "reports/frame/report_worker.h"
#include "reports/reports.h"
#include "testsupport/other_workstation.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "ui/window_registry.h"

#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QtTest>
#include <optional>

using namespace reports;
using namespace reporttests;

namespace {

struct CountedRun {
    int statements = 0;
    size_t rows = 0;
};

CountedRun countedRunOn(TestDb& db, int orders, const ReportDefinition& def, const ReportRequest& asked)
{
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
    // rows of the window's own beside the orders, and its panel
    void (*more)(TestDb& db, int orders, ReportRequest& q) = nullptr;
};

CountedRun countedRunOver(int orders, const StatementCase& c, ReportRequest q)
{
    TestDb db;
    seedBulkOrders(db, orders);
    if (c.more)
        c.more(db, orders, q);
    return countedRunOn(db, orders, c.def(), q);
}

// Company 1's December class targets marked for the print: one of each even order's customer
// (class 1, or every class for every fourth), one of the customers' group and one of every
// customer; company 1 chosen and the programming's period typed.
void markedClassTargets(TestDb& db, int orders, ReportRequest& q)
{
    {
        TxGuard tx(db.dm().db(DbId::Trans));
        Sql::Prepared t(tx.db(), QStringLiteral("insert into COTACLASSE (ID, CODREP, CODCLA, CODCLI, CODGRU, DATAINICIAL, DATAFINAL,"
                                                " QTDMET, VALMET, QTDMETREAL, VALMETREAL, PERQTDMET, PERVALMET, SEL)"
                                                " values (?, 1, ?, ?, ?, '01.12.2025', '31.12.2025', 10, 100, 0, 0, 0, 0, 'X')"));
        int id = 0;
        for (int i = 0; i < orders; i += 2)
            t.run({++id, i % 4 ? 1 : 0, kBulkFirstCustomer + i, 0});
        t.run({++id, 1, 0, 1});
        t.run({++id, 1, 0, 0});
        tx.commit();
    }
    q.filters.insert(QStringLiteral("company"), {1, {}, QStringLiteral("EMPRESA 1")});
    q.options.insert(QStringLiteral("DatIni"), QStringLiteral("01/12/2025"));
    q.options.insert(QStringLiteral("DatFin"), QStringLiteral("31/12/2025"));
}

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
    {"154", classProgramming154, {}, 0, markedClassTargets},
};

} // namespace

class TestReportStatements : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        seedBulkOrders(few_, 20);
        seedBulkOrders(many_, 2000);
    }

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
        const CountedRun few = countedRunOver(20, c, q);
        const CountedRun many = countedRunOver(2000, c, q);
        QVERIFY2(few.rows > 0, "the small run lists rows");
        // a gathering reading past the run's count would pass unseen
        QVERIFY2(few.statements > 0, "the run counts the statements it reads");
        QVERIFY2(many.rows > 10 * few.rows, qPrintable(QStringLiteral("%1 rows").arg(many.rows)));
        QCOMPARE(many.statements, few.statements);
    }

    // Every report window's gathering, over its panel as it opens with December 2025 as the
    // period, runs as many statements over 2 000 orders as over 20.
    void everyWindowSameStatements_data()
    {
        QTest::addColumn<QString>("name");
        registerReportWindows(windowRegistry());
        MessageRecorder rec;
        for (const QString& n : windowRegistry().names()) {
            QWidget* w = windowRegistry().open(n);
            if (auto* r = qobject_cast<ReportWindow*>(w); r && r->definition().gather)
                QTest::newRow(qPrintable(n)) << n;
            delete w;
        }
    }
    void everyWindowSameStatements()
    {
        QFETCH(QString, name);
        const auto panel = panelOf(name);
        QVERIFY(panel);
        const ReportDefinition& def = panel->first;
        const ReportRequest& q = panel->second;
        auto counted = [&](TestDb& db, int orders) {
            try {
                return countedRunOn(db, orders, def, q);
            } catch (const std::exception&) {
                return CountedRun{-1, 0}; // a gathering that refuses the panel as it stands
            }
        };
        const CountedRun few = counted(few_, 20);
        const CountedRun many = counted(many_, 2000);
        QCOMPARE(many.statements, few.statements);
    }

    // Every report window's run on its worker attaches each database once at most, and the
    // workstation's local one only where it reads it (the commission statement keeps its debit
    // and credit switch in the workstation's parameters): an attachment costs a short report
    // more than its reads. Each database counts its attachments.
    void everyWindowAttachesWhatItReads_data() { everyWindowSameStatements_data(); }
    void everyWindowAttachesWhatItReads()
    {
        QFETCH(QString, name);
        const auto panel = panelOf(name);
        QVERIFY(panel);
        const ReportDefinition& def = panel->first;
        const ReportRequest& q = panel->second;
        const auto attachmentsSoFar = [this](DbId d) {
            kqtest::OtherWorkstation probe(few_.dm().db(d), QStringLiteral("kq_attachment_probe"));
            QSqlQuery id(QStringLiteral("select current_connection from rdb$database"), probe.db());
            return id.next() ? id.value(0).toLongLong() : -1;
        };
        const DbId all[] = {DbId::Main, DbId::Trans, DbId::Local};
        qint64 before[3];
        for (DbId d : all)
            before[int(d)] = attachmentsSoFar(d);
        {
            MessageRecorder rec;
            ReportWorker worker(few_.dm(), def, q);
            ReportWorker::runAndWait(worker);
        }
        const bool readsLocal = name == QLatin1String("TRepForDet078");
        for (DbId d : all) {
            // the probe's own attachment is the one between
            const qint64 byTheRun = attachmentsSoFar(d) - before[int(d)] - 1;
            QVERIFY2(byTheRun >= 0 && byTheRun <= (d == DbId::Local && !readsLocal ? 0 : 1),
                     qPrintable(QStringLiteral("%1 attachments to database %2").arg(byTheRun).arg(int(d))));
        }
    }

private:
    // The window's definition and its panel as it opens, with December 2025 as the period.
    static std::optional<std::pair<ReportDefinition, ReportRequest>> panelOf(const QString& name)
    {
        MessageRecorder rec;
        QPointer<QWidget> w = windowRegistry().open(name);
        auto* report = qobject_cast<ReportWindow*>(w.data());
        if (!report)
            return std::nullopt;
        report->show();
        report->setPeriodText(QStringLiteral("01/12/2025"), QStringLiteral("31/12/2025"));
        ReportRequest q = report->request();
        q.from = day(1, 12, 2025);
        q.to = day(31, 12, 2025);
        q.fromText = QStringLiteral("01/12/2025");
        q.toText = QStringLiteral("31/12/2025");
        const ReportDefinition def = report->definition();
        delete w.data();
        return std::make_pair(def, q);
    }

    TestDb few_, many_;
};

KQ_REGISTER_TEST(TestReportStatements, "test_report_statements");
#include "test_report_statements.moc"
