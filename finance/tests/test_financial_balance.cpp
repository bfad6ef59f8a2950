// The financial balance against the chart with levels 1, 1, 2, 3: amounts rolled up to every
// ancestor, each account's share of its own root, the counterpart payables taken once from
// their receivable account, cheques counted in place of their instalment, the movement
// filter, and the printout's text.
#include "finance/payables/financial_balance.h"
#include "finance/tests/payables_fixture.h"
#include "platform/report/prepared_report.h"
#include "testsupport/test_main.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace payablesfixture;

namespace {
// Instalments as "tipo:account:valor:situacao" with optional "+valor/situacao" cheques, ";"
// between instalments; each gets an entry of its own, due on 10/03/2024. An account "-" makes an
// instalment whose entry is gone.
void seed(TestDb& db, const QString& spec)
{
    // Both counters run over the whole spec: the first instalment and the first cheque get number
    // 1, and cheque numbers do not restart at the next instalment.
    int id = 0, cheque = 0;
    for (const QString& item : spec.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u'+');
        const QStringList f = parts.first().split(u':');
        // Counted before the "-" test, so an instalment without an entry still uses up a number
        // and points to an entry that does not exist.
        ++id;
        if (f.at(1) != QLatin1String("-")) {
            SeedEntry e;
            e.id = id;
            e.tipo = f.at(0).toInt();
            e.conta = f.at(1);
            seedEntry(db, e);
        }
        seedInstalment(db, id, id, QDate(2024, 3, 10), f.at(2).toDouble(), f.at(3).toInt());
        for (int k = 1; k < parts.size(); ++k) {
            const QStringList c = parts.at(k).split(u'/');
            addCheque(db, ++cheque, id, c.at(0).toDouble(), c.at(1).toInt());
        }
    }
}

QString shown(const QList<FinancialBalance::Row>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << QStringLiteral("%1=%2=%3=%4").arg(r.conta, r.valor.toString(2, false), r.perc.toString(2, false)).arg(r.tipo);
    return out.join(u'|');
}
}

class TestFinancialBalance : public QObject {
    Q_OBJECT
private slots:
    void balance_data()
    {
        // The movement is kept as a number and cast to the enum in balance(): 0 applies no filter,
        // 1 keeps the open amounts and 2 the settled ones.
        QTest::addColumn<QString>("instalments");
        QTest::addColumn<int>("movement");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one receivable, four rows at 100 %")
            << "0:1.1.01.001:100:0" << 0
            << "1.0.00.000=100,00=100,00=0|1.1.00.000=100,00=100,00=0|1.1.01.000=100,00=100,00=0|1.1.01.001=100,00=100,00=1";
        // Both branches meet in the root, 60 + 40 = 100, and each one's share is measured against
        // that 100.
        QTest::newRow("60/40") << "0:1.1.01.001:60:0;0:1.1.02.001:40:0" << 0
                               << "1.0.00.000=100,00=100,00=0|1.1.00.000=100,00=100,00=0|1.1.01.000=60,00=60,00=0|"
                                  "1.1.01.001=60,00=60,00=1|1.1.02.000=40,00=40,00=0|1.1.02.001=40,00=40,00=1";
        // The payable of 30 is taken off the receivable account, 100 - 30 = 70, and is also listed
        // under its own root. Each root is its own 100 %.
        QTest::newRow("counterpart 70/30")
            << "0:1.1.01.001:100:0;1:2.1.01.001:30:0" << 0
            << "1.0.00.000=70,00=100,00=0|1.1.00.000=70,00=100,00=0|1.1.01.000=70,00=100,00=0|1.1.01.001=70,00=100,00=1|"
               "2.0.00.000=30,00=100,00=0|2.1.00.000=30,00=100,00=0|2.1.01.000=30,00=100,00=0|2.1.01.001=30,00=100,00=1";
        // 100 + 100 - 30 = 170. Taking the payable off once for each receivable instalment would
        // give 140.
        QTest::newRow("counterpart taken once for two receivables")
            << "0:1.1.01.001:100:0;0:1.1.01.001:100:0;1:2.1.01.001:30:0" << 0
            << "1.0.00.000=170,00=100,00=0|1.1.00.000=170,00=100,00=0|1.1.01.000=170,00=100,00=0|1.1.01.001=170,00=100,00=1|"
               "2.0.00.000=30,00=100,00=0|2.1.00.000=30,00=100,00=0|2.1.01.000=30,00=100,00=0|2.1.01.001=30,00=100,00=1";
        QTest::newRow("two roots, each its own base")
            << "0:1.1.01.001:50:0;1:2.1.01.002:20:0;1:2.1.01.002:5:0" << 0
            << "1.0.00.000=50,00=100,00=0|1.1.00.000=50,00=100,00=0|1.1.01.000=50,00=100,00=0|1.1.01.001=50,00=100,00=1|"
               "2.0.00.000=25,00=100,00=0|2.1.00.000=25,00=100,00=0|2.1.01.000=25,00=100,00=0|2.1.01.002=25,00=100,00=1";
        // 100 - 100 leaves a root of 0, which cannot be divided by. The accounts below it show a
        // share of 0, while the root itself keeps 100.
        QTest::newRow("root of total 0: shares 0")
            << "0:1.1.01.001:100:0;1:2.1.01.001:100:0" << 0
            << "1.0.00.000=0,00=100,00=0|1.1.00.000=0,00=0,00=0|1.1.01.000=0,00=0,00=0|1.1.01.001=0,00=0,00=1|"
               "2.0.00.000=100,00=100,00=0|2.1.00.000=100,00=100,00=0|2.1.01.000=100,00=100,00=0|2.1.01.001=100,00=100,00=1";
        QTest::newRow("forecast leaves out the settled")
            << "0:1.1.01.001:60:0;0:1.1.02.001:40:1" << 1
            << "1.0.00.000=60,00=100,00=0|1.1.00.000=60,00=100,00=0|1.1.01.000=60,00=100,00=0|1.1.01.001=60,00=100,00=1";
        QTest::newRow("realised leaves out the open")
            << "0:1.1.01.001:60:0;0:1.1.02.001:40:1" << 2
            << "1.0.00.000=40,00=100,00=0|1.1.00.000=40,00=100,00=0|1.1.02.000=40,00=100,00=0|1.1.02.001=40,00=100,00=1";
        // The cheques replace the instalment's 100 by 30 + 50 = 80, although they do not add up to
        // its value.
        QTest::newRow("cheques in place of the instalment")
            << "0:1.1.01.001:100:0+30/1+50/0" << 0
            << "1.0.00.000=80,00=100,00=0|1.1.00.000=80,00=100,00=0|1.1.01.000=80,00=100,00=0|1.1.01.001=80,00=100,00=1";
        // The instalment itself is open, yet its settled cheque of 30 counts as realised and the
        // open 50 does not.
        QTest::newRow("cheques judged by their own situation")
            << "0:1.1.01.001:100:0+30/1+50/0" << 2
            << "1.0.00.000=30,00=100,00=0|1.1.00.000=30,00=100,00=0|1.1.01.000=30,00=100,00=0|1.1.01.001=30,00=100,00=1";
        // The forecast drops the settled cheque and does not fall back on the instalment's 100.
        // The account then yields no row, rather than a row of zero.
        QTest::newRow("every cheque left out adds nothing") << "0:1.1.01.001:100:0+30/1" << 1 << "";
        QTest::newRow("instalment without its entry left out") << "0:-:100:0;0:1.1.02.001:40:0" << 0
                                                               << "1.0.00.000=40,00=100,00=0|1.1.00.000=40,00=100,00=0|"
                                                                  "1.1.02.000=40,00=100,00=0|1.1.02.001=40,00=100,00=1";
        // An account that is not in the chart is left out without an error, and no ancestor rows
        // are made for it.
        QTest::newRow("account missing from the chart") << "0:1.1.03.001:100:0" << 0 << "";
    }
    void balance()
    {
        QFETCH(QString, instalments);
        QFETCH(int, movement);
        QFETCH(QString, expected);
        TestDb db;
        seedChart(db);
        seed(db, instalments);
        // one out of the period
        seedEntry(db, {99, 0});
        // Number 99 keeps clear of those seed() gives out, and an amount of 1000 would show at
        // once in the expected strings.
        seedInstalment(db, 99, 99, QDate(2024, 4, 1), 1000);
        // The period ends on 10 March, the very day the seeded instalments fall due, so the last
        // day has to count as inside.
        const auto rows = FinancialBalance(db.dm()).BuildBalance(QDate(2024, 3, 1), QDate(2024, 3, 10),
                                                                 FinancialBalance::Movement(movement));
        QCOMPARE(shown(rows), expected);
    }

    void emptyPeriodAndPrintout()
    {
        TestDb db;
        seedChart(db);
        seed(db, QStringLiteral("0:1.1.01.001:60:0;0:1.1.02.001:40:0"));
        FinancialBalance balance(db.dm());
        // A period that starts after it ends gives an empty result, not an error.
        QVERIFY(balance.BuildBalance(QDate(2024, 3, 11), QDate(2024, 3, 1), FinancialBalance::Movement::All).isEmpty());
        const auto rows = balance.BuildBalance(QDate(2024, 3, 1), QDate(2024, 3, 31), FinancialBalance::Movement::All);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("b.pdf"));
        balance.prepare(rows, QStringLiteral("01/03/2024 A 31/03/2024"), FinancialBalance::Movement::All,
                        QStringLiteral("AGENCIA TESTE"))
            .writePdf(pdf);
        const QString text = pdfText(pdf);
        // The text is read back from the written PDF. fromUtf8 is needed for the accented heading.
        for (const char* s : {"AGENCIA TESTE", "Balancete", "01/03/2024 A 31/03/2024", "TODOS", "Conta", "Descrição",
                              "Perc.", "1.1.01.001", "COMISSOES", "60,00", "100,00", "Pagina 1 de 1"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        const QString empty = dir.filePath(QStringLiteral("e.pdf"));
        // With no rows the report must still print its heading with the name of the movement.
        balance.prepare({}, QStringLiteral("x"), FinancialBalance::Movement::Realised, QString()).writePdf(empty);
        QVERIFY(pdfText(empty).contains(QStringLiteral("REALIZADOS")));
    }
};

KQ_REGISTER_TEST(TestFinancialBalance, "test_financial_balance");
#include "test_financial_balance.moc"
