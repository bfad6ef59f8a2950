// Amounts the engine sums over FLOAT columns, each stored with its float noise: the yearly
// chart's months, the sales map's ordered and invoiced figures, a class target's realised
// figures and the seller statement's debits and credits equal the sums of the rows as each is
// read to four decimals, not the rounded floating-point sum.
#include "quota_fixture.h"

#include "reports/commissions/class_targets.h"
#include "reports/commissions/commission_statement.h"
#include "reports/quotas/sales_map.h"
#include "reports/quotas/share_chart.h"
#include "testsupport/test_main.h"

#include <QtTest>
#include <cmath>

using namespace commissiontest;
using namespace quotatest;
using namespace reports::quotas;

namespace {

// Each a whole amount plus 0,00004 that a row read to four decimals drops and a sum of the
// floats keeps: six of them drift by 0,0002.
const QList<double> kNoisy{1.00004, 2.00004, 3.00004, 4.00004, 5.00004, 6.00004};

// What a FLOAT column gives back for a value, each row taken to four decimals, summed in
// ten-thousandths.
Money rowByRowSum(const QList<double>& values, double factor = 1)
{
    std::int64_t raw = 0;
    for (double v : values)
        raw += std::llround(double(float(v * factor)) * 10000.0);
    return Money::fromRaw(raw);
}

} // namespace

class TestExactSums : public QObject {
    Q_OBJECT
private slots:
    void yearChartMonths()
    {
        TestDb db;
        int pedido = 0;
        for (double v : kNoisy)
            order(db, {.pedido = ++pedido, .date = {2024, 3, pedido}, .company = 2, .valor = v});
        const YearBars y = yearRun(db.dm(), 2024, 0);
        QCOMPARE(y.months[2], rowByRowSum(kNoisy));
        QCOMPARE(y.total, rowByRowSum(kNoisy));
    }

    void salesMapOrderedAndInvoiced()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        customer(db, 1, QStringLiteral("ZULU"));
        productClass(db, 2, 1, QStringLiteral("L01"), QStringLiteral("CLASSE 1"));
        order(db, {.pedido = 1, .date = {2024, 3, 1}, .customer = 1, .company = 2, .bordero = 2});
        for (int i = 0; i < kNoisy.size(); ++i) {
            item(db, {.pedido = 1, .item = i + 1, .qtd = kNoisy[i], .preco = kNoisy[i] * 10, .seq = i + 1});
            itemClass(db, 1, i + 1, 1);
            invoiceOf(db, QStringLiteral("NF%1").arg(i + 1), 1, kNoisy[i], kNoisy[i] * 100);
        }
        const SalesMap m = BuildClassSalesMap(db.dm(), {.company = 2});
        QCOMPARE(m.rows.size(), 1);
        const SalesMapRow& r = m.rows.first();
        QCOMPARE(r.qtdPed, rowByRowSum(kNoisy));
        QCOMPARE(r.c[0], rowByRowSum(kNoisy));
        QCOMPARE(r.valPed, rowByRowSum(kNoisy, 10));
        QCOMPARE(r.qtdFat, rowByRowSum(kNoisy));
        QCOMPARE(r.valFat, rowByRowSum(kNoisy, 100));
    }

    void classTargetRealised()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        product(db, 2, 1, 1, QStringLiteral("A"));
        order(db, {.pedido = 1, .date = {2024, 3, 5}, .customer = 1, .company = 2});
        for (int i = 0; i < kNoisy.size(); ++i)
            item(db, {.pedido = 1, .item = i + 1, .produto = QStringLiteral("A"), .qtd = kNoisy[i], .preco = kNoisy[i] * 10,
                      .seq = i + 1});
        ClassTarget t;
        t.codRep = 2;
        t.codCla = 1;
        t.codCli = 1;
        t.dataInicial = {2024, 3, 1};
        t.dataFinal = {2024, 3, 31};
        t.qtdMet = Money::fromInt(42);
        t.valMet = Money::fromInt(420);
        const TargetRealised r = ClassTargets(db.dm()).ScanTargetRealised(t);
        QVERIFY(r.counted);
        QCOMPARE(r.qtd, rowByRowSum(kNoisy));
        QCOMPARE(r.val, rowByRowSum(kNoisy, 10));
    }

    void statementDebitsAndCredits()
    {
        TestDb db;
        company(db, 2, QStringLiteral("ACME"));
        seller(db, 7, QStringLiteral("PEDRO"));
        for (int i = 0; i < kNoisy.size(); ++i)
            db.exec(DbId::Main,
                    QStringLiteral("insert into DEBCRE (ID, DATLAN, DATVEN, VALORCREDITO, VALORDEBITO, SIT, CODVEN)"
                                   " values (:I, '2024-03-01', '2024-03-10', :C, :D, 'N', 7)"),
                    {{QStringLiteral("I"), i + 1}, {QStringLiteral("C"), kNoisy[i] * 10}, {QStringLiteral("D"), kNoisy[i]}});
        const CommissionStatementResult r = CommissionStatement(db.dm()).run({{2024, 3, 1}, {2024, 3, 31}, 0, 7});
        QCOMPARE(r.figures.d, rowByRowSum(kNoisy));
        QCOMPARE(r.figures.k, rowByRowSum(kNoisy, 10));
    }
};

KQ_REGISTER_TEST(TestExactSums, "test_exact_sums");
#include "test_exact_sums.moc"
