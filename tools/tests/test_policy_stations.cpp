// The sales-policy rules (174 discounts, 176 payment conditions) at two workstations on one
// Firebird server, the same rule taken with SELECIONA at both and changed as a person does:
// changes of different fields both stay, whichever saves first; where both changed one field
// the second saver is told, nothing of its save is stored and what it typed stays, and its
// next GRAVA stores it.
#include "testsupport/station_test.h"
#include "tools/policy_conditions_176.h"
#include "tools/policy_discounts_174.h"
#include "data/session.h"
#include "testsupport/test_main.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace st = kqtest::stations;

namespace {

// Lets one test body drive either window without naming its class. The callables cast the plain
// QWidget to their own window type, so a case's field, grid and button may only be given a widget
// that the same case's make built.
struct RuleCase {
    QString seed, table;
    std::function<QWidget*()> make;
    std::function<QLineEdit*(QWidget&, const QString& column)> field;
    std::function<QTableWidget*(QWidget&)> grid;
    std::function<QPushButton*(QWidget&, bool grava)> button; // GRAVA, or SELECIONA
    // The stored texts are what stored() reads back, not what the field shows: a number in the
    // database is expected as plain "7", without decimals.
    QString columnX, typedA, typedB, storedA, storedB; // A types X; B types X too, or Y
    QString columnY, typedY, storedY;
};

// The key is both the window column of the test rows and the way back to the case, so
// bothStations_data and bothStations must see the same keys. The entries are filled by position
// and have to follow the order of the fields in RuleCase.
QMap<QString, RuleCase> ruleCases()
{
    QMap<QString, RuleCase> c;
    // The seeded rule has PER 5 and VALFIN 1000. The values typed later (7, 9 and 2000) all differ
    // from these and PER's two from each other, so a save that stored nothing cannot pass.
    c.insert(QStringLiteral("174 descontos"),
             {QStringLiteral("insert into PolVen (ID, CODREP, CODPRO, VALINI, VALFIN, PER, CODCLA) values (1, 1, '..', 0, 1000, 5, 0)"),
              QStringLiteral("PolVen"), [] { return new TRepForDet174; },
              [](QWidget& w, const QString& column) {
                  auto& p = static_cast<TRepForDet174&>(w);
                  // Every column other than PER gives ValMax, so a case that changes a third
                  // column needs another branch here.
                  return column == QLatin1String("PER") ? p.PerApl : p.ValMax;
              },
              [](QWidget& w) { return static_cast<TRepForDet174&>(w).DBGrid1; },
              [](QWidget& w, bool grava) {
                  auto& p = static_cast<TRepForDet174&>(w);
                  return grava ? p.Grava : p.SpeedButton1;
              },
              QStringLiteral("PER"), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("7"), QStringLiteral("9"),
              QStringLiteral("VALFIN"), QStringLiteral("2000"), QStringLiteral("2000")});
    c.insert(QStringLiteral("176 condições"),
             {QStringLiteral("insert into PolVenConPag (ID, CODREP, VALINI, VALFIN, CONPAG) values (1, 1, 0, 1000, '30 DIAS')"),
              QStringLiteral("PolVenConPag"), [] { return new TRepForDet176; },
              [](QWidget& w, const QString& column) {
                  auto& p = static_cast<TRepForDet176&>(w);
                  return column == QLatin1String("CONPAG") ? p.ConPag : p.ValMax;
              },
              [](QWidget& w) { return static_cast<TRepForDet176&>(w).DBGrid1; },
              [](QWidget& w, bool grava) {
                  auto& p = static_cast<TRepForDet176&>(w);
                  return grava ? p.Grava : p.SpeedButton1;
              },
              QStringLiteral("CONPAG"), QStringLiteral("60 DIAS"), QStringLiteral("90 DIAS"), QStringLiteral("60 DIAS"),
              QStringLiteral("90 DIAS"), QStringLiteral("VALFIN"), QStringLiteral("2000"), QStringLiteral("2000")});
    return c;
}

} // namespace

class TestPolicyStations : public st::PairStationsTest {
    Q_OBJECT

    QString stored(const RuleCase& c, const QString& column)
    {
        // Table and column names cannot be bound as parameters, hence arg(). The row is the seeded
        // one with ID 1, read through station A's connection whichever station saved it.
        const QVariant v = at_.a->scalar(DbId::Trans, QStringLiteral("select %1 from %2 where ID = 1").arg(column, c.table));
        // A floating value 7.0 becomes "7" to match the expected text. Other types are compared
        // without blanks at their ends, and a null reads as an empty string.
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ? QString::number(v.toDouble())
                                                                                 : v.toString().trimmed();
    }

private slots:
    void bothStations_data()
    {
        st::savingOrderRows("window", ruleCases().keys());
    }
    void bothStations()
    {
        QFETCH(QString, window);
        QFETCH(bool, sameField);
        QFETCH(bool, aFirst);
        const RuleCase c = ruleCases().value(window);
        // The rule's CODREP is 1, so representative 1 goes in ahead of it.
        const auto seed = [&](st::Station& a) {
            a.exec(DbId::Trans, QStringLiteral("insert into REPRES (CODIGO, NOME) values (1, 'FABRICA')"));
            a.exec(DbId::Trans, c.seed);
        };
        QString why;
        QVERIFY2(at_.start(files_, seed, &why), qPrintable(why));
        MessageRecorder rec;
        // Read before anyone types. In the same-field rows nobody touches column Y, so it must
        // still hold this value after the second save is refused.
        const QString beforeY = stored(c, c.columnY);
        std::unique_ptr<QWidget> wa, wb;
        QVERIFY(st::openAtBoth(at_, wa, wb, c.make, [&](QWidget& w) {
            // the rule's row clicked in the list, then SELECIONA
            QTableWidget* grid = c.grid(w);
            QCOMPARE(grid->rowCount(), 1);
            // The table takes its clicks on the viewport, and visualItemRect is in the viewport's
            // coordinates, so the centre of the first cell needs no conversion.
            kqtest::pressAndRelease(grid->viewport(), grid->visualItemRect(grid->item(0, 0)).center());
            kqtest::pressAndRelease(c.button(w, false));
        }));
        // For 174, A types 7 in PER; B types 9 in PER for the same-field rows and 2000 in VALFIN
        // otherwise.
        const auto save = [&](st::Station& s, QWidget& w, bool isA) {
            st::Acting acting(s);
            QVERIFY(st::bringForward(w));
            if (isA)
                st::typeInto(c.field(w, c.columnX), c.typedA);
            else if (sameField)
                st::typeInto(c.field(w, c.columnX), c.typedB);
            else
                st::typeInto(c.field(w, c.columnY), c.typedY);
            // Cleared right before the press, so that whatever is recorded afterwards belongs to
            // this save alone.
            rec.clear();
            kqtest::pressAndRelease(c.button(w, true));
        };
        // The station, its window and the isA flag have to change together: with aFirst false this
        // is B with wb and isA false.
        save(at_.first(aFirst), aFirst ? *wa : *wb, aFirst);
        QVERIFY2(st::noneTold(rec), qPrintable(st::said(rec)));
        save(at_.second(aFirst), aFirst ? *wb : *wa, !aFirst);
        // A save that wrote back all its fields would fail here: the second window still holds the
        // old value of the column it did not change, and would put PER 5 back over the 7, or
        // VALFIN 1000 over the 2000.
        if (!sameField) {
            QVERIFY2(st::noneTold(rec), qPrintable(st::said(rec)));
            QCOMPARE(stored(c, c.columnX), c.storedA);
            QCOMPARE(stored(c, c.columnY), c.storedY);
            return;
        }
        QVERIFY2(st::toldOnce(rec, c.columnX), qPrintable(st::said(rec)));
        // What remains is the first saver's value: 7 if A went first, 9 if B did.
        QCOMPARE(stored(c, c.columnX), aFirst ? c.storedA : c.storedB);
        QCOMPARE(stored(c, c.columnY), beforeY);
        QWidget& second = aFirst ? *wb : *wa;
        QVERIFY(c.field(second, c.columnX)->text().startsWith(aFirst ? c.typedB : c.typedA));
        {
            st::Acting acting(at_.second(aFirst));
            QVERIFY(st::bringForward(second));
            rec.clear();
            // Nothing is typed again before this press, so the value checked below can only come
            // from what stayed in the field.
            kqtest::pressAndRelease(c.button(second, true));
        }
        QVERIFY2(st::noneTold(rec), qPrintable(st::said(rec)));
        QCOMPARE(stored(c, c.columnX), aFirst ? c.storedB : c.storedA);
    }
};

KQ_REGISTER_TEST(TestPolicyStations, "test_policy_stations");
#include "test_policy_stations.moc"
