// The rate registries' saves on real databases: insert or update on the key typed, company 0,
// the taxes' own row number, and two workstations saving one pair.
#include "commission_fixture.h"

#include "reports/commissions/rate_registry.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace commissiontest;

namespace {

// Names a registry inside a data row; of() turns it into the descriptor that RateRegistryStore and
// rateRow() work from.
enum class Registry { CompanySeller, Customer, Taxes };

// Taxes is reached through the default branch, so an enumerator added without its own case would
// silently run against the taxes.
const RateRegistryDescriptor& of(Registry r)
{
    switch (r) {
    case Registry::CompanySeller: return RateRegistries::companySeller();
    case Registry::Customer: return RateRegistries::customer();
    default: return RateRegistries::taxes();
    }
}

RateRow rateRow(const RateRegistryDescriptor& d, const QList<int>& codes, double percent, int flag = 0, const QString& text = {})
{
    RateRow r;
    // Codes pair with columns by position. The loop follows the descriptor, so surplus codes are
    // dropped and missing ones become 0: with two code columns, {2, 7, 1} yields 2 and 7. That
    // lets one list serve registries of different key lengths.
    for (int i = 0; i < d.codeColumns.size(); ++i)
        r.codes.insert(d.codeColumns[i], codes.value(i));
    r.percent = Money::fromDouble(percent);
    r.flag = flag;
    r.text = text;
    return r;
}

}

// QFETCH carries the enum in a QVariant, which needs this declaration, and it has to stand at
// global scope, outside the namespace above.
Q_DECLARE_METATYPE(Registry)

class TestRateRegistries : public QObject {
    Q_OBJECT
private slots:
    void percentText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("shown");
        QTest::newRow("inteiro") << "5" << true << "5,00";
        QTest::newRow("decimal") << "7,5" << true << "7,50";
        // Empty text is a valid zero, while a comma without digits is refused.
        QTest::newRow("vazio") << "" << true << "0,00";
        QTest::newRow("vírgula só") << "," << false << "";
        QTest::newRow("duas vírgulas") << "1,,5" << false << "";
    }
    void percentText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(QString, shown);
        // The result may hold no value, so it is dereferenced below only once it tests true; the
        // refused rows' empty "shown" is never compared.
        const auto v = RateRegistryStore::readPercent(typed);
        QCOMPARE(bool(v), valid);
        if (v)
            QCOMPARE(RateRegistryStore::percentText(*v), shown);
    }

    // Each save writes the row of the key typed: a new pair is inserted, an existing one
    // updated, seller 0 and the every-company row of 080 are ordinary keys.
    void saves_data()
    {
        QTest::addColumn<Registry>("registry");
        QTest::addColumn<QList<int>>("existing");
        QTest::addColumn<QList<int>>("saved");
        QTest::addColumn<int>("rows");
        QTest::newRow("064 par novo") << Registry::CompanySeller << QList<int>{2, 7} << QList<int>{2, 8} << 2;
        QTest::newRow("064 par existente") << Registry::CompanySeller << QList<int>{2, 7} << QList<int>{2, 7} << 1;
        QTest::newRow("064 vendedor 0") << Registry::CompanySeller << QList<int>{2, 7} << QList<int>{2, 0} << 2;
        QTest::newRow("080 novo") << Registry::Customer << QList<int>{2, 7, 1} << QList<int>{2, 7, 5} << 2;
        QTest::newRow("080 existente") << Registry::Customer << QList<int>{2, 7, 1} << QList<int>{2, 7, 1} << 1;
        QTest::newRow("080 representada 0") << Registry::Customer << QList<int>{0, 7, 1} << QList<int>{0, 7, 1} << 1;
        QTest::newRow("125 par novo") << Registry::Taxes << QList<int>{2, 7} << QList<int>{2, 8} << 2;
        QTest::newRow("125 par existente") << Registry::Taxes << QList<int>{2, 7} << QList<int>{2, 7} << 1;
    }
    void saves()
    {
        QFETCH(Registry, registry);
        QFETCH(QList<int>, existing);
        QFETCH(QList<int>, saved);
        QFETCH(int, rows);
        TestDb db;
        const auto& d = of(registry);
        RateRegistryStore store(db.dm(), d);
        // The two saves differ in percent, flag and text, so a value left over from the first
        // cannot pass for the second.
        store.save(rateRow(d, existing, 3, 0, QStringLiteral("ISS")));
        store.save(rateRow(d, saved, 5.5, 1));
        // The count tells an insert from an update: {2, 7} then {2, 8} leaves 2 rows, {2, 7} twice
        // leaves 1.
        QCOMPARE(store.rows().size(), rows);
        QVariantMap codes;
        // Here the loop follows the data row, so a row must not list more codes than the registry
        // has columns.
        for (int i = 0; i < saved.size(); ++i)
            codes.insert(d.codeColumns[i], saved[i]);
        const auto row = store.find(codes);
        QVERIFY(row);
        QCOMPARE(row->percent, Money::fromDouble(5.5));
        if (!d.flagColumn.isEmpty())
            QCOMPARE(row->flag, 1);
        // The second save passed no text: ".." is stored for it, also where the first save had
        // written "ISS".
        if (!d.textColumn.isEmpty())
            QCOMPARE(row->text, QStringLiteral(".."));
    }

    // The taxes take the highest row number + 1, 1 in an empty table, also after the top row
    // was deleted.
    void taxRowNumbers()
    {
        TestDb db;
        const auto& d = RateRegistries::taxes();
        RateRegistryStore store(db.dm(), d);
        QCOMPARE(store.save(rateRow(d, {2, 7}, 6)), 1);
        QCOMPARE(store.save(rateRow(d, {3, 7}, 6)), 2);
        QCOMPARE(store.save(rateRow(d, {4, 7}, 6)), 3);
        QCOMPARE(store.save(rateRow(d, {3, 7}, 8)), 2); // its pair's row
        // Just the row number is set: a tax row is removed by its id, without its codes.
        RateRow top;
        top.id = 3;
        store.remove(top);
        // With row 3 gone the highest number is 2, so 3 is given out again.
        QCOMPARE(store.save(rateRow(d, {5, 7}, 6)), 3);
        // Five saves, one of them an update, and one removal leave 3 rows.
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from IMPREPVEN")).toInt(), 3);
    }

    // Two workstations that both saw no row for a pair save it: one row, the later value, no
    // error.
    void twoWorkstationsOnePair_data()
    {
        QTest::addColumn<Registry>("registry");
        QTest::newRow("064") << Registry::CompanySeller;
        QTest::newRow("080") << Registry::Customer;
    }
    void twoWorkstationsOnePair()
    {
        QFETCH(Registry, registry);
        TestDb db;
        const auto other = db.anotherWorkstation();
        const auto& d = of(registry);
        RateRegistryStore here(db.dm(), d), there(*other, d);
        // Both stores must read the empty table before either saves; otherwise "here" would
        // already know of the other's row.
        QVERIFY(here.rows().isEmpty());
        QVERIFY(there.rows().isEmpty());
        there.save(rateRow(d, {2, 7, 1}, 4));
        here.save(rateRow(d, {2, 7, 1}, 6));
        const auto rows = there.rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().percent, Money::fromInt(6));
    }

    // Against the row the fields showed: a pair another workstation added after the fields
    // showed none is told, not overwritten; a row it deleted is told, and the next save adds it.
    void savedAgainstTheRowShown_data() { twoWorkstationsOnePair_data(); }
    void savedAgainstTheRowShown()
    {
        QFETCH(Registry, registry);
        TestDb db;
        const auto other = db.anotherWorkstation();
        const auto& d = of(registry);
        RateRegistryStore here(db.dm(), d), there(*other, d);
        const RateRow mine = rateRow(d, {2, 7, 1}, 6);
        // The null row records that the fields showed nothing for these codes. It has to be taken
        // before the other station saves.
        LoadedRow shown = here.shownRow(mine.codes, nullptr);
        there.save(rateRow(d, {2, 7, 1}, 4));
        QVERIFY_THROWS_EXCEPTION(RecordChangedElsewhere, here.save(mine, &shown));
        QCOMPARE(there.rows().first().percent, Money::fromInt(4));
        // Nothing is reloaded in between, so the refusal itself must have brought the known state
        // up to date.
        here.save(mine, &shown); // told, saved again: stored
        QCOMPARE(there.rows().first().percent, Money::fromInt(6));

        const std::optional<RateRow> now = here.find(mine.codes);
        QVERIFY(now);
        // The second half starts from a row that was on screen, so its deletion can be noticed.
        shown = here.shownRow(mine.codes, &*now);
        there.remove(*now);
        QVERIFY_THROWS_EXCEPTION(RecordGoneElsewhere, here.save(rateRow(d, {2, 7, 1}, 7), &shown));
        // Checks that the refused save did not put the row back before throwing.
        QVERIFY(there.rows().isEmpty());
        here.save(rateRow(d, {2, 7, 1}, 7), &shown);
        QCOMPARE(there.rows().first().percent, Money::fromInt(7));
    }

    void removeByKey()
    {
        TestDb db;
        const auto& d = RateRegistries::customer();
        RateRegistryStore store(db.dm(), d);
        store.save(rateRow(d, {2, 7, 1}, 4));
        store.save(rateRow(d, {2, 7, 2}, 4));
        // The percent differs from the stored 4, so the codes alone pick the row; the two rows
        // differ just in the customer.
        store.remove(rateRow(d, {2, 7, 1}, 0));
        const auto rows = store.rows({{QStringLiteral("CODREP"), 2}});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().code(QStringLiteral("CODCLI")), 2);
    }
};

KQ_REGISTER_TEST(TestRateRegistries, "test_rate_registries");
#include "test_rate_registries.moc"
