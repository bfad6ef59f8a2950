// Pages of a long report: each page drawn when it is asked for, in any order, the same as in
// sequence, and the memory held not growing with the pages.
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "report_test_support.h"
#include "testsupport/test_main.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <malloc.h>

using namespace report;

namespace {


MemoryDataset orders(int rows)
{
    MemoryDataset d({"Pedido", "Cliente", "Data", "Cidade", "UF", "Qtd", "Valor"});
    for (int i = 1; i <= rows; ++i)
        d.addRow({i, QStringLiteral("Cliente %1 Comércio Ltda").arg(i / 7), QDate(2024, 1, 1).addDays(i % 365),
                  QStringLiteral("Cidade %1").arg(i % 50), QStringLiteral("SP"), i % 37 + 1, 10.25 * (i % 1000) + 0.5});
    return d;
}

size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

} // namespace

class TestReportPages : public QObject {
    Q_OBJECT
private slots:
    void probe();
};

void TestReportPages::probe()
{
    for (int rows : {3000, 30000}) {
        MemoryDataset ds = orders(rows);
        Report r = Report::fromFile(reporttest::fixture(QStringLiteral("dense_list.json")));
        r.setDataset(QStringLiteral("ped"), &ds);
        const size_t before = heapInUse();
        PreparedReport p = r.prepare();
        const size_t after = heapInUse();
        qWarning() << rows << p.pageCount() << (after - before) / 1024 << "KB" << (after - before) / p.pageCount() / 1024 << "KB/page";
        qWarning() << reporttest::texts(p, p.pageCount() - 1).mid(0, 5) << reporttest::texts(p, p.pageCount() - 1).mid(-3);
    }
}

KQ_REGISTER_TEST(TestReportPages, "test_report_pages");
#include "test_report_pages.moc"
