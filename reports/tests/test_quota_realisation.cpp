// The realised figures of quota rows: one rule and its four variants (company and seller
// reports, the quota tab's two charts), over a March of orders in every state and of two
// collections; one transaction for the written columns.
#include "quota_fixture.h"

#include "data/db_error.h"
#include "reports/quotas/quota_realisation.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace commissiontest;
using namespace quotatest;

// Checks the figures QuotaRealisation works out for quota rows against hand-calculated ones. Each
// test opens its own TestDb, seeds the same orders, adds quota rows, reads them back with rows()
// and passes them to compute() or realise(). The table-driven test runs one quota row through a
// variant and compares both the returned figures and two of the stored columns. The other two
// tests look at many rows at once: how many statements a run costs, and what remains in the table
// when an update fails.
Q_DECLARE_METATYPE(QuotaVariant)

namespace {

// Company 2: product A of "VERAO" (IPI 10 %, ST 5 %), B without collection, C of "INVERNO";
// Z is no product. March: order 1 sent (seller 7, "VERAO": A 4 × 100, B 6 × 100), order 2 on
// the last day, not sent (seller 8, "INVERNO": C 5 × 100, Z 1 × 50), order 3 cancelled;
// order 4 of April; May: order 5 of 1 800.
void seedQuotaMonths(TestDb& db)
{
    // Order totals and item sums differ on purpose in March: the orders give 15 pieces and 1 500,
    // their items 16 pieces and 1 550, because of Z. An expected figure therefore shows which of
    // the two a variant adds up, so keep that gap when changing the seed.
    company(db, 2, QStringLiteral("ACME"));
    productLine(db, 2, 1, 1, QStringLiteral("A"), QStringLiteral("VERAO"));
    productLine(db, 2, 1, 2, QStringLiteral("B"), QString());
    productLine(db, 2, 2, 1, QStringLiteral("C"), QStringLiteral("INVERNO"));
    order(db, {.pedido = 1, .date = {2024, 3, 1}, .seller = 7, .valor = 1000, .ipi = 50, .st = 30, .bordero = 2});
    orderExtras(db, 1, QStringLiteral("VERAO"), 10);
    // IPI is 10 % of 100, so 10 a piece. ST is 5 % of the price with IPI, 110, so 5,50 a piece.
    // For the 4 pieces that makes 40 and 22, the amounts the tax rows below take off.
    item(db, {.pedido = 1, .produto = QStringLiteral("A"), .qtd = 4, .preco = 400, .unit = 100, .ipiPer = 10, .subTri = 5});
    item(db, {.pedido = 1, .item = 2, .produto = QStringLiteral("B"), .qtd = 6, .preco = 600, .seq = 2});
    order(db, {.pedido = 2, .date = {2024, 3, 31}, .seller = 8, .valor = 500, .bordero = 0});
    orderExtras(db, 2, QStringLiteral("INVERNO"), 5);
    item(db, {.pedido = 2, .produto = QStringLiteral("C"), .qtd = 5, .preco = 500});
    item(db, {.pedido = 2, .item = 2, .produto = QStringLiteral("Z"), .qtd = 1, .preco = 50, .seq = 2});
    // Its 90 pieces and 9 000 dwarf the rest of the month, so a cancelled order counted by mistake
    // would show at once.
    order(db, {.pedido = 3, .date = {2024, 3, 15}, .seller = 7, .valor = 9000, .bordero = 3});
    orderExtras(db, 3, QStringLiteral("VERAO"), 90);
    item(db, {.pedido = 3, .produto = QStringLiteral("A"), .qtd = 90, .preco = 9000});
    // The day after March ends: together with order 2 on the 31st it pins the period's end as
    // inclusive and no later.
    order(db, {.pedido = 4, .date = {2024, 4, 1}, .seller = 7, .valor = 700, .bordero = 2});
    orderExtras(db, 4, QStringLiteral("VERAO"), 7);
    item(db, {.pedido = 4, .produto = QStringLiteral("A"), .qtd = 7, .preco = 700});
    order(db, {.pedido = 5, .date = {2024, 5, 10}, .seller = 7, .valor = 1800, .bordero = 2});
    orderExtras(db, 5, QString(), 18);
    item(db, {.pedido = 5, .produto = QStringLiteral("B"), .qtd = 18, .preco = 1800});
}

Money m(double v) { return Money::fromDouble(v); }

} // namespace

class TestQuotaRealisation : public QObject {
    Q_OBJECT
private slots:
    // The first seven columns are the input, the last four the expected result. Percentages are
    // realised × 100 / quota, and 0 where the quota is 0. Values must follow the order and exact
    // type of the columns, hence 100.0 and not 100.
    void variants_data()
    {
        QTest::addColumn<QuotaVariant>("variant");
        QTest::addColumn<QString>("collection");
        QTest::addColumn<int>("flags"); // 1 sent only, 2 without taxes, 4 without IPI, 8 without ST
        QTest::addColumn<int>("seller");
        QTest::addColumn<int>("month");
        QTest::addColumn<double>("cotaQtd");
        QTest::addColumn<double>("cotaValor");
        QTest::addColumn<double>("qtd");
        QTest::addColumn<double>("val");
        QTest::addColumn<double>("perQtd");
        QTest::addColumn<double>("perVal");
        const auto C = QuotaVariant::CompanyReport;
        const auto S = QuotaVariant::SellerReport;
        const auto Y = QuotaVariant::ChartCompanyYear;
        const auto A = QuotaVariant::ChartAllCompaniesMonth;
        const QString none;
        const QString verao = QStringLiteral("VERAO");
        // orders 1 and 2 (order 2 on the last day), never the cancelled one
        QTest::newRow("129 pedidos") << C << none << 0 << 0 << 3 << 100.0 << 1000.0 << 15.0 << 1500.0 << 15.0 << 150.0;
        // Without a collection, a piece quota of 0 also makes the realised pieces 0, although 15
        // were sold. The value has no such rule: the next row keeps 1 500 against a value quota of
        // 0.
        QTest::newRow("129 CotaQtd 0 sem coleção") << C << none << 0 << 0 << 3 << 0.0 << 1000.0 << 0.0 << 1500.0 << 0.0 << 150.0;
        QTest::newRow("129 CotaValor 0") << C << none << 0 << 0 << 3 << 100.0 << 0.0 << 15.0 << 1500.0 << 15.0 << 0.0;
        QTest::newRow("129 só enviados") << C << none << 1 << 0 << 3 << 100.0 << 1000.0 << 10.0 << 1000.0 << 10.0 << 100.0;
        // The taxes come from the order's own totals here: 1 500 − 50 IPI − 30 ST = 1 420.
        QTest::newRow("129 sem IPI e ST do pedido") << C << none << 2 << 0 << 3 << 100.0 << 1000.0 << 15.0 << 1420.0 << 15.0 << 142.0;
        // items by the product's collection: A and B (empty LINHA) count, C and the missing Z not
        QTest::newRow("129 coleção") << C << verao << 0 << 0 << 3 << 100.0 << 1000.0 << 10.0 << 1000.0 << 10.0 << 100.0;
        // With a collection the pieces stay at 10 even when their quota is 0; just the percentage
        // falls to 0.
        QTest::newRow("129 coleção CotaQtd 0") << C << verao << 0 << 0 << 3 << 0.0 << 1000.0 << 10.0 << 1000.0 << 0.0 << 100.0;
        QTest::newRow("129 coleção ignora enviados") << C << verao << 1 << 0 << 3 << 100.0 << 1000.0 << 10.0 << 1000.0 << 10.0 << 100.0;
        // A: 400 − 4 × 10 IPI − 4 × 5,5 ST
        QTest::newRow("129 coleção sem IPI e ST do item") << C << verao << 2 << 0 << 3 << 100.0 << 1000.0 << 10.0 << 938.0 << 10.0 << 93.8;
        // Percentages are not capped at 100: 18 pieces against 10 give 180.
        QTest::newRow("129 180 %") << C << none << 0 << 0 << 5 << 10.0 << 1000.0 << 18.0 << 1800.0 << 180.0 << 180.0;
        QTest::newRow("156 vendedor 7") << S << none << 0 << 7 << 3 << 100.0 << 1000.0 << 10.0 << 1000.0 << 10.0 << 100.0;
        QTest::newRow("156 vendedor 8 só enviados") << S << none << 1 << 8 << 3 << 100.0 << 1000.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // Order 2 belongs to "INVERNO" and still counts under "VERAO", so the seller report does
        // not filter by collection. Its 5 pieces become 0 because the piece quota is 0.
        QTest::newRow("156 coleção não conta") << S << verao << 2 << 8 << 3 << 0.0 << 1000.0 << 0.0 << 500.0 << 0.0 << 50.0;
        // The items are summed, Z included: 4 + 6 + 5 + 1 pieces and 1 000 + 500 + 50. A piece
        // quota of 0 does not clear the pieces in this variant.
        QTest::newRow("tab todos os itens") << Y << none << 0 << 0 << 3 << 0.0 << 1550.0 << 16.0 << 1550.0 << 0.0 << 100.0;
        QTest::newRow("tab coleção do pedido") << Y << verao << 0 << 0 << 3 << 20.0 << 1000.0 << 10.0 << 1000.0 << 50.0 << 100.0;
        QTest::newRow("tab sem IPI") << Y << verao << 4 << 0 << 3 << 20.0 << 1000.0 << 10.0 << 960.0 << 50.0 << 96.0;
        // ST alone takes off 22, still worked out on the price with IPI: 1 000 − 22 = 978.
        QTest::newRow("tab sem ST") << Y << verao << 8 << 0 << 3 << 20.0 << 1000.0 << 10.0 << 978.0 << 50.0 << 97.8;
        QTest::newRow("tab mês coleção do produto") << A << verao << 0 << 0 << 3 << 0.0 << 1000.0 << 10.0 << 1000.0 << 0.0 << 100.0;
        // Flags 12 is 4 + 8, both taxes off item by item: 1 550 − 40 − 22 = 1 488.
        QTest::newRow("tab mês todos os itens") << A << none << 12 << 0 << 3 << 0.0 << 1000.0 << 16.0 << 1488.0 << 0.0 << 148.8;
    }
    void variants()
    {
        QFETCH(QuotaVariant, variant);
        QFETCH(QString, collection);
        QFETCH(int, flags);
        QFETCH(int, seller);
        QFETCH(int, month);
        QFETCH(double, cotaQtd);
        QFETCH(double, cotaValor);
        TestDb db;
        seedQuotaMonths(db);
        const QDate from(2024, month, 1);
        const QString table = variant == QuotaVariant::SellerReport ? QStringLiteral("COTREAVEN") : QStringLiteral("COTREA");
        // The period runs from the first to the last day of the month. Company rows carry the
        // collection "OUTRA", which no order has, so the expected figures hold only if the
        // collection comes from the options and not from the quota row.
        if (variant == QuotaVariant::SellerReport)
            sellerQuota(db, 1, 2, seller, from, from.addMonths(1).addDays(-1), cotaQtd, cotaValor);
        else
            companyQuota(db, 1, 2, from, from.addMonths(1).addDays(-1), cotaQtd, cotaValor, QStringLiteral("OUTRA"));
        QuotaRealisation r(db.dm());
        QuotaOptions o;
        o.variant = variant;
        o.company = 2;
        o.seller = seller;
        o.collection = collection;
        o.sentOnly = flags & 1;
        o.withoutTaxes = flags & 2;
        o.semIpi = flags & 4;
        o.semSt = flags & 8;
        const auto rows = r.rows(table, QString(), {});
        const QList<QuotaRealised> out = r.realise(table, rows, o);
        QCOMPARE(out.size(), 1);
        // QTEST compares with the named column of the current data row, and doubles are compared
        // with a tolerance, so 93.8 need not match bit for bit.
        QTEST(out[0].qtd.toDouble(), "qtd");
        QTEST(out[0].val.toDouble(), "val");
        QTEST(out[0].perQtd, "perQtd");
        QTEST(out[0].perVal, "perVal");
        // as stored
        QTEST(db.scalar(DbId::Main, QStringLiteral("select COTAVALORREALIZADO from ") + table).toDouble(), "val");
        QTEST(db.scalar(DbId::Main, QStringLiteral("select PERQTD from ") + table).toDouble(), "perQtd");
    }

    // Two collections' rows of one month each take the month's whole figures (no collection
    // typed), and the run reads its orders once whatever the number of rows.
    void rowsOfOneMonthShareTheOrders()
    {
        TestDb db;
        seedQuotaMonths(db);
        for (int id = 1; id <= 12; ++id) {
            const QDate from(2024, (id - 1) % 12 + 1, 1);
            companyQuota(db, id, 2, from, from.addMonths(1).addDays(-1), 100, 1000,
                         id == 3 ? QStringLiteral("VERAO") : QStringLiteral("INVERNO"));
        }
        // A second March row, of another collection than row 3, so two rows need the same orders.
        companyQuota(db, 13, 2, {2024, 3, 1}, {2024, 3, 31}, 100, 1000, QStringLiteral("INVERNO"));
        QuotaRealisation r(db.dm());
        const auto rows = r.rows(QStringLiteral("COTREA"), QString(), {});
        // Taken after rows(), so that reading the quota rows is not counted against the run.
        const int before = r.statements();
        QuotaOptions o;
        o.company = 2;
        const auto out = r.compute(rows, o);
        QCOMPARE(r.statements() - before, 1);
        QCOMPARE(out.size(), 13);
        // Results are matched by position: index 2 is ID 3 and index 12 is ID 13, both March. This
        // relies on rows() returning the rows in ID order.
        QCOMPARE(out[2].val, m(1500));
        QCOMPARE(out[12].val, m(1500));
        QCOMPARE(out[3].val, m(700));
        QCOMPARE(out[4].val, m(1800));
        // January has no orders: its row still gets a result, of zero.
        QCOMPARE(out[0].val, Money());
    }

    // A row the database refuses halfway: every row keeps what it had.
    void failureLeavesEveryRowAsBefore()
    {
        TestDb db;
        seedQuotaMonths(db);
        for (int id = 1; id <= 12; ++id) {
            const QDate from(2024, id, 1);
            companyQuota(db, id, 2, from, from.addMonths(1).addDays(-1), 100, 1000);
        }
        // The trigger refuses the update of row 5 alone, leaving the other eleven free to be
        // written before or after it.
        db.exec(DbId::Main, QStringLiteral("create exception NO_FIFTH 'quinta recusada'"));
        db.exec(DbId::Main, QStringLiteral("create trigger COTREA_NO_FIFTH for COTREA before update as begin"
                                           " if (new.ID = 5) then exception NO_FIFTH; end"));
        QuotaRealisation r(db.dm());
        QuotaOptions o;
        o.company = 2;
        const auto rows = r.rows(QStringLiteral("COTREA"), QString(), {});
        QVERIFY_THROWS_EXCEPTION(DbError, r.realise(QStringLiteral("COTREA"), rows, o));
        // The quota rows start with 7 in these columns, a figure no month of the seed can produce.
        // Twelve matches therefore mean that rows updated before the refusal were rolled back too.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from COTREA where COTAVALORREALIZADO = 7 and PERVALOR = 7")).toInt(), 12);
    }
};

KQ_REGISTER_TEST(TestQuotaRealisation, "test_quota_realisation");
#include "test_quota_realisation.moc"
