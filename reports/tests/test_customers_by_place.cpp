// Customers by city and district: the active customers, or the marked cities' customers that
// are not deactivated; the marks left are the printed set, written in one transaction, the old
// ones of another seller kept when a seller is chosen.
#include "customer_fixture.h"

#include "reports/frame/city_selection.h"
#include "reports/frame/report_run.h"
#include "reports/general/customers_by_place_062.h"
#include "platform/tests/report_test_support.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;
using namespace reporttests;

class TestCustomersByPlace : public QObject {
    Q_OBJECT
private slots:
    void selection_data()
    {
        QTest::addColumn<QStringList>("cities");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("seller");
        QTest::addColumn<QList<int>>("printed");
        QTest::addColumn<QString>("marksAfter");
        QTest::newRow("no city: the active customers, marks untouched") << QStringList{} << 0 << 0 << QList<int>{10, 12, 11} << "13";
        QTest::newRow("region") << QStringList{} << 2 << 0 << QList<int>{12} << "13";
        QTest::newRow("a city: blocked too, not deactivated") << QStringList{"SANTOS"} << 0 << 0 << QList<int>{11, 14} << "11,14";
        QTest::newRow("two cities") << QStringList{"SANTOS", "CAMPINAS"} << 0 << 0 << QList<int>{10, 15, 11, 14}
                                    << "10,11,14,15";
        QTest::newRow("city and seller: only that seller's marks cleared")
            << QStringList{"SANTOS"} << 0 << 6 << QList<int>{14} << "13,14";
        QTest::newRow("a city outside the region") << QStringList{"CAMPINAS"} << 1 << 6 << QList<int>{} << "13";
    }
    void selection()
    {
        QFETCH(QStringList, cities);
        QFETCH(int, region);
        QFETCH(int, seller);
        QFETCH(QList<int>, printed);
        QFETCH(QString, marksAfter);
        TestDb db;
        seedCustomers(db);
        ReportRequest q;
        q.cities = cities;
        q.filters.insert("region", {region, {}, region ? "SUL" : "SEM FILTRO"});
        q.filters.insert("seller", {seller, {}, seller ? "VEND" : "SEM FILTRO"});
        ReportRun run(db.dm(), q);
        const ReportResult r = gather(customersByPlace062(), run);
        QList<int> got;
        for (int i = 0; i < int(r.rows.rows.size()); ++i)
            got << r.rows.value(i, "CODIGO").toInt();
        QCOMPARE(got, printed);
        QCOMPARE(marks(db), marksAfter);
    }

    // A failure while marking keeps the old marks whole.
    void failedMarksKeepTheOld()
    {
        TestDb db;
        seedCustomers(db);
        QVERIFY_THROWS_EXCEPTION(std::exception, CustomerSelectionMarks::writeSet(db.dm().KalmetQuib(), {10, 11}, 0, [] {
            throw std::runtime_error("interrompido");
        }));
        QCOMPARE(marks(db), QString("13"));
    }

    // The city list of a region; the PDF's city and district groups.
    void regionCitiesAndPdf()
    {
        TestDb db;
        seedCustomers(db);
        CityList list;
        list.build(db.dm().KalmetQuib(), 2);
        QCOMPARE(list.cities().size(), 1);
        QCOMPARE(list.cities().at(0).cidade, QString("CURITIBA"));

        ReportRequest q;
        q.filters.insert("region", {0, {}, "SEM FILTRO"});
        q.filters.insert("seller", {5, {}, "JOAO VENDEDOR"});
        ReportRun run(db.dm(), q);
        ReportResult r = gather(customersByPlace062(), run);
        const QString pdf = db.root() + QStringLiteral("/lugares.pdf");
        preparePages(customersByPlace062(), q, r, QStringLiteral("AGENCIA MODELO"), day(15, 1, 2026)).writePdf(pdf);
        KQ_RUN_TOOL(text, "pdftotext", QStringLiteral("-layout"), pdf, QStringLiteral("-"));
        const QString t = QString::fromUtf8(text.out);
        QVERIFY2(t.contains("RELAÇÃO DE CLIENTES"), qPrintable(t));
        QVERIFY(t.contains("JOAO VENDEDOR"));
        QVERIFY(t.contains("SEM FILTRO"));
        const int campinas = t.indexOf("CAMPINAS"), centro = t.indexOf("CENTRO"), a = t.indexOf("CLIENTE A");
        const int santos = t.indexOf("SANTOS"), ponta = t.indexOf("PONTA"), b = t.indexOf("CLIENTE B");
        QVERIFY2(campinas >= 0 && campinas < centro && centro < a && a < santos && santos < ponta && ponta < b, qPrintable(t));
        QVERIFY(!t.contains("CLIENTE C"));
    }
};

KQ_REGISTER_TEST(TestCustomersByPlace, "test_customers_by_place");
#include "test_customers_by_place.moc"
