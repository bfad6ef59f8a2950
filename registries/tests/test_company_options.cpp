/*
 * Checks how CompanyOptions reads, changes and writes back a company's option string, kept in
 * PAREMP.PARAMETRO with one character per position. Some tests work on strings in memory; the
 * others seed or inspect the row with plain SQL around calls to CompanyOptions::read and
 * CompanyOptions::update. The string is shared by the registry, which stores '1' or '0' at its
 * positions, and by switches of other windows, which store 'S' at positions of their own. The
 * kSwitches table lets the same test body run for each of those switches, including the case where
 * an 'S' still sits at a registry position.
 */
#include "registries/option_string.h"
#include "testsupport/test_db.h"
#include "testsupport/test_main.h"

#include <QTest>

namespace {
// Goes to the column directly, so a test sees the characters as written and not what
// CompanyOptions makes of them on reading.
QString stored(TestDb& db, int company)
{
    return db.scalar(DbId::Trans, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = :C"),
                     {{QStringLiteral("C"), company}})
        .toString();
}

// Counting rows tells a row that was created once from one inserted again by a later read.
int rows(TestDb& db, int company)
{
    return db.scalar(DbId::Trans, QStringLiteral("select count(*) from PAREMP where CODIGO = :C"),
                     {{QStringLiteral("C"), company}})
        .toInt();
}

// The text goes in as given, with no padding or checks, so a test can start from characters that
// no setter here writes, such as 'X' or 'Q'.
void store(TestDb& db, int company, const QString& text)
{
    db.exec(DbId::Trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (:C, :P)"),
            {{QStringLiteral("C"), company}, {QStringLiteral("P"), text}});
}

// A string with a character at some positions (1-based).
QString with(std::initializer_list<std::pair<int, char>> at, QChar fill = u'0')
{
    QString s(CompanyOptions::kLength, fill);
    // Positions count from 1 and QString indexes from 0, so {38, '1'} lands at index 37. Callers
    // must stay within 1 to kLength, because nothing here checks the range.
    for (const auto& [pos, c] : at)
        s[pos - 1] = QLatin1Char(c);
    return s;
}

using Getter = bool (CompanyOptions::*)() const;
using Setter = void (CompanyOptions::*)(bool);
// One switch that belongs to another window. "own" is the position its setter writes; "legacy" is
// a registry position where an 'S' still turns the switch on.
struct Switch {
    const char* name;
    int own;
    // Doubles as a CompanyOption value, since the enum's values are positions; the tests cast it
    // to reach the registry box at the same place.
    int legacy;
    Getter get;
    Setter set;
};
// The legacy numbers are positions the registry uses too: 11 is CasaDecimalValor and 38 is
// EnvCopExc. The character tells the two meanings apart: '1' is the registry's box ticked, 'S' is
// the switch.
const Switch kSwitches[] = {
    {"sem ipi", CompanyOptions::kSemIpiPos, 11, &CompanyOptions::semIpi, &CompanyOptions::setSemIpi},
    {"sobre o total", CompanyOptions::kDescontoSobreTotalPos, 15, &CompanyOptions::descontoSobreTotal,
     &CompanyOptions::setDescontoSobreTotal},
    {"sem ST", CompanyOptions::kSemSubTributariaPos, 34, &CompanyOptions::semSubTributaria,
     &CompanyOptions::setSemSubTributaria},
    {"data do dia", CompanyOptions::kDataPagamentoDoDiaPos, 38, &CompanyOptions::dataPagamentoDoDia,
     &CompanyOptions::setDataPagamentoDoDia},
};

// What the registry's save does: every registry position from its boxes.
void registrySave(CompanyOptions& o, bool allOn)
{
    for (CompanyOption opt : CompanyOptions::registryOptions())
        o.set(opt, allOn);
}
}

class CompanyOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void layoutKeepsOtherSwitchesOffRegistryPositions();
    void storedTextNormalised_data();
    void storedTextNormalised();
    void onlyOneSwitchesRegistryPositionOn_data();
    void onlyOneSwitchesRegistryPositionOn();

    void missingRowCreatedOnRead();
    void missingRowCreatedOnUpdate();
    void updateKeepsPositionsItDoesNotSet();
    void twoWritersInTurnKeepEachOthersPositions();
    void registrySaveKeepsOtherWindowsSwitches_data();
    void registrySaveKeepsOtherWindowsSwitches();
    void legacySAtRegistryPosition_data();
    void legacySAtRegistryPosition();
    void failedChangeWritesNothing();
};

void CompanyOptionsTest::layoutKeepsOtherSwitchesOffRegistryPositions()
{
    // Positions 1 to 39 less the nine free ones give 30. Adding or moving a registry option means
    // changing this count and the free list together.
    QCOMPARE(CompanyOptions::registryOptions().size(), 30);
    const QList<int> free{2, 7, 14, 28, 29, 30, 31, 32, 33};
    // Runs over the whole string, so positions 40 to 70 are also proved to be outside the
    // registry.
    for (int p = 1; p <= CompanyOptions::kLength; ++p)
        QCOMPARE(CompanyOptions::isRegistryPosition(p), !free.contains(p) && p <= 39);
    // A switch whose own position fell inside the registry's range would be overwritten by the
    // next registry save.
    for (const Switch& s : kSwitches)
        QVERIFY2(!CompanyOptions::isRegistryPosition(s.own), s.name);
}

void CompanyOptionsTest::storedTextNormalised_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString(70, u'0');
    // Three characters plus 67 zeros make 70. The 'S' in the middle stays, so normalising changes
    // the length and leaves the characters alone.
    QTest::newRow("short filled with 0") << QStringLiteral("1S1") << QStringLiteral("1S1") + QString(67, u'0');
    QTest::newRow("long cut") << QString(75, u'1') << QString(70, u'1');
}

void CompanyOptionsTest::storedTextNormalised()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    const CompanyOptions o(stored);
    QCOMPARE(o.text(), expected);
    // 0 and 71 lie just outside the valid range 1 to 70; at() answers '0' there instead of
    // indexing past the string.
    QCOMPARE(o.at(0), QChar(u'0'));
    QCOMPARE(o.at(71), QChar(u'0'));
}

void CompanyOptionsTest::onlyOneSwitchesRegistryPositionOn_data()
{
    QTest::addColumn<char>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("1") << '1' << true;
    QTest::newRow("0") << '0' << false;
    // An 'S' at a registry position belongs to a switch of another window, so the registry's box
    // must read it as off.
    QTest::newRow("S") << 'S' << false;
    QTest::newRow("N") << 'N' << false;
    QTest::newRow("blank") << ' ' << false;
}

void CompanyOptionsTest::onlyOneSwitchesRegistryPositionOn()
{
    QFETCH(char, stored);
    QFETCH(bool, on);
    for (CompanyOption opt : CompanyOptions::registryOptions()) {
        const CompanyOptions o(with({{int(opt), stored}}));
        QCOMPARE(o.on(opt), on);
    }
    // Position 1 has a getter of its own, which must follow the same rule as on().
    QCOMPARE(CompanyOptions(with({{1, stored}})).invoiceDateForecast(), on);
}

void CompanyOptionsTest::missingRowCreatedOnRead()
{
    TestDb db;
    // Confirms the company starts without a row, so the row counted further down can be put down
    // to read().
    QCOMPARE(rows(db, 7), 0);
    // Reading has a side effect: a company with no row gets one holding 70 zeros.
    const CompanyOptions o = CompanyOptions::read(db.dm(), 7);
    QCOMPARE(o.text(), QString(70, u'0'));
    QCOMPARE(rows(db, 7), 1);
    QCOMPARE(stored(db, 7), QString(70, u'0'));
    // A second reader finds the row and makes no other.
    CompanyOptions::read(db.dm(), 7);
    QCOMPARE(rows(db, 7), 1);
}

void CompanyOptionsTest::missingRowCreatedOnUpdate()
{
    TestDb db;
    // No read comes first, so update() itself has to cope with the missing row, starting from
    // zeros and adding the 'S'.
    CompanyOptions::update(db.dm(), 3, [](CompanyOptions& o) { o.setSemSubTributaria(true); });
    QCOMPARE(stored(db, 3), with({{CompanyOptions::kSemSubTributariaPos, 'S'}}));
}

void CompanyOptionsTest::updateKeepsPositionsItDoesNotSet()
{
    TestDb db;
    // Unused positions hold whatever is there; the registry's positions hold its switches.
    const QString before = with({{2, 'X'}, {7, 'S'}, {14, '9'}, {5, '1'}, {50, 'S'}, {70, 'Z'}});
    store(db, 4, before);
    CompanyOptions::update(db.dm(), 4, [](CompanyOptions& o) { o.set(CompanyOption::CasaDecimalValor, true); });
    // The expected text is built from the seeded one, so a change at any position other than the
    // one set makes the comparison fail.
    QString expected = before;
    // CasaDecimalValor is position 11, which is index 10 in the QString.
    expected[10] = u'1';
    QCOMPARE(stored(db, 4), expected);
    CompanyOptions::update(db.dm(), 4, [](CompanyOptions& o) { o.set(CompanyOption::Ord, false); });
    // Ord is position 5, seeded as '1', so this step shows a switch going off as well as on.
    expected[4] = u'0';
    QCOMPARE(stored(db, 4), expected);
}

void CompanyOptionsTest::twoWritersInTurnKeepEachOthersPositions()
{
    TestDb db;
    // The registry has the company on screen with the string as it read it.
    const CompanyOptions onScreen = CompanyOptions::read(db.dm(), 9);
    // Fixes the starting point: when the registry read the company, the order window's switch was
    // still off.
    QVERIFY(!onScreen.descontoSobreTotal());
    // Meanwhile an order window ticks its box.
    CompanyOptions::update(db.dm(), 9, [](CompanyOptions& o) { o.setDescontoSobreTotal(true); });
    // Then the registry saves its boxes, and a settlement window its own switch.
    CompanyOptions::update(db.dm(), 9, [](CompanyOptions& o) {
        // Clears all the registry's boxes first and then ticks one. In the reverse order EnvCopExc
        // would be wiped again.
        registrySave(o, false);
        o.set(CompanyOption::EnvCopExc, true);
    });
    const CompanyOptions last =
        CompanyOptions::update(db.dm(), 9, [](CompanyOptions& o) { o.setDataPagamentoDoDia(true); });

    const CompanyOptions now = CompanyOptions::read(db.dm(), 9);
    // What update() returned must equal what a fresh read finds, so a caller can go on with the
    // returned value.
    QCOMPARE(now.text(), last.text());
    QVERIFY(now.descontoSobreTotal());
    QVERIFY(now.dataPagamentoDoDia());
    QVERIFY(now.on(CompanyOption::EnvCopExc));
    QVERIFY(!now.on(CompanyOption::SemIpiST));
    // EnvCopExc holds '1' at 38 while dataPagamentoDoDia, whose legacy position is also 38, holds
    // its 'S' at its own place. Both are on at once, which one shared character could not express.
    QCOMPARE(now.text(), with({{38, '1'}, {CompanyOptions::kDescontoSobreTotalPos, 'S'},
                               {CompanyOptions::kDataPagamentoDoDiaPos, 'S'}}));
}

void CompanyOptionsTest::registrySaveKeepsOtherWindowsSwitches_data()
{
    // Rows carry an index into kSwitches, so a switch added to that table is tested without
    // further change here.
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kSwitches)); ++i)
        QTest::newRow(kSwitches[i].name) << i;
}

void CompanyOptionsTest::registrySaveKeepsOtherWindowsSwitches()
{
    QFETCH(int, index);
    const Switch& s = kSwitches[index];
    TestDb db;
    CompanyOptions::update(db.dm(), 5, [&](CompanyOptions& o) { (o.*s.set)(true); });
    // The save writes '1' and then '0' at the switch's legacy position. The switch must stay on in
    // both passes, so it has to come from its own position.
    for (bool allOn : {true, false}) {
        CompanyOptions::update(db.dm(), 5, [&](CompanyOptions& o) { registrySave(o, allOn); });
        const CompanyOptions o = CompanyOptions::read(db.dm(), 5);
        QVERIFY((o.*s.get)());
        QCOMPARE(o.at(s.own), QChar(u'S'));
        for (CompanyOption opt : CompanyOptions::registryOptions())
            QCOMPARE(o.on(opt), allOn);
    }
    // Clearing the switch leaves the registry's positions alone.
    CompanyOptions::update(db.dm(), 5, [&](CompanyOptions& o) {
        // The boxes are ticked before the switch is cleared. The setter may remove an 'S' at the
        // legacy position but must leave a '1' there: for "sem ipi", position 11 stays ticked.
        registrySave(o, true);
        (o.*s.set)(false);
    });
    const CompanyOptions o = CompanyOptions::read(db.dm(), 5);
    QVERIFY(!(o.*s.get)());
    QCOMPARE(o.at(s.own), QChar(u'0'));
    QVERIFY(o.on(CompanyOption(s.legacy)));
}

void CompanyOptionsTest::legacySAtRegistryPosition_data()
{
    registrySaveKeepsOtherWindowsSwitches_data();
}

void CompanyOptionsTest::legacySAtRegistryPosition()
{
    QFETCH(int, index);
    const Switch& s = kSwitches[index];
    TestDb db;
    // An older copy ticked the box on the registry's position.
    store(db, 6, with({{s.legacy, 'S'}, {60, 'Q'}}));
    const CompanyOptions before = CompanyOptions::read(db.dm(), 6);
    QVERIFY((before.*s.get)());                          // the switch it belonged to: on
    QVERIFY(!before.on(CompanyOption(s.legacy)));        // the registry's box: off

    // A registry save that leaves the box off moves the "S" to the switch's own position.
    CompanyOptions::update(db.dm(), 6, [&](CompanyOptions& o) { o.set(CompanyOption(s.legacy), false); });
    // For "sem ipi" the 'S' leaves position 11, which becomes '0', and appears at kSemIpiPos. The
    // 'Q' at 60 shows that the move touches nothing else.
    QCOMPARE(stored(db, 6), with({{s.own, 'S'}, {60, 'Q'}}));
    const CompanyOptions after = CompanyOptions::read(db.dm(), 6);
    QVERIFY((after.*s.get)());

    // Clearing the switch in memory clears the old "S" too.
    CompanyOptions mem(with({{s.legacy, 'S'}}));
    (mem.*s.set)(false);
    // The string held an 'S' at the legacy position and none at the switch's own. A setter that
    // cleared just its own position would leave this getter answering true.
    QVERIFY(!(mem.*s.get)());
    QCOMPARE(mem.text(), QString(70, u'0'));
}

void CompanyOptionsTest::failedChangeWritesNothing()
{
    TestDb db;
    store(db, 8, with({{3, '1'}}));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, CompanyOptions::update(db.dm(), 8, [](CompanyOptions& o) {
        // The change is made before the throw, so the unchanged row below shows that nothing is
        // written when the callback fails, and the exception reaches the caller.
        o.set(CompanyOption::ConPgt, false);
        throw std::runtime_error("parou");
    }));
    QCOMPARE(stored(db, 8), with({{3, '1'}}));
}

KQ_REGISTER_TEST(CompanyOptionsTest, "test_company_options");
#include "test_company_options.moc"
