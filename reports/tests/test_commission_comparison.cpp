// Commission received against paid: the movements of a period by customer or by seller, the
// company filter on the order's company, and the difference of the sums.
#include "commission_fixture.h"

#include "reports/commissions/commission_comparison.h"
#include "testsupport/collated_names.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace commissiontest;

namespace {

void seedComparison(TestDb& db)
{
    company(db, 2, QStringLiteral("ACME"));
    company(db, 3, QStringLiteral("BETA"));
    seller(db, 7, QStringLiteral("PEDRO"));
    seller(db, 8, QStringLiteral("ANA"));
    customer(db, 2, QStringLiteral("CLIENTE DOIS"));
    customer(db, 10, QStringLiteral("CLIENTE DEZ"));
    order(db, {.pedido = 50, .customer = 2, .company = 2, .seller = 7});
    order(db, {.pedido = 40, .customer = 10, .company = 3, .seller = 8});
    order(db, {.pedido = 30, .customer = 10, .company = 2, .seller = 7});
    // received 100,00 and paid 30,00 on order 50
    movement(db, {.pedido = 50, .customer = 2, .seller = 7, .company = 2, .comPedido = 100, .comVendedor = 30});
    movement(db, {.pedido = 40, .customer = 10, .seller = 8, .company = 3, .comPedido = 20, .comVendedor = 5});
    // the movement names company 3, its order company 2
    movement(db, {.pedido = 30, .customer = 10, .seller = 7, .company = 3, .comPedido = 10, .comVendedor = 1});
    // an order that is gone, a seller that is not registered, a company that is not
    movement(db, {.pedido = 999, .customer = 2, .comPedido = 1000});
    order(db, {.pedido = 60, .customer = 2});
    movement(db, {.pedido = 60, .customer = 2, .seller = 77, .comPedido = 1000});
    order(db, {.pedido = 70, .customer = 2, .company = 55});
    movement(db, {.pedido = 70, .customer = 2, .company = 55, .comPedido = 1, .comVendedor = 1});
}

}

class TestCommissionComparison : public QObject {
    Q_OBJECT
private slots:
    void run_data()
    {
        QTest::addColumn<bool>("bySeller");
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("customer");
        QTest::addColumn<QList<int>>("pedidos");
        QTest::addColumn<double>("difference");
        // customer 10 before 2: keys compare as text; inside a group by order number
        QTest::newRow("por cliente") << false << 0 << 0 << QList<int>{30, 40, 50, 70} << 94.0;
        QTest::newRow("por vendedor") << true << 0 << 0 << QList<int>{30, 50, 70, 40} << 94.0;
        QTest::newRow("representada do pedido") << false << 2 << 0 << QList<int>{30, 50} << 79.0;
        QTest::newRow("cliente do movimento") << false << 0 << 2 << QList<int>{50, 70} << 70.0;
    }
    void run()
    {
        QFETCH(bool, bySeller);
        QFETCH(int, company);
        QFETCH(int, customer);
        QFETCH(QList<int>, pedidos);
        QFETCH(double, difference);
        TestDb db;
        seedComparison(db);
        CommissionComparisonRequest req{{2024, 3, 1}, {2024, 3, 31}, company, 0, customer, bySeller};
        const auto r = CommissionComparison(db.dm()).run(req);
        QList<int> listed;
        for (const auto& row : r.rows)
            listed << row.pedido;
        QCOMPARE(listed, pedidos);
        QCOMPARE(r.difference(), Money::fromDouble(difference));
    }

    // The workbook's rows by company name as a reader looks for them: accents among their
    // letters, lower case beside capitals, "Ç" among the C's.
    void companyNamesInPortugueseOrder()
    {
        CommissionComparisonResult r;
        const QStringList names = kqtest::namesAsTyped();
        for (int i = 0; i < names.size(); ++i) {
            CommissionComparisonRow row;
            row.pedido = i + 1;
            row.representada = names.at(i);
            r.rows << row;
        }
        QStringList listed;
        for (const CommissionComparisonRow& row : r.byCompany())
            listed << row.representada;
        QCOMPARE(listed, kqtest::namesInOrder());
    }

    void rowsAndCompanyOrder()
    {
        TestDb db;
        seedComparison(db);
        const auto r = CommissionComparison(db.dm()).run({{2024, 3, 1}, {2024, 3, 31}, 2, 0, 2});
        QCOMPARE(r.rows.size(), 1);
        const auto& row = r.rows.first();
        QCOMPARE(row.cliente, QStringLiteral("2 - CLIENTE DOIS"));
        QCOMPARE(row.vendedor, QStringLiteral("7 - PEDRO"));
        QCOMPARE(row.ordem, QStringLiteral("2 - CLIENTE DOIS - 0000000050"));
        QCOMPARE(r.received, Money::fromInt(100));
        QCOMPARE(r.paid, Money::fromInt(30));
        QCOMPARE(r.difference(), Money::fromInt(70));

        // an unknown company lists with an empty name, first by company name
        const auto all = CommissionComparison(db.dm()).run({{2024, 3, 1}, {2024, 3, 31}});
        const auto byCompany = all.byCompany();
        QCOMPARE(byCompany.first().pedido, 70);
        QCOMPARE(byCompany.first().representada, QString());
        QCOMPARE(byCompany.first().codigoRepresentada, 0);
        QCOMPARE(byCompany.last().representada, QStringLiteral("BETA"));
    }
};

KQ_REGISTER_TEST(TestCommissionComparison, "test_commission_comparison");
#include "test_commission_comparison.moc"
