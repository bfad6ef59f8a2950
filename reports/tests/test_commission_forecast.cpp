// The commission forecast: the seller's fraction, the four cases over the company rate, the
// products' rates where the company has none, and a run over real databases.
#include "commission_fixture.h"

#include "reports/commissions/commission_forecast.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace commissiontest;

namespace {

Money mf(double v) { return Money::fromDouble(v); }

// Company 2 pays 10 %, company 3 nothing (its products decide, taxes counted in), company 4
// nothing with products counted on their whole total; seller 7's general rate is 5 %.
void seedForecast(TestDb& db)
{
    company(db, 2, QStringLiteral("ACME"), 10);
    company(db, 3, QStringLiteral("POR PRODUTO"), 0, 1);
    company(db, 4, QStringLiteral("POR PRODUTO TOTAL"), 0, 0);
    seller(db, 7, QStringLiteral("PEDRO"), QStringLiteral("p@a.com"), 5);
    seller(db, 8, QStringLiteral("ANA"), QStringLiteral("a@a.com"), 5);
    customer(db, 1, QStringLiteral("CLIENTE UM"));
    customer(db, 2, QStringLiteral("CLIENTE DOIS"));
}

}

class TestCommissionForecast : public QObject {
    Q_OBJECT
private slots:
    void fraction_data()
    {
        QTest::addColumn<double>("general");
        QTest::addColumn<double>("row"); // < 0: no row
        QTest::addColumn<double>("order");
        QTest::addColumn<double>("fraction");
        QTest::newRow("geral") << 5.0 << -1.0 << 0.0 << 0.05;
        QTest::newRow("linha com 0 vence a geral") << 5.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("linha") << 5.0 << 3.0 << 0.0 << 0.03;
        QTest::newRow("do pedido vence tudo") << 5.0 << 3.0 << 7.0 << 0.07;
        QTest::newRow("meio para o par") << 0.335 << -1.0 << 0.0 << 0.0034;
        QTest::newRow("meio para o par, abaixo") << 0.325 << -1.0 << 0.0 << 0.0032;
    }
    void fraction()
    {
        QFETCH(double, general);
        QFETCH(double, row);
        QFETCH(double, order);
        QFETCH(double, fraction);
        ForecastOrder o;
        o.sellerGeneralRate = mf(general);
        if (row >= 0)
            o.companySellerRate = mf(row);
        o.perComVen = mf(order);
        QCOMPARE(CommissionForecast::sellerFraction(o), mf(fraction));
    }

    // The company-rate cases in their precedence, and the values that leave an order out.
    void cases_data()
    {
        QTest::addColumn<bool>("temNota");
        QTest::addColumn<double>("typed");
        QTest::addColumn<int>("lancado");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("saldo");
        QTest::addColumn<double>("ipi");
        QTest::addColumn<double>("forecast"); // < 0: none
        QTest::newRow("sem nota") << false << 0.0 << 0 << 1000.0 << 0.0 << 0.0 << 5.0;
        QTest::newRow("comissão digitada sem baixa") << true << 80.0 << 0 << 1000.0 << 900.0 << 0.0 << 4.0;
        QTest::newRow("saldo aberto, impostos proporcionais") << true << 0.0 << 1 << 1100.0 << 400.0 << 100.0 << 1.8182;
        QTest::newRow("fechado") << true << 0.0 << 2 << 1100.0 << 400.0 << 100.0 << -1.0;
        QTest::newRow("digitada vence fechado") << true << 80.0 << 2 << 1100.0 << 0.0 << 100.0 << 4.0;
        QTest::newRow("valor do pedido 0") << true << 0.0 << 1 << 0.0 << 400.0 << 0.0 << -1.0;
    }
    void cases()
    {
        QFETCH(bool, temNota);
        QFETCH(double, typed);
        QFETCH(int, lancado);
        QFETCH(double, valor);
        QFETCH(double, saldo);
        QFETCH(double, ipi);
        QFETCH(double, forecast);
        ForecastOrder o;
        o.companyRate = mf(10);
        o.sellerGeneralRate = mf(5);
        o.temNota = temNota;
        o.totalComNasNF = mf(typed);
        o.lancado = lancado;
        o.valorPedido = mf(valor);
        o.saldoPedido = mf(saldo);
        o.totIpi = mf(ipi);
        o.totSubTri = Money();
        const auto v = CommissionForecast::forecast(o);
        if (forecast < 0)
            QVERIFY(!v);
        else
            QCOMPARE(v, std::optional(mf(forecast)));
    }

    void proportional()
    {
        const auto p = CommissionForecast::proportionalOrderTaxes(mf(400), mf(1100), mf(100), mf(0));
        QVERIFY(p);
        QCOMPARE(p->ipi, mf(36.36));
        QVERIFY(!CommissionForecast::proportionalOrderTaxes(mf(400), Money(), mf(100), mf(0)));
    }

    // Over the databases: the rate row beats the seller's general rate, the order's own rate
    // beats both, invoices and their movements decide the case, products decide where the
    // company has no rate; the list is by order number and the filters narrow it.
    void run()
    {
        TestDb db;
        seedForecast(db);
        // 10: no invoice, 1 000,00 net -> 5,00
        order(db, {.pedido = 10, .valor = 1100, .ipi = 100});
        // 11: an invoice with 80,00 typed and no movement -> 4,00
        order(db, {.pedido = 11, .saldo = 900, .lancado = 1});
        invoice(db, 2, QStringLiteral("N11"), 11, 80);
        // 12: its invoice booked, balance open -> 1,8182
        order(db, {.pedido = 12, .valor = 1100, .ipi = 100, .saldo = 400, .lancado = 1});
        invoice(db, 2, QStringLiteral("N12"), 12, 50);
        movement(db, {.pedido = 12, .nf = QStringLiteral("N12")});
        // 13: closed -> left out
        order(db, {.pedido = 13, .lancado = 2});
        invoice(db, 2, QStringLiteral("N13"), 13, 50);
        movement(db, {.pedido = 13, .nf = QStringLiteral("N13")});
        // 14: seller 8 with a company row of 0 -> left out
        order(db, {.pedido = 14, .seller = 8});
        db.exec(DbId::Main, QStringLiteral("insert into VENREPCOM (CODREP, CODVEN, PERCOM, CONCOM) values (2, 8, 0, 0)"));
        // 15: its own 7 % -> 7,00
        order(db, {.pedido = 15, .seller = 8, .perComVen = 7});
        // 16: by products, taxes counted in: (100 - 10 - 0) x 0,05 x 0,10 = 0,45; a product of
        // rate 0 and an unknown product add nothing
        order(db, {.pedido = 16, .company = 3});
        product(db, 3, 1, 1, QStringLiteral("A"), 10);
        product(db, 3, 1, 2, QStringLiteral("Z"), 0);
        item(db, {.pedido = 16, .company = 3, .produto = QStringLiteral("A"), .ipiPer = 10});
        item(db, {.pedido = 16, .item = 2, .company = 3, .produto = QStringLiteral("Z"), .seq = 2});
        item(db, {.pedido = 16, .item = 3, .company = 3, .produto = QStringLiteral("NADA"), .seq = 3});
        // 17: by products on the whole total: 100 x 0,05 x 0,10 = 0,50
        order(db, {.pedido = 17, .company = 4});
        product(db, 4, 1, 1, QStringLiteral("A"), 10);
        item(db, {.pedido = 17, .company = 4, .produto = QStringLiteral("A"), .ipiPer = 10});
        // 18: outside the period
        order(db, {.pedido = 18, .date = {2024, 4, 1}});

        const auto r = CommissionForecast(db.dm()).run({{2024, 3, 1}, {2024, 3, 31}});
        QList<int> listed;
        QList<Money> values;
        for (const auto& row : r.rows) {
            listed << row.pedido;
            values << row.valorComissao;
        }
        QCOMPARE(listed, (QList<int>{10, 11, 12, 15, 16, 17}));
        QCOMPARE(values, (QList<Money>{mf(5), mf(4), mf(1.8182), mf(7), mf(0.45), mf(0.5)}));
        QCOMPARE(r.rows.first().valorPedido, mf(1000));
        QCOMPARE(r.rows.first().representada, QStringLiteral("ACME"));
        QCOMPARE(r.rows.first().cliente, QStringLiteral("CLIENTE UM"));
        QCOMPARE(r.totalComissao, mf(5 + 4 + 1.8182 + 7 + 0.45 + 0.5));

        const auto narrowed = CommissionForecast(db.dm()).run({{2024, 3, 1}, {2024, 3, 31}, 2, 1, 8});
        QCOMPARE(narrowed.rows.size(), 1);
        QCOMPARE(narrowed.rows.first().pedido, 15);
    }

    // Each order names its own customer, the lowest and the highest code alike; an order whose
    // customer is gone is listed without a name.
    void customerOfEachOrder()
    {
        TestDb db;
        seedForecast(db);
        customer(db, 9, QStringLiteral("CLIENTE NOVE"));
        order(db, {.pedido = 20, .customer = 9, .valor = 1100, .ipi = 100});
        order(db, {.pedido = 21, .customer = 1, .valor = 1100, .ipi = 100});
        order(db, {.pedido = 22, .customer = 2, .valor = 1100, .ipi = 100});
        order(db, {.pedido = 23, .customer = 5, .valor = 1100, .ipi = 100});
        const auto r = CommissionForecast(db.dm()).run({{2024, 3, 1}, {2024, 3, 31}});
        QStringList names;
        for (const auto& row : r.rows)
            names << row.cliente;
        QCOMPARE(names, (QStringList{"CLIENTE NOVE", "CLIENTE UM", "CLIENTE DOIS", QString()}));
    }
};

KQ_REGISTER_TEST(TestCommissionForecast, "test_commission_forecast");
#include "test_commission_forecast.moc"
