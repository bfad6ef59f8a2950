// "Cálculo do pedido" of the bonus: the reference table (Python decimal) through the one item
// step and through load, calculate and store twice; the running total; the totals page's check
// of the carrier; another workstation changing the rows meanwhile.
#include "orders/service/order_calculation_run.h"
#include "bonus/tests/bonus_fixture.h"
#include "data/dm_tab.h"
#include "orders/tests/other_workstation.h"
#include "platform/core/app_paths.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"

#include <QDir>
#include <QtTest>

namespace {
using namespace bonusfx;
qint64 expected(const QMap<QString, QString>& m, const char* key) { return m.value(QString::fromLatin1(key)).toLongLong(); }

Money money(TestDb& db, const QString& sql, int bonus)
{
    return Money::fromVariant(db.scalar(DbId::Main, sql, {{QStringLiteral("P"), bonus}}));
}

const quoteref::RefQuote& caseNamed(const QString& name, bool four = true)
{
    static const auto fours = bonusfx::reference();
    static const auto twos = bonusfx::reference(false);
    for (const auto& [n, c] : four ? fours : twos)
        if (n == name)
            return c;
    qFatal("reference case missing: %s", qPrintable(name));
}
}

class TestBonusCalc : public QObject {
    Q_OBJECT
private slots:
    void reference_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("four");
        const auto cases = bonusfx::reference();
        QVERIFY2(!cases.isEmpty(), "reference table missing");
        for (const auto& [name, c] : cases)
            for (const bool four : {true, false})
                QTest::newRow(qPrintable(name + (four ? QStringLiteral(", four places") : QStringLiteral(", two places"))))
                    << name << four;
    }
    // The calculator under the bonus's rules gives the table's figures, for a company that keeps
    // four places and for one that keeps two, and each line worked out alone (the line the items
    // page shows) is the document's line.
    void reference()
    {
        QFETCH(QString, name);
        QFETCH(bool, four);
        const quoteref::RefQuote& c = caseNamed(name, four);
        const OrderCalcResult r = OrderCalculator::calculate(c.data);
        QCOMPARE(r.lines.size(), c.lines.size());
        for (int i = 0; i < c.lines.size(); ++i) {
            const auto& e = c.lines.at(i).expect;
            const OrderCalcLine& l = r.lines.at(i);
            QCOMPARE(l.step.q.raw(), expected(e, "q"));
            QCOMPARE(l.step.u.raw(), expected(e, "u"));
            QCOMPARE(l.step.v.raw(), expected(e, "v"));
            QCOMPARE(l.prices.unit.raw(), expected(e, "unit"));
            QCOMPARE(l.prices.total.raw(), expected(e, "ptotal"));
            QCOMPARE(l.step.des, quoteref::text(e["des"]));
            const OrderCalcLine alone = calculateOrderLine(c.data.items.at(i), c.data.document());
            QCOMPARE(alone.step.v, l.step.v);
            QCOMPARE(alone.prices.total, l.prices.total);
        }
        const auto& t = c.totals;
        QCOMPARE(r.value.raw(), expected(t, "value"));
        QCOMPARE(r.totDes.raw(), expected(t, "totdes"));
        QCOMPARE(r.totIpi.raw(), expected(t, "totipi"));
        QCOMPARE(r.totSubTri.raw(), expected(t, "totsubtri"));
        QCOMPARE(r.quantity.raw(), expected(t, "quantity"));
        QCOMPARE(r.desMul, quoteref::text(t["desmul"]));
        QVERIFY(r.outletMessages.isEmpty());
    }

    // Every case on one database, each its own bonus: calculated, stored, read back; a second
    // run stores the same; no backup copy is written and the run says only "Cálculo efetuado!!".
    void referenceStoredTwice()
    {
        TestDb db;
        seedParties(db);
        int bonus = 100;
        for (const auto& [name, c] : bonusfx::reference()) {
            ++bonus;
            const QByteArray label = name.toUtf8();
            setSwitches(db, c.data.sw);
            seedBonus(db, bonus, c);
            QString first;
            for (int pass = 1; pass <= 2; ++pass) {
                MessageRecorder messages;
                const KindCalculation::Full out = KindCalculation::calculate(db.dm(), SalesDocumentKind::bonus(), bonus, QString());
                QVERIFY2(out.run.stored, label.constData());
                QCOMPARE(messages.texts(), QStringList{QStringLiteral("Cálculo efetuado!!")});
                QVERIFY(out.copyFailure.isEmpty());
                const QString now = storedBonus(db, bonus);
                if (pass == 1)
                    first = now;
                else
                    QVERIFY2(now == first, label.constData());
            }
            const auto& t = c.totals;
            const auto header = [&](const char* column) {
                return money(db, QStringLiteral("select %1 from BONIFCAP where PEDIDO = :P").arg(QLatin1String(column)), bonus).raw();
            };
            QCOMPARE(header("VALORPEDIDO"), expected(t, "value"));
            QCOMPARE(header("TOTDES"), expected(t, "totdes"));
            QCOMPARE(header("TOTIPI"), expected(t, "totipi"));
            QCOMPARE(header("TOTSUBTRI"), expected(t, "totsubtri"));
            QCOMPARE(header("QTDTOTAL"), expected(t, "quantity"));
            QCOMPARE(db.scalar(DbId::Main, QStringLiteral("select DESMUL from BONIFCAP where PEDIDO = :P"), {{QStringLiteral("P"), bonus}})
                         .toString(),
                     quoteref::text(t["desmul"]));
            for (const quoteref::RefLine& l : c.lines) {
                const QVariantMap key{{QStringLiteral("P"), bonus}, {QStringLiteral("I"), l.item.item}};
                const auto col = [&](const char* column) {
                    return db.scalar(DbId::Main, QStringLiteral("select %1 from BONIFCOR where PEDIDO = :P and ITEM = :I").arg(QLatin1String(column)), key);
                };
                QCOMPARE(Money::fromVariant(col("PRECOUNITARIO")).raw(), l.expect["unit"].toLongLong());
                QCOMPARE(Money::fromVariant(col("PRECOTOTAL")).raw(), l.expect["ptotal"].toLongLong());
                QCOMPARE(Money::fromVariant(col("QTDTOTAL")).raw(), l.expect["q"].toLongLong());
                QCOMPARE(col("DES").toString(), quoteref::text(l.expect["des"]));
            }
            // the running total is what was stored
            QCOMPARE(KindCalculation::running(db.dm(), SalesDocumentKind::bonus(), bonus).value.raw(), expected(t, "value"));
        }
        QVERIFY(QDir(AppPaths::xmlBackupDir()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    }

    // With an ST of 5 % the value is taken on the price that holds the IPI: the sum of taxes on
    // the net price alone (294,975) is not what is shown, stored or recalculated.
    void taxesOnThePriceWithIpi()
    {
        const quoteref::RefQuote& c = caseNamed(QStringLiteral("item values with st 5 %"));
        const OrderCalcResult r = OrderCalculator::calculate(c.data);
        QCOMPARE(r.value, Money::parse(QStringLiteral("296,2575")));
        QVERIFY(r.value != Money::parse(QStringLiteral("294,975")));
    }

    // The running total writes nothing.
    void runningTotalWritesNothing()
    {
        TestDb db;
        seedParties(db);
        seedBonus(db, 7, caseNamed(QStringLiteral("two items")));
        const QString before = storedBonus(db, 7);
        MessageRecorder messages;
        QVERIFY(KindCalculation::running(db.dm(), SalesDocumentKind::bonus(), 7).value > Money());
        QCOMPARE(storedBonus(db, 7), before);
        QVERIFY(messages.texts().isEmpty());
    }

    // "Cálculo do pedido": only the carrier of position 4 is checked (the bonus carries its
    // payment condition unseen); a refusal writes nothing; a run stores, then previews.
    void totalsPageChecks_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("carrier");
        QTest::addColumn<bool>("stored");
        QTest::newRow("position 4, no carrier") << 4 << "" << false;
        QTest::newRow("position 4, carrier") << 4 << "3" << true;
        QTest::newRow("position 3, no condition") << 3 << "" << true;
    }
    void totalsPageChecks()
    {
        QFETCH(int, position);
        QFETCH(QString, carrier);
        QFETCH(bool, stored);
        TestDb db;
        seedParties(db);
        seedBonus(db, 8, caseNamed(QStringLiteral("two items")));
        CompanyOptions::update(db.dm(), kCompany, [&](CompanyOptions& o) { o.set(position == 3 ? CompanyOption::ConPgt : CompanyOption::ForPgt, true); });
        const QString before = storedBonus(db, 8);
        MessageRecorder messages;
        int previews = 0, calculated = 0;
        KindCalculation::Request req;
        req.number = 8;
        req.carrier = carrier;
        KindCalculation::Hooks hooks;
        hooks.calculated = [&](const KindCalculation::Full&) { ++calculated; };
        hooks.preview = [&] { ++previews; };
        const KindCalculation::Outcome out = KindCalculation::run(db.dm(), SalesDocumentKind::bonus(), req, hooks);
        QCOMPARE(out.calculated, stored);
        QCOMPARE(previews, stored ? 1 : 0);
        QCOMPARE(calculated, stored ? 1 : 0);
        if (stored) {
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Cálculo efetuado!!")});
            QVERIFY(storedBonus(db, 8) != before);
        } else {
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("CÓDIGO TRANSPORTADORA NÃO FOI PREENCHIDA  ")});
            QCOMPARE(storedBonus(db, 8), before);
        }
    }

    // Another workstation changes an item row each time the run is about to write: the run
    // tries again, then says the bonus was changed elsewhere and writes nothing.
    void changedElsewhere()
    {
        TestDb db;
        seedParties(db);
        seedBonus(db, 9, caseNamed(QStringLiteral("two items")));
        const QString before = storedBonus(db, 9);
        OtherWorkstation other(db);
        int tries = 0;
        MessageRecorder messages;
        try {
            KindCalculation::calculate(db.dm(), SalesDocumentKind::bonus(), 9, QString(), [&](int done, int) {
                if (done != 0)
                    return;
                ++tries;
                other.exec(QStringLiteral("update BONIFCOR set DES = 'OUTRA' where PEDIDO = 9 and ITEM = 2"));
            });
            QFAIL("the run stored over the other workstation's change");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("BONIFICAÇÃO ALTERADA EM OUTRA ESTAÇÃO - REFAÇA O CÁLCULO"));
        }
        QVERIFY(tries > 1);
        QVERIFY(!messages.contains(QStringLiteral("Cálculo efetuado!!")));
        QString now = storedBonus(db, 9);
        QCOMPARE(now.replace(QStringLiteral("OUTRA"), QStringLiteral("X")), before);
    }
};

KQ_REGISTER_TEST(TestBonusCalc, "test_bonus_calc");
#include "test_bonus_calc.moc"
