// Sales targets by class: saving under the next number, the realised figures over the orders of
// the period, and their percentages.
#include "commission_fixture.h"

#include "reports/commissions/class_targets.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace commissiontest;

namespace {

// Company 2 sells class 1 ("A", "B") and class 2 ("C"); "A" exists in class 2 as well.
// Customers 1 and 2 are in group 5, customer 3 in none. March orders in every state.
void seedTargets(TestDb& db)
{
    company(db, 2, QStringLiteral("ACME"));
    product(db, 2, 1, 1, QStringLiteral("A"));
    product(db, 2, 1, 2, QStringLiteral("B"));
    product(db, 2, 2, 1, QStringLiteral("C"));
    product(db, 2, 2, 2, QStringLiteral("A"));
    product(db, 3, 1, 1, QStringLiteral("X"));
    customer(db, 1, QStringLiteral("UM"), QStringLiteral("SP"), 5);
    customer(db, 2, QStringLiteral("DOIS"), QStringLiteral("SP"), 5);
    customer(db, 3, QStringLiteral("TRES"), QStringLiteral("SP"), 0);
    struct O {
        int pedido, customer, bordero;
        QDate date;
    };
    for (const O& o : {O{1, 1, 0, {2024, 3, 1}}, O{2, 2, 1, {2024, 3, 31}}, O{3, 3, 2, {2024, 3, 15}},
                       O{4, 1, 3, {2024, 3, 15}}, O{5, 1, 0, {2024, 4, 1}}}) {
        order(db, {.pedido = o.pedido, .date = o.date, .customer = o.customer, .company = 2, .bordero = o.bordero});
        item(db, {.pedido = o.pedido, .produto = QStringLiteral("A"), .qtd = 10, .preco = 100});
        item(db, {.pedido = o.pedido, .item = 2, .produto = QStringLiteral("C"), .qtd = 1, .preco = 7, .seq = 2});
        item(db, {.pedido = o.pedido, .item = 3, .produto = QStringLiteral("X"), .qtd = 1000, .preco = 1000, .seq = 3});
    }
}

ClassTarget target(int cls, int customer, int group, double qtd = 0, double val = 0)
{
    ClassTarget t;
    t.codRep = 2;
    t.codCla = cls;
    t.codCli = customer;
    t.codGru = group;
    t.dataInicial = {2024, 3, 1};
    t.dataFinal = {2024, 3, 31};
    t.qtdMet = Money::fromDouble(qtd);
    t.valMet = Money::fromDouble(val);
    return t;
}

// BORDERO 0–2 count and 3 does not, both end dates count; the customer and group narrow;
// class 0 counts every class of the company; an item of another company's code never.
struct Scan {
    const char* name;
    int cls, customer, group;
    double qtd, val;
};
const Scan kScans[] = {
    {"classe 1, todos", 1, 0, 0, 30.0, 300.0},
    {"classe 2, todos", 2, 0, 0, 33.0, 321.0},
    {"todas as classes", 0, 0, 0, 33.0, 321.0},
    {"cliente 1", 1, 1, 0, 10.0, 100.0},
    {"grupo 5", 1, 0, 5, 20.0, 200.0},
    {"cliente fora do grupo", 1, 3, 5, 0.0, 0.0},
    {"cliente dentro do grupo", 1, 2, 5, 10.0, 100.0},
};

}

class TestClassTargets : public QObject {
    Q_OBJECT
private slots:
    void scan_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("customer");
        QTest::addColumn<int>("group");
        QTest::addColumn<double>("qtd");
        QTest::addColumn<double>("val");
        for (const Scan& c : kScans)
            QTest::newRow(c.name) << c.cls << c.customer << c.group << c.qtd << c.val;
    }
    void scan()
    {
        QFETCH(int, cls);
        QFETCH(int, customer);
        QFETCH(int, group);
        QFETCH(double, qtd);
        QFETCH(double, val);
        TestDb db;
        seedTargets(db);
        const auto r = ClassTargets(db.dm()).ScanTargetRealised(target(cls, customer, group, 1, 1));
        QCOMPARE(r.qtd, Money::fromDouble(qtd));
        QCOMPARE(r.val, Money::fromDouble(val));
    }

    // The targets measured together, as a print measures its marked targets, each as alone;
    // beside them a target of April (order 5 alone), one without dates and one of a company
    // without a catalogue, which count nothing.
    void scanTogether()
    {
        TestDb db;
        seedTargets(db);
        QList<ClassTarget> targets;
        for (const Scan& c : kScans)
            targets << target(c.cls, c.customer, c.group, 1, 1);
        ClassTarget april = target(0, 1, 0, 1, 1);
        april.dataInicial = {2024, 4, 1};
        april.dataFinal = {2024, 4, 30};
        ClassTarget undated = target(0, 0, 0, 1, 1);
        undated.dataInicial = {};
        ClassTarget elsewhere = target(0, 0, 0, 1, 1);
        elsewhere.codRep = 9;
        targets << april << undated << elsewhere;
        const QList<TargetRealised> r = ClassTargets(db.dm()).ScanTargetsRealised(targets);
        QCOMPARE(r.size(), targets.size());
        for (qsizetype k = 0; k < qsizetype(std::size(kScans)); ++k) {
            QCOMPARE(r.at(k).qtd, Money::fromDouble(kScans[k].qtd));
            QCOMPARE(r.at(k).val, Money::fromDouble(kScans[k].val));
            QCOMPARE(r.at(k).counted, kScans[k].qtd != 0);
        }
        const qsizetype n = std::size(kScans);
        QCOMPARE(r.at(n).qtd, Money::fromInt(11));
        QCOMPARE(r.at(n).val, Money::fromInt(107));
        QVERIFY(!r.at(n + 1).counted);
        QVERIFY(!r.at(n + 2).counted);
        QCOMPARE(r.at(n + 2).val, Money());
    }

    void percentages_data()
    {
        QTest::addColumn<double>("real");
        QTest::addColumn<double>("met");
        QTest::addColumn<double>("kept");
        QTest::addColumn<double>("percent");
        QTest::newRow("150 de 200") << 150.0 << 200.0 << 150.0 << 75.0;
        QTest::newRow("100 de 300") << 100.0 << 300.0 << 100.0 << 33.3333;
        QTest::newRow("meta 0") << 150.0 << 0.0 << 0.0 << 0.0;
    }
    void percentages()
    {
        QFETCH(double, real);
        QFETCH(double, met);
        QFETCH(double, kept);
        QFETCH(double, percent);
        const auto r = ClassTargets::realisedAgainst(Money::fromDouble(real), Money::fromDouble(real), Money::fromDouble(met),
                                                     Money::fromDouble(met));
        QCOMPARE(r.qtd, Money::fromDouble(kept));
        QCOMPARE(r.perQtd, Money::fromDouble(percent));
        QCOMPARE(r.val, Money::fromDouble(kept));
        QCOMPARE(r.perVal, Money::fromDouble(percent));
    }

    // New targets take the highest ID + 1 (1 first, the top's again after it was deleted);
    // saving clears the realised figures and the selection mark.
    void saves()
    {
        TestDb db;
        ClassTargets targets(db.dm());
        ClassTarget t = target(1, 0, 0, 200, 300);
        t.obs = QStringLiteral("Observação");
        QCOMPARE(targets.save(t, 0), 1);
        QCOMPARE(targets.save(t, 0), 2);
        targets.storeRealised(2, {Money::fromInt(150), Money::fromInt(100), Money::fromInt(75), Money::fromDouble(33.3333)});
        db.exec(DbId::Trans, QStringLiteral("update COTACLASSE set SEL = 'X' where ID = 2"));
        auto stored = targets.byId(2);
        QCOMPARE(stored->perValMet, Money::fromDouble(33.3333));
        QCOMPARE(targets.save(*stored, 2), 2);
        stored = targets.byId(2);
        QCOMPARE(stored->qtdMetReal, Money());
        QCOMPARE(stored->perQtdMet, Money());
        QCOMPARE(stored->sel, QStringLiteral(" "));
        QCOMPARE(stored->obs, QStringLiteral("Observação"));
        targets.remove(2);
        QCOMPARE(targets.save(t, 0), 2);
        QCOMPARE(targets.list(2).size(), 2);
        QCOMPARE(targets.list(2, 2).size(), 0);
        QCOMPARE(targets.listByStart(2, {2024, 3, 1}, {2024, 3, 1}, 0, 0).size(), 2);
        QCOMPARE(targets.listByStart(2, {2024, 3, 2}, {2024, 3, 31}, 0, 0).size(), 0);
    }
};

KQ_REGISTER_TEST(TestClassTargets, "test_class_targets");
#include "test_class_targets.moc"
