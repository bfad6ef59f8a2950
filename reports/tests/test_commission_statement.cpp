// The seller's commission statement: its figures from the sums, and a run over movements,
// orders, customers and companies on real databases.
#include "commission_fixture.h"

#include "data/parameters.h"
#include "reports/commissions/commission_statement.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace commissiontest;

namespace {

const QDate kFrom(2024, 3, 1), kTo(2024, 3, 31);

// Order numbers in the order of the rows, so one comparison checks both which movements were
// listed and how they were sorted.
QList<int> pedidos(const CommissionStatementResult& r)
{
    QList<int> out;
    for (const auto& row : r.rows)
        out << row.pedido;
    return out;
}

// Expected values go through the same rounding as the computed ones, so 1300 / 12 compares as
// 108,3333 and not as an endless fraction.
Money m(double v) { return Money::fromDouble(v); }

}

// The first tests call the sort and the arithmetic directly with made-up values. The later ones
// seed a new database each and run the whole statement, checking the same arithmetic on rows that
// were read.
class TestCommissionStatement : public QObject {
    Q_OBJECT
private slots:
    // The rows come in the order of their keys, rows of equal keys as they were read.
    void rowsSortedByKeyKeepTies_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("vazio") << QStringList();
        QTest::newRow("já em ordem") << QStringList{"A", "B", "C"};
        QTest::newRow("invertido") << QStringList{"D", "C", "B", "A"};
        // Equal keys are what this row is for. A stands at positions 1, 3 and 5, B at 0, 2 and 6,
        // C at 4, so the expected order is 1, 3, 5, 0, 2, 6, 4.
        QTest::newRow("empates") << QStringList{"B", "A", "B", "A", "C", "A", "B"};
        QTest::newRow("ciclos") << QStringList{"C", "A", "E", "B", "D", "F", "A"};
        QStringList many;
        // 500 rows share 37 keys, each used 13 or 14 times, so nearly every comparison has ties to
        // keep. The keys are text: "10" sorts before "2".
        for (int i = 0; i < 500; ++i)
            many << QString::number((i * 7919) % 37);
        QTest::newRow("muitos") << many;
    }
    void rowsSortedByKeyKeepTies()
    {
        QFETCH(QStringList, keys);
        QList<CommissionStatementRow> rows;
        for (int i = 0; i < keys.size(); ++i) {
            CommissionStatementRow row;
            row.ordem = keys.at(i);
            // The order number records the row's starting position. Without it two rows of equal
            // key would look the same and a swap between them would go unseen.
            row.pedido = i;
            rows << row;
        }
        QList<CommissionStatementRow> expected = rows;
        // The standard library's stable sort is the reference for the list that sortByOrdem then
        // sorts in place.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const CommissionStatementRow& a, const CommissionStatementRow& b) { return a.ordem < b.ordem; });
        CommissionMovements::sortByOrdem(rows);
        QCOMPARE(pedidos({rows}), pedidos({expected}));
    }

    // Each row is one case of the same sums. The tax is the rate on the base less the exempt
    // share, and a negative rate stands for having none.
    void figures_data()
    {
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("d");
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("rate"); // < 0: no rate
        QTest::addColumn<bool>("ag");
        QTest::addColumn<bool>("debCre");
        QTest::addColumn<double>("totImp");
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("l");
        QTest::newRow("6 %") << 1200.0 << 0.0 << 0.0 << 0.0 << 0.06 << false << false << 72.0 << 1200.0 << 1128.0;
        // 1200 / 12 = 100 is added before the tax: 1300 x 0,06 = 78, and 1300 - 78 = 1222.
        QTest::newRow("6 % com 1/12") << 1200.0 << 0.0 << 0.0 << 0.0 << 0.06 << true << false << 78.0 << 1300.0 << 1222.0;
        // 1300 x 0,06 = 78, less the exempt share of 6, leaves 72. The share is an amount of tax,
        // not a part of the base.
        QTest::newRow("isento 6,00") << 1300.0 << 0.0 << 0.0 << 6.0 << 0.06 << false << false << 72.0 << 1300.0 << 1228.0;
        // Here the tax base includes debit and credit: 1200 - 50 + 150 = 1300, taxed at 78. In the
        // next row the amount to pay is the same 1300, but the tax stays on 1200 and is 72.
        QTest::newRow("débito e crédito no imposto")
            << 1200.0 << 50.0 << 150.0 << 0.0 << 0.06 << false << true << 78.0 << 1300.0 << 1222.0;
        QTest::newRow("débito e crédito fora do imposto")
            << 1200.0 << 50.0 << 150.0 << 0.0 << 0.06 << false << false << 72.0 << 1300.0 << 1228.0;
        // Without a rate the tax is zero, yet the twelfth is still added: 1200 + 100 = 1300.
        QTest::newRow("sem alíquota") << 1200.0 << 0.0 << 0.0 << 0.0 << -1.0 << true << false << 0.0 << 1300.0 << 1300.0;
    }
    void figures()
    {
        QFETCH(double, c);
        QFETCH(double, d);
        QFETCH(double, k);
        QFETCH(double, s);
        QFETCH(double, rate);
        QFETCH(bool, ag);
        QFETCH(bool, debCre);
        QFETCH(double, totImp);
        const auto f = CommissionStatement::figures(m(c), m(d), m(k), m(s), rate < 0 ? std::nullopt : std::optional(m(rate)), ag, debCre);
        // The tax is a plain double, so it is rounded to Money before it is compared; the others
        // are Money already.
        QCOMPARE(Money::fromDouble(f.totImp), m(totImp));
        QFETCH(double, p);
        QFETCH(double, l);
        QCOMPARE(f.p, m(p));
        QCOMPARE(f.l, m(l));
        // Checked for every row, so the twelfth has to be worked out even where it is not added to
        // the total.
        QCOMPARE(f.t12, m(c / 12.0));
    }

    // 100 x 0,06 = 6. With the twelfth the exempt amount grows to 108,3333 first, and its share to
    // 6,50.
    void exemptShare_data()
    {
        QTest::addColumn<bool>("ag");
        QTest::addColumn<double>("share");
        QTest::newRow("sem 1/12") << false << 6.0;
        QTest::newRow("com 1/12") << true << 6.5;
    }
    void exemptShare()
    {
        QFETCH(bool, ag);
        QFETCH(double, share);
        QCOMPARE(CommissionStatement::exemptShare(m(100), m(0.06), ag), m(share));
        QVERIFY(CommissionStatement::isExempt(QStringLiteral("T9**")));
        // One star fewer is enough for the code not to count as exempt.
        QVERIFY(!CommissionStatement::isExempt(QStringLiteral("T9*")));
    }

    // Seller 7: company 10 lists before 2 (text order), what names a missing order, customer
    // or company, or an order without seller, is left out; the tax takes the first row's pair
    // and the exempt row's share; a second run gives the same.
    void sellerStatement_data()
    {
        QTest::addColumn<bool>("ag");
        QTest::addColumn<bool>("debCre");
        QTest::addColumn<double>("s");
        QTest::addColumn<double>("totImp");
        QTest::addColumn<double>("l");
        // C 1 300,00 with 100,00 exempt; K 150,00, D 50,00
        QTest::newRow("simples") << false << false << 6.0 << 72.0 << 1328.0;
        // (1300 + 108,3333) x 0,06 = 84,50, less 6,50 exempt, is 78. Then 1300 + 108,3333 + 150 -
        // 50 - 78 = 1430,3333.
        QTest::newRow("1/12") << true << false << 6.5 << 78.0 << 1430.3333;
        // Debit and credit enter the tax base: 1400 x 0,06 = 84, less 6, is 78, and 1400 - 78 =
        // 1322.
        QTest::newRow("débito e crédito") << false << true << 6.0 << 78.0 << 1322.0;
    }
    void sellerStatement()
    {
        QFETCH(bool, ag);
        QFETCH(bool, debCre);
        QFETCH(double, s);
        QFETCH(double, totImp);
        QFETCH(double, l);
        TestDb db;
        seedMarch(db);
        CommissionStatementRequest req{kFrom, kTo, 0, 7, ag, debCre};
        // The run also stores an option in the parameters, so it is not a pure read. Repeating it
        // on the same database shows that nothing the first run wrote changes the second.
        for (int run = 0; run < 2; ++run) {
            const auto r = CommissionStatement(db.dm()).run(req);
            QCOMPARE(pedidos(r), (QList<int>{101, 100}));
            QCOMPARE(r.rows.first().representada, QStringLiteral("10 - ZETA"));
            QCOMPARE(r.figures.c, m(1300));
            QCOMPARE(r.figures.k, m(150));
            QCOMPARE(r.figures.d, m(50));
            QCOMPARE(r.figures.s, m(s));
            QCOMPARE(Money::fromDouble(r.figures.totImp), m(totImp));
            QCOMPARE(r.figures.l, m(l));
            // The recipient is an optional text: with a filter it holds the seller's address, and
            // everySeller expects an empty text that is still set.
            QCOMPARE(r.recipient, std::optional<QString>(QStringLiteral("pedro@agencia.com")));
            QVERIFY(r.problems.isEmpty());
        }
        // the option is stored on every run
        QCOMPARE(ParameterRow::read(db.dm(), 1).par().isOn(ParPos::DebCre), debCre);
    }

    // Without a seller filter nobody's debits and credits count and the mail goes to nobody.
    void everySeller()
    {
        TestDb db;
        seedMarch(db);
        // Debits and credits are asked into the tax, the last flag, and must still come out as
        // zero because seller 0 means no filter.
        const auto r = CommissionStatement(db.dm()).run({kFrom, kTo, 0, 0, false, true});
        QCOMPARE(pedidos(r), (QList<int>{101, 100, 102}));
        QCOMPARE(r.figures.d, Money());
        QCOMPARE(r.figures.k, Money());
        // The 1300 of seller 7 plus 500 from order 102, which appears once the filter is gone.
        QCOMPARE(r.figures.c, m(1800));
        QCOMPARE(r.recipient, std::optional<QString>(QString()));
    }

    // Names and sort key take the trade names when asked; the company filter is the movement's.
    void tradeNamesAndCompanyFilter()
    {
        TestDb db;
        seedMarch(db);
        CommissionStatementRequest req{kFrom, kTo, 2, 0};
        req.companyTradeName = true;
        req.customerTradeName = true;
        const auto r = CommissionStatement(db.dm()).run(req);
        // Order 101 belongs to company 10 and drops out; the two of company 2 remain.
        QCOMPARE(pedidos(r), (QList<int>{100, 102}));
        QCOMPARE(r.rows.first().representada, QStringLiteral("2 - ACME FANTASIA"));
        QCOMPARE(r.rows.first().cliente, QStringLiteral("FAN CLIENTE UM"));
        // The sort key is company, customer and invoice number joined with nothing between them.
        // It starts with the company code as text, which is why company 10 lists before 2.
        QCOMPARE(r.rows.first().ordem, QStringLiteral("2 - ACME FANTASIAFAN CLIENTE UMNF1"));
    }

    // Each row names its own customer and city, the lowest and the highest code alike.
    void customerOfEachRow_data()
    {
        QTest::addColumn<bool>("tradeName");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("razão social") << false << QStringList{"CLIENTE DOIS", "CLIENTE UM", "CLIENTE UM"};
        QTest::newRow("nome fantasia") << true << QStringList{"FAN CLIENTE DOIS", "FAN CLIENTE UM", "FAN CLIENTE UM"};
    }
    void customerOfEachRow()
    {
        QFETCH(bool, tradeName);
        QFETCH(QStringList, names);
        TestDb db;
        seedMarch(db);
        // Gives customer 2 a city of its own; the city check below could otherwise not tell whose
        // city a row shows.
        db.exec(DbId::Main, QStringLiteral("update CLIENTE set CIDADE = 'CAMPINAS' where CODIGO = 2"));
        CommissionStatementRequest req{kFrom, kTo, 0, 0};
        req.customerTradeName = tradeName;
        const auto r = CommissionStatement(db.dm()).run(req);
        QStringList listed, cities;
        for (const auto& row : r.rows) {
            listed << row.cliente;
            cities << row.cidCli;
        }
        QCOMPARE(pedidos(r), (QList<int>{101, 100, 102}));
        // Names and cities run parallel to the order numbers: 101 is CLIENTE DOIS in CAMPINAS, 100
        // and 102 are CLIENTE UM in SAO PAULO.
        QCOMPARE(listed, names);
        QCOMPARE(cities, (QStringList{"CAMPINAS", "SAO PAULO", "SAO PAULO"}));
    }

    // A movement without a seller commission is listed, adds nothing, and is named once.
    void emptyCommission()
    {
        TestDb db;
        seedMarch(db);
        // The order must exist as well, since a movement that names a missing order is left out
        // and would never reach the commission check.
        order(db, {.pedido = 106});
        movement(db, {.pedido = 106, .comVendedor = std::nullopt});
        const auto r = CommissionStatement(db.dm()).run({kFrom, kTo, 0, 7});
        QCOMPARE(pedidos(r), (QList<int>{101, 100, 106}));
        QCOMPARE(r.figures.c, m(1300));
        QCOMPARE(r.problems, QStringList{QStringLiteral("Pedido com erro: 106")});
    }

    // No tax row for the first row's pair, or one of another seller: no tax.
    void noRate()
    {
        TestDb db;
        seedMarch(db);
        // The tax row is handed to seller 8 and not deleted, so a lookup that ignored the seller
        // would still find a rate and fail the test.
        db.exec(DbId::Main, QStringLiteral("update IMPREPVEN set CODVEN = 8 where ID = 2"));
        const auto r = CommissionStatement(db.dm()).run({kFrom, kTo, 0, 7});
        QVERIFY(!r.figures.rate);
        QCOMPARE(r.figures.totImp, 0.0);
        // With no tax to take off, the net equals the amount to pay.
        QCOMPARE(r.figures.l, r.figures.p);
    }
};

KQ_REGISTER_TEST(TestCommissionStatement, "test_commission_statement");
#include "test_commission_statement.moc"
