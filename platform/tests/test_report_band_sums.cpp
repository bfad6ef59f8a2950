// A sum a report prints is the exact sum of its terms' values, rounded only by the total's own
// format: the rows' printed figures may add up to a cent more or less than the total under them
// (display rounding), read back through pdftotext.
#include "platform/report/report.h"
#include "report_test_support.h"
#include "testsupport/pdf_text.h"
#include "testsupport/test_main.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

qint64 cents(const QString& amount)
{
    QString s = amount;
    s.remove(u'.').replace(u',', u'.');
    return qRound64(s.toDouble() * 100);
}

} // namespace

class TestReportBandSums : public QObject {
    Q_OBJECT
private slots:
    void totalsAreExactSumsRoundedByTheirFormat()
    {
        QTemporaryDir dir;
        // groups of rows printing Valor (bound) and Custo (an expression), with each group's and
        // the report's sums of both and of Qtd × Preco, which no row prints
        Report r = Report::fromFile(reporttest::fixture(QStringLiteral("band_sums.json")));
        MemoryDataset ds({"Grupo", "Valor", "Custo", "Qtd", "Preco"});
        // group 1: three figures each printed a part of a cent up (7 066,1593 in all); group 2
        // three halves of a cent (0,015); Qtd × Preco 3,3465 on every row
        ds.addRow({1, 2355.3864, 10.004, 3, 1.1155});
        ds.addRow({1, 2355.3864, 10.004, 3, 1.1155});
        ds.addRow({1, 2355.3865, 10.004, 3, 1.1155});
        ds.addRow({2, 0.005, 0.125, 3, 1.1155});
        ds.addRow({2, 0.005, 0.125, 3, 1.1155});
        ds.addRow({2, 0.005, 0.125, 3, 1.1155});
        r.setDataset(QStringLiteral("itens"), &ds);
        const QString pdf = dir.filePath(QStringLiteral("somas.pdf"));
        r.prepare().writePdf(pdf, false);
        const QString page = kqtest::pdfText(pdf);
        QVERIFY2(!page.isEmpty(), "pdftotext is missing or failed");

        // the rows as printed, summed here from their printed text
        static const QRegularExpression group(QStringLiteral("^Grupo (\\d)$"));
        static const QRegularExpression row(QStringLiteral("Linha +([\\d.]+,\\d\\d) +([\\d.]+,\\d\\d)"));
        static const QRegularExpression groupSums(QStringLiteral("Grupo valor: ([\\d.]+,\\d\\d) +Grupo custo: ([\\d.]+,\\d\\d)"));
        QList<qint64> rowValue{0, 0}, rowCost{0, 0};
        int g = -1, rows = 0;
        for (const QString& line : page.split(u'\n')) {
            if (const auto m = group.match(line.trimmed()); m.hasMatch())
                g = m.captured(1).toInt() - 1;
            if (const auto m = row.match(line); m.hasMatch()) {
                QVERIFY(g >= 0);
                rowValue[g] += cents(m.captured(1));
                rowCost[g] += cents(m.captured(2));
                ++rows;
            }
        }
        QCOMPARE(rows, 6);
        QCOMPARE(rowValue, (QList<qint64>{706617, 3}));
        QCOMPARE(rowCost, (QList<qint64>{3000, 39}));
        // 7 066,1593 and 0,015; 30,012 and 0,375: each a cent off the rows printed above it
        QList<qint64> groupValue, groupCost;
        for (auto m = groupSums.globalMatch(page); m.hasNext();) {
            const auto s = m.next();
            groupValue << cents(s.captured(1));
            groupCost << cents(s.captured(2));
        }
        QCOMPARE(groupValue, (QList<qint64>{706616, 2}));
        QCOMPARE(groupCost, (QList<qint64>{3001, 38}));
        // the grand totals from the values too (7 066,1743 and 30,387), not from the group totals
        const auto grand = QRegularExpression(QStringLiteral("Geral valor: ([\\d.]+,\\d\\d) +Geral custo: ([\\d.]+,\\d\\d)")).match(page);
        QVERIFY2(grand.hasMatch(), qPrintable(page));
        QCOMPARE(grand.captured(1), QStringLiteral("7.066,17"));
        QCOMPARE(grand.captured(2), QStringLiteral("30,39"));
        // no row prints Qtd × Preco: 6 × 3,3465 = 20,079
        const auto gross = QRegularExpression(QStringLiteral("Bruto: ([\\d.]+,\\d\\d)")).match(page);
        QVERIFY2(gross.hasMatch(), qPrintable(page));
        QCOMPARE(gross.captured(1), QStringLiteral("20,08"));
    }
};

KQ_REGISTER_TEST(TestReportBandSums, "test_report_band_sums");
#include "test_report_band_sums.moc"
