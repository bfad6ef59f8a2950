// The twins' calculation against their reference tables (Python decimal, four places), a row
// per kind: the calculator alone gives each case's figures and each line worked out alone is the
// document's line; every case, each its own document on one database, is then calculated and
// stored twice (the second run stores the same), read back, its running total the stored value,
// and the items window's recalculation leaves each item as it was stored. The company's "Com 4
// casas decimais" option is a print option: on or off, the same four-place figures are stored.
#include "bonus/tests/bonus_fixture.h"
#include "orders/service/order_calculation_run.h"
#include "orders/store/order_items_window_store.h"
#include "platform/core/app_paths.h"
#include "quotes/tests/quote_calc_fixture.h"
#include "testsupport/test_main.h"
#include "ui/message_recorder.h"
#include "warranty/tests/warranty_calc_fixture.h"

#include <QDir>
#include <QtTest>

namespace {

// A kind's table, its parties and the switches a case sets.
struct ReferenceKind {
    const char* name;
    const kindcalc::Profile& (*profile)();
    const char* table;
    int cases;
    void (*seedParties)(TestDb&);
    void (*setSwitches)(TestDb&, const OrderCalcSwitches&);
    bool writesCopy; // the backup copy of a full run
};

const ReferenceKind kKinds[] = {
    {"quote", &kindcalc::quote, "orders/tests/data/quote_calc_reference.txt", 18,
     [](TestDb& db) { quotecalcfx::seedParties(db, false, {}); },
     [](TestDb& db, const OrderCalcSwitches& sw) { kindcalc::setSwitches(kindcalc::quote(), db, sw); }, true},
    // the claim's customer is exempt: the claim reads no customer switch and no option but the
    // document chain's
    {"warranty", &kindcalc::warranty, "warranty/tests/data/warranty_calc_reference.txt", 9,
     [](TestDb& db) { warrantycalcfx::seedParties(db); },
     [](TestDb& db, const OrderCalcSwitches& sw) { warrantycalcfx::setOnTotal(db, sw.finalOnTotal); }, true},
    {"bonus", &kindcalc::bonus, "bonus/tests/data/bonus_calc_reference.txt", 19, [](TestDb& db) { bonusfx::seedParties(db); },
     [](TestDb& db, const OrderCalcSwitches& sw) { bonusfx::setSwitches(db, sw); }, false},
};

QList<std::pair<QString, quoteref::RefQuote>> casesOf(const ReferenceKind& k)
{
    return quoteref::loadReference(QString::fromLatin1(k.table), k.profile().kind());
}

qint64 expected(const QMap<QString, QString>& m, const char* key) { return m.value(QString::fromLatin1(key)).toLongLong(); }

const char* optionName(bool four) { return four ? "printing four places" : "printing two places"; }

} // namespace

class TestKindCalcReference : public QObject {
    Q_OBJECT
private slots:
    void calculator_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        for (int k = 0; k < int(std::size(kKinds)); ++k) {
            const auto cases = casesOf(kKinds[k]);
            QVERIFY2(cases.size() == kKinds[k].cases, kKinds[k].table);
            for (int i = 0; i < cases.size(); ++i)
                QTest::addRow("%s, %s", kKinds[k].name, qPrintable(cases.at(i).first)) << k << i;
        }
    }
    // The calculator under the kind's rules gives the table's figures, and each line worked out
    // alone (the line the items page shows) is the document's line.
    void calculator()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        const quoteref::RefQuote c = casesOf(kKinds[kind]).at(index).second;
        const OrderCalcResult r = OrderCalculator::calculate(c.data);
        QCOMPARE(r.lines.size(), c.lines.size());
        for (int i = 0; i < c.lines.size(); ++i) {
            const auto& e = c.lines.at(i).expect;
            const OrderCalcLine& l = r.lines.at(i);
            QCOMPARE(l.step.q.raw(), expected(e, "q"));
            // the claim's table gives the line's price and total alone
            if (e.contains(QStringLiteral("u"))) {
                QCOMPARE(l.step.u.raw(), expected(e, "u"));
                QCOMPARE(l.step.v.raw(), expected(e, "v"));
            }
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

    void storedTwice_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("four");
        for (int k = 0; k < int(std::size(kKinds)); ++k)
            for (const bool four : {true, false})
                QTest::addRow("%s, %s", kKinds[k].name, optionName(four)) << k << four;
    }
    void storedTwice()
    {
        QFETCH(int, kind);
        QFETCH(bool, four);
        const ReferenceKind& k = kKinds[kind];
        const kindcalc::Profile& p = k.profile();
        const SalesDocumentKind& sk = p.kind();
        TestDb db;
        k.seedParties(db);
        const auto cases = casesOf(k);
        QCOMPARE(cases.size(), k.cases);
        int number = 100;
        for (const auto& [name, c] : cases) {
            ++number;
            const QByteArray label = name.toUtf8();
            k.setSwitches(db, c.data.sw);
            CompanyOptions::update(db.dm(), p.company, [&](CompanyOptions& o) { o.set(CompanyOption::CasaDecimalValor, four); });
            kindcalc::seedDocument(p, db, number, c.data);
            QString first;
            for (int pass = 1; pass <= 2; ++pass) {
                MessageRecorder messages;
                const KindCalculation::Full out = KindCalculation::calculate(db.dm(), sk, number, QStringLiteral("obs"));
                QVERIFY2(out.run.stored, label.constData());
                QCOMPARE(messages.texts(), QStringList{QStringLiteral("Cálculo efetuado!!")});
                QVERIFY2(out.copyFailure.isEmpty(), qPrintable(out.copyFailure));
                QVERIFY2(out.averageDiscount.startsWith(QStringLiteral("(Dsc.m.p.:")), label.constData());
                const QString now = kindcalc::stored(p, db, number);
                if (pass == 1)
                    first = now;
                else
                    QVERIFY2(now == first, label.constData());
            }
            const QVariantMap byNumber{{QStringLiteral("P"), number}};
            const auto header = [&](const char* column) {
                return Money::fromVariant(db.scalar(sk.headerDatabase, QStringLiteral("select %1 from %2 where PEDIDO = :P")
                                                                           .arg(QLatin1String(column), sk.headerTable), byNumber))
                    .raw();
            };
            const auto& t = c.totals;
            QCOMPARE(header("VALORPEDIDO"), expected(t, "value"));
            QCOMPARE(header("TOTDES"), expected(t, "totdes"));
            QCOMPARE(header("TOTIPI"), expected(t, "totipi"));
            QCOMPARE(header("TOTSUBTRI"), expected(t, "totsubtri"));
            QCOMPARE(header("QTDTOTAL"), expected(t, "quantity"));
            QCOMPARE(db.scalar(sk.headerDatabase, QStringLiteral("select DESMUL from %1 where PEDIDO = :P").arg(sk.headerTable), byNumber)
                         .toString(),
                     quoteref::text(t["desmul"]));
            // the running total is what was stored
            QCOMPARE(KindCalculation::runningTotal(db.dm(), sk, number).raw(), expected(t, "value"));
            // each item as stored beside what the table expects, the sizes left as typed
            QStringList items;
            for (const quoteref::RefLine& l : c.lines) {
                items << l.expect["unit"] << l.expect["ptotal"] << l.expect["q"] << quoteref::text(l.expect["des"]);
                for (int s = 0; s < 3; ++s)
                    items << QString::number(l.item.sizes[s].raw());
            }
            const auto storedItems = [&] {
                QStringList out;
                QSqlQuery r = Sql::exec(db.dm().db(sk.headerDatabase),
                                        QStringLiteral("select PRECOUNITARIO, PRECOTOTAL, QTDTOTAL, DES, T1, T2, T3 from %1 "
                                                       "where PEDIDO = :P order by ITEM").arg(sk.itemTable),
                                        byNumber);
                while (r.next())
                    for (int i = 0; i < 7; ++i)
                        out << (i == 3 ? r.value(i).toString() : QString::number(Money::fromVariant(r.value(i)).raw()));
                return out;
            };
            QCOMPARE(storedItems(), items);
            MessageRecorder messages;
            OrderItemsStore(db.dm(), number, p.company, sk).RecalculateOrderItems();
            QCOMPARE(storedItems(), items);
        }
        if (!k.writesCopy)
            QVERIFY(QDir(AppPaths::xmlBackupDir()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    }
};

KQ_REGISTER_TEST(TestKindCalcReference, "test_kind_calc_reference");
#include "test_kind_calc_reference.moc"
