// The chart of accounts: the level pattern, the parent of a code, the checks of a new code,
// the save under the next reduced code, the refused deletion of an account in use and the
// supplier found along the chain.
#include "finance/payables/account_chart.h"
#include "finance/tests/payables_fixture.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace payablesfixture;

// The data-driven checks of shapes, levels and the supplier walk call static functions and need no
// database. The others each make their own TestDb, so reduced codes and levels start afresh and
// the methods do not depend on their order.
class TestAccountChart : public QObject {
    Q_OBJECT
private slots:
    void shapes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<bool>("takesEntries");
        QTest::newRow("deepest") << "1.1.01.001" << "1.1.01.000" << true;
        QTest::newRow("third level") << "1.1.01.000" << "1.1.00.000" << false;
        QTest::newRow("second level") << "1.1.00.000" << "1.0.00.000" << false;
        QTest::newRow("root") << "1.0.00.000" << "" << false;
        QTest::newRow("two digits at level 3") << "1.1.12.000" << "1.1.00.000" << false;
        // In the first group the leading character stays, so 12.00 goes up to 10.00 and not to
        // 00.00; 10.00 is then a root.
        QTest::newRow("two-digit first level") << "12.00" << "10.00" << false;
        QTest::newRow("two-digit root") << "10.00" << "" << false;
        // The whole group 010 goes in one step, unlike the supplier walk below, which clears digit
        // by digit.
        QTest::newRow("group zeroed whole") << "2.1.10.010" << "2.1.10.000" << true;
    }
    void shapes()
    {
        QFETCH(QString, code);
        QFETCH(QString, parent);
        QFETCH(bool, takesEntries);
        QCOMPARE(AccountChart::parentCode(code), parent);
        QCOMPARE(AccountChart::takesEntries(code), takesEntries);
    }

    // Each level becomes that many zeros, levels of 0 are left out, and the dots count towards the
    // limit. 4+3+3+3+1+1 is 15 digits and 5 dots, exactly 20 and accepted; one digit more makes 21
    // and is refused.
    void levels_data()
    {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("1,1,2,3") << QList<int>{1, 1, 2, 3, 0, 0} << "0.0.00.000" << "";
        QTest::newRow("2,2") << QList<int>{2, 2, 0, 0, 0, 0} << "00.00" << "";
        QTest::newRow("a skipped level") << QList<int>{1, 0, 2, 0, 0, 1} << "0.00.0" << "";
        QTest::newRow("twenty") << QList<int>{4, 3, 3, 3, 1, 1} << "0000.000.000.000.0.0" << "";
        QTest::newRow("over twenty") << QList<int>{4, 4, 3, 3, 1, 1} << "0000.0000.000.000.0.0"
                                     << "OS GRAUS DÃO UMA CONTA DE MAIS DE 20 CARACTERES";
        // The dot goes before each later level in use, so an empty first level leaves ".0". It has
        // a refusal of its own.
        QTest::newRow("no first level") << QList<int>{0, 1, 0, 0, 0, 0} << ".0"
                                        << "VOCÊ DEVE CADASTRAR OS GRAUS PARA O PLANO DE CONTAS";
    }
    void levels()
    {
        QFETCH(QList<int>, levels);
        QFETCH(QString, pattern);
        QFETCH(QString, refusal);
        AccountChart::Levels l{};
        for (int i = 0; i < 6; ++i)
            l[size_t(i)] = levels.at(i);
        QCOMPARE(AccountChart::pattern(l), pattern);
        // An empty text means the levels are accepted.
        QCOMPARE(AccountChart::checkLevels(l), refusal);
    }

    // New codes against the levels 1, 1, 2, 3 and a chart holding only the root 1.0.00.000.
    void validateNew_data()
    {
        // The checks do not stop at the first failure, and the lists are compared in order:
        // length, level, then parent.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("root exists") << "1.0.00.000" << QStringList{AccountChart::existsMessage()};
        QTest::newRow("a new root") << "2.0.00.000" << QStringList{};
        QTest::newRow("child of the root") << "1.1.00.000" << QStringList{};
        QTest::newRow("missing parent") << "1.1.01.001" << QStringList{AccountChart::noParentMessage()};
        QTest::newRow("gap in the groups") << "1.0.01.000"
                                          << QStringList{AccountChart::levelMessage(), AccountChart::noParentMessage()};
        // Six characters where the pattern has ten, so all three messages come together.
        QTest::newRow("short") << "1.1.01"
                               << QStringList{AccountChart::lengthMessage(), AccountChart::levelMessage(),
                                              AccountChart::noParentMessage()};
    }
    void validateNew()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, messages);
        TestDb db;
        AccountChart chart(db.dm());
        // Levels go in before the account, since without them a code is refused outright, as
        // noLevels() shows.
        chart.saveLevels({1, 1, 2, 3, 0, 0});
        // A first argument of 0 asks for a new account, and save() returns the reduced code it was
        // given, 1 in an empty chart.
        QCOMPARE(chart.save(0, {0, QStringLiteral("1.0.00.000"), QStringLiteral("RECEITAS"), 0, 0, 0}), 1);
        QCOMPARE(chart.validateNew(code), messages);
    }

    void noLevels()
    {
        TestDb db;
        AccountChart chart(db.dm());
        QVERIFY(!chart.levels());
        QCOMPARE(chart.validateNew(QStringLiteral("1.0")), QStringList{AccountChart::noLevelsMessage()});
        chart.saveLevels({2, 2, 0, 0, 0, 0});
        // Saving again replaces the stored levels instead of adding a second row, which the count
        // of 1 confirms.
        chart.saveLevels({2, 2, 1, 0, 0, 0});
        QCOMPARE(chart.levels()->at(2), 1);
        QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select count(*) from GRAUPLACON")).toInt(), 1);
        // 27 digits and 2 dots make 29 characters, over the limit of 20; saveLevels() throws where
        // checkLevels() returns the text.
        QVERIFY_THROWS_EXCEPTION(EntryRefused, chart.saveLevels({9, 9, 9, 0, 0, 0}));
    }

    void saveAndDelete()
    {
        TestDb db;
        seedChart(db);
        AccountChart chart(db.dm());
        // the next reduced code after deletions in the middle is still the highest + 1
        chart.remove(11);
        // With 11 gone the highest code left is 10, so the new account gets 11 again.
        QCOMPARE(chart.save(0, {0, QStringLiteral("2.1.01.002"), QStringLiteral("luz"), 0, 0, 0}), 11);
        // The description was given in lower case and is stored in capitals.
        QCOMPARE(chart.byCodRed(11)->descricao, QStringLiteral("LUZ"));
        // The type follows the first digit of the code; the account passed in holds only zeros
        // after its description.
        QCOMPARE(chart.byCodRed(11)->tipo, 2);
        // a change keeps the reduced code, the supplier and the counterpart given
        QCOMPARE(chart.save(10, {10, QStringLiteral("2.1.01.001"), QStringLiteral("ALUGUEIS"), 0, 3, 4}), 10);
        QCOMPARE(chart.byCodRed(10)->contrapartida, 4);
        QCOMPARE(chart.byCodRed(10)->codEmp, 3);
        const struct {
            AccountChart::Account a;
            QString message;
        } refused[] = {{{0, QStringLiteral("1.1.03.001"), QString(), 0, 0, 0}, AccountChart::descriptionMessage()},
                       {{0, QStringLiteral("1.1.03.001"), QString(21, u'A'), 0, 0, 0}, AccountChart::longDescriptionMessage()},
                       {{0, QStringLiteral("4.1.03.001"), QStringLiteral("X"), 0, 0, 0}, AccountChart::badTypeMessage()},
                       {{0, QStringLiteral("0.1.03.001"), QStringLiteral("X"), 0, 0, 0}, AccountChart::badTypeMessage()}};
        for (const auto& r : refused) {
            try {
                chart.save(0, r.a);
                // QFAIL returns from the test method, so a save that goes through ends the test
                // here.
                QFAIL("saved");
            } catch (const EntryRefused& e) {
                QCOMPARE(e.message, r.message);
            }
        }
        // 11 seeded, one removed and one saved again; the change to account 10 and the four
        // refusals add no row.
        QCOMPARE(count(db, QStringLiteral("PLACONFIN")), 11);
        // an account with sub-accounts or with entries stays
        seedEntry(db, {});
        // 9 is refused for its sub-accounts 10 and 11. 4 has none beneath it and is held by the
        // entry just seeded, which is booked on it by default.
        for (int codRed : {9, 4}) {
            try {
                chart.remove(codRed);
                QFAIL("deleted");
            } catch (const EntryRefused& e) {
                QCOMPARE(e.message, QStringLiteral("CONTA COM LANÇAMENTOS OU SUBCONTAS - NÃO PODE SER ELIMINADA"));
            }
        }
        // 6 has neither sub-accounts nor entries, so it goes and 10 rows are left.
        chart.remove(6);
        QVERIFY(!chart.byCodRed(6));
        QCOMPARE(count(db, QStringLiteral("PLACONFIN")), 10);
    }

    // The supplier walk zeroes one digit at a time from the end.
    void supplierWalk_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("withSupplier");
        QTest::addColumn<int>("found");
        QTest::newRow("own") << "1.1.2.3" << "1.1.2.3" << 7;
        QTest::newRow("parent") << "1.1.2.3" << "1.1.2.0" << 7;
        QTest::newRow("root") << "1.1.2.3" << "1.0.0.0" << 7;
        QTest::newRow("one digit of a long group") << "1.1.12.3" << "1.1.10.0" << 7;
        QTest::newRow("never a sibling") << "1.1.2.3" << "1.1.2.4" << 0;
        QTest::newRow("first character kept") << "1.1.2.3" << "0.0.0.0" << 0;
    }
    void supplierWalk()
    {
        QFETCH(QString, code);
        QFETCH(QString, withSupplier);
        QFETCH(int, found);
        QCOMPARE(AccountChart::supplierOf(code, {{withSupplier, 7}}), found);
    }

    void supplierFromTable()
    {
        TestDb db;
        seedChart(db);
        QCOMPARE(AccountChart(db.dm()).FindAccountSupplier(QStringLiteral("1.1.01.001")), 5);
        // No account under 2 has a supplier, so the walk ends at the root with 0.
        QCOMPARE(AccountChart(db.dm()).FindAccountSupplier(QStringLiteral("2.1.01.001")), 0);
    }
};

KQ_REGISTER_TEST(TestAccountChart, "test_account_chart");
#include "test_account_chart.moc"
