// The order the reports list their rows in: names by the Portuguese alphabet (an accented
// capital among its letter, not after Z), numbers and dates by value, and groups that split
// only where the key changes.
#include "reports/frame/report_run.h"
#include "testsupport/test_main.h"

#include <QtTest>

using namespace reports;

namespace {

ReportTable sortingTable(const QStringList& list)
{
    ReportTable t(ReportColumns{ReportColumn::text("Nome"), ReportColumn::integer("Pedido")});
    int pedido = 0;
    for (const QString& n : list)
        t.add().set("Nome", n).set("Pedido", ++pedido);
    return t;
}

QStringList sortedColumn(const ReportTable& t, const QString& name)
{
    QStringList out;
    for (int r = 0; r < int(t.rows.size()); ++r)
        out << t.value(r, name).toString();
    return out;
}

} // namespace

class TestReportSorting : public QObject {
    Q_OBJECT
private slots:
    void namesInPortugueseOrder_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("Ó entre os O") << QStringList{"ZECA", "ÓTICA CENTRAL", "OSMAR", "PAULO", "OURO FINO"}
                                      << QStringList{"OSMAR", "ÓTICA CENTRAL", "OURO FINO", "PAULO", "ZECA"};
        QTest::newRow("Á, É, Ú") << QStringList{"ÚNICA MODAS", "ZILDA", "ÉDEN", "ÁGUA VIVA", "EVA", "ABEL", "URBANO"}
                                 << QStringList{"ABEL", "ÁGUA VIVA", "ÉDEN", "EVA", "ÚNICA MODAS", "URBANO", "ZILDA"};
        QTest::newRow("sem acento antes do acento") << QStringList{"JOSÉ", "JOSE", "JOSEFA"}
                                                    << QStringList{"JOSE", "JOSÉ", "JOSEFA"};
        QTest::newRow("Ç entre os C") << QStringList{"CZAR", "AÇAÍ", "ACACIA", "CAÇA", "CACO"}
                                      << QStringList{"ACACIA", "AÇAÍ", "CAÇA", "CACO", "CZAR"};
    }
    void namesInPortugueseOrder()
    {
        QFETCH(QStringList, given);
        ReportTable t = sortingTable(given);
        t.sortBy({QStringLiteral("Nome")});
        QTEST(sortedColumn(t, QStringLiteral("Nome")), "sorted");
    }

    // "JOSE" and "JOSÉ" are two customers: two groups, each of its own rows, the order kept
    // within a name.
    void groupsSplitOnTheKeyAlone()
    {
        ReportTable t = sortingTable({"JOSÉ", "JOSE", "ÓTICA", "JOSE", "JOSÉ"});
        t.sortBy({QStringLiteral("Nome")});
        QCOMPARE(sortedColumn(t, QStringLiteral("Pedido")), (QStringList{"2", "4", "1", "5", "3"}));
        const auto g = t.groups(QStringLiteral("Nome"));
        QCOMPARE(int(g.size()), 3);
        QCOMPARE(g[0].key.toString(), QStringLiteral("JOSE"));
        QCOMPARE(g[0].count, 2);
        QCOMPARE(g[1].key.toString(), QStringLiteral("JOSÉ"));
        QCOMPARE(g[1].count, 2);
        QCOMPARE(g[2].key.toString(), QStringLiteral("ÓTICA"));
    }

    // The workbook reads the rows through their sorted positions: the same order as sorting the
    // rows themselves, ties kept, and the table left as it was.
    void orderWithoutMovingRows()
    {
        const ReportTable given = sortingTable({"JOSÉ", "JOSE", "ÓTICA", "JOSE", "ÁGUA", "JOSÉ"});
        ReportTable sorted = given;
        sorted.sortBy({QStringLiteral("Nome")});
        const std::vector<int> order = given.orderBy({QStringLiteral("Nome")});
        QStringList viaOrder;
        for (int r : order)
            viaOrder << given.value(r, QStringLiteral("Pedido")).toString();
        QCOMPARE(viaOrder, sortedColumn(sorted, QStringLiteral("Pedido")));
        QCOMPARE(sortedColumn(given, QStringLiteral("Pedido")), (QStringList{"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(int(given.orderBy({QStringLiteral("NoSuchColumn")}).size()), 6);
    }
};

KQ_REGISTER_TEST(TestReportSorting, "test_report_sorting");
#include "test_report_sorting.moc"
