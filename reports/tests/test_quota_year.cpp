// Yearly quotas by company and by seller: launching a year whole or not at all, the calendar's
// last days, the seller's share and its rounding, and the deletions.
#include "commission_fixture.h"

#include "data/db_error.h"
#include "reports/commissions/quota_year.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace commissiontest;

namespace {

// Keeps the order of the rows, so the last entry is December's only while the rows come back by
// month.
QList<QDate> lastDays(const QList<QuotaRow>& rows)
{
    QList<QDate> out;
    for (const auto& r : rows)
        out << r.dataFinal;
    return out;
}

// Counts the whole table whatever the company, seller or year, so the totals below also show
// whether rows outside the scope were touched.
int rowCount(TestDb& db, const QString& table)
{
    return db.scalar(DbId::Main, QStringLiteral("select count(*) from ") + table).toInt();
}

}

// Works on QuotaYear directly, with no window. Each test that stores something opens its own
// database, and the numbers expected of IDs follow from the rows that the test itself has stored.
class TestQuotaYear : public QObject {
    Q_OBJECT
private slots:
    void february_data()
    {
        // Covers the century rule both ways: 2100 divides by 100 but not by 400 and has 28 days,
        // while 2000 divides by 400 and has 29.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("last");
        QTest::newRow("2024") << 2024 << 29;
        QTest::newRow("2023") << 2023 << 28;
        QTest::newRow("2100") << 2100 << 28;
        QTest::newRow("2000") << 2000 << 29;
    }
    void february()
    {
        QFETCH(int, year);
        QFETCH(int, last);
        // The month comes first, then the year. April and December must give 30 and 31 in leap
        // years and others alike.
        QCOMPARE(QuotaYear::lastDayOfMonth(2, year), last);
        QCOMPARE(QuotaYear::lastDayOfMonth(4, year), 30);
        QCOMPARE(QuotaYear::lastDayOfMonth(12, year), 31);
    }

    // Twelve months with consecutive IDs above the highest; a second launch replaces the year
    // of the scope and leaves other years and collections alone.
    void launchCompanyYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::newRow("2024") << 2024;
        QTest::newRow("2100") << 2100;
    }
    void launchCompanyYear()
    {
        QFETCH(int, year);
        TestDb db;
        // A row of another company with ID 40: the new months must start at 41, and the row must
        // outlive every launch below. It is the 1 in both totals.
        db.exec(DbId::Main, QStringLiteral("insert into COTREA (ID, REPRES, COLECAO, DATAINICIAL) values (40, 9, '', '2020-01-01')"));
        QuotaYear quotas(db.dm(), QuotaYear::Table::Company);
        // The scope is company, seller, year and collection; the company's quotas give 0 for the
        // seller.
        const QuotaScope scope{2, 0, year, QStringLiteral("VERAO")};
        const auto ids = quotas.launchCompanyYear(scope);
        QCOMPARE(ids.first(), 41);
        QCOMPARE(ids.last(), 52);
        const auto rows = quotas.rows(scope);
        QCOMPARE(rows.size(), 12);
        QCOMPARE(rows[1].dataInicial, QDate(year, 2, 1));
        // Index 1 is February; the expected day comes from QDate, so the check does not lean on
        // lastDayOfMonth.
        QCOMPARE(rows[1].dataFinal, QDate(year, 2, QDate::isLeapYear(year) ? 29 : 28));
        QCOMPARE(lastDays(rows).last(), QDate(year, 12, 31));
        QCOMPARE(rows[0].colecao, std::optional<QString>(QStringLiteral("VERAO")));

        // These two launches take IDs 53 to 64 and 65 to 76: one is the year before, the other
        // another collection of the same year, and neither may disturb the scope.
        quotas.launchCompanyYear({2, 0, year - 1, QStringLiteral("VERAO")});
        quotas.launchCompanyYear({2, 0, year, QStringLiteral("INVERNO")});
        QVERIFY(quotas.yearExists(scope));
        quotas.launchCompanyYear(scope);
        // The relaunch numbers on from 76, so the months start at 77 and the IDs 41 to 52 it
        // replaced are not used again.
        QCOMPARE(quotas.rows(scope).first().id, 77);
        // Three sets of twelve remain: the scope's year, the year before, and INVERNO.
        QCOMPARE(rowCount(db, QStringLiteral("COTREA")), 1 + 36);
        // without a collection the year of every collection is replaced
        quotas.launchCompanyYear({2, 0, year, QString()});
        // Both VERAO and INVERNO of the year give way to twelve new rows, and the year before
        // keeps its twelve: 1 + 12 + 12 = 25.
        QCOMPARE(rowCount(db, QStringLiteral("COTREA")), 1 + 12 + 12);
    }

    // A launch that cannot store month 7 changes nothing: the old year stays whole.
    void launchFailsMidYear()
    {
        TestDb db;
        QuotaYear quotas(db.dm(), QuotaYear::Table::Company);
        const QuotaScope scope{2, 0, 2024, QString()};
        const auto before = quotas.launchCompanyYear(scope);
        // Set up after the first launch, which has to succeed so that there is a whole year to
        // lose.
        refuseJulyQuotas(db);
        QVERIFY_THROWS_EXCEPTION(DbError, quotas.launchCompanyYear(scope));
        const auto rows = quotas.rows(scope);
        QCOMPARE(rows.size(), 12);
        // The same first ID as before shows that these are the old rows, not a new set of twelve.
        QCOMPARE(rows.first().id, before.first());
    }

    void sellerFraction_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("value"); // of 10 000
        QTest::newRow("30") << "30" << true << 0.3 << 3000.0;
        QTest::newRow("33,33") << "33,33" << true << 0.3333 << 3333.0;
        // The fraction keeps four decimals and a tie goes to the even digit: 12,345 % is 0.12345
        // and becomes 0.1234, while 12,355 % is 0.12355 and becomes 0.1236.
        QTest::newRow("12,345 para o par abaixo") << "12,345" << true << 0.1234 << 1234.0;
        QTest::newRow("12,355 para o par acima") << "12,355" << true << 0.1236 << 1236.0;
        QTest::newRow("0") << "0" << true << 0.0 << 0.0;
        // nothing to launch: no share at all rather than a share of 0
        QTest::newRow("ilegível") << "abc" << false << 0.0 << 0.0;
        QTest::newRow("vazio") << "" << false << 0.0 << 0.0;
        QTest::newRow("duas vírgulas") << "1,2,3" << false << 0.0 << 0.0;
    }
    void sellerFraction()
    {
        QFETCH(QString, typed);
        QFETCH(bool, readable);
        QFETCH(double, fraction);
        QFETCH(double, value);
        const std::optional<Money> f = QuotaYear::sellerFraction(typed);
        QCOMPARE(f.has_value(), readable);
        // An unreadable share has no value to dereference, so the row ends here. The typed 0 goes
        // on, because it is a real share of nothing.
        if (!f)
            return;
        QCOMPARE(*f, Money::fromDouble(fraction));
        QCOMPARE(QuotaYear::scaled(Money::fromInt(10000), *f), Money::fromDouble(value));
    }

    // 30 % of twelve months of 10 000 and 500 pieces: 3 000 and 150 each, new IDs after the
    // highest; no collection stores none; a relaunch replaces that year only.
    void launchSellerYear()
    {
        TestDb db;
        QuotaYear company(db.dm(), QuotaYear::Table::Company);
        company.launchCompanyYear({2, 0, 2024, QString()});
        db.exec(DbId::Main, QStringLiteral("update COTREA set COTAQTD = 500, COTAVALOR = 10000"));
        // An earlier year of the same seller: it pushes the new IDs to 31 and must survive both
        // launches below.
        db.exec(DbId::Main, QStringLiteral("insert into COTREAVEN (ID, REPRES, VEN, DATAINICIAL) values (30, 2, 7, '2023-05-01')"));
        QuotaYear seller(db.dm(), QuotaYear::Table::Seller);
        const QuotaScope scope{2, 7, 2024, QString()};
        // The share can be dereferenced without a check because 30 is readable. The launch reads
        // the company's months, so these must already be stored with their values.
        const auto ids = seller.launchSellerYear(scope, *QuotaYear::sellerFraction(QStringLiteral("30")));
        QCOMPARE(ids.size(), 12);
        QCOMPARE(ids.first(), 31);
        const auto rows = seller.rows(scope);
        QCOMPARE(rows.size(), 12);
        for (const auto& r : rows) {
            QCOMPARE(r.cotaValor, Money::fromInt(3000));
            QCOMPARE(r.cotaQtd, Money::fromInt(150));
            QVERIFY(!r.colecao);
            QCOMPARE(r.ven, 7);
        }
        QCOMPARE(rows[1].dataFinal, QDate(2024, 2, 29));
        // 10 % of 10000 gives 1000. The total of 13 below is the twelve replaced months plus the
        // row of 2023, so nothing was added twice.
        seller.launchSellerYear(scope, *QuotaYear::sellerFraction(QStringLiteral("10")));
        QCOMPARE(seller.rows(scope).first().cotaValor, Money::fromInt(1000));
        QCOMPARE(rowCount(db, QStringLiteral("COTREAVEN")), 13);
        // leaving the seller field shows every year, leaving the year field the year
        QCOMPARE(seller.rows(scope, false).size(), 13);
    }

    // "Elimina todos" of a seller's year reaches 31 December; the company's reaches every year.
    void removeAll()
    {
        TestDb db;
        // Rows 1 and 2 fall in the seller's 2024, the second in mid-December; row 3 starts the day
        // after the year ends, and row 4 belongs to another seller. Only 3 and 4 may remain. The
        // first element fixes the tuple type for the others.
        for (auto [id, ven, date] : {std::tuple{1, 7, "2024-01-01"}, {2, 7, "2024-12-15"}, {3, 7, "2025-01-01"}, {4, 8, "2024-03-01"}})
            db.exec(DbId::Main, QStringLiteral("insert into COTREAVEN (ID, REPRES, VEN, DATAINICIAL) values (:I, 2, :V, :D)"),
                    {{QStringLiteral("I"), id}, {QStringLiteral("V"), ven}, {QStringLiteral("D"), QString::fromLatin1(date)}});
        QuotaYear seller(db.dm(), QuotaYear::Table::Seller);
        seller.removeAll({2, 7, 2024, QString()});
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select list(ID) from COTREAVEN")).toString(), QStringLiteral("3,4"));

        QuotaYear company(db.dm(), QuotaYear::Table::Company);
        company.launchCompanyYear({2, 0, 2024, QString()});
        company.launchCompanyYear({2, 0, 2025, QStringLiteral("VERAO")});
        company.launchCompanyYear({3, 0, 2025, QString()});
        company.removeAll({2, 0, 2024, QString()});
        // The scope names 2024 and no collection, yet company 2 also loses its VERAO quotas of
        // 2025. The twelve rows left are company 3's.
        QCOMPARE(rowCount(db, QStringLiteral("COTREA")), 12);
    }

    // A grid edit is stored by its ID at once.
    void gridEdit()
    {
        TestDb db;
        QuotaYear quotas(db.dm(), QuotaYear::Table::Company);
        const QuotaScope scope{2, 0, 2024, QString()};
        quotas.launchCompanyYear(scope);
        // Index 6 is July. The copy carries the row's ID, by which update() finds what to write.
        QuotaRow r = quotas.rows(scope)[6];
        r.cotaQtd = Money::fromInt(70);
        r.cotaValor = Money::fromDouble(1234.5);
        quotas.update(r);
        const auto again = quotas.rows(scope);
        QCOMPARE(again[6].cotaValor, Money::fromDouble(1234.5));
        QCOMPARE(again[6].cotaQtd, Money::fromInt(70));
        // June must still have the empty quantity it was launched with, so the edit reached one
        // month only.
        QCOMPARE(again[5].cotaQtd, Money());
    }
};

KQ_REGISTER_TEST(TestQuotaYear, "test_quota_year");
#include "test_quota_year.moc"
